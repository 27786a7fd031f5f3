// The backup copies of a chart in the backup folder and their entries in the log (BackupLog.h).
#include "document/AppState.h"
#include "document/TembraDoc.h"
#include "document/files/BackupLog.h"
#include "document/files/DocFileFormat.h"
#include "document/files/SaveTarget.h"
#include "model/ConfigBase.h"
#include "model/ConfigPath.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace tembra {

namespace {

namespace fs = std::filesystem;

// One digit per slot: the copy in slot n is named "~" followed by n and the document name.
constexpr int kSlotCount = 10;

// The slot digit of an entry, or -1.
int SlotOf(const std::string& line) {
    // A line too short or without a digit at the slot index gives -1 and is ignored by both
    // callers.
    if (line.size() <= BackupLog::kSlotIndex) {
        return -1;
    }
    const char digit = line[BackupLog::kSlotIndex];
    return digit >= '0' && digit <= '9' ? digit - '0' : -1;
}

} // namespace

// Every return clears m_bBackupDue, whether or not a copy was written.
void CTembraDoc::WriteBackupCopy() {
    const CConfigPath& paths = GetAppConfig()->GetPath();
    const fs::path folder = ConfigPathToFs(paths.GetBackupDir());
    std::error_code ec;
    // A failure to create the folder is not checked here; only a failed write leaves the log
    // unchanged.
    fs::create_directories(folder, ec);
    // Without a log name there is no log to keep the copies in.
    if (paths.GetBacklogFile() == paths.GetBackupDir()) {
        m_state.m_bBackupDue = FALSE;
        return;
    }

    std::string documentName;
    std::string documentPath;
    // A saved chart uses its file name with the native extension; an unsaved one uses its short
    // title in UTF-8 under the data path.
    if (!GetPathName().empty()) {
        fs::path name = fs::path(GetPathName()).filename();
        name.replace_extension(LoadString(DocFile::IDS_EXT_NATIVE));
        documentName = name.string();
        documentPath = GetPathName();
    } else {
        documentName = Sjis::ToUtf8(ShortTitle()) + LoadString(DocFile::IDS_EXT_NATIVE);
        documentPath = (ConfigPathToFs(paths.GetDataPath()) / documentName).string();
    }

    // Each slot's latest entry, in the order of the entries: the previous run's first, then this
    // run's; a slot carried over from the previous run is not reused.
    std::array<int, kSlotCount> order{};
    std::array<bool, kSlotCount> used{};
    std::array<bool, kSlotCount> carried{};
    int counter = 0;
    for (const std::string& line :
         BackupLog::ReadLines(ConfigPathToFs(paths.GetBacklogOldFile()))) {
        const int slot = SlotOf(line);
        if (slot >= 0 && BackupLog::DocumentName(line) == documentName) {
            order[static_cast<std::size_t>(slot)] = ++counter;
            used[static_cast<std::size_t>(slot)] = true;
        }
    }
    const fs::path log = ConfigPathToFs(paths.GetBacklogFile());
    for (const std::string& line : BackupLog::ReadLines(log)) {
        const int slot = SlotOf(line);
        if (slot < 0 || BackupLog::DocumentName(line) != documentName) {
            continue;
        }
        const auto s = static_cast<std::size_t>(slot);
        used[s] = true;
        // In this run's log a carried entry blocks its slot, and a new one takes an order number
        // above every one of the previous run.
        if (line[BackupLog::kMarkIndex] == BackupLog::kMarkCarried) {
            carried[s] = true;
        } else if (line[BackupLog::kMarkIndex] == BackupLog::kMarkNew) {
            order[s] = ++counter;
        }
    }
    // The first slot no log entry names is taken; otherwise the slot with the lowest order number
    // among those not carried, e.g. with all ten used and slot 5 ordered 1 and not carried, slot 5
    // is overwritten.
    int chosen = -1;
    for (int slot = 0; slot < kSlotCount && chosen < 0; ++slot) {
        if (!used[static_cast<std::size_t>(slot)]) {
            chosen = slot;
        }
    }
    if (chosen < 0) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const auto s = static_cast<std::size_t>(slot);
            if (!carried[s] && (chosen < 0 || order[s] < order[static_cast<std::size_t>(chosen)])) {
                chosen = slot;
            }
        }
    }
    // Every slot carried over: no copy is written.
    if (chosen < 0) {
        m_state.m_bBackupDue = FALSE;
        return;
    }

    const std::string copy = "~" + std::to_string(chosen) + documentName;
    // The log gets the entry only when the write returns 0.
    if (WriteDocumentFile(CSaveTarget{(folder / copy).string(), kCurrentFileVersion}) == 0) {
        BackupLog::Append(
            log, folder,
            {BackupLog::EntryLine(BackupLog::kMarkNew, chosen, documentName, documentPath)});
    }
    m_state.m_bBackupDue = FALSE;
}

// Copies the previous run's entries for this file name into this run's log with the carried mark,
// so WriteBackupCopy does not reuse their slots; entries are matched by file name only, not by
// full path.
void CTembraDoc::CarryOverBackupEntries(const std::string& path) {
    const CConfigPath& paths = GetAppConfig()->GetPath();
    const fs::path folder = ConfigPathToFs(paths.GetBackupDir());
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return;
    }
    const std::string name = fs::path(path).filename().string();
    std::vector<std::string> carried;
    for (std::string line : BackupLog::ReadLines(ConfigPathToFs(paths.GetBacklogOldFile()))) {
        // Only lines long enough to reach the copy's field are taken.
        if (line.size() > BackupLog::kCopyIndex && BackupLog::DocumentName(line) == name) {
            line[BackupLog::kMarkIndex] = BackupLog::kMarkCarried;
            carried.push_back(std::move(line));
        }
    }
    // Nothing is appended when no entry matched.
    if (!carried.empty()) {
        BackupLog::Append(ConfigPathToFs(paths.GetBacklogFile()), folder, carried);
    }
}

} // namespace tembra
