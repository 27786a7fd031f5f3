// The save of a chart: where it may go, the questions before it, the write beside the file and
// the replacement, the reports of a failed save, and the document's part of the auto-save.
//
// The document's file is never written in place: the new contents go to a file beside it that
// replaces it only once they are on the disk (ReplaceFile), so a failed or killed save leaves the
// old file. The lock of the path is kept over a save, so no other user can take the file between
// its release and the save. A file the user may not write is never replaced, though its folder
// would allow the rename: the same test that opens it read-only refuses the save.
#include "document/AppState.h"
#include "document/ChartLayers.h"
#include "document/ChartShapes.h"
#include "document/DayCountingChange.h"
#include "document/KoumokuCells.h"
#include "document/LossyWrite.h"
#include "document/TembraDoc.h"
#include "document/files/DocFileFormat.h"
#include "document/files/LockFiles.h"
#include "document/files/ReplaceRefusalReason.h"
#include "document/files/SaveFailure.h"
#include "document/files/SaveTarget.h"
#include "document/parts/EmbeddedItems.h"
#include "document/requests/DocFileRequests.h"
#include "model/ConfigBase.h"
#include "model/ConfigPath.h"
#include "model/DamagedFile.h"
#include "platform/FileOnDisk.h"
#include "platform/MemFile.h"
#include "platform/Paths.h"
#include "platform/ReadableFile.h"
#include "platform/ReplaceFile.h"
#include "platform/ReplaceRefusal.h"
#include "platform/SaveLeftovers.h"
#include "platform/SavePath.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "platform/Ui.h"
#include "platform/WholeFile.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tembra {

namespace {

namespace fs = std::filesystem;

constexpr UINT IDS_READ_ONLY_SAVE = 5139;
constexpr UINT IDS_OVERWRITE = 5120;
constexpr UINT IDS_SAME_NAME = 5033;
constexpr UINT IDS_UNSUPPORTED_TYPE = 5003;
constexpr UINT IDS_SAVE_TITLE = 61441;
// The characters that end the name part of a title that becomes a file name.
constexpr std::string_view kNameStops = " #%;/\\";
constexpr std::size_t kShortTitleBytes = 8;
constexpr const char* kProvisionalExt = "._p$";

// An existing file the program may write over.
bool IsWritableFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && !ReplaceRefusalOf(path);
}

// Why a save does not put its file in the place of the file under name, for the user.
std::string ReplaceRefusalText(const std::string& name, const ReplaceRefusal& refusal) {
    const std::string text = ReplaceRefusalReason(name, refusal);
    if (text.empty()) {
        return {};
    }
    return text + Sjis::FromUtf8("\n別の名前を付けて保存してください。");
}

// Says why the file under name is not replaced; false when it may be (or is still to be made).
bool ReportReplaceRefusal(const std::string& name) {
    const ReplaceRefusal refusal = ReplaceRefusalOf(name);
    if (!refusal) {
        return false;
    }
    AfxMessageBox(ReplaceRefusalText(name, refusal), MB_OK | MB_ICONEXCLAMATION);
    return true;
}
} // namespace

// ---- Save ---------------------------------------------------------------------------------------

std::string CTembraDoc::ShortTitle() const {
    std::string title = Sjis::Cut(GetTitle(), kShortTitleBytes);
    for (std::size_t i = 0; i < title.size(); i += Sjis::CharLength(title, i)) {
        if (kNameStops.find(title[i]) != std::string_view::npos) {
            title.resize(i);
            break;
        }
    }
    return title;
}

int CTembraDoc::WriteDocumentFile(const CSaveTarget& target, FileStamp* written) {
    int error = 0;
    try {
        struct stat placed {};
        // The file agreed on is written as it is; a link put in its place since is not followed.
        const ReplaceMode mode{target.file.empty() ? LinkUse::Follow : LinkUse::Refuse,
                               target.hardLinks};
        error = ReplaceFile(
            target.file.empty() ? target.path : target.file,
            [&](CFile& file) {
                CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
                ar.m_pDocument = this;
                ar.m_strFileName = target.path;
                Store(ar, target);
                ar.Close();
            },
            &placed, mode);
        if (error == 0 && written != nullptr) {
            *written = FileStamp::From(placed);
        }
    } catch (const CFileException& e) {
        error = e.m_lOsError > 0 ? static_cast<int>(e.m_lOsError) : EIO;
    } catch (const CException&) {
        error = -1;
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
    }
    return error;
}

