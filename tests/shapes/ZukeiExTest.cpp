// Polylines and polygons: their points, storage, placement, the steps of drawing them with the
// mouse, moving, the point resize rule, hit tests and what they draw.
#include "document/FailingAllocator.h"
#include "model/ConfigBase.h"
#include "platform/RecordingDC.h"
#include "shapes/DatePos.h"
#include "shapes/ZukeiGeometry.h"
#include "shapes/ZukeiPolyLine.h"
#include "shapes/ZukeiPolygon.h"
#include "shapes/ZukeiView.h"
#include "support/ArchiveBytes.h"
#include "support/Cp932Text.h"
#include "support/ScriptedUi.h"

#include "ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace tembra {
namespace {

using test::Bytes;
using test::ByteWriter;
using test::Day;

// Adds each point in order and flags any point the shape refuses. The shape is returned by value,
// so every shape built here must be default-constructible and movable.
template <class Shape> Shape Make(std::initializer_list<CZukeiPoint> points) {
    Shape shape;
    for (const CZukeiPoint& point : points) {
        EXPECT_TRUE(shape.AddPoint(point));
    }
    return shape;
}

// Only the cursor's device point is set; the date and row fields keep their default values.
CDatePos ExCursorAt(CPoint point) {
    CDatePos pos;
    pos.point = point;
    return pos;
}

using test::Cell;

// Each test gets a fresh scripted UI that records message boxes, and a fresh chart whose layout
// and list of update requests the shapes use. Nothing carries over between tests.
class ZukeiExTest : public ::testing::Test {
protected:
    test::ScopedUi ui;
    test::ShapeChart chart;
};

// ---- Points -------------------------------------------------------------------------------------

TEST_F(ZukeiExTest, DatesAndRowsOfThePoints) {
    // The expectations read as follows: index 0 asks for the extent over all points, rows 2.4 to
    // 5.6 and dates April 3 to 9. Index n asks for point n-1 alone, so index 2 gives 5.6 and index
    // 3 gives April 5. Index 4 names no point and yields 0 or an empty time.
    const auto line =
        Make<CZukeiPolyLine>({CZukeiPoint(Day(2010, 4, 9), 2.4), CZukeiPoint(Day(2010, 4, 3), 5.6),
                              CZukeiPoint(Day(2010, 4, 5), 3.0)});
    EXPECT_DOUBLE_EQ(line.GetTopRow(0), 2.4);
    EXPECT_DOUBLE_EQ(line.GetBottomRow(0), 5.6);
    EXPECT_DOUBLE_EQ(line.GetTopRow(2), 5.6);
    EXPECT_DOUBLE_EQ(line.GetBottomRow(1), 2.4);
    EXPECT_DOUBLE_EQ(line.GetTopRow(4), 0.0);
    EXPECT_DOUBLE_EQ(line.GetBottomRow(4), 0.0);
    EXPECT_EQ(line.GetStartDate(0), Day(2010, 4, 3));
    EXPECT_EQ(line.GetEndDate(0), Day(2010, 4, 9));
    EXPECT_EQ(line.GetStartDate(3), Day(2010, 4, 5));
    EXPECT_EQ(line.GetEndDate(1), Day(2010, 4, 9));
    EXPECT_EQ(line.GetStartDate(4), CTime());

    short row = 0;
    double fraction = 0.0;
    // The start and end positions use the same indexing; the expected rows and negative fractions
    // are what these points convert to on the shared chart.
    line.GetStartPos(row, fraction, 0);
    EXPECT_EQ(row, 3);
    EXPECT_NEAR(fraction, -0.1, 1e-9);
    line.GetEndPos(row, fraction, 0);
    EXPECT_EQ(row, 7);
    EXPECT_NEAR(fraction, -0.9, 1e-9);
    line.GetEndPos(row, fraction, 3);
    EXPECT_EQ(row, 4);
    EXPECT_NEAR(fraction, -0.5, 1e-9);
    // No such point: nothing is written.
    row = 99;
    fraction = 9.0;
    line.GetStartPos(row, fraction, 4);
    line.GetEndPos(row, fraction, -1);
    EXPECT_EQ(row, 99);
    EXPECT_EQ(fraction, 9.0);

    // A default-constructed polyline has no points, so every lookup falls back to the empty values
    // and it has no segments.
    const CZukeiPolyLine empty;
    EXPECT_EQ(empty.GetStartDate(0), CTime());
    EXPECT_EQ(empty.GetTopRow(0), 0.0);
    EXPECT_EQ(empty.GetSegmentCount(), 0);
}

TEST_F(ZukeiExTest, CountsOfPointsAndSegments) {
    const CZukeiPoint p(Day(2010, 4, 2), 1.0);
    // Three equal points still count as three, so duplicates are kept. A polyline has one segment
    // fewer than its points, and a polygon adds the closing segment: both have 3 points, with 2
    // and 3 segments.
    const auto line = Make<CZukeiPolyLine>({p, p, p});
    const auto polygon = Make<CZukeiPolygon>({p, p, p});
    EXPECT_EQ(line.GetElementCount(), 3);
    EXPECT_EQ(line.GetSegmentCount(), 2);
    EXPECT_EQ(polygon.GetElementCount(), 3);
    EXPECT_EQ(polygon.GetSegmentCount(), 3);
}

TEST_F(ZukeiExTest, ThreePointsStoreTheirCountAndAnchorsAndComeBackInOrder) {
    const CZukeiPoint points[] = {CZukeiPoint(Day(2010, 4, 2), 1.5, CPoint(10, -20)),
                                  CZukeiPoint(Day(2010, 4, 9), 7.25, CPoint(-3, 4)),
                                  CZukeiPoint(Day(2010, 4, 5), 0.0)};
    auto polygon = Make<CZukeiPolygon>({points[0], points[1], points[2]});
    // The base class part is stored on its own first. The expected bytes can then be built as that
    // head, a 16-bit count and one fixed-size block per point.
    const Bytes head = test::Store([&](CArchive& ar) { polygon.CZukei::Serialize(ar); });
    ByteWriter expected;
    expected.Append(head).Word(3);
    for (const CZukeiPoint& point : points) {
        std::array<BYTE, CZukeiPoint::kFileSize> block{};
        point.ToFile(block.data());
        expected.Append(Bytes(block.begin(), block.end()));
    }
    const Bytes bytes = test::Store(polygon);
    EXPECT_EQ(bytes, expected.Get());
    // Two bytes of count plus three blocks make 50 only if each point block, kFileSize, is 16
    // bytes.
    EXPECT_EQ(bytes.size() - head.size(), 2u + 48u);

    CZukeiPolygon back;
    test::Load(bytes, back);
    EXPECT_EQ(back.GetPoints(), polygon.GetPoints());
    // Loading leaves the last stored point current.
    ASSERT_NE(back.GetCurPoint(), nullptr);
    EXPECT_EQ(*back.GetCurPoint(), points[2]);
}

TEST_F(ZukeiExTest, AStoredCountAboveTheLimitFailsTheLoad) {
    CZukeiPolyLine line;
    const Bytes head = test::Store([&](CArchive& ar) { line.CZukei::Serialize(ar); });
    CZukeiPolyLine read;
    // The head has no bytes after the count word, so a count of 32767 is refused before any point
    // is read. A read would have hit the end of the stream and raised CArchiveException, not the
    // CUserException and the single message box seen here.
    EXPECT_THROW(test::Load(ByteWriter().Append(head).Word(32767).Get(), read), CUserException);
    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].text, "ファイルが異常です");
    // At the limit, a short file ends the load as short.
    EXPECT_THROW(test::Load(ByteWriter().Append(head).Word(32766).Zeros(16).Get(), read),
                 CArchiveException);
}

