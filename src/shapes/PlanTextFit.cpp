#include "shapes/PlanTextFit.h"

#include "model/PrintArea.h"
#include "platform/Sjis.h"
#include "render/PageLayout.h"
#include "render/TextFit.h"
#include "shapes/ZukeiString.h"
#include "shapes/ZukeiView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace tembra {

namespace {

// By paper code: A4, B4, A3, A3 upright, A2, A1.
constexpr std::array<LONG, kPaperKindCount> kDayFrameHeights{16, 16, 20, 16, 32, 40};
constexpr std::array<LONG, kPaperKindCount> kPeriodFrameHeights{24, 28, 30, 24, 40, 40};

LONG ByPaper(const std::array<LONG, kPaperKindCount>& heights, int paper) {
    return paper >= 0 && paper < kPaperKindCount ? heights[static_cast<std::size_t>(paper)] : 0;
}

// The greatest height at which the text fits a box of the width and height: on one line, a
// single-byte character half as wide as high and a double-byte one square, or a character a line.
double FitOf(const std::string& text, double width, double height) {
    const std::size_t bytes = text.size();
    const std::size_t chars = Sjis::CharCount(text);
    if (chars == 0) {
        return HUGE_VAL;
    }
    const double stacked = std::min(width, height / (static_cast<double>(chars) * kTextLineStep));
    const double oneLine =
        std::min(2.0 * width / static_cast<double>(bytes), height / kTextLineStep);
    return std::max(oneLine, stacked);
}

// The narrowing at which the text fits at the height: the most width its best arrangement
// leaves a character, as a part of the character's own; 0 when no arrangement fits the height.
double NarrowingAt(const std::string& text, double width, double height, double at) {
    const std::size_t bytes = text.size();
    const std::size_t chars = Sjis::CharCount(text);
    if (chars == 0) {
        return 1.0;
    }
    double best = 0.0;
    if (at * kTextLineStep <= height) {
        best = 2.0 * width / (static_cast<double>(bytes) * at);
    }
    if (static_cast<double>(chars) * at * kTextLineStep <= height) {
        best = std::max(best, width / at);
    }
    return best;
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
    const CRect box = frame.GetFittedTextRect(view, frame.GetDeviceRect(view));
    const double width = std::abs(box.Width());
    const double height = std::abs(box.Height());
    const LONG own = std::abs(frame.GetFont().lfHeight);
    // A font chosen below the readable height is not raised to it.
    const double readable = std::min<double>(own, kReadableTextHeight);

    double fits = own;
    for (const std::string& text : texts) {
        fits = std::min(fits, FitOf(text, width, height));
    }
    PlanTextFit fit;
    if (fits >= readable) {
        fit.height = std::max<LONG>(1, static_cast<LONG>(std::floor(fits)));
        return fit;
    }
    // At the readable height, narrowed as little as every text needs, at most to the narrowest;
    // what does not fit even so is shortened where it is drawn.
    fit.height = std::max<LONG>(1, static_cast<LONG>(std::floor(readable)));
    fit.narrowing = 1.0;
    for (const std::string& text : texts) {
        fit.narrowing = std::min(fit.narrowing, NarrowingAt(text, width, height, fit.height));
    }
    fit.narrowing = std::max(fit.narrowing, kNarrowestTextWidth);
    return fit;
}

void ApplyPlanTextFit(CZukeiString& frame, const PlanTextFit& fit) {
    LOGFONT font = frame.GetFont();
    const LONG own = std::abs(font.lfHeight);
    if (own == 0 || (fit.height >= own && fit.narrowing >= 1.0)) {
        return;
    }
    const LONG height = std::min(fit.height, own);
    if (font.lfWidth != 0 || fit.narrowing < 1.0) {
        // A font of no width of its own has a half-width character half as wide as high.
        const double natural = font.lfWidth != 0
                                   ? std::abs(font.lfWidth) * static_cast<double>(height) / own
                                   : height / 2.0;
        font.lfWidth = std::max<LONG>(1, static_cast<LONG>(std::floor(natural * fit.narrowing)));
    }
    font.lfHeight = font.lfHeight < 0 ? -height : height;
    frame.SetFont(font);
    frame.SetUpdate(TRUE);
}

void FitPlanFrameText(CZukeiString& frame, const CPageLayout& layout) {
    const std::string text = frame.GetText();
    ApplyPlanTextFit(frame, FitPlanText(frame, layout, std::span(&text, 1)));
}

void FitPlanFramesAlike(std::span<CZukeiString* const> frames, const CPageLayout& layout,
                        std::span<const std::string> texts) {
    if (frames.empty()) {
        return;
    }
    PlanTextFit alike = FitPlanText(*frames.front(), layout, texts);
    for (const CZukeiString* frame : frames.subspan(1)) {
        const PlanTextFit fit = FitPlanText(*frame, layout, texts);
        alike.height = std::min(alike.height, fit.height);
        alike.narrowing = std::min(alike.narrowing, fit.narrowing);
    }
    for (CZukeiString* frame : frames) {
        ApplyPlanTextFit(*frame, alike);
    }
}

LONG PlanDayFrameHeight(int paper) {
    return ByPaper(kDayFrameHeights, paper);
}

LONG PlanPeriodFrameHeight(int paper) {
    return ByPaper(kPeriodFrameHeights, paper);
}

} // namespace tembra
