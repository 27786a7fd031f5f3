// Chains of linked processes as the document's commands and edits walk and mend them: the chain
// selections of the 選　択 menu, and the relation-line check after a cut, a deletion and a paste.
#include "DocCommandDriver.h"
#include "KouteiChainFixture.h"
#include "document/ChartClipboard.h"
#include "document/DocProcessEngine.h"
#include "document/menus/CommandIds.h"
#include "document/seams/DocumentSeams.h"
#include "document/state/ChartChange.h"
#include "document/state/RecordUndo.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiEngine.h"
#include "model/Calendar.h"
#include "model/KouteiRefusal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tembra {
namespace {

using test::ChartDay;
using test::KouteiChainFixture;
using test::KouteiPlan;
using test::With;

// ---- Chain selection ----------------------------------------------------------------------------

// A → B → C and B → D → F, all on row 1 but D, which drops to row 3 where F runs.
const std::vector<KouteiPlan> kBranchedChain = {
    {"A", 0, 5, 1, 1},   {"B", 5, 10, 1, 1},
    {"C", 10, 15, 1, 1}, {"D", 10, 14, 1, 3, 0, kLineShapeElbowVH},
    {"F", 14, 20, 3, 3},
};

struct WalkCase {
    const char* command;
    UINT id; // of the command on the 選　択 menu
    const char* from;
    std::vector<std::string> selected; // in selection order
    std::string partsOfD;              // "" when D stays unselected
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.command;
}

class ChainSelectionTest : public KouteiChainFixture,
                           public testing::WithParamInterface<WalkCase> {};

TEST_P(ChainSelectionTest, SelectsTheLinkedProcesses) {
    const WalkCase& c = GetParam();
    AddAll(kBranchedChain);
    SelectWhole(c.from);
    ASSERT_TRUE(test::CommandState(doc, c.id).IsEnabled());
    test::RunCommand(doc, c.id);
    EXPECT_EQ(SelectedNames(), c.selected);
    for (const std::string& name : c.selected) {
        if (name != "D") {
            EXPECT_EQ(Parts(name), "SLE") << name;
        }
    }
    EXPECT_EQ(Parts("D"), c.partsOfD);
    // One redraw of the whole chart for the walk: a notice of it.
    ASSERT_FALSE(view.notices.empty());
    EXPECT_TRUE(Touches(view.notices.back().kinds, ChartChange::Whole));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ChainSelectionTest,
    testing::Values(
        WalkCase{"a_successors", ID_SELECT_LATER_CHAIN, "A", {"A", "B", "C", "D", "F"}, "SLE"},
        WalkCase{"b_predecessors", ID_SELECT_EARLIER_CHAIN, "C", {"C", "B", "A"}, ""},
        WalkCase{"c_successors_and_adjacent",
                 ID_SELECT_LATER_CHAIN_ADJACENT,
                 "A",
                 {"A", "B", "C", "D", "F"},
                 "SLE"},
        // The adjacent step forward reaches D by its start only.
        WalkCase{"d_predecessors_and_adjacent",
                 ID_SELECT_EARLIER_CHAIN_ADJACENT,
                 "C",
                 {"C", "B", "A", "D"},
                 "SL"}),
    [](const testing::TestParamInfo<WalkCase>& info) { return info.param.command; });

TEST_F(KouteiChainFixture, AdjacentWalkAddsThePredecessorsOfTheSuccessorsByTheirEnds) {
    AddAll(kBranchedChain);
    // G ends where C and D start, H ends on D's line by a relation node.
    Add({"G", 7, 10, 4, 1, 0, kLineShapeElbowHV});
    Add(With({"H", 6, 12, 5, 3, 0, kLineShapeElbowHV}, false, true));
    Add({"J", 1, 3, 6, 6}); // linked to nothing

    SelectWhole("A");
    test::RunCommand(doc, ID_SELECT_LATER_CHAIN);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"A", "B", "C", "D", "F"}));

    doc.GetState().UnselectAll();
    SelectWhole("A");
    test::RunCommand(doc, ID_SELECT_LATER_CHAIN_ADJACENT);
    const std::vector<std::string> selected = SelectedNames();
    EXPECT_EQ(std::count(selected.begin(), selected.end(), "G"), 1);
    EXPECT_EQ(std::count(selected.begin(), selected.end(), "J"), 0);
    // One step back only: G and H keep their starts.
    EXPECT_EQ(Parts("G"), "LE");
    EXPECT_EQ(Parts("H"), "LE");
    EXPECT_EQ(Parts("F"), "SLE");
}

// ---- Relation lines -----------------------------------------------------------------------------

using RelationLineTest = KouteiChainFixture;

TEST_F(RelationLineTest, UnrepairableLineShowsItsMessageOnceAndTakesTheEditBack) {
    // Y leads into X and R back from X's end to Y's start, six days earlier: no lengthening can
    // repair it, and the chart stays so after the undo.
    AddAll({{"X", 5, 8, 2, 2}, {"Y", 2, 5, 6, 2, 0, kLineShapeElbowVH}, {"Z", 30, 40, 9, 9}});
    AddRelation({"R", 8, 2, 2, 6}, "X", "Y");
    CKoutei* const z = Get("Z");

    SelectWhole("Z");
    doc.GetChartClipboard().CutSelectedObjects();

    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].stringId, 5039u);
    // The cut is taken back.
    EXPECT_EQ(Get("Z"), z);
    EXPECT_EQ(Get("X")->GetEndTime(), ChartDay(8));
    EXPECT_EQ(Get("Y")->GetStartTime(), ChartDay(2));
    EXPECT_EQ(Get("R")->GetEndTime(), ChartDay(2));
    EXPECT_FALSE(doc.GetState().GetUndoHistory().IsSuspended());

    // The check on its own stops at the refusal too, and the document's way to it says so.
    EXPECT_EQ(PropagateKankei(doc), 0);
    EXPECT_EQ(ui->MessageBoxes().size(), 2u);
}

