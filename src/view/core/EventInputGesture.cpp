/*
 * Places a new event from the term bar's text in the event mode. Begin draws the hover frame on
 * moves and starts a gesture for a left press in the time area; OnMouse sends that press to Press,
 * which stores the cursor's date and row in m_span and the cell's point as the start. Released
 * needs the text and makes the event: a plain form commits at once, a balloon form goes to the
 * Balloon step, where the box follows the pointer and a click away from the start fixes it. With
 * Alt, the text and the position are asked for at the press and the event is placed without a
 * release. Commit adds the event in one undo step.
 */
#include "view/core/EventInputGesture.h"

#include "document/AppState.h"
#include "document/ChartEvents.h"
#include "document/requests/PositionRequest.h"
#include "document/state/DocumentState.h"
#include "document/state/EditTransaction.h"
#include "model/Event.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "render/EventGeometry.h"
#include "render/StyledDraw.h"
#include "view/core/GestureSupport.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

namespace tembra {

namespace {

constexpr UINT kNeedEventText = 5006; // "先に行事入力を行ってください"
// The focus bits of the term bar's combo a missing text asks for.
constexpr int kFocusEventCombo = 1;

// The forms that need a second click to place their box.
bool IsBalloonForm(WORD form) {
    return form == kEventFormBalloonRight || form == kEventFormBalloonLeft;
}

} // namespace

BOOL CEventInputGesture::Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse) {
    view.SnapEventPoint(dc, true);
    const MouseCode code = mouse.GetCode();
    const bool inChart = InTimeArea(view.GetLayout(), mouse.GetPoint());
    if (code == CMouseEvent::kMoveNoButton) {
        CRect pending;
        // No hover frame is drawn while part of the window waits for a repaint; the event is not
        // taken.
        if (view.Host().GetUpdateRect(pending)) {
            return FALSE;
        }
        // The frame is drawn with 1 only when the cursor is over the view and in the time area,
        // otherwise with 0.
        view.DrawEventFrame(dc, view.IsCursorOverView() && inChart ? 1 : 0);
        return TRUE;
    }
    if (code == CMouseEvent::kLeftPress && inChart) {
        return view.StartGesture(std::make_unique<CEventInputGesture>(view), dc);
    }
    return FALSE;
}

CEventInputGesture::CEventInputGesture(CTembraView& view) : CViewGesture(view) {}

CEventInputGesture::~CEventInputGesture() = default;

// ---- Feedback -----------------------------------------------------------------------------------

void CEventInputGesture::InvertBalloon(CDC* dc) const {
    // The styled draws set their own pen, brush and raster operation; saving the DC keeps them
    // from lasting past the balloon. With R2_NOT, a second inversion erases.
    const int saved = dc->SaveDC();
    DrawStyledPolyline(dc, m_balloonTip.x, m_balloonTip.y, m_balloonAnchor.x, m_balloonAnchor.y, 0,
                       0, RGB(0, 0, 0), R2_NOT, TRANSPARENT);
    DrawStyledRect(dc, m_balloonRect, 2, 0, RGB(0, 0, 0), -1, RGB(255, 255, 255), R2_NOT,
                   TRANSPARENT);
    dc->RestoreDC(saved);
}

bool CEventInputGesture::ShowBalloon(CDC* dc, bool show) {
    // The old balloon is erased from the tip, anchor and box stored at its last drawing, before
    // they change.
    if (m_balloonDrawn && dc != nullptr) {
        InvertBalloon(dc);
    }
    m_balloonDrawn = false;
    if (!show || !m_event) {
        // Hiding returns true; showing with no event returns false.
        return !show;
    }
    const CPageLayout& layout = m_view.GetLayout();
    const CPoint point = Mouse().GetPoint();
    // Scrolling comes before the geometry is worked out, so the box is measured where it will be
    // drawn.
    m_view.ScrollForCursor(dc, point.x, point.y);
    // The tip stays at the first click; the box goes where the pointer is.
    SetOffsetFromPoint(*m_event, layout, point);
    KeepInChart(*m_event, layout, TRUE);
    if (CalcTextRect(*m_event, layout, dc, nullptr, nullptr, &m_balloonRect) == 0) {
        // When no text box can be worked out nothing is drawn and false is returned; BalloonStep
        // then abandons the gesture.
        return false;
    }
    m_balloonTip = GetDateRowPoint(*m_event, layout);
    m_balloonAnchor = GetAnchorPoint(*m_event, layout);
    InvertBalloon(dc);
    m_balloonDrawn = true;
    return true;
}

