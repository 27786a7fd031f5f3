// A chart switched to elapsed days and back comes back as it was: every date of every process,
// event, progress line and date-range hatching, the spare days and the chart's own calendar, over
// the shipped holidays (Golden Week, the year end) and closure days of the chart's own; each
// switch is one undo step. Random charts of chains of calendar-day and working-day processes, as
// the program makes them, and the charts of the reports.
#include "ChartBytes.h"
#include "ConversionAnswers.h"
#include "KouteiChainFixture.h"
#include "document/ChartEvents.h"
#include "document/DayCountingChange.h"
#include "document/parts/ChartHatches.h"
#include "document/parts/ChartProgressLines.h"
#include "engine/KouteiEngine.h"
#include "model/Event.h"
#include "model/KouteiDrag.h"
#include "model/KtkmHatch.h"
#include "model/Shincyoku.h"
#include "platform/RegKey.h"
#include "support/PropertySeeds.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace tembra::test {
namespace {

CTime Date(int year, int month, int day) {
    return CTime(year, month, day);
}

std::string Text(const CTime& date) {
    return date.GetTime() == 0 ? std::string("0") : date.Format("%Y-%m-%d");
}

// Every date of a chart, by object.
struct ChartDates {
    // start, end, spare days, start row, end row
    std::map<std::uint64_t, std::tuple<std::string, std::string, std::int64_t, int, int>> processes;
    std::vector<std::string> events;                // in the order of the chart's list
    std::vector<std::vector<std::string>> progress; // reference date, then the points
    std::vector<std::pair<std::string, std::string>> hatches;

    bool operator==(const ChartDates&) const = default;
};

ChartDates DatesOf(CTembraDoc& doc) {
    ChartDates dates;
    doc.GetState().UnselectAll(FALSE);
    for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
        const CDataHeader* object = doc.GetState().GetNextObj(pos);
        if (const CKoutei* process = AsKoutei(const_cast<CDataHeader*>(object))) {
            dates.processes[NumberKey(process->GetSeqNumber())] = {
                Text(process->GetStartTime()), Text(process->GetEndTime()),
                process->GetSpareDays().GetTotalSeconds(), process->GetStartRow(),
                process->GetEndRow()};
        } else if (const CEvent* event = AsEvent(const_cast<CDataHeader*>(object))) {
            dates.events.push_back(Text(event->GetStartDate()));
        }
    }
    for (POSITION pos = doc.GetProgressLines().GetHeadShincyokuPosition(); pos != nullptr;) {
        const CShincyoku* line = doc.GetProgressLines().GetNextShincyoku(pos);
        std::vector<std::string> row{Text(line->GetDate())};
        for (int i = 0; i < line->GetPointCount(); ++i) {
            const CShinPoint* point = line->GetPoint(i);
            row.push_back(point != nullptr ? Text(point->GetDate()) : "-");
        }
        dates.progress.push_back(row);
    }
    for (POSITION pos = doc.GetState().GetHatchList()->GetHeadPosition(); pos != nullptr;) {
        const CKtkmHatch* hatch = doc.GetState().GetHatchList()->GetNext(pos);
        dates.hatches.emplace_back(Text(hatch->GetStartDate()), Text(hatch->GetEndDate()));
    }
    return dates;
}

// The first few objects whose dates differ, for the message of a failed comparison.
std::string Differences(const ChartDates& a, const ChartDates& b) {
    std::ostringstream out;
    int shown = 0;
    for (const auto& [number, was] : a.processes) {
        const auto it = b.processes.find(number);
        if (it == b.processes.end()) {
            out << "process " << number << " gone\n";
        } else if (it->second != was && shown++ < 6) {
            out << "process " << number << ": " << std::get<0>(was) << ".." << std::get<1>(was)
                << " spare " << std::get<2>(was) << " -> " << std::get<0>(it->second) << ".."
                << std::get<1>(it->second) << " spare " << std::get<2>(it->second) << "\n";
        }
    }
    if (a.events != b.events) {
        out << "events differ\n";
    }
    if (a.progress != b.progress) {
        out << "progress lines differ\n";
    }
    if (a.hatches != b.hatches) {
        out << "hatchings differ\n";
    }
    return out.str();
}

class DayCountingTest : public KouteiChainFixture {
protected:
    DayCountingTest() {
        // The holidays the program ships, from an empty profile.
        std::filesystem::copy_file(std::filesystem::path(tembra::test::SourceDir()) / "data" /
                                       AppRegKeyDefaultPath().filename(),
                                   AppRegKeyDefaultPath(),
                                   std::filesystem::copy_options::overwrite_existing);
        doc.GetState().GetOperation().SetHolidayAuto(1);
        doc.GetState().GetSyokiSet().SetNobeMode(0);
        doc.GetState().GetSyokiSet().SetMaeYohaku(CTimeSpan());
        doc.GetState().GetSyokiSet().SetJyunbiKikan(CTimeSpan());
        CCalendar& calendar = doc.GetState().GetWorkCalendar();
        calendar.MakeHolidays(nullptr, TRUE, TRUE);
        calendar.TakeRules();
    }