// A deletion after which a line cannot be mended without shrinking a process to nothing: A and
// B start together, R runs back from A's end to B's start, and lengthening it would take A's
// start onto its end (once A and R went without a word). The deletion is taken back with 5039,
// nothing vanishes, and nothing is left to redo, so that 元に戻す cannot bring it back.
TEST_F(RelationLineTest, ADeletionAfterWhichALineCannotBeMendedIsTakenBackWhole) {
    AddAll({{"A", 4, 5, 1, 1, 1}, {"B", 4, 6, 1, 1, 1}, {"Z", 20, 22, 5, 5}});
    AddRelation({"R", 5, 5, 1, 1}, "A", "B");
    std::map<std::string, std::pair<CTime, CTime>> before;
    for (const char* name : {"A", "B", "R", "Z"}) {
        before[name] = {Get(name)->GetStartTime(), Get(name)->GetEndTime()};
    }
    SelectWhole("Z");

    test::RunCommand(doc, ID_EDIT_DELETE);

    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].stringId, 5039u);
    for (const auto& [name, dates] : before) {
        const CKoutei* process = Get(name);
        ASSERT_NE(process, nullptr) << name;
        EXPECT_EQ(process->GetStartTime(), dates.first) << name;
        EXPECT_EQ(process->GetEndTime(), dates.second) << name;
    }
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanRedo()) << "the deletion cannot come back";
}

// A paste of two processes and the relation line between them into a period over weekends,
// dates moving by working time: the pasted line runs from the pasted copy of A to that of B, the
// processes copied and their line stay as they were, and one undo takes the paste back.
TEST_F(RelationLineTest, APastedLineJoinsThePastedProcesses) {
    doc.GetState().GetOperation().SetHolidayAuto(1);
    for (int day = 0; day < 60; ++day) {
        const CTime date = ChartDay(day);
        if (date.GetDayOfWeek() == 1 || date.GetDayOfWeek() == 7) {
            doc.GetState().GetWorkCalendar().AddDayFlag(date.GetTime(), CCalendar::kRuleHoliday);
        }
    }
    KouteiPlan a{"A", 0, 1, 1, 1};
    a.workingDays = true;
    AddAll({a, {"B", 4, 7, 2, 2}});
    AddRelation({"R", 1, 4, 1, 2}, "A", "B");
    ASSERT_EQ(doc.GetProcessEngine().GetKouteiChains().PropagateKankei(), KouteiRefusal::kNone);
    doc.GetState().GetUndoHistory().Forget();
    for (const char* name : {"A", "R", "B"}) {
        SelectWhole(name);
    }
    ASSERT_GT(doc.GetChartClipboard().CopySelectedObjects(), 0);
    doc.GetState().UnselectAll(FALSE);
    std::map<std::string, std::pair<CTime, CTime>> before;
    for (const char* name : {"A", "R", "B"}) {
        before[name] = {Get(name)->GetStartTime(), Get(name)->GetEndTime()};
    }

    CChartPos target;
    target.SetStartDate(ChartDay(15)); // a Friday
    target.SetEndDate(ChartDay(45));
    target.SetStartRow(10);
    target.SetEndRow(20);
    InStep([&] { return doc.InsertKouteiBlock(target, CTime(), RecordUndo::Yes); });

    std::vector<const CKoutei*> pasted;
    for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
        pasted.push_back(AsKoutei(doc.GetState().GetNextSel(pos)));
    }
    ASSERT_EQ(pasted.size(), 3u);
    const auto line = std::find_if(pasted.begin(), pasted.end(),
                                   [](const CKoutei* p) { return p->IsRelationLine() != 0; });
    ASSERT_NE(line, pasted.end());
    const CKoutei* from = doc.GetState().FindSelKouteiByNumber((*line)->GetStartLandNo(), 0);
    const CKoutei* to = doc.GetState().FindSelKouteiByNumber((*line)->GetEndLandNo(), 0);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    EXPECT_NE(from->GetSeqNumber(), Get("A")->GetSeqNumber());
    EXPECT_TRUE((*line)->RunsBetween(doc.GetSeams().Koutei(), from, to));
    EXPECT_LE((*line)->GetStartTime(), (*line)->GetEndTime());
    for (const auto& [name, dates] : before) {
        EXPECT_EQ(Get(name)->GetStartTime(), dates.first) << name;
        EXPECT_EQ(Get(name)->GetEndTime(), dates.second) << name;
    }
    EXPECT_TRUE(ui->MessageBoxes().empty());

    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);
    EXPECT_EQ(doc.GetState().GetObjCount(), 3);
}

TEST_F(RelationLineTest, LineThatLostAProcessBecomesAPlainProcess) {
    AddAll({{"X", 0, 9, 2, 2}, {"Y", 14, 19, 6, 6}});
    AddRelation({"R", 9, 14, 2, 6, 5}, "X", "Y");
    CKoutei* const r = Get("R");

    SelectWhole("Y");
    doc.GetChartClipboard().CutSelectedObjects();

    EXPECT_EQ(Get("R")->IsRelationLine(), 0);
    EXPECT_TRUE(Get("R")->GetEndLandNo().IsNull());
    EXPECT_TRUE(ui->MessageBoxes().empty());
    // Deletion and repair are one step.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Get("R"), r);
    EXPECT_NE(r->IsRelationLine(), 0);
    EXPECT_NE(Get("Y"), nullptr);
}

} // namespace
} // namespace tembra
