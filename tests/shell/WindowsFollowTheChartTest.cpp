// Every window shows the chart it belongs to, whatever path changed it: the initial settings'
// item column width and process margins in a window and a second one, a window opened after them
// and a drag in it, and the resource-loading graph a save then stores; a bus member that changes
// the chart without a redraw of its own; a file opened, by the bus into a client's chart or by the
// user; the overview after a window of another chart closes; a drag given up with Escape. Each
// window is compared with one laid out afresh on the same chart, and the overview with the
// overview of the chart written and read back (FreshWindowFixture.h).
#include "FreshWindowFixture.h"

#include "document/ChartLayers.h"
#include "document/menus/CommandIds.h"
#include "document/requests/ChartSheetRequests.h"
#include "document/requests/ModeChangeRequests.h"
#include "model/PrintArea.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tembra {
namespace {

class WindowsFollowTheChartTest : public test::FreshWindowFixture {
protected:
    WindowsFollowTheChartTest() { clock.Set(CTime(2027, 4, 1, 9, 0, 0)); }

    // A copy of the sample chart in a window of its own, with a resource-loading graph of the
    // resources every process carries.
    CTembraDoc* OpenHouse(const std::string& name) {
        CTembraDoc* chart = app->OpenDocumentFile(test::CopyOfSample(files, name).string());
        EXPECT_NE(chart, nullptr);
        if (chart != nullptr) {
            AddLoadingGraph(*chart, chart->GetState().GetObjCount());
        }
        return chart;
    }
    void Close(CTembraDoc* chart) {
        chart->SetModifiedFlag(FALSE);
        app->CloseDocument(chart);
        QApplication::processEvents();
    }
    // A chart of a few weeks and a dozen rows, short processes in its upper rows and the
    // resource-loading graph (AddLoadingGraph) in the lower ones, in a window.
    CTembraDoc* SmallChart() {
        CTembraDoc* chart = app->NewDocument();
        EXPECT_NE(chart, nullptr);
        if (chart == nullptr) {
            return nullptr;
        }
        CSyokiSet& set = chart->GetState().GetSyokiSet();
        set.SetStartDate(CTime(2027, 4, 5));
        set.SetEndDate(CTime(2027, 4, 5) + CTimeSpan(kSmallDays - 1, 0, 0, 0));
        set.SetMaeYohaku(CTimeSpan());
        set.SetAtoYohaku(CTimeSpan());
        set.SetFirstRow(0);
        set.SetLastRow(kSmallRows - 1);
        set.CalcDateThinning();
        chart->GetChartLayers().CreateLayers();
        for (int i = 0; i < 8; ++i) {
            CChartPos pos;
            const CTime start = set.GetStartDate() + CTimeSpan(2 + 3 * i, 0, 0, 0);
            pos.SetStartDate(start);
            pos.SetEndDate(start + CTimeSpan(6, 0, 0, 0));
            pos.SetStartRow(static_cast<WORD>(i % 5));
            pos.SetEndRow(static_cast<WORD>(i % 5));
            std::unique_ptr<CKoutei> process =
                chart->GetState().CreateKoutei(&pos, AssignNumber::Yes);
            process->GetLines()->GetAttr().m_holiday = 0;
            chart->GetState().AddObj(process.release(), FALSE);
        }
        AddLoadingGraph(*chart, 8);
        chart->SetModifiedFlag(FALSE);
        return chart;
    }
    // The resource charts of the chart as a save stores them, record by record.
    std::vector<std::vector<BYTE>> SavedCharts(CTembraDoc& chart, const std::string& name) {
        const std::filesystem::path path = files.File(name);
        EXPECT_TRUE(chart.OnSaveDocument(path.string())) << name;
        CTembraDoc read;
        EXPECT_TRUE(read.OnOpenDocument(path.string())) << name;
        comparison::RecordBytes bytes(read);
        std::vector<std::vector<BYTE>> records;
        for (POSITION pos = read.GetResourceCharts().GetHeadChartPosition(); pos != nullptr;) {
            if (CChart* stored = read.GetResourceCharts().GetNextChart(pos)) {
                records.push_back(bytes.Of(*stored));
            }
        }
        read.OnCloseDocument();
        return records;
    }
    static constexpr int kSmallDays = 40;
    static constexpr int kSmallRows = 12;

