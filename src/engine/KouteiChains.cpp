// Chains of linked processes: how two processes meet, the selection of a whole chain, the change of
// a duration that pushes or pulls its chain while spare days give way, and the check that keeps
// relation lines attached to the processes they link.
#include "engine/KouteiChains.h"
#include "engine/ChartEdit.h"
#include "engine/KouteiAdjustPass.h"
#include "engine/KouteiChart.h"
#include "engine/KouteiContactIndex.h"
#include "engine/KouteiEngine.h"
#include "engine/KouteiRelationCheck.h"
#include "engine/KouteiWorld.h"
#include "model/Calendar.h"
#include "model/KouteiDrag.h"
#include "model/KouteiMoveCaller.h"
#include "model/OperationState.h"
#include "model/RecordCast.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace tembra {

namespace {

using adjust::HasSpareDays;

constexpr int kBothNodes = kContactStart | kContactEnd;

// own meets other by one of the pairs (own part, other part) that both masks admit.
bool MeetsWithin(const CKoutei& own, const CKoutei& other, int ownMask, int otherMask) {
    const auto admitted = [ownMask, otherMask](int ownPart, int otherPart) {
        return (ownPart & ownMask) != 0 && (otherPart & otherMask) != 0;
    };
    return (admitted(kContactStart, kContactStart) &&
            IsSameNode(own, kContactStart, other, kContactStart)) ||
           (admitted(kContactEnd, kContactEnd) &&
            IsSameNode(own, kContactEnd, other, kContactEnd)) ||
           (admitted(kContactStart, kContactEnd) &&
            IsSameNode(own, kContactStart, other, kContactEnd)) ||
           (admitted(kContactEnd, kContactStart) &&
            IsSameNode(own, kContactEnd, other, kContactStart)) ||
           (admitted(kContactLine, kContactStart) && TouchesLine(other, kContactStart, own)) ||
           (admitted(kContactLine, kContactEnd) && TouchesLine(other, kContactEnd, own));
}

bool IsAnyPartSelected(const CKoutei& process) {
    return process.IsLinesSelected() != 0 || process.IsStartLandSelected() != 0 ||
           process.IsEndLandSelected() != 0;
}

// The record a duration change hands to the move: the pivot's span with the moving end pinned,
// so that it and every node standing at its date move by the plain amount even where dates
// otherwise move by working time.
CKouteiDrag PivotReference(const CKoutei& pivot, BOOL endFlag) {
    CKouteiDrag reference = CKouteiDrag::Of(pivot);
    reference.startPinned = endFlag == FALSE;
    reference.endPinned = endFlag != FALSE;
    return reference;
}

} // namespace

// ---- Contact ------------------------------------------------------------------------------------

int CKouteiChains::ContactKind(const CKoutei* a, const CKoutei* b, StartContacts starts, int& partA,
                               int& partB) {
    const bool includeStart = starts == StartContacts::Included;
    partA = 0;
    partB = 0;
    if (a == nullptr || b == nullptr) {
        return 0;
    }
    const auto found = [&partA, &partB](int ownPart, int otherPart) {
        partA = ownPart;
        partB = otherPart;
        return 1;
    };
    if (includeStart && IsSameNode(*a, kContactStart, *b, kContactStart)) {
        return found(kContactStart, kContactStart);
    }
    if (includeStart && IsSameNode(*a, kContactStart, *b, kContactEnd)) {
        return found(kContactStart, kContactEnd);
    }
    if (IsSameNode(*a, kContactEnd, *b, kContactStart)) {
        return found(kContactEnd, kContactStart);
    }
    if (IsSameNode(*a, kContactEnd, *b, kContactEnd)) {
        return found(kContactEnd, kContactEnd);
    }
    if (TouchesLine(*b, kContactStart, *a)) {
        return found(kContactLine, kContactStart);
    }
    if (TouchesLine(*b, kContactEnd, *a)) {
        return found(kContactLine, kContactEnd);
    }
    if (TouchesLine(*a, kContactEnd, *b)) {
        return found(kContactEnd, kContactLine);
    }
    if (TouchesLine(*a, kContactStart, *b)) {
        return found(kContactStart, kContactLine);
    }
    return 0;
}

