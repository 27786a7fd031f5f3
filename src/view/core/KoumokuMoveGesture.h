// The copy and move of item cells with the mouse (the item mode's copy and move operations, a
// temporary switch): the selected cells (or whole rows, with the objects and ruled-line types of
// those rows) follow the pointer from the first event of the operation on, and land where a click
// puts them; the mode the switch left comes back at the end.
#pragma once

#include "view/core/KoumokuGesture.h"

#include <optional>

namespace tembra {

class CKoumokuMoveGesture : public CKoumokuGesture {
public:
    explicit CKoumokuMoveGesture(CTembraView& view) : CKoumokuGesture(view) {}

    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) override;
    // The feedback erased; the mode the switch left comes back unless another was chosen.
    void Cancel(CDC* dc) override;

    // Where the feedback stood last: the rows and columns the cells move by, those the target's
    // release gives them; none before anything is shown.
    struct Offset {
        int rows = 0;
        int columns = 0;
    };
    std::optional<Offset> GetShownOffset() const { return m_shown; }

private:
    // The cells carried by the pointer's rows and columns, in one undo step.
    void Commit();
    void DrawMoveFeedback(CDC* dc, bool show);
    void PostMoveAt(CDC* dc, const CPoint& logical, bool moveCursor);
    void End(CDC* dc);

    Span m_span;
    std::optional<Offset> m_shown;
    bool m_begun = false;
};

} // namespace tembra
