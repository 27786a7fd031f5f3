// The selection list of the document: replacing a selected object with an undo record, and the
// selections that depend on the document's object mode.
#include "document/TembraDoc.h"
#include "document/state/RecordedReplacement.h"
#include "model/OperationState.h"

namespace tembra {

CDataHeader* CTembraDoc::ReplaceSelAt(POSITION pos, CDataHeader* newObject, SelReplaceMode mode) {
    return m_replacement->ReplaceSelAt(pos, newObject, mode);
}

int CTembraDoc::SelectAll(LONG mode) {
    return m_selection.SelectAll(mode == -1 ? m_operation.GetMode() : mode);
}

void CTembraDoc::FilterSelectedKoutei(int rule) {
    if (m_operation.GetMode() != COperationState::kModeKoutei || GetSelList().IsEmpty()) {
        return;
    }
    m_selection.FilterKoutei(rule);
}

} // namespace tembra
