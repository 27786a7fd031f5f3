// The process engine over a chart of its own (FakeKouteiChart), with no document: the drop of a
// drag puts in what its feedback showed, a change of days pushes its chain, and the relation-line
// check draws a line again after an edit.
#include "engine/KouteiEngine.h"
#include "FakeKouteiChart.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiDragPreview.h"
#include "model/KouteiDrag.h"
#include "model/KouteiRefusal.h"
#include "model/OperationState.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <utility>
#include <vector>

namespace tembra::test {
namespace {

using Dates = std::pair<CTime, CTime>;

class KouteiEngineTest : public testing::Test {
protected:
    // Every process of the chart by its number, with its dates.
    std::map<DWORD, Dates> ChartDates() const {
        std::map<DWORD, Dates> dates;
        for (const ObList<CDataHeader>* list : {&chart.GetObjList(), &chart.GetSelList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                if (const CKoutei* process = AsKoutei(list->GetNext(pos))) {
                    dates[process->GetSeqNumber().GetLow()] = {process->GetStartTime(),
                                                               process->GetEndTime()};
                }
            }
        }
        return dates;
    }
    void ExpectDates(int number, int startDay, int endDay) const {
        const CKoutei* process = chart.Get(number);
        ASSERT_NE(process, nullptr) << number;
        EXPECT_EQ(process->GetStartTime(), FakeChartDay(startDay)) << number;
        EXPECT_EQ(process->GetEndTime(), FakeChartDay(endDay)) << number;
    }

    FakeKouteiChart chart;
    CKouteiEngine engine{chart};
};

// ---- A drag: the feedback and the drop are one computation ----------------------------------

struct EngineDropCase {
    const char* name;
    int days;
    int rows;
    // The dates the drop leaves, by number: 1 the dragged process, 2 hanging on its end, 3 apart.
    std::map<DWORD, std::pair<int, int>> after;
};

void PrintTo(const EngineDropCase& c, std::ostream* os) {
    *os << c.name;
}

class DragDropTest : public KouteiEngineTest, public testing::WithParamInterface<EngineDropCase> {};

TEST_P(DragDropTest, TheDropPutsInWhatTheFeedbackShowedAndAnUndoTakesItBack) {
    const EngineDropCase& c = GetParam();
    chart.Add(1, 0, 5, 1, 1);
    chart.Add(2, 5, 9, 1, 1);
    chart.Add(3, 20, 25, 3, 3);
    chart.SelectWhole(1);
    const std::map<DWORD, Dates> before = ChartDates();
    CKoutei* const dragged = chart.Get(1);
    CKouteiDrag drag = CKouteiDrag::Of(*dragged);
    drag.startPinned = true;

    CKouteiDragPreview preview;
    ASSERT_TRUE(preview.Take(engine, dragged));
    preview.Follow(engine, FakeDays(c.days), c.rows, COperationState::kOpMove, drag);
    // What the feedback shows: the selection's copies and what they push.
    std::map<DWORD, Dates> shown = before;
    const ObList<CDataHeader>& objects = preview.GetObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
        if (const CKoutei* copy = AsKoutei(objects.GetNext(pos))) {
            shown[copy->GetSeqNumber().GetLow()] = {copy->GetStartTime(), copy->GetEndTime()};
        }
    }
    for (const CKouteiDragOutcome::Pushed& pushed : preview.GetPushed()) {
        ASSERT_NE(pushed.result, nullptr);
        shown[pushed.result->GetSeqNumber().GetLow()] = {pushed.result->GetStartTime(),
                                                         pushed.result->GetEndTime()};
    }
    EXPECT_EQ(ChartDates(), before) << "the feedback changed the chart";

    ASSERT_TRUE(preview.Drop(engine, FakeDays(c.days), c.rows, COperationState::kOpMove, drag));
    EXPECT_EQ(ChartDates(), shown);
    for (const auto& [number, days] : c.after) {
        ExpectDates(static_cast<int>(number), days.first, days.second);
    }
    EXPECT_EQ(chart.EditsOpened(), 1);
    EXPECT_EQ(chart.OpenEdits(), 0);

