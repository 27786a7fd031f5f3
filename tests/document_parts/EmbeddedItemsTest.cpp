// The embedded-item block of the chart's file: written empty, refused with its message when its
// magic is wrong.
#include "document/parts/EmbeddedItems.h"

#include "document_state/StateDocument.h"
#include "document_state/StateTestSupport.h"
#include "platform/Exception.h"
#include "support/ArchiveBytes.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

namespace tembra {
namespace {

using test::Bytes;
using test::ByteWriter;
using test::RecordingView;

// An item as far as the chart's lists see it.
class Item : public CObject {};

// Fixture. The part sees the state's chart objects and notifier, and the view and the
// stepped-records check watch the same document.
class EmbeddedItemsTest : public testing::Test {
protected:
    EmbeddedItemsTest() { doc.AddView(&view); }

    test::ScopedUi ui;
    RecordingView view;
    test::StateDocument doc;
    test::SteppedRecordsCheck<test::StateDocument> stepped{doc};
    CEmbeddedItems items{doc.GetState().GetChartObjects(), doc.GetState().GetNotifier()};
};

TEST_F(EmbeddedItemsTest, TheBlockIsStoredEmpty) {
    const Bytes bytes = test::Store([this](CArchive& ar) { items.SerializeCntrItems(ar); }, doc);
    // With no items, the stored block is exactly these four bytes, and storing adds no items.
    EXPECT_EQ(bytes, (Bytes{0xAF, 0x0D, 0x00, 0x00}));
    EXPECT_EQ(items.CountCntrItems(), 0);

    // Reading those bytes back returns 0 and leaves no unread items.
    test::Load(
        bytes, [this](CArchive& ar) { EXPECT_EQ(items.SerializeCntrItems(ar), 0); }, doc);
    EXPECT_EQ(items.GetUnreadCntrItemCount(), 0);
    EXPECT_TRUE(ui->MessageBoxes().empty());
}

TEST_F(EmbeddedItemsTest, AWrongMagicFailsTheLoadWithItsMessage) {
    // One item is added before the load, so the test can show that a failed load leaves the list
    // as it was.
    doc.GetState().GetCntrItems().AddTail(new Item);
    // The first word here differs from the stored block's first word. The test expects a
    // CArchiveException with cause generic and exactly one message box, with string id 5059.
    const Bytes bytes = ByteWriter().Word(0x0DAE).Word(0).Get();
    try {
        test::Load(
            bytes, [this](CArchive& ar) { items.SerializeCntrItems(ar); }, doc);
        ADD_FAILURE() << "the load went on";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::generic);
    }
    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].stringId, 5059u);
    EXPECT_EQ(items.CountCntrItems(), 1) << "the item list is as it was";
}

} // namespace
} // namespace tembra
