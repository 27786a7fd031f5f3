// The move, copy and stretch of the selected processes: by plain or working time as the
// selection's day counts decide, each process replaced by a moved copy with its undo record, and
// the calendar-day processes of a mixed selection given their net spans back along their links.
#include "ProcessChainFixture.h"
#include "document/ChartBytes.h"
#include "document/state/DocumentState.h"
#include "engine/KouteiEngine.h"
#include "model/KouteiMoveCaller.h"
#include "model/OperationState.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::ChartDay;
using test::Days;
using test::KouteiPlan;
using test::ProcessChainFixture;

class MoveKouteiTest : public ProcessChainFixture {
protected:
    MoveKouteiTest() {
        // 10 and 11 April 2010 (days 9 and 10) are a weekend; dates move through the calendar.
        state.GetWorkCalendar().AddDayFlag(2010, 4, 10, CCalendar::kRuleHoliday);
        state.GetWorkCalendar().AddDayFlag(2010, 4, 11, CCalendar::kRuleHoliday);
        state.GetOperation().SetHolidayAuto(1);
    }
};

struct DayCountCase {
    const char* name;
    short nobeMode;
    bool workingDays;
    int startDay; // of the process from day 8 (Friday) to day 11 (Monday), moved one day on
    int endDay;
    bool workingDayPartner = false; // a working-day process is moved with it
};

void PrintTo(const DayCountCase& c, std::ostream* os) {
    *os << c.name;
}

class MoveByDayCountTest : public MoveKouteiTest,
                           public testing::WithParamInterface<DayCountCase> {};

