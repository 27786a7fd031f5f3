// The recovery data beside an auto-saved copy: the program's own file of what the chart holds in
// memory that its copy, in the chart's own form, cannot: the file of the user's the chart was last
// read from or written to, with its stamp then, what a chart counting elapsed days keeps for its
// way back to calendar days, and what a chart that left elapsed days keeps for its way back there.
// A chart recovered with it is the chart that was open: a save over a file changed on disk since
// asks first, the way back gives the calendar dates back, a save in elapsed days asks what it
// loses, and the way back to elapsed days proposes the display choices the chart had there.
//
// The file (little-endian, through the archive's primitives):
//   DWORD mark "TRDR", WORD version 2 (1: written before the display choices kept on leaving
//           elapsed days were; read without them)
//   the user's file and its stamp (CChartDiskFile::StoreRecovery): string, the file or empty;
//           BYTE 1 when its stamp follows: device, inode, links, size, modified (64 bits each,
//           as two DWORDs, low first)
//   the day counting's return state (CDayCountingConversion::StoreReturnState)
#include "document/DayCountingChange.h"
#include "document/TembraDoc.h"
#include "document/daycount/DayCountingConversion.h"
#include "platform/Archive.h"
#include "platform/Exception.h"
#include "platform/ReplaceFile.h"
#include "platform/WholeFile.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace tembra {

namespace {

constexpr DWORD kRecoveryMark = 0x52445254; // "TRDR"
constexpr WORD kRecoveryVersion = 2;
constexpr WORD kRecoveryVersionWithoutElapsedDisplay = 1;

} // namespace

std::string CTembraDoc::RecoveryDataPath(const std::string& copy) {
    return std::filesystem::path(copy).replace_extension(".T_R").string();
}

BOOL CTembraDoc::WriteRecoveryData(const std::string& path) {
    int error = 0;
    try {
        error = ReplaceFile(path, [this, &path](CFile& file) {
            CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
            ar.m_pDocument = this;
            ar.m_strFileName = path;
            ar << kRecoveryMark << kRecoveryVersion;
            m_disk.StoreRecovery(ar);
            m_dayCounting->GetConversion().StoreReturnState(ar);
            ar.Close();
        });
    } catch (const CException&) {
        error = -1;
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
    }
    return error == 0 ? TRUE : FALSE;
}

void CTembraDoc::TakeRecoveryData(const std::string& path) {
    // What the copy's open remembered of the disk is the copy's, not the user's file.
    m_disk.Forget();
    // Only a regular file is read, and a damaged one gives nothing: the chart is then what its
    // copy holds.
    CWholeFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        return;
    }
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        ar.m_strFileName = path;
        DWORD mark = 0;
        WORD version = 0;
        ar >> mark >> version;
        if (mark != kRecoveryMark ||
            (version != kRecoveryVersion && version != kRecoveryVersionWithoutElapsedDisplay)) {
            return;
        }
        const CChartDiskFile::Recorded recorded = CChartDiskFile::LoadRecovery(ar);
        m_dayCounting->GetConversion().LoadReturnState(
            ar, version == kRecoveryVersion
                    ? CDayCountingConversion::ReturnStateForm::kWhole
                    : CDayCountingConversion::ReturnStateForm::kWithoutElapsedDisplay);
        ar.Abort();
        // The stamp belongs to the file the chart comes back under.
        if (!recorded.path.empty() && recorded.path == GetPathName()) {
            m_disk.Remember(recorded.path, recorded.stamp);
        }
    } catch (const CException&) {
        // A damaged file: the chart is what its copy holds.
    }
}

} // namespace tembra
