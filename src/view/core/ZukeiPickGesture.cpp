/*
 * Handles a left press in shape mode. Begin starts the gesture when the press is in the shape
 * zone, Pressed keeps the press's chart date and row, and ReleasedOrDragged decides what the
 * release or first drag means. A drag that begins on a selected shape or on a handle goes to
 * CZukeiPlaceGesture as a deform, a copy or a move. Otherwise the press is a click that picks on
 * the selection, picks a new shape or, failing both, starts a band, whose pick PickBand makes.
 * Each pick that hits refreshes all the shape views.
 */
#include "view/core/ZukeiPickGesture.h"

#include "document/AppState.h"
#include "document/ChartShapes.h"
#include "document/state/DocumentState.h"
#include "model/ConfigOperation.h"
#include "model/UndoStep.h"
#include "platform/DC.h"
#include "shapes/Zukei.h"
#include "view/core/ClickSelection.h"
#include "view/core/TembraView.h"
#include "view/core/ZukeiPlaceGesture.h"

namespace tembra {

namespace {

using Op = COperationState;

} // namespace

BOOL CZukeiPickGesture::Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse) {
    mouse.StorePrev();
    if (!view.ZukeiPressInZone()) {
        return FALSE;
    }
    return view.StartGesture(std::make_unique<CZukeiPickGesture>(view), dc);
}

CZukeiPickGesture::CZukeiPickGesture(CTembraView& view)
    : CPickGesture(view, static_cast<WORD>(CTembraView::kSelectBand)) {}

void CZukeiPickGesture::EachEvent(CMouseEvent& mouse) {
    // Each event stores its point as the previous one.
    mouse.StorePrev();
}

void CZukeiPickGesture::Pressed(const CMouseEvent& press) {
    // The press is kept in chart terms (date and fractional row) and turned back into a device
    // point when a drag is handed over.
    m_pressDate = press.GetCursorDate();
    m_pressRow = press.GetCursorRowF();
}

BOOL CZukeiPickGesture::ReleasedOrDragged(CDC* dc, CMouseEvent& mouse) {
    CDocumentState& state = *m_view.GetChartState();
    CConfigOperation& config = state.GetOperation();
    const MouseCode code = mouse.GetCode();
    const CMouseEvent press = CChartPicker::PressPoint(mouse);
    if (code == CMouseEvent::kMoveLeft) {
        const bool onSelected =
            m_view.PickZukei(dc, press, CTembraView::kZukeiPickSelection) != FALSE;
        const int handle = m_view.HitZukeiHandle(dc, press.GetPoint());
        // handle is non-zero when the press is on a shape handle.
        if (onSelected || handle != 0) {
            // The drag goes on in the operation that carries it, which brings this one back at
            // its end; it takes the drag from the press's chart position.
            const LONG operation = handle != 0      ? Op::kOpDeformApply
                                   : mouse.IsCtrl() ? Op::kOpCopy
                                                    : Op::kOpMove;
            // For example, a press at date d and row 2.5 is handed over as the point (DateToX(d),
            // RowToY(2.5)), so the carry starts from the press and not from the current pointer.
            const CPoint at(CZukei::DateToX(m_view, m_pressDate),
                            CZukei::RowToY(m_view, m_pressRow));
            m_view.HandOver(dc, operation,
                            std::make_unique<CZukeiPlaceGesture>(
                                m_view, handle != 0, CZukeiPlaceGesture::Carries::Shapes, true),
                            at);
            return TRUE;
        }
    }
    // A click (or a drag that began on nothing).
    if (m_view.PickZukei(dc, press,
                         CTembraView::kZukeiPickDeselect | CTembraView::kZukeiPickList) != FALSE) {
        // A hit on the selection, with deselect allowed, refreshes the shape views and ends the
        // gesture.
        m_view.GetChartShapes().UpdateAllZukeiViews();
        Finish();
        return TRUE;
    }
    // Whether the old selection goes before a new pick depends on the multi-edit setting and Ctrl,
    // as ClearsSelection decides.
    if (ClearsSelection(config.GetMultiEdit(), mouse.IsCtrl())) {
        m_view.GetChartShapes().DeselectAllZukei();
    }
    // A new pick refreshes the views, opens an empty undo step and marks the edit unmodified
    // before the gesture ends.
    if (m_view.PickZukei(dc, press, CTembraView::kZukeiPickList) != FALSE) {
        m_view.GetChartShapes().UpdateAllZukeiViews();
        OpenEmptyStep(state.GetUndoHistory());
        if (CAppState* app = GetAppState()) {
            app->SetEditModify(false);
        }
        Finish();
        return TRUE;
    }
    mouse.StoreLast();
    // Nothing was hit, so a band starts; the flag is true when this event is a left drag.
    StartBand(dc, code == CMouseEvent::kMoveLeft);
    return TRUE;
}

bool CZukeiPickGesture::PickBand(CDC* dc, const CMouseEvent& mouse) {
    // The views are refreshed before the band's pick, and the result tells whether any shape was
    // picked.
    m_view.GetChartShapes().UpdateAllZukeiViews();
    return m_view.PickZukei(dc, mouse, CTembraView::kZukeiPickList) != FALSE;
}

} // namespace tembra
