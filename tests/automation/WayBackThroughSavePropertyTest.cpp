// Random charts taken to elapsed days with day 1 on any day of their work period, saved in elapsed
// days (the question before the save answered Yes), opened again and taken back to calendar days
// by what 延日→暦日 proposes then. The oracle is the chart as it was before it left calendar days,
// compared with what comes back, field by field in this file and knowing nothing of the program's
// comparison: the dates, spare days and rows of every process, the date of every event, progress
// line and point, the days of every fill, the work period and every day off of the calendar.
// Some processes have spare days, some more than their working days; some charts go with day 1
// on the working day after a work start on a Sunday.
//  - The dialog proposes day 1 on the date the chart went with (the working day it stands for),
//    holidays counted, 1 : 1, whenever the file can hold that date: when the chart's own days off
//    (closures, worked days) leave the days before day 1 alone; the work start then comes back
//    as it was, also on a day off.
//  - The file holds day 1 as the working days from the work start to it. Where no other day from
//    the work start on (past the period's end too) has as many working days before it, the dialog
//    proposes day 1 itself; wherever it proposes another day, the question named the day the
//    chart went with, the one proposed and a reason, and never when it proposes day 1 itself.
//  - What comes back is the chart as it was but for exactly what the question named: each process
//    and event named is one that lies elsewhere and each that lies elsewhere is named, as many
//    progress lines and fills as lie elsewhere, the period when it does, as many days of the
//    calendar as differ.
// A few hundred seeds run in the suite; TEMBRA_PROPERTY_SEEDS runs more by hand.
#include "AutomationFixture.h"

#include "document/ChartEvents.h"
#include "document/ChartTerms.h"
#include "document/DayCountingChange.h"
#include "document/LossyWrite.h"
#include "document/comparison/ChartDifferences.h"
#include "document/parts/ChartHatches.h"
#include "document/parts/ChartProgressLines.h"
#include "model/Calendar.h"
#include "model/KtkmHatch.h"
#include "model/RecordCast.h"
#include "model/Shincyoku.h"
#include "platform/RegKey.h"
#include "platform/Sjis.h"
#include "support/PropertySeeds.h"
#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace tembra::test {
namespace {
// Beside the other tests of the binary, compiled in one file with them.
namespace through_save {

namespace fs = std::filesystem;

std::string DayTimeText(const CTime& date) {
    return date.GetTime() == 0 ? std::string("-") : date.Format("%Y-%m-%d %H:%M");
}

// What the oracle compares of a chart: processes and events by their names, progress lines and
// fills in the order of their lists, the work period and the days off.
struct ChartDates {
    std::map<std::string, std::string> processes;
    std::map<std::string, std::string> events;
    std::vector<std::string> lines;
    std::vector<std::string> fills;
    std::string period;
    std::set<std::int64_t> daysOff;
};

ChartDates ChartDatesOf(CTembraDoc& doc) {
    ChartDates dates;
    doc.GetState().UnselectAll(FALSE);
    for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
        CDataHeader* object = doc.GetState().GetNextObj(pos);
        if (const CKoutei* p = AsKoutei(object)) {
            dates.processes[p->GetYogo(0)->GetText()] =
                DayTimeText(p->GetStartTime()) + ".." + DayTimeText(p->GetEndTime()) + " spare " +
                std::to_string(p->GetSpareDays().GetTotalSeconds()) + " rows " +
                std::to_string(p->GetStartRow()) + "," + std::to_string(p->GetEndRow());
        } else if (const CEvent* e = AsEvent(object)) {
            dates.events[e->GetText()] = DayTimeText(e->GetStartDate());
        }
    }
    for (POSITION pos = doc.GetProgressLines().GetHeadShincyokuPosition(); pos != nullptr;) {
        const CShincyoku* line = doc.GetProgressLines().GetNextShincyoku(pos);
        std::string text = DayTimeText(line->GetDate());
        for (int row = 0; row < line->GetPointCount(); ++row) {
            const CShinPoint* point = line->GetPoint(row);
            text += " " + (point != nullptr ? DayTimeText(point->GetDate()) : std::string("-"));
        }
        dates.lines.push_back(text);
    }
    for (POSITION pos = doc.GetState().GetHatchList()->GetHeadPosition(); pos != nullptr;) {
        const CKtkmHatch* fill = doc.GetState().GetHatchList()->GetNext(pos);
        dates.fills.push_back(DayTimeText(fill->GetStartDate()) + ".." +
                              DayTimeText(fill->GetEndDate()));
    }
    const CSyokiSet& settings = doc.GetState().GetSyokiSet();
    dates.period =
        DayTimeText(settings.GetWorkStartDate()) + ".." + DayTimeText(settings.GetWorkEndDate());
    const CCalendar& calendar = doc.GetState().GetWorkCalendar();
    for (CTime day = GetMinDate(); day <= GetMaxDate(); day += kOneDay) {
        if (calendar.IsHoliday(day) != FALSE) {
            dates.daysOff.insert(day.GetTime());
        }
    }
    return dates;
}

// What lies elsewhere, and what the question names, in the same terms: the processes and events
// by name, how many progress lines and fills, whether the period, how many days of the calendar.
struct Moved {
    std::set<std::string> processes;
    std::set<std::string> events;
    std::size_t lines = 0;
    std::size_t fills = 0;
    bool period = false;
    std::size_t days = 0;

