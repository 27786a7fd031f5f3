// Paths that name no regular file, as a user or a hostile client may hand them to the program: a
// FIFO nobody writes to (an open of it for reading waits for a writer for good), a listening
// socket, and a device (the null device, which reads as empty for ever). And a watchdog that frees
// whatever waits on the FIFO after a generous ceiling, so that a test of a wait that should not
// happen fails instead of hanging.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tembra::test {

struct SpecialFile {
    const char* kind; // "FIFO", "socket", "device"
    std::filesystem::path path;
    // The reason the open names (UTF-8), as the document's open gives it.
    const char* reason;
};

// A FIFO and a socket named <stem>-fifo<ext> and <stem>-socket<ext> in folder (kept until the
// folder goes), and /dev/null.
std::vector<SpecialFile> MakeSpecialFiles(const std::filesystem::path& folder,
                                          const std::string& stem, const std::string& ext);

// While it lives, frees whatever waits to open the FIFO once the ceiling has passed (it opens the
// FIFO for writing and closes it again). Released() says whether that was needed.
class FifoWatchdog {
public:
    explicit FifoWatchdog(std::filesystem::path fifo,
                          std::chrono::milliseconds ceiling = std::chrono::seconds(30));
    ~FifoWatchdog();
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    // Stops the watch; true when something had waited past the ceiling.
    bool Released();

private:
    std::filesystem::path m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopped = false;
    bool m_released = false;
    std::thread m_thread;
};

} // namespace tembra::test
