// What a chart window shows, painted in parts from the picture it keeps of the chart, against
// the whole window drawn afresh without it: a chart of chains of processes joined by relation
// lines at 100, 1,000 and 10,000 processes, at the zoom it opens in, zoomed out and in, after a
// click that selects a process, a drag of it with the mouse, its undo, a scroll away and back
// (by a step the fill patterns do not divide, and by half a window, where the picture moves
// along and only the strip that came into view is painted), and the chart's layer shown for
// reference. Each time both the window as its paints left it and the whole window shown again
// (a paint of everything from the kept picture) must equal the fresh drawing byte for byte; the
// fresh drawing also draws every node mark, arrow head and wide line with the painter and shapes
// every label anew, so that a figure or a line kept from another zoom or look shows. Each step of
// the zoom lays the window out once and paints it once, also where the scroll bars come to be
// needed.
//
// The same on screens of 125, 150, 175 and 200 % (the screens of ScreensByRatio.json, which the
// entry view_tests_ratios gives the program), where a window pixel's edge may fall inside a
// screen pixel and a label is taller than the letters Qt keeps ready-made, and for a window
// moved from a screen of 100 % to one of 200 % and back.
#include "ViewWindowFixture.h"

#include "document/ChartLayers.h"
#include "document/state/ChartNotifier.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiEngine.h"
#include "model/Koutei.h"
#include "model/KtkmHatch.h"
#include "model/LayerSet.h"
#include "model/OperationState.h"
#include "platform/qt/QtFigureSprites.h"
#include "platform/qt/QtTextDrawer.h"
#include "support/qt/WaitUntil.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace tembra {
namespace {

constexpr int kChain = 100;
constexpr int kRows = 100;
constexpr int kLength = 3;
constexpr int kStride = 10;

// A chart of chains of processes, the number given, in a window.
class ChainChartWindowTest : public test::ViewWindowFixture {
protected:
    explicit ChainChartWindowTest(int processes) {
        // The sample gives way to a chart of chains, three years on 100 rows.
        doc->OnCloseDocument();
        doc = std::make_unique<CTembraDoc>();
        doc->OnNewDocument();
        CSyokiSet& set = doc->GetState().GetSyokiSet();
        set.SetStartDate(CTime(2027, 1, 4));
        set.SetEndDate(ChartDay(3 * 365 - 1));
        set.SetMaeYohaku(CTimeSpan());
        set.SetAtoYohaku(CTimeSpan());
        set.SetFirstRow(0);
        set.SetLastRow(kRows - 1);
        set.CalcDateThinning();
        doc->GetChartLayers().CreateLayers();
        const int chains = processes / kChain;
        CKoutei* before = nullptr;
        for (int i = 0; i < processes; ++i) {
            const int step = i % kChain;
            const auto row = static_cast<WORD>(i / kChain * kRows / chains);
            CKoutei* process = Add(kStride * step, kStride * step + kLength, row);
            if (step != 0) {
                CKoutei* line = Add(kStride * step - kStride + kLength, kStride * step, row);
                line->SetRelationLine(1);
                line->SetLineShape(kLineShapeRelation);
                line->SetStartLandNo(before->GetSeqNumber().GetHigh(),
                                     before->GetSeqNumber().GetLow());
                line->SetEndLandNo(process->GetSeqNumber().GetHigh(),
                                   process->GetSeqNumber().GetLow());
            }
            before = process;
            if (i == chains / 2 * kChain + kChain / 2) {
                m_target = process->GetSeqNumber();
                m_targetRow = row;
                m_targetDay = kStride * step;
            }
        }
        // A hatched band of dates under the edited process: a fill pattern among what the window
        // keeps and scrolls.
        auto* band = new CKtkmHatch();
        band->SetKind(CKtkmHatch::kDateBand);
        band->SetStartDate(ChartDay(m_targetDay - 60));
        band->SetEndDate(ChartDay(m_targetDay + 60));
        band->SetColor(RGB(200, 200, 255));
        band->SetPattern(2);
        doc->GetState().GetHatchList()->AddTail(band);
        doc->GetProcessEngine().GetKouteiChains().PropagateKankei();
        doc->GetState().GetUndoHistory().Forget();
    }

