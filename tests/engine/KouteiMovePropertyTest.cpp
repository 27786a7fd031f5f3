// The move of the selected processes (MoveKoutei) against the move of the list of copies that
// stands for the selection (MoveKouteiInPlace, which the drag's feedback uses): on random charts
// of calendar-day and working-day processes, all of one kind or mixed (the first of the other
// kind anywhere in the selection), some joined end to start, selected whole or by their parts,
// moved by days and rows, or their bends moved, for each caller, with and without moving through
// the calendar and in elapsed days: each selected process ends as its copy in the list ends (byte
// for byte), and one the list's move takes out (moved onto its other node) is gone from the chart.
// A few hundred seeds run in the suite; TEMBRA_PROPERTY_SEEDS=n runs n (PropertySeeds.h).
#include "ProcessChainFixture.h"
#include "document/state/DocumentState.h"
#include "engine/KouteiEngine.h"
#include "model/Calendar.h"
#include "model/KouteiMoveCaller.h"
#include "model/OperationState.h"
#include "support/ArchiveBytes.h"
#include "support/PropertySeeds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::ChartDay;
using test::Days;
using test::KouteiPlan;

bool ChanceOneIn(std::mt19937& random, int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random) == 0;
}

int DrawBetween(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

enum class ChartKinds { CalendarDays, WorkingDays, Mixed };

// A process of the seed's chart and how it is selected.
struct PlannedProcess {
    std::string name;
    CKoutei* process;
};

// The chart of the seed, its processes selected as the seed says, in the order they were made.
std::vector<PlannedProcess> FillSeedChart(test::ProcessChart& chart, std::mt19937& random) {
    CDocumentState& state = chart.GetState();
    state.GetChartObjects().CreateLayers();
    state.GetOperation().SetMode(COperationState::kModeKoutei);
    for (const int day : {2, 3, 9, 10, 16, 17, 23, 24, 30, 31}) {
        state.GetWorkCalendar().AddDayFlag(ChartDay(day).GetTime(), CCalendar::kRuleHoliday);
    }
    state.GetOperation().SetHolidayAuto(ChanceOneIn(random, 4) ? 0 : 1);
    if (ChanceOneIn(random, 6)) {
        state.GetSyokiSet().SetNobeMode(1); // elapsed days
    }
    const auto kinds = static_cast<ChartKinds>(DrawBetween(random, 0, 2));
    const bool firstKind = ChanceOneIn(random, 2);
    const int count = DrawBetween(random, 1, 12);
    // Where a mixed chart's processes first count the other kind of days.
    const int other = count > 1 ? DrawBetween(random, 1, count - 1) : 0;
    std::vector<PlannedProcess> planned;
    int end = DrawBetween(random, 0, 6);
    for (int i = 0; i < count; ++i) {
        KouteiPlan plan;
        plan.name = "P" + std::to_string(i);
        plan.startDay = ChanceOneIn(random, 2) ? end : DrawBetween(random, 0, 20); // joined or not
        plan.endDay = plan.startDay + DrawBetween(random, 1, 6);
        plan.startRow = DrawBetween(random, 2, 6);
        plan.endRow = ChanceOneIn(random, 3) ? plan.startRow + 1 : plan.startRow;
        plan.spareDays = ChanceOneIn(random, 3) ? DrawBetween(random, 1, 3) : 0;
        switch (kinds) {
        case ChartKinds::CalendarDays:
            plan.workingDays = false;
            break;
        case ChartKinds::WorkingDays:
            plan.workingDays = true;
            break;
        case ChartKinds::Mixed:
            plan.workingDays = i < other    ? firstKind
                               : i == other ? !firstKind
                                            : ChanceOneIn(random, 2);
            break;
        }
        end = plan.endDay;
        std::unique_ptr<CKoutei> process = test::MakeKoutei(state, plan);
        planned.push_back({plan.name, process.get()});
        state.AddObj(process.release(), FALSE);
    }
    for (const PlannedProcess& entry : planned) {
        CKoutei& process = *entry.process;
        switch (DrawBetween(random, 0, 5)) {
        case 0:
            continue; // not selected
        case 1:
            process.SelectStartLand();
            break;
        case 2:
            process.SelectEndLand();
            break;
        case 3:
            process.SelectStartLand();
            process.SelectLines();
            break;
        default:
            process.Select();
            break;
        }
        process.CDataHeader::Select();
        state.SelectAt(state.FindObj(&process));
    }
    return planned;
}

TEST(MoveSelectionPropertyTest, EachProcessMovesAsTheSelectionsListOfCopiesMoves) {
    const test::SeedRange seeds = test::PropertySeeds(400);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " (TEMBRA_PROPERTY_FIRST_SEED)");
        std::mt19937 random(seed);
        test::ProcessChart chart;
        CDocumentState& state = chart.GetState();
        CKouteiEngine& engine = chart.GetProcessEngine();
        const std::vector<PlannedProcess> planned = FillSeedChart(chart, random);
        const CTimeSpan offset = Days(DrawBetween(random, -4, 4));
        const int rows = DrawBetween(random, -1, 1);
        const int operation =
            ChanceOneIn(random, 5) ? COperationState::kOpMoveBend : COperationState::kOpMove;
        const auto caller = static_cast<KouteiMoveCaller>(DrawBetween(random, 1, 3));
        const BOOL adjustSpare = ChanceOneIn(random, 3) ? TRUE : FALSE;

        // The copies, moved as one list, in the order of the selection.
        std::vector<std::unique_ptr<CKoutei>> copies;
        std::vector<std::string> copied;
        ObList<CDataHeader> list;
        for (POSITION pos = state.GetHeadSelPosition(); pos != nullptr;) {
            auto* process = static_cast<CKoutei*>(state.GetNextSel(pos));
            copied.push_back(std::find_if(planned.begin(), planned.end(), [&](const auto& p) {
                                 return p.process == process;
                             })->name);
            copies.push_back(state.CopyKoutei(process, KeepNumber::Yes));
            copies.back()->SetAdjustMark(process->GetAdjustMark());
            list.AddTail(copies.back().get());
        }
        const std::vector<CKoutei*> gone = engine.MoveKouteiInPlace(
            list, offset, rows, operation, nullptr, adjustSpare, caller, TRUE);

        engine.MoveKoutei(offset, rows, operation, nullptr, adjustSpare, caller);
        for (std::size_t i = 0; i < copies.size(); ++i) {
            const std::unique_ptr<CKoutei>& copy = copies[i];
            const std::string& name = copied[i];
            const CObSeqNumber& number = copy->GetSeqNumber();
            CKoutei* moved = state.FindSelKouteiByNumber(number, 0);
            if (std::find(gone.begin(), gone.end(), copy.get()) != gone.end()) {
                EXPECT_EQ(moved, nullptr) << name << " should be gone";
                EXPECT_EQ(state.FindKouteiByNumber(number, 0), nullptr) << name;
                continue;
            }
            ASSERT_NE(moved, nullptr) << name;
            EXPECT_EQ(test::Store(*moved, chart), test::Store(*copy, chart)) << name;
        }
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
}

} // namespace
} // namespace tembra
