// The layer table of a new or opened document: sixteen shown layers without names, layer 0
// current, rebuilt and not appended to by a new chart.
#include "document/ChartLayers.h"
#include "document/TembraDoc.h"
#include "model/LayerSet.h"

#include "DocTestSupport.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace tembra {
namespace {

TEST(DocLayerTableTest, ANewOrOpenedChartHasSixteenShownLayersWithoutNames) {
    test::ScopedAppState app;
    test::ScopedUi ui;
    test::RecordingView view;
    CTembraDoc doc;
    test::SteppedRecordsCheck<CTembraDoc> stepped{doc};
    doc.OnNewDocument();
    doc.AddView(&view);

    const auto expectDefaultTable = [](const CTembraDoc& chart, const char* what) {
        ASSERT_EQ(chart.GetState().GetLayers().size(), 16u) << what;
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(chart.GetChartLayers().IsLayerVisible(i), CLayerSet::kShown)
                << what << " " << i;
            EXPECT_EQ(chart.GetChartLayers().GetLayerName(i), "") << what << " " << i;
        }
        EXPECT_EQ(chart.GetState().GetCurrentLayer(), 0) << what;
    };
    expectDefaultTable(doc, "new");

    // A new chart again: the table is rebuilt, not appended to.
    doc.GetChartLayers().SetLayerName(3, "x");
    doc.GetState().SetCurrentLayer(5);
    doc.OnNewDocument();
    expectDefaultTable(doc, "renewed");

    test::TempDir dir;
    CTembraDoc opened;
    const std::string path = dir.File("new.tbr").string();
    ASSERT_TRUE(doc.OnSaveDocument(path));
    ASSERT_TRUE(opened.OnOpenDocument(path));
    expectDefaultTable(opened, "opened");
}

} // namespace
} // namespace tembra
