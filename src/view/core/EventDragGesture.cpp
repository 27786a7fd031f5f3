/*
 * Drags selected events in the event mode. Begin, called from the dispatch tables, starts a
 * gesture for a left press in the time area, or for a move when one event alone is selected; the
 * handed-over constructor starts at the Pressed step. Start takes the picked event's anchor as the
 * start point, so m_offset, the last point minus the start, is the distance each event moves.
 * MovedCopies makes moved copies of the selection at that offset, and both the inverted frames and
 * GetShownEvents come from them. Commit hands the same offset to MoveSelectedEvents as a copy or a
 * move by the current operation, and End restores the saved operation when asked and finishes.
 */
#include "view/core/EventDragGesture.h"

#include "document/ChartEvents.h"
#include "document/requests/PositionRequest.h"
#include "document/state/DocumentState.h"
#include "model/ConfigOperation.h"
#include "model/Event.h"
#include "model/RecordCast.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "render/EventGeometry.h"
#include "view/core/GestureSupport.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

namespace tembra {

namespace {

using Op = COperationState;

// Shown when copies for the frames cannot be made; the frames are then not drawn.
constexpr UINT kNoFeedbackCopy = 5020; // "メモリ不足で参考線データが作成できません\n…"
// The document's modes of MoveSelectedEvents.
constexpr int kCopyMode = 2;
constexpr int kMoveMode = 3;

} // namespace

BOOL CEventDragGesture::Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse) {
    CDocumentState& state = *view.GetChartState();
    view.SnapEventPoint(dc, true);
    const MouseCode code = mouse.GetCode();
    // A press is taken only in the time area; the gesture starts unbegun, so this press is also
    // its first event.
    if (code == CMouseEvent::kLeftPress) {
        if (!InTimeArea(view.GetLayout(), mouse.GetPoint())) {
            return FALSE;
        }
        return view.StartGesture(std::make_unique<CEventDragGesture>(view, false, nullptr), dc);
    }
    // A lone event exists only when exactly one object is selected and it is an event.
    CEvent* lone =
        state.GetSelCount() == 1 ? AsEvent(state.GetSelAt(state.GetHeadSelPosition())) : nullptr;
    if ((code == CMouseEvent::kMoveNoButton || code == CMouseEvent::kMoveLeft) && lone != nullptr) {
        // The lone event follows the pointer; its drop brings the edit operation back.
        state.GetOperation().SetSavedOperation(Op::kOpEdit);
        return view.StartGesture(std::make_unique<CEventDragGesture>(view, false, lone), dc);
    }
    return FALSE;
}

CEventDragGesture::CEventDragGesture(CTembraView& view) : CViewGesture(view), m_begun(true) {
    // Already begun and at Pressed, so the next event goes straight to the pick.
    Go(Step::Pressed);
}

CEventDragGesture::CEventDragGesture(CTembraView& view, bool pressed, CEvent* lone)
    : CViewGesture(view), m_begun(pressed), m_lone(lone) {}

CDocumentState& CEventDragGesture::State() const {
    return *m_view.GetChartState();
}

bool CEventDragGesture::MovedCopies(std::vector<std::unique_ptr<CEvent>>& copies) const {
    CDocumentState& state = State();
    for (POSITION pos = state.GetHeadSelPosition(); pos != nullptr;) {
        const CEvent* event = AsEvent(state.GetNextSel(pos));
        if (event == nullptr) {
            // Selected objects that are not events are skipped and get no frame.
            continue;
        }
        std::unique_ptr<CEvent> copy = m_view.GetChartEvents().CopyEvent(*event);
        if (!copy) {
            // One failed copy fails the whole list; the copies made so far stay in the vector.
            return false;
        }
        m_view.GetChartEvents().MoveEventBy(*copy, m_view.GetLayout(), m_offset.x, m_offset.y);
        copies.push_back(std::move(copy));
    }
    return true;
}

std::vector<std::unique_ptr<CEvent>> CEventDragGesture::GetShownEvents() const {
    std::vector<std::unique_ptr<CEvent>> copies;
    // Events are reported only while frames are drawn; a failure reports none.
    if (m_drawn && !MovedCopies(copies)) {
        copies.clear();
    }
    return copies;
}

