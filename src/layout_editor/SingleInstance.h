// One running editor per user: the first start holds a lock file and listens on a local socket,
// both named after the program in the user's runtime folder. A later start finds the lock held,
// asks the running editor to come forward and ends: it hands over no file, so nothing the running
// editor holds is re-opened or asked about. The running editor answers with the path of the
// layout it has open, so that the later start can tell whether its own file is the one shown.
// A later start that cannot reach the running editor, or gets no answer within the limit, gives
// up with a message; a signal that asks it to end ends the wait.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalSocket;

namespace marquell {

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    // What the running editor does for a later start: comes forward and names the layout it has
    // open (empty for a new one).
    using Handler = std::function<QString()>;

    // What a later start learnt: whether the running editor answered, and the layout it has
    // open; when it did not, why (for the user, UTF-8), and the signal that ended the wait (0:
    // none).
    struct Outcome {
        bool answered = false;
        QString openPath;
        QString failure;
        int signal = 0;
    };

    // How long a later start waits for the running editor's answer.
    static constexpr int kAnswerLimitMs = 30000;

    // folder: the user's runtime folder; name: the program's.
    CSingleInstance(const QString& folder, const QString& name, QObject* parent = nullptr);
    ~CSingleInstance() override;

    // Takes the lock and listens; false when another start holds the lock.
    bool Acquire();
    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    // From a later start: asks the running editor to come forward and waits for its answer, at
    // most answerLimitMs, or until SIGINT, SIGTERM or SIGHUP comes.
    Outcome PassOn(int answerLimitMs = kAnswerLimitMs) const;

    QString SocketPath() const { return m_socketPath; }

private:
    void OnConnection();
    void Take(QLocalSocket* socket);

    QString m_socketPath;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
    Handler m_handler;
};

} // namespace marquell
