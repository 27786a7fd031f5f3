/*
 * Implements the splash window: it sizes itself to the program picture, paints it, and filters the
 * events of the whole application so that any modal window shown while the splash is visible makes
 * it hide.
 */
#include "shell/BitmapDlg.h"

#include "shell/ProgramPicture.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace tembra {

CBitmapDlg::CBitmapDlg(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QString::number(IDD));
    setFixedSize(ProgramPicture().size());
    // The filter covers the whole application, so the destructor removes it.
    qApp->installEventFilter(this);
}

CBitmapDlg::~CBitmapDlg() {
    qApp->removeEventFilter(this);
}

bool CBitmapDlg::eventFilter(QObject* watched, QEvent* event) {
    // A box or dialog shown while the splash is up comes in front of nothing: the splash goes.
    if (event->type() == QEvent::Show && isVisible()) {
        const auto* shown = qobject_cast<const QWidget*>(watched);
        if (shown != nullptr && shown != this && shown->isWindow() && shown->isModal()) {
            hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CBitmapDlg::ShowNow() {
    QRect area;
    // Centres over the parent's frame when the parent is visible, otherwise over the primary
    // screen's available area; with neither the position stays.
    if (parentWidget() != nullptr && parentWidget()->isVisible()) {
        area = parentWidget()->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid()) {
        move(area.center() - rect().center());
    }
    show();
    raise();
    // Repaints at once so the picture shows before the start goes on.
    repaint();
}

void CBitmapDlg::paintEvent(QPaintEvent* event) {
    static_cast<void>(event);
    QPainter painter(this);
    painter.drawPixmap(0, 0, ProgramPicture());
}

} // namespace tembra
