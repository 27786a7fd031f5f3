// The conversion of every dated object of a chart to the other day counting, and what the chart
// keeps for the way back.
#include "document/daycount/DayCountingConversion.h"

#include "document/daycount/DayCounting.h"
#include "document/requests/ModeChangeRequests.h"
#include "document/seams/DocumentSeams.h"
#include "document/state/ChartNotifier.h"
#include "document/state/ChartObjects.h"
#include "document/state/ChartSelection.h"
#include "document/state/ChartUndo.h"
#include "document/state/UndoExchange.h"
#include "model/Event.h"
#include "model/KouteiChainOrder.h"
#include "model/KtkmHatch.h"
#include "model/RecordCast.h"
#include "model/Shincyoku.h"
#include "model/SyokiSet.h"
#include "platform/Archive.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tembra {

namespace {

// "休日だけに掛かる工程 %1 件を、次の稼働日から１日の工程にして残しました。"
constexpr UINT IDS_POINTS_WIDENED = 5961;
// "休日だけに掛かる塗り潰し %1 件を、次の稼働日から１日の塗り潰しにして残しました。"
constexpr UINT IDS_FILLS_WIDENED = 5971;

} // namespace

void CDayCountingConversion::CopyReturnCalendar(CCalendar* target) const {
    if (target == nullptr) {
        return;
    }
    if (m_ownCalendar != nullptr) {
        m_ownCalendar->CopyTo(target);
        return;
    }
    m_calendar.CopyTo(target);
    target->RestoreRules();
}

bool CDayCountingConversion::KeptReturnPeriod(const CTime& calendarDate, const CTime& elapsedBase,
                                              int holidayChoice, double factor, CTime& workStart,
                                              CTime& workEnd) const {
    return m_returnDates != nullptr && m_settings.IsElapsed() &&
           m_returnDates->IsWayBack(calendarDate, elapsedBase, holidayChoice, factor) &&
           m_returnDates->PeriodFor(m_settings, workStart, workEnd);
}

std::optional<DayConversion> CDayCountingConversion::KeptWayBack() const {
    if (!m_settings.IsElapsed()) {
        return std::nullopt;
    }
    if (m_returnDates != nullptr) {
        return m_returnDates->WayBack(m_settings.GetNobeBaseDate());
    }
    CCalendar calendar;
    CopyReturnCalendar(&calendar);
    return DayCountingReturn::WayBackOf(m_settings, calendar);
}

bool CDayCountingConversion::KeptReturnPeriods(const CTime& calendarDate, const CTime& elapsedBase,
                                               int holidayChoice, double factor,
                                               CHensoku& periods) const {
    if (m_returnDates == nullptr || !m_settings.IsElapsed()) {
        return false;
    }
    if (m_returnDates->IsWayBack(calendarDate, elapsedBase, holidayChoice, factor)) {
        periods = m_returnDates->Periods();
        return true;
    }
    // Another way back takes them where it takes the fills of their days, over the calendar the
    // chart left and goes back to.
    CCalendar calendar;
    CopyReturnCalendar(&calendar);
    const DayCounting back(DayCounting::Target::kCalendar, holidayChoice == 0 ? &calendar : nullptr,
                           calendarDate, elapsedBase, factor);
    periods = m_returnDates->PeriodsBy(calendar, back);
    return true;
}

bool CDayCountingConversion::KeptReturnDisplay(DayCountingReturn::DisplayChoices& choices) const {
    if (m_returnDates == nullptr || !m_settings.IsElapsed()) {
        return false;
    }
    choices = m_returnDates->DisplayFor(m_settings);
    return true;
}

bool CDayCountingConversion::KeptElapsedDisplay(DayCountingReturn::DisplayChoices& choices) const {
    if (!m_leftElapsed || m_settings.IsElapsed()) {
        return false;
    }
    choices = DayCountingReturn::DisplayChoices::WayBack(
        m_leftElapsed->left, m_leftElapsed->arrived,
        DayCountingReturn::DisplayChoices::Of(m_settings));
    return true;
}

