/*
 * Lets a gesture check and record the mode and operation it runs under, and keeps its step while
 * mirroring it into the document's sub-state for the status-bar guide.
 */
#include "view/core/ViewGesture.h"

#include "document/state/DocumentState.h"
#include "model/OperationState.h"
#include "view/core/TembraView.h"

namespace tembra {

CViewGesture::~CViewGesture() = default;

bool CViewGesture::RunsUnder(const COperationState& state) const {
    return state.GetMode() == m_mode && state.GetOperation() == m_operation;
}

void CViewGesture::Follow(const COperationState& state) {
    m_mode = state.GetMode();
    m_operation = state.GetOperation();
}

void CViewGesture::SetStep(WORD step) {
    m_step = step;
    // The gesture keeps its own step even when the view has no chart state; only the document's
    // copy is skipped then.
    if (CDocumentState* doc = m_view.GetChartState()) {
        doc->GetOperation().SetState(step);
    }
}

} // namespace tembra
