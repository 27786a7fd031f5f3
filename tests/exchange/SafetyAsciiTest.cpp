// The safety-management ASCII file (*.akd): whole files of small charts, the texts of its
// fields, the places of terms and events measured outside the chart's window, the name proposed
// and the command's refusals.
#include "ExchangeFixture.h"
#include "document/ChartEvents.h"
#include "document/ChartTerms.h"
#include "document/KoumokuCells.h"
#include "document/parts/ChartResources.h"
#include "document/requests/DocFileRequests.h"
#include "exchange/SafetyAsciiExport.h"
#include "model/Calendar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <regex>

namespace tembra {
namespace {

using test::J;

// The lines of the file's text (CP932 to UTF-8), CR LF line ends.
std::vector<std::string> Lines(const std::string& cp932) {
    std::vector<std::string> lines;
    std::string line;
    const std::string text = Sjis::ToUtf8(cp932);
    // Each CR LF pair closes a line, and the extra increment steps past its LF so the pair never
    // reaches the line text. A bare LF fails the test but is still copied in, and text left after
    // the last pair fails it too. An empty final element therefore means the file ended with a
    // blank line, as the exports below do.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0) {
            lines.push_back(line);
            line.clear();
            ++i;
        } else {
            EXPECT_NE(text[i], '\n') << "a line feed without its carriage return";
            line += text[i];
        }
    }
    EXPECT_TRUE(line.empty()) << "the last line ends with CR LF";
    return lines;
}

// These are the five lines that open an export when the chart fits the default calendar window of
// 1991/01/01 to 2020/12/31: a title line, a blank, the calendar tag, and the window's first and
// last days. Holiday dates follow directly after them.
const std::vector<std::string> kAsciiHead = {"\"ＶＯＲＬＡＮ アスキーデータ １．００\"", "",
                                             "\"$CALENDAR$\"", "\"1991/01/01\"", "\"2020/12/31\""};

class SafetyAsciiTest : public test::ExchangeFixture {
protected:
    // A chart without holidays, of 2010-04-01 to 2010-05-10.
    std::unique_ptr<CTembraDoc> EmptyChart() {
        auto document = NewChart();
        // Clearing the work calendar leaves no holidays, so the holiday data just after the head
        // is empty. Tests that need holidays mark them after this call.
        document->GetState().GetWorkCalendar().Clear();
        document->GetState().GetSyokiSet().SetStartDate(CTime(2010, 4, 1));
        document->GetState().GetSyokiSet().SetEndDate(CTime(2010, 5, 10));
        return document;
    }
    std::vector<std::string> Export(CTembraDoc& document) {
        // Every call writes to the same out.akd, so a later export replaces the earlier one. A
        // failed export fails the test, but the file is still read back, and the result is its
        // decoded lines without their CR LF.
        const auto path = files.File("out.akd");
        EXPECT_TRUE(ExportSafetyAscii(document, path));
        return Lines(test::TempDir::Read(path));
    }
};

TEST_F(SafetyAsciiTest, AChartWithoutHolidaysOrObjects) {
    auto document = EmptyChart();
    std::vector<std::string> expected = kAsciiHead;
    // After the head come the empty holiday line and the calendar's -9999 mark. Then each section
    // follows behind a blank line and its tag, closed by -9999 marks, quoted or bare as listed.
    // With no process, KOUTEI still writes four marks, and the file ends with a blank line, the
    // final empty element.
    for (const char* line :
         {"", "\"-9999\"", "", "\"$KOUMOKU$\"", "-9999", "", "\"$KOUTEI$\"", "\"-9999\"",
          "\"-9999\"", "-9999", "\"-9999\"", "", "\"$GYOUJI$\"", "\"-9999\"", ""}) {
        expected.push_back(line);
    }
    EXPECT_EQ(Export(*document), expected);
}