BOOL CTembraDoc::OnSaveDocument(const std::string& path) {
    const std::optional<CSaveTarget> target = ConfirmSaveTarget(path);
    if (!target) {
        m_nLastSaveError = -1;
        return FALSE;
    }
    return SaveDocument(*target);
}

std::optional<CSaveTarget> CTembraDoc::ConfirmSaveTarget(const std::string& name) {
    CSaveTarget target{name, m_state.m_nSaveVersion};
    const SavePath where = ResolveSavePath(name);
    if (where.error != 0) {
        ReportSaveFailure(where.error);
        return std::nullopt;
    }
    if (where.refused) {
        // As the system protects links in shared folders: someone else's link to a file that is
        // not theirs is not a place the user chose.
        AfxMessageBox(
            FormatString(
                Sjis::FromUtf8("「%1」は、ユーザー「%2」が置いたシンボリックリンク「%3」を通って、"
                               "ユーザー「%4」のファイル「%5」を指しています。\n"
                               "ほかのユーザーのリンクを通しては保存しません。"),
                {Sjis::FromUtf8(name), Sjis::FromUtf8(UserName(where.refused->linkOwner)),
                 Sjis::FromUtf8(where.refused->link.string()),
                 Sjis::FromUtf8(UserName(where.refused->targetOwner)),
                 Sjis::FromUtf8(where.real.string())}),
            MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    target.file = where.real.string();
    // A FIFO, a socket or a device under the name is no chart file, whoever's it is: a save
    // would put a chart in its place, and what reads or writes it would lose it.
    if (const FileKind kind = FileKindOf(where.real);
        kind != FileKind::Regular && kind != FileKind::Missing) {
        AfxMessageBox(FormatString(Sjis::FromUtf8("「%1」は通常のファイルではなく、%2です。\n"
                                                  "別の名前を付けて保存してください。"),
                                   {Sjis::FromUtf8(name), Sjis::FromUtf8(FileKindName(kind))}),
                      MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    // The file the save would put its own in the place of: the same test that opens it
    // read-only, whoever calls the save.
    if (ReportReplaceRefusal(target.file)) {
        return std::nullopt;
    }
    if (!where.link.empty()) {
        // The chart's own file, reached through the link it was opened by, is the file chosen;
        // any other file the link leads to is asked about by its own name.
        const std::optional<FileStamp> there = FileStamp::Of(where.real);
        const bool ownFile = there && m_disk.IsOwnFile(*there);
        if (!ownFile &&
            AfxMessageBox(
                FormatString(Sjis::FromUtf8("「%1」は、「%2」へのシンボリックリンクです。\n"
                                            "リンク先のファイルに保存しますか？"),
                             {Sjis::FromUtf8(name), Sjis::FromUtf8(target.file)}),
                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
            return std::nullopt;
        }
    }
    if (const std::uint64_t elsewhere = NamesOutsideFolder(where.real); elsewhere > 0) {
        // Names in other folders would not find what a save cut off in the middle leaves to
        // finish: they keep the old chart, and the user says so first.
        if (AfxMessageBox(
                FormatString(
                    Sjis::FromUtf8("「%1」には、ほかのフォルダーにも名前（ハードリンク）が%2個あり"
                                   "ます。\nこの名前に保存すると、ほかの名前は元の内容のまま残り"
                                   "ます。保存しますか？"),
                    {Sjis::FromUtf8(name), std::to_string(elsewhere)}),
                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
            return std::nullopt;
        }
        target.hardLinks = HardLinks::Split;
    }
    return target;
}

BOOL CTembraDoc::SaveDocument(const CSaveTarget& target) {
    const std::string& path = target.path;
    if (!m_state.m_bAutomation && IsModified()) {
        m_state.m_bBackupDue = TRUE;
    }
    m_state.m_strFilePath = path;
    m_nLastSaveError = WriteDocumentFile(target, &m_disk.LastWritten());
    if (m_nLastSaveError != 0) {
        return FALSE;
    }
    // A DOS pair is an export: the chart's own file holds no more of it than before.
    if (GetStreamKind(path) != StreamKind::Dos) {
        m_disk.TakeWritten(path);
        SetModifiedFlag(FALSE);
    }
    return TRUE;
}

BOOL CTembraDoc::MaySaveUnder(const std::string& name) {
    if (ReportReplaceRefusal(name)) {
        // Said here, or the user chose the name again and nothing told why it was asked for; the
        // reason is the file's, which is more than that the chart is read-only.
        return FALSE;
    }
    if (m_state.m_bReadOnly && CFileOnDisk::SamePath(name, GetPathName())) {
        // The file is another user's, or was read without what it holds of other programs, or
        // holds what a save would change.
        AfxMessageBox(IDS_SAME_NAME, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (GetStreamKind(name) == StreamKind::Csv) {
        AfxMessageBox(IDS_UNSUPPORTED_TYPE, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

std::optional<CSaveTarget> CTembraDoc::ConfirmSaveOver(const std::string& name, int version,
                                                       bool lockless) {
    if (!m_disk.ConfirmOverwrite(name)) {
        return std::nullopt;
    }
    std::optional<CSaveTarget> target = ConfirmSaveTarget(name);
    if (!target) {
        return std::nullopt;
    }
    target->version = version;
    // A save that takes no lock of the name finds the one somebody took since the chart was
    // read: the file is theirs now.
    if (lockless && GetAppState()->IsLockedByAnother(name)) {
        return std::nullopt;
    }
    return target;
}

BOOL CTembraDoc::DoSave(const std::string& path, BOOL replace) {
    CAppState* app = GetAppState();
    std::string name = path;
    if (!m_state.m_bAutomation && IsAnotherFilesName(name)) {
        // The file there is not this chart's: the name is asked for, as for a new chart.
        name.clear();
    }
    // The form of this save: the chart's own, unless the dialog's file type chooses another.
    int version = m_state.m_nSaveVersion;
    bool ownForm = true;
    if (name.empty()) {
        FileDialogRequest request;
        request.path = GetPathName();
        if (replace && request.path.empty()) {
            request.path = Sjis::ToUtf8(ShortTitle()) + LoadString(DocFile::IDS_EXT_NATIVE);
        }
        request.titleId = IDS_SAVE_TITLE;
        request.open = false;
        request.writeProtected = m_state.m_bReadOnly != FALSE;
        if (Ui().RunDialog(request) != IDOK || request.path.empty()) {
            return FALSE;
        }
        name = request.path;
        ownForm = !request.saveVersion.has_value();
        version = request.saveVersion.value_or(version);
    }
    // A DOS pair beside the chart's own file shares its lock file: that lock is the chart's.
    // Another name of the chart's own file (a hard link) has a lock of its own, which the chart
    // takes.
    const bool ownLock = !GetPathName().empty() &&
                         CFileOnDisk::SamePath(LockFilePath(name), LockFilePath(GetPathName()));
    if (!MaySaveUnder(name)) {
        return FALSE;
    }
    // What the form cannot hold of the chart is asked about before anything is written, read off
    // the write itself. The user's save in the chart's own older form offers the current one; a
    // client's keeps the form it chose.
    const std::optional<CLossyWrite::Decision> decision =
        CLossyWrite(*this).Decide(CSaveTarget{name, version}, ownForm && !m_state.m_bAutomation);
    if (!decision) {
        return FALSE;
    }
    version = decision->version;
    // The lock of the document's own path is held already; any other name is taken first. A
    // chart a client drives takes none.
    const bool heldOld = !m_state.m_bReadOnly && !m_state.m_bAutomation && !GetPathName().empty();
    const bool takesLock = !m_state.m_bAutomation && !(ownLock && heldOld);
    std::optional<CSaveTarget> target = ConfirmSaveOver(name, version, !takesLock);
    if (!target) {
        return FALSE;
    }
    bool tookLock = false;
    if (takesLock) {
        const int taken =
            heldOld ? app->MoveDocumentLock(GetPathName(), name) : app->LockDocumentFile(name, 1);
        if (taken == 0) {
            return FALSE;
        }
        tookLock = true;
    }
    // The file about to be replaced is kept in the program folder.
    std::error_code ec;
    if (fs::is_regular_file(name, ec)) {
        const std::string ext = fs::path(name).extension().string();
        const std::string keep =
            Paths::GetExeDirFile("~BackUp", ext.empty() ? std::string() : ext.substr(1));
        fs::copy_file(name, keep, fs::copy_options::overwrite_existing, ec);
    }
    if (!SaveDocument(*target)) {
        if (tookLock) {
            app->LockDocumentFile(name, 0);
        }
        ReportSaveFailure(m_nLastSaveError);
        return FALSE;
    }
    const bool wasReadOnly = m_state.m_bReadOnly != FALSE;
    m_state.m_bReadOnly = FALSE;
    // A DOS export changes nothing in the chart: its marks stay as they were (the title's
    // modified mark, and the work the auto-saved copy keeps).
    const bool exported = GetStreamKind(name) == StreamKind::Dos;
    const BOOL wasModified = IsModified();
    const BOOL wasChanged = m_state.GetChangedFlag();
    if (!exported) {
        // The chart's later saves keep the form it was saved in.
        m_state.m_nSaveVersion = version;
        m_state.SetChangedFlag(FALSE);
        app->RemoveAutoSaveFile(m_state.m_strAutoSavePath);
        m_state.m_strAutoSavePath.clear();
    }
    if (replace) {
        if (!ownLock && !wasReadOnly && heldOld) {
            app->LockDocumentFile(GetPathName(), 0);
        }
        // The chart is now the file it was written to, whole, and its lock holds that file.
        m_embeddedItems->SetUnreadCntrItemCount(0);
        SetPathName(name, TRUE);
        m_disk.Remember(name, m_disk.LastWritten());
        if (!m_state.m_bAutomation && !exported) {
            app->HoldSavedDocumentFile(name);
        }
    } else if (tookLock) {
        app->LockDocumentFile(name, 0);
    }
    if (exported) {
        SetModifiedFlag(wasModified);
        m_state.SetChangedFlag(wasChanged);
    } else if (decision->leavesOut) {
        // The file holds less than the chart: what it left out is still the user's to save.
        SetModifiedFlag(TRUE);
    }
    return TRUE;
}

// ---- File commands ------------------------------------------------------------------------------

void CTembraDoc::OnFileSave() {
    if (m_state.m_bReadOnly) {
        AfxMessageBox(IDS_READ_ONLY_SAVE, MB_OK | MB_ICONEXCLAMATION);
        OnFileSaveAs();
        return;
    }
    // A name that is another chart's file is not offered for overwriting: Save As asks.
    const std::string path = IsAnotherFilesName(GetPathName()) ? std::string() : GetPathName();
    if (!path.empty() && AfxMessageBox(IDS_OVERWRITE, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    std::string target = path;
    if (!IsWritableFile(path)) {
        // Another name is asked for: the user is told why first.
        ReportReplaceRefusal(path);
        target.clear();
    }
    DoSave(target, TRUE);
}

BOOL CTembraDoc::OnFileSaveAs() {
    return DoSave(std::string(), TRUE);
}

void CTembraDoc::OnDataInfo() {
    m_state.GetKoumoku()->FreeExtra();
    DataInfoRequest request;
    request.rows = GetKoumokuCells().GetKoumokuRowCount(-1);
    request.objects = m_state.GetObjCount() + m_state.GetSelCount();
    request.selected = m_state.GetSelCount();
    request.progress = m_state.m_objects.GetShincyokuList().GetCount();
    request.shapes = m_state.GetZukeiCount();
    request.embedded = m_embeddedItems->CountCntrItems();
    Ui().RunDialog(request);
}

// ---- Auto-save ----------------------------------------------------------------------------------

std::string CTembraDoc::GetAutoSaveName() const {
    if (!GetPathName().empty() && m_embeddedItems->GetUnreadCntrItemCount() == 0 &&
        !m_bBorrowedName) {
        return GetPathName();
    }
    return Sjis::ToUtf8(ShortTitle()) + kProvisionalExt;
}

BOOL CTembraDoc::WriteAutoSaveCopy(const std::string& path, int* error) {
    if (error != nullptr) {
        *error = 0;
    }
    if (!m_state.GetChangedFlag()) {
        return FALSE;
    }
    // A copy holds everything the chart holds, whatever version the next save writes, and its
    // recovery data what the chart's own form cannot.
    int failed = WriteDocumentFile(CSaveTarget{path, kCurrentFileVersion});
    if (failed == 0) {
        errno = 0;
        if (!WriteRecoveryData(RecoveryDataPath(path))) {
            failed = errno != 0 ? errno : -1;
            std::error_code ec;
            fs::remove(path, ec);
        }
    }
    if (failed != 0) {
        if (error != nullptr) {
            *error = failed;
        }
        return FALSE;
    }
    m_state.m_strAutoSavePath = path;
    m_state.SetChangedFlag(FALSE);
    return TRUE;
}

BOOL CTembraDoc::TakeProvisionalName(const std::string& name) {
    const fs::path provisional(name);
    if (provisional.extension().string() != kProvisionalExt) {
        return FALSE;
    }
    CDocument::SetPathName(std::string(), FALSE);
    SetTitle(Sjis::FromUtf8(provisional.stem().string()));
    return TRUE;
}

} // namespace tembra
