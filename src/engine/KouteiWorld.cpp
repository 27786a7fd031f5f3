#include "engine/KouteiWorld.h"

#include "engine/KouteiChainLinks.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiChart.h"
#include "engine/KouteiEngine.h"
#include "model/Koutei.h"
#include "model/KouteiNumberIndex.h"
#include "model/OperationState.h"
#include "model/RecordCast.h"
#include "platform/Prefetch.h"

#include <algorithm>
#include <new>
#include <type_traits>

namespace tembra {

KouteiWorld::KouteiWorld(CKouteiEngine& engine, KouteiWorldBasis* basis, BasisUse use)
    : m_engine(engine), m_basis(basis), m_use(use) {
    if (m_basis != nullptr) {
        m_basis->Know(engine);
    }
    KnowLineEnds();
}

KouteiWorld::~KouteiWorld() = default;

static_assert(std::is_trivially_destructible_v<KouteiWorld::Member>,
              "a world's members are let go without a walk");

// ---- Members ------------------------------------------------------------------------------------

KouteiWorld::Member* KouteiWorld::FindMember(const CKoutei* process) const {
    const std::uint32_t* id = m_byAddress.Find(KouteiAddressKey(process));
    return id != nullptr ? const_cast<Member*>(&m_members[*id]) : nullptr;
}

const KouteiWorld::Member* KouteiWorld::Find(const CKoutei* process) const {
    return FindMember(process);
}

KouteiWorld::Member& KouteiWorld::Meet(CKoutei* original, POSITION at, Kind kind) {
    const auto id = static_cast<std::uint32_t>(m_members.size());
    Member& member = m_members.emplace_back();
    member.id = id;
    member.original = original;
    member.now = original;
    member.at = at;
    member.kind = kind;
    m_onlyHeld = m_onlyHeld && kind == Kind::Held;
    m_byAddress.TryEmplace(KouteiAddressKey(original), id);
    return member;
}

void KouteiWorld::Expect(std::size_t members) {
    m_byAddress.Reset(2 * members + 16);
}

bool KouteiWorld::HeldFirst(std::size_t held) const {
    if (m_members.size() < held || m_anyKept) {
        return false;
    }
    // Members come held first (Hold), then as the walks and the check meet processes of the
    // chart: the two at the border tell.
    return (held == 0 || m_members[held - 1].kind == Kind::Held) &&
           (m_members.size() == held || m_members[held].kind == Kind::Unselected);
}

bool KouteiWorld::Restart(std::size_t held) {
    // Only held members (which never get a copy of the world's) are taken back to how they were
    // brought; and only those marked since are, not every member of a large selection.
    if (!HeldFirst(held)) {
        return false;
    }
    if (m_basis != nullptr) {
        m_basis->Know(m_engine);
    }
    KnowLineEnds();
    for (const std::uint32_t id : m_marked) {
        if (id < held) {
            m_members[id].gone = false;
            m_members[id].redrawn = false;
        }
    }
    m_marked.clear();
    m_lastKept = kNoneKept;
    if (m_members.size() > held) {
        // The processes of the chart met are let go (their copies stay in m_copies, found again
        // by m_copyOf); the address table holds the held ones again.
        m_members.resize(held);
        m_byAddress.Clear();
        for (const Member& member : m_members) {
            m_byAddress.TryEmplace(KouteiAddressKey(member.original), member.id);
            m_byAddress.TryEmplace(KouteiAddressKey(member.now), member.id);
        }
        m_onlyHeld = true;
    }
    m_membersMarked = 0;
    m_looked = 0;
    m_lines.clear();
    m_linesKnown = false;
    m_heldInWalks = false;
    m_heldDeselected = false;
    if (m_index) {
        m_spareIndex.emplace(std::move(*m_index));
        m_index.reset();
    }
    m_selection.RemoveAll();
    m_selectionKinds = KouteiMoveHooks::DayKinds{};
    m_deselectedInMove = false;
    m_keptThroughMove.clear();
    m_pivot = nullptr;
    return true;
}

KouteiWorld::Member& KouteiWorld::StandIn(CKoutei* original, POSITION at, Kind kind,
                                          CKoutei* copy) {
    // The original's address finds the member met first for it (a kept one, not its copy).
    Member& member = Meet(original, at, kind);
    member.now = copy;
    m_byAddress.TryEmplace(KouteiAddressKey(copy), member.id);
    return member;
}

void KouteiWorld::Hold(POSITION at, CKoutei* original, CKoutei* copy) {
    StandIn(original, at, Kind::Held, copy);
}

void KouteiWorld::Keep(POSITION at, CKoutei* original, CKoutei* copy) {
    Meet(original, at, Kind::Kept);
    m_anyKept = true;
    const Member& added = StandIn(original, at, Kind::Added, copy);
    // A relation line added with the processes it joins names their copies, once they have
    // numbers of their own; it never names a line.
    if (copy->IsRelationLine() == 0) {
        m_addedByNumber.TryEmplace(copy->GetSeqNumber().Key(), added.id);
    }
}

void KouteiWorld::DeselectEverything() {
    // A large selection's copies are not read again only to be deselected.
    if (!m_heldDeselected || m_anyKept) {
        for (Member& member : m_members) {
            const bool deselect =
                (member.kind == Kind::Held && !m_heldDeselected) || member.kind == Kind::Added;
            if (deselect && !member.gone) {
                m_engine.Chart().DeselectParts(*member.now);
            }
        }
    }
    m_heldInWalks = true;
    if (!m_index) {
        return;
    }
    for (Member& member : m_members) {
        if (member.kind == Kind::Held && !member.gone) {
            m_index->SetExcluded(member.now, false);
        }
    }
}

CKoutei* KouteiWorld::Now(const CKoutei* process) const {
    if (const Member* member = FindMember(process)) {
        return member->gone ? nullptr : member->now;
    }
    return const_cast<CKoutei*>(process);
}

CKoutei* KouteiWorld::CopyOf(Member& member) {
    if (member.gone) {
        return nullptr;
    }
    if (member.kind == Kind::Held || member.kind == Kind::Added || member.copy != nullptr) {
        return member.now;
    }
    CKoutei* copy = CopyOfKoutei(*member.original, member.copyAt);
    if (copy == nullptr) {
        return nullptr; // the copy has said why
    }
    member.copy = copy;
    member.now = member.copy;
    m_byAddress.TryEmplace(KouteiAddressKey(member.now), member.id);
    if (member.kind == Kind::Kept) {
        // What the edit leaves of a selected process it copies: deselected.
        m_engine.Chart().DeselectParts(*member.now);
    }
    if (m_index) {
        m_index->Replace(member.original, member.now);
    }
    return member.now;
}

std::optional<std::uint32_t> KouteiWorld::KeptCopyOf(const CKoutei& original) const {
    const std::size_t next = m_lastKept + 1; // the first when none was made again yet
    if (next < m_copied.size() && m_copied[next] == &original) {
        return static_cast<std::uint32_t>(next);
    }
    if (const std::uint32_t* kept = m_copyOf.Find(KouteiAddressKey(&original))) {
        return *kept;
    }
    return std::nullopt;
}

void KouteiWorld::PrefetchKeptAfter(std::size_t at) const {
    const std::size_t ahead = at + kKeptAhead;
    if (ahead < m_copies.size()) {
        const CKoutei* const original = m_copied[ahead];
        const CKoutei* const copy = m_copies[ahead].get();
        PrefetchBytes(original, sizeof(CKoutei));
        PrefetchBytes(copy, sizeof(CKoutei), true);
        // Where the walk that meets the process looks it up and files its copy.
        m_byAddress.Prefetch(KouteiAddressKey(original));
        m_byAddress.Prefetch(KouteiAddressKey(copy));
        if (m_index) {
            m_index->PrefetchEntryOf(original);
            m_index->PrefetchEntryOf(copy);
        }
    }
}

CKoutei* KouteiWorld::CopyOfKoutei(const CKoutei& original, std::uint32_t& at) {
    if (const std::optional<std::uint32_t> kept = KeptCopyOf(original)) {
        CKoutei& copy = *m_copies[*kept];
        PrefetchKeptAfter(*kept);
        try {
            copy.CopyAnew(original);
            at = *kept;
            m_lastKept = *kept;
            return &copy;
        } catch (const std::bad_alloc&) {
            // A new copy is tried instead (and says why when it cannot be made either).
        }
    }
    std::unique_ptr<CKoutei> copy = m_engine.Chart().CopyKoutei(&original, KeepNumber::Yes);
    if (copy == nullptr) {
        return nullptr;
    }
    at = static_cast<std::uint32_t>(m_copies.size());
    m_copies.push_back(std::move(copy));
    const bool named = m_copyOf.TryEmplace(KouteiAddressKey(&original), at).second;
    m_copied.push_back(named ? &original : nullptr);
    return m_copies.back().get();
}

CKoutei* KouteiWorld::Writable(const CKoutei* process, POSITION at) {
    Member* member = FindMember(process);
    if (member == nullptr) {
        member = &Meet(const_cast<CKoutei*>(process), at, Kind::Unselected);
    }
    CKoutei* now = CopyOf(*member);
    if (now != nullptr) {
        member->redrawn = true;
        m_marked.push_back(member->id);
    }
    return now;
}

void KouteiWorld::Moved(const CKoutei* process) {
    if (m_index) {
        m_index->Update(process);
    }
}

void KouteiWorld::NoteGone(const std::vector<CKoutei*>& points) {
    for (CKoutei* point : points) {
        if (Member* member = FindMember(point)) {
            member->gone = true;
            m_marked.push_back(member->id);
        }
        if (m_index) {
            m_index->SetExcluded(point, true);
        }
        if (point == m_pivot) {
            m_pivot = nullptr;
        }
    }
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        if (m_selection.GetNext(pos) == nullptr) {
            m_selection.RemoveAt(current);
            m_selectionKinds.reset(); // what is left is not known without reading it
        }
    }
}

