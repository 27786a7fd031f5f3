// A benchmark's chart window on the chain chart (BenchChainChart.h): a real frame whose pane's
// client area is 1920 x 1080 pixels, the chart at the zoom it opens with, one window per size,
// kept until the benchmarks are over (before the application goes).
#pragma once

#include "BenchChainChart.h"
#include "BenchChartWindow.h"
#include "BenchFolders.h"
#include "BenchViewApplication.h"
#include "document/TembraDoc.h"
#include "platform/qt/QtDC.h"
#include "render/KouteiLabels.h"
#include "view/TembraFrame.h"
#include "view/TembraViewWnd.h"
#include "view/core/TembraView.h"

#include <QApplication>
#include <QMouseEvent>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace tembra::bench {

class BenchChainWindow {
public:
    explicit BenchChainWindow(
        int processes, BenchChainChart::Hanging hanging = BenchChainChart::Hanging::Processes)
        : m_folders([] { return std::unique_ptr<CDC>(CQtDC::ForScreen()); }) {
        InstallFontSubstitutions();
        m_doc.OnNewDocument();
        m_chart = BenchChainChart::Fill(m_doc, processes, hanging);
        m_frame = std::make_unique<CTembraFrame>(m_doc, m_app);
        ShowAtClientSize(*m_frame, QSize(1920, 1080));
        QApplication::processEvents();
    }
    ~BenchChainWindow() {
        m_frame.reset();
        m_doc.OnCloseDocument();
    }
    BenchChainWindow(const BenchChainWindow&) = delete;
    BenchChainWindow& operator=(const BenchChainWindow&) = delete;

    // The window of a chart of so many processes, made at its first use.
    static BenchChainWindow&
    Of(int processes, BenchChainChart::Hanging hanging = BenchChainChart::Hanging::Processes) {
        std::unique_ptr<BenchChainWindow>& window = Windows()[{processes, hanging}];
        if (!window) {
            window = std::make_unique<BenchChainWindow>(processes, hanging);
        }
        return *window;
    }
    // Closes every window made, before the application goes.
    static void CloseAll() { Windows().clear(); }

    CTembraDoc& Doc() { return m_doc; }
    CTembraViewWnd& Pane() { return *m_frame->Pane(0, 0); }
    CTembraView& View() { return Pane().View(); }
    // The processes of the chain others hang on (touching), or of a free one.
    const std::vector<CObSeqNumber>& Chain(bool touching) const {
        return touching ? m_chart.Touching() : m_chart.Free();
    }
    QPoint Pixel(const CTime& date, int row) { return ClientPixel(View(), date, row); }
    void Send(QEvent::Type type, const QPoint& at, Qt::MouseButton button,
              Qt::MouseButtons buttons) {
        SendMouse(Pane(), type, at, button, buttons);
    }

private:
    using Kind = std::pair<int, BenchChainChart::Hanging>;
    static std::map<Kind, std::unique_ptr<BenchChainWindow>>& Windows() {
        static std::map<Kind, std::unique_ptr<BenchChainWindow>> windows;
        return windows;
    }

    BenchFolders m_folders;
    BenchViewApplication m_app;
    CTembraDoc m_doc;
    BenchChainChart m_chart;
    std::unique_ptr<CTembraFrame> m_frame;
};

} // namespace tembra::bench
