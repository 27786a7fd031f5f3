// The end of a process drag in the document (DragKoutei): the selected parts move by the drag;
// moved later on their rows, the ends push what hangs on them along its links, spare days taking
// the push first, in one undo step; earlier, into another row or as a copy, nothing else moves.
#include "DocCommandDriver.h"
#include "KouteiChainFixture.h"
#include "document/DocProcessEngine.h"
#include "document/menus/CommandIds.h"
#include "document/state/ChartSelection.h"
#include "engine/KouteiDragPreview.h"
#include "engine/KouteiEngine.h"
#include "model/KouteiDrag.h"
#include "model/KouteiRefusal.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::ChartDay;
using test::Days;
using test::KouteiChainFixture;
using test::KouteiPlan;

struct DragExpected {
    std::string name;
    int startDay;
    int endDay;
    int spareDays;
    int startRow = 1;
};

// What the drag holds of A: the whole process, or one of its nodes (with its line).
enum class DragHeld { Whole, StartNode, EndNode, WholeWithB };

struct DragCase {
    const char* name;
    std::vector<KouteiPlan> chart;
    DragHeld held;
    int days;
    int rows;
    int operation;
    std::vector<DragExpected> after;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class DragTest : public KouteiChainFixture, public testing::WithParamInterface<DragCase> {};

constexpr int kMove = COperationState::kOpMove;
constexpr int kMoveFree = COperationState::kOpMoveFree;
constexpr int kCopy = COperationState::kOpCopy;

// A, then B and C after it on row 1.
std::vector<KouteiPlan> Chain(int spareA = 0, int spareB = 0) {
    return {{"A", 0, 5, 1, 1, spareA}, {"B", 5, 10, 1, 1, spareB}, {"C", 10, 15, 1, 1}};
}

TEST_P(DragTest, TheSelectionMovesAndWhatHangsOnItsMovedEndsFollows) {
    const DragCase& c = GetParam();
    AddAll(c.chart);
    SelectWhole("A");
    CKoutei* a = Get("A");
    if (c.held == DragHeld::StartNode) {
        a->DeselectEndLand();
    } else if (c.held == DragHeld::EndNode) {
        a->DeselectStartLand();
    } else if (c.held == DragHeld::WholeWithB) {
        SelectWhole("B");
    }
    // The drag record: the process taken and which of its nodes the pointer carries.
    CKouteiDrag reference = CKouteiDrag::Of(*a);
    (c.held == DragHeld::EndNode ? reference.endPinned : reference.startPinned) = true;
    std::vector<std::pair<std::string, std::pair<CTime, CTime>>> before;
    for (const KouteiPlan& plan : c.chart) {
        before.push_back(
            {plan.name, {Get(plan.name)->GetStartTime(), Get(plan.name)->GetEndTime()}});
    }
    const int selected = doc.GetState().GetSelCount();

    doc.GetProcessEngine().DragKoutei(Days(c.days), c.rows, c.operation, reference);
    for (const DragExpected& e : c.after) {
        const CKoutei* process = Get(e.name);
        EXPECT_EQ(process->GetStartTime(), ChartDay(e.startDay)) << e.name;
        EXPECT_EQ(process->GetEndTime(), ChartDay(e.endDay)) << e.name;
        EXPECT_EQ(process->GetSpareDays(), Days(e.spareDays)) << e.name;
        EXPECT_EQ(process->GetStartRow(), e.startRow) << e.name;
        EXPECT_EQ(CDocumentState::GetMark(process), 0) << e.name;
    }
    if (c.operation != kCopy) {
        EXPECT_EQ(doc.GetState().GetSelCount(), selected) << "the selection is what was dragged";
    }
    EXPECT_FALSE(doc.GetState().GetUndoHistory().IsSuspended());

    // One undo gives every date back.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    for (const auto& [name, dates] : before) {
        EXPECT_EQ(Get(name)->GetStartTime(), dates.first) << name;
        EXPECT_EQ(Get(name)->GetEndTime(), dates.second) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragTest,
    testing::Values(DragCase{"later_pushes_the_chain",
                             Chain(),
                             DragHeld::Whole,
                             3,
                             0,
                             kMove,
                             {{"A", 3, 8, 0}, {"B", 8, 13, 0}, {"C", 13, 18, 0}}},
                    // B's two spare days take two days of the push; the third moves B's end and C.
                    DragCase{"spare_days_take_the_push_first",
                             Chain(0, 2),
                             DragHeld::Whole,
                             3,
                             0,
                             kMove,
                             {{"A", 3, 8, 0}, {"B", 8, 11, 0}, {"C", 11, 16, 0}}},
                    DragCase{"spare_days_beyond_the_push",
                             Chain(0, 5),
                             DragHeld::Whole,
                             3,
                             0,
                             kMove,
                             {{"A", 3, 8, 0}, {"B", 8, 10, 2}, {"C", 10, 15, 0}}},
                    // A's own spare days move with it: its end moves by the whole drag.
                    DragCase{"the_dragged_process_keeps_its_spare_days",
                             Chain(2, 0),
                             DragHeld::Whole,
                             3,
                             0,
                             kMove,
                             {{"A", 3, 8, 2}, {"B", 8, 13, 0}, {"C", 13, 18, 0}}},
                    DragCase{"earlier_leaves_the_successors",
                             Chain(),
                             DragHeld::Whole,
                             -3,
                             0,
                             kMove,
                             {{"A", -3, 2, 0}, {"B", 5, 10, 0}, {"C", 10, 15, 0}}},
                    DragCase{"into_another_row_leaves_them",
                             Chain(),
                             DragHeld::Whole,
                             3,
                             1,
                             kMove,
                             {{"A", 3, 8, 0, 2}, {"B", 5, 10, 0}, {"C", 10, 15, 0}}},
                    DragCase{"a_lengthened_end_pushes",
                             Chain(),
                             DragHeld::EndNode,
                             3,
                             0,
                             kMoveFree,
                             {{"A", 0, 8, 0}, {"B", 8, 13, 0}, {"C", 13, 18, 0}}},
                    DragCase{"a_moved_start_pushes_nothing",
                             Chain(),
                             DragHeld::StartNode,
                             3,
                             0,
                             kMoveFree,
                             {{"A", 3, 5, 0}, {"B", 5, 10, 0}, {"C", 10, 15, 0}}},
                    // G ends where B starts (from row 3): its end stays on that node, its spare
                    // days take the gap.
                    DragCase{"a_process_ending_at_a_pushed_start_keeps_its_end_there",
                             {{"A", 0, 5, 1, 1}, {"B", 5, 10, 1, 1}, {"G", 2, 5, 3, 1}},
                             DragHeld::Whole,
                             3,
                             0,
                             kMove,
                             {{"A", 3, 8, 0}, {"B", 8, 13, 0}, {"G", 2, 8, 3, 3}}},
                    // B is dragged too: it moves once, and pushes C.
                    DragCase{"a_selected_successor_moves_once",
                             Chain(),
                             DragHeld::WholeWithB,
                             3,
                             0,
                             kMove,
                             {{"A", 3, 8, 0}, {"B", 8, 13, 0}, {"C", 13, 18, 0}}},
                    // U is not linked: it stays.
                    DragCase{"what_is_not_linked_stays",
                             {{"A", 0, 5, 1, 1}, {"U", 6, 10, 1, 1}, {"V", 5, 10, 2, 2}},
                             DragHeld::Whole,
                             3,
                             0,
                             kMove,
                             {{"A", 3, 8, 0}, {"U", 6, 10, 0}, {"V", 5, 10, 0, 2}}}),
    [](const testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST_F(KouteiChainFixture, ACopyDraggedLaterLeavesTheChainWhereItIs) {
    AddAll(Chain());
    SelectWhole("A");
    const CKoutei* a = Get("A");
    CKouteiDrag reference = CKouteiDrag::Of(*a);
    reference.startPinned = true;
    doc.GetProcessEngine().DragKoutei(Days(3), 0, kCopy, reference);
    EXPECT_EQ(Get("A")->GetStartTime(), ChartDay(0)) << "the original stays";
    EXPECT_EQ(Get("B")->GetStartTime(), ChartDay(5));
    EXPECT_EQ(Get("C")->GetStartTime(), ChartDay(10));
    EXPECT_EQ(doc.GetState().GetObjCount() + doc.GetState().GetSelCount(), 4);
}

// A relation line hangs on the end of A, which is shorter than the drag: A's end moves ahead of
// its start, so A is never turned inside out on the way, and keeps its days.
TEST_F(KouteiChainFixture, AProcessShorterThanTheDragWithARelationLineOnItsEndKeepsItsDays) {
    AddAll({{"A", 0, 2, 1, 1}, {"C", 10, 12, 2, 2}, {"R", 2, 10, 1, 2, 8}});
    CKoutei* line = Get("R");
    line->SetRelationLine(1);
    line->SetStartLandNo(Get("A")->GetSeqNumber().GetHigh(), Get("A")->GetSeqNumber().GetLow());
    line->SetEndLandNo(Get("C")->GetSeqNumber().GetHigh(), Get("C")->GetSeqNumber().GetLow());
    SelectWhole("A");
    const CKoutei* a = Get("A");
    CKouteiDrag reference = CKouteiDrag::Of(*a);
    reference.startPinned = true;

    doc.GetProcessEngine().DragKoutei(Days(3), 0, kMove, reference);
    ASSERT_NE(Get("A"), nullptr);
    EXPECT_EQ(Get("A")->GetStartTime(), ChartDay(3));
    EXPECT_EQ(Get("A")->GetEndTime(), ChartDay(5));
    EXPECT_EQ(Get("C")->GetStartTime(), ChartDay(10)) << "the line's spare days take the push";

    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Get("A")->GetStartTime(), ChartDay(0));
    EXPECT_EQ(Get("A")->GetEndTime(), ChartDay(2));
}

} // namespace
} // namespace tembra

