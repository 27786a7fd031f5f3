// What the widget tests of this library share: controls by their ids, acting on a modal dialog
// once it shows, and a registry that keeps the handlers the library registers.
#pragma once

#include "platform/qt/DialogRegistry.h"
#include "support/qt/DialogControls.h"
#include "support/qt/KeepingRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace tembra::test {

// The dialog's OK button, pressed.
inline void Ok(QDialog& d) {
    Control<QPushButton>(d, 1)->click();
}

inline void Click(const QDialog& d, int id) {
    Control<QAbstractButton>(d, id)->click();
}

// An entry of a drop-down list chosen as the user chooses it.
inline void Pick(const QDialog& d, int id, int index) {
    QComboBox* combo = Control<QComboBox>(d, id);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace tembra::test
