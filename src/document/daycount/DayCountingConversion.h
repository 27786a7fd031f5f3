// The conversion of a chart to the other day counting, over the document's parts: every process,
// event, progress line and date-range hatching of every layer is re-dated, the chains of a chart
// of both kinds of processes are repaired, and the calendar is cleared (kept for the way back) or
// given back, every step recorded for undo.
//
// Its own state is what a chart that left calendar days in this session keeps for the way back:
// the calendar it had and the dates of its objects; and what one that left elapsed days keeps:
// the display choices it had there.
#pragma once

#include "document/daycount/DayCountingReturn.h"
#include "model/Calendar.h"
#include "platform/Time.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tembra {

class CArchive;
class CChartNotifier;
class CChartObjects;
class CChartSelection;
class CChartUndo;
class CDocumentSeams;
class CKoutei;
class CSyokiSet;
class DayCounting;
class KouteiChainOrder;
struct DayConversion;

class CDayCountingConversion {
public:
    // The seams are the document's; the processes' document interface is asked for only while
    // a conversion runs.
    CDayCountingConversion(CChartObjects& objects, CChartSelection& selection, CChartUndo& undo,
                           CChartNotifier& notifier, CCalendar& calendar, CSyokiSet& settings,
                           CDocumentSeams& seams)
        : m_objects(objects), m_selection(selection), m_undo(undo), m_notifier(notifier),
          m_calendar(calendar), m_settings(settings), m_seams(seams) {}
    CDayCountingConversion(const CDayCountingConversion&) = delete;
    CDayCountingConversion& operator=(const CDayCountingConversion&) = delete;

    // The conversion to elapsed days (toElapsed) or calendar days, every step recorded for undo
    // (the caller holds the undo step): nothing stays selected; every process, event, progress
    // line and date-range hatching of every layer is re-dated through the conversion's day
    // counting (DayCounting) from nobeBase, the elapsed-day base date before the change; in a
    // chart of both kinds of processes with holidays counted the chains are repaired
    // (RepairKouteiChains); the calendar is cleared (and kept for the way back) or given back
    // (CopyReturnCalendar); store writes the new settings; processes left as points and fills
    // left empty are kept a day long from the day they start (what the returned text names, one
    // a line). Shapes keep their places. On the way back with the inverse of the conversion that
    // left calendar days, whatever was not changed in elapsed days gets its calendar dates back,
    // and what was is joined again to the chains it met (RejoinKouteiChains).
    std::string Convert(bool toElapsed, const DayConversion& conversion, const CTime& nobeBase,
                        const std::function<void()>& store);

    // The calendar a chart counting elapsed days takes when it goes back to calendar days: the
    // one it had when it left them in this session, else the rules it was made or opened with.
    void CopyReturnCalendar(CCalendar* target) const;
    // The calendar period to propose for the way back to calendar days with the conversion, when
    // the chart left them in this session with the inverse one and its elapsed-day period is
    // still the one it was given then.
    bool KeptReturnPeriod(const CTime& calendarDate, const CTime& elapsedBase, int holidayChoice,
                          double factor, CTime& workStart, CTime& workEnd) const;
    // The conversion to propose for the way back to calendar days, for a chart counting elapsed
    // days: the inverse of the one it left them with in this session (DayCountingReturn::WayBack),
    // else the one its settings give back (DayCountingReturn::WayBackOf: a chart read from its
    // file), so that a save and an open leave the proposal where the chart came from.
    std::optional<DayConversion> KeptWayBack() const;
    // The irregular periods to give back on the way back to calendar days with the conversion,
    // when the chart left them in this session: as they were with the inverse of the conversion
    // it left with, else each range of days where the conversion takes a fill of those days
    // (DayCountingReturn::PeriodsBy).
    bool KeptReturnPeriods(const CTime& calendarDate, const CTime& elapsedBase, int holidayChoice,
                           double factor, CHensoku& periods) const;
    // The display choices to propose for the way back to calendar days, when the chart left them
    // in this session (DayCountingReturn::DisplayFor).
    bool KeptReturnDisplay(DayCountingReturn::DisplayChoices& choices) const;
    // The display choices to propose for the way back to elapsed days, when the chart left them in
    // this session: the intervals and date rows it had there, its intervals unless changed in
    // calendar days since.
    bool KeptElapsedDisplay(DayCountingReturn::DisplayChoices& choices) const;
    // Whether the chart keeps anything for the way back (the calendar it left, the dates of its
    // objects): what its file cannot hold.
    bool KeepsReturnState() const { return m_ownCalendar != nullptr || m_returnDates != nullptr; }
    // The forms of what the chart keeps for its ways back that a stream may hold: the whole, or
    // what was written before the display choices were kept (the calendar and the dates alone).
    enum class ReturnStateForm { kWhole, kWithoutElapsedDisplay };
    // What the chart keeps for the way back either way, for the program's own copies of the chart
    // (the recovery data, the copy a save is checked on): the calendar and the dates it kept on
    // leaving calendar days, then the display choices it kept on leaving elapsed days. Load takes
    // it into the chart read back from the chart's own form, finding its objects there
    // (DayCountingReturn::Store), and replaces what it kept only once all was read. A stream that
    // breaks off throws.
    void StoreReturnState(CArchive& ar) const;
    void LoadReturnState(CArchive& ar, ReturnStateForm form = ReturnStateForm::kWhole);

