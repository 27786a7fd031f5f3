/*
 * Places an event's text on a page layout: its fonts, its anchor (the date and row point moved by
 * offsets in hundredths of a day width and a row height), the rectangle the text fills, and the
 * balloon outline joining that rectangle to the date point. CalcTextRect measures the text through
 * LayOutText, places the rectangle by the event's form and shifts it into the process area;
 * GetRect, GetBalloonOutline and KeepInChart build on it. The move functions go the other way,
 * turning a point back into a start date, a row and an offset. Macro expansion draws on the
 * layout's CSyokiSet and calendar when they are there.
 */
#include "render/EventGeometry.h"

#include "model/DcUtility.h"
#include "model/SyokiSet.h"
#include "model/Utility.h"
#include "platform/DC.h"
#include "render/LabelTextDraw.h"
#include "render/PageLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace tembra {

namespace {

// The date-label unit of hours: moved events keep the hour of the point.
constexpr WORD kDateUnitHour = 4;
// The clip-precision flag that lets a turned font keep its angle.
constexpr BYTE kClipLhAngles = 0x10;
// Escapement of vertical writing: the base line runs down the column.
constexpr LONG kVerticalEscapement = 901;

// NaN gives 0; any other value is clamped to the LONG range and cut toward zero, so 2.7 gives 2
// and -2.7 gives -2.
LONG ClampLong(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    constexpr double lo = std::numeric_limits<LONG>::min();
    constexpr double hi = std::numeric_limits<LONG>::max();
    return static_cast<LONG>(std::trunc(std::clamp(v, lo, hi)));
}

int ClampedInt(std::int64_t v) {
    return ClampCoord(v);
}

// value x factor scaled by the layout's zoom.
LONG ScaledBy(const CPageLayout& layout, LONG value, WORD factor) {
    // The product is formed in 64 bits and held within half the int range before Zoom, so a large
    // factor cannot overflow int.
    const std::int64_t product = static_cast<std::int64_t>(value) * factor;
    return layout.Zoom(static_cast<int>(std::clamp<std::int64_t>(
        product, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2)));
}

// The event font with its height and width times the two factors, exchanged when swapped.
LOGFONT ScaledFont(const CEvent& event, const CPageLayout& layout, bool swapFactors) {
    LOGFONT font = GetEventFont(event, layout);
    const WORD heightFactor = event.GetAttr().m_fontHeigh;
    const WORD widthFactor = event.GetAttr().m_fontWidth;
    // With swapFactors set, as for vertical text, the width factor scales the height and the
    // height factor scales the width.
    font.lfHeight = ScaledBy(layout, font.lfHeight, swapFactors ? widthFactor : heightFactor);
    font.lfWidth = ScaledBy(layout, font.lfWidth, swapFactors ? heightFactor : widthFactor);
    return font;
}

TextExtent EstimateText(const CEvent& event, const LOGFONT& font) {
    // A rough extent made without a device context: the font width times the text's byte count as
    // length, and the font height as thickness; a width of 8 and 10 bytes give 80.
    const std::int64_t length =
        static_cast<std::int64_t>(std::abs(font.lfWidth)) * event.GetText().size();
    return {ClampedInt(length), ClampedInt(std::abs(font.lfHeight))};
}

// Vertical text with upright single-byte runs.
TextExtent MeasureVertical(CDC* dc, const CEvent& event, const CPageLayout& layout,
                           const std::string& text) {
    const LOGFONT upright = GetEventUprightFont(event, layout);
    return MeasureUprightRuns(dc, upright, GetEventTextFont(event, layout), text);
}

TextExtent LayOutText(const CEvent& event, const CPageLayout& layout, CDC* dc) {
    const LOGFONT font = GetEventTextFont(event, layout);
    const TextExtent estimate = EstimateText(event, font);
    const bool vertical = event.IsVertical();
    const bool upright = (event.GetStyle() & kEventUprightSingleByte) != 0;
    const bool macros = event.GetText().find('$') != std::string::npos;
    // Quick text is not measured unless it has macros or upright vertical runs: the estimated
    // length is doubled (80 gives 160) and the estimated thickness kept.
    if (layout.IsQuickText() && (!vertical || !upright) && !macros) {
        return {ClampedInt(static_cast<std::int64_t>(estimate.length) * 2), estimate.thickness};
    }
    if (dc == nullptr) {
        return estimate;
    }
    const std::string text = ExpandDateMacros(event, layout);
    // Vertical text with upright single-byte runs is measured run by run, with both the upright
    // font and the turned font.
    if (vertical && upright) {
        return MeasureVertical(dc, event, layout, text);
    }
    // Written at once (turned as a whole in vertical writing): its extent along the base
    // line is its length.
    const CSize size = MeasureText(dc, font, text);
    return {std::abs(static_cast<int>(size.cx)), std::abs(static_cast<int>(size.cy))};
}

CRect ClampedRect(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
    return CRect(ClampedInt(l), ClampedInt(t), ClampedInt(r), ClampedInt(b));
}

} // namespace

