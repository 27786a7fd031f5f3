// The cells of the item table: storing with undo records, clearing, the cell clipboard, and the
// row and column edits with the item-cell hatchings following them, each undone and redone in one
// step.
#include "document/AppState.h"
#include "document/KoumokuCells.h"
#include "document/parts/ChartHatches.h"
#include "document/state/EditTransaction.h"

#include "KoumokuFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace tembra {
namespace {

using test::KoumokuFixture;
using Picture = KoumokuFixture::Picture;

// Adds to the fixture a way to seed and read back the item-cell hatchings, so the row and column
// edits can be checked to carry the hatchings along with their cells.
class DocKoumokuTest : public KoumokuFixture {
protected:
    // The hatchings as (first row, last row, first column, last column), sorted.
    std::vector<std::tuple<int, int, LONG, LONG>> Hatches() {
        std::vector<std::tuple<int, int, LONG, LONG>> hatches;
        const OwnedObList<CKtkmHatch>& list = *doc.GetState().GetHatchList();
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            const CKtkmHatch* h = list.GetNext(pos);
            hatches.emplace_back(h->GetFirstRow(), h->GetLastRow(), h->GetFirstColumn(),
                                 h->GetLastColumn());
        }
        // Sorting makes the comparison independent of the order the list keeps, which an edit that
        // removes and re-adds hatchings may change.
        std::sort(hatches.begin(), hatches.end());
        return hatches;
    }
    void AddHatch(int firstRow, int lastRow, LONG firstColumn, LONG lastColumn) {
        // The list receives the raw pointer released from the factory's unique_ptr. Every hatching
        // added here is of the item-cell kind and covers rows firstRow..lastRow and columns
        // firstColumn..lastColumn inclusive.
        doc.GetState().GetHatchList()->AddTail(
            CChartHatches::CreateHatch(CKtkmHatch::kKoumokuCells, 201, 0, CTime(), CTime(),
                                       firstRow, lastRow, firstColumn, lastColumn)
                .release());
    }
};

// ---- Storing ------------------------------------------------------------------------------------

TEST_F(DocKoumokuTest, NewCellsTakeTheDefaults) {
    // Each default gets a distinct value, so every getter below can be matched to the field it was
    // taken from.
    CFontAttr& defaults = doc.GetState().GetSyokiSet().GetChart().GetKoumokuAttr();
    defaults.m_fontHeigh = 2;
    defaults.m_fontWidth = 1;
    defaults.m_form = 1;
    defaults.m_color = 0x00FF00;
    defaults.m_attrb = 0x0104;
    defaults.m_partition = 3;
    defaults.m_spare[0] = 5;

    // Row 8 lies past the six fixture rows of column 1, so the call also lengthens that column.
    const CKoumokuData* cell = cells.CreateKoumokuData(8, 1);
    ASSERT_NE(cell, nullptr);
    // Height and width pack into one word with the height in the high byte: 2 and 1 give 0x0201.
    EXPECT_EQ(cell->GetSize(), 0x0201);
    EXPECT_EQ(cell->GetFormat(), 1);
    EXPECT_EQ(cell->GetColor(), 0x00FF00u);
    EXPECT_EQ(cell->GetFlags(), 0x0104);
    // Both ruled-line words take m_partition, and the third-line word takes m_spare[0].
    EXPECT_EQ(cell->GetKeisenWord1(), 3);
    EXPECT_EQ(cell->GetKeisenWord2(), 3);
    EXPECT_EQ(cell->GetThirdLineWord(), 5);
    EXPECT_EQ(Cell(8, 1), cell);
    // Column 1 now reaches row 8, so it counts 9. The value -1 answers for the whole table, here
    // the longest column. Column 0 keeps its 6.
    EXPECT_EQ(cells.GetKoumokuRowCount(1), 9);
    EXPECT_EQ(cells.GetKoumokuRowCount(-1), 9);
    EXPECT_EQ(cells.GetKoumokuRowCount(0), 6);
    EXPECT_TRUE(doc.GetState().GetChangedFlag());
    // A taken place keeps its cell.
    EXPECT_EQ(cells.CreateKoumokuData(8, 1), cell);
}