// ---- Walks and moves ----------------------------------------------------------------------------

KouteiContactIndex& KouteiWorld::Index() {
    if (m_index) {
        return *m_index;
    }
    // The selected processes a copy leaves stand deselected in the walks.
    if (m_anyKept) {
        for (Member& member : m_members) {
            if (member.kind == Kind::Kept) {
                CopyOf(member);
            }
        }
    }
    if (m_basis != nullptr) {
        // The chart's index as it stands, told of what the world changed so far.
        if (m_use == BasisUse::Last) {
            m_index.emplace(m_basis->TakeIndex());
        } else if (m_spareIndex) {
            m_index.emplace(std::move(*m_spareIndex));
            m_spareIndex.reset();
            *m_index = m_basis->Index();
        } else {
            m_index.emplace(m_basis->Index());
        }
        for (Member& member : m_members) {
            if (member.kind == Kind::Added) {
                if (!member.gone) {
                    m_index->Add(member.now);
                }
                continue;
            }
            if (member.now != member.original) {
                m_index->Replace(member.original, member.now);
                m_index->Update(member.now);
            }
            if (member.gone) {
                m_index->SetExcluded(member.original, true);
            } else if (member.kind == Kind::Held && !m_heldInWalks && member.now != m_pivot) {
                m_index->SetExcluded(member.now, true);
            }
        }
    } else {
        m_index.emplace();
        m_index->Build(
            m_engine.Chart().GetObjList(), m_engine.Chart().GetSelList(),
            [this](CKoutei* process) -> CKoutei* {
                const Member* member = FindMember(process);
                return member == nullptr ? process : member->gone ? nullptr : member->now;
            });
        for (Member& member : m_members) {
            if (member.gone) {
                continue;
            }
            if (member.kind == Kind::Added) {
                m_index->Add(member.now);
            } else if (member.kind == Kind::Held && !m_heldInWalks && member.now != m_pivot) {
                m_index->SetExcluded(member.now, true);
            }
        }
    }
    // What the world holds selected comes after everything else, in its order.
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        if (const CKoutei* process = AsKoutei(m_selection.GetNext(pos))) {
            m_index->MovedTo(process, current);
        }
    }
    return *m_index;
}

