// Grouping and ungrouping the selected shapes in the document's orders, deselecting shapes (which
// ends a text's edit state), marking framed texts for a new layout, and user shapes through copy,
// cut and undo.
#include "DocTestSupport.h"
#include "document/ChartClipboard.h"
#include "document/ChartShapes.h"
#include "document/commands/ZukeiMenu.h"
#include "document/state/EditTransaction.h"

#include "document/AppState.h"
#include "document/TembraDoc.h"
#include "model/Event.h"
#include "shapes/ZukeiGroup.h"
#include "shapes/ZukeiPolyLine.h"
#include "shapes/ZukeiPolygon.h"
#include "shapes/ZukeiString.h"
#include "shapes/ZukeiUser.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tembra {
namespace {

using test::Day;
using test::ScopedAppState;

class DocZukeiGroupTest : public testing::Test {
protected:
    // The view is attached in the constructor, so every test sees the repaint notices it records.
    DocZukeiGroupTest() { doc.AddView(&view); }

    // Builds a two-point shape spanning June day to day + 1 of 2005, on rows 1 to 2. It is
    // appended directly to the document's shape list, with no undo record.
    template <class Shape = CZukeiPolyLine> Shape* AddShape(int day) {
        auto* shape = new Shape;
        shape->AddPoint(CZukeiPoint(Day(2005, 6, day), 1.0));
        shape->AddPoint(CZukeiPoint(Day(2005, 6, day + 1), 2.0));
        doc.GetState().GetZukeiList().AddTail(shape);
        return shape;
    }
    // The document's list takes over the released pointer. The raw pointer is returned only for
    // identity checks.
    CZukei* AddShape(std::unique_ptr<CZukei> shape) {
        CZukei* raw = shape.release();
        doc.GetState().GetZukeiList().AddTail(raw);
        return raw;
    }
    // Marks the shape selected and also adds it to the document's selection list. The tests need
    // both to agree.
    void SelectShape(CZukei* shape) {
        shape->Select();
        doc.GetState().AddSel(shape);
    }
    // Reads the list through GetChartObjects, the same list the helpers append to, in head-to-tail
    // order.
    std::vector<const CDataHeader*> Shapes() const {
        std::vector<const CDataHeader*> list;
        const ObList<CDataHeader>& shapes = doc.GetState().GetChartObjects().GetZukeiList();
        for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
            list.push_back(shapes.GetNext(pos));
        }
        return list;
    }

    ScopedAppState app;
    test::ScopedUi ui;
    test::RecordingView view;
    CTembraDoc doc;
    test::SteppedRecordsCheck<CTembraDoc> stepped{doc};
};

// Shapes a, b and c and an event are selected. Grouping takes the shapes from the tail of the
// selection, so the members come out as c, b, a. The new group goes to the list tail with the
// current layer 4 and the settings' attributes, except that style 3 becomes 17.
TEST_F(DocZukeiGroupTest, GroupingTakesTheSelectionFromItsTailAndUngroupingGivesItBack) {
    CZukei* a = AddShape(1);
    CZukei* other = AddShape(3);
    CZukei* b = AddShape<CZukeiPolygon>(5);
    CZukei* c = AddShape(7);
    SelectShape(a);
    SelectShape(b);
    SelectShape(c);
    auto* event = new CEvent;
    event->Select();
    doc.GetState().AddSel(event); // no shape: it stays selected and out of the group
    doc.GetState().SetCurrentLayer(4);
    doc.GetState().GetSyokiSet().GetZukei().GetAttr() =
        CZukeiAttr{3, 1, 2, -5, RGB(1, 2, 3), 99, RGB(4, 5, 6), 40};
    {
        // A finished step is placed in the history inside its own block, so the transaction has
        // ended before OnZukeiGroup runs. The step records the deletion of a shape that is then
        // taken out of the list.
        const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Shapes,
                                    UndoStepStart::ContinueLast);
        doc.GetState().GetUndoHistory().AddDelete(AddShape(20));
        doc.GetState().GetZukeiList().RemoveAt(doc.GetState().GetZukeiList().GetTailPosition());
    }
    ASSERT_TRUE(doc.GetState().GetUndoHistory().CanUndo());

    OnZukeiGroup(doc);
    // The prepared step is no longer undoable after grouping.
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo()) << "grouping cannot be undone";
    ASSERT_EQ(Shapes().size(), 2u);
    EXPECT_EQ(Shapes()[0], other);
    auto* group = dynamic_cast<CZukeiGroup*>(doc.GetState().GetZukeiList().GetTail());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetElementCount(), 3);
    EXPECT_EQ(group->GetMember(0), c);
    EXPECT_EQ(group->GetMember(1), b);
    EXPECT_EQ(group->GetMember(2), a);
    EXPECT_EQ(group->GetKind(), kZukeiGroup);
    EXPECT_EQ(group->GetLayer(), 4);
    // Only the style is replaced. The other seven fields are copied from the settings' attributes.
    EXPECT_EQ(group->GetAttr(), (CZukeiAttr{17, 1, 2, -5, RGB(1, 2, 3), 99, RGB(4, 5, 6), 40}));
    EXPECT_EQ(a->GetColor(), 0u) << "the members keep their own attributes";
    // Every shape is deselected; the event stays selected.
    EXPECT_EQ(group->IsSelected(), 0);
    for (const CZukei* member : {a, b, c}) {
        EXPECT_EQ(member->IsSelected(), 0);
    }
    ASSERT_EQ(doc.GetState().GetSelCount(), 1);
    EXPECT_EQ(doc.GetState().GetSelList().GetHead(), event);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GE(view.CountFor(group), 1);

    // Selecting the group selects its members; ungrouping appends them in member order.
    SelectShape(group);
    EXPECT_EQ(c->IsSelected(), 1);
    // Ungrouping removes the group and appends c, b and a after the other shape in member order.
    // They are left unselected, and the event stays the only selection.
    OnZukeiUngroup(doc);
    EXPECT_EQ(Shapes(), (std::vector<const CDataHeader*>{other, c, b, a}));
    for (const CZukei* member : {a, b, c}) {
        EXPECT_EQ(member->IsSelected(), 0);
    }
    ASSERT_EQ(doc.GetState().GetSelCount(), 1);
    EXPECT_EQ(doc.GetState().GetSelList().GetHead(), event);
}

