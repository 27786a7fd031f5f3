/*
 * Records, for one conversion of a chart from calendar days to elapsed days, the calendar dates
 * and elapsed dates of its processes, events, progress lines, fills, work period, display choices
 * and irregular periods, and gives the calendar dates back on the way back. The conversion calls
 * the Keep functions before dates move and TakeElapsed after, filling the calendar and elapsed
 * halves of each kept entry. Before converting back, FindUnchanged compares each object with its
 * elapsed half, and PutBack writes the calendar half into those that still match. WayBack,
 * WayBackOf, PeriodFor, DisplayFor and PeriodsBy build what the way back proposes. Store and Load
 * write and read all kept state, naming objects so that a copy of the chart finds them again.
 */
#include "document/daycount/DayCountingReturn.h"

#include "document/daycount/DayCounting.h"
#include "document/requests/ModeChangeRequests.h"
#include "document/state/ChartObjects.h"
#include "model/Calendar.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "model/KtkmHatch.h"
#include "model/RecordCast.h"
#include "model/Shincyoku.h"
#include "model/SyokiSet.h"
#include "model/Utility.h"
#include "platform/Archive.h"
#include "platform/Exception.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace tembra {

namespace {

// What tells an edit in elapsed days: the dates, the spare days and the rows (the stored spans
// are brought up to date by moves of other processes too).
bool SamePlace(const DayCountingReturn::ProcessDates& a, const DayCountingReturn::ProcessDates& b) {
    return a.start == b.start && a.end == b.end && a.spare == b.spare && a.startRow == b.startRow &&
           a.endRow == b.endRow;
}

// The parts of a conversion's ratio, as its dialogs take them.
constexpr int kMinRatio = 1;
constexpr int kMaxRatio = 100;

// Joins the two halves of the serial number into one key, high half first: high 1 and low 5 give
// 4294967301. Store splits it the same way, and Load rebuilds it.
std::uint64_t NumberOf(const CKoutei& process) {
    const CObSeqNumber& number = process.GetSeqNumber();
    return (static_cast<std::uint64_t>(number.GetHigh()) << 32) | number.GetLow();
}

} // namespace

// The braces follow the field order of ProcessDates: start, end, spare, startOffset, duration,
// startRow, endRow.
DayCountingReturn::ProcessDates DayCountingReturn::ProcessDates::Of(const CKoutei& process) {
    return {process.GetStartTime(),   process.GetEndTime(),  process.GetSpareDays(),
            process.GetStartOffset(), process.GetDuration(), process.GetStartRow(),
            process.GetEndRow()};
}

// Writes back the dates and stored spans only; the rows stay as the process has them now.
void DayCountingReturn::ProcessDates::PutInto(CKoutei& process) const {
    process.SetStartDate(start);
    process.SetEndDate(end);
    process.SetSpareDays(spare);
    process.SetStartOffset(startOffset);
    process.SetDuration(duration);
}

// The date step comes from GetOption2, and each of the four date rows from its own index.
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

// Compares only the units and steps of date labels and ruled lines; holiday shading and row kinds
// are left out.
bool DayCountingReturn::DisplayChoices::SameIntervals(const DisplayChoices& other) const {
    return dateUnit == other.dateUnit && dateStep == other.dateStep &&
           keisenUnit == other.keisenUnit && keisenStep == other.keisenStep;
}

// Keeps the factor of the inverse direction (Factor(false)), which IsWayBack compares exactly and
// WayBack turns back into a ratio.
DayCountingReturn::DayCountingReturn(const DayConversion& conversion, const CTime& elapsedBase)
    : m_calendarDate(conversion.date), m_elapsedBase(elapsedBase),
      m_holidayChoice(conversion.holidayChoice), m_backFactor(conversion.Factor(false)) {}

// Index 0 is the line's own date and index r + 1 is row r's point, so the vector has one more
// entry than rows. A row without a point gives a default CTime, which keeps later rows at their
// indices.
std::vector<CTime> DayCountingReturn::LineDates(const CShincyoku& line) {
    std::vector<CTime> dates{line.GetDate()};
    for (int row = 0; row < line.GetPointCount(); ++row) {
        const CShinPoint* point = line.GetPoint(row);
        dates.push_back(point != nullptr ? point->GetDate() : CTime());
    }
    return dates;
}

