#include "platform/SideFile.h"

#include "platform/ReplaceFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tembra {

namespace {

// What a read of a side file that tells no size (an empty or a growing one) asks for first.
constexpr std::size_t kFirstSideRead = 4096;

} // namespace

int OpenSideFile(const std::filesystem::path& path, int access, FileKind* kind) {
    FileKind found = FileKindOf(path, LinkUse::Refuse);
    if (kind != nullptr) {
        *kind = found;
    }
    if (found != FileKind::Regular && found != FileKind::Missing) {
        errno = RefusalErrno(found);
        return -1;
    }
    // Without waiting: a FIFO put in its place since is opened at once (or refused, for a
    // writer), found out and closed.
    const int fd = ::open(path.c_str(), access | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (kind != nullptr) {
            *kind = error == ELOOP ? FileKind::Link : error == ENXIO ? FileKind::Other : found;
        }
        errno = error;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        ::close(fd);
        if (kind != nullptr) {
            *kind = S_ISDIR(info.st_mode) ? FileKind::Folder : FileKind::Other;
        }
        errno = info.st_mode == 0 ? error : S_ISDIR(info.st_mode) ? EISDIR : ENXIO;
        return -1;
    }
    // Reads and writes of a regular file wait for the disk as any do.
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) {
        static_cast<void>(::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK));
    }
    if (kind != nullptr) {
        *kind = FileKind::Regular;
    }
    return fd;
}

SideFileRead ReadSideFile(const std::filesystem::path& path, std::size_t limit) {
    SideFileRead read;
    errno = 0;
    const int fd = OpenSideFile(path, O_RDONLY, &read.kind);
    if (fd < 0) {
        read.error = errno;
        if (read.error == ENOENT) {
            read.result = SideFileRead::Result::Missing;
        } else if (read.kind == FileKind::Regular || read.kind == FileKind::Missing) {
            read.result = SideFileRead::Result::Unreadable;
        } else {
            read.result = SideFileRead::Result::NotAFile;
        }
        return read;
    }
    read.result = SideFileRead::Result::Read;
    // One byte past the limit tells a file that holds more. The buffer starts at the size the file
    // says it has and grows with what is read: a short file costs its own bytes, not the limit's
    // (the backup log's is 4 MB, and it is read at every close of a chart).
    struct stat status {};
    std::size_t first = kFirstSideRead;
    if (::fstat(fd, &status) == 0 && status.st_size > 0) {
        first = static_cast<std::size_t>(status.st_size) + 1;
    }
    read.bytes.resize(std::min(first, limit + 1));
    std::size_t done = 0;
    while (done <= limit) {
        if (done == read.bytes.size()) {
            read.bytes.resize(std::min(limit + 1, std::max(done * 2, kFirstSideRead)));
        }
        const ssize_t n = ::read(fd, read.bytes.data() + done, read.bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            read.error = errno;
            read.result = SideFileRead::Result::Unreadable;
            break;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (read.result == SideFileRead::Result::Unreadable) {
        read.bytes.clear();
        return read;
    }
    if (done > limit) {
        read.result = SideFileRead::Result::TooLarge;
        done = limit;
    }
    read.bytes.resize(done);
    return read;
}

int WriteSideFile(const std::filesystem::path& path, const std::string& bytes) {
    const FileKind kind = FileKindOf(path, LinkUse::Refuse);
    if (kind != FileKind::Regular && kind != FileKind::Missing) {
        return RefusalErrno(kind);
    }
    return ReplaceFile(
        path, [&bytes](CFile& file) { file.Write(bytes.data(), static_cast<UINT>(bytes.size())); },
        nullptr, ReplaceMode{LinkUse::Refuse});
}

} // namespace tembra
