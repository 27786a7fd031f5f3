/*
 * Holds a byte per day slot over the supported years; each byte keeps the weekday (1 Sunday..7
 * Saturday) in kWeekdayBits and a rule-holiday bit and a user toggle in kHolidayBits. MakeHolidays
 * builds the table from weekly rest days, yearly rules and specific dates, each read from the user
 * profile or the program's own key. A prefix count of holidays over the real days (Days().slots)
 * answers the counting and run searches; every write calls DayFlagsChanged first so that count is
 * rebuilt. TakeRules keeps a snapshot of the generated table, which RestoreRules copies back and
 * GetChangedDays compares against. Files store only a window of kWindowYears years, and FitWindow
 * chooses where it starts.
 */
#include "model/Calendar.h"

#include "model/CalendarDayIndex.h"

#include "model/DamagedFile.h"
#include "model/HolidayStore.h"
#include "model/Utility.h"
#include "platform/Sjis.h"
#include "platform/Time.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace tembra {

IMPLEMENT_SERIAL(CCalendar, CObject, 1)

using calendar_days::DayIndex;
using calendar_days::DayNumberOf;
using calendar_days::Days;
using calendar_days::MidnightOfDay;

namespace {

// The weekday of any date (1 Sunday .. 7 Saturday), months and days carrying over.
int WeekdayOfDate(int year, int month, int day) {
    // Adding day - 1 to the month's first day lets days past the month's end carry into the next
    // month; DayOfWeek gives 0 for Sunday, so the + 1 maps the result onto 1..7.
    return CivilDate::DayOfWeek(CivilDate::DaysFromCivil(year, month, 1) + day - 1) + 1;
}

// The largest k in [lo, hi] for which holds(k) is true, where holds(lo) is true and holds is true
// up to some k and false after it. The search gallops from lo, so its cost grows with the
// logarithm of the distance found: short holiday runs cost as little as walking them.
template <typename Holds> std::int64_t LastWhere(std::int64_t lo, std::int64_t hi, Holds holds) {
    // Example: lo 0, holds true up to 5. The gallop tests 1 (lo 1, step 2), then 3 (lo 3, step 4),
    // then 7, which fails. The halving then tests 5 (true) and 6 (false), and 5 is returned.
    std::int64_t step = 1;
    while (lo + step <= hi && holds(lo + step)) {
        lo += step;
        step *= 2;
    }
    // From here holds(lo) is true and fails is either a tested false value or hi + 1, so the
    // halving never tests a value beyond hi.
    std::int64_t fails = std::min(lo + step, hi + 1); // known false, or past hi
    while (fails - lo > 1) {
        const std::int64_t mid = lo + (fails - lo) / 2;
        if (holds(mid)) {
            lo = mid;
        } else {
            fails = mid;
        }
    }
    return lo;
}

// The validity years of a yearly rule, asked of the store once per rule and generation.
struct RuleYears {
    // Set on the first lookup, so the store is asked at most once per rule in one generation;
    // found false means the rule covers no year.
    bool asked = false;
    bool found = false;
    int firstYear = 0;
    int lastYear = 0;

    bool Covers(int year) const { return found && firstYear <= year && year <= lastYear; }
};

// Weekly days off: byte (weekday - 1) * 5 + (n - 1) for the n-th such weekday of a month. The
// table given, else the first store that has one, else every Sunday and no other day.
std::array<BYTE, kWeeklyTableSize>
WeeklyRestDays(const BYTE* weeklyTable, const HolidayStore& profile, const HolidayStore& ownKey) {
    std::array<BYTE, kWeeklyTableSize> weekly{};
    // A given table is used as it stands. Otherwise the default sets the first five bytes, which
    // are Sunday's first to fifth occurrence in a month: every Sunday.
    if (weeklyTable != nullptr) {
        std::memcpy(weekly.data(), weeklyTable, kWeeklyTableSize);
    } else if (!profile.ReadWeeklyRestDays(weekly) && !ownKey.ReadWeeklyRestDays(weekly)) {
        weekly.fill(0);
        std::fill_n(weekly.begin(), 5, BYTE{1});
    }
    return weekly;
}

// Yearly rules: a date table (12 x 31) and an n-th weekday table (12 x 35) of kinds as characters
// '0', '1', '2' ...; the store that delivered them answers the validity years (null: no rules).
struct YearlyRules {
    std::array<BYTE, kDateTableSize> dates{};
    std::array<BYTE, kWeekdayRuleTableSize> weekdays{};
    const HolidayStore* source = nullptr;
};

YearlyRules ReadYearlyRules(const HolidayStore& profile, const HolidayStore& ownKey) {
    YearlyRules rules;
    // The profile's rules win only when it reports more than zero of them; the store that
    // delivered the rules is kept because it must also answer their years.
    if (profile.ReadYearlyHolidays(rules.dates, rules.weekdays) > 0) {
        rules.source = &profile;
    } else if (ownKey.ReadYearlyHolidays(rules.dates, rules.weekdays) > 0) {
        rules.source = &ownKey;
    } else {
        // No rules: the tables stay zero and source stays null, so MakeHolidays skips the yearly
        // step entirely.
        rules.dates.fill(0);
        rules.weekdays.fill(0);
    }
    return rules;
}

} // namespace

