// The box a term's text takes at a point (the term gestures of CYogoGesture build on it), and
// whether a term gesture's feedback is drawn.
#include "document/ChartLayers.h"
#include "document/seams/DocumentSeams.h"
#include "model/ConfigOperation.h"
#include "model/Koutei.h"
#include "model/LayerSet.h"
#include "model/RecordCast.h"
#include "model/Yogo.h"
#include "platform/DC.h"
#include "render/KouteiLabels.h"
#include "render/KouteiRoute.h"
#include "view/core/TembraView.h"
#include "view/core/YogoGesture.h"
#include "view/core/YogoPickBounds.h"

#include <algorithm>
#include <cstdlib>

namespace tembra {

// Returns the point moved by the same shift as the box, so a caller that anchors the text at the
// point stays aligned with the box. The box is written to outBox when it is non-null; dc is not
// used.
CPoint CTembraView::GetYogoBoxAt(CDC* dc, const CYogo& term, const CPoint& point,
                                 CRect* outBox) const {
    (void)dc;
    const CElemAttr& attr = term.GetAttr();
    // A term with its own font uses it; otherwise the document's shared term font is used.
    const LOGFONT font =
        attr.m_ownFont != 0 ? term.GetLogFont() : GetDocumentSeams().Label().GetYogoFont();
    const int charHeight = std::abs(static_cast<int>(font.lfHeight));
    // With no font width, a character is taken as half its height, rounded up: lfHeight -12 and
    // lfWidth 0 give charHeight 12 and charWidth 6.
    const int charWidth =
        font.lfWidth != 0 ? std::abs(static_cast<int>(font.lfWidth)) : (charHeight + 1) / 2;
    const int count = static_cast<int>(term.GetText().size());
    // The width and height multipliers are at least 1, so a zero or negative attribute never
    // collapses the box.
    const int across = std::max<int>(attr.m_fontWidth, 1);
    const int down = std::max<int>(attr.m_fontHeigh, 1);
    const bool vertical = (attr.m_attrb & kLabelVertical) != 0;
    // Vertical text swaps the axes. Three characters with charHeight 12 and charWidth 6 give 18 by
    // 12 horizontally (before m_layout.Zoom) and 12 by 18 vertically.
    const int width = m_layout.Zoom(vertical ? charHeight * across : count * charWidth * across);
    const int height = m_layout.Zoom(vertical ? count * charWidth * down : charHeight * down);

    CRect box;
    const int x = point.x;
    const int y = point.y;
    // Rects are (left, top, right, bottom) with top above bottom. A left leader grows right and up
    // from the point, a right leader ends at the point's x, and default vertical text hangs down
    // from the point.
    switch (attr.m_form) {
    case kYogoPlaceLeaderLeft:
        box = CRect(x, y + 1 + height, x + 1 + width, y);
        break;
    case kYogoPlaceLeaderRight:
        box = CRect(x - width - 1, y + 1 + height, x, y);
        break;
    default:
        box = vertical ? CRect(x, y, x + 1 + width, y - height - 1)
                       : CRect(x, y + 1 + height, x + 1 + width, y);
        break;
    }
    // Back inside the process area, the point moved with the box.
    CRect area = m_layout.GetKouteiRect();
    area.NormalizeRect(); // top <= bottom here: y grows upwards in the logical units
    CPoint shift;
    // Each axis moves only the side that overflows. If the box is wider than the area, its left
    // edge is lined up.
    if (box.left < area.left) {
        shift.x = area.left - box.left;
    } else if (box.right > area.right) {
        shift.x = area.right - box.right;
    }
    // After NormalizeRect, area.bottom is the upper edge. With area.bottom 1000 and box.top 1010,
    // shift.y is -10.
    if (box.top > area.bottom) {
        shift.y = area.bottom - box.top;
    } else if (box.bottom < area.top) {
        shift.y = area.top - box.bottom;
    }
    box.OffsetRect(shift.x, shift.y);
    if (outBox != nullptr) {
        *outBox = box;
    }
    return CPoint(x + shift.x, y + shift.y);
}

bool CTembraView::IsYogoFeedbackDrawn() const {
    // True only while a term gesture is running and that gesture reports its feedback as drawn.
    const CViewGesture* gesture = RunningOf(GestureKind::Yogo);
    return gesture != nullptr && gesture->IsFeedbackDrawn();
}

} // namespace tembra
