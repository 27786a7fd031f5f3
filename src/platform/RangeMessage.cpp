/*
 * Parses an integer typed by the user and checked against bounds, and shows a message box naming
 * those bounds, built from the IDS_VALUE_RANGE string.
 */
#include "platform/RangeMessage.h"

#include "platform/StringTable.h"
#include "platform/Ui.h"

#include <charconv>
#include <string>

namespace tembra {

namespace {

bool IsSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

// Only spaces and tabs are trimmed. "+7" gives 7, while "+-7", "7x", an empty text, a number
// beyond long's range and one outside [min, max] all give nothing. Both bounds are allowed.
std::optional<long> ParseIntInRange(std::string_view text, long min, long max) {
    while (!text.empty() && IsSpaceOrTab(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpaceOrTab(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes a minus sign only; a plus sign stands before digits alone.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// min and max fill the string's two placeholders in that order.
int ShowRangeMessage(long min, long max) {
    const std::string text =
        FormatString(LoadString(IDS_VALUE_RANGE), {std::to_string(min), std::to_string(max)});
    return Ui().MessageBox(text, MB_OK | MB_ICONEXCLAMATION, IDS_VALUE_RANGE);
}

} // namespace tembra