    // Scrolled away by a step that is no multiple of the fill patterns' side, and back.
    static void ScrollAwayAndBack(CTembraViewWnd& pane) {
        for (QScrollBar* bar : {pane.horizontalScrollBar(), pane.verticalScrollBar()}) {
            const int at = bar->value();
            bar->setValue(at > bar->maximum() / 2 ? at - 333 : at + 333);
            QApplication::processEvents();
            bar->setValue(at);
            QApplication::processEvents();
        }
    }
};

// 初期設定 with the item columns wider or the process area's left margin larger, chosen in one
// window of the chart while a second one and the overview show it: both windows, a window opened
// afterwards and the overview show the new layout; after a drag in the first window, zoomed in,
// they still do, and the resource-loading graph the save stores is the one the chart as saved
// lays out.
TEST_F(WindowsFollowTheChartTest, TheInitialSettingsReachEveryWindowAndTheSavedGraph) {
    struct Case {
        const char* what;
        std::function<void(CPrintArea&)> change;
    };
    const Case cases[] = {
        {"項目欄幅 600", [](CPrintArea& page) { page.SetLeftWidth(600); }},
        {"工程欄マージン 左 200",
         [](CPrintArea& page) { page.SetEditInsets(200, page.GetInsetRight()); }},
    };
    ASSERT_FALSE(Start());
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTembraDoc* chart = OpenHouse("house" + std::to_string(++opened) + ".tbr");
        ASSERT_NE(chart, nullptr);
        app->Router().Execute(kNewWindowCommand);
        Tile();
        ShowOverview();
        ASSERT_EQ(PanesOf(*chart).size(), 2u);
        ExpectFreshWindows(*chart, "opened");

        const CPrintArea before = chart->GetState().GetSyokiSet().GetPageSetting();
        ui.OnDialog("SyokiSetRekiDlg", [&c](DialogRequest& r) {
            c.change(static_cast<SyokiSetRekiDlgRequest&>(r).results.settings.GetPageSetting());
            return IDOK;
        });
        app->Router().Execute(ID_SET_INITIAL);
        QApplication::processEvents();
        const CPrintArea& after = chart->GetState().GetSyokiSet().GetPageSetting();
        ASSERT_TRUE(after.GetLeftWidth() != before.GetLeftWidth() ||
                    after.GetInsetLeft() != before.GetInsetLeft())
            << "the settings changed";
        ExpectFreshWindows(*chart, "after the settings");

        app->Router().Execute(kNewWindowCommand);
        Tile();
        ExpectFreshWindows(*chart, "a window opened afterwards");

        // The drag in a window zoomed in a step, which draws the graph anew on its own layout.
        CTembraViewWnd& first = *PanesOf(*chart).front();
        first.View().ZoomStepAt(
            true, CPoint(first.viewport()->width() / 2, first.viewport()->height() / 2));
        ASSERT_EQ(DragProcess(first, 3), DragEnd::Dropped);
        ExpectFreshWindows(*chart, "after a drag");
        ExpectSavedChartsFresh(*chart, "saved after the drag");
        Close(chart);
    }
}

