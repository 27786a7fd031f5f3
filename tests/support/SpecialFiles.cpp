/*
 * Creates a FIFO and a bound Unix socket (each left out where the system refuses it) and lists
 * /dev/null. The watchdog's thread, past its ceiling, keeps opening the FIFO for writing until
 * stopped; Released stops and joins it, and the destructor calls Released.
 */
#include "support/SpecialFiles.h"

#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tembra::test {

namespace fs = std::filesystem;

std::vector<SpecialFile> MakeSpecialFiles(const fs::path& folder, const std::string& stem,
                                          const std::string& ext) {
    std::vector<SpecialFile> files;
    const fs::path fifo = folder / (stem + "-fifo" + ext);
    if (::mkfifo(fifo.c_str(), 0666) == 0) {
        files.push_back({"FIFO", fifo, "通常のファイルではなく、名前付きパイプ（FIFO）です。"});
    }
    // A socket stays on disk after its descriptor is closed; nobody listens on it then, which
    // changes nothing for an open.
    const fs::path socket = folder / (stem + "-socket" + ext);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must fit sun_path with its closing zero; a longer one is not bound and no socket is
    // listed.
    if (fd >= 0 && socket.string().size() < sizeof address.sun_path) {
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            files.push_back({"socket", socket, "通常のファイルではなく、ソケットです。"});
        }
    }
    if (fd >= 0) {
        ::close(fd);
    }
    files.push_back({"device", "/dev/null", "通常のファイルではなく、デバイスです。"});
    return files;
}

FifoWatchdog::FifoWatchdog(fs::path fifo, std::chrono::milliseconds ceiling)
    : m_fifo(std::move(fifo)) {
    m_thread = std::thread([this, ceiling] {
        std::unique_lock lock(m_mutex);
        // Returns true when stopped before the ceiling: nothing waited long enough, so the FIFO is
        // never opened.
        if (m_stop.wait_for(lock, ceiling, [this] { return m_stopped; })) {
            return;
        }
        // Whatever waits in the FIFO's open is its reader: a writer's open wakes it.
        while (!m_stopped) {
            // With O_NONBLOCK and no reader, the open fails at once instead of blocking, so the
            // loop retries every 50 ms.
            const int fd = ::open(m_fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                m_released = true;
            }
            m_stop.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_stopped; });
        }
    });
}

FifoWatchdog::~FifoWatchdog() {
    Released();
}

bool FifoWatchdog::Released() {
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_stop.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    return m_released;
}

} // namespace tembra::test
