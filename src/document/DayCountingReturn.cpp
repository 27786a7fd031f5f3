/*
 * Keeps, for each process, event, progress line and date-range hatching of a chart leaving
 * calendar days, its calendar dates and then the elapsed dates the conversion gave it, so the way
 * back can return the calendar dates to whatever was not edited in between. The Keep calls run
 * before the dates move and TakeElapsed after, filling the other half of each entry through the
 * stored pointers. IsWayBack decides whether a later conversion is the inverse one; FindUnchanged
 * then picks the entries whose elapsed dates still match, and PutBack writes their calendar dates.
 * CountKeptOnly counts how many of those differ from what the conversion alone would give, and the
 * period and display choices are offered back the same way.
 */
#include "document/DayCountingReturn.h"

#include "document/DayCounting.h"
#include "document/ModeChangeRequests.h"
#include "model/Calendar.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "model/KtkmHatch.h"
#include "model/Shincyoku.h"
#include "model/SyokiSet.h"

#include <algorithm>
#include <unordered_map>

namespace tembra {

namespace {

// What tells an edit in elapsed days: the dates, the spare days and the rows (the stored spans
// are brought up to date by moves of other processes too).
bool SamePlace(const DayCountingReturn::ProcessDates& a, const DayCountingReturn::ProcessDates& b) {
    // The start offset and duration are left out, so a process whose stored spans alone changed
    // still counts as in place.
    return a.start == b.start && a.end == b.end && a.spare == b.spare && a.startRow == b.startRow &&
           a.endRow == b.endRow;
}

// The serial number packed into one key for FindUnchanged's map: the high word fills the upper 32
// bits and the low word the lower 32, e.g. high 1 and low 5 give 0x100000005.
std::uint64_t NumberOf(const CKoutei& process) {
    const CObSeqNumber& number = process.GetSeqNumber();
    return (static_cast<std::uint64_t>(number.GetHigh()) << 32) | number.GetLow();
}

} // namespace

// The rows are captured only for SamePlace's comparison; PutInto writes back the dates and spans
// but not the rows.
DayCountingReturn::ProcessDates DayCountingReturn::ProcessDates::Of(const CKoutei& process) {
    return {process.GetStartTime(),   process.GetEndTime(),  process.GetSpareDays(),
            process.GetStartOffset(), process.GetDuration(), process.GetStartRow(),
            process.GetEndRow()};
}

void DayCountingReturn::ProcessDates::PutInto(CKoutei& process) const {
    process.SetStartDate(start);
    process.SetEndDate(end);
    process.SetSpareDays(spare);
    process.SetStartOffset(startOffset);
    process.SetDuration(duration);
}

// The date step is read from GetOption2; each date row slot is read by its index.
DayCountingReturn::DisplayChoices DayCountingReturn::DisplayChoices::Of(const CSyokiSet& settings) {
    DisplayChoices choices;
    choices.holidayShade = settings.GetHolidayShade();
    choices.dateUnit = settings.GetDateUnit();
    choices.dateStep = settings.GetOption2();
    choices.keisenUnit = settings.GetKeisenUnit();
    choices.keisenStep = settings.GetKeisenStep();
    for (std::size_t i = 0; i < choices.rows.size(); ++i) {
        choices.rows[i] = settings.GetDateRowKind(static_cast<int>(i));
    }
    return choices;
}

// Only the four interval fields are compared; the rows and the holiday shade are not.
bool DayCountingReturn::DisplayChoices::SameIntervals(const DisplayChoices& other) const {
    return dateUnit == other.dateUnit && dateStep == other.dateStep &&
           keisenUnit == other.keisenUnit && keisenStep == other.keisenStep;
}

// The back factor is the conversion's factor of the other direction, which IsWayBack compares with
// the factor of a later conversion.
DayCountingReturn::DayCountingReturn(const DayConversion& conversion, const CTime& elapsedBase)
    : m_calendarDate(conversion.date), m_elapsedBase(elapsedBase),
      m_holidayChoice(conversion.holidayChoice), m_backFactor(conversion.Factor(false)) {}

// Index 0 holds the line's own date and index k+1 the date of point k; a missing point gives a
// default CTime so the indices stay aligned with the points, which PutBack relies on.
std::vector<CTime> DayCountingReturn::LineDates(const CShincyoku& line) {
    std::vector<CTime> dates{line.GetDate()};
    for (int row = 0; row < line.GetPointCount(); ++row) {
        const CShinPoint* point = line.GetPoint(row);
        dates.push_back(point != nullptr ? point->GetDate() : CTime());
    }
    return dates;
}

// Only the calendar half is filled here; the elapsed half stays empty until TakeElapsed.
void DayCountingReturn::KeepProcess(CKoutei& process) {
    m_processes.push_back({NumberOf(process), &process, ProcessDates::Of(process), {}});
}

void DayCountingReturn::KeepEvent(CEvent& event) {
    // The row is taken once, here, and FindUnchanged compares the event's current row with it.
    m_events.push_back({&event, event.GetStartDate(), {}, event.GetStartRow()});
}

void DayCountingReturn::KeepLine(CShincyoku& line) {
    m_lines.push_back({&line, LineDates(line), {}});
}

void DayCountingReturn::KeepHatch(CKtkmHatch& hatch) {
    m_hatches.push_back({&hatch, hatch.GetStartDate(), hatch.GetEndDate(), {}, {}});
}

void DayCountingReturn::KeepPeriod(const CSyokiSet& settings) {
    m_workStart = settings.GetWorkStartDate();
    m_workEnd = settings.GetWorkEndDate();
    m_display = DisplayChoices::Of(settings);
}

// Must run after the conversion has moved every kept object, and while each stored pointer still
// reaches its object.
void DayCountingReturn::TakeElapsed(const CSyokiSet& settings) {
    for (KeptProcess& kept : m_processes) {
        kept.elapsed = ProcessDates::Of(*kept.process);
    }
    for (KeptEvent& kept : m_events) {
        kept.elapsed = kept.event->GetStartDate();
    }
    for (KeptLine& kept : m_lines) {
        kept.elapsed = LineDates(*kept.line);
    }
    for (KeptHatch& kept : m_hatches) {
        kept.elapsedStart = kept.hatch->GetStartDate();
        kept.elapsedEnd = kept.hatch->GetEndDate();
    }
    m_elapsedWorkStart = settings.GetWorkStartDate();
    m_elapsedWorkEnd = settings.GetWorkEndDate();
    m_elapsedDisplay = DisplayChoices::Of(settings);
}

// All four must match exactly; the factor is compared with ==, so it has to be computed the same
// way in both directions.
bool DayCountingReturn::IsWayBack(const CTime& calendarDate, const CTime& elapsedBase,
                                  int holidayChoice, double factor) const {
    return calendarDate == m_calendarDate && elapsedBase == m_elapsedBase &&
           holidayChoice == m_holidayChoice && factor == m_backFactor;
}

// When the elapsed period was changed after the conversion, false is returned and workStart and
// workEnd are left untouched.
bool DayCountingReturn::PeriodFor(const CSyokiSet& elapsed, CTime& workStart,
                                  CTime& workEnd) const {
    if (elapsed.GetWorkStartDate() != m_elapsedWorkStart ||
        elapsed.GetWorkEndDate() != m_elapsedWorkEnd) {
        return false;
    }
    workStart = m_workStart;
    workEnd = m_workEnd;
    return true;
}

// left is what the chart had in calendar days, arrived what it had right after the conversion, now
// what it has at the way back; e.g. a date step changed in elapsed days from 7 to 1 keeps the 1,
// while the rows and holiday shade always come from left.
DayCountingReturn::DisplayChoices DayCountingReturn::DisplayChoices::WayBack(
    const DisplayChoices& left, const DisplayChoices& arrived, const DisplayChoices& now) {
    DisplayChoices choices = left;
    if (!now.SameIntervals(arrived)) {
        // Chosen in the other counting: those stay.
        choices.dateUnit = now.dateUnit;
        choices.dateStep = now.dateStep;
        choices.keisenUnit = now.keisenUnit;
        choices.keisenStep = now.keisenStep;
    }
    return choices;
}

DayCountingReturn::DisplayChoices DayCountingReturn::DisplayFor(const CSyokiSet& elapsed) const {
    return DisplayChoices::WayBack(m_display, m_elapsedDisplay, DisplayChoices::Of(elapsed));
}

DayCountingReturn::Unchanged
DayCountingReturn::FindUnchanged(const std::vector<CKoutei*>& processes,
                                 const std::unordered_set<const void*>& listed) const {
    Unchanged unchanged;
    // Maps each kept serial number to its entry; on a duplicate number emplace keeps the first
    // entry.
    std::unordered_map<std::uint64_t, std::size_t> kept;
    kept.reserve(m_processes.size());
    for (std::size_t i = 0; i < m_processes.size(); ++i) {
        kept.emplace(m_processes[i].number, i);
    }
    for (CKoutei* process : processes) {
        const auto it = kept.find(NumberOf(*process));
        if (it != kept.end() &&
            SamePlace(ProcessDates::Of(*process), m_processes[it->second].elapsed)) {
            unchanged.processes.emplace_back(it->second, process);
        }
    }
    // The listed check comes first, so a kept event is dereferenced only while its address is
    // still in the chart's lists.
    for (std::size_t i = 0; i < m_events.size(); ++i) {
        const KeptEvent& kept = m_events[i];
        if (listed.count(kept.event) != 0 && kept.event->GetStartDate() == kept.elapsed &&
            kept.event->GetStartRow() == kept.row) {
            unchanged.events.push_back(i);
        }
    }
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const KeptLine& kept = m_lines[i];
        if (listed.count(kept.line) == 0) {
            continue;
        }
        // Compared date by date: common bounds all three lengths so points added or removed since
        // are not indexed, and each matching date is recorded on its own as a (line, index) pair.
        const std::vector<CTime> now = LineDates(*kept.line);
        const std::size_t common =
            std::min({now.size(), kept.elapsed.size(), kept.calendar.size()});
        for (std::size_t d = 0; d < common; ++d) {
            if (now[d] == kept.elapsed[d]) {
                unchanged.lineDates.emplace_back(i, d);
            }
        }
    }
    for (std::size_t i = 0; i < m_hatches.size(); ++i) {
        const KeptHatch& kept = m_hatches[i];
        if (listed.count(kept.hatch) != 0 && kept.hatch->GetStartDate() == kept.elapsedStart &&
            kept.hatch->GetEndDate() == kept.elapsedEnd) {
            unchanged.hatches.push_back(i);
        }
    }
    return unchanged;
}

