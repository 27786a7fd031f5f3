/*
 * Keeps the installed way back in one file-scope pointer; installing returns the old one so a
 * caller can put it back.
 */
#include "document/daycount/CalendarReturn.h"

namespace tembra {

namespace {

ICalendarReturn* g_calendarReturn = nullptr;

} // namespace

ICalendarReturn* GetCalendarReturn() {
    return g_calendarReturn;
}

ICalendarReturn* SetCalendarReturn(ICalendarReturn* route) {
    ICalendarReturn* previous = g_calendarReturn;
    g_calendarReturn = route;
    return previous;
}

} // namespace tembra
