// The drop of a process drag worked out once, for the feedback and the commit alike: what every
// step starts from (KouteiWorldBasis), the move and what it pushes (CKouteiDragOutcome), and the
// feedback of each step worked out on copies (CKouteiDragPreview).
#include "engine/KouteiDragOutcome.h"
#include "engine/KouteiDragPreview.h"
#include "engine/KouteiWorldBasis.h"

#include "engine/ChartEdit.h"
#include "engine/KouteiAdjustPass.h"
#include "engine/KouteiChainLinks.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiChart.h"
#include "engine/KouteiContactIndex.h"
#include "engine/KouteiEngine.h"
#include "engine/KouteiRelationCheck.h"
#include "model/Koutei.h"
#include "model/KouteiDrag.h"
#include "model/KouteiMoveCaller.h"
#include "model/KouteiNumberIndex.h"
#include "model/KouteiRenumbering.h"
#include "model/OperationState.h"
#include "model/RecordCast.h"
#include "platform/Prefetch.h"

#include <algorithm>
#include <functional>
#include <new>
#include <utility>

namespace tembra {

// ---- What every step starts from ----

void KouteiWorldBasis::Know(CKouteiEngine& engine) {
    const std::uint64_t objects = engine.Chart().GetObjList().GetChangeCount();
    const std::uint64_t selection = engine.Chart().GetSelList().GetChangeCount();
    if (m_engine == &engine && m_objChanges == objects && m_selChanges == selection) {
        return;
    }
    Forget();
    m_engine = &engine;
    m_objChanges = objects;
    m_selChanges = selection;
}

void KouteiWorldBasis::Forget() {
    m_engine = nullptr;
    m_index.reset();
    m_linesKnown = false;
    m_lines.clear();
    m_stale.clear();
    m_named.clear();
}

const KouteiContactIndex& KouteiWorldBasis::Index() {
    if (!m_index) {
        m_index.emplace();
        const std::function<CKoutei*(CKoutei*)> itself = [](CKoutei* process) { return process; };
        m_index->Build(m_engine->Chart().GetObjList(), m_engine->Chart().GetSelList(), itself);
    }
    return *m_index;
}

KouteiContactIndex KouteiWorldBasis::TakeIndex() {
    Index();
    KouteiContactIndex taken = std::move(*m_index);
    m_index.reset();
    return taken;
}

void KouteiWorldBasis::Name(const CObSeqNumber& number, std::uint32_t rank) {
    if (number.IsNull()) {
        return;
    }
    const auto [first, added] = m_naming.TryEmplace(number.Key(), kNone);
    m_named.push_back({rank, added ? kNone : *first});
    *first = static_cast<std::uint32_t>(m_named.size() - 1);
}

void KouteiWorldBasis::KnowLines() {
    if (m_linesKnown) {
        return;
    }
    const KouteiNumberIndex& numbers = m_engine->GetKouteiChains().CurrentNumbers();
    m_lines.clear();
    for (const POSITION pos : numbers.RelationLines()) {
        m_lines.push_back({AsKoutei(m_engine->Chart().GetObjList().GetAt(pos)), pos});
    }
    for (POSITION pos = m_engine->Chart().GetSelList().GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        const CKoutei* process = AsKoutei(m_engine->Chart().GetSelList().GetNext(pos));
        if (process != nullptr && process->IsRelationLine() != 0) {
            m_lines.push_back({process, at});
        }
    }
    m_rank.Reset(m_lines.size());
    m_naming.Reset(2 * m_lines.size());
    m_named.clear();
    m_stale.assign(m_lines.size(), 0);
    const IKouteiDocument& seam = m_engine->Chart().GetKouteiSeam();
    for (std::size_t rank = 0; rank < m_lines.size(); ++rank) {
        const CKoutei& line = *m_lines[rank].process;
        const auto number = static_cast<std::uint32_t>(rank);
        m_rank.TryEmplace(KouteiAddressKey(&line), number);
        Name(line.GetStartLandNo(), number);
        Name(line.GetEndLandNo(), number);
        const CKoutei* from = numbers.Find(line.GetStartLandNo());
        const CKoutei* to = numbers.Find(line.GetEndLandNo());
        m_stale[rank] =
            !line.RunsBetween(seam, from, to) || line.GetStartTime() > line.GetEndTime();
    }
    m_linesKnown = true;
}

const std::vector<RelationLineAt>& KouteiWorldBasis::Lines() {
    KnowLines();
    return m_lines;
}

const std::vector<char>& KouteiWorldBasis::Stale() {
    KnowLines();
    return m_stale;
}

std::size_t KouteiWorldBasis::RankOf(const CKoutei* line) {
    KnowLines();
    const std::uint32_t* rank = m_rank.Find(KouteiAddressKey(line));
    return rank != nullptr ? *rank : m_lines.size();
}

// ---- The drop worked out ----

namespace {

bool IsMove(int operation) {
    return operation == COperationState::kOpMove || operation == COperationState::kOpMoveFree;
}

bool IsCopy(int operation) {
    return operation == COperationState::kOpCopy || operation == COperationState::kOpCopyFree;
}

bool EndMoves(const CKoutei& process) {
    return process.IsLinesSelected() != 0 && process.IsEndLandSelected() != 0;
}

// Whether other hangs on the end node of process: it starts or ends there, or the end node is a
// relation node lying on its line.
bool HangsOnEnd(const CKoutei& process, const CKoutei& other) {
    return IsSameNode(process, kContactEnd, other, kContactStart) ||
           IsSameNode(process, kContactEnd, other, kContactEnd) ||
           TouchesLine(process, kContactEnd, other);
}

// Whether a process of the chart is unselected (one in the object list, or one in the selection
// whose own mark is not set), so that a drag may push it.
bool AnyKouteiUnselected(const CKouteiEngine& engine) {
    for (const ObList<CDataHeader>* list :
         {&engine.Chart().GetObjList(), &engine.Chart().GetSelList()}) {
        const bool selection = list == &engine.Chart().GetSelList();
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            const CKoutei* process = AsKoutei(list->GetNext(pos));
            if (process != nullptr && (!selection || process->IsSelected() == 0)) {
                return true;
            }
        }
    }
    return false;
}

void SetPart(bool selected, CKoutei& process, void (CKoutei::*select)(),
             void (CKoutei::*deselect)()) {
    (process.*(selected ? select : deselect))();
}

} // namespace