bool CEventDragGesture::DrawFrames(CDC* dc) {
    std::vector<std::unique_ptr<CEvent>> copies;
    if (!MovedCopies(copies)) {
        AfxMessageBox(kNoFeedbackCopy);
        return false;
    }
    for (const std::unique_ptr<CEvent>& copy : copies) {
        // The balloon flag goes with each event; inverting the same frames again erases them.
        m_view.InvertEventBox(dc, *copy, copy->IsBalloon());
    }
    return true;
}

bool CEventDragGesture::ShowFeedback(CDC* dc, bool show) {
    bool ok = true;
    if (m_drawn) {
        // The erase redraws the frames at the unchanged m_offset, so it must happen before the
        // offset changes; without a dc the erase is skipped but the frames count as gone.
        ok = dc == nullptr || DrawFrames(dc);
        m_drawn = false;
    }
    if (!show || !ok) {
        return ok;
    }
    const CMouseEvent& mouse = Mouse();
    // For example a start of (100, 40) and a last point of (130, 40) give (30, 0): every frame 30
    // logical units to the right.
    m_offset = mouse.GetLastPoint() - mouse.GetStartPoint();
    if (!DrawFrames(dc)) {
        return false;
    }
    m_drawn = true;
    return true;
}

void CEventDragGesture::DrawFeedback(CDC* dc) {
    if (m_drawn) {
        DrawFrames(dc);
    }
}

void CEventDragGesture::Cancel(CDC* dc) {
    ShowFeedback(dc, false);
}

void CEventDragGesture::Start(CEvent* event) {
    CMouseEvent& mouse = Mouse();
    // The drag counts from the event's anchor, whatever point of it the pointer took.
    const CPoint point = mouse.GetPoint();
    // With start and last at the anchor and the pointer restored, the offset is zero until the
    // next StoreLast; after it, a press at (205, 83) on an anchor at (200, 80) gives (5, 3).
    mouse.SetPoint(GetAnchorPoint(*event, m_view.GetLayout()));
    mouse.StoreStart();
    mouse.StoreLast();
    mouse.SetPoint(point);
    // The span holds the anchor's date and row as both start and end, for the position dialog.
    m_span = CChartPos();
    m_span.SetStartDate(event->GetStartDate());
    m_span.SetEndDate(event->GetStartDate());
    m_span.SetStartRow(event->GetStartRow());
    m_span.SetEndRow(event->GetStartRow());
    m_drawn = false;
    m_swallowRelease = false;
    Go(Step::Dragging);
}

void CEventDragGesture::End(CDC* dc, bool restore) {
    ShowFeedback(dc, false);
    CConfigOperation& config = State().GetOperation();
    if (restore) {
        config.RestoreOperation();
    }
    Finish();
}

bool CEventDragGesture::FollowPointer(CDC* dc) {
    CMouseEvent& mouse = Mouse();
    // Frames already drawn at this offset need nothing.
    if (m_drawn && mouse.GetPoint() - mouse.GetStartPoint() == m_offset) {
        return true;
    }
    ShowFeedback(dc, false);
    mouse.StoreLast();
    return ShowFeedback(dc, true);
}

void CEventDragGesture::Commit(CDC* dc) {
    CDocumentState& state = State();
    CConfigOperation& config = state.GetOperation();
    // The drop is read off the frames, never worked out beside them; a typed place had none
    // drawn yet.
    if (!m_drawn && !FollowPointer(dc)) {
        End(dc, true);
        return;
    }
    // The offset the frames showed is the drop distance; it is read before they are erased.
    const CPoint offset = m_offset;
    ShowFeedback(dc, false);
    const LONG op = config.GetOperation();
    m_view.GetChartEvents().MoveSelectedEvents(
        m_view.GetLayout(), offset.x, offset.y,
        op == Op::kOpCopy || op == Op::kOpCopyFree ? kCopyMode : kMoveMode);
    // The saved operation comes back only when one was saved, as the lone-event drag does.
    End(dc, config.GetSavedOperation() != 0);
}

