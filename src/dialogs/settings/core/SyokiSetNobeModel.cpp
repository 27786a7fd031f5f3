/*
 * Elapsed-day version of the calendar-day settings model. The period lives in m_workStart,
 * m_workEnd and m_preparation, and is shown as a preparation period (start[1] months and start[2]
 * days of the month length) and a last elapsed day (end as years, months and days). LoadPeriod
 * fills these from the settings, rescaling them when a conversion record is given. RecalcDayCount,
 * RecalcEndFromDays and StepPeriodField read the fields, clamp them and show them again.
 * StorePeriod writes the chart start and end around day 1, which stays at the loaded work start
 * plus the loaded preparation.
 */
#include "dialogs/settings/core/SyokiSetNobeModel.h"

#include "dialogs/settings/core/DayCount.h"
#include "document/DayCountingChange.h"
#include "document/state/DocumentState.h"
#include "model/Calendar.h"
#include "model/Utility.h"

#include <algorithm>

namespace tembra {

namespace {

// Cap on the month field of the preparation period, both when it is shown and when it is stepped.
constexpr int kMaxPreparationMonths = 12;
// Years the last elapsed day can be stepped to; with the extra 12*L-1 in StepPeriodField, the top
// is this many years plus 11 months and L-1 days.
constexpr int kMaxEndYears = 30;

} // namespace

// The month length is raised to at least 1, so a zero month length cannot divide by zero. For
// example, L=30 and 400 days give 400/360 = 1 year, with a rest of 40, which is 1 month and 10
// days.
ElapsedParts SplitElapsedDays(int days, int monthLength) {
    const int l = std::max(monthLength, 1);
    const int rest = days % (12 * l);
    return {days / (12 * l), rest / l, rest % l};
}

// The inverse of SplitElapsedDays: 1 year, 1 month and 10 days at L=30 give 360+30+10 = 400. The
// month length is used as given, without being raised to 1.
int JoinElapsedDays(const ElapsedParts& parts, int monthLength) {
    return parts.years * 12 * monthLength + parts.months * monthLength + parts.days;
}

CSyokiSetNobeModel::CSyokiSetNobeModel(CDocumentState* state, const CDayCountingChange* dayCounting)
    : CSyokiSetRekiModel(state, dayCounting) {
    // Date mode 1 makes ReadControls also check the month length range, which it skips in mode 0.
    m_dateMode = 1;
}

// The conversion record is kept in m_conversion so that Reset can replay it. With a record, the
// magnitude of c->factor scales the spans, and a negative factor turns rounding off.
void CSyokiSetNobeModel::LoadPeriod(const CSyokiSet* settings, const SyokiSetConversion* c) {
    if (settings == nullptr) {
        return;
    }
    m_conversion.reset();
    if (c != nullptr) {
        m_conversion = *c;
    }
    m_dateMode = 1;
    LoadCommon(*settings);
    m_workStart = settings->GetWorkStartDate();
    m_workEnd = settings->GetWorkEndDate();
    m_preparation = settings->GetNobeOffset();
    m_values.monthLength = WholeDays(settings->GetNobeMonthSpan());
    if (c != nullptr) {
        const double factor = c->factor < 0 ? -c->factor : c->factor;
        const BOOL round = c->factor < 0 ? FALSE : TRUE;
        const CCalendar* calendar = m_state != nullptr ? &m_state->GetWorkCalendar() : nullptr;
        m_preparation = CTimeSpan();
        // A negative offset moves the whole work period earlier and leaves the preparation at
        // zero.
        if (c->offset < CTimeSpan()) {
            m_workStart = m_workStart + c->offset;
            m_workEnd = m_workEnd + c->offset;
        } else {
            // Otherwise a negative day span becomes the preparation in whole days. The offset is
            // added to it after scaling, less the holidays from the work start to c->date when
            // holidays are not counted; an offset under one day skips that subtraction.
            if (c->daySpan < CTimeSpan()) {
                m_preparation = Days(WholeDays(-c->daySpan));
            }
            CTimeSpan s = c->offset;
            if (s >= Days(1) && c->holidayFlag == 0 && calendar != nullptr) {
                s = s - calendar->GetHolidayTime(m_workStart, c->date);
            }
            m_preparation = m_preparation + ScaleSpan(s, factor, round);
        }
        // The displayed days, less the holidays in the work period when they are not counted, are
        // scaled; for example, 100 days with 20 holidays at factor 1 give 80. The count is raised
        // to the preparation plus one so that day 1 stays in the period.
        CTimeSpan total = Days(settings->GetDisplayDayCount());
        if (c->holidayFlag == 0 && calendar != nullptr) {
            total = total - calendar->GetHolidayTime(m_workStart, m_workEnd + Days(1));
        }
        m_values.dayCount =
            std::max(WholeDays(ScaleSpan(total, factor, round)), WholeDays(m_preparation) + 1);
        m_workEnd = m_workStart + Days(m_values.dayCount - 1);
    }
    // The last elapsed day counts from day 1 (work start plus preparation) to the work end, with
    // day 1 counted as 1.
    m_values.start[0] = 0;
    ShowPreparation(WholeDays(m_preparation));
    ShowLastDay(WholeDays(m_workEnd - m_workStart - m_preparation) + 1);
    m_values.holidayMode = 0;
    // The way back from a conversion of this session gives the chart's display choices in elapsed
    // days back: the intervals calendar days may have widened, and the date rows.
    m_displayGivenBack = false;
    DayCountingReturn::DisplayChoices display;
    if (c != nullptr && m_dayCounting != nullptr && m_dayCounting->KeptElapsedDisplay(display)) {
        GiveDisplayBack(display);
    }
}

// Months are capped at kMaxPreparationMonths and the excess stays in the day field: at L=30, 400
// days show as 12 months and 40 days.
void CSyokiSetNobeModel::ShowPreparation(int days) {
    const int l = std::max(m_values.monthLength, 1);
    m_values.start[1] = std::min(days / l, kMaxPreparationMonths);
    m_values.start[2] = days - m_values.start[1] * l;
}

void CSyokiSetNobeModel::ShowLastDay(int days) {
    const ElapsedParts parts = SplitElapsedDays(days, m_values.monthLength);
    m_values.end = {parts.years, parts.months, parts.days};
}

// Months times L plus days, so 12 months and 40 days at L=30 read back as 400.
int CSyokiSetNobeModel::PreparationDays() const {
    return m_values.start[1] * m_values.monthLength + m_values.start[2];
}

int CSyokiSetNobeModel::LastElapsedDay() const {
    return JoinElapsedDays({m_values.end[0], m_values.end[1], m_values.end[2]},
                           m_values.monthLength);
}

// The whole chart in days: the day count plus the margins before and after.
double CSyokiSetNobeModel::PeriodUnits() {
    return static_cast<double>(m_values.dayCount + m_values.maeYohaku + m_values.atoYohaku);
}

// When ReadControls reports a field out of range, the model is left as it was.
void CSyokiSetNobeModel::RecalcDayCount() {
    if (ReadControls() != SyokiSetField::kNone) {
        return;
    }
    // Negative field values count as 0 before they are summed.
    for (int* field : {&m_values.start[1], &m_values.start[2], &m_values.end[0], &m_values.end[1],
                       &m_values.end[2], &m_values.maeYohaku, &m_values.atoYohaku}) {
        *field = std::max(*field, 0);
    }
    int preparation = PreparationDays();
    // Day 1 is always part of the period.
    int dayCount = preparation + std::max(LastElapsedDay(), 1);
    // If the period plus the after-margin would pass the last supported date, the period is cut to
    // end on it and the after-margin becomes 0.
    if (GetMaxDate() - m_workStart < Days(dayCount - 1) + Days(m_values.atoYohaku)) {
        dayCount = WholeDays(GetMaxDate() - m_workStart) + 1;
        m_values.atoYohaku = 0;
    }
    // Clipped at the last supported day, the period keeps at least its day 1: the preparation
    // period stays below the day count.
    preparation = std::clamp(preparation, 0, std::max(dayCount - 1, 0));
    m_values.dayCount = std::max(dayCount, 1);
    ShowPreparation(preparation);
    // The last day is shown relative to the clamped preparation; for example, a preparation of 10
    // and a day count of 50 show last elapsed day 40.
    ShowLastDay(m_values.dayCount - preparation);
    PutControls();
    CheckThinning(false);
    if (m_controls != nullptr) {
        m_controls->RepaintNow();
    }
}

// A negative day count becomes 1. The last day is the count less the preparation, never below 0.
// PutControls comes before RecalcDayCount so that its ReadControls reads the new last day back
// rather than the old widget value.
void CSyokiSetNobeModel::RecalcEndFromDays() {
    if (ReadControls() != SyokiSetField::kNone) {
        return;
    }
    if (m_values.dayCount < 0) {
        m_values.dayCount = 1;
    }
    ShowLastDay(std::max(m_values.dayCount - PreparationDays(), 0));
    PutControls();
    RecalcDayCount();
}

// Writes into the given settings or, when null, into the loaded record; it returns FALSE only when
// neither exists. Day 1 stays at base, so an edited preparation moves the chart start. For
// example, base D, preparation 10, day count 50 and no margins give start D-10 and end D+39, which
// is 50 days.
BOOL CSyokiSetNobeModel::StorePeriod(CSyokiSet* settings) {
    CSyokiSet* s = settings != nullptr ? settings : const_cast<CSyokiSet*>(m_loaded);
    if (s == nullptr) {
        return FALSE;
    }
    const CTime base = m_workStart + m_preparation;
    StoreCommon(*s);
    // The GetHensoku list is emptied: an elapsed chart stores none.
    s->GetHensoku()->RemoveAll();
    const int preparation = PreparationDays();
    s->SetJyunbiKikan(Days(preparation));
    s->SetStartDate(base - Days(m_values.maeYohaku) - Days(preparation));
    s->SetEndDate(base + Days(m_values.dayCount - 1) - Days(preparation) +
                  Days(m_values.atoYohaku));
    s->SetNobeMonthSpan(Days(m_values.monthLength));
    s->SetHolidayMode(0);
    s->SetNobeMode(1);
    return TRUE;
}

// Bit 0x100 steps up, otherwise down. Bit 0x40 steps the preparation by a day and 0x20 by a month;
// 0x04, 0x02 and 0x01 step the last day by a day, a month or a year. Each set bit applies in turn,
// clamped to 0..12 months of preparation or to 0..maxLast.
void CSyokiSetNobeModel::StepPeriodField(int code) {
    const int sign = (code & 0x100) != 0 ? 1 : -1;
    const int l = std::max(m_values.monthLength, 1);
    const int bits = code & 0xFF;
    if ((bits & 0x40) != 0) {
        ShowPreparation(std::clamp(PreparationDays() + sign, 0, kMaxPreparationMonths * l));
    }
    if ((bits & 0x20) != 0) {
        ShowPreparation(std::clamp(PreparationDays() + sign * l, 0, kMaxPreparationMonths * l));
    }
    const int maxLast = kMaxEndYears * 12 * l + 12 * l - 1;
    if ((bits & 0x04) != 0) {
        ShowLastDay(std::clamp(LastElapsedDay() + sign, 0, maxLast));
    }
    if ((bits & 0x02) != 0) {
        ShowLastDay(std::clamp(LastElapsedDay() + sign * l, 0, maxLast));
    }
    if ((bits & 0x01) != 0) {
        ShowLastDay(std::clamp(LastElapsedDay() + sign * 12 * l, 0, maxLast));
    }
    PutControls();
    RecalcDayCount();
}

} // namespace tembra