TEST_F(SafetyAsciiTest, HolidaysGoFiveALine) {
    struct Case {
        std::vector<CTime> holidays;
        std::vector<std::string> lines;
    };
    // Traced from the cases, dates go five to a line, each followed by a comma except one on the
    // window's last day, 2020/12/31. Five dates that end before that day leave an empty line
    // before the mark. Six put the sixth, with its comma, on a line of its own. Five ending on the
    // last day close their line with no comma and no empty line.
    const Case cases[] = {
        {{CTime(1991, 1, 1), CTime(1995, 3, 2), CTime(2000, 1, 1), CTime(2010, 4, 4),
          CTime(2010, 4, 5)},
         {"\"1991/01/01\",\"1995/03/02\",\"2000/01/01\",\"2010/04/04\",\"2010/04/05\",", ""}},
        {{CTime(2000, 1, 1), CTime(2020, 12, 31)}, {"\"2000/01/01\",\"2020/12/31\""}},
        {{CTime(2020, 12, 27), CTime(2020, 12, 28), CTime(2020, 12, 29), CTime(2020, 12, 30),
          CTime(2020, 12, 31)},
         {"\"2020/12/27\",\"2020/12/28\",\"2020/12/29\",\"2020/12/30\",\"2020/12/31\""}},
        {{CTime(2001, 1, 1), CTime(2001, 1, 2), CTime(2001, 1, 3), CTime(2001, 1, 4),
          CTime(2001, 1, 5), CTime(2001, 1, 6)},
         {"\"2001/01/01\",\"2001/01/02\",\"2001/01/03\",\"2001/01/04\",\"2001/01/05\",",
          "\"2001/01/06\","}},
    };
    for (const Case& c : cases) {
        auto document = EmptyChart();
        for (const CTime& day : c.holidays) {
            document->GetState().GetWorkCalendar().SetDayFlag(day.GetTime(), 32);
        }
        const std::vector<std::string> lines = Export(*document);
        // Only the lines between the head and the calendar's mark are compared. Resizing to the
        // case's lines plus one drops the later sections; a shorter file would be padded with
        // empty strings, which then fail the comparison instead of reading past the end.
        std::vector<std::string> between(lines.begin() + static_cast<long>(kAsciiHead.size()),
                                         lines.end());
        between.resize(c.lines.size() + 1);
        std::vector<std::string> expected = c.lines;
        expected.push_back("\"-9999\"");
        EXPECT_EQ(between, expected) << c.holidays.size();
    }
}

TEST_F(SafetyAsciiTest, AChartAfter2020WritesItsOwnCalendarWindow) {
    // Sundays off; the chart's dates need the window of 1998 to 2027.
    auto document = NewChart();
    document->GetState().GetSyokiSet().SetStartDate(CTime(2026, 4, 1));
    document->GetState().GetSyokiSet().SetEndDate(CTime(2027, 3, 31));
    const std::vector<std::string> lines = Export(*document);
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(lines[2], "\"$CALENDAR$\"");
    EXPECT_EQ(lines[3], "\"1998/01/01\"");
    EXPECT_EQ(lines[4], "\"2027/12/31\"");
    // The fourteen characters are the quoted date, its comma and the next opening quote, so a
    // second Sunday must follow on the same line.
    EXPECT_EQ(lines[5].substr(0, 14), "\"1998/01/04\",\"") << "the window's first Sunday";
    // The first -9999 line is the calendar's end mark, since no holiday line can equal it. Every
    // line from index 5 up to it is joined, so the last date can be read without knowing where the
    // lines broke.
    const auto end = std::find(lines.begin(), lines.end(), "\"-9999\"");
    ASSERT_NE(end, lines.end());
    std::string holidays;
    for (auto line = lines.begin() + 5; line != end; ++line) {
        holidays += *line;
    }
    // The last thirteen characters are the final quoted date and its comma. 2027/12/26 is the last
    // Sunday, and it keeps a comma because it is not the window's last day.
    EXPECT_EQ(holidays.substr(holidays.size() - 13), "\"2027/12/26\",") << "the last Sunday";
}

