// The days of the calendar's table by day number (days since 1970-01-01 of the chart zone's
// dates): what the table's own functions and its working-time arithmetic share.
#pragma once

#include "model/Calendar.h"
#include "platform/Time.h"

#include <cstdint>
#include <vector>

namespace tembra::calendar_days {

inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Day number (days since 1970-01-01) of a time's local date in the chart zone, and back.
inline std::int64_t DayNumberOf(std::int64_t t) {
    return FloorDiv(t + kChartZoneOffsetSeconds, kDaySeconds);
}
inline std::int64_t MidnightOfDay(std::int64_t dayNumber) {
    return dayNumber * kDaySeconds - kChartZoneOffsetSeconds;
}

// The real days of the table, by day number, with the slot of each: built once.
struct DayIndex {
    std::int64_t firstDay = 0;
    std::int64_t lastDay = 0;
    std::vector<std::uint16_t> slots;

    DayIndex() {
        firstDay = CivilDate::DaysFromCivil(CCalendar::kFirstYear, 1, 1);
        lastDay = CivilDate::DaysFromCivil(CCalendar::kLastYear, 12, 31);
        slots.resize(static_cast<std::size_t>(lastDay - firstDay + 1));
        for (std::int64_t dn = firstDay; dn <= lastDay; ++dn) {
            int y = 0, m = 0, d = 0;
            CivilDate::CivilFromDays(dn, y, m, d);
            slots[static_cast<std::size_t>(dn - firstDay)] =
                static_cast<std::uint16_t>(CCalendar::SlotIndex(y, m, d));
        }
    }
    bool Contains(std::int64_t dayNumber) const {
        return dayNumber >= firstDay && dayNumber <= lastDay;
    }
    int SlotOfDay(std::int64_t dayNumber) const {
        return Contains(dayNumber) ? slots[static_cast<std::size_t>(dayNumber - firstDay)] : -1;
    }
};

inline const DayIndex& Days() {
    static const DayIndex index;
    return index;
}

} // namespace tembra::calendar_days
