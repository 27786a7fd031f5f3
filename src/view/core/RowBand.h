// The band of rows a resource chart's gesture drags (a new chart's rows, a chart's rows moved or
// stretched): from the item area's left edge to the chart's right edge, over the rows between two
// row numbers, inverted on the window and drawn again over a paint. The gesture owns it.
#pragma once

#include "platform/Types.h"
#include "view/core/RubberBand.h"

namespace tembra {

class CDC;
class CTembraView;

class CRowBand {
public:
    // The band over the rows first to last (either order) for the pointer at point: erased and
    // drawn anew when the pointer moved (the window scrolled for it).
    void Follow(CDC* dc, CTembraView& view, int first, int last, const CPoint& point);
    void Erase(CDC* dc) { m_band.Erase(dc); }
    void DrawOver(CDC* dc) const { m_band.DrawOver(dc); }
    bool IsDrawn() const { return m_band.IsDrawn(); }
    const CRect& GetRect() const { return m_band.GetRect(); }

private:
    CRubberBand m_band{true};
    CPoint m_point;
};

} // namespace tembra
