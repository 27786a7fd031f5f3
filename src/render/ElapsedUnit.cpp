/*
 * Places dates among fixed-length units counted from the layout's elapsed-day origin, which
 * DateToNobeYMD gives as a signed span, and tells which unit numbers open a group of n.
 */
#include "render/ElapsedUnit.h"

#include "render/PageLayout.h"

#include <cstdlib>

namespace tembra {

ElapsedUnit ElapsedUnitAt(const CPageLayout& layout, const CTime& date, std::int64_t length,
                          int cycle) {
    std::int64_t o = layout.DateToNobeYMD(date, nullptr, nullptr, nullptr).GetTimeSpan();
    const bool before = o < 0;
    if (before) {
        // The day before the origin is the last day of unit -1.
        o += kDaySeconds;
    }
    // Example: a unit 30 days long and a date 45 days past the origin give q 1, so number 2,
    // starting 15 days before the date and ending 30 days after that start.
    std::int64_t q = o / length;
    if (cycle > 0) {
        q %= cycle;
    }
    ElapsedUnit unit;
    if (before) {
        unit.number = q - 1;
        unit.next = date + CTimeSpan(std::llabs(o) % length + kDaySeconds);
        unit.start = unit.next - CTimeSpan(length);
    } else {
        unit.number = q + 1;
        unit.start = date - CTimeSpan(o % length);
        unit.next = unit.start + CTimeSpan(length);
    }
    return unit;
}

std::int64_t ElapsedDayOfMonth(const CPageLayout& layout, const CTime& date, std::int64_t length) {
    const std::int64_t o = layout.DateToNobeYMD(date, nullptr, nullptr, nullptr).GetTimeSpan();
    const std::int64_t d = (o % length) / kDaySeconds;
    return d >= 0 ? d + 1 : d;
}

bool StartsUnitGroup(std::int64_t number, int n) {
    if (n <= 0) {
        return false;
    }
    // For n 3: numbers 1, 4 and 7, and -3 and -6, start groups; -1 and -2 do not.
    return (number > 0 && (number - 1) % n == 0) || (number < 0 && number % n == 0);
}

} // namespace tembra
