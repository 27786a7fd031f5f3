// The end of a mouse gesture from outside it. When the user chooses another mode or operation
// while a function of the view's own (processes, terms, resources) holds the capture, its
// gesture (CTrackGesture) ends: what it inverted is inverted back, what it half made is dropped,
// the document is left as a right click leaves it, and the newly chosen mode and operation stay.
// Before a command or another program's call changes the document, and at Escape, the view's
// active gesture ends through its own right-button cancel (EndGesture).
#include "document/TembraDoc.h"
#include "model/ConfigOperation.h"
#include "platform/DC.h"
#include "view/core/EditGesture.h"
#include "view/core/KouteiDragGesture.h"
#include "view/core/TembraView.h"
#include "view/core/TrackGesture.h"
#include "view/core/ViewHost.h"
#include "view/core/YogoGesture.h"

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
            m_gesture->Abort(dc.get());
        }
        EndMoveCapture();
    }
    m_endingGesture = false;
}

CTembraView::MouseTrackScope::MouseTrackScope(CTembraView& view, MouseFamily family)
    : m_view(view), m_family(family) {
    ++m_view.m_ownOperationChange;
}

CTembraView::MouseTrackScope::~MouseTrackScope() {
    --m_view.m_ownOperationChange;
    m_view.UpdateTrack(m_family);
}

bool CTembraView::IsTrackActive() const {
    for (const CTrackGesture* track : m_tracks) {
        if (m_gesture == track) {
            return true;
        }
    }
    return false;
}

void CTembraView::UpdateTrack(MouseFamily family) {
    const COperationState& state = GetDocument()->GetOperation();
    if (m_gesture != nullptr && !IsTrackActive()) {
        return; // a gesture of another kind holds the view
    }
    if (m_gesture != nullptr) {
        static_cast<CTrackGesture*>(m_gesture)->Forget();
        m_gesture = nullptr;
    }
    if (state.GetState() == COperationState::kStateIdle || !m_host.HasCapture()) {
        return;
    }
    const LONG op = state.GetOperation();
    MouseTrack track = MouseTrack::Resource;
    switch (family) {
    case MouseFamily::Process:
        track = op == COperationState::kOpDraw   ? MouseTrack::ProcessDraw
                : op == COperationState::kOpEdit ? MouseTrack::ProcessPick
                                                 : MouseTrack::ProcessMove;
        break;
    case MouseFamily::Term:
        track = MouseTrack::Term;
        break;
    case MouseFamily::Resource:
        track = MouseTrack::Resource;
        break;
    case MouseFamily::Event:
        track = MouseTrack::EventDrag;
        break;
    case MouseFamily::Progress:
        track = MouseTrack::Progress;
        break;
    }
    Track(track).Record(state.GetMode(), op);
    m_gesture = &Track(track);
}

void CTembraView::AbortTrack(MouseTrack track, CDC* dc, LONG operation) {
    Track(track).Forget();
    if (m_gesture == &Track(track)) {
        m_gesture = nullptr;
    }
    if (dc == nullptr || !m_host.HasCapture()) {
        return;
    }
    CTembraDoc& doc = *GetDocument();
    switch (track) {
    case MouseTrack::ProcessPick:
        DrawTrackRect(dc, 0, m_mouse, m_bandDrawn);
        break;
    case MouseTrack::ProcessMove:
        m_kouteiDrag->Abort(dc, operation);
        break;
    case MouseTrack::ProcessDraw:
        CancelDraw(dc);
        break;
    case MouseTrack::Term:
        m_yogo->Drop(dc);
        break;
    case MouseTrack::Resource:
        DrawTrackRect(dc, 0, m_mouse, m_bandDrawn);
        m_newShigen.reset();
        m_shigenHit = nullptr;
        break;
    case MouseTrack::EventDrag:
    case MouseTrack::Progress:
        // What they inverted goes with a repaint; the event waiting to be placed goes with them.
        DropPendingEdits();
        return;
    case MouseTrack::Count:
        return;
    }
    if (doc.GetOperation().GetState() != COperationState::kStateIdle) {
        doc.GetOperation().SetState(COperationState::kStateIdle);
    }
    EndMoveCapture();
}

} // namespace tembra
