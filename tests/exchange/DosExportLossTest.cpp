// What the DOS form cannot carry is named before a DOS export writes anything: one question that
// lists exactly what the chart holds of it (each kind once, counted, the calendar's changed days
// by date), Yes writes the pair, No writes nothing and reports no failure; either way the chart's
// modified mark stays as it was. A chart the form holds whole is written without a question.
#include "ExchangeFixture.h"

#include "chart/Chart.h"
#include "document/ChartEvents.h"
#include "document/ChartHatches.h"
#include "document/ChartProgressLines.h"
#include "document/ChartShapes.h"
#include "document/ChartTerms.h"
#include "document/KoumokuCells.h"
#include "document/RecordCast.h"
#include "document/TembraCntrItem.h"
#include "model/Calendar.h"
#include "model/Hensoku.h"
#include "model/KtkmHatch.h"
#include "model/Shigen.h"
#include "model/Shincyoku.h"
#include "model/SyokiSet.h"
#include "shapes/ZukeiBox.h"
#include "shapes/ZukeiString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHead = "DOS形式では次の内容は保存されません。\n";
constexpr const char* kTail = "保存を続けますか？";
constexpr const char* kCalendar = "・カレンダーで休日・稼働日に変更した日（1日：2030/01/02）\n"
                                  "　これらの日にかかる工程の稼働日数が変わります\n";
constexpr const char* kColumns = "・項目欄の２列目以降\n";
constexpr const char* kStyles = "・DOS版にない工程線の線種\n";
constexpr const char* kColors = "・DOS版にない色\n";
constexpr const char* kHoliday = "・工程の暦日・稼働日の指定\n";
constexpr const char* kShapes = "・DOS版にない種類の線画（枠付き文字など）\n";
constexpr const char* kItemRow = "・項目欄の131行目以降（1行）\n";
constexpr const char* kItemColor = "・項目欄の文字の色（1件）\n";
constexpr const char* kPoint = "・進捗線の101行目以降の点（1点）\n";

class DosExportLossTest : public test::ExchangeFixture {
protected:
    // A chart the DOS form holds whole: a process, an event and a box in DOS colours, items
    // in the first column up to its last row, a progress line with points up to its last row.
    std::unique_ptr<CTembraDoc> Chart() {
        auto document = NewChart();
        CChartPos pos;
        pos.SetStartDate(CTime(2027, 5, 10));
        pos.SetEndDate(CTime(2027, 5, 20));
        pos.SetStartRow(1);
        pos.SetEndRow(1);
        std::unique_ptr<CKoutei> process = document->CreateKoutei(&pos, AssignNumber::Yes);
        process->GetLines()->GetAttr().m_style = 2;
        process->GetLines()->GetAttr().m_color = RGB(255, 0, 0);
        std::unique_ptr<CYogo> term = document->GetTerms().CreateYogo();
        term->SetText("T");
        term->GetAttr().m_color = RGB(0, 0, 255);
        process->AddYogo(term, TRUE);
        document->AddObj(process.release(), FALSE);
        std::unique_ptr<CEvent> event = document->GetEvents().CreateEvent();
        event->SetStartDate(CTime(2027, 5, 12));
        event->SetStartRow(3);
        event->SetText("E");
        event->SetColor(RGB(0xC0, 0xC0, 0xC0));
        document->AddObj(event.release(), FALSE);
        auto box = std::make_unique<CZukeiBox>();
        box->SetAnchors(CTime(2027, 5, 11), 2.0, CTime(2027, 5, 13), 4.0);
        box->SetColor(RGB(0, 0, 0));
        document->GetShapes().AddZukei(box.release(), FALSE);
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
        for (POSITION pos = document.GetHeadObjPosition(); pos != nullptr;) {
            if (CKoutei* process = AsKoutei(document.GetNextObj(pos))) {
                return *process;
            }
        }
        throw std::logic_error("no process");
    }
    static CEvent& FirstEvent(CTembraDoc& document) {
        for (POSITION pos = document.GetHeadObjPosition(); pos != nullptr;) {
            if (CEvent* event = AsEvent(document.GetNextObj(pos))) {
                return *event;
            }
        }
        throw std::logic_error("no event");
    }
    static void AddFramedText(CTembraDoc& document) {
        auto text = std::make_unique<CZukeiString>();
        text->SetKind(kZukeiFramedString);
        text->SetFrameKind(kZukeiBox);
        text->SetText("枠");
        text->SetAnchors(CTime(2027, 6, 1), 5.0, CTime(2027, 6, 3), 6.0);
        document.GetShapes().AddZukei(text.release(), FALSE);
    }
    bool Export(CTembraDoc& document) {
        return document.OnSaveDocument(files.File("X.phd").string()) != FALSE;
    }
};