    chart.TakeBackEdit();
    EXPECT_EQ(ChartDates(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragDropTest,
    testing::Values(
        // Later on its rows: its end pushes the process hanging on it.
        EngineDropCase{
            "later_pushes_what_hangs_on_its_end", 3, 0, {{1, {3, 8}}, {2, {8, 12}}, {3, {20, 25}}}},
        // Earlier: nothing is pushed; the successor stays.
        EngineDropCase{"earlier_pushes_nothing", -2, 0, {{1, {-2, 3}}, {2, {5, 9}}, {3, {20, 25}}}},
        // To other rows: the process alone moves.
        EngineDropCase{
            "to_other_rows_pushes_nothing", 3, 2, {{1, {3, 8}}, {2, {5, 9}}, {3, {20, 25}}}}),
    [](const testing::TestParamInfo<EngineDropCase>& info) { return info.param.name; });

// A drop the feedback did not work out (another offset) is not put in; the engine's own drop
// works it out anew, as the position dialog's drop does.
TEST_F(KouteiEngineTest, ADropForAnotherStepIsWorkedOutAnew) {
    chart.Add(1, 0, 5, 1, 1);
    chart.Add(2, 5, 9, 1, 1);
    chart.SelectWhole(1);
    CKoutei* const dragged = chart.Get(1);
    CKouteiDrag drag = CKouteiDrag::Of(*dragged);
    drag.startPinned = true;
    CKouteiDragPreview preview;
    ASSERT_TRUE(preview.Take(engine, dragged));
    preview.Follow(engine, FakeDays(2), 0, COperationState::kOpMove, drag);
    EXPECT_FALSE(preview.Drop(engine, FakeDays(4), 0, COperationState::kOpMove, drag));
    EXPECT_EQ(chart.EditsOpened(), 0);

    engine.DragKoutei(FakeDays(4), 0, COperationState::kOpMove, drag);
    ExpectDates(1, 4, 9);
    ExpectDates(2, 9, 13);
}

// ---- A change of days pushes its chain --------------------------------------------------------

struct PushCase {
    const char* name;
    int spareOfSecond;
    int days; // the change of the first process's end
    // The dates and spare days after it, of the processes 1, 2 and 3.
    std::vector<std::vector<int>> after;
};

void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class ChainPushTest : public KouteiEngineTest, public testing::WithParamInterface<PushCase> {};

TEST_P(ChainPushTest, TheChainMovesAsFarAsSpareDaysAllow) {
    const PushCase& c = GetParam();
    chart.Add(1, 0, 5, 1, 1);
    chart.Add(2, 5, 10, 1, 1, c.spareOfSecond);
    chart.Add(3, 10, 15, 1, 1);
    chart.SelectWhole(1);
    EXPECT_EQ(engine.GetKouteiChains().ChangeKouteiDays(FakeDays(c.days), DaysChangeAt::End), 1);
    for (int number = 1; number <= 3; ++number) {
        const std::vector<int>& e = c.after[static_cast<std::size_t>(number - 1)];
        ExpectDates(number, e[0], e[1]);
        EXPECT_EQ(chart.Get(number)->GetSpareDays(), FakeDays(e[2])) << number;
        EXPECT_EQ(chart.Get(number)->GetAdjustMark(), 0) << number;
    }
    EXPECT_TRUE(chart.GetSelList().IsEmpty());
    EXPECT_EQ(chart.OpenEdits(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChainPushTest,
    testing::Values(
        PushCase{"lengthen_pushes_the_chain", 0, 3, {{0, 8, 0}, {8, 13, 0}, {13, 18, 0}}},
        // The second's two spare days take the first two days; the third pushes on.
        PushCase{"spare_days_give_way_first", 2, 3, {{0, 8, 0}, {8, 11, 0}, {11, 16, 0}}},
        PushCase{"spare_days_beyond_the_change", 5, 3, {{0, 8, 0}, {8, 10, 2}, {10, 15, 0}}},
        PushCase{"shorten_pulls_the_chain", 0, -2, {{0, 3, 0}, {3, 8, 0}, {8, 13, 0}}}),
    [](const testing::TestParamInfo<PushCase>& info) { return info.param.name; });

// ---- The relation-line check ----------------------------------------------------------------

// The first process's end dragged past the start of the second: the line between them, whose
// start passed its end, is lengthened back and pushes the second; the check continues the edit's
// undo step.
TEST_F(KouteiEngineTest, ALineWhoseStartPassedItsEndIsLengthenedBack) {
    chart.Add(1, 0, 9, 2, 2);
    chart.Add(2, 14, 19, 6, 6);
    chart.AddRelation(3, 9, 14, 2, 6, 5, 1, 2);
    const std::map<DWORD, Dates> before = ChartDates();
    {
        const std::unique_ptr<IChartEdit> edit = chart.OpenEdit(UndoStepStart::Fresh);
        CKoutei* first = chart.Get(1);
        first->SelectForStretch(TRUE);
        chart.SelectAt(chart.GetObjList().Find(first));
        engine.MoveKoutei(FakeDays(8), 0, COperationState::kOpMove, nullptr, FALSE,
                          KouteiMoveCaller::Drag);
        EXPECT_EQ(engine.GetKouteiChains().PropagateKankei(), KouteiRefusal::kNone);
    }
    ExpectDates(1, 0, 17);
    ExpectDates(2, 17, 22);
    ExpectDates(3, 17, 17);
    EXPECT_NE(chart.Get(3)->IsRelationLine(), 0);
    EXPECT_TRUE(chart.GetSelList().IsEmpty());

    chart.TakeBackEdit();
    EXPECT_EQ(ChartDates(), before);
}

// A chart without relation lines is left as the edit left it: nothing deselected, no edit.
TEST_F(KouteiEngineTest, TheCheckOfAChartWithoutRelationLinesChangesNothing) {
    chart.Add(1, 0, 9, 2, 2);
    chart.Add(2, 14, 19, 6, 6);
    chart.SelectWhole(1);
    EXPECT_EQ(engine.GetKouteiChains().PropagateKankei(), KouteiRefusal::kNone);
    EXPECT_EQ(chart.GetSelList().GetCount(), 1);
    EXPECT_EQ(chart.EditsOpened(), 0);
}

// A line that cannot be mended (lengthening it back would shrink the process it starts from to
// nothing): the check takes the edit back and returns why, and tells the user nothing itself —
// whoever ran the edit for the user does.
TEST_F(KouteiEngineTest, ARefusalIsReturnedAndTheEngineShowsNoMessage) {
    ScopedUi ui;
    chart.Add(1, 4, 5, 1, 1, 1);
    chart.Add(2, 4, 6, 1, 1, 1);
    chart.AddRelation(3, 5, 5, 1, 1, 0, 1, 2);
    const std::map<DWORD, Dates> before = ChartDates();
    {
        const std::unique_ptr<IChartEdit> edit = chart.OpenEdit(UndoStepStart::Fresh);
        EXPECT_EQ(engine.GetKouteiChains().PropagateKankei(),
                  KouteiRefusal::kRelationContradiction);
    }
    EXPECT_EQ(ChartDates(), before);
    EXPECT_TRUE(ui->MessageBoxes().empty());
}

} // namespace
} // namespace tembra::test