    bool operator==(const Moved&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Moved& m) {
    out << "processes";
    for (const std::string& name : m.processes) {
        out << " " << name;
    }
    out << "; events";
    for (const std::string& name : m.events) {
        out << " " << name;
    }
    return out << "; lines " << m.lines << "; fills " << m.fills << "; period " << m.period
               << "; days " << m.days;
}

template <class Key, class Value>
std::set<Key> Differing(const std::map<Key, Value>& a, const std::map<Key, Value>& b) {
    std::set<Key> out;
    for (const auto& [key, value] : a) {
        const auto it = b.find(key);
        if (it == b.end() || it->second != value) {
            out.insert(key);
        }
    }
    for (const auto& [key, value] : b) {
        if (a.count(key) == 0) {
            out.insert(key);
        }
    }
    return out;
}

std::size_t DifferingCount(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        count += i >= a.size() || i >= b.size() || a[i] != b[i] ? 1 : 0;
    }
    return count;
}

Moved Compare(const ChartDates& was, const ChartDates& comes) {
    Moved moved;
    moved.processes = Differing(was.processes, comes.processes);
    moved.events = Differing(was.events, comes.events);
    moved.lines = DifferingCount(was.lines, comes.lines);
    moved.fills = DifferingCount(was.fills, comes.fills);
    moved.period = was.period != comes.period;
    for (const std::int64_t day : was.daysOff) {
        moved.days += comes.daysOff.count(day) == 0 ? 1 : 0;
    }
    for (const std::int64_t day : comes.daysOff) {
        moved.days += was.daysOff.count(day) == 0 ? 1 : 0;
    }
    return moved;
}

// The object a question's line names: its name up to the date that may follow it.
std::string NameOf(const DifferentObject& object) {
    return object.name.substr(0, object.name.find(' '));
}

// What the question names of the dated parts. A process named only for the spans it stores of
// itself in elapsed days keeps its dates and is not counted; the settings are none of these.
// Progress lines and fills are named by their dates: as many lie elsewhere as the largest group
// of their kind names.
Moved Named(const ChartDifferences& asked) {
    Moved named;
    for (const DifferenceGroup& group : asked.Groups()) {
        if (group.what.find(Sjis::FromUtf8("延日に換算した位置")) != std::string::npos) {
            continue;
        }
        for (const DifferentObject& object : group.objects) {
            if (group.order == DifferenceOrder::Processes) {
                named.processes.insert(NameOf(object));
            } else if (group.order == DifferenceOrder::Events) {
                named.events.insert(NameOf(object));
            }
        }
        const std::size_t count = group.objects.size();
        if (group.order == DifferenceOrder::ProgressLines) {
            named.lines = std::max(named.lines, count);
        } else if (group.order == DifferenceOrder::Fills) {
            named.fills = std::max(named.fills, count);
        } else if (group.order == DifferenceOrder::Period) {
            named.period = true;
        } else if (group.order == DifferenceOrder::Calendar) {
            named.days += count;
        }
    }
    return named;
}

class WayBackThroughSavePropertyTest : public AutomationFixture {
protected:
    WayBackThroughSavePropertyTest() {
        // The holidays the program ships.
        fs::copy_file(fs::path(DataDir()) / AppRegKeyDefaultPath().filename(),
                      AppRegKeyDefaultPath(), fs::copy_options::overwrite_existing);
        AcceptElapsedSettingsAsTheyOpen();
    }

    CTime DayIn(const CTime& first, int days) {
        return first + CTimeSpan(Between(random, 0, std::max(days - 1, 0)), 0, 0, 0);
    }

