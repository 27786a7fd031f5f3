/*
 * Reads the arguments clients pass: a string argument into the program's code page, a date text
 * cut into year, month and day parts, and those parts into numbers. TakePart does the cutting for
 * SplitDate, whose parts AutoNumber and CalendarDateArg turn into a checked calendar day.
 * WholeNumber is the strict reader that refuses any trailing text.
 */
#include "automation/AutomationArgs.h"

#include "platform/Sjis.h"
#include "platform/TypedText.h"

#include <charconv>
#include <cstdlib>

namespace tembra {

bool VariantToString(const AutoArg& arg, std::string& out) {
    // A missing or non-string argument leaves out as it was.
    if (!arg.has_value()) {
        return false;
    }
    out = Sjis::FromUtf8(*arg);
    return true;
}

bool RefuseUnstorableArg(const AutoArg& arg) {
    return arg.has_value() && RefuseUnstorable(*arg);
}

namespace {

// The part from pos up to the separator (or the end), cut to bound characters; pos ends after
// the separator.
std::string TakePart(std::string_view text, std::size_t& pos, char separator, std::size_t bound) {
    // npos, when no separator follows, becomes the end: "1234/56/78" gives "1234" with pos 5, then
    // "56" with pos 8, then "78".
    const std::size_t stop = std::min(text.find(separator, pos), text.size());
    std::string part(text.substr(pos, std::min(stop - pos, bound)));
    pos = stop < text.size() ? stop + 1 : text.size();
    return part;
}

} // namespace

bool SplitDate(std::string_view text, std::string& year, std::string& month, std::string& day,
               char separator) {
    constexpr std::size_t kLength = 10;
    if (text.size() != kLength) {
        return false;
    }
    std::size_t pos = 0;
    // Separators are not checked: "1234-56-78" with '/' gives year "1234", and pos at the end
    // leaves month and day empty, still TRUE.
    year = TakePart(text, pos, separator, 4);
    month = TakePart(text, pos, separator, 2);
    day = TakePart(text, pos, separator, 2);
    return true;
}

int AutoNumber(std::string_view text) {
    const std::string copy(text);
    return std::atoi(copy.c_str());
}

std::optional<int> WholeNumber(std::string_view text) {
    // from_chars takes a minus but no plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

} // namespace tembra

namespace tembra {

bool CalendarDateArg(const AutoArg& arg, char separator, int& year, int& month, int& day) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::string text;
    std::string y;
    std::string m;
    std::string d;
    if (!VariantToString(arg, text) || !SplitDate(text, y, m, d, separator)) {
        return false;
    }
    year = AutoNumber(y);
    month = AutoNumber(m);
    day = AutoNumber(d);
    // Empty or non-digit parts read as 0 and fail here, and month is checked before it indexes
    // kDays.
    if (month < 1 || month > 12 || day < 1) {
        return false;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

} // namespace tembra
