// The steps of the resource mode's gestures, as the status bar's guide names them: giving a
// process the rows of the input window (CShigenAttachGesture), picking processes for the edit
// window by a click or a band (CShigenPickGesture) and carrying resources from the picked process
// to another (CShigenTransferGesture); and the flags of the view's hits of those processes.
#pragma once

#include "platform/Types.h"

namespace tembra {

// The flags of the view's hits of processes with resources (CTembraView::HitResourceProcess):
// the object list, the selection, a box of half the width.
enum ShigenHit : UINT {
    kHitObjects = 1,
    kHitSelection = 2,
    kHitNarrow = 0x1000,
    kHitAll = 15,
};

enum class ShigenStep : WORD {
    Idle = 0,       // waiting for a press
    Pressed = 1,    // the button is down: its release picks (or a drag starts the band)
    Changing = 4,   // the processes are changed (passes at once)
    Band = 4,       // the picking band follows the pointer
    BandClosed = 5, // the band was closed by a click
};

} // namespace tembra
