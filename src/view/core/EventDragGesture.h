// The drag of the selected events in the copy and move operations of the event mode (and in the
// edit operation, whose pick hands a drag of its selection over at the Pressed step, within the
// event that began the drag): the events move by the offset of the pointer from where the drag
// took them, their frames inverted on the window while they go; in the move operation a lone
// selected event follows the pointer at once and a click drops it. With Alt a press asks for the
// date and row instead, and the events go there at once.
#pragma once

#include "model/ChartPos.h"
#include "platform/Types.h"
#include "view/core/ViewGesture.h"

#include <memory>
#include <vector>

namespace tembra {

class CDC;
class CDocumentState;
class CEvent;

class CEventDragGesture : public CViewGesture {
public:
    // The drag's steps, which the status-bar guide names.
    enum class Step : WORD {
        Idle = 0,     // waiting for a press
        Pressed = 1,  // the button is down, nothing taken yet
        Dragging = 2, // the frames follow the pointer
        Placed = 3,   // a click at the target waits for its release
    };

    // The entry of the dispatch tables: a left press in the chart begins a drag, a move with one
    // event selected makes it follow the pointer. Non-zero when the event was taken.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse);

    // A drag handed over by the pick at the Pressed step.
    explicit CEventDragGesture(CTembraView& view);
    // A drag begun by a press (pressed false: the press is its first event), or the lone event
    // that follows the pointer.
    CEventDragGesture(CTembraView& view, bool pressed, CEvent* lone);

    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) override;
    void DrawFeedback(CDC* dc) override;
    // The frames erased; nothing has moved.
    void Cancel(CDC* dc) override;
    GestureKind Kind() const override { return GestureKind::EventDrag; }
    bool IsFeedbackDrawn() const override { return m_drawn; }
    // The selected events as the frames on the window show them, in the selection's order (none
    // when no frame is drawn): a drop leaves exactly these (the tests read them).
    std::vector<std::unique_ptr<CEvent>> GetShownEvents() const;

private:
    CDocumentState& State() const;
    BOOL Dragging(CDC* dc);
    void Start(CEvent* event);
    // The frames brought to the pointer (drawn there if they were not); false when they cannot
    // be drawn.
    bool FollowPointer(CDC* dc);
    // The events carried where the frames show them, in one undo step.
    void Commit(CDC* dc);
    void End(CDC* dc, bool restore);
    // The inverted frames of the selected events at the drag's offset: show false removes them,
    // true removes and draws them anew; false when a copy could not be made (message 5020).
    bool ShowFeedback(CDC* dc, bool show);
    bool DrawFrames(CDC* dc);
    // The selected events moved by the drag's offset, as copies; false when one could not be
    // made.
    bool MovedCopies(std::vector<std::unique_ptr<CEvent>>& copies) const;

    // The date and row of the dragged event's anchor, which the position dialog edits.
    CChartPos m_span;
    bool m_drawn = false;
    bool m_begun = false;
    CEvent* m_lone = nullptr;
    // The offset of the last point the drag reached (a repaint draws the frames there again).
    CPoint m_offset;
    // The position dialog was cancelled on a press: its release is not the user's next click.
    bool m_swallowRelease = false;
};

} // namespace tembra
