// The item cells of a chart: the cells of the item table (one array of cells per item column)
// with their selection, their creation, copies and storage with undo records, the blocks copied,
// cut and pasted through the application's cell clipboard, the row and column edits of a band of
// the table, the rows' ruled-line types, the item attribute menu with its menu state and the find
// and replace of cell texts (KoumokuCells.cpp, KoumokuCellsEdit.cpp, KoumokuCellsAttr.cpp).
//
// Rows and item columns are zero-based; a cell's own row and column are kept equal to its place,
// since undo puts a cell back by them. Cells selected as part of whole rows carry the selected
// value 255.
//
// Its edits combine many parts of the chart's state (the undo history, the modes, the change
// marks, the item-cell hatchings) and the application's clipboard, so it works on the chart's
// state; the table itself it reads through the chart's objects.
#pragma once

#include "document/KoumokuAttrChange.h"
#include "document/TextFind.h"
#include "document/cells/KoumokuSelection.h"
#include "document/parts/DocumentChoices.h"
#include "document/state/ChartObjects.h"
#include "document/state/RecordUndo.h"
#include "model/KoumokuData.h"
#include "platform/CmdUI.h"
#include "platform/Types.h"

#include <memory>
#include <string_view>
#include <vector>

namespace tembra {

class CDocumentState;

// Which cells of a cleared block go: all of them, or all but those that keep a ruled line, whose
// place keeps a cell without text.
enum class CellRemoval {
    KeepRuled,
    All,
};

class CKoumokuCells {
public:
    explicit CKoumokuCells(CDocumentState& state);
    CKoumokuCells(const CKoumokuCells&) = delete;
    CKoumokuCells& operator=(const CKoumokuCells&) = delete;

    // The cell at (row, item column), or null outside the table. A cell whose own row or column
    // disagree with its place is given its place.
    CKoumokuData* GetKoumokuCell(int row, int column) {
        return m_objects.GetKoumokuCell(row, column);
    }
    // The selected cells (KoumokuSelection.cpp). Rows: in the first item column that holds
    // a selected cell, its first and last selected row; the result is the number of selected
    // cells in that column. Columns: on the row of the first selected cell (columns from 0,
    // rows from 0 within each), that cell's column and the last column holding a selected cell
    // on the same row; the result is the number of columns holding one there. Nothing
    // selected: -1, -1 and 0.
    int GetSelectedKoumokuRows(int& first, int& last) const {
        return SelectedKoumokuRows(m_objects.GetKoumoku(), first, last);
    }
    int GetSelectedKoumokuCols(int& first, int& last) const {
        return SelectedKoumokuCols(m_objects.GetKoumoku(), first, last);
    }
    // Whether the selected cells' corner carries the whole-row mark (KoumokuCells.cpp).
    bool WholeKoumokuRowsSelected() const;

