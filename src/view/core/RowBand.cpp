/*
 * Follow redraws the row band only when nothing is drawn or the pointer moved. It spans from the
 * item area's left edge to the chart's right edge over the rows between first and last, in either
 * order.
 */
#include "view/core/RowBand.h"

#include "view/core/TembraView.h"

#include <algorithm>

namespace tembra {

void CRowBand::Follow(CDC* dc, CTembraView& view, int first, int last, const CPoint& point) {
    if (m_band.IsDrawn() && point == m_point) {
        return;
    }
    // Erased before the scroll, while it still lies where it was drawn.
    m_band.Erase(dc);
    view.ScrollForCursor(dc, point.x, point.y);
    m_point = point;
    const CPageLayout& layout = view.GetPageLayout();
    m_band.Show(dc, CRect(layout.GetKoumokuRect().left, layout.RowToY(std::min(first, last), -1),
                          layout.GetChartRect().right, layout.RowToY(std::max(first, last), 1)));
}

} // namespace tembra
