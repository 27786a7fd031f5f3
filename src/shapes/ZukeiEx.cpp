/*
 * CZukeiEx is a shape made from a list of CZukeiPoint anchors, each holding a date, a row and a
 * device offset, drawn as a polyline or, when closed, a polygon. Serialize writes a WORD count
 * followed by one fixed-size block per point, and loading refuses a count above kMaxPoints.
 * GetDevicePoints turns the anchors into device points according to the placement mode, and
 * bounds, drawing, move and resize feedback, and hit testing all start from that list. Resizing
 * happens in device space through ResizePoints; ResizeAnchors then maps each moved point back to a
 * date and row. While the shape is drawn with the mouse the last point floats: SetPoint with index
 * 0 replaces it, and Draw shows rubber segments to it.
 */
#include "shapes/ZukeiEx.h"

#include "model/DamagedFile.h"
#include "platform/DC.h"
#include "platform/GdiObjects.h"
#include "platform/Ui.h"
#include "render/PageLayout.h"
#include "render/StyledDraw.h"
#include "shapes/DatePos.h"
#include "shapes/ZukeiGeometry.h"
#include "shapes/ZukeiView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

namespace tembra {

IMPLEMENT_SERIAL(CZukeiEx, CZukei, 1)

namespace {

constexpr UINT IDS_TOO_MANY_POINTS = 5061;
// A handle drag leaves a point-list shape at least this wide and high.
constexpr double kMinPointExtent = 20.0;

// left = smallest x, top = largest y, right = largest x, bottom = smallest y.
CRect BoundsOf(const std::vector<CPoint>& points) {
    // An empty list gives an empty rectangle instead of reading points[0]; GetDevicePoints returns
    // nothing for fewer than two anchors, so GetDeviceRect is then CRect().
    if (points.empty()) {
        return CRect();
    }
    // Starting from the first point means min and max need no sentinel. Top takes the largest y
    // because y grows upward: points (0,10) and (5,-3) give left 0, top 10, right 5, bottom -3.
    CRect r(points[0].x, points[0].y, points[0].x, points[0].y);
    for (const CPoint& p : points) {
        r.left = std::min(r.left, p.x);
        r.right = std::max(r.right, p.x);
        r.top = std::max(r.top, p.y);
        r.bottom = std::min(r.bottom, p.y);
    }
    return r;
}

// Clamps before the cast, since converting a double outside LONG's range is undefined behaviour;
// for example 3e10 becomes LONG's maximum.
LONG ToCoord(double v) {
    return static_cast<LONG>(std::clamp(v, double(std::numeric_limits<LONG>::min()),
                                        double(std::numeric_limits<LONG>::max())));
}

// origin + trunc(scale x (v - origin) / unit)
double ScaleAbout(double origin, double scale, double v, double unit) {
    // Example: origin 100, scale 150, v 140, unit 100 gives 100 + trunc(150 × 40 / 100) = 160, so
    // a point 40 from the fixed edge ends up 60 from it.
    return origin + std::trunc(scale * (v - origin) / unit);
}

} // namespace

// ---- Storage and the list ---------------------------------------------------------------------

void CZukeiEx::Serialize(CArchive& ar) {
    // The base class's data comes first in the stream, so loading must read the point count after
    // it, in the same order.
    CZukei::Serialize(ar);
    std::array<BYTE, CZukeiPoint::kFileSize> block{};
    if (ar.IsStoring()) {
        // The count is narrowed to a WORD, and loading reads it back at the same width.
        ar << static_cast<WORD>(m_points.size());
        for (const CZukeiPoint& point : m_points) {
            point.ToFile(block.data());
            ar.Write(block.data(), static_cast<UINT>(block.size()));
        }
        return;
    }
    WORD count = 0;
    ar >> count;
    // An oversized count marks the file damaged before the list is cleared or any memory is
    // reserved.
    if (count > kMaxPoints) {
        FailDamagedFile();
    }
    // The old points are dropped only after the count has passed the check.
    m_points.clear();
    m_points.reserve(count);
    for (WORD i = 0; i < count; ++i) {
        // Each point takes exactly kFileSize bytes, the same block size ToFile fills when storing.
        ar.ReadExact(block.data(), block.size());
        CZukeiPoint point;
        point.FromFile(block.data());
        m_points.push_back(point);
    }
}

bool CZukeiEx::AddPoint(const CZukeiPoint& point) {
    // Once kMaxPoints points are held, this returns false and leaves the list unchanged.
    if (GetPointCount() >= kMaxPoints) {
        return false;
    }
    m_points.push_back(point);
    return true;
}

void CZukeiEx::CopyPointsTo(CZukeiEx& dest) const {
    // The destination is cleared first, so after an allocation failure it holds only the points
    // copied up to that point.
    dest.m_points.clear();
    for (const CZukeiPoint& point : m_points) {
        try {
            dest.m_points.push_back(point);
        } catch (const std::bad_alloc&) {
            ReportNoShapeData();
            return;
        }
    }
}

const CZukeiPoint* CZukeiEx::PointOf(int mode) const {
    // mode is a 1-based point number: 0, negative numbers and numbers past the end give nullptr.
    // Mode 3 on a three-point list gives m_points[2].
    return mode >= 1 && mode <= GetPointCount() ? &m_points[static_cast<std::size_t>(mode) - 1]
                                                : nullptr;
}

int CZukeiEx::GetElementCount() const {
    return GetPointCount();
}

void CZukeiEx::RemovePrevPoint() {
    // Removes the next-to-last point and keeps the last one, so [A,B,C] becomes [A,C]. With fewer
    // than two points nothing happens.
    if (m_points.size() >= 2) {
        m_points.erase(m_points.end() - 2);
    }
}

// Does nothing on an empty list.
void CZukeiEx::RemoveLastPoint() {
    if (!m_points.empty()) {
        m_points.pop_back();
    }
}

// ---- Dates and rows
// -------------------------------------------------------------------------------

CTime CZukeiEx::GetStartDate(int mode) const {
    // A positive mode asks for one point's date and gives a default CTime when that point does not
    // exist. Zero or a negative mode gives the earliest date across all points.
    if (mode >= 1) {
        const CZukeiPoint* point = PointOf(mode);
        return point != nullptr ? point->GetDate() : CTime();
    }
    if (m_points.empty()) {
        return CTime();
    }
    // When several points share the earliest date, min_element picks the first of them; the date
    // returned is the same either way.
    return std::min_element(m_points.begin(), m_points.end(),
                            [](const auto& a, const auto& b) { return a.GetDate() < b.GetDate(); })
        ->GetDate();
}

CTime CZukeiEx::GetEndDate(int mode) const {
    if (mode >= 1) {
        const CZukeiPoint* point = PointOf(mode);
        return point != nullptr ? point->GetDate() : CTime();
    }
    if (m_points.empty()) {
        return CTime();
    }
    // The latest date across all points. GetStartDate and this function together give the shape's
    // date span.
    return std::max_element(m_points.begin(), m_points.end(),
                            [](const auto& a, const auto& b) { return a.GetDate() < b.GetDate(); })
        ->GetDate();
}

double CZukeiEx::GetTopRow(int mode) const {
    if (mode >= 1) {
        const CZukeiPoint* point = PointOf(mode);
        return point != nullptr ? point->GetRow() : 0.0;
    }
    if (m_points.empty()) {
        return 0.0;
    }
    // The smallest row value counts as the top row, and the largest counts as the bottom row in
    // GetBottomRow.
    return std::min_element(m_points.begin(), m_points.end(),
                            [](const auto& a, const auto& b) { return a.GetRow() < b.GetRow(); })
        ->GetRow();
}

double CZukeiEx::GetBottomRow(int mode) const {
    if (mode >= 1) {
        const CZukeiPoint* point = PointOf(mode);
        return point != nullptr ? point->GetRow() : 0.0;
    }
    if (m_points.empty()) {
        return 0.0;
    }
    return std::max_element(m_points.begin(), m_points.end(),
                            [](const auto& a, const auto& b) { return a.GetRow() < b.GetRow(); })
        ->GetRow();
}

void CZukeiEx::GetStartPos(short& rowNo, double& fraction, int mode) const {
    // Modes 0 and -1 both take the topmost row across all points. Other modes go through PointOf.
    // rowNo and fraction are left untouched when the list is empty or the mode names no point.
    if (mode == 0 || mode == -1) {
        if (!m_points.empty()) {
            SplitRow(GetTopRow(0), rowNo, fraction);
        }
    } else if (const CZukeiPoint* point = PointOf(mode)) {
        SplitRow(point->GetRow(), rowNo, fraction);
    }
}

void CZukeiEx::GetEndPos(short& rowNo, double& fraction, int mode) const {
    // Only mode 0 means the whole shape here. -1 reaches PointOf, finds no point and leaves the
    // outputs unchanged.
    if (mode == 0) {
        if (!m_points.empty()) {
            SplitRow(GetBottomRow(0), rowNo, fraction);
        }
    } else if (const CZukeiPoint* point = PointOf(mode)) {
        SplitRow(point->GetRow(), rowNo, fraction);
    }
}

void CZukeiEx::MoveBy(const CTimeSpan& span, double rows) {
    // Every point shifts by the same span and rows. Offsets are not changed here; MoveAnchors
    // adjusts them when they must follow the move.
    for (CZukeiPoint& point : m_points) {
        point.SetDate(point.GetDate() + span);
        point.SetRow(point.GetRow() + rows);
    }
}

// ---- Placement ----------------------------------------------------------------------------------

std::vector<CPoint> CZukeiEx::GetDevicePoints(const IZukeiView& view) const {
    std::vector<CPoint> points;
    // One point makes no line, so fewer than two anchors give an empty list. Every caller reads an
    // empty list as nothing to draw, bound or hit.
    if (m_points.size() < 2) {
        return points;
    }
    try {
        points.reserve(m_points.size());
        switch (GetPointMode()) {
        // Fixed size: only the first anchor is placed through the chart. Every other point keeps
        // its zoomed offset measured from the first point's offset, so the outline keeps its drawn
        // shape whatever the dates are.
        case kPlaceFixedSize: {
            const CPoint first = ChartPoint(view, m_points[0]);
            const CPoint& o0 = m_points[0].GetOffset();
            for (const CZukeiPoint& point : m_points) {
                const CPoint& o = point.GetOffset();
                points.emplace_back(first.x + Zoom(view, o.x) - Zoom(view, o0.x),
                                    first.y + Zoom(view, o.y) - Zoom(view, o0.y));
            }
            break;
        }
        case kPlaceOnPage: {
            const ZukeiPage page = GetPageOf(view);
            // A shape fixed to a page other than the one shown gives no points, so it is neither
            // drawn nor hit there.
            if (!IsOnPage(page)) {
                return {};
            }
            // Each point shifts by the remainders at its own date and row.
            for (const CZukeiPoint& point : m_points) {
                points.push_back(
                    PagePoint(view, point.GetOffset(), page, point.GetDate(), point.GetRow()));
            }
            break;
        }
        default:
            // Chart placement: each point sits where its own date and row fall.
            for (const CZukeiPoint& point : m_points) {
                points.push_back(ChartPoint(view, point));
            }
            break;
        }
    } catch (const std::bad_alloc&) {
        // After an allocation failure the shape behaves as if it had no points.
        ReportNoData();
        return {};
    }
    return points;
}

CRect CZukeiEx::GetDeviceRect(const IZukeiView& view) const {
    return BoundsOf(GetDevicePoints(view));
}

void CZukeiEx::SetPoint(const CDatePos& pos, const IZukeiView& view, int index) {
    // The device point becomes a date and row, and PageOffset keeps the remainder against the
    // page. Each placement mode can then rebuild the point from what it needs.
    const CTime date = XToDate(view, pos.point.x);
    const double row = YToRow(view, pos.point.y);
    const ZukeiPage page = GetPageOf(view);
    const CZukeiPoint point(date, row, PageOffset(view, pos.point, page, date, row));
    // Index 0 moves the floating last point during a drag. It is ignored while the list is empty.
    if (index == 0) {
        if (!m_points.empty()) {
            m_points.back() = point;
        }
        return;
    }
    // The first point decides which page the shape belongs to.
    if (m_points.empty()) {
        SetPage(page.col, page.row);
    }
    // At the limit the user is told, and the point is not added.
    if (GetPointCount() >= kMaxPoints) {
        AfxMessageBox(IDS_TOO_MANY_POINTS);
        return;
    }
    try {
        m_points.push_back(point);
    } catch (const std::bad_alloc&) {
        ReportNoShapeData();
    }
}

void CZukeiEx::ResetOffsets() {
    for (CZukeiPoint& point : m_points) {
        point.SetOffset(0, 0);
    }
}

void CZukeiEx::FixOffsets(const IZukeiView& view) {
    // Chart-placed shapes need no offsets. A non-zero first offset is taken to mean the offsets
    // are already set, so a second call changes nothing.
    if (GetPointMode() == kPlaceOnChart || m_points.empty() ||
        m_points[0].GetOffset() != CPoint(0, 0)) {
        return;
    }
    // As SetPoint takes them, so that the shape stays where the chart put it at any zoom.
    const ZukeiPage page = GetPageOf(view);
    for (CZukeiPoint& point : m_points) {
        point.SetOffset(
            PageOffset(view, ChartPoint(view, point), page, point.GetDate(), point.GetRow()));
    }
    // The page is stored after the offsets have been computed against that same page.
    SetPage(page.col, page.row);
}

BOOL CZukeiEx::HasOffsets() const {
    const std::size_t n = m_points.size();
    // Only the last two points are compared. The result is TRUE when their offsets differ, and
    // FALSE for fewer than two points.
    return n >= 2 && m_points[n - 1].GetOffset() != m_points[n - 2].GetOffset() ? TRUE : FALSE;
}

// ---- Moving and resizing ------------------------------------------------------------------------

void CZukeiEx::MoveAnchors(const IZukeiView& view, const CPoint&, const CTimeSpan& span,
                           double rows) {
    if (m_points.empty()) {
        return;
    }
    // Decided from the first point before MoveBy changes anything.
    const bool carryOffsets = HasBothOffsetParts(m_points[0]);
    // The first point's chart position before and after the move measures how far the date and row
    // change shifts it on screen. Every offset is then shifted by that distance, unzoomed, so
    // offset placement follows the move.
    const CPoint before = ChartPoint(view, m_points[0]);
    MoveBy(span, rows);
    if (!carryOffsets) {
        return;
    }
    const CPoint after = ChartPoint(view, m_points[0]);
    const CPoint shift(Unzoom(view, after.x - before.x), Unzoom(view, after.y - before.y));
    for (CZukeiPoint& point : m_points) {
        point.SetOffset(point.GetOffset() + shift);
    }
}

std::vector<CPoint> CZukeiEx::ResizePoints(const std::vector<CPoint>& points, const CPoint& delta,
                                           int handle, const CRect& ref) const {
    // Works on a copy; the caller's points are not changed.
    std::vector<CPoint> out = points;
    if (out.empty()) {
        return out;
    }
    // The current bounding box. Its extents decide whether a proposed scale would squeeze the
    // shape below kMinPointExtent.
    const CRect cur = BoundsOf(points);
    // A shape without a width (or a height) keeps it: no minimum is forced on that axis.
    const double curW = static_cast<double>(cur.right) - cur.left;
    const double curH = static_cast<double>(cur.top) - cur.bottom;
    // A zero reference width or height becomes 1 so that the divisions below never divide by zero.
    const double w = ref.Width() != 0 ? ref.Width() : 1;
    const double h = ref.Height() != 0 ? ref.Height() : 1;
    double dx = delta.x;
    double dy = delta.y;
    // Maps the current left and right edges through the proposed scale to get the new width. The
    // test is true only on an axis that had a width to begin with.
    const auto tooNarrow = [&](const auto& map, double extent) {
        return extent != 0.0 && std::abs(map(cur.right) - map(cur.left)) < kMinPointExtent;
    };
    const auto tooLow = [&](const auto& map, double extent) {
        return extent != 0.0 && std::abs(map(cur.top) - map(cur.bottom)) < kMinPointExtent;
    };
    // The drag that leaves the current extent exactly the minimum.
    const auto keepMinimum = [](double refExtent, double extent) {
        return std::trunc(std::abs(refExtent) - std::abs(refExtent) * kMinPointExtent / extent);
    };

    // The left handle scales about the fixed right edge by (w − dx) / w, so a rightward drag
    // shrinks the shape. With w 100 and dx 30 the factor is 0.7, and a point 50 left of the right
    // edge moves to 35 left of it.
    if (HandleMovesLeft(handle)) {
        const auto map = [&](double x) { return ScaleAbout(ref.right, w - dx, x, w); };
        if (tooNarrow(map, curW)) {
            dx = keepMinimum(w, curW);
        }
        for (CPoint& p : out) {
            p.x = ToCoord(map(p.x));
        }
    }
    // The right handle scales about the fixed left edge by (w + dx) / w. Here a leftward, negative
    // drag shrinks the shape, so the clamped drag is negated.
    if (HandleMovesRight(handle)) {
        const auto map = [&](double x) { return ScaleAbout(ref.left, w + dx, x, w); };
        if (tooNarrow(map, curW)) {
            dx = -keepMinimum(w, curW);
        }
        for (CPoint& p : out) {
            p.x = ToCoord(map(p.x));
        }
    }
    // The top handle scales about the reference bottom, and the bottom handle about the reference
    // top. The keepMinimum result is signed in each branch to match how that branch uses dy.
    if (HandleMovesTop(handle)) {
        const auto map = [&](double y) { return ScaleAbout(ref.bottom, h - dy, y, h); };
        if (tooLow(map, curH)) {
            dy = -keepMinimum(h, curH);
        }
        for (CPoint& p : out) {
            p.y = ToCoord(map(p.y));
        }
    }
    if (HandleMovesBottom(handle)) {
        const auto map = [&](double y) { return ScaleAbout(ref.top, h + dy, y, h); };
        if (tooLow(map, curH)) {
            dy = keepMinimum(h, curH);
        }
        for (CPoint& p : out) {
            p.y = ToCoord(map(p.y));
        }
    }
    // The centre handle scales both axes about the reference centre by drag / half-extent. With a
    // reference width of 200, halfW is 100, so a dx of 150 gives a factor of 1.5 and a dx of 100
    // keeps the size.
    if (handle == kHandleCenter) {
        const CPoint c = ref.CenterPoint();
        const double halfW = ref.Width() / 2 != 0 ? ref.Width() / 2 : 1;
        const double halfH = ref.Height() / 2 != 0 ? ref.Height() / 2 : 1;
        double sx = dx;
        double sy = dy;
        const auto mapX = [&](double x) { return ScaleAbout(c.x, sx, x, halfW); };
        const auto mapY = [&](double y) { return ScaleAbout(c.y, sy, y, halfH); };
        if (tooNarrow(mapX, curW)) {
            // A too-narrow result replaces the drag with one of the same sign that scales the
            // current width to about 10. For example, halfW 100 and curW 50 give sx 20, a factor
            // of 0.2 and a width of 10.
            sx = std::copysign(std::trunc(std::abs(halfW) * 10 / curW), sx);
        }
        if (tooLow(mapY, curH)) {
            sy = std::copysign(std::trunc(std::abs(halfH) * 10 / curH), sy);
        }
        for (CPoint& p : out) {
            p.x = ToCoord(mapX(p.x));
            p.y = ToCoord(mapY(p.y));
        }
    }
    return out;
}

void CZukeiEx::ResizeAnchors(const IZukeiView& view, const CPoint& delta, int handle,
                             const CRect& ref, const CDatePos& pos) {
    // Starts from the current device points; an empty list means fewer than two anchors or a shape
    // on another page, with nothing to resize.
    const std::vector<CPoint> old = GetDevicePoints(view);
    if (old.empty()) {
        return;
    }
    std::vector<CPoint> moved;
    try {
        // moved has the same size and order as old, which match m_points, so index i pairs the
        // three lists.
        moved = ResizePoints(old, delta, handle, ref);
    } catch (const std::bad_alloc&) {
        ReportNoData();
        return;
    }
    // Decided from the first point's offsets, as in MoveAnchors.
    const bool carryOffsets = HasBothOffsetParts(m_points[0]);
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        CZukeiPoint& point = m_points[i];
        const CPoint& to = moved[i];
        // A point on the dragged edge takes the date and row where the drag ended; one on the
        // fixed edge keeps its own.
        if (HandleMovesLeft(handle)) {
            // A point landing exactly on the dragged edge takes pos.endDate directly, with no
            // rounding trip through XToDate. A point on the fixed right edge keeps its date, and
            // any other point takes the date under its new x.
            if (to.x == ref.left + delta.x) {
                point.SetDate(pos.endDate);
            } else if (to.x != ref.right) {
                point.SetDate(XToDate(view, to.x));
            }
        }
        if (HandleMovesRight(handle)) {
            if (to.x == ref.right + delta.x) {
                point.SetDate(pos.endDate);
            } else if (to.x != ref.left) {
                point.SetDate(XToDate(view, to.x));
            }
        }
        if (HandleMovesTop(handle)) {
            if (to.y == ref.top + delta.y) {
                point.SetRow(pos.endRow);
            } else if (to.y != ref.bottom) {
                point.SetRow(YToRow(view, to.y));
            }
        }
        if (HandleMovesBottom(handle)) {
            if (to.y == ref.bottom + delta.y) {
                point.SetRow(pos.endRow);
            } else if (to.y != ref.top) {
                point.SetRow(YToRow(view, to.y));
            }
        }
        // Each offset moves by that point's own device movement, unzoomed, so offset placement
        // matches the resized outline.
        if (carryOffsets) {
            point.SetOffset(point.GetOffset() +
                            CPoint(Unzoom(view, to.x - old[i].x), Unzoom(view, to.y - old[i].y)));
        }
    }
}

