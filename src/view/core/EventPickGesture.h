// The edit operation of the event mode with the mouse: a click selects an event (its text goes
// into the term bar), a click on a selected one deselects it, a band picks many, and a drag that
// begins on a selected event hands the drag to the copy or move (CEventDragGesture, the copy with
// Ctrl). A double click with a selection opens the position move, with Ctrl the hyperlink.
#pragma once

#include "view/core/PickGesture.h"

namespace tembra {

class CEventPickGesture : public CPickGesture {
public:
    // The entry of the dispatch tables: a left press in the chart begins a pick; non-zero when
    // the event was taken.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse);

    explicit CEventPickGesture(CTembraView& view);

private:
    BOOL ReleasedOrDragged(CDC* dc, CMouseEvent& mouse) override;
    bool PickBand(CDC* dc, const CMouseEvent& mouse) override;
};

} // namespace tembra
