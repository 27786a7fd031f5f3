// The processes of the chart as an edit would leave them, worked out on copies: every process is
// read where it stands in the chart until the edit changes it, and from then on a copy of it
// stands for it. The chart itself is never changed here; the edit puts the copies into it at the
// end (or drops them, and the chart stays as it was).
//
// A drag's drop (CKouteiDragOutcome) and the relation-line check (KouteiRelationCheck) work over
// one: the drop's push and the lengthening of a relation line walk the chains of the processes
// as they stand in it and move the processes the walks select, as the chart's own walk and move
// would (CKouteiChains::SelectLinkedKoutei, CKouteiEngine::MoveKoutei). So what the feedback of a
// drag shows is what the drop and the check after it give the chart, worked out once.
//
// The walks find the processes that meet through one contact index, built when the first walk
// needs it and told of every move after that: a walk costs what it reaches, not the chart.
#pragma once

#include "engine/KouteiContactIndex.h"
#include "engine/KouteiContactKeys.h"
#include "engine/KouteiMoveHooks.h"
#include "engine/KouteiRelationCheck.h"
#include "engine/KouteiWorldBasis.h"
#include "model/DataHeader.h"
#include "model/KouteiDrag.h"
#include "model/KouteiMoveCaller.h"
#include "model/ObList.h"
#include "model/SeqNumber.h"
#include "platform/Time.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace tembra {

class CKoutei;
class CKouteiEngine;
class KouteiNumberIndex;

class KouteiWorld {
public:
    // Where a process of the world stands in the chart, and so where the edit puts what stands
    // for it.
    enum class Kind : std::uint8_t {
        Unselected, // in the object list; a copy made here takes its place
        Held,       // selected and moved by the edit, whose copy stands for it
        Kept,       // selected and left where it is (a copy's originals): deselected at the end
        Added,      // a new process the edit makes (the copy of a copy), not in the chart yet
    };

    // One process the world has met: the chart's own and what stands for it now.
    struct Member {
        std::uint32_t id = 0;
        // The chart's process (for one added, the process it is a copy of).
        CKoutei* original = nullptr;
        // What stands for it; the original itself until a copy is made.
        CKoutei* now = nullptr;
        // Its place in its list (the object list, or the selection for held and kept ones).
        POSITION at = nullptr;
        Kind kind = Kind::Unselected;
        // Moved onto its other node by a move of the world: it is gone.
        bool gone = false;
        // Changed otherwise than by a move (a relation line drawn again).
        bool redrawn = false;
        // The copy the world made (held and added ones are the edit's own), owned by the world
        // (m_copies, at copyAt): a member holds nothing to destroy, so that a world of many
        // members is let go without reading each of them again.
        CKoutei* copy = nullptr;
        std::uint32_t copyAt = 0;
    };

    // How a world uses its basis: as one of many (each step of a drag), or as the last (the
    // drop worked out once), which may take what the basis holds instead of a copy of it.
    enum class BasisUse { Shared, Last };

    // The world of the chart as it stands; with a basis kept for the chart's lists as they are
    // (a drag's), it starts from what the basis holds.
    explicit KouteiWorld(CKouteiEngine& engine, KouteiWorldBasis* basis = nullptr,
                         BasisUse use = BasisUse::Shared);
    KouteiWorld(const KouteiWorld&) = delete;
    KouteiWorld& operator=(const KouteiWorld&) = delete;
    ~KouteiWorld();

