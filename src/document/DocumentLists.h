// The chart's object lists and tables, their selection and the notices of their changes, as the
// document's callers reach them: the part of the schedule document (CTembraDoc derives from it)
// that the views walk in their hot loops, so every member here stays inline. The lists themselves
// are CChartObjects', the moves between them CChartSelection's, the redraws CChartNotifier's.
#pragma once

#include "document/ChartNotifier.h"
#include "document/ChartObjects.h"
#include "document/ChartSelection.h"
#include "platform/Document.h"
#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tembra {

class CDocumentLists : public CDocument {
public:
    using LayerTable = CChartObjects::LayerTable;

    CChartObjects& GetChartObjects() { return m_objects; }
    const CChartObjects& GetChartObjects() const { return m_objects; }
    CChartSelection& GetSelection() { return m_selection; }
    // The redraws and change notices of the parts; an edit transaction holds it open.
    CChartNotifier& GetNotifier() { return m_notifier; }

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

    // ---- Object and selection lists (DocObjects.cpp, DocSelection.cpp) --------------------------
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

protected:
    CDocumentLists() = default;

    // Declared first, so that the document's other parts, which take them, come after them.
    CChartNotifier m_notifier{*this};
    CChartObjects m_objects;
    CChartSelection m_selection{m_objects, m_notifier};
};

} // namespace tembra
