// The schedule document: one object per open chart. Its parts, the files its members live in and
// who owns what are described in docs/ARCHITECTURE.md ("The schedule document").
#pragma once

#include "document/files/ChartDiskFile.h"
#include "document/parts/DocumentChoices.h"
#include "document/state/DocumentState.h"
#include "document/state/ObjectSets.h"
#include "model/TextField.h"
#include "platform/Types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tembra {

class CAppState;
class CCalendarUpdate;
class CChart;
class CChartClipboard;
class CChartPos;
class CChartEvents;
class CChartHatches;
class CChartLayers;
class CChartProgressLines;
class CChartResources;
class CChartShapes;
class CChartTerms;
class CCmdUI;
class CColumnRange;
class CDateBand;
class CDayCountingChange;
class CDocProcessChart;
class CDayCountingConversion;
class CDocumentSeams;
class CEmbeddedItems;
class CKoumokuCells;
class CPageLayout;
class CKouteiEngine;
class CPrHeaderEdit;
class CResourceCharts;
class CTime;
class CYogoBarInput;
struct CKouteiDrag;
struct CObjectBox;
struct KouteiAttrChange;
enum class KouteiMoveCaller : int;
struct CSaveTarget;
enum class CalendarUse;
enum class RecordUndo;

// The operations on the chart and its parts. The state they work on, with its plain accessors (the
// records, lists and tables the views walk, the selection, undo, the notices, the flags), is a part
// it holds and hands out (GetState): a reader of the state takes that part, not the document.
class CTembraDoc : public CDocument {
public:
    // Lists of processes that the document fills for its callers (not owned).
    using KouteiList = std::vector<CKoutei*>;

    // The name under which the chart's own clipboard format is registered.
    static constexpr const char* kClipboardFormatName = "TEMBRA";

    // Empty lists and tables, version 58000, every flag, count and position 0; takes a lock on
    // the application; the first document of the process registers the clipboard format.
    CTembraDoc();
    // Releases the application lock. The records still in the lists (none, when the contents
    // were deleted first, as the close of a document does) are deleted.
    ~CTembraDoc() override;

    // The number of the clipboard format "TEMBRA" (0 until the first document is constructed).
    static UINT GetClipboardFormat() { return s_clipboardFormat; }

    // ---- Framework ------------------------------------------------------------------------------
    int GetFileVersion() const override { return m_state.m_nVersion; }
    // Every change marks the document modified: when the processes the resource charts count
    // changed since the views were last told, the views redraw the charts too (DocCharts.cpp).
    void SetModifiedFlag(BOOL modified = TRUE) override;
    // The same after an object was redrawn (an undo changes the objects without a mark).
    void RedrawStaleCharts();
    // The resource charts' shapes built anew on the chart as its settings lay it out, apart from
    // any window's layout (which may be of another zoom, or older than a change of the settings):
    // what a save stores of them. The document's flags stay as they were.
    void BuildChartsOnSettings();
    // The adapters of the records' document interfaces.
    void* FindSeam(const std::type_info& seam) override;
    // "name <chart title> [period] " and the read-only mark " －書込禁止－": the chart title is
    // the print header's ("無名" when empty); the period "y/m/d-y/m/d:first-last(暦)" of the
    // working dates and rows (counted from 1) of a calendar-day chart, "days:first-last(延)" of
    // an elapsed-day chart.
    void SetTitle(const std::string& title) override;
    // Refreshes the title after the period, the rows, the chart title or the mode changed: the
    // name is the current title up to its first blank.
    void SetTitle();
    // Empties the document (see the .cpp for the order): a backup copy that is due is written
    // first and the lock of the document's path is released.
    void DeleteContents() override;