    // A chart over the shipped holidays: a period after 2020 with margins or none, some closures
    // and worked days of its own, chains of working-day and calendar-day processes (some from or
    // to days off), events, fills and progress lines on any day.
    std::unique_ptr<CTembraDoc> MakeChart() {
        std::unique_ptr<CTembraDoc> chart = NewChart();
        chart->GetState().GetOperation().SetHolidayAuto(1);
        CCalendar& calendar = chart->GetState().GetWorkCalendar();
        calendar.MakeHolidays(nullptr, TRUE, TRUE);
        calendar.TakeRules();
        CSyokiSet& settings = chart->GetState().GetSyokiSet();
        CTime first = DayIn(CTime(2021, 1, 4), 14 * 365);
        // A quarter of the periods start on a Sunday: a work start on a day off.
        if (OneIn(random, 4)) {
            while (first.GetDayOfWeek() != 1) {
                first += kOneDay;
            }
        }
        length = Between(random, 30, 420);
        const int margin = Between(random, 1, 5);
        settings.SetMaeYohaku(CTimeSpan(OneIn(random, 2) ? margin : 0, 0, 0, 0));
        settings.SetAtoYohaku(CTimeSpan(Between(random, 0, 3), 0, 0, 0));
        settings.SetStartDate(first - settings.GetMaeYohaku());
        settings.SetEndDate(first + CTimeSpan(length - 1, 0, 0, 0) + settings.GetAtoYohaku());
        for (int i = OneIn(random, 3) ? Between(random, 1, 4) : 0; i > 0; --i) {
            calendar.ToggleDayFlag(DayIn(first, length).GetTime(), CCalendar::kUserToggle);
        }
        const int processes = Between(random, 1, 8);
        const CTime last = first + CTimeSpan(length, 0, 0, 0);
        CTime chainEnd = last;
        for (int i = 0; i < processes; ++i) {
            // A third follows the one before on its row.
            const bool follows = chainEnd < last && OneIn(random, 3);
            const CTime start = follows ? chainEnd : DayIn(first, length - 1);
            CChartPos pos;
            pos.SetStartDate(start);
            pos.SetEndDate(std::min(start + CTimeSpan(Between(random, 1, 40), 0, 0, 0), last));
            const WORD row = static_cast<WORD>(follows ? lastRow : i + 1);
            pos.SetStartRow(row);
            pos.SetEndRow(row);
            lastRow = row;
            std::unique_ptr<CKoutei> process =
                chart->GetState().CreateKoutei(&pos, AssignNumber::Yes);
            process->GetLines()->GetAttr().m_holiday = OneIn(random, 3) ? 0 : 1;
            std::unique_ptr<CYogo> term = chart->GetTerms().CreateYogo();
            term->SetText("P" + std::to_string(i));
            process->AddYogo(term, TRUE);
            chainEnd = process->GetEndTime();
            chart->GetState().AddObj(process.release(), FALSE);
        }
        for (int i = Between(random, 0, 4); i > 0; --i) {
            std::unique_ptr<CEvent> event = chart->GetEvents().CreateEvent();
            event->SetStartDate(DayIn(first, length));
            event->SetStartRow(static_cast<WORD>(20 + i));
            event->SetText("E" + std::to_string(i));
            chart->GetState().AddObj(event.release(), FALSE);
        }
        for (int i = Between(random, 0, 2); i > 0; --i) {
            const CTime start = DayIn(first, length - 1);
            chart->GetState().GetHatchList()->AddTail(
                chart->GetHatches()
                    .CreateHatch(CKtkmHatch::kDateBand, 1, 0, start,
                                 start + CTimeSpan(Between(random, 1, 10), 0, 0, 0), 0, 0, 0, 0)
                    .release());
        }
        for (int i = Between(random, 0, 1); i > 0; --i) {
            std::unique_ptr<CShincyoku> line =
                chart->GetProgressLines().CreateShincyoku(DayIn(first, length));
            for (int row = 0; row < 6; ++row) {
                if (OneIn(random, 2)) {
                    line->SetPointDate(row, DayIn(first, length));
                }
            }
            chart->GetProgressLines().AddShincyoku(line.release(), Redraw::No);
        }
        return chart;
    }

