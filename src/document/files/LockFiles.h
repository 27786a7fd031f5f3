// The lock file beside an open document, which keeps a second user from editing it at the same
// time: "<path without extension>.$$$" (a path without extension gets ".$$$" appended) of the
// file itself, its symbolic links resolved, so that every name of one file meets one lock; exactly
// 80 bytes holding the owner id, "user [host]" in CP932, followed by zeros. Whoever may read the
// document may read its lock, whatever its maker's umask (it holds nothing but those names), so
// a colleague is told who holds the chart. The file is made by
// an exclusive create, so of two openers racing for one document exactly one gets it; a lock
// whose bytes cannot be written and flushed (a full disk) is removed at once, as a lock that
// cannot be made. The owner releases a lock it made (the same file, by device and inode) whatever
// it holds by then, and one of its own files that names it (left by an earlier run) once nobody
// holds it. A lock of the user's own shorter than 80 bytes or naming no one is damaged: it is
// reported with its path and replaced by the opener's. Another user's file under the lock's name
// is never removed or taken over: one that names no one, or names this owner, is held by someone
// unknown, as is a lock that stands there but cannot be read (another user's chart that only its
// owner may read), and anything under the lock's name that is no regular file (a FIFO, a socket,
// a folder, a symbolic link); it is never opened in a way that waits, and never read past its 80
// bytes.
//
// Live or stale: the program that makes a lock holds it (an advisory lock of the system on the
// lock file, flock) for as long as the chart is open, and the system lets it go when that program
// ends, however it ends. A lock naming this owner that a running program holds is this user's
// other login or other program: the document is in use there, and this opener reads it only. A
// lock naming this owner that nobody holds was left by a run that ended: it is taken over
// (message 5073). Where the lock's file system cannot tell, the lock counts as held.
//
// Every name of a file: the lock's name follows the name the document was reached by, its links
// resolved, which a second name of the same file (a hard link) does not share. So the program
// holding a lock also holds the document file itself (flock on the file, for as long as its
// lock), and an opener that finds the file held under another name gets it read-only, told who
// holds it where the other name's lock says so. One this process made and still holds is its
// open chart's, and so is the lock it holds for a second name of the same file: each keeps the
// opener from writing.
//
// Documents on a device the system marks removable are never locked (their lock is only
// released); where the system cannot tell, they are locked.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tembra {

// The size of a lock file.
constexpr std::size_t kLockFileSize = 80;

// The holder named for a lock that stands beside the document but cannot be read (UTF-8).
constexpr const char* kUnknownLockHolder = "不明";

// The lock file of a document path: beside the file its symbolic links lead to.
std::filesystem::path LockFilePath(const std::filesystem::path& document);

// "user [host]" from the login and host names (UTF-8, as the system gives them): CP932, the host
// name cut to 15 bytes on a character boundary; an empty host gives the user in its place.
std::string BuildLockOwnerId(std::string_view user, std::string_view host);
// The owner id of this process's user on this host.
std::string CurrentLockOwnerId();

// Whether the file system holding path lies on a block device the system marks removable,
// looked up under sysRoot ("/sys": dev/block/<major>:<minor>/removable, or the disk's for a
// partition); nothing when that cannot be told.
std::optional<bool> IsOnRemovableDevice(const std::filesystem::path& path,
                                        const std::filesystem::path& sysRoot);

// The lock operation for an owner (see CAppState::LockDocumentFile): mode 1 takes or checks the
// lock, mode 0 releases it. The removable test looks under sysRoot. movingFrom, for mode 1: the
// path whose lock the same chart holds and gives up once it is saved under path (a Save As), so
// that another name of its own file is not in use by it. notMade, for mode 1: set to the errno
// when no lock could be made there (a full disk, a folder this user may not write), which does
// not stop the caller (1); left as it was otherwise.
int LockDocumentFileAs(const std::string& path, int mode, const std::string& owner,
                       const std::filesystem::path& sysRoot, const std::string& movingFrom = {},
                       int* notMade = nullptr);

// The chart locked under path was saved there: what the lock holds of the document is the file
// now under that name (a save that put a new file in place holds the new one).
void HoldSavedDocument(const std::string& path, const std::string& owner);

// Removes every lock this program made for the owner that still stands as it made it (the end of
// a program that closes no chart).
void ReleaseLocksMadeBy(const std::string& owner);

// Who holds a document: the owner its lock names (CP932; kUnknownLockHolder for a lock that
// cannot be read or is no file, and for a file held under another name whose lock says nothing),
// and whether that is this owner elsewhere (another login or another program of this user).
struct LockHolder {
    std::string owner;
    bool ownElsewhere = false;
    // What stands under the lock's name when it is no regular file (CP932), for the message.
    std::string notAFile;
    bool operator==(const LockHolder&) const = default;
};

// The holder of a lock beside the document other than this program: another owner, or this
// owner in another running program; nothing when none stands there, when it is this program's,
// when it names this owner and nobody holds it any more, when it is damaged, or on a removable
// device.
std::optional<LockHolder> LockHolderOtherThan(const std::string& path, const std::string& owner,
                                              const std::filesystem::path& sysRoot);

// The message that the document is in use by holder (message 5086, CP932, with a line that says
// when it is this user elsewhere or what stands in the lock's place).
std::string LockedByText(const LockHolder& holder);

} // namespace tembra
