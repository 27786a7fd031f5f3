// Where a save writes and in which form: the file's path, whose extension chooses the stream
// (CTembraDoc::GetStreamKind), and the file version the native stream writes. A save, an
// auto-saved copy and a backup copy each pass theirs down to the stream, so that neither the
// document's own path nor the application's save version changes while a file is written.
//
// A save the user chose a name for also carries what was agreed about that name
// (CTembraDoc::ConfirmSaveTarget): the file it writes, the name's links resolved, which is then
// written without following any link (one put there since is replaced, not followed), and what
// becomes of the other names of a file that has several.
#pragma once

#include "platform/Document.h"
#include "platform/ReplacementFile.h"

#include <string>
#include <utility>

namespace tembra {

struct CSaveTarget {
    CSaveTarget() = default;
    CSaveTarget(std::string where, int fileVersion)
        : path(std::move(where)), version(fileVersion) {}

    std::string path;
    int version = kCurrentFileVersion;
    // The file written: empty for path itself (a link under it is followed, as for the program's
    // own copies).
    std::string file;
    HardLinks hardLinks = HardLinks::Keep;
};

} // namespace tembra
