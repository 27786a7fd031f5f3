#include "document/EditTransaction.h"

#include "document/ChartNotifier.h"

namespace tembra {

CEditTransaction::CEditTransaction(CUndoHistory& undo, CChartNotifier& notifier, ChartChange change)
    : m_step(undo), m_notifier(notifier), m_change(change) {
    m_notifier.BeginEdit();
}

CEditTransaction::~CEditTransaction() {
    m_notifier.EndEdit(m_change);
}

} // namespace tembra
