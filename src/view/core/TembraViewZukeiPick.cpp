// Picking shapes with a click or a band, and the handles of the shape selection, as the shape
// gestures (CZukeiPickGesture, CZukeiPlaceGesture) ask for them.
#include "document/AppState.h"
#include "document/ChartLayers.h"
#include "document/ChartShapes.h"
#include "document/state/DocumentState.h"
#include "model/LayerSet.h"
#include "model/UndoStep.h"
#include "platform/DC.h"
#include "shapes/Zukei.h"
#include "shapes/ZukeiGeometry.h"
#include "view/core/ClickSelection.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

#include <algorithm>

namespace tembra {

namespace {

using Op = COperationState;

// Half the side of a click's pick square, device pixels.
constexpr int kZukeiPickPixels = 3;

// Maps a logical rectangle to device pixels and normalizes it, since the two y axes may run
// opposite ways.
CRect DeviceOf(CDC* dc, CRect r) {
    dc->LPtoDP(&r);
    r.NormalizeRect();
    return r;
}

// The selected shapes, in selection order.
std::vector<CZukei*> SelectedZukei(const CDocumentState& state) {
    std::vector<CZukei*> shapes;
    for (POSITION pos = state.GetHeadSelPosition(); pos != nullptr;) {
        if (CZukei* shape = AsZukei(state.GetNextSel(pos))) {
            shapes.push_back(shape);
        }
    }
    return shapes;
}

} // namespace

// Builds a device rectangle: a small square round the point for a click, or the drag band
// otherwise. HitTest is given that rectangle mapped back to logical units. One flag selects hit
// shapes from the whole list and another only tests the current selection. Each pass runs only
// when its flag is set.
BOOL CTembraView::PickZukei(CDC* dc, const CMouseEvent& mouse, UINT flags) {
    CDocumentState& state = *GetChartState();
    const CPoint start = mouse.GetStartPoint();
    const CPoint point = mouse.GetPoint();
    const bool click = start == point;
    CRect device;
    if (click) {
        CPoint at = start;
        dc->LPtoDP(&at);
        // The square spans 6 pixels each way. For example, a press at device (100,50) gives
        // (97,47)-(103,53).
        device = CRect(at.x - kZukeiPickPixels, at.y - kZukeiPickPixels, at.x + kZukeiPickPixels,
                       at.y + kZukeiPickPixels);
    } else {
        CRect band(start.x, start.y, point.x, point.y);
        band.NormalizeRect();
        // When the page is scrolled down, the band is cut to the chart rectangle.
        if (m_layout.IsScrolledDown() != FALSE) {
            CRect chart = m_layout.GetChartRect();
            chart.NormalizeRect();
            band.IntersectRect(band, chart);
        }
        device = DeviceOf(dc, band);
    }
    // A band of no width or height, or one cut away entirely, picks nothing.
    if (device.IsRectEmpty()) {
        return FALSE;
    }
    CRect probe = device;
    dc->DPtoLP(&probe);
    probe.NormalizeRect();
    // Wakunai 0: touching the band is enough, with Shift it must lie inside; Wakunai 1 the
    // other way round.
    const bool inside = (state.GetOperation().GetWakunai() != 0) != mouse.IsShift();
    const int rule = click ? kHitTouch : inside ? kHitInside : kHitTouch;

    // Cheap pre-test in device pixels. Framed strings always pass on to HitTest. A bound of zero
    // width or height is grown by one pixel so that straight lines can still meet the pick
    // rectangle.
    const auto candidate = [&](const CZukei& shape) {
        if (shape.GetKind() == kZukeiFramedString) {
            return true;
        }
        CRect bounds = DeviceOf(dc, shape.GetDeviceRect(*this));
        if (bounds.Width() == 0 || bounds.Height() == 0) {
            bounds.InflateRect(1, 1);
        }
        CRect common;
        return common.IntersectRect(bounds, device) != FALSE;
    };

    BOOL found = FALSE;
    if ((flags & kZukeiPickList) != 0) {
        auto& shapes = state.GetZukeiList();
        // Walks from the list's tail toward its head, so on a click the shape latest in the list
        // wins. Shapes whose layer is not shown are skipped.
        for (POSITION pos = shapes.GetTailPosition(); pos != nullptr;) {
            // The position is saved before GetPrevZukei moves pos back one step.
            const POSITION at = pos;
            CZukei* shape = GetChartShapes().GetPrevZukei(pos);
            if (shape == nullptr ||
                state.GetChartObjects().GetLayerState(shape) != CLayerSet::kShown ||
                !candidate(*shape) || shape->HitTest(*this, probe, rule) == FALSE) {
                continue;
            }
            if (click) {
                // With the deselect flag, a click on a selected shape deselects it. A click on an
                // unselected shape picks nothing and returns FALSE.
                if ((flags & kZukeiPickDeselect) != 0) {
                    if (shape->IsSelected() == 0) {
                        return FALSE;
                    }
                    GetChartShapes().DeselectZukei(shape);
                    return TRUE;
                }
                GetChartShapes().SelectZukeiAt(at);
                return TRUE;
            }
            // A band adds every hit shape not yet selected. It reports TRUE only if at least one
            // was newly selected.
            if (shape->IsSelected() == 0) {
                GetChartShapes().SelectZukeiAt(at);
                found = TRUE;
            }
        }
    }
    if ((flags & kZukeiPickSelection) != 0) {
        // Only tests whether any selected shape lies under the pick, and changes no selection.
        for (CZukei* shape : SelectedZukei(state)) {
            CRect bounds = DeviceOf(dc, shape->GetDeviceRect(*this));
            bounds.InflateRect(1, 1);
            CRect common;
            if (common.IntersectRect(bounds, device) != FALSE &&
                shape->HitTest(*this, probe, rule) != FALSE) {
                return TRUE;
            }
        }
    }
    return found;
}

// ---- Handles ------------------------------------------------------------------------------------

// The rectangle the handles of the selection stand on: one shape's own, or the union of the
// shapes' rectangles (y upwards: top above bottom); null without one on this page.
static CRect SelectionHandleRect(const CTembraView& view, const std::vector<CZukei*>& shapes) {
    // A single shape's rectangle is returned as the shape gives it, even when null.
    if (shapes.size() == 1) {
        return shapes.front()->GetDeviceRect(view);
    }
    CRect united;
    bool any = false;
    for (const CZukei* shape : shapes) {
        CRect r = shape->GetDeviceRect(view);
        // Null rectangles are left out of the union.
        if (r.IsRectNull()) {
            continue;
        }
        r.NormalizeRect();
        if (any) {
            united.left = std::min(united.left, r.left);
            united.top = std::min(united.top, r.top);
            united.right = std::max(united.right, r.right);
            united.bottom = std::max(united.bottom, r.bottom);
        } else {
            united = r;
            any = true;
        }
    }
    // Top and bottom are swapped into y-up form. For example, a normalized union (10,20)-(50,80)
    // becomes CRect(10,80,50,20).
    return any ? CRect(united.left, united.bottom, united.right, united.top) : CRect();
}

// Records the handle and its rectangle for the deform drag that follows. One shape answers for its
// own handles. Several are tested against the eight handles of the union rectangle.
int CTembraView::HitZukeiHandle(CDC* dc, const CPoint& point) {
    const std::vector<CZukei*> shapes = SelectedZukei(*GetChartState());
    m_zukeiHandle = kHandleNone;
    m_zukeiHandleRect = SelectionHandleRect(*this, shapes);
    if (shapes.size() == 1) {
        m_zukeiHandle = shapes.front()->HitTestHandle(*this, *dc, point);
        return m_zukeiHandle;
    }
    if (m_zukeiHandleRect.IsRectNull()) {
        return kHandleNone;
    }
    // Where the squares overlap, the higher number wins, as on one shape.
    const int s = CZukei::PixelsToLogical(*dc, CZukei::kHandlePixels);
    for (int handle = kHandleLeft; handle >= kHandleTopLeft; --handle) {
        const CPoint p = HandlePoint(m_zukeiHandleRect, handle);
        if (CRect(p.x - s, p.y - s, p.x + s, p.y + s).PtInRect(point)) {
            m_zukeiHandle = handle;
            break;
        }
    }
    return m_zukeiHandle;
}

// Stores the handle rectangle each time the handles are drawn, so HitZukeiHandle and the deform
// drag work from what is on screen.
void CTembraView::DrawZukeiHandles(CDC* dc, const CDocumentState& state) {
    const std::vector<CZukei*> shapes = SelectedZukei(state);
    if (shapes.empty()) {
        return;
    }
    m_zukeiHandleRect = SelectionHandleRect(*this, shapes);
    if (m_zukeiHandleRect.IsRectNull()) {
        return;
    }
    // One shape marks its own handles (a line its two ends); several the eight of the union.
    CRect rect = shapes.size() == 1 ? CRect() : m_zukeiHandleRect;
    shapes.front()->DrawHandles(*this, *dc, rect);
}

} // namespace tembra
