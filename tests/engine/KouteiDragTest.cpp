// The end of a process drag on the chart (DragKoutei): the selected parts move by the drag;
// moved later on their rows, the ends push what hangs on them along its links, spare days taking
// the push first, in one undo step; earlier, into another row or as a copy, nothing else moves.
// The drops that meet relation lines, to the refusal the document tells the user:
// tests/document/DocKouteiRelationDropTest.cpp.
#include "model/KouteiDrag.h"
#include "ProcessChainFixture.h"
#include "document/state/DocumentState.h"
#include "engine/KouteiEngine.h"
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
using test::KouteiPlan;
using test::ProcessChainFixture;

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

class DragTest : public ProcessChainFixture, public testing::WithParamInterface<DragCase> {};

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
    const int selected = state.GetSelCount();

    engine.DragKoutei(Days(c.days), c.rows, c.operation, reference);
    for (const DragExpected& e : c.after) {
        const CKoutei* process = Get(e.name);
        EXPECT_EQ(process->GetStartTime(), ChartDay(e.startDay)) << e.name;
        EXPECT_EQ(process->GetEndTime(), ChartDay(e.endDay)) << e.name;
        EXPECT_EQ(process->GetSpareDays(), Days(e.spareDays)) << e.name;
        EXPECT_EQ(process->GetStartRow(), e.startRow) << e.name;
        EXPECT_EQ(CDocumentState::GetMark(process), 0) << e.name;
    }
    if (c.operation != kCopy) {
        EXPECT_EQ(state.GetSelCount(), selected) << "the selection is what was dragged";
    }
    EXPECT_FALSE(state.GetUndoHistory().IsSuspended());

    // One undo gives every date back.
    ASSERT_EQ(state.GetUndoHistory().Undo(), 1);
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

TEST_F(ProcessChainFixture, ACopyDraggedLaterLeavesTheChainWhereItIs) {
    AddAll(Chain());
    SelectWhole("A");
    const CKoutei* a = Get("A");
    CKouteiDrag reference = CKouteiDrag::Of(*a);
    reference.startPinned = true;
    engine.DragKoutei(Days(3), 0, kCopy, reference);
    EXPECT_EQ(Get("A")->GetStartTime(), ChartDay(0)) << "the original stays";
    EXPECT_EQ(Get("B")->GetStartTime(), ChartDay(5));
    EXPECT_EQ(Get("C")->GetStartTime(), ChartDay(10));
    EXPECT_EQ(state.GetObjCount() + state.GetSelCount(), 4);
}

// A relation line hangs on the end of A, which is shorter than the drag: A's end moves ahead of
// its start, so A is never turned inside out on the way, and keeps its days.
TEST_F(ProcessChainFixture, AProcessShorterThanTheDragWithARelationLineOnItsEndKeepsItsDays) {
    AddAll({{"A", 0, 2, 1, 1}, {"C", 10, 12, 2, 2}, {"R", 2, 10, 1, 2, 8}});
    CKoutei* line = Get("R");
    line->SetRelationLine(1);
    line->SetStartLandNo(Get("A")->GetSeqNumber().GetHigh(), Get("A")->GetSeqNumber().GetLow());
    line->SetEndLandNo(Get("C")->GetSeqNumber().GetHigh(), Get("C")->GetSeqNumber().GetLow());
    SelectWhole("A");
    const CKoutei* a = Get("A");
    CKouteiDrag reference = CKouteiDrag::Of(*a);
    reference.startPinned = true;

    engine.DragKoutei(Days(3), 0, kMove, reference);
    ASSERT_NE(Get("A"), nullptr);
    EXPECT_EQ(Get("A")->GetStartTime(), ChartDay(3));
    EXPECT_EQ(Get("A")->GetEndTime(), ChartDay(5));
    EXPECT_EQ(Get("C")->GetStartTime(), ChartDay(10)) << "the line's spare days take the push";

    ASSERT_EQ(state.GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Get("A")->GetStartTime(), ChartDay(0));
    EXPECT_EQ(Get("A")->GetEndTime(), ChartDay(2));
}

} // namespace
} // namespace tembra

namespace tembra {
namespace {

using test::ChartDay;
using test::Days;
using test::HeldParts;
using test::KouteiPlan;
using test::ProcessChainFixture;
using test::Where;

// ---- Drops that once went wrong -------------------------------------------------------------
//
// Each row: a chart on row 1, what the drag holds of each selected process ("S" its start node,
// "L" its line, "E" its end node), the drag (by the start of the first held process), and where
// the drop leaves every process. A drop is one undo step: the undo gives back the chart's bytes,
// the redo the dropped ones.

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

class DropTest : public ProcessChainFixture, public testing::WithParamInterface<DropCase> {
protected:
    test::Bytes Stored() { return test::StoredLists(chart.GetState(), chart); }
    void SelectParts(const std::vector<HeldParts>& held) {
        for (const HeldParts& h : held) {
            ProcessChainFixture::SelectParts(h.name, h.parts);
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

    engine.DragKoutei(Days(c.days), 0, c.operation, drag);
    for (const Where& w : c.after) {
        const CKoutei* process = Get(w.name);
        ASSERT_NE(process, nullptr) << w.name;
        EXPECT_EQ(process->GetStartTime(), ChartDay(w.startDay)) << w.name;
        EXPECT_EQ(process->GetEndTime(), ChartDay(w.endDay)) << w.name;
        EXPECT_EQ(process->GetSpareDays(), Days(w.spareDays)) << w.name;
    }
    const test::Bytes dropped = Stored();

    ASSERT_EQ(state.GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Stored(), before) << "the undo gives back every byte";
    ASSERT_EQ(state.GetUndoHistory().Redo(), 1);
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

} // namespace
} // namespace tembra
