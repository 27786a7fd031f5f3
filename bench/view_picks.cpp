// A click that picks, and a plain move of the mouse, in a chart window of 1,000 and of 10,000
// objects of one kind (10x apart, so that the figure shows how the cost grows with the chart),
// over a year on 100 rows, the window's client area 1920 x 1080 pixels. Each click is a press
// and a release in the edit operation of the kind's mode, on an object in the window: the pick
// in both lists and the selection it changes (a second click takes it back).
//
// BM_ProcessClickPick, BM_NodeClickPick, BM_TermClickPick: processes dressed as the chart
// benchmarks dress them (terms on every second, resources on every fifth), a click on the line,
// the start node and the first term of one in the window. BM_ShapeClickPick,
// BM_ItemCellClickPick: shapes (boxes, ellipses and lines), item cells (ten columns).
// BM_ProgressLineClickPick: progress lines, a click on one in the edit operation (the line found
// at the date, its edit dialog answered at once; the counter "dialogs" tells that each click
// found the line). BM_ResourceClickPick: the same processes in
// the resource mode, clicks on two processes with resources in turn (each click a pick of the
// processes on the rows near the point, which the window keeps by their rows).
// BM_ResourceChartClickPick: the processes with two resource charts over them (loading charts on
// rows 60 to 79 and 80 to 99), a click on the lower chart (a pick, then a deselection). The counter
// "taken" tells what the first click selected. BM_Hover*: a plain move between two points of the
// window in the edit operation of a mode over a chart of its objects (progress lines, resource
// charts for theirs): the dispatcher, the cursor for the place and the tips. Goal for each: under
// 16 ms at 10,000, growing no faster than the chart.
#include "chart/Chart.h"
#include "chart/ChartDocument.h"
#include "document/ChartShapes.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/parts/ChartProgressLines.h"
#include "model/KoumokuData.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "model/Shigen.h"
#include "model/Shincyoku.h"
#include "platform/Ui.h"
#include "platform/qt/QtDC.h"
#include "render/KouteiLabels.h"
#include "render/PageLayout.h"
#include "support/BenchChartWindow.h"
#include "support/BenchFolders.h"
#include "support/BenchProcesses.h"
#include "support/BenchQtMain.h"
#include "support/BenchShapes.h"
#include "support/BenchViewApplication.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"
#include "view/core/TembraView.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace tembra;

constexpr int kRows = 100;
constexpr int kColumns = 10;

constexpr int kResourceNames = 2;

enum class Kind { Processes, ProgressLines, Shapes, ItemCells, ResourceCharts };

class PickChart {
public:
    PickChart(Kind kind, int count)
        : m_folders([] { return std::unique_ptr<CDC>(CQtDC::ForScreen()); }) {
        InstallFontSubstitutions();
        m_doc.OnNewDocument();
        CSyokiSet& set = m_doc.GetState().GetSyokiSet();
        set.SetStartDate(CTime(2010, 1, 1));
        set.SetEndDate(CTime(2010, 12, 31));
        set.SetFirstRow(0);
        set.SetLastRow(kRows - 1);
        set.CalcDateThinning();
        switch (kind) {
        case Kind::Processes:
            AddProcesses(count);
            break;
        case Kind::ProgressLines:
            AddProgressLines(count);
            break;
        case Kind::Shapes:
            AddShapes(count);
            break;
        case Kind::ItemCells:
            AddItemCells(count);
            break;
        case Kind::ResourceCharts:
            AddProcesses(count);
            break;
        }
        m_frame = std::make_unique<CTembraFrame>(m_doc, m_app);
        bench::ShowAtClientSize(*m_frame, QSize(1920, 1080));
        if (kind == Kind::ResourceCharts) {
            AddResourceCharts();
        }
        QApplication::processEvents();
    }
    ~PickChart() {
        m_frame.reset();
        m_doc.OnCloseDocument();
    }

