// The edit operation of the resource mode with the mouse: a click or a band picks processes, and
// the resource edit window shows the first one picked.
#pragma once

#include "view/core/PickGesture.h"

namespace tembra {

class CShigenPickGesture : public CPickGesture {
public:
    // The entry of the dispatch tables: a left press in the chart begins a pick; non-zero when
    // the event was taken.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse);

    explicit CShigenPickGesture(CTembraView& view);

private:
    BOOL ReleasedOrDragged(CDC* dc, CMouseEvent& mouse) override;
    bool PickBand(CDC* dc, const CMouseEvent& mouse) override;
    bool AnswersTaken() const override { return false; }
};

} // namespace tembra
