// Text data files: the field splitter and conversions, the header line, every record line, and
// the question a bad line asks.
#include "exchange/TextDataReader.h"
#include "ExchangeFixture.h"
#include "model/Calendar.h"
#include "model/RecordCast.h"
#include "print/PrNewText.h"

#include "document/KoumokuCells.h"
#include <gtest/gtest.h>

namespace tembra {
namespace {

using test::J;
using Fields = CTextDataReader::Fields;

// The heights of the table's levels.
std::vector<WORD> Heights(const CKoumoku& table) {
    // Reads one height per level, in level order, so two tables compare equal only with the same
    // level count and the same heights.
    std::vector<WORD> heights;
    for (int level = 0; level < table.GetLevelCount(); ++level) {
        heights.push_back(table.GetLevelHeight(level));
    }
    return heights;
}

class TextDataTest : public test::ExchangeFixture {
protected:
    // Opens the text as a ".psv" file; null when the load failed.
    std::unique_ptr<CTembraDoc> Load(const std::string& text) {
        // A new name per call (T1.psv, T2.psv, and so on) keeps a document loaded earlier in the
        // same test from having its file rewritten under it.
        return Open(files.Write("T" + std::to_string(++m_files) + ".psv", text));
    }
    static std::string File(const std::string& body) { return "0,TEMBRA_TXT,1\r\n" + body; }

