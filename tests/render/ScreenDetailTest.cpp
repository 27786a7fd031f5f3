// What a chart drawn on the screen at a small scale leaves out, and what a print of it keeps: a
// text less than four pixels high, with the label it stands in; a chart whose rows are less
// than three pixels high shows its processes as an overview of their lines, those of one colour
// on one device row joined into one run. On the chart of KouteiDrawFixture.h.
#include "render/ScreenDetail.h"
#include "KouteiDrawFixture.h"
#include "render/ChartOverview.h"
#include "render/KouteiLabels.h"
#include "render/KouteiRoute.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Device;
using test::KouteiDrawTest;

// A device context of the device drawing the chart's logical units (0.1 mm, y up) at 1 / scale
// of their size: at 96 pixels an inch a text 30 units high is 11 pixels, at a third 4, at a
// quarter 3.
std::unique_ptr<CRecordingDC> Scaled(Device device, int scale) {
    auto dc = std::make_unique<CRecordingDC>(device, 96);
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(254 * scale, 254 * scale);
    dc->SetViewportExt(96, -96);
    return dc;
}

TEST(ScreenDetailTest, ATextLessThanFourPixelsHighCannotBeReadOnTheScreen) {
    LOGFONT font;
    font.lfHeight = -30;
    struct Case {
        const char* what;
        Device device;
        int scale;
        LONG height;
        bool readable;
    };
    const Case cases[] = {
        {"11 pixels", Device::Screen, 1, -30, true},
        {"4 pixels", Device::Screen, 3, -30, true},
        {"3 pixels", Device::Screen, 4, -30, false},
        {"a cell height of 3 pixels", Device::Screen, 4, 30, false},
        {"the device's own font", Device::Screen, 100, 0, true},
        {"3 pixels on a printer", Device::Printer, 4, -30, true},
        {"3 pixels in a picture", Device::Metafile, 4, -30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        font.lfHeight = c.height;
        EXPECT_EQ(ScreenDetail::IsReadable(Scaled(c.device, c.scale).get(), font), c.readable);
    }
    EXPECT_TRUE(ScreenDetail::IsReadable(nullptr, font)) << "bounds worked out without a device";
}

// A term hung by a leader and a resource label: on the screen at a quarter of the size neither
// is drawn, their leader neither; at a third, and on paper at any size, all of them are.
TEST_F(KouteiDrawTest, LabelsTooSmallToReadAreLeftOutOnTheScreenOnly) {
    CKoutei& koutei = Process(3, 4, 13, 4);
    CYogo& term = Term(koutei, "Lead", kYogoOnLine, kYogoPlaceLeaderLeft);
    term.GetAttr().SetOffset(-200);
    term.GetAttr().SetOffsetY(200);
    Resources(koutei, test::kOwn);
    const auto drawn = [&](Device device, int scale) {
        auto dc = Scaled(device, scale);
        Draw(koutei, dc.get(), layout, kKouteiDrawNormal);
        return dc;
    };
    const auto full = drawn(Device::Printer, 4);
    // The term and the two lines of resources.
    ASSERT_EQ(full->Find(DcOp::TextOut).size(), 3u) << full->Dump();
    const std::size_t lines = test::DrawnLines(*full).size();
    struct Case {
        const char* what;
        Device device;
        int scale;
        std::size_t texts;
        std::size_t lines;
    };
    const Case cases[] = {
        {"screen, a quarter: no texts, no leader", Device::Screen, 4, 0, lines - 2},
        {"screen, a third", Device::Screen, 3, 3, lines},
        {"picture, a quarter", Device::Metafile, 4, 3, lines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dc = drawn(c.device, c.scale);
        EXPECT_EQ(dc->Find(DcOp::TextOut).size(), c.texts) << dc->Dump();
        EXPECT_EQ(test::DrawnLines(*dc).size(), c.lines) << dc->Dump();
    }
}

TEST_F(KouteiDrawTest, RowsLowerThanThreePixelsAreAnOverviewOnTheScreenOnly) {
    // A row is 50 units: 19 pixels at full size, 3 at a sixth, 2 at an eighth.
    struct Case {
        const char* what;
        Device device;
        int scale;
        bool overview;
    };
    const Case cases[] = {
        {"screen, full size", Device::Screen, 1, false},
        {"screen, 3 pixels", Device::Screen, 6, false},
        {"screen, 2 pixels", Device::Screen, 8, true},
        {"printer, 2 pixels", Device::Printer, 8, false},
        {"picture, 2 pixels", Device::Metafile, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CChartOverview::Applies(Scaled(c.device, c.scale).get(), layout), c.overview);
    }
    EXPECT_FALSE(CChartOverview::Applies(nullptr, layout));
}

// An overview draws a line from corner to corner of its route: the legs the full drawing rounds
// lie on the lines between those corners, one leg between each two.
TEST_F(KouteiDrawTest, TheOverviewsCornersAreThoseOfTheRoute) {
    struct Case {
        const char* what;
        WORD shape;
        int endRow;
    };
    const Case cases[] = {
        {"straight", kLineShapeStraight, 8}, {"level", kLineShapeElbowVH, 4},
        {"elbow VH", kLineShapeElbowVH, 8},  {"elbow HV", kLineShapeElbowHV, 8},
        {"crank", kLineShapeCrank, 8},       {"gate", kLineShapeGate, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKoutei& koutei = Process(3, 4, 13, c.endRow, c.shape);
        KouteiRoute route;
        const int legs = BuildRoute(koutei, layout, route);
        std::array<CPoint, 4> corners{};
        ASSERT_EQ(GetRouteCorners(koutei, layout, corners), legs + 1);
        for (int leg = 0; leg < legs; ++leg) {
            const CPoint a = corners[static_cast<std::size_t>(leg)];
            const CPoint b = corners[static_cast<std::size_t>(leg) + 1];
            for (const CPoint p : {route.LegStart(leg), route.LegEnd(leg)}) {
                const long long cross = static_cast<long long>(b.x - a.x) * (p.y - a.y) -
                                        static_cast<long long>(b.y - a.y) * (p.x - a.x);
                EXPECT_EQ(cross, 0) << "leg " << leg << " at " << p.x << "," << p.y;
            }
        }
    }
}

// The runs an overview fills, in device pixels (right and bottom exclusive) with their colour.
struct Fill {
    CRect rect;
    COLORREF color;
    bool operator==(const Fill&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Fill& f) {
    return out << "(" << f.rect.left << "," << f.rect.top << "," << f.rect.right << ","
               << f.rect.bottom << " #" << std::hex << f.color << std::dec << ")";
}

std::vector<Fill> Fills(const CRecordingDC& dc) {
    std::vector<Fill> fills;
    for (const auto& r : dc.Find(DcOp::FillRect)) {
        fills.push_back({r.args.rect, static_cast<COLORREF>(r.args.values.at(1))});
    }
    return fills;
}

TEST(ChartOverviewTest, LinesOfOneColourOnOneDeviceRowAreFilledOnce) {
    constexpr COLORREF blue = RGB(0, 0, 200);
    constexpr COLORREF red = RGB(200, 0, 0);
    struct Line {
        CPoint a;
        CPoint b;
        COLORREF color;
    };
    struct Case {
        const char* what;
        std::vector<Line> lines;
        std::vector<Fill> fills;
    };
    const Case cases[] = {
        {"one line", {{{10, 5}, {20, 5}, blue}}, {{CRect(10, 5, 21, 6), blue}}},
        {"overlapping and touching lines",
         {{{10, 5}, {20, 5}, blue}, {{15, 5}, {30, 5}, blue}, {{31, 5}, {40, 5}, blue}},
         {{CRect(10, 5, 41, 6), blue}}},
        {"apart",
         {{{10, 5}, {20, 5}, blue}, {{22, 5}, {30, 5}, blue}},
         {{CRect(10, 5, 21, 6), blue}, {CRect(22, 5, 31, 6), blue}}},
        {"another row",
         {{{10, 5}, {20, 5}, blue}, {{10, 6}, {20, 6}, blue}},
         {{CRect(10, 5, 21, 6), blue}, {CRect(10, 6, 21, 7), blue}}},
        // (Colour by colour, whatever the order the lines came in.)
        {"another colour",
         {{{10, 5}, {20, 5}, blue}, {{15, 5}, {30, 5}, red}},
         {{CRect(15, 5, 31, 6), red}, {CRect(10, 5, 21, 6), blue}}},
        {"drawn backwards", {{{20, 5}, {10, 5}, blue}}, {{CRect(10, 5, 21, 6), blue}}},
        {"upright", {{{10, 2}, {10, 8}, blue}}, {{CRect(10, 2, 11, 9), blue}}},
        {"slanted over three rows",
         {{{0, 0}, {30, 2}, blue}},
         {{CRect(0, 0, 8, 1), blue}, {CRect(7, 1, 23, 2), blue}, {CRect(22, 2, 31, 3), blue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRecordingDC dc;
        CChartOverview overview(dc);
        for (const Line& line : c.lines) {
            overview.AddLine(line.a, line.b, line.color);
        }
        overview.Flush();
        EXPECT_EQ(Fills(dc), c.fills) << dc.Dump();
        EXPECT_EQ(overview.GetRunCount(), 0) << "a flush forgets what it drew";
    }
}

// The overview is drawn in device pixels whatever the mapping, and leaves the device context's
// mapping and colours as they were.
TEST(ChartOverviewTest, DrawsInDevicePixelsAndLeavesTheDeviceContextAsItWas) {
    auto dc = Scaled(Device::Screen, 1);
    dc->SetWindowOrg(-254, 254);
    dc->SetBkColor(RGB(1, 2, 3));
    CChartOverview overview(*dc);
    // 254 units (an inch) right of the origin at 96 pixels an inch: pixels 96 to 192; a bar 6
    // units high: pixels 96 to 98.
    overview.AddArea(CPoint(0, 0), CPoint(254, -6), RGB(0, 0, 200));
    overview.Flush();
    EXPECT_EQ(Fills(*dc), (std::vector<Fill>{{CRect(96, 96, 193, 99), RGB(0, 0, 200)}}));
    EXPECT_EQ(dc->GetBkColor(), RGB(1, 2, 3));
    EXPECT_EQ(dc->GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(dc->GetWindowOrg(), CPoint(-254, 254));
}

} // namespace
} // namespace tembra
