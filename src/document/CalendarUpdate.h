// The working calendar of a calendar-day chart taken in as a part of the document: Settings >
// calendar edits a copy of it, and another calendar (the calendar dialog's, File > Insert's)
// replaces it, the processes and events following the days whose kind changed
// (CalendarUpdate.cpp).
//
// A changed day inserts or pulls back a date column through the document's column edits, each
// recorded for undo, so it works on the CTembraDoc that holds it.
#pragma once

#include "document/daycount/CalendarMoves.h"
#include "model/Calendar.h"
#include "model/DataHeader.h"
#include "platform/CmdUI.h"
#include "platform/Time.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tembra {

class CChartUndo;
class CTembraDoc;

class CCalendarUpdate {
public:
    CCalendarUpdate(CTembraDoc& doc, CChartUndo& undo) : m_doc(doc), m_undo(undo) {}
    CCalendarUpdate(const CCalendarUpdate&) = delete;
    CCalendarUpdate& operator=(const CCalendarUpdate&) = delete;

    // Settings > calendar (calendar days only): the calendar dialog edits a copy of the working
    // calendar from the month of the chart start; on OK the copy is brought in by UpdateCalendar
    // in one undo step (nothing recorded when it is the same).
    void OnCalendar();
    void OnUpdateCalendar(CCmdUI* cmdUI) const;
    // Gives the chart another working calendar: 0 when it equals the current one, else 1. With
    // "HolidayAuto" on and objects in the chart the user is asked first (the automatic-adjustment
    // dialog), the question naming what the adjustment would move for either choice of its box
    // (WorkOut), before anything changes; on yes every day of the period (the chart's, or every
    // supported date) whose kind changed moves what follows it: a new holiday one day later, a
    // new working day one day earlier (CTembraDoc::PullColumnsEarlier: nothing is deleted). The
    // progress is shown in the status bar. On no the calendar is taken and nothing moves.
    int UpdateCalendar(CCalendar& calendar);
    // What the adjustment to calendar would move, worked out on a copy of the chart (this chart
    // does not change); nothing when the chart cannot be copied (its own form refuses it).
    std::optional<CCalendarMoves> WorkOut(const CCalendar& calendar, bool limitToPeriod);

private:
    // Where a process or an event stood (an event's end is its date).
    struct PlacedObject {
        CTime start;
        CTime end;
        bool process = false;
        static PlacedObject Of(const CDataHeader& object);
    };

    // The adjustment on this chart, over the period or every supported date: what follows each
    // changed day moves, the objects keep their order; returns what moved.
    CCalendarMoves Adjust(const CCalendar& calendar, bool limitToPeriod);
    // The day loop of the adjustment.
    void MoveOverChangedDays(const CCalendar& calendar, const CTime& first, const CTime& last);
    // The copies the undo records since firstRecord put in the place of objects, by the object
    // each replaced.
    std::unordered_map<const CObject*, CDataHeader*> ReplacedSince(std::size_t firstRecord) const;
    // Puts the objects back in the order they had (order: the chart's objects then the selection
    // before the day loop), each as the copy that replaced it: the day-by-day edits append what
    // they move, and the chart, like an undone update, keeps its order.
    void KeepObjectOrder(const std::vector<CDataHeader*>& order,
                         const std::unordered_map<const CObject*, CDataHeader*>& replacedBy);
    // The processes and events of order (which stood as before tells) that the adjustment moved,
    // with where they land under calendar.
    CCalendarMoves ListMoves(const std::vector<CDataHeader*>& order,
                             const std::vector<PlacedObject>& before,
                             const std::unordered_map<const CObject*, CDataHeader*>& replacedBy,
                             const CCalendar& calendar) const;

    CTembraDoc& m_doc;
    CChartUndo& m_undo;
};

} // namespace tembra
