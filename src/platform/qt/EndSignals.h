// The signals that ask a program to end (SIGTERM of a logout or a kill, SIGHUP of a closed
// terminal, SIGINT of Ctrl+C) turned into a Qt signal of the event loop, so that the program ends
// as it decides instead of where the signal found it: the handler only writes the signal's number
// into a pipe, whose reading end the event loop watches.
//
// One watch a process at a time; it puts the handlers it found back when it goes.
#pragma once

#include <QObject>

#include <csignal>
#include <memory>
#include <utility>
#include <vector>

class QSocketNotifier;

namespace tembra {

class CEndSignals : public QObject {
    Q_OBJECT
public:
    explicit CEndSignals(QObject* parent = nullptr);
    ~CEndSignals() override;

    // Whether the handlers are in place (a pipe could be made, and no other watch is there).
    bool IsWatching() const { return m_notifier != nullptr; }

    // The signals watched.
    static const std::vector<int>& Watched();

signals:
    // One of the watched signals came (its number); delivered by the event loop.
    void Received(int signal);

private:
    void OnReadable();

    std::unique_ptr<QSocketNotifier> m_notifier;
    std::vector<std::pair<int, struct sigaction>> m_previous;
};

} // namespace tembra
