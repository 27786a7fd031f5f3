// The draw operation of the process mode with the mouse, one process per gesture: a click at the
// start (snapping to a node of an existing process), for a gate line a click at the bend row, a
// click at the end, whose release makes the process. A relation line starts on an end node and
// ends on a start node and takes over the numbers of the two processes it joins. Alt with the
// first or the last click types the point in instead. The new process is the gesture's until the
// document takes it in one undo step; the right button steps back, and ends the gesture at its
// first step.
#pragma once

#include "model/ChartPos.h"
#include "platform/Types.h"
#include "view/core/KouteiDrawStep.h"
#include "view/core/ViewGesture.h"

#include <memory>

namespace tembra {

class CDC;
class CKoutei;
class CTembraDoc;

class CKouteiDrawGesture : public CViewGesture {
public:
    using Step = KouteiDrawStep;

    // The entry of the dispatch tables: between gestures the date at the cursor follows the
    // pointer over the chart, a double click deselects, a left press in the chart begins a
    // process; non-zero when the event was taken.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse);

    explicit CKouteiDrawGesture(CTembraView& view);
    ~CKouteiDrawGesture() override;

    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) override;
    void DrawFeedback(CDC* dc) override;
    // The process being drawn dropped with its feedback; the nodes its ends snapped to
    // deselected.
    void Cancel(CDC* dc) override;

    // The span from the start to where the end follows, and whether its feedback is drawn (the
    // tests read them).
    const CChartPos& GetSpan() const { return m_span; }
    GestureKind Kind() const override { return GestureKind::KouteiDraw; }
    bool IsFeedbackDrawn() const override { return m_drawn; }
    const CChartPos* TrackedSpan() const override { return &m_span; }
    // The process the feedback shows, the very object the release adds to the chart (its
    // number comes with the adding); null while none is shown.
    const CKoutei* GetShownProcess() const { return m_drawn ? m_drawing.get() : nullptr; }

private:
    CTembraDoc& Doc() const;
    BOOL Press(CDC* dc);
    BOOL DrawStart(CDC* dc);
    BOOL DrawEndPress(CDC* dc);
    BOOL Follow(CDC* dc, bool bendToo);
    void Commit(CDC* dc);
    // The span written into the process and inverted with its labels.
    void Invert(CDC* dc);
    void Erase(CDC* dc);
    void Show(CDC* dc);

    std::unique_ptr<CKoutei> m_drawing;
    CChartPos m_span;
    bool m_drawn = false;
    bool m_begun = false;
    // How many objects were selected before the end's pick (it selects the node it lands on).
    int m_selCount = 0;
    // The new process starts on another's line (not on a node).
    bool m_startOnLine = false;
    // The new process's start (end) node lands on another process: drawn as a connection node.
    bool m_startLinked = false;
    bool m_endLinked = false;
    // The row of a bent line's bend, where the pointer was when it was placed.
    WORD m_bendRow = 0;
};

} // namespace tembra