    // ---- Parts ----------------------------------------------------------------------------------
    // The chart's state: its records, lists and tables, selection, undo, notices and flags.
    CDocumentState& GetState() { return m_state; }
    const CDocumentState& GetState() const { return m_state; }
    // The drawing shapes: the shape list's edits, their selection and the shape menu's appliers.
    CChartShapes& GetShapes() { return *m_shapes; }
    const CChartShapes& GetShapes() const { return *m_shapes; }
    // The terms of the processes: new terms, the term menu and find and replace.
    CChartTerms& GetTerms() { return *m_terms; }
    // The progress-line list.
    CChartProgressLines& GetProgressLines() { return *m_progressLines; }
    const CChartProgressLines& GetProgressLines() const { return *m_progressLines; }
    // The embedded items' file block and current item.
    CEmbeddedItems& GetEmbeddedItems() { return *m_embeddedItems; }
    const CEmbeddedItems& GetEmbeddedItems() const { return *m_embeddedItems; }
    // The edit of the print header's texts and its undo.
    CPrHeaderEdit& GetPrHeaderEdit() { return *m_prHeaderEdit; }
    // The item cells, the layers, the events and the resources of processes (see each part).
    CKoumokuCells& GetKoumokuCells() { return *m_koumokuCells; }
    const CKoumokuCells& GetKoumokuCells() const { return *m_koumokuCells; }
    CChartLayers& GetChartLayers() { return *m_layers; }
    const CChartLayers& GetChartLayers() const { return *m_layers; }
    CChartEvents& GetEvents() { return *m_events; }
    CChartResources& GetResources() { return *m_resources; }
    const CChartResources& GetResources() const { return *m_resources; }
    CDocumentSeams& GetSeams() { return *m_seams; }

    // ---- The calendar window (DocCalendarWindow.cpp) -------------------------------------------
    // Gives the calendar the file window that holds every date of the chart (period, processes,
    // events, shapes, progress lines) and every day changed from the holiday rules. FALSE when
    // they span more than the window: with FitFailure::Tell, message 5912 names their earliest
    // and latest date (DocCalendarWindow.cpp).
    BOOL FitCalendarWindow(FitFailure failure);
    // The earliest and latest date the chart would hold with the period periodStart..periodEnd:
    // the period's own and those of its objects and progress lines.
    void GetDatedSpan(const CTime& periodStart, const CTime& periodEnd, CTime& earliest,
                      CTime& latest) const;
    // Whether a file could keep the chart with that period (its dates within the calendar
    // window's 30 years); when not, first and last are the dates the file would have to hold.
    // The same span FitCalendarWindow fits the window to.
    BOOL FileHoldsPeriod(const CTime& periodStart, const CTime& periodEnd, CTime& first,
                         CTime& last) const;

    // ---- Object and selection lists (DocObjects.cpp, DocSelection.cpp) --------------------------
    // FindKouteiByNumber (CDocumentState) over the application's object clipboard.
    static CKoutei* FindClipKouteiByNumber(const CObSeqNumber& number, int which);
    // How many objects the application's object clipboard holds (its shapes not counted).
    static int GetClipboardCount();

    // Selects every object of the object mode (-1: the current one); see CChartSelection.
    int SelectAll(LONG mode = -1);
    // The view to act on: the active view of the main window's active chart window, or null.
    CView* GetActiveView() const;
    // In the process mode: deselects selected, unmarked processes by rule (see CChartSelection).
    void FilterSelectedKoutei(int rule);
    // Recomputes the spans of the selected processes (base date 0: the settings' elapsed-day
    // base date), by working time over the calendar or by plain time (CKoutei::RecalcDuration).
    void RecalcSelectedDurations(const CTime& baseDate, CalendarUse calendar);

    // ---- Copy, cut and the link records (ChartClipboard.h) -------------------------------------
    // The copy and cut of the selection and the relation lines of a paste (see CChartClipboard).
    CChartClipboard& GetChartClipboard() { return *m_clipboard; }

    // ---- The process engine (engine/KouteiEngine.h) ------------------------------------------
    // The moves of processes, the drop of a drag, the walks along chains and the relation-line
    // check.
    CKouteiEngine& GetProcessEngine();
    const CKouteiEngine& GetProcessEngine() const;

