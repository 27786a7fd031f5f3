// The item table with the mouse, driven through the dispatcher: a click starts a cell's input, a
// drag selects cells or whole rows or moves a column border, and selected cells or rows are moved
// or copied in one undo step, a target outside the table refused.
#include "ViewMouseFixture.h"

#include "document/KoumokuCells.h"
#include "document/YogoBarRecorder.h"
#include "model/ConfigOperation.h"
#include "model/Koumoku.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace tembra {
namespace {

// Short names for the three codes these tests send; a drag is sent as kMove with MK_LBUTTON in the
// button flags, so the "no button" in the move code's name does not mean the button is up.
constexpr MouseCode kDown = CMouseEvent::kLeftPress;
constexpr MouseCode kUp = CMouseEvent::kLeftRelease;
constexpr MouseCode kMove = CMouseEvent::kMoveNoButton;

class ItemMouseTest : public test::ViewMouseFixture {
protected:
    // View() is called first so the view exists before the table is set up; the recorder is hooked
    // into the state so every text sent to the bar lands in bar.setTexts.
    ItemMouseTest() {
        View();
        state.SetYogoBar(&bar);
        // Three item columns over the 500 units of the item area: 0..150, 150..300, 300..500.
        CKoumoku& table = *doc.GetState().GetKoumoku();
        table.SetLevelCount(3);
        // Widths are percentages of the 500-unit item area: 30, 30 and 40 give the borders at x
        // 150 and 300 that Cell and the border tests press on.
        SetWidths({30, 30, 40});
    }
    // Unhooks the recorder so the state keeps no pointer to the member bar after the fixture is
    // destroyed.
    ~ItemMouseTest() override { state.SetYogoBar(nullptr); }

    void SetWidths(const std::vector<WORD>& widths) {
        for (size_t i = 0; i < widths.size(); ++i) {
            doc.GetState().GetKoumoku()->SetColumnWidth(static_cast<int>(i), widths[i]);
        }
    }
    std::vector<WORD> Widths() {
        const CKoumoku& table = doc.GetState().GetKoumokuTable();
        return {table.GetColumnWidth(0), table.GetColumnWidth(1), table.GetColumnWidth(2)};
    }
    // A point inside the cell.
    static CPoint Cell(int row, int column) {
        static const int lefts[] = {0, 150, 300};
        // Rows are 50 units tall and run downward as y grows more negative; 20 units in from the
        // column's left keeps the point clear of a border. For example, Cell(3, 1) is (170, -275).
        return CPoint(lefts[column] + 20, -125 - 50 * row);
    }
    // The selected word is 0 for none, 1 for a cell and 255 for a whole row, as the tests below
    // expect.
    CKoumokuData* Put(int row, int column, const char* text, WORD selected = 0) {
        CKoumokuData* cell = doc.GetKoumokuCells().CreateKoumokuData(row, column);
        cell->SetText(text);
        cell->SetSelected(selected);
        return cell;
    }
    // (row, column) → (text, selected word) of every cell of the first rows.
    using Cells = std::map<std::pair<int, int>, std::pair<std::string, WORD>>;
    Cells AllCells() {
        Cells cells;
        // Rows from -1 to 11 are scanned, so cells carried just above row 0 or well below the rows
        // used still show up in the comparisons.
        for (int row = -1; row < 12; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (const CKoumokuData* cell = doc.GetKoumokuCells().GetKoumokuCell(row, column)) {
                    cells[{row, column}] = {cell->GetText(), cell->IsSelected()};
                }
            }
        }
        return cells;
    }
    std::map<std::pair<int, int>, WORD> Selected() {
        std::map<std::pair<int, int>, WORD> selected;
        for (const auto& [place, cell] : AllCells()) {
            // A nonzero word is a selection; it is kept as-is, so 1 and 255 can be told apart.
            if (cell.second != 0) {
                selected[place] = cell.second;
            }
        }
        return selected;
    }
    std::map<std::pair<int, int>, std::string> Texts() {
        std::map<std::pair<int, int>, std::string> texts;
        for (const auto& [place, cell] : AllCells()) {
            // Empty texts are dropped, so cells created empty by a click or a whole-row selection
            // do not count as content.
            if (!cell.first.empty()) {
                texts[place] = cell.first;
            }
        }
        return texts;
    }
    void Drag(const CPoint& from, const CPoint& to, UINT keys = 0) {
        At(kDown, MK_LBUTTON | keys, from);
        // Posted messages from the press are delivered before the move, so the gesture is running
        // when the move arrives; the release carries no MK_LBUTTON, only the extra keys.
        DeliverPosted();
        At(kMove, MK_LBUTTON | keys, to);
        At(kUp, keys, to);
    }
    // The copy or move operation of the item mode: the first message takes the selection, the
    // click on the target cell places it.
    void Carry(LONG operation, const CPoint& target) {
        SetState(Op::kModeKoumoku, operation);
        At(kMove, 0, Cell(0, 0));
        DeliverPosted();
        // The pointer moves onto the target before the press, so the feedback stands at the target
        // when the click places the cells.
        At(kMove, 0, target);
        At(kDown, MK_LBUTTON, target);
        At(kUp, 0, target);
    }

