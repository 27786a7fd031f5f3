// Moving, copying and stretching the selected processes by a time and a row offset, and the end
// of a process drag that does it; the adjustment that gives calendar-day processes moved together
// with working-day ones their net spans back afterwards is KouteiAdjustPass.
#include "engine/ChartEdit.h"
#include "engine/KouteiAdjustPass.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiChart.h"
#include "engine/KouteiContactIndex.h"
#include "engine/KouteiContactKeys.h"
#include "engine/KouteiDragOutcome.h"
#include "engine/KouteiEngine.h"
#include "model/HolidayUse.h"
#include "model/KouteiRenumbering.h"
#include "model/OperationState.h"
#include "model/RecordCast.h"
#include "model/SyokiSet.h"
#include "platform/Prefetch.h"
#include "platform/StableSort.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace tembra {

namespace {

bool IsCopyOperation(int operation) {
    return operation == COperationState::kOpCopy || operation == COperationState::kOpCopyFree;
}

// The duration and spare days of a calendar-day process whose start moves with a mixed
// selection: it keeps them through the move by working time, and the adjustment afterwards
// brings its dates back to them.
class KeptSpans {
public:
    KeptSpans(CKoutei& process, bool keep) : m_process(keep ? &process : nullptr) {
        if (m_process != nullptr) {
            m_duration = process.GetDuration();
            m_spare = process.GetSpareDays();
        }
    }
    KeptSpans(const KeptSpans&) = delete;
    KeptSpans& operator=(const KeptSpans&) = delete;
    ~KeptSpans() {
        if (m_process != nullptr) {
            m_process->SetDuration(m_duration);
            m_process->SetSpareDays(m_spare);
        }
    }
    bool IsKept() const { return m_process != nullptr; }

private:
    CKoutei* m_process;
    CTimeSpan m_duration;
    CTimeSpan m_spare;
};

// Brings the spans of a calendar-day process up to date before it moves; with growFreeEnds, a
// process whose start stays (only its end is selected) is given the move's offset as duration.
void RefreshSpans(CKoutei& process, IKouteiDocument& seam, CTimeSpan offset, bool growFreeEnds) {
    process.RecalcDuration(&seam, CTime(), FALSE);
    if (growFreeEnds && process.IsStartLandSelected() == 0) {
        process.SetDuration(process.GetDuration() + offset);
    }
}

bool KeepsSpans(const CKoutei& process, HolidayUse linkMode) {
    return linkMode == HolidayUse::Mixed && !process.CountsWorkingDays() &&
           process.IsStartLandSelected() != 0;
}

// The move of one selected process by the selection's move, once the kinds of days the
// selection counts are known; true when it has moved onto its other node (and so goes).
struct SelectionMove {
    IKouteiDocument& seam;
    CTimeSpan offset;
    int rows;
    int operation;
    const CKouteiDrag* drag;
    BOOL adjustSpare;
    KouteiMoveCaller caller;

    bool Apply(CKoutei& process, HolidayUse linkMode) const {
        if (linkMode == HolidayUse::CalendarDays) {
            RefreshSpans(process, seam, offset, caller == KouteiMoveCaller::Drag);
        }
        bool keep = false;
        if (operation == COperationState::kOpMoveBend) {
            CKouteiLines& lines = *process.GetLines();
            lines.SetBendOffset(
                static_cast<short>(process.GetBendRow() + rows - process.GetStartRow()));
        } else {
            const KeptSpans kept(process, KeepsSpans(process, linkMode));
            keep = kept.IsKept();
            process.MoveBy(&seam, offset, rows, drag,
                           KouteiMoveFlags::SelectedOnly |
                               MoveFlagIf(linkMode == HolidayUse::CalendarDays,
                                          KouteiMoveFlags::WithoutCalendar) |
                               MoveFlagIf(adjustSpare, KouteiMoveFlags::AdjustSpare));
        }
        return !keep && process.IsPoint();
    }
};

// The records by their process, and the records that list a process as a predecessor, so that
// both follow each process to its copy. One table of the processes and flat arrays: a drag of
// a long chain allocates nothing for each process to tell where it is recorded.
class RecordFollower {
public:
    explicit RecordFollower(const KouteiLinkList& records) {
        m_ids.Reset(2 * records.size());
        m_where.reserve(2 * records.size());
        m_listed.reserve(records.size()); // a chain lists one predecessor in each
        for (const auto& record : records) {
            At(record->GetKoutei()).record = record.get();
            for (CKoutei* predecessor : record->GetLinks()) {
                Where& where = At(predecessor);
                m_listed.push_back(Listed{record.get(), where.listed});
                where.listed = static_cast<std::uint32_t>(m_listed.size() - 1);
            }
        }
    }

