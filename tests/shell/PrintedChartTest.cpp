// What a new chart puts on paper through the program's print path (the one the preview, the print
// dialog and a print from the command line share): the print header's period and creation date
// as the print settings sheet offers them until the sheet is confirmed, and every object in its
// own colour, however it is selected on screen.
#include "ShellFixture.h"

#include "document/ChartEvents.h"
#include "model/ConfigBase.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "platform/Profile.h"
#include "platform/RecordingDC.h"
#include "platform/Sjis.h"
#include "print/PrHeader.h"
#include "shell/ChartViewWindow.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"
#include "view/core/PrintInfo.h"

#include <QApplication>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tembra {
namespace {

// A fixture that drives a new chart through the printing path: Open sets the clock and profile,
// starts the shell, makes the chart and keeps its document and active pane. Print and Screen then
// run the pane's view into a recording DC, and PageOf reduces the records to texts and colours.
// Open must run before either of them, because both use pane.
class PrintedChartTest : public test::ShellFixture {
protected:
    // A new chart of 1 April to 30 September 2027, made on 1 April.
    void Open() {
        clock.Set(CTime(2027, 4, 1, 9, 0, 0));
        // Written before Start so the new chart takes it. 183 days counted from 1 April inclusive
        // (30+31+30+31+31+30) end on 30 September, the end the offered period below expects.
        WriteProfileInt("BaseConfig", "Kikan", 183);
        // The test goes on only when Start returns false.
        ASSERT_FALSE(Start());
        doc = app->NewDocument();
        ASSERT_NE(doc, nullptr);
        // The cast gives null, and the assertion stops the test, if the active chart is not a
        // CChartViewWindow.
        auto* window = dynamic_cast<CChartViewWindow*>(app->ActiveChart());
        ASSERT_NE(window, nullptr);
        pane = window->Frame()->ActivePane();
        ASSERT_NE(pane, nullptr);
    }

    // The first page as the printer (or the preview) gets it: its texts (UTF-8) and every
    // colour a drawing call used.
    struct Page {
        std::vector<std::string> texts;
        std::set<COLORREF> colors;
        bool Has(const std::string& text) const {
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        }
    };
    // The begin, print and end calls run in the order the print path uses, for page 1 only.
    // m_bPreview picks the preview's side of the shared path.
    Page Print(bool preview) {
        CRecordingDC dc(CRecordingDC::Device::Printer);
        CPrintInfo info;
        info.m_bPreview = preview;
        info.m_nCurPage = 1;
        CTembraView& view = pane->View();
        view.OnBeginPrinting();
        view.OnPrint(&dc, info);
        view.OnEndPrinting();
        return PageOf(dc);
    }
    // The window's own drawing, for comparison.
    Page Screen() {
        // OnPrepareDC runs before OnDraw so the screen drawing uses the view's own set-up. This
        // gives the reference that shows the selection colour is drawn at all.
        CRecordingDC dc(CRecordingDC::Device::Screen);
        pane->View().OnPrepareDC(&dc);
        pane->View().OnDraw(&dc);
        return PageOf(dc);
    }
    // Records that draw nothing are skipped. A text adds its string and text colour; any other
    // drawing call adds its pen colour and, unless the brush is null, its brush colour.
    static Page PageOf(const CRecordingDC& dc) {
        Page page;
        for (const CRecordingDC::Record& r : dc.Records()) {
            if (!IsDrawingOp(r.op)) {
                continue;
            }
            if (r.op == DcOp::TextOut) {
                page.texts.push_back(Sjis::ToUtf8(r.args.text));
                page.colors.insert(r.textColor);
            } else {
                page.colors.insert(r.pen.color);
                if (!r.brush.IsNull()) {
                    page.colors.insert(r.brush.color);
                }
            }
        }
        return page;
    }