namespace tembra {
namespace {

using test::ChartDay;
using test::Days;
using test::KouteiChainFixture;
using test::KouteiPlan;

// ---- Drops that once went wrong -------------------------------------------------------------
//
// Each row: a chart on row 1, what the drag holds of each selected process ("S" its start node,
// "L" its line, "E" its end node), the drag (by the start of the first held process), and where
// the drop leaves every process. A drop is one undo step: the undo gives back the chart's bytes,
// the redo the dropped ones.

struct HeldParts {
    const char* name;
    const char* parts;
};

struct Where {
    const char* name;
    int startDay;
    int endDay;
    int spareDays;
};

struct DropCase {
    const char* name;
    std::vector<KouteiPlan> chart;
    std::vector<HeldParts> held;
    int days;
    int operation;
    std::vector<Where> after;
};

void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

// Both lists of the chart in their order, selection included.
test::Bytes StoredLists(CTembraDoc& doc) {
    test::Bytes all;
    for (const ObList<CDataHeader>* list :
         {&doc.GetState().GetObjList(), &doc.GetState().GetSelList()}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            const test::Bytes record = test::Store(*list->GetNext(pos), doc);
            all.insert(all.end(), record.begin(), record.end());
        }
        all.push_back(0xFF);
    }
    return all;
}

class DropTest : public KouteiChainFixture, public testing::WithParamInterface<DropCase> {
protected:
    test::Bytes Stored() { return StoredLists(doc); }
    void SelectParts(const std::vector<HeldParts>& held) {
        for (const HeldParts& h : held) {
            KouteiChainFixture::SelectParts(h.name, h.parts);
        }
    }
};

KouteiPlan Plan(const char* name, int start, int end, int spare = 0) {
    return {name, start, end, 1, 1, spare};
}

TEST_P(DropTest, TheDropLeavesTheChartAsTheDragShowsItAndUndoGivesItBack) {
    const DropCase& c = GetParam();
    AddAll(c.chart);
    SelectParts(c.held);
    CKouteiDrag drag = CKouteiDrag::Of(*Get(c.held.front().name));
    drag.startPinned = true;
    const test::Bytes before = Stored();

    doc.GetProcessEngine().DragKoutei(Days(c.days), 0, c.operation, drag);
    for (const Where& w : c.after) {
        const CKoutei* process = Get(w.name);
        ASSERT_NE(process, nullptr) << w.name;
        EXPECT_EQ(process->GetStartTime(), ChartDay(w.startDay)) << w.name;
        EXPECT_EQ(process->GetEndTime(), ChartDay(w.endDay)) << w.name;
        EXPECT_EQ(process->GetSpareDays(), Days(w.spareDays)) << w.name;
    }
    const test::Bytes dropped = Stored();

    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Stored(), before) << "the undo gives back every byte";
    ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
    EXPECT_EQ(Stored(), dropped) << "the redo gives the drop again";
}

