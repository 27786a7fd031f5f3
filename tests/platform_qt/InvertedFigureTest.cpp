// Figures inverted on a window's image, as a drag's feedback is drawn and erased: each draws the
// same pixels whatever was drawn before it, although the regions of the inverted fills are kept
// from one draw to the next. The oracle draws each figure on a thread of its own, which starts
// with nothing kept.
#include "platform/qt/QtDC.h"

#include <QImage>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tembra {
namespace {

struct Figure {
    CRect box;
    int penWidth;
};

void DrawInverted(QImage& image, const Figure& figure) {
    CQtDC dc(&image);
    CPen pen(PS_SOLID, figure.penWidth, RGB(0, 0, 0));
    CBrush brush(RGB(255, 255, 255));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.SetROP2(R2_NOT);
    dc.Ellipse(figure.box.left, figure.box.top, figure.box.right, figure.box.bottom);
}

TEST(InvertedFigureTest, AFigureDrawsTheSamePixelsAfterOthersAsAlone) {
    // Node marks of one size at several places (one drawn twice where it was, which takes it
    // away), others of other sizes and pens, overlapping.
    const std::vector<Figure> figures = {
        {CRect(10, 10, 28, 28), 3},   {CRect(40, 10, 58, 28), 3},   {CRect(41, 50, 59, 68), 3},
        {CRect(10, 10, 28, 28), 3},   {CRect(70, 12, 86, 28), 1},   {CRect(74, 16, 120, 60), 2},
        {CRect(130, 40, 148, 58), 3}, {CRect(131, 41, 149, 59), 1}, {CRect(40, 10, 58, 28), 1},
    };
    QImage together(160, 80, QImage::Format_RGB32);
    together.fill(Qt::white);
    QImage apart = together;
    for (const Figure& figure : figures) {
        DrawInverted(together, figure);
        std::thread alone([&apart, &figure] { DrawInverted(apart, figure); });
        alone.join();
    }
    EXPECT_NE(together, QImage(160, 80, QImage::Format_RGB32)) << "nothing drawn";
    EXPECT_EQ(together, apart);
}

} // namespace
} // namespace tembra
