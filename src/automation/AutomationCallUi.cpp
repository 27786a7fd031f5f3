/*
 * Stands in for the user during a call. Unless a question is open and a user is there, a box is
 * recorded and answered with its refusing button, and a dialog is named and cancelled. TakeNotice
 * hands the recorded texts back joined by line breaks and empties the record.
 */
#include "automation/AutomationCallUi.h"

#include "platform/Sjis.h"

namespace tembra {

int CAutomationCallUi::RefusingAnswer(UINT type) {
    // Only the button bits of type decide.
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

int CAutomationCallUi::MessageBox(const std::string& text, UINT type, UINT stringId) {
    if (Asking()) {
        return Inner().MessageBox(text, type, stringId);
    }
    m_messages.push_back({stringId, Sjis::ToUtf8(text)});
    return RefusingAnswer(type);
}

std::string CAutomationCallUi::TakeNotice() {
    std::string notice;
    for (const Message& message : m_messages) {
        notice += (notice.empty() ? "" : "\n") + message.text;
    }
    m_messages.clear();
    return notice;
}

int CAutomationCallUi::RunDialog(DialogRequest& request) {
    if (Asking()) {
        return Inner().RunDialog(request);
    }
    m_dialogs.emplace_back(request.Name());
    return IDCANCEL;
}

} // namespace tembra
