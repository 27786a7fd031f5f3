/*
 * Implements typing to search a combo of right-aligned numbers. The filter sees key presses on the
 * combo and on its popup view, collects digits typed in quick succession into m_typed, and picks
 * the first entry whose trimmed text starts with them.
 */
#include "platform/qt/PaddedNumberSearch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace tembra {

namespace {

bool IsDigits(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar c : text) {
        if (!c.isDigit()) {
            return false;
        }
    }
    return true;
}

} // namespace

CPaddedNumberSearch::CPaddedNumberSearch(QComboBox* combo) : QObject(combo), m_combo(combo) {
    combo->installEventFilter(this);
    combo->view()->installEventFilter(this);
}

int CPaddedNumberSearch::Find(const QString& digits) const {
    for (int i = 0; i < m_combo->count(); ++i) {
        if (m_combo->itemText(i).trimmed().startsWith(digits)) {
            return i;
        }
    }
    return -1;
}

bool CPaddedNumberSearch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool open = watched == m_combo->view();
    if ((watched != m_combo && !open) ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0 ||
        !IsDigits(key->text())) {
        return QObject::eventFilter(watched, event);
    }
    // A pause longer than the keyboard interval starts a new search. For example, typing 1 then 2
    // quickly looks for "12", while 1, a pause, then 2 looks for "2".
    if (!m_sinceLastKey.isValid() ||
        m_sinceLastKey.elapsed() > QApplication::keyboardInputInterval()) {
        m_typed.clear();
    }
    m_sinceLastKey.restart();
    m_typed += key->text();
    int index = Find(m_typed);
    if (index < 0) {
        // A digit that continues no entry begins a new search.
        m_typed = key->text();
        index = Find(m_typed);
    }
    // A digit that no entry begins with is consumed, so the combo does not handle that key itself.
    if (index < 0) {
        return true;
    }
    if (open) {
        m_combo->view()->setCurrentIndex(
            m_combo->model()->index(index, m_combo->modelColumn(), m_combo->rootModelIndex()));
    } else if (index != m_combo->currentIndex()) {
        m_combo->setCurrentIndex(index);
        // activated is emitted here because setCurrentIndex emits only currentIndexChanged, and a
        // keyboard choice is reported as activated.
        emit m_combo->activated(index);
    }
    return true;
}

} // namespace tembra