TEST_P(MoveByDayCountTest, MovesByPlainOrWorkingTime) {
    const DayCountCase& c = GetParam();
    state.GetSyokiSet().SetNobeMode(c.nobeMode);
    KouteiPlan plan{"A", 8, 11, 1, 1};
    plan.workingDays = c.workingDays;
    Add(plan);
    SelectWhole("A");
    if (c.workingDayPartner) {
        KouteiPlan partner{"W", 0, 3, 7, 7};
        partner.workingDays = true;
        Add(partner);
        SelectWhole("W");
    }
    engine.MoveKoutei(Days(1), 2, 3, nullptr, FALSE, KouteiMoveCaller::Drag);
    const CKoutei* moved = Get("A");
    EXPECT_EQ(moved->GetStartTime(), ChartDay(c.startDay));
    EXPECT_EQ(moved->GetEndTime(), ChartDay(c.endDay));
    EXPECT_EQ(moved->GetStartRow(), 3);
    EXPECT_EQ(moved->GetEndRow(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveByDayCountTest,
    testing::Values(DayCountCase{"calendar_days", 0, false, 9, 12},
                    // Friday plus one working day is Monday.
                    DayCountCase{"working_days", 0, true, 11, 12},
                    DayCountCase{"elapsed_day_chart", 1, false, 11, 12},
                    // Every date by working time, nothing given back.
                    DayCountCase{"mixed_in_elapsed_day_chart", 1, false, 11, 12, true},
                    // Moved by working time with a working-day process, then given back its
                    // three calendar days.
                    DayCountCase{"with_working_day_processes", 0, false, 11, 14, true}),
    [](const testing::TestParamInfo<DayCountCase>& info) { return info.param.name; });

TEST_F(MoveKouteiTest, EachProcessIsReplacedByAMovedCopyUndoneInOneStep) {
    AddAll({{"A", 0, 5, 1, 1}, {"B", 5, 8, 1, 1}, {"C", 20, 25, 4, 4}});
    CKoutei* const a = Get("A");
    CKoutei* const b = Get("B");
    SelectWhole("A");
    SelectWhole("B");
    InStep([&] { return state.GetUndoHistory().AddNew(Get("C")); }); // an earlier edit
    engine.MoveKoutei(Days(2), 0, 3, nullptr, FALSE, KouteiMoveCaller::Drag);

    EXPECT_NE(Get("A"), a);
    EXPECT_EQ(Get("A")->GetSeqNumber(), a->GetSeqNumber());
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Parts("A"), "SLE");
    EXPECT_EQ(Get("B")->GetEndTime(), ChartDay(10));
    EXPECT_EQ(state.GetUndoHistory().GetUndoList().size(), 2u);

    ASSERT_EQ(state.GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Get("A"), a);
    EXPECT_EQ(Get("B"), b);
    EXPECT_EQ(a->GetStartTime(), ChartDay(0));
    EXPECT_EQ(b->GetEndTime(), ChartDay(8));
}

TEST_F(MoveKouteiTest, NothingSelectedKeepsTheHistory) {
    AddAll({{"A", 0, 5, 1, 1}});
    InStep([&] { return state.GetUndoHistory().AddNew(Get("A")); });
    engine.MoveKoutei(Days(2), 0, 3, nullptr, FALSE, KouteiMoveCaller::Drag);
    EXPECT_EQ(state.GetUndoHistory().GetUndoList().size(), 1u);
    EXPECT_EQ(Get("A")->GetStartTime(), ChartDay(0));
}

TEST_F(MoveKouteiTest, ProcessMovedOntoItsOtherNodeIsDeletedUndoably) {
    AddAll({{"A", 0, 5, 1, 1}});
    CKoutei* const a = Get("A");
    a->SelectForStretch(FALSE); // the end stays
    state.SelectAt(state.FindObj(a));
    engine.MoveKoutei(Days(5), 0, 3, nullptr, FALSE, KouteiMoveCaller::Drag);
    EXPECT_EQ(Get("A"), nullptr);
    EXPECT_EQ(state.GetObjCount() + state.GetSelCount(), 0);

    ASSERT_EQ(state.GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Get("A"), a);
    EXPECT_EQ(a->GetStartTime(), ChartDay(0));
}

TEST_F(MoveKouteiTest, CopyOntoItsOtherNodeMakesNoCopy) {
    AddAll({{"A", 0, 5, 1, 1}});
    CKoutei* const a = Get("A");
    a->SelectForStretch(FALSE);
    state.SelectAt(state.FindObj(a));
    engine.MoveKoutei(Days(5), 0, COperationState::kOpCopyFree, nullptr, FALSE,
                      KouteiMoveCaller::Drag);
    EXPECT_EQ(state.GetSelCount(), 0);
    EXPECT_EQ(state.GetObjCount(), 1);
    EXPECT_NE(state.FindObj(a), nullptr);
    EXPECT_EQ(a->GetStartTime(), ChartDay(0));
    EXPECT_TRUE(state.GetUndoHistory().GetUndoList().empty());
}

// The move a drag's feedback and its drop share: on copies standing for the selection, which
// it moves in place (the end of a working-day process by working time, over the weekend of days
// 9 and 10), while the chart and its history stay as they were.
TEST_F(MoveKouteiTest, TheMoveInPlaceMovesTheCopiesAndLeavesTheChart) {
    for (const bool workingDays : {false, true}) {
        KouteiPlan plan{workingDays ? "W" : "C", 0, 5, 1, 1};
        plan.workingDays = workingDays;
        CKoutei* const process = Add(plan);
        process->SelectForStretch(TRUE); // the end is dragged
        state.SelectAt(state.FindObj(process));
        const test::Bytes before = test::Store(*process, chart);
        std::unique_ptr<CKoutei> copy = state.CopyKoutei(process, KeepNumber::Yes);
        ObList<CDataHeader> list;
        list.AddTail(copy.get());
        EXPECT_TRUE(engine
                        .MoveKouteiInPlace(list, Days(6), 0, COperationState::kOpMoveFree, nullptr,
                                           FALSE, KouteiMoveCaller::Drag, TRUE)
                        .empty());
        EXPECT_EQ(copy->GetStartTime(), ChartDay(0)) << plan.name;
        EXPECT_EQ(copy->GetEndTime(), ChartDay(workingDays ? 13 : 11)) << plan.name;
        EXPECT_EQ(test::Store(*process, chart), before) << plan.name;
        EXPECT_TRUE(state.GetUndoHistory().GetUndoList().empty()) << plan.name;
        state.UnselectAll();
    }
}

TEST_F(MoveKouteiTest, CountsTheNodesThatStay) {
    AddAll({{"A", 0, 5, 1, 1}, {"B", 5, 8, 1, 1}});
    EXPECT_EQ(engine.CountFreeLands(), 0);
    SelectWhole("A");
    EXPECT_EQ(engine.CountFreeLands(), 0);
    Get("B")->SelectForStretch(TRUE);
    state.SelectAt(state.FindObj(Get("B")));
    EXPECT_EQ(engine.CountFreeLands(), 1);
}

TEST(MoveRelationLinesLastTest, MovesThemToTheEndInTheirOrder) {
    CKoutei a;
    CKoutei b;
    CKoutei first;
    CKoutei second;
    first.SetRelationLine(1);
    second.SetRelationLine(1);
    ObList<CDataHeader> list;
    for (CKoutei* process : {&first, &a, &second, &b}) {
        list.AddTail(process);
    }
    EXPECT_EQ(CKouteiEngine::MoveRelationLinesLast(list), 1);
    std::vector<const CDataHeader*> order;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        order.push_back(list.GetNext(pos));
    }
    EXPECT_EQ(order, (std::vector<const CDataHeader*>{&a, &b, &first, &second}));

    ObList<CDataHeader> plain;
    plain.AddTail(&a);
    EXPECT_EQ(CKouteiEngine::MoveRelationLinesLast(plain), 0);
    EXPECT_EQ(plain.GetHead(), &a);
}

