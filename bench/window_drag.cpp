// Drags of a chain of processes in a chart window, as the user makes them: Qt's mouse events into
// the viewport of a window whose client area is 1920 x 1080 pixels, over the chain chart of 1,000
// and of 10,000 processes at the zoom it opens with (bench/support/BenchChainChart.h). The hundred
// processes of a chain are selected and dragged along their row.
// - WindowDragStep/<n>/<touching>: one step of the drag (the pointer three weeks on, over twelve
//   places in turn):
//   the feedback erased, the drop worked out on the copies, the feedback drawn again and shown
//   by the paint Qt then delivers. touching 0
//   drags a free chain, 1 the chain others hang on (each step pushes what hangs on it), 2 the
//   chain on which a second chain of a hundred joined node to node hangs (the chart of
//   BenchChainChart::Hanging::Chain; each step pushes all of the second chain).
// - WindowDrop/<n>/<touching>: the release that drops the chain where the last step showed it,
//   and the repaint Qt then delivers. The press and the steps before it are not timed; the next
//   run drags the chain back.
// Goals: a step under 8 ms and a drop with its repaint under 16 ms at 10,000, and at most 12
// times the figure of 1,000.
#include "document/TembraDoc.h"
#include "model/ConfigBase.h"
#include "model/Koutei.h"
#include "platform/qt/QtDC.h"
#include "support/BenchChainChart.h"
#include "support/BenchChainWindow.h"
#include "support/BenchChartWindow.h"
#include "support/BenchFolders.h"
#include "support/BenchQtMain.h"
#include "support/BenchViewApplication.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"
#include "view/core/TembraView.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace tembra;
using bench::BenchChainChart;

using bench::BenchChainWindow;
using ChainWindow = BenchChainWindow;

// The middle of a process in the window.
QPoint Middle(ChainWindow& window, const CKoutei& process) {
    return (window.Pixel(process.GetStartTime(), process.GetStartRow()) +
            window.Pixel(process.GetEndTime(), process.GetEndRow())) /
           2;
}

// The chain selected alone in the move operation; returns where a press takes it: the middle of
// its first process in the window clear of the window's edges, and the process.
QPoint SelectChain(ChainWindow& window, bool touching, const CKoutei** grabbed) {
    CTembraDoc& doc = window.Doc();
    BenchChainChart::Select(doc, window.Chain(touching));
    doc.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
    doc.GetState().GetOperation().SetOperation(COperationState::kOpMove);
    QApplication::processEvents();
    const QSize port = window.Pane().viewport()->size();
    for (const CObSeqNumber& number : window.Chain(touching)) {
        const CKoutei* process = doc.GetState().FindSelKouteiByNumber(number, 0);
        const QPoint at = Middle(window, *process);
        // Clear of the window's edges, where a drag scrolls.
        if (at.x() > 300 && at.x() < port.width() - 300 && at.y() > 100 &&
            at.y() < port.height() - 100) {
            *grabbed = process;
            return at;
        }
    }
    *grabbed = nullptr;
    return QPoint();
}

// The window of the chart a benchmark's arguments name: processes, and what it drags.
ChainWindow& Window(const benchmark::State& state) {
    const auto hanging =
        state.range(1) == 2 ? BenchChainChart::Hanging::Chain : BenchChainChart::Hanging::Processes;
    return BenchChainWindow::Of(static_cast<int>(state.range(0)), hanging);
}

// The pointer that many days from where it was pressed on process, on its row.
QPoint DaysOn(ChainWindow& window, const CKoutei& process, const QPoint& press, int days) {
    const QPoint from = window.Pixel(process.GetStartTime(), process.GetStartRow());
    const QPoint to =
        window.Pixel(process.GetStartTime() + CTimeSpan(days, 0, 0, 0), process.GetStartRow());
    return press + QPoint(to.x() - from.x(), 0);
}

