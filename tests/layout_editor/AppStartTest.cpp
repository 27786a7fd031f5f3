// The start of the layout editor: the file of the command line and the paper shown first, the
// profile's settings, a file that cannot be opened, and one running editor per user, which a
// later start brings forward.
#include "layout_editor/MainFrame.h"
#include "layout_editor/MarquellApp.h"
#include "layout_editor/SingleInstance.h"
#include "layout_editor/core/MarquellView.h"
#include "platform/Profile.h"

#include "EditorFixture.h"

#include "support/qt/ScopedEnvironment.h"
#include "support/qt/WaitUntil.h"
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace marquell {
namespace {

namespace fs = std::filesystem;
using test::J;

class AppStartTest : public test::EditorFixture {
protected:
    AppStartTest() {
        const fs::path runtime = paths.Dir().File("run");
        fs::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
        runtimeFolder = QString::fromStdString(runtime.string());
    }
    // A started editor: its user interface the test's script.
    int Start(CMarquellApp& app, const QStringList& arguments) {
        app.SetRuntimeFolder(runtimeFolder);
        app.SetUiServices(&ui.Get());
        return app.InitInstance(arguments);
    }
    static QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }
    // Another process of the program: offscreen, with the test's folders.
    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Q(paths.Dir().File("config-home")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Q(paths.Dir().File("data-home")));
        return environment;
    }

    QString runtimeFolder;
};

TEST_F(AppStartTest, TheFileOfTheCommandLineShowsItsPaper) {
    struct Case {
        int masterFlag;
        int currentPaper;
        int shown;
    };
    const Case cases[] = {
        {0, 2, 0},  // an ordinary layout shows A4; the paper switch changes nothing
        {1, 3, 0},  // so does a master
        {-1, 2, 2}, // the main program's temporary copy shows its own paper
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.masterFlag);
        const fs::path file = Layout("a.lyt", c.masterFlag, c.currentPaper);
        CMarquellApp app;
        ASSERT_EQ(Start(app, {Q(file), QStringLiteral("/A3")}), -1);
        EXPECT_EQ(app.GetDoc().GetPathName(), file.string());
        EXPECT_EQ(app.GetDoc().GetLayout().GetCurrentPaperIndex(), c.shown);
        EXPECT_EQ(app.GetDoc().GetLayout().GetLayoutName(), J("標準書式"));
        EXPECT_TRUE(app.GetMainFrame()->isVisible());
    }
}

TEST_F(AppStartTest, ASwitchAloneMakesANewLayout) {
    CMarquellApp app;
    ASSERT_EQ(Start(app, {QStringLiteral("/A3")}), -1);
    EXPECT_EQ(app.GetDoc().GetPathName(), "");
    EXPECT_EQ(app.GetDoc().GetLayout().GetLayoutName(), "");
    EXPECT_EQ(app.GetDoc().GetLayout().GetVersion(), 30000u);
    EXPECT_EQ(app.GetDoc().GetTitle(), J("無題"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.GetMainFrame()));
    tembra::test::WaitUntil([&] {
        return app.GetMainFrame()->windowTitle() ==
               QString::fromUtf8("ﾚｲｱｳﾄ ｴﾃﾞｨﾀ  <> - [ Ａ４ ] ");
    });
    ASSERT_EQ(app.GetMainFrame()->windowTitle(), QString::fromUtf8("ﾚｲｱｳﾄ ｴﾃﾞｨﾀ  <> - [ Ａ４ ] "));
    // The standard layout is in the program folder from the first start on.
    EXPECT_TRUE(fs::exists(paths.Writable() / "MASTER01.LYT"));
}

// A save killed while it replaced a layout left the backup and its temporary in the program
// folder (the layout folder): the next start removes both.
TEST_F(AppStartTest, AKilledSavesLeftoversGoAtTheNextStart) {
    const pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(ended, &status, 0);
    const fs::path backup = paths.Dir().Write("writable/~BackUp.lyt", "the old layout");
    const fs::path temporary = paths.Dir().Write(
        "writable/.A.LYT.tembra-" + std::to_string(ended) + "-0123456789abcdef.tmp", "half");
    CMarquellApp app;
    ASSERT_EQ(Start(app, {}), -1);
    EXPECT_FALSE(fs::exists(backup));
    EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(AppStartTest, AFileThatCannotBeOpenedEndsTheStartWithStatusOne) {
    CMarquellApp app;
    EXPECT_EQ(Start(app, {Q(paths.Dir().File("missing.lyt"))}), 1);
    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].stringId, 61697u);
}

