/*
 * Tests CHensokuScale, which builds a table of width factors per day, or per hour in hour mode,
 * from a CHensoku list of periods and a CCalendar, and then maps dates to axis units and back.
 * Build returns 1 when the table is kept and 0 when there is none, and the axis is then linear at
 * one unit per day. Each period's factor is its numerator over its denominator; periods can be
 * limited by date range, day class and chosen weekdays, and the list's precedence settles
 * overlaps. The tests also cover day flags and groups, span widths, round trips, and copies that
 * keep their own table.
 */
#include "model/HensokuScale.h"

#include "model/Calendar.h"
#include "model/CalendarTestSupport.h"
#include "model/Hensoku.h"
#include "model/HolidayStore.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace tembra {
namespace {

using test::Day;
using test::kDay;
// CTimeSpan built from one number takes seconds, as kDay does.
constexpr std::int64_t kHour = 3600;

// Range kind 0 applies the period on every date, so start and end stay empty; kind 1 limits it to
// start .. end. The factor is numerator over denominator, such as 1, 2 for 0.5. Weekdays is a bit
// mask used by kChosenWeekdays, with bit 0 for Sunday.
std::unique_ptr<CHensokuData> DayPeriod(WORD rangeKind, CTime start, CTime end, short dayClass,
                                        LONG numerator, LONG denominator, short dateColumn = 1,
                                        short ruledLine = 1, WORD weekdays = 0) {
    auto data = std::make_unique<CHensokuData>();
    // A period that SetDayPeriod refuses fails the test here, not later in Build.
    EXPECT_TRUE(data->SetDayPeriod(rangeKind, start.GetTime(), end.GetTime(), dayClass, weekdays,
                                   dateColumn, ruledLine, numerator, denominator));
    return data;
}

// Always range kind 1; startHour may be above endHour, as 22 to 6, for a period across midnight.
std::unique_ptr<CHensokuData> ScaledHourPeriod(int startHour, int endHour, short dayClass,
                                               LONG numerator, LONG denominator,
                                               short dateColumn = 1, short ruledLine = 1) {
    auto data = std::make_unique<CHensokuData>();
    EXPECT_TRUE(data->SetHourPeriod(1, startHour, endHour, dayClass, 0, dateColumn, ruledLine,
                                    numerator, denominator));
    return data;
}

// A calendar with Saturdays and Sundays off, and an empty holiday store behind it.
class HensokuScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::array<BYTE, kWeeklyTableSize> weekly{};
        for (int n = 0; n < 5; ++n) {
            // Sets five slots from 0 for Sunday and five from 30 for Saturday, so those weekdays
            // become holidays.
            weekly[static_cast<std::size_t>(n)] = 1;         // Sunday
            weekly[static_cast<std::size_t>(6 * 5 + n)] = 1; // Saturday
        }
        ASSERT_TRUE(calendar.MakeHolidays(weekly.data(), FALSE, FALSE));
    }

    test::ScopedPaths paths;
    // Collects the message boxes the scale shows, so tests can check whether Build warned.
    test::ScopedUi ui;
    CCalendar calendar;
    CHensoku periods;
};

// ---- Building
// ------------------------------------------------------------------------------------

TEST_F(HensokuScaleTest, FourThousandDaysBuildOneDayMoreIsRefused) {
    periods.AddData(DayPeriod(0, CTime(), CTime(), CHensokuData::kHolidays, 1, 2));
    const CTime start = Day(1995, 1, 1);
    CHensokuScale scale;

    // The page builds its period start .. end + 1 day: 4000 days give 4001 entries.
    EXPECT_EQ(scale.Build(start, start + CTimeSpan(4000, 0, 0, 0), &calendar, &periods), 1);
    EXPECT_TRUE(scale.IsBuilt());
    EXPECT_EQ(scale.GetCount(), 4001);
    EXPECT_TRUE(ui->MessageBoxes().empty());

    // A failed Build drops the table the previous call built, leaves the axis linear and shows one
    // warning.
    EXPECT_EQ(scale.Build(start, start + CTimeSpan(4001, 0, 0, 0), &calendar, &periods), 0);
    EXPECT_FALSE(scale.IsBuilt());
    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].text,
              "変則期間を有効にするには、\n期間日数を4000日以内にしてください");
    // The axis is linear then.
    EXPECT_DOUBLE_EQ(scale.DateToUnits(start + CTimeSpan(10, 0, 0, 0)), 10.0);
    EXPECT_DOUBLE_EQ(scale.GetFactor(start), 1.0);
}

