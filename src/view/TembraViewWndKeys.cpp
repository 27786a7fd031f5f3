// Keys typed over the chart. The chart takes no text of its own: whatever is typed there is a
// term's text, so it goes to the term bar's combo, which takes the focus with its text selected
// so that the first key replaces it. The main window's shortcuts never arrive here; the scroll
// keys stay with the window and Delete deletes the selection. While a gesture runs, Escape, a
// press outside the chart and the program losing the focus end it through the view's one path.
#include "document/AppState.h"
#include "document/menus/CommandIds.h"
#include "platform/Ui.h"
#include "view/TembraViewWnd.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tembra {

namespace {

// The bar's shown flag FocusYogoCombo is asked with.
constexpr int kFocusCombo = 1;

bool IsScrollKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// Text a key types: printable, without a command modifier.
bool TypesText(const QKeyEvent& event) {
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) {
        return false;
    }
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

class CTembraViewWnd::GestureWatch : public QObject {
public:
    explicit GestureWatch(CTembraViewWnd& wnd) : QObject(&wnd), m_wnd(wnd) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A box or a menu open over the gesture (a dialog of its own) has borrowed the mouse and
        // the keys: what happens there is theirs.
        const bool borrowed = QApplication::activeModalWidget() != nullptr ||
                              QApplication::activePopupWidget() != nullptr;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !borrowed) {
                m_wnd.View().EndGesture();
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A press anywhere but on the chart is that widget's: the gesture ends first, and
            // the press goes on to the tool bar, the menu or the window it was meant for.
            if (!borrowed && !Inside(watched, *static_cast<QMouseEvent*>(event))) {
                m_wnd.View().EndGesture();
            }
            break;
        case QEvent::ApplicationStateChange:
            if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
                m_wnd.View().EndGesture();
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool Inside(QObject* watched, const QMouseEvent& event) const {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr) {
            // The window system's own objects (the windows) pass their presses on to widgets.
            return true;
        }
        QWidget* port = m_wnd.viewport();
        if (widget == port || port->isAncestorOf(widget)) {
            return true;
        }
        // A press of the chart that the chart left to its parents is still the chart's.
        return widget->isAncestorOf(port) &&
               port->rect().contains(port->mapFromGlobal(event.globalPosition().toPoint()));
    }

    CTembraViewWnd& m_wnd;
};

void CTembraViewWnd::Watch() {
    const bool on = m_capture || m_gestureRuns;
    if (on == m_watching) {
        return;
    }
    if (m_watch == nullptr) {
        m_watch = new GestureWatch(*this);
    }
    if (on) {
        QCoreApplication::instance()->installEventFilter(m_watch);
    } else {
        QCoreApplication::instance()->removeEventFilter(m_watch);
    }
    m_watching = on;
}

QWidget* CTembraViewWnd::FocusTermCombo() {
    CAppState* state = GetAppState();
    if (state == nullptr) {
        return nullptr;
    }
    state->FocusYogoCombo(kFocusCombo);
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus == this || focus == viewport()) {
        return nullptr;
    }
    return focus;
}

void CTembraViewWnd::keyPressEvent(QKeyEvent* event) {
    if (IsScrollKey(event->key())) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        Ui().PostCommand(ID_EDIT_DELETE);
        event->accept();
        return;
    }
    if (!TypesText(*event)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    QWidget* combo = FocusTermCombo();
    if (combo == nullptr) {
        event->ignore();
        return;
    }
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(),
                   event->isAutoRepeat(), static_cast<ushort>(event->count()));
    QCoreApplication::sendEvent(combo, &copy);
    event->accept();
}

void CTembraViewWnd::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty() && event->preeditString().isEmpty()) {
        QAbstractScrollArea::inputMethodEvent(event);
        return;
    }
    QWidget* combo = FocusTermCombo();
    if (combo == nullptr) {
        event->ignore();
        return;
    }
    QInputMethodEvent copy(event->preeditString(), event->attributes());
    copy.setCommitString(event->commitString(), event->replacementStart(),
                         event->replacementLength());
    QCoreApplication::sendEvent(combo, &copy);
    event->accept();
}

} // namespace tembra
