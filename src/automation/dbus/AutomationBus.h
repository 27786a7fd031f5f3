// The program on the session bus: the well-known name org.tembra.Tembra, the application object
// /org/tembra/Tembra (interface org.tembra.Tembra.Application, NewDocument) and every chart a
// client made at /org/tembra/Tembra/Document/N (interface org.tembra.Tembra.Document: the
// automation members, arguments as variants, properties MaeYohaku, AtoYohaku, InsertLine).
//
// Calls are served one at a time in arrival order on the main thread: a call that comes while
// another is served (a member asking the user a question of its own) waits for it in a queue,
// and is never served inside the question's event loop; nor while the user is in a dialog of the
// program. Whether a call runs is its sender's doing, not the program's timing. A call sent with
// no reply expected always runs, in its turn, and is answered nothing. A call whose sender is
// still on the bus when its turn comes runs (one that has waited longer than a caller waits by
// default, the wait limit below the bus's 25 s, is answered org.tembra.Tembra.Error.NotRun at once
// instead, and not run later). A call whose sender has left the bus runs when the sender left at
// once after its last call (dbus-send without --print-reply, dbus-python's ignore_reply: nothing
// on the wire tells their calls from a waiting client's), however long a dialog or a hold kept
// it; it is dropped, unanswered, when the sender stayed kLeftAtOnceMs or more after its last call
// and left before the call was served: it waited for its answer and gave up (a gdbus whose time
// ran out). How long a sender stayed is timed as it happens by the bus witness (BusWitness.h), a
// process of its own, so a hold of the program's own threads (long work, the process stopped)
// does not hide it; without a witness nothing tells, and the call runs.
//
// The bus is the user's own: any client may call any chart, and a chart lives until a client
// closes it (DocClose, AppClose) or the user closes its window; a client leaving the bus closes
// nothing. A call shows no box and opens no dialog: what the member would show becomes the
// call's D-Bus error, org.tembra.Tembra.Error.Message<id> for a message of the string table (plain
// Message for a text of none) and org.tembra.Tembra.Error.Dialog for a dialog, with the text.
// Only the members' own questions (DocClose "2", a paper change's question about the layout) are
// put to the user, and only when one can be there. File paths must be absolute.
//
// A program started for clients ends when the clients close its last chart with DocClose or
// AppClose, once it has held no chart and no call has come for the quiet time (60 s), and when
// its bus is gone (the session ended): nobody can reach its charts then, and they go as AppClose
// takes them; a chart the user changed in its window stays, and the program with it. The program
// the user started never ends for a client: DocClose and AppClose close the clients' charts and
// nothing more. A client never closes a chart the user opened or saved (FileOpen closes only new
// charts nobody touched, as the user's own open does).
#pragma once

#include "automation/AutomationHost.h"
#include "automation/dbus/BusWitness.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace tembra {

class CAutomationCallUi;
class CTembraDocAutomation;
class IAutomationCharts;
class ISettingsChanges;

class CAutomationBus : public QDBusVirtualObject, private IAutomationHost {
    Q_OBJECT
public:
    static constexpr const char* kService = "org.tembra.Tembra";
    static constexpr const char* kRootPath = "/org/tembra/Tembra";
    static constexpr const char* kDocumentPath = "/org/tembra/Tembra/Document/";
    static constexpr const char* kAppInterface = "org.tembra.Tembra.Application";
    static constexpr const char* kDocInterface = "org.tembra.Tembra.Document";
    // The D-Bus errors of what a call would have shown.
    static constexpr const char* kMessageError = "org.tembra.Tembra.Error.Message";
    static constexpr const char* kDialogError = "org.tembra.Tembra.Error.Dialog";
    // The answer of a call given up on: it was not run, and will not be.
    static constexpr const char* kNotRunError = "org.tembra.Tembra.Error.NotRun";
    // How long a call may wait to be served: less than a caller waits for its answer by default.
    static constexpr int kWaitLimitMs = 20000;
    // A sender that left the bus within this time after its last call left at once: it was not
    // waiting for an answer (gdbus, the shortest waiter of the tools, waits a whole second).
    static constexpr qint64 kLeftAtOnceMs = 500;
    // How long a program started for clients waits, holding no chart, for the next call.
    static constexpr int kQuietMs = 60000;
    // How often a program started for clients looks whether its bus is still there.
    static constexpr int kBusWatchMs = 500;

    // forClients: the program was started to serve clients ("/Automation").
    CAutomationBus(IAutomationCharts& charts, ISettingsChanges& settings, bool forClients,
                   int quietMs = kQuietMs, int waitLimitMs = kWaitLimitMs);
    ~CAutomationBus() override;