    // The process old is now now (null: it is gone).
    void Follow(const CKoutei* old, CKoutei* now) {
        const std::uint32_t* id = m_ids.Find(KouteiAddressKey(old));
        if (id == nullptr) {
            return;
        }
        const Where& where = m_where[*id];
        if (where.record != nullptr) {
            where.record->SetKoutei(now);
        }
        for (std::uint32_t at = where.listed; at != kNone; at = m_listed[at].next) {
            m_listed[at].record->ReplaceLink(old, now);
        }
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    struct Where {
        CKouteiLink* record = nullptr;
        // The last entry of m_listed for the process, from which the others are linked.
        std::uint32_t listed = kNone;
    };
    struct Listed {
        CKouteiLink* record;
        std::uint32_t next;
    };

    Where& At(const CKoutei* process) {
        const auto [id, added] =
            m_ids.TryEmplace(KouteiAddressKey(process), static_cast<std::uint32_t>(m_where.size()));
        if (added) {
            m_where.emplace_back();
        }
        return m_where[*id];
    }

    KeyNumbers m_ids;
    std::vector<Where> m_where;
    std::vector<Listed> m_listed;
};

} // namespace

// ---- Link records -------------------------------------------------------------------------------

HolidayUse CKouteiEngine::PrepareMoveLinks(const ObList<CDataHeader>& list, KouteiLinkList& records,
                                           CTimeSpan offset, bool growFreeEnds,
                                           const KouteiMoveHooks& hooks) {
    if (m_chart.GetSyokiSet().IsElapsed()) {
        return HolidayUse::WorkingDays;
    }
    // A walk over the list classifies it (as ClassifyHolidayUse does), reading no more of a
    // process than what kind of days it counts, up to the first of the second kind; a caller
    // that knows the kinds spares a large list the walk.
    bool calendarDays = hooks.kinds.has_value() && hooks.kinds->calendarDays;
    bool workingDays = hooks.kinds.has_value() && hooks.kinds->workingDays;
    for (POSITION pos = hooks.kinds ? nullptr : list.GetHeadPosition();
         pos != nullptr && !(calendarDays && workingDays);) {
        ObList<CDataHeader>::PrefetchAhead(pos);
        if (const CKoutei* process = AsKoutei(list.GetNext(pos))) {
            (process->CountsWorkingDays() ? workingDays : calendarDays) = true;
        }
    }
    const HolidayUse linkMode = calendarDays && workingDays ? HolidayUse::Mixed
                                : workingDays               ? HolidayUse::WorkingDays
                                                            : HolidayUse::CalendarDays;
    // The spans of calendar-day processes alone are brought up to date as the move reaches each
    // one (RefreshSpans), which reads the whole process then: a large chart is not read from
    // memory twice. Only the adjustment of a mixed selection reads the records, which need the
    // spans first.
    if (linkMode != HolidayUse::Mixed) {
        return linkMode;
    }
    // The records by their processes' end dates, those that end together in selection order:
    // sorted once rather than inserted one by one into a sorted list, each end date beside its
    // process so that the sort reads no process.
    IKouteiDocument& seam = m_chart.GetKouteiSeam();
    std::vector<std::pair<CTime, CKoutei*>> byEnd;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        ObList<CDataHeader>::PrefetchAhead(pos);
        CKoutei* process = AsKoutei(list.GetNext(pos));
        if (process != nullptr && hooks.renew) {
            hooks.renew(*process);
        }
        if (process != nullptr && !process->CountsWorkingDays()) {
            RefreshSpans(*process, seam, offset, growFreeEnds);
            byEnd.emplace_back(process->GetEndTime(), process);
        }
    }
    StableSort(byEnd.begin(), byEnd.end(),
               [](const auto& a, const auto& b) { return a.first < b.first; });
    const ObList<CDataHeader> none;
    KouteiContactIndex index;
    index.Build(list, none);
    std::vector<std::uint32_t> touching;
    records.reserve(byEnd.size());
    for (const auto& [end, process] : byEnd) {
        auto record = std::make_unique<CKouteiLink>(process);
        index.CandidateNumbers(*process, touching);
        for (const std::uint32_t number : touching) {
            CKoutei* other = index.KouteiAt(number);
            int part = 0;
            int otherPart = 0;
            if (CKouteiChains::ContactKind(process, other, StartContacts::Included, part,
                                           otherPart) != 0 &&
                part == kContactStart && otherPart == kContactEnd) {
                record->AddLink(other);
            }
        }
        records.push_back(std::move(record));
    }
    return linkMode;
}

