// A new chart, the open of a file, its save, the questions before a close, the file commands of
// the document and its part of the auto-save.
//
// The document's file is never written in place: the new contents go to a file beside it that
// replaces it only once they are on the disk (ReplaceFile), so a failed or killed save leaves the
// old file. The lock of the path is kept over a save, so no other user can take the file between
// its release and the save.
#include "document/AppState.h"
#include "document/ChartLayers.h"
#include "document/ChartShapes.h"
#include "document/DayCountingChange.h"
#include "document/DocFileFormat.h"
#include "document/DocFileRequests.h"
#include "document/EmbeddedItems.h"
#include "document/KoumokuCells.h"
#include "document/LockFiles.h"
#include "document/LossyWrite.h"
#include "document/SaveTarget.h"
#include "document/TembraDoc.h"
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

constexpr UINT IDS_READ_ONLY_OPEN = 5085;
constexpr UINT IDS_READ_ONLY_SAVE = 5139;
constexpr UINT IDS_READ_ONLY_CLOSE = 5149;
constexpr UINT IDS_OVERWRITE = 5120;
constexpr UINT IDS_SAME_NAME = 5033;
constexpr UINT IDS_UNSUPPORTED_TYPE = 5003;
constexpr UINT IDS_SAVE_TITLE = 61441;

// The layouts of the converting open, by kind (1 the plan, 2 the monthly plan).
constexpr const char* kPlanLayout = "MASTER-A01.LYT";
constexpr const char* kMonthlyPlanLayout = "MASTER-A02.LYT";
// The papers the plan's layout has (A3, A2, A1); others become A3 landscape.
constexpr int kPlanPapers[] = {2, 4, 5};
constexpr int kPlanPaper = 2;

// The characters that end the name part of a title that becomes a file name.
constexpr std::string_view kNameStops = " #%;/\\";
constexpr std::size_t kShortTitleBytes = 8;
constexpr const char* kProvisionalExt = "._p$";

std::string Cp932(const char* utf8) {
    return Sjis::FromUtf8(utf8);
}

// An existing file the program may write over.
bool IsWritableFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && !ReplaceRefusalOf(path);
}

