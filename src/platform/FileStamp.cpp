/*
 * Turns stat information into a FileStamp. Of stats the path now and converts the result, and
 * callers compare two stamps field by field.
 */
#include "platform/FileStamp.h"

#include <sys/stat.h>

namespace tembra {

namespace {

std::int64_t Nanoseconds(const timespec& time) {
    // For example, tv_sec 2 and tv_nsec 5 give 2000000005.
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

FileStamp FileStamp::From(const struct stat& info) {
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.names = static_cast<std::uint64_t>(info.st_nlink);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modified = Nanoseconds(info.st_mtim);
    return stamp;
}

std::optional<FileStamp> FileStamp::Of(const std::filesystem::path& path) {
    struct stat info {};
    // Any stat failure, not only a missing file, gives no stamp.
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return From(info);
}

} // namespace tembra
