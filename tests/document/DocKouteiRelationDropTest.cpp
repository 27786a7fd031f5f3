// A process drag that meets relation lines, to its end in the document: the feedback worked out
// for the drag is what the drop gives, and a drop the engine refuses is told the user by the
// document's way to the engine (TellKouteiRefusal) and leaves the chart as it was. The drops
// without relation lines: tests/engine/KouteiDragTest.cpp.
#include "KouteiChainFixture.h"
#include "document/DocProcessEngine.h"
#include "document/state/ChartSelection.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiDragOutcome.h"
#include "engine/KouteiDragPreview.h"
#include "engine/KouteiEngine.h"
#include "model/KouteiDrag.h"
#include "model/KouteiRefusal.h"
#include "model/OperationState.h"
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
using test::HeldParts;
using test::KouteiChainFixture;
using test::KouteiPlan;
using test::Where;

constexpr int kDropMove = COperationState::kOpMove;
constexpr int kDropMoveFree = COperationState::kOpMoveFree;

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
    const test::Bytes before = test::StoredLists(doc.GetState(), doc);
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
    ASSERT_EQ(test::StoredLists(doc.GetState(), doc), before)
        << "the feedback does not touch the chart";
    preview.Clear();

    // The engine answers; its caller tells the user (the gesture's drop does so).
    const KouteiRefusal refusal =
        doc.GetProcessEngine().DragKoutei(Days(c.days), 0, c.operation, drag);
    EXPECT_TRUE(ui->MessageBoxes().empty()) << "the engine tells the user nothing itself";
    EXPECT_EQ(TellKouteiRefusal(refusal), c.refused);
    if (c.refused) {
        ASSERT_EQ(ui->MessageBoxes().size(), 1u);
        EXPECT_EQ(ui->MessageBoxes()[0].stringId, kRelationContradiction);
        EXPECT_EQ(test::StoredLists(doc.GetState(), doc), before)
            << "the refused drop changes nothing";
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
    const test::Bytes dropped = test::StoredLists(doc.GetState(), doc);
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Saved(c), saved) << "the undo gives back every byte a save writes";
    ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
    EXPECT_EQ(test::StoredLists(doc.GetState(), doc), dropped) << "the redo gives the drop again";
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