    test::YogoBarRecorder bar;
};

TEST_F(ItemMouseTest, AClickInTheDrawOperationStartsTheCellsInput) {
    struct Case {
        const char* what;
        LONG mode;
        // Whether a cell with text already exists at (3, 1) before the click.
        bool cellThere;
        LONG savedMode; // -1: none remembered
    };
    const Case cases[] = {
        {"item mode, an existing cell", Op::kModeKoumoku, true, -1},
        {"item mode, an empty place", Op::kModeKoumoku, false, -1},
        {"process mode, switched over and remembered", Op::kModeKoutei, true, Op::kModeKoutei},
    };
    // Each case clears the table and the remembered mode first, so a mode saved by one case does
    // not leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InStep([&] { doc.GetKoumokuCells().DeleteAllKoumoku(); });
        doc.GetState().GetOperation().InitMode();
        bar.setTexts.clear();
        if (c.cellThere) {
            Put(3, 1, "abc");
        }
        SetState(c.mode, Op::kOpDraw);
        // The press either finds the cell or creates it, selects it with word 1 and sends its text
        // to the bar: an empty text for a new cell.
        EXPECT_TRUE(At(kDown, MK_LBUTTON, Cell(3, 1)));
        ASSERT_NE(doc.GetKoumokuCells().GetKoumokuCell(3, 1), nullptr);
        EXPECT_EQ(doc.GetKoumokuCells().GetKoumokuCell(3, 1)->IsSelected(), 1);
        EXPECT_EQ(bar.setTexts, std::vector<std::string>{c.cellThere ? "abc" : ""});
        EXPECT_EQ(Mode(), Op::kModeKoumoku);
        EXPECT_EQ(Operation(), Op::kOpDraw);
        // The saved mode is stored one higher than the mode, 0 meaning none, so subtracting 1
        // gives -1 for nothing remembered.
        EXPECT_EQ(doc.GetState().GetOperation().GetSavedMode() - 1, c.savedMode);
    }
}

