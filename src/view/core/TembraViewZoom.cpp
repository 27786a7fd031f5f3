// Zoom by steps and to a dragged area, the shifts of the displayed period and rows by pages, and
// the automatic scrolling of a drag that leaves the window.
#include "document/KoumokuCells.h"
#include "document/state/DocumentState.h"
#include "model/ChartPos.h"
#include "platform/DC.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "render/StyledDraw.h"
#include "view/core/AreaZoomGesture.h"
#include "view/core/GestureSupport.h"
#include "view/core/NormalizedRect.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"
#include "view/core/ZoomStep.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tembra {

namespace {

// The calendar the chart's dates lie in.
const CTime kFirstDay = GetMinDate();
// kFirstDay and kLastDay bound ShiftPeriod, so the displayed period never leaves the chart's
// calendar.
const CTime kLastDay = GetMaxDate();

// A band closer than this to a click in both directions is a click (device pixels).
constexpr LONG kClickBand = 4;

int WholeDays(const CTimeSpan& span) {
    // Division truncates, so 36 hours counts as 1 day.
    return static_cast<int>(span.GetTimeSpan() / kDaySeconds);
}

} // namespace

// ---- Zoom by steps ----------------------------------------------------------------------------

void CTembraView::SetZoomIndexCommand(int index) {
    // An out-of-range index is clamped to the first or last step rather than rejected.
    m_layout.SetZoomIndex(std::clamp(index, 0, CPageLayout::kZoomCount - 1));
    m_layout.SetZoomPercent(0);
    if (m_snapshot.zoomPercent != 0) {
        m_snapshot.zoomPercent = 0;
        // An index of -1 means the snapshot holds no zoom step.
        m_snapshot.zoomIndex = -1;
    }
    Refresh();
}

void CTembraView::OnZoomIn() {
    // At the last step the index stays the same, but any area zoom is still dropped and the view
    // refreshed.
    m_layout.SetZoomIndex(std::min(m_layout.GetZoomIndex() + 1, CPageLayout::kZoomCount - 1));
    ForgetAreaZoom();
    Refresh();
}

void CTembraView::OnZoomOut() {
    m_layout.SetZoomIndex(std::max(m_layout.GetZoomIndex() - 1, 0));
    ForgetAreaZoom();
    Refresh();
}

// Clears the area-zoom percent so the step index alone decides the zoom again.
void CTembraView::ForgetAreaZoom() {
    m_layout.SetZoomPercent(0);
    // A step from an area zoom may land on the index the snapshot still holds from before it:
    // the chart is laid out for the step all the same.
    if (m_snapshot.zoomPercent != 0) {
        m_snapshot.zoomPercent = 0;
        m_snapshot.zoomIndex = -1;
    }
}

void CTembraView::ZoomStepAt(bool in, const CPoint& devicePoint) {
    const int index = m_layout.GetZoomIndex() + (in ? 1 : -1);
    // A step past either end, or one the layout cannot take, changes nothing and leaves
    // m_zoomAnchor untouched.
    if (index < 0 || index >= CPageLayout::kZoomCount || !m_layout.IsZoomPossible(index)) {
        return;
    }
    // m_zoomAnchor holds the device point only for the duration of this step and is reset right
    // after.
    m_zoomAnchor = devicePoint;
    if (in) {
        OnZoomIn();
    } else {
        OnZoomOut();
    }
    m_zoomAnchor.reset();
}

// ---- Shifts -------------------------------------------------------------------------------------

void CTembraView::ShiftPeriod(bool forward) {
    const int days = m_layout.GetDayCount();
    // With 30 days shown, a half scroll moves 15 days and a full scroll moves 30. The step is at
    // least 1 so a one-day period can still move.
    int step = m_host.IsHalfScroll() ? days / 2 : days;
    step = std::max(step, 1);
    // The period stays inside the calendar: at its first (last) day it does not move.
    const int room = forward ? WholeDays(kLastDay - m_layout.GetEndDate())
                             : WholeDays(m_layout.GetStartDate() - kFirstDay);
    // Example: with 30 days shown and 10 days left to the calendar's end, a forward step moves 10
    // days.
    step = std::min(step, room);
    if (step <= 0) {
        return;
    }
    const CTime start = m_layout.GetStartDate() + CTimeSpan(forward ? step : -step, 0, 0, 0);
    m_layout.SetStartDate(start);
    // The end date is rebuilt from the new start, so the period keeps its day count.
    m_layout.SetEndDate(start + CTimeSpan(days - 1, 0, 0, 0));
    AfterShift();
}

