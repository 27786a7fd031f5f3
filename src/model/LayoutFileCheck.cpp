/*
 * Checks the value lines of a layout file and builds the text that refuses a damaged one.
 * FindLayoutValueDamage walks the lines up to "[EOS]" and tracks the current header. It flags any
 * line holding a control byte, and in the information and paper sections it matches each known
 * key's value against a field form, which CheckLayoutFields walks field by field.
 * DescribeLayoutValueDamage groups the findings by fault kind. LayoutRefusalMessage reads the
 * file, runs both and puts the path in front.
 */
#include "model/LayoutFileCheck.h"

#include "platform/Sjis.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tembra {

namespace {

using Sjis::FromUtf8;

// The fields of an entry, in order: 'n' a position or size (within kLayoutNumberLimit), 'i' any
// int, 'u' an unsigned 32-bit number, 'q' a quoted field; after '?' the fields may be left out.
struct LayoutEntryForm {
    std::string_view key;
    std::string_view fields;
};

// Only these five information keys are checked; "LayoutName" has no form, so its value is never
// checked.
constexpr std::array kLayoutInfoForms = {
    LayoutEntryForm{"Vertion", "u"},
    LayoutEntryForm{"MasterFlag", "i"},
    LayoutEntryForm{"CurrentPaper", "i"},
    LayoutEntryForm{"hWnd_Tembra", "i"},
    LayoutEntryForm{"LayoutDiscernmentFlag", "i"},
};
constexpr std::string_view kRectFields = "nnnn";
constexpr std::string_view kPartitionFields = "i";
// Text: quoted text, l, t, r, b, quoted face, height, width, two centre flags, unsigned colour,
// then an optional area. Input areas add the quoted contents and the kind before the area. Lines
// have four ends, style, width, colour and the area.
constexpr std::string_view kTextFields = "qnnnnqnnnnu?n";
constexpr std::string_view kInputFields = "qnnnnqnnnnuqn?n";
constexpr std::string_view kLineFields = "nnnnnnu?n";

// How many entries of a kind the message names before it counts the rest.
constexpr std::size_t kNamedDamagedEntries = 5;

bool IsLayoutBlank(char c) {
    return c == ' ' || c == '\t';
}

// A CR left inside a line counts, since only a CR before LF is dropped when splitting. Bytes of
// 0x80 and above, such as double-byte characters, never count.
bool HasLayoutControlByte(std::string_view line) {
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t') {
            return true;
        }
    }
    return false;
}

// Whether key is family followed by a number from 1 written without leading zeros.
bool IsLayoutElementKey(std::string_view key, std::string_view family) {
    if (!key.starts_with(family) || key.size() == family.size() || key[family.size()] == '0') {
        return false;
    }
    for (const char c : key.substr(family.size())) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The fields of a key of a section, or nothing for a key the readers do not take.
std::optional<std::string_view> LayoutFieldsOf(std::string_view key, bool info) {
    if (info) {
        for (const LayoutEntryForm& form : kLayoutInfoForms) {
            if (form.key == key) {
                return form.fields;
            }
        }
        return std::nullopt;
    }
    for (int i = 0; i < kLayoutRectCount; ++i) {
        if (key == LayoutRectKey(i)) {
            return kRectFields;
        }
    }
    for (int i = 0; i < kLayoutPartitionCount; ++i) {
        if (key == LayoutPartitionKey(i)) {
            return kPartitionFields;
        }
    }
    if (IsLayoutElementKey(key, kLayoutTextKey)) {
        return kTextFields;
    }
    if (IsLayoutElementKey(key, kLayoutInputKey)) {
        return kInputFields;
    }
    if (IsLayoutElementKey(key, kLayoutLineKey)) {
        return kLineFields;
    }
    return std::nullopt;
}

// Whether a number field (its text up to its comma) is exactly a number of its kind.
bool IsExactLayoutNumber(std::string_view field, char kind) {
    std::size_t i = 0;
    while (i < field.size() && IsLayoutBlank(field[i])) {
        ++i;
    }
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+') && kind != 'u') {
        negative = field[i] == '-';
        ++i;
    }
    const std::size_t digits = i;
    std::uint64_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10 + static_cast<std::uint64_t>(field[i] - '0');
        // Stopping past 32 bits keeps the 64-bit sum from overflowing on any run of digits.
        if (value > 0xFFFFFFFFull) {
            return false;
        }
    }
    if (i == digits) {
        return false;
    }
    while (i < field.size() && IsLayoutBlank(field[i])) {
        ++i;
    }
    if (i != field.size()) {
        return false;
    }
    switch (kind) {
    case 'n':
        return value <= static_cast<std::uint64_t>(kLayoutNumberLimit);
    case 'i':
        return value <= (negative ? 0x80000000ull : 0x7FFFFFFFull);
    default:
        return true;
    }
}

