// The document's stream (DocFileFormat.h): the native parts in their order by version, the header
// text and its refusals, and the hand-off of the DOS and CSV streams by the file's extension.
//
// A load reads the whole file into the document it is given. The callers that must not touch a
// document before a file has been read whole (Open, File > Insert) read into a document of their
// own first and take the parts over afterwards (DocOpenSave.cpp, DocInsert.cpp).
#include "chart/Chart.h"
#include "document/AppState.h"
#include "document/ChartLayers.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/files/DocFileFormat.h"
#include "document/files/SaveTarget.h"
#include "document/parts/EmbeddedItems.h"
#include "document/seams/DocumentSeams.h"
#include "model/DamagedFile.h"
#include "model/Event.h"
#include "model/Koumoku.h"
#include "model/KoumokuData.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "model/Shincyoku.h"
#include "model/TextField.h"
#include "model/Utility.h"
#include "model/Yogo.h"
#include "platform/MemFile.h"
#include "platform/QuietUi.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "platform/Ui.h"
#include "shapes/Zukei.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace tembra {

using namespace DocFile;

namespace {

// The item cells whose own row or column is not their place in the item table (a table row is
// an item column, its entries the chart rows).
std::size_t CountMisplacedCells(const CKoumoku& table) {
    std::size_t misplaced = 0;
    for (int column = 0; column < table.GetRowCount(); ++column) {
        for (int row = 0; row < table.GetColCount(column); ++row) {
            const auto* cell = dynamic_cast<const CKoumokuData*>(table.GetAt(row, column));
            if (cell != nullptr && (cell->GetRow() != row || cell->GetColumn() != column)) {
                ++misplaced;
            }
        }
    }
    return misplaced;
}

constexpr UINT IDS_DAMAGED_FILE = 5008;
constexpr UINT IDS_NEWER_VERSION = 5053;
constexpr UINT IDS_EXT_DOS = 105;
constexpr UINT IDS_EXT_CSV = 112;

// The header text is read into a buffer of this size: with its zero it must fit.
constexpr std::size_t kHeaderBuffer = 256;

// A progress text of the stream (format takes the verb of a read or a write).
void ShowStreamText(const char* format, bool storing) {
    Ui().SetStatusText(StringPrintf(Sjis::FromUtf8(format).c_str(),
                                    Sjis::FromUtf8(storing ? "書き込み" : "読み込み").c_str()));
}

// The progress texts of the stream, one per group of parts.
enum class Stage { Calendar, Settings, Header, Items, Processes, Progress, Shapes, Embedded };

void ShowStage(Stage stage, bool storing) {
    const char* format = "";
    switch (stage) {
    case Stage::Calendar:
        format = "カレンダーを%s中です";
        break;
    case Stage::Settings:
        format = "初期設定値を%s中です";
        break;
    case Stage::Header:
        format = "印刷ヘッダーを%s中です";
        break;
    case Stage::Items:
        format = "項目データを%s中です";
        break;
    case Stage::Processes:
        format = "工程データを%s中です";
        break;
    case Stage::Progress:
        format = "進捗データを%s中です";
        break;
    case Stage::Shapes:
        format = "線画データを%s中です";
        break;
    case Stage::Embedded:
        format = "OLEデータを%s中です";
        break;
    }
    ShowStreamText(format, storing);
}

void ShowStreamDone(CStatusTextScope& status, bool storing) {
    status.Done(StringPrintf(Sjis::FromUtf8("%sを終了しました").c_str(),
                             Sjis::FromUtf8(storing ? "書き込み" : "読み込み").c_str()));
}

// A refusal the user is told of: the message, then the abort of the load.
[[noreturn]] void Refuse(UINT message) {
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    AfxThrowUserException();
}

template <class List> void StoreList(CArchive& ar, const List& list) {
    ar.WriteCount(static_cast<DWORD>(list.GetCount()));
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        ar.WriteObject(list.GetNext(pos));
    }
}

template <class T, class List> void LoadList(CArchive& ar, List& list) {
    const DWORD count = ar.ReadCount();
    for (DWORD i = 0; i < count; ++i) {
        list.AddTail(ar.ReadOwned<T>().release());
    }
}

