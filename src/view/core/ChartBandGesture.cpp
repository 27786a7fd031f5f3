/*
 * Handles the chart mode's edit operation. Begin is the dispatch entry: it routes a left press to
 * a totals-box pick, to deselecting a box, or to a new band gesture. It also turns a right release
 * at the Picked sub-state into the chart's popup menu or an unpick. The gesture's first event only
 * records the press. A left release in Pressed is then a click. The first left drag picks the
 * chart and the part under the press, DragRows computes the rows, and the row band draws them. A
 * release commits the rows to the chart, clears the undo history and rests at Picked.
 */
#include "view/core/ChartBandGesture.h"

#include "chart/Chart.h"
#include "chart/ChartDocument.h"
#include "document/ChartShapes.h"
#include "document/parts/ResourceCharts.h"
#include "document/state/DocumentState.h"
#include "model/OperationState.h"
#include "model/UndoStep.h"
#include "platform/DC.h"
#include "view/core/ChartBoxPickGesture.h"
#include "view/core/TembraView.h"

#include <algorithm>

namespace tembra {

namespace {

// The chart, process and term zones count. elsewhereToo also admits the zone outside them, which
// only the band start accepts.
bool InChartZone(int zone, bool elsewhereToo) {
    return zone == CPageLayout::kZoneChart || zone == CPageLayout::kZoneKoutei ||
           zone == CPageLayout::kZoneKoumoku ||
           (elsewhereToo && zone == CPageLayout::kZoneElsewhere);
}

// Returns true at the first selected object of type kTypeZukei. An empty selection gives false.
bool AnyZukeiSelected(const CDocumentState& state) {
    for (POSITION pos = state.GetHeadSelPosition(); pos != nullptr;) {
        if (state.GetNextSel(pos)->GetType() == kTypeZukei) {
            return true;
        }
    }
    return false;
}

// The Picked step, kept as the raw sub-state value that the operation stores and Finish receives.
constexpr WORD kBandPicked = static_cast<WORD>(CChartBandGesture::Step::Picked);

} // namespace

BOOL CChartBandGesture::Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse) {
    CDocumentState& state = *view.GetChartState();
    const MouseCode code = mouse.GetCode();
    const int zone = view.GetLayout().HitZone(mouse.GetPoint());
    if (code == CMouseEvent::kLeftPress && InChartZone(zone, false)) {
        // A hit on a totals box takes precedence over every other test in the chart zones.
        if (view.HitChartBox(dc, mouse.GetPoint()) != nullptr) {
            return view.StartGesture(std::make_unique<CChartBoxPickGesture>(view), dc);
        }
        if (AnyZukeiSelected(state)) {
            // A press beside the selected totals box lets it go first.
            view.GetChartShapes().DeselectAllZukei();
            return TRUE;
        }
    }
    if (code == CMouseEvent::kLeftPress && InChartZone(zone, true)) {
        return view.StartGesture(std::make_unique<CChartBandGesture>(view), dc);
    }
    // This applies only when the operation rests at Picked. A menu id of 0 means there is no menu:
    // the charts are then unselected, the sub-state returns to idle and the cursor is refreshed.
    if (code == CMouseEvent::kRightRelease && state.GetOperation().GetState() == kBandPicked) {
        const UINT menu = view.GetPopupMenuId(dc);
        if (menu == 0) {
            view.GetResourceCharts().UnselectCharts();
            state.GetOperation().SetState(COperationState::kStateIdle);
            view.OnSetCursor();
        } else {
            view.ShowPopupMenu(menu);
        }
        return TRUE;
    }
    return FALSE;
}

void CChartBandGesture::Click(CDC* dc, const CPoint& point) {
    CDocumentState& state = *m_view.GetChartState();
    // A point on a chart that a kPickDeselect hit can deselect ends the gesture at once. Otherwise
    // all charts are unselected and a plain hit picks the one under the point.
    if (m_view.HitChart(dc, point, CTembraView::kPickDeselect) != CTembraView::kHitNone) {
        Finish();
        return;
    }
    m_view.GetResourceCharts().UnselectCharts();
    if (m_view.HitChart(dc, point, 0) != CTembraView::kHitNone) {
        // Picking a chart opens an empty undo step, as CommitRows does, and the gesture rests at
        // Picked.
        OpenEmptyStep(state.GetUndoHistory());
        Finish(kBandPicked);
        return;
    }
    Finish();
}

