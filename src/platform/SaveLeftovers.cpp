#include "platform/SaveLeftovers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <string>
#include <system_error>

namespace tembra {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLeftoverMark = ".tembra-";
constexpr std::string_view kLeftoverSuffix = ".tmp";
constexpr std::size_t kLeftoverRandomDigits = 16;
// The names the two programs run under.
constexpr std::string_view kWriterProgramNames[] = {"tembra", "marquell"};

bool IsProgramName(std::string_view name) {
    for (const std::string_view program : kWriterProgramNames) {
        if (name == program) {
            return true;
        }
    }
    return false;
}

bool IsLowerHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Whether path is a regular file (not a link) of this user.
bool IsOwnRegularFile(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_uid == ::geteuid();
}

} // namespace

std::optional<pid_t> TemporaryWriter(std::string_view name) {
    if (!name.starts_with('.') || !name.ends_with(kLeftoverSuffix)) {
        return std::nullopt;
    }
    const std::size_t mark = name.rfind(kLeftoverMark);
    // The target's name stands between the leading dot and the mark.
    if (mark == std::string_view::npos || mark < 2) {
        return std::nullopt;
    }
    const std::string_view rest =
        name.substr(mark + kLeftoverMark.size(),
                    name.size() - mark - kLeftoverMark.size() - kLeftoverSuffix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 10 ||
        rest.size() != dash + 1 + kLeftoverRandomDigits) {
        return std::nullopt;
    }
    long long pid = 0;
    for (const char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        pid = pid * 10 + (c - '0');
    }
    for (const char c : rest.substr(dash + 1)) {
        if (!IsLowerHexDigit(c)) {
            return std::nullopt;
        }
    }
    if (pid <= 0 || pid > 0x7FFFFFFF) {
        return std::nullopt;
    }
    return static_cast<pid_t>(pid);
}

bool MayStillBeWriting(pid_t pid) {
    if (pid == ::getpid()) {
        return true;
    }
    if (::kill(pid, 0) != 0) {
        return errno != ESRCH; // EPERM: another user's process, which may be a writer
    }
    const std::string proc = "/proc/" + std::to_string(pid);
    std::error_code error;
    std::string exe = fs::read_symlink(proc + "/exe", error).string();
    if (!error) {
        // A program replaced on the disk while it runs (an update) is still the program.
        constexpr std::string_view kDeleted = " (deleted)";
        if (exe.ends_with(kDeleted)) {
            exe.resize(exe.size() - kDeleted.size());
        }
        std::error_code own;
        static const std::string self = fs::read_symlink("/proc/self/exe", own).string();
        return exe == self || IsProgramName(fs::path(exe).filename().string());
    }
    if (error == std::errc::permission_denied) {
        return true;
    }
    // A process whose program cannot be read (a zombie, or one ending meanwhile) is told by its
    // name.
    std::ifstream comm(proc + "/comm");
    std::string name;
    return std::getline(comm, name) && IsProgramName(name);
}

void RemoveLeftoverTemporaries(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::optional<pid_t> writer = TemporaryWriter(it->path().filename().string());
        if (!writer || !IsOwnRegularFile(it->path()) || MayStillBeWriting(*writer)) {
            continue;
        }
        ::unlink(it->path().c_str());
    }
}

void RemoveLeftoverFile(const fs::path& path) {
    if (IsOwnRegularFile(path)) {
        ::unlink(path.c_str());
    }
}

} // namespace tembra
