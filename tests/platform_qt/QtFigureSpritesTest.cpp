// Small figures on an image are copied from pictures kept of them (the node marks and arrow heads
// of a chart): the copies must set the very pixels the painter sets, wherever the figure falls
// on the pixels, and a picture kept for one size, colour or pen must never stand in for another.
#include "platform/qt/QtFigureSprites.h"
#include "platform/qt/QtDC.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>

namespace tembra {
namespace {

struct FigureCase {
    std::string name;
    int rop = R2_COPYPEN;
    int penWidth = 0;
    bool hollow = false;
    // Draws the figure about a logical point at a size.
    std::function<void(CDC&, int x, int y, int r)> draw;
};

void PrintTo(const FigureCase& c, std::ostream* os) {
    *os << c.name;
}

class QtFigureSpritesTest : public testing::TestWithParam<FigureCase> {
protected:
    void TearDown() override { QtFigureSprites::SetUsed(true); }

    // The figure in rows of places a fraction of a pixel apart, at two sizes and in two colours
    // each, in the chart's mapping (0.1 mm, y upwards), over a patterned ground.
    static QImage Drawn(const FigureCase& c, bool sprites) {
        QtFigureSprites::SetUsed(sprites);
        QImage image(640, 200, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, 200));
            }
        }
        CQtDC::Options options;
        options.dpiX = 96;
        options.dpiY = 96;
        CQtDC dc(&image, options);
        dc.SetMapMode(MM_LOMETRIC);
        dc.SetViewportOrg(3, 2);
        dc.SetROP2(c.rop);
        dc.SetBkMode(TRANSPARENT);
        const std::array<COLORREF, 2> colours = {RGB(200, 30, 90), RGB(10, 120, 250)};
        const std::array<int, 2> sizes = {13, 29};
        for (std::size_t size = 0; size < sizes.size(); ++size) {
            for (std::size_t colour = 0; colour < colours.size(); ++colour) {
                CPen pen(PS_SOLID, c.penWidth, colours[colour]);
                CBrush brush(RGB(255, 255, 255) ^ colours[colour]);
                dc.SelectObject(&pen);
                if (c.hollow) {
                    dc.SelectStockObject(NULL_BRUSH);
                } else {
                    dc.SelectObject(&brush);
                }
                // Steps of 131 (0.1 mm): each place lands on another fraction of a pixel; the
                // second colour an inch (96 pixels) below the first, on the same fractions.
                const int y = -60 - static_cast<int>(size) * 117 - static_cast<int>(colour) * 254;
                for (int k = 0; k < 12; ++k) {
                    c.draw(dc, 60 + k * 131 + k, y, sizes[size]);
                }
                dc.SelectStockObject(BLACK_PEN);
                dc.SelectStockObject(WHITE_BRUSH);
            }
        }
        return image;
    }
};

TEST_P(QtFigureSpritesTest, CopiesSetThePixelsThePainterSets) {
    const FigureCase& c = GetParam();
    const QImage painted = Drawn(c, false);
    const std::size_t before = QtFigureSprites::DrawnCount();
    const QImage copied = Drawn(c, true);
    const std::size_t kept = QtFigureSprites::DrawnCount() - before;
    EXPECT_TRUE(copied == painted) << "the copied figures differ from the painted ones";
    if (c.rop == R2_COPYPEN) {
        // Each size and colour is drawn into a picture once for each outline its twelve places
        // round to (a pixel more or less across), and then copied.
        EXPECT_GT(kept, 0U);
        EXPECT_LE(kept, 4U * 3U);
    } else {
        EXPECT_EQ(kept, 0U) << "a raster operation combines with what lies below";
    }
    // Drawn again, every figure comes from its picture and still sets the same pixels.
    const std::size_t again = QtFigureSprites::DrawnCount();
    EXPECT_TRUE(Drawn(c, true) == painted);
    EXPECT_EQ(QtFigureSprites::DrawnCount(), again);
}

void Circle(CDC& dc, int x, int y, int r) {
    dc.Ellipse(x - r, y + r, x + r, y - r);
}

