// How a text is fitted into room that is too small for it on paper: lowered to the size the room
// allows, but not below a readable height; narrowed at that height to at most half its own width;
// and where even that does not fit, shortened to its first whole characters followed by a mark.
// The item cells and the framed texts of the plan sheets follow it, so that a name in a narrow
// item column or a duty roster's day frame prints readable or visibly shortened, never cut.
//
// Heights are character heights in logical units at 100 % (0.1 mm on paper); a painter at
// another zoom scales them with its layout.
#pragma once

#include "platform/Types.h"

#include <functional>
#include <string>
#include <string_view>

namespace tembra {

// The smallest character height a fitted text is lowered to: 1.6 mm, the height the plan sheets'
// own tables give the duty roster's day frames on A4 and B4 paper.
inline constexpr LONG kReadableTextHeight = 16;
// The narrowest a character is drawn at, as a part of its own width: half, a full-width character
// as wide as a half-width one.
inline constexpr double kNarrowestTextWidth = 0.5;
// The mark that ends a shortened text: "…" (CP932).
inline constexpr std::string_view kShortenedMark = "\x81\x63";
// The step from one line of a framed text to the next, in character heights: fonts leave room
// above and below their characters, a fifth of a character at most in the faces the plan frames
// use.
inline constexpr double kTextLineStep = 1.2;

// The extent of a text on the device it is drawn on, in the units of its room.
using TextMeasure = std::function<int(std::string_view)>;

// The text, when it measures at most limit; else EndedWithMark.
std::string ShortenedToFit(std::string_view text, int limit, const TextMeasure& extent);
// The longest start of whole characters of the text that, followed by the mark, measures at most
// limit, and the mark; empty when not even the mark does. (The last line shown of a text whose
// further lines have no room.)
std::string EndedWithMark(std::string_view text, int limit, const TextMeasure& extent);

// The font a one-line text takes in a room `room` wide: its own while the text fits, else its
// height and width lowered together to what fits, not below `readable` high, then narrowed at
// that height down to kNarrowestTextWidth of its width. `natural` is the text's extent in the
// font. The result may still be wider than the room: the text is then shortened (ShortenedToFit).
LOGFONT FittedLineFont(const LOGFONT& font, int natural, int room, LONG readable);

} // namespace tembra
