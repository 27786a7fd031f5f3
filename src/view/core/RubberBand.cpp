/*
 * Shows the band by inverting a styled rectangle, so drawing it a second time over the same
 * rectangle takes it away. m_drawn records whether it is on screen, so Erase and DrawOver invert
 * only a band that is drawn.
 */
#include "view/core/RubberBand.h"

#include "platform/DC.h"
#include "render/StyledDraw.h"
#include "view/core/MouseEvent.h"
#include "view/core/TembraView.h"

namespace tembra {

void CRubberBand::Invert(CDC* dc) const {
    // Saving and restoring the context keeps the inverting raster mode and pen from reaching later
    // drawing.
    const int saved = dc->SaveDC();
    DrawStyledRect(dc, m_rect, 2, m_dotted ? 1 : 0, RGB(0, 0, 0), -1, RGB(255, 255, 255), R2_NOT,
                   TRANSPARENT);
    dc->RestoreDC(saved);
}

void CRubberBand::Follow(CDC* dc, CTembraView& view, CMouseEvent& mouse) {
    Erase(dc);
    view.ScrollForCursor(dc, mouse.GetPoint().x, mouse.GetPoint().y);
    mouse.SetPrevPoint(mouse.GetLastPoint());
    mouse.SetLastPoint(mouse.GetPoint());
    const CPoint start = mouse.GetStartPoint();
    Show(dc, CRect(start.x, start.y, mouse.GetPoint().x, mouse.GetPoint().y));
}

void CRubberBand::Show(CDC* dc, const CRect& rect) {
    Erase(dc);
    m_rect = rect;
    Invert(dc);
    m_drawn = true;
}

void CRubberBand::Erase(CDC* dc) {
    // Without a device context the band is only marked as gone.
    if (m_drawn && dc != nullptr) {
        Invert(dc);
    }
    m_drawn = false;
}

void CRubberBand::DrawOver(CDC* dc) const {
    if (m_drawn) {
        Invert(dc);
    }
}

} // namespace tembra