// Why a save does not put its file in the place of the file under name, for the user.
std::string ReplaceRefusalText(const std::string& name, const ReplaceRefusal& refusal) {
    const std::string file = Sjis::FromUtf8(name);
    const std::string owner =
        Sjis::FromUtf8(refusal.owner ? UserName(*refusal.owner) : std::string(kUnknownLockHolder));
    const std::string folder = Sjis::FromUtf8(refusal.folder.string());
    const std::string reason = Sjis::FromUtf8(std::strerror(refusal.error));
    std::string text;
    switch (refusal.why) {
    case ReplaceRefusal::Why::File:
        text = FormatString(Cp932("「%1」はユーザー「%2」のファイルで、書込禁止です（%3）。"),
                            {file, owner, reason});
        break;
    case ReplaceRefusal::Why::Folder:
        text = FormatString(Cp932("「%1」（ユーザー「%2」のファイル）のフォルダー「%3」に書き込め"
                                  "ないため、書込禁止です（%4）。"),
                            {file, owner, folder, reason});
        break;
    case ReplaceRefusal::Why::Sticky:
        text = FormatString(Cp932("「%1」はユーザー「%2」のファイルです。フォルダー「%3」は持ち主の"
                                  "ほかにはファイルを置き換えられないフォルダー（スティッキービット"
                                  "付き）のため、書込禁止です。"),
                            {file, owner, folder});
        break;
    case ReplaceRefusal::Why::None:
        return {};
    }
    return text + Cp932("\n別の名前を付けて保存してください。");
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

// The failed open the framework reports when the stream said nothing itself, with the reader's
// reason in a line of its own when there is one.
void ReportOpenFailure(const std::string& path, const std::string& reason = {}) {
    std::string text = Cp932("ファイルを開けませんでした。\n") + Sjis::FromUtf8(path);
    if (!reason.empty()) {
        text += "\n" + reason;
    }
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// Why a path that names no regular file is not opened, in one line; empty for a regular file or
// nothing at all (the open says why then).
std::string NotAFileReason(FileKind kind) {
    const std::string what = FileKindName(kind);
    if (what.empty()) {
        return {};
    }
    return FormatString(Cp932("通常のファイルではなく、%1です。"), {Cp932(what.c_str())});
}

// Why the reader gave up on a file of that length, in one line.
std::string ReadFailureReason(const CException& failure, ULONGLONG length) {
    if (const auto* file = dynamic_cast<const CFileException*>(&failure)) {
        if (file->m_lOsError > 0) {
            return Sjis::FromUtf8(std::strerror(static_cast<int>(file->m_lOsError)));
        }
        return {};
    }
    const auto* archive = dynamic_cast<const CArchiveException*>(&failure);
    if (archive == nullptr) {
        return {};
    }
    const std::string detail = std::to_string(archive->m_lDetail);
    switch (archive->m_cause) {
    case CArchiveException::endOfFile:
        // The reader wanted more than the file holds: it ends there.
        return FormatString(Cp932("ファイルが%1バイト目で途切れています。"),
                            {std::to_string(length)});
    case CArchiveException::badSchema:
        return FormatString(Cp932("記録の版 %1 は知らない版です。"), {detail});
    case CArchiveException::badClass:
    case CArchiveException::badIndex:
        if (archive->m_lDetail >= 0) {
            return FormatString(Cp932("記録の種類 %1 が壊れています。"), {detail});
        }
        return Cp932("記録が壊れています。");
    default:
        return Cp932("記録が壊れています。");
    }
}

// What an open without its embedded items leaves out: the items, and what follows them in the
// file of that version.
std::string UnreadParts(int version) {
    std::string parts = Cp932("埋め込みオブジェクト");
    if (version >= DocFile::kChartsVersion) {
        parts += Cp932("・山積表・出来高表");
    }
    if (version >= DocFile::kHatchesVersion) {
        parts += Cp932("・塗り潰し");
    }
    return parts;
}

} // namespace

// ---- A new chart --------------------------------------------------------------------------------

BOOL CTembraDoc::InitNewDocument(int mode) {
    CWaitCursor wait;
    CStatusTextScope status;
    m_nVersion = kCurrentFileVersion;
    GetSeqNumberCtrl().Reset();
    m_bReadOnly = FALSE;
    m_operation.InitMode();

    const CConfigBase& app = *GetAppConfig();
    const int dayMode = mode < 0 ? static_cast<int>(app.GetNobeMode()) : mode;
    Ui().SetStatusText(Cp932("カレンダー初期化中..."));
    // The chart keeps the rules it is made with (a change of the rules reaches the charts made
    // after it); one counting elapsed days has no holidays.
    m_calendar.MakeHolidays(nullptr, TRUE, TRUE);
    m_calendar.TakeRules();
    if (dayMode != 0) {
        m_calendar.Clear();
    }
    m_dayCounting->ForgetReturnCalendar();
    Ui().SetStatusText(Cp932("初期設定中..."));
    const BOOL made = m_syokiSet.SetDefault(this, mode);
    if (made) {
        Ui().SetStatusText(Cp932("印刷ヘッダー初期化中..."));
        m_prHeader.InitFromSettings(this, m_syokiSet.GetPageSetting().GetPaper(),
                                    ConfigPathToFs(m_syokiSet.GetPath().GetLayoutFilePath()),
                                    FALSE);
    }
    m_scratchCalendar.Clear();
    if (GetLayers().empty()) {
        GetChartLayers().CreateLayers();
    }
    SetCurrentLayer(0);
    GetKoumoku()->SetLevelCount(m_syokiSet.GetChart().GetAreaNameSet().GetKoumokuColumnCount());
    SetTitle();
    return made;
}

BOOL CTembraDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) {
        return FALSE;
    }
    return InitNewDocument(-1);
}

// ---- Open ---------------------------------------------------------------------------------------

