// The edit operation of the process mode with the mouse: a click selects the parts of the process
// under it (a click on a selected part deselects it), a click on nothing starts a band that picks
// every process it meets, a drag that begins on a selected process hands the drag to the copy or
// move (CKouteiDragGesture, the copy with Ctrl), and a double click with a selection opens the
// change of the duration. The pick is made by CChartPicker::PickKoutei (ChartPicker.cpp).
#pragma once

#include "platform/Time.h"
#include "view/core/ChartPicker.h"
#include "view/core/PickGesture.h"

namespace tembra {

class CKouteiPickGesture : public CPickGesture {
public:
    enum class Step : WORD {
        Pressed = 1,    // the button is down: its release picks, a drag on the selection moves
        Band = 2,       // the band follows the pointer
        BandClosed = 3, // the band was closed by a click
    };

    // The entry of the dispatch tables: a left press in the chart begins a pick; non-zero when
    // the event was taken.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse);

    explicit CKouteiPickGesture(CTembraView& view);

private:
    void Pressed(const CMouseEvent& press) override;
    BOOL ReleasedOrDragged(CDC* dc, CMouseEvent& mouse) override;
    bool PickBand(CDC* dc, const CMouseEvent& mouse) override;

    // What the pick asks which processes, and which parts of them, lie under a click or within
    // a band: the chart as the view shows it.
    const CChartPicker m_picker;
    // The date and row under the press, where a drag handed over takes the processes from.
    CTime m_pressDate;
    int m_pressRow = 0;
};

} // namespace tembra