TEST_F(ItemMouseTest, ADragSelectsCellsOrWholeRowsPastTheItemArea) {
    struct Case {
        const char* what;
        LONG mode;
        CPoint from;
        CPoint to;
        std::map<std::pair<int, int>, WORD> selected;
        std::string barText;
    };
    const Case cases[] = {
        {"a block of cells",
         Op::kModeKoumoku,
         Cell(3, 1),
         Cell(2, 0),
         {{{2, 0}, 1}, {{2, 1}, 1}, {{3, 0}, 1}, {{3, 1}, 1}},
         "two"},
        {"past the item area: whole rows from column 0",
         Op::kModeKoumoku,
         Cell(2, 1),
         CPoint(800, -125 - 50 * 3),
         {{{2, 0}, 255}, {{2, 1}, 255}, {{2, 2}, 255}, {{3, 0}, 255}, {{3, 1}, 255}, {{3, 2}, 255}},
         "two"},
        {"from the edit operation of the process mode",
         Op::kModeKoutei,
         Cell(4, 2),
         Cell(4, 2),
         {{{4, 2}, 1}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InStep([&] { doc.GetKoumokuCells().DeleteAllKoumoku(); });
        doc.GetState().GetOperation().InitMode();
        bar.setTexts.clear();
        Put(2, 0, "two");
        SetState(c.mode, Op::kOpEdit);
        // Case one drags up and to the left, from (3, 1) to (2, 0), and still selects the whole
        // block. Case two ends at x 800, past the 500-unit area, so rows 2 and 3 are taken whole
        // with word 255 in all three columns.
        Drag(c.from, c.to);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(bar.setTexts, c.barText.empty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{c.barText});
        EXPECT_EQ(Mode(), Op::kModeKoumoku);
        // After the release, the operation's state is back to 0 in every case.
        EXPECT_EQ(doc.GetState().GetOperation().GetState(), 0);
        EXPECT_FALSE(host.HasCapture());
        EXPECT_EQ(UnevenInversions(), 0);
    }
}

TEST_F(ItemMouseTest, ShiftExtendsTheRememberedRange) {
    SetState(Op::kModeKoumoku, Op::kOpEdit);
    // The first drag leaves (2, 1) as the remembered corner; the Shift drag to (5, 0) spans from
    // it, giving rows 2 to 5 in columns 0 and 1.
    Drag(Cell(2, 1), Cell(2, 1));
    Drag(Cell(5, 0), Cell(5, 0), MK_SHIFT);
    std::map<std::pair<int, int>, WORD> expected;
    for (int row = 2; row <= 5; ++row) {
        expected[{row, 0}] = 1;
        expected[{row, 1}] = 1;
    }
    EXPECT_EQ(Selected(), expected);
}

TEST_F(ItemMouseTest, ABorderDragSetsTheWidthsTheFollowingColumnsKeepTheirsTheLastTakesTheRest) {
    struct Case {
        int borderX;
        int toX;
        std::vector<WORD> widths;
    };
    // Over the item area's 500 units: 225 is 45 percent, 350 is 70, 400 is 80, 100 is 20.
    const Case cases[] = {
        {150, 225, {45, 30, 25}},
        {150, 350, {70, 30, 0}},
        {150, 400, {80, 20, 0}},
        {300, 100, {20, 0, 80}},
    };
    // Tracing the cases: dragging the border at 150 to 225 makes column 0 45%, column 1 keeps its
    // 30 and the last takes the remaining 25. At 400, column 0 takes 80, so column 1 is cut to the
    // 20 that is left. Dragging the border at 300 to 100 makes column 0 20, column 1 0, and the
    // last takes 80.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toX);
        SetWidths({30, 30, 40});
        Put(1, 0, "kept", 1);
        SetState(Op::kModeKoumoku, Op::kOpEdit);
        Drag(CPoint(c.borderX, -300), CPoint(c.toX, -300));
        EXPECT_EQ(Widths(), c.widths);
        EXPECT_EQ(Texts(), (std::map<std::pair<int, int>, std::string>{{{1, 0}, "kept"}}));
        // A border drag leaves the cells' texts alone and records no undo step.
        EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
        EXPECT_EQ(UnevenInversions(), 0);
    }
}

// A border's line stops at the item area's edges: let go past the right edge (moved there or
// not), the widths are those of the line at the edge, and never add up past the whole.
TEST_F(ItemMouseTest, ABorderLetGoPastTheItemAreaGivesTheWidthsOfItsLineAtTheEdge) {
    struct Case {
        int borderX;
        bool movedThere;
        std::vector<WORD> widths;
    };
    const Case cases[] = {
        {150, true, {100, 0, 0}},
        {150, false, {100, 0, 0}},
        {300, true, {30, 70, 0}},
        {300, false, {30, 70, 0}},
    };
    // The line is held at x 500. The border at 150 gives column 0 all 100. The border at 300 keeps
    // column 0 at 30 and gives column 1 (500 - 150) / 500 = 70. In both cases, whether or not a
    // move reached 900 before the release there.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.borderX) + (c.movedThere ? " moved there" : " let go there"));
        SetWidths({30, 30, 40});
        SetState(Op::kModeKoumoku, Op::kOpEdit);
        At(kDown, MK_LBUTTON, CPoint(c.borderX, -300));
        DeliverPosted();
        host.pending.reset();
        At(kMove, MK_LBUTTON, CPoint(c.movedThere ? 900 : 225, -300));
        host.pending.reset();
        At(kUp, 0, CPoint(900, -300));
        EXPECT_EQ(Widths(), c.widths);
        EXPECT_FALSE(host.HasCapture());
        EXPECT_EQ(UnevenInversions(), 0);
    }
}