    CTembraDoc& Doc() { return m_doc; }
    CTembraViewWnd& Pane() { return *m_frame->Pane(0, 0); }
    CTembraView& View() { return Pane().View(); }
    const CPageLayout& Layout() { return View().GetPageLayout(); }

    // The client pixel of a logical point, and of a date and row.
    QPoint Pixel(CPoint p) {
        std::unique_ptr<CDC> dc = View().Host().GetClientDC();
        View().OnPrepareDC(dc.get());
        dc->LPtoDP(&p);
        return QPoint(p.x, p.y);
    }
    QPoint Pixel(const CTime& date, int row) { return Pixel(Layout().DateRowToPoint(date, row)); }
    QPoint Middle(const CRect& r) { return Pixel(r.CenterPoint()); }

    // A process with terms and resources in the middle rows, early in the year, so that its
    // labels lie in the window.
    CKoutei& FirstProcess() {
        for (POSITION pos = m_doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            CKoutei* process = AsKoutei(m_doc.GetState().GetNextObj(pos));
            if (process != nullptr && process->GetYogoCount() > 1 && process->GetStartRow() >= 30 &&
                process->GetStartTime() <
                    m_doc.GetState().GetSyokiSet().GetStartDate() + CTimeSpan(90, 0, 0, 0)) {
                return *process;
            }
        }
        return *AsKoutei(m_doc.GetState().GetObjAt(m_doc.GetState().GetHeadObjPosition()));
    }
    // Processes with resources in the middle rows early in the year, a few days apart.
    std::vector<CKoutei*> ResourceProcesses(std::size_t count) {
        std::vector<CKoutei*> found;
        for (POSITION pos = m_doc.GetState().GetHeadObjPosition();
             pos != nullptr && found.size() < count;) {
            CKoutei* process = AsKoutei(m_doc.GetState().GetNextObj(pos));
            if (process != nullptr && process->GetShigen()->GetCount() > 0 &&
                process->GetStartRow() >= 30 &&
                process->GetStartTime() <
                    m_doc.GetState().GetSyokiSet().GetStartDate() + CTimeSpan(90, 0, 0, 0)) {
                found.push_back(process);
            }
        }
        return found;
    }
    CDataHeader& FirstOf(OwnedObList<CDataHeader>& list) {
        return *list.GetAt(list.GetHeadPosition());
    }