void CDayCountingConversion::ExchangeReturnState(
    std::unique_ptr<CCalendar>& ownCalendar,
    std::shared_ptr<const DayCountingReturn>& returnDates) {
    std::swap(m_ownCalendar, ownCalendar);
    std::swap(m_returnDates, returnDates);
}

// ---- The conversion -----------------------------------------------------------------------------

namespace {

// What a conversion re-dates: every process and event of every layer, every progress line and
// every date-range hatching.
struct DatedObjects {
    std::vector<CKoutei*> processes;
    std::vector<CEvent*> events;
    std::vector<CShincyoku*> lines;
    std::vector<CKtkmHatch*> hatches;
    // 1: calendar-day processes among them, 2: working-day ones.
    int kinds = 0;
};

DatedObjects CollectDatedObjects(CChartObjects& chart) {
    DatedObjects objects;
    for (POSITION pos = chart.GetObjList().GetHeadPosition(); pos != nullptr;) {
        CDataHeader* object = chart.GetObjList().GetNext(pos);
        if (CKoutei* process = AsKoutei(object)) {
            objects.processes.push_back(process);
            objects.kinds |= process->CountsWorkingDays() ? 2 : 1;
        } else if (CEvent* event = AsEvent(object)) {
            objects.events.push_back(event);
        }
    }
    for (POSITION pos = chart.GetShincyokuList().GetHeadPosition(); pos != nullptr;) {
        if (CShincyoku* line = AsShincyoku(chart.GetShincyokuList().GetNext(pos))) {
            objects.lines.push_back(line);
        }
    }
    for (POSITION pos = chart.GetHatchList().GetHeadPosition(); pos != nullptr;) {
        CKtkmHatch* hatch = chart.GetHatchList().GetNext(pos);
        if (hatch != nullptr && hatch->GetKind() == CKtkmHatch::kDateBand) {
            objects.hatches.push_back(hatch);
        }
    }
    return objects;
}

// Every object of the chart's lists that a conversion dates.
std::unordered_set<const void*> ListedObjects(CChartObjects& chart) {
    std::unordered_set<const void*> listed;
    const auto add = [&listed](const auto& list) {
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            listed.insert(list.GetNext(pos));
        }
    };
    add(chart.GetObjList());
    add(chart.GetSelList());
    add(chart.GetShincyokuList());
    add(chart.GetHatchList());
    return listed;
}

// A process as it was before the dates moved.
struct WidenCandidate {
    CKoutei* process;
    CTime start;
    CTime end;
    bool point;
};

// A day of the side a conversion leaves, as the user is told of it: its date, or its elapsed day
// number from nobeBase.
std::string DayText(const CTime& date, bool fromCalendar, const CTime& nobeBase) {
    if (fromCalendar) {
        return date.Format("%Y/%m/%d");
    }
    return FormatString(Sjis::FromUtf8("第%1日"),
                        {std::to_string((date - nobeBase).GetDays() + 1)});
}

// The last day a range [start, end) covers, as the user names it.
CTime LastDayOf(const CTime& start, const CTime& end) {
    return end > start ? end - kOneDay : end;
}

// The processes the new counting left as points that were none: working days lying wholly on
// days off have no working time to keep. Each is kept a day long from where it now starts (the
// first working day after those days off), and named to the user: its row and the days it covered
// (the elapsed day numbers from nobeBase when it came from elapsed days). The returned text is
// the message, empty when there was none.
std::string WidenPoints(const std::vector<WidenCandidate>& before, bool fromCalendar,
                        const CTime& nobeBase) {
    std::string names;
    int count = 0;
    for (const WidenCandidate& was : before) {
        if (was.point || !was.process->IsPoint()) {
            continue;
        }
        was.process->SetEndDate(std::min(was.process->GetStartTime() + kOneDay, GetMaxDate()));
        ++count;
        names +=
            "\n" + FormatString(Sjis::FromUtf8("%1行目 %2～%3"),
                                {std::to_string(was.process->GetStartRow() + 1),
                                 DayText(was.start, fromCalendar, nobeBase),
                                 DayText(LastDayOf(was.start, was.end), fromCalendar, nobeBase)});
    }
    if (count == 0) {
        return {};
    }
    return FormatString(LoadString(IDS_POINTS_WIDENED), {std::to_string(count)}) + names;
}

