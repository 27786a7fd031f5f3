/*
 * Answers the batch dialogs' checks from their tables of chosen cells, where any nonzero entry
 * counts as chosen. The date check either tries each chosen month and day in every year the period
 * touches, or walks the period day by day against the every-month row. The weekday check also
 * walks the period, keeping a count per weekday that restarts on each month's 1st.
 */
#include "dialogs/attributes/core/EventBatchChecks.h"

#include <algorithm>

namespace tembra {

namespace {

bool AnySet(const auto& row) {
    return std::any_of(row.begin(), row.end(), [](int v) { return v != 0; });
}

CTime DayOf(const CTime& t) {
    return CTime(t.GetYear(), t.GetMonth(), t.GetDay());
}

} // namespace

bool AnyDayChosen(const EventBatchDateTable& table) {
    if (table.mode == 0) {
        return AnySet(table.everyMonth);
    }
    return std::any_of(table.monthDays.begin(), table.monthDays.end(),
                       [](const auto& month) { return AnySet(month); });
}

bool DatePeriodHolds(const EventBatchDateTable& table, const CTime& start, const CTime& end) {
    if (table.mode != 0) {
        for (int m = 0; m < 12; ++m) {
            for (int d = 0; d < 31; ++d) {
                if (table.monthDays[m][d] == 0) {
                    continue;
                }
                // Every year the period touches is tried, so a period from November to February
                // tests the chosen dates of both years.
                for (int y = start.GetYear(); y <= end.GetYear(); ++y) {
                    const CTime date(y, m + 1, d + 1);
                    if (start <= date && date <= end) {
                        return true;
                    }
                }
            }
        }
        return false;
    }
    const CTime last = end + CTimeSpan(1);
    for (CTime day = start; day < last; day += kOneDay) {
        if (table.everyMonth[day.GetDay() - 1] != 0) {
            return true;
        }
    }
    return false;
}

bool AnyWeekdayChosen(const EventBatchWeekTable& table) {
    return std::any_of(table.weeks.begin(), table.weeks.end(),
                       [](const auto& row) { return AnySet(row); });
}

bool WeekPeriodHolds(const EventBatchWeekTable& table, const CTime& start, const CTime& end) {
    int counts[7] = {};
    const CTime first = DayOf(start);
    // Counts the weekdays from the 1st of start's month up to start's day, so the period's first
    // day gets its true place in the month: if the 1st is a Wednesday and the period starts on
    // Wednesday the 15th, the 1st and 8th are counted and the 15th becomes week 3.
    for (CTime day(first.GetYear(), first.GetMonth(), 1); day < first; day += kOneDay) {
        ++counts[day.GetDayOfWeek() - 1];
    }
    const CTime last = end + CTimeSpan(1);
    for (CTime day = start; day < last; day += kOneDay) {
        // Each new month inside the period restarts every weekday's count at 0.
        if (day.GetDay() == 1) {
            std::fill(std::begin(counts), std::end(counts), 0);
        }
        const int weekday = day.GetDayOfWeek() - 1;
        const int week = ++counts[weekday];
        // Only weeks 1 to 5 have a column, so week - 1 indexes one of them.
        if (week <= 5 && table.weeks[weekday][week - 1] != 0) {
            return true;
        }
    }
    return false;
}

int VisibleDayButtons(int month) {
    switch (month) {
    case 2:
        return 29;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

int MonthButtonState(const EventBatchDateTable& table, int month, int shown) {
    if (month == shown) {
        return 1;
    }
    // The shown month gives 1 whether or not it has chosen days; a month outside 1 to 12 gives 0
    // without reading monthDays.
    return month >= 1 && month <= 12 && AnySet(table.monthDays[month - 1]) ? 2 : 0;
}

} // namespace tembra
