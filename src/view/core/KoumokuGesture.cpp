/*
 * Shared helpers for the item-table gestures. The accessors reach the view's document, layout and
 * host. The feedback is a single shape at m_rect drawn with R2_NOT, so drawing it a second time
 * erases it. ShowFeedback chooses between a line and a rectangle and marks the shape drawn,
 * EraseFeedback inverts again only while it is drawn, and DrawFeedback re-inverts without changing
 * the flag. SpanRect gives the rectangle for a span offset by rows and columns.
 */
#include "view/core/KoumokuGesture.h"

#include "platform/DC.h"
#include "render/StyledDraw.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

namespace tembra {

namespace {

// The range feedback stays this far inside the cells' edges.
constexpr int kRangeInset = 10;

} // namespace

CTembraDoc& CKoumokuGesture::Doc() const {
    return *m_view.GetDocument();
}

CPageLayout& CKoumokuGesture::Layout() const {
    return m_view.GetLayout();
}

IViewHost& CKoumokuGesture::Host() const {
    return m_view.Host();
}

void CKoumokuGesture::InvertFeedback(CDC* dc) const {
    const CRect& rect = m_rect;
    const int saved = dc->SaveDC();
    if (m_line) {
        DrawStyledLine(dc, rect.left, rect.top, rect.left, rect.bottom, 0, 0, RGB(0, 0, 0), R2_NOT,
                       TRANSPARENT);
    } else {
        DrawStyledRect(dc, rect, 0, 0, RGB(0, 0, 0), -1, RGB(255, 255, 255), R2_NOT, TRANSPARENT);
    }
    dc->RestoreDC(saved);
}

void CKoumokuGesture::ShowFeedback(CDC* dc, bool line) {
    m_line = line;
    InvertFeedback(dc);
    m_drawn = true;
}

void CKoumokuGesture::EraseFeedback(CDC* dc) {
    // With a null dc only the flag is cleared and nothing is inverted.
    if (m_drawn && dc != nullptr) {
        InvertFeedback(dc);
    }
    m_drawn = false;
}

void CKoumokuGesture::DrawFeedback(CDC* dc) {
    if (m_drawn) {
        InvertFeedback(dc);
    }
}

// Example: rows 2–4 moved by 3 cover rows 5–7. Only the left and right sides are inset by
// kRangeInset; top and bottom stay on the row edges.
CRect CKoumokuGesture::SpanRect(const Span& span, int rows, int columns) const {
    const int top = Layout().RowToY(span.firstRow + rows, -1);
    const int bottom = Layout().RowToY(span.lastRow + rows, 1);
    if (span.wholeRows) {
        return CRect(Layout().GetKoumokuRect().left + kRangeInset, top,
                     Layout().GetChartRect().right - kRangeInset, bottom);
    }
    return CRect(Layout().ColumnToX(span.firstColumn + columns, -1) + kRangeInset, top,
                 Layout().ColumnToX(span.lastColumn + columns, 1) - kRangeInset, bottom);
}

} // namespace tembra
