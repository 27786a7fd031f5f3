// tembra-buswitness: the witness of the calls sent to a Tembra on the session bus. Tembra starts
// it with its own unique name on the bus; it watches the bus as a monitor and notes, as they
// happen, when each sender last sent Tembra a call and when it left the bus, and tells Tembra on
// its standard output how long each sender stayed after its last call (BusWitnessReport.h).
//
// Tembra itself cannot time that: while its threads are held (long work, the process stopped)
// the calls and the departures wait in the bus for it, and it reads them together afterwards.
// The witness is a process of its own, in a process group of its own, so a stop of Tembra's group
// (Ctrl+Z in its terminal) leaves it running. A monitor sends nothing on the bus: the witness
// only reads. It ends when Tembra's connection leaves the bus, when its standard input ends (the
// program that started it is gone) or when the bus goes.
#include "automation/dbus/BusWitnessReport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace {

constexpr const char* kBusName = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";
// How often the witness looks whether its bus is still there: the connection says nothing when
// it goes.
constexpr int kBusWatchMs = 1000;

// Has the connection's library hand the org.freedesktop.DBus.Peer calls it sees (Ping,
// GetMachineId) on, as every other call, instead of answering them itself: a monitor that
// answered a Ping of Tembra's would be closed by the bus. The library is the one QtDBus loaded.
bool HandPeerCallsOn(const QDBusConnection& bus) {
    void* library = ::dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) {
        return false;
    }
    using RoutePeerMessages = void (*)(void* connection, unsigned int route);
    const auto route = reinterpret_cast<RoutePeerMessages>(
        ::dlsym(library, "dbus_connection_set_route_peer_messages"));
    const bool handedOn = route != nullptr && bus.internalPointer() != nullptr;
    if (handedOn) {
        route(bus.internalPointer(), 1);
    }
    ::dlclose(library);
    return handedOn;
}

// The reports, written as the pipe takes them: the witness never blocks on a full pipe (Tembra
// stopped), which would keep it from reading the bus and timing what happens meanwhile.
class ReportOut : public QObject {
public:
    ReportOut() : m_writable(STDOUT_FILENO, QSocketNotifier::Write) {
        ::fcntl(STDOUT_FILENO, F_SETFL, ::fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
        m_writable.setEnabled(false);
        connect(&m_writable, &QSocketNotifier::activated, this, [this] { Flush(); });
    }
    void Write(const std::string& line) {
        m_pending.append(line.data(), static_cast<qsizetype>(line.size()));
        Flush();
    }

private:
    void Flush() {
        while (!m_pending.isEmpty()) {
            const ssize_t written = ::write(STDOUT_FILENO, m_pending.constData(),
                                            static_cast<size_t>(m_pending.size()));
            if (written > 0) {
                m_pending.remove(0, written);
                continue;
            }
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written < 0 && errno == EWOULDBLOCK) {
                break;
            }
            // Nobody reads any more: the program is gone.
            QCoreApplication::exit(0);
            return;
        }
        m_writable.setEnabled(!m_pending.isEmpty());
    }

    QSocketNotifier m_writable;
    QByteArray m_pending;
};

// Every call the bus shows the monitor lands here (the calls to any path), and every departure.
class Watch : public QDBusVirtualObject {
    Q_OBJECT
public:
    Watch(QString program, ReportOut& out) : m_program(std::move(program)), m_out(out) {
        m_clock.start();
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        // A call of Tembra's: never answered here.
        if (message.type() == QDBusMessage::MethodCallMessage && !message.service().isEmpty()) {
            m_lastCall[message.service()] = m_clock.elapsed();
        }
        return true;
    }

public Q_SLOTS:
    void NameOwnerChanged(const QString& name, const QString&, const QString& newOwner) {
        if (!newOwner.isEmpty()) {
            return;
        }
        if (name == m_program) {
            QCoreApplication::exit(0);
            return;
        }
        const auto found = m_lastCall.find(name);
        if (found == m_lastCall.end()) {
            return;
        }
        m_out.Write(tembra::BusWitnessReport::LeftLine(name.toStdString(),
                                                       m_clock.elapsed() - found->second));
        m_lastCall.erase(found);
    }

private:
    QString m_program;
    ReportOut& m_out;
    QElapsedTimer m_clock;
    std::unordered_map<QString, qint64> m_lastCall;
};

} // namespace

int main(int argc, char** argv) {
    // Its own process group: a stop of Tembra's group does not stop the witness.
    ::setpgid(0, 0);
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2 || !args[1].startsWith(QLatin1Char(':'))) {
        std::fprintf(stderr, "usage: tembra-buswitness <unique name of Tembra on the bus>\n");
        return 2;
    }
    const QString program = args[1];
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "tembra-buswitness: no session bus\n");
        return 1;
    }
    ReportOut out;
    Watch watch(program, out);
    // Before the bus is asked to make this a monitor: afterwards nothing may be sent.
    if (!HandPeerCallsOn(bus) ||
        !bus.registerVirtualObject(QStringLiteral("/"), &watch, QDBusConnection::SubPath) ||
        !bus.connect(QString(), QString::fromLatin1(kBusPath), QString::fromLatin1(kBusName),
                     QStringLiteral("NameOwnerChanged"), &watch,
                     SLOT(NameOwnerChanged(QString, QString, QString)))) {
        std::fprintf(stderr, "tembra-buswitness: cannot watch the bus\n");
        return 1;
    }
    QDBusMessage become = QDBusMessage::createMethodCall(
        QString::fromLatin1(kBusName), QString::fromLatin1(kBusPath),
        QStringLiteral("org.freedesktop.DBus.Monitoring"), QStringLiteral("BecomeMonitor"));
    become.setArguments(
        {QStringList{QStringLiteral("type='method_call',destination='%1'").arg(program),
                     QStringLiteral("type='signal',sender='%1',path='%2',interface='%1',"
                                    "member='NameOwnerChanged',arg2=''")
                         .arg(QString::fromLatin1(kBusName), QString::fromLatin1(kBusPath))},
         0u});
    const QDBusMessage became = bus.call(become);
    if (became.type() != QDBusMessage::ReplyMessage) {
        std::fprintf(stderr, "tembra-buswitness: the bus does not let it watch: %s\n",
                     qPrintable(became.errorMessage()));
        return 1;
    }
    // The program that started it is gone when its end of the pipe closes.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EWOULDBLOCK)) {
            input.setEnabled(false);
            QCoreApplication::exit(0);
        }
    });
    QTimer busWatch;
    QObject::connect(&busWatch, &QTimer::timeout, &app, [&bus] {
        if (!bus.isConnected()) {
            QCoreApplication::exit(0);
        }
    });
    busWatch.start(kBusWatchMs);
    out.Write(std::string(tembra::BusWitnessReport::kReady) + '\n');
    const int status = QCoreApplication::exec();
    // Without taking its watch apart: a monitor that sends anything (the match rules' removal)
    // is turned away by the bus with a complaint in the session's log.
    ::_exit(status);
}

#include "main.moc"
