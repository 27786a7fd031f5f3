// Whether this user may put a new file in the place of the existing file under a name, told
// before anything is written. A save writes beside the file and renames the new one over it, so
// the folder alone would let anyone who may write it replace any file there, a colleague's too:
// the file itself must be one this user may write (its owner, mode and access as the system
// tells them), its folder one this user may write, and where the folder's sticky bit keeps each
// user's files to their owner, the file or the folder must be this user's. An open reads a file
// that may not be replaced read-only: the one test serves both.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace tembra {

struct ReplaceRefusal {
    enum class Why {
        None,   // the file may be replaced, or no file stands under the name
        File,   // this user may not write the file
        Folder, // this user may not write the folder that holds it
        Sticky, // the folder keeps its files to their owners, and the file is another's
    };
    Why why = Why::None;
    // The system's reason (EACCES, EROFS, EPERM for a sticky folder...).
    int error = 0;
    // The file's owner (none where the file cannot be looked at) and its folder.
    std::optional<uid_t> owner;
    std::filesystem::path folder;

    explicit operator bool() const { return why != Why::None; }
};

// Why the file at path may not be replaced by this process's user; nothing (Why::None) when it
// may, or when no file stands there yet (or the name is none the system takes). A name this user
// cannot look at (a folder on the way it may not pass) is refused as a file it may not write.
ReplaceRefusal ReplaceRefusalOf(const std::filesystem::path& path);

} // namespace tembra