TEST_F(HensokuScaleTest, NothingToBuild) {
    const CTime start = Day(2000, 1, 1);
    const CTime end = Day(2000, 3, 1);
    CHensokuScale scale;
    // No periods at all, no calendar, an empty active list, an end before the start.
    EXPECT_EQ(scale.Build(start, end, &calendar, nullptr), 0);
    periods.AddData(DayPeriod(0, CTime(), CTime(), CHensokuData::kHolidays, 1, 2));
    EXPECT_EQ(scale.Build(start, end, nullptr, &periods), 0);
    periods.SetHourMode(TRUE);
    EXPECT_EQ(scale.Build(start, end, &calendar, &periods), 0);
    periods.SetHourMode(FALSE);
    EXPECT_EQ(scale.Build(end, start, &calendar, &periods), 0);
    EXPECT_FALSE(scale.IsBuilt());

    // Periods that match no day: holidays of a calendar without holidays.
    CCalendar cleared;
    cleared.Clear();
    // Holidays of a calendar that has none change no day, so there is nothing to build, and no
    // warning is shown.
    EXPECT_EQ(scale.Build(start, end, &cleared, &periods), 0);
    EXPECT_FALSE(scale.IsBuilt());
    // A period outside the displayed dates.
    CHensoku outside;
    outside.AddData(DayPeriod(1, Day(2005, 1, 1), Day(2005, 2, 1), CHensokuData::kAllDays, 1, 2));
    EXPECT_EQ(scale.Build(start, end, &calendar, &outside), 0);
    EXPECT_TRUE(ui->MessageBoxes().empty());
}

// Each period gives a factor of 0; if every day in the table is 0, the table is not kept.
TEST_F(HensokuScaleTest, AllFactorsZeroGiveTheLinearAxis) {
    periods.AddData(DayPeriod(0, CTime(), CTime(), CHensokuData::kWeekdays, 0, 1));
    periods.AddData(DayPeriod(0, CTime(), CTime(), CHensokuData::kHolidays, 0, 3));
    const CTime start = Day(2000, 1, 3);
    CHensokuScale scale;
    EXPECT_EQ(scale.Build(start, start + CTimeSpan(30, 0, 0, 0), &calendar, &periods), 0);
    EXPECT_FALSE(scale.IsBuilt());
    EXPECT_DOUBLE_EQ(scale.DateToUnits(start + CTimeSpan(30, 0, 0, 0)), 30.0);

    // Hidden days that leave the period some width are kept.
    periods.RemoveAt(0);
    EXPECT_EQ(scale.Build(start, start + CTimeSpan(30, 0, 0, 0), &calendar, &periods), 1);
    EXPECT_DOUBLE_EQ(scale.DateToUnits(start + CTimeSpan(7, 0, 0, 0)), 5.0);
}

TEST_F(HensokuScaleTest, RebuildKeepsPeriodAndPeriods) {
    periods.AddData(DayPeriod(0, CTime(), CTime(), CHensokuData::kHolidays, 1, 2));
    CHensokuScale scale;
    const CTime start = Day(2000, 1, 3);
    const CTime end = Day(2000, 1, 31);
    ASSERT_EQ(scale.Build(start, end, &calendar, &periods), 1);
    EXPECT_EQ(scale.GetHensoku(), &periods);

    CCalendar cleared;
    cleared.Clear();
    // Rebuild keeps the start, end and period list from Build and takes only a new calendar; a
    // failed rebuild keeps them too.
    EXPECT_EQ(scale.Rebuild(&cleared), 0);
    EXPECT_EQ(scale.GetStart(), start);
    EXPECT_EQ(scale.GetEnd(), end);
    EXPECT_EQ(scale.Rebuild(&calendar), 1);
    // 8 January 2000 is a Saturday, so the holiday period sets it to 0.5.
    EXPECT_DOUBLE_EQ(scale.GetFactor(Day(2000, 1, 8)), 0.5);
}

