// The view's side of the process drag (CKouteiDragGesture) and what the mouse functions of the
// process and event modes share with it: the position dialog on a tracked span, the end of a
// span on the screen, the end of the capture.
#include "document/requests/PositionRequest.h"
#include "document/state/DocumentState.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "view/core/KouteiDragGesture.h"
#include "view/core/KouteiDrawGesture.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

namespace tembra {

bool CTembraView::IsElapsedChart() const {
    return GetChartState()->GetSyokiSet().IsElapsed();
}

void CTembraView::EndMoveCapture() {
    m_host.SetAutoScroll(false);
    m_host.ReleaseCapture();
}

bool CTembraView::AskPosition(int templateId, CChartPos& span) {
    PositionRequest request;
    request.templateId = templateId;
    request.noTimeOfDay = GetDateSnap(m_mouse.IsCtrl()) == 0;
    request.state = GetChartState();
    request.span = span;
    if (Ui().RunDialog(request) != IDOK) {
        return false;
    }
    span = request.span;
    return true;
}

CPoint CTembraView::SpanEndPoint(const CChartPos& span) const {
    return m_layout.DateRowToPoint(span.GetEndDate(), span.GetEndRow());
}

const CKouteiDragGesture* CTembraView::GetKouteiDrag() const {
    return static_cast<const CKouteiDragGesture*>(RunningOf(GestureKind::KouteiDrag));
}

const CChartPos& CTembraView::GetTrackPos() const {
    static const CChartPos none;
    const CViewGesture* gesture = GetRunningGesture();
    const CChartPos* span = gesture != nullptr ? gesture->TrackedSpan() : nullptr;
    return span != nullptr ? *span : none;
}

HolidayUse CTembraView::GetRefKind() const {
    const CKouteiDragGesture* drag = GetKouteiDrag();
    return drag != nullptr ? drag->GetRefKind() : HolidayUse::Unknown;
}

bool CTembraView::IsMoveFeedbackDrawn() const {
    const CViewGesture* gesture = RunningOf(GestureKind::KouteiDraw);
    if (gesture == nullptr) {
        gesture = RunningOf(GestureKind::KouteiDrag);
    }
    return gesture != nullptr && gesture->IsFeedbackDrawn();
}

void CTembraView::PointAt(CDC* dc, const CPoint& logical, UINT keyFlags) {
    CPoint point = logical;
    dc->LPtoDP(&point);
    dc->DPtoLP(&point);
    m_mouse.Set(CMouseEvent::kMoveNoButton, keyFlags, point.x, point.y);
    EvaluatePointer(dc);
}

} // namespace tembra
