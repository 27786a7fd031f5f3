/*
 * Models an arc or fan shape as a circle given by three anchors, each stored as a chart date and
 * row plus a page offset. GetDevicePoints turns the anchors into device points under the current
 * placement mode. The bounding square, resize feedback, hit areas and curve extent are all derived
 * from those points. A handle drag scales the square, squares it and refits the circle through
 * FitArcToRect, then ResizeAnchors writes the new points back as dates and rows. GetArcExtent
 * widens a copy of the layout until the circle fits, then measures the sector polygon from
 * ArcPolygon.
 */
#include "shapes/Zukei3.h"

#include "model/Calendar.h"
#include "model/ChartPos.h"
#include "render/Geometry.h"
#include "shapes/DatePos.h"
#include "shapes/ZukeiGeometry.h"
#include "shapes/ZukeiView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace tembra {

// Registers the class with MFC's run-time serialization as derived from CZukei, with schema 1,
// pairing with DECLARE_SERIAL in the header.
IMPLEMENT_SERIAL(CZukei3, CZukei, 1)

namespace {

constexpr double kPi = std::numbers::pi;
// The square of the sector polygon reaches this far beyond the circle.
constexpr int kWedgeMargin = 2;
// The GetStyle() value that GetArcExtent treats as an open curve, which drops the centre from the
// measured extent.
constexpr short kArcStyle = 7;

LONG ToLong(double v) {
    // Clamping before the cast keeps an out-of-range double from overflowing the LONG conversion,
    // which would be undefined behaviour.
    return static_cast<LONG>(std::clamp(v, double(std::numeric_limits<LONG>::min()),
                                        double(std::numeric_limits<LONG>::max())));
}

// The direction of p seen from c, counter-clockwise from +x with y upwards, in [0, 2 pi).
double DirectionOf(const CPoint& c, const CPoint& p) {
    // A point on the centre has no direction and is given 0. For example, c (0,0) and p (0,-5)
    // give acos(0) = pi/2, and since p lies below c the result becomes 3pi/2.
    const double d = GeomDistance(c.x, c.y, p.x, p.y);
    if (d <= 0.0) {
        return 0.0;
    }
    // The clamp keeps rounding in the distance from pushing dx/d past ±1, where acos would return
    // NaN.
    const double dx = std::clamp(static_cast<double>(p.x) - c.x, -d, d);
    const double a = std::acos(dx / d);
    return p.y < c.y ? 2.0 * kPi - a : a;
}

// Where the ray from c through p leaves the rectangle (left < right, bottom < top); none when
// the ray has no direction or misses it.
std::optional<CPoint> RayExit(const CPoint& c, const CPoint& p, double left, double bottom,
                              double right, double top) {
    // Uses the slab method on c + t(p - c). enter starts at 0, so only the forward half of the
    // line counts, and leave ends as the largest t still inside both slabs. For example, c (0,0),
    // p (1,0) and a box from -10 to 10 give leave 10, so the exit is (10,0).
    const double dx = static_cast<double>(p.x) - c.x;
    const double dy = static_cast<double>(p.y) - c.y;
    if (dx == 0.0 && dy == 0.0) {
        return std::nullopt;
    }
    double enter = 0.0;
    double leave = std::numeric_limits<double>::infinity();
    const auto slab = [&](double origin, double d, double lo, double hi) {
        // A zero component means the ray runs parallel to this slab, so it stays inside only when
        // its origin already lies between the bounds.
        if (d == 0.0) {
            return lo <= origin && origin <= hi;
        }
        double t0 = (lo - origin) / d;
        double t1 = (hi - origin) / d;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        return true;
    };
    // When leave falls below enter, the two slab intervals share no t and the ray misses the box.
    if (!slab(c.x, dx, left, right) || !slab(c.y, dy, bottom, top) || leave < enter) {
        return std::nullopt;
    }
    return CPoint(ToLong(std::lround(c.x + leave * dx)), ToLong(std::lround(c.y + leave * dy)));
}

// A direction point's unit vector at a length, as the arc fitting takes it: the cosine from the
// x part and the sine from the y part of the direction, each truncated.
CPoint DirectionAt(const CPoint& c, const CPoint& p, int length) {
    // The result is (vx/d, vy/d) times length, truncated toward zero, because cos(acos) and
    // sin(asin) undo each other. For example, c (0,0), p (30,40) and length 100 give (60,80). A
    // near point such as (3,4) has its d raised to 10, which also gives (30,40) instead of a
    // full-length vector.
    const double d = std::max(GeomDistance(c.x, c.y, p.x, p.y), CZukei3::kMinDirectionLength);
    const double vx = std::clamp(static_cast<double>(p.x) - c.x, -d, d);
    const double vy = std::clamp(static_cast<double>(p.y) - c.y, -d, d);
    const double a = std::acos(vx / d);
    const double b = std::asin(vy / d);
    return CPoint(ToLong(std::trunc(std::cos(a) * length)),
                  ToLong(std::trunc(std::sin(b) * length)));
}

} // namespace

