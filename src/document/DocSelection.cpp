// The selections that depend on the document's object mode.
#include "document/TembraDoc.h"
#include "model/OperationState.h"

namespace tembra {

int CTembraDoc::SelectAll(LONG mode) {
    return m_state.m_selection.SelectAll(mode == -1 ? m_state.m_operation.GetMode() : mode);
}

void CTembraDoc::FilterSelectedKoutei(int rule) {
    if (m_state.m_operation.GetMode() != COperationState::kModeKoutei ||
        m_state.GetSelList().IsEmpty()) {
        return;
    }
    m_state.m_selection.FilterKoutei(rule);
}

} // namespace tembra