// ---- Which days a period changes
// -----------------------------------------------------------------

TEST_F(HensokuScaleTest, DayClasses) {
    struct Case {
        short dayClass;
        WORD weekdays;
        // Factors of 2000-01-02 (Sunday) .. 2000-01-08 (Saturday).
        std::array<double, 7> factors;
    };
    // 0x22 sets bits 1 and 5: Monday and Friday.
    const Case cases[] = {
        {CHensokuData::kAllDays, 0, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
        {CHensokuData::kWeekdays, 0, {1, 0.5, 0.5, 0.5, 0.5, 0.5, 1}},
        {CHensokuData::kHolidays, 0, {0.5, 1, 1, 1, 1, 1, 0.5}},
        {CHensokuData::kChosenWeekdays, 0x01, {0.5, 1, 1, 1, 1, 1, 1}},   // Sunday only
        {CHensokuData::kChosenWeekdays, 0x22, {1, 0.5, 1, 1, 1, 0.5, 1}}, // Monday, Friday
        {CHensokuData::kChosenWeekdays, 0x40, {1, 1, 1, 1, 1, 1, 0.5}},   // Saturday
    };
    for (const Case& c : cases) {
        CHensoku list;
        list.AddData(DayPeriod(0, CTime(), CTime(), c.dayClass, 1, 2, 1, 1, c.weekdays));
        CHensokuScale scale;
        ASSERT_EQ(scale.Build(Day(2000, 1, 2), Day(2000, 1, 30), &calendar, &list), 1);
        for (int i = 0; i < 7; ++i) {
            for (int week = 0; week < 4; ++week) {
                // Taken at 13:00 on each day of four weeks, so the time of day must not change
                // which factor applies.
                EXPECT_DOUBLE_EQ(scale.GetFactor(Day(2000, 1, 2 + i + 7 * week, 13)),
                                 c.factors[static_cast<std::size_t>(i)])
                    << "class " << c.dayClass << " mask " << c.weekdays << " day " << i;
            }
        }
    }
}

TEST_F(HensokuScaleTest, ChosenWeekdaysComeFromTheDateNotTheCalendar) {
    // A cleared calendar has no weekdays in its flags.
    CCalendar cleared;
    cleared.Clear();
    periods.AddData(
        DayPeriod(0, CTime(), CTime(), CHensokuData::kChosenWeekdays, 1, 2, 1, 1, 0x01));
    CHensokuScale scale;
    // The chosen weekday comes from the date itself, so the cleared calendar still gives a table.
    ASSERT_EQ(scale.Build(Day(2000, 1, 1), Day(2000, 1, 31), &cleared, &periods), 1);
    EXPECT_DOUBLE_EQ(scale.GetFactor(Day(2000, 1, 2)), 0.5);
    EXPECT_DOUBLE_EQ(scale.GetFactor(Day(2000, 1, 3)), 1.0);
}

TEST_F(HensokuScaleTest, RangeAndPrecedence) {
    // 2000-01-10 .. 2000-01-20 at 1/2, 2000-01-15 .. 2000-01-25 at 2/1.
    auto build = [&](int precedence) {
        CHensoku list;
        list.m_precedence = precedence;
        list.AddData(
            DayPeriod(1, Day(2000, 1, 10), Day(2000, 1, 20), CHensokuData::kAllDays, 1, 2, 0, 1));
        list.AddData(
            DayPeriod(1, Day(2000, 1, 15), Day(2000, 1, 25), CHensokuData::kAllDays, 2, 1, 1, 0));
        auto scale = std::make_unique<CHensokuScale>();
        // The table ends on the 22nd, so only the second period applies on the 21st and 22nd, and
        // the 23rd falls outside the table.
        EXPECT_EQ(scale->Build(Day(2000, 1, 1), Day(2000, 1, 22), &calendar, &list), 1);
        return scale;
    };
    struct Expect {
        int day;
        double lowerWins, upperWins;
    };
    const Expect expected[] = {
        {9, 1, 1},    {10, 0.5, 0.5}, {14, 0.5, 0.5}, {15, 2, 0.5},
        {20, 2, 0.5}, {21, 2, 2},     {22, 2, 2},
    };
    const auto lower = build(0);
    // With precedence 0 the later period wins where both apply, 15 .. 20; any other value lets the
    // first win.
    const auto upper = build(5); // any non-zero value: the first listed wins
    for (const Expect& e : expected) {
        EXPECT_DOUBLE_EQ(lower->GetFactor(Day(2000, 1, e.day)), e.lowerWins) << e.day;
        EXPECT_DOUBLE_EQ(upper->GetFactor(Day(2000, 1, e.day)), e.upperWins) << e.day;
    }
    // Past the end of the table.
    EXPECT_DOUBLE_EQ(lower->GetFactor(Day(2000, 1, 23)), 1.0);
    // The flag follows the date column and the group follows the ruled line of the period that set
    // the day: on the 12th the first, on the 16th the second.
    EXPECT_EQ(lower->GetDayFlag(Day(2000, 1, 12)), 0);
    EXPECT_EQ(lower->GetDayGroup(Day(2000, 1, 12)), 1);
    EXPECT_EQ(lower->GetDayFlag(Day(2000, 1, 16)), 1);
    EXPECT_EQ(lower->GetDayGroup(Day(2000, 1, 16)), 0);
}

TEST_F(HensokuScaleTest, DayFlags) {
    periods.AddData(DayPeriod(0, CTime(), CTime(), CHensokuData::kHolidays, 1, 4, 0, 0));
    CHensokuScale scale;
    // With no table the flag is 0 and the group -1, the same as for times outside a table.
    EXPECT_EQ(scale.GetDayFlag(Day(2000, 1, 8)), 0) << "no table";
    EXPECT_EQ(scale.GetDayGroup(Day(2000, 1, 8)), -1) << "no table";
    // Covers 3 .. 16 January: 14 entries, the last on the 16th.
    ASSERT_EQ(scale.Build(Day(2000, 1, 3), Day(2000, 1, 16), &calendar, &periods), 1);

    struct Case {
        CTime time;
        short dayFlag, dayGroup;
    };
    const Case cases[] = {
        {Day(2000, 1, 8), 0, 0},      // a holiday in the period
        {Day(2000, 1, 10, 15), 1, 1}, // a day in no period
        {Day(2000, 1, 2), 0, -1},     // before the table
        {Day(2000, 1, 16, 1), 0, -1}, // after its last day's start
        {Day(2000, 1, 16), 0, 0},     // the last day (a Sunday)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scale.GetDayFlag(c.time), c.dayFlag) << c.time.Format("%Y-%m-%d %H");
        EXPECT_EQ(scale.GetDayGroup(c.time), c.dayGroup) << c.time.Format("%Y-%m-%d %H");
    }
}

// ---- Conversions
// ----------------------------------------------------------------------------------

TEST_F(HensokuScaleTest, FactorOneIsTheIdentity) {
    // 3 over 3 is a factor of 1, so every unit equals one day, past the table's 100 days too.
    periods.AddData(DayPeriod(0, CTime(), CTime(), CHensokuData::kAllDays, 3, 3));
    CHensokuScale scale;
    const CTime start = Day(2010, 3, 1);
    ASSERT_EQ(scale.Build(start, start + CTimeSpan(100, 0, 0, 0), &calendar, &periods), 1);
    for (int k = 0; k <= 120; ++k) {
        EXPECT_DOUBLE_EQ(scale.DateToUnits(start + CTimeSpan(k, 0, 0, 0)), k);
        // UnitsToDate returns days from the start as a double, so it can be compared with k.
        EXPECT_DOUBLE_EQ(scale.UnitsToDate(k), k);
    }
    // Day mode ignores the time of day.
    EXPECT_DOUBLE_EQ(scale.DateToUnits(start + CTimeSpan(3, 18, 0, 0)), 3.0);
}

TEST_F(HensokuScaleTest, HalfWidthOnOneDay) {
    const CTime start = Day(2000, 1, 3);
    const CTime day = Day(2000, 1, 12);
    periods.AddData(DayPeriod(1, day, day, CHensokuData::kAllDays, 1, 2));
    CHensokuScale scale;
    ASSERT_EQ(scale.Build(start, start + CTimeSpan(30, 0, 0, 0), &calendar, &periods), 1);

    // Nine whole days from the 3rd to the 12th, then the narrow day adds only 0.5.
    EXPECT_DOUBLE_EQ(scale.DateToUnits(day), 9.0);
    EXPECT_DOUBLE_EQ(scale.DateToUnits(day + CTimeSpan(kDay)), 9.5); // 0.5 less than linear
    EXPECT_DOUBLE_EQ(scale.DateToUnits(day + CTimeSpan(5 * kDay)), 13.5);
    EXPECT_DOUBLE_EQ(scale.UnitsToDate(9.5), 10.0);
    // Units inside a narrow day stretch back: a quarter unit into the 0.5-wide day is half a day.
    EXPECT_DOUBLE_EQ(scale.UnitsToDate(9.25), 9.5); // half way through the narrow day
    EXPECT_DOUBLE_EQ(scale.UnitsToDate(13.5), 14.0);
    EXPECT_DOUBLE_EQ(scale.GetSpanWidth(start, day + CTimeSpan(kDay)), 9.5);
}

TEST_F(HensokuScaleTest, HiddenDaysAreNeverLandedIn) {
    // Saturdays and Sundays take no width.
    periods.AddData(DayPeriod(0, CTime(), CTime(), CHensokuData::kHolidays, 0, 1));
    const CTime monday = Day(2000, 1, 3);
    CHensokuScale scale;
    ASSERT_EQ(scale.Build(monday, monday + CTimeSpan(27, 0, 0, 0), &calendar, &periods), 1);
    EXPECT_DOUBLE_EQ(scale.DateToUnits(monday + CTimeSpan(5 * kDay)), 5.0); // Saturday
    // The weekend adds nothing, so Saturday and the next Monday share 5.0.
    EXPECT_DOUBLE_EQ(scale.DateToUnits(monday + CTimeSpan(7 * kDay)), 5.0); // next Monday
    // Position 5 lands at the end of Friday, the start of the hidden weekend.
    EXPECT_DOUBLE_EQ(scale.UnitsToDate(5.0), 5.0);
    // Half a unit after the weekend lands at Monday noon, 7.5 days from the start.
    EXPECT_DOUBLE_EQ(scale.UnitsToDate(5.5), 7.5);
}

TEST_F(HensokuScaleTest, BeyondTheTableDaysCountOne) {
    periods.AddData(DayPeriod(0, CTime(), CTime(), CHensokuData::kAllDays, 1, 4));
    const CTime start = Day(2000, 1, 3);
    CHensokuScale scale;
    // Nine days build 10 entries at 1/4, which give 2.5 units.
    ASSERT_EQ(scale.Build(start, start + CTimeSpan(9, 0, 0, 0), &calendar, &periods), 1);
    // 10 entries of 1/4, then whole days.
    EXPECT_DOUBLE_EQ(scale.DateToUnits(start + CTimeSpan(10, 0, 0, 0)), 2.5);
    // Three days past the table at one unit each add 3 to 2.5.
    EXPECT_DOUBLE_EQ(scale.DateToUnits(start + CTimeSpan(13, 0, 0, 0)), 5.5);
    EXPECT_DOUBLE_EQ(scale.UnitsToDate(5.5), 13.0);
    // Before the start the axis is linear.
    EXPECT_DOUBLE_EQ(scale.DateToUnits(start - CTimeSpan(2, 0, 0, 0)), -2.0);
    EXPECT_DOUBLE_EQ(scale.UnitsToDate(-2.0), -2.0);
}

TEST_F(HensokuScaleTest, SpanWidth) {
    periods.AddData(DayPeriod(1, Day(2000, 1, 4), Day(2000, 1, 5), CHensokuData::kAllDays, 1, 2));
    const CTime start = Day(2000, 1, 3);
    CHensokuScale scale;
    ASSERT_EQ(scale.Build(start, Day(2000, 1, 7), &calendar, &periods), 1);
    // Factors 1, 0.5, 0.5, 1, 1 over 01-03 .. 01-07; 1.0 outside.
    struct Case {
        CTime from, to;
        double width;
    };
    // 3 .. 8 sums 1 + 0.5 + 0.5 + 1 + 1 = 4; 1 .. 10 adds two days before and two after. The last
    // span is 3653 days, less 1 for the two half days.
    const Case cases[] = {
        {Day(2000, 1, 3), Day(2000, 1, 8), 4.0},
        {Day(2000, 1, 1), Day(2000, 1, 10), 8.0},
        {Day(2000, 1, 4), Day(2000, 1, 5), 0.5},
        {Day(2000, 1, 4), Day(2000, 1, 5, 1), 1.0}, // each day the range touches
        {Day(2000, 1, 5), Day(2000, 1, 4), 0.0},
        {Day(2000, 1, 5), Day(2000, 1, 5), 0.0},
        {Day(1995, 1, 1), Day(2005, 1, 1), 3653.0 - 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(scale.GetSpanWidth(c.from, c.to), c.width)
            << c.from.Format("%Y-%m-%d %H") << " .. " << c.to.Format("%Y-%m-%d %H");
    }
}

TEST_F(HensokuScaleTest, RoundTripOverMixedFactorsInDayMode) {
    periods.AddData(DayPeriod(0, CTime(), CTime(), CHensokuData::kHolidays, 1, 3));
    periods.AddData(DayPeriod(1, Day(2000, 2, 1), Day(2000, 2, 20), CHensokuData::kWeekdays, 2, 1));
    periods.AddData(DayPeriod(1, Day(2000, 3, 1), Day(2000, 3, 10), CHensokuData::kAllDays, 3, 4));
    const CTime start = Day(2000, 1, 10);
    CHensokuScale scale;
    ASSERT_EQ(scale.Build(start, Day(2000, 4, 30), &calendar, &periods), 1);
    for (int k = 0; k <= 120; ++k) {
        const double units = scale.DateToUnits(start + CTimeSpan(k, 0, 0, 0));
        // With no zero factors each date maps to one position, so the round trip must come back to
        // k.
        EXPECT_NEAR(scale.UnitsToDate(units), k, 1e-9) << k;
    }
    // The axis never falls.
    for (int k = 0; k < 120; ++k) {
        EXPECT_LT(scale.DateToUnits(start + CTimeSpan(k, 0, 0, 0)),
                  scale.DateToUnits(start + CTimeSpan(k + 1, 0, 0, 0)));
    }
}

TEST_F(HensokuScaleTest, HourModeAcrossMidnight) {
    periods.SetHourMode(TRUE);
    // Date column 0, so the night hours give day flag 0, checked half past each hour below.
    periods.AddData(ScaledHourPeriod(22, 6, CHensokuData::kAllDays, 1, 4, 0, 1));
    const CTime start = Day(2000, 1, 3);
    CHensokuScale scale;
    ASSERT_EQ(scale.Build(start, start + CTimeSpan(3, 0, 0, 0), &calendar, &periods), 1);
    EXPECT_TRUE(scale.IsHourMode());
    // 72 hours of the three days, and 24 more for the extra day the table adds.
    EXPECT_EQ(scale.GetCount(), 72 + 24);

    for (int h = 0; h < 72; ++h) {
        const int hour = h % 24;
        const bool night = hour >= 22 || hour < 6;
        EXPECT_DOUBLE_EQ(scale.GetFactor(start + CTimeSpan(h * kHour)), night ? 0.25 : 1.0) << h;
        EXPECT_EQ(scale.GetDayFlag(start + CTimeSpan(h * kHour + 1800)), night ? 0 : 1) << h;
    }
    // A day is 8 night hours at 1/4 and 16 hours at 1: 18 hours, 0.75 of a day.
    EXPECT_DOUBLE_EQ(scale.DateToUnits(start + CTimeSpan(1, 0, 0, 0)), 0.75);
    // 06:00 comes after six night hours at 1/4: 1.5 hours, or 0.5 / 24 * 3 of a day.
    EXPECT_DOUBLE_EQ(scale.DateToUnits(start + CTimeSpan(0, 6, 0, 0)), 0.5 / 24.0 * 3.0);
    // Minutes count with the factor of their hour.
    EXPECT_DOUBLE_EQ(scale.DateToUnits(start + CTimeSpan(0, 23, 30, 0)),
                     (6 * 0.25 + 16 + 1 * 0.25) / 24.0 + 30 * 0.25 / 1440.0);
    // Outside the table an hour is 24 units wide, as the date rows expect.
    EXPECT_DOUBLE_EQ(scale.GetFactor(start - CTimeSpan(kHour)), 24.0);
    // Span widths in hour mode add the factors per hour: two hours before the table at 24 each,
    // then one night hour at 0.25.
    EXPECT_DOUBLE_EQ(scale.GetSpanWidth(start - CTimeSpan(2 * kHour), start + CTimeSpan(kHour)),
                     48.25);
}

TEST_F(HensokuScaleTest, RoundTripOverMixedFactorsInHourMode) {
    periods.SetHourMode(TRUE);
    periods.AddData(ScaledHourPeriod(22, 6, CHensokuData::kAllDays, 1, 4));
    periods.AddData(ScaledHourPeriod(12, 13, CHensokuData::kWeekdays, 1, 2));
    periods.AddData(ScaledHourPeriod(9, 11, CHensokuData::kHolidays, 3, 1));
    // From 08:00, so the table starts partway through a day and crosses three nights and a
    // weekend.
    const CTime start = Day(2000, 1, 6, 8); // a Thursday, from 08:00
    CHensokuScale scale;
    ASSERT_EQ(scale.Build(start, start + CTimeSpan(5, 0, 0, 0), &calendar, &periods), 1);

    for (int quarter = 0; quarter <= 5 * 24 * 4; ++quarter) {
        const std::int64_t offset = quarter * 900;
        const double units = scale.DateToUnits(start + CTimeSpan(offset));
        // Steps of 900 seconds, a quarter hour, with both sides in seconds; the two must agree
        // within a millisecond.
        EXPECT_NEAR(scale.UnitsToDate(units) * kDay, static_cast<double>(offset), 1e-3)
            << start.Format("%m-%d ") << offset / 3600.0 << " h";
    }
    // 22:00 -> 06:00 on the first night: 8 hours at 1/4 are 2 hours of width.
    const double night =
        scale.DateToUnits(Day(2000, 1, 7, 6)) - scale.DateToUnits(Day(2000, 1, 6, 22));
    EXPECT_NEAR(night * 24.0, 2.0, 1e-12);
    // Saturday 09:00 -> 11:00 at 3/1.
    const double morning =
        scale.DateToUnits(Day(2000, 1, 8, 11)) - scale.DateToUnits(Day(2000, 1, 8, 9));
    // 8 January 2000 is a Saturday, so the holiday period at 3 makes two hours six wide.
    EXPECT_NEAR(morning * 24.0, 6.0, 1e-12);
}

TEST_F(HensokuScaleTest, CopiesOwnTheirTable) {
    periods.AddData(DayPeriod(0, CTime(), CTime(), CHensokuData::kHolidays, 1, 2, 0, 0));
    const CTime start = Day(2000, 1, 3);
    auto original = std::make_unique<CHensokuScale>();
    ASSERT_EQ(original->Build(start, Day(2000, 1, 31), &calendar, &periods), 1);

    CHensokuScale constructed(*original);
    CHensokuScale assigned;
    assigned = *original;
    CHensokuScale unbuilt;
    // The original is destroyed before the copies are checked, so each copy must hold its own
    // table.
    original.reset();

    for (const CHensokuScale* copy : {&constructed, &assigned}) {
        EXPECT_TRUE(copy->IsBuilt());
        // The copies still point at the same period list, which none of the scales owns.
        EXPECT_EQ(copy->GetHensoku(), &periods);
        EXPECT_EQ(copy->GetStart(), start);
        EXPECT_DOUBLE_EQ(copy->GetFactor(Day(2000, 1, 8)), 0.5);
        // 3 .. 9 January: five weekdays at 1, then Saturday and Sunday at 0.5 each, 6 units.
        EXPECT_DOUBLE_EQ(copy->DateToUnits(Day(2000, 1, 10)), 6.0);
        EXPECT_EQ(copy->GetDayGroup(Day(2000, 1, 9)), 0);
    }
    // Assigning an unbuilt scale drops the copy's table, and the factor falls back to 1.
    assigned = unbuilt;
    EXPECT_FALSE(assigned.IsBuilt());
    EXPECT_DOUBLE_EQ(assigned.GetFactor(Day(2000, 1, 8)), 1.0);
}

} // namespace
} // namespace tembra
