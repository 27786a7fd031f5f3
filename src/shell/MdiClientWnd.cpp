#include "shell/MdiClientWnd.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QList>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QWidget>

#include <algorithm>

namespace tembra {

CMdiClientWnd::CMdiClientWnd(QWidget* parent) : QMdiArea(parent) {
    // Before any other receiver: the bars and the overview follow the user's chart.
    connect(this, &QMdiArea::subWindowActivated, this, &CMdiClientWnd::OnActivated);
}

QMdiSubWindow* CMdiClientWnd::UserChart() const {
    const QList<QMdiSubWindow*> open = subWindowList();
    for (auto chosen = m_chosen.rbegin(); chosen != m_chosen.rend(); ++chosen) {
        if (!chosen->isNull() && open.contains(chosen->data())) {
            return chosen->data();
        }
    }
    return nullptr;
}

QMdiSubWindow* CMdiClientWnd::CurrentChart() const {
    if (QMdiSubWindow* active = activeSubWindow()) {
        return active;
    }
    // The area names a current window while its own window is not the active one: the window it
    // was given last, which may be a client's. The user's chart stands in its place.
    return currentSubWindow() != nullptr ? UserChart() : nullptr;
}

void CMdiClientWnd::ShowChosen(QMdiSubWindow* window) {
    Remember(window);
    window->show();
    setActiveSubWindow(window);
}

void CMdiClientWnd::ShowBehind(QMdiSubWindow* window) {
    // The window the user works in, also while the program's window is not the active one (the
    // user in another program, a box of the system's up): a new chart shown active would take
    // the user's keys when the program's window comes back.
    QMdiSubWindow* user = UserChart();
    const bool userActive = user != nullptr && activeSubWindow() == user;
    QWidget* focus = QApplication::focusWidget();
    // The area activates each window it shows, save a disabled one: for that moment the user's
    // window would lose the activation and its focus (and its maximised state), the chart's
    // gesture and the bars would follow the client's chart, and under a window manager a click
    // of the user's could reach the client's.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setEnabled(false);
    window->show();
    window->lower();
    window->setEnabled(true);
    // While the program's window is not the active one no chart window is: the user's comes
    // back with it (ReturnToUserChart).
    if (!userActive) {
        return;
    }
    if (activeSubWindow() != user) {
        ActivateKeepingKeys(user);
    }
    if (focus != nullptr && user->isAncestorOf(focus) && QApplication::focusWidget() != focus) {
        focus->setFocus(Qt::OtherFocusReason);
    }
}

void CMdiClientWnd::Choose(QMdiSubWindow* window) {
    Remember(window);
    if (activeSubWindow() != window) {
        setActiveSubWindow(window);
    }
}

void CMdiClientWnd::Forget(QMdiSubWindow* window) {
    std::erase_if(m_chosen, [window](const QPointer<QMdiSubWindow>& chosen) {
        return chosen.isNull() || chosen.data() == window;
    });
    if (!subWindowList().contains(window)) {
        return;
    }
    // On its own the area would activate the next window it holds, whoever's: the user's earlier
    // choice takes the activation first, or none does. Removed here (also a window that closes
    // by itself), the window leaves the area no choice to make.
    if (activeSubWindow() == window) {
        setActiveSubWindow(UserChart());
    }
    removeSubWindow(window);
}

bool CMdiClientWnd::event(QEvent* event) {
    // Seen before the area itself sees it.
    if (event->type() == QEvent::WindowActivate) {
        ReturnToUserChart();
    }
    return QMdiArea::event(event);
}

bool CMdiClientWnd::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ApplicationActivate:
        // The area's own answer activates the window it was given last, maybe a client's that
        // opened while the user was in another program: the user's chart comes back instead.
        if (qobject_cast<QMdiSubWindow*>(watched) == nullptr) {
            ReturnToUserChart();
            return QAbstractScrollArea::eventFilter(watched, event);
        }
        break;
    case QEvent::FocusIn:
        if (watched->isWidgetType() && KeepFocusOut(static_cast<QWidget*>(watched),
                                                    static_cast<QFocusEvent*>(event)->reason())) {
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The user's click into a chart window (its title bar too) chooses it.
        if (event->spontaneous()) {
            if (QMdiSubWindow* window = WindowOf(watched)) {
                Remember(window);
            }
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // The area switches windows on the user's Ctrl+Tab: what it activates meanwhile, the
        // user chose.
        if (event->spontaneous()) {
            const QScopedValueRollback<int> keys(m_userKeys, m_userKeys + 1);
            return QMdiArea::eventFilter(watched, event);
        }
        break;
    default:
        break;
    }
    return QMdiArea::eventFilter(watched, event);
}

void CMdiClientWnd::showEvent(QShowEvent* event) {
    // Coming into sight while its window is not the active one, the area activates the window it
    // was given last; one the user did not choose is kept from it (a disabled window is never
    // activated) and the user's chart comes back.
    QMdiSubWindow* taken = activeSubWindow() == nullptr ? currentSubWindow() : nullptr;
    const bool keepOut = taken != nullptr && taken != UserChart() && taken->isEnabled();
    if (keepOut) {
        taken->setEnabled(false);
    }
    QMdiArea::showEvent(event);
    if (keepOut) {
        taken->setEnabled(true);
    }
    ReturnToUserChart();
}

QMdiSubWindow* CMdiClientWnd::WindowOf(QObject* object) const {
    for (QObject* up = object; up != nullptr && up != this; up = up->parent()) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(up);
            window != nullptr && window->mdiArea() == this) {
            return window;
        }
    }
    return nullptr;
}

