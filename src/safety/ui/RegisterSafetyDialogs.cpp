/*
 * Registers the safety board dialogs by name with the dialog registry. Each entry casts the
 * generic request to the type its command sends, checks the pointers it needs and runs the dialog.
 * Frame batches build their frames and text dialogs write into their pair, but only on IDOK. The
 * creation choice dialog stores its mask in the request. The roster sheet entry clears the
 * work-site duty persons whether or not the sheet was accepted.
 */
#include "safety/ui/RegisterSafetyDialogs.h"

#include "document/requests/SafetyBoardRequests.h"
#include "model/ConfigBase.h"
#include "model/OptionDialogRequest.h"
#include "platform/qt/DialogRegistry.h"
#include "safety/ui/DisasterFrameDlg.h"
#include "safety/ui/DisasterTextDlg.h"
#include "safety/ui/DutyStaffDlg.h"
#include "safety/ui/ManeiToubanP1.h"
#include "safety/ui/ManeiToubanSheet.h"
#include "safety/ui/ToubanCreateSelDlg.h"
#include "safety/ui/WeekTargetFrameDlg.h"
#include "safety/ui/WeekTargetTextDlg.h"

namespace tembra {

namespace {

// A frame batch: the dialog, then the frames of its values.
template <class Dialog> int RunFrameBatch(IDialogRegistry& registry, DialogRequest& request) {
    // A dynamic_cast to a reference throws std::bad_cast when the request is of another type, so
    // each name must be sent its matching request type.
    auto& target = dynamic_cast<SafetyBoardTarget&>(request);
    if (target.state == nullptr || target.shapes == nullptr || target.layout == nullptr) {
        return IDCANCEL;
    }
    // The dialog type must take state, shapes, layout and parent, and must provide DoModal and
    // BuildFrames.
    Dialog dialog(*target.state, *target.shapes, *target.layout, registry.DialogParent());
    if (dialog.DoModal() != IDOK) {
        return IDCANCEL;
    }
    dialog.BuildFrames();
    return IDOK;
}

// A text dialog on the pair the command found: after 決定 the texts go into the pair.
template <class Dialog> int RunTextDialog(IDialogRegistry& registry, DialogRequest& request) {
    auto& pair = dynamic_cast<SafetyTextPair&>(request);
    if (pair.state == nullptr || pair.first == nullptr || pair.second == nullptr) {
        return IDCANCEL;
    }
    Dialog dialog(*pair.state, *pair.first, *pair.second, registry.DialogParent());
    if (dialog.DoModal() != IDOK) {
        return IDCANCEL;
    }
    dialog.ApplyTexts();
    return IDOK;
}

int RunToubanCreateSel(IDialogRegistry& registry, DialogRequest& request) {
    auto& choice = dynamic_cast<ToubanCreateSelRequest&>(request);
    CToubanCreateSelDlg dialog(registry.DialogParent());
    if (dialog.DoModal() != IDOK) {
        return IDCANCEL;
    }
    // choice is written only on IDOK; a cancel leaves the request as it was.
    choice.choice = dialog.Mask();
    return IDOK;
}

// The roster sheet, the frames after 決定, and in any case the duty persons of the work-site
// page deleted once the sheet has ended.
int RunManeiToubanSheet(IDialogRegistry& registry, DialogRequest& request) {
    auto& target = dynamic_cast<ManeiToubanSheetRequest&>(request);
    if (target.state == nullptr || target.shapes == nullptr || target.layout == nullptr) {
        return IDCANCEL;
    }
    CManeiToubanSheet sheet(target.choice, *target.state, *target.shapes, *target.layout,
                            registry.DialogParent());
    // The answer is IDOK or IDCANCEL from the sheet's retry loop and goes back to the caller
    // unchanged.
    const int answer = sheet.DoModal();
    if (answer == IDOK) {
        sheet.BuildFrames();
    }
    // Runs for both answers, after the sheet's loop has ended.
    sheet.WorkSitePage()->ClearEntries();
    return answer;
}

int RunDutyStaff(IDialogRegistry& registry, DialogRequest& request) {
    auto& option = dynamic_cast<OptionDialogRequest&>(request);
    // When the request carries no config, the application config's path is used.
    const CConfigBase* config = option.config != nullptr ? option.config : GetAppConfig();
    CDutyStaffDlg dialog(config->GetPath(), registry.DialogParent());
    return dialog.DoModal();
}

} // namespace

void RegisterSafetyDialogs(IDialogRegistry& registry) {
    // The lambdas capture the registry by reference, so the registry must outlive every entry
    // registered in it.
    registry.Register("DisasterFrameDlg", [&registry](DialogRequest& r) {
        return RunFrameBatch<CDisasterFrameDlg>(registry, r);
    });
    registry.Register("WeekTargetFrameDlg", [&registry](DialogRequest& r) {
        return RunFrameBatch<CWeekTargetFrameDlg>(registry, r);
    });
    registry.Register("DisasterTextDlg", [&registry](DialogRequest& r) {
        return RunTextDialog<CDisasterTextDlg>(registry, r);
    });
    registry.Register("WeekTargetTextDlg", [&registry](DialogRequest& r) {
        return RunTextDialog<CWeekTargetTextDlg>(registry, r);
    });
    registry.Register("ToubanCreateSelDlg",
                      [&registry](DialogRequest& r) { return RunToubanCreateSel(registry, r); });
    registry.Register("ManeiToubanSheet",
                      [&registry](DialogRequest& r) { return RunManeiToubanSheet(registry, r); });
    registry.Register("DutyStaff",
                      [&registry](DialogRequest& r) { return RunDutyStaff(registry, r); });
}

} // namespace tembra