    enum class StartResult { Started, NameTaken, NoBus };
    // Takes the name and exports the objects on the bus; the bus witness program (empty: none)
    // watches the calls from before the name is taken.
    StartResult Start(QDBusConnection bus, const QString& witness = {});
    // Whether the chart was made or opened over the bus (and is still open).
    bool IsClientChart(const CTembraDoc* doc) const;
    // A client's chart the user has not changed in its window: AppClose takes it unsaved.
    bool IsUntouchedClientChart(const CTembraDoc* doc) const;
    // The chart closed (its window, or a call): its path goes with it.
    void ChartClosed(const CTembraDoc* doc);
    // The calls that have come and wait for the one being served.
    std::size_t WaitingCalls() const { return m_calls.size(); }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private Q_SLOTS:
    // The bus's word of a name that changed hands: a sender that left has lost its unique name.
    void NameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    struct ClientChart {
        // Null once the chart closed while a call on it was served.
        CTembraDoc* doc = nullptr;
        std::unique_ptr<CTembraDocAutomation> automation;
        // The chart's count of changes when the last call on it ended, and whether a change
        // came between calls: the user's, in the chart's window.
        std::uint64_t changesAfterCall = 0;
        bool userChanged = false;
    };

    // A call that came and waits to be served, and when it was read (on m_clock).
    struct WaitingCall {
        QDBusMessage message;
        qint64 readAt = 0;
        // Nobody waits for its answer (it expects none, or its sender left at once): it runs
        // however long it waits.
        bool unattended = false;
    };

    void ServeNext();
    // Tells a caller still there whose call waited past the limit that it was not run (NotRun),
    // and drops the call.
    void DropGivenUpCalls();
    // Reads every departure the bus has told of so far: a call of the bus's own, whose answer
    // comes after them; then serves on.
    void Sync();
    // The sender has left the bus, after every call of its: its waiting calls run if it left at
    // once after its last call, and go, unanswered, if it stayed waiting.
    void SenderGone(const QString& sender);
    QDBusMessage Serve(const QDBusMessage& message);
    QDBusMessage ServeApplication(const QDBusMessage& message);
    QDBusMessage ServeChart(int number, const QDBusMessage& message);
    QDBusMessage ServeDocument(ClientChart& chart, const QDBusMessage& message);
    QDBusMessage ServeProperty(ClientChart& chart, const QDBusMessage& message);
    // The answer of a call that would have shown something, or none.
    QDBusMessage Refusal(const QDBusMessage& message) const;
    // Whether the user changed the chart in its window since it was made or last saved.
    bool UserChanged(const ClientChart& chart) const;
    // Runs the closes and hand-overs the served call asked for.
    void RunPendingCloses();
    // Whether a close asked for by the clients ends the program: nothing is left that a client
    // or the user holds.
    bool NothingHeld() const;
    // Gives up the name and the objects: a call made from now on starts a new program.
    void LeaveBus();
    // Leaves the bus and ends the program.
    void End();
    // A program started for clients: the quiet time runs from the last call while it holds no
    // chart.
    void WatchQuiet();
    void OnQuiet();
    // The bus connection is gone: the clients' charts go, and the program ends unless the user
    // holds a chart in it.
    void OnBusGone();
    // Marks the clients' charts to go as AppClose takes them; the user's changed ones become the
    // user's.
    void CloseClientCharts();

    // IAutomationHost, for the member being served.
    void CloseIdleDocuments(CTembraDoc& doc) override;
    bool CloseDocument(CTembraDoc& doc, int option) override;
    bool OtherDocumentsOpen(const CTembraDoc& doc) const override;
    void CloseApplication(CTembraDoc& doc) override;
    void BeginQuestion() override;
    void EndQuestion() override;

    IAutomationCharts& m_charts;
    ISettingsChanges& m_settings;
    bool m_forClients;
    int m_quietMs;
    int m_waitLimitMs;
    QDBusConnection m_bus;
    std::map<int, ClientChart> m_clientCharts;
    int m_nextNumber = 1;
    std::deque<WaitingCall> m_calls;
    bool m_serving = false;
    // The user interface of the call being served.
    CAutomationCallUi* m_callUi = nullptr;
    // What the served call asked for once its member has returned: charts to close, and charts
    // the user changed that become the user's.
    std::vector<CTembraDoc*> m_pendingCloses;
    std::vector<CTembraDoc*> m_pendingHandOvers;
    bool m_quitAsked = false;
    // The program has left the bus and is ending.
    bool m_ended = false;
    QTimer m_quiet;
    QTimer m_busWatch;
    QElapsedTimer m_sinceCall;
    // Looks again for the user's dialog to have closed.
    QTimer m_userBusy;
    CBusWitness m_witness;
    QElapsedTimer m_clock;
    // When the last sync that is done was begun (every departure the bus told of till then has
    // been read), and whether one is under way.
    qint64 m_syncedAt = std::numeric_limits<qint64>::min() / 2;
    bool m_syncing = false;
};

} // namespace tembra