    // A new cell at the place with the default item attributes and font, stored in the table;
    // marks the document changed. Null after message 5014 when it cannot be made; the cell
    // already there when the place is taken.
    CKoumokuData* CreateKoumokuData(int row, int column);
    // A copy of the source stamped with the row and column, not stored; null for no source and
    // after message 5015 when it cannot be made.
    std::unique_ptr<CKoumokuData> CopyKoumokuData(int row, int column, const CKoumokuData* source);
    // Stores the cell at the place, recording the change (added, or the pair old and new); a
    // null cell clears the place (ClearKoumokuRange, removing). Returns the stored cell.
    CKoumokuData* SetKoumokuCell(int row, int column, std::unique_ptr<CKoumokuData> cell);
    // The rows of an item column (its last row + 1), or for -1 the most over all columns.
    int GetKoumokuRowCount(int column = -1) const;
    // The item columns the table holds.
    int GetKoumokuColCount() const { return m_objects.GetKoumoku().GetRowCount(); }
    BOOL IsKoumokuSelected() const;
    // Deselects the selected cells (redrawn), removing those left empty with no ruled line
    // (recorded as removed). With RestoreSavedMode::Yes, in the item mode a mode saved for a
    // temporary switch is restored and the undo history emptied.
    void ClearSelectedKoumokuCells(RestoreSavedMode restore);
    // After a load: deselects the selected cells and drops the empty ones, no redraw and no
    // record (the history is emptied when a cell goes).
    void DropEmptyKoumokuCells();
    // Clears the block: each cell goes and is recorded as removed, except that (with
    // CellRemoval::KeepRuled) a cell with a ruled-line word or the third line word keeps its place
    // with an empty text. Marks the document changed. Returns 1.
    int ClearKoumokuRange(int firstRow, int firstColumn, int rowCount, int columnCount,
                          CellRemoval removal);
    // Copies the selected block to the application's cell clipboard, relative to its top-left
    // cell, with the rows' ruled-line types when whole rows are selected. Returns how many cells
    // were copied.
    int CopyKoumoku();
    // Copies, then clears the block in one undo step (whole rows: their ruled-line types become
    // 0). Returns how many cells were copied.
    int CutKoumoku();
    // Pastes the clipboard with its top-left cell at the place, selecting the pasted cells (255
    // when the clipboard carries row types, which are written too); what does not fit in the
    // table's item columns and rows 0..9998 is dropped. Each change is recorded, or else the
    // history is emptied (it no longer describes the table). Returns how many cells were pasted.
    int PasteKoumoku(int firstRow, int firstColumn, RecordUndo record);
    // Row and column edits of a band of the table: the cells after the edited ones move, each
    // place that changes recorded (a cell that moves is recorded by a copy at its old place).
    // Mark the document changed. 1, or 0 when inserted rows would push cells past row 9998
    // (nothing changes).
    int DeleteKoumokuRows(int firstRow, int firstColumn, int rowCount, int columnCount);
    int InsertKoumokuRows(int firstRow, int firstColumn, int rowCount, int columnCount);
    int DeleteKoumokuCols(int firstRow, int firstColumn, int rowCount, int columnCount);
    int InsertKoumokuCols(int firstRow, int firstColumn, int rowCount, int columnCount);
    // Removes every cell and the rows' ruled-line types, recorded.
    void DeleteAllKoumoku();
    // The item attribute menus: each value the change gives goes to the selected cells in the
    // item mode (operation draw or edit), each cell replaced by a changed copy in one undo step
    // (the flag code and the mask as KoumokuAttrChange tells). When no cell was changed the
    // format, colour, flag code, size and font become the defaults of new cells.
    void SetKoumokuAttr(const KoumokuAttrChange& change);
    // Menu state of a command of the item attribute menu, from the cell at the first selected
    // row and column (in the item mode, operation draw or edit) or else the defaults of new
    // cells.
    void UpdateKoumokuAttrUI(CCmdUI* cmdUI);
    // Runs a command of the item attribute menu that carries its value; FALSE for any other id.
    BOOL OnKoumokuAttrCommand(UINT id);
    // Find or replace (mode 2, one undo step) in the texts of all cells or the selected ones.
    // Returns how many cells matched.
    int ReplaceKoumokuText(int mode, std::string_view search, std::string_view replacement,
                           TextMatch match, FindScope scope);
    // Writes the ruled-line types of rows first..last (either order) to the rows offset further;
    // mode 3 moves them (the old rows get 0). Redraws all.
    void MoveKeisenTypes(int firstRow, int lastRow, int offset, int mode);
    // Records the rows' ruled-line types for undo before a change of them (nothing when that
    // cannot be recorded).
    void RecordKeisenTypes();
    // Where the last range of item cells began (row, item column): Shift extends from there.
    const CPoint& GetKoumokuRangeStart() const { return m_koumokuRangeStart; }
    void SetKoumokuRangeStart(const CPoint& cell) { m_koumokuRangeStart = cell; }

private:
    // A change of the cell at one place: old (out of the table, the history's when recorded)
    // replaced by now, either may be null; an old cell that cannot be recorded goes to discard,
    // to be deleted once the table no longer refers to it.
    void RecordCellChange(CKoumokuData* oldCell, CKoumokuData* newCell,
                          std::vector<std::unique_ptr<CKoumokuData>>& discard);
    // Takes the cell at the place out of the table and records it as removed.
    void RemoveCellAt(int row, int column, CKoumokuData* cell);
    // Redraws the cells of rows first..last (-1: to the end) of item columns first..last.
    void RedrawCells(int firstRow, int lastRow, int firstColumn, int lastColumn);

    CDocumentState& m_state;
    CChartObjects& m_objects;
    CPoint m_koumokuRangeStart;
};

} // namespace tembra
