// The copies a process drag shows its move with: the outcome of the drop worked out again at each
// step from the chart as it stands, they are the processes the drop by the last step's offset
// leaves in the chart (byte for byte, pushed ones included), and the chart is not touched until
// then.
#include "engine/KouteiDragPreview.h"
#include "ProcessChainFixture.h"
#include "document/state/ObjectExtent.h"
#include "engine/KouteiEngine.h"
#include "model/Event.h"
#include "model/KouteiDrag.h"
#include "model/KouteiRefusal.h"
#include "model/OperationState.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Bytes;
using test::Days;
using test::KouteiPlan;
using test::ProcessChainFixture;

class KouteiDragPreviewTest : public ProcessChainFixture {
protected:
    KouteiDragPreviewTest() {
        // 10 and 11 April 2010 (days 9 and 10) and the weekend after are holidays; dates move
        // through the calendar.
        for (const int day : {10, 11, 17, 18}) {
            state.GetWorkCalendar().AddDayFlag(2010, 4, day, CCalendar::kRuleHoliday);
        }
        state.GetOperation().SetHolidayAuto(1);
    }

    // The chart as a save would write it, selection included, and where each object stands.
    Bytes Stored() {
        Bytes all;
        const ObList<CDataHeader>* lists[] = {&state.GetObjList(), &state.GetSelList()};
        for (const ObList<CDataHeader>* list : lists) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                const Bytes record = test::Store(*list->GetNext(pos), chart);
                all.insert(all.end(), record.begin(), record.end());
            }
            all.push_back(0xFF);
        }
        return all;
    }
    std::vector<const CDataHeader*> Places() const {
        std::vector<const CDataHeader*> all;
        for (POSITION pos = state.GetHeadObjPosition(); pos != nullptr;) {
            all.push_back(state.GetNextObj(pos));
        }
        all.push_back(nullptr);
        for (POSITION pos = state.GetHeadSelPosition(); pos != nullptr;) {
            all.push_back(state.GetNextSel(pos));
        }
        return all;
    }
};

struct PreviewCase {
    const char* name;
    std::vector<KouteiPlan> plans;
    std::vector<const char*> whole; // selected whole, in this order
    const char* endOnly;            // then this one with its end node alone (or none)
    std::vector<int> steps;         // the days of each step; the last is the move
    int rows;
    std::vector<const char*> pushed = {}; // the unselected processes the drop changes
};

