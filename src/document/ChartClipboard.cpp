// Copy and cut of the selection to the application's clipboard, the link records of the copied
// processes and the relation lines of pasted objects.
#include "document/ChartClipboard.h"
#include "document/AppState.h"
#include "document/ChartEvents.h"
#include "document/DocProcessEngine.h"
#include "document/TembraDoc.h"
#include "document/daycount/CalendarUse.h"
#include "document/state/ChartUndo.h"
#include "document/state/EditTransaction.h"
#include "model/RecordCast.h"
#include "platform/Ui.h"
#include "shapes/Zukei.h"

namespace tembra {

namespace {

// Relation lines waiting to be attached again carry this flag.
constexpr WORD kRelationToReattach = 0xFFFF;

} // namespace

// ---- Copy and cut -------------------------------------------------------------------------------

int CChartClipboard::CopySelectedObjects() {
    m_doc.FilterSelectedKoutei(3);
    CAppState* app = GetAppState();
    // Each copy replaces what the clipboards held before. The object and resource-name clipboards
    // are emptied first, so BuildKouteiLinks later sees only the objects copied here.
    app->ClearObjectClipboard();
    app->ClearShigenNameClipboard();
    // Durations are recalculated under the working calendar before any copy is made, so each
    // copied process carries the duration as it stands now. BuildKouteiLinks then converts some of
    // these durations.
    m_doc.RecalcSelectedDurations(CTime(), CalendarUse::WithCalendar);

    int copied = 0;
    bool anyProcess = false;
    // copied counts only the copies that succeed. anyProcess is set only by a process copy,
    // because the resource table and the link records go with processes alone.
    m_doc.GetState().ForEachSelected([&](POSITION, CDataHeader* object) {
        if (const CKoutei* process = AsKoutei(object)) {
            std::unique_ptr<CKoutei> copy = m_doc.GetState().CopyKoutei(process, KeepNumber::Yes);
            if (copy == nullptr) {
                return; // the copy has said why; the others go on
            }
            copy->Select();
            app->GetObjectClipboard().AddTail(copy.get());
            // The clipboard list has the pointer before the unique_ptr lets go of it, so the copy
            // has an owner at every step.
            copy.release();
            anyProcess = true;
            ++copied;
        }
        if (const CZukei* shape = AsZukei(object)) {
            // Each clone goes to the head: the first copied ends at the tail.
            std::unique_ptr<CZukei> copy = shape->Clone();
            if (copy == nullptr) {
                return; // no copy: a failed one has said why
            }
            app->GetZukeiClipboard().AddHead(copy.get());
            copy.release();
            ++copied;
        }
        if (const CEvent* event = AsEvent(object)) {
            std::unique_ptr<CEvent> copy = m_doc.GetEvents().CopyEvent(*event);
            if (copy == nullptr) {
                return;
            }
            app->GetObjectClipboard().AddTail(copy.get());
            copy.release();
            ++copied;
        }
    });
    if (anyProcess) {
        CShigenNameTable& names = app->GetShigenNameClipboard();
        for (const auto& entry : m_doc.GetState().GetShigenNames()) {
            // Each resource entry is copied into a new object, so the clipboard table shares no
            // entries with the document's table.
            names.push_back(std::make_unique<CShigenName>(*entry));
        }
        BuildKouteiLinks(m_doc.GetState().GetWorkCalendar());
    }
    return copied;
}

int CChartClipboard::CutSelectedObjects() {
    CWaitCursor wait;
    // The copy is taken outside the edit transaction, and its count is not used. The undo step
    // holds only the deletion and the relation-line check.
    CopySelectedObjects();
    const CEditTransaction edit(m_undo, ChartChange::Objects | ChartChange::Shapes);
    m_doc.DeleteSelection();
    PropagateKankei(m_doc);
    return 0;
}

void CChartClipboard::BuildKouteiLinks(const CCalendar& calendar) {
    CAppState* app = GetAppState();
    // The link records are rebuilt from scratch on each call, over the whole object clipboard.
    app->ClearProcessInfoList();
    const ObList<CDataHeader>& clipboard = app->GetObjectClipboard();
    for (POSITION pos = clipboard.GetHeadPosition(); pos != nullptr;) {
        CKoutei* process = AsKoutei(clipboard.GetNext(pos));
        // The loop skips anything that is not a process, and any process that counts working days
        // and is not a relation line. Link records are made for relation lines and for processes
        // that count calendar days.
        if (process == nullptr ||
            (process->CountsWorkingDays() && process->IsRelationLine() == 0)) {
            continue;
        }
        app->GetProcessInfoList().push_back(std::make_unique<CKouteiLink>(process));
        // Its duration becomes the working time of the calendar it is pasted from.
        const CTimeSpan holidays =
            calendar.GetHolidayTime(process->GetStartTime(), process->GetEndTime());
        // For example, a 10-day duration spanning 3 holiday days becomes 7 days. If the holidays
        // cover the whole duration, it becomes zero only when the start and end rows differ; on
        // one row it stays unchanged.
        if (process->GetDuration() > holidays) {
            process->SetDuration(process->GetDuration() - holidays);
        } else if (process->GetStartRow() != process->GetEndRow()) {
            process->SetDuration(CTimeSpan());
        }
    }
}

// ---- Pasted relation lines ------------------------------------------------------------------

int CChartClipboard::MarkPastedRelationLines(ObList<CDataHeader>& pasted) {
    // A node number is whole when it is not null and a pasted process with that sequence number
    // has both its start and end nodes selected.
    const auto pastedWhole = [&pasted](const CObSeqNumber& number) {
        if (number.IsNull()) {
            return false;
        }
        for (POSITION pos = pasted.GetHeadPosition(); pos != nullptr;) {
            const CKoutei* process = AsKoutei(pasted.GetNext(pos));
            if (process != nullptr && process->GetSeqNumber() == number &&
                process->IsStartLandSelected() != 0 && process->IsEndLandSelected() != 0) {
                return true;
            }
        }
        return false;
    };
    // In the first pass, a relation line is flagged when either end does not refer to a wholly
    // pasted process.
    for (POSITION pos = pasted.GetHeadPosition(); pos != nullptr;) {
        CKoutei* process = AsKoutei(pasted.GetNext(pos));
        if (process != nullptr && process->IsRelationLine() != 0 &&
            (!pastedWhole(process->GetStartLandNo()) || !pastedWhole(process->GetEndLandNo()))) {
            process->SetRelationLine(kRelationToReattach);
        }
    }
    bool relationLeft = false;
    for (POSITION pos = pasted.GetHeadPosition(); pos != nullptr;) {
        // The position is kept before GetNext moves past it, so RemoveAt takes out the current
        // entry and the walk goes on. Objects that are not processes stay in the list.
        const POSITION current = pos;
        const CKoutei* process = AsKoutei(pasted.GetNext(pos));
        if (process == nullptr) {
            continue;
        }
        if (process->IsRelationLine() == 0) {
            pasted.RemoveAt(current);
        } else {
            relationLeft = true;
        }
    }
    return relationLeft ? 1 : 0;
}

void CChartClipboard::ReattachPastedRelationLines(const CKoutei* oldProcess,
                                                  const CKoutei* newProcess) {
    if (oldProcess == nullptr || newProcess == nullptr || newProcess->IsRelationLine() != 0) {
        return;
    }
    // Both ends are checked on their own, so a line whose two ends refer to oldProcess gets both
    // of them moved.
    const CObSeqNumber oldNumber = oldProcess->GetSeqNumber();
    const CObSeqNumber& newNumber = newProcess->GetSeqNumber();
    // Only relation lines in the selection are redirected; relation lines in the rest of the chart
    // keep their numbers.
    for (POSITION pos = m_doc.GetState().GetSelList().GetHeadPosition(); pos != nullptr;) {
        CKoutei* line = AsKoutei(m_doc.GetState().GetSelList().GetNext(pos));
        if (line == nullptr || line->IsRelationLine() == 0) {
            continue;
        }
        if (line->GetStartLandNo() == oldNumber) {
            line->SetStartLandNo(newNumber.GetHigh(), newNumber.GetLow());
        }
        if (line->GetEndLandNo() == oldNumber) {
            line->SetEndLandNo(newNumber.GetHigh(), newNumber.GetLow());
        }
    }
}

} // namespace tembra
