// The values of the layer dialogs over a document: the counts, the current layer's button and
// state, the bulk choices, what goes back into the document, and the destination states of the
// move dialog.
#include "dialogs/attributes/core/LayerDlgValues.h"

#include "document/ChartLayers.h"
#include "document/state/NewChart.h"
#include "document_chart_parts/PartsDocument.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

namespace tembra {
namespace {

class LayerDlgValuesTest : public ::testing::Test {
protected:
    // Every test starts from a new chart state set up by InitNewChart.
    LayerDlgValuesTest() { InitNewChart(doc.GetState(), -1); }

    // Each event is allocated with new, given the layer, and appended to the state's object list;
    // the fixture does not delete them.
    void AddObjects(WORD layer, int count) {
        for (int i = 0; i < count; ++i) {
            auto* event = new CEvent;
            event->SetLayer(layer);
            doc.GetState().GetObjList().AddTail(event);
        }
    }

    test::PartsDocument doc;
    test::SteppedRecordsCheck<test::PartsDocument> stepped{doc};
};

TEST_F(LayerDlgValuesTest, AnEmptyChartShowsZeroCountsAndOnlyTheCurrentButton) {
    doc.GetState().SetCurrentLayer(4);
    const LayerSetValues values = LoadLayerSet(doc.GetState(), doc.GetChartLayers());
    // An empty layer's count is padded to six characters, as five spaces and then 0.
    for (int n = 0; n < kLayers; ++n) {
        EXPECT_EQ(values.button[n], n == 4 ? kLayerButtonCurrent : kLayerButtonEmpty) << n;
        EXPECT_EQ(LayerCountText(values.count[n]), "     0") << n;
    }
    // Six characters is only a minimum: six digits fill it exactly, and seven digits come out in
    // full.
    EXPECT_EQ(LayerCountText(123456), "123456");
    EXPECT_EQ(LayerCountText(1234567), "1234567");
}

TEST_F(LayerDlgValuesTest, TheCurrentLayerMovesWithItsButtonAndIsAlwaysShown) {
    AddObjects(0, 2);
    AddObjects(9, 1);
    // Layer 5 is stored with state 3, the value that a hidden state is later written as, and it
    // holds no objects.
    doc.GetChartLayers().SetLayerVisible(5, 3);
    LayerSetValues values = LoadLayerSet(doc.GetState(), doc.GetChartLayers());
    ASSERT_EQ(values.Current(), 0);
    // The current layer refuses to be hidden and stays shown.
    values.ChooseState(0, kIndexHidden);
    EXPECT_EQ(values.stateIndex[0], kIndexShown);
    values.ChooseState(9, kIndexReference);
    EXPECT_EQ(values.stateIndex[9], kIndexReference);

    // Clicking layer 5 makes it current and forces it to shown; layers 0 and 9 hold objects, so
    // both show filled buttons.
    values.ClickLayer(5);
    EXPECT_EQ(values.Current(), 5);
    EXPECT_EQ(values.stateIndex[5], kIndexShown);
    EXPECT_EQ(values.button[0], kLayerButtonFilled);
    EXPECT_EQ(values.button[9], kLayerButtonFilled);
    // Once layer 0 is no longer current, it can be hidden.
    values.ChooseState(0, kIndexHidden);
    EXPECT_EQ(values.stateIndex[0], kIndexHidden);
    // Clicking the current one changes nothing.
    const LayerSetValues before = values;
    values.ClickLayer(5);
    EXPECT_EQ(values.button, before.button);
    EXPECT_EQ(values.stateIndex, before.stateIndex);

    // SetAll hides every layer except the current layer 5.
    values.SetAll(kIndexHidden);
    for (int n = 0; n < kLayers; ++n) {
        EXPECT_EQ(values.stateIndex[n], n == 5 ? kIndexShown : kIndexHidden) << n;
    }
    values.SetAll(kIndexShown);
    EXPECT_EQ(values.stateIndex[0], kIndexShown);
}

TEST_F(LayerDlgValuesTest, StatesHeadingsAndTheCurrentLayerGoBackIntoTheDocument) {
    LayerSetValues values = LoadLayerSet(doc.GetState(), doc.GetChartLayers());
    values.ClickLayer(2);
    values.stateIndex[0] = kIndexShown;
    values.stateIndex[1] = kIndexReference;
    values.stateIndex[3] = kIndexHidden;
    values.heading[1] = "\x8a\xee\x91\x62"; // 基礎 (CP932)
    values.heading[2] = "";
    // The states go back as stored values: shown becomes 1, reference 2 and hidden 3, as the
    // checks below show.
    StoreLayerSet(values, doc.GetState(), doc.GetChartLayers());
    EXPECT_EQ(doc.GetState().GetCurrentLayer(), 2);
    EXPECT_EQ(doc.GetChartLayers().IsLayerVisible(0), 1);
    EXPECT_EQ(doc.GetChartLayers().IsLayerVisible(1), 2);
    EXPECT_EQ(doc.GetChartLayers().IsLayerVisible(3), 3);
    // The heading's bytes come back unchanged.
    EXPECT_EQ(doc.GetChartLayers().GetLayerName(1), "\x8a\xee\x91\x62");
    // Read again, each stored state shows as it was chosen.
    const LayerSetValues again = LoadLayerSet(doc.GetState(), doc.GetChartLayers());
    EXPECT_EQ(again.stateIndex, values.stateIndex);
    // A stored value of 0 reads back as hidden.
    EXPECT_EQ(LayerStateIndex(0), kIndexHidden);
}

TEST_F(LayerDlgValuesTest, EachMoveRowShowsTheStateOfItsDestination) {
    AddObjects(2, 1);
    doc.GetChartLayers().SetLayerVisible(7, 2);
    doc.GetChartLayers().SetLayerVisible(8, 3);
    LayerMoveValues values = LoadLayerMove(doc.GetChartLayers());
    for (int n = 0; n < kLayers; ++n) {
        // Each move row starts with its own layer as its destination.
        EXPECT_EQ(values.destination[n], n);
        EXPECT_EQ(values.button[n], n == 2 ? kLayerButtonFilled : kLayerButtonEmpty) << n;
    }
    // The two shorter state names carry a leading space, so every state text is three characters
    // long.
    EXPECT_STREQ(values.RowStateText(2), " 表示");
    values.destination[2] = 7;
    EXPECT_STREQ(values.RowStateText(2), " 参考");
    values.destination[2] = 8;
    EXPECT_STREQ(values.RowStateText(2), "非表示");
    // Row 7 is still its own destination, and layer 7 was stored with state 2, so it shows
    // reference.
    EXPECT_STREQ(values.RowStateText(7), " 参考");
}

TEST_F(LayerDlgValuesTest, ALayerWhoseObjectsAreAllSelectedShowsFilled) {
    // A selected process stands in the selection list only.
    auto* process = new CKoutei;
    process->SetLayer(3);
    process->Select();
    // The process is added only to the selection list and not to the object list.
    doc.GetState().GetSelList().AddTail(process);
    const LayerSetValues set = LoadLayerSet(doc.GetState(), doc.GetChartLayers());
    // It is still counted on layer 3, so layer counts include selected objects as well as listed
    // ones.
    EXPECT_EQ(set.count[3], 1);
    EXPECT_EQ(set.button[3], kLayerButtonFilled);
    // The move dialog fills layer 3's button in the same way.
    EXPECT_EQ(LoadLayerMove(doc.GetChartLayers()).button[3], kLayerButtonFilled);
}

} // namespace
} // namespace tembra
