// The way back to calendar days of a chart that went to elapsed days with its first elapsed day
// off the period's start: the conversion dialog proposes the way the chart came, taking it gives
// every date back in the same sitting; after a save and an open it proposes the day 1 date the
// chart went with, and the question before the save in elapsed days names exactly the objects
// that the way back proposed then puts elsewhere.
#include "AutomationFixture.h"

#include "document/ChartEvents.h"
#include "document/ChartTerms.h"
#include "document/DayCountingChange.h"
#include "document/LossyWrite.h"
#include "document/comparison/ChartDifferences.h"
#include "document/daycount/DayCountingReturn.h"
#include "document/parts/ChartHatches.h"
#include "document/parts/ChartProgressLines.h"
#include "model/Calendar.h"
#include "model/Hensoku.h"
#include "model/KtkmHatch.h"
#include "model/RecordCast.h"
#include "model/Shincyoku.h"
#include "platform/RegKey.h"
#include "platform/Sjis.h"
#include "support/RoadJob.h"
#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tembra::test {
namespace {

namespace fs = std::filesystem;

std::string DayText(const CTime& date) {
    return date.GetTime() == 0 ? std::string("-") : date.Format("%Y-%m-%d");
}

// Every date of a chart, object by object: the period, processes by their numbers, the other
// kinds in the order of their lists.
struct WayBackDates {
    std::string period;
    std::map<std::uint64_t, std::string> processes;
    std::vector<std::string> events;
    std::vector<std::string> lines;
    std::vector<std::string> fills;
};

WayBackDates WayBackDatesOf(CTembraDoc& doc) {
    WayBackDates dates;
    dates.period = DayText(doc.GetState().GetSyokiSet().GetStartDate()) + ".." +
                   DayText(doc.GetState().GetSyokiSet().GetEndDate());
    doc.GetState().UnselectAll(FALSE);
    for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
        CDataHeader* object = doc.GetState().GetNextObj(pos);
        if (const CKoutei* process = AsKoutei(object)) {
            const CObSeqNumber& number = process->GetSeqNumber();
            dates
                .processes[(static_cast<std::uint64_t>(number.GetHigh()) << 32) | number.GetLow()] =
                DayText(process->GetStartTime()) + ".." + DayText(process->GetEndTime()) +
                " spare " + std::to_string(process->GetSpareDays().GetTotalSeconds());
        } else if (const CEvent* event = AsEvent(object)) {
            dates.events.push_back(DayText(event->GetStartDate()));
        }
    }
    for (POSITION pos = doc.GetProgressLines().GetHeadShincyokuPosition(); pos != nullptr;) {
        const CShincyoku* line = doc.GetProgressLines().GetNextShincyoku(pos);
        std::string text = DayText(line->GetDate());
        for (int row = 0; row < line->GetPointCount(); ++row) {
            const CShinPoint* point = line->GetPoint(row);
            text += " " + (point != nullptr ? DayText(point->GetDate()) : std::string("-"));
        }
        dates.lines.push_back(text);
    }
    for (POSITION pos = doc.GetState().GetHatchList()->GetHeadPosition(); pos != nullptr;) {
        const CKtkmHatch* fill = doc.GetState().GetHatchList()->GetNext(pos);
        dates.fills.push_back(DayText(fill->GetStartDate()) + ".." + DayText(fill->GetEndDate()));
    }
    return dates;
}

// How many objects of each kind have other dates in b than in a (the period counts as one).
std::map<DifferenceOrder, std::size_t> MovedObjects(const WayBackDates& a, const WayBackDates& b) {
    std::map<DifferenceOrder, std::size_t> moved;
    if (a.period != b.period) {
        moved[DifferenceOrder::Period] = 1;
    }
    for (const auto& [number, dates] : a.processes) {
        const auto it = b.processes.find(number);
        if (it == b.processes.end() || it->second != dates) {
            ++moved[DifferenceOrder::Processes];
        }
    }
    const auto list = [&moved](DifferenceOrder order, const std::vector<std::string>& was,
                               const std::vector<std::string>& comes) {
        for (std::size_t i = 0; i < std::max(was.size(), comes.size()); ++i) {
            if (i >= was.size() || i >= comes.size() || was[i] != comes[i]) {
                ++moved[order];
            }
        }
    };
    list(DifferenceOrder::Events, a.events, b.events);
    list(DifferenceOrder::ProgressLines, a.lines, b.lines);
    list(DifferenceOrder::Fills, a.fills, b.fills);
    return moved;
}

