// The redraw of the resource charts after a change, and the document's side of the two foreign
// streams it reads and writes through its own archive: the CSV stream (".psv") and the DOS
// version's documents
// (".phd" with the data file ".pdt").
#include "chart/Chart.h"
#include "chart/ChartDocument.h"
#include "document/TembraDoc.h"
#include "document/files/ForeignStreams.h"
#include "document/parts/ResourceCharts.h"
#include "document/seams/DocumentSeams.h"
#include "document/state/ChartChange.h"
#include "platform/Sjis.h"
#include "platform/Ui.h"
#include "render/PageLayout.h"

#include <memory>
#include <vector>

namespace tembra {

namespace {

IForeignStreams* g_foreignStreams = nullptr;

// The chart as a page layout sees it without a window: its document alone.
class SettingsLayoutView : public IPageLayoutView {
public:
    explicit SettingsLayoutView(IPageLayoutDocument* document) : m_document(document) {}
    IPageLayoutDocument* GetLayoutDocument() const override { return m_document; }

private:
    IPageLayoutDocument* m_document;
};

// Without the converters of the exchange code (a program or test that does not install them) a
// file of either kind is refused with a message that says so.
void ReportMissingConverter(const char* utf8) {
    AfxMessageBox(Sjis::FromUtf8(utf8), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

IForeignStreams* GetForeignStreams() {
    return g_foreignStreams;
}

IForeignStreams* SetForeignStreams(IForeignStreams* streams) {
    IForeignStreams* previous = g_foreignStreams;
    g_foreignStreams = streams;
    return previous;
}

void CTembraDoc::SetModifiedFlag(BOOL modified) {
    CDocument::SetModifiedFlag(modified);
    if (modified) {
        RedrawStaleCharts();
    }
}

void CTembraDoc::RedrawStaleCharts() {
    if (m_charts->GetChartCount() == 0) {
        return;
    }
    const IChartDocument* charts = DocumentSeam<IChartDocument>(this);
    if (charts == nullptr || charts->GetObjectsChangeCount() == m_chartsRedrawnAt) {
        return;
    }
    m_chartsRedrawnAt = charts->GetObjectsChangeCount();
    // A chart drawn next builds itself anew from the processes (CChart::Draw).
    for (POSITION pos = m_charts->GetHeadChartPosition(); pos != nullptr;) {
        if (CChart* chart = m_charts->GetNextChart(pos)) {
            m_state.m_notifier.RedrawObject(chart);
        }
    }
}

void CTembraDoc::ShowReadChartInWindows() {
    // The resource charts remember what their file's shapes describe: an edit of the processes
    // makes them stale, an undo back gives them back.
    if (IChartDocument* charts = DocumentSeam<IChartDocument>(this)) {
        for (POSITION pos = m_charts->GetHeadChartPosition(); pos != nullptr;) {
            if (CChart* chart = m_charts->GetNextChart(pos)) {
                chart->RememberAsRead(*charts);
            }
        }
    }
    // A window laying itself out builds the resource charts on its layout, which is no change of
    // the file: they are given back as read, as a window opened on the file draws them, and a
    // save with nothing changed that draws them writes them as the file held them.
    std::vector<std::unique_ptr<CChart>> asRead;
    for (POSITION pos = m_charts->GetHeadChartPosition(); pos != nullptr;) {
        if (const CChart* chart = m_charts->GetNextChart(pos)) {
            asRead.push_back(std::make_unique<CChart>());
            *asRead.back() = *chart;
        }
    }
    m_state.m_notifier.Tell(ChartChange::Settings | ChartChange::Calendar | ChartChange::Header |
                            ChartChange::Whole);
    auto kept = asRead.begin();
    for (POSITION pos = m_charts->GetHeadChartPosition(); pos != nullptr && kept != asRead.end();) {
        if (CChart* chart = m_charts->GetNextChart(pos)) {
            *chart = **kept++;
        }
    }
    m_seams->ChartSeam().ForgetShapesBuilt();
}

bool CTembraDoc::ChartsBuiltSinceRead() {
    bool built = m_seams->ChartSeam().WereShapesBuilt();
    IChartDocument* charts = DocumentSeam<IChartDocument>(this);
    for (POSITION pos = m_charts->GetHeadChartPosition(); pos != nullptr && charts != nullptr;) {
        // Every chart follows the processes, whichever answers first.
        if (CChart* chart = m_charts->GetNextChart(pos);
            chart != nullptr && !chart->FollowRead(*charts)) {
            built = true;
        }
    }
    return built;
}

void CTembraDoc::BuildChartsOnSettings() {
    IChartDocument* charts = DocumentSeam<IChartDocument>(this);
    IPageLayoutDocument* pages = DocumentSeam<IPageLayoutDocument>(this);
    if (charts == nullptr || pages == nullptr || m_charts->GetChartCount() == 0) {
        return;
    }
    SettingsLayoutView view(pages);
    CPageLayout layout;
    layout.Init(&view);
    const BOOL modified = IsModified();
    const BOOL changed = m_state.GetChangedFlag();
    for (POSITION pos = m_charts->GetHeadChartPosition(); pos != nullptr;) {
        if (CChart* chart = m_charts->GetNextChart(pos)) {
            chart->BuildShapes(*charts, layout);
        }
    }
    CDocument::SetModifiedFlag(modified);
    m_state.SetChangedFlag(changed);
}

BOOL CTembraDoc::LoadTextData(CArchive& ar) {
    if (IForeignStreams* streams = GetForeignStreams()) {
        return streams->LoadTextData(*this, ar);
    }
    ReportMissingConverter("CSVファイル（*.psv）を読み込む変換処理がありません。");
    return FALSE;
}

BOOL CTembraDoc::StoreTextData(CArchive& ar) {
    // A chart is never written in this form.
    static_cast<void>(ar);
    return FALSE;
}

BOOL CTembraDoc::LoadDosDocument(CArchive& ar) {
    if (IForeignStreams* streams = GetForeignStreams()) {
        return streams->LoadDosDocument(*this, ar);
    }
    ReportMissingConverter("DOS版のファイル（*.phd）を読み込む変換処理がありません。");
    return FALSE;
}

BOOL CTembraDoc::StoreDosDocument(CArchive& ar, const std::string& path) {
    if (IForeignStreams* streams = GetForeignStreams()) {
        return streams->StoreDosDocument(*this, ar, path);
    }
    ReportMissingConverter("DOS版のファイル（*.phd）に書き出す変換処理がありません。");
    return FALSE;
}

} // namespace tembra
