// Blocks of item cells: copy, cut and paste through the application's cell clipboard, and the
// deletion and insertion of rows and columns in a band of the table.
//
// A row or column edit records each place whose cell changes: the cell that was there (the
// removed cell itself, or, for a cell that only moves, a copy of it at its old place) against the
// cell that is there afterwards. Each record concerns one place, so undo and redo put every place
// back whatever their order, and the table keeps the moved cells themselves.
#include "document/AppState.h"
#include "document/KoumokuCells.h"
#include "document/state/DocumentState.h"
#include "document/state/EditTransaction.h"
#include "model/RecordCast.h"
#include "platform/Ui.h"

#include <algorithm>

namespace tembra {

namespace {

// Rows 0..9998 of the item table can be reached.
constexpr int kKoumokuRows = CObTable::kDefaultLimit;
// The selected value of cells selected as whole rows.
constexpr WORD kWholeRowMark = 255;

// The cell at a place of a table as it stands (GetKoumokuCell would set its place).
CKoumokuData* CellAt(const CObTable& table, int row, int column) {
    // The entry is cast to CDataHeader before AsKoumokuData gives the item cell. The place is read
    // as it stands, without setting any place on the cell.
    return AsKoumokuData(dynamic_cast<CDataHeader*>(table.GetAt(row, column)));
}

// After cells of the column moved up or down: each cell from the row on carries its new row.
void GiveCellsTheirRows(const CObTable& table, int column, int fromRow) {
    // The bound is read after the move, so only rows that still exist are visited. Example: a
    // column left with 10 rows after a removal from row 2 gets SetRow on rows 2..9.
    for (int row = fromRow; row < table.GetColCount(column); ++row) {
        if (CKoumokuData* moved = CellAt(table, row, column)) {
            moved->SetRow(static_cast<WORD>(row));
        }
    }
}

} // namespace

// ---- Clipboard ----------------------------------------------------------------------------------

int CKoumokuCells::CopyKoumoku() {
    CAppState* app = GetAppState();
    // The clipboard is cleared before the selection check, so a call without a selection leaves it
    // empty and returns 0.
    app->ClearCellClipboard();
    int firstRow = -1;
    int lastRow = -1;
    int firstColumn = -1;
    int lastColumn = -1;
    if (GetSelectedKoumokuRows(firstRow, lastRow) == 0 ||
        GetSelectedKoumokuCols(firstColumn, lastColumn) == 0) {
        return 0;
    }
    CObTable& clipboard = app->GetCellClipboard();
    int copied = 0;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = firstRow; row <= lastRow; ++row) {
            std::unique_ptr<CKoumokuData> copy =
                CopyKoumokuData(row - firstRow, column - firstColumn, GetKoumokuCell(row, column));
            // The clipboard takes the copy only when SetAt succeeds; otherwise the unique_ptr
            // frees it.
            if (copy != nullptr &&
                clipboard.SetAt(row - firstRow, column - firstColumn, copy.get())) {
                copy.release();
                ++copied;
            }
        }
    }
    const CKoumokuData* corner = GetKoumokuCell(lastRow, lastColumn);
    // Whole-row selections carry kWholeRowMark on their cells. In that case the line type of each
    // selected row is also kept, in row order, for PasteKoumoku to put back.
    if (corner != nullptr && corner->IsSelected() == kWholeRowMark) {
        std::vector<WORD>& types = app->GetCellKeisenTypes();
        for (int row = firstRow; row <= lastRow; ++row) {
            types.push_back(m_objects.GetKoumoku().GetKeisenType(row));
        }
    }
    return copied;
}