constexpr int kDropMove = COperationState::kOpMove;
constexpr int kDropMoveFree = COperationState::kOpMoveFree;

INSTANTIATE_TEST_SUITE_P(
    Rows, DropTest,
    testing::Values(
        // B pushes C and, through it, reaches D, which is dragged itself and pushes E.
        DropCase{"two_pushing_ends_in_one_chain",
                 {Plan("A", 4, 9, 1), Plan("B", 9, 19), Plan("C", 19, 22), Plan("D", 22, 23, 1),
                  Plan("E", 23, 28)},
                 {{"A", "SLE"}, {"B", "LE"}, {"D", "SLE"}},
                 12,
                 kDropMoveFree,
                 {{"A", 16, 21, 1},
                  {"B", 9, 31, 0},
                  {"C", 31, 34, 0},
                  {"D", 34, 35, 1},
                  {"E", 35, 40, 0}}},
        DropCase{"a_pushing_process_keeps_its_spare_days_through_undo",
                 {Plan("A", 5, 10, 2), Plan("B", 10, 14)},
                 {{"A", "SLE"}},
                 3,
                 kDropMove,
                 {{"A", 8, 13, 2}, {"B", 13, 17, 0}}},
        DropCase{"a_second_pushing_process_keeps_its_spare_days",
                 {Plan("A", 0, 3), Plan("X", 3, 6), Plan("B", 10, 14, 1), Plan("Y", 14, 18)},
                 {{"A", "SLE"}, {"B", "SLE"}},
                 2,
                 kDropMove,
                 {{"A", 2, 5, 0}, {"X", 5, 8, 0}, {"B", 12, 16, 1}, {"Y", 16, 20, 0}}},
        // B hangs on X, which A pushes, and pushes Y itself: the push from A stops at B, which
        // the drag moves, so that B does not spend its spare day on it.
        DropCase{"a_pushing_process_on_the_chain_of_another_keeps_its_spare_days",
                 {Plan("A", 0, 3), Plan("X", 3, 6), Plan("B", 6, 10, 1), Plan("Y", 10, 14)},
                 {{"A", "SLE"}, {"B", "SLE"}},
                 2,
                 kDropMove,
                 {{"A", 2, 5, 0}, {"X", 5, 8, 0}, {"B", 8, 12, 1}, {"Y", 12, 16, 0}}},
        // P's two spare days are all it has: the push shrinks it to nothing, and it stays so
        // (only what the drag holds may vanish).
        DropCase{"a_process_the_push_shrinks_to_nothing_stays",
                 {Plan("A", 0, 3), Plan("P", 3, 5, 2)},
                 {{"A", "SLE"}},
                 2,
                 kDropMove,
                 {{"A", 2, 5, 0}, {"P", 5, 5, 0}}},
        // C hangs on B, which A pushes: C moves once, by the drag, and B stays joined to it.
        DropCase{"a_dragged_process_hanging_on_a_pushed_one_moves_once",
                 {Plan("A", 0, 3), Plan("B", 3, 13), Plan("C", 13, 20)},
                 {{"A", "SLE"}, {"C", "SLE"}},
                 1,
                 kDropMove,
                 {{"A", 1, 4, 0}, {"B", 4, 14, 0}, {"C", 14, 21, 0}}}),
    [](const testing::TestParamInfo<DropCase>& info) { return info.param.name; });