// A selected process of the drag: where it stands, its copy (the outcome) and the parts the drag
// holds of it.
struct CKouteiDragOutcome::Held {
    POSITION at;
    CKoutei* original;
    std::unique_ptr<CKoutei> copy;
    POSITION listAt;
    bool start;
    bool line;
    bool end;
    bool gone = false;

    // The parts as the drag holds them; the end only when asked.
    void HoldParts(bool withEnd) const {
        SetPart(start, *copy, &CKoutei::SelectStartLand, &CKoutei::DeselectStartLand);
        SetPart(line, *copy, &CKoutei::SelectLines, &CKoutei::DeselectLines);
        SetPart(end && withEnd, *copy, &CKoutei::SelectEndLand, &CKoutei::DeselectEndLand);
    }
};

CKouteiDragOutcome::CKouteiDragOutcome(bool once) : m_once(once) {}

CKouteiDragOutcome::~CKouteiDragOutcome() {
    // The world refers to the copies held: it goes first.
    m_world.reset();
}

void CKouteiDragOutcome::Clear() {
    m_world.reset();
    ReleaseSelection();
    m_held.clear();
    m_heldOf = nullptr;
    m_anyGone = false;
    m_renewing = false;
    m_refused = false;
    m_deselects = false;
    m_pushers.reset();
    m_pushersOf = nullptr;
    m_basis.Forget();
}

void CKouteiDragOutcome::ReleaseSelection() {
    // The walk frees each node as it leaves it, from the head; the held entries, which lie
    // together, say where the nodes some places on stand (the other selected objects' nodes
    // between them are not asked for).
    std::size_t next = 0;
    while (!m_selection.IsEmpty()) {
        const POSITION head = m_selection.GetHeadPosition();
        if (next < m_held.size() && m_held[next].listAt == head) {
            ++next;
        }
        if (next + kNodesAhead < m_held.size()) {
            PrefetchBytes(m_held[next + kNodesAhead].listAt, sizeof(ObListNode), true);
        }
        m_selection.RemoveAt(head);
    }
}