// Copies the selection to the cell clipboard, then clears it inside one transaction, and returns
// the number of cells copied.
int CKoumokuCells::CutKoumoku() {
    CWaitCursor wait;
    int firstRow = -1;
    int lastRow = -1;
    int firstColumn = -1;
    int lastColumn = -1;
    if (GetSelectedKoumokuRows(firstRow, lastRow) == 0 ||
        GetSelectedKoumokuCols(firstColumn, lastColumn) == 0) {
        return 0;
    }
    const CKoumokuData* corner = GetKoumokuCell(lastRow, lastColumn);
    // Whether whole rows are selected is read before the cells are cleared below.
    const bool wholeRows = corner != nullptr && corner->IsSelected() == kWholeRowMark;
    const int copied = CopyKoumoku();
    const CEditTransaction edit(m_state.GetUndoHistory(), ChartChange::Cells);
    if (wholeRows) {
        // Whole rows also lose their line types: the old types are recorded, then each row is set
        // to 0.
        RecordKeisenTypes();
        for (int row = firstRow; row <= lastRow; ++row) {
            m_objects.GetKoumoku().SetKeisenType(row, 0);
        }
    }
    ClearSelectedKoumokuCells(RestoreSavedMode::Yes);
    // The counts are inclusive: rows 4..6 give 3 rows.
    ClearKoumokuRange(firstRow, firstColumn, lastRow - firstRow + 1, lastColumn - firstColumn + 1,
                      CellRemoval::All);
    return copied;
}

// Puts the clipboard down with its top left at the given place, marks the pasted cells as
// selected, and returns how many were placed.
int CKoumokuCells::PasteKoumoku(int firstRow, int firstColumn, RecordUndo record) {
    ClearSelectedKoumokuCells(RestoreSavedMode::No);
    const bool undo = record == RecordUndo::Yes;
    if (!undo) {
        // The cells replaced below go at once: no record may refer to them.
        m_state.GetUndoHistory().Forget();
    }
    CAppState* app = GetAppState();
    CKoumoku& table = m_objects.GetKoumoku();
    const std::vector<WORD>& types = app->GetCellKeisenTypes();
    // Stored line types mean whole rows were copied. They go onto the rows from firstRow on, and
    // the pasted cells get kWholeRowMark instead of 1.
    const bool withTypes = !types.empty();
    if (withTypes) {
        if (undo) {
            RecordKeisenTypes();
        }
        for (std::size_t i = 0; i < types.size(); ++i) {
            table.SetKeisenType(firstRow + static_cast<int>(i), types[i]);
        }
    }
    const WORD mark = withTypes ? kWholeRowMark : 1;
    const CObTable& clipboard = app->GetCellClipboard();
    const int columns = table.GetColumnCount();
    int pasted = 0;
    // As in GiveCellsTheirRows, GetColCount(j) counts the rows of column j, and GetRowCount gives
    // the columns. Cells past the table's last column or past kKoumokuRows are dropped.
    for (int j = 0; j < clipboard.GetRowCount() && firstColumn + j < columns; ++j) {
        for (int i = 0; i < clipboard.GetColCount(j) && firstRow + i < kKoumokuRows; ++i) {
            const int row = firstRow + i;
            const int column = firstColumn + j;
            std::unique_ptr<CKoumokuData> copy =
                CopyKoumokuData(row, column, CellAt(clipboard, i, j));
            if (copy == nullptr) {
                continue;
            }
            copy->SetSelected(mark);
            if (undo) {
                // With undo, SetKoumokuCell makes the replacement, and a non-null result counts as
                // pasted.
                if (SetKoumokuCell(row, column, std::move(copy)) != nullptr) {
                    ++pasted;
                }
                continue;
            }
            // Without undo, the old cell is deleted as soon as SetAt succeeds, which is why the
            // history was forgotten above.
            CObject* old = table.GetAt(row, column);
            if (!table.SetAt(row, column, copy.get())) {
                continue;
            }
            delete old;
            m_state.RedrawObject(copy.release());
            ++pasted;
        }
    }
    return pasted;
}

// ---- Rows and columns ---------------------------------------------------------------------------

