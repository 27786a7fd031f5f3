// The MDI client of the main window: the area that holds the chart windows, and the one place
// that decides which of them is the user's.
//
// A chart window becomes the user's by the user's own acts alone: a click into it, the
// window-switching keys (Ctrl+Tab), the window list, the user's own open or new. The user's chart
// is the only chart window the area ever activates and the one commands and keys reach; which
// window happens to be active never makes one the user's. A chart window made for a client (a
// chart a script made over the bus) opens behind the user's and is never activated: not as it is
// shown, not when the program's window comes back from another program's (where the area on its
// own would activate the window it was given last), not when the focus wanders into it as a
// widget that held it goes (a bar laid out anew; the focus goes back to the user's chart), not
// when another window closes. When the user's chart closes, the chart the user chose before it
// becomes the user's again, or none does.
//
// The chart windows are made, listed and closed by the application (CTembraApp); it shows each
// window through ShowChosen or ShowBehind and lets each go through Forget.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <vector>

class QShowEvent;

namespace tembra {

class CMdiClientWnd : public QMdiArea {
    Q_OBJECT
public:
    explicit CMdiClientWnd(QWidget* parent = nullptr);

    // ---- Which window is the user's ----
    // The chart window the user chose last that is still open; null when the user has none.
    QMdiSubWindow* UserChart() const;
    // The chart window commands reach: the active one; while the program's window is not the
    // active one, the user's chart; null while the area is active with no chart window active
    // (a print preview in its place).
    QMdiSubWindow* CurrentChart() const;

    // ---- Windows coming and going ----
    // A chart window the user opened or made: shown, the user's and active.
    void ShowChosen(QMdiSubWindow* window);
    // A chart window made for a client: shown behind the user's chart without being activated,
    // not even for a moment; the user's chart keeps the activation and the focus.
    void ShowBehind(QMdiSubWindow* window);
    // The user chose an open chart window (the window list, an open of a chart already open):
    // it becomes the user's and active.
    void Choose(QMdiSubWindow* window);
    // The window goes: it leaves the area, and when it was the active one the chart the user
    // chose before it becomes active (or none), never a window the area would pick.
    void Forget(QMdiSubWindow* window);

protected:
    // The program's window coming back makes the user's chart active again.
    bool event(QEvent* event) override;
    // Installed by the area on the application: the program coming back, the focus entering a
    // chart window and the window-switching keys.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Coming into sight again (after a print preview), the area activates the window it was
    // given last unless the program's window is active.
    void showEvent(QShowEvent* event) override;

private:
    // The chart window of this area that holds the widget, or null.
    QMdiSubWindow* WindowOf(QObject* object) const;
    // The window becomes the user's latest choice.
    void Remember(QMdiSubWindow* window);
    // With no chart window active (the program's window came back), the user's becomes active.
    void ReturnToUserChart();
    // The user's chart made active; the keys keep going where they went.
    void ActivateKeepingKeys(QMdiSubWindow* user);
    // Whether a focus entering a widget is kept out of it: it enters a chart window other than
    // the user's by no act of the user's; the focus goes back to the user's chart instead.
    bool KeepFocusOut(QWidget* widget, Qt::FocusReason reason);
    // A window activated while the area handles the user's keys is the user's choice.
    void OnActivated(QMdiSubWindow* window);

    // The user's choices, the latest last.
    std::vector<QPointer<QMdiSubWindow>> m_chosen;
    // Inside the area's handling of a key the user pressed (Ctrl+Tab switches windows).
    int m_userKeys = 0;
};

} // namespace tembra
