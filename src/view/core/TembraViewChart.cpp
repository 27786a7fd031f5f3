// The resource charts of 属性 > 山積: a new resource-loading chart (グラフ表示) or earned-value
// chart (出来高線表示) gets its settings in its sheet and is placed by two clicks, the first fixing
// one edge of its band of rows and the second the other; グラフ編集 and 出来高線編集 open the sheet
// of the selected chart of their kind; グラフ再計算 builds every chart anew from the processes.
#include "chart/Chart.h"
#include "chart/ChartDocument.h"
#include "document/menus/CommandIds.h"
#include "document/parts/ResourceCharts.h"
#include "document/requests/ChartSheetRequests.h"
#include "document/state/DocumentState.h"
#include "model/ConfigOperation.h"
#include "model/UndoStep.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "render/StyledDraw.h"
#include "view/core/ChartPlaceGesture.h"
#include "view/core/RowBand.h"
#include "view/core/TembraView.h"
#include "view/core/ViewGesture.h"
#include "view/core/ViewHost.h"

#include <algorithm>
#include <utility>

namespace tembra {

namespace {

using Op = COperationState;

// The selected chart of the kind that comes first in the document's list, or null.
CChart* FirstSelectedChart(const CResourceCharts& charts, WORD kind) {
    for (POSITION pos = charts.GetHeadChartPosition(); pos != nullptr;) {
        CChart* chart = charts.GetNextChart(pos);
        if (chart != nullptr && chart->IsSelected() != 0 && chart->GetKind() == kind) {
            return chart;
        }
    }
    return nullptr;
}

// The band the running gesture draws over the resource charts, if any.
const CRowBand* BandOf(const CViewGesture* gesture) {
    return gesture != nullptr ? gesture->GetRowBand() : nullptr;
}

} // namespace

bool CTembraView::AskChartSettings(CChart& chart) {
    // Until a sheet answers the request, the chart keeps the settings it has and goes on: a
    // default chart can still be placed. The sheet lists the document's resources.
    const IChartDocument* charts = DocumentSeam<IChartDocument>(CView::GetDocument());
    const CShigenNameTable* names = charts != nullptr ? &charts->GetShigenNames() : nullptr;
    if (chart.GetKind() == CChart::kPurposeEarnedValue) {
        PieceSettingsRequest request;
        if (!m_host.HasDialog(request.Name())) {
            return true;
        }
        request.chart = &chart;
        request.names = names;
        return Ui().RunDialog(request) == IDOK;
    }
    ChartSettingsRequest request;
    if (!m_host.HasDialog(request.Name())) {
        return true;
    }
    request.chart = &chart;
    request.names = names;
    return Ui().RunDialog(request) == IDOK;
}

bool CTembraView::OnChartCommand(UINT id) {
    switch (id) {
    case ID_CHART_NEW:
        OnChartNew(CChart::kPurposeLoading);
        return true;
    case ID_PIECE_NEW:
        OnChartNew(CChart::kPurposeEarnedValue);
        return true;
    case ID_CHART_EDIT:
        OnChartEdit(CChart::kPurposeLoading);
        return true;
    case ID_PIECE_EDIT:
        OnChartEdit(CChart::kPurposeEarnedValue);
        return true;
    case ID_CHART_RECALC:
        OnChartRecalc();
        return true;
    default:
        return false;
    }
}

bool CTembraView::OnUpdateChartCommand(CCmdUI& cmdUI) const {
    const CDocumentState& state = *GetChartState();
    const bool chartMode = state.GetOperation().GetMode() == Op::kModeChart;
    switch (cmdUI.m_nID) {
    case ID_CHART_NEW:
    case ID_PIECE_NEW:
        cmdUI.Enable(chartMode);
        return true;
    case ID_CHART_EDIT:
        cmdUI.Enable(chartMode &&
                     GetResourceCharts().CountSelectedCharts(CChart::kPurposeLoading) == 1);
        return true;
    case ID_PIECE_EDIT:
        cmdUI.Enable(chartMode &&
                     GetResourceCharts().CountSelectedCharts(CChart::kPurposeEarnedValue) == 1);
        return true;
    case ID_CHART_RECALC:
        cmdUI.Enable(chartMode && GetResourceCharts().GetChartCount() > 0);
        return true;
    default:
        return false;
    }
}

void CTembraView::OnChartNew(WORD kind) {
    CDocumentState& state = *GetChartState();
    IChartDocument* charts = DocumentSeam<IChartDocument>(&state.GetDocument());
    auto chart = std::make_unique<CChart>();
    chart->SetPurpose(kind);
    chart->SetSeriesCount(charts != nullptr ? static_cast<int>(charts->GetShigenNames().size())
                                            : 0);
    if (kind == CChart::kPurposeLoading) {
        if (!chart->EnsureLabel()) {
            return;
        }
    } else {
        // An earned-value line is a line graph, its points at the value before each change.
        chart->SetGraphType(CChart::kLineGraph);
        chart->SetPointMode(CChart::kPointBefore);
    }
    BeginGesture(std::make_unique<CChartPlaceGesture>(*this, std::move(chart)));
    m_host.PostMouseEvent(CMouseEvent::kMoveNoButton, 0, m_host.GetCursorPos());
}

void CTembraView::OnChartEdit(WORD kind) {
    CDocumentState& state = *GetChartState();
    CChart* chart = FirstSelectedChart(GetResourceCharts(), kind);
    if (chart == nullptr) {
        return;
    }
    CChart copy;
    copy = *chart;
    if (!AskChartSettings(copy)) {
        return;
    }
    // The copy keeps the old shapes until the chart is built anew: both areas are redrawn.
    *chart = copy;
    if (IChartDocument* charts = DocumentSeam<IChartDocument>(&state.GetDocument())) {
        chart->BuildShapes(*charts, m_layout);
    }
    chart->Deselect();
    state.GetNotifier().RedrawObject(&copy);
    state.GetNotifier().RedrawObject(chart);
}

void CTembraView::OnChartRecalc() {
    CDocumentState& state = *GetChartState();
    if (IChartDocument* charts = DocumentSeam<IChartDocument>(&state.GetDocument())) {
        for (POSITION pos = GetResourceCharts().GetHeadChartPosition(); pos != nullptr;) {
            CChart* chart = GetResourceCharts().GetNextChart(pos);
            CRect bounds;
            if (chart == nullptr) {
                continue;
            }
            chart->GetBoundRect(bounds, *this, 0);
            if (bounds.IsRectNull()) {
                continue;
            }
            chart->BuildShapes(*charts, m_layout);
            state.GetNotifier().RedrawObject(chart);
        }
    }
    GetResourceCharts().UnselectCharts();
}

void CTembraView::FollowChartLayouts() {
    CDocumentState& state = *GetChartState();
    IChartDocument* charts = DocumentSeam<IChartDocument>(&state.GetDocument());
    if (charts == nullptr) {
        return;
    }
    for (POSITION pos = GetResourceCharts().GetHeadChartPosition(); pos != nullptr;) {
        // Shapes of this layout stay as drawn even when stale: the window's paint, not a
        // pick, builds them anew for the processes as they are.
        CChart* chart = GetResourceCharts().GetNextChart(pos);
        if (chart != nullptr && !chart->IsBuiltOn(m_layout)) {
            chart->FollowLayout(*charts, m_layout);
        }
    }
}

const CChart* CTembraView::GetPendingChart() const {
    const CViewGesture* gesture = GetRunningGesture();
    return gesture != nullptr ? gesture->PendingChart() : nullptr;
}

bool CTembraView::IsChartBandDrawn() const {
    const CRowBand* band = BandOf(GetRunningGesture());
    return band != nullptr && band->IsDrawn();
}

CRect CTembraView::GetChartBandRect() const {
    const CRowBand* band = BandOf(GetRunningGesture());
    return band != nullptr ? band->GetRect() : CRect();
}

} // namespace tembra