// ---- Macros and fonts ---------------------------------------------------------------------------

EventMacroContext MakeEventMacroContext(const CPageLayout& layout) {
    // Without a CSyokiSet the context keeps its defaults and gains only the elapsed-day conversion
    // below.
    EventMacroContext context;
    const IPageLayoutDocument* document = layout.GetDocument();
    if (const CSyokiSet* set = layout.GetSyokiSet()) {
        context =
            MakeEventMacroContext(*set, document->GetCalendar(), document->GetMacroFileName());
    }
    // The lambda holds the layout by reference, so the context must not outlive the layout.
    context.nobeSpan = [&layout](const CTime& date) {
        return layout.DateToNobeYMD(date, nullptr, nullptr, nullptr);
    };
    return context;
}

std::string ExpandDateMacros(const CEvent& event, const CPageLayout& layout) {
    // A text without macros needs nothing of the chart (its file name, its calendar).
    if (!CEvent::HasMacros(event.GetText())) {
        return event.GetText();
    }
    return event.ExpandDateMacros(MakeEventMacroContext(layout));
}

LOGFONT GetEventFont(const CEvent& event, const CPageLayout& layout) {
    LOGFONT font = event.GetLogFont();
    // The event's own font is used when it has one, otherwise the CSyokiSet's event font if there
    // is a set; the bold style then sets the weight either way.
    if (!event.HasOwnFont()) {
        if (const CSyokiSet* set = layout.GetSyokiSet()) {
            font = set->GetEvent().GetLogFont();
        }
    }
    if ((event.GetStyle() & kEventBold) != 0) {
        font.lfWeight = FW_BOLD;
    }
    return font;
}

LOGFONT GetEventTextFont(const CEvent& event, const CPageLayout& layout) {
    if (!event.IsVertical()) {
        return ScaledFont(event, layout, false);
    }
    // Vertical text turns the font by the escapement and the orientation, sets the clip flag so
    // the turn is kept, and puts '@' before the face name, which selects the vertical form of the
    // face in Windows GDI.
    LOGFONT font = ScaledFont(event, layout, true);
    font.lfEscapement = kVerticalEscapement;
    font.lfOrientation = kVerticalEscapement;
    font.lfClipPrecision = static_cast<BYTE>(font.lfClipPrecision | kClipLhAngles);
    const std::string face = "@" + std::string(font.FaceName());
    font.SetFaceName(face);
    return font;
}

LOGFONT GetEventUprightFont(const CEvent& event, const CPageLayout& layout) {
    return ScaledFont(event, layout, false);
}

// ---- Anchor and moves ---------------------------------------------------------------------------

CPoint GetDateRowPoint(const CEvent& event, const CPageLayout& layout) {
    return layout.DateRowToPoint(event.GetStartDate(), event.GetStartRow());
}

CPoint GetAnchorPoint(const CEvent& event, const CPageLayout& layout) {
    const CPoint p = GetDateRowPoint(event, layout);
    // Offsets are hundredths of a day width and of a row height, cut toward zero: offset 50 with a
    // day width of 20 moves the anchor 10 units right.
    const double dx = std::trunc(event.GetOffsetX() * layout.GetDayWidth() / 100.0);
    const double dy = std::trunc(event.GetOffsetY() * layout.GetRowHeight() / 100.0);
    return CPoint(ClampedInt(p.x + static_cast<std::int64_t>(dx)),
                  ClampedInt(p.y + static_cast<std::int64_t>(dy)));
}

void SetOffsetFromPoint(CEvent& event, const CPageLayout& layout, int x, int y) {
    const CPoint p = GetDateRowPoint(event, layout);
    const double dayWidth = layout.GetDayWidth();
    const double rowHeight = layout.GetRowHeight();
    // A period without length or a page without rows has no unit to count the offset in.
    const LONG offsetX = dayWidth > 0.0 ? ClampLong((x - p.x) * 100.0 / dayWidth) : 0;
    const LONG offsetY = rowHeight > 0.0 ? ClampLong((y - p.y) * 100.0 / rowHeight) : 0;
    // Example: a point 15 units right of the date point with a day width of 20 stores an x offset
    // of 75.
    event.SetOffset(offsetX, offsetY);
}

void SetOffsetFromPoint(CEvent& event, const CPageLayout& layout, const CPoint& point) {
    SetOffsetFromPoint(event, layout, point.x, point.y);
}