// The objects the question names as lying elsewhere, kind by kind: the period and the dated
// objects (an object named in two groups of its kind, its dates and its spare days, counts once),
// not the spans a process stores of itself in elapsed days nor the display settings. Every group
// of this chart names all of its objects.
std::map<DifferenceOrder, std::size_t> NamedObjects(const ChartDifferences& found) {
    const std::set<DifferenceOrder> placed{DifferenceOrder::Period, DifferenceOrder::Processes,
                                           DifferenceOrder::Events, DifferenceOrder::ProgressLines,
                                           DifferenceOrder::Fills};
    std::map<DifferenceOrder, std::set<std::string>> names;
    for (const DifferenceGroup& group : found.Groups()) {
        if (placed.count(group.order) == 0 ||
            group.what.find(Sjis::FromUtf8("延日に換算した位置")) != std::string::npos) {
            continue;
        }
        for (const DifferentObject& object : group.objects) {
            // A fill is named by its days; any other object by its name, which its date may
            // follow.
            names[group.order].insert(group.order == DifferenceOrder::Fills
                                          ? object.name
                                          : object.name.substr(0, object.name.find(' ')));
        }
    }
    std::map<DifferenceOrder, std::size_t> named;
    for (const auto& [order, set] : names) {
        named[order] = set.size();
    }
    return named;
}

// The charts taken to elapsed days.
enum class WayBackChart { kHouse, kRoadJob };

// A conversion as typed: the chart, the calendar date, the elapsed day N, the holiday choice and
// the ratio (calendar : elapsed); and whether the file holds the way back whole (day 1 on a working
// day, holidays counted, 1 : 1), which 延日→暦日 then proposes after an open.
struct TypedConversion {
    const char* name;
    WayBackChart chart;
    int year;
    int month;
    int day;
    int dayNumber;
    int holidayChoice;
    int calendarRatio;
    int elapsedRatio;
    bool fileHoldsIt;
};

class CalendarWayBackTest : public AutomationFixture {
protected:
    CalendarWayBackTest() {
        // The holidays the program ships.
        fs::copy_file(fs::path(DataDir()) / AppRegKeyDefaultPath().filename(),
                      AppRegKeyDefaultPath(), fs::copy_options::overwrite_existing);
        AcceptElapsedSettingsAsTheyOpen();
    }

    void AddProcess(CTembraDoc& chart, const CTime& start, const CTime& end, int row,
                    bool workingDays, const char* name) {
        CChartPos pos;
        pos.SetStartDate(start);
        pos.SetEndDate(end);
        pos.SetStartRow(static_cast<WORD>(row));
        pos.SetEndRow(static_cast<WORD>(row));
        std::unique_ptr<CKoutei> process = chart.GetState().CreateKoutei(&pos, AssignNumber::Yes);
        process->GetLines()->GetAttr().m_holiday = workingDays ? 1 : 0;
        std::unique_ptr<CYogo> term = chart.GetTerms().CreateYogo();
        term->SetText(Sjis::FromUtf8(name));
        process->AddYogo(term, TRUE);
        chart.GetState().AddObj(process.release(), FALSE);
    }

    // The spare days of the process so named: set, or read.
    static void SpareDaysOf(CTembraDoc& chart, const char* name, const CTimeSpan& spare) {
        CKoutei* process = FindProcess(chart, name);
        ASSERT_NE(process, nullptr) << name;
        process->SetSpareDays(spare);
    }
    static CTimeSpan SpareDaysOf(CTembraDoc& chart, const char* name) {
        const CKoutei* process = FindProcess(chart, name);
        return process != nullptr ? process->GetSpareDays() : CTimeSpan(-1);
    }
    static CKoutei* FindProcess(CTembraDoc& chart, const char* name) {
        chart.GetState().UnselectAll(FALSE);
        for (POSITION pos = chart.GetState().GetHeadObjPosition(); pos != nullptr;) {
            CKoutei* process = AsKoutei(chart.GetState().GetNextObj(pos));
            if (process != nullptr && process->GetYogoCount() > 0 &&
                process->GetYogo(0)->GetText() == Sjis::FromUtf8(name)) {
                return process;
            }
        }
        return nullptr;
    }