// A script's change of a client's chart in its window, by a member that neither redraws nor
// marks anything itself: scrolled away and back, the window shows the change as a window laid
// out afresh does (the kept picture of the chart was dropped).
TEST_F(WindowsFollowTheChartTest, ABusMemberThatChangesTheChartShowsInItsWindow) {
    struct Case {
        const char* what;
        std::function<std::vector<AutoResult>(CTembraDocAutomation&, const CTembraDoc&)> calls;
    };
    const auto day = [](const CTembraDoc& chart, int days) {
        const CTime d =
            chart.GetState().GetSyokiSet().GetWorkStartDate() + CTimeSpan(days, 0, 0, 0);
        return d.Format("%Y/%m/%d");
    };
    const Case cases[] = {
        {"AddKoumokuData 5 0 ＴＥＳＴ項目",
         [](CTembraDocAutomation& a, const CTembraDoc&) {
             return std::vector<AutoResult>{Call(a, "AddKoumokuData", {"5", "0", "ＴＥＳＴ項目"})};
         }},
        {"ModifyKeisenType of a row",
         [](CTembraDocAutomation& a, const CTembraDoc&) {
             return std::vector<AutoResult>{Call(a, "ModifyKeisenType", {"3", "0", "4", "2"})};
         }},
        {"TakeInData, then RegularizeData",
         [&day](CTembraDocAutomation& a, const CTembraDoc& chart) {
             std::vector<AutoResult> answers;
             answers.push_back(
                 Call(a, "TakeInData", {day(chart, 3), day(chart, 12), "BUS", std::string()}));
             answers.push_back(Call(a, "RegularizeData", {}));
             return answers;
         }},
    };
    ASSERT_FALSE(Start());
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTembraDoc* chart = OpenHouse("client" + std::to_string(++opened) + ".tbr");
        ASSERT_NE(chart, nullptr);
        CTembraDocAutomation automation(*chart, busHost, busSettings);
        automation.AppInit();
        CTembraViewWnd& pane = *PanesOf(*chart).front();
        pane.viewport()->repaint();
        for (const AutoResult& answer : c.calls(automation, *chart)) {
            EXPECT_EQ(answer, AutoResult::I2(-1));
        }
        ScrollAwayAndBack(pane);
        ExpectFreshWindows(*chart, "scrolled away and back");
        Close(chart);
    }
}

// NewDocument and then FileOpen of the sample (with a resource-loading graph) into it, as a
// client does: the client's window shows the file's processes as a window opened on the file
// does, and the chart is the file, unchanged; the overview draws the graph from the chart's own
// values, as it draws the chart written and read back, also after the user's open of the file.
TEST_F(WindowsFollowTheChartTest, AFileOpenedShowsTheFileInTheWindowsAndTheOverview) {
    ASSERT_FALSE(Start());
    ShowOverview();
    const std::filesystem::path site = files.File("site.tbr");
    {
        CTembraDoc* house = OpenHouse("house.tbr");
        ASSERT_NE(house, nullptr);
        ASSERT_TRUE(house->OnSaveDocument(site.string()));
        Close(house);
    }
    // By a client, into the chart it made.
    CTembraDoc* chart = app->NewDocument();
    ASSERT_NE(chart, nullptr);
    CTembraDocAutomation automation(*chart, busHost, busSettings);
    automation.AppInit();
    QApplication::processEvents();
    ExpectFreshWindows(*chart, "the new chart");
    EXPECT_EQ(Call(automation, "FileOpen", {site.string()}).number, -1);
    ASSERT_GT(chart->GetState().GetObjCount(), 0);
    EXPECT_FALSE(chart->IsModified());
    ExpectFreshWindows(*chart, "the file opened into it by the bus");
    Close(chart);
    // By the user, in a window of its own.
    CTembraDoc* opened = app->OpenDocumentFile(site.string());
    ASSERT_NE(opened, nullptr);
    QApplication::processEvents();
    ExpectFreshWindows(*opened, "the file opened by the user");
    Close(opened);
}