    // 暦日→延日 through the command: day 1 on the date, holidays counted, 1 : 1.
    void GoToElapsedDays(CTembraDoc& chart, const CTime& dayOne) {
        ui->OnDialog("CalDateToDayDlg", [dayOne](DialogRequest& r) {
            auto& request = static_cast<CalDateToDayDlgRequest&>(r);
            DayConversionValues values;
            values.year = dayOne.GetYear();
            values.month = dayOne.GetMonth();
            values.day = dayOne.GetDay();
            const DayConversionCheck check =
                CheckDayConversion(DayConversionKind::kToElapsed, values, *request.settings);
            EXPECT_EQ(check.message, 0u);
            request.conversion = check.conversion;
            return IDOK;
        });
        chart.GetDayCounting().OnChangeNobeReki();
    }

    // Whether the days up to the working day day 1 stands for are days off by the holiday rules
    // alone, as the file gives the calendar back: the chart's own closures and worked days lie
    // elsewhere.
    static bool RulesAloneBefore(CTembraDoc& chart, const CTime& dayOne) {
        CCalendar rules;
        chart.GetState().GetWorkCalendar().CopyTo(&rules);
        rules.RestoreRules();
        const CCalendar& own = chart.GetState().GetWorkCalendar();
        const CTime last = WorkingDayOf(chart, dayOne);
        for (CTime day = chart.GetState().GetSyokiSet().GetWorkStartDate(); day <= last;
             day += kOneDay) {
            if ((own.IsHoliday(day) != FALSE) != (rules.IsHoliday(day) != FALSE)) {
                return false;
            }
        }
        return true;
    }

    // Spare days for some processes, up to more than their working days, drawn apart from the
    // chart (the charts of the seeds stay as they were made).
    static void GiveSpareDays(CTembraDoc& chart, std::mt19937& draw) {
        chart.GetState().UnselectAll(FALSE);
        for (POSITION pos = chart.GetState().GetHeadObjPosition(); pos != nullptr;) {
            if (CKoutei* process = AsKoutei(chart.GetState().GetNextObj(pos));
                process != nullptr && OneIn(draw, 3)) {
                process->SetSpareDays(CTimeSpan(Between(draw, 1, 4), 0, 0, 0));
            }
        }
    }

    // The days the file cannot tell from day: those from the work start on with as many working
    // days between the work start and them (the chart's calendar, day by day), also past the
    // period's end.
    static std::vector<CTime> DaysCountedAlike(CTembraDoc& chart, const CTime& day) {
        const CCalendar& calendar = chart.GetState().GetWorkCalendar();
        const CTime workStart = chart.GetState().GetSyokiSet().GetWorkStartDate();
        const auto workingBefore = [&](const CTime& to) {
            std::int64_t working = 0;
            for (CTime d = workStart; d < to; d += kOneDay) {
                working += calendar.IsHoliday(d) != FALSE ? 0 : 1;
            }
            return working;
        };
        const std::int64_t count = workingBefore(day);
        std::vector<CTime> alike;
        std::int64_t working = 0;
        for (CTime d = workStart; d <= GetMaxDate() && working <= count; d += kOneDay) {
            if (working == count) {
                alike.push_back(d);
            }
            working += calendar.IsHoliday(d) != FALSE ? 0 : 1;
        }
        return alike;
    }

    // Whether a working day lies between the work start and the day.
    static bool WorksBefore(CTembraDoc& chart, const CTime& day) {
        for (CTime d = chart.GetState().GetSyokiSet().GetWorkStartDate(); d < day; d += kOneDay) {
            if (chart.GetState().GetWorkCalendar().IsHoliday(d) == FALSE) {
                return true;
            }
        }
        return false;
    }

    // The working day a day 1 stands for: itself, or the first working day after its days off.
    static CTime WorkingDayOf(CTembraDoc& chart, CTime day) {
        while (chart.GetState().GetWorkCalendar().IsHoliday(day) != FALSE) {
            day += kOneDay;
        }
        return day;
    }