// ---------------------------------------------------------------------------------------------

CCalendar::CCalendar() : m_pDays(new (std::nothrow) BYTE[kSlotCount]()) {
    // The nothrow allocation leaves m_pDays null when memory runs out, which is why every accessor
    // checks it; the () zeroes the new table.
    SetWindow(kFirstYear);
}

CCalendar::~CCalendar() = default;

int CCalendar::SlotIndex(int year, int month, int day) {
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 ||
        day > kSlotsPerMonth) {
        return -1;
    }
    // Every month takes kSlotsPerMonth slots whatever its length, so a date past the month's end
    // still has an index here; the day-number lookups go through Days() and only reach real days.
    return (year - kFirstYear) * kSlotsPerYear + (month - 1) * kSlotsPerMonth + (day - 1);
}

const BYTE* CCalendar::SlotOf(std::int64_t date) const {
    const int slot = Days().SlotOfDay(DayNumberOf(date));
    return m_pDays && slot >= 0 ? &m_pDays[slot] : nullptr;
}
const BYTE* CCalendar::SlotOf(int year, int month, int day) const {
    const int slot = SlotIndex(year, month, day);
    return m_pDays && slot >= 0 ? &m_pDays[slot] : nullptr;
}
BYTE* CCalendar::WritableSlotOf(std::int64_t date) {
    // Counts are marked stale before the pointer is handed out, even when the slot is null or the
    // caller then writes nothing, so no write through it can leave them out of date.
    DayFlagsChanged();
    return const_cast<BYTE*>(SlotOf(date));
}
BYTE* CCalendar::WritableSlotOf(int year, int month, int day) {
    DayFlagsChanged();
    return const_cast<BYTE*>(SlotOf(year, month, day));
}

bool CCalendar::IsHolidayDay(std::int64_t dayNumber) const {
    const int slot = Days().SlotOfDay(dayNumber);
    return m_pDays && slot >= 0 && IsHolidayFlag(m_pDays[slot]);
}

const std::vector<std::uint16_t>& CCalendar::HolidayCounts() const {
    if (m_countsStale) {
        const std::vector<std::uint16_t>& slots = Days().slots;
        // Entry i is the number of holidays among the first i real days, so the count over [a, b)
        // is before[b] - before[a]. Example: a holiday on the table's second day only gives 0, 0,
        // 1, 1 and onward.
        m_holidaysBefore.assign(slots.size() + 1, 0);
        std::uint16_t count = 0;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (m_pDays && IsHolidayFlag(m_pDays[slots[i]])) {
                ++count;
            }
            m_holidaysBefore[i + 1] = count;
        }
        m_countsStale = false;
    }
    return m_holidaysBefore;
}

std::int64_t CCalendar::CountHolidayDays(std::int64_t fromDay, std::int64_t toDay) const {
    // Days outside the table are working days: only the overlap with the table counts.
    const DayIndex& days = Days();
    const std::int64_t from = std::max(fromDay, days.firstDay);
    // to is exclusive, so lastDay + 1 is its largest value; a range that lies wholly outside the
    // table gives from >= to and counts 0.
    const std::int64_t to = std::min(toDay, days.lastDay + 1);
    if (from >= to) {
        return 0;
    }
    const std::vector<std::uint16_t>& before = HolidayCounts();
    return before[static_cast<std::size_t>(to - days.firstDay)] -
           before[static_cast<std::size_t>(from - days.firstDay)];
}

