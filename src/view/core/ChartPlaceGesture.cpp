/*
 * Runs the placement of a new resource chart as a chain of steps driven by mouse events. The
 * constructor goes to the sheet step, so the first event shows the settings sheet. Two clicks then
 * fix the band's edges, and each move redraws the band. The second left release erases the band,
 * puts the chart into the document and ends the gesture, while a right release steps back one
 * stage. The gesture owns m_chart until Place releases it to the chart list; a declined sheet or
 * Cancel drops it.
 */
#include "view/core/ChartPlaceGesture.h"

#include "chart/Chart.h"
#include "chart/ChartDocument.h"
#include "document/parts/ResourceCharts.h"
#include "document/state/DocumentState.h"
#include "model/UndoStep.h"
#include "platform/DC.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

#include <algorithm>

namespace tembra {

CChartPlaceGesture::CChartPlaceGesture(CTembraView& view, std::unique_ptr<CChart> chart)
    : CViewGesture(view), m_chart(std::move(chart)) {
    Go(SheetStep());
}

CChartPlaceGesture::~CChartPlaceGesture() = default;

// The sheet step follows the chart's kind: SheetEarned for an earned-value chart, SheetLoading for
// any other.
CChartPlaceGesture::Step CChartPlaceGesture::SheetStep() const {
    return m_chart->GetKind() == CChart::kPurposeEarnedValue ? Step::SheetEarned
                                                             : Step::SheetLoading;
}

void CChartPlaceGesture::Cancel(CDC* dc) {
    m_band.Erase(dc);
    m_chart.reset();
}

BOOL CChartPlaceGesture::OnMouse(CDC* dc, CMouseEvent& mouse) {
    IViewHost& host = m_view.Host();
    const MouseCode code = mouse.GetCode();
    const int row = mouse.GetCursorRow();
    switch (At<Step>()) {
    case Step::SheetLoading:
    case Step::SheetEarned:
        // A declined sheet drops the chart and ends the gesture; nothing has been drawn yet.
        if (!m_view.AskChartSettings(*m_chart)) {
            m_chart.reset();
            Finish();
            return TRUE;
        }
        Go(Step::FirstRow);
        // A posted move at the cursor lets the band show at once, without waiting for the pointer
        // to move.
        host.PostMouseEvent(CMouseEvent::kMoveNoButton, 0, host.GetCursorPos());
        m_view.OnSetCursor();
        return TRUE;
    case Step::FirstRow:
        switch (code) {
        case CMouseEvent::kMoveNoButton:
            // While the view waits for a paint, a move is left unhandled and the rows keep their
            // values.
            if (m_view.WaitsForPaint()) {
                return FALSE;
            }
            // Before the first press both edges follow the pointer, so the band is one row high.
            m_firstRow = row;
            m_lastRow = row;
            m_band.Follow(dc, m_view, m_firstRow, m_lastRow, mouse.GetPoint());
            return TRUE;
        case CMouseEvent::kLeftPress:
            Go(Step::FirstPressed);
            return TRUE;
        case CMouseEvent::kRightRelease:
            // Back to the sheet, shown at the next event.
            m_band.Erase(dc);
            Go(SheetStep());
            return TRUE;
        default:
            return FALSE;
        }
    case Step::FirstPressed:
        // A release or a drag after the press fixes the first edge at the row the last move set.
        if (code == CMouseEvent::kLeftRelease || code == CMouseEvent::kMoveLeft) {
            Go(Step::SecondRow);
            return TRUE;
        }
        if (code == CMouseEvent::kRightRelease) {
            // The right release redraws the band at the current rows and goes back to following
            // the first edge.
            m_band.Follow(dc, m_view, m_firstRow, m_lastRow, mouse.GetPoint());
            Go(Step::FirstRow);
            return TRUE;
        }
        return FALSE;
    case Step::SecondRow:
        switch (code) {
        case CMouseEvent::kMoveNoButton:
            if (m_view.WaitsForPaint()) {
                return FALSE;
            }
            // Only the second edge moves now: with the first edge at row 5 and the pointer at row
            // 2, the band shows rows 2 to 5.
            m_lastRow = row;
            m_band.Follow(dc, m_view, m_firstRow, m_lastRow, mouse.GetPoint());
            return TRUE;
        case CMouseEvent::kLeftPress:
            Go(Step::SecondPressed);
            return TRUE;
        case CMouseEvent::kRightRelease:
            m_band.Erase(dc);
            Go(Step::FirstRow);
            return TRUE;
        default:
            return FALSE;
        }
    case Step::SecondPressed:
        if (code == CMouseEvent::kRightRelease) {
            m_band.Follow(dc, m_view, m_firstRow, m_lastRow, mouse.GetPoint());
            Go(Step::SecondRow);
            return TRUE;
        }
        if (code != CMouseEvent::kLeftRelease) {
            return FALSE;
        }
        // The band is erased before Place adds the chart and asks for it to be redrawn.
        Go(Step::Placed);
        m_band.Erase(dc);
        Place();
        Finish();
        return TRUE;
    default:
        return FALSE;
    }
}

void CChartPlaceGesture::Place() {
    CDocumentState& state = *m_view.GetChartState();
    // A resource chart is no record of the history, but what was done before it can no longer be
    // undone: an empty step.
    OpenEmptyStep(state.GetUndoHistory());
    // Either click order gives the same span: first 7 and last 3 give top 3 and bottom 7, each
    // cast to short.
    m_chart->SetTopRow(static_cast<short>(std::min(m_firstRow, m_lastRow)));
    m_chart->SetBottomRow(static_cast<short>(std::max(m_firstRow, m_lastRow)));
    // Shapes are built only when the document offers the chart seam; otherwise the chart is added
    // without them.
    if (IChartDocument* charts = DocumentSeam<IChartDocument>(&state.GetDocument())) {
        m_chart->BuildShapes(*charts, m_view.GetLayout());
    }
    // The chart list takes ownership here, so m_chart is null afterwards and PendingChart returns
    // null.
    CChart* placed = m_chart.release();
    state.GetChartList().AddTail(placed);
    state.GetNotifier().RedrawObject(placed);
}

} // namespace tembra
