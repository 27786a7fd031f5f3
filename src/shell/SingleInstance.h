// One running Tembra per user: a lock file and a local socket named after the executable's base
// name, in the user's own runtime folder. The first process holds the lock for its life and
// listens; a later one finds the lock held and hands its command line over the socket: its
// working folder and its arguments. The running one does what they ask (brings itself to the
// front, opens the file, prints it) and answers with the exit status and the messages of the
// work, which the later start shows on its standard error and returns as its own status; a work
// that comes to ask the user something answers as soon as it does (the command was taken), not
// once the user has answered. A command that comes while one of the running one's dialogs is open
// and that can wait for the user (opening a chart: Hold says which) is taken at once: the later
// start is answered status 0 with a line saying so, and the command runs once no dialog is open
// any more, what it has to say then shown in the program's window. Any other (a print, whose
// status the later start returns) gets 30 seconds to be taken; then the later start gives up, and
// the command is not run. Taking it is agreed by both: the running one says it is about to run
// (or hold) the command, and does so only once the later start, still waiting, says go; a later
// start that gave up (or ended) says nothing, and its command is dropped.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

class QLocalSocket;

namespace tembra {

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    // The running instance's answer to a later start.
    struct Answer {
        int exitCode = 0;
        // The messages of the work (UTF-8 lines, their string-table ids first).
        QStringList messages;
    };
    // Sends the answer to the later start; only the first call of it counts.
    using Reply = std::function<void(const Answer& answer)>;
    // What the running instance does with a later start's arguments (file names as given, to
    // be read from its working folder): it replies as soon as it knows the answer, which may be
    // before its work ends. A handler that returns without replying answers status 0.
    using Handler = std::function<void(const QStringList& arguments, const QString& folder,
                                       const Reply& reply)>;

    // The lock "<name>.lock" and the socket "<name>.socket" in folder (one of the user's own).
    CSingleInstance(const QString& name, const QString& folder);
    ~CSingleInstance() override;

    // True when this is the only instance (it now holds the lock and listens); false when another
    // one runs.
    bool Acquire();
    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    // Whether a command (a later start's arguments) that comes while a dialog is open waits in
    // this instance for the dialogs to close; none: no command does.
    using Hold = std::function<bool(const QStringList& arguments)>;
    void SetHold(Hold hold) { m_hold = std::move(hold); }
    // The line a later start whose command is held shows.
    static const char* HeldMessage();
    // How long a later start waits for the running instance's answer.
    static constexpr int kAnswerLimitMs = 30000;
    // From a later start: hands the arguments to the running instance and waits for its answer,
    // at most answerLimitMs. Exit status 1 with a message when the running one could not be
    // reached or did not answer in time (it then does nothing of it).
    Answer PassOn(const QStringList& arguments, const QString& workingFolder,
                  int answerLimitMs = kAnswerLimitMs) const;

private:
    // A command taken while a dialog was open, run once none is.
    struct Held {
        QStringList arguments;
        QString folder;
    };

    void OnConnection();
    void Take(QLocalSocket* socket);
    // The held commands, in the order they came, each once no dialog is open.
    void RunHeld();

    QString m_socketPath;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
    Handler m_handler;
    Hold m_hold;
    std::deque<Held> m_held;
    bool m_heldWaiting = false;
};

} // namespace tembra
