// What the drop of a drag of the selected processes gives the chart, worked out on copies: the
// feedback of the drag shows it at each step, and the drop puts it into the chart, so that the
// two are one computation. The chart is read and never changed until Apply.
//
// The rules (CKouteiEngine::DragKoutei): the selected parts move by the drag as MoveKoutei moves
// them (holidays, the adjustment of calendar-day processes moved with working-day ones, a process
// moved onto its other node deleted); a copy leaves them and adds moved copies. A move later in
// time on the same rows pushes too: each selected process whose end moves with its line and on
// whose end an unselected process hangs (starting or ending there, or by a relation node on its
// line) moves that end first, by the drag, with the chain hanging on it, in passes as a change
// of days pushes a chain (the spare days along it giving way first; a process ending at a pushed
// node keeps its end there, its spare days taking the gap); its own spare days move with it. The
// push reaches unselected processes only: a selected one stands where the drag puts it, however
// the chain meets it. Then the rest of every selected process moves by the drag.
//
// Then, when some process is a relation line, the relation-line check runs over the chart as the
// drop leaves it (KouteiRelationCheck): the lines are drawn again, a line whose start passed its
// end is lengthened back and pushes what hangs on it, and everything ends deselected. Where a
// line cannot be mended the drop is refused: it changes nothing, and its feedback says so.
//
// Every change is made on a copy of the process it changes; the drop replaces each process by
// its copy with an undo record, so that an undo gives back the processes as they were.
#pragma once

#include "engine/KouteiMoveHooks.h"
#include "engine/KouteiWorld.h"
#include "engine/KouteiWorldBasis.h"
#include "model/DataHeader.h"
#include "model/KouteiDrag.h"
#include "model/KouteiRefusal.h"
#include "model/ObList.h"
#include "platform/Time.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tembra {

class CKoutei;
class CKouteiEngine;

class CKouteiDragOutcome {
public:
    // once: the outcome is worked out once (a drop without a drag before it), not at every step
    // of a drag.
    explicit CKouteiDragOutcome(bool once = false);
    CKouteiDragOutcome(const CKouteiDragOutcome&) = delete;
    CKouteiDragOutcome& operator=(const CKouteiDragOutcome&) = delete;
    ~CKouteiDragOutcome();

    // Works out the drop of the chart's selection moved by offset and rows in the operation, with
    // the drag record. False, holding nothing, when a process could not be copied (the copy has
    // said why).
    bool Compute(CKouteiEngine& engine, CTimeSpan offset, int rows, int operation,
                 const CKouteiDrag& drag);
    // Lets everything go.
    void Clear();

    // The selection as the drop moves it: the copy of each selected process in its place (null
    // where the drop deletes the process), the other selected objects themselves (lent). After
    // the relation-line check nothing stays selected: the copies are deselected.
    const ObList<CDataHeader>& GetSelection() const { return m_selection; }
    // The copy standing for the process of the selection (null: none, or the drop deletes it).
    const CKoutei* GetCopyOf(const CKoutei* selected) const;
    // The processes beside the selection that the drop changes (pushed, or relation lines drawn
    // again), as it leaves them (null: deletes). In a copy, the selected processes the check
    // changes as well. None for a refused drop.
    struct Pushed {
        const CKoutei* original;
        const CKoutei* result;
    };
    std::vector<Pushed> GetPushed() const;
    // A relation line cannot be mended after this drop: it is refused and changes nothing.
    bool IsRefused() const { return m_refused; }
    // Whether putting the outcome into the chart changes it: a refused drop, or one that moves
    // nothing anywhere, does not.
    bool ChangesChart() const;

    // The drop of the outcome: when it is refused nothing changes and the refusal is returned
    // (the caller tells the user); else Apply.
    KouteiRefusal Drop(CKouteiEngine& engine);
    // Puts the outcome into the chart, whose lists must be as they were at Compute: each changed
    // process replaced by its copy (a deleted one taken out), a copy's copies added, with undo
    // records, in one edit; the selection keeps its processes' parts, or everything is
    // deselected after the relation-line check. Nothing for an outcome that changes nothing. The
    // outcome is empty afterwards.
    void Apply(CKouteiEngine& engine);

private:
    struct Held;

