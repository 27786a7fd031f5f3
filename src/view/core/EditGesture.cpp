/*
 * Runs an editing gesture as a state machine held in the document's operation state: idle,
 * pressed, then the placing steps up to m_lastPlacing. Run is called for each mouse event. A left
 * press in the chart or process zone begins the gesture by taking capture and auto-scroll, storing
 * the points and becoming the view's active gesture. The pick at the release, or at the drag,
 * gives the first placing step, and 0 ends the gesture. Then moves redraw the feedback, left
 * clicks advance, and the last step commits inside an undo transaction. Finish, Cancel and Abort
 * all return to idle and release capture, while HandOver keeps capture for another operation's
 * gesture.
 */
#include "view/core/EditGesture.h"

#include "document/EditTransaction.h"
#include "document/TembraDoc.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "view/core/MouseEvent.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

#include <algorithm>

namespace tembra {

// The clamp keeps at least one placing step: m_lastPlacing is never below kFirstPlacing.
CEditGesture::CEditGesture(CTembraView& view, WORD lastPlacing)
    : m_view(view), m_lastPlacing(std::max(lastPlacing, kFirstPlacing)) {}

CEditGesture::~CEditGesture() {
    // An ended gesture may outlive its view; a running one is still the view's.
    if (m_active) {
        Detach();
    }
}

CTembraDoc& CEditGesture::Doc() const {
    return *m_view.GetDocument();
}

CMouseEvent& CEditGesture::Mouse() const {
    return m_view.GetMouseEvent();
}

IViewHost& CEditGesture::Host() const {
    return m_view.Host();
}

// Either zone bit is enough to begin.
bool CEditGesture::AcceptsZone(int zone) const {
    return (zone & (CPageLayout::kZoneChart | CPageLayout::kZoneKoutei)) != 0;
}

// The mode and operation compared here are those captured by Adopt.
bool CEditGesture::RunsUnder(const COperationState& state) const {
    return state.GetMode() == m_mode && state.GetOperation() == m_operation;
}

BOOL CEditGesture::Run(CDC* dc) {
    const WORD state = Doc().GetOperation().GetState();
    // An unowned non-idle state is adopted only under the hand-over's conditions; any other such
    // state is reset.
    if (state != kIdle && !m_active) {
        // The capture held with no gesture behind it: the hand-over of another function.
        if (state == kPressed && Host().HasCapture() && m_view.GetActiveGesture() == nullptr) {
            Adopt();
        } else {
            return ResetStray();
        }
    }
    // From idle, only a left press inside an accepted zone begins; every other event is left
    // unhandled.
    if (state == kIdle) {
        if (Mouse().GetCode() != CMouseEvent::kLeftPress ||
            !AcceptsZone(m_view.GetPageLayout().HitZone(Mouse().GetPoint()))) {
            return FALSE;
        }
        Begin();
        return TRUE;
    }
    if (state == kPressed) {
        return RunPressed(dc);
    }
    // Any other state up to m_lastPlacing runs the placing step; a state above it is stray and is
    // reset.
    if (state <= m_lastPlacing) {
        return RunPlacing(dc);
    }
    return ResetStray();
}

// A stray state restores any operation saved by HandOver, returns to idle and leaves the event
// unhandled.
BOOL CEditGesture::ResetStray() {
    CConfigOperation& operation = Doc().GetOperation();
    if (operation.GetSavedOperation() != 0) {
        operation.RestoreOperation();
    }
    operation.SetState(kIdle);
    return FALSE;
}

// Start, last and previous points all hold the press. The pressed state is set last, once the
// gesture is the view's active one.
void CEditGesture::Begin() {
    CConfigOperation& operation = Doc().GetOperation();
    Host().SetCapture();
    Host().SetAutoScroll(true);
    Mouse().StoreStart();
    Mouse().StoreLast();
    Mouse().StorePrev();
    m_drawn = false;
    Adopt();
    operation.SetState(kPressed);
}

void CEditGesture::Adopt() {
    const CConfigOperation& operation = Doc().GetOperation();
    m_active = true;
    m_mode = operation.GetMode();
    m_operation = operation.GetOperation();
    // A drawing operation picks only at the release; every other operation picks as soon as the
    // left drag begins.
    m_pickOnDrag = m_operation != COperationState::kOpDraw;
    m_view.SetActiveGesture(this);
}

BOOL CEditGesture::RunPressed(CDC* dc) {
    const MouseCode code = Mouse().GetCode();
    if (code == CMouseEvent::kRightRelease) {
        Detach();
        Doc().GetOperation().SetState(kIdle);
        EndCapture();
        return TRUE;
    }
    const bool pick =
        code == CMouseEvent::kLeftRelease || (m_pickOnDrag && code == CMouseEvent::kMoveLeft);
    if (!pick) {
        // Moves that do not pick are still taken as handled; other codes are not.
        return code == CMouseEvent::kMoveLeft || code == CMouseEvent::kMoveNoButton;
    }
    const WORD next = Pick(dc);
    // Pick may have called HandOver, which detaches the gesture, so this one must do nothing more.
    if (!m_active) {
        return TRUE; // handed over
    }
    if (next == 0) {
        Detach();
        Doc().GetOperation().SetState(kIdle);
        EndCapture();
        return TRUE;
    }
    // The step is clamped: with m_lastPlacing 3, a pick returning 5 goes to step 3.
    Doc().GetOperation().SetState(std::min(next, m_lastPlacing));
    DrawFeedback(dc);
    m_drawn = true;
    return TRUE;
}

BOOL CEditGesture::RunPlacing(CDC* dc) {
    CRect pending;
    // Feedback is erased by drawing it again, so nothing is drawn while part of the window is
    // waiting for a paint.
    if (Host().GetUpdateRect(pending)) {
        return FALSE;
    }
    CConfigOperation& operation = Doc().GetOperation();
    const WORD state = operation.GetState();
    const CPoint point = Mouse().GetPoint();
    switch (Mouse().GetCode()) {
    case CMouseEvent::kMoveNoButton:
    case CMouseEvent::kMoveLeft:
        // The order matters: erase at the old point, scroll, store the new last point, then redraw
        // there.
        EraseFeedback(dc);
        m_view.ScrollForCursor(dc, point.x, point.y);
        Mouse().StoreLast();
        DrawFeedback(dc);
        m_drawn = true;
        return TRUE;
    case CMouseEvent::kLeftPress:
    case CMouseEvent::kLeftRelease:
        if (!Host().HasCapture()) {
            return FALSE;
        }
        // A click back on the start point would make an empty placing, so it is ignored, with a
        // beep if the subclass asks for one.
        if (point == Mouse().GetStartPoint()) {
            if (BeepsAtStart()) {
                Ui().Beep(MB_OK);
            }
            return TRUE;
        }
        Mouse().StoreLast();
        // A click at the last placing step commits; at earlier steps it only advances the step.
        if (state >= m_lastPlacing) {
            Finish(dc);
        } else {
            operation.SetState(static_cast<WORD>(state + 1));
        }
        return TRUE;
    case CMouseEvent::kRightRelease:
        // A right release steps back one placing step and cancels from the first.
        if (state > kFirstPlacing) {
            operation.SetState(static_cast<WORD>(state - 1));
        } else {
            Cancel(dc);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

// Drawing the feedback a second time removes it, so this happens only when it is on screen.
// m_drawn is cleared even when there is no device context.
void CEditGesture::EraseFeedback(CDC* dc) {
    if (m_drawn && dc != nullptr) {
        DrawFeedback(dc);
    }
    m_drawn = false;
}

// The view's pointer is cleared only while it still names this gesture, so a newer gesture stays
// active.
void CEditGesture::Detach() {
    m_active = false;
    if (m_view.GetActiveGesture() == this) {
        m_view.SetActiveGesture(nullptr);
    }
}

// The transaction is scoped so that it closes around Commit alone, before the operation is
// restored.
void CEditGesture::Finish(CDC* dc) {
    EraseFeedback(dc);
    // The operations below change the operation: the view must not take that for a change
    // made under the gesture.
    Detach();
    {
        const CEditTransaction edit(Doc().GetUndoHistory(), Changes());
        Commit(dc);
    }
    CConfigOperation& operation = Doc().GetOperation();
    if (operation.GetSavedOperation() != 0) {
        operation.RestoreOperation();
    }
    operation.SetState(kIdle);
    EndCapture();
}

void CEditGesture::Cancel(CDC* dc) {
    EraseFeedback(dc);
    Detach();
    Discard();
    CConfigOperation& operation = Doc().GetOperation();
    if (operation.GetSavedOperation() != 0) {
        operation.RestoreOperation();
    }
    operation.SetState(kIdle);
    EndCapture();
}

// Unlike Cancel, an abort leaves any saved operation unrestored.
void CEditGesture::Abort(CDC* dc) {
    EraseFeedback(dc);
    Detach();
    Discard();
    CConfigOperation& operation = Doc().GetOperation();
    if (operation.GetState() != kIdle) {
        operation.SetState(kIdle);
    }
    EndCapture();
}

void CEditGesture::EndCapture() {
    Host().SetAutoScroll(false);
    Host().ReleaseCapture();
}

// The saved operation is restored later by Finish, Cancel or ResetStray. The posted move carries
// MK_LBUTTON at the start point in device units, and it lets the new operation's gesture adopt the
// pressed state.
void CEditGesture::HandOver(CDC* dc, LONG operation, WORD state) {
    CConfigOperation& config = Doc().GetOperation();
    // The capture stays; the gesture of the new operation takes it at the posted move.
    Detach();
    config.SaveOperation();
    config.ChangeOperation(operation);
    config.SetState(state);
    m_view.OnSetCursor();
    CPoint device = Mouse().GetStartPoint();
    dc->LPtoDP(&device);
    Host().PostMouseEvent(CMouseEvent::kMoveNoButton, MK_LBUTTON, device);
}

} // namespace tembra
