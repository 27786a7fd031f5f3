// The dates a chart that left calendar days in this session keeps for the way back. Elapsed days
// have no holidays, so a date on a day off (an event on a national holiday, a process starting on
// a Sunday, the period's last day) has no elapsed day of its own and the way back would put it on
// a working day. The change of the day counting (CDayCountingChange) records here, for every
// process, every event and the period, the calendar dates it had and the elapsed dates it was
// given; the way back with the same anchor and ratio gives the calendar dates back to every one
// whose elapsed dates were not changed in between. What was edited is converted as usual.
//
// Processes are found again by their serial numbers (an edit of their attributes replaces them by
// copies that keep them), events by address in the chart's lists; each is checked against its
// elapsed dates before use. Nothing here owns them. Held only in memory: the file does not keep
// it.
#pragma once

#include "platform/Time.h"

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tembra {

class CEvent;
class CKoutei;
class CSyokiSet;
struct DayConversion;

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

    // The conversion to elapsed days these dates came from: calendarDate stood for elapsedBase.
    DayCountingReturn(const DayConversion& conversion, const CTime& elapsedBase);

    // Before the dates move: what the object is in calendar days.
    void KeepProcess(CKoutei& process);
    void KeepEvent(CEvent& event);
    void KeepPeriod(const CSyokiSet& settings);
    // After the conversion: what each kept object became in elapsed days.
    void TakeElapsed(const CSyokiSet& settings);

    // Whether the way back undoes the conversion recorded: the same calendar date for the same
    // elapsed date, the same holiday choice, and the factor of the way back
    // (DayConversion::Factor of the other direction).
    bool IsWayBack(const CTime& calendarDate, const CTime& elapsedBase, int holidayChoice,
                   double factor) const;
    // The calendar period (first and last working day) to propose when the elapsed period is
    // still the one the conversion gave.
    bool PeriodFor(const CSyokiSet& elapsed, CTime& workStart, CTime& workEnd) const;

    // The processes of the chart and the events among listed whose elapsed dates are as the
    // conversion left them.
    struct Unchanged {
        std::vector<std::pair<std::size_t, CKoutei*>> processes; // kept entry, process now
        std::vector<std::size_t> events;
    };
    Unchanged FindUnchanged(const std::vector<CKoutei*>& processes,
                            const std::unordered_set<const void*>& listed) const;
    // Gives those their calendar dates back.
    void PutBack(const Unchanged& unchanged) const;

private:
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

    CTime m_calendarDate;
    CTime m_elapsedBase;
    int m_holidayChoice;
    double m_backFactor;
    std::vector<KeptProcess> m_processes;
    std::vector<KeptEvent> m_events;
    CTime m_workStart;
    CTime m_workEnd;
    CTime m_elapsedWorkStart;
    CTime m_elapsedWorkEnd;
};

} // namespace tembra