// The elapsed half stays empty until TakeElapsed fills it; the number is taken now so the process
// can be found again after a copy replaces it.
void DayCountingReturn::KeepProcess(CKoutei& process) {
    m_processes.push_back({NumberOf(process), &process, ProcessDates::Of(process), {}});
}

// The row is kept once; FindUnchanged needs it to equal the row the event has later.
void DayCountingReturn::KeepEvent(CEvent& event) {
    m_events.push_back({&event, event.GetStartDate(), {}, event.GetStartRow()});
}

void DayCountingReturn::KeepLine(CShincyoku& line) {
    m_lines.push_back({&line, LineDates(line), {}});
}

void DayCountingReturn::KeepHatch(CKtkmHatch& hatch) {
    m_hatches.push_back({&hatch, hatch.GetStartDate(), hatch.GetEndDate(), {}, {}});
}

// The irregular periods are copied by value, so later edits of the settings do not reach them.
void DayCountingReturn::KeepPeriod(const CSyokiSet& settings) {
    m_workStart = settings.GetWorkStartDate();
    m_workEnd = settings.GetWorkEndDate();
    m_display = DisplayChoices::Of(settings);
    m_periods = *settings.GetHensoku();
}

// Reads through the same pointers the Keep calls stored, so every kept object must still exist;
// called once the conversion has moved all dates.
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

// The factor is compared exactly, so a factor that differs only by rounding does not count as the
// way back.
bool DayCountingReturn::IsWayBack(const CTime& calendarDate, const CTime& elapsedBase,
                                  int holidayChoice, double factor) const {
    return calendarDate == m_calendarDate && elapsedBase == m_elapsedBase &&
           holidayChoice == m_holidayChoice && factor == m_backFactor;
}

DayConversion DayCountingReturn::WayBack(const CTime& nobeBase) const {
    DayConversion back;
    back.date = m_calendarDate;
    back.holidayChoice = m_holidayChoice;
    // Whole days from the base date now to the elapsed day the conversion went to; an hour a
    // clock change took or gave between them is no day.
    const double days = static_cast<double>((m_elapsedBase - nobeBase).GetTimeSpan()) / kDaySeconds;
    back.offset = CTimeSpan(static_cast<std::int64_t>(std::llround(days)), 0, 0, 0);
    // The ratio in its smallest terms that gives the kept factor (the factor of a way back is
    // elapsed : calendar); a factor no ratio gives leaves 1 : 1, which the way back then is not.
    const double factor = std::fabs(m_backFactor);
    // Takes the first elapsed part whose product with the factor is a whole number within range.
    // For factor 1.5, elapsed 1 gives calendar 2 (2/1 is not 1.5), and elapsed 2 gives calendar 3,
    // exactly 1.5, so the ratio is 3 : 2.
    for (int elapsed = kMinRatio; elapsed <= kMaxRatio; ++elapsed) {
        const int calendar = static_cast<int>(std::lround(factor * elapsed));
        if (calendar >= kMinRatio && calendar <= kMaxRatio &&
            static_cast<double>(calendar) / elapsed == factor) {
            back.calendarRatio = calendar;
            back.elapsedRatio = elapsed;
            break;
        }
    }
    // Unequal parts are rounded exactly when the factor is positive; equal parts round nothing.
    back.round = m_backFactor > 0 || back.calendarRatio == back.elapsedRatio;
    return back;
}

// Only the date is set; the ratio, holiday choice and offset keep DayConversion's defaults.
DayConversion DayCountingReturn::WayBackOf(const CSyokiSet& elapsed, const CCalendar& calendar) {
    const CTime workStart = elapsed.GetWorkStartDate();
    const CTimeSpan preparation = elapsed.GetNobeOffset();
    CTime dayOne = elapsed.GetNobeBaseDate();
    // A preparation of zero or less keeps the stored base date of elapsed day 1.
    if (preparation > CTimeSpan()) {
        // Both ends are clamped to the supported range before holidays are skipped forward, and
        // the result is clamped again, so the date never leaves that range.
        const CTime reached = workStart + calendar.AddWorkTime(workStart, preparation);
        dayOne = CTime(calendar.SkipHolidays(
            std::clamp(reached, GetMinDate(), GetMaxDate()).GetTime(), GetMaxDate().GetTime()));
    }
    DayConversion back;
    back.date = std::clamp(dayOne, GetMinDate(), GetMaxDate());
    return back;
}

