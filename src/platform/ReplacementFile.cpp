#include "platform/ReplacementFile.h"

#include "platform/ByteOrder.h"
#include "platform/SaveLeftovers.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tembra {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMark = ".tembra-";
constexpr std::string_view kSuffix = ".tmp";
constexpr int kNameTries = 16;

CReplacementFile::StepHook& Hook() {
    static CReplacementFile::StepHook hook;
    return hook;
}

int RunHook(CReplacementFile::Step step, const fs::path& target) {
    return Hook() ? Hook()(step, target) : 0;
}

fs::path FolderOf(const fs::path& target) {
    fs::path folder = target.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// ".<name>.tembra-": the start of every temporary of the target.
std::string TemporaryPrefix(const fs::path& target) {
    return "." + target.filename().string() + std::string(kMark);
}

// A name no other writer uses: the process's id says whose it is, the random part makes it
// unpredictable, so that nobody can plant something under it beforehand.
fs::path TemporaryName(const fs::path& target) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    char tail[17];
    std::snprintf(tail, sizeof tail, "%016llx", static_cast<unsigned long long>(random()));
    return FolderOf(target) / (TemporaryPrefix(target) + std::to_string(::getpid()) + "-" + tail +
                               std::string(kSuffix));
}

// Removes the temporaries of the target that writers now gone left: regular files under the
// target's temporary names whose process has ended, whoever's they were (in a shared folder the
// next one to save the chart clears what another's killed save left); then this user's leftovers
// of the other files of the folder. Links and the temporaries of running writers, this user's or
// another's, stay.
void RemoveStaleTemporaries(const fs::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    std::error_code error;
    fs::directory_iterator it(FolderOf(target), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        const std::optional<pid_t> writer = TemporaryWriter(name);
        if (!writer || MayStillBeWriting(*writer)) {
            continue;
        }
        struct stat status {};
        if (::lstat(it->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            continue;
        }
        ::unlink(it->path().c_str());
    }
    RemoveLeftoverTemporaries(FolderOf(target));
}

// Flushes a folder's entries to the disk; some file systems refuse, which changes nothing.
void SyncFolder(const fs::path& target) {
    const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        static_cast<void>(::fsync(fd));
        ::close(fd);
    }
}

// A second name of the file now at the target, under which its contents come back when the
// replacement is undone; empty when there is no file (or no second name can be made).
fs::path KeepOld(const fs::path& target) {
    struct stat status {};
    if (::lstat(target.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    for (int i = 0; i < kNameTries; ++i) {
        fs::path kept = TemporaryName(target);
        if (::link(target.c_str(), kept.c_str()) == 0) {
            return kept;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {};
}

// Closes a descriptor when the scope ends.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int d) : fd(d) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// The whole contents of an open file, read from its start.
bool ReadAll(int fd, std::string& bytes) {
    bytes.clear();
    std::array<char, 65536> block{};
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, block.data(), block.size(), at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return true;
        }
        bytes.append(block.data(), static_cast<std::size_t>(n));
        at += n;
    }
}

bool WriteAllAt(int fd, std::string_view bytes, off_t at) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The journal of a write into a file of several names, little-endian:
//   offset  width  field
//   0       16     kJournalMagic
//   16      8      the file's device
//   24      8      the file's inode
//   32      8      the size of its old contents
//   40      8      the size of its new contents
//   48      …      the old contents, then the new ones
constexpr std::string_view kJournalMagic{"TEMBRA LINKS 1\n\0", 16};
constexpr std::string_view kJournalPrefix = ".tembra-links-";

struct JournalHead {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t oldSize = 0;
    std::uint64_t newSize = 0;
};

struct JournalField {
    std::size_t offset;
    std::uint64_t JournalHead::*member;
};
constexpr std::array kJournalFields{
    JournalField{16, &JournalHead::device}, JournalField{24, &JournalHead::inode},
    JournalField{32, &JournalHead::oldSize}, JournalField{40, &JournalHead::newSize}};
constexpr std::size_t kJournalHeadSize = 48;

void PutU64(std::string& out, std::size_t at, std::uint64_t value) {
    for (std::size_t i = 0; i < 8; ++i) {
        out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

std::uint64_t GetU64(std::string_view in, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    }
    return value;
}

std::string JournalBytes(const JournalHead& head, std::string_view old, std::string_view fresh) {
    std::string bytes(kJournalHeadSize, '\0');
    bytes.replace(0, kJournalMagic.size(), kJournalMagic);
    for (const JournalField& field : kJournalFields) {
        PutU64(bytes, field.offset, head.*field.member);
    }
    bytes.append(old);
    bytes.append(fresh);
    return bytes;
}

// The head of a journal's bytes, when they are one whole.
std::optional<JournalHead> ReadJournalHead(std::string_view bytes) {
    if (bytes.size() < kJournalHeadSize || bytes.substr(0, kJournalMagic.size()) != kJournalMagic) {
        return std::nullopt;
    }
    JournalHead head;
    for (const JournalField& field : kJournalFields) {
        head.*field.member = GetU64(bytes, field.offset);
    }
    const std::uint64_t body = bytes.size() - kJournalHeadSize;
    if (head.oldSize > body || head.newSize != body - head.oldSize) {
        return std::nullopt;
    }
    return head;
}

fs::path JournalPath(const fs::path& target, const struct stat& info) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%llx-%llx", std::string(kJournalPrefix).c_str(),
                  static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    return FolderOf(target) / name;
}

// Whether the contents are what a write from the old contents to the new ones passes through:
// each byte the old or the new one of its place, the length the old one, the new one or the
// larger of the two (written, not yet cut).
bool BetweenOldAndNew(std::string_view now, std::string_view old, std::string_view fresh) {
    if (now.size() != old.size() && now.size() != fresh.size() &&
        now.size() != std::max(old.size(), fresh.size())) {
        return false;
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (!((i < old.size() && now[i] == old[i]) || (i < fresh.size() && now[i] == fresh[i]))) {
            return false;
        }
    }
    return true;
}

// The file a path names in the end: its links resolved where they can be.
fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(path, ec);
    return ec || real.empty() ? path : real;
}

} // namespace

