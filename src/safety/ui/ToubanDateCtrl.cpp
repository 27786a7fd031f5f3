#include "safety/ui/ToubanDateCtrl.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace tembra {

CToubanDateCtrl::CToubanDateCtrl(QWidget* parent) : QDateEdit(parent) {
    lineEdit()->installEventFilter(this);
}

int CToubanDateCtrl::PartAtCursor() const {
    // Every part of the format is a number: the parts are the runs of digits, each followed by
    // its word ("年", "月", "日"), which belongs to the part before it.
    const QString text = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    int part = -1;
    for (int i = 0; i < text.size() && i <= cursor; ++i) {
        if (text[i].isDigit() && (i == 0 || !text[i - 1].isDigit())) {
            // A cursor right in front of a part's first digit is in that part.
            ++part;
        }
    }
    return std::clamp(part, 0, sectionCount() - 1);
}

void CToubanDateCtrl::SettleOnPart() {
    if (currentSection() == NoSection && sectionCount() > 0) {
        setCurrentSectionIndex(PartAtCursor());
    }
}

void CToubanDateCtrl::stepBy(int steps) {
    SettleOnPart();
    QDateEdit::stepBy(steps);
}

void CToubanDateCtrl::keyPressEvent(QKeyEvent* event) {
    const bool digit = !event->text().isEmpty() && event->text()[0].isDigit();
    if (digit && currentSection() == NoSection && sectionCount() > 0) {
        // Typed digits replace the part, as after a click on it.
        setSelectedSection(sectionAt(PartAtCursor()));
    } else {
        SettleOnPart();
    }
    QDateEdit::keyPressEvent(event);
}

bool CToubanDateCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && sectionCount() > 0) {
        // The press has put the cursor; the whole part under it is chosen.
        setSelectedSection(sectionAt(PartAtCursor()));
    }
    return QDateEdit::eventFilter(watched, event);
}

} // namespace tembra
