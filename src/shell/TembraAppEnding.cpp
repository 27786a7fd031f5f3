// The end a signal asks for: a logout, a kill, a closed terminal.
#include "shell/TembraApp.h"

#include "automation/dbus/AutomationBus.h"
#include "document/state/DocumentState.h"
#include "platform/Document.h"
#include "platform/Sjis.h"
#include "platform/qt/EndSignals.h"

#include <iostream>
#include <vector>

namespace tembra {

void CTembraApp::EndOnSignal(int signal) {
    // The work below may run the event loop (the status bar's repaint): a second signal meanwhile
    // finds it under way.
    if (m_ending) {
        return;
    }
    m_ending = true;
    // Whatever the user is doing, boxes and dialogs included, stays where it is: nothing of it
    // goes on, so nothing is asked. What the user changed is kept as the auto-save keeps it; a
    // client's chart the user did not touch goes as AppClose takes it.
    std::vector<CTembraDoc*> kept;
    for (CTembraDoc* document : Documents()) {
        if (!(m_bus && m_bus->IsUntouchedClientChart(document))) {
            kept.push_back(document);
        }
    }
    // Nobody may be there to read a box any more: what could not be kept is said where the
    // session's output goes.
    if (const std::string failure = m_state.AutoSave(kept); !failure.empty()) {
        std::cerr << Sjis::ToUtf8(failure) << std::endl;
    }
    // The locks go: each chart's own (also one taken over from an earlier run, which names this
    // user), then any other this program made.
    for (CDocumentState* state : ChartStates()) {
        if (!state->IsReadOnly() && !state->IsAutomated()) {
            m_state.LockDocumentFile(state->GetDocument().GetPathName(), 0);
        }
    }
    m_state.ReleaseMadeLocks();
    // The user's one program keeps the backup log as at any end; its auto-saved copies stay, for
    // the next start to offer back.
    if (m_ownsProgramFiles) {
        m_state.PurgeOldBackups();
    }
    m_recent.WriteList();
    // The lock and socket of the user's one program.
    m_instance.reset();
    m_options.endBySignal(signal);
    m_ending = false;
}

} // namespace tembra
