// Where a save under a name writes, told before anything is written: the name's symbolic links
// followed one by one (a link in its last name, in a folder above it, relative, chained), each
// one checked. A link is followed by a save only when its owner could have made what it leads to
// the saver's choice: the saver's own link, the superuser's, or a link owned by whoever owns what
// it leads to. A link someone else put in a shared folder, leading to a file of another owner (a
// file of the saver's, say), is not followed: as the system protects links in shared folders, a
// save through it is refused.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tembra {

struct SavePath {
    // The file a save writes: the name with every link resolved (it may not exist yet).
    std::filesystem::path real;
    // The name as given when its last name is a symbolic link (the save writes elsewhere than
    // the name says); empty otherwise.
    std::filesystem::path link;
    // The first link met that a save may not follow, its owner and the owner of what it leads
    // to (of the nearest folder that exists, for a link to a file still to be made).
    struct Refused {
        std::filesystem::path link;
        uid_t linkOwner = 0;
        uid_t targetOwner = 0;
    };
    std::optional<Refused> refused;
    // 0, or ELOOP for links that lead round in a circle or past the system's limit.
    int error = 0;
};

// The save path of the name for the user saver (this process's user by default). A relative
// name is taken against the working folder.
SavePath ResolveSavePath(const std::filesystem::path& name, uid_t saver);
SavePath ResolveSavePath(const std::filesystem::path& name);

// The login name of a user, or its number where it has none.
std::string UserName(uid_t user);

} // namespace tembra
