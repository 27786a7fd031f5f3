// The change of item cell attributes that CKoumokuCells::SetKoumokuAttr makes: each field that
// holds a value is given, an empty one leaves its attribute as it is.
#pragma once

#include "platform/Types.h"

#include <optional>
#include <string>

namespace tembra {

struct KoumokuAttrChange {
    std::optional<WORD> format{};
    std::optional<COLORREF> color{};
    // The flag code: 0x100 and 0x200 exclude each other and together (行中央) clear both; then
    // bit 15 gives the whole flag word, 0 clears it, other bits toggle.
    std::optional<WORD> flags{};
    // The size code: the height in the high byte, the width in the low byte.
    std::optional<WORD> size{};
    std::optional<std::string> text{};
    // The ruled-line type of the rows of the cells, and the cells' two ruled-line words.
    std::optional<WORD> rowLineType{};
    std::optional<WORD> lineA{};
    std::optional<WORD> lineB{};
    // Whether the cells print in a font of their own; with it, font (when given) becomes theirs.
    std::optional<WORD> ownFont{};
    std::optional<LOGFONT> font{};
    // Other than 0xFFFF: the flag code's bits under the mask replace the cell's, the others stay
    // (a bulk dialog sets only the groups the user changed).
    WORD flagMask = 0xFFFF;
};

} // namespace tembra