    // ---- What the edit brings ----
    // About so many processes are to be held, kept or changed (room is made for them).
    void Expect(std::size_t members);
    // Back to the world as the edit brought it, for the next computation of a drag over the
    // same copies (made again in place): held is how many processes it held, in the same order
    // as before. Everything the walks, the moves and the check met or learnt since is forgotten;
    // the held members and their address table, which a large selection fills with as many
    // entries, are not built again. The processes of the chart it met are let go, and the copies
    // it made of them kept: the next computation that changes one of them makes its copy again
    // in place (as a new copy would be), so that a drag pushing a long chain does not make and
    // free a copy of every process of it at each step. False when it cannot go back (it kept
    // selected processes and added copies of them): the caller builds a new one.
    bool Restart(std::size_t held);
    // A selected process at at that the edit moves: copy (the edit's) stands for it.
    void Hold(POSITION at, CKoutei* original, CKoutei* copy);
    // A selected process at at that stays where it is, and the copy the edit adds of it.
    void Keep(POSITION at, CKoutei* original, CKoutei* copy);
    // Everything deselected, as the relation-line check deselects the chart first: the edit's
    // copies lose their selected parts, and the held processes take part in the walks from now
    // on (until then a walk reaches unselected processes only, as the drag's push does).
    void DeselectEverything();
    // The held copies not gone were deselected as the edit's move left them, as
    // DeselectEverything would deselect them: it need not walk over them again.
    void HeldDeselected() { m_heldDeselected = true; }

    CKouteiEngine& Engine() const { return m_engine; }
    // What stands for the process (a process of the chart, or a copy standing for one); null
    // when it is gone.
    CKoutei* Now(const CKoutei* process) const;
    // The member of the process (null for a process of the chart the world has not met).
    const Member* Find(const CKoutei* process) const;
    // What stands for the process, made a copy of the world's first when it still is the
    // chart's own: it may be changed. Changed so, it is redrawn at the end. at is the place in
    // the object list of a process the world has not met.
    CKoutei* Writable(const CKoutei* process, POSITION at);
    // The process has moved (or its nodes changed): the walks find it where it stands now.
    void Moved(const CKoutei* process);
    // Whether Moved need be told: the walks have begun (before them, a walk's index is made
    // from what stands for each member when it is).
    bool FollowsMoves() const { return m_index.has_value(); }
    // The processes became points: they are gone.
    void NoteGone(const std::vector<CKoutei*>& points);

    // ---- Walks and moves (the selection of the world is its own) ----
    ObList<CDataHeader>& Selection() { return m_selection; }
    // pivot alone is selected.
    void Begin(CKoutei* pivot);
    // The processes of the selection leave it (all of them, or all but the marked ones): each
    // one the world changed is deselected as a deselection leaves it, the pivot excepted, which
    // keeps its parts.
    void Deselect(bool keepMarked);
    // SelectLinkedKoutei (nullptr, direction, depth, rule) over the world.
    void Walk(int direction, int depth, int rule);
    // GetMinSpareDays over the world's selection: the smallest, or 0.
    CTimeSpan MinSpareDays(int side) const;
    // Moves the world's selection as MoveKoutei moves a selection (in the move operation). The
    // processes that became points are returned, out of the selection and deselected (but the
    // pivot), and stay of no length unless the caller notes them gone. The others stay in the
    // selection for the Deselect that must come next; those it will deselect (all but the pivot
    // and the marked ones) may be deselected already.
    std::vector<CKoutei*> Move(CTimeSpan offset, const CKouteiDrag& reference,
                               KouteiMoveCaller caller);

    // ---- Relation lines ----
    // The relation lines of the world, in the order the check looks at them (the object list,
    // then the selection, then what the edit adds): each as a process to hand to Now, and the
    // place of one of the object list.
    using Line = RelationLineAt;
    const std::vector<Line>& RelationLines();
    // Which of RelationLines the check must look at before it has changed anything: every one,
    // or with a basis those that did not stand right in the chart and those of the processes
    // the edit has changed so far. Marks more of them as the check changes more processes; how
    // many it marked that were not.
    std::size_t LinesToLookAt(std::vector<char>& looked);
    // The process a node of the line names by its number, as it stands in the world; null when
    // none does. A line the edit adds names the copies added with it.
    CKoutei* FindByNumber(const CObSeqNumber& number, const CKoutei* line) const;
    // FindLineEnds for entry, the line at that rank of RelationLines. While the world holds the
    // selection alone (a drag's steps over the same copies, restarted), which member stands for
    // the line and which for each process its nodes name stay the same from one step to the
    // next: they are kept by rank, so that a scan over every line of a large selection asks the
    // address table and the chart's index nothing again. What each member stands for now (and
    // whether it is gone) is read at each question; a line whose nodes name other numbers than
    // when it was kept is looked up again.
    RelationLineEnds LineEnds(const Line& entry, std::size_t rank,
                              const KouteiNumberIndex& numbers);
    // Asks memory for what LineEnds will read of the lines a few ranks after rank, as far as
    // the world kept their members or has none (numbers: as for LineEnds): a scan over a large
    // selection's lines, or over a whole chart's, which lie far apart, does not wait for each in
    // turn.
    void PrefetchLineEnds(std::size_t rank, const KouteiNumberIndex& numbers) const;

