#include "layout_editor/SingleInstance.h"

#include "platform/qt/EndSignals.h"

#include <QDataStream>
#include <QDir>
#include <QEventLoop>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace marquell {

namespace {

// What a later start asks for; anything else is no later start of this program.
constexpr quint32 kComeForward = 0x4D51'0001;

} // namespace

CSingleInstance::CSingleInstance(const QString& folder, const QString& name, QObject* parent)
    : QObject(parent), m_socketPath(QDir(folder).filePath(name)),
      m_lock(QDir(folder).filePath(name + QStringLiteral(".lock"))) {
    // The lock is held for the program's whole run: only a dead holder makes it stale.
    m_lock.setStaleLockTime(0);
}

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::Acquire() {
    if (!m_lock.tryLock(0)) {
        return false;
    }
    // A socket left by a run that died with the lock is no one's now.
    QLocalServer::removeServer(m_socketPath);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &CSingleInstance::OnConnection);
    m_server->listen(m_socketPath);
    return true;
}

CSingleInstance::Outcome CSingleInstance::PassOn(int answerLimitMs) const {
    Outcome outcome;
    QLocalSocket socket;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    // A coarse timer may end the wait early; the limit is the least the running one gets.
    limit.setTimerType(Qt::PreciseTimer);
    // Ctrl+C or a kill ends the wait, also where the start found those signals ignored (a
    // start from a script in the background): nobody would see it end otherwise.
    tembra::CEndSignals ending;
    QDataStream in(&socket);
    const auto answered = [&] {
        in.startTransaction();
        QString path;
        in >> path;
        if (!in.commitTransaction()) {
            return false;
        }
        outcome.answered = true;
        outcome.openPath = path;
        loop.quit();
        return true;
    };
    QObject::connect(&socket, &QLocalSocket::connected, &loop, [&] {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << kComeForward;
        socket.write(bytes);
    });
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, answered);
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, [&] {
        if (answered()) {
            return;
        }
        outcome.failure =
            socket.error() == QLocalSocket::PeerClosedError
                ? QStringLiteral("the running Marquell closed the connection unanswered")
                : QStringLiteral("the running Marquell could not be reached (%1)")
                      .arg(socket.errorString());
        loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        outcome.failure = QStringLiteral("the running Marquell has not answered in %1 s")
                              .arg(answerLimitMs / 1000.0);
        loop.quit();
    });
    QObject::connect(&ending, &tembra::CEndSignals::Received, &loop, [&](int signal) {
        outcome.failure = QStringLiteral("stopped by signal %1 while waiting for the running "
                                         "Marquell")
                              .arg(signal);
        outcome.signal = signal;
        loop.quit();
    });
    limit.start(answerLimitMs);
    socket.connectToServer(m_socketPath);
    if (!outcome.answered && outcome.failure.isEmpty()) {
        loop.exec();
    }
    return outcome;
}

void CSingleInstance::OnConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // The peer may go at any moment, and with it the socket: it is only ever reached
        // through a guard, and goes once the peer has gone.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this,
                [this, guard = QPointer<QLocalSocket>(socket)] {
                    if (guard) {
                        Take(guard);
                    }
                });
        Take(socket);
    }
}

void CSingleInstance::Take(QLocalSocket* socket) {
    if (socket->property("taken").toBool()) {
        return;
    }
    QDataStream in(socket);
    in.startTransaction();
    quint32 request = 0;
    in >> request;
    if (!in.commitTransaction()) {
        return;
    }
    socket->setProperty("taken", true);
    if (request != kComeForward) {
        socket->disconnectFromServer();
        return;
    }
    // Coming forward asks nothing of the user and runs no loop of events: the socket is the
    // same before and after.
    const QString open = m_handler ? m_handler() : QString();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << open;
    socket->write(bytes);
    socket->flush();
    socket->disconnectFromServer();
}

} // namespace marquell
