/*
 * Computes the x coordinates where plan-frame columns begin over the period a page layout draws,
 * and holds one chart position for frame corners. Each builder clears or seeds m_columnX, calls
 * BeginWalk to record the start and drawn-end x as edges, then walks time one unit at a time. Day,
 * week, hour and working-day walks pass each step through Step; month and year walks inline the
 * same edge and aligned logic and close with the chart's right edge. The Walk state (previous time
 * b, last boundary a, last aligned time c) feeds Keep, which decides under an irregular day scale
 * whether an aligned time really starts a column.
 */
#include "safety/PlanCalendarLayout.h"

#include "model/Calendar.h"
#include "model/HensokuScale.h"
#include "model/SyokiSet.h"
#include "model/Wareki.h"
#include "platform/Time.h"
#include "render/DrawConstants.h"
#include "render/ElapsedUnit.h"
#include "render/PageLayout.h"
#include "shapes/Zukei.h"
#include "shapes/ZukeiView.h"

#include <algorithm>
#include <cstdlib>

namespace tembra {

namespace {

// Counts the days as the span from the month's 1st to the next month's 1st, with December rolling
// into January of the next year; February 2024 gives 29.
int DaysInMonth(const CTime& t) {
    const int year = t.GetYear();
    const int month = t.GetMonth();
    const CTime first(year, month, 1);
    const CTime next = month == 12 ? CTime(year + 1, 1, 1) : CTime(year, month + 1, 1);
    return static_cast<int>((next - first).GetDays());
}

CTime Midnight(const CTime& t) {
    return CTime(t.GetYear(), t.GetMonth(), t.GetDay());
}

} // namespace

CPlanCalendarLayout::CPlanCalendarLayout(const CSyokiSet* settings, const CPageLayout* layout)
    : m_pSettings(settings), m_pLayout(layout) {}

CPlanCalendarLayout::~CPlanCalendarLayout() = default;

void CPlanCalendarLayout::SetPosition(int x, int y, const CTime& date, double row) {
    m_pos.point = CPoint(x, y);
    m_pos.date = date;
    m_pos.row = row;
}

void CPlanCalendarLayout::SnapToDay(const IZukeiView& view) {
    CTime t = CZukei::XToDate(view, m_pos.point.x);
    const CTime midnight = Midnight(t);
    // Under half a day past midnight rounds back; otherwise midnight plus 36 hours, truncated to
    // its date, is the next midnight (14:00 on the 3rd gives 00:00 on the 4th), so exactly 12:00
    // goes forward.
    t = (t - midnight).GetTimeSpan() < kDaySeconds / 2
            ? midnight
            : Midnight(midnight + CTimeSpan(0, 36, 0, 0));
    int x = CZukei::DateToX(view, t);
    const CRect page = view.GetPageLayout().GetPageRect();
    // A snapped x left of the page moves one more day forward so the corner stays on the page.
    if (x < std::min(page.left, page.right)) {
        t = t + kOneDay;
        x = CZukei::DateToX(view, t);
    }
    m_pos.point.x = x;
    m_pos.date = t;
}

// ---- Shared ground of the builders --------------------------------------------------------------

bool CPlanCalendarLayout::UseScale() const {
    // With no irregular scale built, Keep accepts every aligned time and ScaledWidth is never
    // needed.
    return m_pLayout->GetScale().IsBuilt() != FALSE;
}

double CPlanCalendarLayout::ScaledWidth(const CTime& from, const CTime& to) const {
    // Measured from the earlier time to the later: the backward walk of the working-day
    // alignment meets its times the other way round.
    const CTime& early = std::min(from, to);
    const CTime& late = std::max(from, to);
    return m_pLayout->GetScale().GetSpanWidth(early, late);
}

bool CPlanCalendarLayout::Keep(const Walk& walk, const CTime& t, double units,
                               bool fullWidthKeeps) const {
    if (!UseScale()) {
        return true;
    }
    const CHensokuScale& scale = m_pLayout->GetScale();
    const double w = ScaledWidth(walk.c, t);
    if (fullWidthKeeps && w >= units) {
        return true;
    }
    if (w >= units / 5 && scale.GetDayGroup(walk.b) > 0) {
        return true;
    }
    return scale.GetFactor(t) != scale.GetFactor(walk.b) && ScaledWidth(walk.a, t) >= units / 10;
}

// Edges always start a column in Step and are skipped in the month and year walks; m_xStart counts
// only while BuildWorkdayColumns sets m_hasStartEdge.
bool CPlanCalendarLayout::IsEdge(int x) const {
    return x == m_xS || x == m_xD || x >= m_pLayout->GetChartRect().right ||
           (m_hasStartEdge && x == m_xStart);
}

CTime CPlanCalendarLayout::WalkStart() const {
    return m_pLayout->GetDrawStart();
}

// One day past the end date, so the walk reaches the boundary that closes the last day.
CTime CPlanCalendarLayout::WalkEnd() const {
    return m_pLayout->GetEndDate() + kOneDay;
}

// At least one day, so an elapsed month never has zero length; a 30-day month span gives 30 *
// kDaySeconds.
std::int64_t CPlanCalendarLayout::MonthSeconds() const {
    return std::max<std::int64_t>(1, m_pLayout->GetMonthSpan().GetDays()) * kDaySeconds;
}

// Null when the layout has no document; the working-day build then treats every day as working.
const CCalendar* CPlanCalendarLayout::Calendar() const {
    const IPageLayoutDocument* doc = m_pLayout->GetDocument();
    return doc != nullptr ? doc->GetCalendar() : nullptr;
}

void CPlanCalendarLayout::BuildColumns(int n, int unit) {
    // The era flag is set when any date row counts era years. An elapsed day or month walk drops
    // its month or year breaks only when the line unit equals the date unit and the first date row
    // counts elapsed days or months; weeks always start on Monday with month breaks, and an
    // unknown unit leaves m_columnX as it was.
    const bool elapsed = m_pSettings->IsElapsed();
    bool era = false;
    for (int i = 0; i < m_pSettings->GetDateRowCount(); ++i) {
        era = era || m_pSettings->GetDateRowKind(i) == kDateRowEraYear;
    }
    const bool sameUnits = m_pSettings->GetKeisenUnit() == m_pSettings->GetDateUnit();
    const WORD firstRow = m_pSettings->GetDateRowKind(0);
    switch (unit) {
    case kUnitDay:
        BuildDayColumns(n, elapsed, elapsed && sameUnits && firstRow == kDateRowNobeDay);
        break;
    case kUnitWeek:
        BuildWeekColumns(n, true, true);
        break;
    case kUnitMonth:
        BuildMonthColumns(n, elapsed, elapsed && sameUnits && firstRow == kDateRowNobeMonth);
        break;
    case kUnitYear:
        BuildYearColumns(n, elapsed, era);
        break;
    case kUnitHour:
        BuildHourColumns(n);
        break;
    default:
        break;
    }
}

// Clears the start edge, so BuildWorkdayColumns must set m_xStart after calling this.
CTime CPlanCalendarLayout::BeginWalk() {
    const CTime start = WalkStart();
    m_xS = m_pLayout->DateToX(start);
    m_xD = m_pLayout->DateToX(m_pLayout->GetDrawEnd() + kOneDay);
    m_hasStartEdge = false;
    return start;
}

// ---- Days, weeks and hours ----------------------------------------------------------------------

void CPlanCalendarLayout::BuildDayColumns(int n, bool elapsed, bool noMonthBreak) {
    // k is the day of the month, or the elapsed day number. A group starts when StartsUnitGroup(k,
    // n) holds, and day 1 is a break unless noMonthBreak; the walk runs to one day past the end
    // date.
    m_columnX.clear();
    const CTime start = BeginWalk();
    const CTime end = WalkEnd();
    Walk walk{start, start, start};
    for (CTime t = start; t <= end; t = t + kOneDay) {
        int k = t.GetDay();
        if (elapsed) {
            k = static_cast<int>(ElapsedDayOfMonth(*m_pLayout, t, MonthSeconds()));
        }
        const int x = m_pLayout->DateToX(t);
        Step(walk, t, x, StartsUnitGroup(k, n), k == 1 && !noMonthBreak, [&] {
            const bool kept = Keep(walk, t, n, true);
            // A column of ten days or more never starts on a month's last day: it would be a
            // one-day sliver before the next month's 1st.
            const bool lastDay = !elapsed && n >= 10 && t.GetDay() == DaysInMonth(t);
            return kept && !lastDay;
        });
    }
}

void CPlanCalendarLayout::BuildWeekColumns(int n, bool mondayStart, bool monthBreak) {
    m_columnX.clear();
    const CTime start = BeginWalk();
    const CTime end = WalkEnd();
    const int weekStart = mondayStart ? 2 : 1; // GetDayOfWeek: 1 Sunday, 2 Monday
    const int weekLast = mondayStart ? 1 : 2;  // the day whose end advances the counter
    // The counter advances after the week's last day, so it names the week that starts at the next
    // weekStart. With Monday weeks and n = 2 it is 1 on the second Monday ((1 - 1) % 2 = 0,
    // aligned) and 3 on the fourth.
    int counter = mondayStart ? 0 : 1;
    Walk walk{start, start, start};
    for (CTime t = start; t <= end; t = t + kOneDay) {
        const int x = m_pLayout->DateToX(t);
        const int weekday = t.GetDayOfWeek();
        const bool aligned = n > 0 && weekday == weekStart && (counter - 1) % n == 0;
        Step(walk, t, x, aligned, monthBreak && t.GetDay() == 1,
             [&] { return Keep(walk, t, 7.0 * n, true); });
        if (weekday == weekLast) {
            ++counter;
        }
    }
}

void CPlanCalendarLayout::BuildHourColumns(int n) {
    m_columnX.clear();
    const CTime start = BeginWalk();
    const CTime end = WalkEnd();
    // The start hour recurs each day and acts as a break there. With a start at 08:00 and n = 3,
    // hours 09, 12, 15 and so on are aligned; the keep test runs only when the scale is in hour
    // mode.
    const int h0 = start.GetHour();
    const bool scaled = UseScale() && m_pLayout->GetScale().IsHourMode();
    Walk walk{start, start, start};
    for (CTime t = start; t <= end; t = t + kOneHour) {
        const int x = m_pLayout->DateToX(t);
        const int h = t.GetHour();
        const bool aligned = n > 0 && h % n == 0;
        Step(walk, t, x, aligned, h == h0, [&] { return !scaled || Keep(walk, t, n, true); });
    }
}

// ---- Months and years ---------------------------------------------------------------------------

void CPlanCalendarLayout::BuildMonthColumns(int n, bool elapsed, bool noYearBreak) {
    // In this walk edges are never entered, so slot 0 is filled with the start's x after the loop
    // and the chart's right edge closes the list.
    m_columnX.assign(1, 0); // entry 0 is xS, written at the end
    const CTime start = BeginWalk();
    const int right = m_pLayout->GetChartRect().right;
    const CTime end = WalkEnd();
    Walk walk{start, start, start};
    CTime t = start;
    int x = m_pLayout->DateToX(t);
    for (;;) {
        // The length is the fixed elapsed month span or the calendar month; length / kDaySeconds
        // times n is the keep width in days, and fullWidthKeeps is false, so full width alone does
        // not keep.
        const std::int64_t length = elapsed ? MonthSeconds() : DaysInMonth(t) * kDaySeconds;
        int m = t.GetMonth();
        CTime next = m == 12 ? CTime(t.GetYear() + 1, 1, 1) : CTime(t.GetYear(), m + 1, 1);
        if (elapsed) {
            // The elapsed month number and the start of the next unit replace the calendar ones.
            const ElapsedUnit month = ElapsedUnitAt(*m_pLayout, t, length, 12);
            m = static_cast<int>(month.number);
            next = month.next;
        }
        if (!IsEdge(x)) {
            // Month number 1 or -12 starts a year break: it always enters and restarts both the
            // boundary and the aligned time.
            if ((m == 1 || m == -12) && !noYearBreak) {
                Enter(x);
                walk.a = walk.c = t;
            } else if (StartsUnitGroup(m, n)) {
                if (Keep(walk, t, static_cast<double>(length / kDaySeconds) * n, false)) {
                    Enter(x);
                    walk.a = t;
                }
                walk.c = t;
            }
        }
        walk.b = t;
        t = next;
        // The walk stops past the end or once a month start reaches the chart's right edge.
        if (t > end) {
            break;
        }
        x = m_pLayout->DateToX(t);
        if (x >= right) {
            break;
        }
    }
    m_columnX[0] = m_xS;
    Enter(right);
}

void CPlanCalendarLayout::BuildYearColumns(int n, bool elapsed, bool era) {
    m_columnX.assign(1, 0);
    const CTime start = BeginWalk();
    const int right = m_pLayout->GetChartRect().right;
    const CTime end = WalkEnd();
    // An elapsed year is twelve month spans; elapsed numbering overrides era numbering when both
    // flags are set.
    const std::int64_t yearLength = 12 * MonthSeconds();
    Walk walk{start, start, start};
    CTime t = start;
    int x = m_pLayout->DateToX(t);
    for (;;) {
        int year = t.GetYear();
        CTime next(t.GetYear() + 1, 1, 1);
        if (era) {
            // Era years, as the era row of the date header counts them.
            const WarekiYear eraYear = WarekiYearOf(t);
            year = eraYear.year;
            next = eraYear.next;
        }
        if (elapsed) {
            const ElapsedUnit elapsedYear = ElapsedUnitAt(*m_pLayout, t, yearLength, 0);
            year = static_cast<int>(elapsedYear.number);
            next = elapsedYear.next;
        }
        const double days = static_cast<double>((next - t).GetDays());
        // Aligned years are 1, 1 + n, 1 + 2n…; with n = 5 they are 1, 6 and 11. The keep width is
        // n times the days this year unit lasts.
        if (!IsEdge(x) && n > 0 && (year - 1) % n == 0) {
            if (Keep(walk, t, n * days, true)) {
                Enter(x);
                walk.a = t;
            }
            walk.c = t;
        }
        walk.b = t;
        t = next;
        if (t > end) {
            break;
        }
        x = m_pLayout->DateToX(t);
        if (x >= right) {
            break;
        }
    }
    m_columnX[0] = m_xS;
    Enter(right);
}

// ---- Working days -------------------------------------------------------------------------------

void CPlanCalendarLayout::BuildWorkdayColumns(const CTime& anchor, int n) {
    // Two passes. Walking back from the anchor's midnight to the walk start, every nth counted day
    // is a candidate, and the anchor always counts. A working candidate that passes Keep becomes
    // the aligned start and restarts the count. The forward walk then starts from that day, with
    // its x as an extra edge.
    m_columnX.clear();
    const CCalendar* calendar = Calendar();
    const auto working = [calendar](const CTime& day) {
        return calendar == nullptr || calendar->IsHoliday(day) == FALSE;
    };
    const CTime start = WalkStart();
    const CTime anchorDay = Midnight(anchor);

    // The aligned start: back from the anchor, a candidate every n working days.
    CTime begin = anchorDay;
    Walk back{anchorDay, anchorDay, anchorDay};
    int count = 0;
    for (CTime day = anchorDay; day >= start; day = day - kOneDay) {
        if (n > 0 && count != 0 && count % n == 0) {
            if (Keep(back, day, n, true) && working(day)) {
                begin = day;
                back.a = day;
                count = 0;
            }
            back.c = day;
        }
        if (day == anchorDay || working(day)) {
            ++count;
        }
        back.b = day;
    }

    BeginWalk();
    m_xStart = m_pLayout->DateToX(begin);
    m_hasStartEdge = true;
    // The start's x is entered first, because the forward walk may begin after it.
    Enter(m_xS);
    const CTime end = WalkEnd();
    Walk walk{begin, begin, begin};
    int k = 0;
    for (CTime t = begin; t <= end; t = t + kOneDay) {
        const int x = m_pLayout->DateToX(t);
        // k counts the working days since the last kept column, so a column spans n working days,
        // not n calendar days.
        const bool full = n > 0 && k != 0 && k % n == 0;
        Step(walk, t, x, full, false, [&] {
            // A column kept starts the count of its working days again.
            const bool kept = Keep(walk, t, n, true);
            if (kept) {
                k = 0;
            }
            return kept;
        });
        if (working(t)) {
            ++k;
        }
    }
    // Cleared so that IsEdge in later builds ignores m_xStart.
    m_hasStartEdge = false;
}

} // namespace tembra