    // ---- The outcome ----
    // The members the world changed, in the order it met them; the unselected and kept ones
    // hold their copies (a copy a walk passed over without moving it counts as unchanged).
    const std::deque<Member>& Members() const { return m_members; }
    // Whether the member's copy differs from the chart's process (for unselected and kept
    // ones).
    static bool IsChanged(const Member& member);
    // Whether a copy stands where its process stood and may absorb as much (a copy a walk
    // passed over without moving it).
    static bool StandsAsBefore(const CKoutei& copy, const CKoutei& original);
    // Puts the copies of the unselected and kept processes the world changed into the chart in
    // their places, with undo records (a kept process must be in the object list by then); the
    // held and added ones are the edit's to put. The members hold nothing afterwards.
    void Apply();
    // Whether Apply puts no process in (every member is a held one).
    bool PutsNothingIn() const { return m_onlyHeld; }

private:
    Member* FindMember(const CKoutei* process) const;
    Member& Meet(CKoutei* original, POSITION at, Kind kind);
    // A member for the original that copy stands for from the start.
    Member& StandIn(CKoutei* original, POSITION at, Kind kind, CKoutei* copy);
    // The member's copy of the world's own, made when it has none.
    CKoutei* CopyOf(Member& member);
    // A copy of the process of the world's own (null after the message when it cannot be
    // made): the one an earlier computation made of it, made again, or a new one; at is its
    // place in m_copies.
    CKoutei* CopyOfKoutei(const CKoutei& original, std::uint32_t& at);
    // The place in m_copies of the copy an earlier computation made of the process, if any.
    std::optional<std::uint32_t> KeptCopyOf(const CKoutei& original) const;
    // Asks memory for the kept copy a few places after the one at at, and for its process.
    void PrefetchKeptAfter(std::size_t at) const;
    // Whether the first held members are the held ones and the others processes of the chart
    // the walks met: what Restart can take back.
    bool HeldFirst(std::size_t held) const;
    KouteiContactIndex& Index();
    // A process the walk links comes into the selection.
    CKoutei* Take(CKoutei* candidate);
    // The process came into the world's selection: the kinds of days it holds include its own.
    void KindJoins(const CKoutei& process);
    // The selection's entry at at leaves it, its node kept for the next to join; the position
    // of the process joining.
    void LeaveSelection(POSITION at);
    POSITION JoinSelection(CKoutei* process);
    const KouteiNumberIndex& Numbers() const;

    // Marks the lines that the members from the first not yet marked on may have changed: their
    // own, and those naming them.
    std::size_t MarkLinesOfMembers(std::vector<char>& looked);

