// Deleting and inserting chart rows and date columns: what goes, what is cut, what moves, the
// crossbars of gate-shaped processes, and one undo step for each edit.
#include "KouteiChainFixture.h"
#include "document/ChartEvents.h"
#include "model/KouteiMoveCaller.h"
#include "model/OperationState.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::ChartDay;
using test::Days;
using test::KouteiPlan;

// Fixture for the row and column edits: each test builds its chart with AddAll and AddEvent,
// checks the result with ExpectRows, ExpectDays and Event, and runs every edit through
// ExpectOneUndoStep so that its undo is checked too.
class RowsColsTest : public test::KouteiChainFixture {
protected:
    // With HolidayAuto at 0 a column edit shifts by calendar days; the tests that need working
    // time turn it on themselves.
    RowsColsTest() { doc.GetState().GetOperation().SetHolidayAuto(0); }

    void AddEvent(const std::string& name, int day, int row) {
        std::unique_ptr<CEvent> event = doc.GetEvents().CreateEvent();
        event->SetText(name);
        event->SetStartDate(ChartDay(day));
        event->SetStartRow(static_cast<WORD>(row));
        // The state takes ownership of the released event; the row is narrowed to WORD.
        doc.GetState().AddObj(event.release(), FALSE);
    }
    // The event of that text, wherever it is; null when it is gone.
    const CEvent* Event(const std::string& name) const {
        // Both lists are searched because a selected object sits in the selection list, so an
        // event found in neither has been deleted.
        for (const ObList<CDataHeader>* list :
             {&doc.GetState().GetObjList(), &doc.GetState().GetSelList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                if (const CEvent* event = AsEvent(list->GetNext(pos));
                    event != nullptr && event->GetText() == name) {
                    return event;
                }
            }
        }
        return nullptr;
    }
    // Every object's stored bytes, in an order of their own: what an undo must give back, the
    // order of the lists and the selection aside.
    std::vector<test::Bytes> Records() {
        doc.GetState().UnselectAll(FALSE); // as a save does
        std::vector<test::Bytes> out;
        for (const ObList<CDataHeader>* list :
             {&doc.GetState().GetObjList(), &doc.GetState().GetSelList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                out.push_back(test::Store(*list->GetNext(pos), doc));
            }
        }
        // Sorting makes the result independent of list order, so an undo that puts objects back in
        // another order still compares equal.
        std::sort(out.begin(), out.end());
        return out;
    }
    void ExpectRows(const std::string& name, int startRow, int endRow) const {
        const CKoutei* process = Get(name);
        ASSERT_NE(process, nullptr) << name;
        EXPECT_EQ(process->GetStartRow(), startRow) << name;
        EXPECT_EQ(process->GetEndRow(), endRow) << name;
    }
    void ExpectDays(const std::string& name, int startDay, int endDay) const {
        const CKoutei* process = Get(name);
        ASSERT_NE(process, nullptr) << name;
        EXPECT_EQ(process->GetStartTime(), ChartDay(startDay)) << name;
        EXPECT_EQ(process->GetEndTime(), ChartDay(endDay)) << name;
    }
    // The edit ended with nothing selected and one undo step gives every record back (an edit
    // that moved nothing leaves nothing to undo); the edit is then made again.
    template <class Edit> void ExpectOneUndoStep(Edit edit, int result, bool moves = true) {
        // The snapshot comes before the edit; the redo at the end leaves the chart edited, so the
        // caller's later checks see the edit's result.
        const std::vector<test::Bytes> before = Records();
        EXPECT_EQ(edit(), result);
        EXPECT_EQ(doc.GetState().GetSelCount(), 0);
        // An empty undo list shows that no step was recorded for an edit that moved nothing.
        if (!moves) {
            EXPECT_TRUE(doc.GetState().GetUndoHistory().GetUndoList().empty());
            EXPECT_EQ(Records(), before);
            return;
        }
        ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
        EXPECT_EQ(Records(), before);
        ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
    }
};

// ---- Rows ---------------------------------------------------------------------------------------