CRect CZukeiEx::GetResizedRect(const IZukeiView& view, const CPoint& delta, int handle,
                               const CRect& ref) const {
    // The same computation the tracking feedback draws, reduced to its bounding box.
    const std::vector<CPoint> points = GetDevicePoints(view);
    if (points.empty()) {
        return CRect();
    }
    try {
        return BoundsOf(ResizePoints(points, delta, handle, ref));
    } catch (const std::bad_alloc&) {
        ReportNoData();
        return CRect();
    }
}

// ---- Drawing ------------------------------------------------------------------------------------

void CZukeiEx::DrawOutline(CDC& dc, const std::vector<CPoint>& points, const ZukeiPen& pen) const {
    // The whole point list is drawn as one polyline with the pen chosen by the caller.
    DrawStyledPointPolyline(&dc, points.data(), static_cast<int>(points.size()), pen.type,
                            pen.width, pen.color, pen.rop, OPAQUE);
}

void CZukeiEx::DrawFeedback(CDC& dc, const std::vector<CPoint>& points, const ZukeiPen& pen) const {
    DrawOutline(dc, points, pen);
}

void CZukeiEx::DrawRubberSegment(const IZukeiView& view, CDC& dc, const CZukeiPoint& a,
                                 const CZukeiPoint& b) const {
    // The segment is placed by date and row alone, ignoring offsets.
    const CPageLayout& layout = view.GetPageLayout();
    const CPoint p = ChartPoint(view, a);
    const CPoint q = ChartPoint(view, b);
    const CRect page = layout.GetPageRect();
    const CRect body = layout.GetEditRect();
    // The page rectangle limits x and the edit rectangle limits y. Both are normalised because y
    // grows upward.
    const LONG left = std::min(page.left, page.right);
    const LONG right = std::max(page.left, page.right);
    const LONG top = std::max(body.top, body.bottom);
    const LONG bottom = std::min(body.top, body.bottom);
    const auto inside = [&](LONG x, LONG y) {
        return left < x && x < right && bottom < y && y < top;
    };
    // Skipped only when none of the four corners of the box spanned by the two points lies
    // strictly inside. A segment whose corners all lie outside is not drawn even if it crosses the
    // area.
    if (!inside(p.x, p.y) && !inside(q.x, p.y) && !inside(q.x, q.y) && !inside(p.x, q.y)) {
        return;
    }
    const ZukeiPen pen = GetPenAttr(layout, kDrawFeedback);
    DrawStyledPolyline(&dc, p.x, p.y, q.x, q.y, pen.type, pen.width, pen.color, pen.rop, OPAQUE);
}

