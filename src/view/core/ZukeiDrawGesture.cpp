/*
 * Draws one shape with the mouse as a small state machine. Begin snaps the press, refuses it
 * outside the shape zone or for the two bar styles that have no mouse drawing, and starts the
 * gesture. The first OnMouse makes the shape in Press; later events go, by the shape's kind, to
 * DrawBox, DrawPoly or DrawArc, which move through the ZukeiDrawStep states. The outline is drawn
 * in feedback mode, so drawing it again takes it off, and m_drawn records whether it is on the
 * window. Add hands m_shape to the chart inside one edit transaction and ends the gesture; Cancel
 * drops it.
 */
#include "view/core/ZukeiDrawGesture.h"

#include "document/ChartShapes.h"
#include "document/state/DocumentState.h"
#include "document/state/EditTransaction.h"
#include "model/ConfigZukei.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "shapes/Zukei.h"
#include "shapes/Zukei3.h"
#include "shapes/ZukeiString.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

namespace tembra {

namespace {

// The styles of the shape bar without a mouse drawing: the user shape and the plain text.
enum : short {
    // Values of the bar style's m_style that Begin turns away.
    kStyleUser = 15,
    kStylePlainText = 16,
};

// A move with no button and a move with the left button both move the floating point, so hovering
// and dragging draw alike.
bool IsMove(MouseCode code) {
    return code == CMouseEvent::kMoveNoButton || code == CMouseEvent::kMoveLeft;
}

} // namespace

BOOL CZukeiDrawGesture::Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse) {
    CDocumentState& state = *view.GetChartState();
    mouse.StorePrev();
    // Snapping comes before the zone test and the style check; a refused press returns FALSE,
    // leaving the event untaken.
    view.SnapZukeiPos(state);
    if (!view.ZukeiPressInZone(true)) {
        return FALSE;
    }
    // No mouse drawing for these: nothing is made.
    const short style = state.GetSyokiSet().GetZukei().GetAttr().m_style;
    if (style == kStyleUser || style == kStylePlainText) {
        return FALSE;
    }
    return view.StartGesture(std::make_unique<CZukeiDrawGesture>(view), dc);
}

CZukeiDrawGesture::CZukeiDrawGesture(CTembraView& view) : CViewGesture(view) {}

CZukeiDrawGesture::~CZukeiDrawGesture() = default;

CDocumentState& CZukeiDrawGesture::State() const {
    return *m_view.GetChartState();
}

// ---- The common steps ---------------------------------------------------------------------------

void CZukeiDrawGesture::Outline(CDC* dc) {
    // Drawing the same outline twice takes it off again, which EraseOutline relies on; with no
    // shape nothing is drawn.
    if (m_shape) {
        m_shape->Draw(m_view, *dc, kDrawFeedback);
    }
}

void CZukeiDrawGesture::EraseOutline(CDC* dc) {
    // With no device context nothing is drawn, yet m_drawn is cleared all the same.
    if (m_drawn && dc != nullptr) {
        Outline(dc);
    }
    m_drawn = false;
}

void CZukeiDrawGesture::DrawFeedback(CDC* dc) {
    if (m_drawn) {
        Outline(dc);
    }
}

void CZukeiDrawGesture::Cancel(CDC* dc) {
    if (m_drawn && dc != nullptr) {
        Outline(dc);
        // What a point list fixed is drawn over, not inverted: the window repaints it.
        if (m_shape && m_shape->GetElementCount() > 2) {
            m_view.RedrawObject(m_shape.get());
        }
    }
    m_drawn = false;
    // The half-drawn shape is freed here, and the saved vertex starts go with it.
    m_shape.reset();
    m_starts.clear();
}

bool CZukeiDrawGesture::IsPointList() const {
    return m_shape != nullptr &&
           (m_shape->GetKind() == kZukeiPolyLine || m_shape->GetKind() == kZukeiPolygon);
}

// Removes the last point, the one that follows the pointer; used both on the real list at a double
// click and on the copy GetFixedList makes.
void CZukeiDrawGesture::DropFloatingPoint(CZukei& list) {
    list.RemoveLastPoint();
}

std::unique_ptr<CZukei> CZukeiDrawGesture::GetFixedList() const {
    // A copy is made only while the outline is shown and the shape is a polyline or a polygon; a
    // failed clone also gives null.
    if (!m_drawn || !IsPointList()) {
        return nullptr;
    }
    std::unique_ptr<CZukei> fixed = m_shape->Clone();
    if (fixed != nullptr) {
        DropFloatingPoint(*fixed);
    }
    return fixed;
}

