#include "document/files/LockFiles.h"

#include "model/DamagedFile.h"

#include "platform/SideFile.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "platform/Ui.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <mutex>
#include <pwd.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace tembra {

namespace {

namespace fs = std::filesystem;

constexpr UINT IDS_OWN_LOCK_RELEASED = 5073;
constexpr UINT IDS_LOCKED_BY = 5086;

// The host name part of an owner id holds at most this many bytes.
constexpr std::size_t kHostNameBytes = 15;

// How long a reader waits for a lock file that its maker has created but not yet filled (and
// flushed): one still short after that is damaged.
constexpr int kFillWaits = 200;
constexpr auto kFillWait = std::chrono::milliseconds(5);
// How long a maker tries to hold the lock it has just made while a reader tests it.
constexpr int kHoldTries = 200;

std::string LoginName() {
    if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_name) {
        return entry->pw_name;
    }
    for (const char* variable : {"USER", "LOGNAME"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            return value;
        }
    }
    return std::to_string(::geteuid());
}

std::string HostName() {
    std::array<char, 256> name{};
    if (::gethostname(name.data(), name.size() - 1) != 0) {
        return {};
    }
    return name.data();
}

// The file a lock was made as: a lock removed and made again by someone else is another file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{info.st_dev, info.st_ino};
}

std::optional<FileIdentity> OpenIdentity(int fd) {
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{info.st_dev, info.st_ino};
}

