// The files the program keeps for itself beside a chart (its lock) and in a folder of its own (the
// backup log, the auto-save's control file and copies), read and written so that whatever stands
// under such a name cannot hold the program or lead it elsewhere: only a regular file is opened,
// never through a symbolic link, without waiting (a FIFO, a socket, a device or a folder is
// refused at once), and never more of it than its limit is read. What is refused is reported as
// what it is, for the caller to say.
#pragma once

#include "platform/ReadableFile.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace tembra {

struct SideFileRead {
    enum class Result {
        Read,       // bytes holds the file, whole
        Missing,    // nothing stands under the name
        NotAFile,   // something that is no regular file, or a link (kind says which)
        Unreadable, // a file this user may not read, or whose read failed (error says why)
        TooLarge,   // more than the limit: bytes holds its first limit bytes
    };
    Result result = Result::Missing;
    std::string bytes;
    FileKind kind = FileKind::Missing;
    int error = 0;
};

// Reads the side file at path, at most limit bytes.
SideFileRead ReadSideFile(const std::filesystem::path& path, std::size_t limit);

// A descriptor of the side file at path (the open's flags, O_RDONLY or O_WRONLY, without
// creating it), or -1 with errno set as OpenRegularForReading sets it. *kind takes what stood
// there.
int OpenSideFile(const std::filesystem::path& path, int access, FileKind* kind = nullptr);

// Writes bytes as the whole side file: beside it and renamed over it (CReplacementFile), never
// through a link. 0, or the errno of the failure: ELOOP, EISDIR or ENXIO for a name that holds
// something other than a regular file, which is left as it is.
int WriteSideFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace tembra