    CKoutei* Add(int startDay, int endDay, int row) {
        CChartPos pos;
        pos.SetStartDate(ChartDay(startDay));
        pos.SetEndDate(ChartDay(endDay));
        pos.SetStartRow(static_cast<WORD>(row));
        pos.SetEndRow(static_cast<WORD>(row));
        std::unique_ptr<CKoutei> process = doc->GetState().CreateKoutei(&pos, AssignNumber::Yes);
        process->GetLines()->GetAttr().m_holiday = 0;
        CKoutei* raw = process.get();
        doc->GetState().AddObj(process.release(), FALSE);
        return raw;
    }
    const CKoutei* Target() const {
        const CKoutei* found = doc->GetState().FindKouteiByNumber(m_target, 0);
        return found != nullptr ? found : doc->GetState().FindSelKouteiByNumber(m_target, 0);
    }

    // Counts the paints of the window's viewport and the times it takes a new size.
    class PaintCount : public QObject {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            resizes += event->type() == QEvent::Resize ? 1 : 0;
            return QObject::eventFilter(watched, event);
        }
        int paints = 0;
        int resizes = 0;
    };

    // A turn of the wheel with Ctrl held at a client point: a step of the zoom, which lays the
    // window out once (its viewport takes a new size at most once, where the scroll bars come or
    // go) and paints it once.
    void Zoom(bool in, const QPoint& at) {
        QWidget* port = Pane().viewport();
        PaintCount count;
        port->installEventFilter(&count);
        QWheelEvent wheel(at, port->mapToGlobal(at), QPoint(), QPoint(0, in ? 120 : -120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(port, &wheel);
        QApplication::processEvents();
        port->removeEventFilter(&count);
        const std::string where = "a zoom step to " +
                                  std::to_string(Pane().View().GetPageLayout().GetZoom()) +
                                  "%, the scroll bars " + ScrollBarsShown();
        EXPECT_EQ(count.paints, 1) << where;
        EXPECT_LE(count.resizes, 1) << where;
    }
    std::string ScrollBarsShown() {
        return std::string(Pane().horizontalScrollBar()->isVisible() ? "across" : "") +
               (Pane().verticalScrollBar()->isVisible() ? " down" : "");
    }

    static long long Differing(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) {
            return -1;
        }
        long long count = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
            }
        }
        return count;
    }

    // The window as its paints left it and shown whole again from its kept picture, against the
    // whole window drawn afresh without the picture.
    void ExpectFreshPicture(const std::string& when) {
        CTembraViewWnd& pane = Pane();
        QApplication::processEvents();
        const QImage shown = pane.BackingImage().copy();
        pane.InvalidateScrolled();
        pane.viewport()->repaint();
        const QImage exposed = pane.BackingImage().copy();
        pane.SetPictureKept(false);
        QtFigureSprites::SetUsed(false);
        QtTextDrawer::SetShapingKept(false);
        pane.InvalidateScrolled();
        pane.viewport()->repaint();
        const QImage fresh = pane.BackingImage().copy();
        pane.SetPictureKept(true);
        QtFigureSprites::SetUsed(true);
        QtTextDrawer::SetShapingKept(true);
        // Back as the user has it: painted from the kept picture.
        pane.InvalidateScrolled();
        pane.viewport()->repaint();
        EXPECT_TRUE(shown == fresh)
            << when << ": the window as painted, pixels differing " << Differing(shown, fresh);
        EXPECT_TRUE(exposed == fresh)
            << when << ": the window shown again, pixels differing " << Differing(exposed, fresh);
    }

    // The window against the fresh drawing along every path: opened, zoomed out and in, a
    // process selected by a click, dragged and the drag undone, scrolled away and back, and the
    // chart's layer shown for reference.
    void ExpectFreshPictureOnEveryPath() {
        ASSERT_TRUE(Pane().IsPictureKept());
        ExpectFreshPicture("at the opening zoom");

        const QPoint centre = Pane().viewport()->rect().center();
        const int opening = Pane().View().GetPageLayout().GetZoomIndex();
        Zoom(false, centre);
        ASSERT_NE(Pane().View().GetPageLayout().GetZoomIndex(), opening);
        ExpectFreshPicture("zoomed out");

        // Zoomed in on the process to edit until its line is long enough to pick and drag.
        for (int step = 0; step < 12 && Pixel(m_targetDay + kLength, m_targetRow).x() -
                                                Pixel(m_targetDay, m_targetRow).x() <
                                            24;
             ++step) {
            Zoom(true, Pixel(m_targetDay + 1, m_targetRow));
        }
        const QPoint on = Pixel(m_targetDay + 1, m_targetRow) + QPoint(2, 0);
        ASSERT_TRUE(Pane().viewport()->rect().contains(on));
        ExpectFreshPicture("zoomed in");

        doc->GetState().GetOperation().SetMode(COperationState::kModeKoutei);
        doc->GetState().GetOperation().SetOperation(COperationState::kOpEdit);
        QApplication::processEvents();
        QTest::mouseClick(Pane().viewport(), Qt::LeftButton, Qt::NoModifier, on);
        QApplication::processEvents();
        // The process, with the relation lines into and out of it.
        ASSERT_NE(doc->GetState().FindSelKouteiByNumber(m_target, 0), nullptr);
        ExpectFreshPicture("a process selected by a click");

        const QPoint shift = Pixel(m_targetDay + 3, m_targetRow) - Pixel(m_targetDay, m_targetRow);
        Send(QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, on + shift, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseMove, on + shift, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, on + shift, Qt::LeftButton, Qt::NoButton);
        ASSERT_EQ(doc->GetState().GetOperation().GetState(), 0);
        ASSERT_EQ(Target()->GetStartTime(), ChartDay(m_targetDay + 3)) << "the drag moved it";
        ExpectFreshPicture("the process dragged");

        Pane().View().OnEditUndo();
        QApplication::processEvents();
        ASSERT_EQ(Target()->GetStartTime(), ChartDay(m_targetDay)) << "the undo took it back";
        ExpectFreshPicture("the drag undone");

        // Away by a step that is no multiple of the fill patterns' side, and back.
        QScrollBar& bar = *Pane().horizontalScrollBar();
        ASSERT_GT(bar.maximum(), 0);
        const int at = bar.value();
        bar.setValue(at > bar.maximum() / 2 ? at - 333 : at + 333);
        ExpectFreshPicture("scrolled away");
        bar.setValue(at);
        ExpectFreshPicture("scrolled back");
        // By half a window (a multiple of the patterns' side), along and back.
        const int half = Pane().viewport()->width() / 2 / 8 * 8;
        const int along = at + half <= bar.maximum() ? half : -half;
        bar.setValue(at + along);
        ExpectFreshPicture("scrolled by half a window");
        QScrollBar& upright = *Pane().verticalScrollBar();
        if (upright.maximum() >= 64) {
            const int down = upright.value() + 64 <= upright.maximum() ? 64 : -64;
            upright.setValue(upright.value() + down);
            ExpectFreshPicture("scrolled up or down");
            upright.setValue(upright.value() - down);
        }
        bar.setValue(at);
        ExpectFreshPicture("scrolled back by half a window");

        CChartNotifier& notifier = doc->GetState().GetNotifier();
        notifier.Tell(ChartChange::Layers, [&] {
            doc->GetChartLayers().SetLayerVisible(0, CLayerSet::kReference);
            notifier.Tell(ChartChange::Whole);
        });
        ExpectFreshPicture("the layer shown for reference");
    }

    CObSeqNumber m_target;
    int m_targetRow = 0;
    int m_targetDay = 0;
};