std::int64_t CCalendar::FirstWorkingDayFrom(std::int64_t day) const {
    const DayIndex& days = Days();
    if (!days.Contains(day)) {
        return day;
    }
    const std::vector<std::uint16_t>& before = HolidayCounts();
    const std::int64_t i = day - days.firstDay;
    const auto holidaysBefore = [&](std::int64_t k) {
        return static_cast<std::int64_t>(before[static_cast<std::size_t>(k)]);
    };
    // The largest k for which every day of [day, first + k) is a holiday.
    const std::int64_t k =
        LastWhere(i, static_cast<std::int64_t>(before.size()) - 1,
                  [&](std::int64_t k) { return holidaysBefore(k) - holidaysBefore(i) == k - i; });
    return days.firstDay + k;
}

std::int64_t CCalendar::FirstDayOfRunBefore(std::int64_t day) const {
    const DayIndex& days = Days();
    // lastDay + 1 is still accepted, because the day before it is the table's last day.
    if (day <= days.firstDay || day > days.lastDay + 1) {
        return day; // the day before is outside the table: a working day
    }
    const std::vector<std::uint16_t>& before = HolidayCounts();
    const std::int64_t r = day - days.firstDay;
    const auto holidaysBefore = [&](std::int64_t k) {
        return static_cast<std::int64_t>(before[static_cast<std::size_t>(k)]);
    };
    // The largest m for which every day of [day - m, day) is a holiday.
    const std::int64_t m = LastWhere(
        0, r, [&](std::int64_t m) { return holidaysBefore(r) - holidaysBefore(r - m) == m; });
    return day - m;
}

std::int64_t CCalendar::FirstHolidayFrom(std::int64_t day) const {
    const DayIndex& days = Days();
    // The answer when no holiday follows: the first day past the table, or the day itself if it is
    // later still.
    const std::int64_t none = std::max(day, days.lastDay + 1);
    const std::int64_t from = std::max(day, days.firstDay);
    if (from > days.lastDay) {
        return none;
    }
    const std::vector<std::uint16_t>& before = HolidayCounts();
    const std::int64_t i = from - days.firstDay;
    const std::int64_t n = static_cast<std::int64_t>(before.size()) - 1;
    // Equal counts mean no holiday lies between from and the table's end, so no search is needed.
    if (before[static_cast<std::size_t>(n)] == before[static_cast<std::size_t>(i)]) {
        return none;
    }
    // The largest k for which [from, first + k) holds no holiday: day k is the first one.
    const std::int64_t k = LastWhere(i, n, [&](std::int64_t k) {
        // The count stays equal while k has not passed a holiday; a holiday at index j first
        // raises before[j + 1], so the largest such k is j.
        return before[static_cast<std::size_t>(k)] == before[static_cast<std::size_t>(i)];
    });
    return days.firstDay + k;
}

// ---- Whole-table operations ---------------------------------------------------------------

BOOL CCalendar::Clear() {
    DayFlagsChanged();
    if (m_pDays) {
        // Zeroing also wipes the weekday bits, so after Clear the weekday lookups on the table
        // read 0 until the table is built again.
        std::memset(m_pDays.get(), 0, kSlotCount);
    }
    SetWindow(kFirstYear);
    m_valid = 1;
    return 1;
}