void CTembraView::OnShiftLeft() {
    ShiftPeriod(false);
}

void CTembraView::OnShiftRight() {
    ShiftPeriod(true);
}

void CTembraView::OnShiftUp() {
    CDocumentState* state = GetChartState();
    GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::No);
    const bool half = m_host.IsHalfScroll();
    const int rows = m_layout.GetRowCount();
    // The first row moves back by step+1. With 20 rows, a full page moves 20 and a half page moves
    // 10 ((19/2)+1). It is clamped at row 0.
    int step = rows - 1;
    if (half) {
        step /= 2;
    }
    const int first = std::max(0, m_layout.GetFirstRow() - (step + 1));
    m_layout.SetFirstRow(static_cast<short>(first));
    m_layout.SetLastRow(static_cast<short>(first + rows - 1));
    const int altRows = m_layout.GetAltRowCount();
    const int span = state->GetSyokiSet().GetRowSpan();
    // When alternate rows exist and are fewer than the set's span, reaching them snaps the window
    // to the top span and marks it as not scrolled down.
    if (altRows > 0 && altRows < span && first <= altRows) {
        m_layout.SetFirstRow(0);
        m_layout.SetLastRow(static_cast<short>(span - 1));
        m_layout.SetScrolledDown(FALSE);
        m_layout.EnsureLayout();
    }
    AfterShift();
}

void CTembraView::OnShiftDown() {
    CDocumentState* state = GetChartState();
    GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::No);
    const bool half = m_host.IsHalfScroll();
    const int rows = m_layout.GetRowCount();
    int step = rows - 1;
    if (half) {
        step /= 2;
    }
    // The last row is clamped to kLastChartRow and first is derived from it, keeping the row
    // count. With 20 rows, last 19 gives last 39 and first 20.
    int last = std::min(m_layout.GetLastRow() + step + 1, kLastChartRow);
    int first = last - (rows - 1);
    const int altRows = m_layout.GetAltRowCount();
    const int span = state->GetSyokiSet().GetRowSpan();
    // Traced with 4 alternate rows, span 20, half scroll and last 19: step 9 gives last 29 and
    // first 10. Then last drops to 25, and the half adds 2 to both, giving 12 and 27.
    if (altRows > 0 && altRows < span && rows == span) {
        last -= altRows;
        if (half) {
            first += altRows / 2;
            last += altRows / 2;
        }
        m_layout.SetFirstRow(static_cast<short>(first));
        m_layout.SetLastRow(static_cast<short>(last));
        m_layout.SetScrolledDown(TRUE);
        m_layout.EnsureLayout();
    } else {
        m_layout.SetFirstRow(static_cast<short>(first));
        m_layout.SetLastRow(static_cast<short>(last));
    }
    AfterShift();
}

void CTembraView::OnShiftReset() {
    // Returns period and rows to the set's saved values and clears the scrolled-down state.
    CDocumentState* state = GetChartState();
    GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::No);
    const CSyokiSet& set = state->GetSyokiSet();
    m_layout.SetStartDate(set.GetStartDate());
    m_layout.SetEndDate(set.GetEndDate());
    m_layout.SetFirstRow(static_cast<short>(set.GetFirstRow()));
    m_layout.SetLastRow(static_cast<short>(set.GetLastRow()));
    m_layout.SetScrolledDown(FALSE);
    m_layout.EnsureLayout();
    AfterShift();
}

void CTembraView::AfterShift() {
    // A text shape edited in place would end its edit here; the view then lays itself out.
    Refresh();
}

// ---- Area zoom ----------------------------------------------------------------------------------

