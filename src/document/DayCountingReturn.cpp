#include "document/DayCountingReturn.h"

#include "document/ModeChangeRequests.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "model/SyokiSet.h"

#include <unordered_map>

namespace tembra {

namespace {

// What tells an edit in elapsed days: the dates, the spare days and the rows (the stored spans
// are brought up to date by moves of other processes too).
bool SamePlace(const DayCountingReturn::ProcessDates& a, const DayCountingReturn::ProcessDates& b) {
    return a.start == b.start && a.end == b.end && a.spare == b.spare && a.startRow == b.startRow &&
           a.endRow == b.endRow;
}

std::uint64_t NumberOf(const CKoutei& process) {
    const CObSeqNumber& number = process.GetSeqNumber();
    return (static_cast<std::uint64_t>(number.GetHigh()) << 32) | number.GetLow();
}

} // namespace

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

DayCountingReturn::DayCountingReturn(const DayConversion& conversion, const CTime& elapsedBase)
    : m_calendarDate(conversion.date), m_elapsedBase(elapsedBase),
      m_holidayChoice(conversion.holidayChoice), m_backFactor(conversion.Factor(false)) {}

void DayCountingReturn::KeepProcess(CKoutei& process) {
    m_processes.push_back({NumberOf(process), &process, ProcessDates::Of(process), {}});
}

void DayCountingReturn::KeepEvent(CEvent& event) {
    m_events.push_back({&event, event.GetStartDate(), {}, event.GetStartRow()});
}

void DayCountingReturn::KeepPeriod(const CSyokiSet& settings) {
    m_workStart = settings.GetWorkStartDate();
    m_workEnd = settings.GetWorkEndDate();
}

void DayCountingReturn::TakeElapsed(const CSyokiSet& settings) {
    for (KeptProcess& kept : m_processes) {
        kept.elapsed = ProcessDates::Of(*kept.process);
    }
    for (KeptEvent& kept : m_events) {
        kept.elapsed = kept.event->GetStartDate();
    }
    m_elapsedWorkStart = settings.GetWorkStartDate();
    m_elapsedWorkEnd = settings.GetWorkEndDate();
}

bool DayCountingReturn::IsWayBack(const CTime& calendarDate, const CTime& elapsedBase,
                                  int holidayChoice, double factor) const {
    return calendarDate == m_calendarDate && elapsedBase == m_elapsedBase &&
           holidayChoice == m_holidayChoice && factor == m_backFactor;
}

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

DayCountingReturn::Unchanged
DayCountingReturn::FindUnchanged(const std::vector<CKoutei*>& processes,
                                 const std::unordered_set<const void*>& listed) const {
    Unchanged unchanged;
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
    for (std::size_t i = 0; i < m_events.size(); ++i) {
        const KeptEvent& kept = m_events[i];
        if (listed.count(kept.event) != 0 && kept.event->GetStartDate() == kept.elapsed &&
            kept.event->GetStartRow() == kept.row) {
            unchanged.events.push_back(i);
        }
    }
    return unchanged;
}

void DayCountingReturn::PutBack(const Unchanged& unchanged) const {
    for (const auto& [i, process] : unchanged.processes) {
        m_processes[i].calendar.PutInto(*process);
    }
    for (const std::size_t i : unchanged.events) {
        m_events[i].event->SetStartDate(m_events[i].calendar);
    }
}

} // namespace tembra