// Two charts in windows with the overview shown: whichever window of them closes, the overview
// shows the chart of the window active then, drawn as anew.
TEST_F(WindowsFollowTheChartTest, TheOverviewFollowsTheActiveChartWhicheverWindowCloses) {
    struct Case {
        const char* what;
        // The other chart's window is active when it closes (else the house chart's is).
        bool otherActive;
    };
    const Case cases[] = {
        {"the active window, of the other chart", true},
        {"a window of the other chart behind the active one", false},
    };
    ASSERT_FALSE(Start());
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTembraDoc* house = OpenHouse("overview" + std::to_string(++opened) + ".tbr");
        ASSERT_NE(house, nullptr);
        ShowOverview();
        QMdiSubWindow* houseWindow = Frame().MdiArea()->activeSubWindow();
        CTembraDoc* other = app->NewDocument();
        ASSERT_NE(other, nullptr);
        QMdiSubWindow* otherWindow = Frame().MdiArea()->activeSubWindow();
        ASSERT_NE(otherWindow, houseWindow);
        PickWindow(c.otherActive ? otherWindow : houseWindow);
        QApplication::processEvents();
        ExpectFreshOverview("before the close");

        otherWindow->close();
        QApplication::processEvents();
        ASSERT_EQ(PanesOf(*other).size(), 0u);
        ASSERT_NE(ActivePane(), nullptr);
        EXPECT_EQ(ActivePane()->View().GetDocument(), house);
        ExpectFreshOverview("the other chart's window closed");
        // A window switch and an edit keep it so.
        app->Router().Execute(kNewWindowCommand);
        QApplication::processEvents();
        ExpectFreshOverview("a second window of the chart");
        Close(house);
    }
}

// A drag given up before its drop, after a click that selected the process's line alone: the
// drag takes the whole process, nodes and all, and the chart keeps that selection; every window
// shows it as a window laid out afresh does, and nothing moved.
TEST_F(WindowsFollowTheChartTest, ADragGivenUpLeavesTheWindowsShowingTheSelection) {
    struct Case {
        const char* what;
        // Days the pointer moves with the button held, and whether it is let go before Escape:
        // a release short of another day leaves the drag waiting for a click at its target.
        int days;
        bool released;
    };
    const Case cases[] = {
        {"Escape with the button held", 3, false},
        {"Escape after a release that reached no other day", 0, true},
    };
    ASSERT_FALSE(Start());
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTembraDoc* chart = OpenHouse("given-up" + std::to_string(++opened) + ".tbr");
        ASSERT_NE(chart, nullptr);
        app->Router().Execute(kNewWindowCommand);
        Tile();
        ASSERT_FALSE(chart->GetState().GetUndoHistory().CanUndo());
        CTembraViewWnd& pane = *PanesOf(*chart).front();
        const std::optional<QPoint> at = TakeProcess(pane, c.days);
        ASSERT_TRUE(at.has_value());
        ASSERT_NE(pane.View().GetRunningGesture(), nullptr) << "the drag runs";
        if (c.released) {
            Mouse(pane, QEvent::MouseButtonRelease, *at, Qt::LeftButton, Qt::NoButton);
            ASSERT_NE(pane.View().GetRunningGesture(), nullptr) << "the drag waits";
        }
        Escape(pane);
        Mouse(pane, QEvent::MouseMove, QPoint(1, 1), Qt::NoButton, Qt::NoButton);
        ASSERT_EQ(pane.View().GetRunningGesture(), nullptr) << "the drag is over";
        EXPECT_FALSE(chart->GetState().GetUndoHistory().CanUndo()) << "the drag moved nothing";
        ExpectFreshWindows(*chart, "the drag given up");
        Close(chart);
    }
}