TEST_F(ItemMouseTest, SelectedCellsMoveOrCopyInOneUndoStep) {
    using TextMap = std::map<std::pair<int, int>, std::string>;
    struct Case {
        const char* what;
        LONG operation;
        CPoint target;
        TextMap after;
    };
    const TextMap before = {{{2, 0}, "A"}, {{3, 0}, "B"}, {{3, 1}, "x"}};
    // The carry is offset by the target minus the selected block's first cell (2, 0). Cell(5, 0)
    // is +3 rows, so A goes to 5 and B to 6. Cell(2, 1) is +1 column, and B overwrites x at (3,
    // 1). Copying to Cell(3, 0) is +1 row: A is kept at 2 and also written over B at 3, while B
    // goes to 4.
    const Case cases[] = {
        {"a move down", Op::kOpMove, Cell(5, 0), {{{5, 0}, "A"}, {{6, 0}, "B"}, {{3, 1}, "x"}}},
        {"a move right over another cell", Op::kOpMove, Cell(2, 1), {{{2, 1}, "A"}, {{3, 1}, "B"}}},
        {"a copy over its own rows",
         Op::kOpCopy,
         Cell(3, 0),
         {{{2, 0}, "A"}, {{3, 0}, "A"}, {{4, 0}, "B"}, {{3, 1}, "x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InStep([&] { doc.GetKoumokuCells().DeleteAllKoumoku(); });
        doc.GetState().GetUndoHistory().Forget();
        Put(2, 0, "A", 1);
        Put(3, 0, "B", 1);
        Put(3, 1, "x");
        Carry(c.operation, c.target);
        EXPECT_EQ(Texts(), c.after);
        EXPECT_TRUE(Selected().empty());
        EXPECT_EQ(doc.GetState().GetOperation().GetState(), 0);
        EXPECT_FALSE(host.HasCapture());
        EXPECT_EQ(UnevenInversions(), 0);
        // Undo returns 1 for the single step that holds the whole carry, and the texts come back
        // as before.
        ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
        EXPECT_EQ(Texts(), before);
    }
}

TEST_F(ItemMouseTest, AMoveOutsideTheTableIsRefusedAndAZeroMoveOnlyDeselects) {
    struct Case {
        const char* what;
        CPoint target;
        size_t beeps;
        bool stillSelected;
    };
    // Two columns selected (1 and 2): a target column past 1 would write past the last column.
    const Case cases[] = {
        {"past the last column", Cell(0, 2), 1, true},
        {"where it is", Cell(0, 1), 0, false},
    };
    // The selected block covers rows 0 to 1 and columns 1 to 2. Cell(0, 2) is an offset of +1
    // column, so B and D would land in column 3: the move beeps once and keeps the selection.
    // Cell(0, 1) is an offset of 0: nothing is written, the cells are only deselected and no undo
    // step is made.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InStep([&] { doc.GetKoumokuCells().DeleteAllKoumoku(); });
        doc.GetState().GetUndoHistory().Forget();
        const size_t beeps = ui.Beeps().size();
        Put(0, 1, "A", 1);
        Put(0, 2, "B", 1);
        Put(1, 1, "C", 1);
        Put(1, 2, "D", 1);
        const auto texts = Texts();
        Carry(Op::kOpMove, c.target);
        EXPECT_EQ(Texts(), texts);
        EXPECT_EQ(ui.Beeps().size() - beeps, c.beeps);
        EXPECT_EQ(!Selected().empty(), c.stillSelected);
        EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
    }
}

TEST_F(ItemMouseTest, WholeRowsCarryTheirObjectsAndRuledLinesInOneUndoStep) {
    CKoutei* process = AddProcess(3, 6, 2);
    static_cast<void>(process);
    // Row 2 gets ruled-line type 5, so the test can check that the type moves with the row and
    // leaves 0 behind.
    doc.GetState().GetKoumoku()->SetKeisenType(2, 5);
    for (int column = 0; column < 3; ++column) {
        // All three cells of row 2 are selected with 255, making it a whole-row carry; only column
        // 0 has text.
        Put(2, column, column == 0 ? "R" : "", 255);
    }
    // Every object is cast to CKoutei because the process added above is the only object in the
    // list.
    const auto rowsOfProcesses = [&] {
        std::vector<int> rows;
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            rows.push_back(static_cast<CKoutei*>(doc.GetState().GetNextObj(pos))->GetStartRow());
        }
        return rows;
    };
    // A target on row 6 moves the rows down by 4. The text lands at (6, 0) although column 1 was
    // clicked, and the process's start row and the ruled line move to row 6 with it.
    Carry(Op::kOpMove, Cell(6, 1));
    EXPECT_EQ(rowsOfProcesses(), std::vector<int>{6});
    EXPECT_EQ(doc.GetState().GetKoumokuTable().GetKeisenType(6), 5);
    EXPECT_EQ(doc.GetState().GetKoumokuTable().GetKeisenType(2), 0);
    EXPECT_EQ(Texts(), (std::map<std::pair<int, int>, std::string>{{{6, 0}, "R"}}));

    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(rowsOfProcesses(), std::vector<int>{2});
    EXPECT_EQ(doc.GetState().GetKoumokuTable().GetKeisenType(2), 5);
    EXPECT_EQ(doc.GetState().GetKoumokuTable().GetKeisenType(6), 0);
    EXPECT_EQ(Texts(), (std::map<std::pair<int, int>, std::string>{{{2, 0}, "R"}}));
}

} // namespace
} // namespace tembra
