// What follows an edit of the print header's texts, whichever dialog made it.
#include "document/PrHeaderEdit.h"
#include "document/SettingsOk.h"
#include "document/TembraDoc.h"
#include "document/state/EditTransaction.h"

namespace tembra {

void CPrHeaderEdit::AfterHeaderEdit(std::unique_ptr<CPrHeader> before) {
    if (before != nullptr && !SettingsOkChanged(m_doc, *before, m_prHeader)) {
        return;
    }
    const CEditTransaction edit(m_undo, ChartChange::Header);
    if (before != nullptr && m_undo.AddOther(before.get()) != 0) {
        static_cast<void>(before.release());
    }
    m_notifier.MarkChanged();
    // The title may come from the header ("010001" of the plan, else the title input area).
    m_doc.SetTitle();
}

int CPrHeaderEdit::ExchangeHeader(CPrHeader& saved) {
    CPrHeader shown;
    shown.CopyFrom(m_prHeader);
    m_prHeader.CopyFrom(saved);
    saved.CopyFrom(shown);
    m_doc.SetTitle();
    return 1;
}

} // namespace tembra
