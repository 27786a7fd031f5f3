// The document's commands of the Edit menu (編集) and the simple context popup: select all,
// delete, delete all, cancel one, the chain selections, the rows and columns of the item table
// and the chart (行・列 編集), the attribute entry of the popup and the text replacement.
#include "document/commands/EditMenu.h"

#include "document/AppState.h"
#include "document/ChartEvents.h"
#include "document/ChartLayers.h"
#include "document/ChartShapes.h"
#include "document/ChartTerms.h"
#include "document/DocProcessEngine.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/YogoBarInput.h"
#include "document/commands/DocCommandTable.h"
#include "document/menus/CommandIds.h"
#include "document/parts/ChartHatches.h"
#include "document/parts/ChartProgressLines.h"
#include "document/parts/ChartResources.h"
#include "document/parts/EmbeddedItems.h"
#include "document/parts/ResourceCharts.h"
#include "document/requests/EditDialogRequests.h"
#include "document/state/ChartNotifier.h"
#include "document/state/EditTransaction.h"
#include "model/KouteiMoveCaller.h"
#include "model/ObTable.h"
#include "platform/Ui.h"

#include <array>

namespace tembra {

namespace {

using Op = COperationState;

constexpr WORD kWholeRowMark = 255;

// The block of the selected item cells; empty when no row or no column is selected.
struct CellBlock {
    // The bounds are filled by reference by the selection queries and stay -1 when nothing is
    // selected.
    int firstRow = -1;
    int lastRow = -1;
    int firstColumn = -1;
    int lastColumn = -1;
    // The counts the two queries return; Empty reads these rather than the bounds.
    int rows = 0;
    int columns = 0;

