// Where a window goes back on the screens there are now: both programs put their main window at
// the place they stored, which a screen since taken away, made smaller or set to a larger scale
// (fewer logical pixels) may no longer hold.
#pragma once

#include "platform/Types.h"

#include <span>

namespace tembra {

// A window rectangle whose four corners lie on screens stays where it is. One that lies on none
// is moved, with its size, to the primary screen's top-left corner; one partly off is moved, the
// least way, wholly onto the screen that holds most of it. Either way its size is cut to the
// screen's.
CRect KeepOnScreens(const CRect& rect, std::span<const CRect> screens, const CRect& primary);

} // namespace tembra
