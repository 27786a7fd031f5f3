// A screen of the test's own with a window manager on it, as a user's desktop is: an X server in
// memory (Xvfb) on a display no other program uses, Openbox managing its windows (focus follows
// clicks, new windows take the focus), the binary's Qt application on it through the X platform.
// Where no such screen can be started the binary's tests fail, saying why: a test that depends on
// a window manager's focus is never run offscreen instead. The user's mouse on that screen is real
// X input (xdotool), which reaches the program only through the server, the window manager and Qt,
// as a hand's does.
#pragma once

#include "support/qt/QtTestEnvironment.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <sys/types.h>

namespace tembra::test {

class WindowManagedScreen : public testing::Environment {
public:
    explicit WindowManagedScreen(const char* name) : m_app(name) {}

    void SetUp() override;
    void TearDown() override;

    // The display the screen serves (":N"), once it runs.
    static const std::string& Display();
    // A left click of the user at the point of the screen, as a hand's on the mouse: the pointer
    // moves there, the button goes down and up. False when xdotool did not do it.
    static bool Click(const QPoint& global);
    // A left click at the point of the window with that title (once it is shown), in the
    // window's own coordinates.
    static bool ClickWindow(const QString& title, const QPoint& at);
    // The user's keys: the text typed key by key, or one key by its X name ("Return"), into
    // whichever window has the keyboard focus.
    static bool Type(const QString& text);
    static bool Key(const QString& name);
    // A program of its own that shows a window titled by its argument: another program's window
    // on the desktop, for the user to click.
    static QString OtherProgram();

private:
    static bool Xdotool(const QStringList& args);
    void Start();
    void Stop();

    QtTestEnvironment m_app;
    pid_t m_server = -1;
    pid_t m_manager = -1;
};

} // namespace tembra::test