int MoveBy(CEvent& event, const CPageLayout& layout, int dx, int dy, BOOL keepTip) {
    const CPoint anchor = GetAnchorPoint(event, layout);
    const CPoint p(ClampedInt(static_cast<std::int64_t>(anchor.x) + dx),
                   ClampedInt(static_cast<std::int64_t>(anchor.y) + dy));
    // A balloon moved with keepTip keeps its date and row, so only its offset changes and its tip
    // stays on the date point; any other event takes its start date and row from the new anchor,
    // and the offset is then counted from those.
    if (!(keepTip != FALSE && event.IsBalloon())) {
        const CSyokiSet* set = layout.GetSyokiSet();
        // XToDate gets precision 1 only when the CSyokiSet's date unit is hours.
        const int precision = set != nullptr && set->GetDateUnit() == kDateUnitHour ? 1 : 0;
        event.SetStartDate(layout.XToDate(p.x, precision));
        event.SetStartRow(static_cast<WORD>(layout.YToRow(p.y)));
    }
    SetOffsetFromPoint(event, layout, p);
    return 1;
}

int MoveToPoint(CEvent& event, const CPageLayout& layout, const CPoint& point, BOOL keepTip) {
    const CPoint anchor = GetAnchorPoint(event, layout);
    return MoveBy(event, layout, point.x - anchor.x, point.y - anchor.y, keepTip);
}

void KeepInChart(CEvent& event, const CPageLayout& layout, BOOL keepTip) {
    CRect rect;
    if (CalcTextRect(event, layout, nullptr, nullptr, nullptr, &rect) == 0) {
        return;
    }
    // y grows upward here, so a text rectangle whose top rises above the top of row 0 is moved
    // down by the overshoot; no other side is checked.
    const int rowTop = layout.RowToY(0, -1);
    if (rect.top > rowTop) {
        MoveBy(event, layout, 0, rowTop - rect.top, keepTip);
    }
}

// ---- Text rectangle and balloon -----------------------------------------------------------------

namespace {

// How far the text rectangle of an event whose date lies in the process area moves along its
// line to lie within that area, where the chart is cut: an event on the period's first or last
// day (the completion on the last) shows whole. One wider than the area starts at its left edge.
// The area's right edge keeps the two units the chart's drawing leaves there. An event of a date
// outside the period keeps its place off the chart.
int ShiftIntoProcessArea(const CPageLayout& layout, const CRect& rect, int dateX) {
    CRect area = layout.GetKouteiRect();
    area.NormalizeRect();
    const int right = area.right - 2;
    if (right - area.left <= 0 || dateX < area.left || dateX > right) {
        return 0;
    }
    if (rect.left < area.left) {
        return area.left - rect.left;
    }
    // Example: an area from 100 to 300 has its usable right edge at 298; a rectangle from 280 to
    // 320 for a date at 290 moves by -22 to lie from 258 to 298.
    if (rect.right > right) {
        return std::max(right - rect.right, area.left - rect.left);
    }
    return 0;
}

} // namespace

int CalcTextRect(const CEvent& event, const CPageLayout& layout, CDC* dc, int* outTextX,
                 int* outTextY, CRect* outRect) {
    // An empty text has no rectangle: 0 is returned and the outputs are left as they were.
    if (event.GetText().empty()) {
        return 0;
    }
    const TextExtent extent = LayOutText(event, layout, dc);
    const std::int64_t w = extent.length;
    const std::int64_t h = extent.thickness;
    const CPoint anchor = GetAnchorPoint(event, layout);
    const std::int64_t ax = anchor.x;
    const std::int64_t ay = anchor.y;
    const WORD form = event.GetForm();

    std::int64_t left = 0;
    std::int64_t top = 0;
    CRect rect;
    int textX = 0;
    if (!event.IsVertical()) {
        switch (form) {
        case kEventFormCenter:
            left = ax - w / 2;
            break;
        case kEventFormRight:
        case kEventFormBalloonLeft:
            left = ax - w;
            break;
        default:
            left = ax;
            break;
        }
        // Horizontal text is centred on the anchor's y, with one unit to spare on every side:
        // anchor (100, 50), w 40, h 10 and the default form give rect (99, 56, 141, 44) with text
        // x 100.
        top = ay + h / 2;
        rect = ClampedRect(left - 1, top + 1, left + w + 1, top - h - 1);
        textX = rect.left + 1;
    } else {
        // A column h thick and w long, running down from its top.
        switch (form) {
        case kEventFormCenter:
            left = ax - h / 2;
            top = ay;
            break;
        case kEventFormRight:
            left = ax - h;
            top = ay;
            break;
        case kEventFormBalloonLeft:
            left = ax - h;
            top = ay + w / 2;
            break;
        case kEventFormBalloonRight:
            left = ax;
            top = ay + w / 2;
            break;
        default:
            left = ax;
            top = ay;
            break;
        }
        // The right form then trims the column's right edge to one unit left of the anchor, and
        // the text x is set one unit in from the right edge.
        rect = ClampedRect(left - 1, top + 1, left + h + 1, top - w - 1);
        if (form == kEventFormRight) {
            rect.right = ClampedInt(ax - 1);
        }
        textX = rect.right - 1;
    }
    // The shift moves the rectangle and the text x together; the text y stays one unit below the
    // rectangle's top.
    const int shift = ShiftIntoProcessArea(layout, rect, GetDateRowPoint(event, layout).x);
    rect.left += shift;
    rect.right += shift;
    if (outTextX != nullptr) {
        *outTextX = textX + shift;
    }
    if (outTextY != nullptr) {
        *outTextY = rect.top - 1;
    }
    if (outRect != nullptr) {
        *outRect = rect;
    }
    return 1;
}

