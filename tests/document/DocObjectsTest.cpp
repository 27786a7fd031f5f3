// The object lists of the document: deleting unselected objects and shapes with undo that puts
// them back where they stood, the lookups in the application's clipboard, and dropping every
// selection at once.
#include "DocTestSupport.h"

#include "document/AppState.h"
#include "document/ChartShapes.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/parts/EmbeddedItems.h"
#include "model/Event.h"
#include "model/KoumokuData.h"
#include "model/Koutei.h"
#include "shapes/ZukeiBox.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Day;
using test::RecordingView;
using test::ScopedAppState;

class DocObjectsTest : public testing::Test {
protected:
    // With the view added, the redraws a deletion asks for are counted by CountFor.
    DocObjectsTest() { doc.AddView(&view); }

    // An unselected event (or a process for odd numbers) named by its row.
    CDataHeader* AddObject(int row) {
        // Rows 0 to 3 give event, process, event, process; each goes straight onto the list,
        // unselected and outside any undo step.
        CDataHeader* object = nullptr;
        if (row % 2 == 0) {
            auto* event = new CEvent;
            event->SetStartRow(static_cast<WORD>(row));
            object = event;
        } else {
            auto* process = new CKoutei;
            process->SetStartRow(static_cast<WORD>(row));
            object = process;
        }
        doc.GetState().GetObjList().AddTail(object);
        return object;
    }
    // Anything that is not a CEvent is cast to CKoutei, so only objects made by AddObject may be
    // passed.
    static int RowOf(const CDataHeader* object) {
        if (const auto* event = dynamic_cast<const CEvent*>(object)) {
            return event->GetStartRow();
        }
        return static_cast<const CKoutei*>(object)->GetStartRow();
    }
    std::vector<int> ObjectRows() const {
        std::vector<int> rows;
        // GetNextObj returns the object at pos and moves pos on; the walk ends when pos becomes
        // null.
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            rows.push_back(RowOf(doc.GetState().GetNextObj(pos)));
        }
        return rows;
    }
    // A shape that carries its first place in its page row.
    CZukeiBox* AddShape() {
        // The count is read before AddTail, so the first shape carries 0, the second 1, and each
        // page row records the shape's first place in the drawing order.
        auto* shape = new CZukeiBox;
        shape->SetPageRow(static_cast<WORD>(doc.GetState().GetZukeiCount()));
        doc.GetState().GetZukeiList().AddTail(shape);
        return shape;
    }
    std::vector<int> ShapeOrder() {
        std::vector<int> order;
        for (POSITION pos = doc.GetShapes().GetHeadZukeiPosition(); pos != nullptr;) {
            order.push_back(doc.GetShapes().GetNextZukei(pos)->GetPageRow());
        }
        return order;
    }

    ScopedAppState app;
    test::ScopedUi ui;
    RecordingView view;
    CTembraDoc doc;
    test::SteppedRecordsCheck<CTembraDoc> stepped{doc};
};