TEST_F(DocKoumokuTest, StoringRecordsAddedChangedAndRemovedCells) {
    // The copy is built for place (0,0), not the source's (2,1), and stands outside the table
    // until it is stored.
    std::unique_ptr<CKoumokuData> copy = cells.CopyKoumokuData(0, 0, Cell(2, 1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetText(), "B2");
    EXPECT_EQ(copy->GetRow(), 0);
    copy->SetText("new");

    // All four stores run in one step, so a single Undo must reverse every one of them.
    InStep([&] {
        cells.SetKoumokuCell(1, 0, std::move(copy));                         // changed
        cells.SetKoumokuCell(7, 2, cells.CopyKoumokuData(0, 0, Cell(0, 0))); // added
        cells.SetKoumokuCell(2, 2, nullptr);                                 // removed
        EXPECT_EQ(cells.SetKoumokuCell(9, 0, nullptr),
                  nullptr); // nothing there: nothing happens
    });
    // Row 2 shows "A2|B2" because the removed C2 was trailing. Row 6 has no cells, and row 7 holds
    // the copy of A0 at column 2.
    const Picture edited = {"A0|B0|C0", "new|B1|C1", "A2|B2", "A3|B3|C3",
                            "A4|B4|C4", "A5|B5|C5",  "",      ".|.|A0"};
    EXPECT_EQ(Table(), edited);
    // There is one record per stored change; the store on the empty place (9,0) added none.
    ASSERT_EQ(doc.GetState().GetUndoHistory().GetUndoList().size(), 3u);

    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Table(), Start());
    ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
    EXPECT_EQ(Table(), edited);
}

// ---- Clearing -----------------------------------------------------------------------------------

// A cell with ruled-line words keeps its place, empty; the others go; one Undo brings everything
// back.
TEST_F(DocKoumokuTest, ClearingKeepsCellsWithRuledLinesEmpty) {
    Cell(1, 0)->SetKeisenWord1(2);
    Cell(2, 1)->SetThirdLineWord(1);

    // Clears rows 1..2 of columns 0..1. The last argument decides whether cells with ruled-line
    // words survive.
    InStep([&] { cells.ClearKoumokuRange(1, 0, 2, 2, CellRemoval::KeepRuled); });
    // '_' is a kept cell whose text was emptied and '.' a removed one. A1 keeps its place by word
    // 1, and B2 by its third-line word, which shows no '+'.
    const Picture cleared = {"A0|B0|C0", "_+|.|C1", ".|_|C2", "A3|B3|C3", "A4|B4|C4", "A5|B5|C5"};
    EXPECT_EQ(Table(), cleared);
    EXPECT_TRUE(doc.GetState().GetChangedFlag());

    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    // The ruled-line word of A1 comes back together with its text.
    EXPECT_EQ(Table(),
              (Picture{"A0|B0|C0", "A1+|B1|C1", "A2|B2|C2", "A3|B3|C3", "A4|B4|C4", "A5|B5|C5"}));

    // With removeAll they go too.
    doc.GetState().GetUndoHistory().Forget();
    // Only cell (1,0) is cleared, and under All even its ruled-line word does not keep it.
    InStep([&] { cells.ClearKoumokuRange(1, 0, 1, 1, CellRemoval::All); });
    EXPECT_EQ(Cell(1, 0), nullptr);
}

// A cell still selected when its block is cleared goes like the others, recorded, so that Undo
// brings it back.
TEST_F(DocKoumokuTest, ASelectedCellClearedComesBackWithUndo) {
    Cell(3, 2)->SetSelected(1);
    // Under KeepRuled this word would keep an unselected cell; because the cell is selected, it is
    // removed all the same.
    Cell(3, 2)->SetKeisenWord1(1);
    InStep([&] { cells.ClearKoumokuRange(3, 2, 1, 1, CellRemoval::KeepRuled); });
    EXPECT_EQ(Cell(3, 2), nullptr);

    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    ASSERT_NE(Cell(3, 2), nullptr);
    EXPECT_EQ(Cell(3, 2)->GetText(), "C3");
    // The restored cell comes back unselected.
    EXPECT_FALSE(cells.IsKoumokuSelected());
}

