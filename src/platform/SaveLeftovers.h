// What a save killed before it finished leaves behind, and its removal. A save writes beside its
// target under ".<name>.tembra-<pid>-<random>.tmp" (CReplacementFile), the id of the writing
// process in the name; a writer killed mid-write (a logout, SIGKILL, a power cut) leaves that
// file, of up to the target's size, for good unless someone removes it. Both programs do at their
// start (the folders they read the user's files from and their own data folder) and at every save
// into a folder.
//
// Only what this user's writers left is removed, and only when its writer is gone: no process has
// its id, or the process that has it now is none of ours (the id was given again). Another user's
// files, links, and the files of a process that may still be writing stay.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace tembra {

// The writer of a save's temporary, by its file name: the id in ".<name>.tembra-<pid>-<16 hex
// digits>.tmp"; nothing for any other name.
std::optional<pid_t> TemporaryWriter(std::string_view fileName);

// Whether the process of the id may still be writing a save: it runs and is one of ours (this
// program, or a program named as the two are), or whether it runs cannot be told (another user's).
bool MayStillBeWriting(pid_t pid);

// Removes the temporaries of every file of the folder that this user's writers now gone left.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder);

// Removes a file a killed run of this program left under a fixed name (a backup kept while a save
// replaces a file): a regular file of this user. The caller knows no run of its own is using it.
void RemoveLeftoverFile(const std::filesystem::path& path);

} // namespace tembra
