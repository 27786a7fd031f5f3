// A term text that arrives from the term lists turns a process line about to be drawn into term
// input, and leaves every other state alone.
#include "document/TembraDoc.h"

#include "DocTestSupport.h"
#include "document/YogoBarInput.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tembra {
namespace {

// Each case starts from the process mode with the draw operation set, then applies one change.
// Only the unchanged case expects OnYogoTextInput to switch the mode to kModeYogo, send one
// mode-change notice and repaint.
TEST(DocYogoInputTest, OnlyAProcessLineAboutToBeDrawnGivesWayToTheTerm) {
    struct Case {
        const char* name;
        std::function<void(COperationState&)> state;
        bool switches;
    };
    const std::vector<Case> cases = {
        {"process, draw", [](COperationState&) {}, true},
        {"editing", [](COperationState& o) { o.SetEditOperation(); }, false},
        {"event mode", [](COperationState& o) { o.SetMode(COperationState::kModeEvent); }, false},
        {"line begun", [](COperationState& o) { o.SetState(1); }, false},
        {"switch saved", [](COperationState& o) { o.SetSavedMode(0); }, false},
        {"operation saved", [](COperationState& o) { o.SetSavedOperation(1); }, false},
    };
    for (const Case& c : cases) {
        test::ScopedUi ui;
        CTembraDoc doc;
        test::RecordingView view;
        doc.AddView(&view);
        doc.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
        doc.GetState().GetOperation().SetDrawOperation();
        // The case's change is applied after the shared base state, so each case differs from the
        // switching case in exactly one setting.
        c.state(doc.GetState().GetOperation());
        // Mode and notice count are read just before the call, so the checks see only what
        // OnYogoTextInput itself changes.
        const LONG mode = doc.GetState().GetOperation().GetMode();
        const int notices = ui->ModeChangedCount();
        doc.GetYogoBarInput().OnYogoTextInput();
        EXPECT_EQ(doc.GetState().GetOperation().GetMode(),
                  c.switches ? COperationState::kModeYogo : mode)
            << c.name;
        EXPECT_EQ(ui->ModeChangedCount() - notices, c.switches ? 1 : 0) << c.name;
        // The chart repainted once, through the change notice.
        EXPECT_EQ(view.updates.size(), 0u) << c.name;
        ASSERT_EQ(view.notices.size(), c.switches ? 1u : 0u) << c.name;
        if (c.switches) {
            EXPECT_TRUE(Touches(view.notices[0].kinds, ChartChange::Selection)) << c.name;
        }
        doc.RemoveView(&view);
    }
}

} // namespace
} // namespace tembra
