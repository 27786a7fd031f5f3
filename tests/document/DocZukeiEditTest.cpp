// The drawing shapes of a new chart, through the shapes part on its state: creation by the
// settings' style, conversion to a framed text, order, copy and move with undo, and the shapes
// following row and column edits. The chart view is a round-numbered layout: a day 100 units wide
// from 1 April 2010, a row 50 high.
#include "PageFixture.h"
#include "ScopedAppState.h"

#include "document/ChartLayers.h"
#include "document/ChartShapes.h"
#include "document/ChartViewLayout.h"
#include "document/state/NewChart.h"
#include "document_chart_parts/PartsDocument.h"
#include "model/PrintArea.h"
#include "render/PageLayout.h"
#include "shapes/DatePos.h"
#include "shapes/ZukeiArc.h"
#include "shapes/ZukeiArrow1.h"
#include "shapes/ZukeiArrow2.h"
#include "shapes/ZukeiBox.h"
#include "shapes/ZukeiBox2.h"
#include "shapes/ZukeiCircle.h"
#include "shapes/ZukeiDelta1.h"
#include "shapes/ZukeiDelta2.h"
#include "shapes/ZukeiDiamond.h"
#include "shapes/ZukeiEllipse.h"
#include "shapes/ZukeiFan.h"
#include "shapes/ZukeiGeometry.h"
#include "shapes/ZukeiLine.h"
#include "shapes/ZukeiPolyLine.h"
#include "shapes/ZukeiPolygon.h"
#include "shapes/ZukeiString.h"
#include "shapes/ZukeiUser.h"
#include "shapes/ZukeiView.h"
#include "support/Cp932Text.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

namespace tembra {
namespace {

using test::Day;
using test::ScopedAppState;

// A chart view: a page layout bound to the document, which the document measures arcs on.
class ChartView : public CView, public IChartViewLayout, public IPageLayoutView {
public:
    // Returns the view's own layout, which the fixture initializes only after the view has been
    // added to the document.
    const CPageLayout* GetChartLayout() const override { return &layout; }
    // Reaches the page-layout side of the document through DocumentSeam on whichever document the
    // view is attached to.
    IPageLayoutDocument* GetLayoutDocument() const override {
        return DocumentSeam<IPageLayoutDocument>(GetDocument());
    }
    CPageLayout layout;
};

class DocZukeiEditTest : public testing::Test {
protected:
    // The order matters. InitNewChart copies the application's settings first, so
    // test::SetAprilPage then overwrites the page with the round-numbered April layout. The layout
    // is initialized only after AddView, so it is set up on a view the document already holds.
    DocZukeiEditTest() {
        // A new chart first: it takes the application's settings, which the page below replaces.
        InitNewChart(doc.GetState(), -1);
        CSyokiSet& set = doc.GetState().GetSyokiSet();
        test::SetAprilPage(set);
        doc.AddView(&view);
        view.layout.Init(&view);
    }

    // A box from (day, top row) to (day + 1, bottom row) of April 2010.
    CZukeiBox* AddBox(double top, double bottom, int day = 10, short pointMode = kPlaceOnChart) {
        // For example, AddBox(2, 3) spans 10 to 11 April 2010 on rows 2 to 3, placed on the chart
        // unless another point mode is passed.
        auto* box = new CZukeiBox;
        box->SetAnchors(Day(2010, 4, day), top, Day(2010, 4, day + 1), bottom);
        box->SetPointMode(pointMode);
        doc.GetShapes().AddZukei(box, FALSE);
        return box;
    }
    // Walks the document's shape list from head to tail, which is the drawing order: the reorder
    // test shows that "to front" moves shapes to the tail.
    std::vector<CDataHeader*> Shapes() const {
        std::vector<CDataHeader*> shapes;
        for (POSITION pos = doc.GetShapes().GetHeadZukeiPosition(); pos != nullptr;) {
            shapes.push_back(doc.GetShapes().GetNextZukei(pos));
        }
        return shapes;
    }
    void Select(CZukei* shape) {
        shape->Select();
        doc.GetShapes().AddSelZukei(shape);
    }
    // Only the top and bottom rows at index 0 are compared, which is enough for the two-anchor
    // boxes these tests build.
    static std::pair<double, double> Rows(const CZukei* shape) {
        return {shape->GetTopRow(0), shape->GetBottomRow(0)};
    }

