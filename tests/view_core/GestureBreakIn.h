// Something outside a running gesture ends it, as a user breaks in on one: Escape, a lost
// capture, a mode chosen under it (as another pane's key would), or a bar button or a menu entry,
// before which the program ends every chart's gesture. Whatever ends it, no gesture runs after it
// and the chart got no part of the gesture's change: at most the one step of a framed text being
// typed into, which is finished as text.
#pragma once

#include "ViewFixture.h"
#include "document/commands/DocCommandTable.h"
#include "document/commands/ZukeiMenu.h"
#include "document/menus/ZukeiAttrCommands.h"
#include "model/ConfigOperation.h"
#include "support/PropertySeeds.h"
#include "view/core/TembraView.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <utility>

namespace tembra::test {

class GestureBreakIn {
public:
    enum class Way { Escape, CaptureLost, ModeUnder, Command };

    // How the gesture is broken into: for ModeUnder the mode and operation chosen, for Command
    // the command's id.
    struct Break {
        Way way = Way::Escape;
        LONG mode = 0;
        LONG operation = 0;
        UINT command = 0;
    };

    // One of the four at random, as a hand that left the process or the event mode is broken
    // into: a mode under it is the other of the two, with the edit operation; a command is one
    // of commands.
    template <std::size_t N>
    static Break Any(std::mt19937& random, LONG mode, const UINT (&commands)[N]) {
        Break in;
        in.way = static_cast<Way>(Between(random, 0, 3));
        in.mode = mode == COperationState::kModeKoutei ? COperationState::kModeEvent
                                                       : COperationState::kModeKoutei;
        in.operation = COperationState::kOpEdit;
        if (in.way == Way::Command) {
            in.command = commands[Below(random, static_cast<int>(N))];
        }
        return in;
    }

    // The chart, its view and window; deliver hands the view the messages it posted to itself.
    GestureBreakIn(CTembraDoc& doc, CTembraView& view, FakeViewHost& host,
                   std::function<void()> deliver)
        : m_doc(doc), m_view(view), m_host(host), m_deliver(std::move(deliver)) {}

    // Breaks into the running gesture, noting what broke in on trace. A command runs after the
    // gesture ended, and its own step (a shape tool given to the selected shapes) is the
    // round's; but not when the ending finished a framed text: that is the round's step, and a
    // shape tool would be a second.
    void Run(const Break& in, std::string& trace) {
        const bool typing = m_view.GetEditingZukei() != nullptr;
        const std::size_t records = Records();
        switch (in.way) {
        case Way::Escape:
            trace += "escape";
            m_view.EndGesture();
            break;
        case Way::CaptureLost:
            trace += "capture-lost";
            m_host.capture = false;
            m_view.EndGesture();
            break;
        case Way::ModeUnder:
            trace += "mode-under";
            m_doc.GetState().GetOperation().SetMode(in.mode);
            m_doc.GetState().GetOperation().SetOperation(in.operation);
            break;
        case Way::Command:
            trace += "command " + std::to_string(in.command);
            m_doc.EndGestures();
            break;
        }
        EXPECT_FALSE(Runs()) << trace;
        EXPECT_LE(Records(), records + (typing ? 1U : 0U))
            << "the gesture ended from outside left part of its change: " << trace;
        const bool stepped = Records() != records;
        if (in.way == Way::Command && !(stepped && FindZukeiAttrCommand(in.command) != nullptr)) {
            RunCommand(in.command);
        }
        m_deliver();
        EXPECT_FALSE(Runs()) << trace;
        if (in.way != Way::Command) {
            EXPECT_LE(Records(), records + (typing ? 1U : 0U))
                << "what the window posted after the gesture ended made a change: " << trace;
        }
    }

private:
    bool Runs() const { return m_view.GetRunningGesture() != nullptr; }
    std::size_t Records() const { return m_doc.GetState().GetUndoHistory().GetUndoList().size(); }
    // The view's own command, a shape tool, or a mode of the document's menu.
    void RunCommand(UINT id) {
        if (m_view.OnCommand(id)) {
            return;
        }
        if (FindZukeiAttrCommand(id) != nullptr) {
            OnZukeiAttrCommand(m_doc, id);
            return;
        }
        for (const DocCommand& command : DocModeMenu()) {
            if (command.id == id && command.run != nullptr) {
                command.run(m_doc);
            }
        }
    }

    CTembraDoc& m_doc;
    CTembraView& m_view;
    FakeViewHost& m_host;
    std::function<void()> m_deliver;
};

} // namespace tembra::test