int GetBalloonOutline(const CEvent& event, const CPageLayout& layout, const CRect& textRect,
                      BalloonOutline& outline) {
    const WORD form = event.GetForm();
    if (form != kEventFormBalloonRight && form != kEventFormBalloonLeft) {
        return 0;
    }
    const int l = textRect.left - 1;
    const int t = textRect.top + 1;
    const int r = textRect.right + 1;
    const int b = textRect.bottom - 1;
    // m is a sixth of the box's smaller side and sets how wide the tip's base is; a box 60 wide
    // and 24 high gives m 4, so the base runs from mid - 4 to mid + 4 or 8 units in from the near
    // side.
    const int m = std::min(std::abs(t - b) / 6, std::abs(r - l) / 6);
    const int mid = b + std::abs(t - b) / 2;
    const CPoint p = GetDateRowPoint(event, layout);

    // The box's side nearer the tip, the side away from it, and the point 2m in from the near
    // side along the top or the bottom.
    const bool right = form == kEventFormBalloonRight;
    const int nearSide = right ? l : r;
    const int farSide = right ? r : l;
    const int inset = right ? l + 2 * m : r - 2 * m;
    // The tip leaves from the top when the date point is above the box and not outside its near
    // side, from the bottom when it is below in the same way, and otherwise from the middle of the
    // near side.
    const bool beside = right ? p.x >= l : p.x <= r;
    if (beside && p.y > t) {
        // Each outline starts and ends at the date point so the shape closes; the top and bottom
        // cases repeat the point to fill all eight slots.
        outline = {p,
                   CPoint(inset, t),
                   CPoint(farSide, t),
                   CPoint(farSide, b),
                   CPoint(nearSide, b),
                   CPoint(nearSide, t),
                   p,
                   p};
    } else if (beside && p.y < b) {
        outline = {p,
                   CPoint(nearSide, b),
                   CPoint(nearSide, t),
                   CPoint(farSide, t),
                   CPoint(farSide, b),
                   CPoint(inset, b),
                   p,
                   p};
    } else {
        outline = {p,
                   CPoint(nearSide, mid + m),
                   CPoint(nearSide, t),
                   CPoint(farSide, t),
                   CPoint(farSide, b),
                   CPoint(nearSide, b),
                   CPoint(nearSide, mid - m),
                   p};
    }
    return 1;
}

CRect GetRect(const CEvent& event, const CPageLayout& layout, CDC* dc, BOOL withAnchor) {
    CRect rect;
    const bool hasText = CalcTextRect(event, layout, dc, nullptr, nullptr, &rect) != 0;
    // Without the anchor only the text rectangle counts, or an empty rectangle when there is no
    // text; with it the bounds also take in the date point as a one-unit square and every point of
    // a balloon outline.
    if (withAnchor == FALSE) {
        return hasText ? rect : CRect();
    }
    const CPoint p = GetDateRowPoint(event, layout);
    CRect bounds = hasText ? rect : CRect(p.x, p.y, p.x + 1, p.y - 1);
    const auto take = [&bounds](const CPoint& q, int width, int height) {
        bounds.left = std::min<LONG>(bounds.left, q.x);
        bounds.right = std::max<LONG>(bounds.right, q.x + width);
        bounds.top = std::max<LONG>(bounds.top, q.y);
        bounds.bottom = std::min<LONG>(bounds.bottom, q.y - height);
    };
    take(p, 1, 1);
    BalloonOutline outline{};
    if (hasText && GetBalloonOutline(event, layout, rect, outline) != 0) {
        for (const CPoint& q : outline) {
            take(q, 0, 0);
        }
    }
    return bounds;
}

} // namespace tembra