// The selection order is the single group, then the plain shape, then the outer group. Ungrouping
// dissolves each selected group in that order, so lone comes before first and inner. Inner is only
// moved up one level and keeps its one member. The plain shape is not a group and is left where it
// is.
TEST_F(DocZukeiGroupTest, UngroupingDissolvesOneLevelOfEverySelectedGroup) {
    auto inner = std::make_unique<CZukeiGroup>();
    auto deep = std::make_unique<CZukeiPolyLine>();
    inner->AddMember(std::move(deep));
    const CZukei* innerRaw = inner.get();
    auto outer = std::make_unique<CZukeiGroup>();
    auto first = std::make_unique<CZukeiPolygon>();
    const CZukei* firstRaw = first.get();
    outer->AddMember(std::move(first));
    outer->AddMember(std::move(inner));
    CZukei* outerRaw = AddShape(std::move(outer));
    auto single = std::make_unique<CZukeiGroup>();
    auto lone = std::make_unique<CZukeiPolyLine>();
    const CZukei* loneRaw = lone.get();
    single->AddMember(std::move(lone));
    CZukei* singleRaw = AddShape(std::move(single));
    CZukei* plain = AddShape(9);
    SelectShape(singleRaw);
    SelectShape(plain);
    SelectShape(outerRaw);

    OnZukeiUngroup(doc);
    // In the order of the selection: the single group's member first, then the outer one's.
    EXPECT_EQ(Shapes(), (std::vector<const CDataHeader*>{plain, loneRaw, firstRaw, innerRaw}));
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);
    EXPECT_EQ(static_cast<const CZukeiGroup*>(innerRaw)->GetElementCount(), 1)
        << "only one level is dissolved";
}

// Neither an empty selection nor one holding only an event makes a group. The document stays
// unmodified, and the event stays selected.
TEST_F(DocZukeiGroupTest, WithoutASelectedShapeNothingIsGrouped) {
    CZukei* a = AddShape(1);
    OnZukeiGroup(doc);
    EXPECT_EQ(Shapes(), (std::vector<const CDataHeader*>{a}));
    auto* event = new CEvent;
    event->Select();
    doc.GetState().AddSel(event);
    doc.SetModifiedFlag(FALSE);
    OnZukeiGroup(doc);
    EXPECT_EQ(Shapes(), (std::vector<const CDataHeader*>{a}));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetState().GetSelCount(), 1);
    // Ungrouping with no group selected changes no shape either.
    SelectShape(a);
    OnZukeiUngroup(doc);
    EXPECT_EQ(Shapes(), (std::vector<const CDataHeader*>{a}));
}

