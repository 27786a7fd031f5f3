/*
 * Rules shared by styled drawing: a y coordinate negated when the draw settings flip y, a colour
 * adapted to the device it is drawn on, and a background colour chosen to match.
 */
#include "render/StyledDrawColors.h"

#include "platform/Colors.h"
#include "platform/DC.h"
#include "render/DrawSettings.h"

namespace tembra::styled {

namespace {} // namespace

bool FlipY() {
    return GetDrawSettings().flipY;
}

int FY(int y) {
    return FlipY() ? -y : y;
}

COLORREF MatchColor(const CDC* dc, COLORREF color) {
    // Only the low 24 bits are kept, so bits above the RGB part cannot defeat the comparisons with
    // black and white below.
    color &= 0xFFFFFF;
    if (dc->IsPrinting()) {
        if (!dc->GetDrawOptions().colorMatch) {
            return color;
        }
        const COLORREF nearest = dc->GetNearestColor(color) & 0xFFFFFF;
        // A colour must not disappear into the paper.
        return color != kWhite && nearest == kWhite ? kBlack : nearest;
    }
    // On screen with a black background, black and white swap so that neither vanishes into it;
    // other colours pass unchanged.
    if (GetDrawSettings().blackBack) {
        if (color == kBlack) {
            return kWhite;
        }
        if (color == kWhite) {
            return kBlack;
        }
    }
    return color;
}

void MatchBackground(CDC* dc) {
    dc->SetBkColor(!dc->IsPrinting() && GetDrawSettings().blackBack ? kBlack : kWhite);
}

} // namespace tembra::styled
