/*
 * Paints a chart event: a text, which may be framed, set on a white back or put in a balloon
 * pointing at its date and row. Draw settles the draw state, skips an event that has no text or is
 * too small to read, takes the rectangle from CalcTextRect and the outline from GetBalloonOutline,
 * then paints balloon, back, hyperlink mark, text and frame in that order, each over the one
 * before. GetDrawColor and GetDrawRop turn the stored draw state into a colour and a raster mode.
 */
#include "render/EventDraw.h"

#include "model/ConfigBase.h"
#include "model/DcUtility.h"
#include "model/Utility.h"
#include "platform/Colors.h"
#include "platform/DC.h"
#include "render/DrawConstants.h"
#include "render/EventGeometry.h"
#include "render/LabelTextDraw.h"
#include "render/PageLayout.h"
#include "render/ScreenColors.h"
#include "render/ScreenDetail.h"
#include "render/StyledDraw.h"

#include <array>
#include <cstdlib>
#include <string>

namespace tembra {

namespace {

// Line types, fills and the pen width of the event's outlines.
constexpr int kOutlineWidth = 1;

} // namespace

COLORREF GetDrawColor(const CEvent& event, const CDC* dc) {
    const CConfigColor& colors = GetAppConfig()->GetColor();
    switch (event.GetDrawState()) {
    case CEvent::kDrawSelected:
        return colors.GetEditWork();
    case CEvent::kDrawFeedback:
        return kBlack;
    case CEvent::kDrawLinked:
        return colors.GetEditBold();
    case CEvent::kDrawInactive:
        return kGrey;
    default: {
        // With no device context, or on screen, the event's colour goes through ScreenTextColor; a
        // printer gets the stored colour as it is.
        const bool onScreen = dc == nullptr || !dc->IsPrinting();
        return onScreen ? ScreenTextColor(event.GetColor(), event.GetColor()) : event.GetColor();
    }
    }
}

int GetDrawRop(const CEvent& event) {
    // Feedback inverts the pixels, so drawing the same feedback a second time takes it away again.
    return event.GetDrawState() == CEvent::kDrawFeedback ? R2_NOT : R2_COPYPEN;
}

void Draw(CEvent& event, const CPageLayout& layout, CDC* dc, int state) {
    // A selected event is drawn as selected only where the layout shows selection, and never in
    // place of feedback.
    if (event.IsSelected() != 0 && state != CEvent::kDrawFeedback && layout.ShowsSelection()) {
        state = CEvent::kDrawSelected;
    }
    event.SetDrawState(state);
    // An event is its text: one too small to be read is left out with its frame.
    if (dc == nullptr || !ScreenDetail::IsReadable(dc, GetEventTextFont(event, layout))) {
        return;
    }
    const COLORREF color = GetDrawColor(event, dc);
    const int rop = GetDrawRop(event);

    int x = 0;
    int y = 0;
    CRect rect;
    if (CalcTextRect(event, layout, dc, &x, &y, &rect) == 0) {
        return;
    }

    BalloonOutline outline{};
    const bool balloon = GetBalloonOutline(event, layout, rect, outline) != 0;
    if (balloon) {
        // The balloon's edge is grey for an inactive event and black otherwise, and its fill is
        // white whatever the text colour.
        const COLORREF edge = state == CEvent::kDrawInactive ? kGrey : kBlack;
        DrawStyledShape(dc, outline.data(), static_cast<int>(outline.size()), kSolid, kOutlineWidth,
                        edge, kWhiteFill, kWhite, rop, OPAQUE);
    }
    const WORD style = event.GetStyle();
    const bool simple = layout.IsSimpleText() != FALSE;
    const bool mark =
        layout.IsHyperlinkMark() != FALSE && !event.GetHyperlink().empty() && !dc->IsPrinting();

    if (!simple) {
        if (!balloon && (style & kEventWhiteBack) != 0) {
            DrawStyledRect(dc, rect, kNoLine, 0, kWhite, kWhiteFill, kWhite, rop, OPAQUE);
        }
        if (mark) {
            DrawHyperlinkMark(dc, layout, rect, rop);
        }
        const std::string text = ExpandDateMacros(event, layout);
        if (event.IsVertical() && (style & kEventUprightSingleByte) != 0) {
            DrawUprightRuns(dc, GetEventUprightFont(event, layout), GetEventTextFont(event, layout),
                            rect, x, y, text, color, rop);
        } else {
            const LOGFONT font = GetEventTextFont(event, layout);
            DrawStyledText(dc, x, y, &font, color, text, 0, rop, TRANSPARENT);
        }
    } else if (mark) {
        DrawHyperlinkMark(dc, layout, rect, rop);
    }

    // Simplified texts show their frame in place of the text.
    if (!balloon && (simple || (style & kEventFrame) != 0)) {
        DrawStyledRect(dc, rect, kSolid, kOutlineWidth, color, kNoFill, kWhite, rop, OPAQUE);
    }
}

} // namespace tembra