void KouteiWorld::Begin(CKoutei* pivot) {
    Deselect(false);
    m_pivot = pivot;
    const POSITION at = JoinSelection(pivot);
    KindJoins(*pivot);
    if (m_index) {
        m_index->SetExcluded(pivot, false);
        m_index->MovedTo(pivot, at);
    }
}

void KouteiWorld::KindJoins(const CKoutei& process) {
    if (m_selectionKinds) {
        (process.CountsWorkingDays() ? m_selectionKinds->workingDays
                                     : m_selectionKinds->calendarDays) = true;
    }
}

void KouteiWorld::Deselect(bool keepMarked) {
    // What stays is read here: the kinds of days are those of the processes kept.
    m_selectionKinds = KouteiMoveHooks::DayKinds{};
    if (m_deselectedInMove) {
        // The move left them as this would: they leave by their nodes, unread.
        m_deselectedInMove = false;
        for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
            const POSITION current = pos;
            const CDataHeader* object = m_selection.GetNext(pos);
            if (std::find(m_keptThroughMove.begin(), m_keptThroughMove.end(), object) ==
                m_keptThroughMove.end()) {
                LeaveSelection(current);
            }
        }
    }
    m_keptThroughMove.clear();
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        CKoutei* process = AsKoutei(m_selection.GetNext(pos));
        if (process != nullptr && keepMarked && process->GetAdjustMark() != 0) {
            KindJoins(*process);
            continue;
        }
        if (process != nullptr && process != m_pivot) {
            m_engine.Chart().DeselectParts(*process);
        }
        if (process != nullptr && m_index) {
            m_index->MovedBack(process);
            if (process == m_pivot && !m_heldInWalks) {
                const Member* member = FindMember(process);
                if (member != nullptr && member->kind == Kind::Held) {
                    m_index->SetExcluded(process, true);
                }
            }
        }
        LeaveSelection(current);
    }
}

