/*
 * Shows one month of a calendar as a grid of cells coloured by each day's holiday bits, with
 * paging kept within the months of GetMinDate .. GetMaxDate. The constructor settles a valid
 * month, Cells lays the days out from the weekday of the 1st, and ToggleDay flips the user's bit
 * on a day.
 */
#include "model/CalendarMonthGrid.h"

#include "model/Calendar.h"
#include "model/Utility.h"
#include "platform/Time.h"

namespace tembra {

namespace {

// Months counted from January of year 0, for the range checks.
int MonthIndex(int year, int month) {
    // Consecutive months differ by one across years: December 2023 gives 24287, January 2024 gives
    // 24288.
    return year * 12 + (month - 1);
}

} // namespace

COLORREF CalendarMonthGrid::ColourOf(BYTE holidayBits) {
    switch (holidayBits & CCalendar::kHolidayBits) {
    case CCalendar::kNoHoliday:
        return RGB(0, 255, 255);
    case CCalendar::kRuleHoliday:
        return RGB(255, 0, 0);
    case CCalendar::kUserToggle:
        return RGB(255, 0, 255);
    // This covers kToggledRuleHoliday and any unknown holiday bits.
    default:
        return RGB(0, 255, 0);
    }
}

CalendarMonthGrid::CalendarMonthGrid(int year, int month) : m_year(year), m_month(month) {
    // Year or month 0 means the current month; a month outside 1..12 then becomes January, and the
    // result is clamped to the supported months.
    if (year == 0 || month == 0) {
        const CTime today = CTime::GetCurrentTime();
        m_year = today.GetYear();
        m_month = today.GetMonth();
    }
    if (m_month < 1 || m_month > 12) {
        m_month = 1;
    }
    const CTime first = GetMinDate();
    const CTime last = GetMaxDate();
    if (MonthIndex(m_year, m_month) < MonthIndex(first.GetYear(), first.GetMonth())) {
        m_year = first.GetYear();
        m_month = first.GetMonth();
    } else if (MonthIndex(m_year, m_month) > MonthIndex(last.GetYear(), last.GetMonth())) {
        m_year = last.GetYear();
        m_month = last.GetMonth();
    }
}

int CalendarMonthGrid::FirstColumn() const {
    // GetDayOfWeek runs from 1 (Sunday) to 7 (Saturday), so Sunday is column 0; a month starting
    // on a Wednesday puts day 1 in column 3.
    return CTime(m_year, m_month, 1).GetDayOfWeek() - 1;
}

std::array<CalendarMonthGrid::Cell, CalendarMonthGrid::kCells>
CalendarMonthGrid::Cells(const CCalendar& calendar) const {
    // Cells before the 1st and after the last day stay value-initialised.
    std::array<Cell, kCells> cells{};
    const int first = FirstColumn();
    const int days = CivilDate::DaysInMonth(m_year, m_month);
    for (int day = 1; day <= days; ++day) {
        Cell& cell = cells[static_cast<std::size_t>(first + day - 1)];
        cell.day = day;
        cell.colour = ColourOf(calendar.GetDayFlag(m_year, m_month, day));
    }
    return cells;
}

bool CalendarMonthGrid::Previous() {
    const CTime first = GetMinDate();
    // At the first or last supported month, Previous and Next return false and leave the month as
    // it is.
    if (MonthIndex(m_year, m_month) <= MonthIndex(first.GetYear(), first.GetMonth())) {
        return false;
    }
    if (--m_month < 1) {
        m_month = 12;
        --m_year;
    }
    return true;
}

bool CalendarMonthGrid::Next() {
    const CTime last = GetMaxDate();
    if (MonthIndex(m_year, m_month) >= MonthIndex(last.GetYear(), last.GetMonth())) {
        return false;
    }
    if (++m_month > 12) {
        m_month = 1;
        ++m_year;
    }
    return true;
}

void CalendarMonthGrid::ToggleDay(CCalendar& calendar, int year, int month, int day) {
    // Toggling this bit makes a rule holiday (0x10) a working day (0x30) and a working day a
    // holiday (0x20).
    calendar.ToggleDayFlag(year, month, day, CCalendar::kUserToggle);
}

} // namespace tembra
