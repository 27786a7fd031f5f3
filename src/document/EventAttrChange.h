// The change of event attributes that CChartEvents::SetSelectedAttributes makes: each field that
// holds a value is given, an empty one leaves its attribute as it is.
#pragma once

#include "platform/Types.h"

#include <optional>
#include <string>

namespace tembra {

struct EventAttrChange {
    std::optional<WORD> form{};
    std::optional<COLORREF> color{};
    // The flag code: bit 15 set gives the whole word (the lower 15 bits, only the bits of
    // flagMask), 0 clears the flags, other bits toggle.
    std::optional<WORD> flags{};
    std::optional<WORD> size{};
    std::optional<std::string> text{};
    // Whether the events print in a font of their own; with it, font (when given) becomes theirs.
    std::optional<short> ownFont{};
    std::optional<LOGFONT> font{};
    // The flag groups a whole flag word changes (those a bulk dialog had ticked).
    WORD flagMask = 0xFFFF;

    bool operator==(const EventAttrChange&) const = default;
    // No field holds a value: nothing to change. Read off the whole struct, so that a field added
    // to it counts without a word here.
    bool Empty() const { return *this == EventAttrChange{.flagMask = flagMask}; }
};

} // namespace tembra
