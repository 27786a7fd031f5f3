// What the event gestures (CEventInputGesture, CEventBatchGesture, CEventDragGesture) ask of the
// view: the text to place, the pointer snapped by the event settings' "Attrb", the inverted frame
// of an event, and between gestures the frame of the text to place following the pointer.
#include "document/AppState.h"
#include "document/ChartEvents.h"
#include "document/requests/PositionRequest.h"
#include "document/state/DocumentState.h"
#include "document/state/EditTransaction.h"
#include "model/ConfigOperation.h"
#include "model/Event.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "render/EventGeometry.h"
#include "render/StyledDraw.h"
#include "view/core/EventBatchGesture.h"
#include "view/core/EventInputGesture.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

namespace tembra {

namespace {

using Op = COperationState;

// The "Attrb" bits of the event settings that snap the placement point.
constexpr WORD kSnapDateStart = 0x0001;
constexpr WORD kSnapMidDay = 0x0002;
constexpr WORD kSnapMidRow = 0x0100;

bool IsBalloon(WORD form) {
    return form == kEventFormBalloonRight || form == kEventFormBalloonLeft;
}

} // namespace

bool CTembraView::EventTextPending(std::string& text) const {
    const CAppState* app = GetAppState();
    if (!app->IsYogoBarVisible()) {
        return false;
    }
    text = app->GetYogoText();
    return !text.empty();
}

void CTembraView::SnapEventPoint(CDC* dc, bool resnap) {
    static_cast<void>(dc);
    const WORD attrb = GetChartState()->GetSyokiSet().GetEvent().GetAttrb();
    CPoint point = m_mouse.GetPoint();
    const int snap = GetDateSnap(m_mouse.IsCtrl());
    if ((attrb & kSnapDateStart) != 0) {
        point.x = m_layout.DateToX(m_mouse.GetCursorDate());
    }
    if ((attrb & kSnapMidDay) != 0) {
        CTime date = m_mouse.GetCursorDate();
        if (resnap) {
            date = m_layout.XToDate(point.x, snap, 0);
        }
        const CTimeSpan unit = snap == 0 ? kOneDay : kOneHour;
        point.x = (m_layout.DateToX(date) + m_layout.DateToX(date + unit)) / 2;
    }
    if ((attrb & kSnapMidRow) != 0) {
        point.y = m_layout.RowToY(m_layout.YToRow(point.y), 0);
    }
    m_mouse.SetPoint(point);
}

// ---- Feedback -----------------------------------------------------------------------------------

void CTembraView::InvertEventBox(CDC* dc, const CEvent& event, bool line) {
    CRect rect;
    if (CalcTextRect(event, m_layout, dc, nullptr, nullptr, &rect) == 0) {
        return;
    }
    const int saved = dc->SaveDC();
    if (line) {
        const CPoint tip = GetDateRowPoint(event, m_layout);
        const CPoint anchor = GetAnchorPoint(event, m_layout);
        DrawStyledPolyline(dc, tip.x, tip.y, anchor.x, anchor.y, 0, 0, RGB(0, 0, 0), R2_NOT,
                           TRANSPARENT);
    }
    DrawStyledRect(dc, rect, 2, 0, RGB(0, 0, 0), -1, RGB(255, 255, 255), R2_NOT, TRANSPARENT);
    dc->RestoreDC(saved);
}

void CTembraView::DrawEventFrame(CDC* dc, int mode) {
    CDocumentState& doc = *GetChartState();
    const auto invert = [&] {
        const int saved = dc->SaveDC();
        DrawStyledRect(dc, m_eventFrameRect, 2, 0, RGB(0, 0, 0), -1, RGB(255, 255, 255), R2_NOT,
                       TRANSPARENT);
        dc->RestoreDC(saved);
    };
    if (mode == 0) {
        if (m_hoverEvent.shown) {
            invert();
            m_hoverEvent.shown = false;
        }
        return;
    }
    const CPoint point = m_mouse.GetPoint();
    if (m_hoverEvent.shown && point == m_eventFramePoint) {
        return;
    }
    if (m_hoverEvent.shown) {
        invert();
        m_hoverEvent.shown = false;
    }
    m_eventFramePoint = point;
    std::string text;
    // A balloon's text stands where its second click puts it: no frame at the tip.
    if (!EventTextPending(text) || IsBalloon(doc.GetSyokiSet().GetEvent().GetTextAttr().m_form)) {
        return;
    }
    // A probe with the defaults a new event takes, laid out and dropped at once.
    CEvent probe;
    const CConfigEvent& defaults = doc.GetSyokiSet().GetEvent();
    probe.SetAttr(defaults.GetTextAttr());
    probe.SetLogFont(defaults.GetLogFont());
    probe.SetText(text);
    probe.SetStartDate(m_mouse.GetCursorDate());
    probe.SetStartRow(static_cast<WORD>(m_mouse.GetCursorRow()));
    SetOffsetFromPoint(probe, m_layout, point);
    if (CalcTextRect(probe, m_layout, dc, nullptr, nullptr, &m_eventFrameRect) == 0) {
        return;
    }
    invert();
    m_hoverEvent.shown = true;
}

const CEvent* CTembraView::GetPendingEvent() const {
    const CViewGesture* gesture = GetRunningGesture();
    return gesture != nullptr ? gesture->PendingEvent() : nullptr;
}

} // namespace tembra