// The chart objects hold processes and events only.
void LoadObjectList(CArchive& ar, OwnedObList<CDataHeader>& list) {
    const DWORD count = ar.ReadCount();
    for (DWORD i = 0; i < count; ++i) {
        std::unique_ptr<CDataHeader> object = ar.ReadOwned<CDataHeader>();
        if (AsKoutei(object.get()) == nullptr && AsEvent(object.get()) == nullptr) {
            AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName,
                                     object->GetType());
        }
        list.AddTail(object.release());
    }
}

} // namespace

// ---- The stream kind ----------------------------------------------------------------------------

CTembraDoc::StreamKind CTembraDoc::GetStreamKind(const std::string& path) {
    const std::string ext = std::filesystem::path(path).extension().string();
    if (Sjis::EqualsNoCase(ext, LoadString(IDS_EXT_DOS))) {
        return StreamKind::Dos;
    }
    if (Sjis::EqualsNoCase(ext, LoadString(IDS_EXT_CSV))) {
        return StreamKind::Csv;
    }
    // ".tbr" and any other name.
    return StreamKind::Native;
}

// ---- The header text ----------------------------------------------------------------------------

std::string CTembraDoc::FormatHeaderText(int version, bool elapsed, const std::string& title) {
    std::string text = Sjis::FromUtf8("☆TEMBRA(TB+) ");
    text += "Ver." + FormatVersion(version) + ":";
    text += Sjis::FromUtf8(elapsed ? "延" : "暦");
    text += ":";
    // The header text ends at its zero byte: a title holding one goes in up to that zero. A long
    // title is cut, on a character boundary, where the reader's limit would refuse it.
    const std::string_view shown = std::string_view(title).substr(0, title.find('\0'));
    text += Sjis::Cut(shown, kHeaderTextBytes - std::min(kHeaderTextBytes, text.size()));
    return text;
}

std::string CTembraDoc::FormatVersion(int version) {
    return StringPrintf("%02d.%02d.%02d", version / 10000, version / 100 % 100, version % 100);
}

// ---- Serialize ----------------------------------------------------------------------------------

void CTembraDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The framework's store: the document's own path in the chart's own form.
        Store(ar, CSaveTarget{m_state.m_strFilePath, m_state.m_nSaveVersion});
        return;
    }
    // The application's clipboards stay as they are: what a load takes in waits in a document of
    // its own (DocInsert.cpp). A stream that fails leaves no text of a stage it did not finish.
    CStatusTextScope status;
    switch (GetStreamKind(m_state.m_strFilePath)) {
    case StreamKind::Dos:
        ShowStreamText("DOSファイルを%s中です", false);
        if (!LoadDosDocument(ar)) {
            AfxThrowUserException();
        }
        break;
    case StreamKind::Csv:
        ShowStreamText("CSVファイルを%s中です", false);
        if (!LoadTextData(ar)) {
            AfxThrowUserException();
        }
        break;
    case StreamKind::Native:
        LoadNative(ar);
        break;
    }
    ShowStreamDone(status, false);
}

void CTembraDoc::Store(CArchive& ar, const CSaveTarget& target) {
    // The application's clipboards stay as they are: a copy made before an auto-save is still
    // there to be pasted. A stream that fails leaves no text of a stage it did not finish.
    CStatusTextScope status;
    switch (GetStreamKind(target.path)) {
    case StreamKind::Dos:
        ShowStreamText("DOSファイルを%s中です", true);
        if (!StoreDosDocument(ar, target.path)) {
            AfxThrowUserException();
        }
        break;
    case StreamKind::Csv:
        ShowStreamText("CSVファイルを%s中です", true);
        if (!StoreTextData(ar)) {
            AfxThrowUserException();
        }
        break;
    case StreamKind::Native:
        StoreNative(ar, target.version);
        break;
    }
    ShowStreamDone(status, true);
}