    ScopedAppState app;
    test::ScopedUi ui;
    ChartView view;
    test::PartsDocument doc;
    // Declared last, so it is built after the document it checks and destroyed before it.
    test::SteppedRecordsCheck<test::PartsDocument> stepped{doc};
};

// Styles 0 to 16 each map to one shape class and kind; 14 and 16 both make a CZukeiString, one
// framed and one plain. Style 17 lies past the table and yields no shape.
TEST_F(DocZukeiEditTest, TheStyleTableMakesEachShape) {
    struct Case {
        short style;
        const std::type_info& type;
        WORD kind;
    };
    const Case cases[] = {
        {0, typeid(CZukeiLine), kZukeiLine},
        {1, typeid(CZukeiPolyLine), kZukeiPolyLine},
        {2, typeid(CZukeiPolygon), kZukeiPolygon},
        {3, typeid(CZukeiBox), kZukeiBox},
        {4, typeid(CZukeiBox2), kZukeiBox2},
        {5, typeid(CZukeiCircle), kZukeiCircle},
        {6, typeid(CZukeiEllipse), kZukeiEllipse},
        {7, typeid(CZukeiArc), kZukeiArc},
        {8, typeid(CZukeiFan), kZukeiFan},
        {9, typeid(CZukeiDelta1), kZukeiDelta1},
        {10, typeid(CZukeiDelta2), kZukeiDelta2},
        {11, typeid(CZukeiArrow1), kZukeiArrow1},
        {12, typeid(CZukeiArrow2), kZukeiArrow2},
        {13, typeid(CZukeiDiamond), kZukeiDiamond},
        {14, typeid(CZukeiString), kZukeiFramedString},
        {15, typeid(CZukeiUser), kZukeiUser},
        {16, typeid(CZukeiString), kZukeiString},
    };
    // Every field gets a distinct value, so the equality check on each new shape fails if
    // CreateZukei drops or swaps any field.
    CZukeiAttr attr{0, 1, 2, 3, RGB(4, 5, 6), 7, RGB(8, 9, 10), 11};
    // Each new shape is expected to take the document's current layer, 5 here, not a value from
    // the attributes.
    doc.GetState().SetCurrentLayer(5);
    for (const Case& c : cases) {
        attr.m_style = c.style;
        // CreateZukei reads the style from the settings' attributes, so they are rewritten for
        // every case.
        doc.GetState().GetSyokiSet().GetZukei().GetAttr() = attr;
        std::unique_ptr<CZukei> shape = doc.GetShapes().CreateZukei();
        ASSERT_NE(shape, nullptr) << c.style;
        const CZukei& made = *shape;
        EXPECT_EQ(typeid(made), c.type) << c.style;
        EXPECT_EQ(shape->GetKind(), c.kind) << c.style;
        EXPECT_EQ(shape->GetAttr(), attr) << c.style;
        EXPECT_EQ(shape->GetLayer(), 5) << c.style;
    }
    // The valid styles must raise no message box. This makes the single box counted after style 17
    // belong to that one failed call.
    EXPECT_TRUE(ui->MessageBoxes().empty());
    attr.m_style = 17;
    doc.GetState().GetSyokiSet().GetZukei().GetAttr() = attr;
    EXPECT_EQ(doc.GetShapes().CreateZukei(), nullptr);
    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].stringId, 5021u);
}

// For a framed text, the frame style picks both the style number and the frame kind. In every
// listed case the frame kind is one more than the style number: frame style 5 gives style 5 and
// kind 6. Styles that frame no text, such as 7, 0, 14 and -1, fall back to style 3, kind 4.
TEST_F(DocZukeiEditTest, AFramedTextTakesItsFrameFromTheFrameStyle) {
    CConfigZukei& settings = doc.GetState().GetSyokiSet().GetZukei();
    settings.GetAttr().m_style = 14;
    settings.GetTextAttr().m_form = 2;
    settings.GetTextAttr().m_attrb = 0x0200;
    settings.GetTextAttr().m_color = RGB(0, 0, 200);
    LOGFONT font;
    font.lfHeight = -36;
    settings.SetLogFont(font);
    struct Case {
        short frameStyle;
        short styleNo;
        WORD frameKind;
    };
    const Case cases[] = {
        {3, 3, 4},
        {4, 4, 5},
        {5, 5, 6},
        {6, 6, 7},
        {9, 9, 10},
        {10, 10, 11},
        {11, 11, 12},
        {12, 12, 13},
        {13, 13, 14},
        // A style whose outline frames nothing: the box.
        {7, 3, 4},
        {0, 3, 4},
        {14, 3, 4},
        {-1, 3, 4},
    };
    for (const Case& c : cases) {
        doc.GetShapes().SetZukeiFrameStyle(c.frameStyle);
        std::unique_ptr<CZukei> shape = doc.GetShapes().CreateZukei();
        auto* text = dynamic_cast<CZukeiString*>(shape.get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetKind(), kZukeiFramedString);
        EXPECT_EQ(text->GetStyleNo(), c.styleNo) << c.frameStyle;
        EXPECT_EQ(text->GetFrameKind(), c.frameKind) << c.frameStyle;
        // The font and the three text attributes come from the settings whatever the frame, so
        // they are checked on every case.
        EXPECT_EQ(text->GetFont(), font);
        EXPECT_EQ(text->GetTextAttr().m_form, 2);
        EXPECT_EQ(text->GetTextAttr().m_attrb, 0x0200);
        EXPECT_EQ(text->GetTextAttr().m_color, RGB(0, 0, 200));
    }
}

