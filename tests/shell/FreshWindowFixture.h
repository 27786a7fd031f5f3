// The chart windows of the running program against a window laid out afresh on the same chart:
// each window's pixels, as its paints left them and shown again from the picture it keeps, must
// equal those of a window whose layout was made from the chart alone (no other window lends it
// one) at the same zoom, scroll position and display options, drawn without a kept picture; the
// overview must show the active chart as drawn anew, and as it shows the same chart written and
// read back with its resource charts worked out afresh on the overview's fit; and the resource
// charts a save stores must be those worked out afresh on the chart as saved.
#pragma once

#include "ShellFixture.h"

#include "automation/AutomationHost.h"
#include "automation/SettingsChanges.h"
#include "automation/TembraDocAutomation.h"
#include "chart/Chart.h"
#include "chart/ChartDocument.h"
#include "document/TembraDoc.h"
#include "document/comparison/ComparisonTools.h"
#include "document/parts/ResourceCharts.h"
#include "model/Koutei.h"
#include "model/OperationState.h"
#include "model/Shigen.h"
#include "model/SyokiSet.h"
#include "platform/DC.h"
#include "platform/qt/QtDC.h"
#include "render/PageLayout.h"
#include "shell/ChartViewWindow.h"
#include "shell/FloatWnd.h"
#include "shell/MainFrame.h"
#include "support/TempDir.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"
#include "view/ViewApplication.h"
#include "view/core/PrinterCatalog.h"
#include "view/core/TembraView.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tembra::test {

// A bus client's host that closes nothing: the charts stay the test's.
class KeepingHost : public IAutomationHost {
public:
    void CloseIdleDocuments(CTembraDoc&) override {}
    bool CloseDocument(CTembraDoc&, int) override { return false; }
    bool OtherDocumentsOpen(const CTembraDoc&) const override { return true; }
    void CloseApplication(CTembraDoc&) override {}
    void BeginQuestion() override {}
    void EndQuestion() override {}
};

// What the window laid out afresh asks of the program: nothing it is tested for.
class NoPrinters : public IPrinterCatalog {
public:
    std::vector<std::string> PrinterNames() const override { return {}; }
    std::optional<std::string> DefaultPrinter() const override { return std::nullopt; }
    std::optional<PrinterDevMode> DefaultDevMode(const std::string&) const override {
        return std::nullopt;
    }
    std::vector<int> PaperSizes(const std::string&) const override { return {}; }
};

class FreshWindowApplication : public IViewApplication {
public:
    bool IsHalfScroll() const override { return false; }
    const IPrinterCatalog& GetPrinters() const override { return m_printers; }
    bool GetPrinterDefaults(CTembraDoc&, PrinterDevMode&) override { return false; }
    int DoPrintDialog(CTembraDoc&, IPrinterDialog&, PrinterDevMode&,
                      const std::function<void()>&) override {
        return IDCANCEL;
    }
    void RunPrinterSetup(CTembraDoc&) override {}
    void ShowPreview(QWidget*) override {}
    void EndPreview(QWidget*) override {}
    void SendCommand(UINT) override {}

private:
    NoPrinters m_printers;
};

// The chart as a page layout made from its settings alone sees it.
class SettingsOnly : public IPageLayoutView {
public:
    explicit SettingsOnly(CTembraDoc& doc) : m_doc(doc) {}
    IPageLayoutDocument* GetLayoutDocument() const override {
        return DocumentSeam<IPageLayoutDocument>(&m_doc);
    }

private:
    CTembraDoc& m_doc;
};

