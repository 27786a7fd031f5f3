// The layout of taken-in records: each record on the first row from its own on which it meets
// none before it, checked against that rule done plainly on random charts, against the passes of
// the rule as first written wherever those leave no two records meeting on one row, and on hand
// cases.
#include "automation/TakeInLayout.h"

#include "platform/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace tembra {
namespace {

// 2010/01/01 00:00:00 UTC: the charts lie after it.
constexpr std::int64_t kFirstDay = 1262304000;

bool Meet(const TakeInSpan& a, const TakeInSpan& b) {
    return a.row == b.row && a.start <= b.end && b.start <= a.end;
}

// The placement done plainly: the rows of the records before it that share a moment with it,
// and the first row from its own that is none of them.
int LayOutFirstFit(std::vector<TakeInSpan>& spans, int highest) {
    for (std::size_t j = 0; j < spans.size(); ++j) {
        std::set<int> taken;
        for (std::size_t i = 0; i < j; ++i) {
            if (spans[i].start <= spans[j].end && spans[j].start <= spans[i].end) {
                taken.insert(spans[i].row);
            }
        }
        const int given = spans[j].row;
        while (taken.count(spans[j].row) != 0) {
            ++spans[j].row;
        }
        if (spans[j].row != given) {
            highest = std::max(highest, spans[j].row);
        }
    }
    return highest;
}

// The passes of the rule as first written: every record of a pass sends each later one that
// meets it on its row to the row below; the moved records run another pass among themselves in
// the order in which each was first moved. Counts the passes. It can leave a moved record meeting
// one it is no longer compared with.
int LayOutByPasses(std::vector<TakeInSpan>& spans, int highest, int& passes) {
    std::vector<std::size_t> pass(spans.size());
    for (std::size_t i = 0; i < pass.size(); ++i) {
        pass[i] = i;
    }
    for (passes = 0; !pass.empty(); ++passes) {
        std::vector<std::size_t> moved;
        std::unordered_set<std::size_t> noted;
        for (std::size_t i = 0; i < pass.size(); ++i) {
            const TakeInSpan taken = spans[pass[i]];
            for (std::size_t j = i + 1; j < pass.size(); ++j) {
                TakeInSpan& other = spans[pass[j]];
                if (Meet(other, taken)) {
                    other.row = taken.row + 1;
                    highest = std::max(highest, other.row);
                    if (noted.insert(pass[j]).second) {
                        moved.push_back(pass[j]);
                    }
                }
            }
        }
        pass = std::move(moved);
    }
    return highest;
}

bool AnyTwoMeet(const std::vector<TakeInSpan>& spans) {
    for (std::size_t i = 0; i < spans.size(); ++i) {
        for (std::size_t j = i + 1; j < spans.size(); ++j) {
            if (Meet(spans[i], spans[j])) {
                return true;
            }
        }
    }
    return false;
}

struct Chart {
    int records;
    int days;     // the starts lie in so many days
    int longest;  // a span covers up to so many days after its start
    int rows;     // the records start on so many rows
    bool seconds; // the moments are not whole days
    int rounds = 6;
};

std::vector<TakeInSpan> RandomSpans(const Chart& chart, std::mt19937& random) {
    const std::int64_t unit = chart.seconds ? 1 : kDaySeconds;
    std::uniform_int_distribution<std::int64_t> start(0, chart.days * kDaySeconds / unit);
    std::uniform_int_distribution<std::int64_t> length(0, chart.longest * kDaySeconds / unit);
    std::uniform_int_distribution<int> row(0, chart.rows - 1);
    std::vector<TakeInSpan> spans;
    for (int i = 0; i < chart.records; ++i) {
        const std::int64_t first = kFirstDay + start(random) * unit;
        spans.push_back({first, first + length(random) * unit, 3 + row(random)});
    }
    return spans;
}

TEST(TakeInLayoutTest, PlacesEachRecordOnTheFirstRowFreeOfThoseBeforeIt) {
    const Chart charts[] = {
        {1, 5, 3, 1, false},
        {2, 1, 0, 1, false},
        {12, 4, 2, 1, false},
        {40, 10, 3, 1, false},
        {40, 10, 3, 3, false},
        {60, 30, 12, 2, false},
        {150, 20, 5, 1, false},
        {150, 60, 20, 4, false},
        {200, 3, 1, 1, false},
        {300, 365, 4, 1, false},
        {300, 60, 30, 6, false},
        {150, 2, 2, 1, true},
        {300, 40, 10, 3, true},
        // Stacks with holes: rows that are taken at some moments of a span and free at others.
        {400, 30, 0, 1, false},
        {400, 200, 40, 8, false},
        // Most of them meet each other: over a thousand rows of a thousand moments each.
        {1100, 1, 4, 1, true, 1},
    };
    std::mt19937 random(20270315);
    for (const Chart& chart : charts) {
        for (int round = 0; round < chart.rounds; ++round) {
            const std::vector<TakeInSpan> given = RandomSpans(chart, random);
            std::vector<TakeInSpan> expected = given;
            std::vector<TakeInSpan> actual = given;
            const int lowest = round % 3 == 0 ? 40 : 3;
            const int expectedHighest = LayOutFirstFit(expected, lowest);
            ASSERT_EQ(LayOutTakeInSpans(actual, lowest), expectedHighest)
                << chart.records << " records, round " << round;
            for (std::size_t i = 0; i < given.size(); ++i) {
                ASSERT_EQ(actual[i].row, expected[i].row)
                    << "record " << i << " of " << chart.records << ", round " << round;
                ASSERT_EQ(actual[i].start, given[i].start);
                ASSERT_EQ(actual[i].end, given[i].end);
            }
            ASSERT_FALSE(AnyTwoMeet(actual)) << chart.records << " records, round " << round;
        }
    }
}

// Small charts whose records collide often. Where the passes leave no two records meeting on a
// row and settle after the first pass that moves anything, the rows and the answer are theirs;
// elsewhere the layout still keeps every row free of meetings, lifts nothing and answers the
// highest row it moved a record to.
TEST(TakeInLayoutTest, KeepsThePassesRowsUnlessTheyLeaveRecordsMeeting) {
    std::mt19937 random(20270401);
    std::uniform_int_distribution<int> records(2, 10);
    std::uniform_int_distribution<int> days(0, 5);
    std::uniform_int_distribution<int> longest(0, 3);
    std::uniform_int_distribution<int> rows(1, 3);
    int passesLeftMeetings = 0;
    int samePlaces = 0;
    for (int round = 0; round < 3000; ++round) {
        const Chart chart{records(random), days(random), longest(random), rows(random), false};
        const std::vector<TakeInSpan> given = RandomSpans(chart, random);
        const int lowest = round % 2 == 0 ? 3 : 4;
        std::vector<TakeInSpan> byPasses = given;
        int passes = 0;
        const int passesHighest = LayOutByPasses(byPasses, lowest, passes);
        std::vector<TakeInSpan> actual = given;
        const int highest = LayOutTakeInSpans(actual, lowest);

        ASSERT_FALSE(AnyTwoMeet(actual)) << "round " << round;
        int expectedHighest = lowest;
        for (std::size_t i = 0; i < given.size(); ++i) {
            ASSERT_GE(actual[i].row, given[i].row) << "round " << round << ", record " << i;
            if (actual[i].row != given[i].row) {
                expectedHighest = std::max(expectedHighest, actual[i].row);
            }
        }
        ASSERT_EQ(highest, expectedHighest) << "round " << round;

        if (AnyTwoMeet(byPasses)) {
            ++passesLeftMeetings;
        } else if (passes <= 2) {
            ++samePlaces;
            ASSERT_EQ(highest, passesHighest) << "round " << round;
            for (std::size_t i = 0; i < given.size(); ++i) {
                ASSERT_EQ(actual[i].row, byPasses[i].row) << "round " << round << ", record " << i;
            }
        }
    }
    // The charts reach both kinds.
    EXPECT_GT(passesLeftMeetings, 0);
    EXPECT_GT(samePlaces, 0);
}

struct HandCase {
    std::string what;
    // Start day, last day and row of each record.
    std::vector<TakeInSpan> spans;
    int lowest;
    std::vector<int> rows;
    int highest;
};

TEST(TakeInLayoutTest, HandCases) {
    const HandCase cases[] = {
        {"nothing taken in answers the insert row", {}, 4, {}, 4},
        {"two records on one day: the second goes below", {{0, 0, 4}, {0, 0, 4}}, 4, {4, 5}, 5},
        {"spans that touch on one day meet", {{0, 2, 3}, {2, 4, 3}}, 3, {3, 4}, 4},
        {"spans a day apart keep their row", {{0, 1, 3}, {2, 4, 3}}, 3, {3, 3}, 3},
        {"records on other rows are not compared; an unmoved row is no answer",
         {{0, 5, 3}, {0, 5, 6}},
         3,
         {3, 6},
         3},
        {"a record keeps its row where the records on it stand on other days",
         {{0, 10, 0}, {0, 30, 0}, {20, 30, 0}, {5, 25, 0}, {12, 15, 0}},
         0,
         {0, 1, 0, 2, 0},
         2},
        {"a record goes into a hole of a stack, not below the stack",
         {{0, 10, 0}, {0, 4, 0}, {0, 10, 0}, {6, 8, 0}},
         0,
         {0, 1, 2, 1},
         2},
        {"nothing goes above its own row; a stack passes a record on a lower row",
         {{0, 5, 5}, {0, 5, 3}, {0, 5, 3}, {0, 5, 3}},
         3,
         {5, 3, 4, 6},
         6},
        // In the first pass the first record sends the sixth a row down, the second the third,
        // the fourth the fifth, and the fifth, now on the sixth's row, the sixth another row; in
        // the second pass the third sends the fifth down onto the sixth's row: they share day 2.
        {"no two records meeting on one row where the passes would leave two",
         {{0, 0, 0}, {5, 5, 0}, {4, 5, 0}, {3, 4, 0}, {2, 4, 0}, {0, 2, 0}},
         0,
         {0, 0, 1, 0, 2, 1},
         2},
    };
    for (const HandCase& c : cases) {
        std::vector<TakeInSpan> spans;
        for (const TakeInSpan& span : c.spans) {
            spans.push_back({kFirstDay + span.start * kDaySeconds,
                             kFirstDay + span.end * kDaySeconds, span.row});
        }
        EXPECT_EQ(LayOutTakeInSpans(spans, c.lowest), c.highest) << c.what;
        std::vector<int> rows;
        for (const TakeInSpan& span : spans) {
            rows.push_back(span.row);
        }
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

} // namespace
} // namespace tembra