BOOL CCalendar::MakeHolidays(const BYTE* weeklyTable, BOOL useYearly, BOOL useSpecial) {
    if (!m_pDays) {
        m_valid = 0;
        AfxMessageBox(Sjis::FromUtf8("カレンダーテーブルの作成に失敗しました"));
        return FALSE;
    }
    DayFlagsChanged();

    // One state of the settings for the whole table, read once per section.
    const HolidayStore profile = HolidayStore::Snapshot(HolidaySource::UserProfile);
    // Reading both stores once gives one consistent state for the whole table, even if the
    // settings change during the build.
    const HolidayStore ownKey = HolidayStore::Snapshot(HolidaySource::AppRegKey);
    const std::array<BYTE, kWeeklyTableSize> weekly = WeeklyRestDays(weeklyTable, profile, ownKey);
    // With useYearly false the rules are empty and their source null, so the yearly step below is
    // skipped.
    const YearlyRules yearly = useYearly ? ReadYearlyRules(profile, ownKey) : YearlyRules{};
    const std::array<BYTE, kDateTableSize>& dateRules = yearly.dates;
    const std::array<BYTE, kWeekdayRuleTableSize>& weekdayRules = yearly.weekdays;
    const HolidayStore* yearlySource = yearly.source;
    // These caches live for this call only, so each build asks the store about a rule's years
    // again.
    std::array<RuleYears, kDateTableSize> dateYears{};
    std::array<RuleYears, kWeekdayRuleTableSize> weekdayYears{};

    SetWindow(kFirstYear);

    const DayIndex& days = Days();
    std::array<int, 7> counters{};
    bool pendingSubstitute = false;
    // The date and weekday step along with the day number (the table is built on every load).
    int year = 0, month = 0, day = 0;
    CivilDate::CivilFromDays(days.firstDay, year, month, day);
    int weekdayIndex = CivilDate::DayOfWeek(days.firstDay);
    int monthLength = CivilDate::DaysInMonth(year, month);
    for (std::int64_t dn = days.firstDay; dn <= days.lastDay; ++dn) {
        if (dn != days.firstDay) {
            weekdayIndex = weekdayIndex == 6 ? 0 : weekdayIndex + 1;
            if (++day > monthLength) {
                day = 1;
                if (++month > 12) {
                    month = 1;
                    ++year;
                }
                monthLength = CivilDate::DaysInMonth(year, month);
            }
        }
        // Resetting on the 1st makes n the ordinal of this weekday within its month, e.g. the
        // second Monday of a month gives n 2.
        if (day == 1) {
            counters.fill(0);
        }
        const int weekday = weekdayIndex + 1;
        const int n = ++counters[weekday - 1];

        BYTE flag = static_cast<BYTE>(weekday);
        // Example: the third Monday (weekday 2, n 3) reads byte (2 - 1) * 5 + 2 = 7.
        if (weekly[(weekday - 1) * 5 + (n - 1)] != 0) {
            flag |= kRuleHoliday;
        }
        // The Sunday holiday deferred by the day before lands here. It is set before this day's
        // own rules, so a '0' rule on this day still clears it.
        if (pendingSubstitute) {
            flag |= kRuleHoliday;
            pendingSubstitute = false;
        }

        if (yearlySource != nullptr) {
            auto apply = [&](BYTE kind, const RuleYears& years) {
                if (kind == 0 || !years.Covers(year)) {
                    return;
                }
                // '0' clears the holiday bits and makes a working day; '1' on a Sunday moves the
                // holiday to the next day; any other kind, and '1' on any other weekday, marks a
                // rule holiday.
                if (kind == '0') {
                    flag &= kWeekdayBits;
                } else if (kind == '1' && weekday == 1) {
                    pendingSubstitute = true;
                } else {
                    flag |= kRuleHoliday;
                }
            };

            // Example: the second Monday of May gives 4 * 35 + 1 * 5 + 1 = 146.
            const int w = (month - 1) * 35 + (weekday - 1) * 5 + (n - 1);
            if (weekdayRules[w] != 0) {
                RuleYears& years = weekdayYears[w];
                if (!years.asked) {
                    years.asked = true;
                    years.found = yearlySource->GetWeekdayHolidayYears(
                                      month, weekday, n, years.firstYear, years.lastYear) != FALSE;
                }
                apply(weekdayRules[w], years);
            }

            // The date rule is applied after the weekday rule, so on a day both cover the date
            // rule has the last word.
            const int d = (month - 1) * 31 + (day - 1);
            if (dateRules[d] != 0) {
                RuleYears& years = dateYears[d];
                if (!years.asked) {
                    years.asked = true;
                    years.found = yearlySource->GetHolidayYears(month, day, years.firstYear,
                                                                years.lastYear) != FALSE;
                }
                apply(dateRules[d], years);
            }
        }

        // Writing through slots touches real days only; every real day's byte is replaced whole,
        // so earlier user toggles on those days are gone.
        m_pDays[days.slots[static_cast<std::size_t>(dn - days.firstDay)]] = flag;
    }

    if (useSpecial) {
        // Specific dates come after the rules and can override them.
        ApplySpecificHolidays(profile, ownKey);
    }

    m_valid = 1;
    return TRUE;
}