TEST_F(AppStartTest, TheSettingsComeFromTheEditorsOwnProfile) {
    {
        CMarquellApp app;
        ASSERT_EQ(Start(app, {}), -1);
        const CAppSettings& s = app.Settings();
        EXPECT_EQ(s.editor.normalWidth, 3);
        EXPECT_EQ(s.editor.thinWidth, 1);
        EXPECT_EQ(s.editor.boldWidth, 6);
        EXPECT_EQ(s.insideFrame, 0);
        EXPECT_EQ(s.multiple, 0);
        EXPECT_EQ(s.editor.inputAreaColor, RGB(0, 0, 128));
        EXPECT_EQ(s.layoutFolder, paths.Writable());
        // The profile is the editor's own.
        EXPECT_EQ(tembra::UserProfilePath().filename(), "Marquell for Windows.ini");
    }
    ASSERT_TRUE(tembra::WriteProfileString(J("色指定"), "InputAreaColor", "1,2"));
    ASSERT_TRUE(tembra::WriteProfileString(J("パス"), "LayoutPath", ""));
    CMarquellApp app;
    ASSERT_EQ(Start(app, {}), -1);
    EXPECT_EQ(app.Settings().editor.inputAreaColor, RGB(0, 0, 0));
    EXPECT_EQ(app.Settings().layoutFolder, paths.Writable());
}

// A runtime folder that others may write in is not the user's own: the editor says so and
// opens its file all the same, as the only editor (no lock, no socket of its own there).
TEST_F(AppStartTest, ASharedRuntimeFolderIsRefusedAndTheFileOpens) {
    tembra::test::ScopedEnvironment environment;
    environment.Unset("XDG_RUNTIME_DIR");
    const fs::path cache = paths.Dir().File("cache-home");
    const fs::path shared = cache / "tembra-run";
    fs::create_directories(shared);
    ::chmod(shared.c_str(), 0777);
    environment.Set("XDG_CACHE_HOME", cache.string());
    const fs::path file = Layout("a.lyt", 0, 0);
    CMarquellApp app;
    app.SetUiServices(&ui.Get());
    ASSERT_EQ(app.InitInstance({Q(file)}), -1);
    EXPECT_EQ(app.GetDoc().GetPathName(), file.string());
    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_NE(ui->MessageBoxes()[0].text.find(shared.string()), std::string::npos);
    EXPECT_TRUE(fs::is_empty(shared));
}