// The order matters: the old outline is taken off while the shape still has its old anchor, then
// the view may scroll for the pointer, the anchor moves to the snapped position and the new
// outline is drawn. DrawBox passes 2, DrawArc 2 or 3, DrawPoly 0.
void CZukeiDrawGesture::Follow(CDC* dc, int anchor) {
    CMouseEvent& mouse = Mouse();
    const CPoint point = mouse.GetPoint();
    EraseOutline(dc);
    m_view.ScrollForCursor(dc, point.x, point.y);
    m_shape->SetPoint(m_view.ZukeiDatePos(), m_view, anchor);
    mouse.StoreLast();
    Outline(dc);
    m_drawn = true;
}

void CZukeiDrawGesture::Add(CDC* dc, bool textStep) {
    CDocumentState& state = State();
    EraseOutline(dc);
    // After release m_shape is empty; the raw pointer is kept only for the text step below.
    CZukei* shape = m_shape.release(); // the document's now
    m_starts.clear();
    {
        // The transaction lives for this block, so adding the shape and recording it for undo make
        // one step, closed before any text edit begins.
        const CEditTransaction edit(state.GetUndoHistory(), ChartChange::Shapes);
        m_view.GetChartShapes().AddZukei(shape, TRUE);
        state.GetUndoHistory().AddNew(shape);
    }
    // A new framed text is typed into at once.
    if (textStep && shape->GetKind() == kZukeiFramedString) {
        shape->Select();
        m_view.GetChartShapes().AddSelZukei(shape);
        static_cast<CZukeiString*>(shape)->BeginEdit(m_view.EditHost());
    }
    // The gesture ends whether or not a text edit was started.
    Finish();
}

BOOL CZukeiDrawGesture::Final(CDC* dc, bool textStep, Step back) {
    // A left release adds the shape, a right release goes back to back, and any other code is left
    // untaken.
    const MouseCode code = Mouse().GetCode();
    if (code == CMouseEvent::kLeftRelease) {
        Add(dc, textStep);
        return TRUE;
    }
    if (code == CMouseEvent::kRightRelease) {
        Go(back);
        return TRUE;
    }
    return FALSE;
}

// ---- The draw operation -------------------------------------------------------------------------

BOOL CZukeiDrawGesture::Press(CDC* dc) {
    // Nothing is drawn at the press: the outline first appears when the next point starts to
    // follow.
    static_cast<void>(dc);
    CMouseEvent& mouse = Mouse();
    m_shape = m_view.GetChartShapes().CreateZukei(); // 5021 when it cannot
    // If no shape could be made, the gesture ends at once, and the press still counts as taken.
    if (!m_shape) {
        Finish();
        return TRUE;
    }
    mouse.StoreStart();
    mouse.StoreLast();
    m_drawn = false;
    // Anchor 1 is the first point, at the snapped press position.
    m_shape->SetPoint(m_view.ZukeiDatePos(), m_view, 1);
    Go(Step::Pressed);
    return TRUE;
}

BOOL CZukeiDrawGesture::OnMouse(CDC* dc, CMouseEvent& mouse) {
    mouse.StorePrev();
    m_view.SnapZukeiPos(State());
    // The first event to reach the gesture makes the shape, and m_begun keeps Press from running
    // again; every event snaps its position first.
    if (!m_begun) {
        m_begun = true;
        return Press(dc);
    }
    switch (m_shape->GetKind()) {
    case kZukeiPolyLine:
    case kZukeiPolygon:
        return DrawPoly(dc);
    case kZukeiArc:
    case kZukeiFan:
        return DrawArc(dc);
    default:
        return DrawBox(dc);
    }
}

BOOL CZukeiDrawGesture::FirstPressed(CDC* dc, MouseCode code) {
    // A release or a drag after the first press both make the second point follow; the window is
    // brought up to date before the first outline is drawn.
    if (code == CMouseEvent::kLeftRelease || code == CMouseEvent::kMoveLeft) {
        m_view.Host().UpdateWindow();
        Follow(dc, 2);
        Go(Step::Following);
        return TRUE;
    }
    if (code == CMouseEvent::kRightRelease) {
        Abandon(dc);
        return TRUE;
    }
    return FALSE;
}