    // The chart over the shipped holidays, and with a period and margins when given one.
    static void OverShippedHolidays(CTembraDoc& chart) {
        chart.GetState().GetOperation().SetHolidayAuto(1);
        CCalendar& calendar = chart.GetState().GetWorkCalendar();
        calendar.MakeHolidays(nullptr, TRUE, TRUE);
        calendar.TakeRules();
    }
    static void OverShippedHolidays(CTembraDoc& chart, CTime start, CTime end, int margin) {
        OverShippedHolidays(chart);
        CSyokiSet& settings = chart.GetState().GetSyokiSet();
        settings.SetMaeYohaku(CTimeSpan(margin, 0, 0, 0));
        settings.SetAtoYohaku(CTimeSpan());
        settings.SetStartDate(start);
        settings.SetEndDate(end);
    }

    // A house of 2027-04-01 to 08-04 over the shipped holidays, with objects on days off
    // (Golden Week, Sundays) and on working days.
    void MakeHouse(CTembraDoc& chart) {
        OverShippedHolidays(chart, CTime(2027, 4, 1), CTime(2027, 8, 4), 0);
        AddProcess(chart, CTime(2027, 4, 12), CTime(2027, 4, 20), 0, false, "基礎");
        AddProcess(chart, CTime(2027, 4, 30), CTime(2027, 5, 12), 1, true, "躯体");
        AddProcess(chart, CTime(2027, 5, 16), CTime(2027, 5, 25), 2, true, "屋根");
        AddProcess(chart, CTime(2027, 6, 1), CTime(2027, 6, 15), 3, false, "内装");
        const struct {
            CTime date;
            int row;
            const char* text;
        } events[] = {{CTime(2027, 5, 3), 4, "上棟"},
                      {CTime(2027, 6, 20), 5, "検査"},
                      {CTime(2027, 7, 1), 6, "完了"}};
        for (const auto& plan : events) {
            std::unique_ptr<CEvent> event = chart.GetEvents().CreateEvent();
            event->SetStartDate(plan.date);
            event->SetStartRow(static_cast<WORD>(plan.row));
            event->SetText(Sjis::FromUtf8(plan.text));
            chart.GetState().AddObj(event.release(), FALSE);
        }
        std::unique_ptr<CShincyoku> line =
            chart.GetProgressLines().CreateShincyoku(CTime(2027, 6, 1));
        line->SetPointDate(0, CTime(2027, 6, 6));
        line->SetPointDate(1, CTime(2027, 6, 8));
        chart.GetProgressLines().AddShincyoku(line.release(), Redraw::No);
        chart.GetState().GetHatchList()->AddTail(chart.GetHatches()
                                                     .CreateHatch(CKtkmHatch::kDateBand, 1, 0,
                                                                  CTime(2027, 5, 3),
                                                                  CTime(2027, 5, 6), 0, 0, 0, 0)
                                                     .release());
    }

    // The road job of 2029-30 over the shipped holidays, with its year-end closures, its period
    // from 2029-10-30 and a work start two days later.
    void MakeRoadJob(CTembraDoc& chart) {
        OverShippedHolidays(chart);
        AddRoadJob(chart);
        // Each object named, as the question names it.
        int named = 0;
        for (POSITION pos = chart.GetState().GetHeadObjPosition(); pos != nullptr;) {
            CDataHeader* object = chart.GetState().GetNextObj(pos);
            const std::string name = "R" + std::to_string(++named);
            if (CKoutei* process = AsKoutei(object)) {
                std::unique_ptr<CYogo> term = chart.GetTerms().CreateYogo();
                term->SetText(name);
                process->AddYogo(term, TRUE);
            } else if (CEvent* event = AsEvent(object)) {
                event->SetText(name);
            }
        }
        CSyokiSet& settings = chart.GetState().GetSyokiSet();
        settings.SetMaeYohaku(CTimeSpan(2, 0, 0, 0));
        settings.SetAtoYohaku(CTimeSpan());
        settings.SetStartDate(CTime(2029, 10, 30));
    }