TEST_F(RowsColsTest, DeletingRowsRemovesWhatTouchesThemAndMovesTheRestUp) {
    AddAll({{"Above", 0, 5, 1, 1},
            {"Inside", 0, 5, 3, 3},
            {"StartsInside", 2, 6, 4, 8, 0, kLineShapeElbowVH},
            {"Across", 1, 6, 2, 6, 0, kLineShapeElbowVH},
            {"Below", 0, 5, 7, 7}});
    AddEvent("above", 1, 1);
    AddEvent("inside", 1, 3);
    AddEvent("below", 1, 9);
    // Rows 3 and 4 go: anything with a node on either is removed (Inside, StartsInside, event
    // "inside"), and every row below 4 moves up by two, so Across ends on 6 − 2 = 4, Below goes
    // from 7 to 5 and event "below" from 9 to 7.
    ExpectOneUndoStep([this] { return doc.DeleteRows(3, 4); }, 1);

    EXPECT_EQ(Get("Inside"), nullptr);
    EXPECT_EQ(Get("StartsInside"), nullptr); // its other node lies outside
    ExpectRows("Above", 1, 1);
    ExpectRows("Across", 2, 4);
    ExpectRows("Below", 5, 5);
    EXPECT_EQ(Event("inside"), nullptr);
    EXPECT_EQ(Event("above")->GetStartRow(), 1);
    EXPECT_EQ(Event("below")->GetStartRow(), 7);
}

TEST_F(RowsColsTest, InsertingAndMovingRows) {
    AddAll(
        {{"Above", 0, 5, 1, 1}, {"At", 0, 5, 3, 3}, {"Across", 1, 6, 2, 6, 0, kLineShapeElbowVH}});
    AddEvent("at", 1, 3);
    // Two rows open at row 3: what starts on row 3 or below moves down by two (At and its event 3
    // → 5), Across, spanning row 3, stretches from 2–6 to 2–8, and Above on row 1 stays.
    ExpectOneUndoStep([this] { return doc.InsertRows(3, 4); }, 1);
    ExpectRows("Above", 1, 1);
    ExpectRows("At", 5, 5);
    ExpectRows("Across", 2, 8);
    EXPECT_EQ(Event("at")->GetStartRow(), 5);

    // Rows 5 to 5 moved five rows down, then copied back up.
    ExpectOneUndoStep([this] { return doc.MoveRowRange(5, 5, 5, COperationState::kOpMove); }, 1);
    ExpectRows("At", 10, 10);
    EXPECT_EQ(Event("at")->GetStartRow(), 10);
    // Copying row 10 by −9 puts the copies on row 1 and leaves the originals on row 10.
    ExpectOneUndoStep([this] { return doc.MoveRowRange(10, 10, -9, COperationState::kOpCopy); }, 1);
    ExpectRows("At", 10, 10); // the original stays
    int copiesOnRow1 = 0;
    for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
        CDataHeader* object = doc.GetState().GetNextObj(pos);
        const CKoutei* process = AsKoutei(object);
        const CEvent* event = AsEvent(object);
        // A copied process gets a sequence number outside the fixture's names, which keeps Above,
        // also on row 1, out of the count; the two expected are the copies of At and of event
        // "at".
        copiesOnRow1 += (process != nullptr && process->GetStartRow() == 1 &&
                         names.count(test::NumberKey(process->GetSeqNumber())) == 0) ||
                        (event != nullptr && event->GetStartRow() == 1);
    }
    EXPECT_EQ(copiesOnRow1, 2);
}

TEST_F(RowsColsTest, DeletingTheObjectsOfRowsOrDates) {
    EXPECT_EQ(doc.DeleteRowObjects(0, 10), 0);
    AddAll({{"Row2", 0, 5, 2, 2}, {"Row6", 10, 15, 6, 6}});
    AddEvent("row2", 20, 2);
    // Rows 4 and 5 hold nothing, so this gives 0 as well.
    EXPECT_EQ(doc.DeleteRowObjects(4, 5), 0);
    ExpectOneUndoStep([this] { return doc.DeleteRowObjects(2, 3); }, 1);
    EXPECT_EQ(Get("Row2"), nullptr);
    EXPECT_EQ(Event("row2"), nullptr);
    // Unlike DeleteRows, deleting a row's objects pulls no rows up: Row6 keeps row 6.
    ExpectRows("Row6", 6, 6);
    // Row6 spans days 10 to 15, which lie inside days 8 to 16, so it is removed.
    ExpectOneUndoStep([this] { return doc.DeleteColumnObjects(ChartDay(8), ChartDay(16)); }, 1);
    EXPECT_EQ(Get("Row6"), nullptr);
}