// ---- Move and copy ------------------------------------------------------------------------------

std::vector<CKoutei*> CKouteiEngine::MoveKouteiInPlace(ObList<CDataHeader>& list, CTimeSpan offset,
                                                       int rows, int operation,
                                                       const CKouteiDrag* drag, BOOL adjustSpare,
                                                       KouteiMoveCaller caller, BOOL noRedraw,
                                                       const KouteiMoveHooks& hooks) {
    std::vector<CKoutei*> points;
    if (list.IsEmpty()) {
        return points;
    }
    KouteiLinkList records;
    const HolidayUse linkMode =
        PrepareMoveLinks(list, records, offset, caller == KouteiMoveCaller::Drag, hooks);
    RecordFollower follower(records);
    // A mixed list was renewed whole before its records were made.
    const bool renewHere = hooks.renew && linkMode != HolidayUse::Mixed;
    const bool settleHere = hooks.settle && linkMode != HolidayUse::Mixed;

    const SelectionMove move{
        m_chart.GetKouteiSeam(), offset, rows, operation, drag, adjustSpare, caller};
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        ObList<CDataHeader>::PrefetchAhead(pos, sizeof(CKoutei));
        CKoutei* process = AsKoutei(list.GetNext(pos));
        if (process == nullptr) {
            continue;
        }
        if (renewHere) {
            hooks.renew(*process);
        }
        if (move.Apply(*process, linkMode)) {
            // Moved onto its other node: the process goes. No record stands for it any more.
            follower.Follow(process, nullptr);
            list.SetAt(current, nullptr);
            points.push_back(process);
        } else if (settleHere) {
            hooks.settle(*process);
        }
    }
    std::erase_if(records, [](const auto& record) { return record->GetKoutei() == nullptr; });
    if (linkMode != HolidayUse::Mixed) {
        return points;
    }
    if (caller == KouteiMoveCaller::Duration) {
        // The duration just given to the first process stays; the others adapt to it. The moved
        // processes go to the end of the selection, after its other objects: the first of them
        // heads it only when nothing else is selected.
        const CKoutei* head = nullptr;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            const CDataHeader* object = list.GetNext(pos);
            if (object != nullptr && AsKoutei(object) == nullptr) {
                head = nullptr;
                break;
            }
            if (head == nullptr) {
                head = AsKoutei(object);
            }
        }
        for (const auto& record : records) {
            if (head != nullptr && record->GetKoutei() == head) {
                record->Refresh();
            }
        }
    }
    for (int pass = 0; pass < adjust::kMaxPasses; ++pass) {
        if (AdjustKoutei(list, records, adjustSpare, noRedraw, caller) != 0) {
            break;
        }
    }
    return points;
}

// ---- Move of the selection ----------------------------------------------------------------------

namespace {

// A copy standing for a selected process in a move.
struct MovedCopy {
    POSITION at;      // of the process in the selection
    std::size_t slot; // in the order of the list of copies
    CKoutei* old;
    std::unique_ptr<CKoutei> moved;
    bool marked; // the old process carries a pivot mark
};

// Makes again every copy but the last made (which has not moved), for a move that goes on as a
// whole; listed is the order of the list of copies.
void RemakeMovedCopies(IKouteiChart& chart, std::vector<MovedCopy>& copies,
                       std::vector<CDataHeader*>& listed) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i + 1 < copies.size(); ++i) {
        MovedCopy& entry = copies[i];
        std::unique_ptr<CKoutei> again = chart.CopyKoutei(entry.old, KeepNumber::Yes);
        if (again == nullptr) {
            listed[entry.slot] = nullptr; // the copy has said why; it stays as it was
            continue;
        }
        again->SetAdjustMark(entry.old->GetAdjustMark());
        listed[entry.slot] = again.get();
        entry.moved = std::move(again);
        if (kept != i) {
            copies[kept] = std::move(entry);
        }
        ++kept;
    }
    if (kept + 1 != copies.size()) {
        copies[kept] = std::move(copies.back());
    }
    copies.resize(kept + 1);
}