const CKoutei* CKouteiDragOutcome::GetCopyOf(const CKoutei* selected) const {
    for (const Held& held : m_held) {
        if (held.original == selected) {
            return held.gone ? nullptr : held.copy.get();
        }
    }
    return nullptr;
}

std::vector<CKouteiDragOutcome::Pushed> CKouteiDragOutcome::GetPushed() const {
    std::vector<Pushed> pushed;
    if (m_world == nullptr || m_refused) {
        return pushed; // a refused drop pushes nothing
    }
    for (const KouteiWorld::Member& member : m_world->Members()) {
        if ((member.kind == KouteiWorld::Kind::Unselected ||
             member.kind == KouteiWorld::Kind::Kept) &&
            KouteiWorld::IsChanged(member)) {
            pushed.push_back({member.original, member.gone ? nullptr : member.now});
        }
    }
    return pushed;
}

bool CKouteiDragOutcome::ChangesChart() const {
    if (m_refused || m_world == nullptr) {
        return false;
    }
    const bool selectionChanges = std::any_of(m_held.begin(), m_held.end(), [this](const Held& h) {
        return m_copying ? !h.gone : h.gone || !KouteiWorld::StandsAsBefore(*h.copy, *h.original);
    });
    return selectionChanges || !GetPushed().empty();
}

bool CKouteiDragOutcome::CanRetake(const CKouteiEngine& engine) const {
    return m_heldOf == &engine && m_heldSelChanges == engine.Chart().GetSelList().GetChangeCount();
}

bool CKouteiDragOutcome::Renew(Held& held) {
    const CKoutei& process = *held.original;
    try {
        held.copy->CopyAnew(process);
    } catch (const std::bad_alloc&) {
        return false;
    }
    held.copy->SetAdjustMark(process.GetAdjustMark());
    held.start = process.IsStartLandSelected() != 0;
    held.line = process.IsLinesSelected() != 0;
    held.end = process.IsEndLandSelected() != 0;
    return true;
}

void CKouteiDragOutcome::RestoreGone() {
    if (!m_anyGone) {
        return;
    }
    for (Held& held : m_held) {
        if (held.gone) {
            held.gone = false;
            m_selection.SetAt(held.listAt, held.copy.get());
        }
    }
    m_anyGone = false;
}

void CKouteiDragOutcome::RenewNext(CKoutei& copy) {
    if (m_renewAt >= m_held.size() || m_held[m_renewAt].copy.get() != &copy) {
        m_renewFailed = true; // not the list the copies were kept in: made anew after the move
        return;
    }
    if (m_renewAt + kRenewAhead < m_held.size()) {
        PrefetchBytes(m_held[m_renewAt + kRenewAhead].original, sizeof(CKoutei));
    }
    if (!Renew(m_held[m_renewAt])) {
        m_renewFailed = true;
    }
    ++m_renewAt;
}

bool CKouteiDragOutcome::RetakeSelection(const CKouteiEngine& engine) {
    if (!CanRetake(engine)) {
        return false;
    }
    RestoreGone();
    // A large selection does not stay in the caches from one step to the next: the processes
    // and copies a few places on are asked for while this one is copied, so that their misses
    // overlap rather than follow one another.
    for (std::size_t i = 0; i < m_held.size(); ++i) {
        if (i + kRenewAhead < m_held.size()) {
            const Held& ahead = m_held[i + kRenewAhead];
            PrefetchBytes(ahead.original, sizeof(CKoutei));
            PrefetchBytes(ahead.copy.get(), sizeof(CKoutei), true);
        }
        if (!Renew(m_held[i])) {
            return false;
        }
    }
    return true;
}

