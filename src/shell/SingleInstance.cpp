#include "shell/SingleInstance.h"

#include <QApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QTimer>

#include <memory>

namespace tembra {

namespace {

constexpr int kWaitMs = 3000;
constexpr int kRetryMs = 200;
// The running one's word that it is about to run the handed command (in the place of an answer's
// status), and the later start's go.
constexpr qint32 kTaking = -0x7A4B;
constexpr char kGo = 'g';

} // namespace

CSingleInstance::CSingleInstance(const QString& name, const QString& folder)
    : m_socketPath(QDir(folder).filePath(name + QStringLiteral(".socket"))),
      m_lock(QDir(folder).filePath(name + QStringLiteral(".lock"))) {
    // The lock is held for the program's whole run: only a dead holder makes it stale.
    m_lock.setStaleLockTime(0);
    QDir().mkpath(folder);
}

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::Acquire() {
    if (!m_lock.tryLock(0)) {
        return false;
    }
    // A socket left behind by a run that ended abnormally goes first.
    QLocalServer::removeServer(m_socketPath);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &CSingleInstance::OnConnection);
    m_server->listen(m_socketPath);
    return true;
}

CSingleInstance::Answer CSingleInstance::PassOn(const QStringList& arguments,
                                                const QString& workingFolder,
                                                int answerLimitMs) const {
    Answer answer;
    answer.exitCode = 1;
    const auto unreachable = [&answer] {
        answer.messages << QStringLiteral("the running Tembra could not be reached: nothing done");
        return answer;
    };
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(kWaitMs)) {
        return unreachable();
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << workingFolder << arguments;
    socket.write(bytes);
    if (!socket.waitForBytesWritten(kWaitMs)) {
        return unreachable();
    }
    // The running one may print first, or wait for the user to close one of its dialogs; past
    // the limit this start gives up, and the running one, finding it gone, does nothing. Once
    // the running one takes the command (and this start says go), it runs it: its answer is
    // waited for whatever it takes.
    const QDeadlineTimer deadline(answerLimitMs);
    bool taken = false;
    QDataStream in(&socket);
    for (;;) {
        in.startTransaction();
        qint32 code = 1;
        in >> code;
        if (in.status() == QDataStream::Ok && code == kTaking && !taken) {
            in.commitTransaction();
            taken = true;
            socket.write(&kGo, 1);
            socket.waitForBytesWritten(kWaitMs);
            continue;
        }
        QStringList messages;
        in >> messages;
        if (in.commitTransaction()) {
            answer.exitCode = code;
            answer.messages = messages;
            return answer;
        }
        if (socket.state() != QLocalSocket::ConnectedState) {
            return unreachable();
        }
        if (!taken && deadline.hasExpired()) {
            answer.messages << QStringLiteral(
                                   "the running Tembra has not answered in %1 s (one of its "
                                   "dialogs may be open): nothing done")
                                   .arg(answerLimitMs / 1000);
            return answer;
        }
        socket.waitForReadyRead(taken ? -1 : static_cast<int>(deadline.remainingTime()));
    }
}

void CSingleInstance::OnConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Take(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        Take(socket);
    }
}

const char* CSingleInstance::HeldMessage() {
    return "the running Tembra has a dialog open: it does this once the dialog is closed";
}

void CSingleInstance::Take(QLocalSocket* socket) {
    if (socket->property("taken").toBool()) {
        return;
    }
    // The command line is whole once it can be read at once; it is read once.
    if (!socket->property("read").toBool()) {
        QDataStream in(socket);
        in.startTransaction();
        QString folder;
        QStringList arguments;
        in >> folder >> arguments;
        if (!in.commitTransaction()) {
            return;
        }
        socket->setProperty("read", true);
        socket->setProperty("folder", folder);
        socket->setProperty("arguments", arguments);
    }
    const QString folder = socket->property("folder").toString();
    const QStringList arguments = socket->property("arguments").toStringList();
    // While the user is in one of the program's dialogs, a command that can wait for the user
    // is held here; any other waits in the later start for the dialog to close.
    const bool held = QApplication::activeModalWidget() != nullptr;
    if (held && !(m_hold && m_hold(arguments))) {
        QTimer::singleShot(kRetryMs, this, [this, later = QPointer<QLocalSocket>(socket)] {
            // A later start that gave up waiting wants nothing done any more.
            if (later && later->state() == QLocalSocket::ConnectedState) {
                Take(later);
            }
        });
        return;
    }
    socket->setProperty("taken", true);
    // Run only while the later start still waits for it: it says go, or it has given up.
    {
        QDataStream out(socket);
        out << kTaking;
        socket->flush();
    }
    const QDeadlineTimer goDeadline(kWaitMs);
    while (socket->bytesAvailable() < 1 && socket->state() == QLocalSocket::ConnectedState &&
           !goDeadline.hasExpired()) {
        socket->waitForReadyRead(static_cast<int>(goDeadline.remainingTime()));
    }
    char go = 0;
    if (socket->read(&go, 1) != 1 || go != kGo) {
        socket->abort();
        return;
    }
    // The work may run the event loop; the later start may be gone by its end.
    const QPointer<QLocalSocket> peer(socket);
    auto replied = std::make_shared<bool>(false);
    const Reply reply = [peer, replied](const Answer& answer) {
        if (*replied) {
            return;
        }
        *replied = true;
        if (!peer) {
            return;
        }
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << static_cast<qint32>(answer.exitCode) << answer.messages;
        peer->write(bytes);
        peer->flush();
        peer->disconnectFromServer();
    };
    if (held) {
        // The command will run: the later start ends with success, and says why it is not
        // done yet.
        reply(Answer{0, {QString::fromUtf8(HeldMessage())}});
        m_held.push_back(Held{arguments, folder});
        RunHeld();
        return;
    }
    if (m_handler) {
        m_handler(arguments, folder, reply);
    }
    reply(Answer{});
}

void CSingleInstance::RunHeld() {
    if (m_heldWaiting || m_held.empty()) {
        return;
    }
    if (QApplication::activeModalWidget() != nullptr) {
        m_heldWaiting = true;
        QTimer::singleShot(kRetryMs, this, [this] {
            m_heldWaiting = false;
            RunHeld();
        });
        return;
    }
    const Held command = std::move(m_held.front());
    m_held.pop_front();
    // Nobody waits for the answer any more: what the work says is shown in the window.
    if (m_handler) {
        m_handler(command.arguments, command.folder, [](const Answer&) {});
    }
    // The next one after this one's dialogs, if it opened any that stay.
    QTimer::singleShot(0, this, [this] { RunHeld(); });
}

} // namespace tembra