void CZukeiEx::EraseLastSegment(IZukeiView& view, CDC& dc) {
    const std::size_t n = m_points.size();
    // Needs at least three points. The segment from the third-to-last point to the next-to-last
    // point is drawn with the feedback pen, and then the view is asked to redraw the object.
    if (n < 3) {
        return;
    }
    DrawRubberSegment(view, dc, m_points[n - 3], m_points[n - 2]);
    view.RedrawObject(this);
}

void CZukeiEx::Draw(const IZukeiView& view, CDC& dc, int mode) const {
    const std::vector<CPoint> points = GetDevicePoints(view);
    if (points.empty()) {
        return;
    }
    const CPageLayout& layout = view.GetPageLayout();
    // Outside feedback mode the full outline is drawn; a closed shape takes its pen from
    // GetPenBrushAttr.
    if (mode != kDrawFeedback) {
        DrawOutline(dc, points,
                    IsClosed() ? GetPenBrushAttr(layout, mode) : GetPenAttr(layout, mode));
        return;
    }
    // Being drawn with the mouse: the fixed points in the shape's own colour, then the rubber
    // segments to the floating point.
    const std::size_t n = points.size();
    const ZukeiPen pen = GetPenAttr(layout, kDrawFeedback);
    // All points but the floating last one are drawn with a copy pen in the shape's colour. The
    // segments to the floating point use the feedback pen. The device list and m_points have the
    // same count here.
    DrawStyledPointPolyline(&dc, points.data(), static_cast<int>(n - 1), pen.type, pen.width,
                            GetColor(), R2_COPYPEN, OPAQUE);
    DrawRubberSegment(view, dc, m_points[n - 2], m_points[n - 1]);
    // The closing segment from the first point appears only once there are at least three points.
    if (IsClosed() && n > 2) {
        DrawRubberSegment(view, dc, m_points[0], m_points[n - 1]);
    }
}