bool CKouteiDragOutcome::TakeSelection(CKouteiEngine& engine, bool renewAsMoved) {
    if (renewAsMoved && CanRetake(engine)) {
        RestoreGone();
        m_renewing = true;
        m_renewAt = 0;
        m_renewFailed = false;
        return true;
    }
    if (RetakeSelection(engine)) {
        return true;
    }
    // The world refers to the copies: it goes before they are made anew.
    m_world.reset();
    m_heldOf = nullptr;
    m_anyGone = false;
    m_selection.RemoveAll();
    m_held.clear();
    m_heldKinds = {};
    m_held.reserve(static_cast<std::size_t>(engine.Chart().GetSelList().GetCount()));
    for (POSITION pos = engine.Chart().GetSelList().GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        ObList<CDataHeader>::PrefetchAhead(pos, sizeof(CKoutei));
        CDataHeader* object = engine.Chart().GetSelList().GetNext(pos);
        CKoutei* process = AsKoutei(object);
        if (process == nullptr) {
            m_selection.AddTail(object);
            continue;
        }
        std::unique_ptr<CKoutei> copy = engine.Chart().CopyKoutei(process, KeepNumber::Yes);
        if (copy == nullptr) {
            m_selection.RemoveAll();
            m_held.clear();
            return false;
        }
        copy->SetAdjustMark(process->GetAdjustMark());
        (process->CountsWorkingDays() ? m_heldKinds.workingDays : m_heldKinds.calendarDays) = true;
        const POSITION listAt = m_selection.AddTail(copy.get());
        m_held.push_back({at, process, std::move(copy), listAt, process->IsStartLandSelected() != 0,
                          process->IsLinesSelected() != 0, process->IsEndLandSelected() != 0});
    }
    m_heldOf = &engine;
    m_heldSelChanges = engine.Chart().GetSelList().GetChangeCount();
    return true;
}

const std::vector<std::size_t>& CKouteiDragOutcome::Pushers(CKouteiEngine& engine) {
    const std::uint64_t objChanges = engine.Chart().GetObjList().GetChangeCount();
    const std::uint64_t selChanges = engine.Chart().GetSelList().GetChangeCount();
    if (m_pushers && m_pushersOf == &engine && m_pushersObjChanges == objChanges &&
        m_pushersSelChanges == selChanges) {
        return *m_pushers;
    }
    std::vector<std::size_t> pushers;
    // Nothing stands beside a selection of every process of the chart to be pushed: the chart's
    // contact index need not be built to tell so.
    if (AnyKouteiUnselected(engine)) {
        m_basis.Know(engine);
        const KouteiContactIndex& index = m_basis.Index();
        std::vector<CKoutei*> candidates;
        std::size_t number = 0;
        for (POSITION pos = engine.Chart().GetSelList().GetHeadPosition(); pos != nullptr;) {
            const CKoutei* process = AsKoutei(engine.Chart().GetSelList().GetNext(pos));
            if (process == nullptr) {
                continue;
            }
            const std::size_t held = number++;
            if (!EndMoves(*process)) {
                continue;
            }
            index.Candidates(*process, candidates);
            if (std::any_of(candidates.begin(), candidates.end(), [&](const CKoutei* other) {
                    return other->IsSelected() == 0 && HangsOnEnd(*process, *other);
                })) {
                pushers.push_back(held);
            }
        }
    }
    m_pushers = std::move(pushers);
    m_pushersOf = &engine;
    m_pushersObjChanges = objChanges;
    m_pushersSelChanges = selChanges;
    return *m_pushers;
}

bool CKouteiDragOutcome::Pushes(CKouteiEngine& engine, CTimeSpan offset, int rows, int operation) {
    return IsMove(operation) && rows == 0 && offset > CTimeSpan() &&
           !engine.Chart().GetSelList().IsEmpty() && !Pushers(engine).empty();
}

void CKouteiDragOutcome::NoteGone(const std::vector<CKoutei*>& points) {
    for (CKoutei* point : points) {
        for (Held& held : m_held) {
            if (held.copy.get() == point) {
                held.gone = true;
                m_anyGone = true;
                m_selection.SetAt(held.listAt, nullptr);
            }
        }
    }
}

