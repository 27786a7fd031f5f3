#include "platform/SavePath.h"

#include <cerrno>
#include <deque>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace tembra {

namespace {

namespace fs = std::filesystem;

// The links one name may lead through, as the system counts them.
constexpr int kMaxLinks = 40;

// The owner of what a path leads to, its links followed: of the file, or of the nearest folder
// above it that exists.
uid_t OwnerOfTarget(const fs::path& path) {
    fs::path probe = path;
    struct stat info {};
    while (::stat(probe.c_str(), &info) != 0) {
        if (!probe.has_relative_path() || probe.parent_path() == probe) {
            return 0;
        }
        probe = probe.parent_path();
    }
    return info.st_uid;
}

} // namespace

SavePath ResolveSavePath(const fs::path& name, uid_t saver) {
    SavePath result;
    std::error_code ec;
    const fs::path absolute = fs::absolute(name, ec).lexically_normal();
    // The parts still to walk; the last name of the path as given is marked.
    struct Part {
        fs::path name;
        bool lastGiven = false;
    };
    std::deque<Part> rest;
    for (const fs::path& part : absolute.relative_path()) {
        rest.push_back(Part{part, false});
    }
    if (!rest.empty()) {
        rest.back().lastGiven = true;
    }
    fs::path done = absolute.root_path();
    int links = 0;
    bool exists = true;
    while (!rest.empty()) {
        const Part part = rest.front();
        rest.pop_front();
        if (part.name.empty() || part.name == ".") {
            continue;
        }
        if (part.name == "..") {
            done = done.parent_path();
            continue;
        }
        const fs::path here = done / part.name;
        struct stat info {};
        exists = exists && ::lstat(here.c_str(), &info) == 0;
        if (!exists || !S_ISLNK(info.st_mode)) {
            // What does not exist yet is made under the name as it stands.
            done = here;
            continue;
        }
        if (++links > kMaxLinks) {
            result.error = ELOOP;
            result.real = here;
            return result;
        }
        const fs::path to = fs::read_symlink(here, ec);
        if (ec) {
            result.error = ec.value();
            result.real = here;
            return result;
        }
        if (part.lastGiven && result.link.empty()) {
            result.link = absolute;
        }
        const uid_t targetOwner =
            OwnerOfTarget((to.is_absolute() ? to : done / to).lexically_normal());
        if (!result.refused && info.st_uid != 0 && info.st_uid != saver &&
            info.st_uid != targetOwner) {
            result.refused = SavePath::Refused{here, info.st_uid, targetOwner};
        }
        // The link's own parts take its place, before what followed it.
        std::vector<Part> parts;
        for (const fs::path& p : to.is_absolute() ? to.relative_path() : to) {
            parts.push_back(Part{p, false});
        }
        if (to.is_absolute()) {
            done = to.root_path();
        }
        rest.insert(rest.begin(), parts.begin(), parts.end());
    }
    result.real = done;
    return result;
}

SavePath ResolveSavePath(const fs::path& name) {
    return ResolveSavePath(name, ::geteuid());
}

std::string UserName(uid_t user) {
    if (const passwd* entry = ::getpwuid(user); entry != nullptr && entry->pw_name != nullptr) {
        return entry->pw_name;
    }
    return std::to_string(user);
}

} // namespace tembra
