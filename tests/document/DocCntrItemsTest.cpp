// The document's embedded items: the items of a file that cannot be read and the current item, up
// to the document's deletion of its selections and of its contents.
#include "DocTestSupport.h"

#include "document/TembraDoc.h"
#include "document/parts/EmbeddedItems.h"
#include "platform/Exception.h"
#include "platform/MemFile.h"
#include "support/ArchiveBytes.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <memory>

namespace tembra {
namespace {

using test::Bytes;
using test::ByteWriter;
using test::RecordingView;
using test::ScopedAppState;

// An item as far as the document's lists see it.
class Item : public CObject {};

class DocCntrItemsTest : public testing::Test {
protected:
    DocCntrItemsTest() { doc.AddView(&view); }

    ScopedAppState app;
    test::ScopedUi ui;
    RecordingView view;
    CTembraDoc doc;
    test::SteppedRecordsCheck<CTembraDoc> stepped{doc};
};

// Items written on Windows cannot be delimited: the block's count is handed back and nothing
// after it is read, so what follows is still in the stream for the caller to leave alone.
TEST_F(DocCntrItemsTest, ItemsThatCannotBeReadStopTheStreamAtTheirCount) {
    const Bytes bytes = ByteWriter().Word(0x0DAF).Word(1).Word(0x1234).Word(0x5678).Get();
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    EXPECT_EQ(doc.GetEmbeddedItems().SerializeCntrItems(ar), 1);
    EXPECT_EQ(doc.GetEmbeddedItems().GetUnreadCntrItemCount(), 1);
    EXPECT_EQ(doc.GetEmbeddedItems().CountCntrItems(), 0);
    EXPECT_TRUE(ui->MessageBoxes().empty());
    WORD next = 0;
    ar >> next;
    EXPECT_EQ(next, 0x1234) << "nothing past the count was taken";
    ar.Close();

    doc.DeleteContents();
    EXPECT_EQ(doc.GetEmbeddedItems().GetUnreadCntrItemCount(), 0);
}

TEST_F(DocCntrItemsTest, OnlyAnItemOfTheListBecomesCurrent) {
    auto* first = new Item;
    auto* second = new Item;
    doc.GetState().GetCntrItems().AddTail(first);
    doc.GetState().GetCntrItems().AddTail(second);

    Item stranger;
    doc.GetEmbeddedItems().SetCurrentCntrItem(&stranger, CurrentItemChange::Replace);
    EXPECT_EQ(doc.GetEmbeddedItems().GetCurrentCntrItem(), nullptr);

    doc.GetEmbeddedItems().SetCurrentCntrItem(first, CurrentItemChange::Replace);
    EXPECT_TRUE(doc.GetEmbeddedItems().IsCurrentCntrItem(first));
    EXPECT_EQ(view.CountFor(first), 1);

    // Kept: another current item leaves everything as it is.
    doc.GetEmbeddedItems().SetCurrentCntrItem(second, CurrentItemChange::KeepOther);
    EXPECT_TRUE(doc.GetEmbeddedItems().IsCurrentCntrItem(first));
    EXPECT_EQ(view.CountFor(second), 0);

    doc.GetEmbeddedItems().SetCurrentCntrItem(second, CurrentItemChange::Replace);
    EXPECT_TRUE(doc.GetEmbeddedItems().IsCurrentCntrItem(second));
    EXPECT_EQ(view.CountFor(first), 2) << "the old one is redrawn";
    EXPECT_EQ(view.CountFor(second), 1);

    doc.ClearAllSelections(RestoreSavedMode::No);
    EXPECT_EQ(doc.GetEmbeddedItems().GetCurrentCntrItem(), nullptr);

    doc.GetEmbeddedItems().SetCurrentCntrItem(first, CurrentItemChange::Replace);
    doc.DeleteContents();
    EXPECT_EQ(doc.GetEmbeddedItems().GetCurrentCntrItem(), nullptr);
    EXPECT_EQ(doc.GetEmbeddedItems().CountCntrItems(), 0);
}

} // namespace
} // namespace tembra
