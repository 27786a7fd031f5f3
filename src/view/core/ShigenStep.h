// The sub-states of the resource mode's mouse work (TembraViewShigen.cpp): giving a process the
// resources of the input window, picking processes for the edit window (by a click or a band)
// and carrying resources from the picked process to another.
#pragma once

#include "platform/Types.h"

namespace tembra {

enum class ShigenStep : WORD {
    Idle = 0,       // waiting for a press
    Pressed = 1,    // the button is down: its release picks (or a drag starts the band)
    Changing = 4,   // the processes are changed (passes at once)
    Band = 4,       // the picking band follows the pointer
    BandClosed = 5, // the band was closed by a click
};

} // namespace tembra
