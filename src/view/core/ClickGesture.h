// A gesture that is one click in the chart's time area and does its work on the release: the
// press waits at the Pressed step, the left release acts (Clicked), the right release gives it
// up. Nothing is changed before the release, so an end from outside has nothing to take back.
// The resource mode's operations are such clicks.
#pragma once

#include "platform/Types.h"
#include "view/core/ViewGesture.h"

namespace tembra {

class CClickGesture : public CViewGesture {
public:
    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) final;
    void Cancel(CDC* dc) override { static_cast<void>(dc); }

protected:
    // The step of the press waiting for its release.
    static constexpr WORD kPressedStep = 1;

    explicit CClickGesture(CTembraView& view) : CViewGesture(view) {}

    // The left release: the view's record holds the press as its start and the release as its
    // point. The gesture is over after it.
    virtual void Clicked(CDC* dc) = 0;

private:
    bool m_begun = false;
};

} // namespace tembra