TEST_F(RowsColsTest, NothingToEditGivesZero) {
    // With nothing added to the chart, each edit finds nothing to change and returns 0.
    EXPECT_EQ(doc.DeleteRows(1, 2), 0);
    EXPECT_EQ(doc.InsertRows(1, 2), 0);
    EXPECT_EQ(doc.MoveRowRange(1, 2, 3, COperationState::kOpMove), 0);
    EXPECT_EQ(doc.DeleteColumns(ChartDay(1), ChartDay(2), KouteiMoveCaller::Drag), 0);
    EXPECT_EQ(doc.InsertColumns(ChartDay(1), ChartDay(2), KouteiMoveCaller::Drag), 0);
}

// ---- Gate crossbars -----------------------------------------------------------------------------

struct GateCase {
    const char* name;
    int startRow;
    int endRow;
    // The table's numbers fit a crossbar on row startRow + bendOffset before the edit, e.g. 1 + 5
    // = 6; a negative offset puts it above the nodes.
    short bendOffset;
    // True inserts rows firstRow to lastRow; false deletes them.
    bool insert;
    int firstRow;
    int lastRow;
    int startRowAfter;
    int endRowAfter;
    int barRowAfter;
    // False when the edit changes nothing, so no undo step is expected.
    bool moves = true;
};

// Google Test prints a parameter through PrintTo, so a failure shows the case's name.
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.name;
}

class GateRowsTest : public RowsColsTest, public testing::WithParamInterface<GateCase> {};

TEST_P(GateRowsTest, TheCrossbarStaysOnItsItemRow) {
    const GateCase& c = GetParam();
    KouteiPlan gate{"G", 0, 5, c.startRow, c.endRow, 0, kLineShapeGate};
    gate.bendOffset = c.bendOffset;
    Add(gate);
    const CObSeqNumber number = Get("G")->GetSeqNumber();
    // For "insert_between_nodes_and_bar_below", two rows inserted at 3 leave the nodes on row 1
    // but push the bar from 6 to 8; deleting rows 3–4 instead pulls it to 4.
    ExpectOneUndoStep(
        [&] {
            return c.insert ? doc.InsertRows(c.firstRow, c.lastRow)
                            : doc.DeleteRows(c.firstRow, c.lastRow);
        },
        1, c.moves);
    ExpectRows("G", c.startRowAfter, c.endRowAfter);
    EXPECT_EQ(Get("G")->GetBendRow(), c.barRowAfter);
    if (!c.moves) {
        return;
    }

    // The undo gives back the process under its own number.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    // Finding the process by the number taken before the edit shows that the undo restored that
    // same process.
    const CKoutei* restored = doc.GetState().FindKouteiByNumber(number, 0);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetLines()->GetBendOffset(), c.bendOffset);
    EXPECT_EQ(restored->GetStartRow(), c.startRow);
}

// Each instance is named after its case, so the case names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, GateRowsTest,
    testing::Values(GateCase{"insert_between_nodes_and_bar_below", 1, 1, 5, true, 3, 4, 1, 1, 8},
                    GateCase{"insert_below_the_bar", 1, 1, 5, true, 8, 9, 1, 1, 6, false},
                    GateCase{"insert_above_everything", 4, 4, 2, true, 1, 2, 6, 6, 8},
                    GateCase{"insert_between_the_nodes", 1, 5, 7, true, 3, 3, 1, 6, 9},
                    GateCase{"insert_between_bar_above_and_nodes", 8, 8, -4, true, 5, 6, 10, 10, 4},
                    GateCase{"insert_above_the_bar_above", 8, 8, -4, true, 2, 3, 10, 10, 6},
                    GateCase{"delete_between_nodes_and_bar_below", 1, 1, 5, false, 3, 4, 1, 1, 4},
                    GateCase{"delete_between_bar_above_and_nodes", 8, 8, -4, false, 5, 6, 6, 6, 4}),
    [](const testing::TestParamInfo<GateCase>& info) { return info.param.name; });

// ---- Columns ------------------------------------------------------------------------------------

