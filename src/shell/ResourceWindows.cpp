/*
 * Keeps the two resource dialogs. Each is created on first need, and the current document's mode
 * and operation decide which one is visible. Show and Hide hand the window position across, so the
 * dialog that appears stands where the other one stood. The IShigenWindows calls are forwarded to
 * whichever dialogs exist, and do nothing for a dialog not yet made.
 */
#include "shell/ResourceWindows.h"

#include "dialogs/settings/ResourceEditDlg.h"
#include "dialogs/settings/ResourceInputDlg.h"
#include "document/AppState.h"
#include "document/TembraDoc.h"
#include "model/OperationState.h"

#include <QWidget>

namespace tembra {

CResourceWindows::CResourceWindows(QWidget* frame, CAppState& state)
    : m_frame(frame), m_state(state) {
    // Registers with the application state so that the chart can reach these windows.
    m_state.SetShigenWindows(this);
}

CResourceWindows::~CResourceWindows() {
    // Clears the registration only if it is still this object, so a newer registration is kept.
    if (m_state.GetShigenWindows() == this) {
        m_state.SetShigenWindows(nullptr);
    }
}

void CResourceWindows::Update(CTembraDoc* document, bool frameMinimized) {
    const bool resources =
        document != nullptr && !frameMinimized &&
        document->GetState().GetOperation().GetMode() == COperationState::kModeShigen;
    if (!resources) {
        // Each visible window hides and hands its position to the other window.
        if (m_input != nullptr && m_input->isVisible()) {
            Hide(m_input, m_edit);
        }
        if (m_edit != nullptr && m_edit->isVisible()) {
            Hide(m_edit, m_input);
        }
        return;
    }
    const bool input =
        document->GetState().GetOperation().GetOperation() == COperationState::kOpDraw;
    // The draw operation shows the input window; every other operation shows the edit window.
    if (input) {
        if (m_input == nullptr) {
            m_input = new CResourceInputDlg(m_frame);
            // Only a newly created window restores its saved position.
            m_input->RestorePosition();
        }
        Show(m_input, m_edit, document);
    } else {
        if (m_edit == nullptr) {
            m_edit = new CResourceEditDlg(m_frame);
            m_edit->RestorePosition();
        }
        Show(m_edit, m_input, document);
        // The edit window is handed no process each time it is shown.
        m_edit->ShowKoutei(nullptr);
    }
}

void CResourceWindows::Show(CResourceDlgBase* window, CResourceDlgBase* other,
                            CTembraDoc* document) {
    // The list is rebuilt from the document on every Update, even when the window is already
    // visible.
    window->SetResourceList(document, true);
    window->SetShown(true);
    if (other != nullptr && other->isVisible()) {
        // Moved once shown, when the window's frame is known, so both frames stand alike.
        const QPoint place = other->pos();
        other->SetShown(false);
        other->hide();
        window->show();
        window->move(place);
    } else if (!window->isVisible()) {
        window->show();
    }
}

void CResourceWindows::Hide(CResourceDlgBase* window, CResourceDlgBase* other) {
    // The place carries over to the other window, which shows it next.
    if (other != nullptr) {
        // The other window is moved even while it is hidden, so it appears at this place when
        // shown.
        other->move(window->pos());
    }
    window->hide();
}

void CResourceWindows::SavePositions() {
    // Saves the position of every window that exists, whether it is visible or not.
    for (CResourceDlgBase* window :
         {static_cast<CResourceDlgBase*>(m_input), static_cast<CResourceDlgBase*>(m_edit)}) {
        if (window != nullptr) {
            window->SavePosition();
        }
    }
}

std::vector<CShigenData> CResourceWindows::GetInputEntries() {
    // Returns an empty list when there is no input window or it is bound to no document.
    return m_input != nullptr && m_input->Document() != nullptr ? m_input->Entries()
                                                                : std::vector<CShigenData>();
}

const CKoutei* CResourceWindows::GetInputKoutei() {
    return m_input != nullptr ? m_input->InputKoutei() : nullptr;
}

void CResourceWindows::SetInputKoutei(const CKoutei* process) {
    if (m_input != nullptr) {
        m_input->SetInputKoutei(process);
    }
}

// The change goes to both windows, including a hidden one.
void CResourceWindows::ChartChanged(const CTembraDoc& document, ChartChange kinds) {
    for (CResourceDlgBase* window :
         {static_cast<CResourceDlgBase*>(m_input), static_cast<CResourceDlgBase*>(m_edit)}) {
        if (window != nullptr) {
            window->ChartChanged(document, kinds);
        }
    }
}

// Both windows are told, so neither keeps a reference to the document after it is gone.
void CResourceWindows::DocumentGone(const CTembraDoc& document) {
    for (CResourceDlgBase* window :
         {static_cast<CResourceDlgBase*>(m_input), static_cast<CResourceDlgBase*>(m_edit)}) {
        if (window != nullptr) {
            window->DocumentGone(document);
        }
    }
}

void CResourceWindows::ShowKoutei(const CKoutei* process) {
    if (m_edit != nullptr) {
        m_edit->ShowKoutei(process);
    }
}

} // namespace tembra
