// The item table with the mouse, in the item mode and in the edit operation of the other modes: a
// drag selects a range of cells (whole rows when it goes past the item area, from the last range's
// anchor with Shift) or moves a column border; a right click in the item area lets the selected
// cells go. A click on a cell in the draw operation starts typing its name in the term bar
// (CellInput, no gesture).
#pragma once

#include "view/core/KoumokuGesture.h"

#include <optional>
#include <vector>

namespace tembra {

class CKoumokuAreaGesture : public CKoumokuGesture {
public:
    // The click on a cell of the draw operation; non-zero when taken.
    static BOOL CellInput(CTembraView& view, CDC* dc, CMouseEvent& mouse);
    // The entry before the dispatch tables: in the copy and move of the item mode the carry of
    // the selected cells (CKoumokuMoveGesture); else a left press on a border or in the item area
    // begins a range, a right press on selected cells a right click. Non-zero when taken.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse);

    // rightClick: begun by a right press on selected cells.
    CKoumokuAreaGesture(CTembraView& view, bool rightClick);

    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) override;

    // What the feedback shows, which is what the release gives at its point: the range of cells
    // it selects (whole rows from column 0), or the column widths of the border dragged to where
    // its line stands; none while nothing is shown.
    std::optional<Span> GetShownSpan() const;
    std::optional<std::vector<WORD>> GetShownWidths() const;

private:
    BOOL Press(CDC* dc);
    void Commit();
    // show false removes the range or border feedback; true removes it, scrolls for the cursor
    // and draws it at the record's point.
    void DrawAreaFeedback(CDC* dc, bool show);
    // The range or the border's line at the record's point (the line kept within the item area),
    // which the feedback draws and the commit gives.
    void TakeArea();
    // The widths of the item columns after the border is dragged to x.
    std::vector<WORD> DraggedColumnWidths(int border, int x) const;

    bool m_rightClick;
    bool m_begun = false;
    // The dragged column border (-1 for a range).
    int m_border = -1;
    // What the feedback shows: the range (its cells, the row and column it began on) or the
    // border's line.
    bool m_shown = false;
    Span m_span;
    CPoint m_rangeStart;
    int m_borderX = 0;
};

} // namespace tembra
