// The texts of the plan frames at the size their frames allow on the chart's paper. A frame keeps
// the character height it was given (the paper's) when its texts fit; otherwise the height is
// lowered to what the frame's box holds, the text on one line or a character a line, down to the
// readable height (TextFit.h); below it the characters are narrowed at the readable height, at
// most to half their width; a text that fits even so is shortened with a mark when it is drawn.
// So a long roster's narrow day frames print their names readable, on A1 larger than on A3, and
// a title in a low band keeps its size in the band's whole height.
//
// The box is the frame's fitted text box (CZukeiString::GetFittedTextRect) as the page lays it
// out at 100 %, the size it prints at.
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
    // The part of their own width the characters keep (kNarrowestTextWidth to 1).
    double narrowing = 1.0;
};

// The height, not above the font's own, and the narrowing at which every one of the texts fits
// the frame as the page lays it out at 100 %.
PlanTextFit FitPlanText(const CZukeiString& frame, const CPageLayout& layout,
                        std::span<const std::string> texts);

// Gives the frame the fit: its font's height lowered to it and its width lowered with it and
// narrowed. A fit above the font's height leaves the font as it is.
void ApplyPlanTextFit(CZukeiString& frame, const PlanTextFit& fit);

// Both in one, for a frame of one text.
void FitPlanFrameText(CZukeiString& frame, const CPageLayout& layout);
// Frames of a band (the roster's day frames) at one fit: the least that every one of the texts
// (every name of the rota and the holiday mark) takes in any of them.
void FitPlanFramesAlike(std::span<CZukeiString* const> frames, const CPageLayout& layout,
                        std::span<const std::string> texts);

// The character heights the plan frames are made with on each paper (A4, B4, A3, A3 upright, A2,
// A1), larger on larger paper: the duty roster's day frames and its partners' period frames;
// nothing for a paper code outside them.
LONG PlanDayFrameHeight(int paper);
LONG PlanPeriodFrameHeight(int paper);

} // namespace tembra