void CChartBandGesture::DragRows() {
    const CChart* chart = m_view.GetCurrentChart();
    if (chart == nullptr) {
        return;
    }
    const int cursor = Mouse().GetCursorRow();
    int first = chart->GetTopRow();
    int last = chart->GetBottomRow();
    switch (m_hit) {
    case CTembraView::kHitBand: {
        const int shownFirst = m_view.GetLayout().GetFirstRow();
        const int shownLast = m_view.GetLayout().GetLastRow();
        // delta is positive when the pointer is above the press row. Example: rows 10..14, shown
        // rows 8..40, press at 12, cursor at 9. Then delta is 3, and 10-3=7 is below 8, so step is
        // 10-8=2 and the band becomes 8..12.
        const int delta = m_pressRow - cursor;
        if (delta > 0) {
            // Up: the band stops at the first displayed row, keeping its height.
            const int step = first - delta < shownFirst ? first - shownFirst : delta;
            first -= step;
            last -= step;
        } else if (delta < 0) {
            // Down mirrors up. Example: rows 10..14, shown last row 15, press at 12, cursor at 16.
            // Then delta is -4, and 14+4=18 exceeds 15, so step is 1 and the band becomes 11..15.
            const int step = last - delta > shownLast ? shownLast - last : -delta;
            first += step;
            last += step;
        }
        break;
    }
    case CTembraView::kHitTop:
        // A top-edge drag keeps the bottom row and puts the other end at the cursor row. The pair
        // may come out reversed, which CommitRows sorts.
        first = chart->GetBottomRow();
        last = cursor;
        break;
    case CTembraView::kHitBottom:
        first = chart->GetTopRow();
        last = cursor;
        break;
    // Any other part leaves m_firstRow and m_lastRow as they were.
    default:
        return;
    }
    m_firstRow = first;
    m_lastRow = last;
}

void CChartBandGesture::CommitRows() {
    CDocumentState& state = *m_view.GetChartState();
    // The rows of a chart are not kept for undo: what could be undone before goes.
    OpenEmptyStep(state.GetUndoHistory());
    if (CChart* chart = m_view.GetCurrentChart()) {
        // RedrawObject is called both before and after the rows change, once with the old rows and
        // once with the new.
        state.GetNotifier().RedrawObject(chart);
        // min and max put the pair in order before it is narrowed to short.
        chart->SetTopRow(static_cast<short>(std::min(m_firstRow, m_lastRow)));
        chart->SetBottomRow(static_cast<short>(std::max(m_firstRow, m_lastRow)));
        // Shapes are rebuilt only when the document provides IChartDocument.
        if (IChartDocument* charts = DocumentSeam<IChartDocument>(&state.GetDocument())) {
            chart->BuildShapes(*charts, m_view.GetLayout());
        }
        chart->Select();
        state.GetNotifier().RedrawObject(chart);
    }
    Finish(kBandPicked);
}

BOOL CChartBandGesture::OnMouse(CDC* dc, CMouseEvent& mouse) {
    const MouseCode code = mouse.GetCode();
    // The first event is the press that Begin handed over. It is stored as start and last, and no
    // other test runs.
    if (!m_begun) {
        m_begun = true;
        mouse.StoreStart();
        mouse.StoreLast();
        m_pressRow = mouse.GetCursorRow();
        m_firstRow = m_pressRow;
        m_lastRow = m_pressRow;
        m_hit = CTembraView::kHitNone;
        Go(Step::Pressed);
        return TRUE;
    }
    switch (At<Step>()) {
    case Step::Pressed:
        switch (code) {
        case CMouseEvent::kLeftRelease:
            Click(dc, mouse.GetPoint());
            return TRUE;
        case CMouseEvent::kRightRelease:
            Finish();
            return TRUE;
        case CMouseEvent::kMoveLeft: {
            int part = CTembraView::kHitNone;
            // The chart is looked up at the press point, not the current point. If there is none,
            // the drag becomes a click at the press.
            CChart* chart = m_view.ChartAt(dc, mouse.GetStartPoint(), true, &part);
            if (chart == nullptr) {
                Click(dc, mouse.GetStartPoint());
                return TRUE;
            }
            // The drag works on the chart under the press, whichever was picked last. The band
            // shows at once what a release here would give the chart.
            m_view.SetCurrentChart(chart);
            m_hit = part;
            Go(Step::Dragging);
            DragRows();
            m_band.Follow(dc, m_view, m_firstRow, m_lastRow, mouse.GetPoint());
            return TRUE;
        }
        default:
            return FALSE;
        }
    case Step::Dragging:
        switch (code) {
        case CMouseEvent::kMoveLeft:
            // Moves while the view waits for paint return FALSE and leave the band as it is.
            if (m_view.WaitsForPaint()) {
                return FALSE;
            }
            DragRows();
            m_band.Follow(dc, m_view, m_firstRow, m_lastRow, mouse.GetPoint());
            return TRUE;
        case CMouseEvent::kLeftRelease:
            // The rows are computed once more at the release point, then the band is erased and
            // the rows are committed.
            DragRows();
            Go(Step::Released);
            m_band.Erase(dc);
            CommitRows();
            return TRUE;
        case CMouseEvent::kRightRelease:
            m_band.Erase(dc);
            // A right release during a drag drops the band without changing the rows and still
            // rests at Picked.
            Finish(kBandPicked);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        // An unexpected step ends the gesture.
        Finish();
        return FALSE;
    }
}

} // namespace tembra
