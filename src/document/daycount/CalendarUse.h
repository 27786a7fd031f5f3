// Whether a span or a shift of dates counts working time over the chart's working calendar, or
// plain calendar time with the holidays counted as days (the processes' spans, the events'
// dates).
#pragma once

namespace tembra {

enum class CalendarUse {
    WithCalendar,
    WithoutCalendar,
};

} // namespace tembra