// A fill the conversion kept a day long: its dates before, and those it was given.
struct WidenedFill {
    CKtkmHatch* hatch;
    CTime start;
    CTime end;
    CTime newStart;
    CTime newEnd;
};

// The fills still kept a day long (the way back gave the others their own dates), named to the
// user by the days they covered. Empty when there is none.
std::string NameWidenedFills(const std::vector<WidenedFill>& widened, bool fromCalendar,
                             const CTime& nobeBase) {
    std::string names;
    int count = 0;
    for (const WidenedFill& fill : widened) {
        if (fill.hatch->GetStartDate() != fill.newStart ||
            fill.hatch->GetEndDate() != fill.newEnd) {
            continue;
        }
        ++count;
        names +=
            "\n" + FormatString(Sjis::FromUtf8("塗り潰し %1～%2"),
                                {DayText(fill.start, fromCalendar, nobeBase),
                                 DayText(LastDayOf(fill.start, fill.end), fromCalendar, nobeBase)});
    }
    if (count == 0) {
        return {};
    }
    return FormatString(LoadString(IDS_FILLS_WIDENED), {std::to_string(count)}) + names;
}

// The dates (and a process's spans) of every object a conversion re-dates, as they were: the
// undo of the conversion exchanges them with the objects' own. A conversion changes nothing else
// of an object, so the record keeps a few values of each instead of a copy. An object that is no
// longer in the chart's lists when the record is undone is left alone.
class DatesImage : public CUndoExchange {
public:
    DatesImage(CChartObjects& chart, CChartNotifier& notifier, const DatedObjects& objects)
        : m_chart(chart), m_notifier(notifier) {
        m_processes.reserve(objects.processes.size());
        for (CKoutei* process : objects.processes) {
            m_processes.push_back(ProcessDates::Of(*process));
        }
        m_events.reserve(objects.events.size());
        for (CEvent* event : objects.events) {
            m_events.emplace_back(event, event->GetStartDate());
        }
        for (CShincyoku* line : objects.lines) {
            std::vector<CTime> dates{line->GetDate()};
            for (int row = 0; row < line->GetPointCount(); ++row) {
                const CShinPoint* point = line->GetPoint(row);
                dates.push_back(point != nullptr ? point->GetDate() : CTime());
            }
            m_lines.emplace_back(line, std::move(dates));
        }
        for (CKtkmHatch* hatch : objects.hatches) {
            m_hatches.push_back({hatch, hatch->GetStartDate(), hatch->GetEndDate()});
        }
    }

    ChartChange GetChange() const override { return ChartChange::Objects; }

    int Exchange() override {
        const std::unordered_set<const void*> listed = ListedObjects(m_chart);
        for (ProcessDates& kept : m_processes) {
            if (listed.count(kept.process) != 0) {
                const ProcessDates now = ProcessDates::Of(*kept.process);
                kept.PutBack();
                kept = now;
            }
        }
        for (auto& [event, date] : m_events) {
            if (listed.count(event) != 0) {
                const CTime now = event->GetStartDate();
                event->SetStartDate(date);
                date = now;
            }
        }
        for (auto& [line, dates] : m_lines) {
            if (listed.count(line) != 0) {
                ExchangeLine(*line, dates);
            }
        }
        for (HatchDates& kept : m_hatches) {
            if (listed.count(kept.hatch) != 0) {
                const HatchDates now{kept.hatch, kept.hatch->GetStartDate(),
                                     kept.hatch->GetEndDate()};
                kept.hatch->SetStartDate(kept.start);
                kept.hatch->SetEndDate(kept.end);
                kept = now;
            }
        }
        m_notifier.Tell(ChartChange::Whole);
        return 1;
    }

private:
    struct ProcessDates {
        CKoutei* process;
        CTime start;
        CTime end;
        CTimeSpan spare;
        CTimeSpan startOffset;
        CTimeSpan duration;

