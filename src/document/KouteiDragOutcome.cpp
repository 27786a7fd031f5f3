#include "document/KouteiDragOutcome.h"

#include "document/ChartSelection.h"
#include "document/EditTransaction.h"
#include "document/KouteiAdjustPass.h"
#include "document/KouteiChainLinks.h"
#include "document/KouteiContactIndex.h"
#include "document/KouteiContactKeys.h"
#include "document/KouteiMoveCaller.h"
#include "document/RecordCast.h"
#include "document/TembraDoc.h"
#include "model/Koutei.h"
#include "model/OperationState.h"

#include <algorithm>

namespace tembra {

namespace {

bool IsMove(int operation) {
    return operation == COperationState::kOpMove || operation == COperationState::kOpMoveFree;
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

// Whether the push left a process as it was: where it stands and what it may absorb.
bool SamePlace(const CKoutei& a, const CKoutei& b) {
    return a.GetStartTime() == b.GetStartTime() && a.GetEndTime() == b.GetEndTime() &&
           a.GetStartRow() == b.GetStartRow() && a.GetEndRow() == b.GetEndRow() &&
           a.GetSpareDays() == b.GetSpareDays() &&
           a.GetLines()->GetBendOffset() == b.GetLines()->GetBendOffset();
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

// An unselected process a push reached: where it stands in the object list and its copy.
struct CKouteiDragOutcome::Reached {
    POSITION at;
    CKoutei* original;
    std::unique_ptr<CKoutei> copy;
    bool inSelection = false;
    bool gone = false;
};

// What a push walks: the chart's unselected processes, each read where it stands until the push
// reaches it and then replaced by its copy, and a selection of its own (the pushing process and
// the chain the push takes along), which the moves of the passes move.
class CKouteiDragOutcome::World {
public:
    World(CTembraDoc& doc, std::vector<Reached>& reached) : m_doc(doc), m_reached(reached) {}

    ObList<CDataHeader>& Selection() { return m_selection; }

    // The pushing process alone is selected.
    void Begin(CKoutei* pivot) {
        Deselect(false);
        m_pivot = pivot;
        m_selection.AddTail(pivot);
    }
    // The processes of the selection leave it (unless marked and keepMarked: FilterKoutei -1):
    // those the push reached go back where they stand, deselected as a deselection leaves them.
    void Deselect(bool keepMarked) {
        for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
            const POSITION current = pos;
            CKoutei* process = AsKoutei(m_selection.GetNext(pos));
            if (process != nullptr && keepMarked && process->GetAdjustMark() != 0) {
                continue;
            }
            if (process != nullptr && process != m_pivot) {
                CChartSelection::DeselectParts(*process);
                m_reached[*m_byAddress.Find(KouteiAddressKey(process))].inSelection = false;
            }
            m_selection.RemoveAt(current);
        }
    }
    // SelectLinkedKoutei (nullptr, direction, depth, rule) over the world.
    void Walk(int direction, int depth, int rule) {
        const WalkMarks marks = depth >= 0 ? WalkMarks::Whole : WalkMarks::TouchingNode;
        KouteiContactIndex index;
        index.Build(m_doc.GetObjList(), m_selection,
                    [this](CKoutei* process) { return StandIn(process); });
        std::vector<CKoutei*> stack;
        for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
            if (CKoutei* process = AsKoutei(m_selection.GetNext(pos))) {
                SeedChainParts(*process, direction, marks, rule);
                stack.push_back(process);
            }
        }
        WalkChain(index, stack, direction, marks, rule,
                  [&](CKoutei* candidate) { return Take(index, candidate); });
        if (depth > 0) {
            Walk(direction == 1 ? 0 : 1, -1, rule);
        }
    }
    // GetMinSpareDays over the world's selection.
    CTimeSpan MinSpareDays(int side) const {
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
    // The processes that became points are gone; true when the pushing one is among them.
    bool NoteGone(const std::vector<CKoutei*>& points) {
        bool pivotGone = false;
        for (CKoutei* point : points) {
            if (point == m_pivot) {
                pivotGone = true;
                m_pivot = nullptr;
                continue;
            }
            Reached& reached = m_reached[*m_byAddress.Find(KouteiAddressKey(point))];
            reached.gone = true;
            reached.inSelection = false;
        }
        for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
            const POSITION current = pos;
            if (m_selection.GetNext(pos) == nullptr) {
                m_selection.RemoveAt(current);
            }
        }
        return pivotGone;
    }

private:
    // What stands for an unselected process of the chart in the walk: its copy once the push
    // reached it (none while the copy is selected or after it was deleted).
    CKoutei* StandIn(CKoutei* process) const {
        const std::uint32_t* id = m_byAddress.Find(KouteiAddressKey(process));
        if (id == nullptr) {
            return process;
        }
        const Reached& reached = m_reached[*id];
        return reached.gone || reached.inSelection ? nullptr : reached.copy.get();
    }
    // A process the walk links comes into the selection: a copy of it the first time, which
    // stands for it from then on.
    CKoutei* Take(KouteiContactIndex& index, CKoutei* candidate) {
        std::uint32_t id = 0;
        if (const std::uint32_t* known = m_byAddress.Find(KouteiAddressKey(candidate))) {
            id = *known;
        } else {
            std::unique_ptr<CKoutei> copy = m_doc.CopyKoutei(candidate, KeepNumber::Yes);
            if (copy == nullptr) {
                return nullptr;
            }
            id = static_cast<std::uint32_t>(m_reached.size());
            CKoutei* made = copy.get();
            m_reached.push_back({index.PositionOf(candidate), candidate, std::move(copy)});
            m_byAddress.TryEmplace(KouteiAddressKey(candidate), id);
            m_byAddress.TryEmplace(KouteiAddressKey(made), id);
            index.Replace(candidate, made);
        }
        Reached& reached = m_reached[id];
        reached.inSelection = true;
        CKoutei* process = reached.copy.get();
        process->SetSelected(1);
        index.MovedTo(process, m_selection.AddTail(process));
        return process;
    }

    CTembraDoc& m_doc;
    std::vector<Reached>& m_reached;
    // The reached processes by the addresses of the originals and of their copies.
    KouteiKeyNumbers m_byAddress;
    ObList<CDataHeader> m_selection;
    CKoutei* m_pivot = nullptr;
};

CKouteiDragOutcome::CKouteiDragOutcome() = default;

CKouteiDragOutcome::~CKouteiDragOutcome() = default;

void CKouteiDragOutcome::Clear() {
    m_selection.RemoveAll();
    m_held.clear();
    m_reached.clear();
    m_pushers.reset();
    m_pushersOf = nullptr;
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
    pushed.reserve(m_reached.size());
    for (const Reached& reached : m_reached) {
        pushed.push_back({reached.original, reached.gone ? nullptr : reached.copy.get()});
    }
    return pushed;
}

bool CKouteiDragOutcome::TakeSelection(CTembraDoc& doc) {
    m_selection.RemoveAll();
    m_held.clear();
    m_reached.clear();
    m_held.reserve(static_cast<std::size_t>(doc.GetSelCount()));
    for (POSITION pos = doc.GetHeadSelPosition(); pos != nullptr;) {
        const POSITION at = pos;
        ObList<CDataHeader>::PrefetchAhead(pos, sizeof(CKoutei));
        CDataHeader* object = doc.GetNextSel(pos);
        CKoutei* process = AsKoutei(object);
        if (process == nullptr) {
            m_selection.AddTail(object);
            continue;
        }
        std::unique_ptr<CKoutei> copy = doc.CopyKoutei(process, KeepNumber::Yes);
        if (copy == nullptr) {
            m_selection.RemoveAll();
            m_held.clear();
            return false;
        }
        copy->SetAdjustMark(process->GetAdjustMark());
        const POSITION listAt = m_selection.AddTail(copy.get());
        m_held.push_back({at, process, std::move(copy), listAt, process->IsStartLandSelected() != 0,
                          process->IsLinesSelected() != 0, process->IsEndLandSelected() != 0});
    }
    return true;
}

const std::vector<std::size_t>& CKouteiDragOutcome::Pushers(CTembraDoc& doc) {
    const std::uint64_t objChanges = doc.GetObjList().GetChangeCount();
    const std::uint64_t selChanges = doc.GetSelList().GetChangeCount();
    if (m_pushers && m_pushersOf == &doc && m_pushersObjChanges == objChanges &&
        m_pushersSelChanges == selChanges) {
        return *m_pushers;
    }
    std::vector<std::size_t> pushers;
    KouteiContactIndex index;
    index.Build(doc.GetObjList(), doc.GetSelList());
    std::vector<CKoutei*> candidates;
    std::size_t number = 0;
    for (POSITION pos = doc.GetHeadSelPosition(); pos != nullptr;) {
        const CKoutei* process = AsKoutei(doc.GetNextSel(pos));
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
    m_pushers = std::move(pushers);
    m_pushersOf = &doc;
    m_pushersObjChanges = objChanges;
    m_pushersSelChanges = selChanges;
    return *m_pushers;
}

bool CKouteiDragOutcome::Pushes(CTembraDoc& doc, CTimeSpan offset, int rows, int operation) {
    return IsMove(operation) && rows == 0 && offset > CTimeSpan() && !doc.GetSelList().IsEmpty() &&
           !Pushers(doc).empty();
}

void CKouteiDragOutcome::NoteGone(const std::vector<CKoutei*>& points) {
    for (CKoutei* point : points) {
        for (Held& held : m_held) {
            if (held.copy.get() == point) {
                held.gone = true;
                m_selection.SetAt(held.listAt, nullptr);
            }
        }
    }
}

bool CKouteiDragOutcome::Compute(CTembraDoc& doc, CTimeSpan offset, int rows, int operation,
                                 const CKouteiDrag& drag) {
    if (!TakeSelection(doc)) {
        return false;
    }
    if (!Pushes(doc, offset, rows, operation)) {
        NoteGone(doc.MoveKouteiInPlace(m_selection, offset, rows, operation, &drag, FALSE,
                                       KouteiMoveCaller::Drag, TRUE));
        return true;
    }
    // Each pushing end moves first, by the drag with its chain. It goes before its start, so
    // that a process shorter than the drag never has its start past its end on the way.
    const std::vector<std::size_t> pushers = Pushers(doc);
    World world(doc, m_reached);
    for (const std::size_t number : pushers) {
        Held& pusher = m_held[number];
        if (!pusher.gone) {
            Push(doc, world, pusher, offset, drag);
        }
    }
    world.Deselect(false);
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
    NoteGone(doc.MoveKouteiInPlace(m_selection, offset, 0, operation, &drag, FALSE,
                                   KouteiMoveCaller::Drag, TRUE));
    for (const Held& held : m_held) {
        if (!held.gone) {
            held.HoldParts(true);
        }
    }
    // A process the walk passed over but did not move stays as it is.
    std::erase_if(m_reached, [](const Reached& reached) {
        return !reached.gone && SamePlace(*reached.copy, *reached.original);
    });
    return true;
}

// As a change of days pushes a chain: in passes, each up to the smallest spare days along it
// that give way. For a process of working days the drag's own record goes with the passes, so
// its end and what it pushes count their days as the dragged nodes do; one of calendar days takes
// the plain amount at its end. The process's own spare days move with it rather than take the
// push.
void CKouteiDragOutcome::Push(CTembraDoc& doc, World& world, Held& pusher, CTimeSpan offset,
                              const CKouteiDrag& drag) {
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
        const std::vector<CKoutei*> points =
            doc.MoveKouteiInPlace(world.Selection(), pass, 0, COperationState::kOpMove, &step, TRUE,
                                  KouteiMoveCaller::Drag, TRUE);
        if (world.NoteGone(points)) {
            pusher.gone = true;
            m_selection.SetAt(pusher.listAt, nullptr);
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

void CKouteiDragOutcome::Apply(CTembraDoc& doc) {
    if (m_held.empty() && m_reached.empty()) {
        return;
    }
    const CEditTransaction edit(doc.GetUndoHistory(), doc.GetNotifier(), ChartChange::Objects);
    IKouteiDocument& seam = doc.GetSeams().Koutei();
    // In selection order: each replaced process goes to the end of the selection, so that the
    // selection keeps its order.
    for (Held& held : m_held) {
        held.original->UpdateViews(seam);
        held.original->SetAdjustMark(0);
        if (held.gone) {
            doc.DeleteSelAt(held.at);
        } else {
            doc.ReplaceSelAt(held.at, held.copy.release(), SelReplaceMode::KeepAtTail);
        }
    }
    for (Reached& reached : m_reached) {
        reached.original->UpdateViews(seam);
        if (reached.gone) {
            doc.DeleteObjAt(reached.at);
        } else {
            doc.ReplaceObjAt(reached.at, reached.copy.release());
        }
    }
    m_selection.RemoveAll();
    m_held.clear();
    m_reached.clear();
}

} // namespace tembra