BOOL CZukeiDrawGesture::DrawBox(CDC* dc) {
    CMouseEvent& mouse = Mouse();
    const MouseCode code = mouse.GetCode();
    // A line has no extent to test and no text to start.
    const bool box = m_shape->GetKind() != kZukeiLine;
    // Complete means the shape has offsets and, unless it is a line, a non-zero width and height
    // on the device; for example, a rectangle whose second point lands on the first point's row
    // has height 0 and is refused.
    const auto complete = [&]() {
        if (m_shape->HasOffsets() == FALSE) {
            return false;
        }
        const CRect rect = m_shape->GetDeviceRect(m_view);
        return !box || (rect.Width() != 0 && rect.Height() != 0);
    };
    switch (At<Step>()) {
    case Step::Pressed:
        return FirstPressed(dc, code);
    case Step::Following: {
        // While the view waits for a paint the event is left untaken, and no outline is drawn.
        if (m_view.WaitsForPaint()) {
            return FALSE;
        }
        if (IsMove(code)) {
            Follow(dc, 2);
            return TRUE;
        }
        if (code == CMouseEvent::kLeftPress) {
            // In a click-click drawing the second press is accepted only for a complete shape;
            // otherwise there is a beep and the step stays Following.
            if (!complete()) {
                Ui().Beep(MB_OK);
                return TRUE;
            }
            Go(Step::SecondPressed);
            return TRUE;
        }
        if (code == CMouseEvent::kLeftRelease) {
            // A drag in one motion ends where the button comes up, with this release.
            if (mouse.GetPoint() == mouse.GetStartPoint()) {
                return TRUE;
            }
            Follow(dc, 2);
            // A drag that ends on a complete shape is added at once; an incomplete one stays
            // Following, so a later click can still finish it.
            if (complete()) {
                Go(Step::SecondPressed);
                Add(dc, box);
            }
            return TRUE;
        }
        if (code == CMouseEvent::kRightRelease) {
            Abandon(dc);
            return TRUE;
        }
        return FALSE;
    }
    case Step::SecondPressed:
        // The release after the second press adds the shape, with the text step for anything but a
        // line; a right release goes back to Following.
        return Final(dc, box, Step::Following);
    default:
        // An unknown step drops the shape and leaves the event untaken.
        Abandon(dc);
        return FALSE;
    }
}

BOOL CZukeiDrawGesture::DrawPoly(CDC* dc) {
    CMouseEvent& mouse = Mouse();
    const MouseCode code = mouse.GetCode();
    CZukei& shape = *m_shape;
    // To be kept, a polygon needs at least 3 points and a polyline at least 2.
    const bool closed = shape.GetKind() == kZukeiPolygon;
    switch (At<Step>()) {
    case Step::Pressed:
        if (code == CMouseEvent::kLeftRelease || code == CMouseEvent::kMoveLeft) {
            // From the second vertex on, the current segment's start is saved in m_starts and the
            // last point becomes the new start, so a right release can walk back one vertex.
            if (shape.GetElementCount() >= 2) {
                // The vertex just fixed starts the next segment.
                m_starts.push_back(mouse.GetStartPoint());
                mouse.SetStartPoint(mouse.GetLastPoint());
            } else {
                m_view.Host().UpdateWindow();
            }
            shape.SetPoint(m_view.ZukeiDatePos(), m_view, 2);
            mouse.StoreLast();
            Outline(dc);
            m_drawn = true;
            Go(Step::Following);
            return TRUE;
        }
        if (code == CMouseEvent::kRightRelease) {
            // Before the first segment is fixed, a right release drops the whole shape.
            if (shape.GetElementCount() < 2) {
                Abandon(dc);
            } else {
                // The press is taken back: the point follows again.
                Outline(dc);
                m_drawn = true;
                Go(Step::Following);
            }
            return TRUE;
        }
        return FALSE;
    case Step::Following: {
        if (m_view.WaitsForPaint()) {
            return FALSE;
        }
        if (IsMove(code)) {
            Follow(dc, 0);
            return TRUE;
        }
        if (code == CMouseEvent::kLeftPress) {
            if (shape.HasOffsets() == FALSE) {
                Ui().Beep(MB_OK);
                return TRUE;
            }
            // The outline stays on the window: the vertex is fixed at the release.
            m_drawn = false;
            mouse.StoreLast();
            Go(Step::Pressed);
            return TRUE;
        }
        if (code == CMouseEvent::kDoubleClick) {
            // The floating point goes; a list too short for its kind is dropped.
            EraseOutline(dc);
            DropFloatingPoint(shape);
            // For example, a polygon with 3 points before the double click has 2 once the floating
            // point goes, fewer than 3, so it is dropped with a beep; a polyline left with 2
            // points is added.
            if (shape.GetElementCount() < (closed ? 3 : 2)) {
                // Fixed segments stay on the window after the outline is taken off, so the shape's
                // area is redrawn before the shape is dropped.
                m_view.RedrawObject(m_shape.get());
                Ui().Beep(MB_OK);
                Abandon(dc);
                return TRUE;
            }
            Add(dc, false);
            return TRUE;
        }
        if (code == CMouseEvent::kRightRelease) {
            // With fewer than 3 elements there is no fixed vertex to take back, so the shape is
            // dropped.
            if (shape.GetElementCount() < 3) {
                Abandon(dc);
                return TRUE;
            }
            // The last fixed vertex is taken back; the point follows from the one before it.
            Outline(dc);
            // Between the two Outline calls, the last fixed segment is erased, its end point
            // removed and the floating point reset; the saved start of the segment before it then
            // becomes the mouse start.
            shape.EraseLastSegment(m_view, *dc);
            shape.RemovePrevPoint();
            shape.SetPoint(m_view.ZukeiDatePos(), m_view, 0);
            if (!m_starts.empty()) {
                mouse.SetStartPoint(m_starts.back());
                m_starts.pop_back();
            }
            Outline(dc);
            m_drawn = true;
            return TRUE;
        }
        return FALSE;
    }
    default:
        Abandon(dc);
        return FALSE;
    }
}