void CCalendar::ApplySpecificHolidays(const HolidayStore& profile, const HolidayStore& ownKey) {
    std::vector<CTime> dates;
    const HolidayStore* source = &profile;
    // The profile's list wins when it holds any date; otherwise the program's own key is read. The
    // store whose dates are used also answers their kinds.
    if (profile.ReadSpecificHolidays(dates, kSpecialHolidayCapacity) <= 0) {
        source = &ownKey;
        dates.clear();
        ownKey.ReadSpecificHolidays(dates, kSpecialHolidayCapacity);
    }
    if (dates.size() > static_cast<std::size_t>(kSpecialHolidayCapacity)) {
        dates.resize(kSpecialHolidayCapacity);
    }
    const DayIndex& days = Days();
    for (const CTime& date : dates) {
        const int kind = source->GetSpecificHolidayType(date);
        std::int64_t dn = DayNumberOf(date.GetTime());
        if (kind == 0) {
            // Kind 0 turns the day into a working day, clearing any rule holiday or toggle it
            // carries.
            if (BYTE* slot = WritableSlotOf(date.GetTime())) {
                *slot &= kWeekdayBits;
            }
            continue;
        }
        if (kind == 1 && CivilDate::DayOfWeek(dn) == 0) {
            ++dn; // the Sunday's holiday moves to the Monday
        }
        // A date (or a substitute) outside the table has no slot and is dropped.
        const int slot = days.SlotOfDay(dn);
        // A day that already carries holiday bits is left alone, so a Sunday holiday whose Monday
        // is already a holiday adds nothing and does not move on again.
        if (slot >= 0 && (m_pDays[slot] & kHolidayBits) == 0) {
            m_pDays[slot] |= kRuleHoliday;
        }
    }
}

void CCalendar::CopyTo(CCalendar* target) {
    if (target == nullptr) {
        return;
    }
    // The table is copied only between two distinct calendars that both have memory; the rules
    // snapshot, the validity and the window are taken even when it is not.
    if (target != this && target->m_pDays && m_pDays) {
        std::memcpy(target->m_pDays.get(), m_pDays.get(), kSlotCount);
        target->DayFlagsChanged();
    }
    // The snapshot is shared, not duplicated: it is const, so neither calendar can change it under
    // the other.
    target->m_rules = m_rules;
    // The copy is as valid as its source.
    target->m_valid = m_valid;
    target->m_windowYear = m_windowYear;
    target->m_firstDay = m_firstDay;
    target->m_lastDay = m_lastDay;
}

BOOL CCalendar::IsSameAs(const CCalendar* other) const {
    if (other == nullptr) {
        return FALSE;
    }
    if (other == this) {
        return TRUE;
    }
    if (!other->m_pDays || !m_pDays) {
        return FALSE;
    }
    // The whole table is compared, weekday bits and month padding included; rules, validity and
    // window are not.
    return std::memcmp(m_pDays.get(), other->m_pDays.get(), kSlotCount) == 0 ? TRUE : FALSE;
}

void CCalendar::InvertHolidays() {
    if (!m_pDays) {
        return;
    }
    DayFlagsChanged();
    // 0x00 <-> 0x20 and 0x10 <-> 0x30: the user toggle flips on every real day.
    for (const std::uint16_t slot : Days().slots) {
        // Going through slots leaves the padding slots past each month's end untouched.
        m_pDays[slot] ^= kUserToggle;
    }
}

void CCalendar::TakeRules() {
    if (m_pDays) {
        // The snapshot is a separate const copy, so later edits to the table do not reach it.
        m_rules =
            std::make_shared<const std::vector<BYTE>>(m_pDays.get(), m_pDays.get() + kSlotCount);
    }
}

BOOL CCalendar::RestoreRules() {
    if (!m_pDays) {
        return FALSE;
    }
    // Without a snapshot the table is generated afresh from the settings and that result becomes
    // the snapshot.
    if (m_rules == nullptr) {
        if (!MakeHolidays(nullptr, TRUE, TRUE)) {
            return FALSE;
        }
        TakeRules();
        return TRUE;
    }
    DayFlagsChanged();
    // Copying the snapshot back discards every change made since it was taken.
    std::memcpy(m_pDays.get(), m_rules->data(), kSlotCount);
    m_valid = 1;
    return TRUE;
}

void CCalendar::ClearOutsideWindow() {
    if (!m_pDays) {
        return;
    }
    DayFlagsChanged();
    // The window starts at slot (m_windowYear - kFirstYear) * kSlotsPerYear and spans
    // kWindowSlotCount; everything before and after it is zeroed, weekday bits included.
    const std::size_t from = static_cast<std::size_t>(m_windowYear - kFirstYear) * kSlotsPerYear;
    std::memset(m_pDays.get(), 0, from);
    std::memset(m_pDays.get() + from + kWindowSlotCount, 0, kSlotCount - from - kWindowSlotCount);
}