void CZukeiEx::DrawMoving(const IZukeiView& view, CDC& dc, const CPoint& delta) const {
    std::vector<CPoint> points = GetDevicePoints(view);
    if (points.empty()) {
        return;
    }
    // Every point is shifted by the drag delta so the outline follows the mouse.
    for (CPoint& p : points) {
        p += delta;
    }
    DrawFeedback(dc, points, GetPenAttr(view.GetPageLayout(), kDrawFeedback));
}

void CZukeiEx::DrawTracking(const IZukeiView& view, CDC& dc, const CPoint& delta, int handle,
                            const CRect& ref) const {
    const std::vector<CPoint> points = GetDevicePoints(view);
    if (points.empty()) {
        return;
    }
    try {
        // Draws the resize preview from the same ResizePoints result that ResizeAnchors later
        // applies.
        DrawFeedback(dc, ResizePoints(points, delta, handle, ref),
                     GetPenAttr(view.GetPageLayout(), kDrawFeedback));
    } catch (const std::bad_alloc&) {
        ReportNoData();
    }
}

// ---- Hit test
// -------------------------------------------------------------------------------------

BOOL CZukeiEx::HitTest(const IZukeiView& view, const CRect& probe, int mode) const {
    const std::vector<CPoint> points = GetDevicePoints(view);
    if (points.empty()) {
        return FALSE;
    }
    // The tolerance is half the pen width, rounded up.
    const int w = HitTolerance(GetPenWidth(view));
    const std::size_t n = points.size();
    // Inside mode needs every segment inside the probe. The closing segment and the fill are not
    // tested.
    if (mode == kHitInside) {
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (!SegmentHitTest(points[i], points[i + 1], w, probe, mode)) {
                return FALSE;
            }
        }
        return TRUE;
    }
    // Otherwise any open segment within the tolerance is a hit.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (SegmentHitTest(points[i], points[i + 1], w, probe, mode)) {
            return TRUE;
        }
    }
    if (!IsClosed()) {
        return FALSE;
    }
    // A closed shape also has the segment back from the last point to the first.
    if (SegmentHitTest(points[0], points[n - 1], w, probe, mode)) {
        return TRUE;
    }
    // A closed shape with no hatch is hollow, so its interior cannot be hit.
    if (GetHatch() == kHatchNone) {
        return FALSE;
    }
    // The inside, in the view's own signed coordinates, made only over the probe's scan lines.
    CRect t = probe;
    t.NormalizeRect();
    // ALTERNATE is the even-odd fill rule, so areas a self-crossing outline encloses twice count
    // as outside.
    const Region inside =
        Region::FromPolygon(points.data(), static_cast<int>(n), ALTERNATE, {t.top, t.bottom});
    return inside.Intersects(t) ? TRUE : FALSE;
}

} // namespace tembra
