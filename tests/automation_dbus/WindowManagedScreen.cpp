#include "WindowManagedScreen.h"

#include "support/qt/WaitUntil.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tembra::test {

namespace {

std::string g_display;

// How long a server or a window manager may take to come up on a machine with every core busy.
constexpr auto kStartCeiling = std::chrono::seconds(60);

// The program started with its standard output into a pipe (when ready is given, the pipe's
// reading end), or with the pipe's writing end passed on as the number in the argument "{fd}".
pid_t Spawn(std::vector<std::string> args, int* ready) {
    int pipeEnds[2] = {-1, -1};
    if (ready != nullptr && pipe(pipeEnds) != 0) {
        return -1;
    }
    for (std::string& arg : args) {
        if (arg == "{fd}") {
            arg = std::to_string(pipeEnds[1]);
        }
    }
    const pid_t child = fork();
    if (child == 0) {
        // Its own process group: it never gets the terminal's signals meant for the test.
        setpgid(0, 0);
        const int nowhere = open("/dev/null", O_RDWR);
        dup2(nowhere, STDIN_FILENO);
        if (ready != nullptr) {
            close(pipeEnds[0]);
            dup2(pipeEnds[1], STDOUT_FILENO);
        } else {
            dup2(nowhere, STDOUT_FILENO);
        }
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (ready != nullptr) {
        close(pipeEnds[1]);
        *ready = child > 0 ? pipeEnds[0] : -1;
        if (child <= 0) {
            close(pipeEnds[0]);
        }
    }
    return child;
}

// The first line the program writes to the pipe that is the line given (or any line, when none is
// given); empty when it ended or wrote none in time.
std::string LineFrom(int fd, const std::string& wanted = {}) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + kStartCeiling;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        if (poll(&waiting, 1, 100) < 0 && errno != EINTR) {
            break;
        }
        if ((waiting.revents & (POLLIN | POLLHUP)) == 0) {
            continue;
        }
        char c = 0;
        if (read(fd, &c, 1) != 1) {
            break;
        }
        if (c == '\n') {
            if (wanted.empty() || line == wanted) {
                return line;
            }
            // What else it says (a menu file it lacks) goes on to the test's output.
            std::fprintf(stderr, "%s\n", line.c_str());
            line.clear();
            continue;
        }
        line += c;
    }
    return {};
}

void End(pid_t& child) {
    if (child <= 0) {
        return;
    }
    kill(child, SIGTERM);
    bool ended = false;
    const pid_t pid = child;
    WaitUntil([&] { return ended = waitpid(pid, nullptr, WNOHANG) != 0; },
              static_cast<int>(std::chrono::milliseconds(kStartCeiling).count()));
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    child = -1;
}

} // namespace

void WindowManagedScreen::SetUp() {
    Start();
    if (g_display.empty()) {
        return;
    }
    setenv("DISPLAY", g_display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The desktop's scale, not one the machine's session may have set.
    unsetenv("QT_SCALE_FACTOR");
    unsetenv("QT_SCREEN_SCALE_FACTORS");
    m_app.SetUp();
}

void WindowManagedScreen::Start() {
    // The server picks a display nobody uses and names it once it takes connections.
    int ready = -1;
    m_server = Spawn({XVFB_PROGRAM, "-displayfd", "{fd}", "-screen", "0", "1600x1000x24",
                      "-nolisten", "tcp", "-noreset"},
                     &ready);
    ASSERT_GT(m_server, 0) << "Xvfb cannot be started: " << XVFB_PROGRAM;
    const std::string number = LineFrom(ready);
    close(ready);
    ASSERT_FALSE(number.empty()) << "Xvfb did not come up: no display for the tests";
    const std::string display = ":" + number;
    setenv("DISPLAY", display.c_str(), 1);
    // The window manager says when it manages the screen: its start-up command runs then.
    m_manager = Spawn({OPENBOX_PROGRAM, "--sm-disable", "--startup", "echo managing"}, &ready);
    ASSERT_GT(m_manager, 0) << "Openbox cannot be started: " << OPENBOX_PROGRAM;
    const std::string managing = LineFrom(ready, "managing");
    close(ready);
    ASSERT_EQ(managing, "managing") << "Openbox did not come up on " << display;
    g_display = display;
}

void WindowManagedScreen::TearDown() {
    if (!g_display.empty()) {
        m_app.TearDown();
    }
    Stop();
}

void WindowManagedScreen::Stop() {
    End(m_manager);
    End(m_server);
    g_display.clear();
}

const std::string& WindowManagedScreen::Display() {
    return g_display;
}

bool WindowManagedScreen::Xdotool(const QStringList& args) {
    QProcess xdotool;
    xdotool.start(QStringLiteral(XDOTOOL_PROGRAM), args);
    // The program goes on serving its clients meanwhile, as it does while a hand moves.
    WaitUntil([&xdotool] { return xdotool.state() == QProcess::NotRunning; }, 60000);
    if (xdotool.state() != QProcess::NotRunning) {
        xdotool.kill();
        xdotool.waitForFinished();
        return false;
    }
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

bool WindowManagedScreen::Click(const QPoint& global) {
    return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                    QString::number(global.x()), QString::number(global.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

bool WindowManagedScreen::ClickWindow(const QString& title, const QPoint& at) {
    // The window is looked for until the window manager shows it.
    return Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                    QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QStringLiteral("^%1$").arg(title), QStringLiteral("mousemove"),
                    QStringLiteral("--window"), QStringLiteral("%1"), QStringLiteral("--sync"),
                    QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                    QStringLiteral("1")});
}

bool WindowManagedScreen::Type(const QString& text) {
    return Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

bool WindowManagedScreen::Key(const QString& name) {
    return Xdotool({QStringLiteral("key"), name});
}

QString WindowManagedScreen::OtherProgram() {
    return QStringLiteral(OTHER_PROGRAM);
}

} // namespace tembra::test
