/*
 * Builds and queries a table of width factors, one entry per day (per hour in hour mode), from the
 * active list of a CHensoku, and maps times to positions on the scaled axis and back. Build fills
 * the entries by walking the periods in precedence order, so a period applied later overwrites
 * what an earlier one wrote, then forms a running sum that DateToUnits reads and UnitsToDate
 * searches. Rebuild reuses the stored range and the CHensoku pointer, which the scale does not own
 * and copies share, so the periods must outlive every scale that refers to them. Without a table,
 * or outside it, the queries fall back to a linear axis.
 */
#include "model/HensokuScale.h"

#include "model/Calendar.h"
#include "model/Hensoku.h"
#include "platform/Sjis.h"
#include "platform/Time.h"
#include "platform/Ui.h"

#include <algorithm>

namespace tembra {

namespace {

// The remainder in [0, b) for a positive b even when a is negative: FloorMod(-5, 24) is 19, where
// % alone gives -5.
std::int64_t FloorMod(std::int64_t a, std::int64_t b) {
    const std::int64_t r = a % b;
    return r < 0 ? r + b : r;
}

// Hour of the day (0..23) of a time in the chart zone.
int HourOf(std::int64_t t) {
    // Times before the epoch still give 0..23, because the floor remainder is taken after the zone
    // shift.
    return static_cast<int>(FloorMod(t + kChartZoneOffsetSeconds, kDaySeconds) / kHourSeconds);
}

// Whether a day (or hour) of the table belongs to a period's class of days.
bool MatchesDayClass(const CHensokuData& period, const CCalendar& calendar, std::int64_t t) {
    // A class code outside the four known ones matches no day.
    switch (period.GetDayClass()) {
    case CHensokuData::kAllDays:
        return true;
    case CHensokuData::kWeekdays:
        return !calendar.IsHoliday(t);
    case CHensokuData::kHolidays:
        return calendar.IsHoliday(t) != FALSE;
    case CHensokuData::kChosenWeekdays: {
        // From the date, not the calendar's flags: a cleared calendar has no weekdays.
        const int weekday = CTime(t).GetDayOfWeek();
        // GetDayOfWeek is 1-based here: day 1 tests bit 0 of the weekday mask and day 7 tests bit
        // 6.
        return (period.GetWeekdays() & (1u << (weekday - 1))) != 0;
    }
    default:
        return false;
    }
}

} // namespace

// The members start default-initialized, so the assignment below finds no table to free.
CHensokuScale::CHensokuScale(const CHensokuScale& other) {
    *this = other;
}

CHensokuScale& CHensokuScale::operator=(const CHensokuScale& other) {
    if (this == &other) {
        return *this;
    }
    // The periods are shared, not duplicated: both scales point at the same CHensoku.
    m_pHensoku = other.m_pHensoku;
    m_start = other.m_start;
    m_end = other.m_end;
    m_hourMode = other.m_hourMode;
    m_count = other.m_count;
    m_prefix = other.m_prefix;
    m_monotone = other.m_monotone;
    // The entry array is copied deeply, sized by the count just copied; the prefix sums came with
    // the vector above.
    m_pEntries.reset();
    if (other.m_pEntries) {
        m_pEntries = std::make_unique<Entry[]>(static_cast<std::size_t>(m_count));
        std::copy_n(other.m_pEntries.get(), m_count, m_pEntries.get());
    }
    return *this;
}

CHensokuScale::~CHensokuScale() = default;

void CHensokuScale::FreeTable() {
    m_pEntries.reset();
    m_count = 0;
    m_prefix.clear();
    // Reset to true because Build only ever clears it while summing.
    m_monotone = true;
}

int CHensokuScale::Build(const CTime& start, const CTime& end, const CCalendar* calendar,
                         const CHensoku* periods) {
    // A null argument keeps the periods of the last build, which Rebuild relies on.
    if (periods != nullptr) {
        m_pHensoku = periods;
    }
    // Dropping the old table first means every later return of 0 leaves no table.
    FreeTable();
    m_start = start;
    m_end = end;
    // The mode is taken from the periods now and stays fixed until the next build, even if the
    // CHensoku changes mode.
    m_hourMode = m_pHensoku != nullptr && m_pHensoku->IsHourMode();

    if (m_pHensoku == nullptr || m_pHensoku->GetDataCount() == 0 || calendar == nullptr) {
        return 0;
    }

    const std::int64_t span = (end - start).GetTimeSpan();
    if (span < 0) {
        return 0; // an end before the start has no days
    }
    // Day mode counts both ends: a 10-day span gives 11 entries. Hour mode adds 24 to the span in
    // hours, so a one-day span gives 48, and the limit is reached at a span of 3977 hours.
    const std::int64_t count = m_hourMode ? span / kHourSeconds + 24 : span / kDaySeconds + 1;
    if (count > kMaxEntries) {
        AfxMessageBox(
            Sjis::FromUtf8("変則期間を有効にするには、\n期間日数を4000日以内にしてください"));
        return 0;
    }

    m_count = static_cast<int>(count);
    // Value-initialized entries hold the defaults (factor 1.0, both flags 1), so hours or days
    // that no period touches keep width 1.0.
    m_pEntries = std::make_unique<Entry[]>(static_cast<std::size_t>(m_count));

    const auto& list = m_pHensoku->GetActiveList();
    const bool lastToFirst = m_pHensoku->m_precedence != 0;
    const std::int64_t t0 = start.GetTime();
    const std::int64_t t1 = end.GetTime();
    bool changed = false;

    for (std::size_t k = 0; k < list.size(); ++k) {
        // With precedence 0 the list is walked first to last, so the last listed wins; otherwise
        // it is walked backwards and the first listed wins.
        const CHensokuData& period = *list[lastToFirst ? list.size() - 1 - k : k];
        const Entry value{period.GetFactor(), period.GetDateColumn(), period.GetRuledLine()};

        if (!m_hourMode) {
            std::int64_t from = t0;
            std::int64_t to = t1;
            // Range kind 0 covers the whole table; otherwise the period is clipped to it, and a
            // period ending before the start gives from > to and writes nothing.
            if (period.GetRangeKind() != 0) {
                from = std::max<std::int64_t>(period.GetStart(), t0);
                to = std::min<std::int64_t>(period.GetEnd(), t1);
            }
            for (std::int64_t d = from; d <= to; d += kDaySeconds) {
                if (MatchesDayClass(period, *calendar, d)) {
                    m_pEntries[static_cast<std::size_t>((d - t0) / kDaySeconds)] = value;
                    changed = true;
                }
            }
        } else {
            // The range kind is not read in hour mode: the stored start and end hours alone select
            // the hours.
            const int h0 = period.GetStartHour();
            const int h1 = period.GetEndHour();
            for (std::int64_t t = t0; t <= t1; t += kHourSeconds) {
                const int h = HourOf(t);
                // An end before the start is a range across midnight.
                const bool inRange = h1 >= h0 ? (h0 <= h && h < h1) : (h >= h0 || h < h1);
                if (inRange && MatchesDayClass(period, *calendar, t)) {
                    m_pEntries[static_cast<std::size_t>((t - t0) / kHourSeconds)] = value;
                    changed = true;
                }
            }
        }
    }

    // Periods that match no entry still leave the axis linear.
    if (!changed) {
        FreeTable();
        return 0;
    }

    // Factors 1, 0.5 and 2 give the prefix 0, 1, 1.5, 3.5.
    m_prefix.resize(static_cast<std::size_t>(m_count) + 1);
    m_prefix[0] = 0.0;
    for (int i = 0; i < m_count; ++i) {
        m_prefix[static_cast<std::size_t>(i) + 1] =
            m_prefix[static_cast<std::size_t>(i)] + m_pEntries[static_cast<std::size_t>(i)].factor;
        // One negative factor makes the prefix able to fall and switches UnitsToDate to its linear
        // scan.
        m_monotone = m_monotone && m_pEntries[static_cast<std::size_t>(i)].factor >= 0.0;
    }

    // The page divides its width by the scaled length of the period: a period that the
    // factors leave without width (every factor 0) is drawn on the linear axis instead.
    if (!(DateToUnits(end) > 0.0)) {
        FreeTable();
        return 0;
    }
    return 1;
}

// Local copies, so that Build's parameters do not refer to the members it assigns.
int CHensokuScale::Rebuild(const CCalendar* calendar) {
    const CTime start = m_start;
    const CTime end = m_end;
    return Build(start, end, calendar, nullptr);
}

int CHensokuScale::IndexOf(const CTime& time) const {
    if (!m_pEntries || time < m_start || time > m_end) {
        return -1;
    }
    // Whole units since the start, truncated: in day mode, 2 days and 5 hours after the start
    // gives index 2.
    const std::int64_t index = (time - m_start).GetTimeSpan() / UnitSeconds();
    return index < m_count ? static_cast<int>(index) : -1;
}

double CHensokuScale::GetFactor(const CTime& time) const {
    const int index = IndexOf(time);
    if (index < 0) {
        // The outside width of an hour-mode scale is that of a whole day of hours.
        return m_hourMode ? 24.0 : 1.0;
    }
    return m_pEntries[static_cast<std::size_t>(index)].factor;
}

double CHensokuScale::GetSpanWidth(const CTime& from, const CTime& to) const {
    if (to <= from) {
        return 0.0;
    }
    const std::int64_t step = UnitSeconds();
    const double outside = m_hourMode ? 24.0 : 1.0;
    const std::int64_t a = from.GetTime();
    // The steps are counted upward from from, not aligned to the table: 36 hours in day mode is 2
    // steps.
    const std::int64_t steps = ((to.GetTime() - a) + step - 1) / step;
    if (!m_pEntries) {
        return static_cast<double>(steps) * outside;
    }
    // The steps before and after the table all have the outside factor: only the steps inside
    // it are walked.
    std::int64_t k = 0;
    double sum = 0.0;
    if (a < m_start.GetTime()) {
        // The steps that begin before the start, capped at the total: from 2.5 days before the
        // start gives 3 such steps.
        k = std::min(steps, (m_start.GetTime() - a + step - 1) / step);
        sum += static_cast<double>(k) * outside;
    }
    for (; k < steps; ++k) {
        const std::int64_t t = a + k * step;
        // The steps left after the end are added as outside below.
        if (t > m_end.GetTime()) {
            break;
        }
        sum += GetFactor(CTime(t));
    }
    sum += static_cast<double>(steps - k) * outside;
    return sum;
}

double CHensokuScale::DateToUnits(const CTime& time) const {
    const std::int64_t span = (time - m_start).GetTimeSpan();
    // Truncation toward zero: a time before the start gives n of 0 or less and takes the linear
    // branch, giving a negative position.
    const std::int64_t n = span / UnitSeconds();
    double units = 0.0;
    // In day mode the time of day is dropped, so positions move a whole day at a time.
    if (m_pEntries && n > 0) {
        // Days beyond the table count 1.0 each.
        units = n <= m_count ? m_prefix[static_cast<std::size_t>(n)]
                             : m_prefix[static_cast<std::size_t>(m_count)] +
                                   static_cast<double>(n - m_count);
    } else {
        units = static_cast<double>(n);
    }
    if (m_hourMode) {
        // Hour units are turned into days; the minutes of the current hour then add their share
        // scaled by that hour's factor: 30 minutes in an hour of factor 2 add 30 * 2 / 1440 days.
        units /= 24.0;
        const std::int64_t minutes = (span % kHourSeconds) / 60;
        if (minutes != 0) {
            // A negative span leaves a negative minute count, which takes the linear branch.
            if (m_pEntries && n >= 0 && n < m_count) {
                units += static_cast<double>(minutes) *
                         m_pEntries[static_cast<std::size_t>(n)].factor / 1440.0;
            } else {
                units += static_cast<double>(minutes) / 1440.0;
            }
        }
    }
    return units;
}

double CHensokuScale::UnitsToDate(double units) const {
    if (!m_pEntries || units <= 0.0) {
        // Linear: no table, or before the start of the axis.
        return units;
    }
    // Hour mode searches in hours, so the day position is multiplied by 24 first and the result
    // divided by 24 at the end.
    const double x = m_hourMode ? units * 24.0 : units;
    const double total = m_prefix[static_cast<std::size_t>(m_count)];
    double position = 0.0;
    if (!(x <= total)) {
        // Beyond the table every day (hour) counts 1.0, as DateToUnits counts it.
        position = static_cast<double>(m_count) + (x - total);
    } else {
        // The first entry i whose end (the sum including it) reaches x.
        int i = 0;
        if (m_monotone) {
            // Since x > 0 and x <= total, a prefix end at least x exists. With the prefix 0, 1,
            // 1.5, 3.5 and x = 2.5 the first such end is 3.5, so i is 2 and the fraction is (2.5 -
            // 1.5) / 2, giving 2.5.
            const auto it = std::lower_bound(m_prefix.begin() + 1, m_prefix.end(), x);
            i = static_cast<int>(it - (m_prefix.begin() + 1));
        } else {
            // The scan stops at the last entry, which falls prefixes need because lower_bound
            // assumes a sorted range.
            while (i < m_count - 1 && m_prefix[static_cast<std::size_t>(i) + 1] < x) {
                ++i;
            }
        }
        const double f = m_pEntries[static_cast<std::size_t>(i)].factor;
        // An entry of factor 0 maps every x that reaches it to its start.
        const double fraction = f != 0.0 ? (x - m_prefix[static_cast<std::size_t>(i)]) / f : 0.0;
        position = static_cast<double>(i) + fraction;
    }
    return m_hourMode ? position / 24.0 : position;
}

short CHensokuScale::GetDayFlag(const CTime& time) const {
    const int index = IndexOf(time);
    return index < 0 ? short{0} : m_pEntries[static_cast<std::size_t>(index)].dateColumn;
}

short CHensokuScale::GetDayGroup(const CTime& time) const {
    const int index = IndexOf(time);
    return index < 0 ? short{-1} : m_pEntries[static_cast<std::size_t>(index)].ruledLine;
}

} // namespace tembra