// ---- Calendar-day processes moved with working-day ones -----------------------------------------

// From Thursday 1 April 2010 the weekends (days 2-3, 9-10, 16-17, 23-24) are holidays and dates
// move through the calendar.
void SetUpWeekends(CDocumentState& state) {
    for (const int day : {2, 3, 9, 10, 16, 17, 23, 24}) {
        state.GetWorkCalendar().AddDayFlag(ChartDay(day).GetTime(), CCalendar::kRuleHoliday);
    }
    state.GetOperation().SetHolidayAuto(1);
}

class LinkedMoveTest : public ProcessChainFixture {
protected:
    LinkedMoveTest() { SetUpWeekends(state); }
    // A working-day process away from the others, selected with them: the selection mixes both
    // kinds.
    void SelectWorkingDayPartner() {
        KouteiPlan partner{"W", 21, 22, 9, 9};
        partner.workingDays = true;
        Add(partner);
        SelectWhole("W");
    }
};

struct Outcome {
    std::string name;
    int startDay;
    int endDay;
    int spareDays;
};

struct AdjustCase {
    const char* name;
    std::vector<KouteiPlan> chart; // A -> B -> C, B starting on A's end and C on B's
    std::vector<Outcome> after;    // of a move by one day
};

void PrintTo(const AdjustCase& c, std::ostream* os) {
    *os << c.name;
}

class AdjustTest : public LinkedMoveTest, public testing::WithParamInterface<AdjustCase> {};

TEST_P(AdjustTest, CalendarDayProcessesTakeBackTheirNetSpans) {
    const AdjustCase& c = GetParam();
    AddAll(c.chart);
    for (const KouteiPlan& plan : c.chart) {
        SelectWhole(plan.name);
    }
    SelectWorkingDayPartner();
    engine.MoveKoutei(Days(1), 0, COperationState::kOpMove, nullptr, FALSE, KouteiMoveCaller::Drag);
    for (const Outcome& e : c.after) {
        const CKoutei* process = Get(e.name);
        EXPECT_EQ(process->GetStartTime(), ChartDay(e.startDay)) << e.name;
        EXPECT_EQ(process->GetEndTime(), ChartDay(e.endDay)) << e.name;
        EXPECT_EQ(process->GetSpareDays(), Days(e.spareDays)) << e.name;
        EXPECT_NE(process->IsEndLandSelected(), 0) << e.name; // the step gave back what it took
    }

    // One undo step.
    ASSERT_EQ(state.GetUndoHistory().Undo(), 1);
    for (const KouteiPlan& plan : c.chart) {
        EXPECT_EQ(Get(plan.name)->GetStartTime(), ChartDay(plan.startDay)) << plan.name;
        EXPECT_EQ(Get(plan.name)->GetEndTime(), ChartDay(plan.endDay)) << plan.name;
        EXPECT_EQ(Get(plan.name)->GetSpareDays(), Days(plan.spareDays)) << plan.name;
    }
}