TEST_F(KouteiDragPreviewTest, TheCopiesAreWhatTheDropLeavesInTheChart) {
    const auto plan = [](const char* name, int start, int end, bool workingDays) {
        KouteiPlan p{name, start, end, 1, 1};
        p.workingDays = workingDays;
        return p;
    };
    const PreviewCase cases[] = {
        {"calendar days alone",
         {plan("A", 5, 8, false), plan("B", 8, 12, false)},
         {"A", "B"},
         nullptr,
         {4, -3, 2},
         1},
        {"a chain of both kinds over the weekends",
         {plan("A", 5, 8, false), plan("W", 8, 12, true), plan("C", 12, 14, false)},
         {"A", "W", "C"},
         nullptr,
         {1, 6, 3},
         0},
        {"back over a weekend",
         {plan("A", 12, 15, false), plan("W", 15, 19, true)},
         {"W", "A"},
         nullptr,
         {-1, -4},
         2},
        {"the end of a calendar-day process after a working-day one",
         {plan("W", 3, 8, true), plan("C", 8, 12, false)},
         {"W"},
         "C",
         {2, 8, 5},
         0},
        {"later on its row, pushing what hangs on the end",
         {plan("A", 5, 8, false), plan("B", 8, 12, false), plan("W", 12, 14, true)},
         {"A"},
         nullptr,
         {4, -1, 3},
         0,
         {"B", "W"}},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        state.UnselectAll(FALSE);
        while (state.GetObjCount() > 0) {
            delete state.GetObjList().RemoveHead();
        }
        AddAll(c.plans);
        for (const char* name : c.whole) {
            SelectWhole(name);
        }
        if (c.endOnly != nullptr) {
            Get(c.endOnly)->SelectForStretch(TRUE);
            state.SelectAt(state.FindObj(Get(c.endOnly)));
        }
        const Bytes before = Stored();
        const std::vector<const CDataHeader*> places = Places();

        CKouteiDragPreview preview;
        const CKoutei* picked = Get(c.whole.front());
        CKouteiDrag drag = CKouteiDrag::Of(*picked);
        drag.startPinned = true;
        const int operation =
            c.endOnly != nullptr ? COperationState::kOpMoveFree : COperationState::kOpMove;
        ASSERT_TRUE(preview.Take(engine, picked));
        for (const int days : c.steps) {
            preview.Follow(engine, Days(days), c.rows, operation, drag);
        }
        ASSERT_TRUE(preview.IsTaken());
        EXPECT_EQ(Stored(), before) << "the chart stays as it is";
        EXPECT_EQ(Places(), places);
        ASSERT_NE(preview.GetPicked(), nullptr);
        EXPECT_TRUE(preview.GetPicked()->GetSeqNumber() == picked->GetSeqNumber());
        // What the preview shows, by name: the copies of the selected processes and of those
        // the drop pushes.
        std::map<std::string, Bytes> shown;
        for (POSITION pos = preview.GetObjects().GetHeadPosition(); pos != nullptr;) {
            const CKoutei* copy = AsKoutei(preview.GetObjects().GetNext(pos));
            ASSERT_NE(copy, nullptr);
            shown[names.at(test::NumberKey(copy->GetSeqNumber()))] =
                test::Store(*const_cast<CKoutei*>(copy), chart);
        }
        std::vector<std::string> pushed;
        for (const CKouteiDragOutcome::Pushed& p : preview.GetPushed()) {
            ASSERT_NE(p.result, nullptr);
            const std::string name = names.at(test::NumberKey(p.result->GetSeqNumber()));
            pushed.push_back(name);
            shown[name] = test::Store(*const_cast<CKoutei*>(p.result), chart);
        }
        EXPECT_EQ(pushed, std::vector<std::string>(c.pushed.begin(), c.pushed.end()));
        const CChartPos frame = preview.GetExtent(engine);

        engine.DragKoutei(Days(c.steps.back()), c.rows, operation, drag);
        for (const KouteiPlan& p : c.plans) {
            SCOPED_TRACE(p.name);
            CKoutei* process = Get(p.name);
            const auto copy = shown.find(p.name);
            if (copy != shown.end()) {
                EXPECT_EQ(test::Store(*process, chart), copy->second) << "the drop gives the copy";
            }
        }
        const CChartPos extent = ListExtent(state.GetSelList());
        EXPECT_EQ(frame.GetStartDate(), extent.GetStartDate());
        EXPECT_EQ(frame.GetEndDate(), extent.GetEndDate());
        EXPECT_EQ(frame.GetStartRow(), extent.GetStartRow());
        EXPECT_EQ(frame.GetEndRow(), extent.GetEndRow());
        EXPECT_NE(Stored(), before) << "the move itself changes the chart";

        preview.Clear();
        EXPECT_FALSE(preview.IsTaken());
        EXPECT_TRUE(preview.GetObjects().IsEmpty());
        EXPECT_EQ(preview.GetPicked(), nullptr);
    }
}

