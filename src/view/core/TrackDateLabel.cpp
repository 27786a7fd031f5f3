/*
 * Turns times, rows and spans into the short labels shown while tracking the pointer or a drag. A
 * date is written as month/day at midnight and as day.hour or day.hour:minute otherwise. With a
 * layout given, it is written as elapsed months and days instead. Spans read days.hours:minutes, a
 * working time that differs follows in parentheses, and ShownEnd steps a midnight end back one
 * day.
 */
#include "view/core/TrackDateLabel.h"

#include "render/PageLayout.h"

#include <cstdio>

namespace tembra {

namespace {

// Formats up to three longs into a 64-byte buffer. snprintf truncates anything longer.
std::string Printf(const char* format, long a, long b, long c = 0) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

} // namespace

std::string CTrackDateLabel::FormatDate(const CPageLayout* elapsedLayout, const CTime& date) {
    const int hour = date.GetHour();
    const int minute = date.GetMinute();
    long day = date.GetDay();
    if (elapsedLayout != nullptr) {
        int years = 0;
        int months = 0;
        int days = 0;
        elapsedLayout->DateToNobeYMD(date, &years, &months, &days);
        // Whole years are folded into the month count. For example, years 2 and months 3 give 15,
        // shown as "015/dd" at midnight.
        if (years > 0) {
            months += (years - 1) * 12;
        }
        if (hour == 0 && minute == 0) {
            return Printf("%03ld/%02ld", months, days);
        }
        day = days;
    } else if (hour == 0 && minute == 0) {
        // For example, March 5 at 00:00 gives "03/05", the 5th at 14:00 gives "05.14" and 14:30
        // gives "05.14:30".
        return Printf("%02ld/%02ld", date.GetMonth(), day);
    }
    if (minute == 0) {
        return Printf("%02ld.%02ld", day, hour);
    }
    return Printf("%02ld.%02ld:%02ld", day, hour, minute);
}

std::string CTrackDateLabel::FormatRow(int row) {
    // Rows are shown from 1, so row 0 becomes "[01]".
    return Printf("[%02ld]", row + 1L, 0);
}

std::string CTrackDateLabel::SpanLabel(const std::string& date, const std::string& row,
                                       bool forward) {
    return forward ? row + " " + date : date + " " + row;
}

CTime CTrackDateLabel::ShownEnd(const CTime& start, const CTime& end, bool endDateDec) {
    // For example, a start on the 1st at 09:00 and an end on the 3rd at 00:00 are shown as ending
    // on the 2nd. An end not after the start is kept.
    if (endDateDec && end.GetHour() == 0 && end.GetMinute() == 0 && start < end) {
        return end - kOneDay;
    }
    return end;
}

std::string CTrackDateLabel::FormatSpan(const CTimeSpan& span) {
    const long days = static_cast<long>(span.GetDays());
    // For example, 2 days 5 hours give "2.5", adding 30 minutes gives "2.5:30", and a whole 2 days
    // give "2".
    if (span.GetHours() == 0 && span.GetMinutes() == 0) {
        return Printf("%ld", days, 0);
    }
    if (span.GetMinutes() == 0) {
        return Printf("%ld.%ld", days, span.GetHours());
    }
    return Printf("%ld.%ld:%ld", days, span.GetHours(), span.GetMinutes());
}

std::string CTrackDateLabel::FormatDuration(const CTimeSpan& plain,
                                            const std::optional<CTimeSpan>& working) {
    // A zero plain span gives an empty label even when a working span exists. For example, plain 3
    // days with working 2 days gives "3(2)".
    if (plain.GetTimeSpan() == 0) {
        return std::string();
    }
    std::string text = FormatSpan(plain);
    if (working && working->GetTimeSpan() != plain.GetTimeSpan()) {
        text += "(" + FormatSpan(*working) + ")";
    }
    return text;
}

} // namespace tembra
