// Opening a file the user named for reading: only a regular file is opened. What is not one (a
// FIFO, a socket, a device, a folder) is refused before it is opened, and the open itself never
// waits: a FIFO put in the file's place in the meantime is opened without waiting for a writer,
// found out and closed. A reader given the descriptor reads a regular file, which never blocks.
//
// The files the program keeps for itself beside a chart or in a folder of its own (a lock, the
// backup log, the auto-save's files) are opened without following a symbolic link: one that
// stands under such a name was put there by someone else, and is refused as what is no file.
#pragma once

#include <filesystem>

namespace tembra {

// What a path names, its links followed.
enum class FileKind {
    Regular,
    Missing, // nothing there, or nothing this user may look at
    Folder,
    Fifo,
    Socket,
    Device, // a character or block device
    Link,   // a symbolic link, where the name's own file is wanted
    Other,
};

// Whether an open follows a symbolic link under the path's last name.
enum class LinkUse { Follow, Refuse };

FileKind FileKindOf(const std::filesystem::path& path, LinkUse links = LinkUse::Follow);

// Whether nothing at all is there, so that an open can say the file is missing: no file of
// that name, or a folder on its way gone (a file this user may not look at is not missing).
bool IsMissingFile(const std::filesystem::path& path);
// The reason an open gives for a missing file (UTF-8).
inline constexpr const char* kMissingFileReason = "ファイルが見つかりません。";

// The errno an open that refuses what the path names sets: EISDIR for a folder, ELOOP for a
// link, ENXIO for anything else that is no regular file.
int RefusalErrno(FileKind kind);

// What a path that is no regular file names, for a message (UTF-8: "フォルダー", "名前付きパイプ
// （FIFO）", …); empty for a regular file and for nothing at all.
const char* FileKindName(FileKind kind);

// A descriptor of the regular file at path, open read-only (close-on-exec, reads that wait for
// the disk as usual), or -1 with errno set: the open's own errno, EISDIR for a folder, ELOOP for
// a link that is refused, ENXIO for anything else that is not a regular file. *kind, when given,
// takes what the path named. A save of the file that was cut off in the middle (see
// CReplacementFile) is finished first, where this user may finish it.
int OpenRegularForReading(const std::filesystem::path& path, FileKind* kind = nullptr,
                          LinkUse links = LinkUse::Follow);

} // namespace tembra