POSITION CKouteiChains::FindTouchingKoutei(const CKoutei* process, int ownMask, int otherMask,
                                           SpareDays spare) const {
    const bool skipSpare = spare == SpareDays::Skipped;
    if (process == nullptr) {
        return nullptr;
    }
    for (POSITION pos = m_engine.Chart().GetObjList().GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        const CKoutei* other = AsKoutei(m_engine.Chart().GetObjList().GetNext(pos));
        if (other == nullptr || other == process || (skipSpare && HasSpareDays(*other))) {
            continue;
        }
        if (MeetsWithin(*process, *other, ownMask, otherMask)) {
            return current;
        }
    }
    return nullptr;
}

// ---- Chain walk ---------------------------------------------------------------------------------

int CKouteiChains::SeedLinkedKoutei(CDataHeader* object, int direction, WalkMarks marks, int rule) {
    CKoutei* process = AsKoutei(object);
    if (process == nullptr) {
        return 0;
    }
    SeedChainParts(*process, direction, marks, rule);
    if (rule == 2 && process->GetAdjustMark() != 0 &&
        FindTouchingKoutei(process, kContactLine, kBothNodes, SpareDays::Included) != nullptr) {
        // A relation node of a process that stays lies on it: its end cannot come back.
        process->DeselectEndLand();
    }
    m_engine.Chart().GetKouteiSeam().RedrawObject(process);
    return 1;
}

int CKouteiChains::SelectLinkedKoutei(CKoutei* start, int direction, int depth, int rule) {
    const BOOL wasHeld = m_engine.Chart().IsRedrawHeld();
    m_engine.Chart().SetRedrawHold(TRUE);
    const WalkMarks marks = depth >= 0 ? WalkMarks::Whole : WalkMarks::TouchingNode;

    KouteiContactIndex index;
    index.Build(m_engine.Chart().GetObjList(), m_engine.Chart().GetSelList());
    std::vector<CKoutei*> stack;
    if (start != nullptr) {
        if (SeedLinkedKoutei(start, direction, marks, rule)) {
            stack.push_back(start);
        }
    } else {
        for (POSITION pos = m_engine.Chart().GetSelList().GetHeadPosition(); pos != nullptr;) {
            CDataHeader* object = m_engine.Chart().GetSelList().GetNext(pos);
            if (SeedLinkedKoutei(object, direction, marks, rule)) {
                stack.push_back(AsKoutei(object));
            }
        }
    }
    int result = WalkChain(index, stack, direction, marks, rule, [&](CKoutei* candidate) {
        const POSITION selected = m_engine.Chart().SelectAt(index.PositionOf(candidate));
        index.MovedTo(candidate, selected);
        return selected != nullptr ? candidate : nullptr;
    });

    if (depth > 0) {
        if (SelectLinkedKoutei(nullptr, direction == 1 ? 0 : 1, -1, rule)) {
            result = 1;
        }
        if (direction == 1 && rule == 2) {
            PruneShortening();
        }
    }
    m_engine.Chart().SetRedrawHold(wasHeld);
    if (!wasHeld) {
        // What the walk selected was not redrawn one by one.
        m_engine.Chart().TellWholeSelection();
    }
    return result;
}