// Copies each selected process into copies (with a new number when copying) and moves the copies
// as MoveKouteiInPlace moves the list of them; returns the copies the move takes out.
//
// A move of a selection whose processes all count one kind of days moves each copy as it is
// made, while it is at hand (a large selection is not read from memory twice): each moves by
// itself then, as MoveKouteiInPlace would move it. The kind is the first process's; one of the
// other kind makes the selection mixed, which moves as a whole (the processes adjusted together):
// the copies moved so far are made again, and the list moved as before. A copy takes new
// numbers, which are not given twice: it always moves as a whole.
std::vector<CKoutei*> CopyAndMoveSelection(CKouteiEngine& engine, const SelectionMove& move,
                                           bool copying, std::vector<MovedCopy>& copies) {
    IKouteiChart& chart = engine.Chart();
    copies.reserve(static_cast<std::size_t>(chart.GetSelList().GetCount()));
    // What the list of copies holds, in its order: made into the list only when the selection
    // moves as a whole.
    std::vector<CDataHeader*> listed;
    listed.reserve(copies.capacity());
    const bool elapsed = chart.GetSyokiSet().IsElapsed();
    bool movingEach = !copying;
    std::optional<HolidayUse> oneKind;
    std::vector<CKoutei*> points;
    ForEachUpToTail(
        chart.GetSelList(),
        [&](POSITION pos, CDataHeader* object) {
            CKoutei* old = AsKoutei(object);
            if (old == nullptr) {
                listed.push_back(object);
                return;
            }
            // The copy takes the place of an object the last step left, deleted just now.
            chart.GetUndoHistory().DiscardDoomedObject();
            std::unique_ptr<CKoutei> moved =
                chart.CopyKoutei(old, copying ? KeepNumber::No : KeepNumber::Yes);
            if (moved == nullptr) {
                return; // the copy has said why; the others go on
            }
            if (!copying) {
                // The pivot mark of a duration change stays with the process it marks.
                moved->SetAdjustMark(old->GetAdjustMark());
            }
            CKoutei* copy = moved.get();
            listed.push_back(copy);
            copies.push_back(
                {pos, listed.size() - 1, old, std::move(moved), old->GetAdjustMark() != 0});
            if (!movingEach) {
                return;
            }
            const HolidayUse kind =
                copy->CountsWorkingDays() ? HolidayUse::WorkingDays : HolidayUse::CalendarDays;
            if (!oneKind) {
                oneKind = elapsed ? HolidayUse::WorkingDays : kind;
            } else if (!elapsed && kind != *oneKind) {
                movingEach = false;
                RemakeMovedCopies(chart, copies, listed);
                points.clear();
                return;
            }
            if (move.Apply(*copy, *oneKind)) {
                points.push_back(copy); // moved onto its other node: the process goes
            }
        },
        sizeof(CKoutei)); // each process is copied whole
    if (movingEach) {
        return points;
    }
    ObList<CDataHeader> list;
    for (CDataHeader* object : listed) {
        if (object != nullptr) {
            list.AddTail(object);
        }
    }
    return engine.MoveKouteiInPlace(list, move.offset, move.rows, move.operation, move.drag,
                                    move.adjustSpare, move.caller, FALSE);
}

// What the replacement of the copies a few entries on reads and writes, asked for while this one
// is replaced: the copies were made long before in a large move, and the processes, their copies
// and the selection's entries lie far apart in memory. Changes nothing.
void PrefetchReplacement(const std::vector<MovedCopy>& copies, std::size_t at) {
    constexpr std::size_t kEntriesAhead = 8;
    // The entry after an entry's own is read once that one is in: asked for later.
    constexpr std::size_t kNextAhead = kEntriesAhead / 2;
    const auto head = [](const void* object) {
        // Both the stamp and the selection flags are written; the head may span two lines.
        PrefetchBytes(object, 1, true);
        PrefetchBytes(static_cast<const char*>(object) + sizeof(CDataHeader) - 1, 1, true);
    };
    if (at + kEntriesAhead < copies.size()) {
        const MovedCopy& ahead = copies[at + kEntriesAhead];
        head(ahead.moved.get());
        head(ahead.old);
        PrefetchBytes(ahead.at, sizeof(ObListNode), true);
    }
    if (at + kNextAhead < copies.size()) {
        PrefetchBytes(copies[at + kNextAhead].at->next, sizeof(ObListNode));
    }
}

} // namespace