    // ---- Insert and paste of process networks (DocKouteiInsert.cpp) --------------------------
    // Inserts copies of what the application's clipboards hold (processes with new numbers,
    // events, shapes) as one block at target, selected, everything else deselected: each kind is
    // moved so that its first date lies in the target's period and its top row in the target's
    // rows (a target of all zeros keeps every place; then an insert mode of 1 or 2 shows message
    // 5127 or 5125 once). Point processes are left out; with "HolidayAuto" the copies are re-dated
    // from their stored spans from baseDate (0: the elapsed-day base date) first; calendar-day
    // copies take back the net spans they had when they were copied; relation lines name the
    // copies of the processes they join; resource numbers follow the merged resource table; no
    // shape lands above row 0. The clipboards stay as they were. With RecordUndo::Yes every
    // inserted object is recorded as added. Returns the position of the last object selected
    // (null when nothing was inserted).
    POSITION InsertKouteiBlock(CChartPos target, CTime baseDate, RecordUndo record);
    // Re-dates each process of the list from its stored start offset and duration
    // (CKoutei::RedateFromSpans); a process that becomes a point is taken out of the list and,
    // when the list owns it, deleted.
    void RedateKoutei(OwnedObList<CDataHeader>& list, CTime baseDate, CalendarUse calendar,
                      double factor);
    // The box an object covers: first and last date, top and bottom row, and a third row (a
    // process's bend row, a shape's bottom row, an event's row); zero for other records.
    CObjectBox GetObjectExtent(const CDataHeader* object) const;
    // The box of the objects of the sets (with LineSelection::Required, selected processes whose
    // line is not selected left out). Nothing: start GetMaxDate, end GetMinDate, rows 9999 and 0.
    CChartPos GetObjectsExtent(ObjectSets sets, LineSelection lines) const;
    // The rows the objects of the sets reach, as the pages of a print count them: an object on
    // row r needs r + 1 rows, a shape the rows down to its bottom edge (its box counts a shape's
    // row positions, which run one ahead of the rows they end).
    int GetRowsReached(ObjectSets sets) const;
    // The type code of the first clipboard object the object mode takes (processes 1, shapes 4,
    // events 6); else the type of the last one; 0 for empty clipboards.
    WORD CanPasteObjects() const;

    // ---- Process line and node attributes (DocKouteiAttr.cpp) --------------------------------
    // The attributes the change holds. In the process mode the selected processes whose line is
    // selected are each replaced by a changed copy (recorded) that stays selected, except after
    // a colour change, which leaves it unselected so that the colour shows. A style other than 5
    // makes a relation line a plain process. When no process was changed the values become the
    // defaults of new processes (reverse excepted).
    void SetKouteiAttr(const KouteiAttrChange& change);
    // The shape (0x80 toggles the connection mark) and size of the selected nodes, each process
    // replaced by a changed copy (recorded) that stays selected; a node that becomes a milestone
    // gets size 300 and one that stops being one 100 unless a size is given. Without a changed
    // process the default node attributes change instead.
    void SetLandAttr(int shape, int size);
    // Check (and for "上下入替" the enabled state) of a process-line command, from the first
    // selected process whose line is selected (process mode) or else the defaults.
    void UpdateKouteiAttrUI(CCmdUI* cmdUI);
    // Check of a node-shape command, from the first selected node (process mode) or else the
    // default node attributes.
    void UpdateLandAttrUI(CCmdUI* cmdUI);

    // ---- Row and column edits of processes and events (DocRowsCols.cpp) ---------------------
    // Rows are item-table rows; each edit is one undo step and ends with nothing selected. The
    // results are 1 when the document held objects (or, for the deletions of objects,
    // something was deleted), else 0.

    // Deletes the objects in the rows (the dates).
    int DeleteRowObjects(int firstRow, int lastRow);
    int DeleteColumnObjects(CTime dateFrom, CTime dateTo);
    // Deletes the processes with a node in the rows and the events there, and moves everything
    // below up by the rows.
    int DeleteRows(int firstRow, int lastRow);
    // Moves everything from row down by lastRow - row + 1 rows.
    int InsertRows(int row, int lastRow);
    // Moves (or, by operation, copies) the processes and events of the rows by rows.
    int MoveRowRange(int firstRow, int lastRow, int rows, int operation);
    // Deletes the processes and events inside the period, cuts the processes reaching into it at
    // its edge (one cut to a point goes) and pulls everything after it earlier by its length.
    int DeleteColumns(CTime dateFrom, CTime dateTo, KouteiMoveCaller caller);
    // Moves everything after date later by dateTo - date, less the holidays between them when
    // "HolidayAuto" is on.
    int InsertColumns(CTime date, CTime dateTo, KouteiMoveCaller caller);
    // Pulls what follows the period [dateFrom, dateTo) earlier by its length without deleting
    // anything: processes and events starting at or after dateTo move whole, processes reaching
    // over dateTo lose the period from their end unless that would leave them no longer than a
    // point; what lies inside the period stays. 1 when the chart held objects, else 0.
    int PullColumnsEarlier(CTime dateFrom, CTime dateTo, KouteiMoveCaller caller);
    // Keeps the crossbars of the selected gate processes on their item rows while rows first..
    // last are inserted (direction 1) or deleted (-1): the bend offsets change, each recorded
    // against a copy of the old state that keeps its number.
    void AdjustBendRows(int direction, int firstRow, int lastRow);