        static ProcessDates Of(CKoutei& process) {
            return {&process,
                    process.GetStartTime(),
                    process.GetEndTime(),
                    process.GetSpareDays(),
                    process.GetStartOffset(),
                    process.GetDuration()};
        }
        void PutBack() const {
            process->SetStartDate(start);
            process->SetEndDate(end);
            process->SetSpareDays(spare);
            process->SetStartOffset(startOffset);
            process->SetDuration(duration);
        }
    };
    struct HatchDates {
        CKtkmHatch* hatch;
        CTime start;
        CTime end;
    };

    // The line's date, then its points' dates by row (0 where a row has no point).
    static void ExchangeLine(CShincyoku& line, std::vector<CTime>& dates) {
        const CTime date = line.GetDate();
        line.SetDate(dates.front());
        dates.front() = date;
        for (std::size_t row = 1; row < dates.size(); ++row) {
            if (CShinPoint* point = line.GetPoint(static_cast<int>(row) - 1)) {
                const CTime kept = point->GetDate();
                point->SetDate(dates[row]);
                dates[row] = kept;
            }
        }
    }

    CChartObjects& m_chart;
    CChartNotifier& m_notifier;
    std::vector<ProcessDates> m_processes;
    std::vector<std::pair<CEvent*, CTime>> m_events;
    std::vector<std::pair<CShincyoku*, std::vector<CTime>>> m_lines;
    std::vector<HatchDates> m_hatches;
};

// The dates that are no process's: an event, a progress line's date and the dates of its points,
// a fill's range (its end stays at the end of the working time it covers; one left empty is kept
// a day long and listed in widened).
void RedateMarks(const DatedObjects& objects, const DayCounting& counting,
                 std::vector<WidenedFill>& widened) {
    for (CEvent* event : objects.events) {
        event->SetStartDate(counting.Convert(event->GetStartDate()));
    }
    for (CShincyoku* line : objects.lines) {
        line->SetDate(counting.Convert(line->GetDate()));
        for (int row = 0; row < line->GetPointCount(); ++row) {
            // A point without a date stands at the line's date and follows it.
            if (CShinPoint* point = line->GetPoint(row);
                point != nullptr && point->GetDate().GetTime() != 0) {
                point->SetDate(counting.Convert(point->GetDate()));
            }
        }
    }
    for (CKtkmHatch* hatch : objects.hatches) {
        const CTime start = hatch->GetStartDate();
        const CTime end = hatch->GetEndDate();
        CTime newStart;
        CTime newEnd;
        if (counting.ConvertRange(start, end, newStart, newEnd)) {
            widened.push_back({hatch, start, end, newStart, newEnd});
        }
        hatch->SetStartDate(newStart);
        hatch->SetEndDate(newEnd);
    }
}

// Every date of the chart and its period, kept for the way back from elapsed days.
std::shared_ptr<DayCountingReturn> KeepEveryDate(const DayConversion& conversion,
                                                 const CTime& elapsedBase,
                                                 const DatedObjects& objects,
                                                 const CSyokiSet& settings) {
    auto keep = std::make_shared<DayCountingReturn>(conversion, elapsedBase);
    for (CKoutei* process : objects.processes) {
        keep->KeepProcess(*process);
    }
    for (CEvent* event : objects.events) {
        keep->KeepEvent(*event);
    }
    for (CShincyoku* line : objects.lines) {
        keep->KeepLine(*line);
    }
    for (CKtkmHatch* hatch : objects.hatches) {
        keep->KeepHatch(*hatch);
    }
    keep->KeepPeriod(settings);
    return keep;
}

