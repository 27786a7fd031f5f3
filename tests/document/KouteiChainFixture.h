// The chain tests' named processes (engine/KouteiChainPlan.h) on a schedule document: for the
// tests of the document's own operations on them (attributes, paste, commands, row edits).
#pragma once

#include "DocTestSupport.h"
#include "document/ChartLayers.h"
#include "document/TembraDoc.h"
#include "engine/KouteiChainPlan.h"
#include "model/OperationState.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace tembra::test {

// Makes the process of the plan (not listed anywhere).
inline std::unique_ptr<CKoutei> MakeKoutei(CTembraDoc& doc, const KouteiPlan& plan) {
    return MakeKoutei(doc.GetState(), plan);
}

class KouteiChainFixture : public KouteiChainBase {
protected:
    KouteiChainFixture() {
        doc.GetChartLayers().CreateLayers();
        doc.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
        doc.AddView(&view);
    }
    ~KouteiChainFixture() override {
        EXPECT_TRUE(NoUnsteppedRecords(doc.GetState().GetUndoHistory()));
    }

    CDocumentState& ChainState() override { return doc.GetState(); }
    const CDocumentState& ChainState() const override { return doc.GetState(); }

    // Runs an edit as a command runs one: in an undo step of its own (no notice told).
    template <class Edit> decltype(auto) InStep(Edit&& edit) {
        return InEditStep(doc, std::forward<Edit>(edit));
    }

    ScopedAppState app;
    ScopedUi ui;
    RecordingView view;
    CTembraDoc doc;
};

} // namespace tembra::test
