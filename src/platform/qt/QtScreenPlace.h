// A main window put back at its stored place on the screens the desktop has now, as both programs
// restore their window: the screens' room less their panels, in logical pixels.
//
// The programs store the window's inside (its geometry); what must lie on a screen is the whole
// window, title bar and borders included, which the window manager draws around the inside. Its
// widths are the platform's once the window is shown; before that they are estimated, and the
// window is placed once more when it is shown with widths other than the estimate.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace tembra {

// Puts the window with its inside at the rectangle, its frame kept on the screens as
// KeepOnScreens in platform/ScreenPlace.h says: where all four corners of the frame lie on
// screens the window stays there; else it comes back whole on the screen that holds most of its
// frame (the primary one when none does), moved the least way and cut to that screen's room.
void PlaceOnScreens(QWidget& window, const QRect& inside);

// The inside of a window of the size in the middle of the primary screen's room (800 x 600
// pixels without a screen): where a program puts its window the first time.
QRect MiddleOfPrimaryScreen(const QSize& inside);

} // namespace tembra