TEST_F(SafetyAsciiTest, OneOfEverything) {
    auto document = EmptyChart();
    document->GetState().GetWorkCalendar().SetDayFlag(CTime(2010, 4, 29).GetTime(), 32);
    // Cells are numbered one higher in the file: the cell made at (1, 0) is written as 2,1 and the
    // one at (2, 1) as 3,2. The empty cell at (0, 1) writes nothing.
    document->GetKoumokuCells().CreateKoumokuData(2, 1)->SetText(J("仮設\"足場\""));
    document->GetKoumokuCells().CreateKoumokuData(0, 1)->SetText("");
    document->GetKoumokuCells().CreateKoumokuData(1, 0)->SetText("A");
    document->GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(1, 0, J("鳶工")));
    CChartPos pos;
    pos.SetStartDate(CTime(2010, 4, 5, 8, 0, 0));
    pos.SetEndDate(CTime(2010, 4, 15, 17, 30, 0));
    // Rows 2 and 6 come out as 3 and 7 in the process line, and the bend offset of -2 follows them
    // unchanged.
    pos.SetStartRow(2);
    pos.SetEndRow(6);
    std::unique_ptr<CKoutei> process = document->GetState().CreateKoutei(&pos, AssignNumber::Yes);
    CKouteiAttr& attr = process->GetLines()->GetAttr();
    attr.m_style = 0x180;
    attr.m_type = 3;
    attr.m_width = 2;
    process->GetLines()->SetBendOffset(-2);
    process->SetSpareDays(CTimeSpan(3, 5, 0, 0));
    std::unique_ptr<CYogo> term = document->GetTerms().CreateYogo();
    // The CR LF inside the text comes out as two spaces, keeping the term on one line of the file.
    // The bold attribute becomes the term line's final 1.
    term->SetText(J("型枠\r\n組立"));
    term->GetAttr().m_attrb = kLabelBold;
    process->AddYogo(term, TRUE);
    auto resources = CChartResources::CreateShigen();
    // This resource entry is written as 1,12 after the term list's end mark.
    resources->AddShigenData(std::make_unique<CShigenData>(1, 12));
    process->SetShigen(std::move(resources));
    document->GetState().AddObj(process.release(), FALSE);
    std::unique_ptr<CEvent> event = document->GetEvents().CreateEvent();
    event->SetStartDate(CTime(2010, 4, 20, 12, 0, 0));
    // Row 7 is written as 8, and the event line ends with 0 where the bold term's line ended with
    // 1.
    event->SetStartRow(7);
    event->SetText("E");
    document->GetState().AddObj(event.release(), FALSE);

    const std::vector<std::string> lines = Export(*document);
    // There are 27 lines: the head, the holiday line, the sections, and a final empty element.
    // Indexes 7, 12 and 22, left unchecked, are the lines between sections.
    ASSERT_EQ(lines.size(), 27u) << ::testing::PrintToString(lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), kAsciiHead);
    EXPECT_EQ(lines[5], "\"2010/04/29\",");
    EXPECT_EQ(lines[6], "\"-9999\"");
    // Items column by column; an empty cell has no line; a quote becomes the full-width one.
    EXPECT_EQ(lines[8], "\"$KOUMOKU$\"");
    EXPECT_EQ(lines[9], "2,1,\"A\"");
    EXPECT_EQ(lines[10], "3,2,\"仮設＂足場＂\"");
    EXPECT_EQ(lines[11], "-9999");
    EXPECT_EQ(lines[13], "\"$KOUTEI$\"");
    EXPECT_EQ(lines[14], "\"鳶工\"");
    EXPECT_EQ(lines[15], "\"-9999\"");
    EXPECT_EQ(lines[16], "\"2010/04/05\",\"08:00\",3,\"2010/04/15\",\"17:30\",7,-2,3,3,2,5");
    // The term: its place on the chart, its text on one line, bold.
    const std::regex termLine(
        R"re("2010/04/(0[5-9]|1[0-5])","\d\d:\d\d",[2-7]\.\d,"型枠  組立",1)re");
    EXPECT_TRUE(std::regex_match(lines[17], termLine)) << lines[17];
    EXPECT_EQ(lines[18], "\"-9999\"");
    EXPECT_EQ(lines[19], "1,12");
    EXPECT_EQ(lines[20], "-9999");
    EXPECT_EQ(lines[21], "\"-9999\"");
    EXPECT_EQ(lines[23], "\"$GYOUJI$\"");
    EXPECT_EQ(lines[25], "\"-9999\"");
    EXPECT_EQ(lines[26], "");
    EXPECT_TRUE(std::regex_match(lines[24], std::regex(R"re("2010/04/20","\d\d:\d\d",8,"E",0)re")))
        << lines[24];
}

TEST_F(SafetyAsciiTest, TermsAndEventsOutsideTheChartsWindowKeepTheirPlaces) {
    // The chart runs from 2010/04/01 to 2010/05/10, yet the process sits in June 2015 on row 900
    // and the events in 1992 and 2019 on row 2000. The expected lines show these dates and rows
    // written as stored, not held to the chart.
    auto document = EmptyChart();
    CChartPos pos;
    pos.SetStartDate(CTime(2015, 6, 1));
    pos.SetEndDate(CTime(2015, 6, 20));
    pos.SetStartRow(900);
    pos.SetEndRow(900);
    std::unique_ptr<CKoutei> process = document->GetState().CreateKoutei(&pos, AssignNumber::Yes);
    std::unique_ptr<CYogo> term = document->GetTerms().CreateYogo();
    term->SetText("T");
    process->AddYogo(term, TRUE);
    document->GetState().AddObj(process.release(), FALSE);
    for (const CTime& date : {CTime(1992, 3, 3, 12, 0, 0), CTime(2019, 8, 8, 12, 0, 0)}) {
        std::unique_ptr<CEvent> event = document->GetEvents().CreateEvent();
        event->SetStartDate(date);
        event->SetStartRow(2000);
        event->SetText("E");
        document->GetState().AddObj(event.release(), FALSE);
    }
    const std::vector<std::string> lines = Export(*document);
    // Three lines past the tag come, in order, the empty resource-name list's end mark, the
    // process line, and then its term line.
    const auto termAt = std::find(lines.begin(), lines.end(), "\"$KOUTEI$\"") + 3;
    EXPECT_TRUE(std::regex_match(*termAt, std::regex(R"re("2015/06/[01]\d",.*,90\d\.\d,"T",0)re")))
        << *termAt;
    const auto events = std::find(lines.begin(), lines.end(), "\"$GYOUJI$\"");
    ASSERT_NE(events, lines.end());
    // Row 2000 is written as 2001, the same one-higher numbering as OneOfEverything's event, and
    // the events come in the order they were added.
    EXPECT_TRUE(std::regex_match(*(events + 1), std::regex(R"re("1992/03/03",.*,2001,"E",0)re")))
        << *(events + 1);
    EXPECT_TRUE(std::regex_match(*(events + 2), std::regex(R"re("2019/08/08",.*,2001,"E",0)re")))
        << *(events + 2);
}