void CCalendar::Serialize(CArchive& ar) {
    const std::size_t windowStart = static_cast<std::size_t>(m_windowYear - kFirstYear) *
                                    static_cast<std::size_t>(kSlotsPerYear);
    if (ar.IsStoring()) {
        if (m_pDays) {
            // Only the window years are stored, then validity, the window's first and last days
            // and the reserved bytes, in that order; loading reads them back in the same order.
            ar.Write(m_pDays.get() + windowStart, kWindowSlotCount);
        } else {
            const std::vector<BYTE> zeros(kWindowSlotCount, 0);
            ar.Write(zeros.data(), kWindowSlotCount);
        }
        ar << m_valid;
        ar << m_firstDay;
        ar << m_lastDay;
        // Written back as read: a file taken whole saves back the bytes it came with.
        ar.Write(m_reserved.data(), kReservedSize);
        return;
    }

    // Everything is read before anything is taken, so a short stream leaves the calendar as
    // it was.
    std::vector<BYTE> window(kWindowSlotCount);
    ar.ReadExact(window.data(), kWindowSlotCount);
    WORD valid = 0;
    CTime firstDay;
    CTime lastDay;
    std::array<BYTE, kReservedSize> reserved{};
    ar >> valid;
    ar >> firstDay;
    ar >> lastDay;
    ar.ReadExact(reserved.data(), kReservedSize);

    // The first day names the window: 1 January of a year whose 30 years lie in the table.
    int year = 0, month = 0, day = 0;
    CivilDate::CivilFromDays(DayNumberOf(firstDay.GetTime()), year, month, day);
    // Any first day other than 1 January of an allowed window year, or a last day that is not 31
    // December of the window's final year, marks the file as damaged.
    if (year < kFirstYear || year > kLastWindowYear || firstDay != CTime(year, 1, 1) ||
        lastDay != CTime(year + kWindowYears - 1, 12, 31)) {
        FailDamagedFile();
    }

    // The years outside the window are those a new chart gets from the holiday rules.
    // (Without memory for the table, generation has told the user so.)
    CCalendar generated;
    // The years outside the window come from the rules as they stand when the file is loaded, not
    // when it was saved.
    if (!generated.MakeHolidays(nullptr, TRUE, TRUE)) {
        AfxThrowUserException();
    }
    // They are the rules the chart is opened with.
    auto rules = std::make_shared<const std::vector<BYTE>>(generated.m_pDays.get(),
                                                           generated.m_pDays.get() + kSlotCount);
    // The snapshot was taken before the window is pasted in, so GetChangedDays reports exactly the
    // saved days that differ from today's rules.
    std::memcpy(generated.m_pDays.get() +
                    static_cast<std::size_t>(year - kFirstYear) * kSlotsPerYear,
                window.data(), kWindowSlotCount);

    m_rules = std::move(rules);
    m_pDays = std::move(generated.m_pDays);
    DayFlagsChanged();
    m_valid = valid;
    SetWindow(year);
    m_reserved = reserved;
}

void CCalendar::SerializeImage(CArchive& ar) {
    if (ar.IsStoring()) {
        // The image holds the whole table, a 0 or 1 byte that says whether the rules snapshot
        // follows, then validity and window year; the leading count lets a load reject a table of
        // another size.
        ar << static_cast<DWORD>(kSlotCount);
        if (m_pDays) {
            ar.Write(m_pDays.get(), kSlotCount);
        } else {
            const std::vector<BYTE> zeros(kSlotCount, 0);
            ar.Write(zeros.data(), kSlotCount);
        }
        ar << static_cast<BYTE>(m_rules != nullptr ? 1 : 0);
        if (m_rules != nullptr) {
            ar.Write(m_rules->data(), kSlotCount);
        }
        ar << m_valid;
        ar << static_cast<LONG>(m_windowYear);
        return;
    }
    DWORD slots = 0;
    ar >> slots;
    if (slots != static_cast<DWORD>(kSlotCount)) {
        FailDamagedFile();
    }
    auto days = std::make_unique<BYTE[]>(kSlotCount);
    ar.ReadExact(days.get(), kSlotCount);
    BYTE hasRules = 0;
    ar >> hasRules;
    std::shared_ptr<const std::vector<BYTE>> rules;
    if (hasRules != 0) {
        std::vector<BYTE> table(kSlotCount);
        ar.ReadExact(table.data(), kSlotCount);
        rules = std::make_shared<const std::vector<BYTE>>(std::move(table));
    }
    WORD valid = 0;
    LONG windowYear = 0;
    ar >> valid;
    ar >> windowYear;
    // Everything is checked before the calendar is changed, so a rejected image leaves the current
    // state as it was.
    if (windowYear < kFirstYear || windowYear > kLastWindowYear) {
        FailDamagedFile();
    }
    m_pDays = std::move(days);
    m_rules = std::move(rules);
    DayFlagsChanged();
    m_valid = valid;
    SetWindow(windowYear);
}

