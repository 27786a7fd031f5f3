// The calendar generated from the holiday rules: the Sundays alone without rules, each kind of
// rule of the holiday store, user toggles that generation replaces, and the national holidays of
// Japan from the rules the program ships.
#include "model/Calendar.h"
#include "support/SourceTree.h"

#include "CalendarTestSupport.h"

#include "model/HolidayStore.h"
#include "model/Utility.h"
#include "platform/Profile.h"
#include "platform/RegKey.h"
#include "platform/Sjis.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::CalendarTest;
using test::Day;
using test::kDay;
using test::UseShippedRules;
using test::WeeklyOff;

// ---- Generation without rules -----------------------------------------------------------------

TEST_F(CalendarTest, WithoutRulesExactlyTheSundaysAreHolidays) {
    // With the fixture's empty stores and no weekly table passed in, generation makes exactly the
    // Sundays holidays, as the loop below checks day by day.
    CCalendar calendar;
    ASSERT_TRUE(calendar.MakeHolidays(nullptr, TRUE, TRUE));
    EXPECT_EQ(calendar.GetValidFlag(), 1);

    int holidays = 0;
    // The loop covers every year the in-memory table holds, 1991 to 2037, not only the 30 years a
    // file stores.
    for (int year = 1991; year <= 2037; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= GetDaysInMonth(year, month); ++day) {
                const int weekday = Day(year, month, day).GetDayOfWeek();
                // GetWeekday numbers the days from Sunday as 1 to Saturday as 7, the same as
                // CTime::GetDayOfWeek.
                ASSERT_EQ(calendar.GetWeekday(year, month, day), weekday)
                    << year << "-" << month << "-" << day;
                // IsHoliday returns a BOOL, so it is compared as != FALSE rather than against
                // TRUE.
                ASSERT_EQ(calendar.IsHoliday(year, month, day) != FALSE, weekday == 1)
                    << year << "-" << month << "-" << day;
                holidays += calendar.IsHoliday(Day(year, month, day)) ? 1 : 0;
            }
        }
    }
    // 47 years of 52 or 53 Sundays each; the first Sunday of 1991 is 6 January and the last of
    // 2037 is 27 December.
    EXPECT_EQ(holidays, 2452); // the Sundays from 1991-01-06 to 2037-12-27
    EXPECT_TRUE(ui->MessageBoxes().empty());
}

TEST_F(CalendarTest, DaySlotsHoldWeekdayAndHolidayBits) {
    CCalendar calendar;
    ASSERT_TRUE(calendar.MakeHolidays(nullptr, TRUE, TRUE));
    // Each slot is one byte: the low bits hold the weekday 1 to 7, 0x10 marks a holiday by the
    // rules and 0x20 a user toggle. Slots run 31 per month and 372 per year from 1991-01-01,
    // whether or not the day exists.
    const BYTE* slots = calendar.GetDayTable();
    ASSERT_NE(slots, nullptr);

    struct Slot {
        int index;
        BYTE flag;
        const char* what;
    };
    // Worked indexes: 2000-02-29 is (9 × 12 + 1) × 31 + 28 = 3407, and 31 February 1991 is 1 × 31
    // + 30 = 61; 0x11 is Sunday (1) with the rule holiday bit, 0x03 a Tuesday with no holiday bit.
    const Slot cases[] = {
        {0, 0x03, "1991-01-01, a Tuesday"},
        {5, 0x11, "1991-01-06, a Sunday"},
        {3407, 0x03, "2000-02-29, a Tuesday"},
        {61, 0x00, "31 February 1991 does not exist"},
        {CCalendar::SlotIndex(2020, 12, 31), 0x05, "2020-12-31, a Thursday"},
        {CCalendar::SlotIndex(2021, 1, 1), 0x06, "2021-01-01, a Friday"},
        {CCalendar::kSlotCount - 1, 0x05, "the last slot, 2037-12-31, a Thursday"},
    };
    for (const Slot& c : cases) {
        EXPECT_EQ(slots[c.index], c.flag) << c.what;
    }

    // Slots of days that do not exist are never written.
    for (int year = 1991; year <= 2037; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // Starting past the month's last day reaches only the padding slots, such as 29 to 31
            // February in a common year.
            for (int day = GetDaysInMonth(year, month) + 1; day <= 31; ++day) {
                ASSERT_EQ(slots[CCalendar::SlotIndex(year, month, day)], 0)
                    << year << "-" << month << "-" << day;
            }
        }
    }
}

