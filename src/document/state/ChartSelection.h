// The selection of a chart: moving chart objects between the object list and the selection list
// of the chart's records, by position, by kind, by area and by rule.
//
// Every chart object is in exactly one of the two lists, and its selected flag is 1 exactly while
// it is in the selection list, which keeps the order of selection. Drawing shapes stay in the
// shape list while they pass through the selection list. A new object added to either list marks
// the document modified and changed since its last save; a move between the two is a selection,
// no change of the chart, and marks nothing (a save deselects everything before it writes). What
// moves is redrawn unless redrawing is held.
#pragma once

#include "document/state/ChartNotifier.h"
#include "document/state/ChartObjects.h"
#include "document/state/SelectionHomes.h"
#include "model/DataHeader.h"
#include "model/Koutei.h"
#include "model/ObList.h"
#include "model/SelectionModes.h"
#include "platform/Types.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tembra {

class KouteiNumberIndex;

// Which nodes of a process inside an area bring its line into the selection with them: either
// of them, or both.
enum class AreaNodes {
    Either,
    Both,
};

class CChartSelection {
public:
    CChartSelection(CChartObjects& objects, CChartNotifier& notifier)
        : m_objects(objects), m_notifier(notifier), m_homes(objects.GetObjList()) {}
    CChartSelection(const CChartSelection&) = delete;
    CChartSelection& operator=(const CChartSelection&) = delete;

    // Appends the object to the object list, which takes it over; redraws it when asked (and
    // not held). Returns its position.
    POSITION AddObj(CDataHeader* object, BOOL redraw = TRUE);
    // Appends the object to the selection list, which takes it over (a shape stays the shape
    // list's, whose addition marked the document: its entry here is only its selection); redraws
    // it unless held.
    POSITION AddSel(CDataHeader* object);

    // Takes the selected object at pos out of the selection: a process loses the selection of
    // its line, nodes, terms and resources, its pivot mark and, unless it is a relation line,
    // its node numbers; a shape is only redrawn (it stays in the shape list); any other object
    // goes back to the object list, in the place it was selected from (at the end when it came
    // from elsewhere, or that place is gone), and is redrawn when asked. Returns its position
    // there (null for a shape). parts: as UnselectAll.
    POSITION UnselectAt(POSITION pos, BOOL redraw = TRUE,
                        SelectedParts parts = SelectedParts::AsLeft);
    // Deselects everything, the selected resource charts too; the object list comes back in the
    // order it had. Returns the object-list position of the first selected object. parts:
    // Deselected reads no part of a selected process (a chart's worth of processes lie far
    // apart in memory); the caller vouches for them. numbers: an index of the processes by
    // number to build, when the selection is large, over the lists as they are left, in the
    // same walks (else it is left as it was).
    POSITION UnselectAll(BOOL redraw = TRUE, SelectedParts parts = SelectedParts::AsLeft,
                         KouteiNumberIndex* numbers = nullptr);
    // A selection up to this large goes back object by object; a larger one in one walk.
    static constexpr int kOneByOne = 32;
    // Marks the selected object at pos selected again and moves it to the end of the selection.
    void MoveSelToTail(POSITION pos);
    // Marks the selected object at pos selected again, where it stands.
    void MarkSelected(POSITION pos);
    // Marks the object at an object-list position selected and moves it into the selection.
    // Returns its selection position.
    POSITION SelectAt(POSITION pos);
    // Whether the entry at pos (of either list) stands in the object list, where the chart's
    // objects stand in their drawing order (CDataHeader::GetDrawOrder); nothing when that cannot
    // be known for want of memory.
    std::optional<bool> IsListed(POSITION pos) { return m_homes.IsListed(pos); }
    // This chart's lists were read back from another's (its object list, and as its selection
    // those of the other's selected entries given, in their order): they take the other's places
    // in the drawing order (SelectionHomes::TakePlacesOf).
    void TakePlacesOf(const CChartSelection& original,
                      const std::vector<const CDataHeader*>& originalSelection) noexcept {
        m_homes.TakePlacesOf(original.m_homes, m_objects.GetSelList(), originalSelection);
    }
    POSITION SelectLastObj();
    // Selects every object of the object mode on a shown layer: processes with their line and
    // nodes (mode 1), processes with all their terms (2), processes with their resources (7),
    // events (6). Returns how many moved into the selection.
    int SelectAll(LONG mode);
    // Deselects the most recently selected object; FALSE when nothing is selected.
    BOOL CancelLastSel();
    // Deselects selected, unmarked processes by rule: -1 all; 0 those whose line or both nodes
    // are not selected (a lone selected gate line stays); 1 those whose start node is not
    // selected; 2 end node; 3 unless line and both nodes are selected.
    void FilterKoutei(int rule);
    // Selects the objects in the range of dates and rows (a negative first date or row counts
    // as 0, a negative last one as unlimited): process nodes inside it (and their lines when
    // either node is, or when both are with AreaNodes::Both), events, and the shapes whose
    // anchors' dates and rows lie inside it. Returns how many objects moved into the selection.
    int SelectInArea(std::int64_t firstDate, int firstRow, std::int64_t lastDate, int lastRow,
                     AreaNodes nodes);
    // Moves every relation line out of the selection, or (Select...) every unselected one in.
    void DeselectRelationLines();
    void SelectRelationLines();

    // Walks the selection from its head up to the entry that was last when the walk began; fn
    // gets the position and the object and may deselect or delete that entry. readBytes: how much
    // of each object fn reads (its head unless told more), asked for from memory ahead.
    template <class Fn> void ForEachSelected(Fn fn, std::size_t readBytes = kCacheLineBytes);

    // The pivot mark of a process (set by a duration change, cleared when it is deselected).
    static WORD GetMark(const CKoutei* process) {
        return static_cast<WORD>(process->GetAdjustMark());
    }

    // What a process loses when it leaves the selection (UnselectAt): the selection of its
    // line, nodes, terms and resources, its pivot mark and, unless it is a relation line, its
    // node numbers.
    static void DeselectParts(CKoutei& process);

private:
    // What an object loses as it leaves the selection (the selection of its parts, for a shape
    // its entry in the selection list); whether its entry goes back to the object list.
    bool LeaveSelection(POSITION pos, CDataHeader& object, BOOL redraw,
                        SelectedParts parts = SelectedParts::AsLeft);
    // The room of the entries of a large deselect, count of them (m_leavingRoom's, when there).
    std::vector<SelectionHomes::Leaving> TakeLeavingRoom(std::size_t count);
    // The end of a large deselect: the entries go back to the object list (indexed in numbers
    // when given), those from named on are named for the redraw, and the room is kept.
    void FinishLeaving(std::vector<SelectionHomes::Leaving>& back, std::size_t named, BOOL redraw,
                       KouteiNumberIndex* numbers);
    // The selected resource charts lose their selection.
    void DeselectCharts(BOOL redraw);

    CChartObjects& m_objects;
    CChartNotifier& m_notifier;
    SelectionHomes m_homes;
    // The room of the last large deselect's entries, kept for the next: asking for a block that
    // large in the middle of an edit makes the allocator first sweep up every small block freed
    // before it (the undo step's objects, a drag's list nodes), which a large chart has cold.
    std::vector<SelectionHomes::Leaving> m_leavingRoom;
};

template <class Fn> void CChartSelection::ForEachSelected(Fn fn, std::size_t readBytes) {
    ForEachUpToTail(m_objects.GetSelList(), fn, readBytes);
}

} // namespace tembra