void CTembraDoc::StoreNative(CArchive& ar, int version, ChartShapesStored shapes) {
    // A chart the calendar's window cannot hold is not written at all.
    if (!FitCalendarWindow(FitFailure::Tell)) {
        AfxThrowUserException();
    }
    CAppState* app = GetAppState();
    const bool autoSaving = app->IsAutoSaving() != FALSE;
    if (!autoSaving) {
        // The whole chart goes to the object list; an auto-saved copy keeps its selection.
        m_state.UnselectAll(TRUE);
        GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::Yes);
    }
    m_state.m_nVersion = version;
    const int v = m_state.m_nVersion;

    const std::string header =
        FormatHeaderText(v, m_state.m_syokiSet.IsElapsed(), m_state.m_prHeader.GetTitleText());
    ar.Write(header.data(), static_cast<UINT>(header.size()));
    ar << BYTE{0};
    ar << static_cast<LONG>(v);
    if (v >= kReservedVersion) {
        ar << static_cast<LONG>(kReservedValue);
    }
    if (v >= kCounterVersion) {
        m_state.GetSeqNumberCtrl().Serialize(ar);
    }

    ShowStage(Stage::Calendar, true);
    m_state.m_calendar.Serialize(ar);
    m_state.m_scratchCalendar.Clear();
    ShowStage(Stage::Settings, true);
    m_state.m_syokiSet.Serialize(ar);
    if (v >= kSheetRowsVersion) {
        ar << m_state.m_nSheetRows;
    }
    ShowStage(Stage::Header, true);
    m_state.m_prHeader.Serialize(ar);
    if (v >= kLayersVersion) {
        ar << static_cast<WORD>(m_state.GetCurrentLayer());
        ar.WriteCount(static_cast<DWORD>(m_state.GetLayers().size()));
        for (const auto& layer : m_state.GetLayers()) {
            ar.WriteObject(layer.get());
        }
    }
    ShowStage(Stage::Items, true);
    m_state.GetKoumoku()->Serialize(ar);

    ShowStage(Stage::Processes, true);
    if (v >= kResourcesVersion) {
        ar.WriteCount(static_cast<DWORD>(m_state.GetShigenNames().size()));
        for (const auto& name : m_state.GetShigenNames()) {
            ar.WriteObject(name.get());
        }
    }
    StoreList(ar, m_state.GetObjList());
    if (autoSaving) {
        // The selected shapes stay in the shape list, which stores them; this list holds the
        // selected processes and events.
        ObList<CDataHeader> selected;
        for (const CDataHeader* object : SelectionListed()) {
            selected.AddTail(const_cast<CDataHeader*>(object));
        }
        StoreList(ar, selected);
    }
    if (v >= kProgressVersion) {
        ShowStage(Stage::Progress, true);
        StoreList(ar, m_state.GetShincyokuList());
    }
    if (v >= kShapesVersion) {
        ShowStage(Stage::Shapes, true);
        StoreList(ar, m_state.GetZukeiList());
    }
    if (v >= kEmbeddedVersion) {
        ShowStage(Stage::Embedded, true);
        m_embeddedItems->SerializeCntrItems(ar);
    }
    if (v >= kChartsVersion) {
        // The charts' shapes as the chart stands now, whatever window last built them on its
        // layout; shapes nothing built since the chart was read are those its file holds.
        if (shapes == ChartShapesStored::OnSettings && m_seams->ChartSeam().WereShapesBuilt()) {
            BuildChartsOnSettings();
        }
        StoreList(ar, m_state.GetChartList());
    }
    if (v >= kHatchesVersion) {
        StoreList(ar, *m_state.GetHatchList());
    }
}

std::vector<const CDataHeader*> CTembraDoc::SelectionListed() {
    std::vector<const CDataHeader*> listed;
    for (POSITION pos = m_state.GetHeadSelPosition(); pos != nullptr;) {
        CDataHeader* object = m_state.GetNextSel(pos);
        if (AsKoutei(object) != nullptr || AsEvent(object) != nullptr) {
            listed.push_back(object);
        }
    }
    return listed;
}

