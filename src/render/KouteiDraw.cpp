/*
 * Draws a CKoutei on a page layout: its line or bar, its start and end nodes, and its yogo and
 * shigen labels; it also adds the object to a chart overview and works out how far its drawing
 * reaches. Draw first settles the node directions, then draws lines, end node, start node and
 * labels, setting the object's draw mode back to the caller's mode before each part. Where the
 * layout shows selection, the Get...DrawMode functions raise the mode of the lines and nodes to
 * selected or linked. Lines switch to another pen type over holiday runs and spare days through a
 * HolidayLineStyle, which GetHolidayLineStyle builds once per line and DrawHolidaySegment applies
 * to each segment.
 */
#include "render/KouteiDraw.h"

#include "model/Calendar.h"
#include "model/ConfigBase.h"
#include "model/ConfigChart.h"
#include "model/ConfigPrint.h"
#include "model/Koutei.h"
#include "model/OperationState.h"
#include "model/SyokiSet.h"
#include "model/Utility.h"
#include "platform/Colors.h"
#include "platform/DC.h"
#include "render/ChartOverview.h"
#include "render/DrawConstants.h"
#include "render/KouteiLabels.h"
#include "render/KouteiRoute.h"
#include "render/PageLayout.h"
#include "render/StyledDraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>

