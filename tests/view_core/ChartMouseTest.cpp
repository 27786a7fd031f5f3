// Resource charts with the mouse: a new chart placed by two clicks after its settings sheet, the
// commands that edit and rebuild charts, and the chart mode's clicks and drags of a chart's band,
// its edges and its totals box. Rows of the round page: row r spans y -100 - 50r .. -150 - 50r.
#include "ChartRows.h"
#include "EventMouseFixture.h"

#include "chart/Chart.h"
#include "chart/ChartDocument.h"
#include "document/ChartShapes.h"
#include "document/parts/ResourceCharts.h"
#include "document/requests/ChartSheetRequests.h"
#include "model/Shigen.h"
#include "platform/CmdUI.h"
#include "platform/PopupMenuRequest.h"
#include "shapes/ZukeiString.h"

namespace tembra {
namespace {

using test::DayRow;

// Command ids for the view's OnCommand and for Enabled. In the tests below, the two New ids start
// placing a chart of their kind, the two Edit ids open the sheet of the selected chart of that
// kind, and kRecalc rebuilds the charts.
constexpr UINT kNewLoading = 40073;
constexpr UINT kEditLoading = 40074;
constexpr UINT kNewEarned = 33067;
constexpr UINT kEditEarned = 33068;
constexpr UINT kRecalc = 40075;

using test::RowAt;
using test::RowBottom;
using test::RowTop;

// Each test starts in the chart mode's edit operation. One handler answers both settings sheets:
// it logs each sheet's name and chart, and returns answer.
class ChartMouseTest : public test::EventMouseFixture {
protected:
    ChartMouseTest() {
        SetState(Op::kModeChart, Op::kOpEdit);
        // The request's type is chosen by the sheet's name. The handler is only registered for
        // ChartSettings and PieceSettings, so any request that is not ChartSettings is a
        // PieceSettingsRequest.
        const auto sheet = [this](DialogRequest& request) {
            asked.push_back(request.Name());
            CChart* chart = std::string(request.Name()) == "ChartSettings"
                                ? static_cast<ChartSettingsRequest&>(request).chart
                                : static_cast<PieceSettingsRequest&>(request).chart;
            sheetCharts.push_back(chart);
            // Only an accepted sheet writes 77. A chart whose max value is 77 therefore went
            // through a kept sheet, while a cancelled or missing sheet leaves the value as it was
            // (0 for a new chart, 5 in the cancel case).
            if (answer == IDOK && chart != nullptr) {
                chart->SetMaxValue(77);
            }
            return answer;
        };
        ui.OnDialog("ChartSettings", sheet);
        ui.OnDialog("PieceSettings", sheet);
    }

    IChartDocument& Seam() { return *DocumentSeam<IChartDocument>(&doc); }
    // Shapes are built against the current page layout before the chart joins the list, so the
    // view can hit its band with the mouse. The rows are narrowed to short, and the chart is
    // unselected unless asked otherwise.
    CChart* AddChart(WORD kind, int top, int bottom, bool selected = false) {
        auto* chart = new CChart;
        chart->SetPurpose(kind);
        chart->SetTopRow(static_cast<short>(top));
        chart->SetBottomRow(static_cast<short>(bottom));
        chart->BuildShapes(Seam(), View().GetPageLayout());
        doc.GetState().GetChartList().AddTail(chart);
        if (selected) {
            chart->Select();
        }
        return chart;
    }
    // Charts in the order of the document's chart list, head first.
    std::vector<CChart*> Charts() {
        std::vector<CChart*> out;
        for (POSITION pos = doc.GetResourceCharts().GetHeadChartPosition(); pos != nullptr;) {
            out.push_back(doc.GetResourceCharts().GetNextChart(pos));
        }
        return out;
    }
    std::pair<int, int> Rows(const CChart& chart) {
        return {chart.GetTopRow(), chart.GetBottomRow()};
    }
    // OnUpdateCommand must claim the id, or the test fails. The answer is only the enabled flag it
    // left in the CCmdUI.
    bool Enabled(UINT id) {
        CCmdUI state(id);
        EXPECT_TRUE(View().OnUpdateCommand(state));
        return state.IsEnabled();
    }
    // The command, then the pointer over the chart at the row (the sheet runs at that move).
    void Start(UINT command, int row) {
        // The host's pointer is put over the row before the command, and DeliverPosted runs what
        // the command posted. The sheet itself appears at the move that follows.
        host.cursorPos = test::ViewMouseFixture::Device(RowAt(row));
        ASSERT_TRUE(View().OnCommand(command));
        DeliverPosted();
        Send(CMouseEvent::kMoveNoButton, 0, RowAt(row));
    }
    // A press, two moves with the button held (the first halfway), then the release at the target.
    // From (1500, 100) to (1500, 300), for example, the middle move is at (1500, 200).
    void Drag(const CPoint& from, const CPoint& to) {
        Send(CMouseEvent::kLeftPress, MK_LBUTTON, from);
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON,
             CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, to);
        Send(CMouseEvent::kLeftRelease, 0, to);
    }