    // The values of "暦日→延日変換" as typed.
    static DayConversionValues ToElapsed(const TypedConversion& typed) {
        DayConversionValues values;
        values.year = typed.year;
        values.month = typed.month;
        values.day = typed.day;
        values.dayNumber = typed.dayNumber;
        values.holidayChoice = typed.holidayChoice;
        values.fromRatio = typed.calendarRatio;
        values.toRatio = typed.elapsedRatio;
        return values;
    }
    // The values of "延日→暦日変換" that undo it: the same day pair, the ratio elapsed : calendar.
    static DayConversionValues Back(const TypedConversion& typed) {
        DayConversionValues values = ToElapsed(typed);
        values.fromRatio = typed.elapsedRatio;
        values.toRatio = typed.calendarRatio;
        return values;
    }

    // 暦日→延日 through the command, its dialog answered with the values as its checks take them.
    void GoToElapsedDays(CTembraDoc& chart, const TypedConversion& typed) {
        ui->OnDialog("CalDateToDayDlg", [typed](DialogRequest& r) {
            auto& request = static_cast<CalDateToDayDlgRequest&>(r);
            const DayConversionCheck check = CheckDayConversion(
                DayConversionKind::kToElapsed, ToElapsed(typed), *request.settings);
            EXPECT_EQ(check.message, 0u);
            request.conversion = check.conversion;
            return IDOK;
        });
        chart.GetDayCounting().OnChangeNobeReki();
    }
};

constexpr TypedConversion kTypedConversions[] = {
    {"day 1 on 04-12", WayBackChart::kHouse, 2027, 4, 12, 1, 0, 1, 1, true},
    {"day 1 on 04-12, holidays not counted", WayBackChart::kHouse, 2027, 4, 12, 1, 1, 1, 1, false},
    {"day 4 on 05-10", WayBackChart::kHouse, 2027, 5, 10, 4, 0, 1, 1, false},
    {"day 1 on 04-12, 1 : 2", WayBackChart::kHouse, 2027, 4, 12, 1, 0, 1, 2, false},
    {"day 1 on 05-06, after Golden Week", WayBackChart::kHouse, 2027, 5, 6, 1, 0, 1, 1, true},
    {"the road job, day 1 on 2029-11-12", WayBackChart::kRoadJob, 2029, 11, 12, 1, 0, 1, 1, true},
    // The chart's own closures lie in the preparation period: its file does not hold them.
    {"the road job, day 1 on 2030-01-04, after the closures", WayBackChart::kRoadJob, 2030, 1, 4, 1,
     0, 1, 1, false},
};

TEST_F(CalendarWayBackTest, TheWayBackIsTheWayTheChartCameInOneSittingAndThroughASave) {
    for (const TypedConversion& typed : kTypedConversions) {
        SCOPED_TRACE(typed.name);
        std::unique_ptr<CTembraDoc> chart = NewChart();
        if (typed.chart == WayBackChart::kHouse) {
            MakeHouse(*chart);
        } else {
            MakeRoadJob(*chart);
        }
        const WayBackDates calendarDays = WayBackDatesOf(*chart);
        GoToElapsedDays(*chart, typed);
        ASSERT_GT(chart->GetState().GetSyokiSet().GetNobeMode(), 0);

        // What "延日→暦日変換" opens with.
        EXPECT_EQ(InitialDayConversion(chart->GetState().GetSyokiSet(),
                                       chart->GetDayCounting().KeptWayBack()),
                  Back(typed));

        // The question before the save in elapsed days, and the save.
        const std::optional<ChartDifferences> asked = CLossyWrite(*chart).FindOnWayBack();
        ASSERT_TRUE(asked);
        const fs::path path = files.Path() / "house.tbr";
        ui->ClearRecords();
        ui->QueueAnswer(IDYES);
        ASSERT_TRUE(chart->DoSave(path.string(), TRUE));
        EXPECT_EQ(Messages(), std::vector<UINT>{kElapsedSaveQuestionId});

        // In the same sitting, the way back as proposed: every date as it was.
        ASSERT_TRUE(SyokiSetCalendarReturn().ReturnAsProposed(*chart));
        ASSERT_EQ(chart->GetState().GetSyokiSet().GetNobeMode(), 0);
        const WayBackDates back = WayBackDatesOf(*chart);
        EXPECT_TRUE(MovedObjects(calendarDays, back).empty());

        // The file opened again: 延日→暦日 proposes the day 1 the chart went with where the file
        // holds it, and taking the proposal moves what was asked.
        auto opened = std::make_unique<CTembraDoc>();
        ASSERT_TRUE(opened->OnOpenDocument(path.string()));
        if (typed.fileHoldsIt) {
            EXPECT_EQ(InitialDayConversion(opened->GetState().GetSyokiSet(),
                                           opened->GetDayCounting().KeptWayBack()),
                      Back(typed));
        }
        // Where it does not, the question said so before the save.
        EXPECT_EQ(asked->Find(Sjis::FromUtf8("延日→暦日変換の提案")) == nullptr, typed.fileHoldsIt)
            << Sjis::ToUtf8(asked->Lines());
        ASSERT_TRUE(SyokiSetCalendarReturn().ReturnAsProposed(*opened));
        const std::map<DifferenceOrder, std::size_t> moved =
            MovedObjects(back, WayBackDatesOf(*opened));
        EXPECT_FALSE(moved.empty()) << "the period at least lies elsewhere";
        EXPECT_EQ(NamedObjects(*asked), moved) << Sjis::ToUtf8(asked->Lines());
        opened->OnCloseDocument();
        chart->SetModifiedFlag(FALSE);
        chart->OnCloseDocument();
    }
}

