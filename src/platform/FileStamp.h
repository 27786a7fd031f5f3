// What a file on disk was at a moment: which file it was (device and inode), how many names it
// had, its size and when its contents last changed (to the nanosecond). Two stamps of one path
// differ once anyone wrote the file, put another file in its place, or took a second name of it
// away (a hard link whose other name was saved over: a save puts a new file under that name).
// What changes nothing a save would lose (its permissions, a read) leaves the stamp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

struct stat;

namespace tembra {

struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t names = 0; // its hard links
    std::int64_t size = 0;
    std::int64_t modified = 0; // nanoseconds since 1970

    bool operator==(const FileStamp&) const = default;

    static FileStamp From(const struct stat& info);
    // The stamp of the file at path now (its links followed); nothing when none is there.
    static std::optional<FileStamp> Of(const std::filesystem::path& path);
};

} // namespace tembra