// ---- Storage ------------------------------------------------------------------------------------

void CZukei3::Serialize(CArchive& ar) {
    // The base part comes first, then the count, then one block holding all three anchors. Loading
    // must follow the same order.
    CZukei::Serialize(ar);
    std::array<BYTE, kAnchorsSize> block{};
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_pointCount);
        for (std::size_t i = 0; i < m_anchors.size(); ++i) {
            // Anchor i occupies the bytes from i * kFileSize onward in the block, with the centre
            // first.
            m_anchors[i].ToFile(block.data() + i * CZukeiPoint::kFileSize);
        }
        ar.Write(block.data(), static_cast<UINT>(block.size()));
        return;
    }
    WORD count = 0;
    ar >> count;
    // The anchors are decoded from the same offsets they were written to.
    ar.ReadExact(block.data(), block.size());
    m_pointCount = count;
    for (std::size_t i = 0; i < m_anchors.size(); ++i) {
        m_anchors[i].FromFile(block.data() + i * CZukeiPoint::kFileSize);
    }
}

// Copies only the count and the anchors; the CZukei base state is left as it is.
void CZukei3::CopyAnchorsFrom(const CZukei3& source) {
    m_pointCount = source.m_pointCount;
    m_anchors = source.m_anchors;
}

// ---- Dates and rows -----------------------------------------------------------------------------

CTime CZukei3::GetStartDate(int) const {
    // Spans the circle's width in time: the centre's date minus its distance from the radius
    // point's date. For example, a centre on day 10 and a radius point on day 13 give a start of
    // day 7 and an end of day 13. The end point plays no part.
    const std::int64_t t0 = m_anchors[0].GetDate().GetTime();
    const std::int64_t t1 = m_anchors[1].GetDate().GetTime();
    return CTime(t0 - (t0 > t1 ? t0 - t1 : t1 - t0));
}

CTime CZukei3::GetEndDate(int) const {
    const std::int64_t t0 = m_anchors[0].GetDate().GetTime();
    const std::int64_t t1 = m_anchors[1].GetDate().GetTime();
    return CTime(t0 + (t0 > t1 ? t0 - t1 : t1 - t0));
}

// For example, a centre at row 5 and a radius point at 3.5 give a top of 3.5 and a bottom of 6.5.
// The smaller row is the top.
double CZukei3::GetTopRow(int) const {
    const double r0 = m_anchors[0].GetRow();
    return r0 - std::abs(r0 - m_anchors[1].GetRow());
}

double CZukei3::GetBottomRow(int) const {
    const double r0 = m_anchors[0].GetRow();
    return r0 + std::abs(r0 - m_anchors[1].GetRow());
}