void CReplacementFile::SetStepHook(StepHook hook) {
    Hook() = std::move(hook);
}

std::uint64_t NamesOutsideFolder(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink <= 1) {
        return 0;
    }
    std::uint64_t here = 0;
    std::error_code error;
    fs::directory_iterator it(FolderOf(Resolved(path)), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        struct stat entry {};
        if (::lstat(it->path().c_str(), &entry) == 0 && entry.st_dev == info.st_dev &&
            entry.st_ino == info.st_ino) {
            ++here;
        }
    }
    const auto names = static_cast<std::uint64_t>(info.st_nlink);
    return error || here > names ? names - 1 : names - here;
}

void FinishInterruptedReplacement(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return;
    }
    // The journal lies beside the file a link under the name leads to; a linked folder above the
    // name is that folder itself.
    struct stat named {};
    const fs::path real =
        ::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode) ? Resolved(path) : path;
    const fs::path journal = JournalPath(real, info);
    if (::lstat(journal.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) {
        return;
    }
    const Descriptor kept(::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    // Its writer holds it while it writes: a journal nobody holds is one whose writer died.
    if (kept.fd < 0 || ::flock(kept.fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(kept.fd, &opened) != 0 ||
        opened.st_nlink == 0 || ::lstat(journal.c_str(), &named) != 0 ||
        named.st_ino != opened.st_ino || named.st_dev != opened.st_dev) {
        return;
    }
    std::string bytes;
    if (!ReadAll(kept.fd, bytes)) {
        return;
    }
    const std::optional<JournalHead> head = ReadJournalHead(bytes);
    if (!head || head->device != static_cast<std::uint64_t>(info.st_dev) ||
        head->inode != static_cast<std::uint64_t>(info.st_ino)) {
        return;
    }
    const Descriptor file(::open(real.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat written {};
    if (file.fd < 0 || ::fstat(file.fd, &written) != 0 || written.st_ino != info.st_ino ||
        written.st_dev != info.st_dev) {
        return;
    }
    const std::string_view body = std::string_view(bytes).substr(kJournalHeadSize);
    const std::string_view old = body.substr(0, head->oldSize);
    const std::string_view fresh = body.substr(head->oldSize);
    std::string now;
    if (!ReadAll(file.fd, now)) {
        return;
    }
    if (BetweenOldAndNew(now, old, fresh)) {
        if (now != fresh && (!WriteAllAt(file.fd, fresh, 0) ||
                             ::ftruncate(file.fd, static_cast<off_t>(fresh.size())) != 0 ||
                             ::fsync(file.fd) != 0)) {
            return;
        }
    }
    // Finished, or a journal of a file that has the number since and holds other contents.
    ::unlink(journal.c_str());
    SyncFolder(real);
}

CReplacementFile::CReplacementFile(const fs::path& target, ReplaceMode mode)
    : m_target(target), m_mode(mode) {
    std::error_code ec;
    if (fs::is_symlink(target, ec)) {
        if (mode.links == LinkUse::Refuse) {
            m_error = ELOOP;
            return;
        }
        // A symbolic link stays a link: the file it points to is the one replaced, from beside
        // it, so that the rename stays within one file system.
        if (fs::path resolved = fs::canonical(target, ec); !ec) {
            m_target = std::move(resolved);
        }
    }
    // A write into the file that its writer did not finish is finished before this one starts.
    FinishInterruptedReplacement(m_target);
    RemoveStaleTemporaries(m_target);
    int fd = -1;
    for (int i = 0; i < kNameTries && fd < 0; ++i) {
        m_temporary = TemporaryName(m_target);
        fd =
            ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        m_error = errno;
        m_temporary.clear();
        return;
    }
    // Written through the descriptor's own entry, never through the name again: whatever takes
    // the name meanwhile, the bytes go to the file created here.
    m_descriptor = fd;
    CFileException opened;
    if (!Open("/proc/self/fd/" + std::to_string(fd), modeCreate | modeWrite | typeBinary,
              &opened) &&
        !OpenByName(opened)) {
        m_error = opened.m_lOsError > 0 ? static_cast<int>(opened.m_lOsError) : EIO;
        Discard();
        return;
    }
    // The new file keeps the permissions of the one it replaces.
    if (struct stat old{}; ::stat(m_target.c_str(), &old) == 0) {
        static_cast<void>(::fchmod(fd, old.st_mode & 07777));
    }
    if (const int injected = RunHook(Step::Created, m_target); injected != 0) {
        m_error = injected;
        Discard();
    }
}

bool CReplacementFile::OpenByName(CFileException& opened) {
    // Without the descriptors' folder the name has to do, but only while it still is the file
    // created here.
    struct stat created {};
    struct stat named {};
    if (::fstat(m_descriptor, &created) != 0 || ::lstat(m_temporary.c_str(), &named) != 0 ||
        !S_ISREG(named.st_mode) || named.st_dev != created.st_dev ||
        named.st_ino != created.st_ino) {
        return false;
    }
    return Open(m_temporary, modeCreate | modeWrite | typeBinary, &opened) != FALSE;
}

CReplacementFile::~CReplacementFile() {
    if (!m_committed) {
        Discard();
    }
}

void CReplacementFile::Discard() {
    Abort();
    CloseDescriptor();
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

int CReplacementFile::CloseDescriptor() {
    const int fd = std::exchange(m_descriptor, -1);
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
}

int CReplacementFile::Finish() {
    if (m_finished) {
        return 0;
    }
    if (m_error != 0 || !IsOpen()) {
        return m_error != 0 ? m_error : EBADF;
    }
    try {
        Close();
        if (::fsync(m_descriptor) != 0) {
            const int error = errno;
            Discard();
            return error;
        }
        if (const int error = CloseDescriptor(); error != 0) {
            Discard();
            return error;
        }
    } catch (const CFileException& e) {
        Discard();
        return e.m_lOsError > 0 ? static_cast<int>(e.m_lOsError) : EIO;
    }
    m_finished = true;
    if (const int injected = RunHook(Step::Written, m_target); injected != 0) {
        Discard();
        return injected;
    }
    return 0;
}

int CReplacementFile::AddCompanion(const fs::path& target,
                                   const std::function<void(CFile&)>& write) {
    auto companion = std::make_unique<CReplacementFile>(target);
    if (companion->Error() != 0) {
        return companion->Error();
    }
    write(*companion);
    if (const int error = companion->Finish(); error != 0) {
        return error;
    }
    m_companions.push_back(std::move(companion));
    return 0;
}

int CReplacementFile::Commit(struct stat* written) {
    if (const int error = Finish(); error != 0) {
        return error;
    }
    // The companions go first; each one's old file keeps a second name until the target is in
    // place, so that a failure can bring it back.
    struct Placed {
        CReplacementFile* file;
        fs::path kept;
        bool existed;
    };
    std::vector<Placed> placed;
    const auto undo = [&placed]() {
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            if (!it->kept.empty()) {
                ::rename(it->kept.c_str(), it->file->m_target.c_str());
            } else if (!it->existed) {
                ::unlink(it->file->m_target.c_str());
            }
        }
    };
    const auto rename = [](CReplacementFile& file) {
        if (const int injected = RunHook(Step::Renaming, file.m_target); injected != 0) {
            return injected;
        }
        return ::rename(file.m_temporary.c_str(), file.m_target.c_str()) == 0 ? 0 : errno;
    };
    for (const auto& companion : m_companions) {
        std::error_code ignored;
        const bool existed = fs::exists(fs::symlink_status(companion->m_target, ignored));
        fs::path kept = KeepOld(companion->m_target);
        if (const int error = rename(*companion); error != 0) {
            if (!kept.empty()) {
                ::unlink(kept.c_str());
            }
            undo();
            Discard();
            return error;
        }
        companion->m_committed = true;
        companion->m_temporary.clear();
        placed.push_back({companion.get(), std::move(kept), existed});
    }
    // A file of several names is written into, so that every name keeps it.
    struct stat present {};
    const bool inPlace = m_mode.hardLinks == HardLinks::Keep &&
                         ::lstat(m_target.c_str(), &present) == 0 && S_ISREG(present.st_mode) &&
                         present.st_nlink > 1;
    if (const int error = inPlace ? CommitInPlace() : rename(*this); error != 0) {
        undo();
        Discard();
        return error;
    }
    m_committed = true;
    if (inPlace) {
        ::unlink(m_temporary.c_str());
    }
    m_temporary.clear();
    for (const Placed& done : placed) {
        if (!done.kept.empty()) {
            ::unlink(done.kept.c_str());
        }
        SyncFolder(done.file->m_target);
    }
    // The rename itself reaches the disk with the folder's entries.
    SyncFolder(m_target);
    if (written != nullptr && ::stat(m_target.c_str(), written) != 0) {
        *written = {};
    }
    return 0;
}

} // namespace tembra

namespace tembra {

int CReplacementFile::CommitInPlace() {
    const Descriptor file(::open(m_target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0) {
        return errno;
    }
    if (!S_ISREG(info.st_mode)) {
        return ENXIO;
    }
    std::string old;
    std::string fresh;
    {
        const Descriptor written(::open(m_temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (written.fd < 0 || !ReadAll(written.fd, fresh) || !ReadAll(file.fd, old)) {
            return errno != 0 ? errno : EIO;
        }
    }
    // The room the new contents need is taken first: a full disk fails the save before the file
    // changes (where the file system cannot reserve it, the write finds out).
    if (fresh.size() > old.size() &&
        ::fallocate(file.fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(fresh.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        return errno;
    }
    // The journal is whole on the disk, and held, before it takes its name.
    fs::path journalTemporary;
    Descriptor journal;
    for (int i = 0; i < kNameTries && journal.fd < 0; ++i) {
        journalTemporary = TemporaryName(m_target);
        journal.fd = ::open(journalTemporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (journal.fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (journal.fd < 0) {
        return errno;
    }
    const JournalHead head{static_cast<std::uint64_t>(info.st_dev),
                           static_cast<std::uint64_t>(info.st_ino), old.size(), fresh.size()};
    const fs::path journalPath = JournalPath(m_target, info);
    if (::flock(journal.fd, LOCK_EX) != 0 ||
        !WriteAllAt(journal.fd, JournalBytes(head, old, fresh), 0) || ::fsync(journal.fd) != 0 ||
        ::rename(journalTemporary.c_str(), journalPath.c_str()) != 0) {
        const int error = errno;
        ::unlink(journalTemporary.c_str());
        return error;
    }
    SyncFolder(m_target);
    const auto dropJournal = [&journalPath, this] {
        ::unlink(journalPath.c_str());
        SyncFolder(m_target);
    };
    if (const int injected = RunHook(Step::Journaled, m_target); injected != 0) {
        dropJournal();
        return injected;
    }
    const std::size_t half = fresh.size() / 2;
    int error = 0;
    if (!WriteAllAt(file.fd, std::string_view(fresh).substr(0, half), 0)) {
        error = errno;
    } else if (const int injected = RunHook(Step::HalfInPlace, m_target); injected != 0) {
        error = injected;
    } else if (!WriteAllAt(file.fd, std::string_view(fresh).substr(half),
                           static_cast<off_t>(half)) ||
               ::ftruncate(file.fd, static_cast<off_t>(fresh.size())) != 0 ||
               ::fsync(file.fd) != 0) {
        error = errno;
    }
    if (error != 0) {
        // The old contents go back; where even that fails, the journal stays for the next reader
        // to finish the write.
        if (WriteAllAt(file.fd, old, 0) &&
            ::ftruncate(file.fd, static_cast<off_t>(old.size())) == 0 && ::fsync(file.fd) == 0) {
            dropJournal();
        }
        return error;
    }
    dropJournal();
    return 0;
}

} // namespace tembra