namespace {

// The auto-save's form for the life of the object: the store keeps the selection, the load
// reads it.
class SelectionKeptForm {
public:
    explicit SelectionKeptForm(CAppState& app) : m_app(app), m_was(app.IsAutoSaving()) {
        m_app.SetAutoSaving(TRUE);
    }
    ~SelectionKeptForm() { m_app.SetAutoSaving(m_was); }
    SelectionKeptForm(const SelectionKeptForm&) = delete;
    SelectionKeptForm& operator=(const SelectionKeptForm&) = delete;

private:
    CAppState& m_app;
    BOOL m_was;
};

// The chart's layers and the current one, in place of those it had (stored: the file's version
// holds them). Answers the current layer the file named past the last layer, which no save
// writes back.
std::optional<WORD> LoadLayers(CArchive& ar, CTembraDoc& doc, bool stored) {
    std::optional<WORD> pastLast;
    doc.GetChartLayers().DeleteLayers();
    if (stored) {
        WORD current = 0;
        ar >> current;
        if (current >= CLayerSet::kLayerCount) {
            pastLast = current;
        }
        doc.GetState().SetCurrentLayer(std::min<int>(current, CLayerSet::kLayerCount - 1));
        const DWORD count = ar.ReadCount();
        // A chart has its sixteen layers; more cannot come from one.
        if (count > static_cast<DWORD>(CLayerSet::kLayerCount)) {
            Refuse(IDS_DAMAGED_FILE);
        }
        for (DWORD i = 0; i < count; ++i) {
            doc.GetState().GetLayers().push_back(ar.ReadOwned<CLayerSet>());
        }
    }
    // A chart always has its layers: a file before 41000 holds none, and a table that came empty
    // gets them too.
    if (doc.GetState().GetLayers().empty()) {
        doc.GetChartLayers().CreateLayers();
        doc.GetState().SetCurrentLayer(0);
    }
    return pastLast;
}

// What follows the chart's end in a file read whole: counted, not read.
std::size_t CountUnreadTail(CArchive& ar) {
    std::size_t count = 0;
    std::array<BYTE, 4096> tail{};
    for (UINT got = 0; (got = ar.Read(tail.data(), static_cast<UINT>(tail.size()))) > 0;) {
        count += got;
    }
    return count;
}

// What no save writes, among the processes and events of the lists as read: spans that differ
// from a process's dates (where the file's version stores them) and texts cut on reading.
struct StoredFlaws {
    std::size_t spanMismatches = 0;
};

StoredFlaws CountStoredFlaws(std::initializer_list<const ObList<CDataHeader>*> lists,
                             bool spansStored, IKouteiDocument& seam, CTembraDoc::CutTexts& cut) {
    StoredFlaws flaws;
    for (const ObList<CDataHeader>* list : lists) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            CDataHeader* object = list->GetNext(pos);
            if (const CEvent* event = AsEvent(object)) {
                cut.events.Add(event->TextCutOnLoad());
                continue;
            }
            const CKoutei* process = AsKoutei(object);
            if (process == nullptr) {
                continue;
            }
            if (spansStored && !process->SpansAsStored(&seam)) {
                ++flaws.spanMismatches;
            }
            for (int i = 0; i < process->GetYogoCount(); ++i) {
                if (const CYogo* term = process->GetYogo(i)) {
                    cut.terms.Add(term->TextCutOnLoad());
                }
            }
        }
    }
    return flaws;
}

// The item cells' texts and the progress lines' date formats the load cut.
void CountCutTexts(const CKoumoku& table, const ObList<CDataHeader>& progressLines,
                   CTembraDoc::CutTexts& cut) {
    for (int column = 0; column < table.GetRowCount(); ++column) {
        for (int row = 0; row < table.GetColCount(column); ++row) {
            if (const auto* cell = dynamic_cast<const CKoumokuData*>(table.GetAt(row, column))) {
                cut.cells.Add(cell->TextCutOnLoad());
            }
        }
    }
    for (POSITION pos = progressLines.GetHeadPosition(); pos != nullptr;) {
        if (const CShincyoku* line = AsShincyoku(progressLines.GetNext(pos))) {
            cut.dateFormats.Add(line->DateFormatCutOnLoad());
        }
    }
}

} // namespace

void CTembraDoc::CutTextCount::Add(TextFieldCut cut) {
    switch (cut) {
    case TextFieldCut::kWhole:
        break;
    case TextFieldCut::kAtNul:
        ++atNul;
        break;
    case TextFieldCut::kAtCapacity:
        ++atCapacity;
        break;
    }
}

int CTembraDoc::WriteNativeBytes(int version, std::vector<BYTE>& bytes) {
    // A save deselects the chart before it writes it; the questions that look at what a write
    // would give (what a file version cannot hold, what a calendar update would move) must leave
    // the user's selection as it is: the copy is deselected and written instead.
    const std::unique_ptr<CTembraDoc> copy = CopyAsItStands();
    return copy != nullptr ? copy->StoreNativeBytes(version, bytes) : -1;
}