bool CKouteiDragOutcome::Compute(CKouteiEngine& engine, CTimeSpan offset, int rows, int operation,
                                 const CKouteiDrag& drag) {
    m_refused = false;
    m_deselects = false;
    m_copying = IsCopy(operation);
    // A move that pushes nothing reads each kept copy once: it is made again from its process
    // as the move reaches it. A push or a copy reads the copies before the move.
    const bool pushes = Pushes(engine, offset, rows, operation);
    if (!TakeSelection(engine, !m_copying && !pushes)) {
        m_world.reset();
        return false;
    }
    // The copies are where they were: a world that held them, and met nothing else, holds them
    // again as a new one would.
    if (m_world == nullptr || m_copying || !m_world->Restart(m_held.size())) {
        m_world = std::make_unique<KouteiWorld>(
            engine, &m_basis, m_once ? KouteiWorld::BasisUse::Last : KouteiWorld::BasisUse::Shared);
        m_world->Expect(m_held.size());
        for (Held& held : m_held) {
            if (m_copying) {
                m_world->Keep(held.at, held.original, held.copy.get());
            } else {
                m_world->Hold(held.at, held.original, held.copy.get());
            }
        }
    }
    // The selection's own move: the copies move as MoveKoutei moves them.
    const auto moveSelection = [&](int moveRows) {
        KouteiMoveHooks hooks;
        // The relation-line check deselects every copy first: a copy the move leaves is
        // deselected there, while it is in the caches.
        std::size_t settled = 0;
        if (m_renewing) {
            hooks.renew = [this](CKoutei& copy) { RenewNext(copy); };
            // Every copy taken is in the list again, as it was at the take.
            hooks.kinds = m_heldKinds;
            if (!m_world->RelationLines().empty()) {
                hooks.settle = [&settled, &chart = engine.Chart()](CKoutei& copy) {
                    chart.DeselectParts(copy);
                    ++settled;
                };
            }
        }
        const std::vector<CKoutei*> points =
            engine.MoveKouteiInPlace(m_selection, offset, moveRows, operation, &drag, FALSE,
                                     KouteiMoveCaller::Drag, TRUE, hooks);
        NoteGone(points);
        m_world->NoteGone(points);
        if (settled != 0 && settled + points.size() == m_held.size()) {
            m_world->HeldDeselected();
        }
        if (m_world->FollowsMoves()) {
            for (const Held& held : m_held) {
                if (!held.gone) {
                    m_world->Moved(held.copy.get());
                }
            }
        }
    };
    if (!pushes) {
        moveSelection(rows);
        if (m_renewing) {
            m_renewing = false;
            if (m_renewFailed || m_renewAt != m_held.size()) {
                // A copy could not be made again: new ones are taken (or the take says why).
                m_world.reset();
                m_heldOf = nullptr;
                return Compute(engine, offset, rows, operation, drag);
            }
        }
    } else {
        // Each pushing end moves first, by the drag with its chain. It goes before its start, so
        // that a process shorter than the drag never has its start past its end on the way.
        const std::vector<std::size_t> pushers = Pushers(engine);
        for (const std::size_t number : pushers) {
            Held& pusher = m_held[number];
            if (!pusher.gone) {
                Push(pusher, offset, drag);
            }
        }
        m_world->Deselect(false);
        // Then everything the drag holds but the pushed ends, which are in place already.
        const auto isPusher = [&pushers, this](const Held& held) {
            return std::any_of(pushers.begin(), pushers.end(),
                               [&](std::size_t number) { return &m_held[number] == &held; });
        };
        for (const Held& held : m_held) {
            if (!held.gone) {
                held.HoldParts(!isPusher(held));
            }
        }
        moveSelection(0);
        for (const Held& held : m_held) {
            if (!held.gone) {
                held.HoldParts(true);
            }
        }
    }
    const RelationCheckResult check = CheckRelationLines(*m_world);
    m_deselects = check.ran;
    m_refused = check.refused;
    return true;
}