// A plan-sheet text takes a font height chosen by paper: 32 for A4 and A3 upright, 40 for A2 and
// A1. A paper kind outside the list keeps the settings' height of -20. The face passed in is kept
// as given.
TEST_F(DocZukeiEditTest, ThePlanSheetTextHasItsFontHeightByPaper) {
    LOGFONT settingsFont;
    settingsFont.lfHeight = -20;
    doc.GetState().GetSyokiSet().GetZukei().SetLogFont(settingsFont);
    const std::string face = test::J("ＭＳ 明朝");
    struct Case {
        int paper;
        LONG height;
    };
    const Case cases[] = {{kPaperA4, 32}, {kPaperA3Tate, 32}, {kPaperA2, 40}, {kPaperA1, 40}};
    for (const Case& c : cases) {
        // The history is cleared before each case, so the single undo entry checked below belongs
        // to this case's CreateTextZukei alone.
        doc.GetState().GetUndoHistory().Forget();
        doc.GetState().GetSyokiSet().GetPageSetting().SetPaperKind(c.paper);
        std::unique_ptr<CZukeiString> text =
            test::InEditStep(doc, [&] { return doc.GetShapes().CreateTextZukei(face); });
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetFont().lfHeight, c.height) << c.paper;
        EXPECT_EQ(text->GetFont().FaceName(), face);
        EXPECT_EQ(text->GetKind(), kZukeiFramedString);
        EXPECT_EQ(text->GetStyle(), 14);
        EXPECT_EQ(text->GetStyleNo(), 3);
        EXPECT_EQ(text->GetFrameKind(), kZukeiBox);
        // CreateTextZukei only builds and records the text. The shape list stays empty, and the
        // undo list holds one "new" entry that points at the returned object.
        EXPECT_EQ(doc.GetState().GetZukeiCount(), 0) << "the caller adds it";
        ASSERT_EQ(doc.GetState().GetUndoHistory().GetUndoList().size(), 1u);
        EXPECT_EQ(doc.GetState().GetUndoHistory().GetUndoList()[0].GetNew(), text.get());
        doc.GetState().GetUndoHistory().Forget();
    }
    // kPaperKindCount lies past the paper kinds, so the font falls back to the settings' LOGFONT
    // unchanged.
    doc.GetState().GetSyokiSet().GetPageSetting().SetPaperKind(kPaperKindCount);
    EXPECT_EQ(
        test::InEditStep(doc, [&] { return doc.GetShapes().CreateTextZukei(face); })->GetFont(),
        settingsFont);
    // The text from the call above was held only by a temporary unique_ptr and is gone by now.
    // Clearing the history leaves no entry that still names it.
    doc.GetState().GetUndoHistory().Forget();
}

