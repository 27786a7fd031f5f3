/*
 * Sorts what a path names into kinds and opens only a regular file for reading. The kind is looked
 * up with stat or lstat before any open, so a FIFO, socket or device is never opened. The open
 * itself does not block, and fstat on the descriptor checks the kind again, since the name may
 * have changed in between. Only then is O_NONBLOCK cleared.
 */
#include "platform/ReadableFile.h"

#include "platform/ReplacementFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tembra {

namespace {

FileKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileKind::Regular;
    }
    if (S_ISDIR(mode)) {
        return FileKind::Folder;
    }
    if (S_ISFIFO(mode)) {
        return FileKind::Fifo;
    }
    if (S_ISSOCK(mode)) {
        return FileKind::Socket;
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return FileKind::Device;
    }
    return FileKind::Other;
}

} // namespace

FileKind FileKindOf(const std::filesystem::path& path, LinkUse links) {
    struct stat info {};
    const int found =
        links == LinkUse::Follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    if (found != 0) {
        return FileKind::Missing;
    }
    // Only lstat (LinkUse::Refuse) can report a link here; stat has already followed it.
    if (S_ISLNK(info.st_mode)) {
        return FileKind::Link;
    }
    return KindOfMode(info.st_mode);
}

bool IsMissingFile(const std::filesystem::path& path) {
    struct stat info {};
    // errno is read only after a failed stat. ENOTDIR means a part of the path is no folder;
    // EACCES does not count as missing.
    return ::stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

int RefusalErrno(FileKind kind) {
    switch (kind) {
    case FileKind::Folder:
        return EISDIR;
    case FileKind::Link:
        return ELOOP;
    default:
        return ENXIO;
    }
}

const char* FileKindName(FileKind kind) {
    switch (kind) {
    case FileKind::Regular:
    case FileKind::Missing:
        return "";
    case FileKind::Folder:
        return "フォルダー";
    case FileKind::Fifo:
        return "名前付きパイプ（FIFO）";
    case FileKind::Socket:
        return "ソケット";
    case FileKind::Device:
        return "デバイス";
    case FileKind::Link:
        return "シンボリックリンク";
    case FileKind::Other:
        break;
    }
    return "特殊なファイル";
}

int OpenRegularForReading(const std::filesystem::path& path, FileKind* kind, LinkUse links) {
    FileKind found = FileKindOf(path, links);
    if (kind != nullptr) {
        *kind = found;
    }
    // A device is not even opened: opening some (a tape, a modem line) already does something.
    if (found != FileKind::Regular && found != FileKind::Missing) {
        errno = RefusalErrno(found);
        return -1;
    }
    // Only a file that is there can have an interrupted write to finish. A missing one goes
    // straight to open, which sets its own errno.
    if (found == FileKind::Regular) {
        FinishInterruptedReplacement(path);
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                            (links == LinkUse::Refuse ? O_NOFOLLOW : 0));
    if (fd < 0) {
        // Under O_NOFOLLOW, a link under the name fails with ELOOP, so the kind reported becomes
        // Link.
        if (errno == ELOOP && kind != nullptr) {
            *kind = FileKind::Link;
        }
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // close may change errno, so the errno from fstat is kept and restored.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    // The descriptor's own kind decides: a FIFO put under the name after the first look is caught
    // here.
    found = KindOfMode(info.st_mode);
    if (kind != nullptr) {
        *kind = found;
    }
    if (found != FileKind::Regular) {
        ::close(fd);
        errno = RefusalErrno(found);
        return -1;
    }
    // Reads of a regular file wait for the disk as any read does.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        static_cast<void>(::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK));
    }
    return fd;
}

} // namespace tembra
