// The working-time arithmetic of the calendar: holiday time between two moments, work time added
// to a start, and the runs of holidays a date lies in.
#include "model/Calendar.h"

#include "model/CalendarDayIndex.h"
#include "platform/Time.h"

#include <algorithm>
#include <cstdint>

namespace tembra {

using calendar_days::DayIndex;
using calendar_days::DayNumberOf;
using calendar_days::Days;
using calendar_days::MidnightOfDay;

// ---- Working-time arithmetic --------------------------------------------------------------

CTimeSpan CCalendar::GetHolidayTime(const CTime& a, const CTime& b) const {
    std::int64_t from = a.GetTime();
    std::int64_t to = b.GetTime();
    const bool swapped = from > to;
    if (swapped) {
        std::swap(from, to);
    }
    const std::int64_t fromDay = DayNumberOf(from);
    const std::int64_t toDay = DayNumberOf(to);
    std::int64_t span = CountHolidayDays(fromDay, toDay) * kDaySeconds;
    // Only the holiday part of the two end days counts.
    if (IsHolidayDay(fromDay)) {
        span -= from - MidnightOfDay(fromDay);
    }
    if (IsHolidayDay(toDay)) {
        span += to - MidnightOfDay(toDay);
    }
    return CTimeSpan(swapped ? -span : span);
}

CTimeSpan CCalendar::GetStoredHolidayTime(const CTime& a, const CTime& b) const {
    const CTimeSpan held = GetHolidayTime(a, b);
    if (!m_pDays || m_rules == nullptr) {
        return held;
    }
    std::int64_t from = a.GetTime();
    std::int64_t to = b.GetTime();
    const bool swapped = from > to;
    if (swapped) {
        std::swap(from, to);
    }
    const std::int64_t fromDay = DayNumberOf(from);
    const std::int64_t toDay = DayNumberOf(to);
    const DayIndex& days = Days();
    // Each day outside the window whose rule differs from its flag adds or takes away what that
    // day gives GetHolidayTime: a whole day inside [from, to), the counted part of an end day.
    std::int64_t change = 0;
    const auto correct = [&](std::int64_t firstDay, std::int64_t lastDay) {
        const std::int64_t first = std::max({firstDay, fromDay, days.firstDay});
        const std::int64_t last = std::min({lastDay, toDay, days.lastDay});
        for (std::int64_t day = first; day <= last; ++day) {
            const std::uint16_t slot = days.slots[static_cast<std::size_t>(day - days.firstDay)];
            const int ruled = IsHolidayFlag((*m_rules)[slot]) ? 1 : 0;
            const int flagged = IsHolidayFlag(m_pDays[slot]) ? 1 : 0;
            if (ruled == flagged) {
                continue;
            }
            std::int64_t part = day < toDay ? kDaySeconds : 0;
            if (day == fromDay) {
                part -= from - MidnightOfDay(fromDay);
            }
            if (day == toDay) {
                part += to - MidnightOfDay(toDay);
            }
            change += (ruled - flagged) * part;
        }
    };
    const std::int64_t windowFirst = DayNumberOf(m_firstDay.GetTime());
    const std::int64_t windowLast = DayNumberOf(m_lastDay.GetTime());
    correct(days.firstDay, windowFirst - 1);
    correct(windowLast + 1, days.lastDay);
    return swapped ? held - CTimeSpan(change) : held + CTimeSpan(change);
}

CTimeSpan CCalendar::AddWorkTime(const CTime& start, const CTimeSpan& work) const {
    const std::int64_t minDate = GetMinDate().GetTime();
    const std::int64_t maxDate = GetMaxDate().GetTime();
    const std::int64_t begin = start.GetTime();
    std::int64_t end = begin + work.GetTimeSpan();
    std::int64_t h = GetHolidayTime(start, CTime(end)).GetTimeSpan();

    // Each extension by the holiday time found adds the holidays it brings in, until one brings
    // none; the working time of [start, end) then equals the working time asked for.
    while (h != 0 && minDate < end && end < maxDate) {
        // A step that lies wholly inside a run of holidays brings in its own length again, so
        // a short step would crawl through a long run (one second at a time through thirty years
        // of holidays). Those steps are taken at once: they end where the same steps would.
        std::int64_t steps = 0;
        if (h > 0 && IsHolidayDay(DayNumberOf(end))) {
            const std::int64_t runEnd = FirstWorkingDayFrom(DayNumberOf(end));
            steps = std::min((MidnightOfDay(runEnd) - end) / h, (maxDate - end + h - 1) / h);
        } else if (h < 0 && IsHolidayDay(DayNumberOf(end - 1))) {
            const std::int64_t runStart = FirstDayOfRunBefore(DayNumberOf(end - 1) + 1);
            steps = std::min((end - MidnightOfDay(runStart)) / -h, (end - minDate - h - 1) / -h);
        }
        if (steps > 0) {
            end += steps * h;
            continue;
        }
        const std::int64_t next = end + h;
        h = GetHolidayTime(CTime(end), CTime(next)).GetTimeSpan();
        end = next;
    }
    return CTimeSpan(end - begin);
}

int CCalendar::FindHolidayRun(std::int64_t from, std::int64_t to, std::int64_t& runStart,
                              std::int64_t& runEnd) const {
    // The days from the day of from while their midnight is not after to: the first holiday
    // among them starts the run, the first working day after it ends the run.
    const std::int64_t first = FirstHolidayFrom(DayNumberOf(from));
    if (first > Days().lastDay || MidnightOfDay(first) > to) {
        return 0;
    }
    const std::int64_t start = MidnightOfDay(first);
    std::int64_t end = MidnightOfDay(FirstWorkingDayFrom(first));
    if (end > to) {
        // The run reaches past to: it is cut there, a one-day run keeping its day.
        end = to;
        if (start == end) {
            end += kDaySeconds;
        }
    }
    runStart = start;
    runEnd = end;
    return static_cast<int>((end - start) / kDaySeconds);
}

int CCalendar::FindHolidayRun(const CTime& from, const CTime& to, CTime& runStart,
                              CTime& runEnd) const {
    std::int64_t start = runStart.GetTime();
    std::int64_t end = runEnd.GetTime();
    const int length = FindHolidayRun(from.GetTime(), to.GetTime(), start, end);
    runStart = CTime(start);
    runEnd = CTime(end);
    return length;
}

int CCalendar::GetHolidayRun(const CTime& date, CTime& runStart, CTime& runEnd) const {
    const std::int64_t day = DayNumberOf(date.GetTime());
    if (!IsHolidayDay(day)) {
        return 0;
    }
    const std::int64_t first = FirstDayOfRunBefore(day + 1);
    const std::int64_t end = FirstWorkingDayFrom(day);
    runStart = CTime(MidnightOfDay(first));
    runEnd = CTime(MidnightOfDay(end));
    return static_cast<int>(end - first);
}

std::int64_t CCalendar::SkipHolidays(std::int64_t date, std::int64_t limit) const {
    if (!IsHoliday(date)) {
        return date;
    }
    std::int64_t runStart = 0;
    std::int64_t runEnd = date;
    FindHolidayRun(date, limit, runStart, runEnd);
    return runEnd;
}

BOOL CCalendar::InSameHolidayRun(std::int64_t date, int length) const {
    const std::int64_t day = DayNumberOf(date);
    if (!IsHolidayDay(day)) {
        return FALSE;
    }
    // The whole run around the day: the days from it up to the next working day and the days
    // before it back to the previous one.
    const std::int64_t run = FirstWorkingDayFrom(day) - FirstDayOfRunBefore(day + 1);
    return run >= length ? TRUE : FALSE;
}

} // namespace tembra
