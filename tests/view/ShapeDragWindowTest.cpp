// Carrying many selected shapes in a chart window on the screen: what a step of the drag inverts
// into the picture is, pixel for pixel, the moved shapes' outlines inverted one by one where
// the drop would put them (crossings and overlaps included), a paint of part of the window
// meanwhile keeps it so, and a cancel leaves the picture as it was.
#include "ViewWindowFixture.h"

#include "document/ChartShapes.h"
#include "model/ConfigZukei.h"
#include "model/OperationState.h"
#include "platform/DC.h"
#include "platform/qt/QtDC.h"
#include "shapes/ZukeiBox.h"
#include "shapes/ZukeiEllipse.h"
#include "shapes/ZukeiLine.h"
#include "view/core/ZukeiPlaceGesture.h"

#include <QApplication>
#include <QMouseEvent>

#include <memory>
#include <vector>

namespace tembra {
namespace {

class ShapeDragWindowTest : public test::ViewWindowFixture {
protected:
    // A mouse event on the first pane with nothing else handled, so that only the gesture
    // draws between two looks at the picture.
    void Post(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* port = Pane().viewport();
        QMouseEvent event(type, at, port->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(port, &event);
    }

    // A selected box (dash-dot), ellipse or line in turn over the days and rows given.
    void AddSelected(int i, int day, double row, int days, double rows) {
        std::unique_ptr<CZukei2> shape;
        switch (i % 3) {
        case 0:
            shape = std::make_unique<CZukeiBox>();
            break;
        case 1:
            shape = std::make_unique<CZukeiEllipse>();
            break;
        default:
            shape = std::make_unique<CZukeiLine>();
            break;
        }
        const short type = i % 3 == 0 ? 3 : i % 3 == 1 ? 6 : 0;
        shape->SetAttr(CZukeiAttr{type, kPlaceOnChart, 0, 0, RGB(0, 0, 255), kHatchNone, 0, 0});
        shape->SetKind();
        shape->SetAnchors(ChartDay(day), row, ChartDay(day + days), row + rows);
        CZukei* raw = shape.release();
        doc->GetShapes().AddZukei(raw, FALSE);
        raw->Select();
        doc->GetShapes().AddSelZukei(raw);
    }

    CZukeiPlaceGesture* Placing() {
        return dynamic_cast<CZukeiPlaceGesture*>(Pane().View().GetRunningGesture());
    }

    // The picture with the outlines of the shapes placing shows inverted into it one by one,
    // through a device context of its own prepared as the window's.
    QImage InvertedOneByOne(const QImage& bare) {
        QImage image = bare.copy();
        CZukeiPlaceGesture* placing = Placing();
        if (placing == nullptr) {
            return image;
        }
        CQtDC::Options options;
        options.dpiX = Pane().GetClientDC()->GetDeviceCaps(LOGPIXELSX);
        options.dpiY = options.dpiX;
        options.size = image.size();
        {
            CQtDC dc(&image, options);
            Pane().View().OnPrepareDC(&dc);
            for (const std::unique_ptr<CZukei>& shape : placing->GetShownShapes()) {
                shape->DrawMoving(Pane().View(), dc, CPoint(0, 0));
            }
        }
        return image;
    }

    static long long DifferingPixels(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) {
            return -1;
        }
        long long n = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(ShapeDragWindowTest, AStepInvertsTheMovedOutlinesAsOneByOneAndACancelTakesThemOff) {
    Show(QSize(800, 600));
    QApplication::processEvents();
    // Many shapes a day and a fraction of a row apart, crossing and overlapping, so that their
    // outlines are many for the pixels they cover; two of them coincide.
    constexpr int kShapes = 150;
    for (int i = 0; i < kShapes; ++i) {
        AddSelected(i, 2 + i % 17, 1 + 0.3 * (i % 23), 2 + i % 5, 1.5 + 0.5 * (i % 3));
    }
    AddSelected(0, 2, 1, 2, 1.5);
    ASSERT_TRUE(Pane().viewport()->rect().contains(Pixel(2, 1)));
    ASSERT_TRUE(Pane().viewport()->rect().contains(Pixel(25, 11)));
    doc->GetState().GetOperation().SetMode(COperationState::kModeZukei);
    doc->GetState().GetOperation().SetOperation(COperationState::kOpMove);
    Pane().viewport()->repaint();
    QApplication::processEvents();

    // The first box's left edge, inside its rows.
    const QPoint grab(Pixel(2, 1).x(), (Pixel(2, 1).y() + Pixel(2, 2).y()) / 2);
    Post(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    const QImage bare = Pane().BackingImage().copy();
    const QPoint steps[] = {grab + QPoint(3, 0), grab + QPoint(57, 21), grab + QPoint(131, 44),
                            grab + QPoint(-40, 9)};
    for (const QPoint& to : steps) {
        SCOPED_TRACE(testing::Message() << "to " << to.x() << "," << to.y());
        Post(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        ASSERT_NE(Placing(), nullptr);
        ASSERT_EQ(Placing()->GetShownShapes().size(), static_cast<std::size_t>(kShapes + 1));
        const QImage shown = Pane().BackingImage().copy();
        EXPECT_NE(shown, bare) << "the outlines show";
        EXPECT_EQ(DifferingPixels(shown, InvertedOneByOne(bare)), 0);
    }
    // A paint of part of the window meanwhile: the outlines there again, the rest untouched.
    const CRect leftHalf(0, 0, 400, 600);
    Pane().InvalidateRect(&leftHalf, true);
    Pane().UpdateWindow();
    EXPECT_EQ(DifferingPixels(Pane().BackingImage(), InvertedOneByOne(bare)), 0)
        << "after a paint of the left half";
    Post(QEvent::MouseButtonRelease, steps[3], Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(Placing(), nullptr);
    EXPECT_EQ(DifferingPixels(Pane().BackingImage(), bare), 0) << "the outlines are gone";
}

} // namespace
} // namespace tembra