// The ellipse sits between two boxes and is selected, on layer 2, with the current layer set to 4.
// Conversion must keep its list position, rows and start date. The text takes the ellipse's style
// 6 as its style number, the ellipse as its frame kind, and the current layer rather than the
// ellipse's own.
TEST_F(DocZukeiEditTest, AConvertedShapeBecomesAFramedTextInItsPlace) {
    CZukeiBox* back = AddBox(1, 2);
    auto* ellipse = new CZukeiEllipse;
    ellipse->SetAnchors(Day(2010, 4, 3), 4.0, Day(2010, 4, 6), 7.0);
    ellipse->SetStyle(6);
    ellipse->SetLayer(2);
    doc.GetShapes().AddZukei(ellipse, FALSE);
    CZukeiBox* front = AddBox(3, 4);
    Select(ellipse);
    doc.GetState().SetCurrentLayer(4);
    doc.GetState().GetUndoHistory().Forget();

    CZukeiString* text =
        test::InEditStep(doc, [&] { return doc.GetShapes().ConvertToTextZukei(ellipse); });
    ASSERT_NE(text, nullptr);
    // The text replaces the ellipse in the same place in the drawing order, between back and
    // front.
    EXPECT_EQ(Shapes(), (std::vector<CDataHeader*>{back, text, front}));
    EXPECT_EQ(text->GetKind(), kZukeiFramedString);
    EXPECT_EQ(text->GetFrameKind(), kZukeiEllipse);
    EXPECT_EQ(text->GetStyleNo(), 6);
    EXPECT_EQ(text->GetStyle(), 14);
    EXPECT_EQ(text->GetLayer(), 4);
    EXPECT_EQ(Rows(text), (std::pair<double, double>{4.0, 7.0}));
    EXPECT_EQ(text->GetStartDate(0), Day(2010, 4, 3));
    // The converted shape is not selected, and the selection that held the ellipse is emptied.
    EXPECT_EQ(text->IsSelected(), 0);
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);
    ASSERT_EQ(doc.GetState().GetUndoHistory().GetUndoList().size(), 1u)
        << "one change, ellipse to text";

    // A single undo brings the ellipse back between the boxes, and a redo puts the same text
    // object back, so the change is recorded as one replacement.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Shapes(), (std::vector<CDataHeader*>{back, ellipse, front}));
    ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
    EXPECT_EQ(Shapes(), (std::vector<CDataHeader*>{back, text, front}));

    // Outlines that frame no text, and shapes of no list, are not converted.
    auto* line = new CZukeiLine;
    // A line frames no text, so it is refused. A box that was never added to the list is refused
    // too, which leaves four shapes: back, text, front and the line.
    doc.GetShapes().AddZukei(line, FALSE);
    EXPECT_EQ(doc.GetShapes().ConvertToTextZukei(line), nullptr);
    CZukeiBox loose;
    EXPECT_EQ(doc.GetShapes().ConvertToTextZukei(&loose), nullptr);
    EXPECT_EQ(doc.GetState().GetZukeiCount(), 4);
}

// Moving to front or back keeps the selected shapes' drawing order, not the order of selection:
// boxes[1] stays ahead of boxes[3] at either end.
TEST_F(DocZukeiEditTest, FrontAndBackKeepTheSelectedShapesOrderAndRecordNothing) {
    std::vector<CZukeiBox*> boxes;
    for (int i = 0; i < 4; ++i) {
        boxes.push_back(AddBox(i, i + 1));
    }
    Select(boxes[3]); // selected first, but behind boxes[1] in the drawing order
    Select(boxes[1]);
    AddBox(9, 10); // something to undo
    // A recorded "new" step is placed in the history so the test can check that reordering leaves
    // nothing to undo afterwards.
    test::InEditStep(doc, [&] {
        doc.GetState().GetUndoHistory().AddNew(doc.GetState().GetZukeiList().GetTail());
    });
    CDataHeader* extra = doc.GetState().GetZukeiList().GetTail();

    doc.GetShapes().ChangeZukeiOrder(ZukeiOrder::ToFront);
    EXPECT_EQ(Shapes(), (std::vector<CDataHeader*>{boxes[0], boxes[2], extra, boxes[1], boxes[3]}));
    // Even the step recorded just before is no longer undoable after the reorder.
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
    doc.GetShapes().ChangeZukeiOrder(ZukeiOrder::ToBack);
    // To back moves the two selected boxes to the head in the same relative order. Both stay
    // selected.
    EXPECT_EQ(Shapes(), (std::vector<CDataHeader*>{boxes[1], boxes[3], boxes[0], boxes[2], extra}));
    EXPECT_EQ(doc.GetState().GetSelCount(), 2);
}