    // The chart's period; the conversions anchor the first elapsed day at anchor.
    void Period(const CTime& first, const CTime& last, const CTime& anchor) {
        doc.GetState().GetSyokiSet().SetStartDate(first);
        doc.GetState().GetSyokiSet().SetEndDate(last);
        m_anchor = anchor;
    }
    // Switches the counting, every dialog answered with OK.
    void Convert() {
        AnswerConversion(ui.Get(), m_anchor);
        doc.GetDayCounting().OnChangeNobeReki();
    }

    CKoutei* Process(const std::string& name, const CTime& start, const CTime& end, int row,
                     bool workingDays) {
        KouteiPlan plan;
        plan.name = name;
        plan.endDay = 1; // the dates follow
        plan.startRow = plan.endRow = row;
        plan.workingDays = workingDays;
        CKoutei* process = Add(plan);
        process->SetStartDate(start);
        process->SetEndDate(end);
        return process;
    }
    // Drags a node of the process by days, as the chart's gesture commits it: the node and the
    // line selected, the node held.
    void DragNode(const std::string& name, bool end, int days) {
        doc.GetState().UnselectAll(FALSE);
        CKoutei* process = Get(name);
        if (end) {
            process->SelectEndLand();
        } else {
            process->SelectStartLand();
        }
        process->SelectLines();
        doc.GetState().SelectAt(doc.GetState().FindObj(process));
        doc.FilterSelectedKoutei(0);
        CKouteiDrag reference = CKouteiDrag::Of(*Get(name));
        (end ? reference.endPinned : reference.startPinned) = true;
        doc.GetProcessEngine().DragKoutei(Days(days), 0, COperationState::kOpMove, reference);
        doc.GetState().UnselectAll(FALSE);
    }
    CTime Start(const std::string& name) const { return Get(name)->GetStartTime(); }
    CTime End(const std::string& name) const { return Get(name)->GetEndTime(); }

    // Everything an undo must put back: the objects, the calendar and the settings.
    Bytes Whole() {
        Bytes out = ChartBytes(doc);
        for (POSITION pos = doc.GetProgressLines().GetHeadShincyokuPosition(); pos != nullptr;) {
            const Bytes record = Store(*doc.GetProgressLines().GetNextShincyoku(pos), doc);
            out.insert(out.end(), record.begin(), record.end());
        }
        for (POSITION pos = doc.GetState().GetHatchList()->GetHeadPosition(); pos != nullptr;) {
            const Bytes record = Store(*doc.GetState().GetHatchList()->GetNext(pos), doc);
            out.insert(out.end(), record.begin(), record.end());
        }
        const Bytes settings = Store(doc.GetState().GetSyokiSet(), doc);
        out.insert(out.end(), settings.begin(), settings.end());
        const BYTE* days = doc.GetState().GetWorkCalendar().GetDayTable();
        out.insert(out.end(), days, days + CCalendar::kSlotCount);
        return out;
    }

    // ---- Random charts, as the program makes them ----------------------------------------------

    // The working day n working days after the day of date (n 0: the first at or after it).
    CTime WorkingDay(CTime date, int n) const {
        const CCalendar& calendar = doc.GetState().GetWorkCalendar();
        while (calendar.IsHoliday(date)) {
            date += Days(1);
        }
        for (; n > 0; --n) {
            date += Days(1);
            while (calendar.IsHoliday(date)) {
                date += Days(1);
            }
        }
        return date;
    }
    // Where a working-day process of that many working days from start ends, as a move puts it.
    CTime WorkingEnd(const CTime& start, int workingDays) const {
        const CCalendar& calendar = doc.GetState().GetWorkCalendar();
        const CTime reached = start + calendar.AddWorkTime(start, Days(workingDays));
        return CTime(calendar.SkipHolidays(reached.GetTime(), GetMaxDate().GetTime()));
    }
    CTime AddRandomProcess(const CTime& start, int row, int endRow, bool working) {
        const int days = Between(m_random, 1, working ? 10 : 15);
        const CTime end = working ? WorkingEnd(start, days) : start + Days(days);
        KouteiPlan plan;
        plan.name = "p" + std::to_string(m_made++);
        plan.endDay = 1; // the dates follow
        plan.startRow = row;
        plan.endRow = endRow;
        plan.workingDays = working;
        plan.spareDays = Chance(m_random, 30) ? Between(m_random, 1, std::min(3, days)) : 0;
        CKoutei* process = Add(plan);
        process->SetStartDate(start);
        process->SetEndDate(end);
        return end;
    }