// The document file a path reaches, its links followed.
std::optional<FileIdentity> DocumentIdentity(const fs::path& document) {
    struct stat info {};
    if (::stat(document.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{info.st_dev, info.st_ino};
}

// Removes the file at path only while it is still the file of that identity.
void RemoveIfSame(const fs::path& path, FileIdentity identity) {
    if (IdentityOf(path) == identity) {
        ::unlink(path.c_str());
    }
}

void CloseIfOpen(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// Whether a running program holds the open file (its advisory lock), told without waiting and
// without keeping anything: a program that ends lets its holds go.
enum class Liveness { Held, Free, Unknown };

Liveness HolderOf(int fd) {
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
        return Liveness::Free;
    }
    return errno == EWOULDBLOCK ? Liveness::Held : Liveness::Unknown;
}

// Takes the hold of a file just made: a reader may be testing it that moment, and lets go at
// once. False where the file system keeps no holds (the lock then counts as held by whoever
// reads it, since its holder cannot be told).
bool TakeHold(int fd) {
    for (int attempt = 0; attempt < kHoldTries; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (errno != EWOULDBLOCK) {
            return false;
        }
        std::this_thread::sleep_for(kFillWait);
    }
    return false;
}

// The permissions of a lock for the document: its maker may write it, and whoever may read the
// document may read who holds it (a lock holds only a user and a host name), whatever the
// maker's umask. Nothing for a document still to be made: its lock takes the umask, as the file
// will, until the save has made it.
std::optional<mode_t> LockModeFor(const fs::path& document) {
    struct stat info {};
    if (::stat(document.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return static_cast<mode_t>(S_IRUSR | S_IWUSR | (info.st_mode & (S_IRGRP | S_IROTH)));
}

// Whether a file of that owner is this user's: only this user's own lock, or what stands in its
// place, is ever this user's to replace or take over.
bool OwnFile(uid_t owner) {
    return owner == ::geteuid();
}

// The document file opened to be held, or -1 where no regular file stands under the name (yet).
int OpenDocumentToHold(const fs::path& document) {
    const int fd = ::open(document.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The locks this program made, by lock path: for which owner, the lock file itself (kept open
// and held, so that its device and inode name no other file while it is remembered, and that
// others can tell it is live) and the document file it was taken for (held, so that its other
// names meet it). What the lock file holds does not matter to its maker: a lock it made is its
// own to release, whatever its bytes became.
class MadeLocks {
public:
    ~MadeLocks() {
        for (auto& entry : m_locks) {
            Close(entry.second);
        }
    }
    void Add(const fs::path& lock, const std::string& owner, int fd, const fs::path& document) {
        std::lock_guard guard(m_mutex);
        Drop(lock.string());
        m_locks[lock.string()] = Entry{owner, fd, document, -1};
    }
    // Whether owner made the lock that stands at the path now.
    bool Made(const fs::path& lock, const std::string& owner) const {
        const std::optional<FileIdentity> now = IdentityOf(lock);
        std::lock_guard guard(m_mutex);
        const auto found = m_locks.find(lock.string());
        return now && found != m_locks.end() && found->second.owner == owner &&
               OpenIdentity(found->second.fd) == *now;
    }
    // Whether owner holds, under another lock than lock and except, a document that is the same
    // file as document now: a second name of it (a hard link), which the lock's name cannot tell.
    bool HoldsSameFile(const fs::path& document, const fs::path& lock, const std::string& owner,
                       const fs::path& except) const {
        const std::optional<FileIdentity> wanted = DocumentIdentity(document);
        if (!wanted) {
            return false;
        }
        std::lock_guard guard(m_mutex);
        for (const auto& [made, entry] : m_locks) {
            if (made != lock.string() && made != except.string() && entry.owner == owner &&
                (DocumentIdentity(entry.document) == wanted ||
                 OpenIdentity(entry.documentFd) == wanted)) {
                return true;
            }
        }
        return false;
    }
    // Whether this program holds the document file path reaches, under any lock.
    bool HoldsFile(const fs::path& document) const {
        const std::optional<FileIdentity> wanted = DocumentIdentity(document);
        std::lock_guard guard(m_mutex);
        for (const auto& [made, entry] : m_locks) {
            if (wanted && OpenIdentity(entry.documentFd) == wanted) {
                return true;
            }
        }
        return false;
    }
    // A second descriptor of the document file the lock holds, sharing its hold, when it is the
    // file path reaches now; -1 otherwise.
    int ShareDocumentHold(const fs::path& lock, const std::string& owner,
                          const fs::path& document) const {
        const std::optional<FileIdentity> wanted = DocumentIdentity(document);
        std::lock_guard guard(m_mutex);
        const auto found = m_locks.find(lock.string());
        if (!wanted || found == m_locks.end() || found->second.owner != owner ||
            OpenIdentity(found->second.documentFd) != wanted) {
            return -1;
        }
        return ::fcntl(found->second.documentFd, F_DUPFD_CLOEXEC, 0);
    }
    // The document file the lock holds becomes fd (its hold already taken), or none for -1.
    void SetDocumentHold(const fs::path& lock, const std::string& owner, int fd) {
        std::lock_guard guard(m_mutex);
        const auto found = m_locks.find(lock.string());
        if (found == m_locks.end() || found->second.owner != owner) {
            CloseIfOpen(fd);
            return;
        }
        CloseIfOpen(found->second.documentFd);
        found->second.documentFd = fd;
    }
    // Whether the lock of the owner holds the document file path reaches now.
    bool HoldsDocument(const fs::path& lock, const std::string& owner,
                       const fs::path& document) const {
        const std::optional<FileIdentity> wanted = DocumentIdentity(document);
        std::lock_guard guard(m_mutex);
        const auto found = m_locks.find(lock.string());
        return wanted && found != m_locks.end() && found->second.owner == owner &&
               OpenIdentity(found->second.documentFd) == wanted;
    }
    bool Has(const fs::path& lock, const std::string& owner) const {
        std::lock_guard guard(m_mutex);
        const auto found = m_locks.find(lock.string());
        return found != m_locks.end() && found->second.owner == owner;
    }
    // Removes every lock the owner made that is still its file, and forgets them.
    void ReleaseAll(const std::string& owner) {
        std::lock_guard guard(m_mutex);
        for (auto it = m_locks.begin(); it != m_locks.end();) {
            if (it->second.owner != owner) {
                ++it;
                continue;
            }
            if (const std::optional<FileIdentity> made = OpenIdentity(it->second.fd)) {
                RemoveIfSame(it->first, *made);
            }
            Close(it->second);
            it = m_locks.erase(it);
        }
    }
    // The lock the owner made for the document is readable as the document is now.
    void ShareReadability(const fs::path& lock, const std::string& owner,
                          const fs::path& document) {
        const std::optional<mode_t> mode = LockModeFor(document);
        std::lock_guard guard(m_mutex);
        const auto found = m_locks.find(lock.string());
        if (mode && found != m_locks.end() && found->second.owner == owner) {
            static_cast<void>(::fchmod(found->second.fd, *mode));
        }
    }
    // The owner no longer holds the lock: its files are let go.
    void Forget(const fs::path& lock, const std::string& owner) {
        std::lock_guard guard(m_mutex);
        if (const auto found = m_locks.find(lock.string());
            found != m_locks.end() && found->second.owner == owner) {
            Drop(lock.string());
        }
    }

private:
    struct Entry {
        std::string owner;
        int fd = -1;
        fs::path document; // the file the lock was taken for
        int documentFd = -1;
    };
    static void Close(Entry& entry) {
        CloseIfOpen(entry.fd);
        CloseIfOpen(entry.documentFd);
    }
    void Drop(const std::string& lock) {
        if (const auto found = m_locks.find(lock); found != m_locks.end()) {
            Close(found->second);
            m_locks.erase(found);
        }
    }

    mutable std::mutex m_mutex;
    std::map<std::string, Entry> m_locks;
};

MadeLocks& Made() {
    static MadeLocks locks;
    return locks;
}

// What reading a lock file found.
struct LockFound {
    enum class State {
        Read,       // its bytes (at most a lock's size), and whether a program holds it
        Gone,       // no file stands there (any more)
        Unreadable, // a file stands there that this user cannot read
        NotAFile,   // something stands there that is no regular file (kind)
    };
    State state = State::Gone;
    std::string bytes;
    Liveness holder = Liveness::Unknown;
    FileKind kind = FileKind::Missing;
    // The user the file belongs to (Read).
    uid_t fileOwner = 0;
};

// Reads the bytes of a lock file, at most a lock's size and one byte more (which tells a longer
// file), and whether its maker still holds it; a file still shorter than a lock is waited for a
// little (its maker may be writing it). Nothing under the lock's name is opened in a way that
// waits, or followed.
LockFound ReadLock(const fs::path& lock) {
    LockFound found;
    for (int wait = 0;; ++wait) {
        errno = 0;
        const int fd = OpenSideFile(lock, O_RDONLY, &found.kind);
        if (fd < 0) {
            if (errno == ENOENT) {
                found.state = LockFound::State::Gone;
            } else if (found.kind == FileKind::Regular || found.kind == FileKind::Missing) {
                found.state = LockFound::State::Unreadable;
            } else {
                found.state = LockFound::State::NotAFile;
            }
            return found;
        }
        constexpr std::size_t kWanted = kLockFileSize + 1;
        found.bytes.assign(kWanted, '\0');
        std::size_t done = 0;
        bool failed = false;
        while (done < kWanted) {
            const ssize_t n = ::read(fd, found.bytes.data() + done, kWanted - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                failed = true;
            }
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        found.bytes.resize(done);
        if (failed) {
            ::close(fd);
            found.state = LockFound::State::Unreadable;
            return found;
        }
        if (done >= kLockFileSize || wait == kFillWaits) {
            // A maker holds its lock before it writes it: whole, it tells.
            found.holder = HolderOf(fd);
            struct stat info {};
            found.fileOwner = ::fstat(fd, &info) == 0 ? info.st_uid : static_cast<uid_t>(-1);
            ::close(fd);
            found.state = LockFound::State::Read;
            return found;
        }
        ::close(fd);
        std::this_thread::sleep_for(kFillWait);
    }
}

// The owner a lock's bytes name: the text up to the first zero. Nothing for a lock that names
// no one: shorter than a lock, or empty (its maker's write failed).
std::optional<std::string> LockOwner(const std::string& bytes) {
    std::string owner = bytes.substr(0, bytes.find('\0'));
    if (bytes.size() < kLockFileSize || owner.empty()) {
        return std::nullopt;
    }
    return owner;
}

// Whether a character of an owner id is one a name is written with: printable CP932, no
// control character.
bool PrintableAt(std::string_view text, std::size_t pos, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (length == 1) {
        return (byte(pos) >= 0x20 && byte(pos) <= 0x7E) || (byte(pos) >= 0xA1 && byte(pos) <= 0xDF);
    }
    const unsigned char trail = byte(pos + 1);
    return length == 2 && pos + 1 < text.size() && trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
}

// Whether the bytes are a lock as this program writes one: exactly a lock's size, an owner id
// of printable characters ("user [host]", cut at the lock's size), then zero bytes to the end.
// Anything else under the lock's name was not written by a program of this kind: its text names
// nobody, and is never shown as a holder's name.
bool InLockForm(const std::string& bytes) {
    if (bytes.size() != kLockFileSize) {
        return false;
    }
    const std::string_view text(bytes.data(), std::min(bytes.find('\0'), bytes.size()));
    if (bytes.find_first_not_of('\0', text.size()) != std::string::npos) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); i += Sjis::CharLength(text, i)) {
        if (!PrintableAt(text, i, Sjis::CharLength(text, i))) {
            return false;
        }
    }
    return !text.empty();
}

// Whether the lock file names the owner (as stored: at most a lock's size) and no running
// program holds it: left by a run of the owner's that ended.
bool StaleLockOf(const fs::path& lock, const std::string& ownStored) {
    const LockFound found = ReadLock(lock);
    return found.state == LockFound::State::Read && OwnFile(found.fileOwner) &&
           InLockForm(found.bytes) && LockOwner(found.bytes) == ownStored &&
           found.holder == Liveness::Free;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

enum class Creation {
    Made,    // the lock is this owner's, on the disk
    Exists,  // a lock stands there already
    Refused, // no lock could be made: none is left
};

// Creates the lock exclusively with the owner's 80 bytes, held before they are written. A lock
// whose bytes cannot be written or flushed is removed at once: an empty lock would name no one,
// and keep every later opener, its maker too, from writing.
// Why a refused lock could not be made goes to error (an errno).
Creation CreateLock(const fs::path& lock, const std::string& owner, const fs::path& document,
                    int& error) {
    const int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return error == EEXIST ? Creation::Exists : Creation::Refused;
    }
    std::string bytes = owner.substr(0, kLockFileSize);
    bytes.resize(kLockFileSize, '\0');
    struct stat made {};
    const std::optional<mode_t> mode = LockModeFor(document);
    if (::fstat(fd, &made) != 0 || (mode && ::fchmod(fd, *mode) != 0)) {
        error = errno;
        ::close(fd);
        ::unlink(lock.c_str());
        return Creation::Refused;
    }
    TakeHold(fd);
    errno = 0;
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        // A write that took no byte and said nothing ran out of room as well.
        error = errno != 0 ? errno : ENOSPC;
        RemoveIfSame(lock, FileIdentity{made.st_dev, made.st_ino});
        ::close(fd);
        return Creation::Refused;
    }
    Made().Add(lock, owner, fd, document);
    return Creation::Made;
}

// Takes over a lock naming the owner that no program holds: it is held from now on, and stays
// as it is (it names this owner). False when another program took it meanwhile.
bool TakeOverLock(const fs::path& lock, const std::string& owner, const fs::path& document) {
    int fd = OpenSideFile(lock, O_WRONLY);
    if (fd < 0) {
        fd = OpenSideFile(lock, O_RDONLY);
    }
    if (fd < 0) {
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || OpenIdentity(fd) != IdentityOf(lock)) {
        ::close(fd);
        return false;
    }
    Made().Add(lock, owner, fd, document);
    return true;
}

// The owner named by the lock of another name of the document's file in its folder (a hard link
// whose chart holds the file), or kUnknownLockHolder.
std::string HolderOfFile(const fs::path& document) {
    const std::optional<FileIdentity> wanted = DocumentIdentity(document);
    std::error_code error;
    const fs::path real = fs::weakly_canonical(document, error);
    fs::directory_iterator it(real.parent_path(), error);
    for (; wanted && !error && it != fs::directory_iterator(); it.increment(error)) {
        if (it->path() == real || IdentityOf(it->path()) != wanted) {
            continue;
        }
        const LockFound found = ReadLock(LockFilePath(it->path()));
        if (found.state == LockFound::State::Read && InLockForm(found.bytes)) {
            if (const std::optional<std::string> owner = LockOwner(found.bytes)) {
                return *owner;
            }
        }
    }
    return Sjis::FromUtf8(kUnknownLockHolder);
}

// Holds the document file for the lock just made or taken over. False when a program holds the
// file under another name: the lock goes again.
bool HoldDocumentFor(const fs::path& lock, const std::string& owner, const fs::path& document,
                     const std::string& movingFrom) {
    // A Save As onto another name of the chart's own file: the hold it has is shared.
    if (!movingFrom.empty()) {
        if (const int shared = Made().ShareDocumentHold(LockFilePath(movingFrom), owner, document);
            shared >= 0) {
            Made().SetDocumentHold(lock, owner, shared);
            return true;
        }
    }
    const int fd = OpenDocumentToHold(document);
    if (fd < 0) {
        return true; // a file still to be made: held once it is saved
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        Made().SetDocumentHold(lock, owner, fd);
        return true;
    }
    const bool heldElsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return !heldElsewhere;
}

// The message that the document is in use by holder.
void ReportLockedBy(const LockHolder& holder) {
    Ui().MessageBox(LockedByText(holder), MB_OK | MB_ICONEXCLAMATION, IDS_LOCKED_BY);
}

LockHolder UnknownHolder(FileKind kind = FileKind::Regular) {
    return LockHolder{Sjis::FromUtf8(kUnknownLockHolder), false,
                      Sjis::FromUtf8(FileKindName(kind))};
}

} // namespace

fs::path LockFilePath(const fs::path& document) {
    // The file a symbolic link (or a linked folder) leads to is the one locked, beside it, so
    // that every name of it meets the one lock.
    std::error_code ec;
    fs::path lock = fs::weakly_canonical(document, ec);
    if (ec || lock.empty()) {
        lock = document;
    }
    lock.replace_extension(".$$$");
    return lock;
}

std::string BuildLockOwnerId(std::string_view user, std::string_view host) {
    const std::string name = Sjis::FromUtf8(user);
    const std::string computer =
        host.empty() ? name : Sjis::Cut(Sjis::FromUtf8(host), kHostNameBytes);
    return name + " [" + computer + "]";
}

std::string CurrentLockOwnerId() {
    return BuildLockOwnerId(LoginName(), HostName());
}

std::optional<bool> IsOnRemovableDevice(const fs::path& path, const fs::path& sysRoot) {
    // The nearest folder that exists tells the device (a document about to be created has none
    // of its own yet).
    std::error_code ec;
    fs::path probe = path;
    struct stat info {};
    while (::stat(probe.c_str(), &info) != 0) {
        if (!probe.has_parent_path() || probe.parent_path() == probe) {
            return std::nullopt;
        }
        probe = probe.parent_path();
    }
    const fs::path device =
        sysRoot / "dev" / "block" /
        (std::to_string(major(info.st_dev)) + ":" + std::to_string(minor(info.st_dev)));
    // A partition carries no mark of its own: the disk that holds it does.
    for (const fs::path& mark : {device / "removable", device / ".." / "removable"}) {
        std::ifstream in(mark);
        int value = 0;
        if (in >> value) {
            return value != 0;
        }
    }
    return std::nullopt;
}

std::optional<LockHolder> LockHolderOtherThan(const std::string& path, const std::string& owner,
                                              const fs::path& sysRoot) {
    if (path.empty()) {
        return std::nullopt;
    }
    const fs::path lock = LockFilePath(path);
    if (IsOnRemovableDevice(lock.parent_path(), sysRoot).value_or(false) ||
        Made().Made(lock, owner)) {
        return std::nullopt;
    }
    const std::string ownStored = owner.substr(0, kLockFileSize);
    const LockFound found = ReadLock(lock);
    switch (found.state) {
    case LockFound::State::Gone: {
        // No lock under this name: the file may still be held under another one.
        if (Made().HoldsFile(path)) {
            return std::nullopt;
        }
        const int fd = OpenDocumentToHold(path);
        if (fd < 0) {
            return std::nullopt;
        }
        const Liveness holder = HolderOf(fd);
        ::close(fd);
        if (holder != Liveness::Held) {
            return std::nullopt;
        }
        std::string other = HolderOfFile(path);
        const bool own = other == ownStored;
        return LockHolder{std::move(other), own, {}};
    }
    case LockFound::State::Unreadable:
        return UnknownHolder();
    case LockFound::State::NotAFile:
        return UnknownHolder(found.kind);
    case LockFound::State::Read:
        break;
    }
    std::optional<std::string> stored = LockOwner(found.bytes);
    if (!OwnFile(found.fileOwner) && (!stored || *stored == ownStored)) {
        // Another user's file that names no one, or names this owner: not a lock this user made,
        // and not one to take; who put it there cannot be told.
        return UnknownHolder();
    }
    if (!stored) {
        return std::nullopt;
    }
    if (!InLockForm(found.bytes)) {
        // Text no program of this kind wrote: whoever put it there holds the document, unnamed.
        return UnknownHolder();
    }
    if (*stored != ownStored) {
        return LockHolder{std::move(*stored), false, {}};
    }
    // This owner's own lock: another program of the user's while one holds it, else left over.
    if (found.holder == Liveness::Free) {
        return std::nullopt;
    }
    return LockHolder{std::move(*stored), true, {}};
}

std::string LockedByText(const LockHolder& holder) {
    std::string text = FormatString(LoadString(IDS_LOCKED_BY), {holder.owner});
    if (holder.ownElsewhere) {
        text +=
            "\n" + Sjis::FromUtf8("あなた自身の別のログインまたは別のプログラムで開かれています。");
    }
    if (!holder.notAFile.empty()) {
        text += "\n" + FormatString(Sjis::FromUtf8("ロックファイルの場所にあるのは、通常のファイル"
                                                   "ではなく%1です。"),
                                    {holder.notAFile});
    }
    return text;
}

int LockDocumentFileAs(const std::string& path, int mode, const std::string& owner,
                       const fs::path& sysRoot, const std::string& movingFrom, int* notMade) {
    if (path.empty()) {
        return 1;
    }
    const fs::path lock = LockFilePath(path);
    // The file holds at most 80 bytes of the id: that is what a lock of this owner reads back.
    const std::string ownStored = owner.substr(0, kLockFileSize);
    const bool removable = IsOnRemovableDevice(lock.parent_path(), sysRoot).value_or(false);
    std::error_code ec;
    if (mode == 0 || removable) {
        // A lock found beside a document on a removable device goes whoever made it; elsewhere
        // only this owner's own lock is released (one it made, or one that names it and that no
        // program holds), never one another user or another program of this user holds.
        if (fs::exists(fs::symlink_status(lock, ec)) &&
            (removable || Made().Made(lock, owner) || StaleLockOf(lock, ownStored))) {
            fs::remove(lock, ec);
        }
        Made().Forget(lock, owner);
        return 1;
    }
    const fs::path moving = movingFrom.empty() ? fs::path() : LockFilePath(movingFrom);
    if (Made().HoldsSameFile(path, lock, owner, moving)) {
        // A second name of a chart this program has open (a hard link): that window edits the
        // file, as for a second window on its own name.
        ReportLockedBy(LockHolder{ownStored, false, {}});
        return 0;
    }
    // Made or taken over: the document file is held too, unless a program holds it under
    // another name, which keeps it.
    const auto holdDocument = [&]() {
        if (HoldDocumentFor(lock, owner, path, movingFrom)) {
            return 1;
        }
        if (const std::optional<FileIdentity> made = IdentityOf(lock);
            made && Made().Made(lock, owner)) {
            RemoveIfSame(lock, *made);
        }
        Made().Forget(lock, owner);
        std::string holder = HolderOfFile(path);
        const bool own = holder == ownStored;
        ReportLockedBy(LockHolder{std::move(holder), own, {}});
        return 0;
    };
    // A lock that goes between the create and the read is tried again; one that keeps coming
    // and going does not stop the caller.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int error = 0;
        switch (CreateLock(lock, owner, path, error)) {
        case Creation::Made:
            return holdDocument();
        case Creation::Refused:
            // A lock that cannot be made does not stop the caller; it learns why.
            if (notMade != nullptr) {
                *notMade = error;
            }
            return 1;
        case Creation::Exists:
            break;
        }
        if (Made().Made(lock, owner)) {
            // The lock this program took for a chart it still has open (the chart itself, or
            // one read from a file that shares its lock): that window edits the file, and its
            // lock is not this opener's to take over, nor, later, to release.
            ReportLockedBy(LockHolder{ownStored, false, {}});
            return 0;
        }
        const LockFound found = ReadLock(lock);
        switch (found.state) {
        case LockFound::State::Gone:
            continue;
        case LockFound::State::Unreadable:
            // Someone holds the document whose lock this user may not read (a lock made under
            // a strict umask): whoever it is, the document is theirs.
            ReportLockedBy(UnknownHolder());
            return 0;
        case LockFound::State::NotAFile:
            // Something no program of this kind makes stands in the lock's place: who put it
            // there cannot be told, and it is not this opener's to remove.
            ReportLockedBy(UnknownHolder(found.kind));
            return 0;
        case LockFound::State::Read:
            break;
        }
        const std::optional<std::string> stored = LockOwner(found.bytes);
        if (!OwnFile(found.fileOwner) && (!stored || *stored == ownStored)) {
            // Another user's file under the lock's name that names no one (or names this owner)
            // is not this user's to remove or take over: whoever put it there holds the document.
            ReportLockedBy(UnknownHolder());
            return 0;
        }
        if (!stored) {
            // This user's lock that names no one is no one's: it is reported and replaced.
            Ui().MessageBox(LoadString(IDS_FILE_DAMAGED) + "\n" + Sjis::FromUtf8(lock.string()),
                            MB_OK | MB_ICONEXCLAMATION, IDS_FILE_DAMAGED);
            if (!fs::remove(lock, ec) && ec) {
                // One this owner may not remove does not stop it either.
                return 1;
            }
            continue;
        }
        if (!InLockForm(found.bytes)) {
            // Text no program of this kind wrote stands in the lock's place: it is kept, and who
            // put it there cannot be told.
            ReportLockedBy(UnknownHolder());
            return 0;
        }
        if (*stored != ownStored) {
            ReportLockedBy(LockHolder{*stored, false, {}});
            return 0;
        }
        // This owner's lock. Held by a running program (another login of the user's, another
        // program), or where that cannot be told, the document is in use there; left by a run
        // that ended, it is taken over.
        if (found.holder != Liveness::Free || !TakeOverLock(lock, owner, path)) {
            ReportLockedBy(LockHolder{ownStored, true, {}});
            return 0;
        }
        AfxMessageBox(IDS_OWN_LOCK_RELEASED, MB_OK | MB_ICONINFORMATION);
        return holdDocument();
    }
    return 1;
}

void HoldSavedDocument(const std::string& path, const std::string& owner) {
    const fs::path lock = LockFilePath(path);
    if (!Made().Has(lock, owner)) {
        return;
    }
    // A lock taken before its file was made is readable as the file now is.
    Made().ShareReadability(lock, owner, path);
    if (Made().HoldsDocument(lock, owner, path)) {
        return;
    }
    const int fd = OpenDocumentToHold(path);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        Made().SetDocumentHold(lock, owner, fd);
    } else if (fd >= 0) {
        ::close(fd);
    }
}

void ReleaseLocksMadeBy(const std::string& owner) {
    Made().ReleaseAll(owner);
}

} // namespace tembra
