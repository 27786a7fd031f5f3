// The state of the schedule document, as its readers take it: the chart's records (calendars,
// settings, operation state, print header), its object lists and tables, their selection, the undo
// history and the recorded replacements, the notices of their changes and the document's flags.
// CTembraDoc holds it and hands it out (CTembraDoc::GetState) and adds the operations and the
// parts; a painter, the picker or the engine's seam reads it without the whole document. The views
// walk these members in their hot loops, so the accessors stay inline. The lists themselves are
// CChartObjects', the moves between them CChartSelection's, the redraws CChartNotifier's.
#pragma once

#include "document/state/ChartNotifier.h"
#include "document/state/ChartObjects.h"
#include "document/state/ChartSelection.h"
#include "document/state/ChartUndo.h"
#include "document/state/ObjectFactory.h"
#include "document/state/RecordedReplacement.h"
#include "model/Calendar.h"
#include "model/ConfigOperation.h"
#include "model/SyokiSet.h"
#include "platform/Document.h"
#include "platform/Types.h"
#include "print/PrHeader.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tembra {

// The insert mask of a document that reads a whole file of its own.
constexpr int kInsertMaskAll = 0xFFFF;

class CTembraDoc;

class CDocumentState {
public:
    using LayerTable = CChartObjects::LayerTable;

    // The notifier tells the views of the document that holds the state.
    explicit CDocumentState(CDocument& views) : m_notifier(views) {}
    CDocumentState(const CDocumentState&) = delete;
    CDocumentState& operator=(const CDocumentState&) = delete;

    CChartObjects& GetChartObjects() { return m_objects; }
    const CChartObjects& GetChartObjects() const { return m_objects; }
    CChartSelection& GetSelection() { return m_selection; }
    // The redraws and change notices of the parts; an edit transaction holds it open.
    CChartNotifier& GetNotifier() { return m_notifier; }
    // The framework document that holds the state (its modified flag, title and views).
    CDocument& GetDocument() const { return m_notifier.GetDocument(); }
    CObjectFactory& GetObjectFactory() { return m_factory; }
    // The undo history: every editing operation resets it, then records what it changes.
    CChartUndo& GetUndoHistory() { return m_undo; }
    const CChartUndo& GetUndoHistory() const { return m_undo; }
    // Each replaced object recorded for undo, the new one redrawn (see CRecordedReplacement).
    CRecordedReplacement& GetReplacement() { return m_replacement; }
    // The counter that numbers the chart's processes.
    CSeqNumberCtrl& GetSeqNumberCtrl() { return m_factory.GetSeqNumberCtrl(); }
    int GetCurrentLayer() const { return m_factory.GetCurrentLayer(); }
    void SetCurrentLayer(int layer) { m_factory.SetCurrentLayer(layer); }

    // ---- Object factory -------------------------------------------------------------------------
    // A new, empty record of the class that the type code and the sub-kind stand for (see
    // CObjectFactory); the caller owns it.
    std::unique_ptr<CDataHeader> CreateObjectByKind(int type, UINT subKind);
    // Gives the process the counter's next number; FALSE when the numbers are exhausted.
    BOOL AssignSeqNumber(CKoutei* process) { return m_factory.AssignSeqNumber(process); }
    // A new process on the current layer with the settings' attributes, placed at the source
    // when one is given, numbered as number says; null after message 5016.
    std::unique_ptr<CKoutei> CreateKoutei(const CChartPos* source,
                                          AssignNumber number = AssignNumber::Yes);
    std::unique_ptr<CKoutei> CreateKouteiNoNumber(const CChartPos* source);
    // A copy of the process, with a new number unless it keeps its own; null after message 5017.
    std::unique_ptr<CKoutei> CopyKoutei(const CKoutei* process, KeepNumber keep);

