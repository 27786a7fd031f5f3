#pragma once
// What the chart's painters share: the pen and fill codes of the stored styles, and the calendar
// steps the date rows walk by.
#include "platform/Time.h"

namespace tembra {

// A stored line style: solid, or no line at all.
inline constexpr int kSolid = 0;
inline constexpr int kNoLine = -1;
// A stored fill: none, or white.
inline constexpr int kNoFill = -1;
inline constexpr int kWhiteFill = 100;
// A stored fill of the full colour.
inline constexpr int kSolidFill = 99;

inline constexpr int kMonthsPerYear = 12;

} // namespace tembra