std::unique_ptr<CTembraDoc> CTembraDoc::CopyAsItStands() {
    // The chart goes whole, its selection kept as the auto-save keeps it, to a copy whose objects
    // take this chart's places in the drawing order.
    std::unique_ptr<CTembraDoc> copy;
    // The resource charts go as they stand: the copy builds them on its settings, as a save of
    // this chart would, and this chart's stay as its windows built them.
    const bool chartsBuilt = m_seams->ChartSeam().WereShapesBuilt();
    {
        const SelectionKeptForm form(*GetAppState());
        std::vector<BYTE> whole;
        if (StoreNativeBytes(kCurrentFileVersion, whole, ChartShapesStored::AsTheyStand) != 0) {
            return nullptr;
        }
        const CQuietUi quiet;
        CMemFile file(whole.data(), whole.size());
        std::string name = m_state.m_strFilePath;
        if (GetStreamKind(name) != StreamKind::Native) {
            name = std::filesystem::path(name).replace_extension(".tbr").string();
        }
        copy = ReadDocument(file, name, kInsertMaskAll, nullptr, this);
    }
    if (copy != nullptr) {
        copy->m_state.m_strFilePath = m_state.m_strFilePath;
        copy->GetState().GetOperation() = m_state.GetOperation();
        // The settings record keeps what an older file held as it was read (the page block its
        // load replaced by the layout's areas, the blocks it filled in), so that a save in that
        // version writes it back; the form the copy was read from has no room for it. The copy
        // takes the chart's own record, and writes what the chart's save writes.
        copy->m_state.m_syokiSet = m_state.m_syokiSet;
        copy->m_state.m_syokiSet.SetDocument(copy.get());
        if (chartsBuilt) {
            copy->BuildChartsOnSettings();
        }
    }
    return copy;
}

int CTembraDoc::StoreNativeBytes(int version, std::vector<BYTE>& bytes, ChartShapesStored shapes) {
    const int kept = m_state.m_nVersion;
    CMemFile file;
    int result = 0;
    try {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        ar.m_strFileName = m_state.m_strFilePath;
        CStatusTextScope status;
        StoreNative(ar, version, shapes);
        ar.Close();
    } catch (const CUserException&) {
        result = -1;
    } catch (const CException&) {
        result = -1;
    }
    m_state.m_nVersion = kept;
    if (result == 0) {
        bytes = file.Detach();
    }
    return result;
}

int CTembraDoc::ReadHeader(CArchive& ar) {
    std::string text;
    for (;;) {
        BYTE c = 0;
        ar >> c;
        if (c == 0) {
            break;
        }
        // The zero must fit into the reader's buffer behind the text.
        if (text.size() + 1 >= kHeaderBuffer - 1) {
            Refuse(IDS_DAMAGED_FILE);
        }
        text += static_cast<char>(c);
    }
    // The beta's mark opens its header text; further on it is a title's text, not a mark.
    if (text.starts_with(Sjis::FromUtf8("TEMBRA ver1.0β:"))) {
        return 0;
    }
    if (Sjis::Find(text, "TEMBRA") == std::string::npos &&
        Sjis::Find(text, "Tembra+") == std::string::npos) {
        Refuse(IDS_NOT_A_CHART);
    }
    LONG version = 0;
    ar >> version;
    if (version > kCurrentFileVersion) {
        Refuse(IDS_NEWER_VERSION);
    }
    // A negative version is no version of any file.
    if (version < 0) {
        Refuse(IDS_DAMAGED_FILE);
    }
    return static_cast<int>(version);
}