// Three selected boxes are copied 2 days later and 5 rows lower. The originals keep their places
// and rows but lose the selection. The three clones go to the tail, behind the unselected box, and
// they alone are selected.
TEST_F(DocZukeiEditTest, CopyingShapesPutsSelectedClonesInFrontInOneUndoStep) {
    std::vector<CZukeiBox*> boxes;
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(AddBox(i, i + 1));
        Select(boxes.back());
    }
    AddBox(8, 9); // unselected, stays behind the clones
    const CZukeiLayoutView layoutView(view.layout);
    // With kOpCopy the move offsets apply to new clones. The CPoint is empty, and the day span and
    // row offset carry the shift.
    doc.GetShapes().MoveSelectedZukei(layoutView, CPoint(), CTimeSpan(2, 0, 0, 0), 5.0,
                                      COperationState::kOpCopy);

    const std::vector<CDataHeader*> shapes = Shapes();
    ASSERT_EQ(shapes.size(), 7u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shapes[static_cast<std::size_t>(i)], boxes[static_cast<std::size_t>(i)]);
        EXPECT_EQ(boxes[static_cast<std::size_t>(i)]->IsSelected(), 0);
        EXPECT_EQ(Rows(boxes[static_cast<std::size_t>(i)]),
                  (std::pair<double, double>{i, i + 1.0}));
    }
    ASSERT_EQ(doc.GetState().GetSelCount(), 3);
    for (std::size_t i = 4; i < 7; ++i) {
        const auto* clone = static_cast<const CZukei*>(shapes[i]);
        EXPECT_EQ(clone->IsSelected(), 1);
        EXPECT_NE(doc.GetState().FindSel(clone), nullptr);
        // Each clone starts on 12 April: the boxes start on 10 April, plus the 2-day span.
        EXPECT_EQ(clone->GetStartDate(0), Day(2010, 4, 12));
    }
    // The last selected is copied first.
    EXPECT_EQ(Rows(static_cast<const CZukei*>(shapes[4])), (std::pair<double, double>{7, 8}));

    // One undo removes all three clones together, back to four shapes with nothing selected.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(doc.GetState().GetZukeiCount(), 4);
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);
}

// A selected box on rows 2 to 3 is moved 1 day and 2 rows with kOpMove, ending on rows 4 to 5.
TEST_F(DocZukeiEditTest, MovingShapesIsUndoneToTheirOldPlaces) {
    CZukeiBox* box = AddBox(2, 3);
    Select(box);
    const CZukeiLayoutView layoutView(view.layout);
    doc.GetShapes().MoveSelectedZukei(layoutView, CPoint(), CTimeSpan(1, 0, 0, 0), 2.0,
                                      COperationState::kOpMove);
    EXPECT_EQ(Rows(box), (std::pair<double, double>{4, 5}));
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    // After undo the shape is read from the list head rather than through box, so the test does
    // not depend on the same object returning. It must be back on rows 2 to 3 and at the head of
    // the selection.
    const auto* back = static_cast<const CZukei*>(doc.GetState().GetZukeiList().GetHead());
    EXPECT_EQ(Rows(back), (std::pair<double, double>{2, 3}));
    EXPECT_EQ(doc.GetState().GetSelList().GetHead(), back);
}

TEST_F(DocZukeiEditTest, ResizingShapesIsUndoneToTheirOldSize) {
    CZukeiBox* box = AddBox(2, 3);
    Select(box);
    const CZukeiLayoutView layoutView(view.layout);
    // The box's device rectangle serves as the reference the drag is measured against.
    const CRect ref = box->GetDeviceRect(layoutView);
    CDatePos pos;
    pos.endDate = Day(2010, 4, 11);
    pos.endRow = 5.0;
    // The lower edge dragged two rows down.
    doc.GetShapes().ResizeSelectedZukei(layoutView, CPoint(0, -100), kHandleBottom, ref, pos);
    EXPECT_EQ(Rows(box), (std::pair<double, double>{2, 5}));
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Rows(static_cast<const CZukei*>(doc.GetState().GetZukeiList().GetHead())),
              (std::pair<double, double>{2, 3}));
}