// The dates before and the calendar before, into the undo step: an undo puts both back.
void RecordDatesBefore(CChartUndo& undo, std::unique_ptr<DatesImage> datesBefore,
                       std::unique_ptr<CCalendar> calendarBefore) {
    bool recorded = undo.AddOther(datesBefore.get()) != 0;
    if (recorded) {
        datesBefore.release();
    }
    recorded = recorded && undo.AddOther(calendarBefore.get()) != 0;
    if (recorded) {
        calendarBefore.release();
    } else {
        // Without room for its records the step cannot be undone whole.
        undo.ClearUndo();
    }
}

} // namespace

void CDayCountingConversion::StoreReturnState(CArchive& ar) const {
    ar << static_cast<BYTE>(m_ownCalendar != nullptr ? 1 : 0);
    if (m_ownCalendar != nullptr) {
        m_ownCalendar->SerializeImage(ar);
    }
    ar << static_cast<BYTE>(m_returnDates != nullptr ? 1 : 0);
    if (m_returnDates != nullptr) {
        m_returnDates->Store(ar, m_objects);
    }
    ar << static_cast<BYTE>(m_leftElapsed ? 1 : 0);
    if (m_leftElapsed) {
        m_leftElapsed->left.Store(ar);
        m_leftElapsed->arrived.Store(ar);
    }
}

void CDayCountingConversion::LoadReturnState(CArchive& ar, ReturnStateForm form) {
    // Everything is read before anything is taken.
    BYTE hasCalendar = 0;
    ar >> hasCalendar;
    std::unique_ptr<CCalendar> ownCalendar;
    if (hasCalendar != 0) {
        ownCalendar = std::make_unique<CCalendar>();
        ownCalendar->SerializeImage(ar);
    }
    BYTE hasDates = 0;
    ar >> hasDates;
    std::shared_ptr<const DayCountingReturn> returnDates;
    if (hasDates != 0) {
        returnDates = DayCountingReturn::Load(ar, m_objects);
    }
    std::optional<LeftElapsed> leftElapsed;
    BYTE hasLeftElapsed = 0;
    if (form == ReturnStateForm::kWhole) {
        ar >> hasLeftElapsed;
    }
    if (hasLeftElapsed != 0) {
        LeftElapsed read;
        read.left = DayCountingReturn::DisplayChoices::Load(ar);
        read.arrived = DayCountingReturn::DisplayChoices::Load(ar);
        leftElapsed = read;
    }
    m_ownCalendar = std::move(ownCalendar);
    m_returnDates = std::move(returnDates);
    m_leftElapsed = leftElapsed;
}

