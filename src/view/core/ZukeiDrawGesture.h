// The draw operation of the shape mode with the mouse, one shape per gesture: the shape of the
// shape bar's style is made at the first click and takes its anchors from the mouse, snapped to
// the drawing grid, while its inverted outline follows the pointer; the document takes it in one
// undo step. Two-point shapes (line, boxes, circle, ellipse, triangles, arrows, diamond, framed
// text) need a second point (or a drag in one motion), point lists a click per vertex and a double
// click to end, arcs and fans a centre and two points. The right button steps back or drops the
// shape. The user shape and the plain text have no mouse drawing: their click begins nothing. A
// new framed text is typed into at once, in its edit window.
#pragma once

#include "platform/Types.h"
#include "view/core/ViewGesture.h"
#include "view/core/ZukeiDrawStep.h"

#include <memory>
#include <vector>

namespace tembra {

class CDocumentState;
class CZukei;
enum class MouseCode : int;

class CZukeiDrawGesture : public CViewGesture {
public:
    using Step = ZukeiDrawStep;

    // The entry of the dispatch tables: a left press (or a double click) in the item area or the
    // chart begins a shape of the bar's style; non-zero when the event was taken.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse);

    explicit CZukeiDrawGesture(CTembraView& view);
    ~CZukeiDrawGesture() override;

    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) override;
    void DrawFeedback(CDC* dc) override;
    // The shape half drawn is dropped with its outline.
    void Cancel(CDC* dc) override;

    // The shape being drawn (the gesture's until the document takes it).
    const CZukei* GetShape() const { return m_shape.get(); }
    GestureKind Kind() const override { return GestureKind::ZukeiDraw; }
    bool IsFeedbackDrawn() const override { return m_drawn; }
    const CZukei* PendingShape() const override { return m_shape.get(); }
    // A point list whose outline is shown: a copy of it as its fixed segments show it, without the
    // point that follows the pointer, as a double click adds it; null otherwise.
    std::unique_ptr<CZukei> GetFixedList() const;

private:
    CDocumentState& State() const;
    bool IsPointList() const;
    // What a double click does to a point list before the document takes it: the point that
    // follows the pointer goes.
    static void DropFloatingPoint(CZukei& list);
    BOOL Press(CDC* dc);
    // By the shape being drawn: another tool chosen in the middle does not change its gesture.
    BOOL DrawBox(CDC* dc);
    BOOL DrawPoly(CDC* dc);
    BOOL DrawArc(CDC* dc);
    // The first point's press of a box or an arc: its release (or a drag) makes the second point
    // follow the pointer; the right button drops the shape.
    BOOL FirstPressed(CDC* dc, MouseCode code);
    // The last step of a drawing: the release adds the shape, the right button steps back.
    BOOL Final(CDC* dc, bool textStep, Step back);
    // The anchor moved to the pointer, the outline following.
    void Follow(CDC* dc, int anchor);
    void Outline(CDC* dc);
    void EraseOutline(CDC* dc);
    // The document takes the shape in one undo step; a new framed text (textStep) is typed into.
    void Add(CDC* dc, bool textStep);

    std::unique_ptr<CZukei> m_shape;
    // The start points of a point list's segments before the one that follows.
    std::vector<CPoint> m_starts;
    bool m_drawn = false;
    bool m_begun = false;
};

} // namespace tembra
