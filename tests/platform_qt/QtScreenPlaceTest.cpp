// A main window put at its stored place before the platform knows the widths of its frame: the
// place takes the style's widths, and once the window is shown in a frame wider than those it is
// placed again, so that its frame lies on the screen; a frame as wide as estimated changes
// nothing.
#include "platform/qt/QtScreenPlace.h"

#include "support/qt/WaitUntil.h"

#include <QGuiApplication>
#include <QProxyStyle>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace tembra {
namespace {

// A style that tells a frame of the widths given (the platform's frame here is 2 pixels wide on
// every side).
class FrameWidthStyle : public QProxyStyle {
public:
    explicit FrameWidthStyle(int width) : m_width(width) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TitleBarHeight || metric == PM_MdiSubWindowFrameWidth) {
            return m_width;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_width;
};

TEST(QtScreenPlaceTest, AWindowShownInAWiderFrameThanEstimatedIsPlacedAgainOnTheScreen) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* frame;
        int estimate;
        QRect inside;
    };
    const Case cases[] = {
        {"wider than estimated", 0, room.adjusted(2, 2, -2, -2)},
        {"as wide as estimated", 2, room.adjusted(2, 2, -2, -2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        FrameWidthStyle style(c.estimate);
        QWidget window;
        window.setStyle(&style);
        PlaceOnScreens(window, room);
        window.show();
        test::WaitUntil([&] { return window.geometry() == c.inside; });
        EXPECT_EQ(window.geometry(), c.inside);
        EXPECT_TRUE(room.contains(window.frameGeometry()));
    }
}

} // namespace
} // namespace tembra
