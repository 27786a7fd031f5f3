// What the DOS form cannot carry is named before a DOS export writes anything, read off the
// export itself: the pair is written in memory, read back as the open of a pair reads it, and
// every object and setting that comes back otherwise is named by its kind (the values the hand-
// kept list of old let through among them: node shapes, line widths, event forms, the title and
// the title block's texts, the print switches, the date and rule intervals, the holiday
// shading). Yes writes the pair, No writes nothing and reports no failure; either way the
// chart's modified mark stays as it was. A chart the form holds whole is written without a
// question.
#include "ExchangeFixture.h"

#include "chart/Chart.h"
#include "document/ChartEvents.h"
#include "document/ChartShapes.h"
#include "document/ChartTerms.h"
#include "document/KoumokuCells.h"
#include "document/LossyWrite.h"
#include "document/TembraCntrItem.h"
#include "document/parts/ChartHatches.h"
#include "document/parts/ChartProgressLines.h"
#include "model/Calendar.h"
#include "model/Hensoku.h"
#include "model/KtkmHatch.h"
#include "model/RecordCast.h"
#include "model/Shigen.h"
#include "model/Shincyoku.h"
#include "model/SyokiSet.h"
#include "platform/Sjis.h"
#include "print/PrNewText.h"
#include "shapes/ZukeiArrow1.h"
#include "shapes/ZukeiArrow2.h"
#include "shapes/ZukeiBox.h"
#include "shapes/ZukeiString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;
using test::J;

class DosExportLossTest : public test::ExchangeFixture {
protected:
    // A chart the DOS form holds whole: a named process and an event, items in the first column
    // up to its last row, a progress line with points up to its last row, the date labels and
    // ruled lines every 3 days (what an import chooses for the period).
    std::unique_ptr<CTembraDoc> Chart() {
        auto document = NewChart();
        CSyokiSet& settings = document->GetState().GetSyokiSet();
        settings.SetStartDate(CTime(2027, 4, 1));
        settings.SetEndDate(CTime(2027, 9, 30));
        settings.SetOption1(kUnitDay);
        settings.SetOption2(2);
        settings.SetKeisenUnit(kUnitDay);
        settings.SetKeisenStep(2);
        CChartPos pos;
        pos.SetStartDate(CTime(2027, 5, 10));
        pos.SetEndDate(CTime(2027, 5, 20));
        pos.SetStartRow(1);
        pos.SetEndRow(1);
        std::unique_ptr<CKoutei> process =
            document->GetState().CreateKoutei(&pos, AssignNumber::Yes);
        std::unique_ptr<CYogo> term = document->GetTerms().CreateYogo();
        term->SetText(J("基礎"));
        process->AddYogo(term, TRUE);
        document->GetState().AddObj(process.release(), FALSE);
        std::unique_ptr<CEvent> event = document->GetEvents().CreateEvent();
        event->SetStartDate(CTime(2027, 5, 12));
        event->SetStartRow(3);
        event->SetText(J("上棟"));
        document->GetState().AddObj(event.release(), FALSE);
        document->GetKoumokuCells().CreateKoumokuData(0, 0)->SetText("A");
        document->GetKoumokuCells().CreateKoumokuData(129, 0)->SetText("Z");
        AddProgressLine(*document, {0, 57, 99});
        return document;
    }
    // A progress line off its date on the rows.
    static void AddProgressLine(CTembraDoc& document, std::initializer_list<int> rows) {
        std::unique_ptr<CShincyoku> line =
            document.GetProgressLines().CreateShincyoku(CTime(2027, 5, 15));
        for (const int row : rows) {
            line->SetPointDate(row, CTime(2027, 5, 18));
        }
        document.GetProgressLines().AddShincyoku(line.release(), Redraw::No);
    }
    static CKoumokuData& Item(CTembraDoc& document, int row, int column) {
        return *document.GetKoumokuCells().CreateKoumokuData(row, column);
    }
    static CKoutei& FirstProcess(CTembraDoc& document) {
        for (POSITION pos = document.GetState().GetHeadObjPosition(); pos != nullptr;) {
            if (CKoutei* process = AsKoutei(document.GetState().GetNextObj(pos))) {
                return *process;
            }
        }
        throw std::logic_error("no process");
    }
    static CEvent& FirstEvent(CTembraDoc& document) {
        for (POSITION pos = document.GetState().GetHeadObjPosition(); pos != nullptr;) {
            if (CEvent* event = AsEvent(document.GetState().GetNextObj(pos))) {
                return *event;
            }
        }
        throw std::logic_error("no event");
    }
    static void AddFramedText(CTembraDoc& document) {
        auto text = std::make_unique<CZukeiString>();
        text->SetKind(kZukeiFramedString);
        text->SetFrameKind(kZukeiBox);
        text->SetText(J("枠"));
        text->SetAnchors(CTime(2027, 6, 1), 5.0, CTime(2027, 6, 3), 6.0);
        document.GetShapes().AddZukei(text.release(), FALSE);
    }
    // An input area of the title block.
    static void AddTitleBlockText(CTembraDoc& document, const char* name, const char* contents) {
        document.GetState().GetPrHeader().AddElement(
            std::make_unique<CPrNewText>(kPrKindInput, 0, CRect(0, 0, 400, -50), LOGFONT{},
                                         RGB(0, 0, 0), J(name), J(contents), 0, 0));
    }

