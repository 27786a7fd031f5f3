/*
 * Finds the characters of UTF-8 text that the CP932 conversion in Sjis cannot encode, and builds
 * the messages that name them by character position and code point. It also spots CP932 text that
 * ends inside a double-byte character. RefuseUnstorable joins FindUnstorable and UnstorableMessage
 * and shows the result in a message box.
 */
#include "platform/TypedText.h"

#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cstdio>

namespace tembra {

namespace {

// More lines than this say nothing more to the reader.
constexpr std::size_t kMaxNamed = 10;

std::string CodeText(char32_t code) {
    char buffer[16];
    // At least four hex digits, so U+00E9 stays padded; the buffer holds "U+" and eight digits for
    // any 32-bit value.
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
    return buffer;
}

} // namespace

std::vector<UnstorableChar> FindUnstorable(std::string_view utf8) {
    std::vector<UnstorableChar> found;
    const std::u32string codes = Sjis::CodePoints(utf8);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const char32_t code = codes[i];
        // ASCII is skipped, and each code is reported once, at its first position. For "a😀b😀" the
        // result is {2, U+1F600}.
        if (code < 0x80 ||
            std::ranges::any_of(found, [&](const UnstorableChar& c) { return c.code == code; })) {
            continue;
        }
        if (!Sjis::CanEncode(code)) {
            // Positions count code points from 1, not bytes.
            found.push_back({i + 1, code});
        }
    }
    return found;
}

std::string UnstorableMessage(const std::vector<UnstorableChar>& found) {
    std::string lines;
    for (std::size_t i = 0; i < found.size() && i < kMaxNamed; ++i) {
        if (!lines.empty()) {
            lines += '\n';
        }
        lines += std::to_string(found[i].position) + Sjis::FromUtf8("文字目 (") +
                 CodeText(found[i].code) + ")";
    }
    // Past kMaxNamed entries, a final line with an ellipsis stands for the rest.
    if (found.size() > kMaxNamed) {
        lines += Sjis::FromUtf8("\n…");
    }
    return FormatString(LoadString(IDS_UNSTORABLE_TEXT), {lines});
}

std::string TooLongMessage(std::size_t limit, std::size_t bytes) {
    return FormatString(LoadString(IDS_TEXT_TOO_LONG),
                        {std::to_string(limit), std::to_string(limit / 2), std::to_string(bytes)});
}

bool EndsInLoneLeadByte(std::string_view cp932) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < cp932.size(); i += Sjis::CharLength(cp932, i)) {
        last = i;
    }
    // True only when the last character step starts at the final byte and that byte is a lead
    // byte.
    return !cp932.empty() && last == cp932.size() - 1 &&
           Sjis::IsLeadByte(static_cast<unsigned char>(cp932[last]));
}

std::string LastCharacterMessage(std::string_view cp932) {
    const std::u32string codes = Sjis::CodePoints(Sjis::ToUtf8(cp932));
    if (codes.empty()) {
        return {};
    }
    // Reports the last code point, at a position equal to the code point count.
    return UnstorableMessage({{codes.size(), codes.back()}});
}

bool RefuseUnstorable(std::string_view utf8) {
    const std::vector<UnstorableChar> found = FindUnstorable(utf8);
    if (found.empty()) {
        return false;
    }
    Ui().MessageBox(UnstorableMessage(found), MB_OK | MB_ICONEXCLAMATION, IDS_UNSTORABLE_TEXT);
    return true;
}

} // namespace tembra