    // ---- Records and flags ----------------------------------------------------------------------
    int GetVersion() const { return m_nVersion; }
    void SetVersion(int version) { m_nVersion = version; }
    // The form the chart's own saves are written in: the current one for a new chart, the form
    // of the file it was opened from (one this program writes) or the form it was last saved in
    // by a choice made for it. A choice made for another chart never changes it.
    int GetSaveVersion() const { return m_nSaveVersion; }
    void SetSaveVersion(int version) { m_nSaveVersion = version; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(BOOL readOnly) { m_bReadOnly = readOnly; }
    BOOL IsBackupDue() const { return m_bBackupDue; }
    void SetBackupDue(BOOL due) { m_bBackupDue = due; }
    CConfigOperation& GetOperation() { return m_operation; }
    const CConfigOperation& GetOperation() const { return m_operation; }
    CPrHeader& GetPrHeader() { return m_prHeader; }
    const CPrHeader& GetPrHeader() const { return m_prHeader; }
    CCalendar& GetWorkCalendar() { return m_calendar; }
    const CCalendar& GetWorkCalendar() const { return m_calendar; }
    CCalendar& GetScratchCalendar() { return m_scratchCalendar; }
    CSyokiSet& GetSyokiSet() { return m_syokiSet; }
    const CSyokiSet& GetSyokiSet() const { return m_syokiSet; }
    BOOL GetAskTargetLayer() const { return m_bAskTargetLayer; }
    void SetAskTargetLayer(BOOL ask) { m_bAskTargetLayer = ask; }
    int GetInsertMask() const { return m_nInsertMask; }
    void SetInsertMask(int mask) { m_nInsertMask = mask; }
    // The merge mode the records read: the insert mask (kInsertMaskAll while the document reads
    // a whole file of its own). The process seam holds on to it and reads it as it changes.
    const int& GetMergeMode() const { return m_nInsertMask; }
    const std::string& GetFilePath() const { return m_strFilePath; }
    void SetFilePath(const std::string& path) { m_strFilePath = path; }
    const std::string& GetAutoSavePath() const { return m_strAutoSavePath; }
    void SetAutoSavePath(const std::string& path) { m_strAutoSavePath = path; }
    int GetZukeiPlacement() const { return m_nZukeiPlacement; }
    void SetZukeiPlacement(int code) { m_nZukeiPlacement = code; }
    BOOL IsContainerSave() const { return m_bContainerSave; }
    void SetContainerSave(BOOL saving) { m_bContainerSave = saving; }
    BOOL IsInserting() const { return m_bInserting; }
    void SetInserting(BOOL inserting) { m_bInserting = inserting; }
    WORD GetSheetRowCount() const { return m_nSheetRows; }
    void SetSheetRowCount(WORD rows) { m_nSheetRows = rows; }
    // The keyword the web links of a context menu search for: the text of the term or event the
    // menu was opened on.
    const std::string& GetWebKeyword() const { return m_webKeyword; }
    void SetWebKeyword(const std::string& keyword) { m_webKeyword = keyword; }

    // Whether a client program drives the chart (from its AppInit on): the chart then holds no
    // lock of its file, keeps no backup of its changes and asks the user nothing when it is saved
    // under another file's name or its paper changes. What the client's calls keep between them
    // is the automation part's, not the chart's.
    BOOL IsAutomated() const { return m_bAutomation; }
    void SetAutomated(BOOL automated) { m_bAutomation = automated; }

    // ---- Tables ---------------------------------------------------------------------------------
    LayerTable& GetLayers() { return m_objects.GetLayers(); }
    const LayerTable& GetLayers() const { return m_objects.GetLayers(); }
    // The resource master table: entry i describes resource number i + 1.
    CShigenNameTable& GetShigenNames() { return m_objects.GetShigenNames(); }
    const CShigenNameTable& GetShigenNames() const { return m_objects.GetShigenNames(); }
    // What the resource labels show of the table (see model/Shigen.h): the name of entry n
    // (0-based) and its length, -1 past the last entry; over a list's entries with an amount,
    // the longest name length and the largest amount; the label line of the list's entry at
    // index (-1: the list's widest line).
    int GetShigenName(int n, std::string& name) const;
    void MeasureShigenList(const CShigen& resources, int& nameLength, int& amount) const;
    std::string GetShigenLabel(const CShigen& resources, int index) const;
    CKoumoku* GetKoumoku() { return &m_objects.GetKoumoku(); }
    const CKoumoku& GetKoumokuTable() const { return m_objects.GetKoumoku(); }

    // ---- Lists ----------------------------------------------------------------------------------
    OwnedObList<CDataHeader>& GetObjList() { return m_objects.GetObjList(); }
    const OwnedObList<CDataHeader>& GetObjList() const { return m_objects.GetObjList(); }
    OwnedObList<CDataHeader>& GetSelList() { return m_objects.GetSelList(); }
    const OwnedObList<CDataHeader>& GetSelList() const { return m_objects.GetSelList(); }
    // Progress lines (CShincyoku, type 3).
    OwnedObList<CDataHeader>& GetShincyokuList() { return m_objects.GetShincyokuList(); }
    // Drawing shapes (the CZukei family, type 4) in drawing order: the head is drawn first.
    OwnedObList<CDataHeader>& GetZukeiList() { return m_objects.GetZukeiList(); }
    const OwnedObList<CDataHeader>& GetZukeiList() const { return m_objects.GetZukeiList(); }
    int GetZukeiCount() const { return m_objects.GetZukeiList().GetCount(); }
    // Resource charts (CChart, type 7).
    OwnedObList<CDataHeader>& GetChartList() { return m_objects.GetChartList(); }
    OwnedObList<CKtkmHatch>* GetHatchList() { return &m_objects.GetHatchList(); }
    // The embedded items of other programs (none are made on this platform; see
    // EmbeddedItems.cpp).
    OwnedObList<CObject>& GetCntrItems() { return m_objects.GetCntrItems(); }

    // ---- Change notices -------------------------------------------------------------------------
    // The changed-since-save flag (set by additions to the lists, cleared by a save).
    BOOL GetChangedFlag() const { return m_notifier.GetChangedFlag(); }
    void SetChangedFlag(BOOL changed) { m_notifier.SetChangedFlag(changed); }
    // The document is modified and changed since its last save.
    void MarkChanged() { m_notifier.MarkChanged(); }
    // Every view redraws the object, a change of the kinds given, unless redrawing is held (see
    // CChartNotifier::RedrawObject).
    void RedrawObject(CObject* object, ChartChange change = ChartChange::None);
    // While held, additions to the lists do not redraw the object.
    BOOL IsRedrawHeld() const { return m_notifier.IsRedrawHeld(); }
    void SetRedrawHold(BOOL hold) { m_notifier.SetRedrawHold(hold); }

    // ---- Object and selection lists (DocumentState.cpp, ChartSelection.cpp) ---------------------
    // fn(pos, object) over the selection list (see CChartSelection).
    template <class Fn> void ForEachSelected(Fn fn, std::size_t readBytes = kCacheLineBytes) {
        m_selection.ForEachSelected(fn, readBytes);
    }
    int GetObjCount() const { return GetObjList().GetCount(); }
    int GetSelCount() const { return GetSelList().GetCount(); }
    POSITION GetHeadObjPosition() const { return GetObjList().GetHeadPosition(); }
    POSITION GetTailObjPosition() const { return GetObjList().GetTailPosition(); }
    CDataHeader* GetNextObj(POSITION& pos) const { return GetObjList().GetNext(pos); }
    CDataHeader* GetPrevObj(POSITION& pos) const { return GetObjList().GetPrev(pos); }
    POSITION GetHeadSelPosition() const { return GetSelList().GetHeadPosition(); }
    POSITION GetTailSelPosition() const { return GetSelList().GetTailPosition(); }
    CDataHeader* GetNextSel(POSITION& pos) const { return GetSelList().GetNext(pos); }
    CDataHeader* GetPrevSel(POSITION& pos) const { return GetSelList().GetPrev(pos); }
    CDataHeader* GetObjAt(POSITION pos) const { return GetObjList().GetAt(pos); }
    CDataHeader* GetSelAt(POSITION pos) const { return GetSelList().GetAt(pos); }
    POSITION FindObj(const CDataHeader* object) const { return GetObjList().Find(object); }
    POSITION FindSel(const CDataHeader* object) const { return GetSelList().Find(object); }
    // Puts object in the selection entry at pos (the caller keeps the lists consistent).
    void SetSelAt(POSITION pos, CDataHeader* object) { GetSelList().SetAt(pos, object); }
    CDataHeader* GetFirstSel() const { return GetSelList().GetHead(); }

    // The first unselected (FindKouteiByNumber) or selected (FindSelKouteiByNumber) process whose
    // own number (which 0), start-node number (1) or end-node number (2) is number; null for
    // the number (0, 0).
    CKoutei* FindKouteiByNumber(const CObSeqNumber& number, int which) const;
    CKoutei* FindSelKouteiByNumber(const CObSeqNumber& number, int which) const;

    // Appends the object to the object list, which takes it over; redraws it when asked (and
    // not held). Returns its position.
    POSITION AddObj(CDataHeader* object, BOOL redraw = TRUE);
    // Appends the object to the selection list, which takes it over (a shape stays the shape
    // list's); redraws it unless held.
    POSITION AddSel(CDataHeader* object) { return m_selection.AddSel(object); }

    // Puts newObject (taken over) in the place of the object at pos, records the change for
    // undo (the history takes the old object) and redraws the new one (see
    // CRecordedReplacement); the same in the selection list, where the new object then goes
    // where mode says.
    CDataHeader* ReplaceObjAt(POSITION pos, CDataHeader* newObject) {
        return m_replacement.ReplaceObjAt(pos, newObject);
    }
    CDataHeader* ReplaceSelAt(POSITION pos, CDataHeader* newObject, SelReplaceMode mode) {
        return m_replacement.ReplaceSelAt(pos, newObject, mode);
    }

    // Deletes the selected object at pos with an undo record (its place in the list kept, so that
    // an undo puts it back there); 0 for an empty position.
    int DeleteSelAt(POSITION pos);
    // The same in the object list; marks the document modified and changed.
    int DeleteObjAt(POSITION pos);

    // The moves between the lists (see CChartSelection).
    POSITION UnselectAt(POSITION pos, BOOL redraw = TRUE);
    POSITION UnselectAll(BOOL redraw = TRUE) { return m_selection.UnselectAll(redraw); }
    void MoveSelToTail(POSITION pos) { m_selection.MoveSelToTail(pos); }
    POSITION SelectAt(POSITION pos) { return m_selection.SelectAt(pos); }
    POSITION SelectLastObj() { return m_selection.SelectLastObj(); }
    BOOL CancelLastSel() { return m_selection.CancelLastSel(); }
    int SelectInArea(std::int64_t firstDate, int firstRow, std::int64_t lastDate, int lastRow,
                     AreaNodes nodes);
    void DeselectRelationLines() { m_selection.DeselectRelationLines(); }
    void SelectRelationLines() { m_selection.SelectRelationLines(); }

    // The pivot mark of a process (set by a duration change, cleared when it is deselected).
    static WORD GetMark(const CKoutei* process) { return CChartSelection::GetMark(process); }
    static BOOL IsSameSeqNumber(const CObSeqNumber& a, const CObSeqNumber& b);

    // Delete without undo, for the deletion of the contents.
    void FreeAllObjects() { m_objects.DeleteAllObjects(); }
    void FreeAllKoumoku() { m_objects.DeleteAllKoumoku(); }
    void FreeAllShincyoku() { m_objects.DeleteAllProgressLines(); }
    void DeleteZukeiList() { m_objects.DeleteAllZukei(); }
    void DeleteShigenTable() { m_objects.DeleteAllResources(); }
    void DeleteAllCharts() { m_objects.DeleteAllCharts(); }
    void DeleteAllHatches() { m_objects.DeleteAllHatches(); }

private:
    // The document reads and writes these records in place while it loads, saves and takes in a
    // file, and hands them to its parts as it makes them.
    friend class CTembraDoc;

    // Made before the document's parts, which take them.
    CChartNotifier m_notifier;
    int m_nVersion = kCurrentFileVersion;
    int m_nSaveVersion = kCurrentFileVersion;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bBackupDue = FALSE;
    CConfigOperation m_operation;
    CPrHeader m_prHeader;
    CCalendar m_calendar;
    CCalendar m_scratchCalendar;
    CSyokiSet m_syokiSet;
    BOOL m_bAskTargetLayer = FALSE;
    CObjectFactory m_factory{m_syokiSet};
    CChartObjects m_objects;
    CChartSelection m_selection{m_objects, m_notifier};
    int m_nInsertMask = kInsertMaskAll;
    std::string m_strFilePath;
    std::string m_webKeyword;
    std::string m_strAutoSavePath;
    int m_nZukeiPlacement = 0;
    BOOL m_bContainerSave = FALSE;
    BOOL m_bInserting = FALSE;
    WORD m_nSheetRows = 0;
    BOOL m_bAutomation = FALSE;
    CChartUndo m_undo{m_objects, m_calendar, m_notifier};
    // Made once: a step of many records replaces through it once per record.
    CRecordedReplacement m_replacement{m_objects, m_selection, m_undo, m_notifier};
};

} // namespace tembra