// The drop puts each dragged process's copy where the selection had it, in its order: the
// selected objects that are no processes (an event) first, as they were, then the processes in
// the order they were selected, wherever the event stood; where that is the order the selection
// had, the undo brings back the lists as they were.
TEST_F(KouteiDragPreviewTest, TheDropKeepsTheSelectionInOrder) {
    constexpr const char* kEvent = "event";
    struct Case {
        const char* name;
        std::vector<const char*> selected; // in this order; kEvent: an event
        std::vector<const char*> after;
    };
    const Case cases[] = {
        {"everything, in the order of the list", {"A", "B", "C"}, {"A", "B", "C"}},
        {"in another order", {"C", "A", "B"}, {"C", "A", "B"}},
        {"an event first", {kEvent, "A", "B", "C"}, {kEvent, "A", "B", "C"}},
        {"an event last", {"A", "B", "C", kEvent}, {kEvent, "A", "B", "C"}},
        {"an event between", {"A", "B", kEvent, "C"}, {kEvent, "A", "B", "C"}},
        {"one process, then an event", {"B", kEvent}, {kEvent, "B"}},
    };
    const auto selection = [this] {
        std::vector<std::string> out;
        for (POSITION pos = state.GetHeadSelPosition(); pos != nullptr;) {
            const CKoutei* process = AsKoutei(state.GetNextSel(pos));
            out.push_back(process != nullptr ? names.at(test::NumberKey(process->GetSeqNumber()))
                                             : kEvent);
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.UnselectAll(FALSE);
        while (state.GetObjCount() > 0) {
            delete state.GetObjList().RemoveHead();
        }
        AddAll({{"A", 1, 3, 1, 1}, {"B", 4, 6, 2, 2}, {"C", 7, 9, 3, 3}});
        for (const char* name : c.selected) {
            if (std::string(name) == kEvent) {
                std::unique_ptr<CEvent> event(
                    AsEvent(state.CreateObjectByKind(kTypeEvent, kKindEvent).release()));
                event->SetLayer(static_cast<WORD>(state.GetCurrentLayer()));
                event->SetStartDate(test::ChartDay(2));
                event->SetStartRow(5);
                event->Select();
                state.AddSel(event.release());
            } else {
                SelectWhole(name);
            }
        }
        const Bytes before = Stored();
        const std::vector<const CDataHeader*> places = Places();
        const CKoutei* picked = Get("B");
        CKouteiDrag drag = CKouteiDrag::Of(*picked);
        drag.startPinned = true;

        engine.DragKoutei(Days(2), 0, COperationState::kOpMove, drag);
        EXPECT_EQ(selection(), std::vector<std::string>(c.after.begin(), c.after.end()));
        EXPECT_EQ(Get("B")->GetStartTime(), picked->GetStartTime() + Days(2))
            << "the drop moved the processes";

        ASSERT_EQ(state.GetUndoHistory().Undo(), 1);
        EXPECT_EQ(selection(), std::vector<std::string>(c.selected.begin(), c.selected.end()));
        EXPECT_EQ(Stored(), before);
        EXPECT_EQ(Places(), places);
        ASSERT_EQ(state.GetUndoHistory().Redo(), 1);
        EXPECT_EQ(selection(), std::vector<std::string>(c.after.begin(), c.after.end()));
    }
}

// What of a process is still selected or marked: its own word, a part's, its pivot mark, a part
// drag, node numbers on a process that is no relation line. Empty when nothing is.
std::string LeftSelected(const CKoutei& process) {
    std::string left;
    const auto note = [&left](bool set, const char* what) {
        if (set) {
            left += left.empty() ? what : std::string(", ") + what;
        }
    };
    note(process.IsSelected() != 0, "process");
    note(process.IsLinesSelected() != 0, "line");
    note(process.IsStartLandSelected() != 0, "start node");
    note(process.IsEndLandSelected() != 0, "end node");
    note(process.CountSelectedYogo() != 0, "terms");
    note(process.GetShigen()->IsSelected() != 0, "resource");
    note(process.GetAdjustMark() != 0, "pivot mark");
    note(process.GetPartDrag() != 0, "part drag");
    note(process.IsRelationLine() == 0 &&
             (!process.GetStartLandNo().IsNull() || !process.GetEndLandNo().IsNull()),
         "node numbers");
    return left;
}

// A drop that moves relation lines ends with everything deselected, the parts of every process
// as well: the drop reads the copies' parts no more, as the check deselected them before it put
// them in (a selection of up to 32 objects leaves it one by one, a larger one in one walk).
TEST_F(KouteiDragPreviewTest, ADropWithRelationLinesLeavesNothingOfAProcessSelected) {
    struct Case {
        const char* name;
        int processes; // in a chain, each joined to the next by a relation line
    };
    const Case cases[] = {
        {"a short chain, left one by one", 3},
        {"a chain longer than is left one by one", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.UnselectAll(FALSE);
        while (state.GetObjCount() > 0) {
            delete state.GetObjList().RemoveHead();
        }
        std::vector<std::string> all;
        for (int i = 0; i < c.processes; ++i) {
            const std::string name = "P" + std::to_string(i);
            Add({name, 5 * i, 5 * i + 3, 1 + i % 2, 1 + i % 2});
            all.push_back(name);
            if (i > 0) {
                const std::string line = "R" + std::to_string(i);
                AddRelation({line, 5 * i - 2, 5 * i, 1, 1}, all[all.size() - 2], name);
                all.push_back(line);
            }
        }
        ASSERT_EQ(engine.GetKouteiChains().PropagateKankei(), KouteiRefusal::kNone);
        state.GetUndoHistory().Forget();
        const std::vector<const CDataHeader*> places = Places();
        ASSERT_EQ(state.GetSelection().SelectAll(1), 2 * c.processes - 1);
        // Parts a selection may carry beside the line and nodes.
        Get("P0")->GetShigen()->Select();
        Get("P1")->SetAdjustMark(1);

        CKouteiDragPreview preview;
        const CKoutei* picked = Get("P0");
        CKouteiDrag drag = CKouteiDrag::Of(*picked);
        drag.startPinned = true;
        ASSERT_TRUE(preview.Take(engine, picked));
        preview.Follow(engine, Days(1), 0, COperationState::kOpMove, drag);
        ASSERT_TRUE(preview.Drop(engine, Days(1), 0, COperationState::kOpMove, drag));

        EXPECT_EQ(state.GetSelCount(), 0);
        for (const std::string& name : all) {
            const CKoutei* process = Get(name);
            ASSERT_NE(process, nullptr) << name;
            EXPECT_EQ(LeftSelected(*process), "") << name;
        }
        EXPECT_EQ(Get("P0")->GetStartTime(), test::ChartDay(1)) << "the drop moved the chain";
        EXPECT_EQ(Places().size(), places.size());
        // The undo gives the processes back in the places they have in the drawing order (the
        // check's deselect stays, as every undo of it leaves them unselected).
        ASSERT_EQ(state.GetUndoHistory().Undo(), 1);
        EXPECT_EQ(Get("P0")->GetStartTime(), test::ChartDay(0));
        EXPECT_EQ(Places(), places);
    }
}

} // namespace
} // namespace tembra