// ---- Drawing with the mouse ---------------------------------------------------------------------

TEST_F(ZukeiExTest, ClicksAppendPointsAndTheCursorMovesTheLast) {
    CZukeiPolyLine line;
    line.SetPage(7, 7);
    // The third argument picks the action: 0 moves the last point and 1 appends a new one. The
    // page of 7, 7 is replaced from the chart once a point is placed, as the page column and row
    // of 0 below show.
    line.SetPoint(ExCursorAt(CPoint(1635, -860)), chart, 0); // nothing to move yet
    EXPECT_EQ(line.GetPointCount(), 0);
    // The cursor maps to a date and row through the chart. April 1 lies at x 530 and May 1 at
    // 2740, about 73.67 units a day, so x 1635 is 15 days in: April 16. y -860 is 740 below -120
    // at 1480 / 30 units a row: row 15. The device point itself is kept as the offset.
    line.SetPoint(ExCursorAt(CPoint(1635, -860)), chart, 1);
    line.SetPoint(ExCursorAt(CPoint(751, -268)), chart, 1);
    ASSERT_EQ(line.GetPointCount(), 2);
    EXPECT_EQ(line.GetPageCol(), 0u);
    EXPECT_EQ(line.GetPageRow(), 0);
    const CZukeiPoint& first = line.GetPoints()[0];
    EXPECT_EQ(first.GetDate(), Day(2010, 4, 16));
    EXPECT_DOUBLE_EQ(first.GetRow(), 15.0);
    EXPECT_EQ(first.GetOffset(), CPoint(1635, -860));

    // With 0 only the last point follows the cursor, here to (2740, -1600), which is May 1 at row
    // 30. The first point stays where it was placed.
    line.SetPoint(ExCursorAt(CPoint(2740, -1600)), chart, 0);
    ASSERT_EQ(line.GetPointCount(), 2);
    EXPECT_EQ(line.GetCurPoint()->GetDate(), Day(2010, 5, 1));
    EXPECT_DOUBLE_EQ(line.GetCurPoint()->GetRow(), 30.0);
    EXPECT_EQ(line.GetPoints()[0], first);
}

TEST_F(ZukeiExTest, ThePointAfterTheLimitIsRefusedAndChangesNothing) {
    CZukeiPolyLine line;
    // Fills the line up to its limit, with rows cycling from 0 to 29.
    for (int i = 0; i < CZukeiEx::kMaxPoints; ++i) {
        ASSERT_TRUE(line.AddPoint(CZukeiPoint(Day(2010, 4, 2), i % 30)));
    }
    // A direct AddPoint past kMaxPoints returns false and keeps the points.
    EXPECT_FALSE(line.AddPoint(CZukeiPoint()));
    const CZukeiPoint last = *line.GetCurPoint();
    // Appending with the mouse past the limit leaves the count and the current point as they were
    // and shows one message box.
    line.SetPoint(ExCursorAt(CPoint(1635, -860)), chart, 1);
    EXPECT_EQ(line.GetPointCount(), CZukeiEx::kMaxPoints);
    EXPECT_EQ(*line.GetCurPoint(), last);
    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].text, "これ以上直線をつなげる事は出来ません！");
}