// Rows 3 to 5 are deleted while the box named inside is selected. Inside is removed and leaves the
// selection. Across, which spans the whole band, keeps rows 2 to 8. Under lies past the band and
// moves up three rows, 7 to 8 becoming 4 to 5. Below is expected on rows 3 to 8.
TEST_F(DocZukeiEditTest, DeletedRowsMoveDeleteOrKeepShapesInOneUndoStep) {
    CZukeiBox* below = AddBox(4, 9);
    CZukeiBox* inside = AddBox(4, 6);
    CZukeiBox* across = AddBox(2, 8);
    CZukeiBox* under = AddBox(7, 8);
    Select(inside);
    test::InEditStep(doc, [&] { doc.GetShapes().DeleteZukeiRows(BandRemoval::Delete, 3, 5); });
    EXPECT_EQ(Shapes(), (std::vector<CDataHeader*>{below, across, under}));
    EXPECT_EQ(Rows(below), (std::pair<double, double>{3, 8}));
    EXPECT_EQ(Rows(across), (std::pair<double, double>{2, 8}));
    EXPECT_EQ(Rows(under), (std::pair<double, double>{4, 5}));
    EXPECT_EQ(doc.GetState().GetSelCount(), 0) << "the deleted shape left the selection";

    // One undo restores all four shapes in their old order and rows, and inside returns selected.
    // The moved shapes are read from the list, so the check does not depend on whether the same
    // objects come back.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    const std::vector<CDataHeader*> shapes = Shapes();
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(Rows(static_cast<const CZukei*>(shapes[0])), (std::pair<double, double>{4, 9}));
    EXPECT_EQ(shapes[1], inside);
    EXPECT_EQ(shapes[2], across);
    EXPECT_EQ(Rows(static_cast<const CZukei*>(shapes[3])), (std::pair<double, double>{7, 8}));
    EXPECT_EQ(doc.GetState().GetSelList().GetHead(), inside);

    // Only blanked: the shapes inside still go, nothing moves.
    doc.GetState().GetUndoHistory().Forget();
    // ClearOnly removes the shape inside the band, leaving three, but shifts none: the first shape
    // stays on rows 4 to 9.
    test::InEditStep(doc, [&] { doc.GetShapes().DeleteZukeiRows(BandRemoval::ClearOnly, 3, 5); });
    EXPECT_EQ(doc.GetState().GetZukeiCount(), 3);
    EXPECT_EQ(Rows(static_cast<const CZukei*>(Shapes()[0])), (std::pair<double, double>{4, 9}));
}

// Inserting at row 5 shifts later shapes by 5 rows. For example, later goes from 12 to 13 to 17 to
// 18, while above, on rows 1 to 2, stays put. Low can move only until its bottom reaches row
// 10000, so it moves 2 rows and keeps its 8-row height: 9990 to 9998 becomes 9992 to 10000.
TEST_F(DocZukeiEditTest, InsertsStopAtTheLastRowAndTheEndOfTheCalendar) {
    CZukeiBox* low = AddBox(9990, 9998);
    CZukeiBox* above = AddBox(1, 2);
    CZukeiBox* later = AddBox(12, 13);
    test::InEditStep(doc, [&] { doc.GetShapes().InsertZukeiRows(5, 9); });
    EXPECT_EQ(Rows(low), (std::pair<double, double>{9992, 10000}));
    EXPECT_EQ(Rows(above), (std::pair<double, double>{1, 2}));
    EXPECT_EQ(Rows(later), (std::pair<double, double>{17, 18}));

    auto* late = new CZukeiBox;
    // This box ends ten days before the calendar's end. Shifting it 20 days would pass the end, so
    // it moves only 2 days: it ends at midnight on 1 January 2038 and starts on 22 December,
    // keeping its ten-day length.
    late->SetAnchors(CTime(2037, 12, 20), 1.0, CTime(2037, 12, 30), 2.0);
    doc.GetShapes().AddZukei(late, FALSE);
    auto* early = new CZukeiBox;
    early->SetAnchors(Day(2010, 4, 1), 1.0, Day(2010, 4, 2), 2.0);
    doc.GetShapes().AddZukei(early, FALSE);
    // Inserting columns from 5 to 25 April moves later shapes 20 days: later's start goes from 10
    // April to 30 April. Early starts before the insert and is not moved.
    test::InEditStep(
        doc, [&] { doc.GetShapes().InsertZukeiColumns(Day(2010, 4, 5), Day(2010, 4, 25)); });
    EXPECT_EQ(late->GetEndDate(0), CTime(2038, 1, 1, 0, 0, 0));
    EXPECT_EQ(late->GetStartDate(0), CTime(2037, 12, 22));
    EXPECT_EQ(early->GetStartDate(0), Day(2010, 4, 1)) << "before the insert";
    EXPECT_EQ(later->GetStartDate(0), Day(2010, 4, 30));
}

// Deleting 10 to 15 April removes the box lying inside that range. Before keeps its start of 2
// April, and after moves back five days, the length of the range, from 16 to 11 April. Through is
// expected on 10 to 18 April.
TEST_F(DocZukeiEditTest, DeletedColumnsMoveDeleteOrKeepShapes) {
    auto dated = [this](int first, int last) {
        auto* box = new CZukeiBox;
        box->SetAnchors(Day(2010, 4, first), 1.0, Day(2010, 4, last), 2.0);
        doc.GetShapes().AddZukei(box, FALSE);
        return box;
    };
    CZukeiBox* before = dated(2, 12);
    CZukeiBox* inside = dated(10, 15);
    CZukeiBox* through = dated(12, 20);
    CZukeiBox* after = dated(16, 18);
    test::InEditStep(doc, [&] {
        doc.GetShapes().DeleteZukeiColumns(BandRemoval::Delete, Day(2010, 4, 10), Day(2010, 4, 15));
    });
    EXPECT_EQ(Shapes(), (std::vector<CDataHeader*>{before, through, after}));
    EXPECT_EQ(before->GetStartDate(0), Day(2010, 4, 2));
    EXPECT_EQ(through->GetStartDate(0), Day(2010, 4, 10));
    EXPECT_EQ(through->GetEndDate(0), Day(2010, 4, 18));
    EXPECT_EQ(after->GetStartDate(0), Day(2010, 4, 11));
    // Inside is not checked directly, since the list comparison above already shows it was
    // removed.
    static_cast<void>(inside);
}