int CKoumokuCells::DeleteKoumokuRows(int firstRow, int firstColumn, int rowCount, int columnCount) {
    // Bad arguments return 1, as success does, and change nothing.
    if (firstRow < 0 || firstColumn < 0 || rowCount < 1 || columnCount < 1) {
        return 1;
    }
    CKoumoku& table = m_objects.GetKoumoku();
    // The band is clipped to the existing columns. Example: first column 3 and a count of 5 with 6
    // columns gives min(8, 6) - 1 = 5.
    const int lastColumn = std::min(firstColumn + columnCount, GetKoumokuColCount()) - 1;
    // The area is redrawn before the removal and again after it, so both the old and the new
    // places of moved cells are covered.
    RedrawCells(firstRow, -1, firstColumn, lastColumn);
    std::vector<std::unique_ptr<CKoumokuData>> discard;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const int rows = table.GetColCount(column);
        // A column no longer than firstRow has nothing to remove.
        if (rows <= firstRow) {
            continue;
        }
        // Each place from firstRow to the old end is recorded. before is what stands there now,
        // and after is the cell rowCount rows lower that will stand there once the band is gone.
        for (int row = firstRow; row < rows; ++row) {
            CKoumokuData* before = GetKoumokuCell(row, column);
            CKoumokuData* after = GetKoumokuCell(row + rowCount, column);
            CKoumokuData* old = before;
            // Cells inside the removed band are recorded as they are. A cell below the band moves
            // up, so its old place gets a copy and the moving cell stays in the table.
            if (before != nullptr && row >= firstRow + rowCount) {
                old = CopyKoumokuData(row, column, before).release(); // it moves up
                if (old == nullptr) {
                    continue; // the place goes unrecorded
                }
            }
            // discard holds owning pointers, so whatever RecordCellChange puts there is freed when
            // this method returns.
            RecordCellChange(old, after, discard);
        }
        // The removal comes after the whole column is recorded, because recording reads the cells
        // at their old rows.
        table.RemoveAt(firstRow, column, rowCount);
        // Cells that moved up get their new rows. Example: removing rows 2..4 makes the cell at
        // row 5 row 2.
        GiveCellsTheirRows(table, column, firstRow);
    }
    RedrawCells(firstRow, -1, firstColumn, lastColumn);
    m_state.MarkChanged();
    return 1;
}

int CKoumokuCells::InsertKoumokuRows(int firstRow, int firstColumn, int rowCount, int columnCount) {
    if (firstRow < 0 || firstColumn < 0 || rowCount < 1 || columnCount < 1) {
        return 1;
    }
    CKoumoku& table = m_objects.GetKoumoku();
    const int lastColumn = std::min(firstColumn + columnCount, GetKoumokuColCount()) - 1;
    // Every column is checked before anything changes, so a refusal (0) leaves the table as it
    // was.
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const int rows = table.GetColCount(column);
        // Only columns with cells at or below firstRow push cells down, and such a column with
        // rowCount more rows must stay within kKoumokuRows.
        if (rows > firstRow && rows + rowCount > kKoumokuRows) {
            return 0; // a cell would be pushed past the last row
        }
    }
    RedrawCells(firstRow, -1, firstColumn, lastColumn);
    std::vector<std::unique_ptr<CKoumokuData>> discard;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const int rows = table.GetColCount(column);
        if (rows <= firstRow) {
            continue; // nothing below the inserted rows
        }
        // Runs from the new end up to firstRow. before is the current cell (null past the old
        // end), and after is the cell from rowCount rows higher, or null inside the inserted gap.
        for (int place = rows - 1 + rowCount; place >= firstRow; --place) {
            CKoumokuData* before = GetKoumokuCell(place, column);
            CKoumokuData* after =
                place - rowCount >= firstRow ? GetKoumokuCell(place - rowCount, column) : nullptr;
            // Every cell at or below the first row moves down.
            CKoumokuData* old = CopyKoumokuData(place, column, before).release();
            if (before != nullptr && old == nullptr) {
                continue; // the place goes unrecorded
            }
            RecordCellChange(old, after, discard);
        }
        // The gap opens as rowCount empty places.
        table.InsertAt(firstRow, column, nullptr, rowCount);
        // Cells after the gap get their new rows. Example: inserting 2 rows at row 3 makes the
        // cell at row 3 row 5.
        GiveCellsTheirRows(table, column, firstRow + rowCount);
    }
    RedrawCells(firstRow, -1, firstColumn, lastColumn);
    m_state.MarkChanged();
    return 1;
}