std::unique_ptr<CTembraDoc> CTembraDoc::ReadDocumentFile(const std::string& path, int mask,
                                                         CTembraDoc* base) {
    // The archive reads the file's bytes where they lie in memory, with no copy of its own.
    CWholeFile file;
    CFileException refused;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &refused)) {
        std::string reason = NotAFileReason(FileKindOf(path));
        if (reason.empty() && refused.m_lOsError > 0) {
            // A file this user may not read, or one the system cannot: the system says why.
            reason = Sjis::FromUtf8(std::strerror(static_cast<int>(refused.m_lOsError)));
        }
        ReportOpenFailure(path, reason);
        return nullptr;
    }
    return ReadDocument(file, path, mask, base);
}

std::unique_ptr<CTembraDoc> CTembraDoc::ReadDocumentBytes(const std::vector<BYTE>& bytes,
                                                          const std::string& path) {
    CMemFile file(bytes.data(), bytes.size());
    return ReadDocument(file, path, kInsertMaskAll, nullptr);
}

std::unique_ptr<CTembraDoc> CTembraDoc::ReadDocument(CFile& file, const std::string& path, int mask,
                                                     CTembraDoc* base) {
    auto document = std::make_unique<CTembraDoc>();
    document->m_nInsertMask = mask;
    document->m_strFilePath = path;
    if (base != nullptr && GetStreamKind(path) == StreamKind::Dos) {
        // A DOS document carries no calendar and dates counted from the chart's own elapsed-day
        // base: its parts are converted as the chart it goes into would convert them.
        base->m_calendar.CopyTo(&document->m_calendar);
        document->m_syokiSet = base->m_syokiSet;
        document->m_syokiSet.SetDocument(document.get());
        document->m_prHeader.CopyFrom(base->m_prHeader);
        document->m_prHeader.SetDocument(document.get());
        for (const auto& layer : base->GetLayers()) {
            document->GetLayers().push_back(std::make_unique<CLayerSet>(*layer));
        }
        document->SetCurrentLayer(base->GetCurrentLayer());
    }
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = document.get();
        ar.m_strFileName = path;
        document->Serialize(ar);
        // The file is closed next, so where it stands does not matter.
        ar.Abort();
        file.Close();
    } catch (const CUserException&) {
        // The stream has said why.
        return nullptr;
    } catch (const CException& failure) {
        ReportOpenFailure(path, ReadFailureReason(failure, file.GetLength()));
        return nullptr;
    } catch (const std::bad_alloc&) {
        ReportOpenFailure(path, Cp932("メモリが足りません。"));
        return nullptr;
    }
    return document;
}

void CTembraDoc::TakeKoumoku(CTembraDoc& source) {
    CKoumoku& from = *source.GetKoumoku();
    CKoumoku& to = *GetKoumoku();
    to.SetLimit(from.GetLimit());
    to.SetLevelCount(from.GetLevelCount());
    const std::vector<WORD> heights = from.GetLevelHeights();
    for (std::size_t level = 0; level < heights.size(); ++level) {
        to.SetLevelHeight(static_cast<int>(level), heights[level]);
    }
    std::vector<WORD> types = from.GetKeisenTypes();
    to.CopyKeisenTypes(types, 1);
    for (int row = 0; row < from.GetRowCount(); ++row) {
        for (int column = 0; column < from.GetColCount(row); ++column) {
            if (CObject* cell = from.GetAt(column, row)) {
                to.SetAt(column, row, cell);
            }
        }
    }
    // The cells belong to this table now.
    static_cast<CObTable&>(from).DeleteAll();
}

