// A file written beside its target and then renamed over it: the one way every save of both
// programs puts a file in place, so that the target is at every moment its old contents or its new
// ones, never half of them.
//
// The temporary file lies in the target's folder (the rename stays within one file system) and is
// named ".<target name>.tembra-<pid>-<random>.tmp": recognisably ours, and whose. It is created
// exclusively, so a name someone planted (a file, or a link to a file of the user's) is never
// followed or written. Its contents reach the disk before the rename. Any failure, or an exception
// from the writer, removes it; a writer killed before the rename leaves it behind, and the next
// save of the same target, whoever makes it, removes the temporaries of writers that are gone;
// every save also removes this user's leftovers of the folder's other files (SaveLeftovers). A
// target that is a symbolic link stays one: the file it points to is replaced, unless links are
// refused (LinkUse::Refuse): then a link under the name fails the replacement (ELOOP), and a link
// put there meanwhile is replaced by the rename rather than followed.
//
// A file with several names (hard links) keeps them all: a rename would put a new file under one
// name only and leave the others on the old contents, so the new contents are written into the
// file itself, once they are whole on the disk. Before that a journal, ".tembra-links-<device>-
// <inode>" in the file's folder, holds the old and the new contents; it goes once the file holds
// the new ones. A writer killed in between leaves the journal, and the next one to read or save
// the file under any name in that folder finishes the write from it (FinishInterruptedReplacement),
// so every name holds the old or the new contents whatever moment the writer died at. A caller
// that wants this name alone on the new contents (its user chose to split the names) asks for
// HardLinks::Split.
//
// Companions: a file that must change together with the target (the data file of an exported
// header) is written beside its own target at once and put in place just before the target; when
// the target cannot be put in place, the companion's old contents come back, so the pair stays
// the old pair.
#pragma once

#include "platform/File.h"
#include "platform/ReadableFile.h"

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

struct stat;

namespace tembra {

// What a replacement does with the other names of a file that has several.
enum class HardLinks {
    Keep,  // every name holds the new contents
    Split, // this name gets a new file; the others keep the old one
};

struct ReplaceMode {
    LinkUse links = LinkUse::Follow;
    HardLinks hardLinks = HardLinks::Keep;
};

// How many names of the regular file at path (its links followed) lie outside its own folder,
// where a journal beside it is not found: 0 for a file of one name, or one all of whose names
// are in its folder.
std::uint64_t NamesOutsideFolder(const std::filesystem::path& path);

// Finishes a write into a file of several names that its writer did not live to finish (the
// journal beside it stands, and no writer holds it): the file gets the new contents the journal
// keeps, when it holds nothing but the old and the new ones (a journal of another file that has
// the same number since is removed unused). Nothing happens where there is no journal, while its
// writer still runs, or where this user may not write the file.
void FinishInterruptedReplacement(const std::filesystem::path& path);

class CReplacementFile : public CFile {
public:
    // The points of a replacement a test can stop or fail: the temporary made, its contents
    // written and on the disk, the rename about to run; for a file of several names, the journal
    // in place and half of the new contents written into the file.
    enum class Step { Created, Written, Renaming, Journaled, HalfInPlace };
    // Called at each step with the (resolved) target; a nonzero result fails the step with that
    // errno. Tests only; an empty hook removes it.
    using StepHook = std::function<int(Step, const std::filesystem::path& target)>;
    static void SetStepHook(StepHook hook);

    // Resolves a link, removes the stale temporaries of the target and creates the temporary,
    // open for writing. Error() says whether that failed.
    explicit CReplacementFile(const std::filesystem::path& target, ReplaceMode mode = {});
    // Removes the temporary (and the companions' ones) unless committed.
    ~CReplacementFile() override;

    // 0, or the errno of a failed creation.
    int Error() const { return m_error; }
    // The file replaced: the target, or the file its link points to.
    const std::filesystem::path& Target() const { return m_target; }
    const std::filesystem::path& Temporary() const { return m_temporary; }

    // Writes a companion beside its target now (write fills it, its exceptions pass on); it is
    // put in place by Commit. 0, or the errno of the failed step.
    int AddCompanion(const std::filesystem::path& target, const std::function<void(CFile&)>& write);

    // Flushes the contents to the disk and renames the companions, then the temporary, over their
    // targets. 0, or the errno of the step that failed (ENOSPC and EDQUOT when the disk is full);
    // on a failure every target keeps its old contents. *written, when given, takes the status
    // of the new file.
    int Commit(struct stat* written = nullptr);

private:
    // Opens the temporary by its name, when it still is the file created; false otherwise.
    bool OpenByName(CFileException& opened);
    // Flushes, syncs and closes the temporary; 0 or errno.
    int Finish();
    // Writes the temporary's contents into the target of several names (see above); 0 or errno,
    // the target as it was on a failure.
    int CommitInPlace();
    int CloseDescriptor();
    void Discard();

    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    ReplaceMode m_mode;
    // The descriptor the temporary was created with, open until it is on the disk.
    int m_descriptor = -1;
    int m_error = 0;
    bool m_finished = false;
    bool m_committed = false;
    std::vector<std::unique_ptr<CReplacementFile>> m_companions;
};

} // namespace tembra
