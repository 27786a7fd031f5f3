// A line of text is shaped once for its font and drawn from what was shaped: each font keeps its
// own shapes, and the line looks the same the first time and every time after. The shapes are
// kept for every device context of the thread, so each is known by everything it was made from:
// the font, its stretch, the scale and the resolution.
#include "platform/qt/QtDC.h"

#include "platform/Sjis.h"
#include "platform/qt/QtTextDrawer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tembra {
namespace {

// The bounding box of the dark pixels inside a band of the image.
QRect InkIn(const QImage& image, const QRect& band) {
    QRect box;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

TEST(QtTextShaping, EachFontDrawsItsOwnShapeOfALine) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    const std::string text = Sjis::FromUtf8("Ab工程12");
    {
        CQtDC::Options options;
        options.dpiX = 96;
        options.dpiY = 96;
        CQtDC dc(&image, options);
        dc.SetBkMode(TRANSPARENT);
        // The same line in 20, 40 and again 20 pixels, one band of 100 pixels each; between
        // them the measure that the centred and right-aligned lines need.
        const int heights[] = {-20, -40, -20};
        for (int i = 0; i < 3; ++i) {
            LOGFONT lf;
            lf.lfHeight = heights[i];
            lf.lfCharSet = SHIFTJIS_CHARSET;
            lf.SetFaceName(Sjis::FromUtf8("ＭＳ ゴシック"));
            CFont font;
            font.CreateFontIndirect(&lf);
            CFont* old = dc.SelectObject(&font);
            EXPECT_GT(dc.GetTextExtent(text).cx, 0);
            dc.TextOut(10, 100 * i + 20, text);
            dc.SelectObject(old);
        }
    }
    const QRect small = InkIn(image, QRect(0, 0, 400, 100));
    const QRect large = InkIn(image, QRect(0, 100, 400, 100));
    const QRect again = InkIn(image, QRect(0, 200, 400, 100));
    ASSERT_FALSE(small.isNull());
    // The larger font draws a line about twice as wide and high.
    EXPECT_NEAR(large.width(), 2 * small.width(), small.width() / 5);
    EXPECT_NEAR(large.height(), 2 * small.height(), small.height() / 3);
    // Drawn again from its shapes, the first line is the same, pixel for pixel.
    ASSERT_EQ(again.size(), small.size());
    EXPECT_EQ(again.translated(0, -200), small);
    EXPECT_EQ(image.copy(again), image.copy(small));
}

// Lines drawn and measured by device contexts one after the other, as paints at one zoom and
// then another draw them: each in its own font size, stretch and resolution.
struct Drawn {
    QImage image;
    std::vector<LONG> widths;
};

Drawn DrawnInTurn(bool kept) {
    QtTextDrawer::SetShapingKept(kept);
    Drawn drawn{QImage(600, 600, QImage::Format_RGB32), {}};
    drawn.image.fill(Qt::white);
    const std::string text = Sjis::FromUtf8("基礎工事 12");
    struct Look {
        int dpi;
        LONG height;
        LONG width;
    };
    const Look looks[] = {{96, -20, 0}, {96, -20, 14}, {144, -20, 0}, {96, -30, 0}, {96, -20, 0}};
    int band = 0;
    for (const Look& look : looks) {
        QPainter painter(&drawn.image);
        CQtDC::Options options;
        options.dpiX = look.dpi;
        options.dpiY = look.dpi;
        CQtDC dc(&painter, options);
        dc.SetBkMode(TRANSPARENT);
        LOGFONT lf;
        lf.lfHeight = look.height;
        lf.lfWidth = look.width;
        lf.lfCharSet = SHIFTJIS_CHARSET;
        lf.SetFaceName(Sjis::FromUtf8("ＭＳ ゴシック"));
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* old = dc.SelectObject(&font);
        drawn.widths.push_back(dc.GetTextExtent(text).cx);
        dc.SetTextAlign(TA_CENTER);
        dc.TextOut(300, 100 * band++ + 20, text);
        dc.SelectObject(old);
    }
    QtTextDrawer::SetShapingKept(true);
    return drawn;
}

TEST(QtTextShaping, LinesKeptBetweenDeviceContextsDrawAndMeasureAsShapedAnew) {
    const Drawn anew = DrawnInTurn(false);
    const Drawn kept = DrawnInTurn(true);
    // Kept from the first round, and drawn again from what was kept.
    const Drawn again = DrawnInTurn(true);
    EXPECT_EQ(kept.widths, anew.widths);
    EXPECT_EQ(again.widths, anew.widths);
    EXPECT_TRUE(kept.image == anew.image);
    EXPECT_TRUE(again.image == anew.image);
    // The looks differ: a shape taken for another look would show.
    EXPECT_NE(anew.widths[0], anew.widths[1]);
    EXPECT_NE(anew.widths[0], anew.widths[3]);
}

} // namespace
} // namespace tembra