TEST(SafetyAsciiNameTest, TheNameProposedForATitle) {
    // A title is cut at its first space, full stop or #, then to eight bytes, and .akd is added. A
    // B.C gives A, ABCDEFGHIJKL gives ABCDEFGH, and an empty title gives .akd alone.
    for (const auto& [title, name] : {std::pair{"A B.C", "A.akd"},
                                      {"ABCDEFGHIJKL", "ABCDEFGH.akd"},
                                      {"AB.CD", "AB.akd"},
                                      {"x#y", "x.akd"},
                                      {"", ".akd"}}) {
        EXPECT_EQ(ProposeSafetyAsciiName(title), name) << title;
    }
    // Eight bytes end on a character boundary.
    EXPECT_EQ(ProposeSafetyAsciiName(J("工程表") + "AB" + J("表")), J("工程表") + "AB.akd");
}

TEST_F(SafetyAsciiTest, TheCommandAsksForAnAkdFile) {
    auto document = EmptyChart();
    document->SetTitle("Site plan");
    std::string proposed;
    FileDialogRequest::Filter filter = FileDialogRequest::Filter::Charts;
    std::string chosen = files.File("out.txt").string();
    // The handler records what the dialog was offered and answers with chosen, which starts as a
    // .txt path.
    ui->OnDialog("FileDialog", [&](DialogRequest& r) {
        auto& file = static_cast<FileDialogRequest&>(r);
        proposed = file.path;
        filter = file.filter;
        EXPECT_FALSE(file.open);
        file.path = chosen;
        return IDOK;
    });
    OnSafetyAsciiExport(*document);
    EXPECT_EQ(proposed, "Site.akd");
    EXPECT_EQ(filter, FileDialogRequest::Filter::SafetyAscii);
    // A chosen name not ending in .akd is refused with one message, and nothing is written at that
    // path.
    EXPECT_EQ(Messages(), std::vector<UINT>{IDS_UNSUPPORTED_FILE_TYPE});
    EXPECT_FALSE(std::filesystem::exists(chosen));

    // Any case of ".akd" is written, at the path as it was chosen; a selected object goes with
    // the others, and the command leaves the selection empty.
    std::unique_ptr<CEvent> event = document->GetEvents().CreateEvent();
    event->SetStartDate(CTime(2010, 4, 20, 12, 0, 0));
    event->SetText("Selected");
    document->GetState().AddObj(event.release(), FALSE);
    document->GetState().SelectLastObj();
    ui->ClearRecords();
    chosen = files.File("Out.AKD").string();
    OnSafetyAsciiExport(*document);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(document->GetState().GetSelCount(), 0);
    const std::vector<std::string> lines = Lines(test::TempDir::Read(chosen));
    const auto events = std::find(lines.begin(), lines.end(), "\"$GYOUJI$\"");
    ASSERT_NE(events, lines.end());
    EXPECT_NE((events + 1)->find("\"Selected\""), std::string::npos) << *(events + 1);
}

TEST_F(SafetyAsciiTest, AFileThatCannotBeWrittenKeepsWhatWasThere) {
    auto document = EmptyChart();
    // A directory, with another inside it, stands at the target path, so writing the file there
    // fails. The later check shows the directory is still there after the single message.
    std::filesystem::create_directories(files.File("in.akd") / "way");
    EXPECT_FALSE(ExportSafetyAscii(*document, files.File("in.akd")));
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(files.File("in.akd")));
}

} // namespace
} // namespace tembra