void CTembraDoc::LoadNative(CArchive& ar) {
    const int v = ReadHeader(ar);
    // Every record reads its form by this version.
    m_state.m_nVersion = v;
    const bool whole = m_state.m_nInsertMask == kInsertMaskAll;
    if (v >= kReservedVersion) {
        LONG reserved = 0;
        ar >> reserved;
    }
    if (v >= kCounterVersion) {
        m_state.GetSeqNumberCtrl().Serialize(ar);
    }

    ShowStage(Stage::Calendar, false);
    m_state.m_calendar.Serialize(ar);
    m_state.m_scratchCalendar.Clear();
    ShowStage(Stage::Settings, false);
    m_state.m_syokiSet.Serialize(ar);
    if (m_state.m_syokiSet.IsElapsed()) {
        // A chart counting elapsed days has no holidays, in the years of the file or after.
        m_state.m_calendar.ClearOutsideWindow();
    }
    m_state.m_nSheetRows = 0;
    if (v >= kSheetRowsVersion) {
        ar >> m_state.m_nSheetRows;
    }
    ShowStage(Stage::Header, false);
    m_state.m_prHeader.RemoveAllElements();
    m_state.m_prHeader.Serialize(ar);

    m_currentLayerPastLast = LoadLayers(ar, *this, v >= kLayersVersion);

    ShowStage(Stage::Items, false);
    m_state.FreeAllKoumoku();
    m_state.GetKoumoku()->Serialize(ar);

    ShowStage(Stage::Processes, false);
    if (v >= kResourcesVersion) {
        m_state.DeleteShigenTable();
        const DWORD count = ar.ReadCount();
        for (DWORD i = 0; i < count; ++i) {
            m_state.GetShigenNames().push_back(ar.ReadOwned<CShigenName>());
        }
    }
    LoadObjectList(ar, m_state.GetObjList());
    const bool recovering = GetAppState()->IsAutoSaving() != FALSE;
    if (recovering) {
        LoadObjectList(ar, m_state.GetSelList());
    }
    if (v >= kProgressVersion) {
        ShowStage(Stage::Progress, false);
        LoadList<CShincyoku>(ar, m_state.GetShincyokuList());
    }
    if (v >= kShapesVersion) {
        ShowStage(Stage::Shapes, false);
        LoadList<CZukei>(ar, m_state.GetZukeiList());
    }
    // A file with embedded items of another program ends here for this reader: their records
    // cannot be told apart from what follows them (see SerializeCntrItems).
    bool complete = true;
    if (v >= kEmbeddedVersion) {
        ShowStage(Stage::Embedded, false);
        complete = m_embeddedItems->SerializeCntrItems(ar) == 0;
    }
    if (complete && whole && v >= kChartsVersion) {
        LoadList<CChart>(ar, m_state.GetChartList());
    }
    if (complete && whole && v >= kHatchesVersion) {
        LoadList<CKtkmHatch>(ar, *m_state.GetHatchList());
    }
    // What follows the chart's end in a file read whole is counted, not read.
    m_unreadTail = 0;
    if (complete && whole) {
        m_unreadTail = CountUnreadTail(ar);
    }

    // A save counts the spans of every process from its dates, and no save writes a text longer
    // than its record holds or with a NUL inside, nor an item cell away from its own row and
    // column: a file that holds any of them did not come from a save as it is, and the open says
    // so.
    m_cutTexts = CutTexts();
    const StoredFlaws flaws =
        CountStoredFlaws({&m_state.GetObjList(), &m_state.GetSelList()}, v >= kKouteiSpanVersion,
                         GetSeams().Koutei(), m_cutTexts);
    m_spanMismatches = flaws.spanMismatches;
    CountCutTexts(*m_state.GetKoumoku(), m_state.GetShincyokuList(), m_cutTexts);
    m_misplacedCells = CountMisplacedCells(*m_state.GetKoumoku());
    if (recovering && m_placesFrom != nullptr) {
        // A copy to be written as a save writes (WriteNativeBytes): its selection stays until the
        // write deselects it, each object then going back where it would in the chart copied.
        m_state.m_selection.TakePlacesOf(m_placesFrom->m_state.m_selection,
                                         const_cast<CTembraDoc*>(m_placesFrom)->SelectionListed());
        // The selected shapes stay in the shape list, marked: the selection takes them too, so
        // that the write deselects them as it does there.
        for (POSITION pos = m_state.GetZukeiList().GetHeadPosition(); pos != nullptr;) {
            if (CZukei* shape = AsZukei(m_state.GetZukeiList().GetNext(pos));
                shape->IsSelected() != 0) {
                m_state.m_selection.AddSel(shape);
            }
        }
    } else if (recovering) {
        m_state.UnselectAll(FALSE);
        GetKoumokuCells().DropEmptyKoumokuCells();
    }
    // A layer word above the last layer is what the files of those versions hold by their rule,
    // no damage: the object is read onto the last layer and written back as it came.
    if (CDataHeader::LoadPutsOnLastLayer(v)) {
        GetChartLayers().ClampLayers();
    }
}

} // namespace tembra
