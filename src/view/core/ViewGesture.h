// A mouse gesture of the chart view: one object with a step of its own. It is made for one run
// (a band, a drag, a drawing, a placement) by the entry of the dispatch tables that begins it, or
// by a command that begins it (a batch sample, a chart to place, the area zoom), and the view
// holds it while it runs (CTembraView::GetRunningGesture). From then on every mouse event of the
// view goes to its OnMouse, before anything else of the view looks at the event; it draws its own
// feedback (again over every paint, DrawFeedback) and makes its change of the chart in one edit
// transaction on the real event that ends it. It is over when it says so (Finish), and the view
// forgets it after that event.
//
// Anything outside it ends it through the view's one path (CTembraView::EndGesture): a tool-bar or
// menu click, a command, a mode or operation chosen anew, Escape, the window losing the mouse or
// the focus, the window closing. The path calls Cancel: what the gesture drew is taken back, what
// it half made is dropped, and the chart is as it was before the gesture began; the view then lets
// the mouse go. No gesture holds the mouse while it waits for a click: the view holds it only
// while a button is down.
//
// The step a gesture is at is its own; the document's sub-state only shows it, for the guide the
// status bar gives (COperationState::SetState).
#pragma once

#include "platform/Types.h"

namespace tembra {

class CDC;
class COperationState;
class CTembraView;

class CViewGesture {
public:
    virtual ~CViewGesture();
    CViewGesture(const CViewGesture&) = delete;
    CViewGesture& operator=(const CViewGesture&) = delete;

    // One mouse event of the view's record (logical units) on the view's device context: the
    // first is the event that began it (none for one a command began). Non-zero when taken.
    virtual BOOL OnMouse(CDC* dc) = 0;
    // Its feedback drawn again after a paint covered it (dc the paint's, prepared).
    virtual void DrawFeedback(CDC* dc) { static_cast<void>(dc); }
    // Ended from outside: its feedback erased (dc null when the window is going and there is
    // nothing to erase on), what it half made dropped, the chart as before it began.
    virtual void Cancel(CDC* dc) = 0;

    // Over: its last event committed it or gave it up.
    bool IsOver() const { return m_over; }
    // The sub-state the document rests at once it is over (0 but for a mode whose resting state
    // the guide names, a chart picked in the chart mode).
    WORD GetRestStep() const { return m_rest; }
    // The step it is at (the guide's sub-state).
    WORD GetStep() const { return m_step; }
    // Whether the document's mode and operation are the ones it runs under.
    bool RunsUnder(const COperationState& state) const;
    // The view notes the mode and operation it runs under when it begins, and after each of its
    // own events (a drag may stretch its operation as it goes).
    void Follow(const COperationState& state);
    // The object mode it runs under (its feedback is drawn in it); -1 before it is followed.
    LONG GetMode() const { return m_mode; }

protected:
    explicit CViewGesture(CTembraView& view) : m_view(view) {}

    // The step, shown by the guide.
    void SetStep(WORD step);
    template <class Step> void Go(Step step) { SetStep(static_cast<WORD>(step)); }
    template <class Step> Step At() const { return static_cast<Step>(m_step); }
    // Over with the event being run, the document resting at the sub-state.
    void Finish(WORD rest = 0) {
        m_over = true;
        m_rest = rest;
    }
    void SetRestStep(WORD rest) { m_rest = rest; }
    // Given up from within (the right button, an event at a step it cannot be at): undone as an
    // end from outside would, and over.
    void Abandon(CDC* dc) {
        Cancel(dc);
        Finish();
    }

    CTembraView& m_view;

private:
    WORD m_step = 0;
    WORD m_rest = 0;
    bool m_over = false;
    LONG m_mode = -1;
    LONG m_operation = -1;
};

} // namespace tembra
