#include "platform/ReplaceRefusal.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tembra {

ReplaceRefusal ReplaceRefusalOf(const std::filesystem::path& path) {
    ReplaceRefusal refusal;
    if (path.empty()) {
        return refusal;
    }
    refusal.folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) {
        // A folder on the way this user may not pass hides whose file is there; any other
        // failure (no such file, a name too long) is for the save itself to meet.
        if (errno == EACCES) {
            refusal.why = ReplaceRefusal::Why::File;
            refusal.error = errno;
        }
        return refusal;
    }
    refusal.owner = file.st_uid;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        refusal.why = ReplaceRefusal::Why::File;
        refusal.error = errno;
        return refusal;
    }
    if (::faccessat(AT_FDCWD, refusal.folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        refusal.why = ReplaceRefusal::Why::Folder;
        refusal.error = errno;
        return refusal;
    }
    // In a sticky folder only the file's owner, the folder's owner and the superuser may rename
    // over the file: the kernel would refuse the save's last step, after the whole write.
    struct stat folder {};
    const uid_t user = ::geteuid();
    if (::stat(refusal.folder.c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
        user != 0 && user != file.st_uid && user != folder.st_uid) {
        refusal.why = ReplaceRefusal::Why::Sticky;
        refusal.error = EPERM;
    }
    return refusal;
}

} // namespace tembra