    // ---- Selected date range (see CColumnRange) -------------------------------------------------
    // The selected date range: start and end date (a range whose end equals its start is
    // empty) with their rows.
    CChartPos* GetSelectedDateRange();
    BOOL HasColumnRange() const;
    void RedrawColumnRange(ColumnRangeAfter after);
    const CDateBand& GetColumnRangeBand() const;

    // ---- Deletion (DocObjects.cpp) --------------------------------------------------------------
    // A deletion is recorded with the object's place in its list: undo puts it back there.

    // Deletes every unselected object, each with an undo record.
    void DeleteAllObjects();
    // Drops every selection: the objects (and resource charts) are deselected with redraw, no
    // embedded item stays current, the item cells are deselected (restore passed on to them) and
    // the selected date range is redrawn and cleared; a shape deformation (operation 8 or 9)
    // outside the shape mode returns to the edit operation.
    void ClearAllSelections(RestoreSavedMode restore);
    // Deletes the selected objects with undo records: processes whose line is not selected stay,
    // shapes leave the shape list too; what stays is deselected.
    void DeleteSelection();
    // Takes a shape out of the selection and the shape list with an undo record.
    void DeleteZukei(CDataHeader* shape);
    // Takes the entry at pos out of the list into the history, with its place (the entry after
    // it); deletes it (false) when that cannot be recorded.
    bool RemoveRecorded(OwnedObList<CDataHeader>& list, POSITION pos);
    // Deletes an object that an edit took out of its list and the history could not take,
    // unless a list still holds it.
    void DiscardUnrecorded(CDataHeader* object);

    // ---- Hatchings ------------------------------------------------------------------------------
    // The hatchings' edits, each recorded for undo (see CChartHatches).
    CChartHatches& GetHatches() { return *m_hatches; }

    // ---- The document file (DocSerialize.cpp, DocOpenSave.cpp, DocInsert.cpp, DocBackup.cpp) --
    // The stream of the file (DocFileFormat.h), chosen by the extension of the path read or
    // written.
    enum class StreamKind { Native, Dos, Csv };
    static StreamKind GetStreamKind(const std::string& path);
    // The header text of a file of the version: "☆TEMBRA(TB+) Ver.05.80.00:暦:title", the title
    // cut on a character boundary so that the text keeps within 254 bytes.
    static std::string FormatHeaderText(int version, bool elapsed, const std::string& title);
    // "05.80.00" for 58000.
    static std::string FormatVersion(int version);
    // Stores the whole chart to the file path member in the application's save version (see
    // Store), or loads a file into this document: the header and version (refused with 5008, 5002
    // or 5053), then every part the version holds. Resource charts and hatchings are read only for
    // a whole file (insert mask 0xFFFF); the selection list only while a copy is recovered. A file
    // with embedded items of another program is read up to its item block. A damaged file throws;
    // what was read stays in this document (see ReadDocumentFile).
    void Serialize(CArchive& ar) override;

