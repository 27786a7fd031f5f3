// The edit operation of the term mode with the mouse: a click picks a term (its text goes into the
// term bar), a click on a picked one drops it, a band picks every term inside, and a drag of a
// picked term hands it to the move (the copy with Ctrl, CYogoCarryGesture). A Ctrl double click
// opens the term's hyperlink.
#pragma once

#include "view/core/PickGesture.h"

namespace tembra {

class CYogoPickGesture : public CPickGesture {
public:
    // The entry of the dispatch tables: a left press in the chart begins a pick; non-zero when
    // the event was taken.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse);

    explicit CYogoPickGesture(CTembraView& view);

private:
    BOOL ReleasedOrDragged(CDC* dc, CMouseEvent& mouse) override;
    bool PickBand(CDC* dc, const CMouseEvent& mouse) override;
    bool AnswersTaken() const override { return false; }
};

} // namespace tembra