    // What the question before an export names (UTF-8): each group once.
    std::set<std::string> Named(CTembraDoc& document) {
        const std::optional<ChartDifferences> found = CLossyWrite(document).Find(
            CSaveTarget{files.File("X.phd").string(), kCurrentFileVersion});
        EXPECT_TRUE(found);
        std::set<std::string> named;
        for (const DifferenceGroup& group :
             found ? found->Groups() : std::vector<DifferenceGroup>()) {
            named.insert(Sjis::ToUtf8(group.what));
        }
        return named;
    }
    std::string Question(CTembraDoc& document) {
        const CSaveTarget target{files.File("X.phd").string(), kCurrentFileVersion};
        const std::optional<ChartDifferences> found = CLossyWrite(document).Find(target);
        return found ? Sjis::ToUtf8(CLossyWrite::Question(target, *found)) : std::string();
    }
    // File > Save As to the pair, through the chart's own save.
    bool Export(CTembraDoc& document) {
        return document.DoSave(files.File("X.phd").string(), FALSE) != FALSE;
    }
};

TEST_F(DosExportLossTest, EveryValueTheFormLosesIsNamedAndNothingElse) {
    using Change = std::function<void(CTembraDoc&)>;
    struct Case {
        const char* name;
        Change change;
        std::set<std::string> named;
        // Said in the question (UTF-8).
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {"held whole", [](CTembraDoc&) {}, {}, {}},
        // The rows the hand-kept list let through.
        {"milestone node shapes",
         [](CTembraDoc& d) {
             FirstProcess(d).GetStartLand()->SetShape(265);
             FirstProcess(d).GetEndLand()->SetShape(521);
         },
         {"工程のノードの形"},
         {"基礎 2027/05/10～05/20"}},
        {"line width 1",
         [](CTembraDoc& d) { FirstProcess(d).GetLines()->GetAttr().m_width = 1; },
         {"工程の線の太さ"},
         {"・工程の線の太さ 1件\n　基礎 2027/05/10～05/20 1→0\n"}},
        {"event form 2",
         [](CTembraDoc& d) { FirstEvent(d).GetAttr().m_form = 2; },
         {"行事の形式"},
         {"・行事の形式 1件\n　上棟 2027/05/12 2→3\n"}},
        {"a title of 100 bytes",
         [](CTembraDoc& d) { d.GetState().GetPrHeader().SetTitleText(std::string(100, 'K')); },
         {"印刷ヘッダー"},
         {"工事名称 100バイト→80バイト"}},
        {"the title block's company and section",
         [](CTembraDoc& d) {
             AddTitleBlockText(d, "会社名", "北村建設");
             AddTitleBlockText(d, "部署名", "土木部");
         },
         {"印刷ヘッダー"},
         {"「会社名」 「北村建設」→「」", "「部署名」 「土木部」→「」"}},
        {"the print switches of period and date",
         [](CTembraDoc& d) {
             d.GetState().GetPrHeader().SetPeriodSetFlag(1);
             d.GetState().GetPrHeader().SetDateSetFlag(1);
         },
         {"印刷設定"},
         {"期間の指定", "作成日の指定"}},
        {"date and rule intervals of 2 days",
         [](CTembraDoc& d) {
             d.GetState().GetSyokiSet().SetOption2(1);
             d.GetState().GetSyokiSet().SetKeisenStep(1);
         },
         {"初期設定"},
         {"日付の間隔 2日→3日", "罫線の間隔 2日→3日"}},
        {"the holiday shading",
         [](CTembraDoc& d) { d.GetState().GetSyokiSet().SetHolidayMode(1); },
         {"初期設定"},
         {"休日の表示"}},
        // Rows the hand-kept list named, read off the write now.
        {"a site closure",
         [](CTembraDoc& d) {
             for (int day = 26; day <= 28; ++day) {
                 d.GetState().GetWorkCalendar().ToggleDayFlag(2029, 12, day,
                                                              CCalendar::kUserToggle);
             }
         },
         {"カレンダーの休工日"},
         {"3日：2029/12/26、2029/12/27、2029/12/"
          "28（これらの日にかかる工程の稼働日数が変わります）"}},
        {"a worked Sunday",
         [](CTembraDoc& d) {
             d.GetState().GetWorkCalendar().ToggleDayFlag(2027, 6, 20, CCalendar::kUserToggle);
         },
         {"カレンダーで稼働日にした休日"},
         {"1日：2027/06/20"}},
        {"a relation line",
         [](CTembraDoc& d) {
             CChartPos pos;
             pos.SetStartDate(CTime(2027, 5, 20));
             pos.SetEndDate(CTime(2027, 6, 1));
             pos.SetStartRow(1);
             pos.SetEndRow(4);
             std::unique_ptr<CKoutei> line = d.GetState().CreateKoutei(&pos, AssignNumber::Yes);
             line->SetRelationLine(1);
             d.GetState().AddObj(line.release(), FALSE);
         },
         {"関係線の種類"},
         {"関係線→工程線"}},
        {"a process with resources",
         [](CTembraDoc& d) {
             d.GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(1, 0, "daiku"));
             FirstProcess(d).GetShigen()->AddShigenData(std::make_unique<CShigenData>(1, 3));
         },
         {"資源名称", "工程の資源"},
         {"・資源名称 1件（残りません）\n　daiku\n"}},
        {"a resource-loading chart",
         [](CTembraDoc& d) { d.GetState().GetChartList().AddTail(new CChart); },
         {"山積・出来高グラフ"},
         {"山積・出来高グラフ 1件"}},
        {"two fills",
         [](CTembraDoc& d) {
             for (int i = 0; i < 2; ++i) {
                 d.GetState().GetHatchList()->AddTail(
                     CChartHatches::CreateHatch(2, 203, RGB(255, 0, 0), CTime(2027, 5, 3 + 4 * i),
                                                CTime(2027, 5, 5 + 4 * i), 0, 0, 0, 0)
                         .release());
             }
         },
         {"塗り潰し"},
         {"塗り潰し 2件"}},
        {"an embedded object",
         [](CTembraDoc& d) { d.GetState().GetCntrItems().AddTail(new CTembraCntrItem); },
         {"貼り付けたオブジェクト"},
         {}},
        {"an irregular period",
         [](CTembraDoc& d) {
             d.GetState().GetSyokiSet().GetHensoku()->AddData(std::make_unique<CHensokuData>());
         },
         {"初期設定"},
         {"時間軸の変則期間 1件→0件"}},
        {"an era row",
         [](CTembraDoc& d) { d.GetState().GetSyokiSet().SetDateRowKind(0, kDateRowEraYear); },
         {"初期設定"},
         {"日付欄の行（和暦など）"}},
        // An event record holds 40 bytes of text.
        {"an event text of 41 bytes",
         [](CTembraDoc& d) { FirstEvent(d).SetText(std::string(41, 'x')); },
         {"行事の文字"},
         {"41バイト→40バイト"}},
        {"an event text of 40 bytes",
         [](CTembraDoc& d) { FirstEvent(d).SetText(std::string(40, 'x')); },
         {},
         {}},
        {"links of an event and a term",
         [](CTembraDoc& d) {
             FirstEvent(d).SetHyperlink("https://example.org/");
             FirstProcess(d).GetYogo(0)->SetHyperlink("https://example.org/");
         },
         {"行事のハイパーリンク", "工程の用語のハイパーリンク"},
         {}},
        {"the second item column",
         [](CTembraDoc& d) { d.GetKoumokuCells().CreateKoumokuData(2, 1)->SetText("B"); },
         {"項目欄の文字"},
         {"・項目欄の文字 1件（残りません）\n　3行2列 「B」\n"}},
        {"line style 1",
         [](CTembraDoc& d) { FirstProcess(d).GetLines()->GetAttr().m_style = 1; },
         {"工程の線種"},
         {}},
        // Process records keep three bits of the colour index: grey comes back another colour.
        {"a grey process",
         [](CTembraDoc& d) {
             FirstProcess(d).GetLines()->GetAttr().m_color = RGB(0xC0, 0xC0, 0xC0);
         },
         {"工程の色"},
         {}},
        {"the calendar-day flag",
         [](CTembraDoc& d) {
             WORD& holiday = FirstProcess(d).GetLines()->GetAttr().m_holiday;
             holiday = holiday == 0 ? 1 : 0;
         },
         {"工程の暦日・稼働日の指定"},
         {}},
        {"a framed text",
         [](CTembraDoc& d) { AddFramedText(d); },
         {"線画"},
         {"・線画 1件（残りません）\n　枠付き文字「枠」 2027/06/01\n"}},
        {"an item on the 131st row",
         [](CTembraDoc& d) { Item(d, 130, 0).SetText("B"); },
         {"項目欄の文字"},
         {"・項目欄の文字 1件（残りません）\n　131行 「B」\n"}},
        {"an item of its own colour",
         [](CTembraDoc& d) { Item(d, 0, 0).SetColor(RGB(255, 0, 0)); },
         {"項目欄の文字の色"},
         {}},
        {"a progress-line point on the 101st row",
         [](CTembraDoc& d) {
             AddProgressLine(d, {3, 100});
         },
         {"進捗線の点の日付"},
         {}},
        // A row without a date of its own stands on the line's date; its value is lost all the
        // same, as the values of every point are.
        {"a point past the 100th row with a value and no date of its own",
         [](CTembraDoc& d) {
             std::unique_ptr<CShincyoku> line =
                 d.GetProgressLines().CreateShincyoku(CTime(2027, 5, 15));
             line->SetPointValue(150, 1);
             d.GetProgressLines().AddShincyoku(line.release(), Redraw::No);
         },
         {"進捗線の点の値"},
         {"・進捗線の点の値 1件\n　進捗線 2027/05/15\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = Chart();
        c.change(*document);
        EXPECT_EQ(Named(*document), c.named);
        const std::string question = Question(*document);
        for (const std::string& part : c.said) {
            EXPECT_NE(question.find(part), std::string::npos) << part << "\n" << question;
        }
        // Through the save: asked exactly when anything is named.
        ui->ClearRecords();
        if (!c.named.empty()) {
            ui->QueueAnswer(IDYES);
        }
        EXPECT_TRUE(Export(*document));
        EXPECT_EQ(MessageTexts().size(), c.named.empty() ? 0u : 1u);
        EXPECT_TRUE(fs::exists(files.File("X.phd")));
        EXPECT_TRUE(fs::exists(files.File("X.pdt")));
        fs::remove(files.File("X.phd"));
        fs::remove(files.File("X.pdt"));
    }
}

TEST_F(DosExportLossTest, YesWritesThePairNoWritesNothing) {
    struct Case {
        const char* name;
        bool pairThere; // an earlier export stands at the name
        int answer;
    };
    const Case cases[] = {
        {"yes, a new pair", false, IDYES},
        {"no, a new pair", false, IDNO},
        {"yes over an earlier pair", true, IDYES},
        {"no over an earlier pair", true, IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"X.phd", "X.pdt"}) {
            fs::remove(files.File(name));
            if (c.pairThere) {
                files.Write(name, "earlier");
            }
        }
        auto document = Chart();
        FirstProcess(*document).GetLines()->GetAttr().m_style = 1;
        document->SetModifiedFlag(TRUE);
        ui->ClearRecords();
        ui->QueueAnswer(c.answer);
        const bool written = c.answer == IDYES;
        EXPECT_EQ(Export(*document), written);
        // The question only: a stop is no failure to report.
        EXPECT_EQ(MessageTexts().size(), 1u);
        EXPECT_EQ(Messages(), std::vector<UINT>{0}) << "the DOS export's own question";
        EXPECT_TRUE(document->IsModified()) << "an export leaves the modified mark as it was";
        for (const char* name : {"X.phd", "X.pdt"}) {
            const std::string bytes = test::TempDir::Read(files.File(name));
            if (written) {
                EXPECT_TRUE(fs::exists(files.File(name)) && bytes != "earlier") << name;
            } else {
                EXPECT_EQ(fs::exists(files.File(name)), c.pairThere) << name;
                EXPECT_TRUE(!c.pairThere || bytes == "earlier") << name;
            }
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(files.Path()), fs::directory_iterator()),
                  written || c.pairThere ? 2 : 0)
            << "no file is left beside the pair";
    }
}

