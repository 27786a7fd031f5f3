// The drag of the selected processes in the copy and move operations of the process mode (and
// in the edit operation, which switches to them while a selection is dragged): press, drag or
// release and move, release or click at the target. The feedback is inverted on the window,
// drawn from the outcome of the drop worked out at each step on copies (CKouteiDragPreview), so
// that holidays, links, what the moved ends push and what the relation lines make of it show as
// the commit will leave them; a drop after which a relation line cannot be mended is shown
// crossed out, and its commit says so (message 5039) and changes nothing. The chart itself
// changes once, at the commit, which puts the same outcome into it. The view owns one and hands
// it the mouse events of those operations.
//
// A drag ends by its commit, by a cancel (the right button, or a pick that finds nothing), or
// from outside (Abort); every end leaves the gesture's own state as no drag has it (Reset), so
// that the next drag, whether its press comes here or another function hands it over in the
// middle, starts from nothing.
#pragma once

#include "document/HolidayUse.h"
#include "document/KouteiDragPreview.h"
#include "model/ChartPos.h"
#include "model/KouteiDrag.h"
#include "platform/Time.h"
#include "platform/Types.h"
#include "view/core/TrackGesture.h"

namespace tembra {

class CDC;
class CKoutei;
class CTembraDoc;
class CTembraView;

class CKouteiDragGesture : public CTrackGesture {
public:
    using CTrackGesture::Abort;
    // The drag's sub-states, which the status-bar guide reads from the operation.
    enum class Step : WORD {
        Idle = 0,     // waiting for a press
        Pressed = 1,  // the button is down, nothing taken yet
        Dragging = 2, // the taken processes follow the pointer
        Placed = 3,   // a click at the target waits for its release
    };

    explicit CKouteiDragGesture(CTembraView& view);
    CKouteiDragGesture(const CKouteiDragGesture&) = delete;
    CKouteiDragGesture& operator=(const CKouteiDragGesture&) = delete;
    ~CKouteiDragGesture();

    // One mouse event of the view's record; non-zero when taken.
    BOOL Track(CDC* dc);
    // Ends the drag from outside: the feedback drawn for the operation erased, a previewed move
    // dropped (the undo history emptied), nothing held any more.
    void Abort(CDC* dc, LONG operation);

    // The tracked span (the anchor at the press and where the pointer carries it), the drag
    // record, the holiday use of the selection and whether the feedback is drawn (the tests
    // read them).
    const CChartPos& GetSpan() const { return m_span; }
    const CKouteiDrag& GetDrag() const { return m_drag; }
    HolidayUse GetRefKind() const { return m_refKind; }
    bool IsFeedbackDrawn() const { return m_drawn; }
    // The copies the feedback is drawn from.
    const CKouteiDragPreview& GetPreview() const { return m_preview; }

private:
    CTembraDoc& Doc() const;
    void SetStep(Step step) const;
    BOOL Begin();
    BOOL Pressed(CDC* dc);
    BOOL Dragging(CDC* dc);
    void Commit(CDC* dc);
    // The drag is given up: nothing done, the operation saved before it back.
    void Cancel();
    // What every end of a drag leaves of it: nothing held, no feedback, nothing armed.
    void Reset();
    // The gesture is over: state reset, sub-state 0, the mouse let go.
    void Finish();
    // The inverted feedback (drawn twice, it is gone).
    void DrawFeedback(CDC* dc, LONG operation);
    void DrawFreeFeedback(CDC* dc, LONG operation);
    // The processes beside the selection the drop would change, where it would leave them.
    void DrawPushed(CDC* dc);
    // A drop that would be refused (a relation line cannot be mended) is crossed out.
    void DrawRefusal(CDC* dc);
    void EraseFeedback(CDC* dc);
    // A drag given up: in a chart whose selection counts calendar days the undo history is
    // emptied, as at the start of any edit.
    void GiveUp();

    CTembraView& m_view;
    CChartPos m_span;
    CKouteiDrag m_drag;
    // How far the tracked span's anchor (the node or bend row that moves) lies from the date and
    // row under the press: the pointer carries the anchor by its own offset since the press, so
    // that a process taken anywhere on its line moves by the drag and never jumps to the pointer.
    CTimeSpan m_grabDate;
    int m_grabRows = 0;
    CKoutei* m_picked = nullptr;
    // The copies the feedback is drawn from (see the top of the file).
    CKouteiDragPreview m_preview;
    HolidayUse m_refKind = HolidayUse::Unknown;
    bool m_drawn = false;
    // The position dialog was cancelled on a press: a release that comes next, before any other
    // event, is that press's (a window that delivers it while the dialog is up), not the user's
    // next click.
    bool m_swallowRelease = false;
};

} // namespace tembra
