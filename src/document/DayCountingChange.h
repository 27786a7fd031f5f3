// The change of a chart's day counting and its initial settings, as a part of the document:
// Settings > "初期設定" and Settings > "[暦・延]モード変更" run the dialogs of the current
// counting, and a chart that changes its counting is converted whole, in one undo step: every
// process, event, progress line and date-range hatching is re-dated, the chains of a chart of
// both kinds of processes are repaired, and the calendar is cleared (kept for the way back) or
// given back.
//
// The conversion itself, and what the chart keeps for the way back, is CDayCountingConversion's.
// This part holds the document for what only the whole document does: the dialogs edit it, a
// chart holding nothing is made anew, its title follows, and the settings and the print header
// it takes belong to it.
#pragma once

#include "document/daycount/DayCountingConversion.h"
#include "document/daycount/DayCountingReturn.h"
#include "model/Calendar.h"
#include "platform/Time.h"
#include "platform/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tembra {

class CChartNotifier;
class CChartShapes;
class CChartUndo;
class CPrHeader;
class CSyokiSet;
class CTembraDoc;
struct DayConversion;
struct SyokiSetResults;

class CDayCountingChange {
public:
    CDayCountingChange(CTembraDoc& doc, CSyokiSet& settings, CPrHeader& header, CChartUndo& undo,
                       CChartNotifier& notifier, CChartShapes& shapes,
                       CDayCountingConversion& conversion)
        : m_doc(doc), m_settings(settings), m_header(header), m_undo(undo), m_notifier(notifier),
          m_shapes(shapes), m_conversion(conversion) {}
    CDayCountingChange(const CDayCountingChange&) = delete;
    CDayCountingChange& operator=(const CDayCountingChange&) = delete;

    // Settings > "[暦・延]モード変更": a chart holding nothing becomes a new chart of the other
    // counting and opens its settings; any other is converted (SyokiSetNobe or SyokiSetReki).
    // Refused with message 5132 while an initial-settings dialog is open.
    void OnChangeNobeReki();
    // Settings > "初期設定": the initial-settings dialog of the current counting (5132 as above).
    void OnSyokiSet();
    // The initial settings of calendar days (elapsed days), converting a chart of the other
    // counting first: the conversion dialog, the settings dialog, then (OK in both) the chart is
    // converted (CDayCountingConversion::Convert) in one undo step. Without a conversion the undo
    // history is emptied.
    void SyokiSetReki();
    void SyokiSetNobe();
    // An elapsed-day chart to calendar days without the dialogs (the automation call), in one
    // undo step; store writes the new settings at the step the conversion needs them.
    void ConvertChartToCalendar(const DayConversion& conversion,
                                const std::function<void()>& store);
    // The calendar a chart counting elapsed days takes when it goes back to calendar days: the
    // one it had when it left them in this session, else the rules it was made or opened with.
    void CopyReturnCalendar(CCalendar* target) const { m_conversion.CopyReturnCalendar(target); }
    // What an undo of a change of the day counting puts back besides the objects and the
    // calendar: the settings, the calendar kept while the chart counts elapsed days and (when
    // given) the print header are exchanged with those given; the title and the views follow.
    void ExchangeDayCountingState(CSyokiSet& settings, std::unique_ptr<CCalendar>& ownCalendar,
                                  std::shared_ptr<const DayCountingReturn>& returnDates,
                                  CPrHeader* header);
    // A new chart keeps no calendar and no dates for the way back; a chart read into a document
    // of its own brings what it kept.
    void ForgetReturnCalendar() { m_conversion.Forget(); }
    void TakeReturnCalendar(CDayCountingChange& source) {
        m_conversion.TakeFrom(source.m_conversion);
    }
    // The calendar period to propose for the way back to calendar days with the conversion, when
    // the chart left them in this session with the inverse one and its elapsed-day period is
    // still the one it was given then.
    bool KeptReturnPeriod(const CTime& calendarDate, const CTime& elapsedBase, int holidayChoice,
                          double factor, CTime& workStart, CTime& workEnd) const {
        return m_conversion.KeptReturnPeriod(calendarDate, elapsedBase, holidayChoice, factor,
                                             workStart, workEnd);
    }
    // The conversion to propose for the way back to calendar days of a chart counting elapsed
    // days: the inverse of the one the chart left them with in this session (or kept through the
    // program's own copies), else the one its settings give back after a save
    // (CDayCountingConversion::KeptWayBack).
    std::optional<DayConversion> KeptWayBack() const { return m_conversion.KeptWayBack(); }
    // The irregular periods to give back on the way back with the conversion, when the chart left
    // calendar days in this session (CDayCountingConversion::KeptReturnPeriods).
    bool KeptReturnPeriods(const CTime& calendarDate, const CTime& elapsedBase, int holidayChoice,
                           double factor, CHensoku& periods) const {
        return m_conversion.KeptReturnPeriods(calendarDate, elapsedBase, holidayChoice, factor,
                                              periods);
    }
    // The display choices to propose for the way back to calendar days (the date rows and the
    // holiday shading the chart had, its intervals unless changed in elapsed days), when the
    // chart left calendar days in this session.
    bool KeptReturnDisplay(DayCountingReturn::DisplayChoices& choices) const {
        return m_conversion.KeptReturnDisplay(choices);
    }
    // Likewise for the way back to elapsed days, when the chart left them in this session.
    bool KeptElapsedDisplay(DayCountingReturn::DisplayChoices& choices) const {
        return m_conversion.KeptElapsedDisplay(choices);
    }
    // The conversion and what the chart keeps for the way back (its copies carry it, LossyWrite.h).
    CDayCountingConversion& GetConversion() { return m_conversion; }
    const CDayCountingConversion& GetConversion() const { return m_conversion; }

private:
    // The steps of SyokiSetReki and SyokiSetNobe.
    void RunSyokiSet(bool elapsed);
    // TRUE when the header was built again.
    BOOL RenewPrintHeader(short oldPaper, const std::string& oldLayoutPath,
                          const SyokiSetResults& results);

    CTembraDoc& m_doc;
    CSyokiSet& m_settings;
    CPrHeader& m_header;
    CChartUndo& m_undo;
    CChartNotifier& m_notifier;
    CChartShapes& m_shapes;
    // The conversion and what the chart keeps for the way back.
    CDayCountingConversion& m_conversion;
};

} // namespace tembra