// Works on a copy, so m_periods stays as kept. Each day range goes calendar to elapsed by the
// recorded conversion, then elapsed to calendar by back. The left calendar's holidays take part
// only when the holiday choice is 0.
CHensoku DayCountingReturn::PeriodsBy(const CCalendar& left, const DayCounting& back) const {
    CHensoku periods = m_periods;
    // The conversion recorded, from its own anchor: WayBack gives its ratio as whole parts.
    const DayConversion there = WayBack(m_elapsedBase);
    const DayCounting toElapsed(DayCounting::Target::kElapsed,
                                m_holidayChoice == 0 ? &left : nullptr, m_calendarDate,
                                m_elapsedBase, there.Factor(true));
    const CTimeSpan oneDay(1, 0, 0, 0);
    for (const std::unique_ptr<CHensokuData>& period : periods.GetDayList()) {
        // Entries of range kind 0 and empty slots are left as they are. Only the day list is
        // walked, so hour periods keep their values.
        if (period == nullptr || period->GetRangeKind() == 0) {
            continue;
        }
        CTime elapsedStart;
        CTime elapsedEnd;
        // The last day is made exclusive by adding a day. A period from the 1st to the 3rd goes in
        // as [1st, 4th).
        toElapsed.ConvertRange(CTime(period->GetStart()), CTime(period->GetEnd()) + oneDay,
                               elapsedStart, elapsedEnd);
        CTime start;
        CTime end;
        back.ConvertRange(elapsedStart, elapsedEnd, start, end);
        // The range keeps a day at the least (as a fill does).
        const CTime last = end - oneDay > start ? end - oneDay : start;
        period->SetDayPeriod(period->GetRangeKind(), start.GetTime(), last.GetTime(),
                             period->GetDayClass(), period->GetWeekdays(), period->GetDateColumn(),
                             period->GetRuledLine(), period->GetNumerator(),
                             period->GetDenominator());
    }
    return periods;
}

// If the elapsed work period was changed since the conversion, returns false and leaves both
// outputs untouched.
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

// For example, if the chart left with date step 1 and arrived with step 7, and the step is still
// 7, the kept step 1 returns. If it was changed to 14 in elapsed days, 14 stays. All four interval
// values go together.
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

