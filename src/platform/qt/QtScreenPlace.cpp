#include "platform/qt/QtScreenPlace.h"

#include "platform/ScreenPlace.h"
#include "platform/Types.h"
#include "platform/qt/QtRects.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>

#include <vector>

namespace tembra {

QRect KeepOnScreens(const QRect& rect) {
    std::vector<CRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.push_back(ToCRect(screen->availableGeometry()));
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    const CRect primaryRect =
        primary != nullptr ? ToCRect(primary->availableGeometry()) : CRect(0, 0, 800, 600);
    return ToQRect(KeepOnScreens(ToCRect(rect), screens, primaryRect));
}

} // namespace tembra
