// Chains of linked processes as a part of the process engine: how two processes meet, the walk that
// selects a whole chain, the change of a duration that pushes or pulls its chain while spare days
// give way, and the relation-line check that keeps relation lines attached to the processes they
// link (KouteiChains.cpp).
//
// Processes meet at their nodes and, by a relation node, on another's line; the parts are
// kContactStart, kContactEnd and kContactLine (KouteiContactIndex.h). A walk along a chain marks
// the parts it reaches and moves the processes it reaches into the selection.
//
// A duration change moves the chain through the engine's process move (MoveKoutei) and records
// its replacements there, so it works on the CKouteiEngine that holds it. Its own state is the
// relation-line check's: the flag that keeps the check from starting again inside itself, and the
// index of the processes by number kept from one check to the next.
#pragma once

#include "engine/KouteiChainLinks.h"
#include "model/DataHeader.h"
#include "model/Koutei.h"
#include "model/KouteiNumberIndex.h"
#include "model/KouteiRefusal.h"
#include "platform/Time.h"
#include "platform/Types.h"

#include <cstdint>

namespace tembra {

class CKouteiEngine;

// Whether the meetings at the start of a process count in ContactKind: same start and its start
// at the other's end.
enum class StartContacts {
    Excluded,
    Included,
};

// The node of the first selected process that a change of days moves with its chain.
enum class DaysChangeAt {
    Start,
    End,
};

class CKouteiChains {
public:
    explicit CKouteiChains(CKouteiEngine& engine) : m_engine(engine) {}
    CKouteiChains(const CKouteiChains&) = delete;
    CKouteiChains& operator=(const CKouteiChains&) = delete;

    // How a meets b, the first of these that holds: (only with StartContacts::Included) same
    // start (1, 1),
    // a's start at b's end (1, 2); a's end at b's start (2, 1), same end (2, 2); b's start node
    // on a's line (0x10, 1), b's end node on a's line (0x10, 2); a's end node on b's line
    // (2, 0x10), a's start node on b's line (1, 0x10). 1 and the two parts, or 0 and both 0.
    static int ContactKind(const CKoutei* a, const CKoutei* b, StartContacts starts, int& partA,
                           int& partB);
    // Selects the chain linked to the start process, or to every selected process when there is
    // none: direction 1 towards the successors, 0 towards the predecessors. Depth 0 selects whole
    // processes; depth 1 then also walks one step back the other way from everything selected
    // (only the touching node and line of what it adds); -1 is that inner walk. Rule 0 follows
    // every link; 1 (a lengthening) stops at a process with spare days, which gives way by its
    // start; 2 (a shortening) keeps what cannot give way from moving (PruneShortening). The chart
    // is redrawn once at the end. Returns 1 when the walk moved a process into the selection.
    int SelectLinkedKoutei(CKoutei* start, int direction, int depth, int rule);
    // The smallest non-zero spare days among the selected processes whose start node (side 1) or
    // end node (side 2) is not selected: 1 and smallest, or 0 and 0 when there is none.
    int GetMinSpareDays(CTimeSpan& smallest, int side) const;
    // Moves the end or the start of the first selected process by amount and its
    // chain with it, in passes: each pass moves the chain up to the first process whose spare
    // days give way, by at most those spare days. One undo step, everything deselected at the
    // end. 0 when nothing is selected or the chain leads back to the process (the passes made
    // stay made); else 1.
    int ChangeKouteiDays(CTimeSpan amount, DaysChangeAt at);
    // The relation-line check after an edit (KouteiRelationCheck), when some process is a
    // relation line: everything is deselected, every relation line is attached again to the
    // processes it links, and one whose start passed its end is lengthened back, its chain
    // pushed as a change of days pushes it. The check is worked out on copies and put into the
    // chart as part of the edit's undo step; it never deletes a process. Where a line cannot be
    // mended, the whole edit is taken back (nothing is left to redo) and the refusal returned:
    // the caller tells the user.
    KouteiRefusal PropagateKankei();
    // The chart's processes by number, indexed over the lists as they stand: kept from one call
    // to the next while the lists change only in ways it need not see (ObList's keyed change
    // count), built again otherwise.
    const KouteiNumberIndex& CurrentNumbers();
    // The next CurrentNumbers indexes the lists again: for an edit that changes the number or
    // the relation-line flag of a process in place, which the lists cannot count.
    void ForgetNumbers() { m_relationNumbers.Forget(); }

private:
    // Whether a search for touching processes passes over those with spare days.
    enum class SpareDays { Included, Skipped };

    // Prepares a seed of a walk (SeedChainParts); besides, with rule 2 a marked process that an
    // unselected one touches by a relation node keeps its end. 1 for a process, 0 for any other
    // object.
    int SeedLinkedKoutei(CDataHeader* object, int direction, WalkMarks marks, int rule);
    // Before a shortening: a selected unmarked process that cannot give way (its start stays and
    // it has no spare days, or an unselected process's relation node lies on it) stops moving,
    // and so, in turn, does what hangs on it. 1 when any process was held back.
    int PruneShortening();
    // The first unselected process (skipping those with spare days when asked) that meets the
    // process by one of these pairs within the masks (own part / its part): same start (1/1),
    // same end (2/2), own start at its end (1/2), own end at its start (2/1), its start or end
    // node on the own line (0x10/1, 0x10/2). Its position in the object list, or null.
    POSITION FindTouchingKoutei(const CKoutei* process, int ownMask, int otherMask,
                                SpareDays spare) const;

    CKouteiEngine& m_engine;
    // Set while the relation-line check runs: the edits it makes do not start it again.
    BOOL m_bPropagating = FALSE;
    // The index of the processes by number, kept with its arrays from one check to the next.
    KouteiNumberIndex m_relationNumbers;
};

} // namespace tembra
