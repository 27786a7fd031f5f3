// The date thinning: the step tables, the choice of a unit and step for a width per day, and
// the record's own thinning, with the date words an old file keeps as read where its load chose
// others for a narrower process area.
#include "model/SyokiSet.h"

#include "platform/Ui.h"

#include <cmath>
#include <cstdint>

namespace tembra {

namespace {

constexpr UINT IDS_PERIOD_TOO_LONG = 5079; // no width per day on this paper
constexpr UINT IDS_THINNING_FAILED = 5075; // no label step fits

// ---- The thinning tables ------------------------------------------------------------------

constexpr int kStepTable[kUnitCount][kThinningStepCount] = {
    {1, 2, 3, 4, 5, 7, 10, 15, 0, 0},   // day
    {1, 2, 0, 0, 0, 0, 0, 0, 0, 0},     // week
    {1, 2, 3, 4, 6, 0, 0, 0, 0, 0},     // month
    {1, 2, 0, 0, 0, 0, 0, 0, 0, 0},     // year
    {1, 2, 6, 12, 0, 0, 0, 0, 0, 0},    // hour
    {5, 10, 15, 20, 30, 0, 0, 0, 0, 0}, // minute
};

constexpr int kHolidayTable[5][kThinningStepCount] = {
    {2, 2, 2, 1, 1, 1, 1, 1, 0, 0}, {2, 2, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {2, 2, 2, 2, 0, 0, 0, 0, 0, 0},
};

} // namespace

// ---- Free functions ---------------------------------------------------------------------------

int GetThinningStep(int unit, int index) {
    if (unit < 0 || unit >= kUnitCount || index < 0 || index >= kThinningStepCount) {
        return 0;
    }
    return kStepTable[unit][index];
}

int GetUnitDays(int unit) {
    switch (unit) {
    case kUnitDay:
        return 1;
    case kUnitWeek:
        return 7;
    case kUnitMonth:
        return 28;
    case kUnitYear:
        return 364;
    default:
        return 0;
    }
}

int GetHolidayMaxMode(int unit, int step) {
    if (unit < 0 || unit >= 5 || step < 0 || step >= kThinningStepCount) {
        return 0;
    }
    return kHolidayTable[unit][step];
}

void GetDefaultDateRows(int dateMode, int unit, std::array<WORD, kDateRowMax>& rows) {
    rows.fill(kDateRowNone);
    const bool nobe = dateMode > 0;
    switch (unit) {
    case kUnitDay:
    case kUnitWeek:
        rows[0] = nobe ? kDateRowNobeMonth : kDateRowMonth;
        rows[1] = kDateRowDay;
        break;
    case kUnitMonth:
        rows[0] = nobe ? kDateRowNobeYear : kDateRowYear;
        rows[1] = nobe ? kDateRowNobeMonth : kDateRowMonth;
        break;
    case kUnitYear:
        rows[0] = nobe ? kDateRowNobeYear : kDateRowYear;
        break;
    case kUnitHour:
        rows[0] = nobe ? kDateRowNobeDay : kDateRowDay;
        rows[1] = kDateRowHour;
        break;
    default:
        break;
    }
}

BOOL ChooseThinning(double minWidth, double widthPerDay, int& unit, int& step) {
    const double need = std::trunc(minWidth);
    for (int n = 0; n < kThinningStepCount; ++n) {
        const int s = GetThinningStep(kUnitHour, n);
        if (s == 0) {
            break;
        }
        if (need < std::trunc(widthPerDay / (24 / s))) {
            unit = kUnitHour;
            step = n;
            return TRUE;
        }
    }
    for (int u = kUnitDay; u <= kUnitYear; ++u) {
        for (int n = 0; n < kThinningStepCount; ++n) {
            const int s = GetThinningStep(u, n);
            if (s == 0) {
                break;
            }
            if (need < std::trunc(static_cast<double>(GetUnitDays(u)) * s * widthPerDay)) {
                unit = u;
                step = n;
                return TRUE;
            }
        }
    }
    return FALSE;
}

// ---- Thinning -------------------------------------------------------------------------------

BOOL CSyokiSet::CalcDateThinning() {
    return Thinning(true);
}

BOOL CSyokiSet::Thinning(bool showMessages) {
    const double perDay = GetWidthPerDay();
    if (!(perDay > 0.0)) {
        if (showMessages) {
            AfxMessageBox(IDS_PERIOD_TOO_LONG);
        }
        return FALSE;
    }
    const std::int64_t fontWidth = m_chart.GetDateStyle().GetLogFont().lfWidth;
    const double need = static_cast<double>(2 * (fontWidth < 0 ? -fontWidth : fontWidth) + 2);
    int unit = 0;
    int step = 0;
    if (!ChooseThinning(need, perDay, unit, step)) {
        if (showMessages) {
            AfxMessageBox(IDS_THINNING_FAILED);
        }
        return FALSE;
    }
    // Hour labels only for short periods.
    if (unit == kUnitHour && GetDayCount() > 5) {
        unit = kUnitDay;
        step = 0;
    }
    m_dateUnit = m_keisenUnit = static_cast<WORD>(unit);
    m_dateStep = m_keisenStep = static_cast<WORD>(step);
    m_holidayShade = static_cast<short>(GetHolidayMaxMode(unit, step));
    m_spareWords.fill(0);
    SetDateRowKinds(m_nobeMode, unit);
    return TRUE;
}

// ---- The date words of an old file --------------------------------------------------------

CSyokiSet::ThinningWords CSyokiSet::GetThinningWords() const {
    return {m_holidayShade, m_dateUnit,   m_dateStep,  m_spareWords,
            m_dateRows,     m_keisenUnit, m_keisenStep};
}

void CSyokiSet::SetThinningWords(const ThinningWords& words) {
    m_holidayShade = words.holidayShade;
    m_dateUnit = words.dateUnit;
    m_dateStep = words.dateStep;
    m_spareWords = words.spareWords;
    m_dateRows = words.dateRows;
    m_keisenUnit = words.keisenUnit;
    m_keisenStep = words.keisenStep;
}

void CSyokiSet::ThinForNarrowerArea() {
    const ThinningWords read = GetThinningWords();
    m_oldThinning.reset();
    if (CalcDateThinning() && GetThinningWords() != read) {
        m_oldThinning.emplace(read, GetThinningWords());
    }
}

std::optional<CSyokiSet::ThinningWords> CSyokiSet::KeptThinningWords() const {
    // A reader of the file's version chooses the thinning again for its own area: what the
    // file holds is what the user last chose there.
    if (!m_oldThinning || !m_takenOldPage || !(GetPageSetting() == *m_takenOldPage) ||
        GetThinningWords() != m_oldThinning->second) {
        return std::nullopt;
    }
    return m_oldThinning->first;
}

} // namespace tembra
