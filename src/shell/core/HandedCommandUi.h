// The user interface while the running program does what a later start handed it (opens a
// chart): the later start is answered as soon as nothing it waits for depends on the user any
// more, never after a box the user has to close.
//
// A plain message (an OK box: who holds the chart, that it opens read-only, why it could not be
// opened) is held back: its line ("<id>: <text>") goes into the answer, sent with the work's own
// status when the work ends (Finish), and only then is the box shown in the program's window. A
// question or a dialog needs the user: the later start is answered at once, status 0 (the command
// was taken) with the messages so far and a line saying what the program asks, and the held
// boxes, then the question, are shown. Everything else goes to the services the program runs
// with.
#pragma once

#include "platform/Ui.h"

#include <functional>
#include <string>
#include <vector>

namespace tembra {

class CHandedCommandUi : public IUiServices {
public:
    // The answer to the later start: its exit status and its lines (UTF-8).
    using Answer = std::function<void(int exitCode, const std::vector<std::string>& lines)>;

    CHandedCommandUi(IUiServices& inner, Answer answer)
        : m_inner(inner), m_answer(std::move(answer)) {}

    // The work ended with this status: the answer goes (unless a question sent it already),
    // then the boxes held back are shown.
    void Finish(int exitCode);
    bool Answered() const { return m_answered; }

    int MessageBox(const std::string& text, UINT type, UINT stringId) override;
    int RunDialog(DialogRequest& request) override;
    void SetStatusText(const std::string& text) override { m_inner.SetStatusText(text); }
    void Beep(UINT type) override { m_inner.Beep(type); }
    void BeginWaitCursor() override { m_inner.BeginWaitCursor(); }
    void EndWaitCursor() override { m_inner.EndWaitCursor(); }
    void ModeChanged() override { m_inner.ModeChanged(); }
    bool OpenUrl(const std::string& url) override { return m_inner.OpenUrl(url); }
    void PostCommand(UINT id) override { m_inner.PostCommand(id); }

private:
    struct HeldBox {
        std::string text;
        UINT type = 0;
        UINT stringId = 0;
    };
    // Answers now (status 0, the command taken) with the line of what the user is asked.
    void AnswerTaken(const std::string& asked);
    void ShowHeld();

    IUiServices& m_inner;
    Answer m_answer;
    bool m_answered = false;
    std::vector<std::string> m_lines;
    std::vector<HeldBox> m_held;
};

} // namespace tembra