BOOL CZukeiDrawGesture::DrawArc(CDC* dc) {
    const MouseCode code = Mouse().GetCode();
    // Only a CZukei3 has the third point an arc needs; any other type drops the shape.
    auto* arc = DynamicDowncast<CZukei3>(m_shape.get());
    if (arc == nullptr) {
        Abandon(dc);
        return FALSE;
    }
    const Step step = At<Step>();
    if (step == Step::Following || step == Step::ThirdFollowing) {
        if (m_view.WaitsForPaint()) {
            return FALSE;
        }
    }
    // Back to following the second point: the third is forgotten.
    const auto backToSecond = [&]() {
        EraseOutline(dc);
        // Cutting the point count to 2 forgets the third point and keeps the first two.
        arc->SetPointCount(2);
        Outline(dc);
        m_drawn = true;
        Go(Step::Following);
    };
    switch (step) {
    case Step::Pressed:
        return FirstPressed(dc, code);
    case Step::Following:
    case Step::ThirdFollowing: {
        // Following moves point 2; ThirdFollowing moves point 3.
        const int anchor = step == Step::Following ? 2 : 3;
        if (IsMove(code)) {
            Follow(dc, anchor);
            return TRUE;
        }
        if (code == CMouseEvent::kLeftPress) {
            if (arc->HasOffsets() == FALSE) {
                Ui().Beep(MB_OK);
                return TRUE;
            }
            Go(step == Step::Following ? Step::SecondPressed : Step::ThirdPressed);
            return TRUE;
        }
        if (code == CMouseEvent::kRightRelease) {
            if (step == Step::Following) {
                // A right release while the second point follows drops the arc; while the third
                // follows, it goes back to the second.
                Abandon(dc);
            } else {
                backToSecond();
            }
            return TRUE;
        }
        return FALSE;
    }
    case Step::SecondPressed:
        if (code == CMouseEvent::kLeftRelease || code == CMouseEvent::kMoveLeft) {
            // The outline is taken off before the window is updated, then the third point starts
            // to follow.
            EraseOutline(dc);
            m_view.Host().UpdateWindow();
            Follow(dc, 3);
            Go(Step::ThirdFollowing);
            return TRUE;
        }
        if (code == CMouseEvent::kRightRelease) {
            // A right release here goes back to the second point following, and its outline is not
            // redrawn.
            Go(Step::Following);
            return TRUE;
        }
        return FALSE;
    case Step::ThirdPressed:
        // The release after the third press adds the arc, never with a text step; a right release
        // goes back to the third point following.
        return Final(dc, false, Step::ThirdFollowing);
    default:
        Abandon(dc);
        return FALSE;
    }
}

} // namespace tembra