// ---- File window ----------------------------------------------------------------------------

int CCalendar::WindowYearFor(int firstYear, int lastYear) {
    // Returns 0 when the years from first to last cannot share one window, else the latest start
    // that still reaches lastYear, clamped to the allowed starts. Example with 30-year windows:
    // 2000..2010 gives 1981 before clamping, and 2000..2030 (31 years) gives 0.
    if (lastYear - firstYear >= kWindowYears) {
        return 0;
    }
    return std::clamp(lastYear - kWindowYears + 1, kFirstYear, kLastWindowYear);
}

void CCalendar::SetWindow(int year) {
    // A year outside the allowed starts leaves the window as it was.
    if (year < kFirstYear || year > kLastWindowYear) {
        return;
    }
    m_windowYear = year;
    m_firstDay = CTime(year, 1, 1);
    m_lastDay = CTime(year + kWindowYears - 1, 12, 31);
}

BOOL CCalendar::GetChangedDays(CTime& first, CTime& last) const {
    if (!m_pDays) {
        return FALSE;
    }
    // Without a snapshot the comparison is made against a freshly generated table.
    std::shared_ptr<const std::vector<BYTE>> rules = m_rules;
    if (rules == nullptr) {
        CCalendar generated;
        // Memory is checked first, so a failed allocation returns FALSE without the message
        // MakeHolidays would show.
        if (!generated.m_pDays || !generated.MakeHolidays(nullptr, TRUE, TRUE)) {
            return FALSE;
        }
        rules = std::make_shared<const std::vector<BYTE>>(generated.m_pDays.get(),
                                                          generated.m_pDays.get() + kSlotCount);
    }
    const DayIndex& days = Days();
    const auto differs = [&](std::size_t i) {
        const std::uint16_t slot = days.slots[i];
        return m_pDays[slot] != (*rules)[slot];
    };
    const std::size_t count = days.slots.size();
    std::size_t lo = 0;
    // Scanning real days from both ends gives the first and last differing day; whatever lies
    // between is not examined.
    while (lo < count && !differs(lo)) {
        ++lo;
    }
    if (lo == count) {
        return FALSE;
    }
    std::size_t hi = count - 1;
    // This cannot run below zero, because index lo is known to differ.
    while (!differs(hi)) {
        --hi;
    }
    first = CTime(MidnightOfDay(days.firstDay + static_cast<std::int64_t>(lo)));
    last = CTime(MidnightOfDay(days.firstDay + static_cast<std::int64_t>(hi)));
    return TRUE;
}

BOOL CCalendar::WindowHolds(const CTime& earliest, const CTime& latest, CTime& first, CTime& last) {
    // An empty range (latest before earliest) always fits.
    if (latest < earliest) {
        return TRUE;
    }
    const CTime from = std::clamp(earliest, GetMinDate(), GetMaxDate());
    const CTime to = std::clamp(latest, GetMinDate(), GetMaxDate());
    if (WindowYearFor(from.GetYear(), to.GetYear()) != 0) {
        return TRUE;
    }
    // On failure the caller gets the clamped range that is too wide for one window.
    first = from;
    last = to;
    return FALSE;
}