// As a change of days pushes a chain: in passes, each up to the smallest spare days along it
// that give way. For a process of working days the drag's own record goes with the passes, so
// its end and what it pushes count their days as the dragged nodes do; one of calendar days takes
// the plain amount at its end. The process's own spare days move with it rather than take the
// push.
void CKouteiDragOutcome::Push(Held& pusher, CTimeSpan offset, const CKouteiDrag& drag) {
    KouteiWorld& world = *m_world;
    CKoutei* pivot = pusher.copy.get();
    const CTimeSpan spare = pivot->GetSpareDays();
    pivot->SetSpareDays(CTimeSpan());
    pivot->Select();
    world.Begin(pivot);
    CKouteiDrag step = drag;
    if (!pivot->CountsWorkingDays()) {
        step = adjust::StepReference(*pivot);
    }
    for (CTimeSpan remaining = offset; remaining > CTimeSpan();) {
        pivot->Select();
        pivot->DeselectStartLand();
        pivot->SetAdjustMark(1);
        world.Walk(1, 1, 1);
        if (pivot->IsStartLandSelected() != 0) {
            break; // the chain leads back to the process itself
        }
        const CTimeSpan smallest = world.MinSpareDays(2);
        const CTimeSpan pass = smallest == CTimeSpan() ? remaining : std::min(smallest, remaining);
        // A process the push shrinks to nothing stays, of no length: what the drag does not
        // hold never vanishes. The pushing process itself goes, as the drag's own move takes
        // a process moved onto its other node.
        const std::vector<CKoutei*> points = world.Move(pass, step, KouteiMoveCaller::Drag);
        if (std::find(points.begin(), points.end(), pivot) != points.end()) {
            NoteGone({pivot});
            world.NoteGone({pivot});
            break;
        }
        remaining -= pass;
        step.ShiftDates(pass);
        world.Deselect(true);
    }
    if (!pusher.gone) {
        pivot->SetAdjustMark(0);
        pivot->SetSpareDays(spare);
    }
    world.Deselect(false);
}

KouteiRefusal CKouteiDragOutcome::Drop(CKouteiEngine& engine) {
    if (m_refused) {
        Clear();
        return KouteiRefusal::kRelationContradiction;
    }
    Apply(engine);
    return KouteiRefusal::kNone;
}

void CKouteiDragOutcome::Apply(CKouteiEngine& engine) {
    if (!ChangesChart()) {
        Clear();
        return;
    }
    const std::unique_ptr<IChartEdit> edit = engine.Chart().OpenEdit(UndoStepStart::Fresh);
    if (m_copying) {
        ApplyCopies(engine);
    } else {
        ReplaceHeld(engine);
    }
    m_world->Apply();
    if (m_deselects) {
        // Every process left in the selection is a copy the check deselected whole
        // (KouteiWorld::DeselectEverything), and the drop marked only the copy itself selected
        // as it put it in: its parts need not be read again.
        engine.Chart().UnselectAll(SelectedParts::Deselected);
    }
    Clear();
}

void CKouteiDragOutcome::ReplaceHeld(CKouteiEngine& engine) {
    IKouteiDocument& seam = engine.Chart().GetKouteiSeam();
    // In selection order: each replaced process goes to the end of the selection, so that the
    // selection keeps its order (its record keeps where it stood, for the undo). When the held
    // ones are the selection's last entries, in their order, and none goes (everything
    // selected), that leaves each where it stands: they are replaced in place, marked selected
    // as the end marks them, and the order, which does not change, needs no record.
    const SelReplaceMode mode =
        HeldEndTheSelection() ? SelReplaceMode::KeepAtTailInPlace : SelReplaceMode::KeepAtTail;
    for (std::size_t i = 0; i < m_held.size(); ++i) {
        PrefetchHeld(i + kHeldAhead);
        Held& held = m_held[i];
        seam.RedrawObject(held.original);
        if (held.original->GetAdjustMark() != 0) {
            held.original->SetAdjustMark(0);
        }
        if (held.gone) {
            engine.Chart().DeleteSelAt(held.at);
        } else {
            engine.Chart().ReplaceSelAt(held.at, held.copy.release(), mode);
        }
        // Its node in the outcome's own list is let go here, while it is at hand, rather than
        // on a walk of its own as the outcome is cleared.
        m_selection.RemoveAt(held.listAt);
        held.listAt = nullptr;
    }
}

bool CKouteiDragOutcome::HeldEndTheSelection() const {
    // Reads the list's links alone, not the processes.
    for (std::size_t i = 0; i < m_held.size(); ++i) {
        const POSITION follows = i + 1 < m_held.size() ? m_held[i + 1].at : nullptr;
        if (m_held[i].gone || m_held[i].at->next != follows) {
            return false;
        }
    }
    return true;
}