TEST_F(ZukeiExTest, APointThatCannotBeAllocatedIsReportedAndTheCountStays) {
    auto line = Make<CZukeiPolyLine>({CZukeiPoint(Day(2010, 4, 2), 1.0)});
    {
        // Allocation fails inside this scope. Fired confirms the failing allocation was reached,
        // so the unchanged count below comes from the failure path.
        test::FailingAllocation failure(0);
        line.SetPoint(ExCursorAt(CPoint(1635, -860)), chart, 1);
        EXPECT_TRUE(failure.Fired());
    }
    // The failed append keeps the single point and reports the failure in one message box.
    EXPECT_EQ(line.GetPointCount(), 1);
    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].text, "線画データの生成ができません");
}

TEST_F(ZukeiExTest, TakingBackAndFinishingRemovePoints) {
    const CZukeiPoint a(Day(2010, 4, 2), 1.0);
    const CZukeiPoint b(Day(2010, 4, 3), 2.0);
    const CZukeiPoint c(Day(2010, 4, 4), 3.0);
    auto line = Make<CZukeiPolyLine>({a, b, c});
    // RemovePrevPoint drops the point before the last one, here b, and keeps the last as current;
    // RemoveLastPoint drops the last point.
    line.RemovePrevPoint();
    EXPECT_EQ(line.GetPoints(), (std::vector<CZukeiPoint>{a, c}));
    EXPECT_EQ(*line.GetCurPoint(), c);
    line.RemoveLastPoint();
    EXPECT_EQ(line.GetPoints(), (std::vector<CZukeiPoint>{a}));
    // With one point left there is no previous point, so nothing is removed. RemoveLastPoint on an
    // empty line also leaves it as it was.
    line.RemovePrevPoint();
    EXPECT_EQ(line.GetPointCount(), 1);
    line.RemoveLastPoint();
    line.RemoveLastPoint();
    EXPECT_EQ(line.GetPointCount(), 0);
    EXPECT_EQ(line.GetCurPoint(), nullptr);
}

// The device points of a polyline being drawn, on the chart: rows 0 to 30 are y -120 to -1600.
TEST_F(ZukeiExTest, ADrawnPolylineShowsItsChainAndARubberSegmentInTheStrip) {
    auto line = Make<CZukeiPolyLine>({CZukeiPoint(Day(2010, 4, 1), 0.0),
                                      CZukeiPoint(Day(2010, 4, 16), 15.0),
                                      CZukeiPoint(Day(2010, 5, 1), 30.0)});
    line.SetColor(RGB(0, 0, 255));
    CRecordingDC dc;
    // Feedback mode draws the fixed chain, every point but the last, as one polyline with the
    // shape's pen. It then draws the segment to the last point with R2_NOT, which inverts pixels,
    // so drawing it again restores them. The points land at (530, -120) for April 1 row 0, (1635,
    // -860) for April 16 row 15 and (2740, -1600) for May 1 row 30.
    line.Draw(chart, dc, kDrawFeedback);
    const std::vector<CRecordingDC::Record> drawn = dc.Drawings();
    ASSERT_EQ(drawn.size(), 2u) << dc.Dump();
    EXPECT_EQ(drawn[0].op, DcOp::Polyline);
    EXPECT_EQ(drawn[0].args.points, (std::vector<CPoint>{{530, -120}, {1635, -860}}));
    EXPECT_EQ(drawn[0].pen.color, RGB(0, 0, 255));
    EXPECT_EQ(drawn[0].rop2, R2_COPYPEN);
    EXPECT_EQ(drawn[1].op, DcOp::LineTo);
    EXPECT_EQ(drawn[1].args.points, (std::vector<CPoint>{{1635, -860}, {2740, -1600}}));
    EXPECT_EQ(drawn[1].rop2, R2_NOT);

    // Above the body and left of the page a rubber segment has nothing to show.
    for (const auto& [from, to] :
         {std::pair{CZukeiPoint(Day(2010, 4, 2), -2.0), CZukeiPoint(Day(2010, 4, 9), -1.0)},
          std::pair{CZukeiPoint(Day(2010, 3, 20), 3.0), CZukeiPoint(Day(2010, 3, 22), 9.0)}}) {
        // Rows -2 to -1 lie above the body, and March 20 to 22 lie left of April 1, so both
        // segment boxes are wholly outside.
        auto outside = Make<CZukeiPolyLine>({from, to});
        dc.Clear();
        outside.Draw(chart, dc, kDrawFeedback);
        EXPECT_TRUE(dc.Find(DcOp::LineTo).empty()) << dc.Dump();
    }
    // One corner of its box inside is enough.
    auto crossing = Make<CZukeiPolyLine>(
        {CZukeiPoint(Day(2010, 3, 20), -2.0), CZukeiPoint(Day(2010, 4, 9), 9.0)});
    dc.Clear();
    // This segment runs from March 20 at row -2 to April 9 at row 9. Its April 9, row 9 corner
    // falls inside, so the segment is drawn.
    crossing.Draw(chart, dc, kDrawFeedback);
    EXPECT_EQ(dc.Find(DcOp::LineTo).size(), 1u);
}