    // The initialisation of a new chart in the day-count mode (-1: the application's): the
    // chart's state as InitNewChart (document/state/NewChart.h) sets it up, then the day
    // counting's way back forgotten and the title. Returns whether the settings could be made.
    BOOL InitNewDocument(int mode);
    // The framework's new document, then InitNewDocument(-1).
    BOOL OnNewDocument() override;
    // Takes the lock of the path (held by another owner: read-only after message 5085), carries
    // the backup log's entries of the file over, and reads the file whole into a document of
    // its own before anything of this one changes: an empty file gives a new chart; a file that
    // cannot be read (its message shown) leaves this document as it was and releases the lock.
    // A file with embedded items that cannot be read opens read-only without a lock after its
    // message. The converting open (CAppState::GetPlanConversion) then gives the chart the
    // plan's layout. Not modified afterwards.
    BOOL OnOpenDocument(const std::string& path) override;
    // The file path of the document; ".phd", ".tbrbk" and ".psv" become ".tbr" (the document is
    // then modified), and a converting open adds "-A" (monthly "-MA") to the name. A name so
    // made (other than the chart's path before) is borrowed until a save: while a file of that
    // name exists, it is another chart's, and a save to it asks for the name (DoSave).
    void SetPathName(const std::string& path, BOOL addToMru = TRUE) override;
    // Before a close. Read-only and modified: message 5149 (Yes: Save As, kept open when it
    // fails; No: goes; Cancel: stays). Otherwise a modified chart has a backup due and the
    // framework asks. The lock stays until the document goes.
    BOOL SaveModified() override;
    // Saves under path (empty, or an existing file of a borrowed name: the file dialog asks,
    // a read-only document may not take its own path). The new name is locked, unless it shares
    // the lock file of the chart's own path (a DOS pair beside it), which is held already; a file
    // there is copied to "~BackUp" in the program folder; the file is written beside the target and
    // renamed over it. A failure leaves the old file and the locks as they were and tells the cause
    // (a full disk, or "保存に失敗しました。" with the system's reason). What the form cannot hold
    // is asked about first (CLossyWrite::Decide; the user's save in the chart's own older form
    // may take the current form instead). Success clears read-only mode and the changed flag,
    // removes the auto-saved copy, makes the form written the chart's form for its later saves
    // and, with replace, takes the name (releasing the old path's lock when it is another lock
    // file). The chart stays marked modified only when the write left something out of it.
    BOOL DoSave(const std::string& path, BOOL replace = TRUE) override;
    // Writes the document to path (see DoSave) once ConfirmSaveTarget agrees: a modified chart
    // has a backup due. The failure's errno is kept (GetLastSaveError; -1 when the user or the
    // check said no).
    BOOL OnSaveDocument(const std::string& path) override;
    // What a save under name writes, in the application's save version, or nothing when it may
    // not or the user says no. A name that leads through a link someone else put there to a file
    // of another owner is refused (the message names the link, its owner, the file and its
    // owner). A name that is a symbolic link to another file than the chart's own asks, naming
    // the file the save would write (No: nothing). A file of several names some of which lie in
    // other folders, where a save cut off in the middle could not be finished for them, asks
    // before this name alone takes the new chart (No: nothing). An existing file this user may
    // not replace (the test that opens it read-only: not the user's to write, or another's in a
    // sticky folder) is refused, the message naming the file, its owner and why.
    std::optional<CSaveTarget> ConfirmSaveTarget(const std::string& name);
    // The checks of every save of the chart under name, whoever asks for it (Save, Save As, a
    // close that saves, a script's FileSaveAs), before what the form cannot hold is asked about:
    // a file there this user may not replace (its owner and why), the chart's own name while it
    // is read-only (message 5033), a CSV name (5003). FALSE, said why, when the save may not go.
    BOOL MaySaveUnder(const std::string& name);
    // Then: the file changed on disk since the chart read it (asked, No keeps it), where the
    // save writes (ConfirmSaveTarget) and, for a save that takes no lock of name (lockless: a
    // chart a client drives, or one that holds that lock), a lock somebody else took since
    // (message 5086). What to write in version, or nothing.
    std::optional<CSaveTarget> ConfirmSaveOver(const std::string& name, int version, bool lockless);
    // Writes the document as target says (see OnSaveDocument).
    BOOL SaveDocument(const CSaveTarget& target);
    // The auto-saved copy goes, then the framework's close.
    void OnCloseDocument() override;
    // 0, the errno of the last failed save, or -1 for a save the stream refused (its message
    // shown).
    int GetLastSaveError() const { return m_nLastSaveError; }
    // Why the last save failed is told by ReportSaveFailure (document/files/SaveFailure.h).
    // Reads the file into a new document whose insert mask is mask (the parts File > Insert
    // reads), bound to the path's stream. A DOS document read for an insert into base is
    // converted against base's settings, calendar, print header and layers, which the new
    // document takes first. Null when the file cannot be opened or read; the user was told why.
    static std::unique_ptr<CTembraDoc> ReadDocumentFile(const std::string& path, int mask,
                                                        CTembraDoc* base = nullptr);
    // The same for bytes of a file of that path (its name chooses the stream), read whole.
    static std::unique_ptr<CTembraDoc> ReadDocumentBytes(const std::vector<BYTE>& bytes,
                                                         const std::string& path);
    // The chart as the native stream writes it in the version (everything deselected, as a save
    // writes it), in memory: 0, or -1 for a refusal of the stream (its message shown). The chart
    // itself is not touched: its selection, its file version and everything else stay as they
    // were (a copy of it is written the way a save writes).
    int WriteNativeBytes(int version, std::vector<BYTE>& bytes);
    // A copy of the chart as it stands, its selection too, each object keeping its place in the
    // drawing order (a deselect there puts it where the same deselect here would): for what must
    // see what a write would give without touching the chart. Null when the chart cannot be
    // written (the stream's message shown).
    std::unique_ptr<CTembraDoc> CopyAsItStands();

