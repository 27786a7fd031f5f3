#include "document/EditTransaction.h"

#include "document/ChartNotifier.h"
#include "document/ChartUndo.h"

namespace tembra {

CEditTransaction::CEditTransaction(CUndoHistory& undo, CChartNotifier& notifier, ChartChange change)
    : m_step(undo), m_notifier(notifier), m_change(change) {
    m_notifier.BeginEdit();
}

CEditTransaction::CEditTransaction(CChartUndo& undo, ChartChange change)
    : CEditTransaction(undo, undo.GetNotifier(), change) {}

CEditTransaction::~CEditTransaction() {
    m_notifier.EndEdit(m_change);
}

} // namespace tembra
