#include "platform/ProfilePath.h"

#include "platform/Sjis.h"

#include <optional>

namespace tembra::ProfilePath {

namespace {

constexpr std::string_view kEscapeStart = "file://";

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

bool StartsWithEscape(std::string_view text) {
    return text.size() >= kEscapeStart.size() &&
           Sjis::EqualsNoCase(text.substr(0, kEscapeStart.size()), kEscapeStart);
}

// A profile value holds no line break or NUL (the profile refuses them), and its plain text
// must give the same bytes back.
bool PlainFits(std::string_view path) {
    for (const char c : path) {
        if (c == '\n' || c == '\r' || c == '\0') {
            return false;
        }
    }
    return !StartsWithEscape(path) && Sjis::ToUtf8(Sjis::FromUtf8(path)) == path;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The escapes give their bytes; the text between them is CP932, as the profile gives it (only
// ASCII where this file wrote the value).
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out += Sjis::ToUtf8(text.substr(run, i - run));
        out += static_cast<char>(high * 16 + low);
        i += 2;
        run = i + 1;
    }
    return out + Sjis::ToUtf8(text.substr(run));
}

} // namespace

std::string ToValue(std::string_view path) {
    if (PlainFits(path)) {
        return Sjis::FromUtf8(path);
    }
    constexpr const char* kHex = "0123456789ABCDEF";
    std::string value(kEscapeStart);
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            value += c;
        } else {
            value += '%';
            value += kHex[byte >> 4];
            value += kHex[byte & 0x0F];
        }
    }
    return value;
}

std::string FromValue(std::string_view value) {
    if (StartsWithEscape(value)) {
        if (std::optional<std::string> path = Unescape(value.substr(kEscapeStart.size()))) {
            return *path;
        }
    }
    return Sjis::ToUtf8(value);
}

} // namespace tembra::ProfilePath
