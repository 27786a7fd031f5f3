// What the drawing of a process (CKouteiDrawGesture) asks of the view: the term mode it goes on
// in.
#include "document/state/DocumentState.h"
#include "model/ConfigOperation.h"
#include "view/core/TembraView.h"

namespace tembra {

namespace {

using Op = COperationState;

} // namespace

void CTembraView::ChangeToTermMode() {
    GetChartState()->GetOperation().ChangeMode(Op::kModeYogo);
}

} // namespace tembra