// The first comma at or after from at a character start, or the end of the value.
std::size_t LayoutFieldEnd(std::string_view value, std::size_t from) {
    std::size_t i = from;
    while (i < value.size() && value[i] != ',') {
        i += Sjis::CharLength(value, i);
    }
    return std::min(i, value.size());
}

LayoutValueFault LayoutFieldFault(char kind) {
    return kind == 'q' ? LayoutValueFault::kText : LayoutValueFault::kNumber;
}

// The fault of an entry's value against its fields, or nothing when it reads exactly.
std::optional<LayoutValueFault> CheckLayoutFields(std::string_view value, std::string_view fields) {
    std::size_t pos = 0;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const char kind = fields[f];
        if (kind == '?') {
            continue;
        }
        while (pos < value.size() && IsLayoutBlank(value[pos])) {
            ++pos;
        }
        // Only a comma leads here at the end: a field left empty.
        if (pos >= value.size()) {
            return LayoutFieldFault(kind);
        }
        if (kind == 'q') {
            if (value[pos] != '"') {
                return LayoutFieldFault(kind);
            }
            // The closing quote is searched at character starts only, so a trail byte never closes
            // the field.
            const std::size_t close = Sjis::FindByte(value, '"', pos + 1);
            if (close == std::string_view::npos) {
                return LayoutFieldFault(kind);
            }
            pos = close + 1;
            while (pos < value.size() && IsLayoutBlank(value[pos])) {
                ++pos;
            }
            if (pos < value.size() && value[pos] != ',') {
                return LayoutFieldFault(kind);
            }
        } else {
            const std::size_t end = LayoutFieldEnd(value, pos);
            if (!IsExactLayoutNumber(value.substr(pos, end - pos), kind)) {
                return LayoutFieldFault(kind);
            }
            pos = end;
        }
        const bool last = f + 1 == fields.size();
        if (pos < value.size()) {
            if (last) {
                return LayoutValueFault::kNumber; // fields beyond the entry's
            }
            ++pos; // the comma
            continue;
        }
        // The value ends here: only the optional fields may be left out.
        if (last || fields[f + 1] == '?') {
            return std::nullopt;
        }
        return LayoutFieldFault(fields[f + 1]);
    }
    return std::nullopt;
}

// Sets info for the information header. Returns true only for it and the six paper headers, so the
// values of other sections are never checked.
bool IsCheckedLayoutSection(std::string_view header, bool& info) {
    info = header == LayoutInfoSectionHeader();
    if (info) {
        return true;
    }
    for (int paper = 0; paper < kLayoutPaperCount; ++paper) {
        if (header == LayoutPaperSectionHeader(paper)) {
            return true;
        }
    }
    return false;
}

std::string LayoutFaultLabel(LayoutValueFault fault) {
    switch (fault) {
    case LayoutValueFault::kNumber:
        return FromUtf8("数値として読めない値があります");
    case LayoutValueFault::kText:
        return FromUtf8("終わりの引用符が欠けた（または後ろに余分な文字がある）文字列があります");
    case LayoutValueFault::kControlByte:
        return FromUtf8("NUL などの制御文字を含む行があります");
    }
    return {};
}