    // Callers must test this before RowCount or ColumnCount: with first = last = -1 those still
    // give -1 - (-1) + 1 = 1.
    bool Empty() const { return rows == 0 || columns == 0; }
    // Inclusive span, for example rows 3 to 5 give 3.
    int RowCount() const { return lastRow - firstRow + 1; }
    int ColumnCount() const { return lastColumn - firstColumn + 1; }
};

// Rows are asked first and columns second; each query fills its own pair of bounds and returns its
// count.
CellBlock SelectedBlock(const CTembraDoc& doc) {
    CellBlock b;
    b.rows = doc.GetKoumokuCells().GetSelectedKoumokuRows(b.firstRow, b.lastRow);
    b.columns = doc.GetKoumokuCells().GetSelectedKoumokuCols(b.firstColumn, b.lastColumn);
    return b;
}

// What an edit of rows or columns may change.
constexpr ChartChange kRowsChange =
    ChartChange::Objects | ChartChange::Cells | ChartChange::Shapes | ChartChange::Hatches;

// One edit of rows or columns, with the wait cursor.
class RowsEditStep {
public:
    // Members are built in declaration order and torn down in reverse, so the wait cursor is up
    // before the transaction opens and stays up until the transaction has closed. Each row or
    // column command that holds one records all of its changes, with the kRowsChange flags, as a
    // single step.
    explicit RowsEditStep(CChartUndo& undo) : m_edit(undo, kRowsChange) {}

private:
    CWaitCursor m_wait;
    CEditTransaction m_edit;
};

// The batch attribute command of each object mode that has one.
UINT BatchAttributeCommand(LONG mode) {
    // 0 stands for no batch command, so the popup's handler and its updater agree on which modes
    // get one.
    switch (mode) {
    case Op::kModeKoutei:
        return ID_KOUTEI_ATTR_BULK;
    case Op::kModeYogo:
        return ID_YOGO_ATTR_BULK;
    case Op::kModeEvent:
        return ID_EVENT_ATTR_BULK;
    case Op::kModeZukei:
        return ID_ZUKEI_ATTR_BULK;
    default:
        return 0;
    }
}

// The edit mark is set only when NoteCanDelete returns true and the application has a term bar. It
// is then set when the document has nothing to delete, and cleared when it has.
void OnUpdateEditDelete(CTembraDoc& doc, CCmdUI* cmdUI) {
    const BOOL can = doc.CanDelete();
    // The Delete key goes to the term bar's input while the document has nothing to delete:
    // the bar's edit mark says so.
    if (doc.GetYogoBarInput().NoteCanDelete(can) && GetAppState()->GetYogoBar() != nullptr) {
        GetAppState()->SetEditModify(can == FALSE);
    }
    cmdUI->Enable(can);
}

void OnUpdateEditDeleteAll(CTembraDoc& doc, CCmdUI* cmdUI) {
    // Any one kind of content is enough to offer the command: objects, selections, embedded items,
    // progress lines, item columns or shapes.
    const bool anything = doc.GetState().GetObjCount() > 0 || doc.GetState().GetSelCount() > 0 ||
                          doc.GetEmbeddedItems().CountCntrItems() > 0 ||
                          doc.GetProgressLines().GetShincyokuCount() > 0 ||
                          doc.GetKoumokuCells().GetKoumokuColCount() > 0 ||
                          doc.GetState().GetZukeiCount() > 0;
    cmdUI->Enable(anything ? TRUE : FALSE);
}

void OnEditDeleteAll(CTembraDoc& doc) {
    // The first question ends the command on any answer but yes.
    if (AfxMessageBox(5082, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    // Starts as yes, so with no data on unshown layers the whole chart goes. With such data, yes
    // deletes everything, no deletes only what the shown layers hold, and cancel stops.
    int answer = IDYES;
    if (doc.GetChartLayers().HasDataOnUnshownLayers()) {
        answer = AfxMessageBox(5121, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
        if (answer == IDCANCEL) {
            return;
        }
    }
    const bool shownOnly = answer == IDNO;
    const CWaitCursor wait;
    // Opened before the first removal so that the selection, objects, cells, shapes, progress
    // lines and fills all fall in one undo step.
    const CEditTransaction edit(doc.GetState().GetUndoHistory(), kRowsChange);
    if (doc.GetState().GetSelCount() > 0) {
        // The selection is dropped before the objects it refers to are deleted.
        doc.GetState().UnselectAll(TRUE);
    }
    if (shownOnly) {
        doc.GetChartLayers().DeleteShownLayerObjects();
    } else {
        doc.DeleteAllObjects();
    }
    // The item cells go in full whichever answer was given.
    doc.GetKoumokuCells().DeleteAllKoumoku();
    if (shownOnly) {
        doc.GetShapes().RemoveShownZukei();
    } else {
        doc.GetShapes().RemoveAllZukei();
    }
    doc.GetProgressLines().DeleteAllShincyoku();
    // The fills go with the rest, recorded, so that one undo gives the whole chart back.
    OwnedObList<CKtkmHatch>& hatches = doc.GetState().GetChartObjects().GetHatchList();
    // Each removal takes the head of the list until it is empty, and goes through the hatch part
    // rather than the list.
    while (!hatches.IsEmpty()) {
        doc.GetHatches().RemoveHatchAt(hatches.GetHeadPosition());
    }
    // One whole-chart notice after all removals, then the document is marked changed.
    doc.GetState().GetNotifier().Tell(ChartChange::Whole);
    doc.GetState().MarkChanged();
}

// A selection is cancelled before the current embedded item is released; the updater enables the
// command on the same two conditions.
void OnCancelOne(CTembraDoc& doc) {
    if (doc.GetState().GetSelCount() > 0) {
        doc.GetState().CancelLastSel();
    } else if (doc.GetEmbeddedItems().GetCurrentCntrItem() != nullptr) {
        doc.GetEmbeddedItems().SetCurrentCntrItem(nullptr, CurrentItemChange::Replace);
    }
}

void OnUpdateCancelOne(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->Enable(doc.GetState().GetSelCount() > 0 ||
                          doc.GetEmbeddedItems().GetCurrentCntrItem() != nullptr
                      ? TRUE
                      : FALSE);
}

void OnSelectLaterChain(CTembraDoc& doc) {
    // The four chain commands differ only in the two flags given to SelectLinkedKoutei: the first
    // is 1 for the later chains, the second is 1 for the adjacent ones.
    SelectLinkedKoutei(doc, 1, 0);
}

void OnSelectEarlierChain(CTembraDoc& doc) {
    SelectLinkedKoutei(doc, 0, 0);
}

void OnSelectLaterChainAdjacent(CTembraDoc& doc) {
    SelectLinkedKoutei(doc, 1, 1);
}

void OnSelectEarlierChainAdjacent(CTembraDoc& doc) {
    SelectLinkedKoutei(doc, 0, 1);
}

void OnUpdateSelectChain(CTembraDoc& doc, CCmdUI* cmdUI) {
    // Chains are offered only in process mode and only with something selected.
    cmdUI->Enable(doc.GetState().GetSelCount() > 0 &&
                          doc.GetState().GetOperation().GetMode() == Op::kModeKoutei
                      ? TRUE
                      : FALSE);
}

void OnAttributePopup(CTembraDoc& doc) {
    if (const UINT command = BatchAttributeCommand(doc.GetState().GetOperation().GetMode());
        command != 0) {
        // The batch command is posted, not called, so it reaches its handler through the usual
        // command routing, as a menu choice would.
        Ui().PostCommand(command);
    }
}

void OnUpdateAttributePopup(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->Enable(BatchAttributeCommand(doc.GetState().GetOperation().GetMode()) != 0 ? TRUE
                                                                                      : FALSE);
}

// The dialog learns whether a selection exists only in item, term and event modes; in other modes
// selectionAvailable keeps the request's own default.
void OnReplaceText(CTembraDoc& doc) {
    const LONG mode = doc.GetState().GetOperation().GetMode();
    FindReplaceDlgRequest request;
    if (mode == Op::kModeKoumoku) {
        request.selectionAvailable = doc.GetKoumokuCells().IsKoumokuSelected() != FALSE;
    } else if (mode == Op::kModeYogo || mode == Op::kModeEvent) {
        request.selectionAvailable = doc.GetState().GetSelCount() > 0;
    }
    request.operation = doc.GetState().GetOperation().GetOperation();
    request.mode = mode;
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    // The dialog's two choices become the match and scope that every replacer takes.
    const TextMatch match = request.wholeMatch ? TextMatch::Whole : TextMatch::Part;
    const FindScope scope = request.selectionOnly ? FindScope::SelectedOnly : FindScope::All;
    const int action = request.action;
    // Term and event modes go to their own parts. Every other mode, process mode included (which
    // the updater enables), replaces in the item cells.
    if (mode == Op::kModeYogo) {
        doc.GetTerms().FindReplaceYogo(action, request.search, request.replacement, match, scope);
    } else if (mode == Op::kModeEvent) {
        doc.GetEvents().ReplaceEventText(action, request.search, request.replacement, match, scope);
    } else {
        doc.GetKoumokuCells().ReplaceKoumokuText(action, request.search, request.replacement, match,
                                                 scope);
    }
}

void OnUpdateReplaceText(CTembraDoc& doc, CCmdUI* cmdUI) {
    const LONG mode = doc.GetState().GetOperation().GetMode();
    cmdUI->Enable(mode == Op::kModeKoutei || mode == Op::kModeKoumoku || mode == Op::kModeYogo ||
                          mode == Op::kModeEvent
                      ? TRUE
                      : FALSE);
}

void OnUpdateRowEdit(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->Enable(doc.GetKoumokuCells().IsKoumokuSelected());
}

void OnUpdateColumnEdit(CTembraDoc& doc, CCmdUI* cmdUI) {
    // Either a selected date range of the chart or selected item cells enables the column
    // commands.
    cmdUI->Enable(doc.HasColumnRange() || doc.GetKoumokuCells().IsKoumokuSelected() ? TRUE : FALSE);
}

void OnRowDelete(CTembraDoc& doc) {
    LineDeleteDlgRequest request;
    // The dialog comes before the selection is read; a cancelled dialog changes nothing and
    // records no step.
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    const CellBlock b = SelectedBlock(doc);
    if (b.Empty()) {
        return;
    }
    // The blank method clears the contents and keeps the rows; any other method removes them.
    const BandRemoval removal = request.method == LineDeleteDlgRequest::kBlank
                                    ? BandRemoval::ClearOnly
                                    : BandRemoval::Delete;
    const bool blank = removal == BandRemoval::ClearOnly;
    const RowsEditStep step(doc.GetState().GetUndoHistory());
    // Only when whole rows are selected do the chart's rows change with the cells: their objects
    // are cleared, or the rows are removed along with their ruled-line types. Shapes and fills
    // then follow with the same removal.
    if (doc.GetKoumokuCells().WholeKoumokuRowsSelected()) {
        if (blank) {
            doc.DeleteRowObjects(b.firstRow, b.lastRow);
        } else {
            doc.DeleteRows(b.firstRow, b.lastRow);
            // The ruled lines of the rows go with them; undo gives the whole array back.
            doc.GetKoumokuCells().RecordKeisenTypes();
            doc.GetState().GetKoumoku()->RemoveKeisenTypes(b.firstRow, b.lastRow);
        }
        doc.GetShapes().DeleteZukeiRows(removal, b.firstRow, b.lastRow);
        doc.GetHatches().RowHatchesDeleted(removal, b.firstRow, b.lastRow);
    }
    // The selection is cleared before the cells it covers are cleared or removed.
    doc.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::Yes);
    if (blank) {
        // The block is given as a corner and a size: rows 2 to 4 and columns 1 to 2 become row 2,
        // column 1, 3 rows, 2 columns.
        doc.GetKoumokuCells().ClearKoumokuRange(b.firstRow, b.firstColumn, b.RowCount(),
                                                b.ColumnCount(), CellRemoval::KeepRuled);
    } else {
        doc.GetKoumokuCells().DeleteKoumokuRows(b.firstRow, b.firstColumn, b.RowCount(),
                                                b.ColumnCount());
    }
    // Fills on the block's cells follow the same removal as the cells.
    doc.GetHatches().HatchRowsDeleted(removal, b.firstRow, b.lastRow, b.firstColumn, b.lastColumn);
    if (!blank) {
        // The rows below moved up: everything drawn on them.
        doc.GetState().GetNotifier().Tell(ChartChange::Whole);
    }
}

void OnRowInsert(CTembraDoc& doc) {
    const CellBlock b = SelectedBlock(doc);
    if (b.Empty()) {
        return;
    }
    // Inserted rows must leave the item table within its limit of rows.
    if (b.RowCount() + doc.GetKoumokuCells().GetKoumokuRowCount(-1) >= CObTable::kDefaultLimit) {
        AfxMessageBox(5036, MB_OK);
        return;
    }
    const RowsEditStep step(doc.GetState().GetUndoHistory());
    if (doc.GetKoumokuCells().WholeKoumokuRowsSelected()) {
        // With whole rows selected, the chart's rows, ruled-line types, shapes and fills are
        // shifted too; the types are recorded before InsertRowRange for undo.
        doc.InsertRows(b.firstRow, b.lastRow);
        doc.GetKoumokuCells().RecordKeisenTypes();
        doc.GetState().GetKoumoku()->InsertRowRange(b.firstRow, b.lastRow);
        doc.GetShapes().InsertZukeiRows(b.firstRow, b.lastRow);
        doc.GetHatches().RowHatchesInserted(b.firstRow, b.lastRow);
    }
    doc.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::Yes);
    doc.GetKoumokuCells().InsertKoumokuRows(b.firstRow, b.firstColumn, b.RowCount(),
                                            b.ColumnCount());
    // Fills on the inserted cells follow after the cells have moved.
    doc.GetHatches().HatchRowsInserted(b.firstRow, b.lastRow, b.firstColumn, b.lastColumn);
    // The rows below moved down: everything drawn on them.
    doc.GetState().GetNotifier().Tell(ChartChange::Whole);
}

void OnColumnDelete(CTembraDoc& doc) {
    ColumnDeleteDlgRequest request;
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    const BandRemoval removal = request.method == ColumnDeleteDlgRequest::kBlank
                                    ? BandRemoval::ClearOnly
                                    : BandRemoval::Delete;
    const bool blank = removal == BandRemoval::ClearOnly;
    const RowsEditStep step(doc.GetState().GetUndoHistory());
    // A selected date range takes precedence over selected cells and returns early, so the item
    // table is left untouched.
    if (doc.HasColumnRange()) {
        // Both dates are read before RedrawColumnRange is called with Clear.
        const CTime start = (*doc.GetSelectedDateRange()).GetStartDate();
        const CTime end = (*doc.GetSelectedDateRange()).GetEndDate();
        doc.RedrawColumnRange(ColumnRangeAfter::Clear);
        if (blank) {
            doc.DeleteColumnObjects(start, end);
        } else {
            doc.DeleteColumns(start, end, KouteiMoveCaller::Columns);
        }
        // Relations are propagated after the columns change and before shapes and fills follow the
        // same dates.
        PropagateKankei(doc);
        doc.GetShapes().DeleteZukeiColumns(removal, start, end);
        doc.GetHatches().DateHatchesDeleted(removal, start, end);
        return;
    }
    const CellBlock b = SelectedBlock(doc);
    if (b.Empty()) {
        return;
    }
    // Column removal in the item table works on the selected block only, like the row commands.
    doc.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::Yes);
    if (blank) {
        doc.GetKoumokuCells().ClearKoumokuRange(b.firstRow, b.firstColumn, b.RowCount(),
                                                b.ColumnCount(), CellRemoval::KeepRuled);
    } else {
        doc.GetKoumokuCells().DeleteKoumokuCols(b.firstRow, b.firstColumn, b.RowCount(),
                                                b.ColumnCount());
    }
    doc.GetHatches().HatchColsDeleted(removal, b.firstRow, b.lastRow, b.firstColumn, b.lastColumn);
}

void OnColumnInsert(CTembraDoc& doc) {
    // The step opens before either path is chosen, so both the date-range path and the cell path
    // record into it.
    const RowsEditStep step(doc.GetState().GetUndoHistory());
    if (doc.HasColumnRange()) {
        const CTime start = (*doc.GetSelectedDateRange()).GetStartDate();
        const CTime end = (*doc.GetSelectedDateRange()).GetEndDate();
        doc.RedrawColumnRange(ColumnRangeAfter::Clear);
        doc.InsertColumns(start, end, KouteiMoveCaller::Columns);
        PropagateKankei(doc);
        doc.GetShapes().InsertZukeiColumns(start, end);
        doc.GetHatches().DateHatchesInserted(start, end);
        return;
    }
    const CellBlock b = SelectedBlock(doc);
    if (b.Empty()) {
        return;
    }
    doc.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::Yes);
    doc.GetKoumokuCells().InsertKoumokuCols(b.firstRow, b.firstColumn, b.RowCount(),
                                            b.ColumnCount());
    doc.GetHatches().HatchColsInserted(b.firstRow, b.lastRow, b.firstColumn, b.lastColumn);
}

// Each entry pairs an id with its handler and its updater. The three whose handlers run a dialog
// also carry a name matching that dialog's request.
constexpr std::array kEditMenu{
    DocCommand{ID_EDIT_DELETE, &OnEditDelete, &OnUpdateEditDelete},
    DocCommand{ID_EDIT_DELETE_ALL, &OnEditDeleteAll, &OnUpdateEditDeleteAll},
    DocCommand{ID_CANCEL_ONE, &OnCancelOne, &OnUpdateCancelOne},
    DocCommand{ID_SELECT_LATER_CHAIN, &OnSelectLaterChain, &OnUpdateSelectChain},
    DocCommand{ID_SELECT_EARLIER_CHAIN, &OnSelectEarlierChain, &OnUpdateSelectChain},
    DocCommand{ID_SELECT_LATER_CHAIN_ADJACENT, &OnSelectLaterChainAdjacent, &OnUpdateSelectChain},
    DocCommand{ID_SELECT_EARLIER_CHAIN_ADJACENT, &OnSelectEarlierChainAdjacent,
               &OnUpdateSelectChain},
    DocCommand{ID_ROW_DELETE, &OnRowDelete, &OnUpdateRowEdit, "LineDeleteDlg"},
    DocCommand{ID_ROW_INSERT, &OnRowInsert, &OnUpdateRowEdit},
    DocCommand{ID_COLUMN_DELETE, &OnColumnDelete, &OnUpdateColumnEdit, "ColumnDeleteDlg"},
    DocCommand{ID_COLUMN_INSERT, &OnColumnInsert, &OnUpdateColumnEdit},
    DocCommand{ID_ATTRIBUTE_POPUP, &OnAttributePopup, &OnUpdateAttributePopup},
    DocCommand{ID_REPLACE_TEXT, &OnReplaceText, &OnUpdateReplaceText, "FindReplaceDlg"},
};

} // namespace

