// Random changes of a chart through every path that changes it — the initial settings' item
// width, margins, rows, the calendar, the display options and the layers, bus members (item
// cells, ruled lines, taken-in processes, paper, period, rows, the header's creation date, a file
// opened into the chart), a drag in a window, an undo, zoom and scroll, a second window opened and
// closed — and after each one every window of the chart and the overview show what a window laid
// out afresh on the same chart shows (FreshWindowFixture.h); at the end the resource-loading graph
// a save stores is the one worked out afresh on the chart as saved. Charts of 100 and 1,000
// processes.
#include "FreshWindowFixture.h"

#include "document/CalendarUpdate.h"
#include "document/ChartLayers.h"
#include "document/menus/CommandIds.h"
#include "document/requests/LayerDialogRequests.h"
#include "document/requests/ModeChangeRequests.h"
#include "model/Calendar.h"
#include "model/CalendarRequests.h"
#include "model/LayerSet.h"
#include "model/PrintArea.h"
#include "support/PropertySeeds.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <random>
#include <string>

namespace tembra {
namespace {

using test::Below;
using test::Between;
using test::OneIn;

constexpr int kRows = 40;
constexpr int kDays = 300;
constexpr int kStepsPerSeed = 3;
// The program's main window: two or three chart windows tiled in it, each a few hundred pixels.
constexpr QSize kFollowRoom{960, 640};

class WindowsFollowPropertyTest : public test::FreshWindowFixture,
                                  public testing::WithParamInterface<int> {
protected:
    WindowsFollowPropertyTest() { clock.Set(CTime(2027, 4, 1, 9, 0, 0)); }

    // A new chart in a window: processes of a few days each at random places, a third of them
    // on layer 2, some with resources, and the resource-loading graph.
    CTembraDoc* MakeChart(std::mt19937& random, int processes) {
        CTembraDoc* chart = app->NewDocument();
        if (chart == nullptr) {
            return nullptr;
        }
        CSyokiSet& set = chart->GetState().GetSyokiSet();
        set.SetStartDate(CTime(2027, 4, 5));
        set.SetEndDate(CTime(2027, 4, 5) + CTimeSpan(kDays - 1, 0, 0, 0));
        set.SetMaeYohaku(CTimeSpan());
        set.SetAtoYohaku(CTimeSpan());
        set.SetFirstRow(0);
        set.SetLastRow(kRows - 1);
        set.CalcDateThinning();
        chart->GetChartLayers().CreateLayers();
        for (int i = 0; i < processes; ++i) {
            const int start = Below(random, kDays - 10);
            CChartPos pos;
            pos.SetStartDate(set.GetStartDate() + CTimeSpan(start, 0, 0, 0));
            pos.SetEndDate(set.GetStartDate() + CTimeSpan(start + Between(random, 1, 9), 0, 0, 0));
            const auto row = static_cast<WORD>(Below(random, kRows - 8));
            pos.SetStartRow(row);
            pos.SetEndRow(row);
            std::unique_ptr<CKoutei> process =
                chart->GetState().CreateKoutei(&pos, AssignNumber::Yes);
            process->GetLines()->GetAttr().m_holiday = 0;
            if (i % 3 == 2) {
                process->SetLayer(2);
            }
            chart->GetState().AddObj(process.release(), FALSE);
        }
        AddLoadingGraph(*chart, processes / 4);
        chart->SetModifiedFlag(FALSE);
        return chart;
    }

    // One random change of the chart or of its windows, by one of the paths; what it was.
    std::string Step(std::mt19937& random, CTembraDoc& chart, CTembraDocAutomation& bus) {
        const auto settings = [&](const std::function<void(CSyokiSet&)>& change) {
            ui.OnDialog("SyokiSetRekiDlg", [change](DialogRequest& r) {
                change(static_cast<SyokiSetRekiDlgRequest&>(r).results.settings);
                return IDOK;
            });
            app->Router().Execute(ID_SET_INITIAL);
        };
        const auto date = [&chart](int day) {
            return (chart.GetState().GetSyokiSet().GetWorkStartDate() + CTimeSpan(day, 0, 0, 0))
                .Format("%Y/%m/%d");
        };
        std::vector<CTembraViewWnd*> panes = PanesOf(chart);
        CTembraViewWnd& pane =
            *panes[static_cast<std::size_t>(Below(random, static_cast<int>(panes.size())))];
        switch (Below(random, 18)) {
        case 0: {
            const int width = Between(random, 20, 90) * 10;
            settings([width](CSyokiSet& s) { s.GetPageSetting().SetLeftWidth(width); });
            return "項目欄幅 " + std::to_string(width);
        }
        case 1: {
            const int left = Between(random, 0, 25) * 10;
            const int right = Between(random, 0, 25) * 10;
            settings(
                [left, right](CSyokiSet& s) { s.GetPageSetting().SetEditInsets(left, right); });
            return "工程欄マージン " + std::to_string(left) + " " + std::to_string(right);
        }
        case 2: {
            const int rows = Between(random, 20, 60);
            settings([rows](CSyokiSet& s) { s.SetLastRow(s.GetFirstRow() + rows - 1); });
            return "項目数 " + std::to_string(rows);
        }
        case 3: {
            const int day = Below(random, kDays);
            ui.OnDialog("CalendarSet", [&chart, day](DialogRequest& r) {
                const CTime d =
                    chart.GetState().GetSyokiSet().GetStartDate() + CTimeSpan(day, 0, 0, 0);
                static_cast<CalendarSetRequest&>(r).calendar->AddDayFlag(
                    d.GetYear(), d.GetMonth(), d.GetDay(), CCalendar::kRuleHoliday);
                return IDOK;
            });
            chart.GetCalendarUpdate().OnCalendar();
            return "a holiday in the calendar";
        }
        case 4: {
            const UINT options[] = {ID_VIEW_HEADER, ID_VIEW_SIMPLE_TEXT, ID_VIEW_LINK_MARKS};
            const UINT option = options[Below(random, 3)];
            pane.View().OnCommand(option);
            return "display option " + std::to_string(option);
        }
        case 5: {
            const short state = OneIn(random, 2) ? CLayerSet::kHidden : CLayerSet::kShown;
            ui.OnDialog("LayerSetDlg", [state](DialogRequest& r) {
                static_cast<LayerSetDlgRequest&>(r).layers.SetLayerVisible(2, state);
                return IDOK;
            });
            app->Router().Execute(ID_SET_LAYERS);
            return "layer 2 " + std::to_string(state);
        }
        case 6: {
            const std::string row = std::to_string(Below(random, 30));
            EXPECT_EQ(Call(bus, "AddKoumokuData", {row, "0", "ITEM" + row}).number, -1);
            return "AddKoumokuData " + row;
        }
        case 7: {
            const std::string row = std::to_string(Below(random, 30));
            EXPECT_EQ(Call(bus, "ModifyKeisenType", {row, "0", "4", "2"}).number, -1);
            return "ModifyKeisenType " + row;
        }
        case 8: {
            const int start = Below(random, kDays / 2);
            Call(bus, "TakeInData", {date(start), date(start + 5), "BUS", std::string()});
            Call(bus, "RegularizeData", {});
            return "TakeInData, RegularizeData";
        }
        case 9: {
            const std::string paper = std::to_string(Below(random, 3));
            Call(bus, "PaperChange", {paper});
            return "PaperChange " + paper;
        }
        case 10: {
            const int from = Below(random, 60);
            Call(bus, "KikanChange", {date(from), date(from + Between(random, 120, 360))});
            return "KikanChange";
        }
        case 11: {
            const std::string rows = std::to_string(Between(random, 20, 60));
            Call(bus, "LineChange", {rows});
            return "LineChange " + rows;
        }
        case 12:
            switch (DragProcess(pane, (OneIn(random, 2) ? 1 : -1) * Between(random, 1, 4),
                                Below(random, 3))) {
            case DragEnd::Dropped:
                return "a drag";
            case DragEnd::GivenUp:
                return "a drag given up";
            default:
                return "no drag";
            }
        case 13:
            app->Router().Execute(ID_EDIT_UNDO);
            return "undo";
        case 14:
            if (panes.size() > 1 && OneIn(random, 2)) {
                Frame().MdiArea()->subWindowList().back()->close();
                QApplication::processEvents();
                Tile(kFollowRoom);
                return "a window closed";
            }
            app->Router().Execute(kNewWindowCommand);
            Tile(kFollowRoom);
            return "a window opened";
        case 15: {
            // The chart as it is, written and opened into itself by the bus.
            const std::filesystem::path path = files.File("reopened.tbr");
            EXPECT_TRUE(chart.OnSaveDocument(path.string()));
            EXPECT_EQ(Call(bus, "FileOpen", {path.string()}).number, -1);
            return "FileOpen";
        }
        case 16: {
            // The print header's creation date, shown where a window shows the header.
            const std::string made = "2027," + std::to_string(Between(random, 10, 12)) + ",0" +
                                     std::to_string(Between(random, 1, 9));
            Call(bus, "HeaderItemSet", {"_!SAKUSEIBI_DATA!_", made});
            return "HeaderItemSet " + made;
        }
        default: {
            if (OneIn(random, 2)) {
                pane.View().ZoomStepAt(OneIn(random, 2), CPoint(pane.viewport()->width() / 2,
                                                                pane.viewport()->height() / 2));
            }
            for (QScrollBar* bar : {pane.horizontalScrollBar(), pane.verticalScrollBar()}) {
                bar->setValue(Between(random, 0, std::max(0, bar->maximum())));
            }
            return "zoom and scroll";
        }
        }
    }
};

TEST_P(WindowsFollowPropertyTest, EveryWindowShowsWhatAWindowLaidOutAfreshShows) {
    const int processes = GetParam();
    // Fewer seeds of the larger chart: each paints a thousand processes in every window.
    const test::SeedRange seeds = test::PropertySeeds(processes > 100 ? 50 : 150);
    ASSERT_FALSE(Start());
    ShowOverview();
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        CTembraDoc* chart = MakeChart(random, processes);
        ASSERT_NE(chart, nullptr);
        if (OneIn(random, 2)) {
            app->Router().Execute(kNewWindowCommand);
        }
        Tile(kFollowRoom);
        CTembraDocAutomation bus(*chart, busHost, busSettings);
        std::string steps;
        for (int step = 0; step < kStepsPerSeed && !HasFailure(); ++step) {
            steps += (steps.empty() ? "" : ", ") + Step(random, *chart, bus);
            QApplication::processEvents();
            ExpectFreshWindows(*chart, steps);
        }
        if (!HasFailure()) {
            ExpectSavedChartsFresh(*chart, "saved");
        }
        chart->SetModifiedFlag(FALSE);
        app->CloseDocument(chart);
        QApplication::processEvents();
        if (HasFailure()) {
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Processes, WindowsFollowPropertyTest, testing::Values(100, 1000));

} // namespace
} // namespace tembra
