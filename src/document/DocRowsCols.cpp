// Deleting and inserting chart rows and date columns for the processes and events: what lies in
// the deleted rows or dates goes, processes reaching into a deleted period are cut at its edge,
// and everything behind the edit moves by the rows or the period. Each edit is one undo step and
// ends with nothing selected.
#include "document/ChartEvents.h"
#include "document/DocProcessEngine.h"
#include "document/TembraDoc.h"
#include "document/seams/DocumentSeams.h"
#include "document/state/EditTransaction.h"
#include "model/ChartPos.h"
#include "model/KouteiDrag.h"
#include "model/KouteiMoveCaller.h"
#include "model/OperationState.h"
#include "model/RecordCast.h"

#include <limits>

namespace tembra {

namespace {

constexpr int kMoveOperation = COperationState::kOpMove;

// No bound (SelectInArea): a negative first bound counts as 0, a negative last one as none.
constexpr int kOpenRow = -1;
constexpr std::int64_t kOpenDate = -1;

// The record of a move of what lies behind a column edit: a node at the end of the period is
// pinned and lands on its start by the plain shift.
CKouteiDrag PeriodEndPinned(const CTime& dateTo) {
    CKouteiDrag reference;
    reference.startDate = dateTo;
    reference.endDate = dateTo;
    reference.startRow = 0;
    reference.endRow = kLastChartRow;
    reference.startPinned = true;
    return reference;
}

} // namespace

// ---- Rows ---------------------------------------------------------------------------------------

int CTembraDoc::DeleteRowObjects(int firstRow, int lastRow) {
    m_state.UnselectAll(TRUE);
    if (m_state.SelectInArea(kOpenDate, firstRow, kOpenDate, lastRow, AreaNodes::Either) == 0) {
        return 0;
    }
    const CEditTransaction edit(m_state.m_undo, ChartChange::Objects);
    DeleteSelection();
    m_state.UnselectAll(TRUE);
    return 1;
}

int CTembraDoc::DeleteRows(int firstRow, int lastRow) {
    m_state.UnselectAll(TRUE);
    if (m_state.GetObjList().IsEmpty()) {
        return 0;
    }
    const CEditTransaction edit(m_state.m_undo, ChartChange::Objects);
    m_state.SelectInArea(kOpenDate, firstRow, kOpenDate, lastRow, AreaNodes::Either);
    m_state.ForEachSelected([this](POSITION pos, CDataHeader* object) {
        if (CKoutei* process = AsKoutei(object)) {
            if (process->IsStartLandSelected() != 0 || process->IsEndLandSelected() != 0) {
                process->Select(); // it goes whole
                m_state.DeleteSelAt(pos);
            }
        } else if (AsEvent(object) != nullptr) {
            m_state.DeleteSelAt(pos);
        }
    });
    m_state.UnselectAll(TRUE);

    m_state.SelectInArea(kOpenDate, lastRow, kOpenDate, kOpenRow, AreaNodes::Either);
    AdjustBendRows(-1, firstRow, lastRow);
    m_state.UnselectAll(TRUE);

    const int rows = firstRow - lastRow - 1;
    if (m_state.SelectInArea(kOpenDate, lastRow + 1, kOpenDate, kOpenRow, AreaNodes::Either) != 0) {
        MoveKoutei(*this, CTimeSpan(), rows, kMoveOperation, nullptr, KouteiMoveCaller::Drag);
        GetEvents().OffsetSelectedEvents(CTimeSpan(), rows, kMoveOperation);
    }
    m_state.UnselectAll(TRUE);
    return 1;
}

int CTembraDoc::InsertRows(int row, int lastRow) {
    m_state.UnselectAll(TRUE);
    const int held = m_state.GetObjList().IsEmpty() ? 0 : 1;
    if (m_state.SelectInArea(kOpenDate, row, kOpenDate, kOpenRow, AreaNodes::Either) != 0) {
        const CEditTransaction edit(m_state.m_undo, ChartChange::Objects);
        const int rows = lastRow - row + 1;
        AdjustBendRows(1, row, lastRow);
        MoveKoutei(*this, CTimeSpan(), rows, kMoveOperation, nullptr, KouteiMoveCaller::Drag);
        GetEvents().OffsetSelectedEvents(CTimeSpan(), rows, kMoveOperation);
    }
    m_state.UnselectAll(TRUE);
    return held;
}

int CTembraDoc::MoveRowRange(int firstRow, int lastRow, int rows, int operation) {
    m_state.UnselectAll(TRUE);
    const int held = m_state.GetObjList().IsEmpty() ? 0 : 1;
    if (m_state.SelectInArea(kOpenDate, firstRow, kOpenDate, lastRow, AreaNodes::Either) != 0) {
        const CEditTransaction edit(m_state.m_undo, ChartChange::Objects);
        MoveKoutei(*this, CTimeSpan(), rows, operation, nullptr, KouteiMoveCaller::Drag);
        GetEvents().OffsetSelectedEvents(CTimeSpan(), rows, operation);
    }
    m_state.UnselectAll(TRUE);
    return held;
}

void CTembraDoc::AdjustBendRows(int direction, int firstRow, int lastRow) {
    const int rows = lastRow - firstRow + 1;
    const bool inserting = direction > 0;
    m_state.ForEachSelected([&](POSITION, CDataHeader* object) {
        CKoutei* process = AsKoutei(object);
        if (process == nullptr || process->GetLineShape() != kLineShapeGate ||
            process->GetStartTime() == process->GetEndTime()) {
            return;
        }
        const short offset = process->GetLines()->GetBendOffset();
        const int bend = process->GetBendRow();
        const bool start = process->IsStartLandSelected() != 0;
        const bool line = process->IsLinesSelected() != 0;
        const bool end = process->IsEndLandSelected() != 0;
        int newOffset = offset;
        if (offset >= 0) {
            // The crossbar below the nodes: rows edited between the lower node and it.
            const int low = std::max<int>(process->GetStartRow(), process->GetEndRow());
            const bool between = (inserting ? firstRow > low : firstRow >= low) && lastRow <= bend;
            if ((!start && line && end) || between) {
                newOffset = offset + rows * direction;
            }
        } else {
            // The crossbar above the nodes: rows edited between it and the upper node.
            const int high = std::min<int>(process->GetStartRow(), process->GetEndRow());
            const bool between =
                (inserting ? firstRow > bend : firstRow >= bend) && lastRow <= high;
            if ((start && line && !end) || between) {
                newOffset = offset - rows * direction;
            }
        }
        if (newOffset == offset) {
            return;
        }
        // The old state keeps the number, so that what names the process finds it again after
        // an undo.
        std::unique_ptr<CKoutei> before = m_state.CopyKoutei(process, KeepNumber::Yes);
        if (before == nullptr) {
            return;
        }
        CKoutei* old = before.get();
        if (m_state.m_undo.AddChange(old, process) == 0) {
            return;
        }
        before.release();
        process->GetLines()->SetBendOffset(static_cast<short>(newOffset));
        m_state.RedrawObject(process);
    });
}

// ---- Columns ------------------------------------------------------------------------------------

int CTembraDoc::DeleteColumnObjects(CTime dateFrom, CTime dateTo) {
    m_state.UnselectAll(TRUE);
    if (m_state.SelectInArea(dateFrom.GetTime(), kOpenRow, dateTo.GetTime(), kOpenRow,
                             AreaNodes::Either) == 0) {
        return 0;
    }
    const CEditTransaction edit(m_state.m_undo, ChartChange::Objects);
    DeleteSelection();
    m_state.UnselectAll(TRUE);
    return 1;
}

int CTembraDoc::DeleteColumns(CTime dateFrom, CTime dateTo, KouteiMoveCaller caller) {
    m_state.UnselectAll(TRUE);
    if (m_state.GetObjList().IsEmpty()) {
        return 0;
    }
    const CEditTransaction edit(m_state.m_undo, ChartChange::Objects);
    IKouteiDocument& seam = m_seams->Koutei();
    m_state.SelectInArea(dateFrom.GetTime(), kOpenRow, dateTo.GetTime(), kOpenRow,
                         AreaNodes::Either);
    m_state.ForEachSelected([&](POSITION pos, CDataHeader* object) {
        if (AsEvent(object) != nullptr) {
            m_state.DeleteSelAt(pos);
            return;
        }
        const CKoutei* process = AsKoutei(object);
        if (process == nullptr) {
            return;
        }
        const bool start = process->IsStartLandSelected() != 0;
        const bool end = process->IsEndLandSelected() != 0;
        if (start && end) {
            m_state.DeleteSelAt(pos); // wholly inside
            return;
        }
        if (!start && !end) {
            return;
        }
        // Cut at the edge of the period: only the node inside moves, by plain time.
        std::unique_ptr<CKoutei> cut = m_state.CopyKoutei(process, KeepNumber::Yes);
        if (cut == nullptr) {
            return;
        }
        const CTimeSpan shift =
            start ? dateTo - process->GetStartTime() : dateFrom - process->GetEndTime();
        cut->MoveBy(&seam, shift, 0, nullptr,
                    KouteiMoveFlags::SelectedOnly | KouteiMoveFlags::WithoutCalendar);
        if (cut->IsPoint()) {
            m_state.DeleteSelAt(pos);
            return;
        }
        m_state.ReplaceSelAt(pos, cut.release(), SelReplaceMode::KeepAtTail);
    });
    m_state.UnselectAll(TRUE);

    // What starts at the end of the period lands on its start by the plain shift.
    const CKouteiDrag reference = PeriodEndPinned(dateTo);
    const CTimeSpan offset = dateFrom - dateTo;
    if (m_state.SelectInArea(dateTo.GetTime(), kOpenRow, kOpenDate, kOpenRow, AreaNodes::Either) !=
        0) {
        MoveKoutei(*this, offset, 0, kMoveOperation, &reference, caller);
        GetEvents().OffsetSelectedEvents(offset, 0, kMoveOperation);
    }
    m_state.UnselectAll(TRUE);
    return 1;
}

int CTembraDoc::InsertColumns(CTime date, CTime dateTo, KouteiMoveCaller caller) {
    m_state.UnselectAll(TRUE);
    const int held = m_state.GetObjList().IsEmpty() ? 0 : 1;
    if (m_state.SelectInArea(date.GetTime() + 1, kOpenRow, kOpenDate, kOpenRow,
                             AreaNodes::Either) != 0) {
        const CEditTransaction edit(m_state.m_undo, ChartChange::Objects);
        CTimeSpan offset = dateTo - date;
        if (m_state.m_operation.GetHolidayAuto() != 0) {
            offset -= m_state.m_calendar.GetHolidayTime(date, dateTo);
        }
        MoveKoutei(*this, offset, 0, kMoveOperation, nullptr, caller);
        GetEvents().OffsetSelectedEvents(offset, 0, kMoveOperation);
    }
    m_state.UnselectAll(TRUE);
    return held;
}

} // namespace tembra

