// A plain move of the mouse over a chart window of 1,000 and of 10,000 processes (each with a term)
// on as many rows of a year, the window's client area 1920 x 1080 pixels, the cross-hair on, so
// that the figures show how the cost grows with the chart: Qt's move event
// into the window, the view's dispatcher (guide, zone, cross-hair erased and drawn again, the
// chart position and the status bar's date), the cursor for the place and the hyperlink tip.
//
// BM_PlainMoveDrawingProcesses: the draw operation of processes (the cross-hair moves; no edit
// function is plugged in). BM_PlainMoveEditingTerms: the edit operation of terms, where the tip
// looks for a term under the pointer. Goal for each: under 0.5 ms at 10,000.
#include "document/TembraDoc.h"
#include "model/ConfigBase.h"
#include "model/Koutei.h"
#include "model/Yogo.h"
#include "platform/Paths.h"
#include "platform/Sjis.h"
#include "platform/qt/QtDC.h"
#include "support/BenchChartWindow.h"
#include "support/BenchFolders.h"
#include "support/BenchQtMain.h"
#include "support/BenchViewApplication.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"
#include "view/ViewApplication.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace {

using namespace tembra;
namespace fs = std::filesystem;

// The chart in memory, its window shown and scrolled to the middle of the page.
class MouseChart {
public:
    explicit MouseChart(int processes)
        : m_folders([] { return std::unique_ptr<CDC>(CQtDC::ForScreen()); }) {
        m_folders.Config().SetSystemWord(CConfigBase::kSysCrossCursor, 1);
        InstallFontSubstitutions();

        m_doc.OnNewDocument();
        CSyokiSet& set = m_doc.GetState().GetSyokiSet();
        set.SetStartDate(CTime(2010, 1, 1));
        set.SetEndDate(CTime(2010, 12, 31));
        set.SetFirstRow(processes / 2 - 50);
        set.SetLastRow(processes / 2 + 49);
        set.CalcDateThinning();
        for (int i = 0; i < processes; ++i) {
            CChartPos pos;
            const int day = (i * 37) % 330;
            pos.SetStartDate(set.GetStartDate() + CTimeSpan(day, 0, 0, 0));
            pos.SetEndDate(set.GetStartDate() + CTimeSpan(day + 3 + i % 30, 0, 0, 0));
            pos.SetStartRow(static_cast<WORD>((i * 7919) % processes));
            pos.SetEndRow(pos.GetStartRow());
            std::unique_ptr<CKoutei> process = m_doc.GetState().CreateKoutei(&pos);
            auto term = std::make_unique<CYogo>();
            term->SetText(Sjis::FromUtf8("基礎工事"));
            term->SetHyperlink("https://example.org/");
            process->AddYogo(term, TRUE);
            m_doc.GetState().AddObj(process.release(), FALSE);
        }
        m_frame = std::make_unique<CTembraFrame>(m_doc, m_app);
        bench::ShowAtClientSize(*m_frame, QSize(1920, 1080));
        CTembraViewWnd& pane = Pane();
        pane.horizontalScrollBar()->setValue(pane.horizontalScrollBar()->maximum() / 2);
        pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum() / 2);
        QApplication::processEvents();
    }
    ~MouseChart() {
        m_frame.reset();
        m_doc.OnCloseDocument();
    }

    CTembraDoc& Doc() { return m_doc; }
    CTembraViewWnd& Pane() { return *m_frame->Pane(0, 0); }

private:
    bench::BenchFolders m_folders;
    bench::BenchViewApplication m_app;
    CTembraDoc m_doc;
    std::unique_ptr<CTembraFrame> m_frame;
};

// Made at its first use, gone before the application object (its window needs it).
std::map<int, std::unique_ptr<MouseChart>>& Charts() {
    static std::map<int, std::unique_ptr<MouseChart>> charts;
    return charts;
}

MouseChart& Chart(int processes) {
    std::unique_ptr<MouseChart>& chart = Charts()[processes];
    if (!chart) {
        chart = std::make_unique<MouseChart>(processes);
    }
    return *chart;
}

// Moves between two points of the chart area, each a full trip through the window.
void RunMoves(benchmark::State& state, LONG mode, LONG operation) {
    MouseChart& chart = Chart(static_cast<int>(state.range(0)));
    chart.Doc().GetState().GetOperation().SetMode(mode);
    chart.Doc().GetState().GetOperation().SetOperation(operation);
    QWidget* port = chart.Pane().viewport();
    const QPoint points[2] = {QPoint(900, 500), QPoint(1300, 700)};
    int i = 0;
    for (auto _ : state) {
        const QPoint at = points[i++ & 1];
        QMouseEvent move(QEvent::MouseMove, at, port->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(port, &move);
    }
    state.counters["objects"] = chart.Doc().GetState().GetObjCount();
    state.counters["cross"] = chart.Pane().View().IsCrossShown() ? 1 : 0;
}

void BM_PlainMoveDrawingProcesses(benchmark::State& state) {
    RunMoves(state, COperationState::kModeKoutei, COperationState::kOpDraw);
}
BENCHMARK(BM_PlainMoveDrawingProcesses)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PlainMoveEditingTerms(benchmark::State& state) {
    RunMoves(state, COperationState::kModeYogo, COperationState::kOpEdit);
}
BENCHMARK(BM_PlainMoveEditingTerms)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunQtBenchmarks<QApplication>(argc, argv, [] { Charts().clear(); });
}