    // File > Save (57603): read-only: message 5139 and Save As. Otherwise, with a path, 5120
    // asks; then the document is saved to its path, or through Save As when that is not an
    // existing writable file. A borrowed name whose file exists goes to Save As at once.
    void OnFileSave();
    // File > Save As (57604).
    BOOL OnFileSaveAs();
    // File > Insert (32827): dialog 157 gives the parts; the settings and the print header go
    // only together (message 5091); objects into a calendar-day chart without the settings ask
    // dialog 291; the file dialog names the file, and InsertFile takes it in.
    void OnFileInsert();
    // Reads the file whole, then takes in the parts of the mask: the calendar, the settings
    // (and the sheet rows), the print header (refused with 5035 on another paper without the
    // settings), the layers (always from a DOS document), the item table, the processes and
    // events and the shapes as blocks (fitted into the settings' period and rows unless
    // kInsertKeepPlace; with InsertLayers::Ask the output-layer dialog first). A file that cannot
    // be read changes nothing. TRUE when taken in.
    BOOL InsertFile(const std::string& path, int mask, InsertLayers layers);
    // Data information (32788): dialog 140 with the counts of the chart.
    void OnDataInfo();

    // ---- Auto-save (the application's AutoSave and recovery call these)
    // The name an auto-save entry records: the document's path, or the provisional name, the
    // title cut to 8 bytes and at the first of " #%;/\" with "._p$" (the file system's bytes);
    // a file opened without its embedded items, or under a borrowed name, is recorded under the
    // provisional name, so that its copy comes back untitled.
    std::string GetAutoSaveName() const;
    // Only when the chart changed since its last copy: writes the copy to path (the current
    // version, the selection kept); on success the path becomes the auto-save path and the
    // changed flag is cleared. FALSE when nothing was written (an older copy stays); *error, when
    // given, takes why a copy that was due was not written (an errno, -1 without one), or 0.
    BOOL WriteAutoSaveCopy(const std::string& path, int* error = nullptr);
    // For a provisional name ("._p$"): the document stays untitled under the name's base name;
    // FALSE for any other name.
    BOOL TakeProvisionalName(const std::string& name);
    // The recovery data beside a copy (DocRecoveryData.cpp), the program's own file: the user's
    // file the chart was last read from or written to with its stamp then, and what a chart
    // counting elapsed days keeps for its way back. Written with every copy; taken by a chart
    // recovered from its copy under its path (a missing or damaged file gives nothing).
    static std::string RecoveryDataPath(const std::string& copy);
    BOOL WriteRecoveryData(const std::string& path);
    void TakeRecoveryData(const std::string& path);

    // ---- Backup copies (DocBackup.cpp)
    // The copy due at the deletion of the contents: "~" + slot + document name in the backup
    // folder, the slot the first of 0..9 without an entry in the two logs, else the one whose
    // latest entry is the oldest among those not carried over ("<B>"); none when all ten are.
    // The entry "BackUp File<N>=~<slot><name>|<path>" goes to the current log.
    void WriteBackupCopy();
    // On open: the previous run's entries of the file are copied into the current log marked
    // "<B>" (their slots are not reused in this run).
    static void CarryOverBackupEntries(const std::string& path);

    // ---- Resource charts and the foreign streams (ResourceCharts.h, DocCharts.cpp) ------------
    // The resource charts' walk and edits (see CResourceCharts).
    CResourceCharts& GetResourceCharts() { return *m_charts; }
    const CResourceCharts& GetResourceCharts() const { return *m_charts; }
    // A ".psv" file: the text data import; storing in it is refused (FALSE, nothing written).
    BOOL LoadTextData(CArchive& ar);
    BOOL StoreTextData(CArchive& ar);
    // A ".phd" file with its ".pdt" beside it: the DOS version's document.
    BOOL LoadDosDocument(CArchive& ar);
    // The ".pdt" goes beside path, the ".phd" the archive writes.
    BOOL StoreDosDocument(CArchive& ar, const std::string& path);

