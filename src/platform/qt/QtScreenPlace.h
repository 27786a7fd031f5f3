// A main window's stored place put back on the screens the desktop has now, as both programs
// restore their window: the screens' room less their panels, in logical pixels.
#pragma once

#include <QRect>

namespace tembra {

// The rectangle kept on the screens as KeepOnScreens in platform/ScreenPlace.h says; without a
// screen, on 800 x 600 pixels.
QRect KeepOnScreens(const QRect& rect);

} // namespace tembra
