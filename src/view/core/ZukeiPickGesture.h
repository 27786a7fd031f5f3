// The edit operation of the shape mode with the mouse: a click selects the front shape under the
// pointer (or unselects a selected one), a click on nothing starts a band, and a drag of the
// selection or of one of its handles hands the gesture to the move, copy (Ctrl) or deform
// operation (CZukeiPlaceGesture).
#pragma once

#include "platform/Time.h"
#include "view/core/PickGesture.h"

namespace tembra {

class CZukeiPickGesture : public CPickGesture {
public:
    // The entry of the dispatch tables: a left press in the item area or the chart begins a
    // pick; non-zero when the event was taken.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse);

    explicit CZukeiPickGesture(CTembraView& view);

private:
    void EachEvent(CMouseEvent& mouse) override;
    void Pressed(const CMouseEvent& press) override;
    BOOL ReleasedOrDragged(CDC* dc, CMouseEvent& mouse) override;
    bool PickBand(CDC* dc, const CMouseEvent& mouse) override;
    bool AnswersTaken() const override { return false; }

    // The chart position of the press, where a drag handed over takes the shapes from.
    CTime m_pressDate;
    double m_pressRow = 0.0;
};

} // namespace tembra