    void Send(QEvent::Type type, const QPoint& at, Qt::MouseButton button,
              Qt::MouseButtons buttons) {
        bench::SendMouse(Pane(), type, at, button, buttons);
    }

private:
    void AddProcesses(int count) {
        const CSyokiSet& set = m_doc.GetState().GetSyokiSet();
        for (int i = 0; i < count; ++i) {
            CChartPos pos;
            const int day = (i * 37) % 330;
            pos.SetStartDate(set.GetStartDate() + CTimeSpan(day, 0, 0, 0));
            pos.SetEndDate(set.GetStartDate() + CTimeSpan(day + 3 + i % 30, 0, 0, 0));
            pos.SetStartRow(static_cast<WORD>(i % (kRows - 30)));
            pos.SetEndRow(pos.GetStartRow());
            std::unique_ptr<CKoutei> process = m_doc.GetState().CreateKoutei(&pos);
            bench::DressProcess(*process, i);
            m_doc.GetState().AddObj(process.release(), FALSE);
        }
    }
    void AddProgressLines(int count) {
        const CSyokiSet& set = m_doc.GetState().GetSyokiSet();
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<CShincyoku> line = m_doc.GetProgressLines().CreateShincyoku(
                set.GetStartDate() + CTimeSpan(5 + (i * 37) % 350, 0, 0, 0));
            m_doc.GetProgressLines().AddShincyoku(line.release(), Redraw::No);
        }
    }
    void AddShapes(int count) {
        const CSyokiSet& set = m_doc.GetState().GetSyokiSet();
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<CZukei2> shape = bench::ChartShape(set, i, kRows);
            m_doc.GetShapes().AddZukei(shape.release(), FALSE);
        }
    }
    // Ten columns of cells, row after row (below the window's rows when there are many).
    void AddItemCells(int count) {
        for (int i = 0; i < count; ++i) {
            CKoumokuData* cell =
                m_doc.GetKoumokuCells().CreateKoumokuData(i / kColumns, i % kColumns);
            if (cell != nullptr) {
                cell->SetText("Item " + std::to_string(i));
            }
        }
    }

    // Two loading charts, on rows 80 to 99 and on rows 60 to 79, over the
    // processes' two resources, their shapes built on the window's layout.
    void AddResourceCharts() {
        for (int i = 0; i < kResourceNames; ++i) {
            m_doc.GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(
                static_cast<WORD>(i + 1), 1, "Resource " + std::to_string(i + 1)));
        }
        IChartDocument* document = DocumentSeam<IChartDocument>(&m_doc);
        for (const short top : {80, 60}) {
            auto chart = std::make_unique<CChart>();
            chart->SetPurpose(CChart::kPurposeLoading);
            chart->SetTopRow(top);
            chart->SetBottomRow(static_cast<short>(top + 19));
            chart->SetSeriesCount(kResourceNames);
            for (int i = 0; i < kResourceNames; ++i) {
                chart->SetSeriesShown(i, 1);
                chart->SetSeriesPattern(i, 99);
            }
            chart->SetOptions(CChart::kOptionDayTotals);
            chart->BuildShapes(*document, View().GetPageLayout());
            m_doc.GetState().GetChartList().AddTail(chart.release());
        }
        m_doc.GetState().GetNotifier().Tell(ChartChange::Whole);
    }

    bench::BenchFolders m_folders;
    bench::BenchViewApplication m_app;
    CTembraDoc m_doc;
    std::unique_ptr<CTembraFrame> m_frame;
};

std::map<std::pair<Kind, int>, std::unique_ptr<PickChart>>& Charts() {
    static std::map<std::pair<Kind, int>, std::unique_ptr<PickChart>> charts;
    return charts;
}

PickChart& Chart(Kind kind, const benchmark::State& state) {
    std::unique_ptr<PickChart>& chart = Charts()[{kind, static_cast<int>(state.range(0))}];
    if (!chart) {
        chart = std::make_unique<PickChart>(kind, static_cast<int>(state.range(0)));
    }
    return *chart;
}

void EnterMode(PickChart& chart, LONG mode) {
    CTembraDoc& doc = chart.Doc();
    doc.GetState().UnselectAll(FALSE);
    doc.GetState().GetOperation().SetMode(mode);
    doc.GetState().GetOperation().SetOperation(COperationState::kOpEdit);
    doc.GetState().GetOperation().SetState(0);
    QApplication::processEvents();
}

void Clicks(benchmark::State& state, PickChart& chart, const QPoint& at) {
    // Whether the first click takes something (the figures mean nothing otherwise).
    chart.Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    chart.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    int taken = chart.Doc().GetState().GetSelCount();
    OwnedObList<CDataHeader>& shapes = chart.Doc().GetState().GetZukeiList();
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        taken += shapes.GetNext(pos)->IsSelected() != 0 ? 1 : 0;
    }
    state.counters["taken"] = taken;
    for (auto _ : state) {
        chart.Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        chart.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    state.counters["selected"] = chart.Doc().GetState().GetSelCount();
    state.counters["state"] = chart.Doc().GetState().GetOperation().GetState();
    // A click that did not pick leaves a band open: a right release closes it.
    chart.Send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    QApplication::processEvents();
}