void KouteiWorld::LeaveSelection(POSITION at) {
    m_selection.MoveToTail(at, m_spareNodes);
}

POSITION KouteiWorld::JoinSelection(CKoutei* process) {
    if (m_spareNodes.IsEmpty()) {
        return m_selection.AddTail(process);
    }
    const POSITION at = m_spareNodes.GetHeadPosition();
    m_spareNodes.MoveToTail(at, m_selection);
    m_selection.SetAt(at, process);
    return at;
}

CKoutei* KouteiWorld::Take(CKoutei* candidate) {
    Member* member = FindMember(candidate);
    if (member == nullptr) {
        member = &Meet(candidate, m_index->PositionOf(candidate), Kind::Unselected);
    }
    CKoutei* process = CopyOf(*member);
    if (process == nullptr) {
        return nullptr;
    }
    process->SetSelected(1);
    m_deselectedInMove = false;
    m_index->MovedTo(process, JoinSelection(process));
    KindJoins(*process);
    return process;
}

void KouteiWorld::Walk(int direction, int depth, int rule) {
    const WalkMarks marks = depth >= 0 ? WalkMarks::Whole : WalkMarks::TouchingNode;
    KouteiContactIndex& index = Index();
    std::vector<CKoutei*> stack;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        if (CKoutei* process = AsKoutei(m_selection.GetNext(pos))) {
            SeedChainParts(*process, direction, marks, rule);
            stack.push_back(process);
        }
    }
    WalkChain(index, stack, direction, marks, rule,
              [this](CKoutei* candidate) { return Take(candidate); });
    if (depth > 0) {
        Walk(direction == 1 ? 0 : 1, -1, rule);
    }
}

CTimeSpan KouteiWorld::MinSpareDays(int side) const {
    std::optional<CTimeSpan> smallest;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const CKoutei* process = AsKoutei(m_selection.GetNext(pos));
        if (process == nullptr || process->GetSpareDays() <= CTimeSpan()) {
            continue;
        }
        const bool free =
            side == 1 ? process->IsStartLandSelected() == 0 : process->IsEndLandSelected() == 0;
        if (free && (!smallest || process->GetSpareDays() < *smallest)) {
            smallest = process->GetSpareDays();
        }
    }
    return smallest.value_or(CTimeSpan());
}

