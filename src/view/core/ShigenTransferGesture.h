// The copy and move operations of the resource mode with the mouse: a click on another process
// gives it the resources of the one selected process (copied, or moved: the source is left with
// an empty list). Both are replaced by copies in one undo step (CTembraView::CarryResources).
#pragma once

#include "view/core/ClickGesture.h"
#include "view/core/ShigenStep.h"

namespace tembra {

class CShigenTransferGesture : public CClickGesture {
public:
    // The entry of the dispatch tables: with more than one process selected, message 5106 and the
    // edit operation; else a left press in the chart begins one. Non-zero when the event was
    // taken.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse);

    explicit CShigenTransferGesture(CTembraView& view) : CClickGesture(view) {}

private:
    void Clicked(CDC* dc) override;
};

} // namespace tembra
