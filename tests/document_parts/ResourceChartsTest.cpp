// The resource charts of a chart: counted by kind, walked both ways, deselected and deleted.
#include "document/parts/ResourceCharts.h"

#include "chart/Chart.h"
#include "document_state/StateDocument.h"
#include "document_state/StateTestSupport.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

namespace tembra {
namespace {

class ResourceChartsTest : public testing::Test {
protected:
    ResourceChartsTest() { doc.AddView(&view); }

    // Adds a chart of the given purpose to the state, selected or not, through test::AddChart.
    CChart* AddChart(WORD purpose, bool selected) {
        return test::AddChart(doc.GetState(), purpose, selected);
    }

    test::ScopedUi ui;
    test::RecordingView view;
    test::StateDocument doc;
    test::SteppedRecordsCheck<test::StateDocument> stepped{doc};
    CResourceCharts charts{doc.GetState().GetChartObjects(), doc.GetState().GetNotifier()};
};

TEST_F(ResourceChartsTest, SelectedChartsAreCountedByKindAndDeletedForGood) {
    CChart* loading = AddChart(CChart::kPurposeLoading, true);
    CChart* earned = AddChart(CChart::kPurposeEarnedValue, true);
    AddChart(CChart::kPurposeLoading, false);
    EXPECT_EQ(charts.GetChartCount(), 3);
    // Purpose 0 counts the selected charts of every kind, here two of the three; a given purpose
    // counts only its own kind.
    EXPECT_EQ(charts.CountSelectedCharts(0), 2);
    EXPECT_EQ(charts.CountSelectedCharts(CChart::kPurposeLoading), 1);
    EXPECT_EQ(charts.CountSelectedCharts(CChart::kPurposeEarnedValue), 1);

    // The walk both ways.
    POSITION pos = charts.GetTailChartPosition();
    // Stepping back from the tail position returns the list's tail chart.
    EXPECT_EQ(charts.GetPrevChart(pos), doc.GetState().GetChartList().GetTail());
    pos = charts.GetHeadChartPosition();
    EXPECT_EQ(charts.GetNextChart(pos), loading);
    EXPECT_EQ(charts.GetNextChart(pos), earned);

    // Deselecting tells the view once for each chart that was selected.
    charts.UnselectCharts();
    EXPECT_EQ(charts.CountSelectedCharts(0), 0);
    EXPECT_EQ(view.CountFor(loading), 1);
    EXPECT_EQ(view.CountFor(earned), 1);

    earned->Select();
    doc.GetState().GetUndoHistory().Forget();
    // Only the earned-value chart is selected again. Deleting it leaves two charts, and the Undo
    // after Forget does not restore it.
    charts.DeleteSelectedCharts();
    EXPECT_EQ(charts.GetChartCount(), 2);
    // No undo brings it back.
    doc.GetState().GetUndoHistory().Undo();
    EXPECT_EQ(charts.GetChartCount(), 2);
}

} // namespace
} // namespace tembra