std::vector<CKoutei*> KouteiWorld::Move(CTimeSpan offset, const CKouteiDrag& reference,
                                        KouteiMoveCaller caller) {
    // A long chain's processes do not stay in the caches from the move of one to a walk over
    // them after it: each is found where it stands now as the move leaves it, and deselected
    // there as the Deselect after the move would deselect it (unless marked, or the pivot).
    KouteiMoveHooks hooks;
    hooks.kinds = m_selectionKinds;
    std::size_t settled = 0;
    m_keptThroughMove.clear();
    m_deselectedInMove = false;
    // The move settles the processes in the order of the selection: where the index files the
    // one a few places on is asked for as each is settled (its address alone, not the process).
    POSITION ahead = nullptr;
    if (m_index) {
        ahead = m_selection.GetHeadPosition();
        for (std::size_t i = 0; i < kSettleAhead && ahead != nullptr; ++i) {
            ahead = ahead->next;
        }
        hooks.settle = [this, &settled, &ahead](CKoutei& process) {
            if (ahead != nullptr) {
                m_index->PrefetchEntryOf(static_cast<const CKoutei*>(m_selection.GetAt(ahead)));
                ahead = ahead->next;
            }
            m_index->Update(&process);
            ++settled;
            if (&process == m_pivot || process.GetAdjustMark() != 0) {
                m_keptThroughMove.push_back(&process);
                return;
            }
            m_engine.Chart().DeselectParts(process);
            m_index->MovedBack(&process);
        };
    }
    const auto listed = static_cast<std::size_t>(m_selection.GetCount());
    std::vector<CKoutei*> points = m_engine.MoveKouteiInPlace(
        m_selection, offset, 0, COperationState::kOpMove, &reference, TRUE, caller, TRUE, hooks);
    const bool allSettled = settled + points.size() == listed;
    // Deselect tells the processes kept from the others by a look through those kept: a few.
    m_deselectedInMove = allSettled && m_keptThroughMove.size() <= kFewKept;
    if (!allSettled || !points.empty()) {
        for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
            const POSITION current = pos;
            if (const CKoutei* process = AsKoutei(m_selection.GetNext(pos))) {
                if (!allSettled) {
                    Moved(process);
                }
            } else {
                m_selection.RemoveAt(current); // a point: out of the selection
                m_selectionKinds.reset();
            }
        }
    }
    // A point stays where the move left it until the caller says what becomes of it.
    for (CKoutei* point : points) {
        Moved(point);
        if (m_index) {
            m_index->MovedBack(point);
        }
        if (point != m_pivot) {
            m_engine.Chart().DeselectParts(*point);
        }
    }
    return points;
}

// ---- Relation lines -----------------------------------------------------------------------------

const KouteiNumberIndex& KouteiWorld::Numbers() const {
    return m_engine.GetKouteiChains().CurrentNumbers();
}

const std::vector<KouteiWorld::Line>& KouteiWorld::RelationLines() {
    if (m_linesKnown) {
        return m_lines;
    }
    const auto isLine = [](const CKoutei* process) {
        return process != nullptr && process->IsRelationLine() != 0;
    };
    std::vector<Line> added;
    // Only a copy adds processes (each beside the one it keeps): a move's members, as many as
    // a large selection, are not walked to find none.
    if (m_anyKept) {
        for (Member& member : m_members) {
            if (member.kind == Kind::Added && isLine(member.now)) {
                added.push_back({member.now, member.at});
            }
        }
    }
    if (m_basis != nullptr && added.empty()) {
        return m_basis->Lines();
    }
    m_linesKnown = true;
    if (m_basis != nullptr) {
        m_lines = m_basis->Lines();
    } else {
        // The index lists the nodes of relation lines only, which hold processes (an entry
        // replaced in its node since by one of the same key is a relation line too): the lines
        // themselves are not read here, but by the check, each once.
        const std::vector<POSITION>& listed = Numbers().RelationLines();
        m_lines.reserve(listed.size());
        for (const POSITION pos : listed) {
            m_lines.push_back({static_cast<CKoutei*>(static_cast<CDataHeader*>(pos->object)), pos});
        }
        for (const Kind kind : {Kind::Held, Kind::Kept}) {
            for (Member& member : m_members) {
                if (member.kind == kind && isLine(member.original)) {
                    m_lines.push_back({member.original, member.at});
                }
            }
        }
    }
    m_lines.insert(m_lines.end(), added.begin(), added.end());
    return m_lines;
}

std::size_t KouteiWorld::LinesToLookAt(std::vector<char>& looked) {
    const std::size_t count = RelationLines().size();
    if (looked.size() == count && m_basis == nullptr) {
        return 0;
    }
    if (looked.size() != count) {
        if (m_basis == nullptr) {
            looked.assign(count, 1);
            return count;
        }
        const std::size_t lines = m_basis->Lines().size();
        if (m_members.size() >= lines) {
            // An edit of as many processes as there are lines: looking them all up costs as
            // much as looking at every line.
            looked.assign(count, 1);
            m_looked = lines;
            m_membersMarked = m_members.size();
            return count;
        }
        // The chart's lines that did not stand right; the lines the edit adds, all of them.
        looked = m_basis->Stale();
        m_looked = static_cast<std::size_t>(std::count(looked.begin(), looked.end(), 1));
        looked.resize(count, 1);
        m_membersMarked = 0;
    }
    return MarkLinesOfMembers(looked);
}

