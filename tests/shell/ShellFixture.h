// The application started as a test starts it: temporary program folders, a scripted user
// interface that also tells the main frame of mode changes, a clock and a tick count of the
// test's own, a folder of its own for the single-instance lock, and no Ctrl key.
#pragma once

#include "document/TembraDoc.h"
#include "platform/Profile.h"
#include "shell/MainFrame.h"
#include "shell/TembraApp.h"
#include "shell/core/MenuTable.h"
#include "support/ScopedClock.h"
#include "support/ScriptedUi.h"
#include "support/SourceTree.h"
#include "support/SteppedRecords.h"
#include "support/TempDir.h"
#include "support/qt/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tembra::test {

// Scripted answers; the mode-changed notice reaches the main frame and the chart windows, and a
// posted command the application's queue, as the program's do; the context menus and the
// message boxes are the program's own when a test asks for them (realMenus, realBoxes).
class FrameUi : public ScriptedUi {
public:
    void ModeChanged() override {
        ScriptedUi::ModeChanged();
        if (app != nullptr && app->MainFrame() != nullptr) {
            app->QtUi().ModeChanged();
        }
    }
    void PostCommand(UINT id) override {
        if (app != nullptr) {
            app->QtUi().PostCommand(id);
        }
    }
    int RunDialog(DialogRequest& request) override {
        if (realMenus && app != nullptr && std::string(request.Name()) == "PopupMenu") {
            return app->QtUi().RunDialog(request);
        }
        return ScriptedUi::RunDialog(request);
    }
    // The program's own message box when a test asks for it (realBoxes): the box is then the
    // test's to answer.
    int MessageBox(const std::string& text, UINT type, UINT stringId) override {
        if (realBoxes && app != nullptr) {
            return app->QtUi().MessageBox(text, type, stringId);
        }
        return ScriptedUi::MessageBox(text, type, stringId);
    }
    CTembraApp* app = nullptr;
    bool realMenus = false;
    bool realBoxes = false;
};

// The string ids of the message boxes shown.
inline std::vector<UINT> Messages(const ScriptedUi& ui) {
    return ui.MessageIds();
}

// A chart file to open, in the folder: a copy of the shipped sample under the name.
inline std::filesystem::path CopyOfSample(const TempDir& folder, const std::string& name) {
    const std::filesystem::path path = folder.File(name);
    std::filesystem::copy_file(std::filesystem::path(tembra::test::DataDir()) / "sample.tbr", path);
    return path;
}

// The mouse over a chart window's client area as a user moves it: after each step the program
// handles what the step left (the window's paint, the messages the view posts to itself) before
// the next one comes, as it does between a user's movements. A click moves there first.
class ChartMouse {
public:
    explicit ChartMouse(std::function<QWidget*()> port) : m_port(std::move(port)) {}
    void Move(const QPoint& at) {
        Step([&](QWidget* w) { QTest::mouseMove(w, at); });
    }
    void Press(const QPoint& at) {
        Step([&](QWidget* w) { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at); });
    }
    void Release(const QPoint& at) {
        Step([&](QWidget* w) { QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at); });
    }
    void Click(const QPoint& at) {
        Move(at);
        Press(at);
        Release(at);
    }
    void RightClick(const QPoint& at) {
        Move(at);
        Step([&](QWidget* w) { QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, at); });
    }

private:
    template <class Act> void Step(Act act) {
        act(m_port());
        QApplication::processEvents();
    }
    std::function<QWidget*()> m_port;
};

// No modifier key held, as at the start of a user's session. Qt remembers the modifiers of the
// last key event a test sent to a widget, and a QTest click of Ctrl with a key ends on the Ctrl
// release, which still carries Ctrl: the mouse moves Qt makes up for a pointer put by
// QCursor::setPos then come with Ctrl held, and the next test's view takes them for Ctrl drags
// (hours instead of whole days). A real keyboard's next event carries the keys really held.
inline void ReleaseModifierKeys() {
    if (QGuiApplication::keyboardModifiers() == Qt::NoModifier) {
        return;
    }
    QWidget nobody;
    QTest::keyRelease(&nobody, Qt::Key_Control, Qt::NoModifier);
}

