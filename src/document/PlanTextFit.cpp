#include "document/PlanTextFit.h"

#include "platform/Sjis.h"
#include "render/PageLayout.h"
#include "shapes/ZukeiString.h"
#include "shapes/ZukeiView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tembra {

namespace {

// The step from one line to the next, in character heights: fonts leave room above and below
// their characters, a fifth of a character at most in the faces the plan frames use.
constexpr double kLineStep = 1.2;
// Kept clear of each side line of a frame that its text starts at.
constexpr LONG kSideClearance = 1;

// The greatest height at which the text fits a box of the width and height: on one line, a
// single-byte character half as wide as high and a double-byte one square, or, where the frame
// breaks it, a character a line.
double FitOf(const std::string& text, double width, double height, bool characterALine) {
    const std::size_t bytes = text.size();
    const std::size_t chars = Sjis::CharCount(text);
    if (chars == 0) {
        return HUGE_VAL;
    }
    const double stacked = std::min(width, height / (static_cast<double>(chars) * kLineStep));
    if (characterALine) {
        return stacked;
    }
    const double oneLine = std::min(2.0 * width / static_cast<double>(bytes), height / kLineStep);
    return std::max(oneLine, stacked);
}

} // namespace

PlanTextFit FitPlanText(const CZukeiString& frame, const CPageLayout& layout,
                        std::span<const std::string> texts) {
    // As the page is printed: at 100 %, whatever the window's zoom.
    CPageLayout full = layout;
    full.SetZoomPercent(0);
    full.ResetZoom();
    full.RecalcLayout();
    const CZukeiLayoutView view(full);
    const CRect outline = frame.GetDeviceRect(view);
    const CRect box = frame.GetTextRect(view, outline);
    PlanTextFit fit;
    const LONG own = std::abs(frame.GetFont().lfHeight);
    fit.height = own;
    if (box.Width() == 0) {
        // The margins take the whole width: the lines break after every character and start at
        // the frame's left edge.
        fit.fromLeft = true;
    }
    const double width = fit.fromLeft
                             ? static_cast<double>(std::abs(outline.Width()) - 2 * kSideClearance)
                             : static_cast<double>(std::abs(box.Width()));
    const double height = static_cast<double>(std::abs(box.Height()));
    for (const std::string& text : texts) {
        const double fits = FitOf(text, width, height, fit.fromLeft);
        if (fits < static_cast<double>(fit.height)) {
            fit.height = std::max<LONG>(1, static_cast<LONG>(std::floor(fits)));
        }
    }
    return fit;
}

void ApplyPlanTextFit(CZukeiString& frame, const PlanTextFit& fit) {
    LOGFONT font = frame.GetFont();
    const LONG own = std::abs(font.lfHeight);
    if (fit.height < own) {
        font.lfWidth = static_cast<LONG>(static_cast<long long>(font.lfWidth) * fit.height / own);
        font.lfHeight = font.lfHeight < 0 ? -fit.height : fit.height;
        frame.SetFont(font);
        frame.SetUpdate(TRUE);
    }
    if (fit.fromLeft) {
        frame.GetTextAttr().m_form = 0;
    }
}

void FitPlanFrameText(CZukeiString& frame, const CPageLayout& layout) {
    const std::string text = frame.GetText();
    ApplyPlanTextFit(frame, FitPlanText(frame, layout, std::span(&text, 1)));
}

} // namespace tembra