// ---- Generation from rules ----------------------------------------------------------------------

enum class Where { Profile, OwnKey };

// One value written to a holiday store before generating; where chooses between the profile and
// the program's own key.
struct StoreEntry {
    Where where;
    const char* section; // UTF-8
    const char* key;     // UTF-8
    const char* value;   // UTF-8
};

struct DayFlag {
    int year, month, day;
    BYTE flag; // the whole byte: weekday and holiday bits
};

// One scenario: the entries for fresh stores, the arguments for MakeHolidays and the whole bytes
// expected in chosen slots.
struct RuleCase {
    const char* name;
    std::vector<StoreEntry> entries;
    // When set, the table is passed to MakeHolidays; the cases show the store's weekly days off
    // are then ignored while its yearly and special rules still apply.
    std::optional<std::array<BYTE, kWeeklyTableSize>> weekly; // none: from the store
    BOOL useYearly;
    BOOL useSpecial;
    std::vector<DayFlag> expected;
};

// Texts go through Sjis::FromUtf8 before writing, so the Japanese names in the table reach the
// store in that form. A failed ASSERT here fails the test but returns only from this function; the
// caller goes on with the next entry.
void PutEntry(const StoreEntry& e) {
    const std::string section = Sjis::FromUtf8(e.section);
    const std::string key = Sjis::FromUtf8(e.key);
    const std::string value = Sjis::FromUtf8(e.value);
    if (e.where == Where::Profile) {
        ASSERT_TRUE(WriteProfileString(section, key.c_str(), value.c_str()));
    } else {
        ASSERT_TRUE(WriteRegString(section, key.c_str(), value.c_str()));
    }
}

// One-letter names keep the rows of the table below short.
constexpr Where P = Where::Profile;
constexpr Where K = Where::OwnKey;

