// The chain tests' named processes (KouteiChainPlan.h) on the chart the engine works on, without a
// document (ProcessChart.h): the layers made and the process mode on, as the chain tests of the
// document have them. A test that ends with an undo record made outside any step fails.
#pragma once

#include "KouteiChainPlan.h"
#include "ProcessChart.h"
#include "document/state/DocumentState.h"
#include "model/OperationState.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <utility>

namespace tembra::test {

class ProcessChainFixture : public KouteiChainBase {
protected:
    ProcessChainFixture() {
        state.GetChartObjects().CreateLayers();
        state.GetOperation().SetMode(COperationState::kModeKoutei);
    }
    ~ProcessChainFixture() override { EXPECT_TRUE(NoUnsteppedRecords(state.GetUndoHistory())); }

    CDocumentState& ChainState() override { return state; }
    const CDocumentState& ChainState() const override { return state; }

    // Runs an edit as a command runs one: in an undo step of its own (no notice told).
    template <class Edit> decltype(auto) InStep(Edit&& edit) {
        return InEditStep(chart, std::forward<Edit>(edit));
    }

    ScopedUi ui;
    ProcessChart chart;
    CDocumentState& state = chart.GetState();
    CKouteiEngine& engine = chart.GetProcessEngine();
};

} // namespace tembra::test
