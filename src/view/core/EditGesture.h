// A press, pick, place and commit gesture a mouse edit function of the chart view can build on:
// a function that derives from it says how it picks, draws its inverted feedback and commits,
// and hands each mouse event to Run (OnMouse); the gesture keeps the rest, and while it runs it
// is the view's active gesture (IChartGesture). The hand-written functions of the process, term,
// event, progress-line, item and resource modes keep their own steps (some in gesture objects of
// their own: CKouteiDragGesture, CYogoGesture, CEventDragGesture, CShincyokuGesture,
// CKoumokuGesture); those of processes, terms, resources, event drags and progress lines are the
// view's active gesture through CTrackGesture. What they share with this one are the sub-states
// below. The steps:
//
// - kIdle, a left press in a zone the function accepts (the chart area, for shapes the item
//   area too): the view captures the mouse (and scrolls on while the pointer is outside), the
//   start, last and previous points are stored, the feedback is not drawn, kPressed;
// - kPressed, a left release (or, outside the draw operation, a move with the left button): the
//   function picks; nothing found, or a right release, ends the gesture;
// - the placing sub-states (kFirstPlacing to the last the function names): nothing is done
//   while part of the window waits for a repaint, so that no feedback is inverted over a pending
//   paint; a move erases the feedback, scrolls for the pointer, stores the last point and draws
//   it again; a left press or release away from the start goes to the next sub-state (at the
//   start the functions that say so beep); a right release steps back one sub-state, or in the
//   first placing sub-state cancels: the feedback erased, the half-made object dropped, the saved
//   operation restored, kIdle, the capture released;
// - after the last placing sub-state: the feedback erased, the commit as one edit of the chart
//   (one undo step), the saved operation restored, kIdle, the capture released.
//
// Only the view that holds the capture finishes a gesture; a sub-state met without a gesture of
// this view behind it (left over from another) is reset to kIdle. A gesture also ends, as a
// cancel does, when the mode or operation is changed under it or its view closes.
//
// The hand-over (HandOver): a function of this kind, dragging an object that is already
// selected, saves its operation, switches to copy, move or deform with the sub-state that
// operation expects and posts a move with the left button at the start point; the function of
// that operation, when it is one of this kind with no gesture of the view running, adopts the
// gesture (and the capture) at that move, and when it ends the edit operation is back. The
// view's own pick functions hand a drag over at once instead (CTembraView::HandOverDrag).
#pragma once

#include "document/ChartChange.h"
#include "platform/Types.h"
#include "view/core/ChartGesture.h"

namespace tembra {

class CDC;
class CMouseEvent;
class COperationState;
class CTembraDoc;
class CTembraView;
class IViewHost;

class CEditGesture : public IChartGesture {
public:
    // The sub-states before the placing ones.
    static constexpr WORD kIdle = 0;
    static constexpr WORD kPressed = 1;
    static constexpr WORD kFirstPlacing = 2;

    // lastPlacing: the last of the placing sub-states (2 or more).
    explicit CEditGesture(CTembraView& view, WORD lastPlacing = kFirstPlacing);
    ~CEditGesture() override;

    // One mouse event of the view's record (logical units); non-zero when taken.
    BOOL Run(CDC* dc);
    BOOL OnMouse(CDC* dc) override { return Run(dc); }
    bool IsActive() const override { return m_active; }
    bool IsFeedbackDrawn() const { return m_drawn; }
    bool RunsUnder(const COperationState& state) const override;
    void Abort(CDC* dc) override;

    // The selection rule of a click on empty space: whether the selection is cleared first.
    static bool ClearsSelection(LONG multiEdit, bool ctrl) { return (multiEdit == 0) != ctrl; }

protected:
    // Whether a press in the zone begins a gesture (CPageLayout zones).
    virtual bool AcceptsZone(int zone) const;
    // Sub-state 1: picks at the start point (and the current one); the placing sub-state to go
    // on in, or 0 when nothing was found. May hand the gesture over instead (HandOver).
    virtual WORD Pick(CDC* dc) = 0;
    // Inverts the feedback of the last point (drawn twice, it is gone).
    virtual void DrawFeedback(CDC* dc) = 0;
    // The document operation of the finished gesture: one edit of the chart, alone in the undo
    // history, whose notice tells the kinds of change Changes names (shapes unless it says
    // otherwise).
    virtual void Commit(CDC* dc) = 0;
    virtual ChartChange Changes() const { return ChartChange::Shapes; }
    // Drops the half-made object and takes back a selection the gesture made.
    virtual void Discard() {}
    // Whether a click at the start point beeps (the shape functions).
    virtual bool BeepsAtStart() const { return false; }

    // Hands the gesture over to the operation (copy, move, deform) at the sub-state it expects.
    void HandOver(CDC* dc, LONG operation, WORD state);

    CTembraView& View() const { return m_view; }
    CTembraDoc& Doc() const;
    CMouseEvent& Mouse() const;
    IViewHost& Host() const;

private:
    void Begin();
    void Adopt();
    // The sub-state left without a gesture behind it goes back to 0.
    BOOL ResetStray();
    BOOL RunPressed(CDC* dc);
    BOOL RunPlacing(CDC* dc);
    void EraseFeedback(CDC* dc);
    void Detach();
    void Finish(CDC* dc);
    void Cancel(CDC* dc);
    void EndCapture();

    CTembraView& m_view;
    WORD m_lastPlacing;
    bool m_active = false;
    bool m_drawn = false;
    bool m_pickOnDrag = false;
    LONG m_mode = 0;
    LONG m_operation = 0;
};

} // namespace tembra