// A key as the message shows it: a damaged one cut short, its control bytes as "?".
std::string ShownLayoutKey(std::string_view key) {
    constexpr std::size_t kLongestShown = 40;
    std::string shown(key.substr(0, Sjis::CutLength(key, kLongestShown)));
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20) {
            c = '?';
        }
    }
    return shown.size() < key.size() ? shown + "..." : shown;
}

} // namespace

// Every occurrence of a header, repeats included, switches checking on or off for the lines that
// follow. Line numbers count from 1 and include empty lines.
std::vector<LayoutValueDamage> FindLayoutValueDamage(const LayoutLines& lines) {
    std::vector<LayoutValueDamage> damage;
    std::string section;
    bool checked = false;
    bool info = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line == kLayoutEndOfFile) {
            break;
        }
        const bool header = !line.empty() && line.front() == '[';
        if (header) {
            // The section is set before the control-byte test, so a damaged header names itself as
            // its section, with an empty key.
            section = line;
            checked = IsCheckedLayoutSection(line, info);
        }
        const std::size_t equals = header ? std::string::npos : line.find('=');
        std::string key = equals == std::string::npos ? std::string() : line.substr(0, equals);
        // Tested before any other skip, so a damaged line before the first header or in an
        // unchecked section is still reported. The continue gives each line at most one finding.
        if (HasLayoutControlByte(line)) {
            damage.push_back({i + 1, section, std::move(key), LayoutValueFault::kControlByte});
            continue;
        }
        if (header || !checked || equals == std::string::npos) {
            continue;
        }
        const std::optional<std::string_view> fields = LayoutFieldsOf(key, info);
        if (!fields) {
            continue;
        }
        if (const auto fault =
                CheckLayoutFields(std::string_view(line).substr(equals + 1), *fields)) {
            damage.push_back({i + 1, section, std::move(key), *fault});
        }
    }
    return damage;
}

// Kinds are listed in a fixed order: number, text, control byte. Each kind counts all of its
// findings but names only the first five. Example: seven number faults name five and then add a
// count of 2. An empty list gives an empty text.
std::string DescribeLayoutValueDamage(const std::vector<LayoutValueDamage>& damage) {
    std::string text;
    for (const LayoutValueFault fault :
         {LayoutValueFault::kNumber, LayoutValueFault::kText, LayoutValueFault::kControlByte}) {
        std::size_t count = 0;
        std::string named;
        for (const LayoutValueDamage& d : damage) {
            // The count rises for every matching finding, including those past the fifth that are
            // no longer named.
            if (d.fault != fault || count++ >= kNamedDamagedEntries) {
                continue;
            }
            if (!named.empty()) {
                named += FromUtf8("、");
            }
            std::string where = d.section.empty() ? FromUtf8("先頭") : d.section;
            if (!d.key.empty()) {
                where += " " + ShownLayoutKey(d.key);
            }
            named += where + FromUtf8("（") + std::to_string(d.line) + FromUtf8(" 行目）");
        }
        if (count == 0) {
            continue;
        }
        text += FromUtf8("\n・") + LayoutFaultLabel(fault) + FromUtf8(": ") + named;
        if (count > kNamedDamagedEntries) {
            text +=
                FromUtf8(" ほか ") + std::to_string(count - kNamedDamagedEntries) + FromUtf8(" 件");
        }
    }
    return text;
}

// An empty result means no refusal: the file could not be read, or no damage was found.
std::string LayoutRefusalMessage(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = ReadLayoutBytes(path);
    if (!bytes) {
        return {};
    }
    const std::vector<LayoutValueDamage> damage = FindLayoutValueDamage(SplitLayoutLines(*bytes));
    if (damage.empty()) {
        return {};
    }
    return FromUtf8(path.string()) + FromUtf8(" は壊れているため、この書式は使えません。") +
           DescribeLayoutValueDamage(damage);
}

} // namespace tembra
