// A chart for the process engine's tests, without a document: the two lists, a calendar and
// settings, and an undo history that exchanges objects in the lists, so that an undo gives back
// what an edit changed. Processes are given by their days (from 1 April 2024) and rows, with a
// number each, and found again by it once an edit has replaced them by copies.
#pragma once

#include "engine/ChartEdit.h"
#include "engine/KouteiChart.h"
#include "model/Calendar.h"
#include "model/Koutei.h"
#include "model/ObList.h"
#include "model/RecordCast.h"
#include "model/SeqNumber.h"
#include "model/SyokiSet.h"
#include "model/Undo.h"
#include "model/UndoStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace tembra::test {

// Turns a day number into a midnight time counted from a fixed base day. Day 0 is the base, which
// GetNobeBaseDate also returns, and day 3 lies three whole days after it. Negative numbers give
// days before the base.
inline CTime FakeChartDay(int day) {
    return CTime(2024, 4, 1) + CTimeSpan(day, 0, 0, 0);
}

// A span of whole days, used for spare days and day offsets.
inline CTimeSpan FakeDays(int days) {
    return CTimeSpan(days, 0, 0, 0);
}

// The class is both the chart the engine drives and, privately, the document that processes
// consult while they move. GetKouteiSeam hands out that second side.
class FakeKouteiChart final : public IKouteiChart, private IKouteiDocument {
public:
    // The calendar is cleared before any process is added, because Add recalculates each duration
    // against it.
    FakeKouteiChart() { m_calendar.Clear(); }

    // A calendar-day process from startDay to endDay on the rows, numbered (1, number), in the
    // object list.
    CKoutei* Add(int number, int startDay, int endDay, int startRow, int endRow,
                 int spareDays = 0) {
        // The unique_ptr holds the process until the object list takes it. The returned pointer
        // stays valid only until an edit replaces the process by a copy, so later lookups should
        // go through Get.
        auto process = std::make_unique<CKoutei>();
        process->SetStartDate(FakeChartDay(startDay));
        process->SetEndDate(FakeChartDay(endDay));
        process->SetStartRow(startRow);
        process->SetEndRow(endRow);
        process->SetSeqNumber(1, number);
        process->SetSpareDays(FakeDays(spareDays));
        // This must come after the dates and spare days are set. Passing this makes the duration
        // follow the fake calendar and base day.
        process->RecalcDuration(this, CTime(), TRUE);
        CKoutei* raw = process.get();
        m_objects.AddTail(process.release());
        return raw;
    }
    // A relation line from the end of process from to the start of process to.
    CKoutei* AddRelation(int number, int startDay, int endDay, int startRow, int endRow,
                         int spareDays, int from, int to) {
        // The land numbers use the same (1, n) keys as Add and Get, so from and to are process
        // numbers.
        CKoutei* line = Add(number, startDay, endDay, startRow, endRow, spareDays);
        line->SetRelationLine(1);
        line->SetStartLandNo(1, from);
        line->SetEndLandNo(1, to);
        line->SetLineShape(kLineShapeRelation);
        return line;
    }
    // The process of the number, in whichever list it stands now.
    CKoutei* Get(int number) const {
        // Only series 1 is searched, first among unselected objects and then in the selection. A
        // number found in neither list gives nullptr.
        const CObSeqNumber key(1, static_cast<DWORD>(number));
        CKoutei* unselected = FindKouteiByNumber(key, 0, false);
        return unselected != nullptr ? unselected : FindKouteiByNumber(key, 0, true);
    }
    // Selects the process whole.
    void SelectWhole(int number) {
        // SelectAt looks the process up in the object list, so the process must be unselected when
        // this is called. It ends at the tail of the selection.
        CKoutei* process = Get(number);
        process->Select();
        SelectAt(m_objects.Find(process));
    }
    // OpenEdits counts the edits alive now. EditsOpened counts every edit ever opened, so tests
    // can check both balance and number.
    int OpenEdits() const { return m_openEdits; }
    int EditsOpened() const { return m_editsOpened; }

