// Opening a file the user named for reading: only a regular file is opened. What is not one (a
// FIFO, a socket, a device, a folder) is refused before it is opened, and the open itself never
// waits: a FIFO put in the file's place in the meantime is opened without waiting for a writer,
// found out and closed. A reader given the descriptor reads a regular file, which never blocks.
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
    Other,
};

FileKind FileKindOf(const std::filesystem::path& path);

// A descriptor of the regular file at path, open read-only (close-on-exec, reads that wait for
// the disk as usual), or -1 with errno set: the open's own errno, EISDIR for a folder, ENXIO for
// anything else that is not a regular file. *kind, when given, takes what the path named.
int OpenRegularForReading(const std::filesystem::path& path, FileKind* kind = nullptr);

} // namespace tembra