TEST_F(ZukeiExTest, APolygonBeingDrawnAlsoShowsItsClosingSegment) {
    auto polygon =
        Make<CZukeiPolygon>({CZukeiPoint(Day(2010, 4, 2), 1.0), CZukeiPoint(Day(2010, 4, 16), 15.0),
                             CZukeiPoint(Day(2010, 5, 1), 30.0)});
    CRecordingDC dc;
    // Besides the rubber segment from the second point to the last, a polygon being drawn adds a
    // closing segment. It runs from the first point to the last; the first point, April 2 at row
    // 1, is about (603.7, -169.3) and lands on (603, -169).
    polygon.Draw(chart, dc, kDrawFeedback);
    const std::vector<CRecordingDC::Record> lines = dc.Find(DcOp::LineTo);
    ASSERT_EQ(lines.size(), 2u) << dc.Dump();
    EXPECT_EQ(lines[0].args.points, (std::vector<CPoint>{{1635, -860}, {2740, -1600}}));
    EXPECT_EQ(lines[1].args.points, (std::vector<CPoint>{{603, -169}, {2740, -1600}}));

    dc.Clear();
    // Called alone, DrawClosingSegment draws just that segment with R2_NOT, so a second call
    // restores the pixels.
    polygon.DrawClosingSegment(chart, dc);
    ASSERT_EQ(dc.Find(DcOp::LineTo).size(), 1u);
    EXPECT_EQ(dc.Find(DcOp::LineTo)[0].rop2, R2_NOT);

    auto two = Make<CZukeiPolygon>(
        {CZukeiPoint(Day(2010, 4, 1), 0.0), CZukeiPoint(Day(2010, 4, 16), 15.0)});
    dc.Clear();
    // For two points DrawClosingSegment draws nothing, so the only LineTo comes from Draw.
    two.DrawClosingSegment(chart, dc);
    two.Draw(chart, dc, kDrawFeedback);
    EXPECT_EQ(dc.Find(DcOp::LineTo).size(), 1u); // the rubber segment to the last point only
}

TEST_F(ZukeiExTest, TakingBackAVertexErasesItsSegmentAndRedraws) {
    auto line = Make<CZukeiPolyLine>({CZukeiPoint(Day(2010, 4, 1), 0.0),
                                      CZukeiPoint(Day(2010, 4, 16), 15.0),
                                      CZukeiPoint(Day(2010, 5, 1), 30.0)});
    CRecordingDC dc;
    // EraseLastSegment redraws, with R2_NOT, the segment from the first point to the second. That
    // is the segment before the rubber segment to the last point. It also asks the chart to update
    // this shape once.
    line.EraseLastSegment(chart, dc);
    ASSERT_EQ(dc.Find(DcOp::LineTo).size(), 1u);
    EXPECT_EQ(dc.Find(DcOp::LineTo)[0].args.points,
              (std::vector<CPoint>{{530, -120}, {1635, -860}}));
    EXPECT_EQ(dc.Find(DcOp::LineTo)[0].rop2, R2_NOT);
    EXPECT_EQ(chart.updates, (std::vector<CObject*>{&line}));

    line.RemoveLastPoint();
    dc.Clear();
    // With two points left there is no such segment: nothing is drawn and no further update is
    // requested.
    line.EraseLastSegment(chart, dc);
    EXPECT_TRUE(dc.Drawings().empty());
    EXPECT_EQ(chart.updates.size(), 1u);
}

// ---- Drawing as shown ---------------------------------------------------------------------------

TEST_F(ZukeiExTest, ShownShapesDrawWithTheirAttributes) {
    // The checks below tie the attribute value 2 to the pen width, RGB(200, 0, 0) to the pen color
    // and RGB(0, 200, 0) to the fill color.
    CZukeiAttr attr{2, 0, 0, -2, RGB(200, 0, 0), 99, RGB(0, 200, 0), 30};
    auto line = Make<CZukeiPolyLine>({CZukeiPoint(Day(2010, 4, 1), 0.0),
                                      CZukeiPoint(Day(2010, 4, 16), 15.0),
                                      CZukeiPoint(Day(2010, 5, 1), 30.0)});
    auto polygon =
        Make<CZukeiPolygon>({CZukeiPoint(Day(2010, 4, 1), 0.0), CZukeiPoint(Day(2010, 4, 16), 15.0),
                             CZukeiPoint(Day(2010, 5, 1), 30.0)});
    line.SetAttr(attr);
    polygon.SetAttr(attr);
    const std::vector<CPoint> points{{530, -120}, {1635, -860}, {2740, -1600}};

    CRecordingDC dc;
    // A shown polyline is a single Polyline call with the attribute pen, copy mode and an opaque
    // background.
    line.Draw(chart, dc, kDrawNormal);
    ASSERT_EQ(dc.Drawings().size(), 1u) << dc.Dump();
    const CRecordingDC::Record shownLine = dc.Drawings()[0];
    EXPECT_EQ(shownLine.op, DcOp::Polyline);
    EXPECT_EQ(shownLine.args.points, points);
    EXPECT_EQ(shownLine.pen.color, RGB(200, 0, 0));
    EXPECT_EQ(shownLine.pen.width, 2);
    EXPECT_EQ(shownLine.rop2, R2_COPYPEN);
    EXPECT_EQ(shownLine.bkMode, OPAQUE);

    dc.Clear();
    // Selection replaces the attribute pen color with the configured edit color; the fill keeps
    // its own color with a solid brush.
    polygon.Select();
    polygon.Draw(chart, dc, kDrawNormal);
    ASSERT_EQ(dc.Find(DcOp::Polygon).size(), 1u) << dc.Dump();
    const CRecordingDC::Record shownPolygon = dc.Find(DcOp::Polygon)[0];
    EXPECT_EQ(shownPolygon.args.points, points);
    EXPECT_EQ(shownPolygon.pen.color, GetAppConfig()->GetColor().GetEditWork());
    EXPECT_EQ(shownPolygon.brush.style, BS_SOLID);
    EXPECT_EQ(shownPolygon.brush.color, RGB(0, 200, 0));

    dc.Clear();
    // Reference drawing uses 0xC0C0C0 for both pen and brush, whatever the attributes say.
    polygon.Draw(chart, dc, kDrawReference);
    ASSERT_EQ(dc.Find(DcOp::Polygon).size(), 1u);
    EXPECT_EQ(dc.Find(DcOp::Polygon)[0].pen.color, 0xC0C0C0u);
    EXPECT_EQ(dc.Find(DcOp::Polygon)[0].brush.color, 0xC0C0C0u);
}