// While the export asks what the form loses, the status bar names the export: the pair it writes
// and reads back in memory for the question is no DOS file being read.
TEST_F(DosExportLossTest, TheStatusBarNamesTheExportWhileItAsks) {
    // The status text shown when each message box came.
    class StatusAtBoxes : public test::ScriptedUi {
    public:
        int MessageBox(const std::string& text, UINT type, UINT stringId) override {
            shown.push_back(LastStatusUtf8());
            return ScriptedUi::MessageBox(text, type, stringId);
        }
        std::vector<std::string> shown;
    };
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "yes" : "no");
        StatusAtBoxes boxes;
        const test::ScopedUi installed(boxes);
        auto document = Chart();
        FirstProcess(*document).GetLines()->GetAttr().m_style = 1;
        boxes.QueueAnswer(answer);
        EXPECT_EQ(Export(*document), answer == IDYES);
        ASSERT_EQ(boxes.shown.size(), 1u) << "the question";
        EXPECT_EQ(boxes.shown[0], "WIN→DOS コンバート中...");
        for (const std::string& text : boxes.StatusTexts()) {
            EXPECT_NE(Sjis::ToUtf8(text), "DOS→WIN コンバート中...");
        }
    }
}

// A safety plan's title block holds hundreds of input texts, none of which the DOS form keeps:
// the question names the first few of each kind and how many, so that it fits a screen, and a
// kind of a few settings still names them all.
TEST_F(DosExportLossTest, ALongListNamesTheFirstFewOfAKindAndHowMany) {
    struct Case {
        const char* name;
        int texts;
        int fills;
        bool plan; // the title block of the safety plan's layout
        // Said in the question (UTF-8), and not.
        std::vector<std::string> said;
        std::vector<std::string> unsaid;
    };
    const std::vector<Case> cases = {
        {"three texts of the title block",
         3,
         0,
         false,
         {"・印刷ヘッダー：「欄0」 「値0」→「」、「欄1」 「値1」→「」、「欄2」 「値2」→「」\n"},
         {"ほか"}},
        {"two hundred texts of the title block",
         200,
         0,
         false,
         {"・印刷ヘッダー 200件：「欄0」 「値0」→「」、", "「欄4」 「値4」→「」、ほか195件\n"},
         {"「欄5」"}},
        {"two hundred texts and twenty fills",
         200,
         20,
         false,
         {"・印刷ヘッダー 200件：", "ほか195件\n", "・塗り潰し 20件（残りません）\n",
          "　ほか15件\n"},
         {"「欄5」"}},
        // The pair comes back with the standard title block: that is named first, whatever
        // follows.
        {"the safety plan's title block",
         200,
         0,
         true,
         {"・印刷ヘッダー 201件：レイアウト 「安全衛生管理計画表」→「標準書式」、「欄0」"},
         {"「欄4」"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = Chart();
        if (c.plan) {
            document->GetState().GetPrHeader().SetLayoutName(J("安全衛生管理計画表"));
            document->GetState().GetPrHeader().SetLayoutKind(1);
        }
        for (int i = 0; i < c.texts; ++i) {
            AddTitleBlockText(*document, ("欄" + std::to_string(i)).c_str(),
                              ("値" + std::to_string(i)).c_str());
        }
        for (int i = 0; i < c.fills; ++i) {
            document->GetState().GetHatchList()->AddTail(
                CChartHatches::CreateHatch(2, 203, RGB(255, 0, 0), CTime(2027, 5, 3 + i),
                                           CTime(2027, 5, 4 + i), 0, 0, 0, 0)
                    .release());
        }
        const std::string question = Question(*document);
        for (const std::string& part : c.said) {
            EXPECT_NE(question.find(part), std::string::npos) << part << "\n" << question;
        }
        for (const std::string& part : c.unsaid) {
            EXPECT_EQ(question.find(part), std::string::npos) << part << "\n" << question;
        }
        // A line for the opening, each kind's line, the first few of a kind of objects and the
        // closing: a screen holds it.
        EXPECT_LE(std::count(question.begin(), question.end(), '\n'), 20) << question;
    }
}

// A shape the pair gives back is no loss, also where the form keeps its time of day a second
// short: the question names the shapes that do not come back, each once, and no other.
TEST_F(DosExportLossTest, AShapeThatComesBackIsNotNamed) {
    // Anchors at a time of day the form's fraction of a day does not hold exactly.
    const CTime early(2027, 6, 10, 7, 31, 13);
    const CTime late(2027, 6, 12, 16, 2, 47);
    // Drawn with the chart's shape settings, as the tool draws it.
    const auto add = [](CTembraDoc& document, std::unique_ptr<CZukei2> shape, const CTime& t1,
                        double row1, const CTime& t2, double row2) {
        CZukeiAttr attr = document.GetState().GetSyokiSet().GetZukei().GetAttr();
        attr.m_style = static_cast<short>(shape->GetKind() - 1);
        attr.m_pointMode = kPlaceOnChart;
        shape->SetAttr(attr);
        shape->SetAnchors(t1, row1, t2, row2);
        document.GetShapes().AddZukei(shape.release(), FALSE);
    };
    struct Case {
        const char* name;
        std::function<void(CTembraDoc&)> shapes;
        std::vector<std::string> said;
        std::vector<std::string> unsaid;
    };
    const std::vector<Case> cases = {
        {"arrows either way",
         [&](CTembraDoc& d) {
             add(d, std::make_unique<CZukeiArrow1>(), early, 5.2, late, 7.7);
             add(d, std::make_unique<CZukeiArrow1>(), early, 7.7, late, 5.2);
             add(d, std::make_unique<CZukeiArrow2>(), late, 6.0, early, 6.5);
             add(d, std::make_unique<CZukeiArrow2>(), early, 6.0, late, 6.5);
             add(d, std::make_unique<CZukeiBox>(), early, 2.0, late, 3.0);
         },
         {},
         {"線画"}},
        {"an arrow beside a framed text",
         [&](CTembraDoc& d) {
             add(d, std::make_unique<CZukeiArrow2>(), late, 6.0, early, 6.5);
             AddFramedText(d);
         },
         {"・線画 1件（残りません）\n　枠付き文字「枠」 2027/06/01\n"},
         {"矢印"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = Chart();
        c.shapes(*document);
        const std::string question = Question(*document);
        for (const std::string& part : c.said) {
            EXPECT_NE(question.find(part), std::string::npos) << part << "\n" << question;
        }
        for (const std::string& part : c.unsaid) {
            EXPECT_EQ(question.find(part), std::string::npos) << part << "\n" << question;
        }
    }
}

// The question before an export reads a pair written from a copy of the chart: the chart keeps
// what the user selected (the process by its start node, the event), whether the form loses
// anything or not.
TEST_F(DosExportLossTest, TheQuestionLeavesTheSelectionAsItWas) {
    for (const bool loses : {false, true}) {
        SCOPED_TRACE(loses ? "a line style the form loses" : "a chart the form holds whole");
        auto document = Chart();
        CKoutei& process = FirstProcess(*document);
        if (loses) {
            process.GetLines()->GetAttr().m_style = 1;
        }
        process.SelectStartLand();
        document->GetState().SelectAt(document->GetState().FindObj(&process));
        CEvent& event = FirstEvent(*document);
        document->GetState().SelectAt(document->GetState().FindObj(&event));
        const std::optional<ChartDifferences> found = CLossyWrite(*document).Find(
            CSaveTarget{files.File("X.phd").string(), kCurrentFileVersion});
        ASSERT_TRUE(found);
        // What the form gives back is compared with the chart as written (deselected): a
        // selection is no loss, and an object that is selected is no object the form adds.
        if (!loses) {
            EXPECT_EQ(Sjis::ToUtf8(found->Lines()), "");
        }
        EXPECT_EQ(Sjis::ToUtf8(found->Lines()).find("工程 1件"), std::string::npos)
            << Sjis::ToUtf8(found->Lines());
        ASSERT_EQ(document->GetState().GetSelCount(), 2);
        POSITION pos = document->GetState().GetHeadSelPosition();
        EXPECT_EQ(document->GetState().GetNextSel(pos), &process);
        EXPECT_EQ(document->GetState().GetNextSel(pos), &event);
        EXPECT_NE(process.IsStartLandSelected(), 0);
        EXPECT_EQ(process.IsEndLandSelected(), 0);
    }
}

} // namespace
} // namespace tembra