const std::vector<RuleCase>& RuleCases() {
    // Values read kind,name[,first year[,last year]]; kind 0 makes a working day, 1 a holiday that
    // on a Sunday also makes the Monday one, 2 a holiday with no substitute. Under "公休" each
    // weekday has five flags for its first to fifth occurrence in the month: "0,1,0,1,0" on
    // Saturday makes 1991-01-12 and 1991-01-26 holidays (0x17) but not 1991-01-05 (0x07).
    static const std::vector<RuleCase> cases = {
        {"yearly kind 1 on a Sunday moves to the Monday",
         {{P, "祝日", "0505", "1,こどもの日"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{2019, 5, 5, 0x11}, {2019, 5, 6, 0x12}, {2018, 5, 5, 0x17}, {2018, 5, 7, 0x02}}},
        {"yearly kind 2 on a Sunday has no substitute",
         {{P, "祝日", "0505", "2,特別"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{2019, 5, 5, 0x11}, {2019, 5, 6, 0x02}, {2017, 5, 5, 0x16}}},
        {"yearly kind 0 cancels a weekly day off",
         {{P, "祝日", "0106", "0,出勤"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{1991, 1, 6, 0x01}, {1991, 1, 13, 0x11}}},
        {"validity years bound a rule",
         {{P, "祝日", "0101", "2,元日,2000,2005"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{1999, 1, 1, 0x06},
          {2000, 1, 1, 0x17},
          {2003, 1, 1, 0x14},
          {2005, 1, 1, 0x17},
          {2006, 1, 2, 0x02},
          {2010, 1, 1, 0x06}}},
        {"an open first year starts in 1991",
         {{P, "祝日", "0101", "1,元日,,1995"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{1991, 1, 1, 0x13}, {1995, 1, 1, 0x11}, {1995, 1, 2, 0x12}, {1996, 1, 1, 0x02}}},
        {"n-th weekday rule from its first year",
         {{P, "祝日", "0122w", "1,成人の日,2000"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{1999, 1, 11, 0x02}, {2000, 1, 10, 0x12}, {2000, 1, 17, 0x02}, {2020, 1, 13, 0x12}}},
        {"a substitute is not moved on past a holiday Monday",
         {{P, "祝日", "0504", "1,みどりの日"}, {P, "祝日", "0505", "1,こどもの日"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{2008, 5, 4, 0x11}, {2008, 5, 5, 0x12}, {2008, 5, 6, 0x03}}},
        {"yearly rules switched off",
         {{P, "祝日", "0505", "2,特別"}},
         std::nullopt,
         FALSE,
         TRUE,
         {{2017, 5, 5, 0x06}}},
        {"yearly rules of the own key when the profile has none",
         {{K, "祝日", "0507", "2,特別"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{2018, 5, 7, 0x12}}},
        {"the profile's yearly rules hide the own key's",
         {{P, "祝日", "0505", "2,特別"}, {K, "祝日", "0507", "2,特別"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{2017, 5, 5, 0x16}, {2018, 5, 7, 0x02}}},
        {"special kind 0 on a Sunday makes a working day",
         {{P, "特定休日", "19910106", "0,出勤日"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{1991, 1, 6, 0x01}, {1991, 1, 7, 0x02}}},
        {"special kind 1 on a Sunday moves to the Monday",
         {{P, "特定休日", "19930613", "1,振替"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{1993, 6, 13, 0x11}, {1993, 6, 14, 0x12}}},
        {"special kind 2 on a Sunday stays there",
         {{P, "特定休日", "19930613", "2,特別"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{1993, 6, 13, 0x11}, {1993, 6, 14, 0x02}}},
        {"special kind 1 on a weekday",
         {{P, "特定休日", "19930609", "1,結婚の儀"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{1993, 6, 9, 0x14}, {1993, 6, 10, 0x05}}},
        {"a six-digit special date",
         {{P, "特定休日", "950115", "1,旧式"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{1995, 1, 15, 0x11}, {1995, 1, 16, 0x12}}},
        {"special dates outside the table are dropped",
         {{P, "特定休日", "20210103", "1,外"},
          {P, "特定休日", "19901230", "1,外"},
          {P, "特定休日", "19901231", "1,外"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{1991, 1, 1, 0x03}, {2020, 12, 31, 0x05}}},
        {"special dates switched off",
         {{P, "特定休日", "19930609", "1,結婚の儀"}},
         std::nullopt,
         TRUE,
         FALSE,
         {{1993, 6, 9, 0x04}}},
        {"special dates of the own key",
         {{K, "特定休日", "19930609", "1,結婚の儀"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{1993, 6, 9, 0x14}}},
        {"weekly days off from the profile",
         {{P, "公休", "日", "1,1,1,1,1"},
          {P, "公休", "月", "0,0,0,0,0"},
          {P, "公休", "火", "0,0,0,0,0"},
          {P, "公休", "水", "0,0,0,0,0"},
          {P, "公休", "木", "0,0,0,0,0"},
          {P, "公休", "金", "0,0,0,0,0"},
          {P, "公休", "土", "0,1,0,1,0"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{1991, 1, 5, 0x07},
          {1991, 1, 6, 0x11},
          {1991, 1, 12, 0x17},
          {1991, 1, 19, 0x07},
          {1991, 1, 26, 0x17},
          {1991, 2, 2, 0x07}}},
        {"an incomplete profile gives way to the own key",
         {{P, "公休", "日", "1,1,1,1,1"},
          {K, "公休", "日", "0,0,0,0,0"},
          {K, "公休", "月", "1,1,1,1,1"},
          {K, "公休", "火", "0,0,0,0,0"},
          {K, "公休", "水", "0,0,0,0,0"},
          {K, "公休", "木", "0,0,0,0,0"},
          {K, "公休", "金", "0,0,0,0,0"},
          {K, "公休", "土", "0,0,0,0,0"}},
         std::nullopt,
         TRUE,
         TRUE,
         {{1991, 1, 6, 0x01}, {1991, 1, 7, 0x12}}},
        {"a weekly table passed in ignores the store",
         {{P, "公休", "日", "0,0,0,0,0"}},
         WeeklyOff({1, 7}),
         TRUE,
         TRUE,
         {{1991, 1, 5, 0x17}, {1991, 1, 6, 0x11}, {1991, 1, 7, 0x02}}},
        {"rules apply on top of a weekly table passed in",
         {{P, "祝日", "0101", "1,元日"}, {P, "特定休日", "19910102", "0,出勤"}},
         WeeklyOff({}),
         TRUE,
         TRUE,
         {{1991, 1, 1, 0x13},
          {1991, 1, 2, 0x04},
          {1991, 1, 6, 0x01},
          {1995, 1, 1, 0x01},
          {1995, 1, 2, 0x12}}},
    };
    return cases;
}

TEST_F(CalendarTest, GeneratesFromTheRulesOfTheStore) {
    for (const RuleCase& c : RuleCases()) {
        SCOPED_TRACE(c.name);
        // Created inside the loop, so each case starts on empty stores and its entries never reach
        // the next case.
        test::ScopedPaths stores; // fresh, empty stores for every case
        for (const StoreEntry& e : c.entries) {
            PutEntry(e);
        }
        CCalendar calendar;
        // nullptr makes generation take the weekly days off from the store; otherwise the array's
        // bytes are the weekly table.
        ASSERT_TRUE(calendar.MakeHolidays(c.weekly ? c.weekly->data() : nullptr, c.useYearly,
                                          c.useSpecial));
        for (const DayFlag& d : c.expected) {
            // Each byte is compared whole, so a wrong weekday fails as surely as a wrong holiday
            // bit.
            const int slot = CCalendar::SlotIndex(d.year, d.month, d.day);
            EXPECT_EQ(calendar.GetDayTable()[slot], d.flag)
                << d.year << "-" << d.month << "-" << d.day;
        }
    }
}

// 2000-01-04 is a Tuesday, a working day by the Sundays-only default; the toggle makes it a
// holiday, and the second MakeHolidays rebuilds every slot, so the toggle is gone.
TEST_F(CalendarTest, GenerationReplacesUserToggles) {
    CCalendar calendar;
    ASSERT_TRUE(calendar.MakeHolidays(nullptr, TRUE, TRUE));
    calendar.SetDayFlag(2000, 1, 4, CCalendar::kUserToggle);
    ASSERT_TRUE(calendar.IsHoliday(2000, 1, 4));
    ASSERT_TRUE(calendar.MakeHolidays(nullptr, TRUE, TRUE));
    EXPECT_FALSE(calendar.IsHoliday(2000, 1, 4));
}

// ---- The holidays the program ships -----------------------------------------------------------

// The national holidays of Japan 1991-2020 with their substitute days, from the official lists
// (one "YYYY-MM-DD name" a line).
std::set<std::int64_t> OfficialHolidays() {
    // The path is built from the source tree, so the list is read where the sources are, not from
    // the build folder.
    std::ifstream in(std::string(tembra::test::SourceDir()) +
                     "/tests/model/data/jp-holidays-1991-2020.txt");
    std::set<std::int64_t> days;
    std::string line;
    while (std::getline(in, line)) {
        // Lines shorter than "YYYY-MM-DD" and comment lines are skipped; the name after the date
        // is never read.
        if (line.size() < 10 || line[0] == '#') {
            continue;
        }
        // Fixed positions: year at 0 to 3, month at 5 and 6, day at 8 and 9; the separators are
        // not checked.
        const int year = std::stoi(line.substr(0, 4));
        const int month = std::stoi(line.substr(5, 2));
        const int day = std::stoi(line.substr(8, 2));
        // Each date is kept as the time of its midnight, so it compares with the days the loop
        // below steps through with the same Day helper.
        days.insert(Day(year, month, day).GetTime());
    }
    return days;
}

TEST_F(CalendarTest, ShippedRulesGiveTheNationalHolidaysOfJapan) {
    const std::set<std::int64_t> official = OfficialHolidays();
    // A missing file leaves the set empty, and this guard keeps the test from passing on nothing.
    ASSERT_GT(official.size(), 450u) << "the list of official holidays is missing";

    // The own key becomes the shipped copy while the profile stays empty, so only the shipped
    // rules drive generation.
    UseShippedRules();

    CCalendar calendar;
    ASSERT_TRUE(calendar.MakeHolidays(nullptr, TRUE, TRUE));

    for (const std::int64_t date : official) {
        EXPECT_TRUE(calendar.IsHoliday(date)) << CTime(date).Format("%Y-%m-%d") << " is listed";
    }
    for (CTime d = Day(1991, 1, 1); d <= Day(2020, 12, 31); d += CTimeSpan(kDay)) {
        // Sundays are holidays by the weekly rule whether listed or not, so only the other
        // unlisted days must be working days.
        if (d.GetDayOfWeek() != 1 && !official.contains(d.GetTime())) {
            EXPECT_FALSE(calendar.IsHoliday(d)) << d.Format("%Y-%m-%d") << " is not listed";
        }
    }
    EXPECT_TRUE(ui->MessageBoxes().empty());
}

} // namespace
} // namespace tembra