    // ---- The calendar (CalendarUpdate.h) --------------------------------------------------------
    // Settings > calendar and another working calendar taken in (see CCalendarUpdate).
    CCalendarUpdate& GetCalendarUpdate() { return *m_calendarUpdate; }

    // ---- The day counting and the initial settings (DayCountingChange.h) -----------------------
    // The change of the day counting, the initial settings and the calendar kept for the way
    // back (see CDayCountingChange).
    CDayCountingChange& GetDayCounting() { return *m_dayCounting; }
    const CDayCountingChange& GetDayCounting() const { return *m_dayCounting; }
    // Neither objects nor shapes, item cells, progress lines, hatchings or resource charts.
    BOOL HoldsNothing() const;
    // Puts the objects held for an insert (the application's clipboard) on the layers the map
    // gives (a CChartLayers::LayerMap).
    void ApplyOutputLayers(const std::array<int, CLayerSet::kLayerCount>& map);

    // ---- Edit commands' state -----------------------------------------------------------------
    // Whether "消　去" has something to delete: a selected item cell or date range, else by mode
    // the selection (processes, terms, events, resources, shapes), a progress line, the current
    // embedded object or a selected resource chart (DocObjects.cpp).
    BOOL CanDelete() const;
    // The term bar's input: the start of term input and the bar's update marks (see
    // CYogoBarInput).
    CYogoBarInput& GetYogoBarInput() { return *m_yogoBarInput; }

    // ---- What a load cut ----------------------------------------------------------------------
    // Texts of one kind of record that a load cut to their fields (TextField.h), by why.
    struct CutTextCount {
        std::size_t atNul = 0;
        std::size_t atCapacity = 0;
        void Add(TextFieldCut cut);
        bool Any() const { return atNul + atCapacity > 0; }
    };
    // By the records that hold them: terms, item cells, events, progress lines' date formats.
    struct CutTexts {
        CutTextCount terms;
        CutTextCount cells;
        CutTextCount events;
        CutTextCount dateFormats;
        bool Any() const { return terms.Any() || cells.Any() || events.Any() || dateFormats.Any(); }
    };

private:
    // The parts of the stream (DocSerialize.cpp).
    // Stores the whole chart through the stream of the target's path, the native one in the
    // target's version (everything deselected first, except in an auto-saved copy, which keeps
    // its selection as a list of its own). The document's path stays as it is.
    void Store(CArchive& ar, const CSaveTarget& target);
    // What a store writes of the resource charts' shapes once a window has built them on its
    // layout: built anew on the chart's settings (what a save writes), or as they stand (for a
    // copy that builds its own, leaving this chart's as they are).
    enum class ChartShapesStored { OnSettings, AsTheyStand };
    // The native stream in the version, which the records read as the document's file version.
    void StoreNative(CArchive& ar, int version,
                     ChartShapesStored shapes = ChartShapesStored::OnSettings);
    void LoadNative(CArchive& ar);
    // Reads the header text and the version; refuses what is no chart or too new.
    int ReadHeader(CArchive& ar);
    // ReadDocumentFile and ReadDocumentBytes: the file's stream into a new document.
    static std::unique_ptr<CTembraDoc> ReadDocument(CFile& file, const std::string& path, int mask,
                                                    CTembraDoc* base,
                                                    const CTembraDoc* placesFrom = nullptr);
    // The native stream in the version into bytes, as StoreNative writes it (a save deselects
    // everything first; the auto-save's form keeps the selection).
    int StoreNativeBytes(int version, std::vector<BYTE>& bytes,
                         ChartShapesStored shapes = ChartShapesStored::OnSettings);
    // The selected entries the auto-save's form lists beside the object list (the selected
    // processes and events, in the selection's order).
    std::vector<const CDataHeader*> SelectionListed();
    // Moves the chart read into source (a document of its own) into this emptied document.
    void TakeContents(CTembraDoc& source);
    // Says what of the file just taken a save would not write back as it was read (items of
    // other programs, bytes after the chart, values no save writes): true when it is to be
    // kept as it is.
    bool TellWhatASaveWouldChange() const;
    // The item table of source into this one's (which is empty).
    void TakeKoumoku(CTembraDoc& source);
    // Writes the chart to the target's path in its version (Store) without taking the path: 0,
    // an errno, or -1 for a refusal of the stream (its message shown).
    int WriteDocumentFile(const CSaveTarget& target, FileStamp* written = nullptr);
    // The layout of the safety-and-health plan (kind 1) or the monthly plan (kind 2).
    void ApplyPlanConversion(int kind);
    // The windows already showing the chart lay out the file just read, as windows opened on it;
    // its resource charts stay as read (DocCharts.cpp).
    void ShowReadChartInWindows();
    // The parts of the insert mask taken from the document read from the file (DocInsert.cpp).
    void ApplyInsert(CTembraDoc& file, int mask, InsertLayers layers);
    // The objects and shapes held in the application's clipboard go in as blocks.
    void InsertHeldBlocks(int mask, const CCalendar& linkCalendar, LinkHeldProcesses link);

