// Tembra: the schedule chart program.
#include "platform/StringTable.h"
#include "platform/Time.h"
#include "platform/qt/DesktopIconTheme.h"
#include "platform/qt/QtTranslations.h"
#include "shell/ButtonImages.h"
#include "shell/TembraApp.h"
#include "shell/core/CommandLineInfo.h"

#include <QApplication>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// A program started for clients, or to print a chart, may have no screen to open (a script on a
// server or over SSH, a bus whose activation environment names no display): it serves them or
// prints on Qt's offscreen platform then, after the desktop's own. A platform the user names
// stays theirs.
void AllowNoScreen(const std::vector<std::string>& args) {
    tembra::CCommandLineInfo command;
    command.Parse(args);
    const bool printing = command.m_nShellCommand == tembra::CCommandLineInfo::FilePrint ||
                          command.m_nShellCommand == tembra::CCommandLineInfo::FilePrintTo;
    if ((!command.m_bRunAutomated && !printing) ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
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

} // namespace

int main(int argc, char** argv) {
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
            return *exit;
        }
        tembra.StartIdleProcessing();
        status = QApplication::exec();
        tembra.ExitInstance();
    }
    return status;
}
