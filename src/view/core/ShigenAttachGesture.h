// The draw operation of the resource mode with the mouse: a click on a process gives it the rows
// of the resource input window (CAppState's resource windows), as a stamp, in one undo step; the
// window applies to that process from then on. A chart without resource names (5104) or rows
// without a quantity (5105) are refused by name, and nothing changes.
#pragma once

#include "view/core/ClickGesture.h"
#include "view/core/ShigenStep.h"

namespace tembra {

class CShigenAttachGesture : public CClickGesture {
public:
    // The entry of the dispatch tables: a left press in the chart begins one; non-zero when the
    // event was taken.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse);

    explicit CShigenAttachGesture(CTembraView& view) : CClickGesture(view) {}

private:
    // The release: the process under it takes the window's rows.
    void Clicked(CDC* dc) override;
};

} // namespace tembra
