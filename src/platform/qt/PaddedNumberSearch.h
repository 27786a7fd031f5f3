// Typing picks an entry of a list of numbers written right-aligned with blanks (" 1" … "12"),
// as typing picks an entry of any list: the digits typed in quick succession are matched
// against the entries without their leading blanks. With the list closed the entry is chosen
// at once (as a keyboard choice: activated); with it open the entry is highlighted, and Return
// takes it.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QComboBox;

namespace tembra {

class CPaddedNumberSearch : public QObject {
public:
    // Watches combo and its drop-down list; lives as long as the combo.
    explicit CPaddedNumberSearch(QComboBox* combo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The first entry that begins with the digits, or -1.
    int Find(const QString& digits) const;

    QComboBox* m_combo;
    QString m_typed;
    QElapsedTimer m_sinceLastKey;
};

} // namespace tembra
