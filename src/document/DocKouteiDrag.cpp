// The end of a process drag in the document: what the drag's outcome works out (the drag's own
// move; when ends move later on their rows, what hangs on them pushed along the links as a change
// of days pushes a chain; the relation-line check over the chart as that leaves it) put into the
// chart in one undo step, or nothing at all.
#include "document/KouteiChains.h"
#include "document/KouteiDragOutcome.h"
#include "document/TembraDoc.h"

namespace tembra {

void CTembraDoc::DragKoutei(CTimeSpan offset, int rows, int operation, const CKouteiDrag& drag) {
    // The processes may have changed in place since the drag's feedback looked them up.
    GetKouteiChains().ForgetNumbers();
    CKouteiDragOutcome outcome(true);
    if (outcome.Compute(*this, offset, rows, operation, drag)) {
        outcome.Drop(*this);
    }
}

} // namespace tembra
