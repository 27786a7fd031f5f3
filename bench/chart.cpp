// The whole chart page of a large schedule drawn as the chart view draws it, on the screen
// device (CQtDC over a QImage at 96 dpi, 100 %): the generated schedule of one year on an A1
// page (support/BenchGeneratedChart.h) holding n processes (the argument: 1,000 or 10,000) on as
// many rows.
//
// BM_FullPage redraws the whole page, all rows shown, into an image of the paper: every object
// is drawn. BM_VisibleArea redraws what a window of 1,920 x 1,080 pixels shows of the page
// showing 100 of the rows (rows of readable height, from the middle of the chart), scrolled to
// the page's middle (goal: under 8 ms at 10,000 processes): every painter walks only the dates,
// rows and objects of its clip box, and the objects' bounds are worked out once, not per
// redraw.
#include "../tests/support/ChartPage.h"
#include "document/TembraDoc.h"
#include "model/ConfigBase.h"
#include "platform/qt/QtDC.h"
#include "render/KouteiLabels.h"
#include "render/PageLayout.h"
#include "support/BenchGeneratedChart.h"
#include "support/BenchQtMain.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

using namespace tembra;

constexpr int kScreenDpi = 96;
// The rows a page shows in the visible-area redraw.
constexpr int kShownRows = 100;
constexpr int kWindowWidth = 1920;
constexpr int kWindowHeight = 1080;

// The application's settings at their built-in defaults, for the life of the program.
CConfigBase& AppDefaults() {
    static CConfigBase config = [] {
        CConfigBase c;
        c.Read(FALSE);
        return c;
    }();
    return config;
}

class GeneratedChart : public IPageLayoutView {
public:
    // n processes on n rows; the page shows the rows first..last (all: -1).
    GeneratedChart(int processes, int first, int last) {
        SetAppConfig(&AppDefaults());
        bench::GeneratedSchedule::Fill(doc, processes, -1, first, last);
        layout.Init(this);
    }

    IPageLayoutDocument* GetLayoutDocument() const override {
        return DocumentSeam<IPageLayoutDocument>(&doc);
    }

    mutable CTembraDoc doc;
    CPageLayout layout;
};

CQtDC::Options Screen(const QRect& update = QRect()) {
    CQtDC::Options options;
    options.dpiX = kScreenDpi;
    options.dpiY = kScreenDpi;
    options.updateRect = update;
    return options;
}

void BM_FullPage(benchmark::State& state) {
    GeneratedChart chart(static_cast<int>(state.range(0)), -1, -1);
    const CSize paper = chart.doc.GetState().GetSyokiSet().GetPageSetting().GetPaperSize();
    QImage image(paper.cx * kScreenDpi / 254, paper.cy * kScreenDpi / 254, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        CQtDC dc(&image, Screen());
        dc.SetMapMode(MM_LOMETRIC);
        benchmark::DoNotOptimize(test::DrawChartPage(chart.doc.GetState(), chart.layout, dc));
    }
}

void BM_VisibleArea(benchmark::State& state) {
    const int first = static_cast<int>(state.range(0)) / 2 - kShownRows / 2;
    GeneratedChart chart(static_cast<int>(state.range(0)), first, first + kShownRows - 1);
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    // The window scrolled to the middle of the chart.
    const CRect chartRect = chart.layout.GetChartRect();
    CPoint middle((chartRect.left + chartRect.right) / 2, (chartRect.top + chartRect.bottom) / 2);
    test::ChartPageCount count;
    for (auto _ : state) {
        image.fill(Qt::white);
        CQtDC dc(&image, Screen());
        dc.SetMapMode(MM_LOMETRIC);
        CPoint corner = middle;
        dc.LPtoDP(&corner);
        dc.SetViewportOrg(kWindowWidth / 2 - corner.x, kWindowHeight / 2 - corner.y);
        count = test::DrawChartPage(chart.doc.GetState(), chart.layout, dc);
    }
    state.counters["objects_drawn"] = count.drawn;
    state.counters["objects_passed_over"] = count.passedOver;
}

BENCHMARK(BM_FullPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VisibleArea)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunQtBenchmarks<QGuiApplication>(argc, argv);
}