    // Both are null until Open sets them.
    CTembraDoc* doc = nullptr;
    CTembraViewWnd* pane = nullptr;
};

TEST_F(PrintedChartTest, TheHeaderPrintsThePeriodAndTheDateTheSheetOffersUntilItIsConfirmed) {
    Open();
    // Months and days below ten are padded with spaces, as in "  4月  1日".
    const std::string offeredPeriod = "期間：2027年  4月  1日　～　2027年  9月 30日";
    const std::string today = "（2027年  4月  1日作成）";
    struct HeaderCase {
        const char* what;
        bool preview;
        bool confirmed; // the sheet confirmed with other texts
        std::string period;
        std::string date;
    };
    const HeaderCase cases[] = {
        {"preview of a new chart", true, false, offeredPeriod, today},
        {"print of a new chart", false, false, offeredPeriod, today},
        {"print after the sheet", false, true, "期間：2027年  5月  6日　～　2027年  8月 31日",
         "（2027年  3月 31日作成）"},
        {"preview after the sheet", true, true, "期間：2027年  5月  6日　～　2027年  8月 31日",
         "（2027年  3月 31日作成）"},
    };
    CPrHeader& header = doc->GetState().GetPrHeader();
    // With both flags at 0, the header has no confirmed texts, so printing uses the ones the sheet
    // would offer.
    ASSERT_EQ(header.GetPeriodSetFlag(), 0);
    ASSERT_EQ(header.GetDateSetFlag(), 0);
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The flags stay set once set, so the two unconfirmed cases must come first. Both later
        // cases see the confirmed texts.
        if (c.confirmed) {
            header.SetHeaderTexts({"2027", "5", "6", "2027", "8", "31"});
            header.SetPeriodSetFlag(1);
            header.SetHeaderTexts2({"2027", "3", "31"});
            header.SetDateSetFlag(1);
        }
        const Page page = Print(c.preview);
        EXPECT_TRUE(page.Has(c.period)) << ::testing::PrintToString(page.texts);
        EXPECT_TRUE(page.Has(c.date));
    }
    // Printing changed nothing of the chart.
    EXPECT_FALSE(doc->IsModified());
    // Clears the flag whatever the check above found, so the chart ends the test unmarked.
    doc->SetModifiedFlag(FALSE);
}

TEST_F(PrintedChartTest, SelectedObjectsPrintInTheirOwnColours) {
    Open();
    // The colour the window marks a selection with, which the screen check at each case expects.
    const COLORREF selection = GetAppConfig()->GetColor().GetEditWork();
    // Both objects get this colour, so finding it on the page shows they printed in their own
    // colour.
    const COLORREF own = RGB(0, 0, 128);
    CChartPos pos;
    pos.SetStartDate(CTime(2027, 4, 5, 0, 0, 0));
    pos.SetEndDate(CTime(2027, 4, 19, 0, 0, 0));
    pos.SetStartRow(2);
    pos.SetEndRow(2);
    // release hands the object to AddObj. The raw pointer kept beside it is used only to select
    // the object later.
    std::unique_ptr<CKoutei> made = doc->GetState().CreateKoutei(&pos);
    made->GetLines()->GetAttr().m_color = own;
    CKoutei* process = made.get();
    doc->GetState().AddObj(made.release(), FALSE);
    std::unique_ptr<CEvent> note = doc->GetEvents().CreateEvent();
    note->SetText(Sjis::FromUtf8("上棟"));
    note->SetStartDate(CTime(2027, 4, 12, 0, 0, 0));
    note->SetStartRow(4);
    note->SetColor(own);
    CEvent* event = note.get();
    doc->GetState().AddObj(note.release(), FALSE);

    struct SelectionCase {
        const char* what;
        bool process;
        bool event;
    };
    const SelectionCase selections[] = {
        {"a process", true, false}, {"an event", false, true}, {"both", true, true}};
    for (const SelectionCase& s : selections) {
        SCOPED_TRACE(s.what);
        // Clearing first keeps one case's selection from carrying into the next.
        doc->GetState().UnselectAll();
        if (s.process) {
            // The object is marked selected, and its index, found by FindObj, is selected in the
            // state.
            process->Select();
            doc->GetState().SelectAt(doc->GetState().FindObj(process));
        }
        if (s.event) {
            event->Select();
            doc->GetState().SelectAt(doc->GetState().FindObj(event));
        }
        // Checking the screen first shows the selection colour is really drawn, so its absence
        // from the printed page means the print ignores selection.
        EXPECT_TRUE(Screen().colors.count(selection) != 0) << "the window marks the selection";
        for (const bool preview : {true, false}) {
            SCOPED_TRACE(preview ? "preview" : "print");
            const Page page = Print(preview);
            EXPECT_EQ(page.colors.count(selection), 0u);
            EXPECT_NE(page.colors.count(own), 0u);
        }
    }
    doc->SetModifiedFlag(FALSE);
}

} // namespace
} // namespace tembra