    // Chains of processes on rows of their own: each process starts at the end of the one before
    // or, after a gap, on a working day far enough on that no contact appears in elapsed days
    // (the gap outlasts the days by which the calendar-day processes before it push the chain);
    // a process may lead the chain to its second row, or branch off to a third row where nothing
    // starts. Events, progress points and hatchings on working days.
    void MakeRandomChart(const CTime& first) {
        for (int chain = 0; chain < 6; ++chain) {
            const int base = 3 * chain;
            int row = base;
            CTime at = WorkingDay(first + Days(Between(m_random, 0, 15)), 0);
            int pushed = 0;
            const int length = Between(m_random, 3, 8);
            for (int k = 0; k < length; ++k) {
                if (k > 0 && Chance(m_random, 25)) {
                    at = WorkingDay(at, pushed + 2 + Between(m_random, 0, 3));
                    pushed = 0;
                }
                // Both kinds among the first two of every chain.
                const bool working = k < 2 ? (k + chain) % 2 == 0 : Chance(m_random, 55);
                const int endRow = row == base && Chance(m_random, 15) ? base + 1 : row;
                const CTime end = AddRandomProcess(at, row, endRow, working);
                if (!working) {
                    pushed += static_cast<int>(
                        doc.GetState().GetWorkCalendar().GetHolidayTime(at, end).GetDays());
                }
                if (Chance(m_random, 15)) {
                    AddRandomProcess(end, endRow, base + 2, Chance(m_random, 50));
                }
                at = end;
                row = endRow;
            }
        }
        for (int i = 0; i < 5; ++i) {
            std::unique_ptr<CEvent> event = doc.GetEvents().CreateEvent();
            event->SetStartDate(WorkingDay(first + Days(Between(m_random, 0, 80)), 0));
            event->SetStartRow(static_cast<WORD>(Between(m_random, 0, 20)));
            doc.GetState().AddObj(event.release(), FALSE);
        }
        for (int i = 0; i < 2; ++i) {
            std::unique_ptr<CShincyoku> line = doc.GetProgressLines().CreateShincyoku(
                WorkingDay(first + Days(Between(m_random, 10, 60)), 0));
            for (int r = 0; r < 8; ++r) {
                if (Chance(m_random, 50)) {
                    line->SetPointDate(r, WorkingDay(first + Days(Between(m_random, 0, 80)), 0));
                }
            }
            doc.GetProgressLines().AddShincyoku(line.release(), Redraw::No);
        }
        for (int i = 0; i < 2; ++i) {
            const CTime start = WorkingDay(first + Days(Between(m_random, 0, 60)), 0);
            // To the end of a working day.
            const CTime end = WorkingDay(start, Between(m_random, 0, 10)) + Days(1);
            doc.GetState().GetHatchList()->AddTail(
                doc.GetHatches()
                    .CreateHatch(CKtkmHatch::kDateBand, 1, 0, start, end, 0, 0, 0, 0)
                    .release());
        }
    }
    // Days of the chart's own: working days closed, holidays worked.
    void ToggleRandomDays(const CTime& first) {
        for (int i = 0; i < 6; ++i) {
            doc.GetState().GetWorkCalendar().ToggleDayFlag(
                (first + Days(Between(m_random, 0, 120))).GetTime(), CCalendar::kUserToggle);
        }
    }

    std::mt19937 m_random;
    int m_made = 0;

    ScopedPaths paths;
    CTime m_anchor;
};

// ---- The reported charts ------------------------------------------------------------------------