void CTembraView::OnAreaZoom() {
    CConfigOperation& operation = GetChartState()->GetOperation();
    // The running operation is saved only when leaving another operation. A repeated call keeps
    // the first saved state instead of saving the area zoom itself.
    if (operation.GetOperation() != kOpAreaZoom) {
        m_areaZoom.held = true;
        m_areaZoom.operation = operation.GetOperation();
        m_areaZoom.toolCode = operation.GetToolCode();
        m_areaZoom.state = operation.GetState();
        operation.ChangeOperation(kOpAreaZoom);
        operation.SetStep(ZoomStep::Idle);
    }
    // At most one area-zoom gesture runs per view.
    if (RunningOf(GestureKind::AreaZoom) == nullptr) {
        BeginGesture(std::make_unique<CAreaZoomGesture>(*this));
    }
    m_host.SetCursor(IViewHost::kCursorAreaZoom);
}

void CTembraView::EndAreaZoom() {
    CDocumentState* state = GetChartState();
    // The area zoom may have begun in another view of the chart.
    AreaZoomSaved* saved = m_areaZoom.held ? &m_areaZoom : nullptr;
    for (CView* view : state->GetDocument().GetViews()) {
        auto* other = dynamic_cast<CTembraView*>(view);
        if (saved == nullptr && other != nullptr && other->m_areaZoom.held) {
            saved = &other->m_areaZoom;
        }
    }
    CConfigOperation& operation = state->GetOperation();
    if (saved != nullptr) {
        operation.ChangeOperation(saved->operation);
        operation.SetToolCode(saved->toolCode);
        operation.SetState(saved->state);
        // Clearing held prevents the same saved operation from being restored twice.
        saved->held = false;
    } else {
        // With nothing saved, the chart falls back to idle editing.
        operation.ChangeOperation(COperationState::kOpEdit);
        operation.SetState(COperationState::kStateIdle);
    }
    // No cursor is set on a view that is closing.
    if (!m_closing) {
        m_host.SetCursor(IViewHost::kCursorArrow);
    }
}

bool CTembraView::IsClickBand(CDC* dc, CPoint from, CPoint to) const {
    // Comparison happens in device pixels, so the click threshold does not change with zoom.
    dc->LPtoDP(&from);
    dc->LPtoDP(&to);
    return std::abs(to.x - from.x) < kClickBand && std::abs(to.y - from.y) < kClickBand;
}

void CTembraView::CloseAreaZoom(CDC* dc, const CPoint& release) {
    // The band ends where the button came up, whatever the last move tracked; a band too small
    // to mean an area is a click, which zooms in one step there.
    m_mouse.SetLastPoint(release);
    if (IsClickBand(dc, m_mouse.GetStartPoint(), release)) {
        CPoint device = release;
        dc->LPtoDP(&device);
        // The operation is restored before the one-step zoom at the release point.
        EndAreaZoom();
        ZoomStepAt(true, device);
        return;
    }
    ZoomToArea(dc);
    EndAreaZoom();
}

void CTembraView::ZoomToArea(CDC* dc) {
    static_cast<void>(dc);
    const CPoint start = m_mouse.GetStartPoint();
    const CPoint last = m_mouse.GetLastPoint();
    const CRect area = Normalized(CRect(start.x, start.y, last.x, last.y));
    const CRect client = GetClientLogicalRect();
    // The factor is how many times the band fits in the client area. A client width of 1000 with a
    // band of 250 gives 4; a zero-width band gives 0.
    const double fx =
        area.Width() == 0 ? 0.0 : std::abs(client.Width()) / static_cast<double>(area.Width());
    const double fy =
        area.Height() == 0 ? 0.0 : std::abs(client.Height()) / static_cast<double>(area.Height());
    const double current = m_layout.GetZoom();
    double percent = 0;
    if (fx == 0) {
        percent = current * fy;
    } else if (fy == 0) {
        percent = current * fx;
    } else {
        // With fx 4, fy 3 and a current zoom of 100, the percent becomes 300, so the whole band
        // stays visible. If both factors are 0, kMinAreaZoom applies.
        percent = current * std::min(fx, fy);
    }
    percent = std::max(percent, static_cast<double>(kMinAreaZoom));
    // The percent is capped at the largest zoom step the layout can take.
    for (int index = CPageLayout::kZoomCount - 1; index >= 0; --index) {
        if (m_layout.IsZoomPossible(index)) {
            percent = std::min(percent, static_cast<double>(CPageLayout::GetZoomPercent(index)));
            break;
        }
    }
    m_layout.SetZoomPercent(static_cast<int>(percent));
    const CRect track(start.x, start.y, last.x, last.y);
    // The chart is centred on the middle of the dragged band.
    m_layout.SetZoomCenter(CPoint((track.left + track.right) / 2, (track.top + track.bottom) / 2));
    Refresh();
}

