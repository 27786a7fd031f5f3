// The bus witness as the program sees it: the program tembra-buswitness (witness/main.cpp),
// started for the program's connection before the program takes its name, watches the bus and
// notes each call sent to the program and each departure of its sender as they happen, in a
// process of its own: also while the program's own threads are held (long work, the process
// stopped) and the bus keeps the calls and the departures for it. When a sender left, the
// witness reports how long it stayed after its last call (BusWitnessReport.h); the service
// (AutomationBus.h) tells by that a sender that left at once from one that waited for its answer
// and gave up.
//
// The reports come in on the main thread; a report the service needs at once (the bus has told
// it that the sender left) is waited for. A witness that could not start, ended, or keeps a
// report back is given up on with a line on standard error: nothing tells then how long a sender
// stayed.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>

#include <map>
#include <optional>

namespace tembra {

class CBusWitness : public QObject {
    Q_OBJECT
public:
    // How long the witness may take to watch the bus after its start, and to report a departure
    // the bus has told the program of (it saw the departure before the program did).
    static constexpr int kReadyMs = 10000;
    static constexpr int kReportMs = 5000;
    // How long a report is kept for a call of its sender still to be read.
    static constexpr qint64 kKeepMs = 60000;

    CBusWitness();
    ~CBusWitness() override;
    CBusWitness(const CBusWitness&) = delete;
    CBusWitness& operator=(const CBusWitness&) = delete;

    // Starts the witness program for the connection of that unique name and waits until it
    // watches. False, told on standard error, when it could not.
    bool Start(const QString& program, const QString& uniqueName);
    bool Watching() const { return m_watching; }
    // How long the sender stayed on the bus after its last call to the program, in milliseconds,
    // as the witness saw it. The sender has left the bus: its report is waited for. Nothing
    // without a witness.
    std::optional<qint64> StayedAfterLastCall(const QString& sender);

private:
    void ReadReports();
    // Gives the witness up, saying why.
    void GiveUp(const char* why);

    QProcess m_process;
    bool m_watching = false;
    QElapsedTimer m_clock;
    struct Report {
        qint64 stayedMs = 0;
        qint64 readAt = 0;
    };
    std::map<QString, Report> m_reports;
};

} // namespace tembra