BOOL CCalendar::FitWindow(const CTime& earliest, const CTime& latest, CTime& first, CTime& last) {
    // The window years that hold the chart's dates (dates outside the supported ones have no
    // day in the table, so none in the window either).
    int lowest = kFirstYear;
    int highest = kLastWindowYear;
    // An empty range leaves every allowed start open; otherwise the starts run from the one that
    // just reaches the last date to the year of the first date.
    if (!(latest < earliest)) {
        if (!WindowHolds(earliest, latest, first, last)) {
            return FALSE;
        }
        const CTime from = std::clamp(earliest, GetMinDate(), GetMaxDate());
        const CTime to = std::clamp(latest, GetMinDate(), GetMaxDate());
        lowest = std::max(kFirstYear, to.GetYear() - kWindowYears + 1);
        highest = std::min(kLastWindowYear, from.GetYear());
    }
    int year = lowest;
    // A chart within the first window keeps it whatever days changed elsewhere.
    CTime changedFirst;
    CTime changedLast;
    if (year != kFirstYear && GetChangedDays(changedFirst, changedLast)) {
        // holding is the earliest start that still reaches the last changed day, used only if it
        // also starts no later than the first changed year and the chart's own limit. Example with
        // 30-year windows, a chart in 2010..2015 and changes in 1999..2025: lowest 1986, highest
        // 2010, holding 1996, so the window 1996..2025 holds both.
        const int holding = std::max(lowest, changedLast.GetYear() - kWindowYears + 1);
        if (holding <= std::min(highest, changedFirst.GetYear())) {
            year = holding;
        }
    }
    SetWindow(year);
    return TRUE;
}

// ---- Day access ---------------------------------------------------------------------------

bool CCalendar::IsHolidayFlag(BYTE flag) {
    const BYTE bits = flag & kHolidayBits;
    // A rule holiday or a user toggle alone makes a holiday; both together, or neither, make a
    // working day, so the toggle flips whatever the rules decided.
    return bits == kRuleHoliday || bits == kUserToggle;
}

bool CCalendar::IsWorkingDayFlag(BYTE flag) {
    const BYTE bits = flag & kHolidayBits;
    return bits == kNoHoliday || bits == kToggledRuleHoliday;
}

int CCalendar::GetWeekday(int year, int month, int day) const {
    if (const BYTE* slot = SlotOf(year, month, day)) {
        return *slot & kWeekdayBits;
    }
    // A date without a slot gets its weekday computed, on the same 1 Sunday..7 Saturday scale as
    // the table.
    return WeekdayOfDate(year, month, day);
}

int CCalendar::GetWeekday(std::int64_t date) const {
    if (const BYTE* slot = SlotOf(date)) {
        return *slot & kWeekdayBits;
    }
    return CivilDate::DayOfWeek(DayNumberOf(date)) + 1;
}

BYTE CCalendar::GetDayFlag(int year, int month, int day) const {
    const BYTE* slot = SlotOf(year, month, day);
    // Only the holiday bits are returned, and 0 for a date without a slot.
    return slot ? static_cast<BYTE>(*slot & kHolidayBits) : BYTE{0};
}

BYTE CCalendar::GetDayFlag(std::int64_t date) const {
    const BYTE* slot = SlotOf(date);
    return slot ? static_cast<BYTE>(*slot & kHolidayBits) : BYTE{0};
}

void CCalendar::AddDayFlag(int year, int month, int day, BYTE bits) {
    if (BYTE* slot = WritableSlotOf(year, month, day)) {
        *slot |= bits;
    }
}

void CCalendar::AddDayFlag(std::int64_t date, BYTE bits) {
    if (BYTE* slot = WritableSlotOf(date)) {
        *slot |= bits;
    }
}

void CCalendar::ToggleDayFlag(int year, int month, int day, BYTE bits) {
    if (BYTE* slot = WritableSlotOf(year, month, day)) {
        *slot ^= bits;
    }
}

void CCalendar::ToggleDayFlag(std::int64_t date, BYTE bits) {
    if (BYTE* slot = WritableSlotOf(date)) {
        *slot ^= bits;
    }
}

void CCalendar::SetDayFlag(int year, int month, int day, BYTE bits) {
    if (BYTE* slot = WritableSlotOf(year, month, day)) {
        *slot = static_cast<BYTE>((*slot & kWeekdayBits) | bits);
    }
}

void CCalendar::SetDayFlag(std::int64_t date, BYTE bits) {
    if (BYTE* slot = WritableSlotOf(date)) {
        *slot = static_cast<BYTE>((*slot & kWeekdayBits) | bits);
    }
}

BOOL CCalendar::IsHoliday(int year, int month, int day) const {
    const BYTE* slot = SlotOf(year, month, day);
    return slot && IsHolidayFlag(*slot) ? TRUE : FALSE;
}

BOOL CCalendar::IsHoliday(std::int64_t date) const {
    // This form goes through the day index, while the year-month-day form reads the slot by
    // SlotIndex directly.
    return IsHolidayDay(DayNumberOf(date)) ? TRUE : FALSE;
}

} // namespace tembra
