/*
 * Handles a press on a chart's totals box. The first event stores the press. A release is a click:
 * it deselects the box, or else selects it alone. A drag from a selected box hands the gesture to
 * a CZukeiPlaceGesture at the press point, for a move or for a resize from a handle.
 */
#include "view/core/ChartBoxPickGesture.h"

#include "document/ChartShapes.h"
#include "model/OperationState.h"
#include "platform/DC.h"
#include "view/core/TembraView.h"
#include "view/core/ZukeiPlaceGesture.h"

namespace tembra {

void CChartBoxPickGesture::Click(CDC* dc) {
    // When nothing under the point can be deselected, every box is deselected first and then the
    // one under the point is selected.
    if (!m_view.PickChartBox(dc, CTembraView::kPickDeselect)) {
        m_view.GetChartShapes().DeselectAllZukei();
        m_view.PickChartBox(dc, CTembraView::kPickSelection);
    }
    Finish();
}

BOOL CChartBoxPickGesture::OnMouse(CDC* dc, CMouseEvent& mouse) {
    mouse.StorePrev();
    const MouseCode code = mouse.GetCode();
    if (!m_begun) {
        m_begun = true;
        mouse.StoreStart();
        mouse.StoreLast();
        SetStep(CTembraView::kZukeiPlacePressed);
        return TRUE;
    }
    switch (code) {
    case CMouseEvent::kRightRelease:
        Finish();
        return TRUE;
    case CMouseEvent::kLeftRelease:
        Click(dc);
        return TRUE;
    case CMouseEvent::kMoveLeft: {
        const CPoint current = mouse.GetPoint();
        // The selection test uses the press point, not where the pointer is now, and the point is
        // restored afterwards. An unselected box turns the drag into a click.
        mouse.SetPoint(mouse.GetStartPoint());
        const bool selected = m_view.PickChartBox(dc, CTembraView::kPickTestOnly) != FALSE;
        mouse.SetPoint(current);
        if (!selected) {
            Click(dc);
            return TRUE;
        }
        // The box is moved, or stretched from the handle under the press.
        const bool onHandle = m_view.HitZukeiHandle(dc, mouse.GetStartPoint()) != 0;
        m_view.HandOver(dc, onHandle ? COperationState::kOpDeformApply : COperationState::kOpMove,
                        std::make_unique<CZukeiPlaceGesture>(
                            m_view, onHandle, CZukeiPlaceGesture::Carries::ChartBox, true),
                        mouse.GetStartPoint());
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace tembra
