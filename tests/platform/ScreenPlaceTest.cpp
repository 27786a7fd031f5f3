// A window's stored place put back on the screens there are now: where it fits it stays, else it
// comes back whole on the screen that holds most of it, or on the primary one.
#include "platform/ScreenPlace.h"

#include <gtest/gtest.h>

#include <vector>

namespace tembra {
namespace {

TEST(ScreenPlaceTest, AWindowOffTheScreensMovesOntoOne) {
    const CRect primary(0, 0, 1920, 1080);
    const std::vector<CRect> screens = {primary, CRect(1920, 0, 3200, 1024)};
    struct Case {
        CRect window;
        CRect placed;
    };
    const std::vector<Case> cases = {
        {CRect(100, 100, 900, 700), CRect(100, 100, 900, 700)},
        {CRect(2000, 50, 2800, 650), CRect(2000, 50, 2800, 650)},     // on the second screen
        {CRect(1800, 100, 2600, 700), CRect(1800, 100, 2600, 700)},   // across the two
        {CRect(1800, 900, 2600, 1500), CRect(1920, 424, 2720, 1024)}, // partly on: the second
        {CRect(-300, 500, 500, 1100), CRect(0, 480, 800, 1080)},      // off the left and bottom
        {CRect(4000, 100, 4800, 700), CRect(0, 0, 800, 600)},         // a screen no longer there
        {CRect(-900, -700, -100, -100), CRect(0, 0, 800, 600)},
        {CRect(5000, 0, 8000, 2000), CRect(0, 0, 1920, 1080)}, // larger than the screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeepOnScreens(c.window, screens, primary), c.placed)
            << c.window.left << "," << c.window.top;
    }
}

// A window kept at 100 % on a 1920 x 1080 screen comes back whole at 150 %, where the same screen
// is 1280 x 720 logical pixels (less a panel of 32).
TEST(ScreenPlaceTest, AWindowStoredAtASmallerScaleComesBackWhole) {
    const CRect screen(0, 0, 1280, 688);
    const std::vector<CRect> screens = {screen};
    EXPECT_EQ(KeepOnScreens(CRect(100, 80, 1700, 1000), screens, screen), CRect(0, 0, 1280, 688));
    EXPECT_EQ(KeepOnScreens(CRect(600, 300, 1400, 900), screens, screen),
              CRect(480, 88, 1280, 688));
}

} // namespace
} // namespace tembra
