// The texts of the plan frames kept within their frames. A frame keeps the character height it
// was given when its texts fit; otherwise the height is lowered to what the frame's text box
// holds, the text on one line or a character a line, so that a long period's narrow day frames
// and a title in a low band print whole rather than over their neighbours or not at all. A frame
// narrower than the text margins has its empty text box at its left edge: its text starts there.
#pragma once

#include "platform/Types.h"

#include <span>
#include <string>

namespace tembra {

class CPageLayout;
class CZukeiString;

struct PlanTextFit {
    // The character height (positive, logical units) that the texts fit at.
    LONG height = 0;
    // The text box is empty: the text is to start at the frame's left edge.
    bool fromLeft = false;
};

// The height, not above the font's own, at which every one of the texts fits the frame as the
// page lays it out at 100 %.
PlanTextFit FitPlanText(const CZukeiString& frame, const CPageLayout& layout,
                        std::span<const std::string> texts);

// Gives the frame the fit: its font's height (and width, when set) lowered to it, and the left
// form when its text box is empty.
void ApplyPlanTextFit(CZukeiString& frame, const PlanTextFit& fit);

// Both in one, for a frame of one text.
void FitPlanFrameText(CZukeiString& frame, const CPageLayout& layout);

} // namespace tembra