TEST_F(ZukeiExTest, FeedbackOfAMoveAndOfAResize) {
    auto polygon = Make<CZukeiPolygon>(
        {CZukeiPoint(Day(2010, 4, 1), 0.0), CZukeiPoint(Day(2010, 4, 16), 15.0)});
    polygon.SetHatch(99);
    CRecordingDC dc;
    // Move feedback shifts every point by the drag, so (530, -120) plus (10, -20) gives (540,
    // -140). It draws with R2_NOT and no brush even though a hatch is set.
    polygon.DrawMoving(chart, dc, CPoint(10, -20));
    // A polygon of two points shows the line between them.
    const std::vector<CRecordingDC::Record> drawn = dc.Drawings();
    ASSERT_EQ(drawn.size(), 2u) << dc.Dump();
    EXPECT_EQ(drawn[0].op, DcOp::Polygon);
    EXPECT_EQ(drawn[0].args.points, (std::vector<CPoint>{{540, -140}, {1645, -880}}));
    EXPECT_TRUE(drawn[0].brush.IsNull());
    EXPECT_EQ(drawn[0].rop2, R2_NOT);
    EXPECT_EQ(drawn[1].op, DcOp::LineTo);
    EXPECT_EQ(drawn[1].args.points, (std::vector<CPoint>{{540, -140}, {1645, -880}}));

    auto line = Make<CZukeiPolyLine>(
        {CZukeiPoint(Day(2010, 4, 1), 0.0), CZukeiPoint(Day(2010, 4, 16), 15.0)});
    dc.Clear();
    // Dragging the right handle 1105 units left would bring the right edge from 1635 onto the left
    // edge at 530. The resize rule keeps 20 units, so the second point ends at x 550 and y is
    // untouched.
    line.DrawTracking(chart, dc, CPoint(-1105, 0), kHandleRight, CRect(530, -120, 1635, -860));
    ASSERT_EQ(dc.Drawings().size(), 1u) << dc.Dump();
    EXPECT_EQ(dc.Drawings()[0].args.points, (std::vector<CPoint>{{530, -120}, {550, -860}}));
    EXPECT_EQ(dc.Drawings()[0].rop2, R2_NOT);
    // GetResizedRect reports the same box that the tracking feedback drew.
    EXPECT_EQ(
        line.GetResizedRect(chart, CPoint(-1105, 0), kHandleRight, CRect(530, -120, 1635, -860)),
        CRect(530, -120, 550, -860));
}

// ---- Placement ----------------------------------------------------------------------------------

TEST_F(ZukeiExTest, PointsOfAFixedSizeFollowTheFirstAndOfAPageOnlyTheirPage) {
    auto line = Make<CZukeiPolyLine>({CZukeiPoint(Day(2010, 4, 16), 15.0, CPoint(100, -50)),
                                      CZukeiPoint(Day(2010, 4, 20), 20.0, CPoint(160, -90)),
                                      CZukeiPoint(Day(2010, 4, 25), 21.0, CPoint(40, -10))});
    // In the default mode each point comes from its date and row alone, and offsets are ignored.
    // April 20 at row 20 is 19 days and 20 rows from the origin, which gives (1929, -1106).
    EXPECT_EQ(line.GetDevicePoints(chart),
              (std::vector<CPoint>{{1635, -860}, {1929, -1106}, {2298, -1156}}));
    // With kPlaceFixedSize the first point stays on the chart, and each later point keeps its
    // offset distance from the first. (160, -90) minus (100, -50) is (60, -40), added to (1635,
    // -860).
    line.SetPointMode(kPlaceFixedSize);
    EXPECT_EQ(line.GetDevicePoints(chart),
              (std::vector<CPoint>{{1635, -860}, {1695, -900}, {1575, -820}}));
    // The rectangle spans the smallest and largest x; its top is the larger y, since rows run
    // toward more negative y.
    EXPECT_EQ(line.GetDeviceRect(chart), CRect(1575, -820, 1695, -900));
    // On a page the offsets are the device points themselves.
    line.SetPointMode(kPlaceOnPage);
    EXPECT_EQ(line.GetDevicePoints(chart),
              (std::vector<CPoint>{{100, -50}, {160, -90}, {40, -10}}));

    // On any other page the shape is not there: no rectangle, no drawing, no hit.
    line.SetPage(1, 0);
    CRecordingDC dc;
    line.Draw(chart, dc, kDrawNormal);
    line.Draw(chart, dc, kDrawFeedback);
    EXPECT_TRUE(dc.Drawings().empty());
    EXPECT_EQ(line.GetDeviceRect(chart), CRect());
    EXPECT_FALSE(line.HitTest(chart, CRect(-1000, 1000, 1000, -1000), kHitTouch));
    EXPECT_FALSE(line.HitTest(chart, CRect(-1000, 1000, 1000, -1000), kHitInside));
}

