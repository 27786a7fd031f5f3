/*
 * Turns a seconds count into the chart zone's calendar fields and back, formats those fields, and
 * converts to and from OLE automation dates; it also keeps the program's clock. Split and the
 * CivilDate day counts do the core work. Each CTime getter and Format split the stored seconds
 * afresh, the CTime constructor goes the other way through DaysFromCivil, and COleDateTime uses
 * the same day counts shifted to its own epoch. The clock's only state is an optional fixed time
 * behind a mutex, which Now reads before it falls back to the system clock.
 */
#include "platform/Time.h"

#include "platform/Sjis.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>

namespace tembra {

namespace {

// Division that rounds toward negative infinity, where C++ truncates toward zero. FloorDiv(-1,
// 86400) is -1 rather than 0, so an instant just before local midnight lands on the previous day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The local (chart zone) seconds of a time value, saturated instead of overflowing so that a
// damaged value read from a file gives a wrong date, never undefined behaviour.
std::int64_t LocalSeconds(std::int64_t t) {
    // The zone offset is positive, so only the top end can overflow, and that is the only end
    // saturated.
    std::int64_t local;
    if (__builtin_add_overflow(t, kChartZoneOffsetSeconds, &local))
        local = std::numeric_limits<std::int64_t>::max();
    return local;
}

struct LocalFields {
    int year, month, day, hour, minute, second;
    std::int64_t days; // days since 1970-01-01 in the chart zone
};

// Example: t = -32401 gives local -1, days -1 and secs 86399, which is 1969-12-31 23:59:59 in the
// chart zone. Without the floor division and the correction below, secs would be negative.
LocalFields Split(std::int64_t t) {
    std::int64_t local = LocalSeconds(t);
    LocalFields f{};
    f.days = FloorDiv(local, kDaySeconds);
    // C++ gives a negative remainder for negative local seconds; adding one day brings secs into
    // 0..86399, matching the floored day count.
    std::int64_t secs = local % kDaySeconds;
    if (secs < 0)
        secs += kDaySeconds;
    CivilDate::CivilFromDays(f.days, f.year, f.month, f.day);
    f.hour = static_cast<int>(secs / kHourSeconds);
    f.minute = static_cast<int>(secs / 60 % 60);
    f.second = static_cast<int>(secs % 60);
    return f;
}

// Indexed by CivilDate::DayOfWeek, with 0 for Sunday. The month tables below are indexed by month
// - 1.
const char* const kDayAbbr[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kDayFull[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};
const char* const kMonthAbbr[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthFull[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};

// Width counts digits only, and the sign goes before the padding: value 7 with width 2 gives "07",
// or "7" with dropZeros, and -5 with width 4 gives "-0005".
void AppendNumber(std::string& out, std::int64_t value, int width, bool dropZeros) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0)
        out += '-';
    if (!dropZeros && static_cast<int>(digits.size()) < width)
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// OLE dates outside 0100-01-01 .. 9999-12-31 are invalid, as in the automation library.
constexpr double kOleMin = -657434.0;
constexpr double kOleMax = 2958466.0;
constexpr std::int64_t kOleEpochDays = -25569; // 1899-12-30 relative to 1970-01-01

struct OleFields {
    bool ok;
    int year, month, day, hour, minute, second, dayOfWeek;
};

// The negated range test also rejects NaN, because every comparison with NaN is false. A rejected
// value returns all fields zero with ok false.
OleFields SplitOle(double dt) {
    OleFields f{};
    if (!(dt >= kOleMin && dt < kOleMax))
        return f;
    // Round to the nearest second the way the automation library does: the fraction is a time
    // of day even for negative dates (-1.25 is 1899-12-29 06:00).
    constexpr double kHalfSecond = 1.0 / 172800.0;
    // Adds half a second away from zero, then truncates toward zero, so whole is the signed day
    // and fraction is the time of day. For example, 0.5 becomes 1899-12-30 12:00:00.
    double adjusted = dt + (dt > 0.0 ? kHalfSecond : -kHalfSecond);
    auto whole = static_cast<std::int64_t>(adjusted);
    double fraction = std::fabs(adjusted - static_cast<double>(whole));
    auto secs = static_cast<std::int64_t>(fraction * kDaySeconds);
    // A fraction this close to 1 would give second 86400; it is held at 23:59:59 instead of
    // rolling into the next day.
    if (secs >= kDaySeconds)
        secs = kDaySeconds - 1;
    std::int64_t days = whole + kOleEpochDays;
    CivilDate::CivilFromDays(days, f.year, f.month, f.day);
    // The bounds checked above still let a few days fall outside years 100..9999; those give a
    // result with ok false.
    if (f.year < 100 || f.year > 9999)
        return OleFields{};
    f.hour = static_cast<int>(secs / kHourSeconds);
    f.minute = static_cast<int>(secs / 60 % 60);
    f.second = static_cast<int>(secs % 60);
    // Shifts 0 = Sunday to the OLE numbering, where 1 = Sunday.
    f.dayOfWeek = CivilDate::DayOfWeek(days) + 1;
    f.ok = true;
    return f;
}

// Guards g_fixedNow, which Now, SetFixedNow and FixedNow share across threads. While it is set,
// Now returns it instead of the system time.
std::mutex g_clockMutex;
std::optional<CTime> g_fixedNow;

} // namespace

// ---------------------------------------------------------------------------------------------
// Calendar arithmetic (days from and to civil dates, after the well-known era algorithm).

namespace CivilDate {

// Example: 1970-01-01 gives y 1969, era 4, yoe 369, mp 10, doy 306 and doe 135080, and 4 * 146097
// + 135080 - 719468 = 0.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Months outside 1..12 carry into the year; days outside the month carry as plain days.
    std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
    // Month 13 gives carry 1 and month 1 of the next year; month 0 gives carry -1 and December of
    // the year before.
    std::int64_t carry = FloorDiv(m0, 12);
    month = static_cast<int>(m0 - carry * 12) + 1;
    // Counting the year from March makes February, with any leap day, the last month of the
    // computational year, so the leap day never shifts the months after it.
    std::int64_t y = static_cast<std::int64_t>(year) + carry - (month <= 2 ? 1 : 0);
    std::int64_t era = FloorDiv(y, 400);
    std::int64_t yoe = y - era * 400;
    std::int64_t mp = (month + 9) % 12;
    // A day outside the month enters this sum linearly, so 31 February counts on into March.
    std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    // Keep far-out values from overflowing; no calendar date this program handles is near.
    constexpr std::int64_t kLimit = std::int64_t{1} << 39;
    if (days > kLimit)
        days = kLimit;
    if (days < -kLimit)
        days = -kLimit;
    std::int64_t z = days + 719468;
    std::int64_t era = FloorDiv(z, 146097);
    std::int64_t doe = z - era * 146097;
    // Removes the era's leap days before dividing by 365. Example: days 0 gives z 719468, doe
    // 135080 and yoe 369, then doy 306, mp 10, day 1, month 1, year 369 + 1600 + 1 = 1970.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the computational year that began the March before, so they
    // take one more year.
    year = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

int DayOfWeek(std::int64_t days) {
    // 1970-01-01 was a Thursday.
    std::int64_t w = (days + 4) % 7;
    // The remainder is negative for days before 1970 (-5 gives -1), and adding 7 yields Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The 0 returned here makes any day test of the form day > DaysInMonth fail for a bad month,
    // as SetDateTime and FixFromEnvironment rely on.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

} // namespace CivilDate

// ---------------------------------------------------------------------------------------------

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
    // Months carry into years first, then everything else is plain seconds, as mktime does.
    std::int64_t days = CivilDate::DaysFromCivil(year, month, 1) + day - 1;
    // Example: CTime(1970, 1, 1, 9, 0, 0) gives 32400 - 32400 = 0, the epoch, because chart-zone
    // 09:00 is 00:00 UTC.
    m_time = days * kDaySeconds + static_cast<std::int64_t>(hour) * kHourSeconds +
             static_cast<std::int64_t>(minute) * 60 + second - kChartZoneOffsetSeconds;
}

CTime CTime::GetCurrentTime() {
    return Clock::Now();
}

// Each getter splits m_time again, so reading several fields costs one split per field.
int CTime::GetYear() const {
    return Split(m_time).year;
}
int CTime::GetMonth() const {
    return Split(m_time).month;
}
int CTime::GetDay() const {
    return Split(m_time).day;
}
int CTime::GetHour() const {
    return Split(m_time).hour;
}
int CTime::GetMinute() const {
    return Split(m_time).minute;
}
int CTime::GetSecond() const {
    return Split(m_time).second;
}
int CTime::GetDayOfWeek() const {
    return CivilDate::DayOfWeek(Split(m_time).days) + 1;
}

int CTime::GetDayOfYear() const {
    LocalFields f = Split(m_time);
    // Days since this year's January 1 plus one gives 1..366.
    return static_cast<int>(f.days - CivilDate::DaysFromCivil(f.year, 1, 1)) + 1;
}

// Example: at m_time 0, "%#m/%#d %H:%M" gives "1/1 09:00".
std::string CTime::Format(std::string_view format) const {
    const LocalFields f = Split(m_time);
    const int weekday = CivilDate::DayOfWeek(f.days);
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size();) {
        // A double-byte character is copied whole: its trail byte may look like '%' codes' letters.
        std::size_t len = Sjis::CharLength(format, i);
        // A two-byte character is copied whole, and so is any single byte other than '%'.
        if (len == 2 || format[i] != '%') {
            out.append(format.data() + i, len);
            i += len;
            continue;
        }
        std::size_t j = i + 1;
        bool drop = false;
        if (j < format.size() && format[j] == '#') {
            drop = true;
            ++j;
        }
        if (j >= format.size()) {
            // A lone '%' (or "%#") at the end stays as it is.
            out.append(format.data() + i, j - i);
            break;
        }
        switch (format[j]) {
        case 'Y':
            AppendNumber(out, f.year, 4, drop);
            break;
        case 'y':
            // Keeps two digits for negative years too: year -1 gives 99.
            AppendNumber(out, ((f.year % 100) + 100) % 100, 2, drop);
            break;
        case 'm':
            AppendNumber(out, f.month, 2, drop);
            break;
        case 'd':
            AppendNumber(out, f.day, 2, drop);
            break;
        case 'H':
            AppendNumber(out, f.hour, 2, drop);
            break;
        case 'M':
            AppendNumber(out, f.minute, 2, drop);
            break;
        case 'S':
            AppendNumber(out, f.second, 2, drop);
            break;
        case 'j':
            AppendNumber(out, f.days - CivilDate::DaysFromCivil(f.year, 1, 1) + 1, 3, drop);
            break;
        case 'w':
            AppendNumber(out, weekday, 1, drop);
            break;
        case 'a':
            out += kDayAbbr[weekday];
            break;
        case 'A':
            out += kDayFull[weekday];
            break;
        case 'b':
            out += kMonthAbbr[f.month - 1];
            break;
        case 'B':
            out += kMonthFull[f.month - 1];
            break;
        case 'p':
            out += f.hour < 12 ? "AM" : "PM";
            break;
        case '%':
            out += '%';
            break;
        default:
            // Unknown code: the '%' (and flag) are copied, the next character is read normally
            // so that a double-byte character after '%' stays whole.
            out.append(format.data() + i, j - i);
            // Leaves i on the character after the '%' or "%#", so "%q" copies "%" and then goes on
            // at "q".
            i = j;
            continue;
        }
        // Steps past the code letter.
        i = j + 1;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
    SetDateTime(year, month, day, hour, minute, second);
}

// Takes the chart-zone wall-clock fields, so the OLE value holds the zone's local time with no
// offset.
COleDateTime::COleDateTime(const CTime& t) {
    LocalFields f = Split(t.GetTime());
    SetDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > CivilDate::DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59) {
        m_dt = 0.0;
        m_status = invalid;
        return m_status;
    }
    double date = static_cast<double>(CivilDate::DaysFromCivil(year, month, day) - kOleEpochDays);
    double time = (hour * kHourSeconds + minute * 60 + second) / static_cast<double>(kDaySeconds);
    // Before the epoch the time of day is subtracted, so 1899-12-29 06:00 is -1.25, the form
    // SplitOle reads back.
    m_dt = date >= 0 ? date + time : date - time;
    m_status = valid;
    return m_status;
}

namespace {
// Each field of an invalid date answers -1, as the automation library's error value.
int OleField(const COleDateTime& d, int OleFields::*field) {
    if (d.GetStatus() != COleDateTime::valid)
        return -1;
    OleFields f = SplitOle(d.m_dt);
    return f.ok ? f.*field : -1;
}
} // namespace

int COleDateTime::GetYear() const {
    return OleField(*this, &OleFields::year);
}
int COleDateTime::GetMonth() const {
    return OleField(*this, &OleFields::month);
}
int COleDateTime::GetDay() const {
    return OleField(*this, &OleFields::day);
}
int COleDateTime::GetHour() const {
    return OleField(*this, &OleFields::hour);
}
int COleDateTime::GetMinute() const {
    return OleField(*this, &OleFields::minute);
}
int COleDateTime::GetSecond() const {
    return OleField(*this, &OleFields::second);
}
int COleDateTime::GetDayOfWeek() const {
    return OleField(*this, &OleFields::dayOfWeek);
}

CTime COleDateTime::ToCTime() const {
    if (m_status != valid)
        return CTime(0);
    OleFields f = SplitOle(m_dt);
    if (!f.ok)
        return CTime(0);
    // Reads the OLE fields as chart-zone local time, reversing COleDateTime(const CTime&) to the
    // second.
    return CTime(f.year, f.month, f.day, f.hour, f.minute, f.second);
}

// ---------------------------------------------------------------------------------------------

namespace Clock {

CTime Now() {
    {
        // The lock is released before the system clock is read; only the fixed value is read under
        // it.
        std::lock_guard<std::mutex> lock(g_clockMutex);
        if (g_fixedNow)
            return *g_fixedNow;
    }
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // duration_cast truncates to whole seconds since the system clock's epoch, the Unix epoch.
    return CTime(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

void SetFixedNow(std::optional<CTime> now) {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    // Passing nullopt returns Now to the system clock.
    g_fixedNow = now;
}

std::optional<CTime> FixedNow() {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    return g_fixedNow;
}

void FixFromEnvironment() {
    const char* now = std::getenv("TEMBRA_NOW");
    int year = 0;
    int month = 0;
    int day = 0;
    char rest = 0;
    // Exactly three fields must match: the trailing %c makes sscanf return 4 when anything follows
    // the day, and the value is then ignored. A month outside 1..12 fails through DaysInMonth's 0,
    // and day 30 of February fails the day test.
    if (now == nullptr || std::sscanf(now, "%4d-%2d-%2d%c", &year, &month, &day, &rest) != 3 ||
        day < 1 || day > CivilDate::DaysInMonth(year, month)) {
        return;
    }
    SetFixedNow(CTime(year, month, day, 12, 0, 0));
}

} // namespace Clock

} // namespace tembra