// The spare days of a process, counted in working days or in calendar days, through the save of
// the chart in elapsed days (day 1 on the work start), the file opened again
// and taken back as 延日→暦日 proposes: each comes back, or the question before the save names it.
// A process has no more spare days than its span, as a save counts the span anew: a working-day
// process whose spare days run past its working days keeps them only in the sitting, and the
// question says that a save in calendar days would not keep them either.
TEST_F(CalendarWayBackTest, SpareDaysComeBackThroughAnElapsedSaveOrTheQuestionNamesThem) {
    const struct {
        const char* name;
        CTime start;
        CTime end;
        bool workingDays;
        int spare;
        // After the save, the open and the way back.
        int spareBack;
        // More spare days than the span a save keeps.
        bool beyondSpan;
    } processes[] = {
        // Fri..Mon over a Sunday: two working days.
        {"S1", CTime(2025, 5, 16), CTime(2025, 5, 19), true, 3, 2, true},
        {"S2", CTime(2025, 5, 16), CTime(2025, 5, 19), false, 3, 3, false},
        {"S3", CTime(2025, 5, 16), CTime(2025, 5, 19), true, 2, 2, false},
        {"S4", CTime(2025, 5, 16), CTime(2025, 5, 19), true, 0, 0, false},
        // Fri..Wed: the spare days within the working days, across the Sunday.
        {"S5", CTime(2025, 5, 16), CTime(2025, 5, 21), true, 3, 3, false},
        // Mon..Fri, no day off.
        {"S6", CTime(2025, 5, 12), CTime(2025, 5, 16), true, 4, 4, false},
        // From a Sunday: the working days are Monday and Tuesday.
        {"S7", CTime(2025, 5, 18), CTime(2025, 5, 21), true, 2, 2, false},
        {"S8", CTime(2025, 5, 18), CTime(2025, 5, 21), true, 3, 2, true},
        // Across Golden Week: five working days.
        {"S9", CTime(2025, 4, 28), CTime(2025, 5, 8), true, 5, 5, false},
        {"S10", CTime(2025, 5, 2), CTime(2025, 5, 9), false, 7, 7, false},
        // Wholly on days off: no working day, kept a day long in elapsed days.
        {"S11", CTime(2025, 5, 3), CTime(2025, 5, 7), true, 1, 0, true},
        {"S12", CTime(2025, 5, 3), CTime(2025, 5, 7), false, 1, 1, false},
    };
    std::unique_ptr<CTembraDoc> chart = NewChart();
    OverShippedHolidays(*chart, CTime(2025, 4, 1), CTime(2025, 9, 30), 0);
    int row = 0;
    for (const auto& process : processes) {
        AddProcess(*chart, process.start, process.end, row++, process.workingDays, process.name);
        SpareDaysOf(*chart, process.name, CTimeSpan(process.spare, 0, 0, 0));
    }
    const TypedConversion dayOne{
        "day 1 on the work start", WayBackChart::kHouse, 2025, 4, 1, 1, 0, 1, 1, true};
    GoToElapsedDays(*chart, dayOne);
    ASSERT_GT(chart->GetState().GetSyokiSet().GetNobeMode(), 0);

    const std::optional<ChartDifferences> asked = CLossyWrite(*chart).FindOnWayBack();
    ASSERT_TRUE(asked);
    // The process named under its spare days, with the note or without.
    std::map<std::string, std::pair<std::string, bool>> named;
    for (const DifferenceGroup& group : asked->Groups()) {
        if (group.what != Sjis::FromUtf8("暦日に戻したときの工程の余裕日数")) {
            continue;
        }
        for (const DifferentObject& object : group.objects) {
            named[object.name.substr(0, object.name.find(' '))] = {
                Sjis::ToUtf8(object.change),
                group.note == Sjis::FromUtf8("工程の日数を超える分は、暦日で保存しても残りません")};
        }
    }
    const fs::path path = files.Path() / "spare.tbr";
    ui->ClearRecords();
    ui->QueueAnswer(IDYES);
    ASSERT_TRUE(chart->DoSave(path.string(), TRUE));
    EXPECT_EQ(Messages(), std::vector<UINT>{kElapsedSaveQuestionId});
    ASSERT_TRUE(SyokiSetCalendarReturn().ReturnAsProposed(*chart));
    auto opened = std::make_unique<CTembraDoc>();
    ASSERT_TRUE(opened->OnOpenDocument(path.string()));
    ASSERT_TRUE(SyokiSetCalendarReturn().ReturnAsProposed(*opened));
    for (const auto& process : processes) {
        SCOPED_TRACE(process.name);
        EXPECT_EQ(SpareDaysOf(*chart, process.name), CTimeSpan(process.spare, 0, 0, 0))
            << "the sitting's way back";
        EXPECT_EQ(SpareDaysOf(*opened, process.name), CTimeSpan(process.spareBack, 0, 0, 0));
        const auto it = named.find(process.name);
        if (process.spareBack == process.spare) {
            EXPECT_EQ(it, named.end()) << "named, and comes back";
            continue;
        }
        ASSERT_NE(it, named.end()) << "does not come back, and is not named";
        EXPECT_EQ(it->second.first,
                  std::to_string(process.spare) + "日→" + std::to_string(process.spareBack) + "日");
        EXPECT_EQ(it->second.second, process.beyondSpan);
    }
    opened->SetModifiedFlag(FALSE);
    opened->OnCloseDocument();
    chart->SetModifiedFlag(FALSE);
    chart->OnCloseDocument();
}