    std::mt19937 random;
    int length = 0;
    WORD lastRow = 0;
};

TEST_F(WayBackThroughSavePropertyTest, AChartComesBackThroughASaveAsTheQuestionSaid) {
    const SeedRange seeds = PropertySeeds(200);
    int asked = 0;
    int proposedOwnDay = 0;
    int proposedOtherDay = 0;
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        std::unique_ptr<CTembraDoc> chart = MakeChart();
        const CSyokiSet& settings = chart->GetState().GetSyokiSet();
        const int workDays =
            static_cast<int>((settings.GetWorkEndDate() - settings.GetWorkStartDate()).GetDays());
        CTime dayOne = DayIn(settings.GetWorkStartDate(), workDays + 1);
        // Drawn apart from the chart: its spare days, and in some charts that start on a day off
        // day 1 on the first working day after the work start.
        std::mt19937 apart(seed ^ 0x5eedu);
        GiveSpareDays(*chart, apart);
        if (OneIn(apart, 2) &&
            chart->GetState().GetWorkCalendar().IsHoliday(settings.GetWorkStartDate()) != FALSE) {
            dayOne = WorkingDayOf(*chart, settings.GetWorkStartDate());
        }
        const ChartDates before = ChartDatesOf(*chart);
        const std::vector<CTime> alike = DaysCountedAlike(*chart, dayOne);
        // What the file can hold of the day: all of it, unless the chart's own days off lie
        // before it. A day 1 on days off stands for the working day after them, unless no working
        // day lies before it: then for the work start.
        const bool fileHoldsIt = RulesAloneBefore(*chart, dayOne);
        const CTime standsFor = WorksBefore(*chart, dayOne) ? WorkingDayOf(*chart, dayOne)
                                                            : settings.GetWorkStartDate();
        GoToElapsedDays(*chart, dayOne);
        ASSERT_GT(chart->GetState().GetSyokiSet().GetNobeMode(), 0);

        // The save, its question answered Yes.
        const fs::path path = files.Path() / ("seed" + std::to_string(seed) + ".tbr");
        const CSaveTarget target{path.string(), kCurrentFileVersion};
        const std::optional<ChartDifferences> question = CLossyWrite(*chart).Find(target);
        ASSERT_TRUE(question);
        ui->ClearRecords();
        ui->QueueAnswer(IDYES);
        ASSERT_TRUE(chart->DoSave(path.string(), TRUE));
        if (question->Empty()) {
            EXPECT_TRUE(Messages().empty());
        } else {
            ++asked;
            ASSERT_EQ(Messages(), std::vector<UINT>{kElapsedSaveQuestionId});
            EXPECT_EQ(MessageTexts().front(),
                      Sjis::ToUtf8(CLossyWrite::Question(target, *question)));
        }
        chart->OnCloseDocument();

        // Opened again and taken back as 延日→暦日 proposes.
        auto opened = std::make_unique<CTembraDoc>();
        ASSERT_TRUE(opened->OnOpenDocument(path.string()));
        const DayConversionValues proposed = InitialDayConversion(
            opened->GetState().GetSyokiSet(), opened->GetDayCounting().KeptWayBack());
        const CTime proposedDay(proposed.year, proposed.month, proposed.day);
        if (fileHoldsIt) {
            ++proposedOwnDay;
            EXPECT_EQ(proposedDay, standsFor);
            EXPECT_EQ(proposed.dayNumber, 1);
            if (alike.size() == 1) {
                EXPECT_EQ(proposedDay, dayOne) << "no other day counts as many working days";
            }
        }
        // Another day proposed is named, with why; day 1 itself is not.
        const DifferenceGroup* said = question->Find(Sjis::FromUtf8("延日→暦日変換の提案"));
        if (proposedDay == dayOne) {
            EXPECT_EQ(said, nullptr) << Sjis::ToUtf8(question->Lines());
        } else {
            ++proposedOtherDay;
            ASSERT_NE(said, nullptr) << DayTimeText(dayOne) << " -> " << DayTimeText(proposedDay);
            ASSERT_EQ(said->objects.size(), 1u);
            EXPECT_EQ(Sjis::ToUtf8(said->objects.front().change),
                      "第1日 " + dayOne.Format("%Y/%m/%d") + "→第1日 " +
                          proposedDay.Format("%Y/%m/%d"));
            EXPECT_FALSE(said->note.empty());
        }
        ASSERT_TRUE(SyokiSetCalendarReturn().ReturnAsProposed(*opened));
        ASSERT_EQ(opened->GetState().GetSyokiSet().GetNobeMode(), 0);
        const ChartDates after = ChartDatesOf(*opened);
        const Moved moved = Compare(before, after);
        if (fileHoldsIt) {
            // The work start, on a working day or not, is the one the chart had.
            EXPECT_EQ(after.period.substr(0, 16), before.period.substr(0, 16));
        }
        EXPECT_EQ(Named(*question), moved) << Sjis::ToUtf8(question->Lines());
        opened->SetModifiedFlag(FALSE);
        opened->OnCloseDocument();
        fs::remove(path);
        if (HasFailure()) {
            return;
        }
    }
    // The rounds reach all: a question asked, a day 1 proposed as it was, and another day.
    EXPECT_GT(asked, 0);
    EXPECT_GT(proposedOwnDay, 0);
    EXPECT_GT(proposedOtherDay, 0);
}

} // namespace through_save
} // namespace
} // namespace tembra::test
