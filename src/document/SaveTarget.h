// Where a save writes and in which form: the file's path, whose extension chooses the stream
// (CTembraDoc::GetStreamKind), and the file version the native stream writes. A save, an
// auto-saved copy and a backup copy each pass theirs down to the stream, so that neither the
// document's own path nor the application's save version changes while a file is written.
#pragma once

#include "platform/Document.h"

#include <string>

namespace tembra {

struct CSaveTarget {
    std::string path;
    int version = kCurrentFileVersion;
};

} // namespace tembra