void CTembraDoc::TakeContents(CTembraDoc& source) {
    m_nVersion = source.m_nVersion;
    const CSeqNumberCtrl& numbers = source.GetSeqNumberCtrl();
    GetSeqNumberCtrl().Set(numbers.GetHigh(), numbers.GetLow());
    source.m_calendar.CopyTo(&m_calendar);
    m_dayCounting->TakeReturnCalendar(*source.m_dayCounting);
    m_scratchCalendar.Clear();
    m_syokiSet = source.m_syokiSet;
    m_syokiSet.SetDocument(this);
    m_nSheetRows = source.m_nSheetRows;
    m_prHeader.RemoveAllElements();
    m_prHeader.CopyFrom(source.m_prHeader);
    m_prHeader.SetDocument(this);
    GetLayers().swap(source.GetLayers());
    SetCurrentLayer(source.GetCurrentLayer());
    TakeKoumoku(source);
    GetShigenNames().swap(source.GetShigenNames());
    GetObjList().Swap(source.GetObjList());
    GetSelList().Swap(source.GetSelList());
    GetShincyokuList().Swap(source.GetShincyokuList());
    GetZukeiList().Swap(source.GetZukeiList());
    GetChartList().Swap(source.GetChartList());
    GetHatchList()->Swap(*source.GetHatchList());
    GetCntrItems().Swap(source.GetCntrItems());
    m_embeddedItems->SetUnreadCntrItemCount(source.m_embeddedItems->GetUnreadCntrItemCount());
    m_unreadTail = source.m_unreadTail;
}

BOOL CTembraDoc::OnOpenDocument(const std::string& path) {
    // A FIFO, a socket, a device or a folder is no chart: refused before anything is opened (a
    // FIFO nobody writes to would hold the open, and the program, for good), and no lock is
    // made beside it.
    if (const std::string reason = NotAFileReason(FileKindOf(path)); !reason.empty()) {
        ReportOpenFailure(path, reason);
        return FALSE;
    }
    CAppState* app = GetAppState();
    // A file this user may not write opens read-only, and takes no lock: it is not this user's
    // to hold against one who may write it.
    BOOL readOnly = ReplaceRefusalOf(path) ? TRUE : FALSE;
    bool locked = false;
    if (!m_bAutomation && !readOnly) {
        int notMade = 0;
        if (app->LockDocumentFile(path, 1, &notMade) == 0) {
            readOnly = TRUE;
            AfxMessageBox(IDS_READ_ONLY_OPEN, MB_OK | MB_ICONINFORMATION);
        } else if (notMade != 0) {
            // Without its lock nobody else would learn that the chart is being edited, and a
            // colleague could open it writable too: it is read here only, and the user is told
            // why.
            readOnly = TRUE;
            AfxMessageBox(FormatString(Cp932("ロックファイルを作成できませんでした。\n%1\n%2"),
                                       {Sjis::FromUtf8(std::strerror(notMade)),
                                        LoadString(IDS_READ_ONLY_OPEN)}),
                          MB_OK | MB_ICONINFORMATION);
        } else {
            locked = true;
        }
    }
    if (!m_bAutomation) {
        CarryOverBackupEntries(path);
    }
    // What a killed save of this user left in the chart's folder goes with the chart's open.
    RemoveLeftoverTemporaries(fs::path(path).parent_path());
    const auto releaseLock = [&] {
        if (locked) {
            app->LockDocumentFile(path, 0);
            locked = false;
        }
    };

    // Nothing of this document changes before the file has been read whole. An empty file holds
    // no chart: opened as a new one, a save would write over whatever it was meant to be.
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec) {
        ReportOpenFailure(path, LoadString(IDS_NOT_A_CHART));
        releaseLock();
        return FALSE;
    }

    // Taken before the read: a change made while it reads shows as a change at the next save.
    const std::optional<FileStamp> stamp = FileStamp::Of(path);
    std::unique_ptr<CTembraDoc> read = ReadDocumentFile(path, kInsertMaskAll);
    if (!read) {
        releaseLock();
        return FALSE;
    }
    m_operation.InitMode();
    m_nInsertMask = kInsertMaskAll;
    m_strFilePath = path;
    DeleteContents();
    TakeContents(*read);
    read.reset();
    m_bReadOnly = readOnly;
    m_disk.Remember(path, stamp);

    if (m_embeddedItems->GetUnreadCntrItemCount() > 0) {
        // Written by a program that embeds other programs' objects: what this one cannot read
        // would be lost by a save over the file, which is kept as it is.
        AfxMessageBox(
            FormatString(Cp932("このファイルの埋め込みオブジェクト（%1個）はこのシステムでは"
                               "読み込めません。\n%2を読み込まずに、書込禁止モードで開きます。"),
                         {std::to_string(m_embeddedItems->GetUnreadCntrItemCount()),
                          UnreadParts(m_nVersion)}),
            MB_OK | MB_ICONINFORMATION);
        m_bReadOnly = TRUE;
        releaseLock();
    } else if (m_unreadTail > 0) {
        // Bytes after the chart's end are no part of it: the chart is whole, but a save over the
        // file would drop them without a word, so it is kept as it is.
        AfxMessageBox(FormatString(Cp932("このファイルには、図表の終わりの後に読み込めない"
                                         "データ（%1バイト）があります。\n"
                                         "ファイルが壊れている可能性があるため、書込禁止モードで"
                                         "開きます。"),
                                   {std::to_string(m_unreadTail)}),
                      MB_OK | MB_ICONEXCLAMATION);
        m_bReadOnly = TRUE;
        releaseLock();
    }
    m_shapes->InvalidateTextZukei();
    if (const int kind = app->GetPlanConversion(); kind != 0) {
        ApplyPlanConversion(kind);
    }
    m_undo.Forget();
    SetModifiedFlag(FALSE);
    SetChangedFlag(FALSE);
    return TRUE;
}

