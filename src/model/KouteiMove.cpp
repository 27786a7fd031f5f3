// Moving a process in time and rows: the document's move, stretch and re-dating commands move
// each process, or its selected nodes, through here.
#include "model/Calendar.h"
#include "model/ChartPos.h"
#include "model/Koutei.h"
#include "model/KouteiDrag.h"
#include "model/Utility.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tembra {

namespace {

CTime ClampToDateRange(const CTime& date) {
    return std::clamp(date, GetMinDate(), GetMaxDate());
}

WORD MovedRow(int row, int rows) {
    return static_cast<WORD>(std::clamp(row + rows, 0, kLastChartRow));
}

// A relation line's spare days are its whole working span, never negative.
void SpareAsSpan(CKoutei& koutei, const IKouteiDocument* document) {
    const CTimeSpan span = koutei.CalcSpan(document, TRUE);
    koutei.SetSpareDays(std::max(span, CTimeSpan()));
}

// The working time that the held date of the drag crosses when it moves by the plain offset;
// the offset itself when nothing is held.
CTimeSpan HeldWorkTime(const CCalendar& calendar, const CKouteiDrag* drag, CTimeSpan offset) {
    const std::optional<CTime> held = drag != nullptr ? drag->HeldDate() : std::nullopt;
    if (!held.has_value()) {
        return offset;
    }
    const CTime reached = ClampToDateRange(*held + offset);
    return (reached - *held) - calendar.GetHolidayTime(*held, reached);
}

} // namespace

int CKoutei::MoveBy(const IKouteiDocument* document, CTimeSpan offset, int rows,
                    const CKouteiDrag* drag, KouteiMoveFlags how) {
    const bool selectedOnly = Holds(how, KouteiMoveFlags::SelectedOnly);
    const bool withoutCalendar = Holds(how, KouteiMoveFlags::WithoutCalendar);
    const bool adjustSpare = Holds(how, KouteiMoveFlags::AdjustSpare);
    if (IsRelationLine() != 0) {
        SpareAsSpan(*this, document);
    }
    const CCalendar* calendar = nullptr;
    if (document != nullptr && document->GetHolidayAuto() != 0 && !withoutCalendar) {
        calendar = document->GetCalendar();
    }
    if (selectedOnly && IsLinesSelected() == 0) {
        return 0;
    }

    // The date an end moves to: by working time through the calendar, off the holidays, unless
    // the drag pins its date; never out of the supported range. A held date goes by the plain
    // offset and every other date by the working time that the held date crossed, so a process
    // held by one end keeps its working days and what starts at its other end stays there.
    const CTimeSpan work = calendar != nullptr ? HeldWorkTime(*calendar, drag, offset) : offset;
    const auto moved = [&](const CTime& date) {
        if (calendar == nullptr || (drag != nullptr && drag->PinsDate(date))) {
            return ClampToDateRange(date + offset);
        }
        const CTime reached = ClampToDateRange(date + calendar->AddWorkTime(date, work));
        return ClampToDateRange(
            CTime(calendar->SkipHolidays(reached.GetTime(), GetMaxDate().GetTime())));
    };
    const bool adjust = adjustSpare && GetAdjustMark() == 0;
    const bool zero = offset == CTimeSpan();
    int result = 0;

    if (!selectedOnly || IsStartLandSelected() != 0) {
        if (!zero) {
            SetStartDate(moved(GetStartTime()));
        }
        if (adjust && IsEndLandSelected() == 0) {
            m_spareDays -= offset;
        }
        SetStartRow(MovedRow(GetStartRow(), rows));
        result = 1;
    }
    if (!selectedOnly || IsEndLandSelected() != 0) {
        if (!zero) {
            SetEndDate(moved(GetEndTime()));
        }
        if (adjust && IsStartLandSelected() == 0) {
            m_spareDays += offset;
        }
        SetEndRow(MovedRow(GetEndRow(), rows));
        result = 1;
    }
    if (selectedOnly && GetAdjustMark() != 0 && IsStartLandSelected() == 0 &&
        IsEndLandSelected() == 0) {
        m_spareDays -= offset;
    }

    if (IsRelationLine() != 0) {
        SpareAsSpan(*this, document);
    }
    m_spareDays = std::max(m_spareDays, CTimeSpan());
    return result;
}

} // namespace tembra