TEST_F(DocObjectsTest, DeletingAnUnselectedObjectIsUndoneInItsPlace) {
    for (int row = 0; row < 4; ++row) {
        AddObject(row);
    }
    // A null position deletes nothing, returns 0 and leaves the document unmodified.
    EXPECT_EQ(doc.GetState().DeleteObjAt(nullptr), 0);
    EXPECT_FALSE(doc.IsModified());

    // Index 1 is the process of row 1, the second object in the list.
    const POSITION second = doc.GetState().GetObjList().FindIndex(1);
    CDataHeader* gone = doc.GetState().GetObjAt(second);
    ASSERT_EQ(test::InEditStep(doc, [&] { return doc.GetState().DeleteObjAt(second); }), 1);
    EXPECT_EQ(ObjectRows(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(view.CountFor(gone), 1) << "redrawn where it was";
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.GetState().GetChangedFlag());

    // Undo puts the object back between rows 0 and 2, not at the tail, and Redo removes it from
    // there again.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(ObjectRows(), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
    EXPECT_EQ(ObjectRows(), (std::vector<int>{0, 2, 3}));
}

TEST_F(DocObjectsTest, DeletingAllObjectsIsOneUndoThatKeepsTheOrder) {
    for (int row = 0; row < 5; ++row) {
        AddObject(row);
    }
    // After Forget the undo list holds only the deletions: five entries, one per object, yet the
    // single Undo call below restores all five in their order.
    doc.GetState().GetUndoHistory().Forget();
    test::InEditStep(doc, [&] { doc.DeleteAllObjects(); });
    EXPECT_EQ(doc.GetState().GetObjCount(), 0);
    EXPECT_EQ(doc.GetState().GetUndoHistory().GetUndoList().size(), 5u);
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(ObjectRows(), (std::vector<int>{0, 1, 2, 3, 4}));
}

// The drawing order is what a shape's place means: the back one stays behind, the front one in
// front, whichever of them was deleted.
TEST_F(DocObjectsTest, UndoingAShapeDeletionKeepsTheDrawingOrder) {
    for (int i = 0; i < 3; ++i) {
        AddShape();
    }
    // Each index is deleted in turn from the full list of three; Forget makes the single Undo undo
    // only this deletion, and the Redo and second Undo check the place is restored a second time.
    for (int deleted = 0; deleted < 3; ++deleted) {
        doc.GetState().GetUndoHistory().Forget();
        test::InEditStep(doc, [&] {
            doc.DeleteZukei(doc.GetState().GetZukeiList().GetAt(
                doc.GetState().GetZukeiList().FindIndex(deleted)));
        });
        ASSERT_EQ(doc.GetState().GetZukeiCount(), 2) << deleted;
        ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
        EXPECT_EQ(ShapeOrder(), (std::vector<int>{0, 1, 2})) << "deleted " << deleted;
        ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
        ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
        EXPECT_EQ(ShapeOrder(), (std::vector<int>{0, 1, 2})) << "again, deleted " << deleted;
    }
}

TEST_F(DocObjectsTest, ProcessesAreFoundInTheClipboardByTheirNumbers) {
    OwnedObList<CDataHeader>& clipboard = app->GetObjectClipboard();
    // The event at the head is skipped by the process lookups, but GetClipboardCount counts it,
    // giving 3.
    auto* event = new CEvent;
    clipboard.AddTail(event);
    auto* process = new CKoutei;
    process->SetSeqNumber(1, 10);
    process->SetStartLandNo(1, 20);
    process->SetEndLandNo(1, 30);
    clipboard.AddTail(process);
    auto* other = new CKoutei;
    other->SetSeqNumber(1, 20);
    clipboard.AddTail(other);

    EXPECT_EQ(CTembraDoc::GetClipboardCount(), 3);
    // The second argument picks the number compared: 0 the sequence number, 1 the start land
    // number, 2 the end land number; (1, 30) with 1 matches nothing, since no process starts at
    // land 30.
    EXPECT_EQ(CTembraDoc::FindClipKouteiByNumber(CObSeqNumber(1, 10), 0), process);
    EXPECT_EQ(CTembraDoc::FindClipKouteiByNumber(CObSeqNumber(1, 20), 0), other);
    EXPECT_EQ(CTembraDoc::FindClipKouteiByNumber(CObSeqNumber(1, 20), 1), process);
    EXPECT_EQ(CTembraDoc::FindClipKouteiByNumber(CObSeqNumber(1, 30), 2), process);
    EXPECT_EQ(CTembraDoc::FindClipKouteiByNumber(CObSeqNumber(1, 30), 1), nullptr);
    EXPECT_EQ(CTembraDoc::FindClipKouteiByNumber(CObSeqNumber(), 0), nullptr) << "no number";
    // The document's own lists are not the clipboard.
    EXPECT_EQ(doc.GetState().FindKouteiByNumber(CObSeqNumber(1, 10), 0), nullptr);
}

TEST_F(DocObjectsTest, ClearingAllSelectionsDropsEveryKind) {
    doc.GetState().GetKoumoku()->SetLevelCount(2);
    CDataHeader* object = AddObject(1);
    doc.GetState().SelectAt(doc.GetState().FindObj(object));
    CZukeiBox* shape = AddShape();
    shape->Select();
    doc.GetState().AddSel(shape);
    // The cell without text is removed by the clear, while the filled one stays and only loses its
    // selection.
    CKoumokuData* empty = doc.GetKoumokuCells().CreateKoumokuData(3, 1);
    empty->SetSelected(1);
    CKoumokuData* filled = doc.GetKoumokuCells().CreateKoumokuData(4, 1);
    filled->SetText("x");
    filled->SetSelected(1);
    // The date range is set so the clear can be seen to reset its start to 0 and leave no column
    // range.
    doc.GetSelectedDateRange()->SetStartDate(Day(2005, 6, 1));
    doc.GetSelectedDateRange()->SetEndDate(Day(2005, 6, 5));

    doc.ClearAllSelections(RestoreSavedMode::No);
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);
    EXPECT_EQ(object->IsSelected(), 0);
    // Clearing the selection does not delete: the object stays in the list.
    EXPECT_EQ(doc.GetState().FindObj(object) != nullptr, true);
    EXPECT_EQ(shape->IsSelected(), 0);
    EXPECT_EQ(doc.GetKoumokuCells().GetKoumokuCell(3, 1), nullptr)
        << "an empty cell goes with its selection";
    ASSERT_EQ(doc.GetKoumokuCells().GetKoumokuCell(4, 1), filled);
    EXPECT_EQ(filled->IsSelected(), 0);
    EXPECT_FALSE(doc.HasColumnRange());
    EXPECT_EQ(doc.GetSelectedDateRange()->GetStartDateValue(), 0u);
    EXPECT_EQ(doc.GetEmbeddedItems().GetCurrentCntrItem(), nullptr);
}

TEST_F(DocObjectsTest, ClearingAllSelectionsEndsAShapeDeformationOutsideTheShapeMode) {
    struct Case {
        LONG mode;
        LONG operation;
        LONG after;
    };
    // A deformation, whether picking or applying, ends in editing outside the shape mode; inside
    // it the operation stays, and a move elsewhere stays too.
    const Case cases[] = {
        {COperationState::kModeKoutei, COperationState::kOpDeformApply, COperationState::kOpEdit},
        {COperationState::kModeKoutei, COperationState::kOpDeformPick, COperationState::kOpEdit},
        {COperationState::kModeZukei, COperationState::kOpDeformApply,
         COperationState::kOpDeformApply},
        {COperationState::kModeKoutei, COperationState::kOpMove, COperationState::kOpMove},
    };
    // Nothing is reset between rows; each row sets both the mode and the operation before the
    // clear.
    for (const Case& c : cases) {
        doc.GetState().GetOperation().SetMode(c.mode);
        doc.GetState().GetOperation().SetOperation(c.operation);
        doc.ClearAllSelections(RestoreSavedMode::No);
        EXPECT_EQ(doc.GetState().GetOperation().GetOperation(), c.after)
            << c.mode << " " << c.operation;
    }
}

} // namespace
} // namespace tembra
