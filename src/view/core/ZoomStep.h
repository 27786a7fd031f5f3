// The sub-states of the area zoom (TembraViewZoom.cpp): a press on the page, a band drawn from
// it, closed by a click or a release away from the press, and the chart zoomed to the band.
#pragma once

#include "platform/Types.h"

namespace tembra {

enum class ZoomStep : WORD {
    Idle = 0,       // waiting for a press on the page
    Pressed = 1,    // the button is down: a drag or its release starts the band
    Band = 2,       // the band follows the pointer
    BandClosed = 3, // the band was closed: the release zooms to it
};

} // namespace tembra