    // Objects come in list order, which the tests rely on: processes[0] is the first process line
    // read.
    std::vector<CKoutei*> Processes(CTembraDoc& document) {
        std::vector<CKoutei*> found;
        for (POSITION pos = document.GetState().GetHeadObjPosition(); pos != nullptr;) {
            if (CKoutei* p = AsKoutei(document.GetState().GetNextObj(pos))) {
                found.push_back(p);
            }
        }
        return found;
    }
    std::vector<CEvent*> Events(CTembraDoc& document) {
        std::vector<CEvent*> found;
        for (POSITION pos = document.GetState().GetHeadObjPosition(); pos != nullptr;) {
            if (CEvent* e = AsEvent(document.GetState().GetNextObj(pos))) {
                found.push_back(e);
            }
        }
        return found;
    }

private:
    int m_files = 0;
};

// ---- Fields -------------------------------------------------------------------------------------

TEST(TextDataFieldsTest, TheSplitterHonoursQuotes) {
    struct Case {
        const char* line;
        Fields fields;
    };
    // A quoted comma stays in its field, and a doubled quote inside quotes gives one quote. A
    // trailing comma gives an empty last field, and an empty line gives one empty field rather
    // than none.
    for (const Case& c :
         {Case{"a,b", {"a", "b"}}, Case{"\"a,b\"", {"a,b"}}, Case{"\"x\"\"y\"", {"x\"y"}},
          Case{"\"\"", {""}}, Case{"a,,b,", {"a", "", "b", ""}}, Case{"", {""}},
          Case{"1,\"2,3\",4", {"1", "2,3", "4"}}}) {
        EXPECT_EQ(CTextDataReader::SplitFields(c.line, ','), c.fields) << c.line;
    }
    // The second byte of a double-byte character is never a separator.
    const std::string text = J("表,示");
    EXPECT_EQ(CTextDataReader::SplitFields(text, ','), (Fields{J("表"), J("示")}));
}

TEST(TextDataFieldsTest, StrictPlainAndWholeIntegers) {
    constexpr std::optional<int> none;
    // Three readings of the same field are checked. ParseInt takes only the plain form and gives
    // -1 for anything else, even 01, +1 and -0. PlainInt reads a leading number and stops at the
    // first other character, giving 0 when there is none. WholeInt allows blanks and a sign but
    // nothing after the digits, giving nothing for an empty field or trailing text. PlainInt and
    // WholeInt both stop at 2147483647 for eleven nines.
    for (const auto& [field, strict, plain, whole] : {std::tuple{"1", 1, 1, std::optional<int>(1)},
                                                      {"0", 0, 0, 0},
                                                      {"-5", -5, -5, -5},
                                                      {"01", -1, 1, 1},
                                                      {"+1", -1, 1, 1},
                                                      {" 1", -1, 1, 1},
                                                      {"1 ", -1, 1, 1},
                                                      {"", -1, 0, none},
                                                      {" ", -1, 0, none},
                                                      {"1a", -1, 1, none},
                                                      {"2\x9F\x37\x30", -1, 2, none},
                                                      {"1 2", -1, 1, none},
                                                      {"-0", -1, 0, 0},
                                                      {"99999999999", -1, 2147483647, 2147483647},
                                                      {"abc", -1, 0, none}}) {
        EXPECT_EQ(CTextDataReader::ParseInt(field), strict) << "'" << field << "'";
        EXPECT_EQ(CTextDataReader::PlainInt(field), plain) << "'" << field << "'";
        EXPECT_EQ(CTextDataReader::WholeInt(field), whole) << "'" << field << "'";
    }
}

TEST(TextDataFieldsTest, DatesRowsColoursAndFonts) {
    CTime date;
    // Leap years are checked (2000/2/29 passes, 1999/2/29 fails), and leading zeros are allowed.
    // Accepted dates run from 1991/1/1 to 2037/12/31, and the field must be exactly three
    // /-separated numbers with nothing after the day.
    EXPECT_TRUE(CTextDataReader::ParseDate("2000/2/29", date));
    EXPECT_EQ(date, CTime(2000, 2, 29));
    EXPECT_TRUE(CTextDataReader::ParseDate("1991/1/1", date));
    EXPECT_TRUE(CTextDataReader::ParseDate("2020/12/31", date));
    EXPECT_TRUE(CTextDataReader::ParseDate("2021/1/1", date));
    EXPECT_TRUE(CTextDataReader::ParseDate("2037/12/31", date));
    EXPECT_EQ(date, CTime(2037, 12, 31));
    EXPECT_TRUE(CTextDataReader::ParseDate("2027/04/01", date));
    EXPECT_EQ(date, CTime(2027, 4, 1));
    for (const char* bad :
         {"1999/2/29", "1990/1/1", "2038/1/1", "2000/13/1", "2000/4", "2000/4/1/2", "2000-04-01",
          "", "2027/4/1x", "2027/4/", "2027/\x9F\x34/1"}) {
        EXPECT_FALSE(CTextDataReader::ParseDate(bad, date)) << bad;
    }
    int row = -1;
    // Rows are one-based in the file and zero-based after, so 1 gives 0. The limit is inclusive:
    // 10000 passes a limit of 10000 and 10001 fails, while 0, text after the digits and an empty
    // field all fail.
    EXPECT_TRUE(CTextDataReader::ParseRow("1", 10000, row));
    EXPECT_EQ(row, 0);
    EXPECT_TRUE(CTextDataReader::ParseRow("10000", 10000, row));
    EXPECT_FALSE(CTextDataReader::ParseRow("10001", 10000, row));
    EXPECT_FALSE(CTextDataReader::ParseRow("0", 10000, row));
    EXPECT_FALSE(CTextDataReader::ParseRow("151", 150, row));
    EXPECT_FALSE(CTextDataReader::ParseRow("12x", 150, row));
    EXPECT_FALSE(CTextDataReader::ParseRow("", 150, row));

    // Names match in any case and give COLORREF values with red in the low byte, so Red is
    // 0x0000FF and yellow is 0x00FFFF. A number is taken whole, with blanks and leading zeros
    // allowed, up to 16777215.
    for (const auto& [field, color] : {std::pair{"yellow", COLORREF{0x00FFFF}},
                                       {"BLACK", 0x000000},
                                       {"Red", 0x0000FF},
                                       {"cyan", 0xFFFF00},
                                       {"255", 255},
                                       {"16777215", 0xFFFFFF},
                                       {" 0255 ", 255}}) {
        COLORREF value = 1;
        EXPECT_TRUE(CTextDataReader::ParseColor(field, value)) << field;
        EXPECT_EQ(value, color) << field;
    }
    // A colour that is neither a name nor a whole number is no colour, not black.
    for (const char* bad : {"16777216", "-1", "abc", "", "25x", "Rxd"}) {
        COLORREF value = 0;
        EXPECT_FALSE(CTextDataReader::ParseColor(bad, value)) << bad;
    }

    LOGFONT font;
    // The values 0 and 1 pick two fixed faces; any other text is itself the face name, cut to 31
    // characters. Character sizes run from 1 to 999 and are stored as a negative height, so 999
    // gives -999.
    CTextDataReader::ParseFontName("0", font);
    EXPECT_EQ(font.FaceName(), J("ＭＳ 明朝"));
    CTextDataReader::ParseFontName("1", font);
    EXPECT_EQ(font.FaceName(), J("ＭＳ ゴシック"));
    CTextDataReader::ParseFontName(std::string(40, 'F'), font);
    EXPECT_EQ(font.FaceName(), std::string(31, 'F'));
    EXPECT_TRUE(CTextDataReader::ParseCharSize("999", font));
    EXPECT_EQ(font.lfHeight, -999);
    EXPECT_FALSE(CTextDataReader::ParseCharSize("1000", font));
    EXPECT_FALSE(CTextDataReader::ParseCharSize("0", font));
}

// ---- The header line ----------------------------------------------------------------------------

TEST_F(TextDataTest, TheHeaderLine) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // The header is the first line that is neither blank nor a comment, with leading blanks
    // allowed. Its first field must be exactly 0, its second one of the two names in the same
    // case, and its version a number from 0 to 9999; extra fields are ignored. A missing version,
    // or a file of comments only, is refused, each refusal with one message.
    for (const Case& c : {Case{"0,TEMBRA_TXT,1\n", true},
                          {"0,KELVA_TXT,0\n", true},
                          {"; comment\n\n  0,TEMBRA_TXT,9999,more\n", true},
                          {"0,TEMBRA_TXT,10000\n", false},
                          {"00,TEMBRA_TXT,1\n", false},
                          {"0,tembra_txt,1\n", false},
                          {"0,TEMBRA_TXT\n", false},
                          {"0,TEMBRA_TXT,-1\n", false},
                          {"; only\n", false}}) {
        ui->ClearRecords();
        auto document = Load(c.text);
        EXPECT_EQ(document != nullptr, c.accepted) << c.text;
        EXPECT_EQ(Messages(), c.accepted ? std::vector<UINT>{} : std::vector<UINT>{5167}) << c.text;
    }
}

// ---- Record lines -------------------------------------------------------------------------------

TEST_F(TextDataTest, ABadLineAsksWithItsNumberAndNoStopsTheLoad) {
    const std::string text = File(";c\n\n9,9,x\n1,2,20\n3,9\n");
    ui->QueueAnswer(IDYES);
    ui->QueueAnswer(IDYES);
    auto document = Load(text);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(Messages(), (std::vector<UINT>{5168, 5168}));
    EXPECT_EQ(MessageTexts()[0], "4 行目の記述に誤りがあります。この行を無視し、読み込みを続行しま"
                                 "すか？\n\n<詳細>\n9,9,x");
    EXPECT_EQ(ui->MessageBoxes()[0].type & MB_TYPEMASK, MB_YESNO);
    EXPECT_NE(MessageTexts()[1].find("6 行目"), std::string::npos);
    // The good line between the two bad ones still applies: 20 rows give a last row of 19.
    EXPECT_EQ(document->GetState().GetSyokiSet().GetLastRow(), 19);

    ui->ClearRecords();
    // Answering no to the first question ends the load with no document, and the second bad line
    // is never reached.
    ui->QueueAnswer(IDNO);
    EXPECT_EQ(Load(text), nullptr);
    EXPECT_EQ(Messages(), std::vector<UINT>{5168});
}

TEST_F(TextDataTest, LinesThatBreakARule) {
    const char* const bad[] = {
        "01,2,20",                                // a kind written 01
        "1,2,151",                                // more than 150 rows
        "1,0,A5",                                 // no such paper
        "1,1,2000/4/1,2000/4/10,2",               // a flag other than 0 and 1
        "1,3,1990/1/1",                           // a holiday before the calendar
        "1,4,2,10",                               // no such unit
        "1,4,1,0",                                // no width
        "2,2,x",                                  // no such header text
        "3,0,0,2000/4/1,2000/4/5,1,1,1,0,0",      // fields missing (7 and 10 needed)
        "3,0,10,2000/4/1,2000/4/5,1,1,1,0,0,0,0", // no such style
        "3,0,4,2000/4/1,2000/4/5,1,1,0,0,0,0,0",  // a gate without its label row
        "3,0,6,2000/4/1,2000/4/5,1,1,1,0,0,9,0",  // no such fill
        "4,0,2000/4/1,1,0,10,E,3,0,0,0,0,0",      // no such alignment
        "4,0,2000/4/1,1,0,0,E,0,0,0,0,0,0",       // a size of 0
        "5,0,11",                                 // eleven levels
        "5,1,1,11,0,10,x,0,0,0,0",                // column 11
        "5,1,1,1,0,10,x,0,3,0,0",                 // no such vertical position
        // Values the line does not hold whole: a foreign byte in a number, an empty number, a
        // colour that is no colour, a quote without its end.
        "1,1,2000/4/1,2000/4/1\x9F\x30,0",          // a date's day
        "1,2,4x",                                   // the rows
        "1,4,1,2\x9F\x30",                          // the item width
        "3,0,2,2000/4/5,2000/4/9,2,5x,9,1,2,3,Red", // a row
        "3,0,2,2000/4/5,2000/4/9,2,5,9,1,2,3,Rxd",  // a colour
        "3,0,2,2000/4/5,2000/4/9,2,5,9,1,2,3,",     // an empty colour
        "3,0,2,2000/4/5,2000/4/9,2,5,9,1,2,3,Red\n3,1,8,1,1x0,Green,13,0,200,Blue", // a node's size
        "4,0,2000/4/5,3,0,2;0,E,2,1,1,1,0,255",  // a character size
        "5,0,3,3x,30",                           // a level's height
        "5,0,3x",                                // the levels
        "5,1,2,3y,0,14,x,1,0,1,Cyan",            // a column
        "2,0,\"A, B",                            // the title's quote left open
        "4,0,2000/4/5,3,0,20,\"E,2,1,1,1,0,255", // an event's text left open
    };
    // Each line is loaded alone after the header and answered yes, so it must give exactly one
    // question and still leave a document. In the two-line case, only the node line is bad.
    for (const char* line : bad) {
        ui->ClearRecords();
        ui->QueueAnswer(IDYES);
        auto document = Load(File(std::string(line) + "\n"));
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(Messages(), std::vector<UINT>{5168}) << line;
    }
}

TEST_F(TextDataTest, PeriodAndHolidays) {
    // Flag 1 clears the holiday marks from the start up to, not including, the end.
    auto document = Load(File("1,3,2000/4/1,2000/4/8,2000/4/10\n"
                              "1,1,2000/4/1,2000/4/10,1\n"));
    ASSERT_NE(document, nullptr);
    const CCalendar& calendar = document->GetState().GetWorkCalendar();
    for (int day = 1; day <= 9; ++day) {
        EXPECT_FALSE(calendar.IsHoliday(CTime(2000, 4, day))) << day;
    }
    EXPECT_TRUE(calendar.IsHoliday(CTime(2000, 4, 10)));
    EXPECT_EQ(document->GetState().GetSyokiSet().GetStartDate(), CTime(2000, 4, 1));
    EXPECT_EQ(document->GetState().GetSyokiSet().GetEndDate(), CTime(2000, 4, 10));

    // Holidays: empty fields are skipped; a start after the end is swapped.
    auto marked = Load(File("1,1,2000/4/1,2000/4/10,1\n"
                            "1,1,1999/6/30,1999/5/1,0\n"
                            "1,3,1999/5/3,,1999/5/5\n"));
    ASSERT_NE(marked, nullptr);
    const CCalendar& cal = marked->GetState().GetWorkCalendar();
    EXPECT_TRUE(cal.IsHoliday(CTime(1999, 5, 3)));
    EXPECT_TRUE(cal.IsHoliday(CTime(1999, 5, 5)));
    EXPECT_EQ(marked->GetState().GetSyokiSet().GetStartDate(), CTime(1999, 5, 1));
    EXPECT_EQ(marked->GetState().GetSyokiSet().GetEndDate(), CTime(1999, 6, 30));
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(MessageTexts());

    // A bad date on a holiday line leaves the days before it marked.
    ui->QueueAnswer(IDYES);
    // The holiday line is read left to right. 2010/4/6 is marked before 1990/1/1, which lies
    // before the calendar, makes the line bad, so 2010/4/8 after it is never marked.
    auto partly = Load(File("1,1,2010/4/1,2010/6/30,1\n1,3,2010/4/6,1990/1/1,2010/4/8\n"));
    ASSERT_NE(partly, nullptr);
    EXPECT_TRUE(partly->GetState().GetWorkCalendar().IsHoliday(CTime(2010, 4, 6)));
    EXPECT_FALSE(partly->GetState().GetWorkCalendar().IsHoliday(CTime(2010, 4, 8)));
}

TEST_F(TextDataTest, PaperRowsWidthAndHeaderTexts) {
    // A3TATE gives paper 3 and orientation 1, and 25 rows give a last row of 24. Unit 0 takes the
    // width 20 as a percentage of the paper width, and the quoted title keeps its comma.
    auto document = Load(File("1,0,A3TATE\n1,2,25\n1,4,0,20\n2,0,\"Title, with comma\"\n"
                              "2,1,Site\n"));
    ASSERT_NE(document, nullptr);
    const CSyokiSet& s = document->GetState().GetSyokiSet();
    EXPECT_EQ(s.GetPageSetting().GetPaper(), 3);
    EXPECT_EQ(s.GetPageSetting().GetMuki(), 1);
    EXPECT_EQ(s.GetLastRow(), 24);
    EXPECT_EQ(s.GetPageSetting().GetLeftWidth(), s.GetPageSetting().GetPaperSize().cx * 20 / 100);
    EXPECT_EQ(document->GetState().GetPrHeader().GetTitleText(), "Title, with comma");
    // The 2,1 text goes into the header element found by that label.
    EXPECT_EQ(document->GetState().GetPrHeader().FindElementByText(J("作業所名"))->GetContents(),
              "Site");

    // An absolute width of more than half the paper is refused.
    ui->QueueAnswer(IDYES);
    // Unit 1 takes the width as an absolute value, and 100000 is more than half the paper, so the
    // line asks.
    auto wide = Load(File("1,4,1,100000\n"));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(Messages(), std::vector<UINT>{5168});
}

TEST_F(TextDataTest, ProcessesNodesAndTerms) {
    auto document =
        Load(File("3,1,0,0,100,Red,0,0,100,Red\n" // before any process: taken, nothing done
                  "3,0,2,2000/4/3,2000/4/7,2,5,9,1,2,3,Red\n"
                  "3,1,8,1,1000,Green,13,0,65537,Blue\n"
                  "3,2,1,12,\"Term, one\",2,1,1,0,1,1,1,yellow\n"
                  "3,0,4,2000/4/3,2000/4/7,2,5,9,0,0,0,0\n"
                  "3,0,7,2000/4/3,2000/4/7,2,5,0,5,1,6,255\n"));
    ASSERT_NE(document, nullptr);
    // The end node's size of 65537 makes the nodes line bad (its start node is changed).
    ASSERT_EQ(Messages(), std::vector<UINT>{5168});
    const std::vector<CKoutei*> processes = Processes(*document);
    ASSERT_EQ(processes.size(), 3u);
    // processes[0] comes from the first 3,0 line: file style 2 is stored as 4, and end row 5 as 4.
    // The node line after it still sets its start node to shape 8, size 1000 and green, though the
    // end node's size makes that line bad.
    const CKoutei& crank = *processes[0];
    EXPECT_EQ(crank.GetStartTime(), CTime(2000, 4, 3));
    EXPECT_EQ(crank.GetEndRow(), 4);
    const CKouteiAttr& a = crank.GetLines()->GetAttr();
    EXPECT_EQ(a.m_style, 4);
    EXPECT_EQ(a.m_type, 1);
    EXPECT_EQ(a.m_width, 2);
    EXPECT_EQ(a.m_color, RGB(255, 0, 0));
    EXPECT_EQ(crank.GetStartLand()->GetShape(), 8);
    EXPECT_EQ(crank.GetStartLand()->GetSubStyle(), 0x80);
    EXPECT_EQ(crank.GetStartLand()->GetSize(), 1000);
    EXPECT_EQ(crank.GetStartLand()->GetAttr().m_color, RGB(0, 255, 0));
    ASSERT_EQ(crank.GetYogoCount(), 1);
    // The term line belongs to the process before it. Font choice 1 picks the second fixed face,
    // 12 becomes height -12, and yellow becomes 0x00FFFF.
    const CYogo& term = *crank.GetYogo(0);
    EXPECT_EQ(term.GetText(), "Term, one");
    EXPECT_EQ(term.GetLogFont().FaceName(), J("ＭＳ ゴシック"));
    EXPECT_EQ(term.GetLogFont().lfHeight, -12);
    EXPECT_EQ(term.GetAttr().m_ownFont, 1);
    EXPECT_EQ(term.GetDateKind(), 2) << "word A";
    EXPECT_EQ(term.GetAttr().m_linkPosition, 1) << "word B";
    EXPECT_EQ(term.GetAttr().m_form, 1);
    EXPECT_EQ(term.GetAttr().m_attrb, 0x2 | 0x4 | 0x1000);
    EXPECT_EQ(term.GetAttr().m_color, COLORREF{0x00FFFF});
    // A gate takes its label row; the fill counts from style 6 on.
    EXPECT_EQ(processes[1]->GetLines()->GetAttr().m_style, 6);
    // The label row 9 less the start row 2 gives this gate's bend offset of 7; file style 4 is
    // stored as 6.
    EXPECT_EQ(processes[1]->GetLines()->GetBendOffset(), 7);
    EXPECT_EQ(processes[2]->GetLines()->GetAttr().m_style, 0x280);
    EXPECT_EQ(processes[2]->GetLines()->GetAttr().m_hatch, 2);
    EXPECT_EQ(processes[2]->GetLines()->GetAttr().m_type, 5);
    EXPECT_EQ(processes[2]->GetLines()->GetAttr().m_width, 0);
}

TEST_F(TextDataTest, RelationLinesNameTheProcessesTheyLink) {
    // The relation line runs from 2000/4/7 on row 2 to 2000/4/10 on row 4, where the first process
    // ends and the second starts, so it links those two. Its start node copies the first process's
    // end node (shape 5, size 250), and its end node copies the second's start node (shape 7, size
    // 100).
    auto document = Load(File("3,0,2,2000/4/3,2000/4/7,2,2,0,0,0,0,0\n"
                              "3,1,3,0,150,0,5,0,250,0\n"
                              "3,0,2,2000/4/10,2000/4/14,4,4,0,0,0,0,0\n"
                              "3,1,7,0,100,0,9,0,300,0\n"
                              "3,0,5,2000/4/7,2000/4/10,2,4,0,0,0,0,0\n"));
    ASSERT_NE(document, nullptr);
    const std::vector<CKoutei*> processes = Processes(*document);
    ASSERT_EQ(processes.size(), 3u);
    const CKoutei& relation = *processes[2];
    EXPECT_NE(relation.IsRelationLine(), 0);
    EXPECT_EQ(relation.GetLines()->GetAttr().m_style, 5);
    EXPECT_EQ(relation.GetStartLandNo(), processes[0]->GetSeqNumber());
    EXPECT_EQ(relation.GetEndLandNo(), processes[1]->GetSeqNumber());
    EXPECT_FALSE(relation.GetStartLandNo().IsNull());
    EXPECT_EQ(relation.GetStartLand()->GetShape(), 5) << "the predecessor's end node";
    EXPECT_EQ(relation.GetStartLand()->GetSize(), 250);
    EXPECT_EQ(relation.GetEndLand()->GetShape(), 7) << "the successor's start node";
    EXPECT_EQ(relation.GetEndLand()->GetSize(), 100);
    // Relation lines are passed over by their flag: an earlier relation line is, a slanted
    // process (whose style 5 a relation line shares) is not.
    auto chained = Load(File("3,0,3,2000/4/3,2000/4/7,2,2,0,0,0,0,0\n"
                             "3,0,5,2000/4/7,2000/4/7,2,2,0,0,0,0,0\n"
                             "3,0,2,2000/4/7,2000/4/9,2,2,0,0,0,0,0\n"
                             "3,0,5,2000/4/7,2000/4/7,2,2,0,0,0,0,0\n"));
    ASSERT_NE(chained, nullptr);
    const std::vector<CKoutei*> chain = Processes(*chained);
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_EQ(chain[3]->GetStartLandNo(), chain[0]->GetSeqNumber());
    EXPECT_EQ(chain[3]->GetEndLandNo(), chain[2]->GetSeqNumber());
}

// Relation lines that cannot be mended once every process is read (each lengthened back pushes
// the other round the loop): the check refuses, and the reader tells the user as an edit would.
TEST_F(TextDataTest, RelationLinesThatCannotBeMendedAreToldOf) {
    // The first relation joins the first process's end to the second's start. The second runs back
    // from 2000/4/9 on row 4 to 2000/4/3 on row 2, joining them the other way round and closing a
    // loop. The load still gives a document, with one message from the check rather than a
    // question about a line.
    auto document = Load(File("3,0,2,2000/4/3,2000/4/7,2,2,0,0,0,0,0\n"
                              "3,0,2,2000/4/7,2000/4/9,4,4,0,0,0,0,0\n"
                              "3,0,5,2000/4/7,2000/4/7,2,4,0,0,0,0,0\n"
                              "3,0,5,2000/4/9,2000/4/3,4,2,0,0,0,0,0\n"));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Messages(), std::vector<UINT>{5039});
}

