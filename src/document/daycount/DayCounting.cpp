/*
 * Maps dates between calendar days and elapsed days around two anchor dates that stand for each
 * other. Convert turns a source date into an offset from the source anchor and hands it to
 * TargetAt, which scales it and places it on the target side. Redate and DatesOf place a process's
 * stored offsets the same way. LengthOf and EndOf measure and extend spans already on the target
 * side. Every date returned is clamped to the supported dates.
 */
#include "document/daycount/DayCounting.h"

#include "model/Calendar.h"
#include "model/Koutei.h"
#include "model/Utility.h"

#include <algorithm>
#include <cmath>

namespace tembra {

namespace {

CTime WithinSupportedDates(const CTime& date) {
    return std::clamp(date, GetMinDate(), GetMaxDate());
}

} // namespace

DayCounting::DayCounting(Target target, const CCalendar* holidays, const CTime& calendarBase,
                         const CTime& elapsedBase, double factor)
    : m_target(target), m_holidays(holidays), m_calendarBase(calendarBase),
      m_elapsedBase(elapsedBase), m_factor(factor) {}

const CCalendar* DayCounting::TargetHolidays() const {
    return m_target == Target::kCalendar ? m_holidays : nullptr;
}

CTimeSpan DayCounting::Scaled(const CTimeSpan& span) const {
    // The magnitude of the factor is the scale; its sign only chooses the last argument of
    // ScaleSpan, FALSE for a negative factor.
    return ScaleSpan(span, std::fabs(m_factor), m_factor < 0.0 ? FALSE : TRUE);
}

CTime DayCounting::Convert(const CTime& date, Edge edge) const {
    CTimeSpan offset;
    if (m_target == Target::kElapsed) {
        // The holidays between the calendar anchor and the date are taken out, so every date of a
        // run of holidays gets the offset of the working day after it.
        offset = date - m_calendarBase;
        if (m_holidays != nullptr) {
            offset -= m_holidays->GetHolidayTime(m_calendarBase, date);
        }
    } else {
        offset = date - m_elapsedBase;
    }
    return TargetAt(offset, edge);
}

bool DayCounting::ConvertRange(const CTime& start, const CTime& end, CTime& newStart,
                               CTime& newEnd) const {
    newStart = Convert(start);
    newEnd = Convert(end, Edge::kEnd);
    // A range that still holds time needs nothing more; false reports that it was not widened.
    if (newEnd > newStart) {
        return false;
    }
    // A range that held no time keeps none: its end is pinned to its new start rather than turned
    // round.
    if (end <= start) {
        newEnd = newStart;
        return false;
    }
    // It held time but now holds none, so it gets one day from its new start; the clamp at the
    // last supported date can still leave it empty, hence the comparison.
    newEnd = WithinSupportedDates(newStart + kOneDay);
    return newEnd > newStart;
}

CTime DayCounting::TargetAt(const CTimeSpan& sourceOffset, Edge edge) const {
    const CTimeSpan offset = Scaled(sourceOffset);
    if (m_target == Target::kElapsed) {
        return WithinSupportedDates(m_elapsedBase + offset);
    }
    const CCalendar* holidays = m_holidays;
    if (holidays == nullptr) {
        return WithinSupportedDates(m_calendarBase + offset);
    }
    // The working time reached, and past the holidays there to the next working day.
    CTime date =
        WithinSupportedDates(m_calendarBase + holidays->AddWorkTime(m_calendarBase, offset));
    date =
        WithinSupportedDates(CTime(holidays->SkipHolidays(date.GetTime(), GetMaxDate().GetTime())));
    if (edge == Edge::kEnd) {
        // An end that the holidays just before it do not need stays where the working time ends.
        CTime runStart;
        CTime runEnd;
        // Example: with holidays on the 6th and 7th, a date of the 8th lies at the end of a run
        // from the 6th, so an end goes back to the 6th, where the 5th's working time ends.
        if (holidays->GetHolidayRun(date - CTimeSpan(1), runStart, runEnd) > 0 && runEnd == date) {
            date = runStart;
        }
    }
    return date;
}

void DayCounting::Redate(CKoutei& process) const {
    CTime start;
    CTime end;
    DatesOf(process.GetStartOffset(), process.GetDuration(), process.CountsWorkingDays(), start,
            end);
    process.SetStartDate(start);
    process.SetEndDate(end);
}

void DayCounting::DatesOf(const CTimeSpan& startOffset, const CTimeSpan& duration, bool workingDays,
                          CTime& start, CTime& end) const {
    const CTimeSpan endOffset = startOffset + duration;
    start = TargetAt(startOffset, Edge::kStart);
    // A calendar-day process on the calendar side ends at its start plus the difference of its two
    // scaled offsets, so the holidays inside it do not lengthen it.
    if (m_target == Target::kCalendar && !workingDays) {
        end = WithinSupportedDates(start + (Scaled(endOffset) - Scaled(startOffset)));
    } else {
        // Otherwise the end is placed like a start, as a point in time.
        end = TargetAt(endOffset, Edge::kStart);
    }
}

CTimeSpan DayCounting::LengthOf(const CTime& start, const CTime& end, bool workingDays) const {
    // TargetHolidays is null when the target is elapsed days, so lengths there are always plain
    // spans.
    const CCalendar* holidays = TargetHolidays();
    if (holidays != nullptr && workingDays) {
        return (end - start) - holidays->GetHolidayTime(start, end);
    }
    return end - start;
}

CTime DayCounting::EndOf(const CTime& start, const CTimeSpan& length, bool workingDays) const {
    const CCalendar* holidays = TargetHolidays();
    if (holidays != nullptr && workingDays) {
        // The working time is added past the holidays, then an end that lands on holidays moves on
        // to the next working day.
        const CTime reached = WithinSupportedDates(start + holidays->AddWorkTime(start, length));
        return WithinSupportedDates(
            CTime(holidays->SkipHolidays(reached.GetTime(), GetMaxDate().GetTime())));
    }
    return WithinSupportedDates(start + length);
}

} // namespace tembra
