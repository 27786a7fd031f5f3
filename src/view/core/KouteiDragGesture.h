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
// A gesture of one drag: made at the press of the copy or move operation, or by the edit
// operation's pick, which hands a drag of its selection over at the Pressed step. It ends by its
// commit, by a cancel (the right button, or a pick that finds nothing), or from outside (Cancel),
// which erases the feedback and leaves the chart as it was.
#pragma once

#include "engine/KouteiDragPreview.h"
#include "model/ChartPos.h"
#include "model/HolidayUse.h"
#include "model/KouteiDrag.h"
#include "platform/Time.h"
#include "platform/Types.h"
#include "view/core/ChartPicker.h"
#include "view/core/ViewGesture.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace tembra {

class CDC;
class CKoutei;
class CPageLayout;
class CTembraDoc;
class CTembraView;
class IViewHost;

class CKouteiDragGesture : public CViewGesture {
public:
    // The drag's steps, which the status-bar guide names.
    enum class Step : WORD {
        Idle = 0,     // waiting for a press
        Pressed = 1,  // the button is down, nothing taken yet
        Dragging = 2, // the taken processes follow the pointer
        Placed = 3,   // a click at the target waits for its release
    };

    // The entry of the dispatch tables: a left press in the chart begins a drag; non-zero when
    // the event was taken.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse);

    // handedOver: the press was the pick's, and the drag begins at the Pressed step.
    CKouteiDragGesture(CTembraView& view, bool handedOver);
    ~CKouteiDragGesture() override;

    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) override;
    void DrawFeedback(CDC* dc) override;
    // The feedback erased, a previewed move dropped (the undo history emptied, as a drag given
    // up empties it).
    void Cancel(CDC* dc) override;

    // The tracked span (the anchor at the press and where the pointer carries it), the drag
    // record, the holiday use of the selection and whether the feedback is drawn (the tests
    // read them).
    const CChartPos& GetSpan() const { return m_span; }
    const CKouteiDrag& GetDrag() const { return m_drag; }
    HolidayUse GetRefKind() const { return m_refKind; }
    GestureKind Kind() const final { return GestureKind::KouteiDrag; }
    bool IsFeedbackDrawn() const override { return m_drawn; }
    // The copies the feedback is drawn from.
    const CKouteiDragPreview& GetPreview() const { return m_preview; }

private:
    BOOL Press(CMouseEvent& mouse);
    BOOL Pressed(CDC* dc, const CMouseEvent& mouse);
    BOOL Dragging(CDC* dc, const CMouseEvent& mouse);
    void Commit(CDC* dc);
    // The drag is given up: nothing done, the operation saved before it back.
    void GiveUpDrag();
    // What a drag begins with: nothing held, no feedback, nothing armed.
    void Reset();
    // The inverted feedback (drawn twice, it is gone).
    void DrawFeedback(CDC* dc, LONG operation);
    void DrawFreeFeedback(CDC* dc, LONG operation);
    // The processes beside the selection the drop would change, where it would leave them.
    void DrawPushed(CDC* dc);
    // A drop that would be refused (a relation line cannot be mended) is crossed out.
    void DrawRefusal(CDC* dc);
    void EraseFeedback(CDC* dc);
    // The next of the copies the feedback draws, made again from process (what a new copy of it
    // would be): the copies drawn are kept from one draw to the next, so that a step of the drag
    // makes no new ones. Null, said why, when it cannot be made.
    CKoutei* DrawnCopy(const CKoutei& process);
    // A drag given up: in a chart whose selection counts calendar days the undo history is
    // emptied, as at the start of any edit.
    void GiveUp();

    // What the drag works with from its press to its drop: the document (its process engine
    // works each step and the drop out), the page layout the feedback is drawn with and the
    // pointer's rows are read from, the window (the pointer put back at the press, whether it is
    // over the window, a repaint still pending) and the picker, which says what lay under the
    // press. The view itself (m_view) is asked only for what is its own: the scrolling towards
    // the pointer, the cursor, the position dialog and the date labels at the span's end.
    CTembraDoc& m_doc;
    CPageLayout& m_layout;
    IViewHost& m_host;
    const CChartPicker m_picker;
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
    // The copies the feedback was drawn with (DrawnCopy); the first m_drawnCopies are in use.
    std::vector<std::unique_ptr<CKoutei>> m_copies;
    std::size_t m_drawnCopies = 0;
    bool m_drawn = false;
    // The operation the feedback on the window was drawn for.
    LONG m_drawnOperation = 0;
    bool m_begun = false;
    // The position dialog was cancelled on a press: a release that comes next, before any other
    // event, is that press's (a window that delivers it while the dialog is up), not the user's
    // next click.
    bool m_swallowRelease = false;
};

} // namespace tembra
