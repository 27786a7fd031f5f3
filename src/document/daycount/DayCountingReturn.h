// The dates a chart that left calendar days in this session keeps for the way back. Elapsed days
// have no holidays, so a date on a day off (an event on a national holiday, a process starting on
// a Sunday, a fill over Golden Week, the period's last day) has no elapsed day of its own and the
// way back would put it on a working day. The change of the day counting (CDayCountingChange)
// records here, for every process, event, progress line, fill and the period, the calendar dates
// it had and the elapsed dates it was given; the way back with the same anchor and ratio gives the
// calendar dates back to every one whose elapsed dates were not changed in between. What was
// edited is converted as usual.
//
// The display choices of the settings record are kept the same way: the date rows and the holiday
// shading that elapsed days cannot show, and the date and rule intervals, which come back unless
// they were changed in elapsed days; so are the irregular periods, which elapsed days have none
// of. The conversion itself is kept too: the way back proposes its inverse (WayBack), the one
// way that gives the chart back.
//
// Processes are found again by their serial numbers (an edit of their attributes replaces them by
// copies that keep them), the other objects by address in the chart's lists; each is checked
// against its elapsed dates before use. Nothing here owns them. The chart's file does not keep it:
// a save is asked about first (LossyWrite.h), and the program's own copies of the chart (the
// recovery data of the auto-save, the copy a save is checked on) carry it beside the file form
// (Store, Load).
#pragma once

#include "document/requests/ModeChangeRequests.h"
#include "model/Hensoku.h"
#include "platform/Time.h"
#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tembra {

class CArchive;
class CCalendar;
class CChartObjects;
class CEvent;
class CKoutei;
class CKtkmHatch;
class CShincyoku;
class DayCounting;
class CSyokiSet;

class DayCountingReturn {
public:
    // A process's dates and stored spans.
    struct ProcessDates {
        CTime start;
        CTime end;
        CTimeSpan spare;
        CTimeSpan startOffset;
        CTimeSpan duration;
        int startRow = 0;
        int endRow = 0;

        static ProcessDates Of(const CKoutei& process);
        void PutInto(CKoutei& process) const;
        bool operator==(const ProcessDates&) const = default;
    };

    // What the settings record shows of the dates: the holiday shading, the units and steps of
    // the date labels and the ruled lines, the kinds of the date rows.
    struct DisplayChoices {
        short holidayShade = 0;
        WORD dateUnit = 0;
        WORD dateStep = 0;
        WORD keisenUnit = 0;
        WORD keisenStep = 0;
        std::array<WORD, 4> rows{};

        static DisplayChoices Of(const CSyokiSet& settings);
        bool SameIntervals(const DisplayChoices& other) const;
        bool operator==(const DisplayChoices&) const = default;
        // What the way back to a counting proposes: the choices the chart had when it left it
        // (left), with the intervals chosen since in the other counting where they were changed
        // there (now differs from what the chart arrived with).
        static DisplayChoices WayBack(const DisplayChoices& left, const DisplayChoices& arrived,
                                      const DisplayChoices& now);
        // The form the program's own copies of the chart keep them in. A stream that breaks off
        // throws.
        void Store(CArchive& ar) const;
        static DisplayChoices Load(CArchive& ar);
    };

    // The conversion to elapsed days these dates came from: calendarDate stood for elapsedBase.
    DayCountingReturn(const DayConversion& conversion, const CTime& elapsedBase);
    // The elapsed date calendarDate stood for, once the elapsed settings give their base.
    void AnchorElapsed(const CTime& elapsedBase) { m_elapsedBase = elapsedBase; }

    // ---- The program's own copies of the chart --------------------------------------------------
    // What is kept, for a copy of the chart read back from the chart's own form in any version:
    // each object named so that the copy finds it again (a process by its number, an event by its
    // date, row, layer and text, a progress line and a fill by their places in their lists).
    // Objects no longer in chart's lists are left out.
    void Store(CArchive& ar, const CChartObjects& chart) const;
    // What Store wrote, its objects found in chart (the copy); what the copy does not hold is left
    // out. A stream that breaks off throws.
    static std::shared_ptr<DayCountingReturn> Load(CArchive& ar, CChartObjects& chart);

    // Before the dates move: what the object is in calendar days.
    void KeepProcess(CKoutei& process);
    void KeepEvent(CEvent& event);
    void KeepLine(CShincyoku& line);
    void KeepHatch(CKtkmHatch& hatch);
    void KeepPeriod(const CSyokiSet& settings);
    // After the conversion: what each kept object became in elapsed days.
    void TakeElapsed(const CSyokiSet& settings);

