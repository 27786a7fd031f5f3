// The resource charts under the pointer, as the chart mode's gestures (CChartBandGesture,
// CChartBoxPickGesture, CZukeiPlaceGesture carrying a totals box) pick them: a chart by its band or
// its edges, a totals box by its rectangle.
#include "chart/Chart.h"
#include "chart/ChartDocument.h"
#include "document/ChartShapes.h"
#include "document/parts/ResourceCharts.h"
#include "document/state/DocumentState.h"
#include "model/ConfigOperation.h"
#include "model/UndoStep.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "shapes/Zukei.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

#include <algorithm>

namespace tembra {

namespace {

using Op = COperationState;

// Half the side of the pick box, in device pixels.
constexpr int kPickHalf = 3;

// A rectangle with y upwards, its edges in order.
CRect UpRect(CRect r) {
    // Normalizes so that left <= right and top >= bottom, matching a y-up logical space; for
    // example (left 10, top 5, right 2, bottom 20) becomes (2, 20, 10, 5).
    if (r.left > r.right) {
        std::swap(r.left, r.right);
    }
    if (r.bottom > r.top) {
        std::swap(r.top, r.bottom);
    }
    return r;
}

// Overlap test for two rectangles already put through UpRect; rectangles that only share an edge
// still count as meeting.
bool Meets(const CRect& a, const CRect& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// The pick box of a logical point, y upwards.
CRect PickBox(CDC* dc, const CPoint& point) {
    // The box is built around the point in device space and mapped back, so it stays 6 by 6 pixels
    // on screen at any zoom; the mapping may flip y, which is why UpRect runs last.
    CPoint device = point;
    dc->LPtoDP(&device);
    CRect box(device.x - kPickHalf, device.y - kPickHalf, device.x + kPickHalf,
              device.y + kPickHalf);
    dc->DPtoLP(&box);
    return UpRect(box);
}

// The totals box is the chart's first label, so a chart shown with totals must have at least one
// label for the later front() calls.
bool ShowsTotals(const CChart& chart) {
    return (chart.GetOptions() & CChart::kOptionResourceTotals) != 0 && !chart.GetLabels().empty();
}

} // namespace

CChart* CTembraView::ChartAt(CDC* dc, const CPoint& point, bool selectedOnly, int* part) const {
    const CRect box = PickBox(dc, point);
    // Walks the list from its tail, so when several charts meet the box, the one latest in the
    // document's list wins.
    for (POSITION pos = GetResourceCharts().GetTailChartPosition(); pos != nullptr;) {
        CChart* chart = GetResourceCharts().GetPrevChart(pos);
        if (chart == nullptr || (selectedOnly && chart->IsSelected() == 0)) {
            continue;
        }
        CRect bounds;
        chart->GetBoundRect(bounds, *this, 0);
        if (bounds.IsRectNull()) {
            continue;
        }
        bounds = UpRect(bounds);
        if (!Meets(bounds, box)) {
            continue;
        }
        if (part != nullptr) {
            // The top edge is tested first. In a band thinner than the pick box, both edges fall
            // inside, and it reports kHitTop; with a box from y 95 to 101, a top of 100 gives
            // kHitTop.
            if (bounds.top >= box.bottom && bounds.top <= box.top) {
                *part = kHitTop;
            } else if (bounds.bottom >= box.bottom && bounds.bottom <= box.top) {
                *part = kHitBottom;
            } else {
                *part = kHitBand;
            }
        }
        return chart;
    }
    return nullptr;
}

// With kPickDeselect, only an already selected chart is touched and an unselected one reports
// kHitNone; otherwise the chart is selected and becomes current. Either way the part found by
// ChartAt is returned.
int CTembraView::HitChart(CDC* dc, const CPoint& point, UINT flags) {
    CDocumentState& state = *GetChartState();
    int part = kHitNone;
    CChart* chart = ChartAt(dc, point, false, &part);
    if (chart == nullptr) {
        return kHitNone;
    }
    if ((flags & kPickDeselect) != 0) {
        if (chart->IsSelected() == 0) {
            return kHitNone;
        }
        chart->Deselect();
        m_currentChart = nullptr;
        state.GetNotifier().RedrawObject(chart);
        return part;
    }
    chart->Select();
    m_currentChart = chart;
    state.GetNotifier().RedrawObject(chart);
    return part;
}

// Considers only selected charts and changes no selection or current chart.
int CTembraView::HitSelectedChart(CDC* dc, const CPoint& point) const {
    int part = kHitNone;
    return ChartAt(dc, point, true, &part) != nullptr ? part : kHitNone;
}

CChart* CTembraView::HitChartBox(CDC* dc, const CPoint& point) const {
    const CRect box = PickBox(dc, point);
    for (POSITION pos = GetResourceCharts().GetTailChartPosition(); pos != nullptr;) {
        CChart* chart = GetResourceCharts().GetPrevChart(pos);
        // A box that is not shown is not there to be picked.
        if (chart == nullptr || !ShowsTotals(*chart)) {
            continue;
        }
        // The label's rectangle is in the form that ChartAt compares against the logical pick box;
        // a null rectangle means nothing to pick.
        const CRect bounds = UpRect(chart->GetLabels().front()->GetDeviceRect(*this));
        if (!bounds.IsRectNull() && Meets(bounds, box)) {
            return chart;
        }
    }
    return nullptr;
}

BOOL CTembraView::PickChartBox(CDC* dc, UINT flags) {
    CDocumentState& state = *GetChartState();
    CChart* chart = HitChartBox(dc, m_mouse.GetPoint());
    if (chart == nullptr) {
        return FALSE;
    }
    CZukei* box = chart->GetLabels().front().get();
    const bool selected = box->IsSelected() != 0;
    // Flags are checked in order: deselect first, then test-only, then selection. A box already
    // selected under kPickSelection returns FALSE.
    if ((flags & kPickDeselect) != 0) {
        if (!selected) {
            return FALSE;
        }
        OwnedObList<CDataHeader>& selection = state.GetSelList();
        const POSITION pos = selection.Find(box);
        if (pos != nullptr) {
            state.GetSelection().UnselectAt(pos, TRUE);
        }
        // The current chart is cleared even when the box was not found in the selection list.
        m_currentChart = nullptr;
        return TRUE;
    }
    if ((flags & kPickTestOnly) != 0) {
        return selected ? TRUE : FALSE;
    }
    if ((flags & kPickSelection) != 0 && !selected) {
        box->Select();
        GetChartShapes().AddSelZukei(box);
        m_currentChart = chart;
        return TRUE;
    }
    return FALSE;
}

CChart* CTembraView::CheckedCurrentChart() const {
    // The chart may have gone since it was picked (deleted, undone): only one of the document's
    // charts counts.
    for (POSITION pos = GetResourceCharts().GetHeadChartPosition(); pos != nullptr;) {
        // Only pointers are compared; m_currentChart is never dereferenced before it is matched to
        // a chart still in the list.
        if (GetResourceCharts().GetNextChart(pos) == m_currentChart) {
            return m_currentChart;
        }
    }
    return nullptr;
}

} // namespace tembra
