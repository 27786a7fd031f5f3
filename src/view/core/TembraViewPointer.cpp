// Where the pointer is, as the view's mouse entry evaluates it before each event goes anywhere:
// the guide text, the cross-hair, the Shift axis lock, the chart position under the pointer with
// the status bar's date, and the hover feedback that ends when the pointer leaves; the item
// header band's click.
#include "document/menus/CommandIds.h"
#include "document/state/DocumentState.h"
#include "model/ConfigBase.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "view/core/StatusBar.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

#include <cstdlib>

namespace tembra {

void CTembraView::EvaluatePointer(CDC* dc) {
    // The zones in which the cross-hair follows the pointer.
    constexpr int kCrossZones = CPageLayout::kZoneKoumoku | CPageLayout::kZoneChart |
                                CPageLayout::kZoneKoutei | CPageLayout::kZoneElsewhere;
    GetChartState()->GetOperation().ShowModeGuide();
    const int zone = m_layout.HitZone(m_mouse.GetPoint());
    if (GetAppConfig()->GetCrossCursor() != 0 && IsCursorOverView()) {
        DrawCrossCursor(dc, (zone & kCrossZones) != 0 ? 1 : 0, m_mouse);
    }
    ApplyShiftLock();
    UpdateCursorPosition(dc);
}

bool CTembraView::IsCursorOverView() const {
    return m_host.IsCursorOverView();
}

BOOL CTembraView::EndHoverFeedback(CDC* dc) {
    const CConfigOperation& state = GetChartState()->GetOperation();
    const bool over = IsCursorOverView();
    const bool drawing = state.GetOperation() == COperationState::kOpDraw;
    BOOL erased = FALSE;
    const auto end = [&](HoverFeedback& feedback, bool keep) {
        if (feedback.shown && !keep) {
            if (feedback.erase) {
                feedback.erase(dc);
            }
            feedback.shown = false;
            erased = TRUE;
        }
    };
    end(m_hoverDate, over && drawing && state.GetMode() == COperationState::kModeKoutei);
    end(m_hoverEvent, over && drawing && state.GetMode() == COperationState::kModeEvent);
    return erased;
}

int CTembraView::GetDateSnap(bool ctrl) const {
    if (m_bMinuteMode) {
        return ctrl ? 1 : 2;
    }
    const CDocumentState* doc = GetChartState();
    if (doc != nullptr && doc->GetSyokiSet().GetDateUnit() == 4) {
        return ctrl ? 0 : 1;
    }
    if (m_bHourMode) {
        ctrl = !ctrl;
    }
    return ctrl ? 1 : 0;
}

void CTembraView::ApplyShiftLock() {
    const CConfigOperation& state = GetChartState()->GetOperation();
    const LONG op = state.GetOperation();
    if (!m_mouse.IsShift() || op == COperationState::kOpEdit ||
        op == COperationState::kOpCopyPick || op == COperationState::kOpMovePick ||
        state.GetState() == COperationState::kStateIdle) {
        return;
    }
    // The point keeps to the axis through the drag start that it strays least from; at equal
    // distances the start's x stays.
    CPoint point = m_mouse.GetPoint();
    const CPoint start = m_mouse.GetStartPoint();
    if (std::abs(point.x - start.x) > std::abs(point.y - start.y)) {
        point.y = start.y;
    } else {
        point.x = start.x;
    }
    m_mouse.SetPoint(point);
}

void CTembraView::UpdateCursorPosition(CDC* dc) {
    static_cast<void>(dc);
    const CPoint point = m_mouse.GetPoint();
    const CTime date = m_layout.XToDate(point.x, GetDateSnap(m_mouse.IsCtrl()), 0);
    const int row = m_layout.YToRow(point.y);
    m_mouse.SetCursorPosition(date, row, m_layout.XToColumn(point.x), m_layout.YToRowF(point.y));
    UpdateStatusDatePane(m_layout, GetChartState()->GetOperation(), point, date, row);
}

BOOL CTembraView::ItemHeaderAction() {
    if (m_mouse.GetCode() == CMouseEvent::kLeftPress) {
        Ui().PostCommand(ID_KOUMOKU_COLUMNS);
    }
    return TRUE;
}

} // namespace tembra