TEST_F(DocKoumokuTest, DeselectingDropsTheEmptyCells) {
    Cell(0, 0)->SetSelected(1);
    Cell(1, 0)->SetSelected(1);
    Cell(1, 0)->SetText("");
    Cell(2, 0)->SetSelected(1);
    Cell(2, 0)->SetText("");
    Cell(2, 0)->SetKeisenWord2(4);
    EXPECT_TRUE(cells.IsKoumokuSelected());

    // A1, which is empty and has no ruled word, is removed. A2 is empty but has word 2 set, so it
    // stays. A0 keeps its text and only loses its selection.
    cells.ClearSelectedKoumokuCells(RestoreSavedMode::No);
    EXPECT_FALSE(cells.IsKoumokuSelected());
    EXPECT_EQ(Cell(1, 0), nullptr);
    EXPECT_NE(Cell(2, 0), nullptr);
    EXPECT_EQ(Cell(0, 0)->IsSelected(), 0);
}

// With restore, leaving a temporary switch to the item mode brings the saved mode back.
TEST_F(DocKoumokuTest, DeselectingWithRestoreEndsATemporarySwitch) {
    // Event mode is saved before the switch to item mode, and that saved mode is what marks the
    // switch as temporary.
    doc.GetState().GetOperation().SetMode(COperationState::kModeEvent);
    doc.GetState().GetOperation().SaveMode();
    doc.GetState().GetOperation().ChangeMode(COperationState::kModeKoumoku);
    Cell(0, 0)->SetSelected(1);

    cells.ClearSelectedKoumokuCells(RestoreSavedMode::Yes);
    EXPECT_EQ(doc.GetState().GetOperation().GetMode(), COperationState::kModeEvent);
    // The saved mode is reset to 0 once it has been restored.
    EXPECT_EQ(doc.GetState().GetOperation().GetSavedMode(), 0);
}

TEST_F(DocKoumokuTest, AfterALoadEmptySelectedCellsAreDropped) {
    Cell(4, 2)->SetSelected(1);
    Cell(4, 2)->SetText("");
    Cell(5, 2)->SetSelected(1);
    // C4, selected and empty, goes; C5 keeps its text and is only deselected.
    cells.DropEmptyKoumokuCells();
    EXPECT_EQ(Cell(4, 2), nullptr);
    EXPECT_EQ(Cell(5, 2)->IsSelected(), 0);
    // This clean-up after a load records nothing to undo.
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
}

TEST_F(DocKoumokuTest, DeletingEveryCellIsUndoneWithTheRowTypes) {
    // Row 2 is given ruled-line type 3, which the delete must clear and the Undo must restore.
    doc.GetState().GetKoumoku()->SetKeisenType(2, 3);
    InStep([&] { cells.DeleteAllKoumoku(); });
    EXPECT_TRUE(Table().empty());
    EXPECT_TRUE(doc.GetState().GetKoumokuTable().GetKeisenTypes().empty());

    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Table(), Start());
    EXPECT_EQ(doc.GetState().GetKoumokuTable().GetKeisenType(2), 3);
}

// ---- Clipboard ----------------------------------------------------------------------------------

