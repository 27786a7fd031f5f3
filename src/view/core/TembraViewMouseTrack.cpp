// How a mouse gesture of the chart view starts, takes its events and ends. An edit function of
// the dispatch tables that leaves a gesture running after its event (a sub-state other than 0,
// the capture held) starts the gesture registered with its slot; every later event goes to that
// gesture until its function lets the mouse go. When the user chooses another mode or operation
// while it runs, it ends from outside: what it inverted is inverted back, what it half made is
// dropped, the document is left as a right click leaves it, and the newly chosen mode and
// operation stay. Before a command or another program's call changes the document, and at
// Escape, the active gesture ends through its own right-button cancel (EndGesture).
#include "document/TembraDoc.h"
#include "model/ConfigOperation.h"
#include "platform/DC.h"
#include "view/core/TembraView.h"
#include "view/core/TrackGesture.h"
#include "view/core/ViewHost.h"

#include <utility>

namespace tembra {

namespace {

// The placing steps a gesture can step back through before a right release cancels it (the
// drawing of a bent process has the most).
constexpr int kMostCancelSteps = 8;

} // namespace

void CTembraView::EndGesture() {
    CTembraDoc* doc = GetDocument();
    if (doc == nullptr || m_endingGesture || !m_host.HasCapture()) {
        return;
    }
    m_endingGesture = true;
    // Every gesture cancels on a right release with no button held; in a later placing step it
    // steps back one step first. Each release goes where the pointer was last, after any paint
    // that waits (a gesture takes no button over a pending paint). At sub-state 0 a right release
    // would be the context menu's, not a cancel: the gesture has ended there.
    for (int step = 0; step < kMostCancelSteps && m_host.HasCapture() &&
                       doc->GetOperation().GetState() != COperationState::kStateIdle;
         ++step) {
        std::unique_ptr<CDC> dc = PreparedClientDC();
        if (!dc) {
            break;
        }
        CPoint device = m_mouse.GetPoint();
        dc->LPtoDP(&device);
        dc.reset();
        m_host.UpdateWindow();
        ObjectActionAt(CMouseEvent::kRightRelease, 0, device);
    }
    if (m_host.HasCapture()) {
        // A gesture the release did not end lets the mouse go all the same.
        std::unique_ptr<CDC> dc = PreparedClientDC();
        if (m_gesture != nullptr) {
            AbortGesture(dc.get());
        }
        EndMoveCapture();
    }
    m_endingGesture = false;
}

IChartGesture* CTembraView::GetActiveGesture() const {
    return m_gesture;
}

BOOL CTembraView::StartEdit(EditSlot slot, CDC* dc) {
    const BOOL result = CallEdit(slot, dc);
    CTrackGesture* gesture = m_slotGestures[static_cast<std::size_t>(slot)];
    const COperationState& state = GetDocument()->GetOperation();
    if (gesture == nullptr || state.GetState() == COperationState::kStateIdle ||
        !m_host.HasCapture()) {
        return result;
    }
    // A pick that handed its drag over within its event gives way to the carrying gesture.
    if (m_gesture != nullptr && m_gesture != gesture) {
        m_gesture->Forget();
    }
    gesture->Start(slot, state.GetMode(), state.GetOperation());
    m_gesture = gesture;
    return result;
}

BOOL CTembraView::RunGesture(CDC* dc) {
    CTrackGesture* gesture = m_gesture;
    const CConfigOperation& state = GetDocument()->GetOperation();
    const LONG mode = state.GetMode();
    const LONG op = state.GetOperation();
    const BOOL result = gesture->OnMouse(dc);
    AfterEditEvent(op, mode);
    if (m_gesture != gesture) {
        return result; // it handed over to another gesture, or was ended from within
    }
    if (state.GetState() == COperationState::kStateIdle || !m_host.HasCapture()) {
        gesture->Forget();
        m_gesture = nullptr;
    } else {
        gesture->Follow(state.GetMode(), state.GetOperation());
    }
    return result;
}

void CTembraView::AbortGesture(CDC* dc) {
    CTrackGesture* gesture = std::exchange(m_gesture, nullptr);
    if (gesture == nullptr) {
        return;
    }
    gesture->Forget();
    if (dc == nullptr || !m_host.HasCapture()) {
        return;
    }
    gesture->Abort(dc);
    CConfigOperation& state = GetDocument()->GetOperation();
    if (state.GetState() != COperationState::kStateIdle) {
        state.SetState(COperationState::kStateIdle);
    }
    EndMoveCapture();
}

void CTembraView::ReleaseAfterEvent(CDC* dc, const CPoint& logical) {
    CPoint device = logical;
    dc->LPtoDP(&device);
    m_releaseAfterEvent = device;
}

void CTembraView::RunReleaseAfterEvent() {
    if (m_eventDepth != 0 || !m_releaseAfterEvent) {
        return;
    }
    const CPoint device = *m_releaseAfterEvent;
    m_releaseAfterEvent.reset();
    ObjectActionAt(CMouseEvent::kLeftRelease, 0, device);
}

} // namespace tembra
