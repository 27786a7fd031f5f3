// The application's lock files and backup log (see AppState.h).
#include "document/AppState.h"
#include "document/files/BackupLog.h"
#include "document/files/LockFiles.h"
#include "model/ConfigBase.h"
#include "model/ConfigPath.h"
#include "platform/StringTable.h"
#include "platform/Ui.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace tembra {

namespace {

namespace fs = std::filesystem;

constexpr UINT IDS_LOCKED_BY = 5086;

// Where the system tells which block devices are removable.
const fs::path kSysRoot = "/sys";

fs::path BackupFolder() {
    return ConfigPathToFs(GetAppConfig()->GetPath().GetBackupDir());
}

} // namespace

// The owner is computed on first use and cached; a non-empty owner set earlier through
// SetLockOwnerId is kept.
const std::string& CAppState::GetLockOwnerId() {
    if (m_lockOwner.empty()) {
        m_lockOwner = CurrentLockOwnerId();
    }
    return m_lockOwner;
}

int CAppState::LockDocumentFile(const std::string& path, int mode, int* notMade) {
    return LockDocumentFileAs(path, mode, GetLockOwnerId(), kSysRoot, {}, notMade);
}

int CAppState::MoveDocumentLock(const std::string& from, const std::string& to) {
    // Always mode 1, taken on the new name; from is passed along so LockDocumentFileAs knows the
    // lock this program already holds for the chart.
    return LockDocumentFileAs(to, 1, GetLockOwnerId(), kSysRoot, from);
}

void CAppState::HoldSavedDocumentFile(const std::string& path) {
    HoldSavedDocument(path, GetLockOwnerId());
}

void CAppState::ReleaseMadeLocks() {
    ReleaseLocksMadeBy(GetLockOwnerId());
}

// Only another holder brings the message naming it, followed by TRUE; no such holder gives FALSE
// silently.
BOOL CAppState::IsLockedByAnother(const std::string& path) {
    const std::optional<LockHolder> holder = LockHolderOtherThan(path, GetLockOwnerId(), kSysRoot);
    if (!holder) {
        return FALSE;
    }
    Ui().MessageBox(LockedByText(*holder), MB_OK | MB_ICONEXCLAMATION, IDS_LOCKED_BY);
    return TRUE;
}

void CAppState::PrepareBackupFolder() {
    const CConfigPath& paths = GetAppConfig()->GetPath();
    std::error_code ec;
    fs::create_directories(BackupFolder(), ec);
    // The old log is removed before the rename, so when there is no current log to rename, no
    // stale old log is left for the exit to purge from.
    fs::remove(ConfigPathToFs(paths.GetBacklogOldFile()), ec);
    fs::rename(ConfigPathToFs(paths.GetBacklogFile()), ConfigPathToFs(paths.GetBacklogOldFile()),
               ec);
}

void CAppState::PurgeOldBackups() {
    const CConfigPath& paths = GetAppConfig()->GetPath();
    const fs::path folder = BackupFolder();
    std::error_code ec;
    // Without a backup folder nothing is deleted, and the old log is kept as well.
    if (!fs::is_directory(folder, ec)) {
        return;
    }
    const std::vector<std::string> current =
        BackupLog::ReadLines(ConfigPathToFs(paths.GetBacklogFile()));
    // Every name the current log lists is protected, even if the old log lists it too.
    std::vector<std::string> kept;
    for (const std::string& line : current) {
        if (std::string name = BackupLog::CopyName(line); !name.empty()) {
            kept.push_back(std::move(name));
        }
    }
    const fs::path oldLog = ConfigPathToFs(paths.GetBacklogOldFile());
    for (const std::string& line : BackupLog::ReadLines(oldLog)) {
        const std::string name = BackupLog::CopyName(line);
        // A line without a name matches nothing and names nothing to delete; nor does one whose
        // name would lead out of the backup folder.
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == ".." ||
            std::find(kept.begin(), kept.end(), name) != kept.end()) {
            continue;
        }
        // Errors land in ec and are ignored, so a copy already gone does not stop the loop.
        fs::remove(folder / name, ec);
    }
    // The old log goes only after every name it lists has been handled.
    fs::remove(oldLog, ec);
}

} // namespace tembra