void CKouteiEngine::MoveKoutei(CTimeSpan offset, int rows, int operation, const CKouteiDrag* drag,
                               BOOL adjustSpare, KouteiMoveCaller caller) {
    // A copy keeps the order of the selection: the relation lines copied with the processes
    // they join are given the copies' numbers once every copy is made, wherever they stand, and
    // an undone copy leaves the processes in the order they had.
    const bool copying = IsCopyOperation(operation);
    if (m_chart.GetSelList().IsEmpty()) {
        return;
    }
    const std::unique_ptr<IChartEdit> edit = m_chart.OpenEdit(UndoStepStart::Fresh);

    // Every change is made on a copy of each selected process, standing in its place among the
    // other selected objects; the processes themselves, which the undo history takes over, stay
    // as they were.
    std::vector<MovedCopy> copies;
    std::vector<CKoutei*> points = CopyAndMoveSelection(
        *this, {m_chart.GetKouteiSeam(), offset, rows, operation, drag, adjustSpare, caller},
        copying, copies);
    // Looked up for each copy: a move that takes out many processes is not quadratic.
    std::sort(points.begin(), points.end());

    IKouteiDocument& seam = m_chart.GetKouteiSeam();
    KouteiRenumbering renumbering;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        PrefetchReplacement(copies, i);
        MovedCopy& entry = copies[i];
        const bool gone = std::binary_search(points.begin(), points.end(), entry.moved.get());
        if (copying) {
            m_chart.UnselectAt(entry.at); // the old process stays where it was
            if (gone) {
                continue; // a copy made onto its own node is not made
            }
            if (entry.moved->IsRelationLine() != 0) {
                renumbering.AddRelationLine(entry.moved.get());
            } else {
                renumbering.Add(*entry.old, *entry.moved);
            }
            CKoutei* added = entry.moved.release();
            m_chart.AddSel(added);
            m_chart.GetUndoHistory().AddNew(added);
            continue;
        }
        // Redrawn where it stood; the process that leaves the lists takes no pivot mark along.
        seam.RedrawObject(entry.old);
        if (entry.marked) {
            entry.old->SetAdjustMark(0);
        }
        if (gone) {
            m_chart.DeleteSelAt(entry.at);
        } else {
            // The undo step takes the process, its moved copy stands in its place.
            m_chart.ReplaceSelAt(entry.at, entry.moved.release(), SelReplaceMode::KeepAtTail);
        }
    }
    renumbering.Apply();
}

// The end of a process drag: what the drag's outcome works out (the drag's own move; when ends
// move later on their rows, what hangs on them pushed along the links as a change of days pushes
// a chain; the relation-line check over the chart as that leaves it) put into the chart in one
// undo step, or nothing at all.
KouteiRefusal CKouteiEngine::DragKoutei(CTimeSpan offset, int rows, int operation,
                                        const CKouteiDrag& drag) {
    // The processes may have changed in place since the drag's feedback looked them up.
    m_chains.ForgetNumbers();
    CKouteiDragOutcome outcome(true);
    if (!outcome.Compute(*this, offset, rows, operation, drag)) {
        return KouteiRefusal::kNone;
    }
    return outcome.Drop(*this);
}

// ---- Adjustment ---------------------------------------------------------------------------------

int CKouteiEngine::AdjustKoutei(ObList<CDataHeader>& list, KouteiLinkList& records,
                                BOOL adjustSpare, BOOL noRedraw, KouteiMoveCaller caller) {
    // A pass in which no process lacks or has too much of its net span changes nothing: the one
    // that ends the passes of a drag, which need not index the selection to tell so.
    const bool anyToAdjust =
        std::any_of(records.begin(), records.end(), [caller](const auto& record) {
            const CKoutei* process = record->GetKoutei();
            return process != nullptr && !adjust::IsStretched(*process, caller) &&
                   adjust::NetSpan(*process) != adjust::SavedNetSpan(*record);
        });
    if (!anyToAdjust) {
        return 1;
    }
    const KouteiAdjustPass pass{list,        records,  m_chart.GetKouteiSeam(),
                                adjustSpare, noRedraw, caller};
    if (const std::optional<int> result = AdjustCarried(pass)) {
        return *result;
    }
    return AdjustStepwise(pass);
}

// ---- Queries and order --------------------------------------------------------------------------

int CKouteiEngine::CountFreeLands() const {
    int free = 0;
    const ObList<CDataHeader>& selection = m_chart.GetSelList();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        if (const CKoutei* process = AsKoutei(selection.GetNext(pos))) {
            free += process->IsStartLandSelected() == 0 ? 1 : 0;
            free += process->IsEndLandSelected() == 0 ? 1 : 0;
        }
    }
    return free;
}

int CKouteiEngine::MoveRelationLinesLast(ObList<CDataHeader>& list) {
    const POSITION last = list.GetTailPosition();
    int found = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        const bool isLast = current == last;
        CDataHeader* object = list.GetNext(pos);
        if (const CKoutei* process = AsKoutei(object);
            process != nullptr && process->IsRelationLine() != 0) {
            // Its new entry first, so that it is never out of the list.
            list.AddTail(object);
            list.RemoveAt(current);
            found = 1;
        }
        if (isLast) {
            break;
        }
    }
    return found;
}

} // namespace tembra
