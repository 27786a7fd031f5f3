// An open closes the other charts that are untouched and empty, and only those.
#include "shell/core/ChartDocuments.h"

#include "document/AppState.h"
#include "document/ChartEvents.h"
#include "document/ChartLayers.h"
#include "document/DocTestSupport.h"
#include "document/TembraDoc.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace tembra {
namespace {

// A bare CObject subclass with no data of its own. It only gives the embedded-item list a non-null
// entry, so that chart is no longer empty.
class EmbeddedItem : public CObject {};

TEST(ChartDocumentsTest, OnlyUnmodifiedChartsHoldingNothingClose) {
    test::ScopedUi ui;
    // One kind of content per case: fill puts that content into a fresh chart, and name labels any
    // failed expectation in the loop at the end.
    struct Case {
        const char* name;
        std::function<void(CTembraDoc&)> fill;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"empty", [](CTembraDoc&) {}, true},
        {"modified", [](CTembraDoc& d) { d.SetModifiedFlag(TRUE); }, false},
        {"object",
         [](CTembraDoc& d) { d.GetState().AddObj(d.GetEvents().CreateEvent().release(), FALSE); },
         false},
        {"selection",
         [](CTembraDoc& d) { d.GetState().AddSel(d.GetEvents().CreateEvent().release()); }, false},
        {"item column", [](CTembraDoc& d) { d.GetState().GetKoumoku()->SetAt(0, 0, nullptr); },
         false},
        {"progress line",
         [](CTembraDoc& d) {
             d.GetState().GetShincyokuList().AddTail(new test::ProbeRecord(3, "p"));
         },
         false},
        {"shape",
         [](CTembraDoc& d) { d.GetState().GetZukeiList().AddTail(new test::ProbeRecord(4, "z")); },
         false},
        {"embedded item",
         [](CTembraDoc& d) { d.GetState().GetCntrItems().AddTail(new EmbeddedItem); }, false},
    };
    std::vector<std::unique_ptr<CTembraDoc>> docs;
    std::vector<CTembraDoc*> list;
    for (const Case& c : cases) {
        docs.push_back(std::make_unique<CTembraDoc>());
        // Layers are created for every case chart before its fill runs, so the cases differ only
        // in what fill adds; the opened chart below gets no layers.
        docs.back()->GetChartLayers().CreateLayers();
        c.fill(*docs.back());
        list.push_back(docs.back().get());
    }
    // The opened chart is listed last and also passed as the chart being opened, so it must never
    // come back, even though it is as empty as the first case.
    auto opened = std::make_unique<CTembraDoc>();
    list.push_back(opened.get());

    // Of the eight case charts plus the opened one, only the "empty" case may be returned.
    const std::vector<CTembraDoc*> closing = DocumentsToClose(list, opened.get());
    ASSERT_EQ(closing.size(), 1u) << "the opened one stays though it is empty";
    EXPECT_EQ(closing[0], docs[0].get());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // IsEmptyChart looks only at the content, so the "modified" chart (index 1) still counts
        // as empty. It is the modified flag alone that keeps it out of the list returned above.
        EXPECT_EQ(IsEmptyChart(*docs[i]), i == 0 || i == 1) << cases[i].name;
    }
    // Each chart's contents are cleared while the charts still exist, before the unique_ptrs in
    // docs destroy them at the end of the test.
    for (auto& d : docs) {
        d->DeleteContents();
    }
}

} // namespace
} // namespace tembra