    // Whether the way back undoes the conversion recorded: the same calendar date for the same
    // elapsed date, the same holiday choice, and the factor of the way back
    // (DayConversion::Factor of the other direction).
    bool IsWayBack(const CTime& calendarDate, const CTime& elapsedBase, int holidayChoice,
                   double factor) const;
    // The conversion that undoes the recorded one, its elapsed day counted from nobeBase (the
    // chart's elapsed-day base date now): the calendar date the chart left from, the elapsed day
    // it went to, the holiday choice and the inverse ratio. What the way back proposes.
    DayConversion WayBack(const CTime& nobeBase) const;
    // The way back to propose to a chart in elapsed days that keeps none of this (one read from
    // its file): what the settings its conversion wrote give back. That conversion kept the work
    // start and counted the preparation period (the days before day 1) in working days of the
    // calendar the chart left, so day 1 stands for the calendar date that many working days after
    // the work start: the working day reached, as every day of the days off before it stands for
    // it too. With no preparation day 1 is the work start itself. Holidays counted, 1 : 1, day 1.
    // calendar: the one the chart goes back to (CDayCountingConversion::CopyReturnCalendar).
    static DayConversion WayBackOf(const CSyokiSet& elapsed, const CCalendar& calendar);
    // The calendar period (first and last working day) to propose when the elapsed period is
    // still the one the conversion gave.
    bool PeriodFor(const CSyokiSet& elapsed, CTime& workStart, CTime& workEnd) const;
    // The display choices to propose for the way back from the elapsed settings: the date rows
    // and the holiday shading the chart had, its intervals unless they were changed since.
    DisplayChoices DisplayFor(const CSyokiSet& elapsed) const;
    // The irregular periods the chart had: elapsed days have none, and the way back gives them
    // back as they were.
    const CHensoku& Periods() const { return m_periods; }
    // The same for a way back other than WayBack: each range of days (its last day included) goes
    // where a fill of those days goes, to the elapsed days the conversion recorded gave them and
    // back by the way given (back); left: the calendar the chart left, whose holidays that
    // conversion counted as its holiday choice said. Periods of the whole range and of hours
    // stay as they were.
    CHensoku PeriodsBy(const CCalendar& left, const DayCounting& back) const;

    // The objects of the chart among those listed whose elapsed dates are as the conversion left
    // them: a progress line date by date, a fill whole.
    struct Unchanged {
        std::vector<std::pair<std::size_t, CKoutei*>> processes; // kept entry, process now
        std::vector<std::size_t> events;
        std::vector<std::pair<std::size_t, std::size_t>> lineDates; // kept line, date index
        std::vector<std::size_t> hatches;
    };
    Unchanged FindUnchanged(const std::vector<CKoutei*>& processes,
                            const std::unordered_set<const void*>& listed) const;
    // Gives those their calendar dates back.
    void PutBack(const Unchanged& unchanged) const;

private:
    DayCountingReturn() = default;

    struct KeptProcess {
        std::uint64_t number;
        CKoutei* process;
        ProcessDates calendar;
        ProcessDates elapsed;
    };
    struct KeptEvent {
        CEvent* event;
        CTime calendar;
        CTime elapsed;
        int row = 0;
    };
    // A progress line's date, then its points' dates by row (0 where a row has no point or its
    // point no date of its own).
    struct KeptLine {
        CShincyoku* line;
        std::vector<CTime> calendar;
        std::vector<CTime> elapsed;
    };
    struct KeptHatch {
        CKtkmHatch* hatch;
        CTime calendarStart;
        CTime calendarEnd;
        CTime elapsedStart;
        CTime elapsedEnd;
    };

    static std::vector<CTime> LineDates(const CShincyoku& line);

    CTime m_calendarDate;
    CTime m_elapsedBase;
    int m_holidayChoice = 0;
    double m_backFactor = 1.0;
    std::vector<KeptProcess> m_processes;
    std::vector<KeptEvent> m_events;
    std::vector<KeptLine> m_lines;
    std::vector<KeptHatch> m_hatches;
    CTime m_workStart;
    CTime m_workEnd;
    CTime m_elapsedWorkStart;
    CTime m_elapsedWorkEnd;
    DisplayChoices m_display;
    DisplayChoices m_elapsedDisplay;
    CHensoku m_periods;
};

} // namespace tembra
