// The area zoom (表示 > 範囲指定拡大) with the mouse: a press on the page starts a band, a click
// away from the press or the release of a drag closes it, and the chart is zoomed to the band (a
// band too small to mean an area zooms in one step at the click). The command begins it, with the
// document's operation, tool and sub-state put aside for its end (CTembraView::OnAreaZoom); a press
// in another pane of the chart while the operation is the area zoom begins one there. A right
// click ends it with nothing zoomed.
#pragma once

#include "view/core/RubberBand.h"
#include "view/core/ViewGesture.h"
#include "view/core/ZoomStep.h"

namespace tembra {

class CAreaZoomGesture : public CViewGesture {
public:
    using Step = ZoomStep;

    explicit CAreaZoomGesture(CTembraView& view) : CViewGesture(view) {}

    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) override;
    void DrawFeedback(CDC* dc) override { m_band.DrawOver(dc); }
    // The band erased; the operation put aside comes back unless another was chosen.
    void Cancel(CDC* dc) override;
    GestureKind Kind() const override { return GestureKind::AreaZoom; }

private:
    // One event, by the step it is at.
    void Run(CDC* dc);
    void Waiting(CDC* dc);
    // The zoom to the band closed at the release point; the gesture is over.
    void Close(CDC* dc, const CPoint& release);
    // The document rests at the sub-state the area zoom put aside.
    void Rest();

    CRubberBand m_band;
};

} // namespace tembra