// One step and one drop, out of line so that a profiler can count what each takes
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*DragStepOnce*').
// After each, the window paints what it was asked to paint at once, as the window system would
// ask it before the next move (Qt itself waits for its next frame).
[[gnu::noinline]] void DragStepOnce(ChainWindow& window, const QPoint& to) {
    window.Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    window.Pane().UpdateWindow();
    QApplication::processEvents();
}

[[gnu::noinline]] void DropOnce(ChainWindow& window, const QPoint& at) {
    window.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    window.Pane().UpdateWindow();
    QApplication::processEvents();
}

void WindowDragStep(benchmark::State& state) {
    ChainWindow& window = Window(state);
    const bool touching = state.range(1) != 0;
    const CKoutei* grabbed = nullptr;
    const QPoint press = SelectChain(window, touching, &grabbed);
    if (grabbed == nullptr) {
        state.SkipWithError("no process of the chain in the window");
        return;
    }
    // The pointer goes on three weeks at each step, and from the last place back to the first:
    // a step seldom comes back to where a step just was.
    constexpr int kPlaces = 12;
    std::vector<QPoint> steps;
    for (int k = 1; k <= kPlaces; ++k) {
        steps.push_back(DaysOn(window, *grabbed, press, 21 * k));
    }
    window.Send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    window.Send(QEvent::MouseMove, steps.back(), Qt::NoButton, Qt::LeftButton);
    QApplication::processEvents();
    // Once over the places untimed: what the drag builds at its first steps is built.
    for (const QPoint& at : steps) {
        DragStepOnce(window, at);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        DragStepOnce(window, steps[i++ % steps.size()]);
    }
    state.counters["dragging"] = window.Doc().GetState().GetOperation().GetState() == 2 ? 1 : 0;
    state.counters["selected"] = window.Doc().GetState().GetSelCount();
    // Given up: the chart as it was.
    window.Send(QEvent::MouseButtonRelease, steps[0], Qt::RightButton, Qt::NoButton);
    QApplication::processEvents();
}
BENCHMARK(WindowDragStep)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({1000, 2})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Unit(benchmark::kMillisecond);

// Where the process of that number starts now.
CTime StartOf(const CTembraDoc& doc, const CObSeqNumber& number) {
    const CKoutei* process = doc.GetState().FindKouteiByNumber(number, 0);
    if (process == nullptr) {
        process = doc.GetState().FindSelKouteiByNumber(number, 0);
    }
    return process != nullptr ? process->GetStartTime() : CTime();
}

void WindowDrop(benchmark::State& state) {
    ChainWindow& window = Window(state);
    CTembraDoc& doc = window.Doc();
    const bool touching = state.range(1) != 0;
    const CObSeqNumber head = window.Chain(touching).front();
    int days = 45;
    for (auto _ : state) {
        state.PauseTiming();
        const CKoutei* grabbed = nullptr;
        const QPoint press = SelectChain(window, touching, &grabbed);
        if (grabbed == nullptr) {
            state.SkipWithError("no process of the chain in the window");
            break;
        }
        const QPoint target = DaysOn(window, *grabbed, press, days);
        const CTime before = StartOf(doc, head);
        // The first move hands the press over to the drag, which puts the pointer back where it
        // was pressed; the second is its step.
        window.Send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        window.Send(QEvent::MouseMove, DaysOn(window, *grabbed, press, 2 * days), Qt::NoButton,
                    Qt::LeftButton);
        QApplication::processEvents();
        window.Send(QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
        state.ResumeTiming();
        DropOnce(window, target);
        state.PauseTiming();
        if (StartOf(doc, head) == before) {
            state.SkipWithError("the drop did not move the chain");
            break;
        }
        doc.GetState().GetUndoHistory().Forget();
        days = -days;
        state.ResumeTiming();
    }
}
BENCHMARK(WindowDrop)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({1000, 2})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunQtBenchmarks<QApplication>(argc, argv,
                                                [] { bench::BenchChainWindow::CloseAll(); });
}
