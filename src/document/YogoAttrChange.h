// The change of term attributes that CChartTerms::SetYogoAttr makes: each field that holds a
// value is given, an empty one leaves its attribute as it is.
#pragma once

#include "platform/Types.h"

#include <optional>
#include <string>

namespace tembra {

struct YogoAttrChange {
    std::optional<WORD> form{};
    std::optional<COLORREF> color{};
    // The decoration code: bit 15 set gives the whole word, 0 clears it, other bits toggle.
    std::optional<WORD> decoration{};
    // The size code: the height in the high byte, the width in the low byte.
    std::optional<WORD> size{};
    std::optional<std::string> text{};
    // 0 above the process, 1 below.
    std::optional<short> linkPosition{};
    // Whether the terms print in a font of their own; with it, font (when given) becomes theirs.
    std::optional<short> ownFont{};
    std::optional<LOGFONT> font{};

    bool operator==(const YogoAttrChange&) const = default;
    // No field holds a value: nothing to change. Read off the whole struct, so that a field added
    // to it counts without a word here.
    bool Empty() const { return *this == YogoAttrChange{}; }
};

} // namespace tembra
