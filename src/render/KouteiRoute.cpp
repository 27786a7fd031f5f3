/*
 * Works out the geometry of a process line on the chart. It finds the line's end points and
 * direction, the shape the line actually takes, its route with rounded corners trimmed at the node
 * marks, the arrow head, the leg that carries labels, and hit tests of its parts. FrameOf reads
 * the ends through GetLineCoords and keeps a bent shape only when its corners fit. BuildRoute and
 * GetRouteCorners both start from that frame: BuildRoute rounds the corners with CalcCorner and
 * trims the ends with GetStartExit and GetEndEntry. Nothing is cached, so GetLabelSegment and
 * HitTestPart rebuild the route from the process and the layout on each call.
 */
#include "render/KouteiRoute.h"

#include "model/ConfigChart.h"
#include "model/Koutei.h"
#include "model/SyokiSet.h"
#include "model/Utility.h"
#include "render/Geometry.h"
#include "render/KouteiLabels.h"
#include "render/PageLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace tembra {

namespace {

// Each coordinate is cut toward zero by the conversion to 64 bits and then passed through
// ClampCoord, so a point far off the page still fits a CPoint.
CPoint ClampedPoint(double x, double y) {
    return CPoint(ClampCoord(static_cast<std::int64_t>(x)),
                  ClampCoord(static_cast<std::int64_t>(y)));
}

// Rounds to the nearest integer, with halves going away from zero, before clamping: 2.5 gives 3
// and -2.5 gives -3.
CPoint Rounded(double x, double y) {
    return ClampedPoint(std::lround(x), std::lround(y));
}

// percent % of value, in integers.
int ScalePercent(int percent, int value) {
    // The product is formed in 64 bits so that a large percent times a large size cannot overflow
    // int. The division cuts toward zero, so 150 % of 21 is 3150 / 100 = 31.
    return static_cast<int>(static_cast<std::int64_t>(percent) * value / 100);
}

// Null when the layout has no CSyokiSet; CalcArrowHead then works with a length and angle of zero.
const CConfigChart* RouteChartSettings(const CPageLayout& layout) {
    const CSyokiSet* set = layout.GetSyokiSet();
    return set != nullptr ? &set->GetChart() : nullptr;
}

// The scaled slant of inclined corners, when the line asks for them.
int Slant(const CKoutei& koutei, const CPageLayout& layout) {
    // Zero for a line without the kSubStyleInclined bit, so FrameOf's corners then sit straight
    // beside or above the ends.
    const bool inclined = (koutei.GetLines()->GetAttr().m_subStyle & kSubStyleInclined) != 0;
    return inclined ? layout.GetScaledInclined() : 0;
}

// The five route points of a corner: the end of the leg into it, D, A, B and the start of the
// leg out of it.
void PutCorner(KouteiRoute& route, int corner, const CornerArc& arc, bool legInHorizontal) {
    // Picks whichever of A and B touches the horizontal leg, so the leg into the corner ends at
    // the arc point on its own side, whichever way CalcCorner ordered A and B.
    const CPoint onHorizontal = arc.aOnHorizontal ? arc.a : arc.b;
    const CPoint onOther = arc.aOnHorizontal ? arc.b : arc.a;
    // Corner 0 fills points 1 to 5 and corner 1 fills points 6 to 10. This leaves points[0] for
    // the start exit and the slot after the last corner for the end entry, so LegStart and LegEnd
    // read the legs as points 0-1, 5-6 and 10-11.
    const auto at = static_cast<std::size_t>(1 + corner * KouteiRoute::kCornerPoints);
    route.points[at] = legInHorizontal ? onHorizontal : onOther;
    route.points[at + 1] = arc.d;
    route.points[at + 2] = arc.a;
    route.points[at + 3] = arc.b;
    route.points[at + 4] = legInHorizontal ? onOther : onHorizontal;
}

void PutCornerAt(KouteiRoute& route, int corner, const CPoint& from, const CPoint& c,
                 const CPoint& to, int w) {
    // The leg in counts as horizontal when from and c share y, which is the same test CalcCorner
    // makes, so both agree on which arc end lies on that leg.
    PutCorner(route, corner, CalcCorner(from, c, to, w), from.y == c.y);
}

// The node's point on the chart: the x of its date, the middle of its row.
CPoint StartPoint(const CKoutei& koutei, const CPageLayout& layout) {
    return layout.DateRowToPoint(koutei.GetStartTime(), koutei.GetStartRow());
}
CPoint EndPoint(const CKoutei& koutei, const CPageLayout& layout) {
    return layout.DateRowToPoint(koutei.GetEndTime(), koutei.GetEndRow());
}

// Whether the point lies inside the rectangle or the segment crosses its outline.
bool SegmentMeetsRect(const CPoint& p1, const CPoint& p2, const CRect& rect) {
    // The ends are checked first, since a segment lying wholly inside the rectangle crosses no
    // outline. Only the count of crossings is used; the points written to xs and ys are ignored.
    if (PtInLogRect(p1, rect) || PtInLogRect(p2, rect)) {
        return true;
    }
    std::array<int, 4> xs{};
    std::array<int, 4> ys{};
    return GeomIntersectLineRect(rect.left, rect.top, rect.right, rect.bottom, p1.x, p1.y, p2.x,
                                 p2.y, xs, ys) > 0;
}

// Whether two logical rectangles (normalised) share a point.
bool RectsMeet(const CRect& a, const CRect& b) {
    // Logical y runs upward, so each rectangle has bottom <= top; rectangles whose edges only
    // touch count as meeting.
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

} // namespace

// ---- Corners ------------------------------------------------------------------------------------

CornerArc CalcCorner(const CPoint& p1, const CPoint& c, const CPoint& p2, int w) {
    double theta = 0.0;
    double s = 0.0;
    bool u = false;
    if (p1.y == c.y) {
        // The leg into the corner is horizontal.
        if (!(p2.x == c.x && p2.y == c.y)) {
            // theta is the angle between the other leg and the horizontal, from 0 to pi/2. A
            // zero-length other leg leaves theta at 0.
            theta = std::atan2(std::abs(p2.y - c.y), std::abs(p2.x - c.x));
        }
        // The sign of s places the tangent point on the horizontal leg: at c.x - |k| when the leg
        // in is horizontal, and at c.x + |k| when the leg out is horizontal.
        s = -1.0;
        // u is true when the other leg heads upward from c, or, when the leg out is horizontal,
        // when the leg in arrives from below.
        u = p2.y > c.y;
    } else {
        // The leg out of the corner is horizontal.
        if (!(p1.x == c.x && p1.y == c.y)) {
            theta = std::atan2(std::abs(c.y - p1.y), std::abs(c.x - p1.x));
        }
        s = 1.0;
        u = p1.y < c.y;
    }
    double phi = std::numbers::pi - theta;
    // w / |tan(phi/2)| is the distance from c to where a circle of radius w touches both legs. At
    // a right angle (theta = pi/2) it is exactly w. With theta = 0, tan(pi/2) is huge, so k rounds
    // to 0 and the corner collapses onto c.
    const double t = s * w / std::fabs(std::tan(phi / 2.0));
    const long k = std::lround(t);
    if (u) {
        phi = -phi;
    }

    // Example with p1 (0, 0), c (100, 0), p2 (100, 50) and w 10: theta = pi/2, k = -10 and u is
    // true. So A = (90, 0), D = (90, 10), and B is A turned about c by -pi/2; A stays first and
    // aOnHorizontal is true.
    CornerArc arc;
    arc.a = ClampedPoint(static_cast<double>(c.x) + k, c.y);
    double bx = static_cast<double>(c.x) + k;
    double by = c.y;
    // B is the tangent point on the horizontal leg turned about c by phi onto the other leg. It is
    // truncated toward zero rather than rounded.
    GeomRotatePoint(c.x, c.y, phi, bx, by);
    arc.b = ClampedPoint(std::trunc(bx), std::trunc(by));
    // D lies w straight above or below the tangent point on the horizontal leg, on the side toward
    // which the other leg turns.
    const bool below = (s > 0.0 && u) || (s < 0.0 && !u);
    arc.d = ClampedPoint(static_cast<double>(c.x) + k, static_cast<double>(c.y) + (below ? -w : w));
    // A and B swap when u is false, and aOnHorizontal records which of them then lies on the
    // horizontal leg, for PutCorner.
    if (!u) {
        std::swap(arc.a, arc.b);
    }
    arc.aOnHorizontal = u;
    return arc;
}

// ---- Direction and route ------------------------------------------------------------------------

int GetLineCoords(const CKoutei& koutei, const CPageLayout& layout, int& x1, int& y1, int& x2,
                  int& y2, int& yb) {
    const CPoint p1 = StartPoint(koutei, layout);
    const CPoint p2 = EndPoint(koutei, layout);
    x1 = p1.x;
    y1 = p1.y;
    x2 = p2.x;
    y2 = p2.y;
    // yb defaults to the start's height, which every shape other than crank and gate keeps.
    yb = y1;

    const WORD shape = koutei.GetLineShape();
    if (shape == kLineShapeCrank) {
        // Half way, cut toward zero: y1 100 and y2 205 give yb 152. A crank's direction comes from
        // the heights alone and is never level or plumb, so FrameOf never turns a crank into a
        // plain or straight line.
        yb = y1 + (y2 - y1) / 2;
        return y1 < y2 ? kLineRising : kLineFalling;
    }
    if (shape == kLineShapeGate) {
        // The sign of the bend offset decides the direction only when the offset is non-zero and
        // the gate row lies strictly between the ends. Otherwise the direction follows from the
        // ends as for any line, while yb keeps the gate row.
        yb = layout.RowToY(koutei.CalcGateRow(), 0);
        const int offset = koutei.GetLines()->GetBendOffset();
        const bool between = (yb > std::min(y1, y2)) && (yb < std::max(y1, y2));
        if (offset != 0 && yb != y1 && yb != y2 && between) {
            return offset < 0 ? kLineRising : kLineFalling;
        }
    }
    // Different dates give rising, falling or level by height. One date gives plumb, and two equal
    // points count as plumb falling.
    if (x1 != x2) {
        if (y1 < y2) {
            return kLineRising;
        }
        return y1 > y2 ? kLineFalling : kLineLevel;
    }
    return y1 >= y2 ? kLinePlumbFalling : kLinePlumbRising;
}

namespace {

// The line's ends and the shape its route takes: an elbow, crank or gate whose corners do not
// fit between its ends (or a line of one row or date) runs straight. Its corners without their
// rounding: c1 (and c2 of a crank or gate); toward, the point an elbow's end faces.
struct RouteFrame {
    CPoint start;
    CPoint end;
    int shape = kLineShapeStraight;
    int cornerSize = 0;
    CPoint c1;
    CPoint c2;
    CPoint toward;
};

RouteFrame FrameOf(const CKoutei& koutei, const CPageLayout& layout) {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int yb = 0;
    const int direction = GetLineCoords(koutei, layout, x1, y1, x2, y2, yb);
    RouteFrame frame;
    frame.start = CPoint(x1, y1);
    frame.end = CPoint(x2, y2);
    frame.cornerSize = layout.GetScaledCornerSize();
    const int w = frame.cornerSize;
    const int s = std::max(GetStartLandSize(koutei, layout), GetEndLandSize(koutei, layout));
    const int o = Slant(koutei, layout);
    const int dx = std::abs(x2 - x1);

    int shape = koutei.GetLineShape();
    // A line that GetLineCoords finds plumb becomes plain and one it finds level becomes straight,
    // before any fit test is made.
    if (direction == kLinePlumbFalling || direction == kLinePlumbRising) {
        shape = kLineShapePlain;
    } else if (direction == kLineLevel) {
        shape = kLineShapeStraight;
    }
    switch (shape) {
    case kLineShapeElbowVH:
    case kLineShapeElbowHV:
        // Example with w 20, slant 0 and s 10: a rise of 15 passes (25 > 21) and dx 5 passes (5 >
        // 1), but 5 + 10 > 21 fails. So the elbow runs straight, because frame.shape keeps its
        // default.
        if (std::abs(y2 - y1) + s > w + 1 && dx > o + 1 && dx + s > w + o + 1) {
            frame.shape = shape;
            // The slanted leg of HV comes out of the corner: the corner moves back by the slant.
            frame.c1 = shape == kLineShapeElbowVH ? CPoint(x1 + o, y2) : CPoint(x2 - o, y1);
            // GetEndEntry aims at toward rather than at c1. For HV, toward (x2, y1) sits straight
            // above or below the end, so the entry lies where a vertical meets the mark even when
            // the slant moves c1 back. For VH, toward and c1 share y2.
            frame.toward = shape == kLineShapeElbowVH ? CPoint(x1, y2) : CPoint(x2, y1);
        }
        break;
    case kLineShapeCrank:
    case kLineShapeGate:
        // The middle leg must hold both corners after both slants. With w 20, o 10 and dx 60, 60 -
        // 20 = 40 is not above 40, so the line runs straight. Only the rise from the start to yb
        // is tested.
        if (std::abs(yb - y1) + s > w + 1 && dx > 2 * o + 1 && dx - 2 * o > 2 * w) {
            frame.shape = shape;
            frame.c1 = CPoint(x1 + o, yb);
            frame.c2 = CPoint(x2 - o, yb);
        }
        break;
    default:
        // Plain, straight and any other code pass through unchanged.
        frame.shape = shape;
        break;
    }
    return frame;
}

bool IsElbow(int shape) {
    return shape == kLineShapeElbowVH || shape == kLineShapeElbowHV;
}

bool IsCrankOrGate(int shape) {
    return shape == kLineShapeCrank || shape == kLineShapeGate;
}

} // namespace

int BuildRoute(const CKoutei& koutei, const CPageLayout& layout, KouteiRoute& route) {
    // Reset first, so points past the last one used are zero and segments starts from 0.
    route = KouteiRoute();
    const RouteFrame f = FrameOf(koutei, layout);
    if (IsElbow(f.shape)) {
        // The start exit aims at c1, so with a slant it leaves the mark along the slanted leg. The
        // end entry goes in points[6], right after corner 0's five points, which is LegEnd(1).
        GetStartExit(koutei, layout, route.points[0], f.c1.x, f.c1.y);
        PutCornerAt(route, 0, f.start, f.c1, f.end, f.cornerSize);
        GetEndEntry(koutei, layout, route.points[6], f.toward.x, f.toward.y);
        route.segments = 2;
        return route.segments;
    }
    if (IsCrankOrGate(f.shape)) {
        GetStartExit(koutei, layout, route.points[0], f.c1.x, f.c1.y);
        // The corners use the untrimmed node centres as the far ends of their legs, so the
        // rounding does not depend on where the legs meet the marks.
        PutCornerAt(route, 0, f.start, f.c1, f.c2, f.cornerSize);
        PutCornerAt(route, 1, f.c1, f.c2, f.end, f.cornerSize);
        GetEndEntry(koutei, layout, route.points[11], f.c2.x, f.c2.y);
        route.segments = 3;
        return route.segments;
    }
    // A straight route aims each end at the other node's centre.
    GetStartExit(koutei, layout, route.points[0], f.end.x, f.end.y);
    GetEndEntry(koutei, layout, route.points[1], f.start.x, f.start.y);
    route.segments = 1;
    return route.segments;
}

int GetRouteCorners(const CKoutei& koutei, const CPageLayout& layout,
                    std::array<CPoint, 4>& points) {
    // Uses the same frame as BuildRoute, so these corners match the rounded route. Entries past
    // the returned count keep their old values.
    const RouteFrame f = FrameOf(koutei, layout);
    points[0] = f.start;
    if (IsElbow(f.shape)) {
        points[1] = f.c1;
        points[2] = f.end;
        return 3;
    }
    if (IsCrankOrGate(f.shape)) {
        points[1] = f.c1;
        points[2] = f.c2;
        points[3] = f.end;
        return 4;
    }
    points[1] = f.end;
    return 2;
}

int CalcArrowHead(const CPageLayout& layout, int x1, int y1, int x2, int y2,
                  std::array<CPoint, 3>& points) {
    const CConfigChart* chart = RouteChartSettings(layout);
    // A layout without chart settings gives length and angle 0. The length test below then never
    // returns 0, and all three points fall on (x2, y2).
    const double length = layout.Zoom(chart != nullptr ? chart->GetArrowLength() : 0);
    const double angle = (chart != nullptr ? chart->GetArrowAngle() : 0) * std::numbers::pi / 180.0;
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    if (std::hypot(dx, dy) / 2.0 < length) {
        return 0;
    }
    // theta points from the tip back toward (x1, y1), and the two barbs lie length away at theta +
    // angle and theta - angle.
    const double theta = std::atan2(dy, dx);
    const auto tip = [&](double a) {
        // trunc(v + 0.5) rounds positive halves up but cuts negative values toward zero. For
        // example, (0, 0) to (100, 0) with length 10 and angle 30 degrees gives (100, 0), (92, -4)
        // and (92, 5).
        return ClampedPoint(x2 + std::trunc(std::cos(a) * length + 0.5),
                            y2 + std::trunc(std::sin(a) * length + 0.5));
    };
    points = {CPoint(x2, y2), tip(theta + angle), tip(theta - angle)};
    return 1;
}

// ---- Node marks ---------------------------------------------------------------------------------

int NodeMarkOutline(int shape, int x, int y, int r, std::array<CPoint, 5>& points) {
    // With y upward, codes 3 and 4 trace a triangle with its apex r above the centre and its base
    // r below. Codes 5 and 6 give the same triangle turned over, 7 and 8 a square of side 2r, and
    // 9, 10, 265 and 521 a diamond with corners r from the centre. The triangles leave the fifth
    // point as CPoint(), since only three sides are read.
    switch (shape) {
    case 3:
    case 4:
        points = {CPoint(x, y + r), CPoint(x + r, y - r), CPoint(x - r, y - r), CPoint(x, y + r),
                  CPoint()};
        return 3;
    case 5:
    case 6:
        points = {CPoint(x, y - r), CPoint(x + r, y + r), CPoint(x - r, y + r), CPoint(x, y - r),
                  CPoint()};
        return 3;
    case 7:
    case 8:
        points = {CPoint(x - r, y + r), CPoint(x + r, y + r), CPoint(x + r, y - r),
                  CPoint(x - r, y - r), CPoint(x - r, y + r)};
        return 4;
    case 9:
    case 10:
    case 265:
    case 521:
        points = {CPoint(x, y + r), CPoint(x + r, y), CPoint(x, y - r), CPoint(x - r, y),
                  CPoint(x, y + r)};
        return 4;
    default:
        return 0;
    }
}

CPoint NodeMeetingPoint(int shape, BOOL forceCircle, const CPoint& c, int r, const CPoint& target) {
    // forceCircle sends every shape but kLandShapeHidden down the circle path by turning its code
    // to 0.
    if (forceCircle != FALSE && shape != kLandShapeHidden) {
        shape = 0;
    }
    // A target straight above or below gives the point r from the centre on that side, whatever
    // the shape. A target equal to c counts as above.
    if (c.x == target.x) {
        return ClampedPoint(c.x, c.y <= target.y ? static_cast<double>(c.y) + r
                                                 : static_cast<double>(c.y) - r);
    }
    if (shape >= 0 && shape <= 2) {
        std::array<double, 2> xs{};
        std::array<double, 2> ys{};
        const short n = GeomIntersectLineCircle(c.x, c.y, target.x, target.y, c.x, c.y, r, xs, ys);
        // From the centre outward the segment meets its circle at most once; when the target
        // lies inside the mark the line starts at the centre.
        return n > 0 ? Rounded(xs[0], ys[0]) : c;
    }
    std::array<CPoint, 5> outline{};
    const int sides = NodeMarkOutline(shape, c.x, c.y, r, outline);
    // The first side that the segment from c to target crosses gives the point. With no crossing,
    // such as a target inside the mark or a code without an outline, the line starts at c.
    for (int i = 0; i < sides; ++i) {
        const CPoint& a = outline[static_cast<std::size_t>(i)];
        const CPoint& b = outline[static_cast<std::size_t>(i + 1)];
        double x = 0.0;
        double y = 0.0;
        if (GeomIntersectSegments(c.x, c.y, target.x, target.y, a.x, a.y, b.x, b.y, x, y) != 0) {
            return Rounded(x, y);
        }
    }
    return c;
}

int GetStartLandSize(const CKoutei& koutei, const CPageLayout& layout) {
    // A node size of 100 gives the full scaled node size; the example under ScalePercent shows how
    // other sizes round.
    return ScalePercent(koutei.GetStartLand()->GetSize(), layout.GetScaledKouteiSize());
}

int GetEndLandSize(const CKoutei& koutei, const CPageLayout& layout) {
    return ScalePercent(koutei.GetEndLand()->GetSize(), layout.GetScaledKouteiSize());
}

void GetStartExit(const CKoutei& koutei, const CPageLayout& layout, CPoint& out, int x, int y,
                  BOOL forceCircle) {
    const CPoint c = StartPoint(koutei, layout);
    // (0, 0) cannot be asked for as a real target: it always stands for the end node's centre, and
    // in GetEndEntry for the start node's centre.
    const CPoint target = x == 0 && y == 0 ? EndPoint(koutei, layout) : CPoint(x, y);
    out = NodeMeetingPoint(koutei.GetStartLand()->GetShape(), forceCircle, c,
                           GetStartLandSize(koutei, layout), target);
}

void GetEndEntry(const CKoutei& koutei, const CPageLayout& layout, CPoint& out, int x, int y,
                 BOOL forceCircle) {
    const CPoint c = EndPoint(koutei, layout);
    const CPoint target = x == 0 && y == 0 ? StartPoint(koutei, layout) : CPoint(x, y);
    out = NodeMeetingPoint(koutei.GetEndLand()->GetShape(), forceCircle, c,
                           GetEndLandSize(koutei, layout), target);
}

// ---- Labels and hit tests -----------------------------------------------------------------------

int GetLabelSegment(const CKoutei& koutei, const CPageLayout& layout, CRect& out) {
    // Relation lines carry no label segment.
    if (koutei.IsRelationLine() != 0) {
        return 0;
    }
    KouteiRoute route;
    const int n = BuildRoute(koutei, layout, route);
    int leg = -1;
    // The labels go on the only leg of a one-segment route, the horizontal leg out of a VH elbow's
    // corner, the first leg of an HV elbow, or a gate's middle leg. A crank routed in three legs
    // carries none.
    switch (koutei.GetLineShape()) {
    case kLineShapePlain:
    case kLineShapeStraight:
    case kLineShapeCrank:
    case kLineShapeRelation:
        leg = n == 1 ? 0 : -1;
        break;
    case kLineShapeElbowVH:
        leg = n == 1 ? 0 : (n == 2 ? 1 : -1);
        break;
    case kLineShapeElbowHV:
        leg = n <= 2 ? 0 : -1;
        break;
    case kLineShapeGate:
        leg = n == 1 ? 0 : (n == 3 ? 1 : -1);
        break;
    default:
        break;
    }
    if (leg < 0) {
        return 0;
    }
    const CPoint p1 = route.LegStart(leg);
    const CPoint p2 = route.LegEnd(leg);
    // A straight line carries its labels only when it runs level.
    if (n == 1 && (p1.x == p2.x || p1.y != p2.y)) {
        return 0;
    }
    // The rectangle keeps the leg's direction: left and top hold its start, right and bottom its
    // end, and it is not normalised.
    out = CRect(p1.x, p1.y, p2.x, p2.y);
    return 1;
}

int HitTestPart(const CKoutei& koutei, const CPageLayout& layout, CDC* dc, int left, int top,
                int right, int bottom, int part, int index) {
    CRect rect(left, top, right, bottom);
    // Normalised once, so a rectangle given in either orientation suits RectsMeet and
    // SegmentMeetsRect.
    NormalizeLogRect(rect);
    switch (part) {
    case kHitLine: {
        KouteiRoute route;
        // The route is rebuilt on each call, and only its straight legs are tested, not the
        // rounding arcs.
        const int n = BuildRoute(koutei, layout, route);
        for (int leg = 0; leg < n; ++leg) {
            if (SegmentMeetsRect(route.LegStart(leg), route.LegEnd(leg), rect)) {
                return 1;
            }
        }
        return 0;
    }
    case kHitStartLand:
    case kHitEndLand: {
        const CPoint c =
            part == kHitStartLand ? StartPoint(koutei, layout) : EndPoint(koutei, layout);
        const int r = part == kHitStartLand ? GetStartLandSize(koutei, layout)
                                            : GetEndLandSize(koutei, layout);
        // The mark is tested by its bounding square, 2r wide, with top above bottom.
        return RectsMeet(CRect(c.x - r, c.y + r, c.x + r, c.y - r), rect) ? 1 : 0;
    }
    case kHitYogo: {
        const CRect labels = GetYogoRect(koutei, layout, dc, index);
        // A null label rectangle means there is no label to hit.
        return !labels.IsRectNull() && RectsMeet(labels, rect) ? 1 : 0;
    }
    case kHitShigen: {
        // A resource label that the layout does not show cannot be hit.
        if (layout.GetShigenDispMode() == 0) {
            return 0;
        }
        const CRect label = GetShigenRect(koutei, layout, dc, -1);
        return !label.IsRectNull() && RectsMeet(label, rect) ? 1 : 0;
    }
    case kHitLabelSegment: {
        CRect segment;
        if (GetLabelSegment(koutei, layout, segment) == 0) {
            return 0;
        }
        // TopLeft and BottomRight give back the two leg points that GetLabelSegment stored.
        return SegmentMeetsRect(segment.TopLeft(), segment.BottomRight(), rect) ? 1 : 0;
    }
    default:
        return 0;
    }
}

} // namespace tembra
