/*
 * Checks the elapsed-day initial settings model. Load writes an elapsed-mode period into the
 * document's settings, loads it into the model and clears the UI records. Each test then edits the
 * model's Values(), calls a recalculation, store or check, and compares the fields, the stored
 * settings or the messages shown. Periods are in whole days: a preparation count, then elapsed
 * days from day one, with a two-day leading margin in front.
 */
#include "dialogs/settings/core/SyokiSetNobeModel.h"

#include "SyokiSetFixture.h"

#include <gtest/gtest.h>

namespace tembra {
namespace {

// A span of exactly n days, with no hours, minutes or seconds.
constexpr CTimeSpan WholeDays(int n) {
    return CTimeSpan(n, 0, 0, 0);
}

class SyokiSetNobeModelTest : public test::SyokiSetFixture {
protected:
    // An elapsed chart of month length 30 whose work starts on 2010-04-01, with a preparation
    // period and a last elapsed day.
    void Load(int preparation, int lastDay, CTime workStart = CTime(2010, 4, 1)) {
        CSyokiSet& s = doc.GetState().GetSyokiSet();
        s.SetNobeMode(1);
        s.SetNobeMonthSpan(WholeDays(30));
        s.SetJyunbiKikan(WholeDays(preparation));
        s.SetMaeYohaku(WholeDays(2));
        s.SetAtoYohaku(WholeDays(0));
        // The chart starts two days before work, matching the leading margin set above.
        s.SetStartDate(workStart - WholeDays(2));
        // The last day counts inclusively: Load(45, 400) ends 444 days after work start, so the
        // day count is 445.
        s.SetEndDate(workStart + WholeDays(preparation + lastDay - 1));
        model.LoadPeriod(&s, nullptr);
        model.InitControls();
        // Clears what loading showed, so each test sees only the messages of its own step.
        ui->ClearRecords();
    }

    // Built from the fixture's document state and day counting, after the fixture base exists.
    CSyokiSetNobeModel model{&doc.GetState(), &doc.GetDayCounting()};
};

TEST_F(SyokiSetNobeModelTest, ElapsedCountsAreShownInMonthsOfTheMonthLength) {
    Load(45, 400);
    const SyokiSetValues& v = model.Values();
    EXPECT_EQ(model.GetDateMode(), 1);
    EXPECT_EQ(v.monthLength, 30);
    EXPECT_EQ(v.start[1], 1);
    EXPECT_EQ(v.start[2], 15);
    // 400 elapsed days read as 1, 1, 10 with a month length of 30, matching 400 = 12×30 + 30 + 10.
    EXPECT_EQ(v.end, (std::array<int, 3>{1, 1, 10}));
    EXPECT_EQ(v.dayCount, 445);
    EXPECT_EQ(v.holidayMode, 0);
    EXPECT_FALSE(model.IsStartHourEnabled());
}

TEST_F(SyokiSetNobeModelTest, AnEditedPreparationKeepsDayOneAndMovesTheChartStart) {
    Load(45, 400);
    const CTime dayOne = doc.GetState().GetSyokiSet().GetNobeBaseDate();
    SyokiSetValues& v = model.Values();
    // A preparation of 0 months and 10 days; the 400 elapsed days stay, so the count becomes 410.
    v.start[1] = 0;
    v.start[2] = 10;
    model.RecalcDayCount();
    EXPECT_EQ(v.dayCount, 410);
    // A copy is stored into, so the document's own record stays as loaded.
    CSyokiSet stored = doc.GetState().GetSyokiSet();
    ASSERT_TRUE(model.StorePeriod(&stored));
    EXPECT_EQ(stored.GetNobeBaseDate(), dayOne);
    EXPECT_EQ(stored.GetNobeOffset(), WholeDays(10));
    // The chart start moves back by the margin of 2 and the new preparation of 10, while day one
    // stays put.
    EXPECT_EQ(stored.GetStartDate(), dayOne - WholeDays(2) - WholeDays(10));
    // The last day is day one + (410 - 1) - 10.
    EXPECT_EQ(stored.GetEndDate(), dayOne + WholeDays(409) - WholeDays(10));
    EXPECT_EQ(stored.GetNobeMonthSpan(), WholeDays(30));
    EXPECT_EQ(stored.GetNobeMode(), 1);
    EXPECT_EQ(stored.GetHensoku()->GetDataCount(), 0);
}

TEST_F(SyokiSetNobeModelTest, TheDayCountIsNeverBelowOneDay) {
    struct Case {
        const char* what;
        int preparation;
        int dayCount;
        int wantDays;
    };
    const Case cases[] = {
        {"negative", 0, -5, 1},
        {"zero", 0, 0, 1},
        {"below the preparation period", 20, 5, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.preparation, 30);
        model.Values().dayCount = c.dayCount;
        model.RecalcEndFromDays();
        EXPECT_EQ(model.Values().dayCount, c.wantDays);
        // Whatever the count, at least one elapsed day remains after the preparation.
        EXPECT_GE(model.LastElapsedDay(), 1);
    }
}

TEST_F(SyokiSetNobeModelTest, ClippedAtTheLastDayThePreparationStaysBelowTheDayCount) {
    // Work starts ten days before the last supported day; a preparation of 30 days and a last
    // day of 5 would reach past it.
    Load(0, 5, GetMaxDate() - WholeDays(10));
    SyokiSetValues& v = model.Values();
    v.start[1] = 1;
    v.start[2] = 0;
    v.atoYohaku = 3;
    model.RecalcDayCount();
    // From ten days before the last supported day to that day, inclusive, gives 11 days; the
    // 30-day preparation does not fit.
    EXPECT_EQ(v.dayCount, 11);
    // No room is left after the last day, so the trailing margin is dropped.
    EXPECT_EQ(v.atoYohaku, 0);
    EXPECT_LT(model.PreparationDays(), v.dayCount);
    EXPECT_EQ(model.LastElapsedDay(), 1);
}

TEST_F(SyokiSetNobeModelTest, WeeksAreRefusedInElapsedCharts) {
    Load(0, 100);
    SyokiSetValues& v = model.Values();
    v.dateUnit = kUnitWeek;
    v.dateStep = 0;
    v.keisenUnit = kUnitWeek;
    // The check still returns true, but it shows a message and moves both units off weeks.
    EXPECT_TRUE(model.CheckThinning(false));
    EXPECT_EQ(ui->MessageIds().front(), 5057u);
    EXPECT_NE(v.dateUnit, kUnitWeek);
    EXPECT_NE(v.keisenUnit, kUnitWeek);

    ui->ClearRecords();
    v.dateUnit = kUnitDay;
    v.keisenUnit = kUnitWeek;
    // With day labels, ruled lines in weeks are refused and replaced by days.
    EXPECT_TRUE(model.CheckRuledLines(false));
    EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{5058});
    EXPECT_EQ(v.keisenUnit, kUnitDay);
}

TEST_F(SyokiSetNobeModelTest, AMonthLengthOutsideItsRangeIsRefused) {
    Load(0, 100);
    model.Values().monthLength = 32;
    // ReadControls names the first refused field; 32 is past the allowed month length.
    EXPECT_EQ(model.ReadControls(), SyokiSetField::kMonthLength);
    model.Values().monthLength = 0;
    EXPECT_FALSE(model.CanClose());
}

} // namespace
} // namespace tembra