class ShellFixture : public ::testing::Test {
protected:
    // The program's shipped standard layout is there, as in an installation; no key is held
    // from an earlier test.
    ShellFixture() : clock(CTime(2000, 5, 1, 9, 0, 0)) {
        ReleaseModifierKeys();
        std::filesystem::copy_file(std::filesystem::path(tembra::test::DataDir()) / "MASTER01.LYT",
                                   paths.Shipped() / "MASTER01.LYT");
    }
    ~ShellFixture() override { EndApp(); }
    // The program ends, as its last window closing ends it; the charts it still had open are
    // checked first.
    void EndApp() {
        ExpectEveryRecordStepped();
        app.reset();
    }
    // Every chart still open recorded its changes in undo steps.
    void ExpectEveryRecordStepped() const {
        if (app) {
            for (const CTembraDoc* chart : app->Documents()) {
                EXPECT_TRUE(NoUnsteppedRecords(chart->GetState().GetUndoHistory()))
                    << chart->GetTitle();
            }
        }
    }

    // A new application object on the same profile (the next start), with the test's own
    // choices of options on top.
    CTembraApp& MakeApp(const std::function<void(CTembraApp::Options&)>& choose = {}) {
        EndApp();
        CTembraApp::Options options;
        options.ui = &ui;
        options.printers = printers;
        options.ctrlDown = [this] { return ctrlDown; };
        options.ticks = [this] { return ticks; };
        options.instanceFolder = paths.Dir().File("run").string();
        options.programFolder = paths.Dir().File("bin").string();
        options.commandLineMessages = [this](const std::string& line) {
            commandLine.push_back(line);
        };
        options.startProcess = [this](const std::string& program,
                                      const std::vector<std::string>& args) {
            started.push_back({program, args});
            return editorThere;
        };
        if (choose) {
            choose(options);
        }
        app = std::make_unique<CTembraApp>(options);
        ui.app = app.get();
        return *app;
    }
    std::optional<int> Start(const std::vector<std::string>& args = {"-dde"}) {
        return MakeApp().InitInstance(args);
    }
    CMainFrame& Frame() { return *app->MainFrame(); }
    // The program's own dialog for the request.
    void RealDialog(const char* name) {
        ui.OnDialog(name, [this](DialogRequest& r) { return app->QtUi().RunDialog(r); });
    }
    // A menu command, as a click on its menu item runs it.
    void Choose(UINT command) {
        app->UpdateCommandStates();
        QAction* action = Frame().Action(command);
        ASSERT_NE(action, nullptr) << command;
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
        QApplication::processEvents();
    }

    // The user picks a chart window from the window menu, as a click on its entry does.
    void PickWindow(QMdiSubWindow* window) {
        auto* menu = Frame().menuBar()->findChild<QMenu*>(QString::fromLatin1(kWindowMenuName),
                                                          Qt::FindDirectChildrenOnly);
        ASSERT_NE(menu, nullptr);
        emit menu->aboutToShow();
        const QString entry =
            QStringLiteral("&%1 ").arg(Frame().MdiArea()->subWindowList().indexOf(window) + 1);
        for (QAction* action : menu->actions()) {
            if (action->property("chartWindow").toBool() && action->text().startsWith(entry)) {
                action->trigger();
                QApplication::processEvents();
                return;
            }
        }
        FAIL() << "the window menu does not list the window";
    }

    ScopedPaths paths;
    FrameUi ui;
    ScopedClock clock;
    bool ctrlDown = false;
    std::int64_t ticks = 1000;
    bool editorThere = true;
    // The printers the program sees; null: the machine's.
    IPrinterCatalog* printers = nullptr;
    std::vector<std::pair<std::string, std::vector<std::string>>> started;
    // The lines of a print from the command line (what the program writes to standard error).
    std::vector<std::string> commandLine;
    std::unique_ptr<CTembraApp> app;
};

} // namespace tembra::test