std::string CDayCountingConversion::Convert(bool toElapsed, const DayConversion& conversion,
                                            const CTime& nobeBase,
                                            const std::function<void()>& store) {
    const bool countHolidays = conversion.holidayChoice == 0;
    // The elapsed date of the anchor: its day counted from the chart's elapsed-day base. Going
    // to elapsed days that is the base the new settings give (store), so that the calendar date
    // chosen lies on the day chosen of the chart the user then sees.
    CTime elapsedBase = nobeBase + conversion.offset;
    m_selection.UnselectAll(TRUE);

    auto calendarBefore = std::make_unique<CCalendar>();
    m_calendar.CopyTo(calendarBefore.get());
    const DatedObjects objects = CollectDatedObjects(m_objects);
    auto datesBefore = std::make_unique<DatesImage>(m_objects, m_notifier, objects);

    // Leaving calendar days, every date is kept for the way back; coming back with the inverse
    // conversion, what was not changed in elapsed days takes its kept dates again.
    std::shared_ptr<DayCountingReturn> keep;
    DayCountingReturn::Unchanged unchanged;
    const bool wayBack =
        !toElapsed && m_returnDates != nullptr &&
        m_returnDates->IsWayBack(conversion.date, elapsedBase, conversion.holidayChoice,
                                 conversion.Factor(false));
    if (toElapsed) {
        // Anchored on the elapsed side once the new settings give their base (below).
        keep = KeepEveryDate(conversion, elapsedBase, objects, m_settings);
    } else if (wayBack) {
        unchanged = m_returnDates->FindUnchanged(objects.processes, ListedObjects(m_objects));
    }
    // What each process was, to tell the user of those the new counting leaves as points.
    std::vector<WidenCandidate> before;
    before.reserve(objects.processes.size());
    for (CKoutei* process : objects.processes) {
        before.push_back(
            {process, process->GetStartTime(), process->GetEndTime(), process->IsPoint()});
    }

    // In a chart of both kinds, with holidays counted, a calendar-day process no longer ends
    // where its successors start once the dates move; on the way back a changed process no
    // longer meets the kept ones it met. The contacts are taken before.
    const bool repair = objects.kinds == 3 && countHolidays;
    std::unique_ptr<KouteiChainOrder> chains;
    if (repair || wayBack) {
        chains = std::make_unique<KouteiChainOrder>(objects.processes);
    }

    // The stored spans as the old side counts them; then the calendar of the new side.
    for (CKoutei* process : objects.processes) {
        if (toElapsed) {
            process->RecalcDuration(&m_seams.Koutei(), conversion.date,
                                    countHolidays ? FALSE : TRUE);
        } else {
            process->RecalcDuration(nullptr, elapsedBase, TRUE);
        }
    }
    std::unique_ptr<CCalendar> sourceCalendar;
    if (toElapsed) {
        // Counted over the calendar the chart leaves, which it keeps for the way back.
        sourceCalendar = std::make_unique<CCalendar>();
        m_calendar.CopyTo(sourceCalendar.get());
        m_calendar.Clear();
    } else {
        CopyReturnCalendar(&m_calendar);
    }
    const DayCountingReturn::DisplayChoices displayBefore =
        DayCountingReturn::DisplayChoices::Of(m_settings);
    store();
    if (!toElapsed) {
        m_leftElapsed =
            LeftElapsed{displayBefore, DayCountingReturn::DisplayChoices::Of(m_settings)};
    } else {
        elapsedBase = m_settings.GetNobeBaseDate() + conversion.offset;
        keep->AnchorElapsed(elapsedBase);
    }
    const CCalendar* holidays = toElapsed ? sourceCalendar.get() : &m_calendar;
    const DayCounting counting(toElapsed ? DayCounting::Target::kElapsed
                                         : DayCounting::Target::kCalendar,
                               countHolidays ? holidays : nullptr, conversion.date, elapsedBase,
                               conversion.Factor(toElapsed));
    for (CKoutei* process : objects.processes) {
        counting.Redate(*process);
    }
    std::vector<WidenedFill> widenedFills;
    RedateMarks(objects, counting, widenedFills);
    if (wayBack) {
        // The kept dates first, so that the chains are joined to where they end.
        m_returnDates->PutBack(unchanged);
        std::unordered_set<const CKoutei*> keptProcesses;
        for (const auto& entry : unchanged.processes) {
            keptProcesses.insert(entry.second);
        }
        std::vector<bool> kept(objects.processes.size());
        for (std::size_t i = 0; i < objects.processes.size(); ++i) {
            kept[i] = keptProcesses.count(objects.processes[i]) != 0;
        }
        RejoinKouteiChains(objects.processes, *chains, counting, kept);
    } else if (repair) {
        RepairKouteiChains(objects.processes, *chains, counting);
    }
    if (toElapsed) {
        m_ownCalendar = std::move(sourceCalendar);
    }
    // Processes left as points (working days wholly on days off) are kept, a day long, and so are
    // fills; the user is told which.
    std::string widened = WidenPoints(before, toElapsed, nobeBase);
    if (const std::string fills = NameWidenedFills(widenedFills, toElapsed, nobeBase);
        !fills.empty()) {
        widened += (widened.empty() ? "" : "\n\n") + fills;
    }
    if (toElapsed) {
        keep->TakeElapsed(m_settings);
        m_returnDates = std::move(keep);
    } else {
        m_returnDates.reset();
    }

    RecordDatesBefore(m_undo, std::move(datesBefore), std::move(calendarBefore));
    return widened;
}

} // namespace tembra
