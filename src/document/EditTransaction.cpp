/*
 * Scoped bracket around a chart edit: construction opens an undo step and begins the notifier's
 * edit, and destruction ends it by reporting the change.
 */
#include "document/EditTransaction.h"

#include "document/ChartNotifier.h"
#include "document/ChartUndo.h"

namespace tembra {

CEditTransaction::CEditTransaction(CUndoHistory& undo, CChartNotifier& notifier, ChartChange change,
                                   UndoStepStart start)
    : m_step(undo, start), m_notifier(notifier), m_change(change) {
    m_notifier.BeginEdit();
}

CEditTransaction::CEditTransaction(CChartUndo& undo, ChartChange change, UndoStepStart start)
    : CEditTransaction(undo, undo.GetNotifier(), change, start) {}

CEditTransaction::~CEditTransaction() {
    // Runs even when the edit throws, so every BeginEdit is paired with an EndEdit.
    m_notifier.EndEdit(m_change);
}

} // namespace tembra
