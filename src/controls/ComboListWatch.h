// Tells when the drop-down list of a combo box closes without a choice (Escape, a click beside
// the list): the bars then hand the keyboard back to where the user types, as after a choice.
// A choice closes the list first and is told right after, so the closing is judged only once
// the event that closed it has been handled.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QComboBox;

namespace tembra {

class CComboListWatch : public QObject {
    Q_OBJECT
public:
    // Watches combo's list; the watch lives as long as the combo.
    explicit CComboListWatch(QComboBox* combo);

signals:
    // The list closed and no entry was chosen from it.
    void Cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void JudgeClosing();

    QPointer<QComboBox> m_combo;
    // The window of the drop-down list (it goes with the combo).
    QPointer<QWidget> m_list;
    bool m_open = false;
    bool m_chosen = false;
};

} // namespace tembra