// The command toggles: with nothing selected it selects everything, otherwise it unselects all. It
// does nothing when there is neither a selection nor an object nor a shape.
void OnEditSelectAll(CTembraDoc& doc) {
    if (doc.GetState().GetSelCount() == 0 && doc.GetState().GetObjCount() == 0 &&
        doc.GetState().GetZukeiCount() == 0) {
        return;
    }
    // Selecting marks the objects without redrawing them: the notice repaints the chart, once,
    // with whatever the unselecting redrew.
    doc.GetState().GetNotifier().Tell(ChartChange::Selection | ChartChange::Whole, [&doc] {
        if (doc.GetState().GetSelCount() == 0) {
            doc.SelectAll(-1);
            // Shapes are selected along with the objects only in shape mode.
            if (doc.GetState().GetOperation().GetMode() == COperationState::kModeZukei) {
                doc.GetShapes().SelectAllZukei();
            }
            // What was done before the selection can no longer be undone.
            OpenEmptyStep(doc.GetState().GetUndoHistory());
        } else {
            doc.GetState().UnselectAll(TRUE);
        }
    });
}

void OnUpdateEditSelectAll(CTembraDoc& doc, CCmdUI* cmdUI) {
    const LONG mode = doc.GetState().GetOperation().GetMode();
    // Select all is offered in five modes, and only when there is something to select or unselect.
    const bool modeTakes =
        mode == COperationState::kModeKoutei || mode == COperationState::kModeYogo ||
        mode == COperationState::kModeShigen || mode == COperationState::kModeEvent ||
        mode == COperationState::kModeZukei;
    const bool anything = doc.GetState().GetObjCount() > 0 || doc.GetState().GetZukeiCount() > 0 ||
                          doc.GetState().GetSelCount() > 0;
    cmdUI->Enable(modeTakes && anything ? TRUE : FALSE);
}

