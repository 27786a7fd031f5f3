// The view's object action: the private message that enters it from outside a mouse message
// (the idle pulse, the document's commands), the forwarders' entry, and the steps the dispatcher
// runs before it picks an edit function: the guide text, the cross-hair, the Shift axis lock,
// the chart position under the pointer with the status bar's date, the area zoom, the item
// header band, the date band and the item area.
#include "document/CommandIds.h"
#include "document/TembraDoc.h"
#include "model/ConfigBase.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "view/core/AreaZoomGesture.h"
#include "view/core/StatusBar.h"
#include "view/core/TembraView.h"
#include "view/core/ViewGesture.h"
#include "view/core/ViewHost.h"

#include <cstdlib>
#include <utility>

namespace tembra {

namespace {

// The view is within a mouse event while one of these lives.
class MouseEventDepth {
public:
    explicit MouseEventDepth(int& depth) : m_depth(depth) { ++m_depth; }
    ~MouseEventDepth() { --m_depth; }
    MouseEventDepth(const MouseEventDepth&) = delete;
    MouseEventDepth& operator=(const MouseEventDepth&) = delete;

private:
    int& m_depth;
};

} // namespace

LONG CTembraView::OnObjectAction(int wParam, const CMouseEvent* record) {
    // Before the first layout there is nothing to map a point to.
    if (GetDocument() == nullptr || (m_totalLog.cx == 0 && m_totalLog.cy == 0)) {
        return 0;
    }
    std::unique_ptr<CDC> dc = PreparedClientDC();
    if (!dc) {
        return 0;
    }
    if (record != nullptr) {
        m_mouse.TakeEvent(*record);
    } else {
        const CPoint at = m_host.GetCursorPos();
        m_mouse.Set(CMouseEvent::kNone, 0, at.x, at.y);
    }
    CPoint point = m_mouse.GetPoint();
    dc->DPtoLP(&point);
    m_mouse.SetPoint(point);
    if (wParam == kHoverOnly) {
        if (!IsCursorOverView()) {
            DrawCrossCursor(dc.get(), 0, m_mouse);
        }
        return EndHoverFeedback(dc.get());
    }
    const MouseCode code = m_mouse.GetCode();
    const BOOL result = ObjectAction(dc.get());
    dc.reset();
    AfterEvent(code);
    return result;
}

BOOL CTembraView::ObjectActionAt(MouseCode action, UINT keyFlags, const CPoint& devicePoint) {
    if (GetDocument() == nullptr) {
        return FALSE;
    }
    std::unique_ptr<CDC> dc = PreparedClientDC();
    if (!dc) {
        return FALSE;
    }
    CPoint point = devicePoint;
    dc->DPtoLP(&point);
    const MouseCode code = m_mouse.Set(action, keyFlags, point.x, point.y);
    const BOOL result = ObjectAction(dc.get());
    dc.reset();
    AfterEvent(code);
    return result;
}

bool CTembraView::IsCursorOverView() const {
    return m_host.IsCursorOverView();
}

BOOL CTembraView::EndHoverFeedback(CDC* dc) {
    const CConfigOperation& state = GetDocument()->GetOperation();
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
    const CTembraDoc* doc = GetDocument();
    if (doc != nullptr && doc->GetSyokiSet().GetDateUnit() == 4) {
        return ctrl ? 0 : 1;
    }
    if (m_bHourMode) {
        ctrl = !ctrl;
    }
    return ctrl ? 1 : 0;
}

void CTembraView::ApplyShiftLock() {
    const CConfigOperation& state = GetDocument()->GetOperation();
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
    UpdateStatusDatePane(m_layout, GetDocument()->GetOperation(), point, date, row);
}

BOOL CTembraView::ItemHeaderAction() {
    if (m_mouse.GetCode() == CMouseEvent::kLeftPress) {
        Ui().PostCommand(ID_KOUMOKU_COLUMNS);
    }
    return TRUE;
}

BOOL CTembraView::ObjectAction(CDC* dc) {
    CTembraDoc* doc = GetDocument();
    const CSize client = m_host.GetClientSize();
    if (doc == nullptr || client.cx <= 0 || client.cy <= 0) {
        return FALSE; // minimised
    }
    const MouseEventDepth depth(m_eventDepth);
    CConfigOperation& state = doc->GetOperation();
    m_textJustFinished = nullptr;
    // A running gesture whose mode or operation was changed under it (not by its own events)
    // ends first; a running one takes every event of the view before anything else looks at it.
    if (m_running && !m_running->RunsUnder(state)) {
        const int inner = std::exchange(m_eventDepth, 0);
        EndGesture();
        m_eventDepth = inner;
    }
    if (m_running) {
        // The zone and the pointer as the tables would see them.
        EvaluatePointer(dc);
        const LONG mode = state.GetMode();
        const LONG operation = state.GetOperation();
        const BOOL result = RunViewGesture(dc);
        // A pick that ended with a selection goes on in the operation it picked for.
        AfterEditEvent(operation, mode);
        return result;
    }
    // Between gestures: the zone where the pointer is, before the Shift lock moves the record's
    // point; the handlers of the page's parts, then the tables, which only begin gestures.
    const int zone = m_layout.HitZone(m_mouse.GetPoint());
    EvaluatePointer(dc);

    if (state.GetOperation() == kOpAreaZoom) {
        // The area zoom begun in another pane of the chart goes on in this one.
        return StartGesture(std::make_unique<CAreaZoomGesture>(*this), dc);
    }
    if (state.GetState() == COperationState::kStateIdle &&
        (zone & CPageLayout::kZoneAreaName) != 0) {
        return ItemHeaderAction();
    }
    if (IsDateBandMenuActive() && DateBandMenu(dc) != FALSE) {
        return TRUE;
    }
    if (IsDateBandActive() && TrackDateRange(dc) != FALSE) {
        return TRUE;
    }
    if (CallEdit(EditSlot::ItemCellInput, dc) != FALSE ||
        CallEdit(EditSlot::TrackItemArea, dc) != FALSE) {
        return TRUE;
    }
    return Dispatch(dc);
}

void CTembraView::PostObjectAction(const std::optional<CPoint>& leftPressAt) {
    if (!leftPressAt) {
        m_host.PostObjectAction(std::nullopt);
        OnSetCursor(IsCursorOverView());
        return;
    }
    CPoint device = *leftPressAt;
    if (std::unique_ptr<CDC> dc = PreparedClientDC()) {
        dc->LPtoDP(&device);
    }
    CMouseEvent record;
    record.Set(CMouseEvent::kLeftPress, MK_LBUTTON, device.x, device.y);
    m_host.PostObjectAction(record);
}

void CTembraView::OnModeChanged() {
    CTembraDoc* doc = GetDocument();
    if (doc == nullptr || m_closing) {
        return;
    }
    // A mode or operation chosen from outside the running gesture ends it; the changes its own
    // events make (a drag that stretches its operation) are followed.
    if (m_running && m_eventDepth == 0 && !m_running->RunsUnder(doc->GetOperation())) {
        EndGesture();
    }
}

} // namespace tembra