// A block copied from whole rows carries their ruled-line types: pasting writes them and marks
// the pasted cells 255. What does not fit in the item columns is dropped.
TEST_F(DocKoumokuTest, WholeRowsPasteTheirTypesAndWhatDoesNotFitIsDropped) {
    // Rows 1 and 2 carry types 4 and 5. Selection value 255 marks their cells as chosen by whole
    // rows.
    doc.GetState().GetKoumoku()->SetKeisenType(1, 4);
    doc.GetState().GetKoumoku()->SetKeisenType(2, 5);
    for (int column = 0; column < 2; ++column) {
        for (int row = 1; row <= 2; ++row) {
            Cell(row, column)->SetSelected(255);
        }
    }
    // The block is four cells, two columns by two rows, and the rows' types travel with them into
    // the application's clipboard.
    EXPECT_EQ(cells.CopyKoumoku(), 4);
    EXPECT_EQ(app->GetCellKeisenTypes(), (std::vector<WORD>{4, 5}));

    doc.GetState().GetUndoHistory().Forget();
    // Pasting at column 2 leaves room for one of the two clipboard columns: A1 and A2 land at
    // (4,2) and (5,2), while B1 and B2 are dropped.
    EXPECT_EQ(InStep([&] { return cells.PasteKoumoku(4, 2, RecordUndo::Yes); }),
              2); // only the first clipboard column fits
    EXPECT_EQ(Table(),
              (Picture{"A0|B0|C0", "A1|B1|C1", "A2|B2|C2", "A3|B3|C3", "A4|B4|A1", "A5|B5|A2"}));
    EXPECT_EQ(Cell(4, 2)->IsSelected(), 255);
    EXPECT_EQ(Cell(1, 0)->IsSelected(), 0); // the old selection was cleared
    // The types follow the pasted rows 4 and 5, in clipboard order.
    EXPECT_EQ(doc.GetState().GetKoumokuTable().GetKeisenType(4), 4);
    EXPECT_EQ(doc.GetState().GetKoumokuTable().GetKeisenType(5), 5);

    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Table(), Start());
    // Row 4 had no type before the paste, so Undo sets it back to 0.
    EXPECT_EQ(doc.GetState().GetKoumokuTable().GetKeisenType(4), 0);
}

TEST_F(DocKoumokuTest, CellsAloneCarryNoTypes) {
    // Selection value 1 marks plain cells, so no row types are copied.
    Cell(0, 1)->SetSelected(1);
    Cell(1, 1)->SetSelected(1);
    EXPECT_EQ(cells.CopyKoumoku(), 2);
    EXPECT_TRUE(app->GetCellKeisenTypes().empty());
    // B0 and B1 overwrite A4 and A5 and keep the source's selection value 1.
    EXPECT_EQ(InStep([&] { return cells.PasteKoumoku(4, 0, RecordUndo::Yes); }), 2);
    EXPECT_EQ(Cell(4, 0)->GetText(), "B0");
    EXPECT_EQ(Cell(4, 0)->IsSelected(), 1);
    EXPECT_EQ(Cell(5, 0)->GetText(), "B1");
}

// A cut of whole rows clears them and their types in one undo step.
TEST_F(DocKoumokuTest, CutOfWholeRowsIsOneUndoStep) {
    doc.GetState().GetKoumoku()->SetKeisenType(3, 2);
    for (int column = 0; column < 3; ++column) {
        // All three cells of row 3 get value 255, which marks the whole row.
        Cell(3, column)->SetSelected(255);
    }
    EXPECT_EQ(cells.CutKoumoku(), 3);
    // The cut empties row 3 without closing the gap: row 4 keeps its cells.
    EXPECT_EQ(Table(), (Picture{"A0|B0|C0", "A1|B1|C1", "A2|B2|C2", "", "A4|B4|C4", "A5|B5|C5"}));
    EXPECT_EQ(doc.GetState().GetKoumokuTable().GetKeisenType(3), 0);
    // The cleared row's type moves to the clipboard.
    EXPECT_EQ(app->GetCellKeisenTypes(), std::vector<WORD>{2});
    // The wait depth is back at 0 after the cut.
    EXPECT_EQ(ui->WaitDepth(), 0);

    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Table(), Start());
    EXPECT_EQ(doc.GetState().GetKoumokuTable().GetKeisenType(3), 2);
}

