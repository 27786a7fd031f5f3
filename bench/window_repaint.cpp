// The whole chart window painted at the zoom it opens in, as a user meets it: a window whose
// client area is 1920 x 1080 pixels (the offscreen platform at its own resolution) on the chain
// chart (support/BenchChainChart.h) of 1,000 and of 10,000 processes with their relation lines
// and terms, every object in the window. Each repaint is timed to the end of the paint.
//
// BM_WindowRepaint: the whole client area shown again with nothing in the chart changed (a
// scroll back, the window raised or exposed): the window paints all of it. Goal: a frame (16 ms)
// at 10,000.
// BM_WindowRepaintAnew: the whole client area invalidated as after a change of the whole chart
// (InvalidateRect of everything): the chart drawn afresh, which the first case avoids.
#include "document/TembraDoc.h"
#include "platform/qt/QtDC.h"
#include "support/BenchChainWindow.h"
#include "support/BenchChartWindow.h"
#include "support/BenchFolders.h"
#include "support/BenchQtMain.h"
#include "support/BenchViewApplication.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using namespace tembra;

using ChainWindow = bench::BenchChainWindow;

ChainWindow& Window(int processes) {
    return bench::BenchChainWindow::Of(processes);
}

void Report(benchmark::State& state, ChainWindow& window) {
    CTembraViewWnd& pane = window.Pane();
    state.counters["objects"] = window.Doc().GetState().GetObjCount();
    // 1 when the whole page lies in the window (nothing to scroll to).
    state.counters["page_in_window"] =
        pane.horizontalScrollBar()->maximum() == 0 && pane.verticalScrollBar()->maximum() == 0;
    state.counters["client_width"] = pane.viewport()->width();
    state.counters["client_height"] = pane.viewport()->height();
}

void BM_WindowRepaint(benchmark::State& state) {
    ChainWindow& window = Window(static_cast<int>(state.range(0)));
    CTembraViewWnd& pane = window.Pane();
    pane.viewport()->repaint();
    for (auto _ : state) {
        pane.InvalidateScrolled();
        pane.viewport()->repaint();
    }
    Report(state, window);
}
BENCHMARK(BM_WindowRepaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WindowRepaintAnew(benchmark::State& state) {
    ChainWindow& window = Window(static_cast<int>(state.range(0)));
    CTembraViewWnd& pane = window.Pane();
    for (auto _ : state) {
        pane.InvalidateRect(nullptr, true);
        pane.viewport()->repaint();
    }
    Report(state, window);
}
BENCHMARK(BM_WindowRepaintAnew)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunQtBenchmarks<QApplication>(argc, argv,
                                                [] { bench::BenchChainWindow::CloseAll(); });
}