void OnEditDelete(CTembraDoc& doc) {
    const LONG mode = doc.GetState().GetOperation().GetMode();
    // The delete is refused while an edit is in progress; the state that counts as idle is 4 in
    // chart mode and 0 in every other mode.
    const WORD idle = mode == Op::kModeChart ? 4 : 0;
    if (doc.GetState().GetOperation().GetState() != idle) {
        return; // an edit is in progress
    }
    const CWaitCursor wait;
    // One transaction spans whichever branch runs below, including the nested row and column
    // commands with their own steps.
    const CEditTransaction edit(doc.GetState().GetUndoHistory(), kRowsChange);
    // Selected item cells come first, then a selected date range, and only then the objects of the
    // current mode. The first two branches run the same dialogs as the row and column delete
    // commands.
    if (doc.GetKoumokuCells().IsKoumokuSelected()) {
        OnRowDelete(doc);
    } else if (doc.HasColumnRange()) {
        OnColumnDelete(doc);
    } else {
        switch (mode) {
        case Op::kModeKoutei:
            doc.DeleteSelection();
            PropagateKankei(doc);
            break;
        case Op::kModeYogo:
            doc.GetTerms().RemoveSelYogo();
            break;
        case Op::kModeShincyoku:
            // In progress-line mode every progress line is deleted, selected or not.
            doc.GetProgressLines().DeleteAllShincyoku();
            break;
        case Op::kModeZukei:
            doc.GetShapes().DeleteSelectedZukei();
            break;
        case Op::kModeEvent:
            doc.DeleteSelection();
            break;
        case Op::kModeShigen:
            doc.GetResources().ClearSelShigen();
            break;
        case Op::kModeChart:
            doc.GetResourceCharts().DeleteSelectedCharts();
            break;
        default:
            break; // no embedded object is ever current here
        }
    }
}

// This table is the first group FindDocCommand searches.
std::span<const DocCommand> DocEditMenu() {
    return kEditMenu;
}

} // namespace tembra
