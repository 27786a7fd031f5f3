// What the shape gestures (CZukeiDrawGesture, CZukeiPickGesture, CZukeiPlaceGesture) ask of the
// view: the pointer snapped to the drawing grid, its chart position for a shape's anchor, and
// whether a press is where their gestures begin.
#include "document/state/DocumentState.h"
#include "model/ConfigZukei.h"
#include "shapes/Zukei.h"
#include "view/core/TembraView.h"
#include "view/core/ZukeiDrawGesture.h"
#include "view/core/ZukeiGrid.h"

#include <cmath>

namespace tembra {

// ---- The grid -----------------------------------------------------------------------------------

void CTembraView::SnapZukeiPos(CDocumentState& doc) {
    // Converts the pointer to a chart date and a fractional row. When the grid is on, it snaps
    // both and writes the snapped point back into the mouse state. The cursor gets the date and
    // row either way, snapped only when the grid is on.
    CPoint point = m_mouse.GetPoint();
    CTime date = CZukei::XToDate(*this, point.x);
    double row = CZukei::YToRow(*this, point.y);
    const CConfigZukei& grid = doc.GetSyokiSet().GetZukei();
    if (grid.GetPartitionFlag() != 0) {
        date = CZukeiGrid::SnapTime(date, grid.GetTimePartition(), m_layout.GetStartDate());
        row = CZukeiGrid::SnapRow(row, grid.GetLinePartition(), m_layout.GetFirstRow(),
                                  m_layout.GetLastRow());
        // Only a non-zero partition moves that coordinate of the point. With a zero partition the
        // pointer keeps the x or y it came with.
        if (grid.GetTimePartition() != 0) {
            point.x = CZukei::DateToX(*this, date);
        }
        if (grid.GetLinePartition() != 0) {
            point.y = CZukei::RowToY(*this, row);
        }
        m_mouse.SetPoint(point);
    }
    // The row is stored twice: floored as the whole row and kept as the fraction. For example, 3.5
    // gives row 3 and fractional row 3.5. The cursor column is kept as it was.
    m_mouse.SetCursorPosition(date, static_cast<int>(std::floor(row)), m_mouse.GetCursorColumn(),
                              row);
}

CDatePos CTembraView::ZukeiDatePos() const {
    CDatePos pos;
    pos.point = m_mouse.GetPoint();
    pos.date = m_mouse.GetCursorDate();
    pos.row = m_mouse.GetCursorRowF();
    // Holding Ctrl marks the position as drawn from the centre. Both the position and the end take
    // the same cursor date and row.
    pos.flags = m_mouse.IsCtrl() ? CDatePos::kFlagFromCenter : 0;
    pos.dragStart = m_mouse.GetStartPoint();
    pos.endDate = m_mouse.GetCursorDate();
    pos.endRow = m_mouse.GetCursorRowF();
    return pos;
}

bool CTembraView::ZukeiPressInZone(bool doubleClickToo) const {
    const MouseCode code = m_mouse.GetCode();
    // Only a left press counts, or also a double-click when the caller asks for it.
    if (code != CMouseEvent::kLeftPress && !(doubleClickToo && code == CMouseEvent::kDoubleClick)) {
        return false;
    }
    // The zone is a bit mask. The press counts if it falls in any of the item, chart or process
    // zones.
    const int zone = m_layout.HitZone(m_mouse.GetPoint());
    return (zone &
            (CPageLayout::kZoneKoumoku | CPageLayout::kZoneChart | CPageLayout::kZoneKoutei)) != 0;
}

const CZukei* CTembraView::GetDrawingZukei() const {
    // Null when no gesture is running or the running one has no shape in progress.
    const CViewGesture* gesture = GetRunningGesture();
    return gesture != nullptr ? gesture->PendingShape() : nullptr;
}

} // namespace tembra
