/*
 * Runs a private cupsd out of a temporary folder and gives it one queue. The constructor first
 * saves CUPS_SERVER. Start then writes cups-files.conf and cupsd.conf, launches cupsd in the
 * foreground, waits until its Unix socket answers, and points CUPS_SERVER at that socket. AddQueue
 * runs lpadmin with the A4/A3 description, but only after Start succeeds. The first step that
 * fails stops the sequence and records its reason, with the server's output and error log, in
 * m_failure. The destructor stops the daemon and restores or unsets CUPS_SERVER.
 */
#include "PrivateCupsServer.h"

#include "support/qt/WaitUntil.h"

#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tembra::test {

namespace {

namespace fs = std::filesystem;

// The folders cups-files.conf names, each made in the server's folder.
struct Folder {
    // The cups-files.conf directive that names this folder.
    const char* directive;
    // The subfolder of the server's folder that the directive points to.
    const char* name;
};
// Each entry becomes a line "<directive> <server folder>/<name>" in cups-files.conf.
constexpr Folder kFolders[] = {
    {"RequestRoot", "spool"}, {"TempDir", "tmp"},    {"CacheDir", "cache"},
    {"StateDir", "state"},    {"ServerRoot", "etc"},
};

// Anyone on the socket may do anything: the socket lies in a folder of the test's own.
constexpr std::string_view kServerRules = R"(LogLevel warn
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

// A queue's description of A4 and A3 paper, A4 its default. No filter is named: the tests print
// nothing on it.
constexpr std::string_view kQueueDescription = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "OFFICE.PPD"
*Manufacturer: "Office"
*Product: "(Office)"
*ModelName: "Office Queue"
*ShortNickName: "Office Queue"
*NickName: "Office Queue"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize A3/A3: "<</PageSize[842 1191]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion A3/A3: "<</PageSize[842 1191]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*ImageableArea A3/A3: "18 18 824 1173"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension A3/A3: "842 1191"
)ppd";

// Whether a server answers on the socket.
bool Answers(const fs::path& socketPath) {
    // Answers is true only when a connect on the socket path succeeds; nothing is sent.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socketPath.string();
    // The check uses >= because the terminating null needs its own byte in sun_path.
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    // Copies the terminating null as well.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) {
        return false;
    }
    // The connection is closed at once; only whether something listens matters.
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

// Looks on PATH first, then in /usr/sbin and /usr/local/sbin; gives an empty string if neither
// search finds the program.
QString Program(const char* name) {
    // The administrator's programs lie outside a normal user's PATH.
    const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
    return !found.isEmpty() ? found
                            : QStandardPaths::findExecutable(
                                  QString::fromLatin1(name),
                                  {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
}

} // namespace

// The old value is saved before Start overwrites it; the queue is added only if the server
// answers.
PrivateCupsServer::PrivateCupsServer() {
    if (const char* old = std::getenv("CUPS_SERVER")) {
        m_oldServer = old;
    }
    if (Start()) {
        AddQueue();
    }
}

// Asks the daemon to stop, and kills it if it has not finished in time.
PrivateCupsServer::~PrivateCupsServer() {
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(kGenerousMs)) {
            m_daemon.kill();
            m_daemon.waitForFinished(kGenerousMs);
        }
    }
    // Puts back the variable the process had before, or removes it if there was none.
    if (m_oldServer) {
        ::setenv("CUPS_SERVER", m_oldServer->c_str(), 1);
    } else {
        ::unsetenv("CUPS_SERVER");
    }
}

bool PrivateCupsServer::Start() {
    const QString daemon = Program("cupsd");
    if (daemon.isEmpty()) {
        m_failure = "no cupsd (scripts/install-deps.sh installs it)";
        return false;
    }
    // Checked up front, with the same limit Answers uses, so that a path that is too long gets its
    // own message rather than a silent "did not answer".
    const fs::path socket = m_dir.File("cups.sock");
    if (socket.string().size() >= sizeof(sockaddr_un::sun_path)) {
        m_failure = "the socket's path is too long for a socket: " + socket.string();
        return false;
    }
    std::string files;
    for (const Folder& folder : kFolders) {
        fs::create_directories(m_dir.File(folder.name));
        files += std::string(folder.directive) + " " + m_dir.File(folder.name).string() + "\n";
    }
    fs::create_directories(m_dir.File("log"));
    // Log() later reads the ErrorLog written here.
    for (const char* log : {"AccessLog", "ErrorLog", "PageLog"}) {
        files += std::string(log) + " " + m_dir.File("log").string() + "/" + log + "\n";
    }
    files += "Printcap " + m_dir.File("state/printcap").string() + "\n";
    // The queue's device is a file: the server writes jobs there instead of to a printer.
    files += "FileDevice Yes\n";
    const fs::path filesConf = m_dir.Write("etc/cups-files.conf", files);
    // The server listens only on the socket in the test's folder.
    const fs::path serverConf = m_dir.Write("etc/cupsd.conf", "Listen " + socket.string() + "\n" +
                                                                  std::string(kServerRules));

    // Merging both output streams lets Log() read everything the daemon printed from one channel.
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    // A test run that dies takes its server with it.
    m_daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // -f keeps cupsd in the foreground, so it stays the QProcess child that the destructor stops;
    // -c and -s name the two files written above.
    m_daemon.start(daemon, {QStringLiteral("-f"), QStringLiteral("-c"),
                            QString::fromStdString(serverConf.string()), QStringLiteral("-s"),
                            QString::fromStdString(filesConf.string())});
    if (!m_daemon.waitForStarted(kGenerousMs)) {
        m_failure = "cupsd did not start: " + m_daemon.errorString().toStdString();
        return false;
    }
    // Waiting ends early if the daemon exits. The check below runs again because the wait may also
    // end on that exit.
    WaitUntil([&] { return m_daemon.state() != QProcess::Running || Answers(socket); });
    if (!Answers(socket)) {
        m_failure = "cupsd did not answer on its socket: " + Log();
        return false;
    }
    ::setenv("CUPS_SERVER", socket.c_str(), 1);
    return true;
}

bool PrivateCupsServer::AddQueue() {
    const QString admin = Program("lpadmin");
    if (admin.isEmpty()) {
        m_failure = "no lpadmin (scripts/install-deps.sh installs it)";
        return false;
    }
    const fs::path description = m_dir.Write("office.ppd", kQueueDescription);
    QProcess add;
    add.setProcessChannelMode(QProcess::MergedChannels);
    add.start(admin, {QStringLiteral("-p"), QString::fromLatin1(kQueue), QStringLiteral("-E"),
                      QStringLiteral("-v"), QStringLiteral("file:///dev/null"),
                      QStringLiteral("-P"), QString::fromStdString(description.string())});
    // A run that does not finish in time, crashes or exits non-zero counts as a failure.
    if (!add.waitForFinished(kGenerousMs) || add.exitStatus() != QProcess::NormalExit ||
        add.exitCode() != 0) {
        m_failure = "lpadmin could not add the queue: " + add.readAll().toStdString() + Log();
        return false;
    }
    return true;
}

// Returns the daemon's output not yet read, followed by the whole error log file.
std::string PrivateCupsServer::Log() {
    return m_daemon.readAll().toStdString() + TempDir::Read(m_dir.File("log/ErrorLog"));
}

} // namespace tembra::test
