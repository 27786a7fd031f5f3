// The splash window: the program's picture, centred, shown while the program starts. It stays
// above the main window, so a box shown while it is up (the recovery of auto-saved work, a lock
// held by another user) would open behind it and the start would seem frozen: the splash goes as
// soon as any modal window of the program is shown, and the application drops it at its next
// idle time.
#pragma once

#include <QWidget>

namespace tembra {

class CBitmapDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDD = 177;

    explicit CBitmapDlg(QWidget* parent = nullptr);
    ~CBitmapDlg() override;

    // Shows the window at once, centred over the parent or the screen, and paints it.
    void ShowNow();

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tembra