class WindowPictureTest : public ChainChartWindowTest, public testing::WithParamInterface<int> {
protected:
    WindowPictureTest() : ChainChartWindowTest(GetParam()) {}
};

TEST_P(WindowPictureTest, EveryPaintShowsWhatTheChartDrawnAfreshShows) {
    Show(QSize(1280, 800));
    QApplication::processEvents();
    ExpectFreshPictureOnEveryPath();
}

// Each zoom step from the opening view to the deepest, in windows where the step that needs the
// scroll bars needs both at once, or the bar across first, whose room the chart then needs down:
// each step lays the window out once and paints it once, and the window shows what the chart
// drawn afresh shows where the bars came.
TEST_P(WindowPictureTest, EachZoomStepLaysTheWindowOutOnceAndPaintsItOnce) {
    Show(QSize(1280, 800));
    QApplication::processEvents();
    CTembraView& view = Pane().View();
    const int opening = view.GetPageLayout().GetZoomIndex();
    const QPoint centre = Pane().viewport()->rect().center();
    // The chart's size at each step in, to size the windows by.
    std::vector<CSize> totals;
    while (view.GetPageLayout().IsZoomPossible(view.GetPageLayout().GetZoomIndex() + 1) &&
           view.GetPageLayout().GetZoomIndex() + 1 < CPageLayout::kZoomCount) {
        Zoom(true, Pane().viewport()->rect().center());
        totals.push_back(view.GetTotalDeviceSize());
    }
    while (view.GetPageLayout().GetZoomIndex() > opening) {
        Zoom(false, Pane().viewport()->rect().center());
    }
    ASSERT_FALSE(Pane().horizontalScrollBar()->isVisible() ||
                 Pane().verticalScrollBar()->isVisible());
    const auto wider = std::find_if(totals.begin(), totals.end(),
                                    [&](const CSize& total) { return total.cx > 1280; });
    ASSERT_NE(wider, totals.end());
    const int barHeight = Pane().horizontalScrollBar()->sizeHint().height();
    struct Case {
        const char* window;
        QSize client;
    };
    const Case cases[] = {
        {"both bars at once", QSize(1280, 800)},
        {"the bar across taking the room down",
         QSize(static_cast<int>(wider->cx) - 40, static_cast<int>(wider->cy) + barHeight / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        for (int i = 0; i < 3; ++i) {
            frame->resize(frame->size() + (c.client - Pane().viewport()->size()));
            QApplication::processEvents();
        }
        ASSERT_EQ(Pane().viewport()->size(), c.client);
        bool barsShown = false;
        while (view.GetPageLayout().IsZoomPossible(view.GetPageLayout().GetZoomIndex() + 1) &&
               view.GetPageLayout().GetZoomIndex() + 1 < CPageLayout::kZoomCount) {
            Zoom(true, Pane().viewport()->rect().center());
            if (!barsShown && !ScrollBarsShown().empty()) {
                barsShown = true;
                ExpectFreshPicture("where the scroll bars came");
            }
        }
        EXPECT_TRUE(barsShown);
        while (view.GetPageLayout().GetZoomIndex() > opening) {
            Zoom(false, centre);
        }
    }
}

// A whole chain dropped some weeks on and some rows down at the opening zoom, where its node
// marks overlap those of the chains on the rows about it: the drop repaints where the chain was
// and where it lies now, over the others drawn there again.
TEST_P(WindowPictureTest, AChainDroppedAmongOthersShowsWhatTheChartDrawnAfreshShows) {
    Show(QSize(1280, 800));
    QApplication::processEvents();
    ASSERT_TRUE(Pane().IsPictureKept());
    doc->GetState().GetOperation().SetMode(COperationState::kModeKoutei);
    doc->GetState().GetOperation().SetOperation(COperationState::kOpMove);
    doc->GetState().UnselectAll(FALSE);
    for (POSITION pos = doc->GetState().GetObjList().GetHeadPosition(); pos != nullptr;) {
        auto* process = dynamic_cast<CKoutei*>(doc->GetState().GetObjList().GetNext(pos));
        if (process != nullptr && process->GetStartRow() == m_targetRow &&
            process->IsRelationLine() == 0) {
            process->Select();
        }
    }
    for (POSITION pos = doc->GetState().GetObjList().GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        if (doc->GetState().GetObjList().GetNext(pos)->IsSelected() != 0) {
            doc->GetState().SelectAt(at);
        }
    }
    QApplication::processEvents();
    ASSERT_EQ(doc->GetState().GetSelCount(), kChain);
    ExpectFreshPicture("a chain selected");

    // Pressed in the middle of the process, and dropped three weeks on and four rows down: clear
    // of where it was, so that what it covered there is repainted only as where it was.
    const QPoint on =
        (Pixel(m_targetDay, m_targetRow) + Pixel(m_targetDay + kLength, m_targetRow)) / 2;
    const QPoint shift = Pixel(m_targetDay + 21, m_targetRow + 4) - Pixel(m_targetDay, m_targetRow);
    Send(QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, on + shift * 2, Qt::NoButton, Qt::LeftButton);
    QApplication::processEvents();
    Send(QEvent::MouseMove, on + shift, Qt::NoButton, Qt::LeftButton);
    QApplication::processEvents();
    Send(QEvent::MouseButtonRelease, on + shift, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(doc->GetState().GetOperation().GetState(), 0);
    ASSERT_EQ(Target()->GetStartTime(), ChartDay(m_targetDay + 21)) << "the drop moved the chain";
    ASSERT_EQ(Target()->GetStartRow(), m_targetRow + 4) << "down by four rows";
    ExpectFreshPicture("a chain dropped among others");
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowPictureTest, testing::Values(100, 1000, 10000),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Processes";
                         });

// The chart of 100 processes on the screens of ScreensByRatio.json, side by side.
class WindowPictureOnScreensTest : public ChainChartWindowTest {
protected:
    WindowPictureOnScreensTest() : ChainChartWindowTest(100) {}
    // The screen of the ratio, or null.
    static QScreen* ScreenOf(qreal ratio) {
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen->devicePixelRatio() == ratio) {
                return screen;
            }
        }
        return nullptr;
    }
    // The window moved onto the screen, as a user drags it there, and shown at its ratio.
    void MoveTo(QScreen& screen) {
        frame->move(screen.geometry().topLeft() + QPoint(40, 40));
        test::WaitUntil([&] {
            return Pane().viewport()->devicePixelRatioF() == screen.devicePixelRatio() &&
                   Pane().BackingImage().devicePixelRatio() == screen.devicePixelRatio();
        });
        ASSERT_EQ(Pane().BackingImage().devicePixelRatio(), screen.devicePixelRatio())
            << "painted at the ratio of " << screen.name().toStdString();
    }
};

