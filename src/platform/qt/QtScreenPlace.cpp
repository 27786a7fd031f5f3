#include "platform/qt/QtScreenPlace.h"

#include "platform/ScreenPlace.h"
#include "platform/Types.h"
#include "platform/qt/QtRects.h"

#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QMargins>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace tembra {

namespace {

// The room of the primary screen; without a screen, 800 x 600 pixels.
QRect PrimaryRoom() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary != nullptr ? primary->availableGeometry() : QRect(0, 0, 800, 600);
}

// The frame put on the screens: the rectangle of KeepOnScreens.
QRect FrameOnScreens(const QRect& frame) {
    std::vector<CRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.push_back(ToCRect(screen->availableGeometry()));
    }
    return ToQRect(KeepOnScreens(ToCRect(frame), screens, ToCRect(PrimaryRoom())));
}

// The widths of the window's frame as the platform has them; null while it has none to tell
// (not yet shown, or no window manager).
QMargins KnownFrameWidths(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

// The widths of a frame of the window's style: a title bar above, a border on each side.
QMargins EstimatedFrameWidths(const QWidget& window) {
    const QStyle* style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {border, title, border, border};
}

// The window's inside at the rectangle, with its frame of those widths on the screens. The inside
// is what the programs store and what the window manager keeps where it is given.
void PlaceWindow(QWidget& window, const QRect& inside, const QMargins& widths) {
    window.setGeometry(FrameOnScreens(inside.marginsAdded(widths)).marginsRemoved(widths));
}

// The name of the watch below among the window's children.
constexpr char kWatchName[] = "frameWatch";

// Places the window once more when it is shown with frame widths other than those it was placed
// with, then goes; also when the window is not in its normal state then, or has been placed
// anew meanwhile.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget& window, const QRect& inside, const QMargins& widths)
        : QObject(&window), m_window(&window), m_inside(inside), m_widths(widths) {
        setObjectName(QString::fromLatin1(kWatchName));
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window || m_done) {
            return false;
        }
        // The platform knows the frame once the window manager has put the window in it: by
        // the first paint or activation at the latest.
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            break;
        default:
            return false;
        }
        const QMargins widths = KnownFrameWidths(*m_window);
        if (widths.isNull()) {
            return false;
        }
        m_done = true;
        // After the event: a paint is no time to move the window.
        QMetaObject::invokeMethod(
            this,
            [this, widths] {
                if (m_window != nullptr && widths != m_widths &&
                    m_window->windowState() == Qt::WindowNoState) {
                    PlaceWindow(*m_window, m_inside, widths);
                }
                deleteLater();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QRect m_inside;
    QMargins m_widths;
    bool m_done = false;
};

} // namespace

void PlaceOnScreens(QWidget& window, const QRect& inside) {
    // A watch of an earlier placing goes: this one holds.
    for (QObject* earlier : window.findChildren<QObject*>(QString::fromLatin1(kWatchName),
                                                          Qt::FindDirectChildrenOnly)) {
        delete earlier;
    }
    const QMargins known = KnownFrameWidths(window);
    const QMargins widths = known.isNull() ? EstimatedFrameWidths(window) : known;
    PlaceWindow(window, inside, widths);
    if (known.isNull()) {
        new FrameWatch(window, inside, widths);
    }
}

QRect MiddleOfPrimaryScreen(const QSize& inside) {
    const QRect room = PrimaryRoom();
    return QRect(room.center() - QPoint(inside.width() / 2, inside.height() / 2), inside);
}

} // namespace tembra