// A from Friday to Sunday moves by working time to Monday and Tuesday: one day shorter than its
// two. A from Thursday to Sunday moves to Friday and Tuesday: one day longer than its three. B and
// C run from Sunday to Sunday and keep their lengths.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustTest,
    testing::Values(AdjustCase{"spare_days_give_way",
                               {{"A", 8, 10, 1, 1, 2}, {"B", 10, 17, 1, 1}, {"C", 17, 24, 1, 1}},
                               {{"A", 11, 12, 1}, {"B", 12, 19, 0}, {"C", 19, 26, 0}}},
                    AdjustCase{"chain_pushed_in_one_step",
                               {{"A", 8, 10, 1, 1}, {"B", 10, 17, 1, 1}, {"C", 17, 24, 1, 1}},
                               {{"A", 11, 13, 0}, {"B", 13, 20, 0}, {"C", 20, 27, 0}}},
                    AdjustCase{"successor_spare_days_stop_the_push",
                               {{"A", 8, 10, 1, 1}, {"B", 10, 17, 1, 1, 3}, {"C", 17, 24, 1, 1}},
                               {{"A", 11, 13, 0}, {"B", 13, 19, 2}, {"C", 19, 26, 0}}},
                    // A from Friday to Tuesday moves to Monday and Wednesday: two days short. B's
                    // one spare day takes the first; the second pushes B whole and C with it.
                    AdjustCase{"successor_spare_days_take_part_of_the_push",
                               {{"A", 8, 12, 1, 1}, {"B", 12, 19, 1, 1, 1}, {"C", 19, 26, 1, 1}},
                               {{"A", 11, 15, 0}, {"B", 15, 21, 0}, {"C", 21, 28, 0}}},
                    // B and E both start on A's end: B (and C after it) is pushed whole, E only
                    // gives up one of its two spare days.
                    AdjustCase{
                        "one_process_pushes_two",
                        {{"A", 8, 10, 1, 1},
                         {"B", 10, 17, 1, 1},
                         {"C", 17, 24, 1, 1},
                         {"E", 10, 17, 1, 5, 2, kLineShapeElbowVH}},
                        {{"A", 11, 13, 0}, {"B", 13, 20, 0}, {"C", 20, 27, 0}, {"E", 13, 19, 1}}},
                    AdjustCase{"grown_too_long_keeps_its_end",
                               {{"A", 7, 10, 1, 1}, {"B", 10, 17, 1, 1}, {"C", 17, 24, 1, 1}},
                               {{"A", 8, 12, 1}, {"B", 12, 19, 0}, {"C", 19, 26, 0}}},
                    // D ends where A ends and has no spare days: the node cannot come earlier.
                    AdjustCase{"held_by_a_process_ending_with_it",
                               {{"A", 7, 10, 1, 1}, {"D", 3, 10, 2, 1, 0, kLineShapeElbowVH}},
                               {{"A", 8, 12, 1}, {"D", 5, 12, 0}}}),
    [](const testing::TestParamInfo<AdjustCase>& info) { return info.param.name; });

// ---- Each operation in each link mode -----------------------------------------------------------

struct OperationCase {
    const char* name;
    int operation;
    int linkMode; // 1 calendar days only, 2 working days only, 3 both
};