// ---- Drops that meet relation lines ------------------------------------------------------------
//
// Each row: a chart of processes on their rows and relation lines (関連線) between them, drawn
// where the relation-line check draws them; what the drag holds of each selected process; the
// drag (by the first held process's start node when it holds it, else its end node). The
// feedback worked out for the drag is what the drop gives, process by process, and no process or
// line vanishes; or the feedback shows the drop refused, and the drop says so (5039) and leaves
// the chart and the step before it to undo as they were. A drop is one undo step.

struct LinePlan {
    const char* name;
    const char* from;
    const char* to;
};

struct RelationDropCase {
    const char* name;
    std::vector<KouteiPlan> chart;
    std::vector<LinePlan> lines;
    std::vector<HeldParts> held;
    int days;
    int operation;
    bool refused;
    std::vector<Where> after;
};

void PrintTo(const RelationDropCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr UINT kRelationContradiction = 5039;

class RelationDropTest : public KouteiChainFixture,
                         public testing::WithParamInterface<RelationDropCase> {
protected:
    // The chart of the row, its lines drawn by the check, and an edit of its own before the
    // drag, which a drop that records nothing leaves to be undone: the first process replaced
    // by a copy of itself.
    void Draw(const RelationDropCase& c) {
        AddAll(c.chart);
        for (const LinePlan& line : c.lines) {
            AddRelation({line.name, 0, 1, 1, 1}, line.from, line.to);
        }
        ASSERT_EQ(doc.GetProcessEngine().GetKouteiChains().PropagateKankei(), KouteiRefusal::kNone);
        doc.GetState().GetUndoHistory().Forget();
        InStep([&] {
            CKoutei* first = Get(c.chart.front().name);
            doc.GetState().ReplaceObjAt(
                doc.GetState().FindObj(first),
                doc.GetState().CopyKoutei(first, KeepNumber::Yes).release());
        });
        ASSERT_EQ(doc.GetState().GetUndoHistory().GetUndoList().size(), 1u);
        stepBefore = doc.GetState().GetUndoHistory().GetUndoList().front().GetOld();
    }
    bool HistoryAsBefore() const {
        const CUndoHistory& history = doc.GetState().GetUndoHistory();
        return history.GetUndoList().size() == 1 &&
               history.GetUndoList().front().GetOld() == stepBefore &&
               history.GetRedoList().empty();
    }
    // Every process by name as a save writes it: deselected.
    std::map<std::string, test::Bytes> Saved(const RelationDropCase& c) {
        std::map<std::string, test::Bytes> all;
        for (const std::string& name : Names(c)) {
            std::unique_ptr<CKoutei> copy = doc.GetState().CopyKoutei(Get(name), KeepNumber::Yes);
            CChartSelection::DeselectParts(*copy);
            copy->CDataHeader::Deselect();
            all[name] = test::Store(*copy, doc);
        }
        return all;
    }
    std::vector<std::string> Names(const RelationDropCase& c) const {
        std::vector<std::string> all;
        for (const KouteiPlan& plan : c.chart) {
            all.push_back(plan.name);
        }
        for (const LinePlan& line : c.lines) {
            all.push_back(line.name);
        }
        return all;
    }

    const CObject* stepBefore = nullptr;
};

TEST_P(RelationDropTest, TheDropIsWhatItsFeedbackShowedAndNothingVanishes) {
    const RelationDropCase& c = GetParam();
    Draw(c);
    for (const HeldParts& held : c.held) {
        SelectParts(held.name, held.parts);
    }
    const CKoutei* taken = Get(c.held.front().name);
    CKouteiDrag drag = CKouteiDrag::Of(*taken);
    (taken->IsStartLandSelected() != 0 ? drag.startPinned : drag.endPinned) = true;
    const test::Bytes before = StoredLists(doc);
    const std::map<std::string, test::Bytes> saved = Saved(c);

    // The feedback at the last step of the drag: each process as the drop leaves it.
    CKouteiDragPreview preview;
    ASSERT_TRUE(preview.Take(doc.GetProcessEngine(), taken));
    preview.Follow(doc.GetProcessEngine(), Days(c.days), 0, c.operation, drag);
    EXPECT_EQ(preview.IsRefused(), c.refused) << "the feedback shows the drop refused";
    std::map<std::string, test::Bytes> shown;
    for (const std::string& name : c.refused ? std::vector<std::string>() : Names(c)) {
        const CKoutei* process = Get(name);
        ASSERT_NE(process, nullptr) << name;
        const CKoutei* copy = preview.GetCopyOf(process);
        for (const CKouteiDragOutcome::Pushed& pushed : preview.GetPushed()) {
            if (pushed.original == process) {
                ASSERT_NE(pushed.result, nullptr) << name << " is shown deleted";
                copy = pushed.result;
            }
        }
        shown[name] = test::Store(*const_cast<CKoutei*>(copy != nullptr ? copy : process), doc);
    }
    ASSERT_EQ(StoredLists(doc), before) << "the feedback does not touch the chart";
    preview.Clear();

    // The engine answers; its caller tells the user (the gesture's drop does so).
    const KouteiRefusal refusal =
        doc.GetProcessEngine().DragKoutei(Days(c.days), 0, c.operation, drag);
    EXPECT_TRUE(ui->MessageBoxes().empty()) << "the engine tells the user nothing itself";
    EXPECT_EQ(TellKouteiRefusal(refusal), c.refused);
    if (c.refused) {
        ASSERT_EQ(ui->MessageBoxes().size(), 1u);
        EXPECT_EQ(ui->MessageBoxes()[0].stringId, kRelationContradiction);
        EXPECT_EQ(StoredLists(doc), before) << "the refused drop changes nothing";
        EXPECT_TRUE(HistoryAsBefore()) << "and records nothing";
        return;
    }
    EXPECT_TRUE(ui->MessageBoxes().empty());
    EXPECT_EQ(doc.GetState().GetSelCount(), 0) << "the check leaves nothing selected";
    for (const std::string& name : Names(c)) {
        CKoutei* process = Get(name);
        ASSERT_NE(process, nullptr) << name << " is still there";
        EXPECT_EQ(test::Store(*process, doc), shown.at(name)) << name << " is as shown";
        // Nor any part of a process (the drop takes the check's word for the copies' parts).
        EXPECT_EQ(process->IsSelected() + process->IsLinesSelected() +
                      process->IsStartLandSelected() + process->IsEndLandSelected(),
                  0)
            << name;
        EXPECT_EQ(process->GetAdjustMark(), 0) << name;
        EXPECT_EQ(process->GetPartDrag(), 0) << name;
    }
    for (const Where& w : c.after) {
        const CKoutei* process = Get(w.name);
        EXPECT_EQ(process->GetStartTime(), ChartDay(w.startDay)) << w.name;
        EXPECT_EQ(process->GetEndTime(), ChartDay(w.endDay)) << w.name;
        EXPECT_EQ(process->GetSpareDays(), Days(w.spareDays)) << w.name;
    }
    const test::Bytes dropped = StoredLists(doc);
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Saved(c), saved) << "the undo gives back every byte a save writes";
    ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
    EXPECT_EQ(StoredLists(doc), dropped) << "the redo gives the drop again";
}