void CTembraDoc::ApplyPlanConversion(int kind) {
    CAppState* app = GetAppState();
    if (m_prHeader.GetLayoutKind() == kind) {
        // Already in that form: the open is an ordinary one.
        app->SetPlanConversion(0);
        return;
    }
    CStatusTextScope status;
    Ui().SetStatusText(Cp932("印刷ヘッダー初期化中..."));
    CConfigPath& paths = m_syokiSet.GetPath();
    const char* layoutName = kind == 1 ? kPlanLayout : kMonthlyPlanLayout;
    // The plan's layouts are shipped with the program; asking for one puts a copy into the
    // program folder when there is none yet, as for the standard layout.
    Paths::GetExeDirFile(layoutName);
    paths.SetLayoutFileName(layoutName);
    const fs::path layout = ConfigPathToFs(paths.GetLayoutFilePath());
    CPageSetting& page = m_syokiSet.GetPageSetting();
    if (kind == 1) {
        int paper = page.GetPaper();
        int orientation = page.GetMuki();
        if (std::find(std::begin(kPlanPapers), std::end(kPlanPapers), paper) ==
            std::end(kPlanPapers)) {
            paper = kPlanPaper;
            orientation = 0;
        }
        page.SetPaper(paper, orientation, layout);
    }
    m_prHeader.InitFromSettings(this, page.GetPaper(), layout, FALSE);
}

void CTembraDoc::SetPathName(const std::string& path, BOOL addToMru) {
    const std::string previous = GetPathName();
    fs::path name(path);
    bool renamed = false;
    const std::string ext = name.extension().string();
    if (Sjis::EqualsNoCase(ext, ".phd") || Sjis::EqualsNoCase(ext, ".tbrbk") ||
        Sjis::EqualsNoCase(ext, ".psv")) {
        name.replace_extension(LoadString(DocFile::IDS_EXT_NATIVE));
        renamed = true;
    }
    const int conversion = GetAppState()->GetPlanConversion();
    if (conversion != 0) {
        const std::string mark = conversion == 2 ? "-MA" : "-A";
        name.replace_filename(name.stem().string() + mark + name.extension().string());
    }
    CDocument::SetPathName(name.string(), addToMru);
    if (conversion != 0) {
        // The converted chart is a new file: the original is left, with its lock.
        GetAppState()->LockDocumentFile(m_strFilePath, 0);
        m_strFilePath = name.string();
        renamed = true;
    }
    if (renamed) {
        SetModifiedFlag(TRUE);
        SetChangedFlag(TRUE);
    }
    // A name that comes with the file read (a DOS pair, a backup, a converted plan) is not yet
    // a file of this chart: one of that name is another chart. A chart saved as a DOS pair
    // beside the name it had keeps what that name was to it.
    if (!renamed) {
        m_bBorrowedName = false;
    } else if (!CFileOnDisk::SamePath(GetPathName(), previous)) {
        m_bBorrowedName = true;
    }
}