// ---- Rows and columns ---------------------------------------------------------------------------

struct EditCase {
    // Names the test instance and its printed form.
    const char* name;
    // Runs the cell edit, then the matching hatching edit, over the fixture's parts.
    std::function<void(CKoumokuCells&, CChartHatches&)> edit;
    Picture after;
    // The expected hatchings, sorted the same way Hatches() returns them.
    std::vector<std::tuple<int, int, LONG, LONG>> hatches;
};

// Lets gtest print a failing case by its name rather than its bytes.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class KoumokuEditTest : public DocKoumokuTest, public testing::WithParamInterface<EditCase> {};

// Each edit, as the commands run it (cells, then their hatchings, in one undo group), marks the
// document changed since its save; Undo gives back the exact table, Redo the edited one.
TEST_P(KoumokuEditTest, EditUndoRedo) {
    // Sets ruled-line types on rows 1 and 4 and places five hatchings around the edited block.
    // Both are snapshotted so the test can check that Undo restores them exactly.
    doc.GetState().GetKoumoku()->SetKeisenType(1, 2);
    doc.GetState().GetKoumoku()->SetKeisenType(4, 1);
    AddHatch(3, 4, 0, 1);
    AddHatch(0, 5, 2, 2);
    AddHatch(1, 2, 0, 0);
    AddHatch(1, 2, 1, 2);
    AddHatch(3, 3, 2, 2);
    const std::vector<WORD> types = doc.GetState().GetKoumokuTable().GetKeisenTypes();
    const auto hatches = Hatches();

    {
        // The transaction gathers the cell records and the hatching records into one group, closed
        // at the end of the block, so one Undo reverses both.
        const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Cells);
        GetParam().edit(cells, cellHatches);
    }
    EXPECT_TRUE(doc.GetState().GetChangedFlag());
    EXPECT_EQ(Table(), GetParam().after);
    EXPECT_EQ(Hatches(), GetParam().hatches);

    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Table(), Start());
    EXPECT_EQ(doc.GetState().GetKoumokuTable().GetKeisenTypes(), types);
    EXPECT_EQ(Hatches(), hatches);

    ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
    EXPECT_EQ(Table(), GetParam().after);
    EXPECT_EQ(Hatches(), GetParam().hatches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KoumokuEditTest,
    testing::Values(
        // Rows 1..2 of columns 0..1.
        EditCase{"DeleteRows",
                 [](CKoumokuCells& cells, CChartHatches& hatches) {
                     // Cells below row 2 in columns 0..1 move up two rows; column 2 is untouched.
                     cells.DeleteKoumokuRows(1, 0, 2, 2);
                     // (3,4,0,1) moves up to (1,2,0,1). (1,2,0,0) lies within the deleted band and
                     // goes. (1,2,1,2) reaches column 2, outside the band, so it stays.
                     hatches.HatchRowsDeleted(BandRemoval::Delete, 1, 2, 0, 1);
                 },
                 {"A0|B0|C0", "A3|B3|C1", "A4|B4|C2", "A5|B5|C3", ".|.|C4", ".|.|C5"},
                 {{0, 5, 2, 2}, {1, 2, 0, 1}, {1, 2, 1, 2}, {3, 3, 2, 2}}},
        EditCase{
            "InsertRows",
            [](CKoumokuCells& cells, CChartHatches& hatches) {
                // Two empty rows open at row 1 in columns 0..1; column 2 stays as it was.
                cells.InsertKoumokuRows(1, 0, 2, 2);
                // (1,2,0,0) moves down to (3,4,0,0) and (3,4,0,1) to (5,6,0,1). (1,2,1,2) reaches
                // column 2, so it stays.
                hatches.HatchRowsInserted(1, 2, 0, 1);
            },
            {"A0|B0|C0", ".|.|C1", ".|.|C2", "A1|B1|C3", "A2|B2|C4", "A3|B3|C5", "A4|B4", "A5|B5"},
            {{0, 5, 2, 2}, {1, 2, 1, 2}, {3, 3, 2, 2}, {3, 4, 0, 0}, {5, 6, 0, 1}}},
        // Column 0 of rows 1..2, and column 1 of rows 3..4.
        EditCase{"DeleteColumns",
                 [](CKoumokuCells& cells, CChartHatches& hatches) {
                     // Column 0 is deleted in rows 1..2, and the cells to its right shift left.
                     cells.DeleteKoumokuCols(1, 0, 2, 1);
                     // (1,2,0,0) goes and (1,2,1,2) shifts left to (1,2,0,1). Hatchings outside
                     // rows 1..2 stay.
                     hatches.HatchColsDeleted(BandRemoval::Delete, 1, 2, 0, 0);
                 },
                 {"A0|B0|C0", "B1|C1", "B2|C2", "A3|B3|C3", "A4|B4|C4", "A5|B5|C5"},
                 {{0, 5, 2, 2}, {1, 2, 0, 1}, {3, 3, 2, 2}, {3, 4, 0, 1}}},
        EditCase{"InsertColumns",
                 [](CKoumokuCells& cells, CChartHatches& hatches) {
                     // An empty column opens at column 1 in rows 3..4, pushing B and C one place
                     // right.
                     cells.InsertKoumokuCols(3, 1, 2, 1);
                     // (3,3,2,2) lies within the rows and right of the insert, so it moves to
                     // (3,3,3,3). (3,4,0,1) starts left of column 1, so it stays.
                     hatches.HatchColsInserted(3, 4, 1, 1);
                 },
                 {"A0|B0|C0", "A1|B1|C1", "A2|B2|C2", "A3|.|B3|C3", "A4|.|B4|C4", "A5|B5|C5"},
                 {{0, 5, 2, 2}, {1, 2, 0, 0}, {1, 2, 1, 2}, {3, 3, 3, 3}, {3, 4, 0, 1}}}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Inserted rows that would push a cell past row 9998 change nothing.
TEST_F(DocKoumokuTest, InsertingRowsStopsAtTheLastRow) {
    // Places a cell near the end of column 0 so that inserting two rows would push it to 9999.
    cells.CreateKoumokuData(9997, 0)->SetText("far");
    doc.GetState().GetUndoHistory().Forget();
    // The insert is refused as a whole: it returns 0, moves nothing and records no undo.
    EXPECT_EQ(cells.InsertKoumokuRows(2, 0, 2, 1), 0);
    EXPECT_EQ(Cell(9997, 0)->GetText(), "far");
    EXPECT_EQ(Cell(2, 0)->GetText(), "A2");
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
    // One row still fits and takes the cell to exactly 9998.
    EXPECT_EQ(InStep([&] { return cells.InsertKoumokuRows(2, 0, 1, 1); }), 1);
    EXPECT_EQ(Cell(9998, 0)->GetText(), "far");
}

// ---- Ruled-line types ---------------------------------------------------------------------------

TEST_F(DocKoumokuTest, RuledLineTypesAreCopiedOrMoved) {
    doc.GetState().GetKoumoku()->SetKeisenType(1, 4);
    doc.GetState().GetKoumoku()->SetKeisenType(2, 5);
    // The types vector lists rows from row 0. This call copies the types 4 and 5 of rows 1..2 to
    // rows 4..5 and leaves the source as it was.
    cells.MoveKeisenTypes(2, 1, 3, 0);
    EXPECT_EQ(doc.GetState().GetKoumokuTable().GetKeisenTypes(),
              (std::vector<WORD>{0, 4, 5, 0, 4, 5}));
    // Rows 4..5 end at 0 while rows 1..2 keep 4 and 5, as a move of those types three rows up
    // would leave them.
    cells.MoveKeisenTypes(4, 5, -3, 3);
    EXPECT_EQ(doc.GetState().GetKoumokuTable().GetKeisenTypes(),
              (std::vector<WORD>{0, 4, 5, 0, 0, 0}));
}

} // namespace
} // namespace tembra