// A and B on row 1, the relation line R from A's end to B's start; B dragged whole earlier,
// onto A.
std::vector<KouteiPlan> Overlapping(int spareA, int spareB) {
    return {{"A", 4, 5, 1, 1, spareA}, {"B", 6, 8, 1, 1, spareB}};
}
const std::vector<LinePlan> kAToB{{"R", "A", "B"}};
// A, B and C on rows 1 to 3, R1 from A to B and R2 from B to C.
const std::vector<KouteiPlan> kThreeRows{{"A", 0, 2, 1, 1}, {"B", 5, 7, 2, 2}, {"C", 10, 12, 3, 3}};
const std::vector<LinePlan> kThroughB{{"R1", "A", "B"}, {"R2", "B", "C"}};

INSTANTIATE_TEST_SUITE_P(
    Rows, RelationDropTest,
    testing::Values(
        // R only shortens to nothing.
        RelationDropCase{"b_a_day_earlier_leaves_the_line_no_days",
                         Overlapping(0, 0),
                         kAToB,
                         {{"B", "SLE"}},
                         -1,
                         kDropMove,
                         false,
                         {{"A", 4, 5, 0}, {"B", 5, 7, 0}, {"R", 5, 5, 0}}},
        // Lengthening R back pushes B, which starts where A starts, and A's end is R's start:
        // the chain leads back to the line.
        RelationDropCase{"b_two_days_earlier_is_refused",
                         Overlapping(0, 0),
                         kAToB,
                         {{"B", "SLE"}},
                         -2,
                         kDropMove,
                         true,
                         {}},
        RelationDropCase{"b_three_days_earlier_is_refused",
                         Overlapping(0, 0),
                         kAToB,
                         {{"B", "SLE"}},
                         -3,
                         kDropMove,
                         true,
                         {}},
        // The lengthening would take A's start onto its end (A and R once went without a
        // word, and B took its spare day).
        RelationDropCase{"with_spare_days_a_would_vanish",
                         Overlapping(1, 1),
                         kAToB,
                         {{"B", "SLE"}},
                         -2,
                         kDropMove,
                         true,
                         {}},
        RelationDropCase{"with_a_spare_day_of_a_a_would_vanish",
                         Overlapping(1, 0),
                         kAToB,
                         {{"B", "SLE"}},
                         -2,
                         kDropMove,
                         true,
                         {}},
        // B's two spare days give way to the lengthening, and B would vanish.
        RelationDropCase{"with_spare_days_of_b_b_would_vanish",
                         Overlapping(0, 2),
                         kAToB,
                         {{"B", "SLE"}},
                         -3,
                         kDropMove,
                         true,
                         {}},
        // P's start pulled earlier than X's end, where R says it starts: R is lengthened back
        // and pushes P whole, as the feedback shows.
        RelationDropCase{"a_start_pulled_before_its_line_is_pushed_back_whole",
                         {{"X", 4, 14, 1, 1}, {"P", 14, 19, 2, 2}},
                         {{"R", "X", "P"}},
                         {{"P", "SL"}},
                         -5,
                         kDropMoveFree,
                         false,
                         {{"X", 4, 14, 0}, {"P", 14, 24, 0}, {"R", 14, 14, 0}}},
        // A move: C earlier than B's end, where R2 says C starts: R2 lengthened back pushes C.
        RelationDropCase{"a_move_past_a_line_is_pushed_back",
                         kThreeRows,
                         kThroughB,
                         {{"C", "SLE"}},
                         -4,
                         kDropMove,
                         false,
                         {{"C", 7, 9, 0}, {"R2", 7, 7, 0}, {"R1", 2, 5, 3}}},
        // A move later: B's end pushes R2, whose spare days give way first, then C; R1 follows
        // B's start.
        RelationDropCase{"a_move_later_pushes_through_a_line",
                         kThreeRows,
                         kThroughB,
                         {{"B", "SLE"}},
                         4,
                         kDropMove,
                         false,
                         {{"B", 9, 11, 0}, {"R2", 11, 11, 0}, {"C", 11, 13, 0}, {"R1", 2, 9, 7}}},
        // R lies on the row of the processes it joins: the push takes all its spare days and
        // leaves it of no length, and the check draws it so; it does not vanish.
        RelationDropCase{"a_line_the_push_shrinks_to_nothing_stays",
                         {{"A", 0, 3, 1, 1}, {"B", 5, 8, 1, 1}},
                         {{"R", "A", "B"}},
                         {{"A", "SLE"}},
                         2,
                         kDropMove,
                         false,
                         {{"A", 2, 5, 0}, {"B", 5, 8, 0}, {"R", 5, 5, 0}}},
        // A stretch: B's end dragged later pushes the same way; B's start stays.
        RelationDropCase{"a_stretch_pushes_through_a_line",
                         kThreeRows,
                         kThroughB,
                         {{"B", "LE"}},
                         4,
                         kDropMoveFree,
                         false,
                         {{"B", 5, 11, 0}, {"R2", 11, 11, 0}, {"C", 11, 13, 0}, {"R1", 2, 5, 3}}}),
    [](const testing::TestParamInfo<RelationDropCase>& info) { return info.param.name; });

} // namespace
} // namespace tembra