// After a save, 延日→暦日 proposes the first day the chart went with where the file holds it, and
// where it cannot (it holds day 1 as the working days from the work start) the question before
// the save names the day proposed then, and why.
TEST_F(CalendarWayBackTest, AfterASaveTheWayBackProposesTheFirstDayOrTheQuestionSaysWhy) {
    const struct {
        const char* name;
        CTime periodStart;
        int margin;
        CTime dayOne;
        CTime proposed;
        // The reason the question gives; none where the day comes back.
        const char* why;
    } cases[] = {
        {"day 1 on a Monday after a work start on a Tuesday", CTime(2025, 4, 1), 0,
         CTime(2025, 4, 7), CTime(2025, 4, 7), nullptr},
        {"day 1 on the work start, a Sunday", CTime(2025, 4, 1), 5, CTime(2025, 4, 6),
         CTime(2025, 4, 6), nullptr},
        {"day 1 on the Monday after a work start on a Sunday", CTime(2025, 4, 1), 5,
         CTime(2025, 4, 7), CTime(2025, 4, 6),
         "作業開始日から第1日まで稼働日がなく、ファイルでは作業開始日と区別できません"},
        {"day 1 on a Sunday after a work start on a Saturday", CTime(2025, 4, 5), 0,
         CTime(2025, 4, 6), CTime(2025, 4, 7),
         "休日の第1日は、ファイルでは次の稼働日と区別できません"},
        {"day 1 on a holiday of Golden Week", CTime(2027, 4, 1), 0, CTime(2027, 5, 4),
         CTime(2027, 5, 6), "休日の第1日は、ファイルでは次の稼働日と区別できません"},
        {"day 1 on the working day after Golden Week", CTime(2027, 4, 1), 0, CTime(2027, 5, 6),
         CTime(2027, 5, 6), nullptr},
    };
    int saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTembraDoc> chart = NewChart();
        OverShippedHolidays(*chart, c.periodStart, c.periodStart + CTimeSpan(180, 0, 0, 0),
                            c.margin);
        AddProcess(*chart, c.dayOne + CTimeSpan(10, 0, 0, 0), c.dayOne + CTimeSpan(20, 0, 0, 0), 1,
                   true, "P");
        const TypedConversion typed{c.name,
                                    WayBackChart::kHouse,
                                    c.dayOne.GetYear(),
                                    c.dayOne.GetMonth(),
                                    c.dayOne.GetDay(),
                                    1,
                                    0,
                                    1,
                                    1,
                                    true};
        GoToElapsedDays(*chart, typed);
        ASSERT_GT(chart->GetState().GetSyokiSet().GetNobeMode(), 0);
        const std::optional<ChartDifferences> asked = CLossyWrite(*chart).FindOnWayBack();
        ASSERT_TRUE(asked);
        const fs::path path = files.Path() / ("day1-" + std::to_string(++saved) + ".tbr");
        ui->ClearRecords();
        ui->DropAnswers();
        ui->QueueAnswer(IDYES);
        ASSERT_TRUE(chart->DoSave(path.string(), TRUE)) << ::testing::PrintToString(Messages());
        chart->SetModifiedFlag(FALSE);
        chart->OnCloseDocument();

        auto opened = std::make_unique<CTembraDoc>();
        ASSERT_TRUE(opened->OnOpenDocument(path.string()));
        const DayConversionValues proposed = InitialDayConversion(
            opened->GetState().GetSyokiSet(), opened->GetDayCounting().KeptWayBack());
        EXPECT_EQ(CTime(proposed.year, proposed.month, proposed.day), c.proposed);
        EXPECT_EQ(proposed.dayNumber, 1);
        const DifferenceGroup* said = asked->Find(Sjis::FromUtf8("延日→暦日変換の提案"));
        if (c.why == nullptr) {
            EXPECT_EQ(said, nullptr) << Sjis::ToUtf8(asked->Lines());
        } else {
            ASSERT_NE(said, nullptr);
            ASSERT_EQ(said->objects.size(), 1u);
            EXPECT_EQ(Sjis::ToUtf8(said->objects.front().change),
                      "第1日 " + c.dayOne.Format("%Y/%m/%d") + "→第1日 " +
                          c.proposed.Format("%Y/%m/%d"));
            EXPECT_EQ(Sjis::ToUtf8(said->note), c.why);
            // The question is asked for it, though nothing else moves.
            EXPECT_EQ(Messages(), std::vector<UINT>{kElapsedSaveQuestionId});
        }
        opened->SetModifiedFlag(FALSE);
        opened->OnCloseDocument();
    }
}