// Two windows of a chart with its resource-loading graph in view, the print header shown above
// the chart in one of them only, which moves the chart down its page: the graph's shapes stand at
// an offset from the page frame, so each window needs them on its own layout. After a drag in
// either window, and its undo, or a change of the graph's settings, each window shows the graph as
// a window laid out afresh with its display options does; the save stores the graph of the
// chart's settings, and after the undo the graph the chart had before the drag.
TEST_F(WindowsFollowTheChartTest, EachWindowDrawsTheResourceGraphOnItsOwnLayout) {
    struct Case {
        const char* what;
        // The window that shows the print header and the one the edit is made in.
        std::size_t header;
        std::size_t edited;
        // The edit: a drag of a process (then undone or not), or the graph made a line graph in
        // its settings sheet.
        enum class Edit { Drag, DragUndone, LineGraph } edit;
    };
    const Case cases[] = {
        {"a drag in the window with the header", 0, 0, Case::Edit::Drag},
        {"a drag in the window without it", 0, 1, Case::Edit::Drag},
        {"a drag in the window with the header, undone", 1, 1, Case::Edit::DragUndone},
        {"a drag in the window without it, undone", 1, 0, Case::Edit::DragUndone},
        {"a line graph chosen in the window with the header", 0, 0, Case::Edit::LineGraph},
        {"a line graph chosen in the window without it", 1, 0, Case::Edit::LineGraph},
    };
    ui.OnDialog("ChartSettings", [](DialogRequest& r) {
        static_cast<ChartSettingsRequest&>(r).chart->SetGraphType(CChart::kLineGraph);
        return IDOK;
    });
    ASSERT_FALSE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTembraDoc* chart = SmallChart();
        ASSERT_NE(chart, nullptr);
        app->Router().Execute(kNewWindowCommand);
        Tile();
        const std::vector<CTembraViewWnd*> panes = PanesOf(*chart);
        ASSERT_EQ(panes.size(), 2u);
        panes[c.header]->View().OnCommand(ID_VIEW_HEADER);
        QApplication::processEvents();
        ASSERT_NE(panes[c.header]->View().GetPageLayout().GetHeader(), nullptr);
        ASSERT_EQ(panes[1 - c.header]->View().GetPageLayout().GetHeader(), nullptr);
        // Zoomed out until the graph's band is in view in both windows.
        const CTime start = chart->GetState().GetSyokiSet().GetStartDate() + CTimeSpan(1, 0, 0, 0);
        for (CTembraViewWnd* pane : panes) {
            for (int step = 0; step < 4 && !pane->viewport()->rect().contains(
                                               PixelOf(*pane, start, kSmallRows - 1));
                 ++step) {
                pane->View().ZoomStepAt(
                    false, CPoint(pane->viewport()->width() / 2, pane->viewport()->height() / 2));
                QApplication::processEvents();
            }
            ASSERT_TRUE(pane->viewport()->rect().contains(PixelOf(*pane, start, kSmallRows - 1)))
                << "the graph in view";
        }
        ExpectFreshWindows(*chart, "shown");
        const std::vector<std::vector<BYTE>> before = SavedCharts(*chart, "before.tbr");

        if (c.edit == Case::Edit::LineGraph) {
            POSITION pos = chart->GetResourceCharts().GetHeadChartPosition();
            CChart* graph = pos != nullptr ? chart->GetResourceCharts().GetNextChart(pos) : nullptr;
            ASSERT_NE(graph, nullptr);
            graph->Select();
            panes[c.edited]->View().OnChartEdit(CChart::kPurposeLoading);
            QApplication::processEvents();
            ASSERT_EQ(graph->GetGraphType(), CChart::kLineGraph);
            ExpectFreshWindows(*chart, "after the settings");
            ExpectSavedChartsFresh(*chart, "saved");
            Close(chart);
            continue;
        }
        ASSERT_EQ(DragProcess(*panes[c.edited], 2), DragEnd::Dropped);
        ExpectFreshWindows(*chart, "after the drag");
        if (c.edit == Case::Edit::DragUndone) {
            app->Router().Execute(ID_EDIT_UNDO);
            QApplication::processEvents();
            ExpectFreshWindows(*chart, "after the undo");
            EXPECT_EQ(SavedCharts(*chart, "undone.tbr"), before) << "the graph saved";
        }
        ExpectSavedChartsFresh(*chart, "saved");
        Close(chart);
    }
}

} // namespace
} // namespace tembra
