// What the gestures of the item table share (CKoumokuAreaGesture: the range of cells, a column
// border; CKoumokuMoveGesture: the copy and move of cells): the steps the status bar's guide
// names, a block of cells, and the inverted feedback of a range or a border.
#pragma once

#include "platform/Types.h"
#include "view/core/ViewGesture.h"

namespace tembra {

class CDC;
class CMouseEvent;
class CPageLayout;
class CTembraDoc;
class IViewHost;

class CKoumokuGesture : public CViewGesture {
public:
    // The steps of the range, border and move drags.
    enum class Step : WORD {
        Idle = 0,     // waiting for a press
        Tracking = 1, // the feedback follows the pointer
        Placed = 2,   // the move's target was pressed: its release commits
    };

    void DrawFeedback(CDC* dc) override;
    void Cancel(CDC* dc) override { EraseFeedback(dc); }

    // A block of cells (whole rows: the selected cells' word is 255).
    struct Span {
        bool wholeRows = false;
        int firstRow = 0;
        int lastRow = 0;
        int firstColumn = 0;
        int lastColumn = 0;
    };

protected:
    explicit CKoumokuGesture(CTembraView& view) : CViewGesture(view) {}

    CTembraDoc& Doc() const;
    CPageLayout& Layout() const;
    IViewHost& Host() const;
    // The inverted range of cells of the span moved by rows and columns.
    CRect SpanRect(const Span& span, int rows, int columns) const;
    // The feedback rectangle (a border: its left edge, line) drawn at m_rect.
    void ShowFeedback(CDC* dc, bool line);
    void EraseFeedback(CDC* dc);

    CRect m_rect;

private:
    void InvertFeedback(CDC* dc) const;

    bool m_drawn = false;
    bool m_line = false;
};

} // namespace tembra