TEST_F(ZukeiExTest, FewerThanTwoPointsHaveNoRectangle) {
    auto line = Make<CZukeiPolyLine>({CZukeiPoint(Day(2010, 4, 16), 15.0)});
    // With one point there is no rectangle, and even a rectangle 10000 units wide around it gets
    // no hit.
    EXPECT_EQ(line.GetDeviceRect(chart), CRect());
    EXPECT_FALSE(line.HitTest(chart, CRect(-5000, 5000, 5000, -5000), kHitTouch));
}

TEST_F(ZukeiExTest, FixingOffsetsKeepsTheDevicePointsAtEveryZoom) {
    // Each zoom is set on the shared chart layout and recomputed before the shape is built, so
    // each pass places the chart positions differently.
    for (int zoomIndex : {3, 5, 7}) {
        for (short mode : {kPlaceFixedSize, kPlaceOnPage}) {
            SCOPED_TRACE(testing::Message() << "zoom index " << zoomIndex << " mode " << mode);
            chart.layout.SetZoomIndex(zoomIndex);
            chart.layout.RecalcLayout();
            auto line = Make<CZukeiPolyLine>({CZukeiPoint(Day(2010, 4, 9, 7), 6.3),
                                              CZukeiPoint(Day(2010, 4, 21, 15), 17.8),
                                              CZukeiPoint(Day(2010, 4, 4), 25.1)});
            const std::vector<CPoint> onChart = line.GetDevicePoints(chart);
            line.SetPointMode(mode);
            // FixOffsets sets the offsets so that, in the newly chosen mode, the device points
            // stay where the chart had put them, to within zoom / 100 units.
            line.FixOffsets(chart);
            const std::vector<CPoint> fixed = line.GetDevicePoints(chart);
            ASSERT_EQ(fixed.size(), onChart.size());
            const int slack = chart.layout.GetZoom() / 100;
            for (std::size_t i = 0; i < fixed.size(); ++i) {
                EXPECT_LE(std::abs(fixed[i].x - onChart[i].x), slack) << i;
                EXPECT_LE(std::abs(fixed[i].y - onChart[i].y), slack) << i;
            }
        }
    }
}

TEST_F(ZukeiExTest, ResettingAndComparingOffsets) {
    auto line = Make<CZukeiPolyLine>({CZukeiPoint(Day(2010, 4, 16), 15.0, CPoint(1, 1)),
                                      CZukeiPoint(Day(2010, 4, 17), 15.0, CPoint(2, 2)),
                                      CZukeiPoint(Day(2010, 4, 18), 15.0, CPoint(2, 2))});
    EXPECT_FALSE(line.HasOffsets()); // the last two are equal
    line.RemoveLastPoint();
    // Once the last point is removed, the last two offsets, (1, 1) and (2, 2), differ.
    EXPECT_TRUE(line.HasOffsets());
    // ResetOffsets zeroes the offsets, so the last two are equal again; the first one is checked
    // directly.
    line.ResetOffsets();
    EXPECT_FALSE(line.HasOffsets());
    EXPECT_EQ(line.GetPoints()[0].GetOffset(), CPoint());
}

// ---- Moving and resizing ------------------------------------------------------------------------

TEST_F(ZukeiExTest, MovingCarriesOffsetsOnlyWhenTheFirstHasBothParts) {
    auto line = Make<CZukeiPolyLine>({CZukeiPoint(Day(2010, 4, 16), 15.0, CPoint(0, 25)),
                                      CZukeiPoint(Day(2010, 4, 20), 20.0, CPoint(60, -15))});
    // The first offset has a zero x part, so MoveAnchors shifts only the dates and rows, by 2 days
    // and 1.5 rows, and leaves both offsets alone. The device delta of (5, 5) has no effect here.
    line.MoveAnchors(chart, CPoint(5, 5), CTimeSpan(2, 0, 0, 0), 1.5);
    EXPECT_EQ(line.GetPoints()[0], CZukeiPoint(Day(2010, 4, 18), 16.5, CPoint(0, 25)));
    EXPECT_EQ(line.GetPoints()[1], CZukeiPoint(Day(2010, 4, 22), 21.5, CPoint(60, -15)));

    auto pinned = Make<CZukeiPolyLine>({CZukeiPoint(Day(2010, 4, 16), 15.0, CPoint(10, 25)),
                                        CZukeiPoint(Day(2010, 4, 20), 20.0, CPoint(60, -15))});
    // Here both parts of the first offset are nonzero, so every offset shifts by the device
    // distance that the date and row change moves the first point, even with a zero device delta.
    pinned.MoveAnchors(chart, CPoint(), CTimeSpan(3, 0, 0, 0), -1.0);
    // Three days of 2210 / 30 and one row of 1480 / 30 upwards, as the first point moved.
    EXPECT_EQ(pinned.GetPoints()[0].GetOffset(), CPoint(10 + 221, 25 + 50));
    EXPECT_EQ(pinned.GetPoints()[1].GetOffset(), CPoint(60 + 221, -15 + 50));
}