void BM_ProcessClickPick(benchmark::State& state) {
    PickChart& chart = Chart(Kind::Processes, state);
    EnterMode(chart, COperationState::kModeKoutei);
    const CKoutei& first = chart.FirstProcess();
    const QPoint at = (chart.Pixel(first.GetStartTime(), first.GetStartRow()) +
                       chart.Pixel(first.GetEndTime(), first.GetEndRow())) /
                      2;
    Clicks(state, chart, at);
}
BENCHMARK(BM_ProcessClickPick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_NodeClickPick(benchmark::State& state) {
    PickChart& chart = Chart(Kind::Processes, state);
    EnterMode(chart, COperationState::kModeKoutei);
    const CKoutei& first = chart.FirstProcess();
    Clicks(state, chart, chart.Pixel(first.GetStartTime(), first.GetStartRow()));
}
BENCHMARK(BM_NodeClickPick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TermClickPick(benchmark::State& state) {
    PickChart& chart = Chart(Kind::Processes, state);
    EnterMode(chart, COperationState::kModeYogo);
    CRect term;
    {
        std::unique_ptr<CDC> dc = chart.View().Host().GetClientDC();
        chart.View().OnPrepareDC(dc.get());
        term = GetYogoRect(chart.FirstProcess(), chart.Layout(), dc.get(), 0);
    }
    Clicks(state, chart, chart.Middle(term));
}
BENCHMARK(BM_TermClickPick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ShapeClickPick(benchmark::State& state) {
    PickChart& chart = Chart(Kind::Shapes, state);
    EnterMode(chart, COperationState::kModeZukei);
    auto& shapes = chart.Doc().GetState().GetZukeiList();
    const CZukei* first = AsZukei(shapes.GetAt(shapes.GetHeadPosition()));
    const CRect r = first->GetDeviceRect(chart.View());
    Clicks(state, chart, chart.Pixel(CPoint(r.left, (r.top + r.bottom) / 2)));
}
BENCHMARK(BM_ShapeClickPick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ItemCellClickPick(benchmark::State& state) {
    PickChart& chart = Chart(Kind::ItemCells, state);
    EnterMode(chart, COperationState::kModeKoumoku);
    CKoumokuData* cell = chart.Doc().GetKoumokuCells().GetKoumokuCell(2, 1);
    const CRect bounds = chart.Layout().GetObjectBounds(nullptr, cell, 1);
    Clicks(state, chart, chart.Middle(bounds));
}
BENCHMARK(BM_ItemCellClickPick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The services of a window without anyone at it, counting the dialogs asked for (each
// cancelled at once).
class CountingUi : public IUiServices {
public:
    int MessageBox(const std::string&, UINT type, UINT) override {
        return DefaultMessageBoxAnswer(type);
    }
    void SetStatusText(const std::string&) override {}
    void Beep(UINT) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void ModeChanged() override {}
    bool OpenUrl(const std::string&) override { return false; }
    int RunDialog(DialogRequest&) override {
        ++dialogs;
        return IDCANCEL;
    }

    int dialogs = 0;
};

void BM_ProgressLineClickPick(benchmark::State& state) {
    PickChart& chart = Chart(Kind::ProgressLines, state);
    EnterMode(chart, COperationState::kModeShincyoku);
    CChartProgressLines& lines = chart.Doc().GetProgressLines();
    POSITION pos = lines.GetTailShincyokuPosition();
    const CShincyoku* last = lines.GetNextShincyoku(pos);
    const QPoint at = chart.Pixel(last->GetDate() + CTimeSpan(0, 12, 0, 0), kRows / 2);
    CountingUi ui;
    IUiServices* before = SetUiServices(&ui);
    Clicks(state, chart, at);
    SetUiServices(before);
    // Each click found a line and asked for its edit dialog.
    state.counters["dialogs"] =
        benchmark::Counter(ui.dialogs - 1, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProgressLineClickPick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ResourceClickPick(benchmark::State& state) {
    PickChart& chart = Chart(Kind::Processes, state);
    EnterMode(chart, COperationState::kModeShigen);
    const std::vector<CKoutei*> found = chart.ResourceProcesses(2);
    QPoint at[2];
    for (std::size_t i = 0; i < 2; ++i) {
        const CKoutei& process = *found.at(i);
        at[i] = (chart.Pixel(process.GetStartTime(), process.GetStartRow()) +
                 chart.Pixel(process.GetEndTime(), process.GetEndRow())) /
                2;
    }
    chart.Send(QEvent::MouseButtonPress, at[0], Qt::LeftButton, Qt::LeftButton);
    chart.Send(QEvent::MouseButtonRelease, at[0], Qt::LeftButton, Qt::NoButton);
    state.counters["taken"] = chart.Doc().GetState().GetSelCount();
    int i = 0;
    for (auto _ : state) {
        const QPoint& point = at[++i & 1];
        chart.Send(QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
        chart.Send(QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
    }
    state.counters["selected"] = chart.Doc().GetState().GetSelCount();
    state.counters["state"] = chart.Doc().GetState().GetOperation().GetState();
    chart.Send(QEvent::MouseButtonRelease, at[0], Qt::RightButton, Qt::NoButton);
    QApplication::processEvents();
}
BENCHMARK(BM_ResourceClickPick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ResourceChartClickPick(benchmark::State& state) {
    PickChart& chart = Chart(Kind::ResourceCharts, state);
    EnterMode(chart, COperationState::kModeChart);
    const QPoint at = chart.Pixel(
        chart.Doc().GetState().GetSyokiSet().GetStartDate() + CTimeSpan(30, 0, 0, 0), 90);
    chart.Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    chart.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    int taken = 0;
    for (POSITION pos = chart.Doc().GetState().GetChartList().GetHeadPosition(); pos != nullptr;) {
        taken += chart.Doc().GetState().GetChartList().GetNext(pos)->IsSelected() != 0 ? 1 : 0;
    }
    state.counters["taken"] = taken;
    for (auto _ : state) {
        chart.Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        chart.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    state.counters["state"] = chart.Doc().GetState().GetOperation().GetState();
    chart.Send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    chart.Doc().GetState().UnselectAll(FALSE);
    QApplication::processEvents();
}
BENCHMARK(BM_ResourceChartClickPick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A plain move in the edit operation of a mode over a chart of its objects.
void Hover(benchmark::State& state, Kind kind, LONG mode) {
    PickChart& chart = Chart(kind, state);
    EnterMode(chart, mode);
    QWidget* port = chart.Pane().viewport();
    const QPoint points[2] = {QPoint(700, 400), QPoint(1300, 700)};
    int i = 0;
    for (auto _ : state) {
        const QPoint at = points[i++ & 1];
        QMouseEvent move(QEvent::MouseMove, at, port->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(port, &move);
    }
}

void BM_HoverProcesses(benchmark::State& state) {
    Hover(state, Kind::Processes, COperationState::kModeKoutei);
}
BENCHMARK(BM_HoverProcesses)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_HoverTerms(benchmark::State& state) {
    Hover(state, Kind::Processes, COperationState::kModeYogo);
}
BENCHMARK(BM_HoverTerms)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_HoverProgressLines(benchmark::State& state) {
    Hover(state, Kind::ProgressLines, COperationState::kModeShincyoku);
}
BENCHMARK(BM_HoverProgressLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_HoverResources(benchmark::State& state) {
    Hover(state, Kind::Processes, COperationState::kModeShigen);
}
BENCHMARK(BM_HoverResources)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_HoverResourceCharts(benchmark::State& state) {
    Hover(state, Kind::ResourceCharts, COperationState::kModeChart);
}
BENCHMARK(BM_HoverResourceCharts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_HoverShapes(benchmark::State& state) {
    Hover(state, Kind::Shapes, COperationState::kModeZukei);
}
BENCHMARK(BM_HoverShapes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_HoverItemCells(benchmark::State& state) {
    Hover(state, Kind::ItemCells, COperationState::kModeKoumoku);
}
BENCHMARK(BM_HoverItemCells)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunQtBenchmarks<QApplication>(argc, argv, [] { Charts().clear(); });
}