TEST_F(TextDataTest, EventsAndItems) {
    // The event's font field is neither 0 nor 1, so it is taken as a face name. The date gets
    // noon, and row 3 becomes 2.
    auto document = Load(File("4,0,2000/4/5,3,Gothic,20,\"Event\",2,1,1,1,0,Magenta\n"
                              "5,0,3,30,30\n"
                              "5,1,2,3,0,14,Cell,1,0,1,Cyan\n"
                              "5,1,2,3,0,16,Again,2,2,0,0\n"));
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(Events(*document).size(), 1u);
    const CEvent& event = *Events(*document)[0];
    EXPECT_EQ(event.GetStartDate(), CTime(2000, 4, 5, 12, 0, 0)) << "noon of the day";
    EXPECT_EQ(event.GetStartRow(), 2);
    EXPECT_EQ(event.GetText(), "Event");
    EXPECT_EQ(event.GetLogFont().FaceName(), "Gothic");
    EXPECT_EQ(event.GetLogFont().lfHeight, -20);
    EXPECT_TRUE(event.HasOwnFont());
    EXPECT_EQ(event.GetForm(), 2);
    EXPECT_EQ(event.GetStyle(), 0x2 | 0x1 | 0x4);
    EXPECT_EQ(event.GetColor(), COLORREF{0xFF00FF});

    const CKoumoku& table = document->GetState().GetKoumokuTable();
    EXPECT_EQ(table.GetLevelCount(), 3);
    // Three levels are given heights 30 and 30, and the last level takes the rest of 100, which is
    // 40.
    EXPECT_EQ(Heights(table), (std::vector<WORD>{30, 30, 40}));
    // The second cell line names the same column and row, so it replaces the first line's text,
    // format and font; its one-based numbers are stored one lower.
    const CKoumokuData* cell = document->GetKoumokuCells().GetKoumokuCell(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetText(), "Again") << "the second line takes the same cell";
    EXPECT_EQ(cell->GetFormat(), 2);
    EXPECT_EQ(cell->GetFlags(), CKoumokuData::kBottom);
    EXPECT_EQ(cell->GetOwnFont(), 1);
    EXPECT_EQ(cell->GetLogFont().lfHeight, -16);
}