// The pixels that differ between two pictures of one size (-1: of different sizes).
inline long long Differing(const QImage& a, const QImage& b) {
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

class FreshWindowFixture : public ShellFixture {
protected:
    ~FreshWindowFixture() override {
        // What a test did to its charts is not asked about when the program ends.
        if (app) {
            for (CTembraDoc* chart : app->Documents()) {
                chart->SetModifiedFlag(FALSE);
            }
        }
    }

    // The panes of every window of the chart, in the order of the windows.
    std::vector<CTembraViewWnd*> PanesOf(const CTembraDoc& chart) {
        std::vector<CTembraViewWnd*> panes;
        for (QMdiSubWindow* sub : Frame().MdiArea()->subWindowList()) {
            auto* frame = qobject_cast<CTembraFrame*>(sub->widget());
            if (frame == nullptr || &frame->Document() != &chart) {
                continue;
            }
            for (int row = 0; row < frame->Rows(); ++row) {
                for (int column = 0; column < frame->Columns(); ++column) {
                    if (CTembraViewWnd* pane = frame->Pane(row, column)) {
                        panes.push_back(pane);
                    }
                }
            }
        }
        return panes;
    }
    CTembraViewWnd* ActivePane() {
        auto* window = dynamic_cast<CChartViewWindow*>(app->ActiveChart());
        return window != nullptr && window->Frame() != nullptr ? window->Frame()->ActivePane()
                                                               : nullptr;
    }
    // The windows side by side, none covering another (a covered part gets no paint).
    void Tile(const QSize& room = kFrameSize) {
        // Room for two or three windows that show a good part of a chart each.
        if (Frame().size() != room) {
            Frame().resize(room);
            QApplication::processEvents();
        }
        Frame().MdiArea()->tileSubWindows();
        QApplication::processEvents();
    }
    void ShowOverview() {
        if (Frame().FloatWnd() == nullptr || Frame().FloatWnd()->IsShown() == 0) {
            app->Router().Execute(kOverviewCommand);
        }
        QApplication::processEvents();
    }

    // Resources on the first processes and a resource-loading graph over the last rows of the
    // chart, its shapes built on the chart's settings; nothing of it to undo.
    static void AddLoadingGraph(CTembraDoc& chart, int processes = 12) {
        if (chart.GetState().GetShigenNames().empty()) {
            chart.GetState().GetShigenNames().push_back(
                std::make_unique<CShigenName>(WORD{1}, WORD{1}, std::string("WORK")));
        }
        int given = 0;
        for (POSITION pos = chart.GetState().GetHeadObjPosition();
             pos != nullptr && given < processes;) {
            auto* process = DynamicDowncast<CKoutei>(chart.GetState().GetNextObj(pos));
            if (process == nullptr || process->IsRelationLine() != 0) {
                continue;
            }
            process->GetShigen()->AddShigenData(
                std::make_unique<CShigenData>(WORD{1}, static_cast<WORD>(1 + given % 4)));
            ++given;
        }
        auto graph = std::make_unique<CChart>();
        graph->SetPurpose(CChart::kPurposeLoading);
        const int last = chart.GetState().GetSyokiSet().GetLastRow();
        graph->SetTopRow(static_cast<short>(std::max(0, last - 5)));
        graph->SetBottomRow(static_cast<short>(last));
        graph->SetSeriesCount(static_cast<int>(chart.GetState().GetShigenNames().size()));
        graph->SetSeriesShown(0, 1);
        chart.GetState().GetChartList().AddTail(graph.release());
        chart.BuildChartsOnSettings();
        chart.GetState().GetUndoHistory().Forget();
        chart.GetState().GetNotifier().Tell(ChartChange::Whole);
        QApplication::processEvents();
    }

    // A window of its own on the chart, its layout made from the chart alone, placed as the pane
    // shows its chart: at the pane's zoom, scroll position, display options and size, painting
    // without a kept picture.
    std::unique_ptr<CTembraFrame> FreshFrame(CTembraViewWnd& like, CTembraDoc& chart) {
        CTembraView& shown = like.View();
        auto frame = std::make_unique<CTembraFrame>(chart, m_freshApp);
        // Beside the program's windows, none of which it takes the activation from.
        frame->setAttribute(Qt::WA_ShowWithoutActivating);
        frame->setFocusPolicy(Qt::NoFocus);
        frame->resize(like.viewport()->size());
        frame->show();
        CTembraViewWnd& pane = *frame->Pane(0, 0);
        pane.SetPictureKept(false);
        CTembraView& view = pane.View();
        const CPageLayout& was = shown.GetPageLayout();
        CPageLayout& fresh = view.GetLayout();
        fresh.SetHeader(was.GetHeader() != nullptr ? &chart.GetState().GetPrHeader() : nullptr);
        fresh.SetSimpleText(was.IsSimpleText());
        fresh.SetHyperlinkMark(was.IsHyperlinkMark());
        fresh.SetShigenDispMode(was.GetShigenDispMode());
        fresh.SetShigenCentered(was.IsShigenCentered());
        // Laying this window out anew builds the resource charts on its layout at the opening
        // zoom (where the rows a graph keeps free for its labels differ): they are given back as
        // the chart had them, and this window, as every window, draws them on its own layout.
        std::vector<std::unique_ptr<CChart>> kept;
        for (POSITION pos = chart.GetResourceCharts().GetHeadChartPosition(); pos != nullptr;) {
            if (const CChart* graph = chart.GetResourceCharts().GetNextChart(pos)) {
                kept.push_back(std::make_unique<CChart>());
                *kept.back() = *graph;
            }
        }
        view.LayOutAnew();
        auto keptGraph = kept.begin();
        for (POSITION pos = chart.GetResourceCharts().GetHeadChartPosition(); pos != nullptr;) {
            if (CChart* graph = chart.GetResourceCharts().GetNextChart(pos)) {
                *graph = **keptGraph++;
            }
        }
        fresh.SetZoomIndex(was.GetZoomIndex());
        fresh.SetZoomPercent(was.GetExplicitZoom());
        view.Refresh();
        // The client area of the pane's size, its scroll bars as the chart's size shows them.
        for (int i = 0; i < 4 && pane.viewport()->size() != like.viewport()->size(); ++i) {
            frame->resize(frame->size() + (like.viewport()->size() - pane.viewport()->size()));
            QApplication::processEvents();
        }
        const CPoint at = shown.GetDeviceScrollPosition();
        pane.ScrollToDevice(QPoint(at.x, at.y));
        QApplication::processEvents();
        EXPECT_EQ(pane.viewport()->size(), like.viewport()->size());
        EXPECT_EQ(view.GetDeviceScrollPosition(), at);
        return frame;
    }

    // The pane's pixels drawn by a window laid out afresh on its chart (FreshFrame).
    QImage FreshPicture(CTembraViewWnd& like) {
        const std::unique_ptr<CTembraFrame> frame = FreshFrame(like, *like.View().GetDocument());
        CTembraViewWnd& pane = *frame->Pane(0, 0);
        pane.InvalidateScrolled();
        pane.viewport()->repaint();
        return pane.BackingImage().copy();
    }

    // Every window of the chart, as painted and shown again whole from its kept picture, shows
    // what a window laid out afresh shows; the overview shows the active chart as drawn anew
    // (ExpectFreshOverview).
    void ExpectFreshWindows(const CTembraDoc& chart, const std::string& when) {
        const std::vector<CTembraViewWnd*> panes = PanesOf(chart);
        ASSERT_FALSE(panes.empty()) << when;
        for (std::size_t i = 0; i < panes.size(); ++i) {
            CTembraViewWnd& pane = *panes[i];
            QApplication::processEvents();
            const QImage painted = pane.BackingImage().copy();
            pane.InvalidateScrolled();
            pane.viewport()->repaint();
            const QImage exposed = pane.BackingImage().copy();
            const QImage fresh = FreshPicture(pane);

            EXPECT_TRUE(painted == fresh) << when << ": window " << i << " as painted, pixels "
                                          << "differing " << Differing(painted, fresh);
            EXPECT_TRUE(exposed == fresh) << when << ": window " << i << " shown again, pixels "
                                          << "differing " << Differing(exposed, fresh);
        }
        ExpectFreshOverview(when);
    }
    // The overview's pixels for a chart window: the overview follows it and draws its chart anew.
    static QImage OverviewOf(CFloatWnd& overview, CTembraView& view) {
        overview.View().OnActiveView(&view);
        overview.Refresh();
        return overview.grab().toImage();
    }

    // The overview of the active chart as it shows it now, against the overview of the same
    // chart written and read back, shown on a window placed as the active one, its resource
    // charts worked out afresh on the overview's fit: the overview keeps nothing that the chart's
    // own values would not give it.
    void ExpectOverviewAsReopened(const std::string& when) {
        QApplication::processEvents();
        CFloatWnd* overview = Frame().FloatWnd();
        CTembraViewWnd* active = ActivePane();
        if (overview == nullptr || overview->IsShown() == 0 || active == nullptr) {
            return;
        }
        const QImage shown = overview->grab().toImage();
        // Written and read back with its selection, which the overview shows too.
        std::unique_ptr<CTembraDoc> read = active->View().GetDocument()->CopyAsItStands();
        ASSERT_NE(read, nullptr) << when;
        QImage reopened;
        {
            const std::unique_ptr<CTembraFrame> frame = FreshFrame(*active, *read);
            CTembraView& view = frame->Pane(0, 0)->View();
            const int dpi = CQtDC::ForScreen()->GetDeviceCaps(LOGPIXELSX);
            QImage scratch(overview->size(), QImage::Format_RGB32);
            CQtDC::Options options;
            options.dpiX = dpi;
            options.dpiY = dpi;
            options.size = overview->size();
            CQtDC dc(&scratch, options);
            CPageLayout fitted = view.GetPageLayout();
            ASSERT_TRUE(CFloatView::FitLayout(&dc, CSize(overview->width(), overview->height()),
                                              fitted, &overview->View()));
            IChartDocument* charts = DocumentSeam<IChartDocument>(read.get());
            ASSERT_NE(charts, nullptr);
            for (POSITION pos = read->GetResourceCharts().GetHeadChartPosition(); pos != nullptr;) {
                if (CChart* graph = read->GetResourceCharts().GetNextChart(pos)) {
                    graph->BuildShapes(*charts, fitted);
                }
            }
            reopened = OverviewOf(*overview, view);
            OverviewOf(*overview, active->View());
        }
        read->OnCloseDocument();
        EXPECT_TRUE(shown == reopened) << when << ": the overview against the chart reopened, "
                                       << "pixels differing " << Differing(shown, reopened);
        if (const char* folder = std::getenv("TEMBRA_SCREENSHOTS");
            folder != nullptr && shown != reopened) {
            shown.save(QString::fromStdString(std::string(folder) + "/overview-shown.png"));
            reopened.save(QString::fromStdString(std::string(folder) + "/overview-reopened.png"));
        }
    }
    void ExpectFreshOverview(const std::string& when) {
        QApplication::processEvents();
        CFloatWnd* overview = Frame().FloatWnd();
        if (overview == nullptr || overview->IsShown() == 0) {
            return;
        }
        CTembraViewWnd* active = ActivePane();
        EXPECT_EQ(overview->View().GetTrackedView(), active != nullptr ? &active->View() : nullptr)
            << when << ": the overview shows the active chart";
        const QImage kept = overview->grab().toImage();
        overview->Refresh();
        const QImage anew = overview->grab().toImage();
        EXPECT_TRUE(kept == anew) << when << ": the overview, pixels differing "
                                  << Differing(kept, anew);
        ExpectOverviewAsReopened(when);
    }

    // The chart saved to a file of the test's own and read back: each resource chart there holds
    // the shapes worked out afresh on the chart as read (its own settings, no window's layout).
    void ExpectSavedChartsFresh(CTembraDoc& chart, const std::string& when) {
        const std::filesystem::path path = files.File("saved" + std::to_string(++m_saves) + ".tbr");
        ASSERT_TRUE(chart.OnSaveDocument(path.string())) << when;
        CTembraDoc read;
        ASSERT_TRUE(read.OnOpenDocument(path.string())) << when;
        IChartDocument* charts = DocumentSeam<IChartDocument>(&read);
        ASSERT_NE(charts, nullptr);
        SettingsOnly settings(read);
        CPageLayout layout;
        layout.Init(&settings);
        comparison::RecordBytes bytes(read);
        int count = 0;
        for (POSITION pos = read.GetResourceCharts().GetHeadChartPosition(); pos != nullptr;) {
            CChart* stored = read.GetResourceCharts().GetNextChart(pos);
            if (stored == nullptr) {
                continue;
            }
            ++count;
            CChart afresh;
            afresh = *stored;
            afresh.BuildShapes(*charts, layout);
            EXPECT_TRUE(bytes.Of(*stored) == bytes.Of(afresh))
                << when << ": resource chart " << count << " as saved";
        }
        EXPECT_GT(count, 0) << when;
        read.OnCloseDocument();
    }

    // The pixel of the pane where the date and the row meet.
    static QPoint PixelOf(CTembraViewWnd& pane, const CTime& date, int row) {
        CTembraView& view = pane.View();
        std::unique_ptr<CDC> dc = pane.GetClientDC();
        view.OnPrepareDC(dc.get());
        CPoint p = view.GetPageLayout().DateRowToPoint(date, row);
        dc->LPtoDP(&p);
        return QPoint(p.x, p.y);
    }
    static void Mouse(CTembraViewWnd& pane, QEvent::Type type, const QPoint& at,
                      Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* port = pane.viewport();
        QMouseEvent event(type, at, port->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(port, &event);
        QApplication::processEvents();
    }
    // A process of the pane long enough on the screen to take with the mouse, whole in view;
    // null when none is.
    static CKoutei* ProcessInView(CTembraViewWnd& pane, int skip = 0) {
        CTembraDoc& chart = *pane.View().GetDocument();
        const QRect port = pane.viewport()->rect().adjusted(20, 20, -20, -20);
        for (POSITION pos = chart.GetState().GetHeadObjPosition(); pos != nullptr;) {
            auto* process = DynamicDowncast<CKoutei>(chart.GetState().GetNextObj(pos));
            if (process == nullptr || process->IsRelationLine() != 0 ||
                process->GetStartRow() != process->GetEndRow()) {
                continue;
            }
            const QPoint from = PixelOf(pane, process->GetStartTime(), process->GetStartRow());
            const QPoint to = PixelOf(pane, process->GetEndTime(), process->GetStartRow());
            if (port.contains(from) && port.contains(to) && to.x() - from.x() >= 12 &&
                skip-- <= 0) {
                return process;
            }
        }
        return nullptr;
    }
    // How a drag of the fixture's ended: no process could be taken, the release dropped it, or
    // the release left it running (the pointer had not reached another day: the drag waits for a
    // click at its target) and Escape gave it up.
    enum class DragEnd { NoProcess, Dropped, GivenUp };
    // A process of the pane taken with the mouse in process editing: a click on its line that
    // selects it, then a press there and two moves by days. The point the pointer is at; none
    // when no process could be taken.
    std::optional<QPoint> TakeProcess(CTembraViewWnd& pane, int days, int skip = 0) {
        CKoutei* process = ProcessInView(pane, skip);
        if (process == nullptr) {
            return std::nullopt;
        }
        CTembraDoc& chart = *pane.View().GetDocument();
        chart.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
        chart.GetState().GetOperation().SetOperation(COperationState::kOpEdit);
        QApplication::processEvents();
        const int row = process->GetStartRow();
        const CTime start = process->GetStartTime();
        const QPoint on =
            (PixelOf(pane, start, row) + PixelOf(pane, process->GetEndTime(), row)) / 2;
        const QPoint shift =
            PixelOf(pane, start + CTimeSpan(days, 0, 0, 0), row) - PixelOf(pane, start, row);
        Mouse(pane, QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
        Mouse(pane, QEvent::MouseButtonRelease, on, Qt::LeftButton, Qt::NoButton);
        Mouse(pane, QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
        Mouse(pane, QEvent::MouseMove, on + shift, Qt::NoButton, Qt::LeftButton);
        Mouse(pane, QEvent::MouseMove, on + shift, Qt::NoButton, Qt::LeftButton);
        return on + shift;
    }
    // A drag of a process by days with the mouse in the pane (TakeProcess), let go there.
    DragEnd DragProcess(CTembraViewWnd& pane, int days, int skip = 0) {
        const std::optional<QPoint> at = TakeProcess(pane, days, skip);
        if (!at) {
            return DragEnd::NoProcess;
        }
        Mouse(pane, QEvent::MouseButtonRelease, *at, Qt::LeftButton, Qt::NoButton);
        const bool dropped = pane.View().GetRunningGesture() == nullptr;
        if (!dropped) {
            Escape(pane);
        }
        // The pointer leaves the chart: what it shows over a process is no part of the chart.
        Mouse(pane, QEvent::MouseMove, QPoint(1, 1), Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(pane.View().GetRunningGesture(), nullptr) << "the drag is over";
        return dropped ? DragEnd::Dropped : DragEnd::GivenUp;
    }
    static void Escape(CTembraViewWnd& pane) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(pane.viewport(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(pane.viewport(), &release);
        QApplication::processEvents();
    }

    // A member called as the bus calls it.
    static AutoResult Call(CTembraDocAutomation& automation, std::string_view member,
                           const std::vector<std::string>& args) {
        std::vector<AutoArg> values(args.begin(), args.end());
        AutoResult result;
        EXPECT_TRUE(automation.Invoke(member, values, result)) << member;
        return result;
    }

    static constexpr UINT kNewWindowCommand = 57648;
    static constexpr UINT kOverviewCommand = 33119;
    static constexpr QSize kFrameSize{1400, 900};
    TempDir files;
    KeepingHost busHost;
    CSyokiSetChanges busSettings;

private:
    FreshWindowApplication m_freshApp;
    int m_saves = 0;
};

} // namespace tembra::test
