// While the program works on a copy of a chart to find out what an action or a write would do
// (read it back, take it back to calendar days, run an adjustment on it), nobody is asked
// anything: boxes take their default answers and dialogs are cancelled. What those steps would
// have told shows in what the caller compares. Their progress is no work of the user's either:
// the status bar keeps the text of the action under way (an export reading its own file back
// names the export, not a read). A scope: the services before it come back at its end.
#pragma once

#include "platform/UnattendedUi.h"

namespace tembra {

class CQuietUi final : public CUnattendedUi {
public:
    CQuietUi() : CUnattendedUi(Ui()), m_previous(SetUiServices(this)) {}
    ~CQuietUi() override { SetUiServices(m_previous); }
    CQuietUi(const CQuietUi&) = delete;
    CQuietUi& operator=(const CQuietUi&) = delete;

    int MessageBox(const std::string&, UINT type, UINT) override {
        return DefaultMessageBoxAnswer(type);
    }
    int RunDialog(DialogRequest&) override { return IDCANCEL; }
    void SetStatusText(const std::string&) override {}

private:
    IUiServices* m_previous;
};

} // namespace tembra