namespace tembra {

namespace {

// Line types and fills of the styled primitives.
constexpr int kDotted = 2;
constexpr int kInvisible = 5;
constexpr int kNoHatch = CKouteiLines::kNoHatch;

// The line kind that draws a relation line in grey.
constexpr int kRelationKind = 5;
// Node direction words.
constexpr WORD kLandLeavesUp = 129;
constexpr WORD kLandLeavesDown = 130;

// Null when the layout has no CSyokiSet; callers then use a width, a size or an angle of 0, or a
// default font.
const CConfigChart* ChartSettings(const CPageLayout& layout) {
    const CSyokiSet* set = layout.GetSyokiSet();
    return set != nullptr ? &set->GetChart() : nullptr;
}

const CCalendar* CalendarOf(const CPageLayout& layout) {
    const IPageLayoutDocument* document = layout.GetDocument();
    return document != nullptr ? document->GetCalendar() : nullptr;
}

// A mode pinned on the layout wins over the document's; with neither, the process mode is used.
LONG ObjectModeOf(const CPageLayout& layout) {
    if (const std::optional<LONG> pinned = layout.GetPinnedObjectMode()) {
        return *pinned;
    }
    const IPageLayoutDocument* document = layout.GetDocument();
    return document != nullptr ? document->GetObjectMode() : COperationState::kModeKoutei;
}

bool IsLineShape(WORD shape) {
    // Shape values up to kLineShapeGate are drawn as a routed line; any other value is drawn as a
    // bar or not at all.
    return shape <= kLineShapeGate;
}

int LinesModeOf(const CKoutei& koutei, const CPageLayout& layout, int mode, LONG objectMode) {
    return layout.ShowsSelection() ? GetLinesDrawMode(koutei, mode, objectMode) : mode;
}

bool HasArrow(const CKoutei& koutei) {
    // An arrow head is drawn only on a line shape whose sub-style lacks the no-arrow flag.
    return IsLineShape(koutei.GetLineShape()) &&
           (koutei.GetLines()->GetAttr().m_subStyle & kSubStyleNoArrow) == 0;
}

int ClampedToCoord(double v) {
    return ClampCoord(static_cast<std::int64_t>(v));
}

// The pen with another type.
KouteiPen WithType(KouteiPen pen, int type) {
    pen.type = type;
    return pen;
}

void Line(CDC* dc, const CPoint& a, const CPoint& b, const KouteiPen& pen) {
    DrawStyledPolyline(dc, a.x, a.y, b.x, b.y, pen.type, pen.width, pen.color, pen.rop2,
                       TRANSPARENT);
}

// The date the layout gives an x of the line.
CTime DateAtX(const CPageLayout& layout, int x) {
    return layout.XToDate(x);
}

// ---- Holiday runs -------------------------------------------------------------------------------

struct Run {
    CTime start;
    CTime end;
};

// The first run of holidays in [from, to] (from midnight of from) that counts: at least
// minRun days long as the calendar has it, so that a run cut by the segment's ends still counts
// by its whole length.
bool FindRun(const CCalendar& calendar, CTime from, const CTime& to, int minRun, Run& out) {
    // A run shorter than minRun still counts if the calendar puts its start in a long enough run;
    // one that does not count is skipped and the search goes on after it.
    while (from <= to) {
        CTime start;
        CTime end;
        const int days = calendar.FindHolidayRun(from, to, start, end);
        if (days == 0) {
            return false;
        }
        if (days >= minRun || calendar.InSameHolidayRun(start, minRun) != FALSE) {
            out = {start, end};
            return true;
        }
        // The search always moves forward, to the run's end or else one day on, so the loop cannot
        // stall.
        from = end > from ? end : from + kOneDay;
    }
    return false;
}

// The point of the segment (ordered by x) at the x of a date, never beyond its ends.
CPoint PointAt(const CPageLayout& layout, const CPoint& p1, const CPoint& p2, const CTime& d2,
               const CTime& date) {
    // A vertical segment has no slope: dates at or after d2 take its far end, earlier ones its
    // near end.
    if (p1.x == p2.x) {
        return date >= d2 ? p2 : p1;
    }
    const int x = std::clamp(layout.DateToX(date), p1.x, p2.x);
    // Example: p1 (0, 0), p2 (100, 50) and a date at x 40 give (40, 20).
    const double slope = static_cast<double>(p2.y - p1.y) / (p2.x - p1.x);
    return CPoint(x, ClampedToCoord(p1.y + slope * (x - p1.x)));
}

int AltType(const CDC* dc, const CPageLayout& layout) {
    // On paper the print settings choose the alternative line type; on screen it is dotted.
    return dc != nullptr && dc->IsPrinting() ? layout.GetPrintConfig().GetHolidayLine() : kDotted;
}

} // namespace

// ---- Pens and modes -----------------------------------------------------------------------------

COLORREF GetDrawColor(COLORREF own, int mode) {
    const CConfigColor& colors = GetAppConfig()->GetColor();
    switch (mode) {
    case kKouteiDrawSelected:
        return colors.GetEditWork();
    case kKouteiDrawFeedback:
        return kBlack;
    case kKouteiDrawLinked:
        return colors.GetEditBold();
    case kKouteiDrawInactive:
        return kGrey;
    default:
        return own;
    }
}

KouteiPen GetDrawPen(const CKoutei& koutei, const CPageLayout& layout, int mode) {
    const CKouteiAttr& attr = koutei.GetLines()->GetAttr();
    const CConfigChart* chart = ChartSettings(layout);
    KouteiPen pen;
    pen.type = static_cast<short>(attr.m_type);
    // The width is an index into the chart's width set, zoomed; without a CSyokiSet it is 0.
    pen.width = chart != nullptr ? layout.Zoom(chart->GetKouteiWidthSet().GetAt(attr.m_width)) : 0;
    pen.rop2 = R2_COPYPEN;
    switch (mode) {
    case kKouteiDrawSelected:
        pen.color = GetDrawColor(attr.m_color, mode);
        // A selected relation-kind line becomes solid; linked and feedback lines are solid
        // whatever their type, and feedback also inverts pixels.
        if (pen.type == kRelationKind) {
            pen.type = kSolid;
        }
        break;
    case kKouteiDrawFeedback:
        pen.color = kBlack;
        pen.rop2 = R2_NOT;
        pen.type = kSolid;
        break;
    case kKouteiDrawLinked:
        pen.color = GetDrawColor(attr.m_color, mode);
        pen.type = kSolid;
        break;
    case kKouteiDrawInactive:
        pen.color = kGrey;
        break;
    default:
        // In normal mode a relation line is grey when it has the relation kind and otherwise takes
        // the linked colour; every other line keeps its attribute colour.
        if (koutei.IsRelationLine() != 0) {
            pen.color = pen.type == kRelationKind ? kGrey : GetAppConfig()->GetColor().GetLinked();
        } else {
            pen.color = attr.m_color;
        }
        break;
    }
    return pen;
}

int GetLinesDrawMode(const CKoutei& koutei, int mode, LONG objectMode) {
    if (mode == kKouteiDrawFeedback) {
        return mode;
    }
    // Selected lines show as linked in yogo mode and as selected otherwise; unselected ones are
    // linked by what the object mode is editing: yogo on the lines, a selected shigen, or a
    // selected node.
    if (koutei.IsLinesSelected() != 0) {
        return objectMode == COperationState::kModeYogo ? kKouteiDrawLinked : kKouteiDrawSelected;
    }
    switch (objectMode) {
    case COperationState::kModeYogo:
        return koutei.HasYogoOn(kKouteiPartLines, TRUE) != FALSE ? kKouteiDrawLinked : mode;
    case COperationState::kModeShigen:
        return koutei.GetShigen()->IsSelected() != 0 ? kKouteiDrawLinked : mode;
    case COperationState::kModeKoutei:
        return koutei.IsStartLandSelected() != 0 || koutei.IsEndLandSelected() != 0
                   ? kKouteiDrawLinked
                   : mode;
    default:
        return mode;
    }
}

int GetLandDrawMode(const CKoutei& koutei, int part, int mode, LONG objectMode) {
    if (mode == kKouteiDrawFeedback) {
        return mode;
    }
    // Any part other than the start reads the end node's selection.
    const WORD selected =
        part == kKouteiPartStart ? koutei.IsStartLandSelected() : koutei.IsEndLandSelected();
    if (selected != 0) {
        return objectMode == COperationState::kModeYogo ? kKouteiDrawLinked : kKouteiDrawSelected;
    }
    if (objectMode == COperationState::kModeYogo && koutei.HasYogoOn(part, TRUE) != FALSE) {
        return kKouteiDrawLinked;
    }
    // In process mode, selected lines mark both nodes as linked.
    if (objectMode == COperationState::kModeKoutei && koutei.IsLinesSelected() != 0) {
        return kKouteiDrawLinked;
    }
    return mode;
}

int GetYogoDrawMode(const CKoutei& koutei, int index, int mode, LONG objectMode) {
    if (mode == kKouteiDrawFeedback) {
        return mode;
    }
    if (koutei.IsYogoSelected(index) != 0) {
        return kKouteiDrawSelected;
    }
    // An owner's selection links a yogo only outside yogo mode.
    if (objectMode != COperationState::kModeYogo && koutei.IsYogoOwnerSelected(index) != 0) {
        return kKouteiDrawLinked;
    }
    return mode;
}

int GetShigenDrawMode(const CKoutei& koutei, int mode, LONG objectMode) {
    if (mode == kKouteiDrawFeedback) {
        return mode;
    }
    if (koutei.GetShigen()->IsSelected() != 0) {
        return kKouteiDrawSelected;
    }
    if (objectMode != COperationState::kModeShigen && koutei.IsLinesSelected() != 0) {
        return kKouteiDrawLinked;
    }
    return mode;
}

// ---- Holiday-aware stretches --------------------------------------------------------------------

HolidayLineStyle GetHolidayLineStyle(const CKoutei& koutei, const CDC* dc,
                                     const CPageLayout& layout, int mode) {
    HolidayLineStyle style;
    style.pen = GetDrawPen(koutei, layout, mode);
    style.altType = AltType(dc, layout);
    const CSyokiSet* set = layout.GetSyokiSet();
    // With shade 1 the shortest counted run comes from the chart's big-holiday setting in place of
    // the line's attribute; feedback and relation lines leave minRun at the style's default.
    style.shade = set != nullptr ? set->GetHolidayShade() : 0;
    if (mode != kKouteiDrawFeedback && koutei.IsRelationLine() == 0) {
        style.minRun = koutei.GetLines()->GetAttr().GetHoliday();
        if (style.shade == 1 && set != nullptr) {
            style.minRun = set->GetChart().GetDateStyle().GetBigHolidays();
        }
    }

    // The spare days are the last days of the duration: the part from start + (duration -
    // spare days), through the working calendar when holidays count.
    const CTime start = koutei.GetStartTime();
    const CTime end = koutei.GetEndTime();
    const CTimeSpan spare = koutei.GetSpareDays();
    if (mode != kKouteiDrawFeedback && spare > CTimeSpan() && start != end) {
        const CCalendar* calendar = CalendarOf(layout);
        const CTimeSpan duration = koutei.CalcSpan(calendar);
        // Example: a 10-day duration with 3 spare days leaves 7, so the spare part starts 7 days
        // after the start, or 7 working days on through the calendar when holidays count; spare
        // days beyond the duration are capped at it.
        const CTimeSpan working = duration - std::min(spare, duration);
        if (working >= CTimeSpan()) {
            style.spareFrom = style.minRun != 0 && calendar != nullptr
                                  ? start + calendar->AddWorkTime(start, working)
                                  : start + working;
        }
    }
    return style;
}

bool IsAltStyleAt(const CPageLayout& layout, const HolidayLineStyle& style, const CTime& date) {
    if (style.pen.type == kInvisible) {
        return false;
    }
    // A spareFrom that is not past time 0 means there is no spare part.
    if (style.spareFrom.GetTime() > 0 && date >= style.spareFrom) {
        return true;
    }
    const CCalendar* calendar = CalendarOf(layout);
    if (calendar == nullptr || style.minRun <= 0) {
        return false;
    }
    // Single holidays count only with shading on and minRun 1; longer runs count only with shade
    // 1.
    if (style.shade != 0 && style.minRun == 1 && calendar->IsHoliday(date) != FALSE) {
        return true;
    }
    return style.shade == 1 && calendar->InSameHolidayRun(date, style.minRun) != FALSE;
}

void DrawHolidaySegment(CDC* dc, const CPageLayout& layout, const CPoint& p1, const CTime& d1,
                        const CPoint& p2, const CTime& d2, const HolidayLineStyle& style) {
    CPoint a = p1;
    CPoint b = p2;
    CTime from = d1;
    CTime to = d2;
    // Ordering by x keeps points and dates paired, so the walk below always runs from left to
    // right.
    if (a.x > b.x) {
        std::swap(a, b);
        std::swap(from, to);
    }
    const KouteiPen own = style.pen;
    const KouteiPen alt = WithType(style.pen, style.altType);
    const CCalendar* calendar = CalendarOf(layout);
    // Holidays change the pen only with shading, a positive minRun and a calendar; the spare part
    // does so only when it begins by the segment's end.
    const bool holidays = style.shade != 0 && style.minRun > 0 && calendar != nullptr;
    const bool spare = style.spareFrom.GetTime() > 0 && style.spareFrom <= to;

    CTime current = from;
    CPoint at = a;
    KouteiPen inForce = own;
    const auto stretch = [&](const CTime& until, const KouteiPen& pen) {
        const CPoint next = PointAt(layout, a, b, to, until);
        if (next != at) {
            Line(dc, at, next, pen);
        }
        at = next;
    };
    // Each pass either draws in its own pen up to the next run's start or draws the run in the
    // alternative pen, then moves current on; it stops when no run is found or a run reaches to. A
    // run on days 4 to 5 of a segment from day 1 to day 10 gives days 1 to 4 in its own pen and
    // then 4 to 5 in the alternative one.
    while (own.type != kInvisible && (spare || holidays)) {
        Run run;
        bool found = holidays && FindRun(*calendar, current, to, style.minRun, run);
        // The spare part runs from its boundary to the end: a run reaching into it is widened
        // to the end, a later one gives way to it.
        if (spare && (!found || run.end >= style.spareFrom)) {
            run.start = found ? std::min(run.start, style.spareFrom) : style.spareFrom;
            run.end = to;
            found = true;
        }
        if (!found) {
            break;
        }
        if (current < run.start) {
            stretch(run.start, own);
            current = run.start;
            inForce = alt;
        } else {
            stretch(run.end, alt);
            current = std::max(current, run.end);
            inForce = own;
        }
        if (run.end >= to) {
            break;
        }
    }
    // What remains up to b is drawn in the pen in force: the alternative one if the last stretch
    // stopped at a run's start.
    if (at != b) {
        Line(dc, at, b, inForce);
    }
}

// ---- Nodes --------------------------------------------------------------------------------------

void FixLandDirections(CKoutei& koutei) {
    const WORD shape = koutei.GetLineShape();
    const int startRow = koutei.GetStartRow();
    const int endRow = koutei.GetEndRow();
    const auto fix = [&](CLand& land, int row, int otherRow) {
        if ((land.GetSubStyle() & kLandDirectional) == 0) {
            return;
        }
        // A directional node is set to leave downward when its row is at or above the other end's
        // row (higher rows lie lower on the page), or above the gate row for a gate; the whole
        // sub-style word is replaced, and nodes without the flag are left alone.
        bool down = row <= otherRow;
        if (shape == kLineShapeGate) {
            down = row <= koutei.CalcGateRow();
        }
        land.SetSubStyle(down ? kLandLeavesDown : kLandLeavesUp);
    };
    fix(*koutei.GetStartLand(), startRow, endRow);
    fix(*koutei.GetEndLand(), endRow, startRow);
}

std::string GetLandNumberText(const CKoutei& koutei, const CPageLayout& layout, int part) {
    const CLand& land = part == kKouteiPartEnd ? *koutei.GetEndLand() : *koutei.GetStartLand();
    const BYTE high = HighByteOf(land.GetShape());
    // A node whose shape has a high byte of 0 shows no number; a high byte of 2 numbers the day
    // before its date.
    if (high == 0) {
        return {};
    }
    CTime date = part == kKouteiPartEnd ? koutei.GetEndTime() : koutei.GetStartTime();
    if (high == 2) {
        date -= kOneDay;
    }
    // Calendar charts show the day of the month; elapsed charts show elapsed days, with 1 added to
    // spans of 0 or more so that a span of 0 days shows 1 and one day before the origin shows -1.
    if (!layout.IsElapsed()) {
        return StringPrintf("%d", date.GetDay());
    }
    CTimeSpan span = layout.DateToNobeYMD(date, nullptr, nullptr, nullptr);
    if (span >= CTimeSpan()) {
        span += kOneDay;
    }
    return StringPrintf("%lld", static_cast<long long>(span.GetDays()));
}

void DrawLandMark(CDC* dc, const CPageLayout& layout, int shape, int x, int y, int r,
                  COLORREF outline, int width, COLORREF fill, int rop2, const std::string& number) {
    std::array<CPoint, 5> points{};
    const int sides = NodeMarkOutline(shape, x, y, r, points);
    // Shapes 0 to 2 are circles: 0 filled with the fill colour, 1 with an inner circle of half the
    // radius as well, 2 filled with the outline colour; polygons are filled in either the fill or
    // the outline colour, and any other shape draws no mark but can still show its number.
    switch (shape) {
    case 0:
    case 1:
    case 2:
        DrawStyledFilledArc(dc, x, y, r, kSolid, width, outline, kSolidFill,
                            shape == 2 ? outline : fill, rop2, TRANSPARENT);
        if (shape == 1) {
            DrawStyledFilledArc(dc, x, y, r / 2, kSolid, width, outline, kSolidFill, fill, rop2,
                                TRANSPARENT);
        }
        break;
    case 3:
    case 5:
    case 7:
    case 9:
    case 265:
    case 521:
        DrawStyledShape(dc, points.data(), sides + 1, kSolid, width, outline, kSolidFill, fill,
                        rop2, TRANSPARENT);
        break;
    case 4:
    case 6:
    case 8:
    case 10:
        DrawStyledShape(dc, points.data(), sides + 1, kSolid, width, outline, kSolidFill, outline,
                        rop2, TRANSPARENT);
        break;
    default:
        break;
    }
    if (number.empty()) {
        return;
    }
    const CConfigChart* chart = ChartSettings(layout);
    LOGFONT font = chart != nullptr ? chart->GetYogoAttr().GetLogFont() : LOGFONT();
    // The number's font is one radius high and half a radius wide, centred on x by its byte count:
    // "12" with r 10 starts 5 units left of x and 5 above y.
    font.lfHeight = -r;
    font.lfWidth = r / 2;
    const int length = static_cast<int>(number.size());
    DrawStyledText(dc, x - (length * (r / 2)) / 2, y + r / 2, &font, outline, number, 0, rop2,
                   TRANSPARENT);
}

namespace {

void DrawLand(CKoutei& koutei, CDC* dc, const CPageLayout& layout, int part, int mode,
              LONG objectMode) {
    const CLand& land = part == kKouteiPartEnd ? *koutei.GetEndLand() : *koutei.GetStartLand();
    if (land.GetShape() == kLandShapeHidden) {
        return;
    }
    // The node's mode is raised only where the layout shows selection; its outline colour follows
    // that mode, while the pen width and raster mode come from the lines' pen in the same mode.
    const int landMode =
        layout.ShowsSelection() ? GetLandDrawMode(koutei, part, mode, objectMode) : mode;
    koutei.SetDrawMode(landMode);
    const KouteiPen pen = GetDrawPen(koutei, layout, landMode);
    const CPoint c = part == kKouteiPartEnd
                         ? layout.DateRowToPoint(koutei.GetEndTime(), koutei.GetEndRow())
                         : layout.DateRowToPoint(koutei.GetStartTime(), koutei.GetStartRow());
    const int r =
        part == kKouteiPartEnd ? GetEndLandSize(koutei, layout) : GetStartLandSize(koutei, layout);
    // Feedback nodes are filled black and show no number.
    const COLORREF fill = landMode == kKouteiDrawFeedback ? kBlack : kWhite;
    const std::string number =
        landMode == kKouteiDrawFeedback ? std::string() : GetLandNumberText(koutei, layout, part);
    DrawLandMark(dc, layout, land.GetShape(), c.x, c.y, r,
                 GetDrawColor(land.GetAttr().m_color, landMode), pen.width, fill, pen.rop2, number);
}

// ---- The line -----------------------------------------------------------------------------------

void DrawArrowHead(const KouteiRoute& route, CDC* dc, const CPageLayout& layout,
                   const KouteiPen& pen) {
    const CPoint from = route.LegStart(route.segments - 1);
    const CPoint to = route.LegEnd(route.segments - 1);
    std::array<CPoint, 3> head{};
    // The head sits on the route's last leg; when CalcArrowHead returns 0, none is drawn.
    if (CalcArrowHead(layout, from.x, from.y, to.x, to.y, head) == 0) {
        return;
    }
    // A line that paper does not show has no head there either.
    const bool hidden = pen.type == kInvisible;
    DrawStyledShape(dc, head.data(), static_cast<int>(head.size()), hidden ? kInvisible : kSolid, 1,
                    pen.color, hidden ? kNoLine : kSolidFill, pen.color, pen.rop2, TRANSPARENT);
}

void DrawNormalLine(const CKoutei& koutei, CDC* dc, const CPageLayout& layout,
                    const HolidayLineStyle& style) {
    KouteiRoute route;
    const int n = BuildRoute(koutei, layout, route);
    const int crossType = layout.GetPrintConfig().GetCrossType();
    // Crossings are drawn only when printing with a non-zero cross type, and only on legs that are
    // not level; every other leg goes through the holiday segments.
    const bool crossings = dc->IsPrinting() && crossType != 0;
    for (int leg = 0; leg < n; ++leg) {
        const CPoint p1 = route.LegStart(leg);
        const CPoint p2 = route.LegEnd(leg);
        // Inner leg ends take their dates from x, while the route's two ends keep the exact start
        // and end times.
        const CTime d1 = leg == 0 ? koutei.GetStartTime() : DateAtX(layout, p1.x);
        const CTime d2 = leg == n - 1 ? koutei.GetEndTime() : DateAtX(layout, p2.x);
        if (crossings && p1.y != p2.y) {
            DrawCrossingSegment(koutei, dc, layout, p1, p2, style);
        } else {
            DrawHolidaySegment(dc, layout, p1, d1, p2, d2, style);
        }
        if (leg + 1 < n) {
            // The rounding arc from A to B about D; its date is where it meets the leg that is
            // not level.
            const CPoint d = route.Corner(leg, 1);
            const CPoint a = route.Corner(leg, 2);
            const CPoint b = route.Corner(leg, 3);
            // The arc's pen follows the date where it meets the leg that is not level: this leg's
            // end if this leg slopes, else the route's corner 4.
            const CPoint offLevel = p1.y == p2.y ? route.Corner(leg, 4) : p2;
            const bool alt = IsAltStyleAt(layout, style, DateAtX(layout, offLevel.x));
            const KouteiPen pen = alt ? WithType(style.pen, style.altType) : style.pen;
            DrawStyledArc(dc, d.x, d.y, layout.GetScaledCornerSize(), a.x, a.y, b.x, b.y, pen.type,
                          pen.width, pen.color, pen.rop2, TRANSPARENT);
        }
    }
    if (HasArrow(koutei)) {
        DrawArrowHead(route, dc, layout, style.pen);
    }
}

// The corners p0 (upper at the start), p1 (upper at the end), p2 and p3 (lower) of a bar.
struct BarCorners {
    std::array<CPoint, 4> p{};
};

// The inset of the slanted ends: half the bar height over the tangent of the angle; an angle
// whose tangent is 0 or so near it that the inset leaves the coordinate range has none.
int SlantInset(int h, int angle) {
    const double t = std::tan(angle * std::numbers::pi / 180.0);
    // Example: h 10 gives 12 after the 1.2 factor and 6 as its half, so 45 degrees gives an inset
    // of 6.
    const double half = std::floor(h * 1.2 + 0.5);
    const double v = std::floor(static_cast<int>(half) / 2 / t + 0.5);
    if (!std::isfinite(v) || std::fabs(v) > kMaxCoord) {
        return 0;
    }
    return std::abs(static_cast<int>(v));
}

BarCorners GetBarCorners(const CKoutei& koutei, const CPageLayout& layout, const CPoint& s,
                         const CPoint& e) {
    const int h = layout.GetScaledBarHeight();
    const int k = HighByteOf(koutei.GetLines()->GetAttr().m_style);
    BarCorners c;
    if (koutei.GetLineShape() == kLineShapeBar) {
        // Rectangle bars are k bar heights thick, split evenly about the line: h 8 and k 2 put the
        // edges 8 units above and below.
        const int d = h * k / 2;
        c.p = {CPoint(s.x, s.y + d), CPoint(e.x, e.y + d), CPoint(s.x, s.y - d),
               CPoint(e.x, e.y - d)};
        return c;
    }
    const CConfigChart* chart = ChartSettings(layout);
    const int height = static_cast<int>(std::floor(h * k * 1.2 + 0.5));
    int v = SlantInset(h, chart != nullptr ? chart->GetKakomiAngle() : 0);
    // Slanted ends that would cross on a short bar are dropped.
    if (s.x + v > e.x - v) {
        v = 0;
    }
    const int up = height / 2;
    // An odd height gives its extra unit to the lower half.
    const int down = height - height / 2;
    c.p = {CPoint(s.x + v, s.y + up), CPoint(e.x - v, e.y + up), CPoint(s.x + v, s.y - down),
           CPoint(e.x - v, e.y - down)};
    return c;
}

void DrawBar(const CKoutei& koutei, CDC* dc, const CPageLayout& layout,
             const HolidayLineStyle& style) {
    KouteiRoute route;
    BuildRoute(koutei, layout, route);
    const CPoint s = route.points[0];
    const CPoint e = route.points[static_cast<std::size_t>(route.PointCount() - 1)];
    const BarCorners c = GetBarCorners(koutei, layout, s, e);
    const KouteiPen& pen = style.pen;
    const WORD hatch = koutei.GetLines()->GetAttr().m_hatch;
    // Hatching is drawn only with the copy pen, so inverting feedback shows just the outline.
    if (hatch != kNoHatch && pen.rop2 == R2_COPYPEN) {
        const std::array<CPoint, 4> outline = {c.p[0], c.p[1], c.p[3], c.p[2]};
        DrawStyledShape(dc, outline.data(), static_cast<int>(outline.size()), kNoLine, 0, pen.color,
                        hatch, pen.color, pen.rop2, TRANSPARENT);
    }
    const auto dateAt = [&](const CPoint& p, const CPoint& end, const CTime& date) {
        // A corner at an end point's x keeps the exact start or end time; any other corner takes
        // its date from x.
        return p.x == end.x ? date : DateAtX(layout, p.x);
    };
    const CTime start = koutei.GetStartTime();
    const CTime end = koutei.GetEndTime();
    // The end strokes from the route's ends to the corners use the plain pen; only the top and
    // bottom edges switch to holiday pens.
    Line(dc, s, c.p[0], pen);
    Line(dc, s, c.p[2], pen);
    DrawHolidaySegment(dc, layout, c.p[0], dateAt(c.p[0], s, start), c.p[1], dateAt(c.p[1], e, end),
                       style);
    DrawHolidaySegment(dc, layout, c.p[2], dateAt(c.p[2], s, start), c.p[3], dateAt(c.p[3], e, end),
                       style);
    Line(dc, c.p[1], e, pen);
    Line(dc, c.p[3], e, pen);
}

void DrawLines(CKoutei& koutei, CDC* dc, const CPageLayout& layout, int mode, LONG objectMode) {
    const int lineMode = LinesModeOf(koutei, layout, mode, objectMode);
    koutei.SetDrawMode(lineMode);
    const WORD shape = koutei.GetLineShape();
    const HolidayLineStyle style = GetHolidayLineStyle(koutei, dc, layout, lineMode);
    if (IsLineShape(shape)) {
        DrawNormalLine(koutei, dc, layout, style);
    } else if (shape == kLineShapeBar || shape == kLineShapeSlantBar) {
        DrawBar(koutei, dc, layout, style);
    }
}

} // namespace

// ---- The whole process --------------------------------------------------------------------------

void Draw(CKoutei& koutei, CDC* dc, const CPageLayout& layout, int mode) {
    if (dc == nullptr) {
        return;
    }
    const LONG objectMode = ObjectModeOf(layout);
    FixLandDirections(koutei);
    // A point object (same time and row at both ends) draws only its start node and labels.
    const bool point =
        koutei.GetStartTime() == koutei.GetEndTime() && koutei.GetStartRow() == koutei.GetEndRow();
    if (!point) {
        // The mode is set back before each part because each part may store its own raised mode on
        // the object.
        koutei.SetDrawMode(mode);
        DrawLines(koutei, dc, layout, mode, objectMode);
        koutei.SetDrawMode(mode);
        DrawLand(koutei, dc, layout, kKouteiPartEnd, mode, objectMode);
    }
    koutei.SetDrawMode(mode);
    DrawLand(koutei, dc, layout, kKouteiPartStart, mode, objectMode);
    if (koutei.GetYogoCount() > 0) {
        koutei.SetDrawMode(mode);
        DrawYogoLabels(koutei, dc, layout, mode, objectMode);
    }
    if (koutei.GetShigenCount() > 0) {
        koutei.SetDrawMode(mode);
        DrawShigenLabel(koutei, dc, layout, mode, objectMode);
    }
    koutei.SetDrawMode(mode);
}

void AddToOverview(CKoutei& koutei, const CPageLayout& layout, int mode, CChartOverview& overview) {
    koutei.SetDrawMode(mode);
    const int lineMode = LinesModeOf(koutei, layout, mode, ObjectModeOf(layout));
    const KouteiPen pen = GetDrawPen(koutei, layout, lineMode);
    // Invisible lines add nothing; bars add their corner rectangle, and lines add each leg between
    // their route corners.
    if (pen.type == kInvisible) {
        return;
    }
    const WORD shape = koutei.GetLineShape();
    if (shape == kLineShapeBar || shape == kLineShapeSlantBar) {
        KouteiRoute route;
        BuildRoute(koutei, layout, route);
        const CPoint s = route.points[0];
        const CPoint e = route.points[static_cast<std::size_t>(route.PointCount() - 1)];
        const BarCorners c = GetBarCorners(koutei, layout, s, e);
        overview.AddArea(c.p[0], c.p[3], pen.color);
    } else if (IsLineShape(shape)) {
        std::array<CPoint, 4> corners{};
        const int n = GetRouteCorners(koutei, layout, corners);
        for (int i = 0; i + 1 < n; ++i) {
            overview.AddLine(corners[static_cast<std::size_t>(i)],
                             corners[static_cast<std::size_t>(i) + 1], pen.color);
        }
    }
}

// ---- Bounds -------------------------------------------------------------------------------------

namespace {

// |sin| of the arrow heads' angle (degrees), the same for every process of a chart: worked out
// once for each angle the settings give, not for every process.
double ArrowSine(WORD degrees) {
    // Each thread keeps its last angle and sine, so calls with one angle work out the sine once
    // per thread.
    thread_local int cachedDegrees = -1;
    thread_local double cachedSine = 0.0;
    if (cachedDegrees != degrees) {
        cachedDegrees = degrees;
        cachedSine = std::fabs(std::sin(degrees * std::numbers::pi / 180.0));
    }
    return cachedSine;
}

} // namespace

void GetKouteiBoundsParts(const CKoutei& koutei, const CPageLayout& layout, CDC* dc, bool withTerms,
                          bool withResources, KouteiBoundsParts& parts) {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int yb = 0;
    GetLineCoords(koutei, layout, x1, y1, x2, y2, yb);
    parts = KouteiBoundsParts();
    parts.start = CPoint(x1, y1);
    parts.end = CPoint(x2, y2);
    parts.styleCode = koutei.GetLineShape();
    parts.extraY = yb;
    // The bars are drawn k bar heights thick (k the high byte of the shape word); both bar
    // widenings then cover them: the slanted bar by its font-height rule with the bar height,
    // the rectangle by its count rule with k.
    const CKouteiAttr& attr = koutei.GetLines()->GetAttr();
    const BYTE thickness = HighByteOf(attr.m_style);
    parts.countWord = MakeWordOf(thickness, thickness);
    const CConfigChart* chart = ChartSettings(layout);
    parts.fontHeight = chart != nullptr ? chart->GetBarHeight() : 0;
    parts.startNodeSize = koutei.GetStartLand()->GetSize();
    parts.endNodeSize = koutei.GetEndLand()->GetSize();

    // What the line's drawing reaches beyond its route: half the pen, the sides of the arrow
    // head, the arcs over crossings on paper and the numbers of the node marks.
    int margin = (GetDrawPen(koutei, layout, kKouteiDrawNormal).width + 1) / 2;
    if (HasArrow(koutei) && chart != nullptr) {
        const double length = layout.Zoom(chart->GetArrowLength());
        margin = std::max(margin,
                          static_cast<int>(std::ceil(ArrowSine(chart->GetArrowAngle()) * length)));
    }
    const CConfigPrint& print = layout.GetPrintConfig();
    if (print.GetCrossType() != 0) {
        margin = std::max<int>(margin, std::abs(print.GetArcRay()));
    }
    margin = std::max(margin, 1);
    for (const int part : {kKouteiPartStart, kKouteiPartEnd}) {
        // Only a node that shows its number (the high byte of its shape) has one to measure.
        const CLand& land = part == kKouteiPartEnd ? *koutei.GetEndLand() : *koutei.GetStartLand();
        if (HighByteOf(land.GetShape()) == 0) {
            continue;
        }
        const std::string number = GetLandNumberText(koutei, layout, part);
        const int r = part == kKouteiPartEnd ? GetEndLandSize(koutei, layout)
                                             : GetStartLandSize(koutei, layout);
        // Half the number's width as DrawLandMark lays it out, plus one: three digits at r 10 give
        // 3 * 5 / 2 + 1 = 8.
        margin = std::max(margin, static_cast<int>(number.size()) * (r / 2) / 2 + 1);
    }
    parts.drawMargin = margin;

    if (withTerms && koutei.GetYogoCount() > 0) {
        CRect terms = GetYogoRect(koutei, layout, dc, -1);
        if (!terms.IsRectNull()) {
            // The leader lines run below their labels.
            for (int i = 0; i < koutei.GetYogoCount(); ++i) {
                const WORD place = koutei.GetYogo(i)->GetAttr().m_form;
                if ((place == kYogoPlaceLeaderLeft || place == kYogoPlaceLeaderRight) &&
                    chart != nullptr) {
                    // A leader-placed yogo lowers the bottom by a tenth of the zoomed yogo font
                    // height, applied once however many there are.
                    const int g =
                        layout.Zoom(std::abs(chart->GetYogoAttr().GetLogFont().lfHeight) / 10);
                    terms.bottom -= g;
                    break;
                }
            }
            parts.terms = terms;
        }
    }
    if (withResources && koutei.GetShigenCount() > 0) {
        const CRect resources = GetShigenRect(koutei, layout, dc, -1);
        // A null rectangle leaves the part at its default.
        if (!resources.IsRectNull()) {
            parts.resources = resources;
        }
    }
}

} // namespace tembra
