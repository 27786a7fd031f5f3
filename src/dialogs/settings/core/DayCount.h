// Whole days as the settings sheets count them: a count of days as a span, and back (towards
// zero), for the period, its margins and the preparation period.
#pragma once

#include "platform/Time.h"

namespace tembra {

inline CTimeSpan Days(int days) {
    return CTimeSpan(days, 0, 0, 0);
}

inline int WholeDays(CTimeSpan span) {
    return static_cast<int>(span.GetDays());
}

} // namespace tembra