void CZukei3::GetStartPos(short& rowNo, double& fraction, int mode) const {
    // mode is passed through, but GetTopRow ignores it, so the position is the same in every mode.
    SplitRow(GetTopRow(mode), rowNo, fraction);
}

void CZukei3::GetEndPos(short& rowNo, double& fraction, int mode) const {
    SplitRow(GetBottomRow(mode), rowNo, fraction);
}

void CZukei3::MoveBy(const CTimeSpan& span, double rows) {
    // Shifts each anchor's date and row but leaves its page offset as it was.
    for (CZukeiPoint& anchor : m_anchors) {
        anchor.SetDate(anchor.GetDate() + span);
        anchor.SetRow(anchor.GetRow() + rows);
    }
}

// ---- Placement ----------------------------------------------------------------------------------

CZukei3::Geometry CZukei3::GetDevicePoints(const IZukeiView& view) const {
    Geometry g;
    // placed carries the count of anchors set so far, so a shape still being drawn shows only
    // those.
    g.placed = m_pointCount;
    std::array<CPoint, 3> p{};
    switch (GetPointMode()) {
    // The circle keeps its device size whatever the anchors' dates are. Only the centre is read
    // from the chart, and each other anchor sits at its zoomed offset difference from the centre:
    // offsets (0,0) and (50,0) put the radius point at Zoom(50) right of the centre.
    case kPlaceFixedSize: {
        p[0] = ChartPoint(view, m_anchors[0]);
        const CPoint& o0 = m_anchors[0].GetOffset();
        for (std::size_t i = 1; i < p.size(); ++i) {
            const CPoint& o = m_anchors[i].GetOffset();
            p[i] = CPoint(p[0].x + Zoom(view, o.x) - Zoom(view, o0.x),
                          p[0].y + Zoom(view, o.y) - Zoom(view, o0.y));
        }
        break;
    }
    case kPlaceOnPage: {
        const ZukeiPage page = GetPageOf(view);
        // A shape fixed to another page returns all-zero points with onPage false. Every caller
        // checks onPage before using the points.
        if (!IsOnPage(page)) {
            g.onPage = false;
            return g;
        }
        // Every anchor shifts with the centre's date and row.
        for (std::size_t i = 0; i < p.size(); ++i) {
            p[i] = PagePoint(view, m_anchors[i].GetOffset(), page, m_anchors[0].GetDate(),
                             m_anchors[0].GetRow());
        }
        break;
    }
    default:
        // On the chart, each anchor maps from its own date and row.
        for (std::size_t i = 0; i < p.size(); ++i) {
            p[i] = ChartPoint(view, m_anchors[i]);
        }
        break;
    }
    g.centre = p[0];
    g.start = p[1];
    g.end = p[2];
    // The radius is the truncated distance to the radius point only; the end point supplies just a
    // direction.
    g.radius = static_cast<int>(GeomDistance(p[0].x, p[0].y, p[1].x, p[1].y));
    return g;
}

CRect CZukei3::SquareOf(const Geometry& g) {
    // With y upwards, top is cy + r and bottom is cy - r, so top > bottom, the reverse of a
    // normalized CRect.
    return CRect(g.centre.x - g.radius, g.centre.y + g.radius, g.centre.x + g.radius,
                 g.centre.y - g.radius);
}

CRect CZukei3::GetDeviceRect(const IZukeiView& view) const {
    const Geometry g = GetDevicePoints(view);
    // A shape on another page has an empty rectangle.
    return g.onPage ? SquareOf(g) : CRect();
}

void CZukei3::SetPoint(const CDatePos& pos, const IZukeiView& view, int index) {
    // Indices are 1-based, and anything outside 1 to 3 is ignored.
    if (index < 1 || index > 3) {
        return;
    }
    CZukeiPoint& anchor = m_anchors[static_cast<std::size_t>(index) - 1];
    anchor.SetDate(pos.date);
    anchor.SetRow(pos.row);
    const ZukeiPage page = GetPageOf(view);
    // The day remainder at the anchor's own date, the row remainder at the centre's row.
    anchor.SetOffset(PageOffset(view, pos.point, page, anchor.GetDate(), m_anchors[0].GetRow()));
    // Only the centre decides which page the shape belongs to.
    if (index == 1) {
        SetPage(page.col, page.row);
    }
    // Setting an earlier anchor again lowers the count: index 1 after three anchors leaves one
    // placed.
    m_pointCount = index;
}

