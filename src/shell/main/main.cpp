// Tembra: the schedule chart program.
#include "platform/HeapPolicy.h"
#include "platform/StringTable.h"
#include "platform/Time.h"
#include "platform/qt/DesktopIconTheme.h"
#include "platform/qt/QtTranslations.h"
#include "shell/ButtonImages.h"
#include "shell/TembraApp.h"
#include "shell/core/CommandLineInfo.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// A program started for clients may have no screen to open (a script on a server or over SSH, a
// bus whose activation environment names no display): it serves them on Qt's offscreen platform
// then, after the desktop's own. A platform the user names stays theirs.
void AllowNoScreen(const std::vector<std::string>& args) {
    tembra::CCommandLineInfo command;
    command.Parse(args);
    if (!command.m_bRunAutomated || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        return;
    }
    // Where no display is named at all, the desktop's platforms are not even tried: loading and
    // unloading them again gains nothing and leaves their libraries' thread state behind.
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    qputenv("QT_QPA_PLATFORM", wayland ? QByteArrayLiteral("wayland;xcb;offscreen")
                               : x11   ? QByteArrayLiteral("xcb;offscreen")
                                       : QByteArrayLiteral("offscreen"));
}

// Ends the large-page heap of the start (platform/HeapPolicy.h) once the program stays: at the
// turn of the event loop after the first paint of a window, which shows the chart it was given
// and has drawn the window's first image; at once where no window is shown (a program serving
// clients).
class StartEnd : public QObject {
public:
    void Watch() {
        QTimer::singleShot(0, this, [this] {
            if (!m_painted && !AnyWindowShown()) {
                End();
            }
        });
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, this, [this] { End(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool AnyWindowShown() {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(),
                           [](const QWidget* w) { return w->isVisible(); });
    }
    void End() {
        qApp->removeEventFilter(this);
        tembra::EndLargePageStart();
    }

    bool m_painted = false;
};

bool IsPrint(const std::vector<std::string>& args) {
    tembra::CCommandLineInfo command;
    command.Parse(args);
    return command.m_nShellCommand == tembra::CCommandLineInfo::FilePrint ||
           command.m_nShellCommand == tembra::CCommandLineInfo::FilePrintTo;
}

} // namespace

int main(int argc, char** argv) {
    // A file that would grow past the system's limit on a file's size (ulimit -f) fails its
    // write, which every save and print reports and cleans up after, instead of the signal ending
    // the program in the middle with its temporaries and locks left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    // Answered as command-line programs answer them: before any window, screen or running
    // program is looked for.
    {
        tembra::CCommandLineInfo command;
        command.Parse(std::vector<std::string>(argv + 1, argv + argc));
        if (command.m_bShowHelp || command.m_bShowVersion) {
            std::fputs((command.m_bShowHelp ? tembra::CCommandLineInfo::HelpText()
                                            : tembra::CCommandLineInfo::VersionText())
                           .c_str(),
                       stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    AllowNoScreen(std::vector<std::string>(argv + 1, argv + argc));
    // A print shows no window: it draws offscreen whatever screen the session has, and does not
    // wait for the desktop's platform to connect (a platform the user names stays theirs).
    const bool printing = IsPrint(std::vector<std::string>(argv + 1, argv + argc));
    if (printing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }
    // Every start: the first chart opened fills tens of megabytes of fresh memory at once, as a
    // print does, whether the program then prints it and ends or shows it in a window.
    tembra::TakeHeapInLargePages();
    QApplication application(argc, argv);
    tembra::InstallQtTranslations();
    tembra::UseDesktopIconTheme();
    QApplication::setApplicationName(QStringLiteral("tembra"));
    QApplication::setApplicationDisplayName(QString::fromStdString(tembra::LoadStringUtf8(57344)));
    tembra::Clock::FixFromEnvironment();

    // The arguments Qt left (it takes its own, such as -platform).
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    int status = 0;
    {
        tembra::CTembraApp::Options options;
        options.serveSessionBus = true;
        options.endOnSignals = true;
        tembra::CTembraApp tembra{std::move(options)};
        if (const std::optional<int> exit = tembra.InitInstance(args)) {
            tembra.ExitInstance();
            if (printing) {
                // The print is written and its chart's lock is gone: the program's own lock
                // goes too, and the rest of what it holds the system takes back at once,
                // without the teardown of every window class and font cache.
                tembra.ReleaseInstance();
                std::fflush(nullptr);
                std::_Exit(*exit);
            }
            return *exit;
        }
        StartEnd startEnd;
        startEnd.Watch();
        tembra.StartIdleProcessing();
        status = QApplication::exec();
        tembra.ExitInstance();
    }
    return status;
}
