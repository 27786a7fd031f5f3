// A process drag over the shipped holidays (Sundays, Golden Week, Marine Day): the process held by
// its line, its start node or its end node keeps its length in its own counting (working days for
// a working-day process, days for a calendar-day one), the processes its end pushes keep theirs,
// and each of them starts where the one before it now ends. One undo gives every date back.
#include "ProcessChainFixture.h"
#include "engine/KouteiEngine.h"
#include "model/Calendar.h"
#include "model/KouteiDrag.h"
#include "platform/RegKey.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Days;

CTime Date(int year, int month, int day) {
    return CTime(year, month, day);
}

std::string Text(const CTime& date) {
    return date.Format("%Y-%m-%d");
}

// How the pointer holds the dragged process: by its line (which holds its start), or by a node
// with the whole process selected.
enum class Held { Line, StartNode, EndNode };

struct Step {
    const char* name;
    CTime start;
    CTime end;
    bool workingDays;
};

struct HolidayDragCase {
    const char* what;
    std::vector<Step> chain; // on one row, each starting where the one before ends
    const char* dragged;
    Held held;
    int days;
    // The dragged process's dates after the drag, when the case names them.
    const char* start = nullptr;
    const char* end = nullptr;
};

class HolidayDragTest : public test::ProcessChainFixture {
protected:
    HolidayDragTest() {
        // The holidays the program ships, from an empty profile.
        std::filesystem::copy_file(std::filesystem::path(tembra::test::SourceDir()) / "data" /
                                       AppRegKeyDefaultPath().filename(),
                                   AppRegKeyDefaultPath(),
                                   std::filesystem::copy_options::overwrite_existing);
        state.GetOperation().SetHolidayAuto(1);
        state.GetSyokiSet().SetNobeMode(0);
        state.GetWorkCalendar().MakeHolidays(nullptr, TRUE, TRUE);
    }

    // The length a process keeps: working time for a working-day process, else plain time.
    CTimeSpan Length(const CKoutei& process) const {
        const CTimeSpan span = process.GetEndTime() - process.GetStartTime();
        if (process.GetLines()->GetAttr().GetHoliday() == 0) {
            return span;
        }
        return span -
               state.GetWorkCalendar().GetHolidayTime(process.GetStartTime(), process.GetEndTime());
    }

    test::ScopedPaths paths;
};

TEST_F(HolidayDragTest, EveryProcessKeepsItsOwnLengthAndTheChainStaysJoined) {
    // The house chart of 2027: 屋根 (calendar days), then 外装, 内装 and 外構 (working days).
    const std::vector<Step> house = {{"屋根", Date(2027, 5, 27), Date(2027, 6, 10), false},
                                     {"外装", Date(2027, 6, 10), Date(2027, 7, 15), true},
                                     {"内装", Date(2027, 7, 15), Date(2027, 8, 26), true},
                                     {"外構", Date(2027, 8, 26), Date(2027, 9, 16), true}};
    // Over Golden Week: a calendar-day process, then twelve working days and a calendar-day one.
    const std::vector<Step> goldenWeek = {{"基礎", Date(2027, 4, 22), Date(2027, 5, 2), false},
                                          {"躯体", Date(2027, 5, 2), Date(2027, 5, 18), true},
                                          {"養生", Date(2027, 5, 18), Date(2027, 5, 25), false}};
    const HolidayDragCase cases[] = {
        // Seven days later by the line: a Sunday in the start's way, a Sunday and Marine Day in
        // the end's; thirty working days end on 23 July.
        {"a working-day process by its line", house, "外装", Held::Line, 7, "2027-06-17",
         "2027-07-23"},
        {"a working-day process by its start node", house, "外装", Held::StartNode, 7, "2027-06-17",
         "2027-07-23"},
        {"a working-day process by its end node", house, "外装", Held::EndNode, 7, nullptr,
         "2027-07-22"},
        {"a working-day process earlier", house, "外装", Held::Line, -5, "2027-06-05", nullptr},
        {"a calendar-day process pushing working days by 7", goldenWeek, "基礎", Held::Line, 7,
         "2027-04-29", "2027-05-09"},
        {"a calendar-day process pushing working days by 10", goldenWeek, "基礎", Held::Line, 10},
        {"a calendar-day process pushing working days by 14", goldenWeek, "基礎", Held::Line, 14},
        {"a calendar-day process by its end node", goldenWeek, "基礎", Held::EndNode, 3},
        {"a working-day process over Golden Week", goldenWeek, "躯体", Held::Line, -6},
    };
    for (const HolidayDragCase& c : cases) {
        SCOPED_TRACE(c.what);
        state.FreeAllObjects();
        for (const Step& step : c.chain) {
            test::KouteiPlan plan;
            plan.name = step.name;
            plan.endDay = 1; // the dates follow
            plan.startRow = plan.endRow = 1;
            plan.workingDays = step.workingDays;
            CKoutei* process = Add(plan);
            process->SetStartDate(step.start);
            process->SetEndDate(step.end);
        }
        std::vector<CTimeSpan> lengths;
        for (const Step& step : c.chain) {
            lengths.push_back(Length(*Get(step.name)));
        }
        SelectWhole(c.dragged);
        const CKoutei* dragged = Get(c.dragged);
        CKouteiDrag reference = CKouteiDrag::Of(*dragged);
        (c.held == Held::EndNode ? reference.endPinned : reference.startPinned) = true;
        const CTime heldBefore =
            c.held == Held::EndNode ? dragged->GetEndTime() : dragged->GetStartTime();

        engine.DragKoutei(Days(c.days), 0, COperationState::kOpMove, reference);

        dragged = Get(c.dragged);
        const CTime heldAfter =
            c.held == Held::EndNode ? dragged->GetEndTime() : dragged->GetStartTime();
        EXPECT_EQ(Text(heldAfter), Text(heldBefore + Days(c.days))) << "the held node";
        if (c.start != nullptr) {
            EXPECT_EQ(Text(dragged->GetStartTime()), c.start);
        }
        if (c.end != nullptr) {
            EXPECT_EQ(Text(dragged->GetEndTime()), c.end);
        }
        bool after = false;
        for (std::size_t i = 0; i < c.chain.size(); ++i) {
            const CKoutei* process = Get(c.chain[i].name);
            EXPECT_EQ(Length(*process).GetTotalSeconds(), lengths[i].GetTotalSeconds())
                << c.chain[i].name << " " << Text(process->GetStartTime()) << ".."
                << Text(process->GetEndTime());
            if (after && i > 0 && c.days > 0) {
                EXPECT_EQ(Text(process->GetStartTime()),
                          Text(Get(c.chain[i - 1].name)->GetEndTime()))
                    << c.chain[i].name << " follows " << c.chain[i - 1].name;
            }
            after = after || c.chain[i].name == std::string(c.dragged);
        }

        ASSERT_EQ(state.GetUndoHistory().Undo(), 1);
        for (const Step& step : c.chain) {
            EXPECT_EQ(Text(Get(step.name)->GetStartTime()), Text(step.start)) << step.name;
            EXPECT_EQ(Text(Get(step.name)->GetEndTime()), Text(step.end)) << step.name;
        }
        state.UnselectAll(FALSE);
    }
}

} // namespace
} // namespace tembra