    // ---- IKouteiChart ----
    OwnedObList<CDataHeader>& GetObjList() override { return m_objects; }
    const OwnedObList<CDataHeader>& GetObjList() const override { return m_objects; }
    OwnedObList<CDataHeader>& GetSelList() override { return m_selection; }
    const OwnedObList<CDataHeader>& GetSelList() const override { return m_selection; }
    const CCalendar& GetWorkCalendar() const override { return m_calendar; }
    const CSyokiSet& GetSyokiSet() const override { return m_settings; }
    IKouteiDocument& GetKouteiSeam() override { return *this; }
    // The extent starts inverted, with its start at the maximum date and its end at the minimum,
    // so the first process sets both. Non-processes are skipped. Processes on days 2–5 and 4–9
    // give 2–9, and a list with no process keeps the inverted extent.
    CChartPos GetListExtent(const ObList<CDataHeader>& list) const override {
        CChartPos extent;
        extent.SetStartDate(GetMaxDate());
        extent.SetEndDate(GetMinDate());
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            if (const CKoutei* process = AsKoutei(list.GetNext(pos))) {
                extent.SetStartDate(std::min(extent.GetStartDate(), process->GetStartTime()));
                extent.SetEndDate(std::max(extent.GetEndDate(), process->GetEndTime()));
            }
        }
        return extent;
    }

    // With KeepNumber::No the copy draws a fresh number, so it is not confused with its original
    // when Get searches by number.
    std::unique_ptr<CKoutei> CopyKoutei(const CKoutei* process, KeepNumber keep) override {
        auto copy = std::make_unique<CKoutei>();
        copy->CopyFrom(*process);
        if (keep == KeepNumber::No) {
            AssignSeqNumber(copy.get());
        }
        return copy;
    }
    BOOL AssignSeqNumber(CKoutei* process) override {
        // The counter is pre-incremented from 1000, so the first number given is (1, 1001).
        // Numbers passed to Add should stay below that.
        process->SetSeqNumber(1, ++m_lastNumber);
        return TRUE;
    }
    // Relation lines keep their land numbers, because those numbers name the processes they join.
    // Other processes have theirs zeroed.
    void DeselectParts(CKoutei& process) const override {
        process.Deselect();
        process.DeselectYogo(-1);
        process.SetAdjustMark(0);
        if (process.IsRelationLine() == 0) {
            process.SetStartLandNo(0, 0);
            process.SetEndLandNo(0, 0);
        }
    }

    // Each edit opens one undo step on the history, and changes recorded while it lives fall into
    // that step.
    std::unique_ptr<IChartEdit> OpenEdit(UndoStepStart start) override {
        return std::make_unique<Edit>(*this, start);
    }
    CUndoHistory& GetUndoHistory() override { return m_history; }
    // The redo list is cleared after the undo, so the edit that was taken back cannot be redone.
    void TakeBackEdit() override {
        m_history.Undo();
        m_history.ClearRedo();
    }
    // With KeepAtTail the new object moves to the end of the selection; otherwise it takes the old
    // object's place. The old object is returned and recorded as a change, so an undo can exchange
    // the two again.
    CDataHeader* ReplaceSelAt(POSITION pos, CDataHeader* newObject, SelReplaceMode mode) override {
        CDataHeader* old = m_selection.GetAt(pos);
        if (mode == SelReplaceMode::KeepAtTail) {
            m_selection.RemoveAt(pos);
            m_selection.AddTail(newObject);
        } else {
            m_selection.SetAt(pos, newObject);
        }
        newObject->Select();
        Record(old, newObject);
        return old;
    }
    // The new object takes the old one's place in the object list and is recorded for undo like a
    // selection change.
    CDataHeader* ReplaceObjAt(POSITION pos, CDataHeader* newObject) override {
        CDataHeader* old = m_objects.GetAt(pos);
        m_objects.SetAt(pos, newObject);
        Record(old, newObject);
        return old;
    }
    // The removed object goes to the history as a deletion. The 1 returned is the count deleted.
    int DeleteSelAt(POSITION pos) override {
        CDataHeader* old = m_selection.GetAt(pos);
        m_selection.RemoveAt(pos);
        EXPECT_EQ(m_history.AddDelete(old), 1);
        return 1;
    }
    int DeleteObjAt(POSITION pos) override {
        CDataHeader* old = m_objects.GetAt(pos);
        m_objects.RemoveAt(pos);
        EXPECT_EQ(m_history.AddDelete(old), 1);
        return 1;
    }
    POSITION AddSel(CDataHeader* object) override { return m_selection.AddTail(object); }
    // The qualified call runs CDataHeader's own Select rather than any override. The object moves
    // from the object list to the tail of the selection.
    POSITION SelectAt(POSITION pos) override {
        CDataHeader* object = m_objects.GetAt(pos);
        m_objects.RemoveAt(pos);
        object->CDataHeader::Select();
        return m_selection.AddTail(object);
    }
    // Processes lose their part marks through DeselectParts, while other objects are simply
    // deselected. Either way the object joins the tail of the object list.
    POSITION UnselectAt(POSITION pos) override {
        CDataHeader* object = m_selection.GetAt(pos);
        m_selection.RemoveAt(pos);
        if (CKoutei* process = AsKoutei(object)) {
            DeselectParts(*process);
        } else {
            object->Deselect();
        }
        return m_objects.AddTail(object);
    }
    // Both arguments are ignored. The head of the selection is moved repeatedly until the
    // selection is empty. The result is the object-list position of the first object moved, or
    // nullptr if nothing was selected.
    POSITION UnselectAll(SelectedParts, KouteiNumberIndex*) override {
        POSITION first = nullptr;
        while (!m_selection.IsEmpty()) {
            const POSITION at = UnselectAt(m_selection.GetHeadPosition());
            first = first == nullptr ? at : first;
        }
        return first;
    }
    void FilterKoutei(int rule) override {
        // The engine deselects every unmarked process between the passes of a change of days.
        ASSERT_EQ(rule, -1);
        // current is saved before GetNext advances pos, so UnselectAt can remove that node without
        // breaking the walk.
        for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
            const POSITION current = pos;
            const CKoutei* process = AsKoutei(m_selection.GetNext(pos));
            if (process != nullptr && process->GetAdjustMark() == 0) {
                UnselectAt(current);
            }
        }
    }
    BOOL IsRedrawHeld() const override { return m_redrawHeld; }
    void SetRedrawHold(BOOL hold) override { m_redrawHeld = hold; }
    void TellWholeSelection() override {}

