// A menu opened from the keyboard as a user opens it: Alt and a letter at the main window opens
// the menu bar's menu with that mnemonic, each next letter the entry of the open menu with its
// mnemonic (a submenu opens, a command runs).
#pragma once

#include <QApplication>
#include <QMenu>
#include <QString>
#include <QTest>
#include <QWidget>

namespace tembra::test {

// The menu open after the keys, or nullptr when none is.
inline QMenu* OpenMenuByKeys(QWidget& window, const QString& letters) {
    window.activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(&window));
    for (int i = 0; i < letters.size(); ++i) {
        const auto key = static_cast<Qt::Key>(letters.at(i).toUpper().unicode());
        QWidget* to = i == 0 ? &window : QApplication::activePopupWidget();
        if (to == nullptr) {
            return nullptr;
        }
        QTest::keyClick(to, key, i == 0 ? Qt::AltModifier : Qt::NoModifier);
        QApplication::processEvents();
    }
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Closes every menu still open, as Escape pressed until none is.
inline void CloseMenus() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        QApplication::processEvents();
    }
}

} // namespace tembra::test
