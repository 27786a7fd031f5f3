// The elapsed months and years of an elapsed-day chart: units of a fixed length counted from the
// elapsed-day origin, numbered ..., -2, -1, 1, 2, ... (there is no unit 0), and the groups of n
// such units. The date rows label them, the grid rules them and the plan sheets' column walks
// start their columns on them.
#pragma once

#include "platform/Time.h"

#include <cstdint>

namespace tembra {

class CPageLayout;

struct ElapsedUnit {
    // Its number; with a cycle the numbers start again every cycle units (the elapsed months of
    // an elapsed year: 1 to 12, and -1 to -12 before the origin).
    std::int64_t number = 0;
    // Where it starts and where the next one begins.
    CTime start;
    CTime next;
};

// The unit of `length` seconds that holds the date (the layout's elapsed-day origin counts them);
// cycle 0 numbers them on without starting again.
ElapsedUnit ElapsedUnitAt(const CPageLayout& layout, const CTime& date, std::int64_t length,
                          int cycle);

// The day of the elapsed month of `length` seconds that holds the date, as the day grid and the
// plan sheets' day columns count it: 1, 2, ... from the month's start, -1, -2, ... back from the
// origin's.
std::int64_t ElapsedDayOfMonth(const CPageLayout& layout, const CTime& date, std::int64_t length);

// Whether the unit of a number (..., -2, -1, 1, 2, ...: a day of a month, a month, a year, an
// elapsed unit) starts a group of n units: 1, n + 1, 2n + 1, ... and, before the elapsed-day
// origin, -n, -2n, ...; never for n below 1.
bool StartsUnitGroup(std::int64_t number, int n);

} // namespace tembra