void CEventInputGesture::DrawFeedback(CDC* dc) {
    if (m_balloonDrawn) {
        InvertBalloon(dc);
    }
}

void CEventInputGesture::Cancel(CDC* dc) {
    ShowBalloon(dc, false);
    m_event.reset();
}

// ---- The steps ----------------------------------------------------------------------------------

void CEventInputGesture::Commit() {
    CDocumentState& state = *m_view.GetChartState();
    // The event moves out of the gesture, so nothing is left for Cancel to erase or drop.
    std::unique_ptr<CEvent> event = std::move(m_event);
    const bool balloon = IsBalloonForm(event->GetForm());
    // The text stands at the click within the date's cell (a balloon's box at its second click,
    // its tip at the first).
    SetOffsetFromPoint(*event, m_view.GetLayout(), Mouse().GetLastPoint());
    KeepInChart(*event, m_view.GetLayout(), balloon ? TRUE : FALSE);
    CEvent* raw = event.get();
    // Only when AddObj gives a non-null result is the event recorded, inside its own transaction,
    // as one undo step; the gesture finishes either way.
    if (state.AddObj(event.release(), TRUE) != nullptr) {
        const CEditTransaction edit(state.GetUndoHistory(), ChartChange::Objects);
        state.GetUndoHistory().AddNew(raw);
    }
    Finish();
}

BOOL CEventInputGesture::Press(CDC* dc) {
    CMouseEvent& mouse = Mouse();
    const CPageLayout& layout = m_view.GetLayout();
    const bool typed = mouse.IsAlt();
    // The span starts on the cursor's date and row; a typed position may replace it.
    m_span = CChartPos();
    m_span.SetStartDate(mouse.GetCursorDate());
    m_span.SetEndDate(mouse.GetCursorDate());
    m_span.SetStartRow(static_cast<WORD>(mouse.GetCursorRow()));
    m_span.SetEndRow(static_cast<WORD>(mouse.GetCursorRow()));
    if (typed) {
        m_view.DrawEventFrame(dc, 0);
        // The text comes first: asked for before the position is typed, not after, so that a
        // date and row typed in are never thrown away.
        std::string text;
        if (!m_view.EventTextPending(text)) {
            AfxMessageBox(kNeedEventText);
            GetAppState()->FocusYogoCombo(kFocusEventCombo);
            Finish();
            return TRUE;
        }
        if (!m_view.AskPosition(PositionRequest::TemplateFor(true, m_view.IsElapsedChart()),
                                m_span)) {
            Finish();
            return TRUE;
        }
        // The event goes to the typed date, in the middle of its day (or hour), with no further
        // click.
        const CTime date = m_span.GetEndDate();
        const int row = m_span.GetEndRow();
        // A date snap of 0 aims at the middle of the day, 12 hours in; otherwise at the middle of
        // the hour, 30 minutes in.
        const CTimeSpan half = m_view.GetDateSnap(mouse.IsCtrl()) == 0 ? CTimeSpan(0, 12, 0, 0)
                                                                       : CTimeSpan(0, 0, 30, 0);
        m_view.PointAt(dc, CPoint(layout.DateToX(date + half), layout.RowToY(row, 0)), 0);
        // The cursor's date and row are set to the typed ones so the snap and the event use them,
        // not the pixel position.
        mouse.SetCursorPosition(date, row, mouse.GetCursorColumn(), row);
        m_view.SnapEventPoint(dc, false);
        m_span.SetStartDate(date);
        m_span.SetEndDate(date);
        m_span.SetStartRow(static_cast<WORD>(row));
        m_span.SetEndRow(static_cast<WORD>(row));
    }
    // The start point is the date's x and the row's y, the event's date-row point, while the last
    // point stays the press.
    const CPoint press = mouse.GetPoint();
    mouse.SetPoint(
        CPoint(layout.DateToX(m_span.GetStartDate()), layout.RowToY(m_span.GetStartRow(), 0)));
    mouse.StoreStart();
    mouse.SetPoint(press);
    mouse.StoreLast();
    Go(Step::Pressed);
    // A typed position is complete: Released runs at once, with no release awaited.
    return typed ? Released(dc) : TRUE;
}

