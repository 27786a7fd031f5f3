/*
 * Holds OK boxes and their lines until the handed work ends or needs the user, and sends the later
 * start its answer once, guarded by m_answered. A question or dialog answers early through
 * AnswerTaken; otherwise Finish answers with the work's status. Either way the held boxes then go
 * to the inner services.
 */
#include "shell/core/HandedCommandUi.h"

#include "shell/core/CommandLineUi.h"

#include <utility>

namespace tembra {

int CHandedCommandUi::MessageBox(const std::string& text, UINT type, UINT stringId) {
    // Once the answer has gone, OK boxes are no longer held and go straight to the inner services.
    if (!m_answered && (type & MB_TYPEMASK) == MB_OK) {
        m_lines.push_back(CCommandLineUi::MessageLine(text, stringId));
        m_held.push_back({text, type, stringId});
        return IDOK;
    }
    if (!m_answered) {
        AnswerTaken("the running Tembra took the command and asks in its window: " +
                    CCommandLineUi::MessageLine(text, stringId));
    }
    ShowHeld();
    return m_inner.MessageBox(text, type, stringId);
}

int CHandedCommandUi::RunDialog(DialogRequest& request) {
    if (!m_answered) {
        AnswerTaken("the running Tembra took the command and shows a dialog in its window: " +
                    std::string(request.Name()));
    }
    ShowHeld();
    return m_inner.RunDialog(request);
}

void CHandedCommandUi::AnswerTaken(const std::string& asked) {
    m_lines.push_back(asked);
    m_answered = true;
    if (m_answer) {
        m_answer(0, m_lines);
    }
}

void CHandedCommandUi::Finish(int exitCode) {
    if (!m_answered) {
        m_answered = true;
        if (m_answer) {
            m_answer(exitCode, m_lines);
        }
    }
    ShowHeld();
}

void CHandedCommandUi::ShowHeld() {
    // Taken out first: a box shown may run the work of another handed command.
    std::vector<HeldBox> held = std::move(m_held);
    // A moved-from vector is left valid but unspecified, so it is cleared to be surely empty.
    m_held.clear();
    for (const HeldBox& box : held) {
        m_inner.MessageBox(box.text, box.type, box.stringId);
    }
}

} // namespace tembra
