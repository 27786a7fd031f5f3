// The process engine: the moves of the selected processes (a move or copy by days and rows, the
// drop of a drag, the adjustment of calendar-day processes moved with working-day ones), the
// walks along chains and the relation-line check (CKouteiChains), over the chart it is given
// (IKouteiChart). The chart holds one and hands it to whoever moves processes; the drag's
// feedback (CKouteiDragPreview) works on it too.
//
// How dates move is decided once per operation from the processes moved (their link mode): in an
// elapsed-day chart, or with working-day processes only, every date moves by working time (where
// "HolidayAuto" is on); with calendar-day processes only by plain time. When both kinds are
// moved, dates move by working time and then each calendar-day process is brought back to its
// net span (end - start - spare days) as it was before, pushing or pulling the processes linked
// to it among those moved (AdjustKoutei).
//
// The operations that move the selected processes take one of these operation codes (the edit
// operations of COperationState): 2 copy, 3 move, 4 copy while some nodes are free, 5 move while
// some nodes are free, 10 move the bend of a bent line. Their caller says who asks
// (KouteiMoveCaller.h). Files: KouteiEngine.cpp, KouteiMove.cpp.
#pragma once

#include "engine/KouteiChains.h"
#include "engine/KouteiMoveHooks.h"
#include "model/DataHeader.h"
#include "model/HolidayUse.h"
#include "model/KouteiLinkList.h"
#include "model/KouteiMoveCaller.h"
#include "model/KouteiRefusal.h"
#include "model/ObList.h"
#include "platform/Time.h"
#include "platform/Types.h"

#include <vector>

namespace tembra {

class CKoutei;
class IKouteiChart;
struct CKouteiDrag;

class CKouteiEngine {
public:
    // Lists of processes the engine fills for its callers (not owned).
    using KouteiList = std::vector<CKoutei*>;

    explicit CKouteiEngine(IKouteiChart& chart);
    CKouteiEngine(const CKouteiEngine&) = delete;
    CKouteiEngine& operator=(const CKouteiEngine&) = delete;

    // The chart the engine works on.
    IKouteiChart& Chart() const { return m_chart; }
    // How processes meet, the walk along a chain, the change of a duration and the relation-line
    // check (see CKouteiChains).
    CKouteiChains& GetKouteiChains() { return m_chains; }
    const CKouteiChains& GetKouteiChains() const { return m_chains; }

    // ---- Moving processes (KouteiMove.cpp) ----
    // Moves (or copies) the selected processes by offset and rows; only the selected nodes of
    // each move. A move replaces each process by a moved copy keeping its number, recorded for
    // undo, at the end of the selection; a process moved onto its other node (a point) is
    // deleted, recorded. A copy leaves the process unselected in place and selects a moved copy
    // with a new number, recorded as added (none for a point); the copied relation lines name the
    // copies of the processes they join. Operation 10 changes only the bend offset of each line,
    // by rows. The drag record, "HolidayAuto" and adjustSpare go to CKoutei::MoveBy. With both
    // kinds of processes selected the calendar-day ones are adjusted afterwards, at most 10
    // passes; for the change of a duration (caller Duration) the first selected process keeps
    // what it was given and the others adapt. The undo history is reset first unless a group is
    // open. Nothing happens without a selection.
    void MoveKoutei(CTimeSpan offset, int rows, int operation, const CKouteiDrag* drag,
                    BOOL adjustSpare, KouteiMoveCaller caller);
    // The move of MoveKoutei on the processes of a list that stands for the selection (copies of
    // the selected processes no list of the chart holds, in selection order, beside the other
    // selected objects), in place: their selected nodes move, calendar-day processes are
    // adjusted as the move adjusts them; a process that becomes a point is taken out (its entry
    // set to null) and returned. Nothing is recorded; nothing outside the list is read or
    // changed but the settings and the calendar. noRedraw 0 redraws what the adjustment moves.
    // hooks: what a drag's feedback adds to the move (KouteiMoveHooks.h).
    std::vector<CKoutei*> MoveKouteiInPlace(ObList<CDataHeader>& list, CTimeSpan offset, int rows,
                                            int operation, const CKouteiDrag* drag,
                                            BOOL adjustSpare, KouteiMoveCaller caller,
                                            BOOL noRedraw, const KouteiMoveHooks& hooks = {});
    // The end of a process drag: what CKouteiDragOutcome works out for it (MoveKoutei of the
    // drag, caller Drag, with the drag record; a move later in time on the same rows also pushes
    // what hangs on the moving end nodes; then the relation-line check), put into the chart,
    // every change on a copy that replaces the object it changes. One undo step; the selection
    // is what it was, or nothing stays selected after the relation-line check. A drop that
    // changes nothing records nothing (the undo history stays as it was); one after which a
    // relation line cannot be mended is refused, changes nothing either, and returns the refusal
    // for the caller to tell the user.
    KouteiRefusal DragKoutei(CTimeSpan offset, int rows, int operation, const CKouteiDrag& drag);
    // One pass over the link records (calendar-day processes in the order of their end dates)
    // among the processes of list (the selection, or what stands for it): each whose net span
    // differs from the saved one is brought back, in steps, by its spare days, by moving its end
    // with its successors and the processes ending with it, or, where that is held, by a change
    // of its own spare days. Every process it moves is selected. noRedraw 0 redraws each moved
    // process other than the adjusted one. In a drag a process with exactly one selected node
    // (being stretched) is left. Returns 1 when no record needed a change, else 0.
    int AdjustKoutei(ObList<CDataHeader>& list, KouteiLinkList& records, BOOL adjustSpare,
                     BOOL noRedraw, KouteiMoveCaller caller);
    // How many start and end nodes of the selected processes are not selected: 0 when whole
    // processes move.
    int CountFreeLands() const;
    // Moves the relation lines of the list to its end, keeping their order; 1 when it holds one.
    static int MoveRelationLinesLast(ObList<CDataHeader>& list);

    // ---- Holiday classes (KouteiEngine.cpp) ----
    // Over the selected processes (or the processes of a list): Mixed when some count holidays
    // and some do not, WorkingDays when all of them do, else CalendarDays. Those that do not are
    // put into out (when given) in the order of their end dates, those ending together in list
    // order.
    HolidayUse ClassifyHolidayUse(KouteiList* out);
    static HolidayUse ClassifyHolidayUseInList(const ObList<CDataHeader>& list, KouteiList* out);

private:
    // How the dates of the processes of list (the selection, or what stands for it) move:
    // WorkingDays (working time) in an elapsed-day chart or with working-day processes only,
    // CalendarDays (plain time) with calendar-day processes only, Mixed (working time, then the
    // calendar-day ones adjusted) with both. With Mixed the spans of each calendar-day process of
    // the list are recomputed first (with growFreeEnds, one whose start node is not selected has
    // its duration grown by offset), and records gets a link record for each of them, in the
    // order of their end dates, with its predecessors in the list listed (those ending on its
    // start node). hooks as MoveKouteiInPlace's: renew is called here for every process of a
    // mixed list, which is read whole before the move; the kinds, when given, are not read from
    // the list.
    HolidayUse PrepareMoveLinks(const ObList<CDataHeader>& list, KouteiLinkList& records,
                                CTimeSpan offset, bool growFreeEnds,
                                const KouteiMoveHooks& hooks = {});

    IKouteiChart& m_chart;
    CKouteiChains m_chains{*this};
};

} // namespace tembra