bool CTembraDoc::IsAnotherFilesName(const std::string& path) const {
    std::error_code ec;
    return m_bBorrowedName && CFileOnDisk::SamePath(path, GetPathName()) && fs::exists(path, ec);
}

// ---- Close --------------------------------------------------------------------------------------

BOOL CTembraDoc::SaveModified() {
    if (m_bReadOnly) {
        if (!IsModified()) {
            return TRUE;
        }
        switch (AfxMessageBox(IDS_READ_ONLY_CLOSE, MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            return OnFileSaveAs();
        case IDNO:
            return TRUE;
        default:
            return FALSE;
        }
    }
    if (!m_bAutomation && IsModified()) {
        m_bBackupDue = TRUE;
    }
    // The lock stays: a Cancel keeps the chart open, and the close releases it.
    return CDocument::SaveModified();
}

void CTembraDoc::OnCloseDocument() {
    GetAppState()->RemoveAutoSaveFile(m_strAutoSavePath);
    m_strAutoSavePath.clear();
    CDocument::OnCloseDocument();
}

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

void CTembraDoc::ReportSaveFailure(int error) {
    if (error < 0) {
        return;
    }
    if (error == ENOSPC || error == EDQUOT) {
        AfxMessageBox(Cp932("ディスクの空き容量が不足しているため保存に失敗しました。\n"
                            "保存先のドライブを変更するか、もしくはＦＤを入れ替えて保存し直"
                            "して下さい。\n"),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    AfxMessageBox(
        FormatString(Cp932("保存に失敗しました。\n%1"), {Sjis::FromUtf8(std::strerror(error))}),
        MB_OK | MB_ICONEXCLAMATION);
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
    CSaveTarget target{name, GetAppState()->GetSaveVersion()};
    const SavePath where = ResolveSavePath(name);
    if (where.error != 0) {
        ReportSaveFailure(where.error);
        return std::nullopt;
    }
    if (where.refused) {
        // As the system protects links in shared folders: someone else's link to a file that is
        // not theirs is not a place the user chose.
        AfxMessageBox(
            FormatString(Cp932("「%1」は、ユーザー「%2」が置いたシンボリックリンク「%3」を通って、"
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
            AfxMessageBox(FormatString(Cp932("「%1」は、「%2」へのシンボリックリンクです。\n"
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
                FormatString(Cp932("「%1」には、ほかのフォルダーにも名前（ハードリンク）が%2個あり"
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
    if (!m_bAutomation && IsModified()) {
        m_bBackupDue = TRUE;
    }
    m_strFilePath = path;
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

BOOL CTembraDoc::DoSave(const std::string& path, BOOL replace) {
    CAppState* app = GetAppState();
    std::string name = path;
    if (!m_bAutomation && IsAnotherFilesName(name)) {
        // The file there is not this chart's: the name is asked for, as for a new chart.
        name.clear();
    }
    if (name.empty()) {
        FileDialogRequest request;
        request.path = GetPathName();
        if (replace && request.path.empty()) {
            request.path = Sjis::ToUtf8(ShortTitle()) + LoadString(DocFile::IDS_EXT_NATIVE);
        }
        request.titleId = IDS_SAVE_TITLE;
        request.open = false;
        request.writeProtected = m_bReadOnly != FALSE;
        if (Ui().RunDialog(request) != IDOK || request.path.empty()) {
            return FALSE;
        }
        name = request.path;
    }
    const bool ownPath = CFileOnDisk::SamePath(name, GetPathName());
    // A DOS pair beside the chart's own file shares its lock file: that lock is the chart's.
    // Another name of the chart's own file (a hard link) has a lock of its own, which the chart
    // takes.
    const bool ownLock = !GetPathName().empty() &&
                         CFileOnDisk::SamePath(LockFilePath(name), LockFilePath(GetPathName()));
    if (m_bReadOnly && ownPath) {
        // The file is another user's, or was read without what it holds of other programs.
        AfxMessageBox(IDS_SAME_NAME, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (ReportReplaceRefusal(name)) {
        // Said here, or the user chose the name again and nothing told why it was asked for.
        return FALSE;
    }
    if (GetStreamKind(name) == StreamKind::Csv) {
        AfxMessageBox(IDS_UNSUPPORTED_TYPE, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // What the form cannot hold of the chart is asked about before anything is written, read off
    // the write itself.
    if (!CLossyWrite(*this).Confirm(CSaveTarget{name, app->GetSaveVersion()})) {
        return FALSE;
    }
    if (!m_disk.ConfirmOverwrite(name)) {
        return FALSE;
    }
    const std::optional<CSaveTarget> target = ConfirmSaveTarget(name);
    if (!target) {
        return FALSE;
    }
    // The lock of the document's own path is held already; any other name is taken first.
    const bool heldOld = !m_bReadOnly && !m_bAutomation && !GetPathName().empty();
    bool tookLock = false;
    if (!m_bAutomation && !(ownLock && heldOld)) {
        const int taken =
            heldOld ? app->MoveDocumentLock(GetPathName(), name) : app->LockDocumentFile(name, 1);
        if (taken == 0) {
            return FALSE;
        }
        tookLock = true;
    } else if (!m_bAutomation && app->IsLockedByAnother(name)) {
        // The chart's own lock is not there but another user's is: the file is theirs now.
        return FALSE;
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
    const bool wasReadOnly = m_bReadOnly != FALSE;
    m_bReadOnly = FALSE;
    // A DOS export changes nothing in the chart: its marks stay as they were (the title's
    // modified mark, and the work the auto-saved copy keeps).
    const bool exported = GetStreamKind(name) == StreamKind::Dos;
    const BOOL wasModified = IsModified();
    const BOOL wasChanged = GetChangedFlag();
    if (!exported) {
        SetChangedFlag(FALSE);
        app->RemoveAutoSaveFile(m_strAutoSavePath);
        m_strAutoSavePath.clear();
    }
    if (replace) {
        if (!ownLock && !wasReadOnly && heldOld) {
            app->LockDocumentFile(GetPathName(), 0);
        }
        // The chart is now the file it was written to, whole, and its lock holds that file.
        m_embeddedItems->SetUnreadCntrItemCount(0);
        SetPathName(name, TRUE);
        m_disk.Remember(name, m_disk.LastWritten());
        if (!m_bAutomation && !exported) {
            app->HoldSavedDocumentFile(name);
        }
    } else if (tookLock) {
        app->LockDocumentFile(name, 0);
    }
    if (exported) {
        SetModifiedFlag(wasModified);
        SetChangedFlag(wasChanged);
    }
    return TRUE;
}

// ---- File commands ------------------------------------------------------------------------------

void CTembraDoc::OnFileSave() {
    if (m_bReadOnly) {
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
    const BOOL saved = DoSave(target, TRUE);
    if (saved && GetAppState()->GetSaveVersion() != kCurrentFileVersion) {
        // The file holds less than the chart: it is not the chart's own form.
        SetModifiedFlag(TRUE);
    }
}

BOOL CTembraDoc::OnFileSaveAs() {
    const BOOL saved = DoSave(std::string(), TRUE);
    if (saved && GetAppState()->GetSaveVersion() != kCurrentFileVersion) {
        SetModifiedFlag(TRUE);
    }
    return saved;
}

void CTembraDoc::OnDataInfo() {
    GetKoumoku()->FreeExtra();
    DataInfoRequest request;
    request.rows = GetKoumokuCells().GetKoumokuRowCount(-1);
    request.objects = GetObjCount() + GetSelCount();
    request.selected = GetSelCount();
    request.progress = m_objects.GetShincyokuList().GetCount();
    request.shapes = GetZukeiCount();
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
    if (!GetChangedFlag()) {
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
    m_strAutoSavePath = path;
    SetChangedFlag(FALSE);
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