private:
    // An edit: one undo step, counted while it is open.
    class Edit final : public IChartEdit {
    public:
        // m_step opens on the chart's history here. The counter falls in the destructor body,
        // which runs before m_step is destroyed.
        Edit(FakeKouteiChart& chart, UndoStepStart start)
            : m_chart(chart), m_step(chart.m_history, start) {
            ++m_chart.m_openEdits;
            ++m_chart.m_editsOpened;
        }
        ~Edit() override { --m_chart.m_openEdits; }

    private:
        FakeKouteiChart& m_chart;
        UndoStepT<CUndoHistory> m_step;
    };

    // The history of this chart: an undo exchanges the objects where they stand in the lists.
    class History final : public CUndoHistory {
    public:
        explicit History(FakeKouteiChart& chart) : m_chart(chart) {}
        // The object now in place is searched for in the object list first, then in the selection.
        // It is exchanged for the replacement, or removed if there is none. With no object now in
        // place, for example when a deletion is undone, the replacement returns to the tail of the
        // object list. The result is 1 for a change and 0 if nothing matched.
        int UndoRestor(CObject* found, CObject* replacement, CObject*) override {
            auto* now = static_cast<CDataHeader*>(found);
            auto* back = static_cast<CDataHeader*>(replacement);
            for (OwnedObList<CDataHeader>* list : {&m_chart.m_objects, &m_chart.m_selection}) {
                if (const POSITION at = now != nullptr ? list->Find(now) : nullptr) {
                    if (back != nullptr) {
                        list->SetAt(at, back);
                    } else {
                        list->RemoveAt(at);
                    }
                    return 1;
                }
            }
            if (now == nullptr && back != nullptr) {
                m_chart.m_objects.AddTail(back);
                return 1;
            }
            return 0;
        }

    private:
        FakeKouteiChart& m_chart;
    };

    // Every exchange in a list must happen while an edit is open, and the history must accept it
    // with 1.
    void Record(CDataHeader* old, CDataHeader* now) {
        EXPECT_GT(m_openEdits, 0) << "a list changed outside an edit";
        EXPECT_EQ(m_history.AddChange(old, now), 1);
    }

    // ---- IKouteiDocument: what the processes ask while they move ----
    int GetMergeMode() const override { return kMergeModeWhole; }
    CSeqNumberCtrl& GetSeqNumberCtrl() override { return m_seq; }
    const CCalendar* GetCalendar() const override { return &m_calendar; }
    CTime GetNobeBaseDate() const override { return FakeChartDay(0); }
    LONG GetHolidayAuto() const override { return 0; }
    void RedrawObject(CObject*) override {}
    // which 0 matches the process number, 1 the start land number, and any other value the end
    // land number. The first match in list order is returned, and non-processes are skipped.
    CKoutei* FindKouteiByNumber(const CObSeqNumber& number, int which,
                                bool inSelection) const override {
        const ObList<CDataHeader>& list = inSelection ? m_selection : m_objects;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            CKoutei* process = AsKoutei(list.GetNext(pos));
            if (process == nullptr) {
                continue;
            }
            const CObSeqNumber& own = which == 0   ? process->GetSeqNumber()
                                      : which == 1 ? process->GetStartLandNo()
                                                   : process->GetEndLandNo();
            if (own == number) {
                return process;
            }
        }
        return nullptr;
    }

    OwnedObList<CDataHeader> m_objects;
    OwnedObList<CDataHeader> m_selection;
    CCalendar m_calendar;
    CSyokiSet m_settings;
    CSeqNumberCtrl m_seq;
    // Declared after the lists, so that it goes first: its records refer to their objects.
    History m_history{*this};
    // AssignSeqNumber hands out numbers starting from 1001.
    int m_lastNumber = 1000;
    int m_openEdits = 0;
    int m_editsOpened = 0;
    BOOL m_redrawHeld = FALSE;
};

} // namespace tembra::test
