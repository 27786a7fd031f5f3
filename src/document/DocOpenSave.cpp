// A new chart, the open of a file and the questions before a close. The save is in DocSave.cpp.
#include "document/AppState.h"
#include "document/ChartShapes.h"
#include "document/DayCountingChange.h"
#include "document/KoumokuCells.h"
#include "document/LossyWrite.h"
#include "document/TembraDoc.h"
#include "document/files/DocFileFormat.h"
#include "document/files/LockFiles.h"
#include "document/files/SaveTarget.h"
#include "document/parts/EmbeddedItems.h"
#include "document/requests/DocFileRequests.h"
#include "document/seams/DocumentSeams.h"
#include "document/state/ChartNotifier.h"
#include "document/state/NewChart.h"
#include "model/ChartLayoutCheck.h"
#include "model/ConfigBase.h"
#include "model/ConfigPath.h"
#include "model/DamagedFile.h"
#include "model/Event.h"
#include "model/KoumokuData.h"
#include "model/Shincyoku.h"
#include "model/Yogo.h"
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

constexpr UINT IDS_READ_ONLY_CLOSE = 5149;

// The layouts of the converting open, by kind (1 the plan, 2 the monthly plan).
constexpr const char* kPlanLayout = "MASTER-A01.LYT";
constexpr const char* kMonthlyPlanLayout = "MASTER-A02.LYT";
// The papers the plan's layout has (A3, A2, A1); others become A3 landscape.
constexpr int kPlanPapers[] = {2, 4, 5};
constexpr int kPlanPaper = 2;

std::string Cp932(const char* utf8) {
    return Sjis::FromUtf8(utf8);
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

// The records whose texts a load may cut, as the open names them, with their fields' capacity.
struct CutTextKind {
    const char* name;
    std::size_t capacity;
    CTembraDoc::CutTextCount CTembraDoc::CutTexts::*count;
};
constexpr CutTextKind kCutTextKinds[] = {
    {"用語", CYogo::kTextCapacity, &CTembraDoc::CutTexts::terms},
    {"項目欄", CKoumokuData::kTextCapacity, &CTembraDoc::CutTexts::cells},
    {"行事", CEvent::kTextCapacity, &CTembraDoc::CutTexts::events},
    {"進捗線の日付書式", CShinLabelAttr::kTextCapacity, &CTembraDoc::CutTexts::dateFormats},
};

// A line for each kind of record and each reason its texts were cut.
std::string DescribeCutTexts(const CTembraDoc::CutTexts& cut) {
    std::string lines;
    for (const CutTextKind& kind : kCutTextKinds) {
        const CTembraDoc::CutTextCount& count = cut.*kind.count;
        const std::string name = Cp932(kind.name);
        if (count.atNul > 0) {
            lines += FormatString(Cp932("途中にNUL文字（0x00）のある%1の文字列（%2個）\n"),
                                  {name, std::to_string(count.atNul)});
        }
        if (count.atCapacity > 0) {
            lines += FormatString(
                Cp932("%1に収まらない文字列（%2個、%1は%3バイトまで）\n"),
                {name, std::to_string(count.atCapacity), std::to_string(kind.capacity)});
        }
    }
    return lines;
}

} // namespace

// ---- A new chart --------------------------------------------------------------------------------