    // What the way back keeps, for the undo of a change: read, and exchanged with what is given.
    const CCalendar* GetOwnCalendar() const { return m_ownCalendar.get(); }
    std::shared_ptr<const DayCountingReturn> GetReturnDates() const { return m_returnDates; }
    void ExchangeReturnState(std::unique_ptr<CCalendar>& ownCalendar,
                             std::shared_ptr<const DayCountingReturn>& returnDates);
    // A new chart keeps nothing for the way back; a chart read into a document of its own brings
    // what it kept.
    void Forget() {
        m_ownCalendar.reset();
        m_returnDates.reset();
        m_leftElapsed.reset();
    }
    void TakeFrom(CDayCountingConversion& source) {
        m_ownCalendar = std::move(source.m_ownCalendar);
        m_returnDates = std::move(source.m_returnDates);
        m_leftElapsed = std::move(source.m_leftElapsed);
    }

    // After the re-dating: each process of the chains (recorded before the dates moved) starts
    // where the latest of its predecessors now ends and keeps its length as the new side counts
    // it (DayCounting::LengthOf), in the chains' order.
    static void RepairKouteiChains(const std::vector<CKoutei*>& processes,
                                   const KouteiChainOrder& chains, const DayCounting& counting);
    // The same on the way back, where the processes marked kept have their calendar dates again
    // and stay: a changed process that ended where kept ones started ends at the earliest of
    // their starts (its start staying), and every other process of the chains starts where the
    // latest of its predecessors now ends, its length kept, or, when its end is held so, between
    // the two nodes. Every contact of the elapsed days holds again.
    static void RejoinKouteiChains(const std::vector<CKoutei*>& processes,
                                   const KouteiChainOrder& chains, const DayCounting& counting,
                                   const std::vector<bool>& kept);

private:
    CChartObjects& m_objects;
    CChartSelection& m_selection;
    CChartUndo& m_undo;
    CChartNotifier& m_notifier;
    CCalendar& m_calendar;
    CSyokiSet& m_settings;
    CDocumentSeams& m_seams;
    // The calendar of a chart that left calendar days in this session, for the way back.
    std::unique_ptr<CCalendar> m_ownCalendar;
    // The dates of such a chart, likewise (DayCountingReturn).
    std::shared_ptr<const DayCountingReturn> m_returnDates;
    // The display choices of a chart that left elapsed days in this session and those it was
    // given in calendar days. Read only while the chart counts calendar days; the next change to
    // calendar days replaces them.
    struct LeftElapsed {
        DayCountingReturn::DisplayChoices left;
        DayCountingReturn::DisplayChoices arrived;
    };
    std::optional<LeftElapsed> m_leftElapsed;
};

} // namespace tembra