// Processes come from the given vector and are matched by number, not by address; other objects
// count only while their address is in listed, so no pointer is followed otherwise.
DayCountingReturn::Unchanged
DayCountingReturn::FindUnchanged(const std::vector<CKoutei*>& processes,
                                 const std::unordered_set<const void*>& listed) const {
    Unchanged unchanged;
    std::unordered_map<std::uint64_t, std::size_t> kept;
    kept.reserve(m_processes.size());
    for (std::size_t i = 0; i < m_processes.size(); ++i) {
        // emplace keeps the first entry for a number, so a repeated number maps to its earliest
        // kept entry.
        kept.emplace(m_processes[i].number, i);
    }
    for (CKoutei* process : processes) {
        const auto it = kept.find(NumberOf(*process));
        if (it != kept.end() &&
            SamePlace(ProcessDates::Of(*process), m_processes[it->second].elapsed)) {
            unchanged.processes.emplace_back(it->second, process);
        }
    }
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
        const std::vector<CTime> now = LineDates(*kept.line);
        // Dates beyond the shortest of the three vectors are never compared, so rows added or
        // removed at the end are skipped.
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

// Takes the indices a FindUnchanged call on this same object returned. It is const toward the kept
// entries but writes into the chart's objects.
void DayCountingReturn::PutBack(const Unchanged& unchanged) const {
    for (const auto& [i, process] : unchanged.processes) {
        m_processes[i].calendar.PutInto(*process);
    }
    for (const std::size_t i : unchanged.events) {
        m_events[i].event->SetStartDate(m_events[i].calendar);
    }
    for (const auto& [i, d] : unchanged.lineDates) {
        const KeptLine& kept = m_lines[i];
        // Index 0 is the line's own date. Index d is the point of row d - 1, and a row that has no
        // point now is skipped.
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

// ---- The program's own copies of the chart ------------------------------------------------------

namespace {

// The kept form's own mark and version, ahead of what it holds.
constexpr DWORD kStoreMark = 0x52444354; // "TCDR"
// Version 1 held no irregular periods.
constexpr WORD kStoreVersion = 2;
constexpr WORD kStoreVersionWithoutPeriods = 1;

// Rows are written as LONG; GetDates reads the fields in this same order.
void PutDates(CArchive& ar, const DayCountingReturn::ProcessDates& dates) {
    ar << dates.start << dates.end << dates.spare << dates.startOffset << dates.duration
       << static_cast<LONG>(dates.startRow) << static_cast<LONG>(dates.endRow);
}

DayCountingReturn::ProcessDates GetDates(CArchive& ar) {
    DayCountingReturn::ProcessDates dates;
    LONG startRow = 0;
    LONG endRow = 0;
    ar >> dates.start >> dates.end >> dates.spare >> dates.startOffset >> dates.duration >>
        startRow >> endRow;
    dates.startRow = startRow;
    dates.endRow = endRow;
    return dates;
}

void PutTimes(CArchive& ar, const std::vector<CTime>& times) {
    ar << static_cast<DWORD>(times.size());
    for (const CTime& time : times) {
        ar << time;
    }
}

// A count the stream gives, refused when more than the chart could hold.
DWORD GetCount(CArchive& ar, std::size_t most) {
    DWORD count = 0;
    ar >> count;
    if (count > most) {
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    }
    return count;
}

std::vector<CTime> GetTimes(CArchive& ar) {
    // A line's reference date and one date for each of its rows.
    std::vector<CTime> times(GetCount(ar, static_cast<std::size_t>(CShincyoku::kMaxRow) + 2));
    for (CTime& time : times) {
        ar >> time;
    }
    return times;
}

// Irregular periods, each by its own fields (the stream's objects are the chart's: a period of
// its own is no object of it). The day list, then the hour list.
constexpr std::size_t kMostPeriods = 4096;

// Writes precedence, mode, then the day list and the hour list, each as a count followed by its
// entries. Each entry is serialized from a copy, so the kept list is never passed to Serialize.
void PutPeriods(CArchive& ar, const CHensoku& periods) {
    ar << static_cast<LONG>(periods.GetPrecedence()) << static_cast<LONG>(periods.m_mode);
    for (const auto* list : {&periods.GetDayList(), &periods.GetHourList()}) {
        ar << static_cast<DWORD>(list->size());
        for (const auto& period : *list) {
            CHensokuData copy(*period);
            copy.Serialize(ar);
        }
    }
}

// Reads into a fresh CHensoku and assigns only at the end, so a stream that throws partway leaves
// periods as they were. Hour mode is set before each list so the entries follow the order
// PutPeriods wrote.
void GetPeriods(CArchive& ar, CHensoku& periods) {
    LONG precedence = 0;
    LONG mode = 0;
    ar >> precedence >> mode;
    CHensoku read;
    read.SetPrecedence(precedence);
    for (const BOOL hours : {FALSE, TRUE}) {
        read.SetHourMode(hours);
        const DWORD count = GetCount(ar, kMostPeriods);
        for (DWORD i = 0; i < count; ++i) {
            auto period = std::make_unique<CHensokuData>();
            period->Serialize(ar);
            read.AddData(std::move(period));
        }
    }
    // Any nonzero mode read is stored as 1.
    read.m_mode = mode != 0 ? 1 : 0;
    periods = read;
}

// The index of each address in this vector is the place Store writes and Load looks up.
template <class List> std::vector<const void*> Places(const List& list) {
    std::vector<const void*> places;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        places.push_back(list.GetNext(pos));
    }
    return places;
}

// Returns places.size() for an object not in the list, which callers treat as absent; the search
// is linear.
std::size_t PlaceOf(const std::vector<const void*>& places, const void* object) {
    const auto it = std::find(places.begin(), places.end(), object);
    return it == places.end() ? places.size() : static_cast<std::size_t>(it - places.begin());
}

} // namespace

// Load reads the five values and the four rows in this same order.
void DayCountingReturn::DisplayChoices::Store(CArchive& ar) const {
    ar << holidayShade << dateUnit << dateStep << keisenUnit << keisenStep;
    for (const WORD row : rows) {
        ar << row;
    }
}

DayCountingReturn::DisplayChoices DayCountingReturn::DisplayChoices::Load(CArchive& ar) {
    DisplayChoices display;
    ar >> display.holidayShade >> display.dateUnit >> display.dateStep >> display.keisenUnit >>
        display.keisenStep;
    for (WORD& row : display.rows) {
        ar >> row;
    }
    return display;
}

// Writes, in order: mark and version, the conversion, processes, events, lines, hatches, the two
// work periods, the two display choices and the periods. Load depends on this order.
void DayCountingReturn::Store(CArchive& ar, const CChartObjects& chart) const {
    ar << kStoreMark << kStoreVersion;
    ar << m_calendarDate << m_elapsedBase << static_cast<LONG>(m_holidayChoice) << m_backFactor;
    // Only what the chart's lists still hold is named: the processes by their numbers, the
    // events as they are now.
    std::unordered_set<const void*> listed;
    std::unordered_set<std::uint64_t> numbers;
    // Both the object list and the selection list are scanned, so selected objects are named too.
    for (const auto* list : {&chart.GetObjList(), &chart.GetSelList()}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            CDataHeader* object = list->GetNext(pos);
            listed.insert(object);
            if (const CKoutei* process = AsKoutei(object)) {
                numbers.insert(NumberOf(*process));
            }
        }
    }
    std::vector<const KeptProcess*> processes;
    for (const KeptProcess& kept : m_processes) {
        if (numbers.count(kept.number) != 0) {
            processes.push_back(&kept);
        }
    }
    ar << static_cast<DWORD>(processes.size());
    for (const KeptProcess* kept : processes) {
        // The number is written high half first; Load joins the halves in the same order.
        ar << static_cast<DWORD>(kept->number >> 32) << static_cast<DWORD>(kept->number);
        PutDates(ar, kept->calendar);
        PutDates(ar, kept->elapsed);
    }
    std::vector<const KeptEvent*> events;
    for (const KeptEvent& kept : m_events) {
        if (listed.count(kept.event) != 0) {
            events.push_back(&kept);
        }
    }
    ar << static_cast<DWORD>(events.size());
    for (const KeptEvent* kept : events) {
        const CEvent& event = *kept->event;
        // The event is named by its current date, row, layer and text, and Load searches the copy
        // by these four. The kept calendar date, elapsed date and row follow.
        ar << event.GetStartDate() << static_cast<LONG>(event.GetStartRow())
           << static_cast<LONG>(event.GetLayer()) << event.GetText();
        ar << kept->calendar << kept->elapsed << static_cast<LONG>(kept->row);
    }
    const std::vector<const void*> lines = Places(chart.GetShincyokuList());
    std::vector<std::pair<std::size_t, const KeptLine*>> placedLines;
    for (const KeptLine& kept : m_lines) {
        // A line no longer in the chart's list is left out; one still there is written with its
        // place.
        if (const std::size_t at = PlaceOf(lines, kept.line); at < lines.size()) {
            placedLines.emplace_back(at, &kept);
        }
    }
    ar << static_cast<DWORD>(placedLines.size());
    for (const auto& [at, kept] : placedLines) {
        ar << static_cast<DWORD>(at);
        PutTimes(ar, kept->calendar);
        PutTimes(ar, kept->elapsed);
    }
    const std::vector<const void*> hatches = Places(chart.GetHatchList());
    std::vector<std::pair<std::size_t, const KeptHatch*>> placedHatches;
    for (const KeptHatch& kept : m_hatches) {
        if (const std::size_t at = PlaceOf(hatches, kept.hatch); at < hatches.size()) {
            placedHatches.emplace_back(at, &kept);
        }
    }
    ar << static_cast<DWORD>(placedHatches.size());
    for (const auto& [at, kept] : placedHatches) {
        ar << static_cast<DWORD>(at) << kept->calendarStart << kept->calendarEnd
           << kept->elapsedStart << kept->elapsedEnd;
    }
    ar << m_workStart << m_workEnd << m_elapsedWorkStart << m_elapsedWorkEnd;
    m_display.Store(ar);
    m_elapsedDisplay.Store(ar);
    PutPeriods(ar, m_periods);
}

// Version 1 streams are accepted and leave m_periods default-constructed, since they hold no
// periods.
std::shared_ptr<DayCountingReturn> DayCountingReturn::Load(CArchive& ar, CChartObjects& chart) {
    DWORD mark = 0;
    WORD version = 0;
    ar >> mark >> version;
    if (mark != kStoreMark ||
        (version != kStoreVersion && version != kStoreVersionWithoutPeriods)) {
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName, version);
    }
    // No object has more than one entry: every count is bounded by the chart's own.
    const auto countOf = [](const auto& list) { return static_cast<std::size_t>(list.GetCount()); };
    std::shared_ptr<DayCountingReturn> kept(new DayCountingReturn());
    LONG holidayChoice = 0;
    ar >> kept->m_calendarDate >> kept->m_elapsedBase >> holidayChoice >> kept->m_backFactor;
    kept->m_holidayChoice = holidayChoice;
    // The number of processes cannot exceed the objects in both lists together.
    const DWORD processes = GetCount(ar, countOf(chart.GetObjList()) + countOf(chart.GetSelList()));
    for (DWORD i = 0; i < processes; ++i) {
        DWORD high = 0;
        DWORD low = 0;
        ar >> high >> low;
        // The pointer stays null. FindUnchanged and PutBack reach processes through their numbers
        // and the pointers passed to them.
        KeptProcess process{(static_cast<std::uint64_t>(high) << 32) | low, nullptr, {}, {}};
        process.calendar = GetDates(ar);
        process.elapsed = GetDates(ar);
        kept->m_processes.push_back(process);
    }
    // Each event goes to the first of the chart's events so named that no entry took yet.
    std::vector<CEvent*> free;
    for (auto* list : {&chart.GetObjList(), &chart.GetSelList()}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            if (CEvent* event = AsEvent(list->GetNext(pos))) {
                free.push_back(event);
            }
        }
    }
    const DWORD events = GetCount(ar, free.size());
    for (DWORD i = 0; i < events; ++i) {
        CTime date;
        LONG row = 0;
        LONG layer = 0;
        std::string text;
        KeptEvent entry{nullptr, {}, {}, 0};
        LONG keptRow = 0;
        ar >> date >> row >> layer >> text >> entry.calendar >> entry.elapsed >> keptRow;
        entry.row = keptRow;
        // Only events not yet taken are searched; a null slot marks one an earlier entry took.
        const auto it = std::find_if(free.begin(), free.end(), [&](const CEvent* event) {
            return event != nullptr && event->GetStartDate() == date &&
                   event->GetStartRow() == row && event->GetLayer() == layer &&
                   event->GetText() == text;
        });
        // An entry with no matching event has been read in full and is dropped, so the stream
        // stays aligned.
        if (it != free.end()) {
            entry.event = *it;
            *it = nullptr;
            kept->m_events.push_back(entry);
        }
    }
    std::vector<CShincyoku*> lines;
    for (POSITION pos = chart.GetShincyokuList().GetHeadPosition(); pos != nullptr;) {
        lines.push_back(AsShincyoku(chart.GetShincyokuList().GetNext(pos)));
    }
    const DWORD lineCount = GetCount(ar, lines.size());
    for (DWORD i = 0; i < lineCount; ++i) {
        DWORD at = 0;
        ar >> at;
        // The braced list is evaluated left to right, so the calendar dates are read before the
        // elapsed ones, matching Store. An out-of-range place gives null, and the entry is read
        // but dropped.
        KeptLine entry{at < lines.size() ? lines[at] : nullptr, GetTimes(ar), {}};
        entry.elapsed = GetTimes(ar);
        if (entry.line != nullptr) {
            kept->m_lines.push_back(std::move(entry));
        }
    }
    std::vector<CKtkmHatch*> hatches;
    for (POSITION pos = chart.GetHatchList().GetHeadPosition(); pos != nullptr;) {
        hatches.push_back(chart.GetHatchList().GetNext(pos));
    }
    // A copy read from a version that holds no fills has none of those named: their entries are
    // read and left out. Where the copy holds fills, it holds every one the chart had.
    const DWORD hatchCount =
        GetCount(ar, hatches.empty() ? std::numeric_limits<DWORD>::max() : hatches.size());
    for (DWORD i = 0; i < hatchCount; ++i) {
        DWORD at = 0;
        KeptHatch entry{nullptr, {}, {}, {}, {}};
        ar >> at >> entry.calendarStart >> entry.calendarEnd >> entry.elapsedStart >>
            entry.elapsedEnd;
        // A fill entry whose place the copy lacks is read in full and not kept.
        if (at < hatches.size()) {
            entry.hatch = hatches[at];
            kept->m_hatches.push_back(entry);
        }
    }
    ar >> kept->m_workStart >> kept->m_workEnd >> kept->m_elapsedWorkStart >>
        kept->m_elapsedWorkEnd;
    kept->m_display = DisplayChoices::Load(ar);
    kept->m_elapsedDisplay = DisplayChoices::Load(ar);
    // Only version 2 has periods after the display choices.
    if (version != kStoreVersionWithoutPeriods) {
        GetPeriods(ar, kept->m_periods);
    }
    return kept;
}

} // namespace tembra