BOOL CEventInputGesture::Released(CDC* dc) {
    m_view.DrawEventFrame(dc, 0);
    std::string text;
    // A refused text ends the gesture with no message.
    if (GetAppState()->RefusesYogoText()) {
        Finish();
        return TRUE;
    }
    if (!m_view.EventTextPending(text)) {
        AfxMessageBox(kNeedEventText);
        GetAppState()->FocusYogoCombo(kFocusEventCombo);
        Finish();
        return TRUE;
    }
    m_event = m_view.GetChartEvents().CreateEvent();
    if (!m_event) {
        Finish();
        return TRUE;
    }
    m_event->SetText(text);
    // The term bar's text is committed only once the event exists.
    GetAppState()->CommitYogoText();
    m_event->SetStartDate(m_span.GetStartDate());
    m_event->SetStartRow(m_span.GetStartRow());
    // A balloon waits for the click that places its box; any other form is added now.
    if (IsBalloonForm(m_event->GetForm())) {
        Go(Step::Balloon);
        ShowBalloon(dc, true);
        return TRUE;
    }
    Commit();
    return TRUE;
}

BOOL CEventInputGesture::BalloonStep(CDC* dc, bool pressed) {
    CMouseEvent& mouse = Mouse();
    const MouseCode code = mouse.GetCode();
    CRect pending;
    // While a repaint is pending nothing is done, so no balloon is inverted over unpainted parts.
    if (m_view.Host().GetUpdateRect(pending)) {
        return FALSE;
    }
    if (pressed) {
        if (code == CMouseEvent::kLeftRelease) {
            // The box stays where the press left it, because Commit reads the last point stored at
            // the press.
            ShowBalloon(dc, false);
            Commit();
            return TRUE;
        }
        if (code == CMouseEvent::kRightRelease) {
            // A right release redraws the balloon at the pointer and waits for another click.
            ShowBalloon(dc, true);
            Go(Step::Balloon);
            return TRUE;
        }
        return FALSE;
    }
    switch (code) {
    case CMouseEvent::kLeftPress:
        // A press on the start point, where the tip is, is not taken.
        if (mouse.GetPoint() == mouse.GetStartPoint()) {
            return FALSE;
        }
        mouse.StoreLast();
        Go(Step::BalloonPressed);
        return TRUE;
    case CMouseEvent::kMoveNoButton:
    case CMouseEvent::kMoveLeft:
        if (ShowBalloon(dc, true)) {
            return TRUE;
        }
        // A balloon that cannot be drawn ends the gesture, as a right release does.
        [[fallthrough]];
    case CMouseEvent::kRightRelease:
        Abandon(dc);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CEventInputGesture::OnMouse(CDC* dc, CMouseEvent& mouse) {
    m_view.SnapEventPoint(dc, true);
    if (!m_begun) {
        m_begun = true;
        // The first event is the press that began the gesture.
        return Press(dc);
    }
    const MouseCode code = mouse.GetCode();
    switch (At<Step>()) {
    case Step::Pressed:
        if (code == CMouseEvent::kLeftRelease) {
            return Released(dc);
        }
        if (code == CMouseEvent::kRightRelease) {
            Abandon(dc);
            return TRUE;
        }
        return FALSE;
    case Step::Balloon:
        return BalloonStep(dc, false);
    case Step::BalloonPressed:
        return BalloonStep(dc, true);
    default:
        // An unknown step drops the event and leaves the mouse event untaken.
        Abandon(dc);
        return FALSE;
    }
}

} // namespace tembra
