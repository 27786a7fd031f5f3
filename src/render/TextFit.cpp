#include "render/TextFit.h"

#include "platform/Sjis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tembra {

std::string ShortenedToFit(std::string_view text, int limit, const TextMeasure& extent) {
    if (extent(text) <= limit) {
        return std::string(text);
    }
    return EndedWithMark(text, limit, extent);
}

std::string EndedWithMark(std::string_view text, int limit, const TextMeasure& extent) {
    if (extent(kShortenedMark) > limit) {
        return {};
    }
    // Whole characters from the start while they and the mark fit; the extent grows with every
    // character, so the first that does not fit ends the start.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t next = i + Sjis::CharLength(text, i);
        std::string candidate(text.substr(0, next));
        candidate += kShortenedMark;
        if (extent(candidate) > limit) {
            break;
        }
        kept = next;
        i = next;
    }
    std::string shortened(text.substr(0, kept));
    shortened += kShortenedMark;
    return shortened;
}

LOGFONT FittedLineFont(const LOGFONT& font, int natural, int room, LONG readable) {
    if (natural <= room || natural <= 0 || room <= 0) {
        return font;
    }
    const LONG height = std::abs(font.lfHeight);
    if (height == 0) {
        return font;
    }
    const double width = font.lfWidth != 0 ? std::abs(font.lfWidth) : height / 2.0;
    const double scale = static_cast<double>(room) / natural;
    // Lowered to fit, but not below the readable height (nor raised to it).
    const double lowered = std::max(static_cast<double>(readable), std::floor(height * scale));
    const double fitted = std::min(static_cast<double>(height), lowered);
    double fittedWidth = width * fitted / height;
    const double stillWide = natural * fitted / height;
    if (stillWide > room) {
        // At the readable height: narrowed, at most to the narrowest width.
        fittedWidth = std::max(fittedWidth * kNarrowestTextWidth, fittedWidth * room / stillWide);
    }
    LOGFONT result = font;
    result.lfHeight = static_cast<LONG>(font.lfHeight < 0 ? -fitted : fitted);
    result.lfWidth = std::max<LONG>(1, static_cast<LONG>(std::floor(fittedWidth)));
    return result;
}

} // namespace tembra