// The running editor here, the later start a process of the program itself: it brings the
// running editor forward and ends; what the running editor holds stays as it was, whatever file
// the later start names.
TEST_F(AppStartTest, ALaterStartBringsTheRunningEditorForwardAndEnds) {
    struct Case {
        const char* name;
        int runningFlag;   // the running editor's layout: ordinary (0) or temporary (-1)
        const char* given; // the later start's file: "" none, "same", or another layout
        int status;        // of the later start
    };
    const Case cases[] = {
        {"no file", 0, "", 0},
        {"the file shown", 0, "same", 0},
        {"another layout", 0, "other.lyt", 1},
        {"the main program's copy", 0, "LAYTEMP0.LY$", 1},
        {"beside a temporary edit", -1, "other.lyt", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui->ClearRecords();
        const fs::path first = Layout("first.lyt", c.runningFlag, 2);
        CMarquellApp running;
        running.SetInstanceName(QStringLiteral("marquell"));
        ASSERT_EQ(Start(running, {Q(first)}), -1);
        // Unsaved work on another paper than the one a re-opening would show.
        running.View().OnPaperSelected(1);
        running.GetDoc().SetModifiedFlag(TRUE);
        QSignalSpy activated(&running, &CMarquellApp::Activated);
        running.GetMainFrame()->showMinimized();

        QStringList arguments;
        if (std::string(c.given) == "same") {
            arguments << Q(first);
        } else if (*c.given != '\0') {
            arguments << Q(Layout(c.given, c.given[0] == 'L' ? -1 : 0, 0));
        }
        QProcess later;
        later.setProcessEnvironment(Environment());
        later.start(QStringLiteral(MARQUELL_PROGRAM), arguments);
        ASSERT_TRUE(later.waitForStarted(10000));
        tembra::test::WaitUntil([&] { return later.state() == QProcess::NotRunning; });
        ASSERT_EQ(later.state(), QProcess::NotRunning);
        EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(later.exitCode(), c.status);
        if (c.status != 0) {
            EXPECT_TRUE(later.readAllStandardError().contains("was not opened"));
        }
        tembra::test::WaitUntil([&] { return activated.count() == 1; });
        EXPECT_EQ(activated.count(), 1);
        EXPECT_FALSE(running.GetMainFrame()->isMinimized());
        EXPECT_EQ(running.GetDoc().GetPathName(), first.string());
        EXPECT_TRUE(running.GetDoc().IsModified());
        EXPECT_EQ(running.GetDoc().GetLayout().GetCurrentPaperIndex(), 1);
        EXPECT_TRUE(ui->MessageBoxes().empty());
    }
}

// A user interface whose every question is up until the later start has been killed.
class KillingUi : public tembra::test::ScriptedUi {
public:
    explicit KillingUi(QProcess& victim) : m_victim(victim) {}
    int MessageBox(const std::string& text, tembra::UINT type, tembra::UINT stringId) override {
        m_victim.kill();
        tembra::test::WaitUntil([&] { return m_victim.state() == QProcess::NotRunning; });
        return ScriptedUi::MessageBox(text, type, stringId);
    }

private:
    QProcess& m_victim;
};

// The later start killed while the running editor would ask its user something (the question
// about its unsaved changes), or while its user is in a dialog: the running editor goes on, with
// its work, and answers the next start.
TEST_F(AppStartTest, TheRunningEditorSurvivesALaterStartThatIsKilled) {
    for (const bool inDialog : {false, true}) {
        SCOPED_TRACE(inDialog ? "in a dialog" : "idle");
        const fs::path first = Layout("first.lyt", 0, 0);
        QProcess later;
        KillingUi killing(later);
        killing.QueueAnswer(tembra::IDCANCEL);
        CMarquellApp running;
        running.SetInstanceName(QStringLiteral("marquell"));
        running.SetRuntimeFolder(runtimeFolder);
        running.SetUiServices(&killing);
        ASSERT_EQ(running.InitInstance({Q(first)}), -1);
        running.GetDoc().SetModifiedFlag(TRUE);
        QSignalSpy activated(&running, &CMarquellApp::Activated);

        const auto startAndKill = [&] {
            later.setProcessEnvironment(Environment());
            later.start(QStringLiteral(MARQUELL_PROGRAM), {Q(Layout("other.lyt", 0, 0))});
            later.waitForStarted(10000);
            // Killed while it waits for its answer (or after, had it come at once).
            tembra::test::WaitUntil(
                [&] { return activated.count() == 1 || later.state() == QProcess::NotRunning; });
            later.kill();
            later.waitForFinished(10000);
        };
        if (inDialog) {
            QDialog dialog(running.GetMainFrame());
            QTimer::singleShot(0, [&]() {
                startAndKill();
                dialog.reject();
            });
            dialog.exec();
        } else {
            startAndKill();
        }
        tembra::test::FlushPosted();
        EXPECT_TRUE(killing.MessageBoxes().empty());
        EXPECT_EQ(running.GetDoc().GetPathName(), first.string());
        EXPECT_TRUE(running.GetDoc().IsModified());

        QProcess next;
        next.setProcessEnvironment(Environment());
        next.start(QStringLiteral(MARQUELL_PROGRAM), {});
        ASSERT_TRUE(next.waitForStarted(10000));
        tembra::test::WaitUntil([&] { return next.state() == QProcess::NotRunning; });
        ASSERT_EQ(next.state(), QProcess::NotRunning);
        EXPECT_EQ(next.exitCode(), 0);
        EXPECT_TRUE(killing.MessageBoxes().empty());
        EXPECT_TRUE(running.GetDoc().IsModified());
    }
}

// A running editor that does not answer (one busy or hung: here a lock and a socket nobody
// reads) is given up after the limit, with a message and status 1.
TEST_F(AppStartTest, ALaterStartGivesUpOnASilentEditor) {
    QLockFile lock(QDir(runtimeFolder).filePath(QStringLiteral("marquell.lock")));
    ASSERT_TRUE(lock.tryLock(0));
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(QDir(runtimeFolder).filePath(QStringLiteral("marquell"))));
    CMarquellApp later;
    later.SetInstanceName(QStringLiteral("marquell"));
    later.SetAnswerLimit(500);
    QStringList said;
    later.SetCommandLineMessages([&](const QString& line) { said << line; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Start(later, {Q(Layout("a.lyt", 0, 0))}), 1);
    EXPECT_GE(clock.elapsed(), 500);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("has not answered in 0.5 s")))
        << said[0].toStdString();
    EXPECT_EQ(later.GetMainFrame(), nullptr);
}

// A later start waiting for an answer that does not come ends on Ctrl+C, also when it was
// started with the signal ignored (as a script's background job is).
TEST_F(AppStartTest, AWaitingLaterStartEndsOnSigint) {
    QLockFile lock(QDir(runtimeFolder).filePath(QStringLiteral("marquell.lock")));
    ASSERT_TRUE(lock.tryLock(0));
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(QDir(runtimeFolder).filePath(QStringLiteral("marquell"))));
    QProcess later;
    later.setProcessEnvironment(Environment());
    later.setChildProcessModifier([] { ::signal(SIGINT, SIG_IGN); });
    later.start(QStringLiteral(MARQUELL_PROGRAM), {Q(Layout("a.lyt", 0, 0))});
    ASSERT_TRUE(later.waitForStarted(10000));
    tembra::test::WaitUntil([&] { return silent.hasPendingConnections(); });
    ASSERT_TRUE(silent.hasPendingConnections());
    ::kill(static_cast<pid_t>(later.processId()), SIGINT);
    // Well before the limit of the answer.
    EXPECT_TRUE(later.waitForFinished(20000));
    EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(later.exitCode(), 128 + SIGINT);
    EXPECT_TRUE(later.readAllStandardError().contains("stopped by signal"));
}

} // namespace
} // namespace marquell