TEST_F(DosExportLossTest, TheQuestionListsExactlyWhatTheChartHoldsOfIt) {
    using Change = std::function<void(CTembraDoc&)>;
    struct Case {
        const char* name;
        Change change;
        std::string listed; // UTF-8; empty: no question
    };
    const std::vector<Case> cases = {
        {"held whole", [](CTembraDoc&) {}, ""},
        {"a site closure",
         [](CTembraDoc& d) {
             for (int day = 29; day <= 31; ++day) {
                 d.GetWorkCalendar().ToggleDayFlag(2029, 12, day, CCalendar::kUserToggle);
             }
         },
         "・カレンダーで休日・稼働日に変更した日（3日：2029/12/29、2029/12/30、2029/12/31）\n"
         "　これらの日にかかる工程の稼働日数が変わります\n"},
        // The first five by date, whatever order they were changed in.
        {"seven changed days",
         [](CTembraDoc& d) {
             for (const int day : {20, 2, 9, 3, 30, 1, 10}) {
                 d.GetWorkCalendar().ToggleDayFlag(2029, 8, day, CCalendar::kUserToggle);
             }
         },
         "・カレンダーで休日・稼働日に変更した日（7日：2029/08/01、2029/08/02、2029/08/03、"
         "2029/08/09、2029/08/10 ほか）\n"
         "　これらの日にかかる工程の稼働日数が変わります\n"},
        {"a relation line",
         [](CTembraDoc& d) {
             CChartPos pos;
             pos.SetStartDate(CTime(2027, 5, 20));
             pos.SetEndDate(CTime(2027, 6, 1));
             pos.SetStartRow(1);
             pos.SetEndRow(4);
             std::unique_ptr<CKoutei> line = d.CreateKoutei(&pos, AssignNumber::Yes);
             line->SetRelationLine(1);
             d.AddObj(line.release(), FALSE);
         },
         "・関係線（1本）\n　通常の工程線として読み込まれます\n"},
        {"resource names only",
         [](CTembraDoc& d) {
             d.GetShigenNames().push_back(std::make_unique<CShigenName>(1, 0, "daiku"));
         },
         "・資源名称と工程の資源\n"},
        {"a process with resources",
         [](CTembraDoc& d) {
             d.GetShigenNames().push_back(std::make_unique<CShigenName>(1, 0, "daiku"));
             FirstProcess(d).GetShigen()->AddShigenData(std::make_unique<CShigenData>(1, 3));
         },
         "・資源名称と工程の資源（資源のある工程1本）\n"},
        {"a resource-loading chart", [](CTembraDoc& d) { d.GetChartList().AddTail(new CChart); },
         "・山積・出来高グラフ（1件）\n"},
        {"two fills",
         [](CTembraDoc& d) {
             for (int i = 0; i < 2; ++i) {
                 d.GetHatchList()->AddTail(
                     CChartHatches::CreateHatch(2, 203, RGB(255, 0, 0), CTime(2027, 5, 3 + 4 * i),
                                                CTime(2027, 5, 5 + 4 * i), 0, 0, 0, 0)
                         .release());
             }
         },
         "・塗り潰し（2件）\n"},
        {"an embedded object", [](CTembraDoc& d) { d.GetCntrItems().AddTail(new CTembraCntrItem); },
         "・貼り付けたオブジェクト（1件）\n"},
        {"an irregular period",
         [](CTembraDoc& d) {
             d.GetSyokiSet().GetHensoku()->AddData(std::make_unique<CHensokuData>());
         },
         "・時間軸の変則期間（1件）\n"},
        {"an era row", [](CTembraDoc& d) { d.GetSyokiSet().SetDateRowKind(0, kDateRowEraYear); },
         "・日付欄の行の構成（和暦の行など）\n"},
        // An event record holds 40 bytes of text.
        {"an event text of 41 bytes",
         [](CTembraDoc& d) { FirstEvent(d).SetText(std::string(41, 'x')); },
         "・行事の文字の41バイト目以降（1件）\n"},
        {"an event text of 40 bytes",
         [](CTembraDoc& d) { FirstEvent(d).SetText(std::string(40, 'x')); }, ""},
        {"links of an event and a term",
         [](CTembraDoc& d) {
             FirstEvent(d).SetHyperlink("https://example.org/");
             FirstProcess(d).GetYogo(0)->SetHyperlink("https://example.org/");
         },
         "・行事・用語のハイパーリンク（2件）\n"},
        {"fonts of their own",
         [](CTembraDoc& d) {
             FirstEvent(d).SetOwnFont(true);
             FirstProcess(d).GetYogo(0)->GetAttr().m_ownFont = 1;
             Item(d, 0, 0).SetOwnFont(1);
         },
         "・行事・用語・項目欄の個別の字体（3件）\n"},
        {"the second item column",
         [](CTembraDoc& d) { d.GetKoumokuCells().CreateKoumokuData(2, 1)->SetText("B"); },
         kColumns},
        {"line style 1", [](CTembraDoc& d) { FirstProcess(d).GetLines()->GetAttr().m_style = 1; },
         kStyles},
        {"a process colour outside the palette",
         [](CTembraDoc& d) { FirstProcess(d).GetLines()->GetAttr().m_color = RGB(0x80, 0, 0); },
         kColors},
        // Process records keep three bits of the colour index: grey comes back another colour.
        {"a grey process",
         [](CTembraDoc& d) {
             FirstProcess(d).GetLines()->GetAttr().m_color = RGB(0xC0, 0xC0, 0xC0);
         },
         kColors},
        {"an event colour outside the palette",
         [](CTembraDoc& d) { FirstEvent(d).SetColor(RGB(1, 2, 3)); }, kColors},
        {"the calendar-day flag",
         [](CTembraDoc& d) {
             WORD& holiday = FirstProcess(d).GetLines()->GetAttr().m_holiday;
             holiday = holiday == 0 ? 1 : 0;
         },
         kHoliday},
        {"a framed text", [](CTembraDoc& d) { AddFramedText(d); }, kShapes},
        {"an item on the 131st row", [](CTembraDoc& d) { Item(d, 130, 0).SetText("B"); }, kItemRow},
        // Counted by rows: a row past the limit is lost whichever column holds its cells.
        {"items of two columns past the 130th row",
         [](CTembraDoc& d) {
             Item(d, 130, 0).SetText("B");
             Item(d, 130, 1).SetText("C");
             Item(d, 4000, 1).SetText("D");
         },
         std::string(kColumns) + "・項目欄の131行目以降（2行）\n"},
        {"an empty item with a ruled line past the 130th row",
         [](CTembraDoc& d) { Item(d, 200, 0).SetKeisenWord1(1); }, kItemRow},
        {"an item of its own colour", [](CTembraDoc& d) { Item(d, 0, 0).SetColor(RGB(255, 0, 0)); },
         kItemColor},
        {"items of their own colours, one of them past the 130th row",
         [](CTembraDoc& d) {
             Item(d, 0, 0).SetColor(RGB(0, 0, 255));
             Item(d, 129, 0).SetColor(RGB(1, 2, 3));
             Item(d, 140, 0).SetColor(RGB(1, 2, 3));
         },
         std::string(kItemRow) + "・項目欄の文字の色（2件）\n"},
        {"a progress-line point on the 101st row",
         [](CTembraDoc& d) {
             AddProgressLine(d, {3, 100});
         },
         kPoint},
        {"progress-line points past the 100th row of two lines",
         [](CTembraDoc& d) {
             AddProgressLine(d, {100, 101, 9000});
             AddProgressLine(d, {99, 130});
         },
         "・進捗線の101行目以降の点（4点）\n"},
        // A row without a date of its own stands on the line's date: nothing of it is lost.
        {"a point past the 100th row with no date of its own",
         [](CTembraDoc& d) {
             std::unique_ptr<CShincyoku> line =
                 d.GetProgressLines().CreateShincyoku(CTime(2027, 5, 15));
             line->SetPointValue(150, 1);
             d.GetProgressLines().AddShincyoku(line.release(), Redraw::No);
         },
         ""},
        {"all at once, listed once each",
         [](CTembraDoc& d) {
             d.GetWorkCalendar().ToggleDayFlag(2030, 1, 2, CCalendar::kUserToggle);
             d.GetKoumokuCells().CreateKoumokuData(0, 1)->SetText("B");
             CKouteiAttr& attr = FirstProcess(d).GetLines()->GetAttr();
             attr.m_style = 1;
             attr.m_color = RGB(0x80, 0, 0);
             attr.m_holiday = attr.m_holiday == 0 ? 1 : 0;
             FirstEvent(d).SetColor(RGB(1, 2, 3));
             AddFramedText(d);
             AddFramedText(d);
             Item(d, 150, 0).SetText("B");
             Item(d, 0, 0).SetColor(RGB(255, 0, 0));
             AddProgressLine(d, {100});
         },
         std::string(kCalendar) + kColumns + kItemRow + kItemColor + kStyles + kColors + kHoliday +
             kShapes + kPoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = Chart();
        c.change(*document);
        ui->ClearRecords();
        if (!c.listed.empty()) {
            ui->QueueAnswer(IDYES);
        }
        EXPECT_TRUE(Export(*document));
        const std::vector<std::string> texts = MessageTexts();
        if (c.listed.empty()) {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], kHead + c.listed + kTail);
        }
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

} // namespace
} // namespace tembra
