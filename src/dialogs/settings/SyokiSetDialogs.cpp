/*
 * Runs either initial-settings dialog on a model chosen by the elapsed flag. The model loads
 * results.settings, along with a conversion record when a conversion is given. The matching modal
 * dialog then runs against that model. Only on OK is the period stored back into results.settings
 * and the three result fields filled. Every other outcome, a null state included, returns
 * IDCANCEL.
 */
#include "dialogs/settings/SyokiSetDialogs.h"

#include "dialogs/settings/SyokiSetRekiDlg.h"
#include "dialogs/settings/core/SyokiSetAutomation.h"
#include "dialogs/settings/core/SyokiSetNobeModel.h"
#include "document/state/DocumentState.h"

#include <memory>

namespace tembra {

int RunSyokiSetDialog(CDocumentState* state, const CDayCountingChange* dayCounting,
                      const DayConversion* conversion, bool elapsed, SyokiSetResults& results,
                      QWidget* parent) {
    if (state == nullptr) {
        return IDCANCEL;
    }
    // Both dialogs hold the model by reference, so it is created here and outlives them. A
    // base-class pointer holds either kind.
    std::unique_ptr<CSyokiSetRekiModel> model;
    if (elapsed) {
        model = std::make_unique<CSyokiSetNobeModel>(state, dayCounting);
    } else {
        model = std::make_unique<CSyokiSetRekiModel>(state, dayCounting);
    }
    // Without a conversion the record stays default-built and unused: LoadPeriod receives null
    // instead.
    SyokiSetConversion record;
    if (conversion != nullptr) {
        record = MakeSyokiSetConversion(*conversion, state->GetSyokiSet(), elapsed);
    }
    model->LoadPeriod(&results.settings, conversion != nullptr ? &record : nullptr);
    int result = IDCANCEL;
    if (elapsed) {
        CSyokiSetNobeDlg dialog(*model, parent);
        result = dialog.DoModal();
    } else {
        CSyokiSetRekiDlg dialog(*model, CSyokiSetRekiDlg::IDD, parent);
        result = dialog.DoModal();
    }
    // Any result other than IDOK is answered IDCANCEL, and results is not written.
    if (result != IDOK) {
        return IDCANCEL;
    }
    model->StorePeriod(&results.settings);
    results.temporaryLayout = model->IsEditedHere();
    results.rebuildHeader = model->IsLayoutChanged();
    // 1 when the model reports a temporary layout at open, else 0.
    results.layoutNumber = model->IsTemporaryAtOpen() ? 1 : 0;
    return IDOK;
}

} // namespace tembra