    // The title's name part cut for a file name: 8 bytes and at " #%;/\" (CP932).
    std::string ShortTitle() const;
    // Whether path is the chart's borrowed name (SetPathName) and a file of it exists.
    bool IsAnotherFilesName(const std::string& path) const;

    // The informative title: "name <chart title> [period] " and the read-only mark.
    std::string ComposeTitle(const std::string& name) const;

    static UINT s_clipboardFormat;

    // Made before the parts, which take its members.
    CDocumentState m_state{*this};
    std::unique_ptr<CColumnRange> m_columnRange;
    // Made before the parts that take it.
    std::unique_ptr<CDocumentSeams> m_seams;
    std::unique_ptr<CChartHatches> m_hatches;
    std::unique_ptr<CChartShapes> m_shapes;
    std::unique_ptr<CChartTerms> m_terms;
    std::unique_ptr<CChartProgressLines> m_progressLines;
    std::unique_ptr<CEmbeddedItems> m_embeddedItems;
    std::unique_ptr<CPrHeaderEdit> m_prHeaderEdit;
    std::unique_ptr<CKoumokuCells> m_koumokuCells;
    std::unique_ptr<CChartEvents> m_events;
    std::unique_ptr<CChartLayers> m_layers;
    std::unique_ptr<CChartResources> m_resources;
    std::unique_ptr<CResourceCharts> m_charts;
    std::unique_ptr<CDayCountingConversion> m_dayConversion;
    std::unique_ptr<CDayCountingChange> m_dayCounting;
    std::unique_ptr<CDocProcessChart> m_processChart;
    std::unique_ptr<CChartClipboard> m_clipboard;
    std::unique_ptr<CCalendarUpdate> m_calendarUpdate;
    std::unique_ptr<CYogoBarInput> m_yogoBarInput;
    // Bytes after the end of the chart in the native file it was read whole from: not read, so
    // a save over the file would drop them (the open says so and opens read-only).
    std::size_t m_unreadTail = 0;
    // A copy of a chart read back from the auto-save's form of it (WriteNativeBytes): its objects
    // take that chart's places, and it keeps the selection read until it is written.
    const CTembraDoc* m_placesFrom = nullptr;
    // What the load of that file met that no save writes, so that a save would change it: the
    // processes whose stored spans are not those their dates give (a save counts them anew), the
    // texts a record cannot hold (longer than its field, or with a NUL inside: cut as they were
    // read, or as the load spelled their date macros anew), the item cells whose own row or
    // column is not their place in the item table (the chart keeps the two one value) and a
    // current layer past the last layer (the file's number; the chart takes the last layer). The
    // open says so and opens read-only.
    std::size_t m_spanMismatches = 0;
    CutTexts m_cutTexts;
    std::size_t m_misplacedCells = 0;
    std::optional<WORD> m_currentLayerPastLast;
    CAppState* m_pLockedApp = nullptr;
    // The path name came with the file read and was never saved to (SetPathName).
    bool m_bBorrowedName = false;
    // The objects change count (IChartDocument) when the views last redrew the charts for it.
    std::uint64_t m_chartsRedrawnAt = 0;
    int m_nLastSaveError = 0;
    // The file the chart was read from or last written to, as it was then.
    CChartDiskFile m_disk;
};

} // namespace tembra