int CKouteiChains::PruneShortening() {
    KouteiContactIndex index;
    index.Build(m_engine.Chart().GetObjList(), m_engine.Chart().GetSelList());
    std::vector<CKoutei*> candidates;
    const auto touchedByUnselected = [&](const CKoutei& process) {
        index.Candidates(process, candidates);
        return std::any_of(candidates.begin(), candidates.end(), [&](const CKoutei* other) {
            return !other->IsSelected() && MeetsWithin(process, *other, kContactLine, kBothNodes);
        });
    };

    int result = 0;
    std::vector<CKoutei*> stack;
    for (POSITION pos = m_engine.Chart().GetSelList().GetHeadPosition(); pos != nullptr;) {
        CKoutei* process = AsKoutei(m_engine.Chart().GetSelList().GetNext(pos));
        if (process == nullptr || process->GetAdjustMark() != 0) {
            continue;
        }
        const bool heldAtStart = process->IsStartLandSelected() == 0 && !HasSpareDays(*process);
        if (heldAtStart || touchedByUnselected(*process)) {
            process->DeselectLines();
            stack.push_back(process);
            result = 1;
        }
    }
    // What hangs on a process that stays cannot move either.
    while (!stack.empty()) {
        const CKoutei* held = stack.back();
        stack.pop_back();
        index.Candidates(*held, candidates);
        for (CKoutei* other : candidates) {
            if (!other->IsSelected()) {
                continue;
            }
            const WORD lineBefore = other->IsLinesSelected();
            const WORD endBefore = other->IsEndLandSelected();
            if (IsSameNode(*held, kContactEnd, *other, kContactStart) ||
                TouchesLine(*other, kContactStart, *held) ||
                TouchesLine(*other, kContactEnd, *held)) {
                other->DeselectEndLand();
                other->DeselectLines();
            } else if (IsSameNode(*held, kContactEnd, *other, kContactEnd)) {
                other->DeselectEndLand();
            } else {
                continue;
            }
            const bool released =
                lineBefore != other->IsLinesSelected() || endBefore != other->IsEndLandSelected();
            if (released && IsAnyPartSelected(*other)) {
                stack.push_back(other);
            }
        }
    }
    return result;
}

int CKouteiChains::GetMinSpareDays(CTimeSpan& smallest, int side) const {
    smallest = CTimeSpan();
    int found = 0;
    for (POSITION pos = m_engine.Chart().GetSelList().GetHeadPosition(); pos != nullptr;) {
        const CKoutei* process = AsKoutei(m_engine.Chart().GetSelList().GetNext(pos));
        if (process == nullptr || !HasSpareDays(*process)) {
            continue;
        }
        const bool free =
            side == 1 ? process->IsStartLandSelected() == 0 : process->IsEndLandSelected() == 0;
        if (free && (found == 0 || process->GetSpareDays() < smallest)) {
            smallest = process->GetSpareDays();
            found = 1;
        }
    }
    return found;
}

// ---- Duration change ----------------------------------------------------------------------------

