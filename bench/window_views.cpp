// What a user does next in a chart window after it opens, each timed to the end of the paint it
// causes: a real frame whose client area is 1920 x 1080 pixels (the offscreen platform at its own
// resolution) on the chain chart of 1,000 and of 10,000 processes whose first chain carries a
// second chain joined node to node (bench/support/BenchChainChart.h, Hanging::Chain).
//
// - WindowZoomNotch/<n>/<in>: one turn of the wheel by a notch with Ctrl held, at the middle of
//   the window: in 1 from the opening zoom one step in, in 0 from there back out.
// - WindowZoomStep/<n>/<k>: the k-th notch in from the opening zoom, at the middle of the window,
//   for every k up to the deepest zoom the chart allows (the notches before it are not timed).
// - WindowWholeChange/<n>: a change of the whole chart (the reference layer shown, and hidden
//   again at the next run), as the change notice brings it: every kept picture of the window is
//   dropped and the window painted.
// - WindowScrollHalf/<n>: a scroll bar moved by half a window at the deepest zoom: along a row of
//   places and back along the next, over the whole chart (some windows of it), so that the
//   places visited are several times what the window shows.
// Goals: each under 100 ms at 10,000 and at most 12 times the figure of 1,000.
#include "document/ChartLayers.h"
#include "document/TembraDoc.h"
#include "document/state/ChartNotifier.h"
#include "model/LayerSet.h"
#include "platform/qt/QtDC.h"
#include "render/PageLayout.h"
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
#include <QScrollBar>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

namespace {

using namespace tembra;
using bench::BenchChainChart;
using bench::BenchChainWindow;

BenchChainWindow& Window(const benchmark::State& state) {
    return BenchChainWindow::Of(static_cast<int>(state.range(0)), BenchChainChart::Hanging::Chain);
}

// Everything asked to be painted is painted, as the window system asks before the next input.
void Settle(BenchChainWindow& window) {
    QApplication::processEvents();
    window.Pane().UpdateWindow();
}

// One notch of the wheel with Ctrl held at the middle of the window, and the paint it causes.
[[gnu::noinline]] void NotchOnce(BenchChainWindow& window, bool in) {
    QWidget* port = window.Pane().viewport();
    const QPoint at = port->rect().center();
    QWheelEvent wheel(at, port->mapToGlobal(at), QPoint(), QPoint(0, in ? 120 : -120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(port, &wheel);
    Settle(window);
}

int ZoomIndex(BenchChainWindow& window) {
    return window.View().GetPageLayout().GetZoomIndex();
}

// The zoom the window opened at, noted the first time it is asked.
int OpeningZoom(BenchChainWindow& window) {
    static std::map<const BenchChainWindow*, int> opening;
    const auto found = opening.find(&window);
    if (found != opening.end()) {
        return found->second;
    }
    return opening[&window] = ZoomIndex(window);
}

// Back at the opening zoom by notches out at the middle, as the user would come back.
void BackToOpening(BenchChainWindow& window) {
    const int opening = OpeningZoom(window);
    while (ZoomIndex(window) > opening) {
        NotchOnce(window, false);
    }
}

void Report(benchmark::State& state, BenchChainWindow& window) {
    state.counters["objects"] = window.Doc().GetState().GetObjCount();
    state.counters["zoom"] = window.View().GetPageLayout().GetZoomIndex();
}

void WindowZoomNotch(benchmark::State& state) {
    BenchChainWindow& window = Window(state);
    const bool in = state.range(1) != 0;
    OpeningZoom(window);
    BackToOpening(window);
    Settle(window);
    for (auto _ : state) {
        if (!in) {
            state.PauseTiming();
            NotchOnce(window, true);
            state.ResumeTiming();
        }
        NotchOnce(window, in);
        state.PauseTiming();
        if (in) {
            NotchOnce(window, false);
        }
        state.ResumeTiming();
    }
    Report(state, window);
}
BENCHMARK(WindowZoomNotch)
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);

void WindowZoomStep(benchmark::State& state) {
    BenchChainWindow& window = Window(state);
    const int k = static_cast<int>(state.range(1));
    const int opening = OpeningZoom(window);
    BackToOpening(window);
    if (!window.View().GetPageLayout().IsZoomPossible(opening + k)) {
        state.SkipWithError("no such zoom step from the opening zoom");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        BackToOpening(window);
        for (int step = 1; step < k; ++step) {
            NotchOnce(window, true);
        }
        state.ResumeTiming();
        NotchOnce(window, true);
    }
    Report(state, window);
    BackToOpening(window);
}
BENCHMARK(WindowZoomStep)
    ->ArgsProduct({{1000, 10000}, {1, 2, 3, 4, 5, 6, 7}})
    ->Unit(benchmark::kMillisecond);

void WindowWholeChange(benchmark::State& state) {
    BenchChainWindow& window = Window(state);
    BackToOpening(window);
    Settle(window);
    CTembraDoc& doc = window.Doc();
    CChartNotifier& notifier = doc.GetState().GetNotifier();
    bool shown = false;
    for (auto _ : state) {
        shown = !shown;
        notifier.Tell(ChartChange::Layers, [&] {
            doc.GetChartLayers().SetLayerVisible(0,
                                                 shown ? CLayerSet::kReference : CLayerSet::kShown);
            notifier.Tell(ChartChange::Whole);
        });
        Settle(window);
    }
    if (shown) {
        notifier.Tell(ChartChange::Layers, [&] {
            doc.GetChartLayers().SetLayerVisible(0, CLayerSet::kShown);
            notifier.Tell(ChartChange::Whole);
        });
        Settle(window);
    }
    Report(state, window);
}
BENCHMARK(WindowWholeChange)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void WindowScrollHalf(benchmark::State& state) {
    BenchChainWindow& window = Window(state);
    BackToOpening(window);
    for (int index = ZoomIndex(window) + 1;
         window.View().GetPageLayout().IsZoomPossible(index) && index < CPageLayout::kZoomCount;
         ++index) {
        NotchOnce(window, true);
    }
    QScrollBar& across = *window.Pane().horizontalScrollBar();
    QScrollBar& down = *window.Pane().verticalScrollBar();
    const QSize port = window.Pane().viewport()->size();
    const int halfWidth = port.width() / 2;
    const int halfHeight = port.height() / 2;
    if (across.maximum() < 2 * halfWidth || down.maximum() < halfHeight) {
        state.SkipWithError("the chart is not large enough to scroll over");
        return;
    }
    across.setValue(0);
    down.setValue(0);
    Settle(window);
    // Along a row of places by half a window at a time, half a window down at the row's end,
    // and back along the next: over the whole chart, row after row, from the top again at the
    // bottom.
    int step = halfWidth;
    for (auto _ : state) {
        if (across.value() + step > across.maximum() || across.value() + step < 0) {
            step = -step;
            down.setValue(down.value() + halfHeight > down.maximum() ? 0
                                                                     : down.value() + halfHeight);
        } else {
            across.setValue(across.value() + step);
        }
        Settle(window);
    }
    state.counters["chart_windows"] = static_cast<double>(across.maximum() + port.width()) *
                                      (down.maximum() + port.height()) /
                                      (static_cast<double>(port.width()) * port.height());
    Report(state, window);
    across.setValue(0);
    down.setValue(0);
    BackToOpening(window);
}
BENCHMARK(WindowScrollHalf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunQtBenchmarks<QApplication>(argc, argv,
                                                [] { bench::BenchChainWindow::CloseAll(); });
}
