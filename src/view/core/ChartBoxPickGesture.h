// A press on a resource chart's totals box in the chart mode: its click selects the box (or
// deselects a selected one), and a drag of a selected box hands the gesture to its move, or to its
// resize when the drag began on a handle (CZukeiPlaceGesture carrying the box).
#pragma once

#include "view/core/ViewGesture.h"

namespace tembra {

class CChartBoxPickGesture : public CViewGesture {
public:
    explicit CChartBoxPickGesture(CTembraView& view) : CViewGesture(view) {}

    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) override;
    // Nothing is changed before the release.
    void Cancel(CDC* dc) override { static_cast<void>(dc); }

private:
    void Click(CDC* dc);

    bool m_begun = false;
};

} // namespace tembra