TEST_F(DayCountingTest, TheReportedChartsComeBackAsTheyWere) {
    struct Step {
        const char* name;
        CTime start, end;
        bool workingDays;
    };
    struct Case {
        const char* what;
        CTime first, last;
        std::vector<Step> steps; // on one row, each starting where the one before ends
        int elapsedDaysOfFirst;  // the first process's length in elapsed days
    };
    const Case cases[] = {
        {"a mixed chain after a calendar week with a Sunday",
         Date(2025, 4, 1),
         Date(2025, 6, 30),
         {{"A", Date(2025, 4, 21), Date(2025, 4, 28), false},
          {"B", Date(2025, 4, 28), Date(2025, 5, 12), true},
          {"C", Date(2025, 5, 12), Date(2025, 5, 20), true}},
         7},
        {"a mixed chain across Golden Week",
         Date(2025, 4, 1),
         Date(2025, 6, 30),
         {{"A", Date(2025, 4, 30), Date(2025, 5, 8), false},
          {"B", Date(2025, 5, 8), Date(2025, 5, 15), true}},
         8},
        {"calendar days only over Golden Week",
         Date(2025, 4, 1),
         Date(2025, 6, 30),
         {{"A", Date(2025, 4, 28), Date(2025, 5, 12), false},
          {"B", Date(2025, 5, 12), Date(2025, 5, 19), false}},
         14},
        {"calendar days only over the year end",
         Date(2029, 12, 1),
         Date(2030, 2, 28),
         {{"A", Date(2029, 12, 20), Date(2030, 1, 15), false}},
         26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().FreeAllObjects();
        doc.GetState().GetSyokiSet().SetNobeMode(0);
        Period(c.first, c.last, c.first);
        for (const Step& step : c.steps) {
            Process(step.name, step.start, step.end, 1, step.workingDays);
        }
        const ChartDates before = DatesOf(doc);

        Convert();
        ASSERT_GT(doc.GetState().GetSyokiSet().GetNobeMode(), 0);
        EXPECT_EQ((End("A") - Start("A")).GetDays(), c.elapsedDaysOfFirst);
        for (std::size_t i = 1; i < c.steps.size(); ++i) {
            if (c.steps[0].workingDays != c.steps[i].workingDays) {
                EXPECT_EQ(Start(c.steps[i].name), End(c.steps[i - 1].name)) << c.steps[i].name;
            }
        }

        Convert();
        ASSERT_EQ(doc.GetState().GetSyokiSet().GetNobeMode(), 0);
        const ChartDates after = DatesOf(doc);
        EXPECT_TRUE(after == before) << Differences(before, after);
    }
}

TEST_F(DayCountingTest, TheChartKeepsItsOwnCalendarAndWhatCountsOverIt) {
    // A site closure on Tuesday 10 June 2025 and a national holiday worked (Marine Day, 21 July).
    Period(Date(2025, 6, 1), Date(2025, 8, 31), Date(2025, 6, 2));
    CCalendar& calendar = doc.GetState().GetWorkCalendar();
    calendar.ToggleDayFlag(2025, 6, 10, CCalendar::kUserToggle);
    calendar.ToggleDayFlag(2025, 7, 21, CCalendar::kUserToggle);
    CCalendar own;
    calendar.CopyTo(&own);
    Process("A", Date(2025, 6, 9), Date(2025, 6, 13), 1, true);
    Process("B", Date(2025, 7, 18), Date(2025, 7, 24), 2, true);
    const ChartDates before = DatesOf(doc);

    Convert();
    EXPECT_EQ((End("A") - Start("A")).GetDays(), 3) << "four days, one of them closed";
    EXPECT_EQ((End("B") - Start("B")).GetDays(), 5) << "the holiday is worked";
    CCalendar none;
    none.Clear();
    EXPECT_TRUE(doc.GetState().GetWorkCalendar().IsSameAs(&none));

    Convert();
    EXPECT_TRUE(doc.GetState().GetWorkCalendar().IsSameAs(&own));
    EXPECT_TRUE(doc.GetState().GetWorkCalendar().IsHoliday(Date(2025, 6, 10)));
    const ChartDates after = DatesOf(doc);
    EXPECT_TRUE(after == before) << Differences(before, after);
}

TEST_F(DayCountingTest, AChartThatNeverCountedCalendarDaysTakesItsRules) {
    // Made in elapsed days: its rules give the holidays, Golden Week from Saturday 3 May 2025 to
    // Tuesday 6 May, and a working-day process is laid over them.
    doc.GetState().GetSyokiSet().SetNobeMode(1);
    doc.GetState().GetWorkCalendar().Clear();
    Period(Date(2025, 5, 1), Date(2025, 6, 30), Date(2025, 5, 1));
    Process("A", Date(2025, 5, 1), Date(2025, 5, 4), 1, true);
    Convert();
    ASSERT_EQ(doc.GetState().GetSyokiSet().GetNobeMode(), 0);
    CCalendar rules;
    rules.MakeHolidays(nullptr, TRUE, TRUE);
    EXPECT_TRUE(doc.GetState().GetWorkCalendar().IsSameAs(&rules));
    EXPECT_EQ(Start("A"), Date(2025, 5, 1));
    EXPECT_EQ(End("A"), Date(2025, 5, 8)) << "1, 2 and 7 May: the working days of three";
}

TEST_F(DayCountingTest, ProgressLinesAndDateRangesGoWithTheDaysTheyMark) {
    // After Golden Week, in elapsed days: the progress line stands where the process it marks
    // starts, and the hatching covers what the process covers.
    Period(Date(2025, 4, 1), Date(2025, 6, 30), Date(2025, 4, 1));
    Process("A", Date(2025, 5, 12), Date(2025, 5, 17), 1, true);
    std::unique_ptr<CShincyoku> line = doc.GetProgressLines().CreateShincyoku(Date(2025, 5, 12));
    line->SetPointDate(1, Date(2025, 5, 14));
    doc.GetProgressLines().AddShincyoku(line.release(), Redraw::No);
    doc.GetState().GetHatchList()->AddTail(doc.GetHatches()
                                               .CreateHatch(CKtkmHatch::kDateBand, 1, 0,
                                                            Date(2025, 5, 12), Date(2025, 5, 17), 0,
                                                            0, 0, 0)
                                               .release());
    Convert();
    POSITION pos = doc.GetProgressLines().GetHeadShincyokuPosition();
    const CShincyoku* converted = doc.GetProgressLines().GetNextShincyoku(pos);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(Text(converted->GetDate()), Text(Start("A")));
    EXPECT_EQ(Text(converted->GetPoint(1)->GetDate()), Text(Start("A") + Days(2)));
    const CKtkmHatch* hatch = doc.GetState().GetHatchList()->GetHead();
    EXPECT_EQ(Text(hatch->GetStartDate()), Text(Start("A")));
    EXPECT_EQ(Text(hatch->GetEndDate()), Text(End("A")));
}

// ---- Days off
// ------------------------------------------------------------------------------------

// What lies on days off has no elapsed day of its own: the way back gives it back all the same,
// and a working-day process lying wholly on days off is kept (a day long in elapsed days, the
// user told which) instead of being thrown away.
TEST_F(DayCountingTest, WhatLiesOnDaysOffComesBackAndNothingIsDeleted) {
    struct Item {
        const char* name;
        CTime start, end; // an event when end is not set
        bool workingDays = false;
        int row = 1;
    };
    struct Case {
        const char* what;
        CTime first, last;
        std::vector<CTime> closed; // days off of the chart's own
        std::vector<Item> items;
        int whollyOnDaysOff;    // the working-day processes the user is told of
        const char* relationTo; // a relation line joins the first process's end to its start
    };
    const CTime none;
    const Case cases[] = {
        {"the house of 2027: Sundays and Golden Week",
         Date(2027, 4, 1),
         Date(2027, 9, 30),
         {},
         {{"normal", Date(2027, 4, 12), Date(2027, 4, 23), true, 1},
          {"on a Sunday", Date(2027, 4, 4), Date(2027, 4, 5), true, 2},
          {"in Golden Week", Date(2027, 5, 3), Date(2027, 5, 6), true, 3},
          {"calendar days", Date(2027, 5, 1), Date(2027, 5, 10), false, 4},
          // A calendar-day chain whose joint is a Sunday.
          {"A", Date(2027, 5, 30), Date(2027, 6, 6), false, 5},
          {"B", Date(2027, 6, 6), Date(2027, 6, 13), false, 5},
          // Working days, then calendar days ending on a Sunday.
          {"C", Date(2027, 6, 14), Date(2027, 6, 25), true, 6},
          {"D", Date(2027, 6, 25), Date(2027, 7, 4), false, 6},
          {"昭和の日", Date(2027, 4, 29), none, false, 7},
          {"憲法記念日", Date(2027, 5, 3), none, false, 8},
          {"こどもの日", Date(2027, 5, 5), none, false, 9},
          {"last day", Date(2027, 9, 30), none, false, 10}},
         2,
         "C"},
        {"the road job of 2029-30: a year-end closure of its own",
         Date(2029, 11, 1),
         Date(2030, 6, 30),
         // With Sunday the 30th and New Year's Day: closed from 29 December to 3 January.
         {Date(2029, 12, 29), Date(2029, 12, 31), Date(2030, 1, 2), Date(2030, 1, 3)},
         {{"排水構造物工", Date(2030, 1, 6), Date(2030, 1, 25), true, 1},
          {"舗装工", Date(2030, 1, 25), Date(2030, 2, 15), false, 1},
          {"across the closure", Date(2029, 12, 20), Date(2030, 1, 15), true, 2},
          {"calendar days across it", Date(2029, 12, 25), Date(2030, 1, 8), false, 3},
          {"in the closure", Date(2029, 12, 30), Date(2030, 1, 2), true, 4},
          {"後片付け", Date(2030, 6, 9), Date(2030, 6, 16), false, 5},
          {"元日", Date(2030, 1, 1), none, false, 6},
          {"完成", Date(2030, 6, 30), none, false, 7}},
         1,
         "後片付け"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().FreeAllObjects();
        doc.GetState().GetSyokiSet().SetNobeMode(0);
        doc.GetState().GetWorkCalendar().RestoreRules();
        for (const CTime& day : c.closed) {
            doc.GetState().GetWorkCalendar().ToggleDayFlag(day.GetTime(), CCalendar::kUserToggle);
        }
        Period(c.first, c.last, c.first);
        for (const Item& item : c.items) {
            if (item.end.GetTime() == 0) {
                std::unique_ptr<CEvent> event = doc.GetEvents().CreateEvent();
                event->SetStartDate(item.start);
                event->SetStartRow(static_cast<WORD>(item.row));
                doc.GetState().AddObj(event.release(), FALSE);
            } else {
                Process(item.name, item.start, item.end, item.row, item.workingDays);
            }
        }
        const CKoutei* from = Get(c.items.front().name);
        const CKoutei* to = Get(c.relationTo);
        CKoutei* line =
            Process("relation", from->GetEndTime(), to->GetStartTime(), from->GetEndRow(), false);
        line->SetEndRow(to->GetStartRow());
        line->SetStartLandNo(from->GetSeqNumber().GetHigh(), from->GetSeqNumber().GetLow());
        line->SetEndLandNo(to->GetSeqNumber().GetHigh(), to->GetSeqNumber().GetLow());
        line->SetRelationLine(1);
        const ChartDates before = DatesOf(doc);
        const int objects = doc.GetState().GetObjCount();
        const Bytes calendarDays = Whole();
        ui.Get().ClearRecords();

        Convert();
        ASSERT_GT(doc.GetState().GetSyokiSet().GetNobeMode(), 0);
        EXPECT_EQ(doc.GetState().GetObjCount(), objects) << "nothing is deleted";
        ASSERT_EQ(ui.Get().MessageBoxes().size(), c.whollyOnDaysOff > 0 ? 1u : 0u);
        if (c.whollyOnDaysOff > 0) {
            const std::string& text = ui.Get().MessageBoxes()[0].text;
            EXPECT_NE(text.find(std::to_string(c.whollyOnDaysOff) + " 件"), std::string::npos)
                << text;
        }
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            if (const CKoutei* process = AsKoutei(doc.GetState().GetNextObj(pos))) {
                EXPECT_FALSE(process->GetStartTime() == process->GetEndTime() &&
                             process->GetStartRow() == process->GetEndRow())
                    << "no process is left as a point";
            }
        }
        const Bytes elapsedDays = Whole();
        ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
        EXPECT_EQ(Whole(), calendarDays) << "undone";
        EXPECT_TRUE(doc.IsModified()) << "an undone switch is a change";
        ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
        EXPECT_EQ(Whole(), elapsedDays) << "redone";

        Convert();
        ASSERT_EQ(doc.GetState().GetSyokiSet().GetNobeMode(), 0);
        EXPECT_EQ(doc.GetState().GetObjCount(), objects);
        const ChartDates after = DatesOf(doc);
        EXPECT_TRUE(after == before) << Differences(before, after);
        const Bytes back = Whole();
        ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
        EXPECT_EQ(Whole(), elapsedDays) << "undone";
        ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
        EXPECT_EQ(Whole(), back) << "redone";
        EXPECT_EQ(Whole(), calendarDays) << "as it was";
    }
}

// A process changed in elapsed days is converted back as usual; what was not changed comes back
// as it was, a process that an edit of its attributes replaced by a copy too.
TEST_F(DayCountingTest, WhatWasChangedInElapsedDaysIsConvertedAndTheRestComesBack) {
    Period(Date(2027, 4, 1), Date(2027, 9, 30), Date(2027, 4, 1));
    Process("changed", Date(2027, 4, 12), Date(2027, 4, 23), 1, true);
    Process("recoloured", Date(2027, 5, 3), Date(2027, 5, 6), 2, true); // Golden Week only
    Process("kept", Date(2027, 5, 30), Date(2027, 6, 6), 3, false);     // to a Sunday
    Convert();
    ASSERT_GT(doc.GetState().GetSyokiSet().GetNobeMode(), 0);
    const CTime changedEnd = End("changed") + Days(1);
    Get("changed")->SetEndDate(changedEnd);
    // An attribute edit puts a copy with the same number in the process's place.
    CKoutei* old = Get("recoloured");
    std::unique_ptr<CKoutei> copy = doc.GetState().CopyKoutei(old, KeepNumber::Yes);
    ASSERT_NE(copy, nullptr);
    for (POSITION pos = doc.GetState().GetObjList().GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        if (doc.GetState().GetObjList().GetNext(pos) == old) {
            doc.GetState().GetObjList().SetAt(at, copy.release());
            delete old;
            break;
        }
    }

    Convert();
    ASSERT_EQ(doc.GetState().GetSyokiSet().GetNobeMode(), 0);
    EXPECT_EQ(Text(Start("changed")), "2027-04-12");
    EXPECT_EQ(Text(End("changed")), "2027-04-24") << "ten working days and the one added";
    EXPECT_EQ(Text(Start("recoloured")), "2027-05-03");
    EXPECT_EQ(Text(End("recoloured")), "2027-05-06");
    EXPECT_EQ(Text(Start("kept")), "2027-05-30");
    EXPECT_EQ(Text(End("kept")), "2027-06-06");
}

// ---- The road job and the house -----------------------------------------------------------------

// Everything of a chart a user dates: processes of both kinds in chains joined on days off, events
// on holidays, fills over and wholly within days off, progress points on days off; the site's
// own closures and a worked Sunday. Switched to elapsed days and back in one sitting, every object
// comes back as it was; with one process edited in elapsed days by a node drag, that process (and
// what it pushed) is converted and the rest comes back, every link of the chains holding. No
// object ever ends before it starts.
TEST_F(DayCountingTest, TheRoadJobAndTheHouseComeBackWholeWithAChainEditedOrNot) {
    enum class Kind { Process, Event, Fill, Progress };
    struct Item {
        Kind kind;
        const char* name;
        CTime start;
        CTime end; // a progress line's point, on the row
        bool workingDays = false;
        int row = 1;
    };
    struct Edit {
        const char* process = nullptr; // none: no edit
        bool end = true;
        int days = 0;
        // The dragged node after the way back.
        CTime expected;
    };
    struct Chart {
        const char* what;
        CTime first, last;
        std::vector<CTime> toggled; // closures and worked days of the site's own
        std::vector<Item> items;
        int fillsWhollyOff; // named when the chart goes to elapsed days
    };
    const Chart road{
        "the road job of 2029-30",
        Date(2029, 11, 1),
        Date(2030, 6, 30),
        {Date(2029, 12, 29), Date(2029, 12, 31), Date(2030, 1, 2), Date(2030, 1, 3)},
        {{Kind::Process, "土工", Date(2029, 11, 5), Date(2030, 2, 1), true, 1},
         // From a Sunday, joined to the next on a Sunday, then calendar days to a Sunday.
         {Kind::Process, "排水構造物工", Date(2030, 1, 6), Date(2030, 3, 17), true, 2},
         {Kind::Process, "舗装工", Date(2030, 3, 17), Date(2030, 5, 10), true, 2},
         {Kind::Process, "区画線工", Date(2030, 5, 10), Date(2030, 5, 26), false, 2},
         {Kind::Process, "後片付け", Date(2030, 6, 1), Date(2030, 6, 16), false, 3},
         {Kind::Event, "元日", Date(2030, 1, 1), {}, false, 4},
         {Kind::Event, "検査", Date(2030, 6, 20), {}, false, 4},
         {Kind::Event, "完成", Date(2030, 6, 30), {}, false, 5},
         {Kind::Fill, "over the closure", Date(2029, 12, 27), Date(2030, 1, 8)},
         {Kind::Fill, "in the closure", Date(2029, 12, 29), Date(2030, 1, 4)},
         {Kind::Progress, "a point in the closure", Date(2030, 1, 6), Date(2030, 1, 3), false, 2}},
        1};
    const Chart house{
        "the house of 2027",
        Date(2027, 4, 1),
        Date(2027, 9, 30),
        {Date(2027, 5, 6), Date(2027, 6, 20)},
        {// Working days joined in Golden Week, calendar days joined on a Sunday.
         {Kind::Process, "基礎", Date(2027, 4, 12), Date(2027, 5, 4), true, 1},
         {Kind::Process, "躯体", Date(2027, 5, 4), Date(2027, 5, 24), true, 1},
         {Kind::Process, "屋根", Date(2027, 5, 30), Date(2027, 6, 6), false, 2},
         {Kind::Process, "外装", Date(2027, 6, 6), Date(2027, 6, 13), false, 2},
         {Kind::Process, "内装", Date(2027, 6, 14), Date(2027, 6, 25), true, 3},
         {Kind::Event, "昭和の日", Date(2027, 4, 29), {}, false, 4},
         {Kind::Event, "憲法記念日", Date(2027, 5, 3), {}, false, 5},
         {Kind::Event, "こどもの日", Date(2027, 5, 5), {}, false, 6},
         {Kind::Event, "a Monday after the closure", Date(2027, 5, 10), {}, false, 7},
         {Kind::Event, "the worked Sunday", Date(2027, 6, 20), {}, false, 8},
         {Kind::Fill, "Golden Week only", Date(2027, 5, 3), Date(2027, 5, 6)},
         {Kind::Fill, "over Golden Week", Date(2027, 5, 1), Date(2027, 5, 8)},
         {Kind::Progress, "a point in Golden Week", Date(2027, 5, 10), Date(2027, 5, 3), false, 1}},
        1};
    struct Case {
        const Chart* chart;
        Edit edit;
    };
    const Case cases[] = {
        {&road, {}},
        // Two working days longer, Friday and Saturday: the end on the Monday.
        {&road, {"舗装工", true, 2, Date(2030, 5, 13)}},
        // Two working days earlier from its start: over the Saturday to Friday 4 January; its end
        // stays joined to 舗装工's start, kept on the Sunday.
        {&road, {"排水構造物工", false, -2, Date(2030, 1, 4)}},
        {&house, {}},
        {&house, {"躯体", true, 2, Date(2027, 5, 26)}},
        {&house, {"外装", true, 2, Date(2027, 6, 15)}},
        {&house, {"基礎", false, -2, Date(2027, 4, 9)}},
    };
    for (const Case& c : cases) {
        const Chart& chart = *c.chart;
        SCOPED_TRACE(std::string(chart.what) + ", " +
                     (c.edit.process != nullptr ? c.edit.process : "nothing") + " edited");
        doc.GetState().FreeAllObjects();
        doc.GetState().FreeAllShincyoku();
        while (!doc.GetState().GetHatchList()->IsEmpty()) {
            delete doc.GetState().GetHatchList()->RemoveHead();
        }
        doc.GetState().GetSyokiSet().SetNobeMode(0);
        doc.GetState().GetWorkCalendar().RestoreRules();
        for (const CTime& day : chart.toggled) {
            doc.GetState().GetWorkCalendar().ToggleDayFlag(day.GetTime(), CCalendar::kUserToggle);
        }
        Period(chart.first, chart.last, chart.first);
        for (const Item& item : chart.items) {
            switch (item.kind) {
            case Kind::Process:
                Process(item.name, item.start, item.end, item.row, item.workingDays);
                break;
            case Kind::Event: {
                std::unique_ptr<CEvent> event = doc.GetEvents().CreateEvent();
                event->SetStartDate(item.start);
                event->SetStartRow(static_cast<WORD>(item.row));
                doc.GetState().AddObj(event.release(), FALSE);
                break;
            }
            case Kind::Fill:
                doc.GetState().GetHatchList()->AddTail(
                    doc.GetHatches()
                        .CreateHatch(CKtkmHatch::kDateBand, 1, 0, item.start, item.end, 0, 0, 0, 0)
                        .release());
                break;
            case Kind::Progress: {
                std::unique_ptr<CShincyoku> line =
                    doc.GetProgressLines().CreateShincyoku(item.start);
                line->SetPointDate(item.row, item.end);
                doc.GetProgressLines().AddShincyoku(line.release(), Redraw::No);
                break;
            }
            }
        }
        // The links of the chains: which process starts where another ends.
        const auto links = [&] {
            std::vector<std::pair<std::string, std::string>> out;
            for (const Item& a : chart.items) {
                for (const Item& b : chart.items) {
                    if (a.kind == Kind::Process && b.kind == Kind::Process &&
                        End(a.name) == Start(b.name) &&
                        Get(a.name)->GetEndRow() == Get(b.name)->GetStartRow()) {
                        out.emplace_back(a.name, b.name);
                    }
                }
            }
            return out;
        };
        const auto noneTurnedRound = [&] {
            for (const Item& item : chart.items) {
                if (item.kind == Kind::Process) {
                    EXPECT_LT(Start(item.name), End(item.name)) << item.name;
                }
            }
            for (POSITION pos = doc.GetState().GetHatchList()->GetHeadPosition(); pos != nullptr;) {
                const CKtkmHatch* hatch = doc.GetState().GetHatchList()->GetNext(pos);
                EXPECT_LT(hatch->GetStartDate(), hatch->GetEndDate()) << "a fill";
            }
        };
        const ChartDates before = DatesOf(doc);
        const auto linked = links();
        ASSERT_GE(linked.size(), 2u);
        ui.Get().ClearRecords();

        Convert();
        ASSERT_GT(doc.GetState().GetSyokiSet().GetNobeMode(), 0);
        noneTurnedRound();
        ASSERT_EQ(ui.Get().MessageBoxes().size(), 1u) << "the fills lying wholly on days off";
        const std::string named = ui.Get().MessageBoxes()[0].text;
        EXPECT_NE(named.find(std::to_string(chart.fillsWhollyOff) + " 件"), std::string::npos);
        EXPECT_EQ(linked, links()) << "joined in elapsed days";
        const ChartDates edited = DatesOf(doc);
        if (c.edit.process != nullptr) {
            DragNode(c.edit.process, c.edit.end, c.edit.days);
        }
        // What the edit changed is converted back; the rest comes back.
        const ChartDates elapsed = DatesOf(doc);
        std::set<std::uint64_t> changed;
        for (const auto& [number, dates] : elapsed.processes) {
            if (edited.processes.at(number) != dates) {
                changed.insert(number);
            }
        }
        EXPECT_EQ(changed.empty(), c.edit.process == nullptr);
        const auto stillLinked = links();
        ui.Get().ClearRecords();

        Convert();
        ASSERT_EQ(doc.GetState().GetSyokiSet().GetNobeMode(), 0);
        EXPECT_TRUE(ui.Get().MessageBoxes().empty()) << "every fill has its own dates again";
        noneTurnedRound();
        const ChartDates after = DatesOf(doc);
        ChartDates expected = before;
        for (const std::uint64_t number : changed) {
            expected.processes.at(number) = after.processes.at(number);
        }
        EXPECT_TRUE(after == expected) << Differences(expected, after);
        for (const auto& link : stillLinked) {
            EXPECT_EQ(Text(End(link.first)), Text(Start(link.second)))
                << link.first << " → " << link.second;
        }
        if (c.edit.process != nullptr) {
            const CTime node = c.edit.end ? End(c.edit.process) : Start(c.edit.process);
            EXPECT_EQ(Text(node), Text(c.edit.expected)) << "the dragged node";
        }
    }
}

// ---- Random charts ------------------------------------------------------------------------------

TEST_F(DayCountingTest, RandomChartsComeBackAsTheyWereAndEachSwitchIsOneUndoStep) {
    struct Scenario {
        const char* what;
        CTime first, last;
    };
    const Scenario scenarios[] = {
        {"2010", Date(2010, 3, 1), Date(2010, 8, 31)},
        {"2025 and Golden Week", Date(2025, 3, 20), Date(2025, 8, 31)},
        {"the year end of 2029", Date(2029, 11, 1), Date(2030, 3, 31)},
    };
    for (const Scenario& scenario : scenarios) {
        for (const bool ownDays : {false, true}) {
            for (unsigned seed = 1; seed <= 8; ++seed) {
                SCOPED_TRACE(std::string(scenario.what) + (ownDays ? ", own days" : "") +
                             ", seed " + std::to_string(seed));
                m_random.seed(seed);
                doc.GetState().FreeAllObjects();
                doc.GetState().FreeAllShincyoku();
                while (!doc.GetState().GetHatchList()->IsEmpty()) {
                    delete doc.GetState().GetHatchList()->RemoveHead();
                }
                doc.GetState().GetSyokiSet().SetNobeMode(0);
                doc.GetState().GetWorkCalendar().RestoreRules();
                if (ownDays) {
                    ToggleRandomDays(scenario.first);
                }
                // The first elapsed day at the period's start, or in the middle of the chart.
                Period(scenario.first, scenario.last,
                       seed % 2 == 0 ? scenario.first : WorkingDay(scenario.first + Days(40), 0));
                MakeRandomChart(scenario.first);
                const ChartDates before = DatesOf(doc);
                const Bytes calendarDays = Whole();
                CCalendar own;
                doc.GetState().GetWorkCalendar().CopyTo(&own);

                Convert();
                ASSERT_GT(doc.GetState().GetSyokiSet().GetNobeMode(), 0);
                const Bytes elapsedDays = Whole();
                ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
                EXPECT_EQ(Whole(), calendarDays) << "undone";
                ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
                EXPECT_EQ(Whole(), elapsedDays) << "redone";

                Convert();
                ASSERT_EQ(doc.GetState().GetSyokiSet().GetNobeMode(), 0);
                const ChartDates after = DatesOf(doc);
                EXPECT_TRUE(after == before) << Differences(before, after);
                EXPECT_TRUE(doc.GetState().GetWorkCalendar().IsSameAs(&own));
                const Bytes back = Whole();
                ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
                EXPECT_EQ(Whole(), elapsedDays) << "undone";
                ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
                EXPECT_EQ(Whole(), back) << "redone";
            }
        }
    }
}

} // namespace
} // namespace tembra::test
