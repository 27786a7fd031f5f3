// The end of a process drag in the document: what the drag's outcome works out (the drag's own
// move, and, when ends move later on their rows, what hangs on them pushed along the links as a
// change of days pushes a chain) put into the chart in one undo step.
#include "document/KouteiDragOutcome.h"
#include "document/KouteiMoveCaller.h"
#include "document/TembraDoc.h"

namespace tembra {

void CTembraDoc::DragKoutei(CTimeSpan offset, int rows, int operation, const CKouteiDrag& drag) {
    CKouteiDragOutcome outcome;
    if (!outcome.Pushes(*this, offset, rows, operation)) {
        // The selection alone moves: the move itself, which copies with new numbers.
        MoveKoutei(offset, rows, operation, &drag, FALSE, KouteiMoveCaller::Drag);
        return;
    }
    if (outcome.Compute(*this, offset, rows, operation, drag)) {
        outcome.Apply(*this);
    }
}

} // namespace tembra
