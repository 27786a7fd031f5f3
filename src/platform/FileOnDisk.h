// A document's file on disk as the document last saw it: the path it was read from or last
// written to, and the file's stamp then. A save over that file asks first when it changed on disk
// since (another user's save, another program, a second name of it saved over); a file gone since
// holds nobody's work. The chart and the layout editor ask the same, with the same words.
#pragma once

#include "platform/FileStamp.h"
#include "platform/Types.h"

#include <optional>
#include <string>

namespace tembra {

class CFileOnDisk {
public:
    // Whether two names are one file (or, while either does not exist, one absolute path); never
    // for an empty name.
    static bool SamePath(const std::string& a, const std::string& b);

    // The document is now the file at path as stamp shows it.
    void Remember(const std::string& path, const std::optional<FileStamp>& stamp) {
        m_path = path;
        m_stamp = stamp;
    }
    // No file.
    void Forget() {
        m_path.clear();
        m_stamp.reset();
    }
    const std::string& GetPath() const { return m_path; }
    const std::optional<FileStamp>& GetStamp() const { return m_stamp; }

    // Whether name is this file and it changed on disk since it was remembered (gone since is no
    // change).
    bool ChangedSince(const std::string& name) const;
    // Before a save to name: when ChangedSince, the user is asked whether to write over it (No,
    // the default, keeps it). TRUE when the save may go on.
    BOOL ConfirmOverwrite(const std::string& name) const;

private:
    std::string m_path;
    std::optional<FileStamp> m_stamp;
};

} // namespace tembra