void CMdiClientWnd::Remember(QMdiSubWindow* window) {
    std::erase_if(m_chosen, [window](const QPointer<QMdiSubWindow>& chosen) {
        return chosen.isNull() || chosen.data() == window;
    });
    m_chosen.emplace_back(window);
}

void CMdiClientWnd::ReturnToUserChart() {
    QMdiSubWindow* user = UserChart();
    if (user == nullptr || activeSubWindow() != nullptr || !isVisible() ||
        window()->isMinimized()) {
        return;
    }
    ActivateKeepingKeys(user);
}

void CMdiClientWnd::ActivateKeepingKeys(QMdiSubWindow* user) {
    // The keys go where they went before (the term bar's field, say), not into the chart as an
    // activation sends them; while the program's window is not the active one, where they go
    // when it comes back.
    const QPointer<QWidget> keys = window()->focusWidget();
    setActiveSubWindow(user);
    if (keys != nullptr && keys->isVisible() && window()->focusWidget() != keys) {
        keys->setFocus(Qt::OtherFocusReason);
    }
}

bool CMdiClientWnd::KeepFocusOut(QWidget* widget, Qt::FocusReason reason) {
    QMdiSubWindow* window = WindowOf(widget);
    if (window == nullptr) {
        return false;
    }
    QMdiSubWindow* user = UserChart();
    if (window == user) {
        return false;
    }
    if (reason == Qt::MouseFocusReason || m_userKeys > 0) {
        // The user clicked into it, or switched to it by the keys.
        Remember(window);
        return false;
    }
    // The focus wandered in (the widget that held it went, the focus chain led here): in a
    // window the area would activate. It goes back to the user's chart; where the user has
    // none, to the area itself, in no chart window.
    QWidget* back = user != nullptr ? static_cast<QWidget*>(user) : this;
    back->setFocus(Qt::OtherFocusReason);
    return true;
}

void CMdiClientWnd::OnActivated(QMdiSubWindow* window) {
    // The window the user's Ctrl+Tab went to.
    if (window != nullptr && m_userKeys > 0 && window != UserChart()) {
        Remember(window);
    }
}

} // namespace tembra