void PrintTo(const OperationCase& c, std::ostream* os) {
    *os << c.name;
}

// A and B joined by the relation line R (selected between them), and in link mode 3 the
// working-day process W.
std::vector<KouteiPlan> OperationChart(int linkMode) {
    std::vector<KouteiPlan> plans{
        {"A", 0, 5, 1, 1}, {"R", 5, 8, 1, 3, 0, kLineShapeRelation}, {"B", 8, 12, 3, 3}};
    for (KouteiPlan& plan : plans) {
        plan.workingDays = linkMode == 2;
    }
    if (linkMode == 3) {
        KouteiPlan w{"W", 14, 16, 6, 6};
        w.workingDays = true;
        plans.push_back(w);
    }
    return plans;
}

using MoveChart = std::map<std::string, CKoutei*>;

MoveChart BuildChart(CDocumentState& state, const std::vector<KouteiPlan>& plans) {
    MoveChart chart;
    for (const KouteiPlan& plan : plans) {
        std::unique_ptr<CKoutei> process = test::MakeKoutei(state, plan);
        chart[plan.name] = process.get();
        state.AddObj(process.release(), FALSE);
    }
    CKoutei& line = *chart.at("R");
    const CObSeqNumber& from = chart.at("A")->GetSeqNumber();
    const CObSeqNumber& to = chart.at("B")->GetSeqNumber();
    line.SetRelationLine(1);
    line.SetStartLandNo(from.GetHigh(), from.GetLow());
    line.SetEndLandNo(to.GetHigh(), to.GetLow());
    return chart;
}

// Everything whole, in chart order; with free nodes B's end is left free.
void SelectChart(CDocumentState& state, const std::vector<KouteiPlan>& plans,
                 const MoveChart& chart, int operation) {
    const bool freeNodes =
        operation == COperationState::kOpCopyFree || operation == COperationState::kOpMoveFree;
    for (const KouteiPlan& plan : plans) {
        CKoutei* process = chart.at(plan.name);
        if (freeNodes && plan.name == "B") {
            process->SelectForStretch(TRUE);
        } else {
            process->Select();
        }
        state.SelectAt(state.FindObj(process));
    }
}

class MoveOperationTest : public LinkedMoveTest, public testing::WithParamInterface<OperationCase> {
protected:
    MoveOperationTest() {
        original.GetState().GetChartObjects().CreateLayers();
        original.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
        SetUpWeekends(original.GetState());
    }
    // The same chart, never edited.
    test::ProcessChart original;
};

