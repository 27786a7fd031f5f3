// What the drawing of a process (CKouteiDrawGesture) asks of the view: the pick of a node an end
// snaps to, and the term mode it goes on in.
#include "document/TembraDoc.h"
#include "model/ConfigOperation.h"
#include "view/core/TembraView.h"

namespace tembra {

namespace {

using Op = COperationState;
// What a node of the drawn process snaps to, in both lists: the start of a relation line to an
// end node, its end to a start node; the start or the end of any other process to a node or to
// a line by its label segment.
constexpr UINT kSnapLists = CTembraView::kPickObjects | CTembraView::kPickSelection;
constexpr UINT kSnapRelationStart = kSnapLists | CTembraView::kPickEndOnly;
constexpr UINT kSnapRelationEnd = kSnapLists | CTembraView::kPickStartOnly;
constexpr UINT kSnapProcess = kSnapLists | CTembraView::kPickSegment;

} // namespace

int CTembraView::PickKouteiNode(CDC* dc, int x, int y, int mode, CKoutei** out) {
    CMouseEvent at = m_mouse;
    at.SetPoint(CPoint(x, y));
    at.SetStartPoint(CPoint(x, y));
    const UINT flags = mode == 1 ? kSnapRelationStart : mode == 2 ? kSnapRelationEnd : kSnapProcess;
    return PickKoutei(dc, at, out, flags, kPickMoveToTail);
}

void CTembraView::ChangeToTermMode() {
    GetDocument()->GetOperation().ChangeMode(Op::kModeYogo);
}

} // namespace tembra