TEST_F(ZukeiExTest, ThePointResizeRuleKeepsTwentyUnitsWhereThereIsAnExtent) {
    // ResizePoints is called on an empty polyline: it works on the device points passed in, not on
    // the shape's own points.
    const CZukeiPolyLine rule;
    // Each case holds the input device points, the dragged handle, the drag delta, the reference
    // box and the expected points.
    struct Case {
        std::vector<CPoint> points;
        int handle;
        CPoint delta;
        CRect ref;
        std::vector<CPoint> expected;
    };
    // The reference box has left 0, right 100, top 50 and bottom 0, the bounds of the diagonal
    // from (0, 0) to (100, 50).
    const CRect box(0, 50, 100, 0);
    const std::vector<CPoint> diagonal{{0, 0}, {100, 50}};
    // Growing scales the points into the new box: dragging right by 30 turns (100, 50) into (130,
    // 50). A drag that would leave under 20 units stops at 20. Left by 95 leaves x 80 to 100, and
    // top down by 45 leaves y 0 to 20.
    const Case cases[] = {
        {diagonal, kHandleRight, {30, 0}, box, {{0, 0}, {130, 50}}},
        {diagonal, kHandleLeft, {95, 0}, box, {{80, 0}, {100, 50}}},
        {diagonal, kHandleRight, {-95, 0}, box, {{0, 0}, {20, 50}}},
        {diagonal, kHandleTop, {0, -45}, box, {{0, 0}, {100, 20}}},
        {diagonal, kHandleBottom, {0, 45}, box, {{0, 30}, {100, 50}}},
        {diagonal, kHandleTopLeft, {-100, 50}, box, {{-100, 0}, {100, 100}}},
        {diagonal, kHandleCenter, {50, -25}, box, diagonal},
        {diagonal, kHandleCenter, {100, -50}, box, {{-50, -25}, {150, 75}}},
        // A vertical polyline has no width to keep: it stays vertical.
        {{{50, 0}, {50, 100}}, kHandleRight, {-95, 0}, {0, 100, 100, 0}, {{2, 0}, {2, 100}}},
        {{{50, 0}, {50, 100}}, kHandleCenter, {2, -50}, {0, 100, 100, 0}, {{50, 0}, {50, 100}}},
        // A horizontal one has no height.
        {{{0, 30}, {100, 30}}, kHandleTop, {0, -45}, {0, 50, 100, 0}, {{0, 3}, {100, 3}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rule.ResizePoints(c.points, c.delta, c.handle, c.ref), c.expected)
            << "handle " << c.handle << " delta " << c.delta.x << ", " << c.delta.y;
    }
}

TEST_F(ZukeiExTest, ResizingGivesDraggedPointsTheEndOfTheDrag) {
    auto line = Make<CZukeiPolyLine>({CZukeiPoint(Day(2010, 4, 1), 0.0),
                                      CZukeiPoint(Day(2010, 4, 16), 15.0),
                                      CZukeiPoint(Day(2010, 5, 1), 30.0)});
    CDatePos pos;
    pos.endDate = Day(2010, 4, 16, 6);
    pos.endRow = 12.5;
    const CRect ref(530, -120, 2740, -1600);
    // Dragging the right handle 1105 units left moves the right edge from 2740 to 1635. The point
    // on the fixed left edge keeps April 1, and the point on the dragged edge takes pos.endDate.
    // The middle point, half way across, lands half way across the new box at 530 + 1105 / 2,
    // about 1082, and its row is untouched.
    line.ResizeAnchors(chart, CPoint(-1105, 0), kHandleRight, ref, pos);
    EXPECT_EQ(line.GetPoints()[0].GetDate(), Day(2010, 4, 1));     // on the fixed edge
    EXPECT_EQ(line.GetPoints()[2].GetDate(), Day(2010, 4, 16, 6)); // on the dragged edge
    EXPECT_NEAR(CZukei::DateToX(chart, line.GetPoints()[1].GetDate()), 1082, 1);
    EXPECT_EQ(line.GetPoints()[1].GetRow(), 15.0);

    // Moving the bottom handle up 740 puts the bottom at -860. The top point keeps row 0, and the
    // dragged point takes pos.endRow, 12.5. The middle point, half way down at -860, maps to -490:
    // 370 units below -120, and 370 / (1480 / 30) is 7.5 rows.
    line.ResizeAnchors(chart, CPoint(0, 740), kHandleBottom, ref, pos);
    EXPECT_EQ(line.GetPoints()[0].GetRow(), 0.0);
    EXPECT_EQ(line.GetPoints()[2].GetRow(), 12.5);
    EXPECT_NEAR(line.GetPoints()[1].GetRow(), 7.5, 0.05);
}

TEST_F(ZukeiExTest, AVerticalPolylineResizedInAWiderSelectionStaysVertical) {
    auto line = Make<CZukeiPolyLine>(
        {CZukeiPoint(Day(2010, 4, 16), 0.0), CZukeiPoint(Day(2010, 4, 16), 15.0)});
    CDatePos pos;
    const CRect selection(1585, -120, 1685, -860);
    // The selection is 100 wide, with the zero-width line at 1635 in its middle. Dragging right by
    // 95 would leave less than 20 units. As in the rule cases, the vertical line gains no width
    // and lands about 2 units right of the left edge.
    line.ResizeAnchors(chart, CPoint(-95, 0), kHandleRight, selection, pos);
    const CRect rect = line.GetDeviceRect(chart);
    EXPECT_EQ(rect.Width(), 0);
    EXPECT_EQ(line.GetPoints()[0].GetDate(), line.GetPoints()[1].GetDate());
    EXPECT_NEAR(rect.left, 1585 + 2, 1);
}

// ---- Hit tests ----------------------------------------------------------------------------------

// A square fixed on the page across y 0: x 500 to 700, y -20 to 20.
template <class Shape> Shape AcrossTheAxis() {
    // All four points share one date and row, so with kPlaceOnPage only their offsets place them.
    // SetWidth(-1) gives the outline a tolerance of one unit, as the edge checks below show.
    auto shape = Make<Shape>({CZukeiPoint(Day(2010, 4, 1), 0.0, CPoint(500, -20)),
                              CZukeiPoint(Day(2010, 4, 1), 0.0, CPoint(700, -20)),
                              CZukeiPoint(Day(2010, 4, 1), 0.0, CPoint(700, 20)),
                              CZukeiPoint(Day(2010, 4, 1), 0.0, CPoint(500, 20))});
    shape.SetPointMode(kPlaceOnPage);
    shape.SetWidth(-1);
    return shape;
}

TEST_F(ZukeiExTest, AFilledPolygonIsHitInsideOnBothSidesOfTheAxis) {
    auto polygon = AcrossTheAxis<CZukeiPolygon>();
    polygon.SetHatch(100);
    // The cells at (600, 10) and (600, -10) lie inside the square, above and below y 0. With a
    // fill both hit, for touch and for drag; y 30 is outside the square.
    EXPECT_TRUE(polygon.HitTest(chart, Cell(600, 10), kHitTouch));
    EXPECT_TRUE(polygon.HitTest(chart, Cell(600, -10), kHitTouch));
    EXPECT_TRUE(polygon.HitTest(chart, Cell(600, -10), kHitDrag));
    EXPECT_FALSE(polygon.HitTest(chart, Cell(600, 30), kHitTouch));

    // Without fill only the outline counts, the closing side too.
    polygon.SetHatch(kHatchNone);
    EXPECT_FALSE(polygon.HitTest(chart, Cell(600, 10), kHitTouch));
    // (500, 0) lies on the left side, the closing segment from the last point back to the first.
    EXPECT_TRUE(polygon.HitTest(chart, Cell(500, 0), kHitTouch));

    // The polyline has no closing side and no inside.
    auto line = AcrossTheAxis<CZukeiPolyLine>();
    // The polyline has no left side, so (500, 0) misses, while its right side at x 700 hits.
    EXPECT_FALSE(line.HitTest(chart, Cell(600, 10), kHitTouch));
    EXPECT_FALSE(line.HitTest(chart, Cell(500, 0), kHitTouch));
    EXPECT_TRUE(line.HitTest(chart, Cell(700, 0), kHitTouch));
}

TEST_F(ZukeiExTest, TheOutlineToleranceIsHalfThePen) {
    auto line = AcrossTheAxis<CZukeiPolyLine>();
    // The bottom edge is at y -20, and with width -1 a hit reaches one unit beyond it, down to
    // -21.
    EXPECT_TRUE(line.HitTest(chart, Cell(600, -21), kHitTouch));
    EXPECT_FALSE(line.HitTest(chart, Cell(600, -22), kHitTouch));
    line.SetWidth(-7); // half of 7, rounded up
    EXPECT_TRUE(line.HitTest(chart, Cell(600, -24), kHitTouch));
    EXPECT_FALSE(line.HitTest(chart, Cell(600, -25), kHitTouch));
}

TEST_F(ZukeiExTest, AreaSelectionWantsEverySegmentInside) {
    const auto line = AcrossTheAxis<CZukeiPolyLine>();
    // kHitInside needs every segment inside the rectangle. x 490 to 710 with y 30 to -30 holds the
    // whole square; cutting x at 650 or the bottom at 0 leaves part of it outside.
    EXPECT_TRUE(line.HitTest(chart, CRect(490, 30, 710, -30), kHitInside));
    EXPECT_FALSE(line.HitTest(chart, CRect(490, 30, 650, -30), kHitInside));
    EXPECT_FALSE(line.HitTest(chart, CRect(490, 30, 710, 0), kHitInside));
}

// ---- Copies -------------------------------------------------------------------------------------

TEST_F(ZukeiExTest, ACloneIsOfTheSameClassWithEverythingCopied) {
    auto polygon = Make<CZukeiPolygon>({CZukeiPoint(Day(2010, 4, 2), 1.5, CPoint(10, -20)),
                                        CZukeiPoint(Day(2010, 4, 9), 7.25, CPoint(-3, 4))});
    polygon.SetAttr(CZukeiAttr{2, 1, 3, 4, RGB(9, 8, 7), 5, RGB(1, 1, 1), 6});
    polygon.SetPage(2, 3);
    polygon.SetLayer(5);
    polygon.Select();
    // The copy must store the same bytes as the original, so points, attributes, page and layer
    // all carry over. Selection is checked separately, and the copy's current point is the last
    // point.
    const std::unique_ptr<CZukei> copy = polygon.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CZukeiPolygon));
    EXPECT_EQ(test::Store(*copy), test::Store(polygon));
    EXPECT_EQ(copy->IsSelected(), 1);
    const auto* points = dynamic_cast<const CZukeiEx*>(copy.get());
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(*points->GetCurPoint(), polygon.GetPoints()[1]);

    const auto line = Make<CZukeiPolyLine>({CZukeiPoint(Day(2010, 4, 2), 1.5)});
    // Cloning a polyline likewise yields a polyline.
    EXPECT_EQ(line.Clone()->GetRuntimeClass(), RUNTIME_CLASS(CZukeiPolyLine));
}

TEST_F(ZukeiExTest, ACloneThatCannotBeMadeIsReported) {
    const auto line = Make<CZukeiPolyLine>({CZukeiPoint(Day(2010, 4, 2), 1.5)});
    std::unique_ptr<CZukei> copy;
    {
        test::FailingAllocation failure(0);
        // When allocation fails, Clone returns null and shows the same message as a failed point
        // allocation.
        copy = line.Clone();
        EXPECT_TRUE(failure.Fired());
    }
    EXPECT_EQ(copy, nullptr);
    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].text, "線画データの生成ができません");
}

} // namespace
} // namespace tembra