TEST_P(MoveOperationTest, MovesCopiesOrBendsAndUndoesToTheSameChart) {
    const OperationCase& c = GetParam();
    const std::vector<KouteiPlan> plans = OperationChart(c.linkMode);
    const MoveChart mine = BuildChart(state, plans);
    for (const auto& [name, process] : mine) {
        numbers[name] = process->GetSeqNumber();
        names[test::NumberKey(process->GetSeqNumber())] = name;
    }
    const MoveChart theirs = BuildChart(original.GetState(), plans);
    SelectChart(state, plans, mine, c.operation);
    SelectChart(original.GetState(), plans, theirs, c.operation);
    const test::Bytes before = test::ChartBytes(original);

    const int rows = c.operation == COperationState::kOpMoveBend ? 2 : 1;
    engine.MoveKoutei(Days(1), rows, c.operation, nullptr, FALSE, KouteiMoveCaller::Drag);
    EXPECT_EQ(state.GetSelCount(), static_cast<int>(plans.size()));

    switch (c.operation) {
    case COperationState::kOpCopy:
    case COperationState::kOpCopyFree: {
        std::set<std::uint64_t> copyNumbers;
        const CKoutei* lineCopy = nullptr;
        for (POSITION pos = state.GetHeadSelPosition(); pos != nullptr;) {
            const CKoutei* copy = AsKoutei(state.GetNextSel(pos));
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(names.count(test::NumberKey(copy->GetSeqNumber())), 0u);
            copyNumbers.insert(test::NumberKey(copy->GetSeqNumber()));
            if (copy->IsRelationLine() != 0) {
                lineCopy = copy;
            }
        }
        EXPECT_EQ(copyNumbers.size(), plans.size());
        // The originals stay unselected where they were.
        for (const KouteiPlan& plan : plans) {
            const CKoutei* process = mine.at(plan.name);
            EXPECT_NE(state.FindObj(process), nullptr) << plan.name;
            EXPECT_EQ(process->GetStartTime(), ChartDay(plan.startDay)) << plan.name;
            EXPECT_EQ(process->GetStartRow(), plan.startRow) << plan.name;
        }
        // The copied relation line joins the copies; the original still joins A and B.
        ASSERT_NE(lineCopy, nullptr);
        const CKoutei* from = state.FindSelKouteiByNumber(lineCopy->GetStartLandNo(), 0);
        const CKoutei* to = state.FindSelKouteiByNumber(lineCopy->GetEndLandNo(), 0);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        EXPECT_EQ(from->GetStartRow(), 1 + rows);
        // B's start stays where its end alone was dragged.
        EXPECT_EQ(to->GetStartRow(), c.operation == COperationState::kOpCopyFree ? 3 : 3 + rows);
        EXPECT_EQ(mine.at("R")->GetStartLandNo(), mine.at("A")->GetSeqNumber());
        EXPECT_EQ(mine.at("R")->GetEndLandNo(), mine.at("B")->GetSeqNumber());
        break;
    }
    case COperationState::kOpMove:
    case COperationState::kOpMoveFree:
        for (const KouteiPlan& plan : plans) {
            const CKoutei* process = state.FindSelKouteiByNumber(numbers.at(plan.name), 0);
            ASSERT_NE(process, nullptr) << plan.name;
            EXPECT_NE(process, mine.at(plan.name)) << plan.name;
            EXPECT_EQ(process->GetEndRow(), plan.endRow + rows) << plan.name;
        }
        break;
    case COperationState::kOpMoveBend:
        for (const KouteiPlan& plan : plans) {
            const CKoutei* process = Get(plan.name);
            EXPECT_EQ(process->GetLines()->GetBendOffset(), rows) << plan.name;
            EXPECT_EQ(process->GetStartTime(), ChartDay(plan.startDay)) << plan.name;
            EXPECT_EQ(process->GetEndTime(), ChartDay(plan.endDay)) << plan.name;
            EXPECT_EQ(process->GetStartRow(), plan.startRow) << plan.name;
            EXPECT_EQ(process->GetEndRow(), plan.endRow) << plan.name;
        }
        break;
    default:
        FAIL() << "no such operation";
    }

    ASSERT_EQ(state.GetUndoHistory().Undo(), 1);
    EXPECT_EQ(test::ChartBytes(chart), before);
}

std::vector<OperationCase> OperationCases() {
    const std::pair<const char*, int> operations[] = {{"copy", COperationState::kOpCopy},
                                                      {"move", COperationState::kOpMove},
                                                      {"copy_free", COperationState::kOpCopyFree},
                                                      {"move_free", COperationState::kOpMoveFree},
                                                      {"bend", COperationState::kOpMoveBend}};
    static std::vector<std::string> names;
    std::vector<OperationCase> cases;
    for (const auto& [operation, code] : operations) {
        for (const int linkMode : {1, 2, 3}) {
            names.push_back(std::string(operation) + "_link_mode_" + std::to_string(linkMode));
        }
    }
    std::size_t n = 0;
    for (const auto& [operation, code] : operations) {
        for (const int linkMode : {1, 2, 3}) {
            cases.push_back({names[n++].c_str(), code, linkMode});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveOperationTest, testing::ValuesIn(OperationCases()),
                         [](const testing::TestParamInfo<OperationCase>& info) {
                             return info.param.name;
                         });

} // namespace
} // namespace tembra