TEST_F(TextDataTest, ItemLevelsKeepNoHeightsThatDoNotAddUp) {
    struct Case {
        const char* line;
        int levels;
        std::vector<WORD> heights; // empty: the table's own division
    };
    // Given heights are kept only when they leave a positive remainder of 100 for the last level.
    // 60 and 50 go past 100, and a missing or empty height, a 0 or a -20 also fail; the table then
    // keeps the division a fresh table makes for that level count. None of these lines asks.
    for (const Case& c : {Case{"5,0,3,30,30", 3, {30, 30, 40}},
                          {"5,0,3,60,50", 3, {}},
                          {"5,0,3,30", 3, {}},
                          {"5,0,3,30,", 3, {}},
                          {"5,0,3,0,30", 3, {}},
                          {"5,0,2,-20", 2, {}},
                          {"5,0,1", 1, {100}}}) {
        auto document = Load(File(std::string(c.line) + "\n"));
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(Messages().empty()) << c.line;
        CKoumoku divided;
        divided.SetLevelCount(c.levels);
        const CKoumoku& table = document->GetState().GetKoumokuTable();
        EXPECT_EQ(table.GetLevelCount(), c.levels) << c.line;
        EXPECT_EQ(Heights(table), c.heights.empty() ? Heights(divided) : c.heights) << c.line;
    }
}

} // namespace
} // namespace tembra
