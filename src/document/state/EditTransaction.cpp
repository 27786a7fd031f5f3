/*
 * Runs one edit as a scope: the constructor opens the undo step, and the destructor marks the
 * change and ends the edit.
 */
#include "document/state/EditTransaction.h"

#include "document/state/ChartNotifier.h"
#include "document/state/ChartUndo.h"

namespace tembra {

// Members initialise in declaration order, so the record count is taken only after m_step has
// opened the step.
CEditTransaction::CEditTransaction(CUndoHistory& undo, CChartNotifier& notifier, ChartChange change,
                                   UndoStepStart start)
    : m_step(undo, start), m_undo(undo), m_notifier(notifier), m_change(change),
      m_recordsBefore(undo.GetUndoList().size()) {
    m_notifier.BeginEdit();
}

CEditTransaction::CEditTransaction(CChartUndo& undo, ChartChange change, UndoStepStart start)
    : CEditTransaction(undo, undo.GetNotifier(), change, start) {}

CEditTransaction::~CEditTransaction() {
    if (m_undo.GetUndoList().size() > m_recordsBefore) {
        m_notifier.MarkChanged();
    }
    m_notifier.EndEdit(m_change);
}

} // namespace tembra