class WindowPictureRatioTest : public WindowPictureOnScreensTest,
                               public testing::WithParamInterface<qreal> {};

TEST_P(WindowPictureRatioTest, EveryPaintShowsWhatTheChartDrawnAfreshShows) {
    QScreen* screen = ScreenOf(GetParam());
    if (screen == nullptr) {
        GTEST_SKIP() << "runs on the screens of ScreensByRatio.json (view_tests_ratios)";
    }
    Show(QSize(1280, 800));
    MoveTo(*screen);
    ExpectFreshPictureOnEveryPath();
}

INSTANTIATE_TEST_SUITE_P(Ratios, WindowPictureRatioTest, testing::Values(1.25, 1.5, 1.75, 2.0),
                         [](const testing::TestParamInfo<qreal>& info) {
                             return "Percent" + std::to_string(std::lround(info.param * 100));
                         });

// A window moved from a screen of 100 % to one of 200 % and back: the picture it kept of the
// chart on one serves nothing on the other.
TEST_F(WindowPictureOnScreensTest, AWindowMovedBetweenRatiosShowsWhatTheChartDrawnAfreshShows) {
    QScreen* single = ScreenOf(1.0);
    QScreen* twice = ScreenOf(2.0);
    if (single == nullptr || twice == nullptr) {
        GTEST_SKIP() << "runs on the screens of ScreensByRatio.json (view_tests_ratios)";
    }
    Show(QSize(1280, 800));
    MoveTo(*single);
    ExpectFreshPicture("on the screen of 100 %");
    for (QScreen* screen : {twice, single, twice}) {
        MoveTo(*screen);
        ExpectFreshPicture("moved onto " + screen->name().toStdString());
    }
}

} // namespace
} // namespace tembra
