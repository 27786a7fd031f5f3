// The term input that the term bar starts.
#include "document/YogoBarInput.h"

#include "document/TembraDoc.h"
#include "document/state/ChartNotifier.h"
#include "document/state/ChartUndo.h"
#include "model/ConfigOperation.h"
#include "model/UndoStep.h"

namespace tembra {

using Op = COperationState;

void CYogoBarInput::BeginTermInput() {
    CConfigOperation& operation = m_doc.GetState().GetOperation();
    const CConfigOperation& state = operation;
    if (state.GetMode() != Op::kModeKoutei || state.GetOperation() != Op::kOpDraw ||
        state.GetState() != Op::kStateIdle || state.GetSavedMode() != 0 ||
        state.GetSavedOperation() != 0) {
        return;
    }
    if (state.GetWithYogo() == 0) {
        operation.SetTermMode();
        // One term, then back to drawing processes.
        operation.SetSavedMode(Op::kModeKoutei);
        operation.SetSavedOperation(Op::kOpDraw);
    }
    m_doc.ClearAllSelections(RestoreSavedMode::Yes);
    // What was done before the term input can no longer be undone: an empty step.
    OpenEmptyStep(m_undo);
}

void CYogoBarInput::OnYogoTextInput() {
    const LONG mode = m_doc.GetState().GetOperation().GetMode();
    // One notice with what clearing the selection redrew.
    CChartNotifier& notifier = m_doc.GetState().GetNotifier();
    notifier.Tell(ChartChange::None, [&] {
        BeginTermInput();
        if (m_doc.GetState().GetOperation().GetMode() != mode) {
            notifier.Tell(ChartChange::Selection | ChartChange::Whole);
        }
    });
}

} // namespace tembra
