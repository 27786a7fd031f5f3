/*
 * Implements CEndSignals with a self-pipe. The constructor makes a non-blocking pipe, installs
 * WriteSignal for each watched signal and watches the read end with a QSocketNotifier. OnReadable
 * drains the pipe and emits Received once per byte. The pipe ends are file-scope, so a second
 * object finds g_writeEnd set and installs nothing. The destructor puts the saved handlers back
 * and sets g_writeEnd to -1 before closing the ends.
 */
#include "platform/qt/EndSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tembra {

namespace {

// The pipe's ends; -1 while no watch is there. Only the writing end is read by the handler.
std::atomic<int> g_writeEnd = -1;
int g_readEnd = -1;

void WriteSignal(int signal) {
    // errno is saved and restored because write can change it in the middle of whatever call the
    // signal interrupted.
    const int saved = errno;
    const int fd = g_writeEnd.load();
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signal);
        // A full pipe already holds a signal the loop has not read: nothing is lost.
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    errno = saved;
}

} // namespace

const std::vector<int>& CEndSignals::Watched() {
    static const std::vector<int> watched = {SIGTERM, SIGHUP, SIGINT};
    return watched;
}

CEndSignals::CEndSignals(QObject* parent) : QObject(parent) {
    // Only one watch is allowed per process: a later object returns here with no notifier, and
    // IsWatching reports false.
    if (g_writeEnd.load() >= 0) {
        return;
    }
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    g_readEnd = ends[0];
    g_writeEnd = ends[1];
    m_notifier = std::make_unique<QSocketNotifier>(g_readEnd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &CEndSignals::OnReadable);
    for (const int signal : Watched()) {
        struct sigaction action {};
        action.sa_handler = WriteSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        struct sigaction previous {};
        if (::sigaction(signal, &action, &previous) == 0) {
            m_previous.emplace_back(signal, previous);
        }
    }
}

CEndSignals::~CEndSignals() {
    if (!m_notifier) {
        return;
    }
    for (const auto& [signal, previous] : m_previous) {
        ::sigaction(signal, &previous, nullptr);
    }
    m_notifier.reset();
    const int writeEnd = g_writeEnd.exchange(-1);
    ::close(writeEnd);
    ::close(g_readEnd);
    g_readEnd = -1;
}

void CEndSignals::OnReadable() {
    unsigned char number = 0;
    // The read end is non-blocking, so the loop ends when the pipe is empty instead of waiting
    // there.
    while (::read(g_readEnd, &number, 1) == 1) {
        emit Received(number);
    }
}

} // namespace tembra
