// The calendar's file window follows the dates of the chart: the file keeps 30 years of the
// calendar, so a chart is written with the window that holds everything it dates.
#include "document/TembraDoc.h"
#include "document/parts/ChartProgressLines.h"
#include "document/state/ObjectSets.h"

#include "model/Calendar.h"
#include "model/Shincyoku.h"
#include "platform/StringTable.h"
#include "platform/Ui.h"

#include <algorithm>

namespace tembra {

namespace {

// "The calendar holds 30 years: a chart dated %1 .. %2 cannot be saved."
constexpr UINT IDS_CALENDAR_SPAN_TOO_LONG = 5912;

// The objects GetObjectsExtent measures: the chart's own, selected or not.
constexpr ObjectSets kExtentAllObjects = ObjectSets::Unselected | ObjectSets::Selection;

} // namespace

void CTembraDoc::GetDatedSpan(const CTime& periodStart, const CTime& periodEnd, CTime& earliest,
                              CTime& latest) const {
    earliest = periodStart;
    latest = periodEnd;
    if (latest < earliest) {
        std::swap(earliest, latest);
    }
    const auto take = [&](const CTime& date) {
        // A date of no day (an unset point) holds no day of the calendar either.
        if (date < GetMinDate() || date > GetMaxDate() + kOneDay) {
            return;
        }
        earliest = std::min(earliest, date);
        latest = std::max(latest, date);
    };
    const CChartPos objects = GetObjectsExtent(kExtentAllObjects, LineSelection::Any);
    if (!(objects.GetEndDate() < objects.GetStartDate())) {
        take(objects.GetStartDate());
        take(objects.GetEndDate());
    }
    for (POSITION pos = m_progressLines->GetHeadShincyokuPosition(); pos != nullptr;) {
        const CShincyoku* line = m_progressLines->GetNextShincyoku(pos);
        if (line == nullptr) {
            continue;
        }
        take(line->GetDate());
        for (int row = 0; row < line->GetPointCount(); ++row) {
            if (const CShinPoint* point = line->GetPoint(row)) {
                take(point->GetDate());
            }
        }
    }
}

BOOL CTembraDoc::FileHoldsPeriod(const CTime& periodStart, const CTime& periodEnd, CTime& first,
                                 CTime& last) const {
    CTime earliest;
    CTime latest;
    GetDatedSpan(periodStart, periodEnd, earliest, latest);
    return CCalendar::WindowHolds(earliest, latest, first, last);
}

BOOL CTembraDoc::FitCalendarWindow(FitFailure failure) {
    CTime earliest;
    CTime latest;
    GetDatedSpan(m_state.m_syokiSet.GetStartDate(), m_state.m_syokiSet.GetEndDate(), earliest,
                 latest);

    CTime first;
    CTime last;
    if (m_state.m_calendar.FitWindow(earliest, latest, first, last)) {
        return TRUE;
    }
    if (failure == FitFailure::Tell) {
        Ui().MessageBox(FormatString(LoadString(IDS_CALENDAR_SPAN_TOO_LONG),
                                     {first.Format("%Y/%m/%d"), last.Format("%Y/%m/%d")}),
                        MB_OK | MB_ICONEXCLAMATION, IDS_CALENDAR_SPAN_TOO_LONG);
    }
    return FALSE;
}

} // namespace tembra
