// The days of April 2010: the month the round-number charts of the painters' and the view's tests
// stand on (a day 100 units wide from the 1st at x 0).
#pragma once

#include "platform/Time.h"

namespace tembra::test {

inline CTime April(int day, int hour = 0) {
    return CTime(2010, 4, day, hour, 0, 0);
}

} // namespace tembra::test