    // The members found for a line of the chart's (the basis's) and for what its nodes name.
    struct KeptLineEnds {
        bool known = false; // line is found, for process
        bool named = false; // the nodes' processes are found, for these numbers
        const CKoutei* process = nullptr;
        const Member* line = nullptr;
        std::uint64_t start = 0;
        std::uint64_t end = 0;
        // The chart's processes the nodes name (null for none), and their members (null for a
        // process the world has not met, which stands for itself).
        const CKoutei* from = nullptr;
        const CKoutei* to = nullptr;
        const Member* fromMember = nullptr;
        const Member* toMember = nullptr;
    };
    // Whether what the world keeps of the lines' ends holds: the members are only the held
    // ones, which stay as they are while the world is restarted, and the lines are the basis's.
    // Only a world that holds as many processes as there are lines keeps them (the check looks
    // at every line then): a smaller edit looks at a few and does not pay for all.
    bool KeepsLineEnds() const {
        return m_basis != nullptr && m_onlyHeld && !m_anyKept &&
               m_members.size() >= m_basis->Lines().size();
    }
    // PrefetchLineEnds while every line and process stands for itself.
    void PrefetchChartLineEnds(std::size_t rank, const KouteiNumberIndex& numbers) const;
    // Forgets the kept ends when the chart's lists changed since they were kept.
    void KnowLineEnds();

    // Apply's part for the unselected and kept members.
    void PutInChanged();

    CKouteiEngine& m_engine;
    KouteiWorldBasis* m_basis;
    BasisUse m_use;
    // In a deque: a member stays where it is while more come.
    std::deque<Member> m_members;
    // The copies the world made, each until Apply puts it into the chart; those of earlier
    // computations are kept for the next ones (Restart), by the addresses of their processes.
    std::vector<std::unique_ptr<CKoutei>> m_copies;
    KeyNumbers m_copyOf;
    // The process each copy was made of (null for one m_copyOf does not name), at its place in
    // m_copies. A walk along a long chain meets its processes at every computation in the
    // order the first met them, which is the order their copies were made in: the copy after
    // the last one made again is looked at first, instead of the table, and the copies a few
    // places on, which lie far apart in a large chart, are asked for while one is made again.
    std::vector<const CKoutei*> m_copied;
    static constexpr std::size_t kNoneKept = static_cast<std::size_t>(-1);
    std::size_t m_lastKept = kNoneKept;
    static constexpr std::size_t kKeptAhead = 3;
    // The members whose lines are marked to be looked at, and how many of the chart's lines are.
    std::size_t m_membersMarked = 0;
    std::size_t m_looked = 0;
    // The relation lines, when they are more than the basis holds.
    std::vector<Line> m_lines;
    bool m_linesKnown = false;
    // The members by the addresses of their processes and of what stands for them.
    KeyNumbers m_byAddress;
    // The added members by the numbers of the processes they are copies of.
    KeyNumbers m_addedByNumber;
    bool m_anyKept = false;
    bool m_heldInWalks = false;
    bool m_heldDeselected = false;
    // Every member met is a held one; the members marked gone or redrawn since the start.
    bool m_onlyHeld = true;
    std::vector<std::uint32_t> m_marked;
    // By the rank of the basis's lines; the changes of the chart's lists they were found for.
    std::vector<KeptLineEnds> m_keptEnds;
    std::uint64_t m_keptObjChanges = 0;
    std::uint64_t m_keptSelChanges = 0;
    std::optional<KouteiContactIndex> m_index;
    // The index of the last computation, let go by Restart: the next one's copy of the basis's
    // index is made in its room, not in new blocks as large as the chart.
    std::optional<KouteiContactIndex> m_spareIndex;
    ObList<CDataHeader> m_selection;
    // The kinds of days the processes of m_selection count, learnt as they come into it (none:
    // not known, after some left it): a move of a long chain does not read every process again
    // to learn them.
    std::optional<KouteiMoveHooks::DayKinds> m_selectionKinds = KouteiMoveHooks::DayKinds{};
    // The nodes of the processes that left m_selection: a walk along a long chain takes them
    // again instead of allocating one for every process.
    ObList<CDataHeader> m_spareNodes;
    // The last move deselected the processes of the selection as it left them, all but those
    // kept (the pivot and the marked ones), when they are few.
    bool m_deselectedInMove = false;
    std::vector<CKoutei*> m_keptThroughMove;
    static constexpr std::size_t kFewKept = 8;
    // How many processes ahead of the one a move settles are asked for.
    static constexpr std::size_t kSettleAhead = 4;
    CKoutei* m_pivot = nullptr;
};

} // namespace tembra
