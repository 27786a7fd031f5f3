/*
 * Implements the row combo and the helpers that build and commit the four row fields of two bands.
 * A field keeps its last accepted row in m_value. Typed text is checked only by Commit, which runs
 * when the field is left or when a dialog's apply step calls it. CommitBandRows commits the fields
 * in order and copies their rows only when all four accept.
 */
#include "safety/ui/PlanRowCombo.h"

#include "platform/qt/IntField.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tembra {

CPlanRowCombo::CPlanRowCombo(int rowCount, int value, QWidget* parent)
    : QComboBox(parent), m_rowCount(rowCount), m_value(value) {
    setEditable(true);
    // NoInsert keeps typed rows out of the list, so item i always stands for row i + 1.
    setInsertPolicy(QComboBox::NoInsert);
    for (int row = 1; row <= rowCount; ++row) {
        addItem(QString::number(row));
    }
    SetValue(value);
}

void CPlanRowCombo::SetValue(int value) {
    m_value = value;
    // A value outside 1 .. m_rowCount, such as 0, leaves the selected item as it was but still
    // shows the number as edit text.
    if (value >= 1 && value <= m_rowCount) {
        setCurrentIndex(value - 1);
    }
    setEditText(QString::number(value));
}

bool CPlanRowCombo::Commit() {
    // While the refusal message is up, the field losing focus would call Commit again; this guard
    // makes that nested call fail instead of showing a second message.
    if (m_refusing) {
        return false;
    }
    int value = m_value;
    m_refusing = true;
    // value starts as the held row, so a refused text leaves m_value unchanged.
    const bool taken = ReadIntField(lineEdit(), 1, m_rowCount, value, kRangeMessages);
    m_refusing = false;
    if (taken) {
        SetValue(value);
    }
    return taken;
}

void CPlanRowCombo::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // The typing is left as it is when another window or the field's own list takes the focus,
    // when the field's page is put away, and when a push button is pressed: 決定 reads the
    // field itself (the refusal is said once) and 取消 drops it.
    const bool away =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (!away && isVisible() &&
        qobject_cast<QPushButton*>(QApplication::focusWidget()) == nullptr) {
        Commit();
    }
}

void MakeBandRowFields(BandRowFields& fields, int rowCount, const PlanBandRows& rows,
                       QWidget* parent) {
    const int values[4] = {rows.upper.first, rows.upper.last, rows.lower.first, rows.lower.last};
    for (int i = 0; i < 4; ++i) {
        fields[i] = new CPlanRowCombo(rowCount, values[i], parent);
    }
}

QGroupBox* MakeBandRowsBox(const BandRowFields& fields, const char* upperName,
                           const char* lowerName, QWidget* parent) {
    auto* box = new QGroupBox(QString::fromUtf8("枠高さ"), parent);
    auto* rows = new QGridLayout(box);
    const char* bands[2] = {upperName, lowerName};
    for (int band = 0; band < 2; ++band) {
        rows->addWidget(new QLabel(QString::fromUtf8(bands[band]), parent), band, 0);
        rows->addWidget(new QLabel(QString::fromUtf8("開始行"), parent), band, 1);
        rows->addWidget(fields[2 * band], band, 2);
        rows->addWidget(new QLabel(QString::fromUtf8("終了行"), parent), band, 3);
        rows->addWidget(fields[2 * band + 1], band, 4);
    }
    return box;
}

bool CommitBandRows(const BandRowFields& fields, PlanBandRows& rows) {
    for (CPlanRowCombo* field : fields) {
        if (!field->Commit()) {
            return false;
        }
    }
    rows = {{fields[0]->Value(), fields[1]->Value()}, {fields[2]->Value(), fields[3]->Value()}};
    return true;
}

} // namespace tembra
