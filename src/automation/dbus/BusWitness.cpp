/*
 * Runs the witness child process and keeps its departure reports for the service. Start launches
 * it with the connection's unique name and accepts it only if its first line is the ready report
 * within kReadyMs. ReadReports runs whenever the child's output has data and before each lookup.
 * It turns each "left" line into a report keyed by sender and stamped with the read time, and
 * drops reports older than kKeepMs. StayedAfterLastCall takes one sender's report out, waiting up
 * to kReportMs for it. GiveUp clears m_watching and the reports, and from then on the reading and
 * lookup methods return at once.
 */
#include "automation/dbus/BusWitness.h"

#include "automation/dbus/BusWitnessReport.h"

#include <QByteArray>

#include <cstdio>
#include <string_view>

namespace tembra {

CBusWitness::CBusWitness() {
    m_clock.start();
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &CBusWitness::ReadReports);
    // GiveUp sets m_watching to false before it kills the child, so the finished signal that kill
    // raises does not give up a second time.
    connect(&m_process, &QProcess::finished, this, [this] {
        if (m_watching) {
            GiveUp("it ended");
        }
    });
}

CBusWitness::~CBusWitness() {
    // Cleared first, so the finished signal raised while the child is waited for below does not
    // call GiveUp and print a complaint.
    m_watching = false;
    if (m_process.state() != QProcess::NotRunning) {
        // Its input ends: it ends by itself.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(1000)) {
            m_process.kill();
            m_process.waitForFinished(1000);
        }
    }
}

bool CBusWitness::Start(const QString& program, const QString& uniqueName) {
    // Its complaints are the program's.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, {uniqueName});
    if (!m_process.waitForStarted(kReadyMs)) {
        std::fprintf(stderr,
                     "tembra: the bus witness %s did not start (%s): a call whose client gave "
                     "up waiting for it may still run\n",
                     qPrintable(program), qPrintable(m_process.errorString()));
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    // Waits for a whole line, for kReadyMs in all, or for the child to end. If it ended first,
    // readLine gives an empty line that fails the comparison below.
    while (!m_process.canReadLine() && waited.elapsed() < kReadyMs &&
           m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(static_cast<int>(kReadyMs - waited.elapsed()));
    }
    if (m_process.readLine().trimmed() !=
        QByteArray(BusWitnessReport::kReady.data(),
                   static_cast<qsizetype>(BusWitnessReport::kReady.size()))) {
        GiveUp("it did not watch the bus");
        return false;
    }
    m_watching = true;
    // Lines that arrived together with the ready line are read now, since no readyRead signal may
    // come for them.
    ReadReports();
    return true;
}

std::optional<qint64> CBusWitness::StayedAfterLastCall(const QString& sender) {
    QElapsedTimer waited;
    waited.start();
    while (m_watching) {
        ReadReports();
        const auto found = m_reports.find(sender);
        if (found != m_reports.end()) {
            const qint64 stayed = found->second.stayedMs;
            // Erased, so one report answers one departure of that sender.
            m_reports.erase(found);
            return stayed;
        }
        if (waited.elapsed() >= kReportMs) {
            GiveUp("it did not report a client that left");
            break;
        }
        m_process.waitForReadyRead(static_cast<int>(kReportMs - waited.elapsed()));
    }
    return std::nullopt;
}

void CBusWitness::ReadReports() {
    if (!m_watching) {
        return;
    }
    // Read once, so every line of this pass shares one readAt: a report read at 1000 ms is dropped
    // by the first pass after 61000 ms.
    const qint64 now = m_clock.elapsed();
    while (m_process.canReadLine()) {
        const QByteArray line = m_process.readLine().trimmed();
        if (const auto departure = BusWitnessReport::ParseLeft(
                std::string_view(line.constData(), static_cast<std::size_t>(line.size())))) {
            m_reports[QString::fromStdString(departure->sender)] = {departure->stayedMs, now};
        }
    }
    // A report nobody asked for is of a client whose calls were all served before it left.
    std::erase_if(m_reports,
                  [now](const auto& entry) { return now - entry.second.readAt > kKeepMs; });
}

void CBusWitness::GiveUp(const char* why) {
    m_watching = false;
    m_reports.clear();
    std::fprintf(stderr,
                 "tembra: the bus witness is given up (%s): a call whose client gave up waiting "
                 "for it may still run\n",
                 why);
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
    }
}

} // namespace tembra