void CZukei3::ResetOffsets() {
    for (CZukeiPoint& anchor : m_anchors) {
        anchor.SetOffset(0, 0);
    }
}

void CZukei3::FixOffsets(const IZukeiView& view) {
    // Does nothing for chart placement, or when the centre's offset is already non-zero. Otherwise
    // every anchor gets its offset from its current chart point, measured against the centre's
    // date and row, and the page is recorded.
    if (GetPointMode() == kPlaceOnChart || m_anchors[0].GetOffset() != CPoint(0, 0)) {
        return;
    }
    const ZukeiPage page = GetPageOf(view);
    const CTime date = m_anchors[0].GetDate();
    const double row = m_anchors[0].GetRow();
    for (CZukeiPoint& anchor : m_anchors) {
        anchor.SetOffset(PageOffset(view, ChartPoint(view, anchor), page, date, row));
    }
    SetPage(page.col, page.row);
}

BOOL CZukei3::HasOffsets() const {
    switch (m_pointCount) {
    case 2:
        return m_anchors[0].GetOffset() != m_anchors[1].GetOffset() ? TRUE : FALSE;
    case 3:
        return m_anchors[1].GetOffset() != m_anchors[2].GetOffset() ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

// ---- Moving and resizing ------------------------------------------------------------------------

void CZukei3::MoveAnchors(const IZukeiView& view, const CPoint&, const CTimeSpan& span,
                          double rows) {
    // The centre's device point is taken before MoveBy, so the move's device shift can be carried
    // into the offsets.
    const CPoint before = ChartPoint(view, m_anchors[0]);
    MoveBy(span, rows);
    if (!HasBothOffsetParts(m_anchors[0])) {
        return;
    }
    const CPoint after = ChartPoint(view, m_anchors[0]);
    // The device shift is converted back to offset units with Unzoom and added to every anchor.
    // This keeps the on-page positions following the chart move.
    const CPoint shift(Unzoom(view, after.x - before.x), Unzoom(view, after.y - before.y));
    for (CZukeiPoint& anchor : m_anchors) {
        anchor.SetOffset(anchor.GetOffset() + shift);
    }
}

void CZukei3::ResizeRect(const IZukeiView&, const CPoint& delta, int handle, const CRect& ref,
                         CRect& rect) const {
    // Scales by handle like the base rule, with kMinArcResize as the smallest square.
    ScaleRectByHandle(delta, handle, ref, rect, kMinArcResize);
}

CZukei3::Geometry CZukei3::GetResizedGeometry(const IZukeiView& view, const CPoint& delta,
                                              int handle, const CRect& ref) const {
    // A shape on another page comes back unchanged. The order matters: scale by the handle, make
    // the square square again, then fit the circle so it stays round.
    Geometry g = GetDevicePoints(view);
    if (!g.onPage) {
        return g;
    }
    CRect square = SquareOf(g);
    ResizeRect(view, delta, handle, ref, square);
    SquareRect(handle, square);
    FitArcToRect(square, g.centre, g.start, g.end, g.radius);
    return g;
}

void CZukei3::ResizeAnchors(const IZukeiView& view, const CPoint& delta, int handle,
                            const CRect& ref, const CDatePos&) {
    // The old points are needed to measure how far each anchor moves in device units.
    const Geometry old = GetDevicePoints(view);
    if (!old.onPage) {
        return;
    }
    const Geometry g = GetResizedGeometry(view, delta, handle, ref);
    const bool carryOffsets = HasBothOffsetParts(m_anchors[0]);
    const std::array<CPoint, 3> from{old.centre, old.start, old.end};
    const std::array<CPoint, 3> to{g.centre, g.start, g.end};
    for (std::size_t i = 0; i < m_anchors.size(); ++i) {
        CZukeiPoint& anchor = m_anchors[i];
        // Dates and rows come from the resized device points. Offsets, when carried, grow by each
        // anchor's own unzoomed displacement.
        anchor.SetDate(XToDate(view, to[i].x));
        anchor.SetRow(YToRow(view, to[i].y));
        if (carryOffsets) {
            anchor.SetOffset(anchor.GetOffset() + CPoint(Unzoom(view, to[i].x - from[i].x),
                                                         Unzoom(view, to[i].y - from[i].y)));
        }
    }
}

CRect CZukei3::GetResizedRect(const IZukeiView& view, const CPoint& delta, int handle,
                              const CRect& ref) const {
    const Geometry g = GetDevicePoints(view);
    if (!g.onPage) {
        return CRect();
    }
    CRect square = SquareOf(g);
    // Unlike GetResizedGeometry, this square is only scaled by the handle and is not passed
    // through SquareRect.
    ResizeRect(view, delta, handle, ref, square);
    return square;
}

// ---- Fitting and the sector ---------------------------------------------------------------------

void CZukei3::FitArcToRect(const CRect& rect, CPoint& centre, CPoint& start, CPoint& end,
                           int& radius) {
    // The sizes are taken in 64-bit so that differences of extreme LONG bounds cannot overflow.
    // The radius is half the absolute width, capped at INT_MAX.
    const std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left;
    const std::int64_t height = static_cast<std::int64_t>(rect.bottom) - rect.top;
    const int r = static_cast<int>(
        std::min<std::int64_t>((width < 0 ? -width : width) / 2, std::numeric_limits<int>::max()));
    const CPoint u2 = DirectionAt(centre, start, r);
    const CPoint u3 = DirectionAt(centre, end, r);
    const CPoint c(static_cast<LONG>((static_cast<std::int64_t>(rect.left) + rect.right) / 2),
                   static_cast<LONG>((static_cast<std::int64_t>(rect.top) + rect.bottom) / 2));
    // An unmirrored y-up square, for example left 0, right 100, top 100, bottom 0, gives c (50,50)
    // and r 50. The direction vectors are added as they are.
    if (width > 0 && height < 0) {
        start = CPoint(c.x + u2.x, c.y + u2.y);
        end = CPoint(c.x + u3.x, c.y + u3.y);
    } else if (width > 0) {
        start = CPoint(c.x + u3.x, c.y - u3.y);
        end = CPoint(c.x + u2.x, c.y - u2.y);
    } else if (height < 0) {
        start = CPoint(c.x - u3.x, c.y + u3.y);
        end = CPoint(c.x - u2.x, c.y + u2.y);
    } else {
        start = CPoint(c.x - u2.x, c.y - u2.y);
        end = CPoint(c.x - u3.x, c.y - u3.y);
    }
    centre = c;
    radius = r;
}

CZukei3::Wedge CZukei3::ArcPolygon(const CRect& square, const CPoint& centre, const CPoint& start,
                                   const CPoint& end) {
    Wedge wedge;
    // The bounds are normalized and grown by kWedgeMargin, so the ray exits lie just outside the
    // circle's square.
    const double left = std::min(square.left, square.right) - static_cast<double>(kWedgeMargin);
    const double right = std::max(square.left, square.right) + static_cast<double>(kWedgeMargin);
    const double bottom = std::min(square.top, square.bottom) - static_cast<double>(kWedgeMargin);
    const double top = std::max(square.top, square.bottom) + static_cast<double>(kWedgeMargin);
    const std::optional<CPoint> first = RayExit(centre, start, left, bottom, right, top);
    const std::optional<CPoint> last = RayExit(centre, end, left, bottom, right, top);
    if (!first || !last) {
        return wedge;
    }
    struct Corner {
        double direction;
        CPoint point;
    };
    // The corners are listed in increasing direction, which lets one pass add them in sweep order.
    // Each direction is the diagonal as seen from the square's centre.
    const Corner corners[] = {
        {kPi / 4, CPoint(ToLong(right), ToLong(top))},
        {3 * kPi / 4, CPoint(ToLong(left), ToLong(top))},
        {5 * kPi / 4, CPoint(ToLong(left), ToLong(bottom))},
        {7 * kPi / 4, CPoint(ToLong(right), ToLong(bottom))},
    };
    const double a1 = DirectionOf(centre, start);
    const double a2 = DirectionOf(centre, end);
    int n = 0;
    // The polygon holds at most 7 points: the centre, two exits and four corners, which is the
    // Wedge array size.
    wedge.points[n++] = centre;
    wedge.points[n++] = *first;
    // Counter-clockwise from a1 to a2; equal directions sweep the whole circle.
    if (a1 < a2) {
        for (const Corner& corner : corners) {
            if (a1 < corner.direction && corner.direction < a2) {
                wedge.points[n++] = corner.point;
            }
        }
    } else {
        // A sweep that wraps past 0 adds the corners beyond a1, then those before a2. For example,
        // a1 = 3pi/2 and a2 = pi/2 add (right, bottom), then (right, top).
        for (const Corner& corner : corners) {
            if (corner.direction > a1) {
                wedge.points[n++] = corner.point;
            }
        }
        for (const Corner& corner : corners) {
            if (corner.direction < a2) {
                wedge.points[n++] = corner.point;
            }
        }
    }
    wedge.points[n++] = *last;
    wedge.count = n;
    return wedge;
}

ZukeiHitArea CZukei3::SectorArea(const Geometry& g, int tol, bool band) {
    const CRect square = SquareOf(g);
    const Wedge wedge = ArcPolygon(square, g.centre, g.start, g.end);
    // The hit area pairs the circle grown by tol with the wedge polygon.
    ZukeiHitArea area{ZukeiOutline::Ellipse(GrowOutward(square, tol)),
                      ZukeiOutline::Polygon(wedge.points.data(), wedge.count), std::nullopt};
    // A radius of tol or less gets no hole, since shrinking by tol would leave nothing. For
    // example, radius 2 with tol 3 has none.
    if (band && g.radius > tol) {
        area.hole = ZukeiOutline::Ellipse(GrowOutward(square, -tol));
    }
    return area;
}

// ---- The extent of the curve --------------------------------------------------------------------

CPageLayout CZukei3::GetArcLayout(const IZukeiView& view) const {
    // Works on a copy of the layout, so the view's own layout is never changed.
    CPageLayout layout = view.GetPageLayout();
    // The chart's own rows, not those of a fixed-row pass.
    layout.SetClipPass(FALSE);
    const CZukeiLayoutView widened(layout);
    const CTime first(CCalendar::kFirstYear, 1, 1, 0, 0, 0);
    const CTime last(CCalendar::kLastYear, 12, 31, 0, 0, 0);
    // How many whole units an overhang amounts to, at least one.
    const auto units = [](double overhang, double unit) {
        const double n = unit > 0.0 ? std::trunc(overhang / unit) : 1.0;
        return static_cast<int>(std::clamp(n, 1.0, 100000.0));
    };
    // Each step moves one bound by at least a day or a row, and every bound stops at its limit:
    // a circle that no widening brings inside (one fixed on the page) ends the loop there.
    for (;;) {
        // Each pass measures the circle again and moves one bound, trying left, right, top and
        // bottom in that order.
        const Geometry g = GetDevicePoints(widened);
        if (!g.onPage) {
            break;
        }
        const CRect chart = layout.GetChartRect();
        const int left = g.centre.x - g.radius;
        const int right = g.centre.x + g.radius;
        // With y upwards, the circle's top edge is cy + r.
        const int top = g.centre.y + g.radius;
        const int bottom = g.centre.y - g.radius;
        if (left < chart.left && layout.GetStartDate() > first) {
            const int days = units(chart.left - left, layout.GetDayWidth());
            layout.SetStartDate(std::max(layout.GetStartDate() - CTimeSpan(days, 0, 0, 0), first));
            // The day scale is rebuilt after each date change, before the next pass measures
            // against it.
            layout.RebuildScale();
        } else if (right > chart.right && layout.GetEndDate() < last) {
            const int days = units(right - chart.right, layout.GetDayWidth());
            layout.SetEndDate(std::min(layout.GetEndDate() + CTimeSpan(days, 0, 0, 0), last));
            layout.RebuildScale();
        } else if (top > chart.top && layout.GetFirstRow() > 0) {
            const int rows = units(top - chart.top, layout.GetRowHeight());
            layout.SetFirstRow(static_cast<short>(std::max(layout.GetFirstRow() - rows, 0)));
        } else if (bottom < chart.bottom && layout.GetLastRow() < kLastChartRow) {
            const int rows = units(chart.bottom - bottom, layout.GetRowHeight());
            layout.SetLastRow(
                static_cast<short>(std::min(layout.GetLastRow() + rows, kLastChartRow)));
        } else {
            break;
        }
    }
    return layout;
}

void CZukei3::GetArcExtent(const IZukeiView& view, CTime* startDate, CTime* endDate, double* topRow,
                           double* bottomRow) const {
    // Measuring on the widened layout lets parts of the curve outside the visible chart still map
    // to dates and rows.
    const CPageLayout layout = GetArcLayout(view);
    const CZukeiLayoutView widened(layout);
    const Geometry g = GetDevicePoints(widened);
    const CRect square = SquareOf(g);
    const Wedge wedge = ArcPolygon(square, g.centre, g.start, g.end);
    std::vector<CPoint> points(wedge.points.begin(), wedge.points.begin() + wedge.count);
    // For the open arc, the centre is replaced by the point where the start ray meets the circle,
    // and the end ray's meeting point is added after the last exit. In each case the first
    // intersection reported is used.
    if (GetStyle() == kArcStyle) {
        // An open curve: its ends on the circle take the centre's place.
        const auto onCircle = [&](const CPoint& through) -> std::optional<CPoint> {
            double xs[2] = {};
            double ys[2] = {};
            if (GeomIntersectLineCircle(g.centre.x, g.centre.y, through.x, through.y, g.centre.x,
                                        g.centre.y, g.radius, xs, ys) == 0) {
                return std::nullopt;
            }
            return CPoint(ToLong(std::lround(xs[0])), ToLong(std::lround(ys[0])));
        };
        const std::optional<CPoint> from = onCircle(points[1]);
        const std::optional<CPoint> to = onCircle(points.back());
        if (from) {
            points[0] = *from;
        }
        if (to) {
            points.push_back(*to);
        }
    }
    // ALTERNATE fill mode; the region's bounding box gives the extent.
    const Region region =
        Region::FromPolygon(points.data(), static_cast<int>(points.size()), ALTERNATE);
    CRect box = region.Box();
    // For example, a circle of radius 0 gives an empty polygon.
    if (region.IsEmpty()) {
        // No direction to sweep: the circle's square, a point for a circle of no radius.
        box = square;
        box.NormalizeRect();
    }
    // Regions run top < bottom: with y upwards the larger y is the upper edge.
    if (startDate != nullptr) {
        *startDate = XToDate(widened, box.left);
    }
    if (endDate != nullptr) {
        *endDate = XToDate(widened, box.right);
    }
    if (topRow != nullptr) {
        *topRow = YToRow(widened, box.bottom);
    }
    if (bottomRow != nullptr) {
        *bottomRow = YToRow(widened, box.top);
    }
}

} // namespace tembra