BOOL CTembraDoc::InitNewDocument(int mode) {
    CWaitCursor wait;
    CStatusTextScope status;
    const BOOL made = InitNewChart(m_state, mode);
    // The new chart has no calendar of an earlier day counting to go back to.
    m_dayCounting->ForgetReturnCalendar();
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
                                                     CTembraDoc* base,
                                                     const CTembraDoc* placesFrom) {
    auto document = std::make_unique<CTembraDoc>();
    document->m_state.m_nInsertMask = mask;
    document->m_placesFrom = placesFrom;
    document->m_state.m_strFilePath = path;
    if (base != nullptr && GetStreamKind(path) == StreamKind::Dos) {
        // A DOS document carries no calendar and dates counted from the chart's own elapsed-day
        // base: its parts are converted as the chart it goes into would convert them.
        base->m_state.m_calendar.CopyTo(&document->m_state.m_calendar);
        document->m_state.m_syokiSet = base->m_state.m_syokiSet;
        document->m_state.m_syokiSet.SetDocument(document.get());
        document->m_state.m_prHeader.CopyFrom(base->m_state.m_prHeader);
        document->m_state.m_prHeader.SetDocument(document.get());
        for (const auto& layer : base->GetState().GetLayers()) {
            document->GetState().GetLayers().push_back(std::make_unique<CLayerSet>(*layer));
        }
        document->GetState().SetCurrentLayer(base->GetState().GetCurrentLayer());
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
    document->m_placesFrom = nullptr;
    return document;
}

void CTembraDoc::TakeKoumoku(CTembraDoc& source) {
    CKoumoku& from = *source.GetState().GetKoumoku();
    CKoumoku& to = *m_state.GetKoumoku();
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
    m_state.m_nVersion = source.m_state.m_nVersion;
    const CSeqNumberCtrl& numbers = source.GetState().GetSeqNumberCtrl();
    m_state.GetSeqNumberCtrl().Set(numbers.GetHigh(), numbers.GetLow());
    source.m_state.m_calendar.CopyTo(&m_state.m_calendar);
    m_dayCounting->TakeReturnCalendar(*source.m_dayCounting);
    m_state.m_scratchCalendar.Clear();
    m_state.m_syokiSet = source.m_state.m_syokiSet;
    m_state.m_syokiSet.SetDocument(this);
    m_state.m_nSheetRows = source.m_state.m_nSheetRows;
    m_state.m_prHeader.RemoveAllElements();
    m_state.m_prHeader.CopyFrom(source.m_state.m_prHeader);
    m_state.m_prHeader.SetDocument(this);
    m_state.GetLayers().swap(source.GetState().GetLayers());
    m_state.SetCurrentLayer(source.GetState().GetCurrentLayer());
    TakeKoumoku(source);
    m_state.GetShigenNames().swap(source.GetState().GetShigenNames());
    m_state.GetObjList().Swap(source.GetState().GetObjList());
    m_state.GetSelList().Swap(source.GetState().GetSelList());
    m_state.GetShincyokuList().Swap(source.GetState().GetShincyokuList());
    m_state.GetZukeiList().Swap(source.GetState().GetZukeiList());
    m_state.GetChartList().Swap(source.GetState().GetChartList());
    m_state.GetHatchList()->Swap(*source.GetState().GetHatchList());
    m_state.GetCntrItems().Swap(source.GetState().GetCntrItems());
    m_embeddedItems->SetUnreadCntrItemCount(source.m_embeddedItems->GetUnreadCntrItemCount());
    m_unreadTail = source.m_unreadTail;
    m_spanMismatches = source.m_spanMismatches;
    m_cutTexts = source.m_cutTexts;
    m_misplacedCells = source.m_misplacedCells;
    m_currentLayerPastLast = source.m_currentLayerPastLast;
}

// What the file holds that a save over it would lose or write otherwise, said once; true when
// the file is to be kept as it is (read-only).
bool CTembraDoc::TellWhatASaveWouldChange() const {
    if (m_embeddedItems->GetUnreadCntrItemCount() > 0) {
        // Written by a program that embeds other programs' objects: what this one cannot read
        // would be lost by a save over the file, which is kept as it is.
        AfxMessageBox(
            FormatString(Cp932("このファイルの埋め込みオブジェクト（%1個）はこのシステムでは"
                               "読み込めません。\n%2を読み込まずに、書込禁止モードで開きます。"),
                         {std::to_string(m_embeddedItems->GetUnreadCntrItemCount()),
                          UnreadParts(m_state.m_nVersion)}),
            MB_OK | MB_ICONINFORMATION);
        return true;
    }
    if (m_unreadTail > 0) {
        // Bytes after the chart's end are no part of it: the chart is whole, but a save over the
        // file would drop them without a word, so it is kept as it is.
        AfxMessageBox(FormatString(Cp932("このファイルには、図表の終わりの後に読み込めない"
                                         "データ（%1バイト）があります。\n"
                                         "ファイルが壊れている可能性があるため、書込禁止モードで"
                                         "開きます。"),
                                   {std::to_string(m_unreadTail)}),
                      MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    if (m_spanMismatches > 0 || m_cutTexts.Any() || m_misplacedCells > 0 ||
        m_currentLayerPastLast) {
        // Values no save writes: the days of a process follow from its dates, a record's text
        // holds so many bytes and no NUL, an item cell's row and column are its place in the
        // table, and a chart has its sixteen layers. A save would write others without a word,
        // so the file is kept as it is.
        std::string found;
        if (m_spanMismatches > 0) {
            found += FormatString(Cp932("日数が日付と合わない工程（%1個）\n"),
                                  {std::to_string(m_spanMismatches)});
        }
        found += DescribeCutTexts(m_cutTexts);
        if (m_misplacedCells > 0) {
            found += FormatString(Cp932("表の位置と行・列が合わない項目欄（%1個）\n"),
                                  {std::to_string(m_misplacedCells)});
        }
        if (m_currentLayerPastLast) {
            found +=
                FormatString(Cp932("レイヤー%1を超える作図レイヤー（%2、レイヤー%1にします）\n"),
                             {std::to_string(CLayerSet::kLayerCount - 1),
                              std::to_string(*m_currentLayerPastLast)});
        }
        AfxMessageBox(
            FormatString(
                Cp932("このファイルには、保存すると変わってしまう次のデータがあります。\n%1"
                      "ファイルが壊れている可能性があるため、書込禁止モードで"
                      "開きます。"),
                {found}),
            MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    return false;
}

BOOL CTembraDoc::OnOpenDocument(const std::string& path) {
    // A FIFO, a socket, a device or a folder is no chart: refused before anything is opened (a
    // FIFO nobody writes to would hold the open, and the program, for good), and no lock is
    // made beside it.
    if (const std::string reason = NotAFileReason(FileKindOf(path)); !reason.empty()) {
        ReportOpenFailure(path, reason);
        return FALSE;
    }
    // A file that is gone (a recent-file entry of a renamed folder) is told as missing, not as
    // the lock beside it that could not be made.
    if (IsMissingFile(path)) {
        ReportOpenFailure(path, Sjis::FromUtf8(kMissingFileReason));
        return FALSE;
    }
    CAppState* app = GetAppState();
    // A file this user may not write opens read-only, and takes no lock: it is not this user's
    // to hold against one who may write it.
    BOOL readOnly = ReplaceRefusalOf(path) ? TRUE : FALSE;
    bool locked = false;
    if (!m_state.m_bAutomation && !readOnly) {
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
    } else if (!readOnly && app->IsLockedByAnother(path)) {
        // A chart a client drives takes no lock of its own, but a colleague's lock still holds:
        // opened writable, the client's next save of its own file would write over the chart the
        // colleague is editing. It is read only here, and the answer tells who holds it.
        readOnly = TRUE;
        AfxMessageBox(IDS_READ_ONLY_OPEN, MB_OK | MB_ICONINFORMATION);
    }
    if (!m_state.m_bAutomation) {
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
    m_state.m_operation.InitMode();
    m_state.m_nInsertMask = kInsertMaskAll;
    m_state.m_strFilePath = path;
    DeleteContents();
    TakeContents(*read);
    read.reset();
    m_seams->ChartSeam().ForgetShapesBuilt();
    m_state.m_bReadOnly = readOnly;
    m_disk.Remember(path, stamp);
    // The chart is saved back in the form of its file: a colleague's older program goes on
    // reading it. What that form cannot hold of a later change is asked about before the save.
    // A file of no native form (the beta's, a DOS document, a text data file) is saved in the
    // current one.
    m_state.m_nSaveVersion = GetStreamKind(path) == StreamKind::Native && m_state.m_nVersion > 0 &&
                                     m_state.m_nVersion <= kCurrentFileVersion
                                 ? m_state.m_nVersion
                                 : kCurrentFileVersion;

    // The chart keeps the layout file name it was saved with; what the layout folder makes of it
    // is said here, before anything reads that file. An older chart read its page areas and
    // title block from that file while it loaded: a damaged one is in the chart then, and the
    // file is kept as it is.
    if (const ChartLayoutCheck layout = ChartLayoutCheck::Of(m_state.m_syokiSet);
        layout.state != ChartLayoutState::kSound) {
        if (layout.state == ChartLayoutState::kNotAName) {
            // Read on the application's layout; a save over the file would write that name.
            m_state.m_syokiSet.GetPath().SetLayoutFileName(
                GetAppConfig()->GetPath().GetLayoutFileName());
        }
        if (layout.readOnly) {
            m_state.m_bReadOnly = TRUE;
            releaseLock();
        }
        AfxMessageBox(layout.message, MB_OK | MB_ICONEXCLAMATION);
    }

    if (TellWhatASaveWouldChange()) {
        m_state.m_bReadOnly = TRUE;
        releaseLock();
    }
    m_shapes->InvalidateTextZukei();
    if (const int kind = app->GetPlanConversion(); kind != 0) {
        ApplyPlanConversion(kind);
    }
    // A window already showing this chart (a script opens a file into the chart it holds) shows
    // the file now: laid out from its settings, calendar and header, as a window opened on it.
    ShowReadChartInWindows();
    m_state.m_undo.Forget();
    SetModifiedFlag(FALSE);
    m_state.SetChangedFlag(FALSE);
    return TRUE;
}

void CTembraDoc::ApplyPlanConversion(int kind) {
    CAppState* app = GetAppState();
    if (m_state.m_prHeader.GetLayoutKind() == kind) {
        // Already in that form: the open is an ordinary one.
        app->SetPlanConversion(0);
        return;
    }
    CStatusTextScope status;
    Ui().SetStatusText(Cp932("印刷ヘッダー初期化中..."));
    CConfigPath& paths = m_state.m_syokiSet.GetPath();
    const char* layoutName = kind == 1 ? kPlanLayout : kMonthlyPlanLayout;
    // The plan's layouts are shipped with the program; asking for one puts a copy into the
    // program folder when there is none yet, as for the standard layout.
    Paths::GetExeDirFile(layoutName);
    paths.SetLayoutFileName(layoutName);
    const fs::path layout = ConfigPathToFs(paths.GetLayoutFilePath());
    CPageSetting& page = m_state.m_syokiSet.GetPageSetting();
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
    m_state.m_prHeader.InitFromSettings(this, page.GetPaper(), layout, FALSE);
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
        GetAppState()->LockDocumentFile(m_state.m_strFilePath, 0);
        m_state.m_strFilePath = name.string();
        renamed = true;
    }
    if (renamed) {
        SetModifiedFlag(TRUE);
        m_state.SetChangedFlag(TRUE);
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
    if (m_state.m_bReadOnly) {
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
    if (!m_state.m_bAutomation && IsModified()) {
        m_state.m_bBackupDue = TRUE;
    }
    // The lock stays: a Cancel keeps the chart open, and the close releases it.
    return CDocument::SaveModified();
}

void CTembraDoc::OnCloseDocument() {
    GetAppState()->RemoveAutoSaveFile(m_state.m_strAutoSavePath);
    m_state.m_strAutoSavePath.clear();
    CDocument::OnCloseDocument();
}

} // namespace tembra