    // The copies of the selection: those held made again when the selection is the one they
    // were taken of, else new ones. renewAsMoved: those held are made again one by one as the
    // move reaches them (RenewNext), not here.
    bool TakeSelection(CKouteiEngine& engine, bool renewAsMoved);
    // Whether the selection the last computation took its copies of is still the selection.
    bool CanRetake(const CKouteiEngine& engine) const;
    // The copies held made again from their processes, in the same places, when CanRetake.
    // False when one cannot be (a fresh take then makes new ones, or says why it cannot).
    bool RetakeSelection(const CKouteiEngine& engine);
    // The copy made again from its process, with the parts the drag holds; false when it could
    // not be copied.
    bool Renew(Held& held);
    // Empties the selection list. The nodes of a large selection lie far apart: a walk along
    // their links would wait for each in turn before it could free it.
    void ReleaseSelection();
    // How many nodes ahead of the one freed are asked for.
    static constexpr std::size_t kNodesAhead = 8;
    // The copies the last computation deleted back in their places in the selection.
    void RestoreGone();
    // The next held copy, as the move reaches it, made again.
    void RenewNext(CKoutei& copy);
    // Whether the drop by offset and rows in the operation pushes anything beside the selection.
    bool Pushes(CKouteiEngine& engine, CTimeSpan offset, int rows, int operation);
    // The indices (in m_held) of the selected processes that push; worked out once for the
    // lists as they are.
    const std::vector<std::size_t>& Pushers(CKouteiEngine& engine);
    void Push(Held& pusher, CTimeSpan offset, const CKouteiDrag& drag);
    void NoteGone(const std::vector<CKoutei*>& points);
    void ApplyCopies(CKouteiEngine& engine);
    // Puts the copies held in the places of their processes, those gone deleted; their entries
    // leave the outcome's own selection list.
    void ReplaceHeld(CKouteiEngine& engine);
    // Whether the held entries are the selection's last, in their order, and none goes.
    bool HeldEndTheSelection() const;
    // Asks memory for what the drop's replacement of the held entry at index reads and writes:
    // a drop of the whole chart walks processes that lie far apart, and would wait for each.
    // Nothing past the last.
    void PrefetchHeld(std::size_t index) const;
    // How many held entries ahead of the one replaced are asked for: each asks for some six
    // lines far apart, and a shorter lead left the walk waiting on them.
    static constexpr std::size_t kHeldAhead = 4;

    std::vector<Held> m_held;
    // The chart as the drop leaves it; the copies of what it changes beside the selection.
    std::unique_ptr<KouteiWorld> m_world;
    ObList<CDataHeader> m_selection;
    bool m_once;
    bool m_copying = false;
    bool m_refused = false;
    // The relation-line check ran: everything ends deselected.
    bool m_deselects = false;

    // The selection the copies held were taken of (its list as it was then): the next
    // computation over the same selection makes its copies again in the same places, instead of
    // new ones, at each step of a drag.
    const CKouteiEngine* m_heldOf = nullptr;
    std::uint64_t m_heldSelChanges = 0;
    // The kinds of days the processes held count (no step changes them): the moves over the
    // copies made again do not read every copy to learn them.
    KouteiMoveHooks::DayKinds m_heldKinds;
    // A copy held is deleted by the last computation.
    bool m_anyGone = false;
    // The copies are being made again as the move reaches them: the next one's place in m_held,
    // and whether one was not the copy expected or could not be made.
    bool m_renewing = false;
    std::size_t m_renewAt = 0;
    bool m_renewFailed = false;
    // How many copies on the walks that make them again ask for their processes early.
    static constexpr std::size_t kRenewAhead = 3;

    // What every computation of a drag starts from, kept while the chart's lists stay as they
    // are; and the pushers of the lists as they were last asked about.
    KouteiWorldBasis m_basis;
    const CKouteiEngine* m_pushersOf = nullptr;
    std::uint64_t m_pushersObjChanges = 0;
    std::uint64_t m_pushersSelChanges = 0;
    std::optional<std::vector<std::size_t>> m_pushers;
};

} // namespace tembra