std::size_t KouteiWorld::MarkLinesOfMembers(std::vector<char>& looked) {
    const std::size_t lines = m_basis->Lines().size();
    std::size_t marked = 0;
    const auto mark = [this, &looked, &marked](std::size_t rank) {
        if (looked[rank] == 0) {
            ++marked;
            ++m_looked;
            looked[rank] = 1;
        }
    };
    for (; m_membersMarked < m_members.size() && m_looked < lines; ++m_membersMarked) {
        const Member& member = m_members[m_membersMarked];
        if (member.kind == Kind::Added) {
            continue; // a line added is looked at anyway; the processes added name no line
        }
        if (const std::size_t rank = m_basis->RankOf(member.original); rank < lines) {
            mark(rank);
        }
        m_basis->ForLinesNaming(member.original->GetSeqNumber(), mark);
    }
    return marked;
}

CKoutei* KouteiWorld::FindByNumber(const CObSeqNumber& number, const CKoutei* line) const {
    if (const Member* member = FindMember(line); member != nullptr && member->kind == Kind::Added) {
        if (const std::uint32_t* id = m_addedByNumber.Find(number.Key())) {
            const Member& copy = m_members[*id];
            if (!copy.gone && !number.IsNull()) {
                return copy.now;
            }
        }
    }
    const CKoutei* process = Numbers().Find(number);
    return process != nullptr ? Now(process) : nullptr;
}

void KouteiWorld::KnowLineEnds() {
    const std::uint64_t objects = m_engine.Chart().GetObjList().GetChangeCount();
    const std::uint64_t selection = m_engine.Chart().GetSelList().GetChangeCount();
    if (objects != m_keptObjChanges || selection != m_keptSelChanges) {
        m_keptEnds.clear();
        m_keptObjChanges = objects;
        m_keptSelChanges = selection;
    }
}

RelationLineEnds KouteiWorld::LineEnds(const Line& entry, std::size_t rank,
                                       const KouteiNumberIndex& numbers) {
    if (!KeepsLineEnds()) {
        return FindLineEnds(*this, numbers, entry);
    }
    const std::size_t lines = m_basis->Lines().size();
    if (m_keptEnds.size() != lines) {
        m_keptEnds.assign(lines, KeptLineEnds{});
    }
    KeptLineEnds& kept = m_keptEnds[rank];
    if (!kept.known || kept.process != entry.process) {
        kept = KeptLineEnds{};
        kept.process = entry.process;
        kept.line = FindMember(entry.process);
        kept.known = true;
    }
    const auto now = [](const Member* member, const CKoutei* process) -> CKoutei* {
        if (member == nullptr) {
            return const_cast<CKoutei*>(process);
        }
        return member->gone ? nullptr : member->now;
    };
    CKoutei* line = now(kept.line, entry.process);
    if (line == nullptr || line->IsRelationLine() == 0) {
        return {};
    }
    const std::uint64_t start = line->GetStartLandNo().Key();
    const std::uint64_t end = line->GetEndLandNo().Key();
    if (!kept.named || start != kept.start || end != kept.end) {
        kept.from = numbers.Find(line->GetStartLandNo());
        kept.to = numbers.Find(line->GetEndLandNo());
        kept.fromMember = kept.from != nullptr ? FindMember(kept.from) : nullptr;
        kept.toMember = kept.to != nullptr ? FindMember(kept.to) : nullptr;
        kept.start = start;
        kept.end = end;
        kept.named = true;
    }
    return {line, now(kept.fromMember, kept.from), now(kept.toMember, kept.to)};
}

