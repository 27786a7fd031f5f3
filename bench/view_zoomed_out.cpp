// The chart window of the generated schedule (support/BenchGeneratedChart.h) of n processes
// (1,000 or 10,000) on 1,000 rows of a year on an A1 page, zoomed out so that the whole page fits
// the window's client area of 1920 x 1080 pixels: every object of the chart is on the screen, a
// row about a pixel high, the labels far below a readable size.
//
// BM_ZoomedOutRepaint: the whole client area invalidated and painted at once through the view.
// Goal: under 16 ms at 10,000, in wall time: a frame is missed by the time the user waits, not by
// the CPU time the paint used, so the benchmarks measure (and report) real time.
// BM_ZoomedOutDrop: a process picked, dragged a week to the right and dropped (press, two moves,
// release), then the repaint that follows the drop; the next run drags it back. Goal: under
// 16 ms at 10,000.
#include "document/TembraDoc.h"
#include "model/ConfigBase.h"
#include "model/Koutei.h"
#include "model/OperationState.h"
#include "platform/qt/QtDC.h"
#include "render/KouteiLabels.h"
#include "support/BenchChartWindow.h"
#include "support/BenchFolders.h"
#include "support/BenchGeneratedChart.h"
#include "support/BenchQtMain.h"
#include "support/BenchViewApplication.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"
#include "view/core/TembraView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using namespace tembra;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kRows = 1000;

class ZoomedOutChart {
public:
    explicit ZoomedOutChart(int processes)
        : m_folders([] { return std::unique_ptr<CDC>(CQtDC::ForScreen()); }) {
        InstallFontSubstitutions();
        m_doc.OnNewDocument();
        bench::GeneratedSchedule::Fill(m_doc, processes, kRows);
        m_frame = std::make_unique<CTembraFrame>(m_doc, m_app);
        bench::ShowAtClientSize(*m_frame, QSize(kWidth, kHeight));
        QApplication::processEvents();
        FitPage();
    }
    ~ZoomedOutChart() {
        m_frame.reset();
        m_doc.OnCloseDocument();
    }

    CTembraDoc& Doc() { return m_doc; }
    CTembraViewWnd& Pane() { return *m_frame->Pane(0, 0); }
    CTembraView& View() { return Pane().View(); }

    // The client pixel of a date and row.
    QPoint Pixel(const CTime& date, int row) { return bench::ClientPixel(View(), date, row); }
    void Send(QEvent::Type type, const QPoint& at, Qt::MouseButton button,
              Qt::MouseButtons buttons) {
        bench::SendMouse(Pane(), type, at, button, buttons);
    }
    // The process the drop benchmark drags, once it has added it.
    CDataHeader* Dragged() const { return m_dragged; }
    void SetDragged(CDataHeader* process) { m_dragged = process; }

private:
    // The zoom at which the page's whole width and height fit the client area, as a zoom to the
    // page's area sets it.
    void FitPage() {
        CPageLayout& layout = View().GetLayout();
        const CSize total = View().GetTotalDeviceSize();
        const double percent = layout.GetZoom() * std::min(static_cast<double>(kWidth) / total.cx,
                                                           static_cast<double>(kHeight) / total.cy);
        layout.SetZoomPercent(static_cast<int>(percent));
        View().Refresh();
        QApplication::processEvents();
    }

    bench::BenchFolders m_folders;
    bench::BenchViewApplication m_app;
    CTembraDoc m_doc;
    std::unique_ptr<CTembraFrame> m_frame;
    CDataHeader* m_dragged = nullptr;
};

std::map<int, std::unique_ptr<ZoomedOutChart>>& Charts() {
    static std::map<int, std::unique_ptr<ZoomedOutChart>> charts;
    return charts;
}

ZoomedOutChart& Chart(int processes) {
    std::unique_ptr<ZoomedOutChart>& chart = Charts()[processes];
    if (!chart) {
        chart = std::make_unique<ZoomedOutChart>(processes);
    }
    return *chart;
}

