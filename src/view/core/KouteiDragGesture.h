// The drag of the selected processes in the copy and move operations of the process mode (and
// in the edit operation, which switches to them while a selection is dragged): press, drag or
// release and move, release or click at the target. The feedback is inverted on the window; in
// a calendar-day chart whose selection holds calendar-day processes it is drawn from copies of
// the selected processes stretched at each step (CKouteiDragPreview), so that holidays and links
// show as the commit will leave them. The chart itself changes once, at the commit. The view
// owns one and hands it the mouse events of those operations.
#pragma once

#include "document/HolidayUse.h"
#include "document/KouteiDragPreview.h"
#include "model/ChartPos.h"
#include "model/KouteiDrag.h"
#include "platform/Time.h"
#include "platform/Types.h"
#include "view/core/TrackGesture.h"

#include <optional>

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
    // The copies a holiday-aware move is drawn from.
    const CKouteiDragPreview& GetPreview() const { return m_preview; }

private:
    CTembraDoc& Doc() const;
    void SetStep(Step step) const;
    BOOL Begin();
    BOOL Pressed(CDC* dc);
    BOOL Dragging(CDC* dc);
    void Commit(CDC* dc);
    void Cancel();
    // The inverted feedback (drawn twice, it is gone).
    void DrawFeedback(CDC* dc, LONG operation);
    void DrawFreeFeedback(CDC* dc, LONG operation, CTimeSpan offset, int rows, bool plainMove);
    void EraseFeedback(CDC* dc);
    // The copies of a previewed move go without a trace in the chart; the undo history is
    // emptied, as at the start of any edit.
    void DropPreview();

    CTembraView& m_view;
    CChartPos m_span;
    CKouteiDrag m_drag;
    // How far the tracked span's anchor (the node or bend row that moves) lies from the date and
    // row under the press: the pointer carries the anchor by its own offset since the press, so
    // that a process taken anywhere on its line moves by the drag and never jumps to the pointer.
    CTimeSpan m_grabDate;
    int m_grabRows = 0;
    CKoutei* m_picked = nullptr;
    // The copies the feedback of a holiday-aware move is drawn from (see the top of the file).
    CKouteiDragPreview m_preview;
    HolidayUse m_refKind = HolidayUse::Unknown;
    bool m_drawn = false;
    // The position dialog was cancelled on a press: its release is not the user's next click.
    bool m_swallowRelease = false;
    // The frame of a selection of several objects, measured once unless the preview stretches
    // it.
    std::optional<CChartPos> m_extent;
    CRect m_extentRect;
};

} // namespace tembra