void KouteiWorld::PrefetchLineEnds(std::size_t rank, const KouteiNumberIndex& numbers) const {
    // The members are asked for twice as far ahead as what they stand for, which is read from
    // them.
    constexpr std::size_t kMembersAhead = 8;
    constexpr std::size_t kKouteiAhead = 4;
    if (!KeepsLineEnds()) {
        if (m_members.empty()) {
            PrefetchChartLineEnds(rank, numbers);
        }
        return;
    }
    if (rank + kMembersAhead < m_keptEnds.size()) {
        const KeptLineEnds& kept = m_keptEnds[rank + kMembersAhead];
        if (kept.named) {
            PrefetchBytes(kept.line, sizeof(Member));
            PrefetchBytes(kept.fromMember, sizeof(Member));
            PrefetchBytes(kept.toMember, sizeof(Member));
        }
    }
    if (rank + kKouteiAhead < m_keptEnds.size()) {
        const KeptLineEnds& kept = m_keptEnds[rank + kKouteiAhead];
        if (kept.named && kept.line != nullptr) {
            // The line is read whole (its nodes, its place, its shape and spare days); of the
            // processes it joins, only their place.
            PrefetchBytes(kept.line->now, sizeof(CKoutei));
            for (const Member* end : {kept.fromMember, kept.toMember}) {
                if (end != nullptr) {
                    PrefetchBytes(end->now->GetLines(), sizeof(CKouteiLines));
                }
            }
        }
    }
}

void KouteiWorld::PrefetchChartLineEnds(std::size_t rank, const KouteiNumberIndex& numbers) const {
    // Each line stands for itself: the lines are asked for twice as far ahead as the processes
    // their nodes name, which are found by what is read from them.
    constexpr std::size_t kLinesAhead = 8;
    constexpr std::size_t kEndsAhead = 4;
    const std::vector<Line>& lines =
        m_basis != nullptr && !m_linesKnown ? m_basis->Lines() : m_lines;
    if (rank + kLinesAhead < lines.size()) {
        PrefetchBytes(lines[rank + kLinesAhead].process, sizeof(CKoutei));
    }
    if (rank + kEndsAhead < lines.size()) {
        const CKoutei* line = lines[rank + kEndsAhead].process;
        if (line != nullptr && line->IsRelationLine() != 0) {
            for (const CObSeqNumber* node : {&line->GetStartLandNo(), &line->GetEndLandNo()}) {
                if (const CKoutei* end = numbers.Find(*node)) {
                    PrefetchBytes(end->GetLines(), sizeof(CKouteiLines));
                }
            }
        }
    }
}

bool KouteiWorld::StandsAsBefore(const CKoutei& copy, const CKoutei& original) {
    return copy.GetStartTime() == original.GetStartTime() &&
           copy.GetEndTime() == original.GetEndTime() &&
           copy.GetStartRow() == original.GetStartRow() &&
           copy.GetEndRow() == original.GetEndRow() &&
           copy.GetSpareDays() == original.GetSpareDays() &&
           copy.GetLines()->GetBendOffset() == original.GetLines()->GetBendOffset();
}

bool KouteiWorld::IsChanged(const Member& member) {
    if (member.kind == Kind::Held || member.kind == Kind::Added) {
        return true;
    }
    return member.copy != nullptr &&
           (member.gone || member.redrawn || !StandsAsBefore(*member.copy, *member.original));
}

void KouteiWorld::Apply() {
    // Only the unselected and kept members are the world's to put in: a world of held ones alone
    // (everything selected and moved) has none, and its members are not read again.
    if (!PutsNothingIn()) {
        PutInChanged();
    }
    m_members.clear();
    m_copies.clear();
    m_copied.clear();
    m_lastKept = kNoneKept;
    m_copyOf.Reset(0);
    m_byAddress.Reset(0);
    m_addedByNumber.Reset(0);
    m_index.reset();
    m_selection.RemoveAll();
}

void KouteiWorld::PutInChanged() {
    IKouteiDocument& seam = m_engine.Chart().GetKouteiSeam();
    for (Member& member : m_members) {
        if ((member.kind != Kind::Unselected && member.kind != Kind::Kept) || !IsChanged(member)) {
            continue;
        }
        seam.RedrawObject(member.original);
        if (member.gone) {
            m_engine.Chart().DeleteObjAt(member.at);
        } else {
            member.now = member.original;
            member.copy = nullptr;
            m_engine.Chart().ReplaceObjAt(member.at, m_copies[member.copyAt].release());
        }
    }
}

} // namespace tembra