// For line dates, index 0 goes to the line's own date and index d to point d-1; a point no longer
// present is skipped.
void DayCountingReturn::PutBack(const Unchanged& unchanged) const {
    for (const auto& [i, process] : unchanged.processes) {
        m_processes[i].calendar.PutInto(*process);
    }
    for (const std::size_t i : unchanged.events) {
        m_events[i].event->SetStartDate(m_events[i].calendar);
    }
    for (const auto& [i, d] : unchanged.lineDates) {
        const KeptLine& kept = m_lines[i];
        if (d == 0) {
            kept.line->SetDate(kept.calendar[0]);
        } else if (CShinPoint* point = kept.line->GetPoint(static_cast<int>(d) - 1)) {
            point->SetDate(kept.calendar[d]);
        }
    }
    for (const std::size_t i : unchanged.hatches) {
        m_hatches[i].hatch->SetStartDate(m_hatches[i].calendarStart);
        m_hatches[i].hatch->SetEndDate(m_hatches[i].calendarEnd);
    }
}

int DayCountingReturn::CountKeptOnly(const Unchanged& unchanged, const CCalendar& calendar) const {
    // The way back as it would run without the kept dates: the conversion's own counting.
    const DayCounting counting(DayCounting::Target::kCalendar,
                               m_holidayChoice == 0 ? &calendar : nullptr, m_calendarDate,
                               m_elapsedBase, m_backFactor);
    int count = 0;
    for (const auto& [i, process] : unchanged.processes) {
        const KeptProcess& kept = m_processes[i];
        CTime start;
        CTime end;
        // The process is counted from its offset to the elapsed base and its length, as the
        // conversion itself would count it.
        counting.DatesOf(kept.elapsed.start - m_elapsedBase, kept.elapsed.end - kept.elapsed.start,
                         process->CountsWorkingDays(), start, end);
        if (start != kept.calendar.start || end != kept.calendar.end) {
            ++count;
        }
    }
    for (const std::size_t i : unchanged.events) {
        if (counting.Convert(m_events[i].elapsed) != m_events[i].calendar) {
            ++count;
        }
    }
    // A line is counted once, not once per differing date, because FindUnchanged lists the dates
    // of one line together; undated entries (time 0) are skipped.
    const KeptLine* counted = nullptr;
    for (const auto& [i, d] : unchanged.lineDates) {
        const KeptLine& kept = m_lines[i];
        const bool dated = kept.elapsed[d].GetTime() != 0;
        if (&kept != counted && dated && counting.Convert(kept.elapsed[d]) != kept.calendar[d]) {
            counted = &kept;
            ++count;
        }
    }
    for (const std::size_t i : unchanged.hatches) {
        const KeptHatch& kept = m_hatches[i];
        CTime start;
        CTime end;
        counting.ConvertRange(kept.elapsedStart, kept.elapsedEnd, start, end);
        if (start != kept.calendarStart || end != kept.calendarEnd) {
            ++count;
        }
    }
    return count;
}

// Only with holiday choice 0 does the calendar count: true when the kept first or last working day
// falls on a holiday there.
bool DayCountingReturn::PeriodOnDayOff(const CCalendar& calendar) const {
    return m_holidayChoice == 0 &&
           (calendar.IsHoliday(m_workStart) != FALSE || calendar.IsHoliday(m_workEnd) != FALSE);
}

// True when the kept rows differ from the defaults of their date unit, or the holiday shade
// differs from the maximum mode for the unit and step.
bool DayCountingReturn::HasOwnDisplay() const {
    static_assert(std::tuple_size_v<decltype(m_display.rows)> == kDateRowMax);
    std::array<WORD, kDateRowMax> rows{};
    GetDefaultDateRows(0, m_display.dateUnit, rows);
    return rows != m_display.rows ||
           m_display.holidayShade != GetHolidayMaxMode(m_display.dateUnit, m_display.dateStep);
}

} // namespace tembra
