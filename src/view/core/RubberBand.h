// The rubber band a gesture drags from its start point to the pointer (a pick's band, the area of
// the area zoom): inverted on the window, so that drawing it twice takes it away, and drawn again
// over a paint that covered it. The gesture that drags it owns it.
#pragma once

#include "platform/Types.h"

namespace tembra {

class CDC;
class CMouseEvent;
class CTembraView;

class CRubberBand {
public:
    // dotted: the dotted line of a band of rows, else the dashed line of a dragged band.
    explicit CRubberBand(bool dotted = false) : m_dotted(dotted) {}

    // The band drawn before is erased, the window scrolled for the pointer, the record's last
    // point becomes its point (the point before it its previous one) and the band from the
    // record's start point to there is drawn.
    void Follow(CDC* dc, CTembraView& view, CMouseEvent& mouse);
    // The band drawn before is erased and the one over rect drawn.
    void Show(CDC* dc, const CRect& rect);
    // The band, when drawn, is erased.
    void Erase(CDC* dc);
    // Drawn again where a paint covered it (the paint's device context is clipped to what it
    // painted).
    void DrawOver(CDC* dc) const;
    bool IsDrawn() const { return m_drawn; }
    // Logical units, as dragged (not normalised).
    const CRect& GetRect() const { return m_rect; }

private:
    void Invert(CDC* dc) const;

    CRect m_rect;
    bool m_dotted;
    bool m_drawn = false;
};

} // namespace tembra