namespace tembra {

int CTembraDoc::PullColumnsEarlier(CTime dateFrom, CTime dateTo, KouteiMoveCaller caller) {
    m_state.UnselectAll(TRUE);
    if (m_state.GetObjList().IsEmpty()) {
        return 0;
    }
    const CTimeSpan offset = dateFrom - dateTo;
    // What follows the period: whole when it starts there, by its end when it reaches over
    // it, unless the end would not stay after the start. Nothing inside the period is taken.
    int taken = 0;
    OwnedObList<CDataHeader>& objects = m_state.GetObjList();
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        CDataHeader* object = objects.GetNext(pos);
        if (CKoutei* process = AsKoutei(object)) {
            const bool start = process->GetStartTime() >= dateTo;
            const bool end = process->GetEndTime() >= dateTo &&
                             (start || process->GetEndTime() + offset > process->GetStartTime());
            if (!start && !end) {
                continue;
            }
            process->CDataHeader::Select();
            process->SelectLines();
            if (start) {
                process->SelectStartLand();
            }
            if (end) {
                process->SelectEndLand();
            }
        } else if (const CEvent* event = AsEvent(object);
                   event != nullptr && event->GetStartDate() >= dateTo) {
            object->Select();
        } else {
            continue;
        }
        m_state.SelectAt(current);
        ++taken;
    }
    if (taken != 0) {
        const CEditTransaction edit(m_state.m_undo, ChartChange::Objects);
        const CKouteiDrag reference = PeriodEndPinned(dateTo);
        MoveKoutei(*this, offset, 0, kMoveOperation, &reference, caller);
        GetEvents().OffsetSelectedEvents(offset, 0, kMoveOperation);
    }
    m_state.UnselectAll(TRUE);
    return 1;
}

} // namespace tembra