TEST_F(RowsColsTest, DeletingAPeriodRemovesCutsAndPullsLaterObjectsEarlier) {
    // The period from day 10 up to day 20.
    AddAll({{"Before", 0, 5, 1, 1},
            {"Inside", 12, 18, 2, 2},
            {"EndsInside", 5, 15, 3, 3},
            {"StartsInside", 15, 25, 4, 4},
            {"Across", 5, 30, 5, 5},
            {"After", 25, 30, 6, 6}});
    AddEvent("inside", 12, 1);
    AddEvent("after", 25, 1);
    // Days 10 to 20 go: Inside is removed, EndsInside is cut to end on 10, StartsInside loses days
    // 15–20 and moves ten days earlier to 10–15, Across shrinks from 5–30 to 5–20, and After and
    // event "after" move from 25 to 15.
    ExpectOneUndoStep(
        [this] { return doc.DeleteColumns(ChartDay(10), ChartDay(20), KouteiMoveCaller::Drag); },
        1);

    EXPECT_EQ(Get("Inside"), nullptr);
    ExpectDays("Before", 0, 5);
    ExpectDays("EndsInside", 5, 10);
    ExpectDays("StartsInside", 10, 15);
    ExpectDays("Across", 5, 20);
    ExpectDays("After", 15, 20);
    EXPECT_EQ(Event("inside"), nullptr);
    EXPECT_EQ(Event("after")->GetStartDate(), ChartDay(15));
}

// With "HolidayAuto" on, what follows a period taken out moves by working time, but what starts at
// the period's end lands on its start, whatever holidays the period held.
TEST_F(RowsColsTest, WhatStartsAtTheEndOfAPeriodTakenOutLandsOnItsStart) {
    const struct {
        const char* edit;
        // Both edits share one signature, so a pointer to member runs each with the same
        // arguments.
        int (CTembraDoc::*run)(CTime, CTime, KouteiMoveCaller);
    } cases[] = {{"delete", &CTembraDoc::DeleteColumns},
                 {"pull earlier", &CTembraDoc::PullColumnsEarlier}};
    // Days 12 and 13 are holidays: ten days from day 10 to day 20, eight of them working days.
    doc.GetState().GetWorkCalendar().AddDayFlag(ChartDay(12).GetTime(), CCalendar::kRuleHoliday);
    doc.GetState().GetWorkCalendar().AddDayFlag(ChartDay(13).GetTime(), CCalendar::kRuleHoliday);
    doc.GetState().GetOperation().SetHolidayAuto(1);
    KouteiPlan atTheEnd{"AtTheEnd", 20, 24, 2, 2};
    atTheEnd.workingDays = true; // moved by working time
    AddAll({{"Before", 0, 5, 1, 1}, atTheEnd});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        // AtTheEnd starts on day 20, the period's end, so it must land exactly on day 10 with
        // either edit.
        ExpectOneUndoStep(
            [&] { return (doc.*c.run)(ChartDay(10), ChartDay(20), KouteiMoveCaller::Columns); }, 1);
        ExpectDays("Before", 0, 5);
        EXPECT_EQ(Get("AtTheEnd")->GetStartTime(), ChartDay(10));
        // This second undo, after the redo inside ExpectOneUndoStep, restores the chart so that
        // the next case starts from the same state.
        ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    }
}

TEST_F(RowsColsTest, InsertingAPeriodMovesLaterObjectsByItsWorkingTime) {
    const struct {
        bool holidayAuto;
        int shift;
    } cases[] = {{false, 5}, {true, 3}};
    // Days 12 and 13 are holidays: the period from day 10 to day 15 holds three working days.
    doc.GetState().GetWorkCalendar().AddDayFlag(ChartDay(12).GetTime(), CCalendar::kRuleHoliday);
    doc.GetState().GetWorkCalendar().AddDayFlag(ChartDay(13).GetTime(), CCalendar::kRuleHoliday);
    AddAll({{"Before", 0, 5, 1, 1}, {"FromTheDate", 10, 14, 2, 2}, {"After", 20, 24, 3, 3}});
    AddEvent("after", 21, 1);
    for (const auto& c : cases) {
        doc.GetState().GetOperation().SetHolidayAuto(c.holidayAuto ? 1 : 0);
        ExpectOneUndoStep(
            [this] {
                return doc.InsertColumns(ChartDay(10), ChartDay(15), KouteiMoveCaller::Drag);
            },
            1);
        ExpectDays("Before", 0, 5);
        ExpectDays("FromTheDate", 10, 14 + c.shift); // it starts on the date itself
        ExpectDays("After", 20 + c.shift, 24 + c.shift);
        EXPECT_EQ(Event("after")->GetStartDate(), ChartDay(21 + c.shift));
        // The undo restores the original days before the next case changes HolidayAuto.
        ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    }
}

} // namespace
} // namespace tembra