// Row deletion turned sideways: within each row of the band, every place from firstColumn to the
// last column is recorded before RemoveRows drops columnCount entries of that row.
int CKoumokuCells::DeleteKoumokuCols(int firstRow, int firstColumn, int rowCount, int columnCount) {
    if (firstRow < 0 || firstColumn < 0 || rowCount < 1 || columnCount < 1) {
        return 1;
    }
    CKoumoku& table = m_objects.GetKoumoku();
    const int lastRow = std::min(firstRow + rowCount, GetKoumokuRowCount(-1)) - 1;
    const int columns = GetKoumokuColCount();
    // Every column from firstColumn to the end is redrawn, since any of them may shift left.
    RedrawCells(firstRow, lastRow, firstColumn, columns - 1);
    std::vector<std::unique_ptr<CKoumokuData>> discard;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column < columns; ++column) {
            CKoumokuData* before = GetKoumokuCell(row, column);
            CKoumokuData* after = GetKoumokuCell(row, column + columnCount);
            CKoumokuData* old = before;
            // Cells inside the removed band are recorded as they are, and cells right of it get a
            // copy for their old place, as with rows.
            if (before != nullptr && column >= firstColumn + columnCount) {
                old = CopyKoumokuData(row, column, before).release(); // it moves left
                if (old == nullptr) {
                    continue; // the place goes unrecorded
                }
            }
            RecordCellChange(old, after, discard);
        }
        table.RemoveRows(row, firstColumn, columnCount);
        // Cells that moved left get their new columns. Example: removing columns 1..2 makes the
        // cell at column 3 column 1.
        for (int column = firstColumn; column < columns; ++column) {
            if (CKoumokuData* moved = CellAt(table, row, column)) {
                moved->SetColumn(static_cast<WORD>(column));
            }
        }
    }
    RedrawCells(firstRow, lastRow, firstColumn, columns - 1);
    m_state.MarkChanged();
    return 1;
}

int CKoumokuCells::InsertKoumokuCols(int firstRow, int firstColumn, int rowCount, int columnCount) {
    if (firstRow < 0 || firstColumn < 0 || rowCount < 1 || columnCount < 1) {
        return 1;
    }
    CKoumoku& table = m_objects.GetKoumoku();
    const int lastRow = std::min(firstRow + rowCount, GetKoumokuRowCount(-1)) - 1;
    const int columns = GetKoumokuColCount();
    if (columns <= firstColumn) {
        return 1; // nothing right of the inserted columns
    }
    RedrawCells(firstRow, lastRow, firstColumn, columns - 1);
    std::vector<std::unique_ptr<CKoumokuData>> discard;
    for (int row = firstRow; row <= lastRow; ++row) {
        // Runs from the new end back to firstColumn. after is the cell columnCount places to the
        // left, or null inside the gap.
        for (int place = columns - 1 + columnCount; place >= firstColumn; --place) {
            CKoumokuData* before = GetKoumokuCell(row, place);
            CKoumokuData* after = place - columnCount >= firstColumn
                                      ? GetKoumokuCell(row, place - columnCount)
                                      : nullptr;
            CKoumokuData* old = CopyKoumokuData(row, place, before).release();
            if (before != nullptr && old == nullptr) {
                continue; // the place goes unrecorded
            }
            RecordCellChange(old, after, discard);
        }
        // The gap opens as columnCount empty places in this row.
        table.InsertRows(row, firstColumn, nullptr, columnCount);
        // GetKoumokuColCount is read again after the insert, so cells pushed past the old end are
        // reached too.
        for (int column = firstColumn + columnCount; column < GetKoumokuColCount(); ++column) {
            if (CKoumokuData* moved = CellAt(table, row, column)) {
                moved->SetColumn(static_cast<WORD>(column));
            }
        }
    }
    RedrawCells(firstRow, lastRow, firstColumn, GetKoumokuColCount() - 1);
    m_state.MarkChanged();
    return 1;
}

} // namespace tembra
