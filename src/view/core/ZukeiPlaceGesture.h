// The copy, move and deform operations of the shape mode with the mouse, and the move and resize
// of a resource chart's totals box in the chart mode: the press picks (the selection, or one of
// its handles for a deform), the selected shapes' outlines follow the pointer, snapped to the
// grid, moved to the dates and rows the drop will give them or with the dragged handle at the
// pointer, and the release after a drag (or a click at the target) makes the document copy, move
// or reshape every selected shape in one undo step. A pick's drag hands itself over at the
// Pressed step. A totals box moved or stretched stays where the user put it.
#pragma once

#include "platform/Time.h"
#include "platform/Types.h"
#include "shapes/DatePos.h"
#include "view/core/ViewGesture.h"

#include <memory>
#include <vector>

namespace tembra {

class CBitmap;
class CChart;
class CDocumentState;
class CZukei;

class CZukeiPlaceGesture : public CViewGesture {
public:
    // What is placed: the selected shapes, or the totals box of the current resource chart.
    enum class Carries { Shapes, ChartBox };

    // The entries of the dispatch tables: a left press in the item area or the chart begins a
    // placing; non-zero when the event was taken.
    template <bool Deform, Carries What>
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse) {
        return BeginPlacing(view, dc, mouse, Deform, What);
    }
    static BOOL BeginPlacing(CTembraView& view, CDC* dc, CMouseEvent& mouse, bool deform,
                             Carries what);

    // handedOver: the press was a pick's, and the placing begins at the Pressed step.
    CZukeiPlaceGesture(CTembraView& view, bool deform, Carries what, bool handedOver);
    ~CZukeiPlaceGesture() override;

    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) override;
    void DrawFeedback(CDC* dc) override;
    void Cancel(CDC* dc) override;
    bool IsFeedbackDrawn() const override { return m_drawn; }
    // The selected shapes (in the selection's order) as the drop leaves them at the last step:
    // moved by the shapes' own MoveAnchors, or reshaped by their own ResizeAnchors for a deform.
    // The outlines are theirs, and the commit moves or reshapes the shapes by that same step;
    // empty while nothing is shown.
    const std::vector<std::unique_ptr<CZukei>>& GetShownShapes() const { return m_moved; }

private:
    // The step of a move: the pointer's offset and the dates and rows it stands for.
    struct Move {
        CPoint delta;
        CTimeSpan span;
        double rows = 0;
    };
    // The step of a deform: the dragged handle's offset and the date and row its edge lands
    // on, the point kept on the chart; refused when it would leave a shape of no width or no
    // height (its release changes nothing).
    struct Resize {
        CPoint delta;
        CDatePos pos;
        bool refused = false;
    };

    CDocumentState& State() const;
    // The clones whose bounds (in device pixels) meet the box, and the part of the box those
    // bounds cover.
    std::vector<const CZukei*> ClonesMeeting(CDC* dc, CRect box, CRect& cover) const;
    // The outlines at the drag, each inverted on the window (a second call erases).
    void Draw(CDC* dc);
    // The outlines at the drag inverted on the mask; false when no memory bitmap can be had.
    bool MakeMask(CDC* dc);
    // Inverts the window by the mask: once shows the outlines, twice takes them off.
    void InvertByMask(CDC* dc);
    // The outlines shown (by the mask, or one by one when it cannot be made) or taken off.
    void Invert(CDC* dc);
    void Erase(CDC* dc);
    void Show(CDC* dc);
    // The move (or the deform) to the pointer's last point and the selected shapes' clones
    // moved (or reshaped) by it.
    void TakeMove(CDC* dc);
    void TakeResize(CDC* dc);
    void Commit(CDC* dc);
    void CommitMove();
    void CommitDeform();
    // The operation saved by a hand-over comes back; the gesture is over.
    void End();

    bool m_deform;
    Carries m_what;
    bool m_begun;
    bool m_drawn = false;
    // The handle of the selection dragged by a deform, and the rectangle the handles stand on,
    // as the press found them.
    int m_handle = 0;
    CRect m_handleRect;
    // The last step shown of a move and the shapes as it leaves them.
    Move m_move;
    Resize m_resize;
    std::vector<std::unique_ptr<CZukei>> m_moved;
    // The outlines of the step inverted on a black bitmap, whose corner holds the part of the
    // window they cover (device pixels; empty when none shows): one inverting transfer shows
    // them and the same transfer takes them off, so a step rasterises the outlines once, not
    // twice. Pixels two outlines share cancel on the mask as they would on the window.
    std::unique_ptr<CBitmap> m_mask;
    CSize m_maskSize;
    CRect m_maskArea;
    // The outlines shown are the mask's (false: drawn on the window one by one).
    bool m_masked = false;
};

} // namespace tembra