void CTembraView::DrawTrackRect(CDC* dc, int mode, CMouseEvent& mouse, BOOL& drawn) {
    const auto draw = [&] {
        const int saved = dc->SaveDC();
        DrawStyledRect(dc, m_trackRect, 2, 0, RGB(0, 0, 0), -1, RGB(255, 255, 255), R2_NOT,
                       TRANSPARENT);
        dc->RestoreDC(saved);
    };
    // R2_NOT inverts pixels, so drawing the same rect again erases it. drawn records whether an
    // inverted rect is on screen.
    if (drawn) {
        draw();
        drawn = FALSE;
    }
    // Any mode other than 1 only erases the rect.
    if (mode != 1) {
        return;
    }
    ScrollForCursor(dc, mouse.GetPoint().x, mouse.GetPoint().y);
    mouse.SetPrevPoint(mouse.GetLastPoint());
    mouse.SetLastPoint(mouse.GetPoint());
    const CPoint start = mouse.GetStartPoint();
    m_trackRect = CRect(start.x, start.y, mouse.GetPoint().x, mouse.GetPoint().y);
    draw();
    drawn = TRUE;
}

// ---- Automatic scrolling ------------------------------------------------------------------------

void CTembraView::ScrollForCursor(CDC* dc, int x, int y) {
    const CRect client = GetClientLogicalRect();
    // Logical y grows upwards here, so inside means client.bottom < y <= client.top.
    if (client.left <= x && x < client.right && client.bottom < y && y <= client.top) {
        return;
    }
    // dx and dy are how far the pointer lies past the edge it crossed.
    int dx = 0;
    if (x >= client.right) {
        dx = x - client.right;
    } else if (x < client.left) {
        dx = x - client.left;
    }
    int dy = 0;
    if (y <= client.bottom) {
        dy = y - client.bottom;
    } else if (y > client.top) {
        dy = y - client.top;
    }
    // An axis whose whole chart already fits in the window does not scroll.
    if (m_totalLog.cx <= std::abs(client.Width())) {
        dx = 0;
    }
    if (m_totalLog.cy <= std::abs(client.Height())) {
        dy = 0;
    }
    const CPoint old = GetScrollPosition();
    const CPoint target(old.x + dx, old.y + dy);

    if (m_host.IsSplitterPane()) {
        const int row = m_host.GetPaneRow();
        const int column = m_host.GetPaneColumn();
        // Splitter panes in the same column follow the horizontal scroll, and panes in the same
        // row follow the vertical scroll.
        for (const SplitterPane& pane : m_host.GetOtherPanes()) {
            if (pane.view == nullptr) {
                continue;
            }
            CPoint position = pane.view->GetScrollPosition();
            const CPoint before = position;
            if (pane.column == column) {
                position.x = target.x;
            }
            if (pane.row == row) {
                position.y = target.y;
            }
            if (position != before) {
                pane.view->ScrollToPosition(position);
                pane.view->SetScrollSizes(pane.view->GetChartScrollSize());
                pane.view->Host().UpdateWindow();
            }
        }
    }
    if (GetScrollPosition() != target) {
        ScrollToPosition(target);
    }
    SetScrollSizes(GetChartScrollSize());
    m_host.UpdateWindow();
    // The dc is prepared again so later drawing uses the new scroll origin.
    OnPrepareDC(dc);

    // The window repeats the move while the pointer stays outside (SetAutoScroll).
    if (GetClientLogicalRect() != client) {
        TellOverviewFrame(true);
    }
}

} // namespace tembra