// Whatever ratio and rounding the chart went with, the values proposed for the way back are taken
// by the dialog's checks as the inverse of that conversion, the one that gives the kept dates
// back.
TEST_F(CalendarWayBackTest, TheProposedWayBackIsTheInverseOfAnyRatio) {
    CSyokiSet& settings = doc->GetState().GetSyokiSet();
    settings.SetMaeYohaku(CTimeSpan());
    settings.SetJyunbiKikan(CTimeSpan());
    settings.SetStartDate(CTime(2027, 4, 1));
    settings.SetEndDate(CTime(2027, 8, 4));
    settings.SetNobeMode(1);
    const CTime nobeBase = settings.GetNobeBaseDate();
    const struct {
        int calendarRatio;
        int elapsedRatio;
        bool round;
    } ratios[] = {{1, 1, true}, {1, 1, false}, {1, 2, true}, {2, 1, false},
                  {2, 4, true}, {3, 2, false}, {7, 5, true}};
    for (const auto& ratio : ratios) {
        SCOPED_TRACE(std::to_string(ratio.calendarRatio) + " : " +
                     std::to_string(ratio.elapsedRatio) + (ratio.round ? " rounded" : ""));
        DayConversion went;
        went.date = CTime(2027, 4, 12);
        went.offset = CTimeSpan(2, 0, 0, 0);
        went.holidayChoice = 1;
        went.calendarRatio = ratio.calendarRatio;
        went.elapsedRatio = ratio.elapsedRatio;
        went.round = ratio.round;
        const DayCountingReturn kept(went, nobeBase + went.offset);

        const DayConversionValues proposed = InitialDayConversion(settings, kept.WayBack(nobeBase));
        EXPECT_EQ(proposed.dayNumber, 3);
        EXPECT_EQ(proposed.fromRatio * ratio.calendarRatio, proposed.toRatio * ratio.elapsedRatio)
            << "延 : 暦 is the ratio turned round";
        const DayConversionCheck check =
            CheckDayConversion(DayConversionKind::kToCalendar, proposed, settings);
        ASSERT_EQ(check.message, 0u);
        EXPECT_TRUE(kept.IsWayBack(check.conversion.date, nobeBase + check.conversion.offset,
                                   check.conversion.holidayChoice, check.conversion.Factor(false)));
    }
}

