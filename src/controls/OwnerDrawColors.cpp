/*
 * Maps Windows-style system colour indices and font descriptions onto a Qt palette and font.
 * Owner-drawn controls can then ask for classic GDI values and get the widget's current Qt look.
 */
#include "controls/OwnerDrawColors.h"

#include "platform/Sjis.h"
#include "platform/qt/QtColors.h"

#include <QFont>
#include <QFontInfo>
#include <QPalette>

namespace tembra {

namespace {} // namespace

// Reads the Active colour group, except gray text, which takes the Disabled button text; any index
// not listed yields black.
COLORREF PaletteSysColor(const QPalette& palette, int index) {
    switch (index) {
    case kSysWindow:
        return ToColorRef(palette.color(QPalette::Active, QPalette::Base));
    case kSysWindowText:
        return ToColorRef(palette.color(QPalette::Active, QPalette::Text));
    case kSysHighlight:
        return ToColorRef(palette.color(QPalette::Active, QPalette::Highlight));
    case kSysHighlightText:
        return ToColorRef(palette.color(QPalette::Active, QPalette::HighlightedText));
    case kSysButtonFace:
        return ToColorRef(palette.color(QPalette::Active, QPalette::Button));
    case kSysButtonShadow:
        return ToColorRef(palette.color(QPalette::Active, QPalette::Dark));
    case kSysGrayText:
        return ToColorRef(palette.color(QPalette::Disabled, QPalette::ButtonText));
    case kSysButtonText:
        return ToColorRef(palette.color(QPalette::Active, QPalette::ButtonText));
    case kSysButtonHighlight:
        return ToColorRef(palette.color(QPalette::Active, QPalette::Light));
    default:
        return RGB(0, 0, 0);
    }
}

LOGFONT LogFontOf(const QFont& font) {
    LOGFONT logFont;
    // The height is stored negated, taken from the pixel size Qt actually resolved; for example, a
    // resolved 12 px font gives -12.
    logFont.lfHeight = -QFontInfo(font).pixelSize();
    // Only two weights exist here: bold maps to 700 and anything else to 400, so a semibold font
    // reads as normal.
    logFont.lfWeight = font.bold() ? 700 : 400;
    logFont.lfCharSet = 128; // SHIFTJIS: the captions are Japanese
    logFont.SetFaceName(Sjis::FromUtf8(font.family().toStdString()));
    return logFont;
}

} // namespace tembra
