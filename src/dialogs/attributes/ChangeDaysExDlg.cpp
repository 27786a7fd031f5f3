/*
 * Opens the duration change dialog in its elapsed-day form by passing true for elapsed.
 */
#include "dialogs/attributes/ChangeDaysExDlg.h"

namespace tembra {

CChangeDaysExDlg::CChangeDaysExDlg(bool daysOnly, CKoutei* koutei, const CDocumentState* state,
                                   QWidget* parent)
    : CChangeDaysDlg(daysOnly, koutei, state, true, parent) {}

} // namespace tembra