// Back by values other than the proposed ones, the irregular periods come back with the chart:
// each range of days where the same values take a fill of those days, its kind and width kept.
TEST_F(CalendarWayBackTest, AnotherWayBackCarriesTheIrregularPeriodsWhereItCarriesTheFills) {
    const TypedConversion& there = kTypedConversions[0];
    const struct {
        const char* name;
        int dayShift;
        int holidayChoice;
        int dayNumber;
    } ways[] = {
        {"day 1 a week later", 7, there.holidayChoice, there.dayNumber},
        {"holidays not counted", 0, 1, there.dayNumber},
        {"day 3 on the same date", 0, there.holidayChoice, 3},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        std::unique_ptr<CTembraDoc> chart = NewChart();
        MakeHouse(*chart);
        CHensoku& periods = *chart->GetState().GetSyokiSet().GetHensoku();
        // Golden Week's days off at half width, and the fill's days (it ends at the start of the
        // day after them) at a third, without their ruled lines.
        auto golden = std::make_unique<CHensokuData>();
        ASSERT_TRUE(golden->SetDayPeriod(1, CTime(2027, 4, 29).GetTime(),
                                         CTime(2027, 5, 5).GetTime(), CHensokuData::kHolidays, 0, 1,
                                         1, 1, 2));
        periods.AddData(std::move(golden));
        auto overFill = std::make_unique<CHensokuData>();
        ASSERT_TRUE(overFill->SetDayPeriod(1, CTime(2027, 5, 3).GetTime(),
                                           CTime(2027, 5, 5).GetTime(), CHensokuData::kAllDays, 0,
                                           1, 0, 1, 3));
        periods.AddData(std::move(overFill));
        GoToElapsedDays(*chart, there);
        ASSERT_GT(chart->GetState().GetSyokiSet().GetNobeMode(), 0);

        DayConversionValues values = Back(there);
        values.day += way.dayShift;
        values.holidayChoice = way.holidayChoice;
        values.dayNumber = way.dayNumber;
        ASSERT_EQ(ChangeNobeToReki(*chart, values), 1);
        ASSERT_EQ(chart->GetState().GetSyokiSet().GetNobeMode(), 0);

        const CHensoku& back = *chart->GetState().GetSyokiSet().GetHensoku();
        ASSERT_EQ(back.GetDataCount(), 2) << "no period is dropped";
        EXPECT_EQ(back.GetAt(0)->GetDayClass(), CHensokuData::kHolidays);
        EXPECT_EQ(back.GetAt(0)->GetDenominator(), 2);
        EXPECT_LE(back.GetAt(0)->GetStart(), back.GetAt(0)->GetEnd());
        const CKtkmHatch* fill = chart->GetState().GetHatchList()->GetHead();
        EXPECT_EQ(CTime(back.GetAt(1)->GetStart()), fill->GetStartDate());
        EXPECT_EQ(CTime(back.GetAt(1)->GetEnd()), fill->GetEndDate() - CTimeSpan(1, 0, 0, 0));
        EXPECT_EQ(back.GetAt(1)->GetRuledLine(), 0);
        EXPECT_EQ(back.GetAt(1)->GetDenominator(), 3);
        chart->SetModifiedFlag(FALSE);
        chart->OnCloseDocument();
    }
}

} // namespace
} // namespace tembra::test
