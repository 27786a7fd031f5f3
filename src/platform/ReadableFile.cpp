#include "platform/ReadableFile.h"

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

int RefusalOf(FileKind kind) {
    return kind == FileKind::Folder ? EISDIR : ENXIO;
}

} // namespace

FileKind FileKindOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return FileKind::Missing;
    }
    return KindOfMode(info.st_mode);
}

int OpenRegularForReading(const std::filesystem::path& path, FileKind* kind) {
    FileKind found = FileKindOf(path);
    if (kind != nullptr) {
        *kind = found;
    }
    // A device is not even opened: opening some (a tape, a modem line) already does something.
    if (found != FileKind::Regular && found != FileKind::Missing) {
        errno = RefusalOf(found);
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    found = KindOfMode(info.st_mode);
    if (kind != nullptr) {
        *kind = found;
    }
    if (found != FileKind::Regular) {
        ::close(fd);
        errno = RefusalOf(found);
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
