/*
 * Emits Cancelled when a combo box's drop-down list closes with no entry activated. An event
 * filter on the list window tracks Show and Hide, and the combo's activated signal sets the chosen
 * flag that a queued check reads after the closing event.
 */
#include "controls/ComboListWatch.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>

namespace tembra {

CComboListWatch::CComboListWatch(QComboBox* combo)
    : QObject(combo), m_combo(combo), m_list(combo->view()->window()) {
    // The list's window is made with the view; it is the one shown and hidden.
    m_list->installEventFilter(this);
    connect(combo, &QComboBox::activated, this, [this](int) { m_chosen = true; });
}

bool CComboListWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && m_list != nullptr) {
        if (event->type() == QEvent::Show) {
            m_open = true;
            // Reset on every opening, so a choice made during an earlier opening cannot hide a
            // later cancel.
            m_chosen = false;
        } else if (event->type() == QEvent::Hide && m_open) {
            m_open = false;
            // Deferred to the event loop so that a pending activated signal is handled before the
            // flags are judged.
            QMetaObject::invokeMethod(this, &CComboListWatch::JudgeClosing, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void CComboListWatch::JudgeClosing() {
    if (m_combo != nullptr && !m_chosen && !m_open) {
        emit Cancelled();
    }
}

} // namespace tembra
