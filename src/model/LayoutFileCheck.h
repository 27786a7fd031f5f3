// The values of a layout file (*.LYT) its reader cannot take exactly: the numbers and texts of
// the entries both programs read, checked against the form every writer gives them, so that a
// damaged value is told at open instead of read as a default and written back as one.
//
//   - A number field is blanks, an optional sign and decimal digits, and blanks up to its comma
//     or the end of the value; a position or size is within kLayoutNumberLimit, a colour within
//     32 bits and unsigned. "2<0x9F>70" is no number: the reader would take the 2.
//   - A quoted field starts with its double quote and has its closing one on the line, and only
//     blanks stand between it and the next comma. Without the closing quote the reader takes the
//     rest of the line as the text, the numbers after it included.
//   - An entry holds as many fields as its kind has (the area number at the end of an element
//     may be left out), no more: the reader skips what follows.
//   - No line holds a control byte (NUL, or any below a blank but the tab): the readers pass over
//     them, or take them into a text.
//
// Lines that are no entry of the format (unknown keys, repeats) are for the caller: the layout
// editor compares a whole file with what a save of it would write.
#pragma once

#include "model/LayoutFile.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tembra {

enum class LayoutValueFault {
    kNumber,      // a number field that is no exact number, or a field missing or too many
    kText,        // a quoted field without its closing quote, or with bytes after it
    kControlByte, // a NUL or another control byte on the line
};

struct LayoutValueDamage {
    std::size_t line = 0; // 1-based line of the file
    std::string section;  // the section header as in the file ("[_A4_]"), empty before any
    std::string key;      // the entry's key, empty for a line without "="
    LayoutValueFault fault = LayoutValueFault::kNumber;

    bool operator==(const LayoutValueDamage&) const = default;
};

// The damaged values of a file's lines up to "[EOS]", in line order.
std::vector<LayoutValueDamage> FindLayoutValueDamage(const LayoutLines& lines);

// The reasons for the user, one line each starting with "\n・" (CP932): per kind the first
// entries by section, key and line, and how many more there are. Empty for no damage.
std::string DescribeLayoutValueDamage(const std::vector<LayoutValueDamage>& damage);

// The main program's check of a layout a chart is to use: empty when the file reads exactly (or
// cannot be opened, which its readers already treat as no layout), else the message refusing it
// (CP932), naming the file and what is damaged.
std::string LayoutRefusalMessage(const std::filesystem::path& path);

} // namespace tembra