// The polyline is wrapped kMaxDepth times. Grouping it once more is refused with one beep, and
// both the list and the selection are left as they were.
TEST_F(DocZukeiGroupTest, AGroupTooDeepForAFileIsRefusedWithABeep) {
    std::unique_ptr<CZukei> nested = std::make_unique<CZukeiPolyLine>();
    for (int depth = 0; depth < CZukeiGroup::kMaxDepth; ++depth) {
        auto group = std::make_unique<CZukeiGroup>();
        group->AddMember(std::move(nested));
        nested = std::move(group);
    }
    CZukei* deep = AddShape(std::move(nested));
    CZukei* other = AddShape(3);
    SelectShape(deep);
    SelectShape(other);
    OnZukeiGroup(doc);
    EXPECT_EQ(ui->Beeps().size(), 1u);
    EXPECT_EQ(Shapes(), (std::vector<const CDataHeader*>{deep, other}));
    EXPECT_EQ(doc.GetState().GetSelCount(), 2);

    // One level less is still fine.
    doc.GetState().UnselectAll(TRUE);
    // One level is stripped off. The outer group is removed from the list, its single member is
    // taken out and the empty shell is deleted. Grouping that member with other then yields a
    // group of exactly kMaxDepth, which is accepted.
    doc.GetState().GetZukeiList().RemoveAt(doc.GetState().GetZukeiList().GetHeadPosition());
    CZukei* shallower = static_cast<CZukeiGroup*>(deep)->TakeMembers().front().release();
    delete deep;
    AddShape(std::unique_ptr<CZukei>(shallower));
    SelectShape(shallower);
    SelectShape(other);
    OnZukeiGroup(doc);
    EXPECT_EQ(Shapes().size(), 1u);
    EXPECT_EQ(static_cast<const CZukeiGroup*>(Shapes()[0])->GetDepth(), CZukeiGroup::kMaxDepth);
}

// Both ways of deselecting a framed text reset its edit state to 0: removing it from the selection
// one at a time, and DeselectAllZukei. The latter drops only shapes from the selection and leaves
// the text in the shape list.
TEST_F(DocZukeiGroupTest, DeselectingAFramedTextEndsItsEditState) {
    auto* text = new CZukeiString;
    text->SetKind(kZukeiFramedString);
    doc.GetState().GetZukeiList().AddTail(text);
    SelectShape(text);
    text->SetEditState(1);
    doc.GetState().UnselectAt(doc.GetState().FindSel(text));
    EXPECT_EQ(text->GetEditState(), 0u);

    SelectShape(text);
    text->SetEditState(1);
    auto* event = new CEvent;
    event->Select();
    doc.GetState().AddSel(event);
    doc.GetShapes().DeselectAllZukei();
    EXPECT_EQ(text->GetEditState(), 0u);
    EXPECT_EQ(text->IsSelected(), 0);
    EXPECT_EQ(doc.GetState().GetSelCount(), 1) << "only shapes leave the selection";
    EXPECT_NE(doc.GetState().GetZukeiList().Find(text), nullptr);
}

// The update flag is set on framed texts only, including one nested in a group. A plain
// CZukeiString and the polyline are not marked.
TEST_F(DocZukeiGroupTest, InvalidateTextZukeiMarksEveryFramedText) {
    auto* framed = new CZukeiString;
    framed->SetKind(kZukeiFramedString);
    auto* plain = new CZukeiString;
    auto grouped = std::make_unique<CZukeiString>();
    grouped->SetKind(kZukeiFramedString);
    const CZukeiString* groupedRaw = grouped.get();
    auto group = std::make_unique<CZukeiGroup>();
    group->AddMember(std::move(grouped));
    doc.GetState().GetZukeiList().AddTail(framed);
    doc.GetState().GetZukeiList().AddTail(plain);
    AddShape(std::move(group));
    AddShape(1);
    doc.GetShapes().InvalidateTextZukei();
    EXPECT_TRUE(framed->GetUpdate());
    EXPECT_FALSE(plain->GetUpdate());
    EXPECT_TRUE(groupedRaw->GetUpdate()) << "a framed text in a group is laid out anew as well";
}

// Copying puts one separate user shape on the application's clipboard, keeping the layer and
// colour. Cutting leaves one user shape on the clipboard and empties the chart. One undo brings
// back the very same object.
TEST_F(DocZukeiGroupTest, UserShapesAreCopiedCutAndComeBackWithUndo) {
    auto* user = new CZukeiUser;
    user->SetLayer(2);
    user->SetAttr(CZukeiAttr{0, 0, 0, 0, RGB(9, 9, 9), 100, 0, 30});
    doc.GetState().GetZukeiList().AddTail(user);
    SelectShape(user);

    EXPECT_EQ(doc.GetChartClipboard().CopySelectedObjects(), 1);
    ASSERT_EQ(app->GetZukeiClipboard().GetCount(), 1);
    const auto* copy = dynamic_cast<const CZukeiUser*>(app->GetZukeiClipboard().GetHead());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, user);
    EXPECT_EQ(copy->GetLayer(), 2);
    EXPECT_EQ(copy->GetColor(), RGB(9, 9, 9));

    doc.GetChartClipboard().CutSelectedObjects();
    ASSERT_EQ(app->GetZukeiClipboard().GetCount(), 1);
    EXPECT_NE(dynamic_cast<const CZukeiUser*>(app->GetZukeiClipboard().GetHead()), nullptr);
    EXPECT_TRUE(Shapes().empty());
    ASSERT_TRUE(doc.GetState().GetUndoHistory().CanUndo());
    doc.GetState().GetUndoHistory().Undo();
    EXPECT_EQ(Shapes(), (std::vector<const CDataHeader*>{user}));
}

} // namespace
} // namespace tembra
