// The chart's file on disk as the chart last saw it: the user's file it was read from or last
// written to, with the file's stamp then (CFileOnDisk, whose check a save over it asks), and the
// stamp of what the last save wrote. The recovery data beside an auto-saved copy carries the file
// and its stamp, so that a chart recovered under that file asks the same.
#pragma once

#include "platform/FileOnDisk.h"
#include "platform/FileStamp.h"
#include "platform/Types.h"

#include <optional>
#include <string>

namespace tembra {

class CArchive;

class CChartDiskFile {
public:
    // What the recovery data records of the file: empty without one.
    struct Recorded {
        std::string path;
        std::optional<FileStamp> stamp;
    };

    // The chart is now the file at path as stamp shows it.
    void Remember(const std::string& path, const std::optional<FileStamp>& stamp) {
        m_file.Remember(path, stamp);
    }
    // No file: what a copy's open remembered is the copy's, not the user's file.
    void Forget() { m_file.Forget(); }
    const std::string& GetPath() const { return m_file.GetPath(); }
    // Whether the file there is the one the chart knows (its device and inode).
    bool IsOwnFile(const FileStamp& there) const {
        const std::optional<FileStamp>& stamp = m_file.GetStamp();
        return stamp && there.device == stamp->device && there.inode == stamp->inode;
    }
    // Filled by a save with what it wrote.
    FileStamp& LastWritten() { return m_lastWritten; }
    // A save wrote path: when the chart knew no file, or path is its file, that is the file on
    // disk now (a save elsewhere, a copy or an export, leaves the chart's file as it was).
    void TakeWritten(const std::string& path) {
        if (GetPath().empty() || CFileOnDisk::SamePath(path, GetPath())) {
            Remember(path, m_lastWritten);
        }
    }

    // Before a save to name: when name is the chart's file and it changed on disk since (a file
    // gone since holds nobody's work), the user is asked whether to write over it. TRUE to go on.
    BOOL ConfirmOverwrite(const std::string& name) const { return m_file.ConfirmOverwrite(name); }

    // The file's part of the recovery data: the path (empty without one), then 1 and the stamp
    // (device, inode, links, size, modified: 64 bits each, as two DWORDs, low first) or 0.
    void StoreRecovery(CArchive& ar) const;
    static Recorded LoadRecovery(CArchive& ar);

private:
    CFileOnDisk m_file;
    FileStamp m_lastWritten;
};

} // namespace tembra