// Rows 3 to 5 are deleted while a fixed-size box sits below the band and a page-placed box inside
// it. The user is asked once with a yes/no question. The page-placed box is deleted and the
// movable box moves whatever the answer. Only a yes moves the fixed-size box, and it also turns
// that box's point mode into kPlaceOnChart.
TEST_F(DocZukeiEditTest, FixedShapesMoveOnlyWhenTheUserAgrees) {
    for (const int answer : {IDNO, IDYES}) {
        // Each answer starts from an empty shape list and a cleared history, so the second pass
        // does not see the first pass's shapes.
        test::InEditStep(doc, [&] { doc.GetShapes().RemoveAllZukei(); });
        doc.GetState().GetUndoHistory().Forget();
        CZukeiBox* fixedBelow = AddBox(8, 9, 10, kPlaceFixedSize);
        CZukeiBox* fixedInside = AddBox(3, 4, 10, kPlaceOnPage);
        CZukeiBox* movable = AddBox(7, 8);
        ui->ClearRecords();
        // The queued answer is what the yes/no box returns in this pass.
        ui->QueueAnswer(answer);
        test::InEditStep(doc, [&] { doc.GetShapes().DeleteZukeiRows(BandRemoval::Delete, 3, 5); });
        ASSERT_EQ(ui->MessageBoxes().size(), 1u);
        EXPECT_EQ(ui->MessageBoxes()[0].stringId, 5142u);
        EXPECT_EQ(ui->MessageBoxes()[0].type, UINT{MB_YESNO | MB_ICONQUESTION});
        EXPECT_EQ(doc.GetState().GetZukeiList().Find(fixedInside), nullptr) << "deleted either way";
        EXPECT_EQ(Rows(movable), (std::pair<double, double>{4, 5}));
        if (answer == IDNO) {
            EXPECT_EQ(Rows(fixedBelow), (std::pair<double, double>{8, 9}));
            EXPECT_EQ(fixedBelow->GetPointMode(), kPlaceFixedSize);
        } else {
            // Accepted, the fixed box moves up like the movable one, from rows 8 to 9 to rows 5 to
            // 6.
            EXPECT_EQ(Rows(fixedBelow), (std::pair<double, double>{5, 6}));
            EXPECT_EQ(fixedBelow->GetPointMode(), kPlaceOnChart);
        }
    }
    // Blanking moves nothing and asks nothing.
    ui->ClearRecords();
    AddBox(8, 9, 12, kPlaceFixedSize);
    // With ClearOnly no shape is moved, so there is no question about fixed shapes.
    test::InEditStep(doc, [&] { doc.GetShapes().DeleteZukeiRows(BandRemoval::ClearOnly, 3, 5); });
    EXPECT_TRUE(ui->MessageBoxes().empty());
}

// The arc's curve lies on rows 5 to 10, inside the deleted band of 4 to 10, while its full circle
// reaches row 15. It is removed only because the band is measured against the curve. Row deletions
// also need a view: with no view attached, the call changes nothing.
TEST_F(DocZukeiEditTest, RowEditsNeedAViewAndMeasureArcsByTheirCurve) {
    // The upper left quarter of a circle round (10 April, row 10) of radius 5 rows: its curve
    // covers rows 5 to 10, the whole circle rows 5 to 15.
    auto* arc = new CZukeiArc;
    arc->SetStyle(7);
    // Anchor 0 is the centre, anchor 1 is five rows up and anchor 2 is five days to the left, so
    // the curve is the upper-left quarter.
    arc->SetAnchor(0, CZukeiPoint(Day(2010, 4, 10), 10.0));
    arc->SetAnchor(1, CZukeiPoint(Day(2010, 4, 10), 5.0));
    arc->SetAnchor(2, CZukeiPoint(Day(2010, 4, 5), 10.0));
    arc->SetPointCount(3);
    doc.GetShapes().AddZukei(arc, FALSE);

    doc.RemoveView(&view);
    doc.GetShapes().DeleteZukeiRows(BandRemoval::Delete, 4, 10);
    EXPECT_EQ(doc.GetState().GetZukeiCount(), 1) << "without a view nothing happens";
    doc.AddView(&view);
    test::InEditStep(doc, [&] { doc.GetShapes().DeleteZukeiRows(BandRemoval::Delete, 4, 10); });
    EXPECT_EQ(doc.GetState().GetZukeiCount(), 0) << "its curve lay inside the deleted rows";
}

