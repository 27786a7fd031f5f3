// A range of dates chosen in the date band: a press starts a range at the unit under the pointer
// (with Shift it extends the last one from its anchor), a drag extends it; a left press anywhere
// else clears it. A right click on the band offers what acts on the range (the fill settings):
// on a unit outside the range it chooses that unit first; a menu left without a choice clears the
// range, as a right click on the band always did.
#include "document/TembraDoc.h"
#include "platform/DC.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

namespace tembra {

namespace {

// The menu of the date band (its one entry: 設定 > 塗り潰し設定).
constexpr UINT kMenuDateBand = 151;

} // namespace

bool CTembraView::IsDateBandActive() const {
    const CConfigOperation& state = GetDocument()->GetState().GetOperation();
    const LONG mode = state.GetMode();
    return state.GetOperation() == COperationState::kOpEdit &&
           state.GetState() == COperationState::kStateIdle && mode != COperationState::kModeZukei &&
           mode != COperationState::kModeObject && mode != COperationState::kModeChart;
}

bool CTembraView::IsDateBandMenuActive() const {
    // Where the band takes ranges, and in the draw operation of the same modes: a user who
    // right-clicks the band before switching to editing finds the menu as well.
    const CConfigOperation& state = GetDocument()->GetState().GetOperation();
    const LONG mode = state.GetMode();
    const LONG operation = state.GetOperation();
    return (operation == COperationState::kOpEdit || operation == COperationState::kOpDraw) &&
           state.GetState() == COperationState::kStateIdle && mode != COperationState::kModeZukei &&
           mode != COperationState::kModeObject && mode != COperationState::kModeChart;
}

void CTembraView::ChooseDateRange(const CTime& from, const CTime& to) {
    CTembraDoc& doc = *GetDocument();
    CChartPos& range = *doc.GetSelectedDateRange();
    doc.ClearAllSelections(RestoreSavedMode::No);
    range.SetStartDate(from);
    range.SetEndDate(to);
    range.SetStartRow(static_cast<WORD>(m_layout.GetFirstRow()));
    range.SetEndRow(static_cast<WORD>(m_layout.GetLastRow()));
    doc.RedrawColumnRange(ColumnRangeAfter::Keep);
    m_host.UpdateWindow();
}

BOOL CTembraView::TrackDateRange(CDC* dc) {
    static_cast<void>(dc);
    CTembraDoc& doc = *GetDocument();
    const MouseCode code = m_mouse.GetCode();
    const CPoint point = m_mouse.GetPoint();
    if (m_layout.HitZone(point) != CPageLayout::kZoneDateBand) {
        if (code == CMouseEvent::kLeftPress) {
            doc.RedrawColumnRange(ColumnRangeAfter::Clear);
        }
        return FALSE;
    }
    const int snap = GetDateSnap(m_mouse.IsCtrl());
    const CTime start = m_layout.XToDate(point.x, snap, 0);
    // The end is the next boundary of the unit: the unit under the pointer is wholly inside.
    const CTime end = m_layout.XToDate(point.x, snap, 2);
    CTime from;
    CTime to;
    if (code == CMouseEvent::kLeftPress && !m_mouse.IsShift()) {
        from = start;
        to = end;
        m_dateAnchor = start;
    } else if (code == CMouseEvent::kLeftPress || code == CMouseEvent::kMoveLeft) {
        from = start >= m_dateAnchor ? m_dateAnchor : start;
        to = start >= m_dateAnchor ? end : m_dateAnchor;
    } else {
        return FALSE;
    }
    const CChartPos& range = *doc.GetSelectedDateRange();
    if (range.GetStartDate() == from && range.GetEndDate() == to) {
        return TRUE;
    }
    ChooseDateRange(from, to);
    return TRUE;
}

BOOL CTembraView::DateBandMenu(CDC* dc) {
    static_cast<void>(dc);
    CTembraDoc& doc = *GetDocument();
    const MouseCode code = m_mouse.GetCode();
    const CPoint point = m_mouse.GetPoint();
    if (m_layout.HitZone(point) != CPageLayout::kZoneDateBand ||
        (code != CMouseEvent::kRightPress && code != CMouseEvent::kRightRelease)) {
        return FALSE;
    }
    if (code == CMouseEvent::kRightPress) {
        return TRUE; // the release shows the menu
    }
    const int snap = GetDateSnap(m_mouse.IsCtrl());
    const CTime start = m_layout.XToDate(point.x, snap, 0);
    const CChartPos& range = *doc.GetSelectedDateRange();
    const bool inRange = doc.HasColumnRange() != FALSE && range.GetStartDate() <= start &&
                         start < range.GetEndDate();
    if (!inRange) {
        m_dateAnchor = start;
        ChooseDateRange(start, m_layout.XToDate(point.x, snap, 2));
    }
    if (!ShowPopupMenu(kMenuDateBand) && doc.HasColumnRange() != FALSE) {
        doc.RedrawColumnRange(ColumnRangeAfter::Clear);
    }
    return TRUE;
}

} // namespace tembra