void CKouteiDragOutcome::PrefetchHeld(std::size_t index) const {
    if (index >= m_held.size()) {
        return;
    }
    // The replacement reads and writes the record head of both (its stamp, its place in the
    // drawing order, its class) and the node of the selection it stands in; a head may cross
    // into the next cache line. The selection list counts the replacement by the key of both
    // (the number, and the relation-line flag a few bytes after it), which lies past the head,
    // often on a line of its own.
    const Held& held = m_held[index];
    constexpr std::size_t kHead = sizeof(CDataHeader);
    constexpr std::size_t kFlagAfterNumber = 8;
    PrefetchBytes(held.at, sizeof(ObListNode), true);
    PrefetchBytes(held.listAt, sizeof(ObListNode), true);
    for (const CKoutei* process : {held.original, held.copy.get()}) {
        if (process != nullptr) {
            const char* const at = reinterpret_cast<const char*>(process);
            PrefetchBytes(at, 1, true);
            PrefetchBytes(at + kHead - 1, 1, true);
            const char* const number = reinterpret_cast<const char*>(&process->GetSeqNumber());
            PrefetchBytes(number + sizeof(CObSeqNumber) + kFlagAfterNumber - 1, 1);
        }
    }
    // The original's pivot mark, read (and cleared when set): the record's last member.
    PrefetchBytes(reinterpret_cast<const char*>(held.original) + sizeof(CKoutei) - 1, 1);
}

// A copy leaves the selected processes where they stand, deselected, and adds its copies,
// selected, each with a number of its own given in the order of the selection; the relation
// lines copied with the processes they join name the copies.
void CKouteiDragOutcome::ApplyCopies(CKouteiEngine& engine) {
    std::vector<bool> numbered;
    numbered.reserve(m_held.size());
    for (const Held& held : m_held) {
        numbered.push_back(engine.Chart().AssignSeqNumber(held.copy.get()) != FALSE);
    }
    KouteiRenumbering renumbering;
    for (std::size_t i = 0; i < m_held.size(); ++i) {
        Held& held = m_held[i];
        engine.Chart().UnselectAt(held.at);
        if (held.gone || !numbered[i]) {
            continue;
        }
        if (held.copy->IsRelationLine() != 0) {
            renumbering.AddRelationLine(held.copy.get());
        } else {
            renumbering.Add(*held.original, *held.copy);
        }
        CKoutei* added = held.copy.release();
        engine.Chart().AddSel(added);
        engine.Chart().GetUndoHistory().AddNew(added);
    }
    renumbering.Apply();
}

// ---- The feedback of each step ----

CKouteiDragPreview::~CKouteiDragPreview() = default;

bool CKouteiDragPreview::Take(CKouteiEngine& engine, const CKoutei* picked) {
    Clear();
    // The processes are looked up by number from here to the drop: the lists as they are now.
    engine.GetKouteiChains().ForgetNumbers();
    // Unmoved: the copies as the selection stands.
    const Step unmoved{CTimeSpan(), 0, COperationState::kOpMove,
                       picked != nullptr ? CKouteiDrag::Of(*picked) : CKouteiDrag()};
    if (!m_outcome.Compute(engine, unmoved.offset, unmoved.rows, unmoved.operation, unmoved.drag)) {
        return false;
    }
    m_step = unmoved;
    m_picked = picked;
    m_taken = true;
    return true;
}

void CKouteiDragPreview::Clear() {
    m_outcome.Clear();
    m_step.reset();
    m_picked = nullptr;
    m_taken = false;
}

void CKouteiDragPreview::Follow(CKouteiEngine& engine, CTimeSpan offset, int rows, int operation,
                                const CKouteiDrag& drag) {
    if (!m_taken) {
        return;
    }
    if (!m_outcome.Compute(engine, offset, rows, operation, drag)) {
        Clear();
        return;
    }
    m_step = Step{offset, rows, operation, drag};
}

std::optional<KouteiRefusal> CKouteiDragPreview::Drop(CKouteiEngine& engine, CTimeSpan offset,
                                                      int rows, int operation,
                                                      const CKouteiDrag& drag) {
    if (!m_taken || m_step != Step{offset, rows, operation, drag}) {
        return std::nullopt;
    }
    const KouteiRefusal refusal = m_outcome.Drop(engine);
    Clear();
    return refusal;
}

const CKoutei* CKouteiDragPreview::GetPicked() const {
    return m_taken ? m_outcome.GetCopyOf(m_picked) : nullptr;
}

CChartPos CKouteiDragPreview::GetExtent(const CKouteiEngine& engine) const {
    return engine.Chart().GetListExtent(m_outcome.GetSelection());
}

} // namespace tembra