void BM_ZoomedOutRepaint(benchmark::State& state) {
    ZoomedOutChart& chart = Chart(static_cast<int>(state.range(0)));
    CTembraViewWnd& pane = chart.Pane();
    for (auto _ : state) {
        pane.InvalidateRect(nullptr, true);
        pane.viewport()->repaint();
    }
    state.counters["objects"] = chart.Doc().GetState().GetObjCount();
    state.counters["zoom"] = chart.View().GetPageLayout().GetZoom();
    state.counters["page_width"] = chart.View().GetTotalDeviceSize().cx;
    state.counters["page_height"] = chart.View().GetTotalDeviceSize().cy;
}
BENCHMARK(BM_ZoomedOutRepaint)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ZoomedOutDrop(benchmark::State& state) {
    ZoomedOutChart& chart = Chart(static_cast<int>(state.range(0)));
    CTembraDoc& doc = chart.Doc();
    doc.GetState().UnselectAll(FALSE);
    // The dragged process lies in the last days of the year, where the generated ones have
    // ended, on a row in the middle: zoomed out, a pixel of a dense chart holds several
    // processes and a press there may take another one.
    if (doc.GetState().GetSelCount() == 0 && chart.Dragged() == nullptr) {
        CChartPos pos;
        pos.SetStartDate(bench::GeneratedSchedule::Day(bench::GeneratedSchedule::kDays - 6));
        pos.SetEndDate(bench::GeneratedSchedule::Day(bench::GeneratedSchedule::kDays - 2));
        const WORD row = static_cast<WORD>(kRows / 2);
        pos.SetStartRow(row);
        pos.SetEndRow(row);
        std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(&pos);
        chart.SetDragged(process.get());
        doc.GetState().AddObj(process.release(), FALSE);
    }
    for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
        const POSITION at = pos;
        if (doc.GetState().GetNextObj(pos) == chart.Dragged()) {
            static_cast<CKoutei*>(chart.Dragged())->Select();
            doc.GetState().SelectAt(at);
            break;
        }
    }
    doc.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
    doc.GetState().GetOperation().SetOperation(COperationState::kOpMove);
    QApplication::processEvents();
    // The selected process (a drop puts a copy in its place), taken at the middle of its line
    // and dragged three days to the left, and back in the next run.
    const auto selected = [&doc] { return static_cast<CKoutei*>(doc.GetState().GetFirstSel()); };
    if (selected() == nullptr || selected()->GetType() != kTypeKoutei) {
        state.SkipWithError("no process to drag");
        return;
    }
    const CTime start = selected()->GetStartTime();
    const QPoint days = chart.Pixel(start - CTimeSpan(3, 0, 0, 0), 0) - chart.Pixel(start, 0);
    int moved = 0;
    int i = 0;
    for (auto _ : state) {
        const CKoutei& process = *selected();
        const QPoint at = (chart.Pixel(process.GetStartTime(), process.GetStartRow()) +
                           chart.Pixel(process.GetEndTime(), process.GetEndRow())) /
                          2;
        const QPoint to = at + (i++ % 2 == 0 ? days : -days);
        chart.Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        chart.Send(QEvent::MouseMove, at + QPoint(3, 0), Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
        chart.Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        chart.Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
        moved += selected() != nullptr && selected()->GetStartTime() != start ? 1 : 0;
    }
    // Each drop moved the process: every other run leaves it three days on.
    state.counters["moved"] = benchmark::Counter(moved, benchmark::Counter::kAvgIterations);
    chart.SetDragged(selected());
    doc.GetState().UnselectAll(FALSE);
    doc.GetState().GetOperation().SetOperation(COperationState::kOpEdit);
    QApplication::processEvents();
}
BENCHMARK(BM_ZoomedOutDrop)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunQtBenchmarks<QApplication>(argc, argv, [] { Charts().clear(); });
}