// Layer 1 is a reference layer and layer 2 is hidden, so only the box on the default layer counts
// as shown. Select-all works only in the shape mode and selects just that box.
TEST_F(DocZukeiEditTest, SelectionAndDeletionOfShapesByLayer) {
    doc.GetChartLayers().SetLayerVisible(1, CLayerSet::kReference);
    doc.GetChartLayers().SetLayerVisible(2, CLayerSet::kHidden);
    CZukeiBox* shown = AddBox(1, 2);
    CZukeiBox* reference = AddBox(1, 2);
    reference->SetLayer(1);
    CZukeiBox* hidden = AddBox(1, 2);
    hidden->SetLayer(2);

    doc.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
    doc.GetShapes().SelectAllZukei();
    EXPECT_EQ(doc.GetState().GetSelCount(), 0) << "only in the shape mode";
    doc.GetState().GetOperation().SetMode(COperationState::kModeZukei);
    doc.GetShapes().SelectAllZukei();
    // A second select-all leaves the count at one, so an already selected shape is not added
    // twice.
    doc.GetShapes().SelectAllZukei();
    EXPECT_EQ(doc.GetState().GetSelCount(), 1);
    EXPECT_EQ(doc.GetState().GetFirstSel(), shown);

    Select(hidden);
    // RemoveShownZukei removes only the shown box. The hidden box stays and keeps the selection it
    // was given by hand.
    test::InEditStep(doc, [&] { doc.GetShapes().RemoveShownZukei(); });
    EXPECT_EQ(Shapes(), (std::vector<CDataHeader*>{reference, hidden}));
    EXPECT_EQ(doc.GetState().GetSelList().GetHead(), hidden);
    doc.GetState().GetUndoHistory().Forget();
    // Deleting the selection removes even a shape on a hidden layer, and an undo puts it back
    // still selected.
    test::InEditStep(doc, [&] { doc.GetShapes().DeleteSelectedZukei(); });
    EXPECT_EQ(Shapes(), (std::vector<CDataHeader*>{reference}));
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Shapes(), (std::vector<CDataHeader*>{reference, hidden}));
    EXPECT_EQ(doc.GetState().GetSelList().GetHead(), hidden) << "it comes back selected";
}

// Only texts with the kTagSai tag are searched. The kTagTai text spans rows 0 to 20 but is never
// returned.
TEST_F(DocZukeiEditTest, FramedTextsAreFoundByTagAndRows) {
    auto frame = [this](WORD tag, double top, double bottom) {
        auto* text = new CZukeiString;
        text->CDataHeader::SetKind(kZukeiFramedString);
        text->SetFrameTag(tag);
        text->SetAnchors(Day(2010, 4, 1), top, Day(2010, 4, 2), bottom);
        doc.GetShapes().AddZukei(text, FALSE);
        return text;
    };
    CZukeiString* upper = frame(CZukeiString::kTagSai, 2, 5);
    CZukeiString* lower = frame(CZukeiString::kTagSai, 8, 10);
    frame(CZukeiString::kTagTai, 0, 20);
    struct Case {
        int from;
        int to;
        CZukeiString* found;
    };
    // The search range runs from from - 1 to to. For 6 to 9, row 9 lies within lower's rows 8 to
    // 10, so lower is found. For 6 to 8, row 8 only touches lower's top edge, so nothing is found.
    const Case cases[] = {
        {3, 4, upper},   // the top (from - 1) lies inside
        {6, 7, nullptr}, // between them
        {0, 3, upper},   // the bottom (to) lies inside
        {7, 12, lower},  // wholly inside from - 1 .. to
        {6, 9, lower},   // to inside
        {6, 8, nullptr}, // to on the top edge only
        {11, 12, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(doc.GetShapes().FindTextZukei(CZukeiString::kTagSai, c.from, c.to), c.found)
            << c.from << ".." << c.to;
    }
}

} // namespace
} // namespace tembra
