// A mouse gesture of the chart view: one object with a step of its own. It is made for one run
// (a band, a drag, a drawing, a placement) by the entry of the dispatch tables that begins it, or
// by a command that begins it (a batch sample, a chart to place, the area zoom), and the view
// holds it while it runs (CTembraView::GetRunningGesture). From then on every mouse event of the
// view is handed to its OnMouse, before anything else of the view looks at the event; it draws its
// own feedback (again over every paint, DrawFeedback) and makes its change of the chart in one edit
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

class CChart;
class CChartPos;
class CDC;
class CEvent;
class CMouseEvent;
class COperationState;
class CRowBand;
class CShincyoku;
class CTembraView;
class CZukei;

// What a gesture is, where the view asks after the one running (what its feedback shows, what a
// paint draws with it). A family of gestures answers as one; the rest are Other.
enum class GestureKind {
    Other,
    AreaZoom,   // the rubber band of the area zoom
    ChartBand,  // the band over resource charts
    ChartPlace, // a resource chart being placed
    EventInput, // an event being typed in at its place
    EventBatch, // the sample of a batch of events
    EventDrag,  // events copied or moved
    KouteiDraw, // a process being drawn
    KouteiDrag, // processes copied or moved
    Shincyoku,  // a progress line being edited
    Yogo,       // a term placed, copied or moved
    ZukeiDraw,  // a shape being drawn
};

class CViewGesture {
public:
    virtual ~CViewGesture();
    CViewGesture(const CViewGesture&) = delete;
    CViewGesture& operator=(const CViewGesture&) = delete;

    // The view hands it one mouse event: the record of the event (its code, the point in logical
    // units, the keys, the chart position under it) with the points the gesture keeps in it
    // across events, on the view's device context. The first is the event that began it (none
    // for one a command began). Non-zero when taken.
    BOOL Handle(CDC* dc, CMouseEvent& mouse) {
        m_mouse = &mouse;
        return OnMouse(dc, mouse);
    }
    // The record its events come in, handed by the view when it takes the gesture in (before
    // its first event, so that an end from outside finds it too).
    void Track(CMouseEvent& mouse) { m_mouse = &mouse; }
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

    // ---- What the view asks of the one running ---------------------------------------------
    // What it is. Only the process drag says KouteiDrag: the view reads that one as its class
    // (CTembraView::GetKouteiDrag).
    virtual GestureKind Kind() const { return GestureKind::Other; }
    // Whether its feedback is on the window now.
    virtual bool IsFeedbackDrawn() const { return false; }
    // What it carries that the chart does not hold yet: an event to place, a resource chart to
    // place, a shape being drawn, a progress line being edited.
    virtual const CEvent* PendingEvent() const { return nullptr; }
    virtual const CChart* PendingChart() const { return nullptr; }
    virtual const CZukei* PendingShape() const { return nullptr; }
    virtual const CShincyoku* PendingLine() const { return nullptr; }
    // The band it draws over resource charts; the span it tracks over the chart.
    virtual const CRowBand* GetRowBand() const { return nullptr; }
    virtual const CChartPos* TrackedSpan() const { return nullptr; }
    // What a paint of the chart's objects draws of it among them (dc the paint's).
    virtual void DrawAmongObjects(CDC* dc, const CRect& paintBox) const {
        static_cast<void>(dc);
        static_cast<void>(paintBox);
    }

protected:
    explicit CViewGesture(CTembraView& view) : m_view(view) {}

    // Its step: the event handed to Handle.
    virtual BOOL OnMouse(CDC* dc, CMouseEvent& mouse) = 0;
    // The record of its events (Handle, Track): the last event, and the points it keeps.
    CMouseEvent& Mouse() const { return *m_mouse; }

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
    CMouseEvent* m_mouse = nullptr;
    WORD m_step = 0;
    WORD m_rest = 0;
    bool m_over = false;
    LONG m_mode = -1;
    LONG m_operation = -1;
};

} // namespace tembra
