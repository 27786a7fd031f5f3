/*
 * Converts between dates and elapsed-style points (month, day, hour, minute) counted from a base
 * date, where every month is m_length days long. Month 0 is skipped. Offsets of zero or more are
 * months 1, 2 and so on, while negative offsets are months -1, -2 and so on, with days counting 1
 * to length forward inside each month. Display and Normalise go through SetOffset so that both
 * give the same canonical form. StepMonth and StepDay are arrow steps that hop over month 0, and
 * Normalise later resolves any day beyond the month length.
 */
#include "dialogs/settings/core/ElapsedPosition.h"

#include "model/Utility.h"
#include "platform/Time.h"

#include <algorithm>

namespace tembra {

namespace {

constexpr std::int64_t kMinuteSeconds = 60;

// Rounds toward negative infinity, unlike the `/` operator. For example, -1 / 86400 gives -1
// rather than 0, so a time one second before base lands on the previous day with a remainder of
// 86399.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

// The month length is forced into 1 to 31. m_lowest and m_highest are the day offsets of the
// supported date limits from base.
CElapsedScale::CElapsedScale(const CTime& base, int monthLength)
    : m_base(base), m_length(std::clamp(monthLength, 1, 31)),
      m_lowest((GetMinDate() - base).GetDays()), m_highest((GetMaxDate() - base).GetDays()) {}

std::int64_t CElapsedScale::ClampOffset(std::int64_t offset) const {
    if (offset > 0 && offset > m_highest) {
        return m_highest;
    }
    if (offset < 0 && offset < m_lowest) {
        return m_lowest;
    }
    return offset;
}

// With length 30: offset 0 gives month 1 day 1, and offset 31 gives month 2 day 2. Offset -1
// truncates to month 0 and day -1, which then becomes month -1 day 30. Offset -30 reaches day 31,
// which wraps to month -1 day 1, so offsets -30 to -1 fill month -1.
void CElapsedScale::SetOffset(ElapsedPoint& point, std::int64_t offset) const {
    const std::int64_t length = m_length;
    std::int64_t month = offset / length;
    std::int64_t day = offset % length;
    if (offset >= 0) {
        ++month;
        ++day;
    } else {
        --month;
        day += length + 1;
        if (day == length + 1) {
            day = 1;
            ++month;
        }
    }
    point.month = static_cast<int>(month);
    point.day = static_cast<int>(day);
}

ElapsedPoint CElapsedScale::Display(const CTime& date) const {
    const std::int64_t seconds = (date - m_base).GetTimeSpan();
    const std::int64_t days = FloorDiv(seconds, kDaySeconds);
    const std::int64_t rest = seconds - days * kDaySeconds;
    ElapsedPoint point;
    point.hour = static_cast<int>(rest / kHourSeconds);
    point.minute = static_cast<int>(rest % kHourSeconds / kMinuteSeconds);
    SetOffset(point, days);
    return point;
}

CTime CElapsedScale::Normalise(ElapsedPoint& point) const {
    // Month 0 is read as month 1, and a day below 1 is read as day 1.
    std::int64_t month = point.month == 0 ? 1 : point.month;
    std::int64_t day = std::max(point.day, 1);
    if (month > 0) {
        --month;
        --day;
    } else {
        ++month;
        day -= m_length + 1;
    }
    // Hours and minutes may overflow and carry into days. For example, month 1 day 1 hour 25 gives
    // 90000 seconds, which becomes offset 1 hour 1, shown as month 1 day 2 hour 1.
    const std::int64_t total = (month * m_length + day) * kDaySeconds + point.hour * kHourSeconds +
                               point.minute * kMinuteSeconds;
    const std::int64_t offset = ClampOffset(FloorDiv(total, kDaySeconds));
    const std::int64_t rest = total - FloorDiv(total, kDaySeconds) * kDaySeconds;
    point.hour = static_cast<int>(rest / kHourSeconds);
    point.minute = static_cast<int>(rest % kHourSeconds / kMinuteSeconds);
    SetOffset(point, offset);
    return m_base + CTimeSpan(offset, point.hour, point.minute, 0);
}

void CElapsedScale::StepMonth(ElapsedPoint& point, int delta) const {
    point.month += delta;
    // Stepping down from month 1 lands on month -1 at its last day, which is offset -1, the day
    // just before base.
    if (point.month == 0) {
        if (delta > 0) {
            point.month = 1;
        } else {
            point.month = -1;
            point.day = m_length;
        }
    }
}

// Only a day that falls below 1 is handled here. A day above m_length is left for Normalise to
// carry into the next month.
void CElapsedScale::StepDay(ElapsedPoint& point, int delta) const {
    point.day += delta;
    if (point.day > 0) {
        return;
    }
    if (delta > 0) {
        point.day = 1;
        return;
    }
    point.day = m_length;
    --point.month;
    if (point.month == 0) {
        point.month = -1;
    }
}

} // namespace tembra