void ArrowHead(CDC& dc, int x, int y, int r) {
    const CPoint head[] = {{x, y}, {x - 2 * r, y + r / 2}, {x - 2 * r, y - r / 2}};
    dc.Polygon(head, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, QtFigureSpritesTest,
    testing::Values(FigureCase{"filled_circle", R2_COPYPEN, 0, false, Circle},
                    FigureCase{"circle_with_a_wide_pen", R2_COPYPEN, 6, false, Circle},
                    FigureCase{"hollow_circle", R2_COPYPEN, 0, true, Circle},
                    FigureCase{"arrow_head", R2_COPYPEN, 0, false, ArrowHead},
                    FigureCase{"inverted_circle", R2_NOTXORPEN, 0, false, Circle}),
    [](const testing::TestParamInfo<FigureCase>& info) { return info.param.name; });

// Level and upright lines of wide pens (a process's line at a close zoom), of every cap, drawn
// either way, as long as a pen's width or many times that, partly off the image and over one
// another: seeded at random, each image with the kept pictures against the painter's own lines.
TEST(QtFigureSpritesLineTest, CopiedLinesSetThePixelsThePainterSets) {
    struct Cap {
        const char* name;
        int style;
        // Whether its lines are copied from pictures; the painter draws the others.
        bool pictured;
    };
    const Cap caps[] = {
        {"round", PS_SOLID, true},
        {"flat", PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, false},
        {"square", PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_BEVEL, false},
        {"round_geometric", PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND, true}};
    unsigned seed = 0;
    for (const Cap& cap : caps) {
        for (int run = 0; run < 20; ++run) {
            // Every run of every cap its own lines and colours: its pictures are new.
            ++seed;
            SCOPED_TRACE(std::string(cap.name) + ", seed " + std::to_string(seed));
            const auto draw = [&](bool sprites) {
                QtFigureSprites::SetUsed(sprites);
                std::mt19937 random(seed);
                const auto pick = [&](int low, int high) {
                    return std::uniform_int_distribution<int>(low, high)(random);
                };
                QImage image(300, 200, QImage::Format_RGB32);
                image.fill(qRgb(240, 250, 230));
                CQtDC::Options options;
                options.dpiX = 96;
                options.dpiY = 96;
                CQtDC dc(&image, options);
                for (int line = 0; line < 40; ++line) {
                    const int width = pick(2, 14);
                    const COLORREF colour = RGB(pick(0, 255), pick(0, 255), pick(0, 255));
                    LOGBRUSH brush{BS_SOLID, colour, 0};
                    CPen pen;
                    if ((cap.style & PS_TYPE_MASK) == PS_GEOMETRIC) {
                        pen.CreatePen(cap.style, width, &brush);
                    } else {
                        pen.CreatePen(cap.style, width, colour);
                    }
                    CPen* old = dc.SelectObject(&pen);
                    // Short as a pen's width, up to beyond the image; from either end.
                    const int length = pick(0, 3) == 0 ? pick(1, 3 * width) : pick(1, 400);
                    const CPoint start(pick(-60, 320), pick(-60, 220));
                    const int way = pick(0, 1) == 0 ? length : -length;
                    const CPoint end = pick(0, 1) == 0 ? CPoint(start.x + way, start.y)
                                                       : CPoint(start.x, start.y + way);
                    dc.MoveTo(start);
                    dc.LineTo(end);
                    dc.SelectObject(old);
                }
                return image;
            };
            const QImage painted = draw(false);
            const std::size_t before = QtFigureSprites::DrawnCount();
            const QImage copied = draw(true);
            EXPECT_EQ(QtFigureSprites::DrawnCount() > before, cap.pictured);
            long long differing = 0;
            for (int y = 0; y < painted.height(); ++y) {
                for (int x = 0; x < painted.width(); ++x) {
                    differing += painted.pixel(x, y) != copied.pixel(x, y) ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0);
        }
    }
    QtFigureSprites::SetUsed(true);
}

} // namespace
} // namespace tembra