    // Names of the sheets opened, in order, beside the chart each was handed. answer is what every
    // sheet returns, IDOK by default.
    std::vector<std::string> asked;
    std::vector<CChart*> sheetCharts;
    int answer = IDOK;
};

// ---- Placement -----------------------------------------------------------------------------

TEST_F(ChartMouseTest, TwoClicksPlaceTheChartOfTheCommandOverTheRowsBetweenThem) {
    struct Case {
        const char* what;
        UINT command;
        int firstRow;
        int secondRow;
        WORD kind;
        const char* sheet;
    };
    // The rows are given in either order, and the chart is expected on their min to max. 12 then 5
    // gives rows 5-12, and 7 then 7 a chart of the single row 7.
    const Case cases[] = {
        {"resource loading, upwards", kNewLoading, 12, 5, CChart::kPurposeLoading, "ChartSettings"},
        {"earned value, downwards", kNewEarned, 3, 9, CChart::kPurposeEarnedValue, "PieceSettings"},
        {"one row", kNewLoading, 7, 7, CChart::kPurposeLoading, "ChartSettings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no charts and empty logs, so the single chart counted at the end
        // is its own.
        doc.GetState().DeleteAllCharts();
        asked.clear();
        sheetCharts.clear();
        host.Clear();
        Start(c.command, c.firstRow);
        ASSERT_EQ(asked, std::vector<std::string>{c.sheet});
        // The sheet is asked once, at the first move, and is handed the pending chart itself, not
        // a copy.
        EXPECT_EQ(sheetCharts[0], View().GetPendingChart());
        // While waiting for the first click the view is in sub-state 101, with the mouse not
        // captured.
        EXPECT_EQ(Sub(), 101);
        EXPECT_FALSE(host.capture) << "the placing waits for a click, the mouse free";
        // The first click fixes one row. The move then draws the band up to the second row, and
        // the second click places the chart.
        Click(RowAt(c.firstRow));
        Send(CMouseEvent::kMoveNoButton, 0, RowAt(c.secondRow));
        Click(RowAt(c.secondRow));

        ASSERT_EQ(Charts().size(), 1U);
        const CChart& chart = *Charts()[0];
        EXPECT_EQ(Rows(chart), std::make_pair(std::min(c.firstRow, c.secondRow),
                                              std::max(c.firstRow, c.secondRow)));
        EXPECT_EQ(chart.GetKind(), c.kind);
        EXPECT_EQ(chart.GetMaxValue(), 77U); // what the sheet wrote
        EXPECT_EQ(View().GetPendingChart(), nullptr);
        EXPECT_EQ(Sub(), 0);
        EXPECT_FALSE(host.capture);
        EXPECT_FALSE(chart.GetShapes().empty()); // built for the view
        // Each inversion of the band was drawn an even number of times, so nothing is left on the
        // window.
        EXPECT_EQ(UnevenInversions(), 0);
    }
}

// Two resource names are added first, and the pending chart gets one series per name.
TEST_F(ChartMouseTest, ANewChartHasTheResourceSeriesAndTheSettingsOfItsKind) {
    doc.GetState().GetChartObjects().GetShigenNames().push_back(std::make_unique<CShigenName>());
    doc.GetState().GetChartObjects().GetShigenNames().push_back(std::make_unique<CShigenName>());
    Start(kNewLoading, 4);
    ASSERT_NE(View().GetPendingChart(), nullptr);
    EXPECT_EQ(View().GetPendingChart()->GetSeriesCount(), 2);
    // A loading chart comes with a label. The earned-value chart checked next has none, a line
    // graph and point mode 1.
    EXPECT_NE(View().GetPendingChart()->GetLabel(), nullptr);

    Start(kNewEarned, 4);
    ASSERT_NE(View().GetPendingChart(), nullptr);
    EXPECT_EQ(View().GetPendingChart()->GetSeriesCount(), 2);
    EXPECT_EQ(View().GetPendingChart()->GetLabel(), nullptr);
    EXPECT_EQ(View().GetPendingChart()->GetGraphType(), CChart::kLineGraph);
    EXPECT_EQ(View().GetPendingChart()->GetPointMode(), 1);
}

// A right click after the first click goes from sub-state 103 back to 101 without reopening the
// sheet (still one sheet asked). The chart then takes the rows of the next two clicks, 10-11.
TEST_F(ChartMouseTest, ARightClickStepsBackToTheFirstRowOrToTheSheet) {
    Start(kNewLoading, 12);
    Click(RowAt(12));
    EXPECT_EQ(Sub(), 103);
    RightClick(RowAt(8));
    EXPECT_EQ(Sub(), 101); // choosing the first row again
    EXPECT_EQ(asked.size(), 1U);
    Send(CMouseEvent::kMoveNoButton, 0, RowAt(10));
    Click(RowAt(10));
    Send(CMouseEvent::kMoveNoButton, 0, RowAt(11));
    Click(RowAt(11));
    ASSERT_EQ(Charts().size(), 1U);
    EXPECT_EQ(Rows(*Charts()[0]), std::make_pair(10, 11));

    // A right click before any click goes to 100 and frees the mouse. The next move asks the sheet
    // again, making three in all, and two clicks add a second chart.
    Start(kNewLoading, 12);
    RightClick(RowAt(12));
    EXPECT_EQ(Sub(), 100);
    EXPECT_FALSE(host.capture);
    Send(CMouseEvent::kMoveNoButton, 0, RowAt(12));
    EXPECT_EQ(asked.size(), 3U); // the sheet again
    EXPECT_EQ(Sub(), 101);
    Click(RowAt(12));
    Click(RowAt(14));
    EXPECT_EQ(Charts().size(), 2U);
    EXPECT_EQ(UnevenInversions(), 0);
}

// A cancelled sheet drops the pending chart and ends the sub-state, so the later click is an
// ordinary chart-mode click on an empty list.
TEST_F(ChartMouseTest, CancelOfTheSheetLeavesNoChart) {
    answer = IDCANCEL;
    Start(kNewLoading, 5);
    EXPECT_EQ(View().GetPendingChart(), nullptr);
    EXPECT_TRUE(Charts().empty());
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);
    // Later clicks are the chart mode's own again.
    Click(RowAt(5));
    EXPECT_TRUE(Charts().empty());
}

TEST_F(ChartMouseTest, WithoutASheetTheDefaultChartIsPlaced) {
    // With the sheet missing, no handler runs, and the chart is placed with its max value still 0.
    host.missingDialogs = {"ChartSettings"};
    Start(kNewLoading, 5);
    EXPECT_TRUE(asked.empty());
    Click(RowAt(5));
    Click(RowAt(6));
    ASSERT_EQ(Charts().size(), 1U);
    EXPECT_EQ(Charts()[0]->GetMaxValue(), 0U);
}

TEST_F(ChartMouseTest, TheBandRunsFromTheItemAreaToTheChartsRightEdgeInverted) {
    Start(kNewLoading, 12);
    Click(RowAt(12));
    Send(CMouseEvent::kMoveNoButton, 0, RowAt(5));
    EXPECT_TRUE(View().IsChartBandDrawn());
    // The band spans x 0 to 3500, from the top of the upper row to the bottom of the lower row.
    // For clicks at rows 12 and 5, that is RowTop(5) to RowBottom(12).
    EXPECT_EQ(View().GetChartBandRect(), CRect(0, RowTop(5), 3500, RowBottom(12)));
    ASSERT_TRUE(AnyInverted());
    for (const CRecordingDC::Record& r : host.drawn) {
        if (Inverts(r)) {
            // Every inversion is drawn with R2_NOT, so drawing it a second time erases it.
            EXPECT_EQ(r.rop2, R2_NOT);
        }
    }
    // A paint of the window draws the band again over the chart.
    host.Clear();
    {
        auto dc = host.GetClientDC();
        View().OnPrepareDC(dc.get());
        View().OnDraw(dc.get());
    }
    EXPECT_TRUE(AnyInverted());
    EXPECT_TRUE(View().IsChartBandDrawn());
    // A mode chosen anew drops the chart being placed, and its band.
    doc.GetState().GetOperation().SetMode(Op::kModeKoutei);
    View().OnModeChanged();
    EXPECT_EQ(View().GetPendingChart(), nullptr);
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(UnevenInversions(), 0);
}

// ---- Commands ------------------------------------------------------------------------------

TEST_F(ChartMouseTest, EditIsEnabledForExactlyOneSelectedChartOfItsKind) {
    // Selected kinds are given as raw purpose values, named by each case's text. An Edit command
    // is enabled only when exactly one selected chart is of its kind.
    struct Case {
        const char* what;
        std::vector<WORD> selected;
        bool loading;
        bool earned;
    };
    const Case cases[] = {
        {"none", {}, false, false},
        {"one loading", {1}, true, false},
        {"two loading", {1, 1}, false, false},
        {"one of each", {1, 2}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().DeleteAllCharts();
        // An unselected chart on rows 20-22 is always present, so unselected charts are shown not
        // to count.
        AddChart(CChart::kPurposeLoading, 20, 22); // never selected
        int row = 0;
        for (const WORD kind : c.selected) {
            // The selected charts are laid four rows apart: 0-2, 4-6.
            AddChart(kind, row, row + 2, true);
            row += 4;
        }
        EXPECT_EQ(Enabled(kEditLoading), c.loading);
        EXPECT_EQ(Enabled(kEditEarned), c.earned);
        EXPECT_TRUE(Enabled(kNewLoading));
        EXPECT_TRUE(Enabled(kRecalc));
    }
    // Outside the chart mode every chart command is disabled.
    SetState(Op::kModeKoutei, Op::kOpEdit);
    for (const UINT id : {kNewLoading, kEditLoading, kNewEarned, kEditEarned, kRecalc}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
}

TEST_F(ChartMouseTest, EditActsOnTheSelectedChartOfItsOwnKind) {
    CChart* loading = AddChart(CChart::kPurposeLoading, 2, 4, true);
    CChart* earned = AddChart(CChart::kPurposeEarnedValue, 6, 8, true);
    // Both charts are selected, yet the earned command edits only the earned chart. The sheet gets
    // a copy, and on OK the copy's 77 reaches the chart, which is then deselected; the loading
    // chart keeps its value and its selection.
    ASSERT_TRUE(View().OnCommand(kEditEarned));
    ASSERT_EQ(asked, std::vector<std::string>{"PieceSettings"});
    EXPECT_NE(sheetCharts[0], earned); // a copy until OK
    EXPECT_EQ(earned->GetMaxValue(), 77U);
    EXPECT_EQ(loading->GetMaxValue(), 0U);
    EXPECT_EQ(earned->IsSelected(), 0);
    EXPECT_NE(loading->IsSelected(), 0);

    // A cancelled sheet leaves the chart's value at 5 and its selection as it was.
    answer = IDCANCEL;
    earned->Select();
    earned->SetMaxValue(5);
    ASSERT_TRUE(View().OnCommand(kEditEarned));
    EXPECT_EQ(earned->GetMaxValue(), 5U);
    EXPECT_NE(earned->IsSelected(), 0);
}

TEST_F(ChartMouseTest, RecalculationRebuildsTheChartsThatHaveAnAreaThenDeselects) {
    CChart* built = AddChart(CChart::kPurposeLoading, 5, 8, true);
    auto* unbuilt = new CChart;
    unbuilt->SetTopRow(10);
    unbuilt->SetBottomRow(12);
    unbuilt->Select();
    doc.GetState().GetChartList().AddTail(unbuilt);
    // The rows change without a rebuild, so only kRecalc can bring the bounds up to row 2.
    built->SetTopRow(2); // not yet built so

    ASSERT_TRUE(View().OnCommand(kRecalc));
    CRect bounds;
    built->GetBoundRect(bounds, View(), 0);
    // Rows run downwards to more negative y, so the larger of top and bottom is the chart's upper
    // edge.
    EXPECT_EQ(std::max(bounds.top, bounds.bottom), RowTop(2));
    // The chart never built stays without shapes, yet both charts are deselected.
    EXPECT_TRUE(unbuilt->GetShapes().empty());
    EXPECT_EQ(built->IsSelected(), 0);
    EXPECT_EQ(unbuilt->IsSelected(), 0);
}

// ---- The chart mode -------------------------------------------------------------------------

TEST_F(ChartMouseTest, AClickTogglesTheChartAndDeselectsTheOthersFirst) {
    CChart* upper = AddChart(CChart::kPurposeLoading, 2, 4, true);
    CChart* lower = AddChart(CChart::kPurposeLoading, 8, 10, false);
    // Row 9 lies in the lower chart (8-10). The click deselects the upper chart first, then
    // selects the lower one and makes it current, in sub-state 4.
    Click(RowAt(9));
    EXPECT_EQ(upper->IsSelected(), 0);
    EXPECT_NE(lower->IsSelected(), 0);
    EXPECT_EQ(View().GetCurrentChart(), lower);
    EXPECT_EQ(Sub(), 4);
    EXPECT_FALSE(host.capture);

    // A second click on the same chart toggles it off and clears the current chart.
    Click(RowAt(9));
    EXPECT_EQ(lower->IsSelected(), 0);
    EXPECT_EQ(View().GetCurrentChart(), nullptr);
    EXPECT_EQ(Sub(), 0);

    lower->Select();
    // A click on no chart deselects the selected one.
    Click(RowAt(20)); // nothing there
    EXPECT_EQ(lower->IsSelected(), 0);
    EXPECT_EQ(Sub(), 0);
}

TEST_F(ChartMouseTest, ADragMovesTheBandOrAnEdgeOfTheSelectedChart) {
    struct Case {
        const char* what;
        int top;
        int bottom;
        CPoint from;
        int toRow;
        std::pair<int, int> rows;
    };
    // A band drag moves both rows by the rows dragged: from 4 to 10 is +6, so 3-6 becomes 9-12.
    // The band keeps its height at row 0 and row 29 (3-6 dragged by -5 stops at 0-3, 25-28 dragged
    // by +3 stops at 26-29). An edge dragged past the other edge swaps them, so a top of 3 dragged
    // to 9 gives 6-9.
    const Case cases[] = {
        {"band down", 3, 6, RowAt(4), 10, {9, 12}},
        {"band up past the first row", 3, 6, RowAt(5), 0, {0, 3}},
        {"band down past the last row", 25, 28, RowAt(26), 29, {26, 29}},
        {"top edge below the bottom", 3, 6, CPoint(1500, RowTop(3) - 1), 9, {6, 9}},
        {"bottom edge above the top", 3, 6, CPoint(1500, RowBottom(6) + 1), 1, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().DeleteAllCharts();
        host.Clear();
        CChart* chart = AddChart(CChart::kPurposeLoading, c.top, c.bottom, true);
        Drag(c.from, RowAt(c.toRow));
        EXPECT_EQ(Rows(*chart), c.rows);
        // After a drag the chart stays selected and current (sub-state 4) and is rebuilt on its
        // new rows.
        EXPECT_NE(chart->IsSelected(), 0);
        EXPECT_EQ(Sub(), 4);
        EXPECT_FALSE(host.capture);
        EXPECT_EQ(UnevenInversions(), 0);
        CRect bounds;
        chart->GetBoundRect(bounds, View(), 0);
        EXPECT_EQ(std::max(bounds.top, bounds.bottom), RowTop(c.rows.first)); // built anew
    }
}

TEST_F(ChartMouseTest, ARightClickOnAPickedChartAsksForItsMenu) {
    std::vector<UINT> menus;
    ui.OnDialog("PopupMenu", [&](DialogRequest& request) {
        menus.push_back(static_cast<PopupMenuRequest&>(request).menuId);
        return IDCANCEL;
    });
    CChart* chart = AddChart(CChart::kPurposeLoading, 2, 4);
    Click(RowAt(3));
    RightClick(RowAt(3));
    // The popup is answered with cancel, so only the request for menu 149 is seen.
    EXPECT_EQ(menus, std::vector<UINT>{149});
    EXPECT_NE(chart->IsSelected(), 0);
    // With the chart deselected there is no menu: the pick ends.
    chart->Deselect();
    RightClick(RowAt(3));
    EXPECT_EQ(menus.size(), 1U);
    // With the chart deselected, the right click ends the pick, and sub-state 0 follows.
    EXPECT_EQ(Sub(), 0);
}

TEST_F(ChartMouseTest, ATotalsBoxMovedOffItsCornerIsFree) {
    // The totals are measured on the screen.
    const ScreenDCFactory previous = SetScreenDCFactory(
        [] { return std::make_unique<CRecordingDC>(CRecordingDC::Device::Screen); });
    // The destructor puts the previous screen factory back even when an ASSERT leaves the test
    // early.
    struct Restore {
        ScreenDCFactory factory;
        ~Restore() { SetScreenDCFactory(factory); }
    } restore{previous};
    CChart* chart = AddChart(CChart::kPurposeLoading, 2, 8);
    ASSERT_TRUE(chart->EnsureLabel());
    chart->SetOptions(CChart::kOptionResourceTotals);
    chart->SetLabelPos(CChart::kLabelBottomRight);
    auto* box = static_cast<CZukeiString*>(chart->GetLabels().front().get());
    // The box is anchored from April 20 to April 25 on rows 4-6, away from its chart's
    // bottom-right corner.
    box->SetAnchors(test::April(20), 4, test::April(25), 6);
    CRect before = box->GetDeviceRect(View());
    before.NormalizeRect();
    ASSERT_FALSE(before.IsRectEmpty());
    const CPoint middle = before.CenterPoint();

    // The first click selects the box and makes its chart current. The drag that follows carries
    // the box, not the band.
    Click(middle);
    EXPECT_NE(box->IsSelected(), 0);
    EXPECT_EQ(View().GetCurrentChart(), chart);
    Drag(middle, middle + CPoint(-400, 100));
    EXPECT_EQ(Operation(), Op::kOpEdit); // back from the move
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);
    CRect after = box->GetDeviceRect(View());
    after.NormalizeRect();
    EXPECT_NE(after, before);
    // A box moved by hand no longer follows the corner: its position becomes free.
    EXPECT_EQ(chart->GetLabelPos(), CChart::kLabelFree);
    EXPECT_EQ(Rows(*chart), std::make_pair(2, 8)); // the band stays

    // A click beside the selected box lets it go.
    Send(CMouseEvent::kLeftPress, MK_LBUTTON, RowAt(20));
    EXPECT_EQ(box->IsSelected(), 0);

    // The move is one undo step: the box the chart holds goes back where it stood.
    ASSERT_NE(doc.GetState().GetUndoHistory().CanUndo(), FALSE);
    // The undo reports 1 and restores the box the chart holds to its first device rect.
    EXPECT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    ASSERT_EQ(chart->GetLabels().size(), 1U);
    CRect undone = chart->GetLabels().front()->GetDeviceRect(View());
    undone.NormalizeRect();
    EXPECT_EQ(undone, before);
}

} // namespace
} // namespace tembra