int CKouteiChains::ChangeKouteiDays(CTimeSpan amount, DaysChangeAt at) {
    const BOOL endFlag = at == DaysChangeAt::End ? TRUE : FALSE;
    if (m_engine.Chart().GetSelList().IsEmpty()) {
        return 0;
    }
    const std::unique_ptr<IChartEdit> edit = m_engine.Chart().OpenEdit(UndoStepStart::Fresh);

    const bool shorter = amount < CTimeSpan();
    const int side = amount.GetTimeSpan() < 1 ? 1 : 2;
    const int rule = shorter ? 2 : 1;
    const CTimeSpan total = shorter ? -amount : amount;
    CTimeSpan remaining = total;
    int result = 1;

    while (remaining > CTimeSpan()) {
        CKoutei* pivot = AsKoutei(
            m_engine.Chart().GetSelList().GetAt(m_engine.Chart().GetSelList().GetHeadPosition()));
        if (pivot == nullptr) {
            result = 0;
            break;
        }
        pivot->Select();
        if (endFlag) {
            pivot->DeselectStartLand();
        } else {
            pivot->DeselectEndLand();
        }
        pivot->SetAdjustMark(1);

        SelectLinkedKoutei(nullptr, endFlag ? 1 : 0, 1, rule);
        if ((endFlag ? pivot->IsStartLandSelected() : pivot->IsEndLandSelected()) != 0) {
            result = 0; // the chain leads back to the process itself
            break;
        }

        // This pass moves the chain up to the smallest spare days that give way. Where the pivot
        // holds at both ends, a shortening turns into spare days, holidays excepted.
        CTimeSpan step;
        const CTimeSpan consumed = total - remaining;
        CTimeSpan spare;
        GetMinSpareDays(spare, side);
        const bool pivotHeld = pivot->IsStartLandSelected() == 0 && pivot->IsEndLandSelected() == 0;
        CTimeSpan pass;
        if (spare == CTimeSpan()) {
            if (shorter && pivotHeld) {
                step = m_engine.Chart().GetWorkCalendar().GetHolidayTime(
                    pivot->GetEndTime() - remaining, pivot->GetEndTime());
            }
            pass = remaining - step;
        } else if (shorter && pivotHeld) {
            const CTimeSpan part = std::min(spare, remaining);
            const CTime end = pivot->GetEndTime() - consumed;
            step = m_engine.Chart().GetWorkCalendar().GetHolidayTime(end - part, end);
            pass = part - step;
        } else {
            pass = std::min(spare, remaining);
        }

        const CKouteiDrag reference = PivotReference(*pivot, endFlag);
        m_engine.MoveKoutei(shorter ? -pass : pass, 0, COperationState::kOpMove, &reference, TRUE,
                            KouteiMoveCaller::Duration);
        remaining -= (pass < CTimeSpan() ? -pass : pass) + step;
        // Only the pivot goes on to the next pass; the chain is walked again from it.
        m_engine.Chart().FilterKoutei(-1);
        if (m_engine.Chart().GetSelList().IsEmpty()) {
            break;
        }
    }

    m_engine.Chart().UnselectAll(SelectedParts::AsLeft);
    return result;
}

// ---- Relation lines -----------------------------------------------------------------------------

const KouteiNumberIndex& CKouteiChains::CurrentNumbers() {
    m_relationNumbers.Refresh(m_engine.Chart().GetObjList(), m_engine.Chart().GetSelList());
    return m_relationNumbers;
}

KouteiRefusal CKouteiChains::PropagateKankei() {
    if (m_bPropagating) {
        return KouteiRefusal::kNone;
    }
    const auto hasRelationLine = [](const ObList<CDataHeader>& list) {
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            const CKoutei* process = AsKoutei(list.GetNext(pos));
            if (process != nullptr && process->IsRelationLine() != 0) {
                return true;
            }
        }
        return false;
    };
    // The index kept from the last check knows without a walk; else the walk stops at the
    // first line.
    const bool anyLine =
        m_relationNumbers.Current(m_engine.Chart().GetObjList(), m_engine.Chart().GetSelList())
            ? m_relationNumbers.AnyRelationLine()
            : hasRelationLine(m_engine.Chart().GetObjList()) ||
                  hasRelationLine(m_engine.Chart().GetSelList());
    if (!anyLine) {
        return KouteiRefusal::kNone;
    }
    m_bPropagating = TRUE;
    // The repairs belong to the edit that called for the check: undone with it.
    const std::unique_ptr<IChartEdit> edit = m_engine.Chart().OpenEdit(UndoStepStart::ContinueLast);
    // The check looks its lines' processes up by number: a large selection is indexed as it
    // goes back, while each object is at hand.
    m_engine.Chart().UnselectAll(SelectedParts::AsLeft, &m_relationNumbers);
    // Worked out on copies: the chart changes only when every line could be mended.
    KouteiWorld world(m_engine);
    const RelationCheckResult check = CheckRelationLines(world);
    KouteiRefusal result = KouteiRefusal::kNone;
    if (check.refused) {
        // The edit as a whole is taken back, at once, and shown; it cannot come back by a redo.
        m_engine.Chart().TakeBackEdit();
        result = KouteiRefusal::kRelationContradiction;
    } else {
        world.Apply();
    }
    m_bPropagating = FALSE;
    return result;
}

} // namespace tembra
