/*
 * The arithmetic behind the calendar-position fields: stepping a field within its range, the span
 * between two points, the second point from a typed span, and the choice of calendar for holidays.
 * SpanBetween and EnteredFromSpan work in opposite directions, and both keep dates within
 * GetMinDate to GetMaxDate.
 */
#include "dialogs/settings/core/CalendarPosition.h"

#include "document/state/DocumentState.h"
#include "model/Calendar.h"
#include "model/Utility.h"

#include <algorithm>

namespace tembra {

// There is no wraparound. For example, month 12 plus 1 stays at 12 within kMonthRange, and month 1
// minus 1 stays at 1.
int StepInRange(int value, int delta, CalendarFieldRange range) {
    return std::clamp(value + delta, range.min, range.max);
}

CalendarSpan SpanBetween(const CTime& base, const CTime& entered, const CCalendar& calendar,
                         bool working) {
    const CTime from = std::max(base, GetMinDate());
    const CTime to = std::min(entered, GetMaxDate());
    const CTimeSpan span = to - from;
    CalendarSpan result;
    result.days = static_cast<int>(span.GetDays());
    result.hours = span.GetHours();
    result.minutes = span.GetMinutes();
    // Holidays are counted over the clamped from and to. With working set, they come off the days
    // only, so a 10-day span with 3 holiday days shows 7 days and 3 holidays.
    result.holidays = static_cast<int>(calendar.GetHolidayTime(from, to).GetDays());
    if (working) {
        result.days -= result.holidays;
    }
    return result;
}

CTime EnteredFromSpan(const CTime& base, CalendarSpan span, const CCalendar& calendar,
                      SpanEntry entry) {
    // The span is nudged only on a single row with zero days. Without times of day the days become
    // 1 whatever the hours are; otherwise an all-zero span becomes 1 minute.
    if (entry.sameRow && span.days == 0) {
        if (entry.noTimeOfDay) {
            span.days = 1;
        } else if (span.hours == 0 && span.minutes == 0) {
            span.minutes = 1;
        }
    }
    CTimeSpan length(span.days, span.hours, span.minutes, 0);
    if (entry.working) {
        // AddWorkTime's result replaces the plain length, so holidays met from base onward stretch
        // the span.
        length = calendar.AddWorkTime(base, length);
    }
    return std::clamp(base + length, GetMinDate(), GetMaxDate());
}

const CCalendar& SpanCalendar(CDocumentState& document) {
    // Any nonzero m_holiday selects the working calendar.
    if (document.GetSyokiSet().GetChart().GetKouteiAttr().m_holiday != 0) {
        return document.GetWorkCalendar();
    }
    return document.GetScratchCalendar();
}

} // namespace tembra