BOOL CEventDragGesture::OnMouse(CDC* dc, CMouseEvent& mouse) {
    m_view.SnapEventPoint(dc, true);
    const MouseCode code = mouse.GetCode();
    if (!m_begun) {
        m_begun = true;
        if (m_lone != nullptr) {
            // The lone event follows from this move on.
            Start(m_lone);
            return Dragging(dc);
        }
        // A press-begun drag keeps the press point as start and last and waits at Pressed for a
        // release or a move with the button.
        mouse.StoreStart();
        mouse.StoreLast();
        Go(Step::Pressed);
        return TRUE;
    }
    switch (At<Step>()) {
    case Step::Pressed: {
        if (code == CMouseEvent::kRightRelease) {
            End(dc, true);
            return TRUE;
        }
        if (code != CMouseEvent::kLeftRelease && code != CMouseEvent::kMoveLeft) {
            return FALSE;
        }
        CEvent* picked = nullptr;
        // What is dragged is what lay under the press.
        if (m_view.PickEvent(dc, CChartPicker::PressPoint(mouse), &picked,
                             CTembraView::kPickSelection, 0) == 0) {
            End(dc, true);
            return TRUE;
        }
        Start(picked);
        // Storing the current pointer as last makes the first frames jump so the anchor sits under
        // the pointer.
        mouse.StoreLast();
        ShowFeedback(dc, true);
        return TRUE;
    }
    case Step::Dragging:
        return Dragging(dc);
    case Step::Placed:
        if (code == CMouseEvent::kRightRelease) {
            // A right release after a placing click goes back to following the pointer, frames
            // still drawn.
            Go(Step::Dragging);
            return TRUE;
        }
        if (code == CMouseEvent::kLeftRelease) {
            Commit(dc);
            return TRUE;
        }
        return FALSE;
    default:
        // An unknown step ends the drag, restores the operation and leaves the event untaken.
        End(dc, true);
        return FALSE;
    }
}

BOOL CEventDragGesture::Dragging(CDC* dc) {
    CRect pending;
    // While part of the window waits for a repaint nothing is done, so no frame is inverted over a
    // pending paint.
    if (m_view.Host().GetUpdateRect(pending)) {
        return FALSE;
    }
    CMouseEvent& mouse = Mouse();
    const bool unmoved = mouse.GetPoint() == mouse.GetStartPoint();
    switch (mouse.GetCode()) {
    case CMouseEvent::kLeftPress:
        if (mouse.IsAlt()) {
            ShowFeedback(dc, false);
            const bool ok = m_view.AskPosition(
                PositionRequest::TemplateFor(false, m_view.IsElapsedChart()), m_span);
            if (!ok) {
                // The cancelled dialog's press still has its release to come; that release is
                // swallowed.
                m_swallowRelease = true;
                return TRUE;
            }
            // The anchor goes to the typed date and row, at once.
            Go(Step::Placed);
            // The pointer is put at the typed span's end point and snapped; Commit then finds no
            // frames drawn, draws them there and drops at their offset.
            m_view.PointAt(dc, m_view.SpanEndPoint(m_span), 0);
            m_view.SnapEventPoint(dc, true);
            Commit(dc);
            return TRUE;
        }
        // A press at the start point would move nothing: it beeps and is not taken.
        if (unmoved) {
            Ui().Beep(MB_ICONEXCLAMATION);
            return FALSE;
        }
        // The click places the frames where it is; its release drops them there.
        if (!FollowPointer(dc)) {
            End(dc, true);
            return TRUE;
        }
        Go(Step::Placed);
        return TRUE;
    case CMouseEvent::kLeftRelease: {
        if (m_swallowRelease) {
            m_swallowRelease = false;
            return TRUE;
        }
        if (unmoved) {
            Ui().Beep(MB_ICONEXCLAMATION);
            return FALSE;
        }
        // Let go after a drag: the events go where the button came up, with this release.
        Go(Step::Placed);
        if (!FollowPointer(dc)) {
            End(dc, true);
            return TRUE;
        }
        Commit(dc);
        return TRUE;
    }
    case CMouseEvent::kRightRelease:
        End(dc, true);
        return TRUE;
    case CMouseEvent::kMoveNoButton:
    case CMouseEvent::kMoveLeft:
        // A move that keeps the same offset is not taken and changes nothing.
        if (m_drawn && mouse.GetPoint() - mouse.GetStartPoint() == m_offset) {
            return FALSE;
        }
        ShowFeedback(dc, false);
        // Scrolling comes between the erase and the redraw, so no frame is left behind on scrolled
        // contents.
        m_view.ScrollForCursor(dc, mouse.GetPoint().x, mouse.GetPoint().y);
        mouse.StoreLast();
        if (!ShowFeedback(dc, true)) {
            // No feedback can be shown: the drag is given up.
            End(dc, true);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace tembra
