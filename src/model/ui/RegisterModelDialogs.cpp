/*
 * Registers one handler per named dialog request with the registry. Each handler casts the generic
 * request to the type its name implies, builds the Qt dialog with the registry's dialog parent,
 * runs it modally and maps Accepted to IDOK and anything else to IDCANCEL. Some handlers give the
 * dialog a pointer into the request so it works on the caller's data. AutoAdjust and Align copy
 * the dialog's values back explicitly. The lambdas capture the registry by reference, so it must
 * outlive every call to a handler.
 */
#include "model/ui/RegisterModelDialogs.h"

#include "model/AlignRequest.h"
#include "model/AutoSaveRequest.h"
#include "model/CalendarRequests.h"
#include "model/ConfigBase.h"
#include "model/DocOperationRequest.h"
#include "model/HolidaySettings.h"
#include "model/OptionDialogRequest.h"
#include "model/SearchUrlRequest.h"
#include "model/ui/AlignDlg.h"
#include "model/ui/AutoAdjustDlg.h"
#include "model/ui/AutoSaveDlg.h"
#include "model/ui/CalendarSetDlg.h"
#include "model/ui/ColorSetDlg.h"
#include "model/ui/DrawEditCondDlg.h"
#include "model/ui/SearchUrlSetDlg.h"
#include "model/ui/SpecialHolidayDlg.h"
#include "platform/qt/DialogRegistry.h"

namespace tembra {

// Each static_cast is unchecked: a request sent under one of these names must really be of the
// type that handler casts to, or the behaviour is undefined.
void RegisterModelDialogs(IDialogRegistry& registry) {
    registry.Register("AutoSave", [&registry](DialogRequest& r) {
        // The dialog is handed the address of the request's interval, so it works on the caller's
        // field rather than on a copy.
        CAutoSaveDlg dialog(&static_cast<AutoSaveRequest&>(r).interval, registry.DialogParent());
        return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    });
    registry.Register("SearchUrlSettings", [&registry](DialogRequest&) {
        CSearchUrlSetDlg dialog(registry.DialogParent());
        return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    });
    registry.Register("CalendarSet", [&registry](DialogRequest& r) {
        auto& request = static_cast<CalendarSetRequest&>(r);
        CCalendarSetDlg dialog(request.calendar, request.year, request.month,
                               registry.DialogParent());
        return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    });
    registry.Register("AutoAdjust", [&registry](DialogRequest& r) {
        auto& request = static_cast<AutoAdjustRequest&>(r);
        CAutoAdjustDlg dialog(request.limitToPeriod, request.moves, registry.DialogParent());
        const bool yes = dialog.exec() == QDialog::Accepted;
        // LimitToPeriod is read back whether or not the dialog was accepted, so a change to that
        // choice survives a cancel.
        request.limitToPeriod = dialog.LimitToPeriod();
        return yes ? IDOK : IDCANCEL;
    });
    // The holiday rules live in their stores, not in the settings of the request.
    registry.Register("SpecialHolidays", [&registry](DialogRequest&) {
        // The settings are loaded fresh each time the dialog opens; the request carries nothing
        // for this dialog.
        CHolidaySettings settings;
        settings.Load();
        CSpecialHolidayDlg dialog(settings, registry.DialogParent());
        return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    });
    registry.Register("Align", [&registry](DialogRequest& r) {
        auto& request = static_cast<AlignRequest&>(r);
        CAlignDlg dialog(registry.DialogParent());
        dialog.SetValues(request.values);
        // On cancel, request.values is left exactly as the caller set it, because the dialog's
        // values are copied back only after acceptance.
        if (dialog.exec() != QDialog::Accepted) {
            return IDCANCEL;
        }
        request.values = dialog.GetValues();
        return IDOK;
    });
    // The application's conditions, written to the profile by the command on OK; a document's
    // own conditions, kept by the document.
    registry.Register("DrawEditConditions", [&registry](DialogRequest& r) {
        // A request without a config gives the dialog a null pointer instead of dereferencing one.
        CConfigBase* config = static_cast<OptionDialogRequest&>(r).config;
        CDrawEditCondDlg dialog(config != nullptr ? &config->GetOperation() : nullptr,
                                registry.DialogParent());
        return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    });
    registry.Register("DocDrawEditConditions", [&registry](DialogRequest& r) {
        // The document's own operation is passed by address, so the dialog works on the document's
        // conditions directly.
        CDrawEditCondDlg dialog(&static_cast<DocOperationRequest&>(r).operation,
                                registry.DialogParent());
        return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    });
    registry.Register("ColorSettings", [&registry](DialogRequest& r) {
        CConfigBase* config = static_cast<OptionDialogRequest&>(r).config;
        CColorSetDlg dialog(config != nullptr ? &config->GetColor() : nullptr,
                            registry.DialogParent());
        return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    });
}

} // namespace tembra
