// A chart window on a screen of device pixel ratio 2 (run under QT_SCALE_FACTOR=2 by its own CTest
// entry): the chart is drawn in the screen's pixels, as sharp as the widgets beside it, when
// first shown and when shown again from the kept picture after a scroll away and back; a click
// at a point of the window picks what lies there, as at ratio 1.
#include "ViewWindowFixture.h"

#include "model/Koutei.h"
#include "model/OperationState.h"
#include "model/RecordCast.h"
#include "platform/qt/QtDC.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace tembra {
namespace {

class ScreenRatioWindowTest : public test::ViewWindowFixture {
protected:
    // The window's chart drawn afresh into an image of the screen's pixels.
    QImage Fresh(CTembraViewWnd& pane) {
        const qreal ratio = pane.viewport()->devicePixelRatioF();
        const QSize size = pane.viewport()->size();
        QImage image(size * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        CQtDC::Options options;
        options.dpiX = CQtDC::ForScreen()->GetDeviceCaps(LOGPIXELSX);
        options.dpiY = options.dpiX;
        options.size = size;
        options.updateRect = QRect(QPoint(0, 0), size);
        CQtDC dc(&painter, options);
        pane.View().OnPaint(&dc);
        return image;
    }
};

TEST_F(ScreenRatioWindowTest, TheChartIsDrawnInTheScreensPixelsAndPicksAsAtRatioOne) {
    Show(QSize(600, 400));
    QApplication::processEvents();
    CTembraViewWnd& pane = Pane();
    if (pane.viewport()->devicePixelRatioF() != 2) {
        GTEST_SKIP() << "runs on a screen of ratio 2 (QT_SCALE_FACTOR=2)";
    }
    // Shown first, then shown again from the kept picture after a scroll away and back.
    QScrollBar* across = pane.horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0) << "the chart is wider than the window";
    for (const char* when : {"first shown", "scrolled away and back"}) {
        SCOPED_TRACE(when);
        const QImage shown = Picture(pane);
        EXPECT_EQ(shown.size(), QSize(1200, 800)) << "twice the pixels of the window";
        EXPECT_EQ(shown, Fresh(pane).convertToFormat(QImage::Format_RGB32));
        across->setValue(across->value() + 400);
        QApplication::processEvents();
        across->setValue(across->value() - 400);
        QApplication::processEvents();
    }

    // A click on the middle of the first process the window shows picks it.
    doc->GetState().GetOperation().SetMode(COperationState::kModeKoutei);
    doc->GetState().GetOperation().SetOperation(COperationState::kOpEdit);
    const CKoutei* picked = nullptr;
    QPoint at;
    const auto& list = doc->GetState().GetObjList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr && picked == nullptr;) {
        const CKoutei* process = AsKoutei(list.GetNext(pos));
        if (process == nullptr || process->IsRelationLine() != 0) {
            continue;
        }
        const CTimeSpan span = process->GetEndTime() - process->GetStartTime();
        const int start = static_cast<int>((process->GetStartTime() - ChartDay(0)).GetDays() +
                                           span.GetDays() / 2);
        at = Pixel(start, process->GetEndRow());
        if (pane.viewport()->rect().adjusted(20, 20, -20, -20).contains(at)) {
            picked = process;
        }
    }
    ASSERT_NE(picked, nullptr) << "a process in the window";
    const CObSeqNumber number = picked->GetSeqNumber();
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    EXPECT_EQ(doc->GetState().GetSelCount(), 1);
    EXPECT_NE(doc->GetState().FindSelKouteiByNumber(number, 0), nullptr) << "the process there";
}

} // namespace
} // namespace tembra
