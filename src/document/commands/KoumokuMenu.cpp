// The commands of 属性 > 項目 that take more than their id: "その他", the columns and their names,
// the batch, ruled lines, font and text of the selected item cells, and the advance of the text
// input to the next cell; the value commands of the menu run through their table
// (AttrCommands.h).
#include "document/commands/KoumokuMenu.h"

#include "document/AppState.h"
#include "document/ChartViewLayout.h"
#include "document/KoumokuCells.h"
#include "document/ObjectActionView.h"
#include "document/TembraDoc.h"
#include "document/cells/KoumokuAdvance.h"
#include "document/commands/DocCommandTable.h"
#include "document/menus/AttrCommands.h"
#include "document/menus/CommandIds.h"
#include "document/requests/AttrDialogRequests.h"
#include "document/requests/FontSelDlgRequest.h"
#include "document/state/EditTransaction.h"
#include "platform/Ui.h"
#include "platform/View.h"
#include "render/AreaNameSheetRequest.h"
#include "render/PageLayout.h"

#include <array>

namespace tembra {

namespace {

using Op = COperationState;

// The cell at the last selected row and column when it is selected, else null.
const CKoumokuData* CornerCell(CTembraDoc& doc) {
    // The -1 values stay only when the getters report no selection.
    int firstRow = -1;
    int lastRow = -1;
    int firstColumn = -1;
    int lastColumn = -1;
    // A zero count from either getter means there is no corner cell.
    if (doc.GetKoumokuCells().GetSelectedKoumokuRows(firstRow, lastRow) == 0 ||
        doc.GetKoumokuCells().GetSelectedKoumokuCols(firstColumn, lastColumn) == 0) {
        return nullptr;
    }
    // The cell at the last row and column is used, so a selection spanning several cells is read
    // from its bottom-right end.
    const CKoumokuData* cell = doc.GetKoumokuCells().GetKoumokuCell(lastRow, lastColumn);
    return cell != nullptr && cell->IsSelected() != 0 ? cell : nullptr;
}

// A ruled-line code the dialog answered without a choice (below 0) leaves its line as it is.
std::optional<WORD> KeisenCodeGiven(int code) {
    // For example -1 becomes nullopt and 3 becomes 3.
    return code < 0 ? std::nullopt : std::optional<WORD>(static_cast<WORD>(code));
}

void OnKoumokuOtherColor(CTembraDoc& doc) {
    // Items keep their own custom color in the application state, separate from the event one.
    COLORREF color = GetAppState()->GetKoumokuCustomColor();
    if (ChooseOtherColor(color)) {
        GetAppState()->SetKoumokuCustomColor(color);
        doc.GetKoumokuCells().SetKoumokuAttr({.color = color});
    }
}

void OnUpdateKoumokuSelected(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->Enable(doc.GetKoumokuCells().IsKoumokuSelected());
}

void OnUpdateKoumokuVertical(CTembraDoc& /*doc*/, CCmdUI* cmdUI) {
    // The vertical command is always disabled; its table entry also has no handler.
    cmdUI->Enable(FALSE);
}

void OnKoumokuAreaNames(CTembraDoc& doc) {
    // What was done before the names can no longer be undone.
    OpenEmptyStep(doc.GetState().GetUndoHistory());
    // The cell selection is cleared, restoring the saved mode, before the sheet opens.
    doc.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::Yes);
    AreaNameSheetRequest request;
    // The sheet is seeded from the chart's area names, the date row count, the item level count
    // and the item font.
    request.areaNames = doc.GetState().GetSyokiSet().GetChart().GetAreaNameSet();
    request.dateRows = doc.GetState().GetSyokiSet().GetDateRowCount();
    request.itemColumns = doc.GetState().GetKoumokuTable().GetLevelCount();
    request.koumokuFont = doc.GetState().GetSyokiSet().GetChart().GetKoumokuAttr().m_font;
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    // The settings change continues the last undo step, here the empty one opened at the start,
    // rather than starting a new one.
    const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Settings,
                                UndoStepStart::ContinueLast);
    doc.GetState().GetSyokiSet().GetChart().GetAreaNameSet() = request.areaNames;
    // Date rows from the chosen count up to kDateRowMax are set to none; a count of 2 clears rows
    // 2 onward.
    for (int i = request.dateRows; i < kDateRowMax; ++i) {
        doc.GetState().GetSyokiSet().SetDateRowKind(i, kDateRowNone);
    }
    doc.GetState().GetKoumoku()->SetLevelCount(request.itemColumns);
    doc.GetState().MarkChanged();
}

void OnKoumokuBatch(CTembraDoc& doc) {
    KoumokuAttr2DlgRequest request;
    const CFontAttr& defaults = doc.GetState().GetSyokiSet().GetChart().GetKoumokuAttr();
    // The default item attributes are used unless a selected corner cell replaces them.
    request.attr = {defaults.m_form, defaults.m_color, defaults.m_attrb, defaults.m_fontHeigh,
                    defaults.m_fontWidth};
    if (const CKoumokuData* cell = CornerCell(doc)) {
        request.attr = {cell->GetFormat(), cell->GetColor(), cell->GetFlags(),
                        cell->GetHeightCode(), cell->GetWidthCode()};
        request.fromSelection = true;
    }
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    const TextAttrValues& attr = request.attr;
    // The flags are kept optional so kWholeFlagWord is OR-ed in only when the dialog gave flags;
    // unlike the event batch, flags left unset stay nullopt.
    const std::optional<WORD> flags = DialogValue<WORD>(attr.flags);
    doc.GetKoumokuCells().SetKoumokuAttr(
        {.format = DialogValue<WORD>(attr.form),
         .color = DialogColor(attr.color),
         .flags =
             flags ? std::optional<WORD>(static_cast<WORD>(*flags | kWholeFlagWord)) : std::nullopt,
         .size = DialogValue<WORD>(attr.SizeCode()),
         .flagMask = request.flagMask});
}

void OnKoumokuKeisen(CTembraDoc& doc) {
    const CKoumokuData* cell = CornerCell(doc);
    if (cell == nullptr) {
        return;
    }
    // The row's line type comes from the item table, the two cell lines from the cell itself.
    const int rowLine = doc.GetState().GetKoumokuTable().GetKeisenType(cell->GetRow());
    const int lineA = cell->GetKeisenWord1();
    const int lineB = cell->GetKeisenWord2();
    KeisenSetDlgRequest request;
    request.rowLine = ShownKeisenCode(rowLine);
    request.lineA = ShownKeisenCode(lineA);
    request.lineB = ShownKeisenCode(lineB);
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    // The dialog shows the codes 1 and 2 exchanged; they are stored the other way round.
    const int newRow = ShownKeisenCode(request.rowLine);
    const int newA = ShownKeisenCode(request.lineA);
    const int newB = ShownKeisenCode(request.lineB);
    // When none of the three codes changed, nothing is written.
    if (newRow == rowLine && newA == lineA && newB == lineB) {
        return;
    }
    // Each code below 0 becomes nullopt, so that line is left as it is.
    doc.GetKoumokuCells().SetKoumokuAttr({.rowLineType = KeisenCodeGiven(newRow),
                                          .lineA = KeisenCodeGiven(newA),
                                          .lineB = KeisenCodeGiven(newB)});
}

void OnKoumokuFont(CTembraDoc& doc) {
    FontSelDlgRequest request;
    const CKoumokuData* cell = CornerCell(doc);
    // The cell's font is offered only when it has its own; otherwise the default item font is
    // shown with the base-font box checked.
    const bool own = cell != nullptr && cell->GetOwnFont() != 0;
    request.font = own ? cell->GetLogFont()
                       : doc.GetState().GetSyokiSet().GetChart().GetKoumokuAttr().GetLogFont();
    request.baseFontCheck = own ? 0 : 1;
    if (Ui().RunDialog(request) != IDOK) {
        return;
    }
    // A checked base-font box (1) writes ownFont 0, any other value writes 1.
    doc.GetKoumokuCells().SetKoumokuAttr(
        {.ownFont = static_cast<WORD>(request.baseFontCheck == 1 ? 0 : 1), .font = request.font});
}

void OnUpdateKoumokuTextEdit(CTembraDoc& doc, CCmdUI* cmdUI) {
    // The bar's text state is refreshed through the item cells' attribute update.
    UpdateBarTextEdit(cmdUI, [&doc](CCmdUI* ui) { doc.GetKoumokuCells().UpdateKoumokuAttrUI(ui); });
}

constexpr std::array kKoumokuMenu{
    DocCommand{
        ID_KOUMOKU_COLOR_OTHER, &OnKoumokuOtherColor,
        [](CTembraDoc& doc, CCmdUI* cmdUI) { doc.GetKoumokuCells().UpdateKoumokuAttrUI(cmdUI); }},
    DocCommand{ID_KOUMOKU_COLUMNS, &OnKoumokuAreaNames, nullptr, "AreaNameSheet"},
    DocCommand{ID_KOUMOKU_ATTR_BULK, &OnKoumokuBatch, &OnUpdateKoumokuSelected, "KoumokuAttr2Dlg"},
    DocCommand{ID_KOUMOKU_RULES, &OnKoumokuKeisen, &OnUpdateKoumokuSelected, "KeisenSetDlg"},
    DocCommand{ID_KOUMOKU_FONT, &OnKoumokuFont, &OnUpdateKoumokuSelected, "FontSelDlg"},
    DocCommand{ID_KOUMOKU_TEXT_EDIT, &OnKoumokuTextEdit, &OnUpdateKoumokuTextEdit},
    DocCommand{ID_KOUMOKU_VERTICAL, nullptr, &OnUpdateKoumokuVertical},
};

} // namespace

void OnKoumokuTextEdit(CTembraDoc& doc) {
    CAppState& app = *GetAppState();
    // When the term bar is visible, its text is applied first; a refusing bar stops the whole
    // command, including the advance below.
    if (app.IsYogoBarVisible()) {
        if (app.RefusesYogoText()) {
            return;
        }
        const std::string text = app.GetYogoText();
        if (!text.empty()) {
            doc.GetKoumokuCells().SetKoumokuAttr({.text = text});
        }
    }
    // The input moves on only in item mode during the draw operation.
    if (doc.GetState().GetOperation().GetMode() != Op::kModeKoumoku ||
        doc.GetState().GetOperation().GetOperation() != Op::kOpDraw) {
        return;
    }
    int firstRow = -1;
    int lastRow = -1;
    int firstColumn = -1;
    int lastColumn = -1;
    doc.GetKoumokuCells().GetSelectedKoumokuRows(firstRow, lastRow);
    doc.GetKoumokuCells().GetSelectedKoumokuCols(firstColumn, lastColumn);
    // The advance needs exactly one selected cell, with the same first and last row and column.
    if (firstRow < 0 || firstRow != lastRow || firstColumn < 0 || firstColumn != lastColumn) {
        return;
    }
    CView* view = doc.GetActiveView();
    // The active view must provide both the chart layout and the object actions; otherwise nothing
    // is posted.
    auto* chart = dynamic_cast<IChartViewLayout*>(view);
    auto* actions = dynamic_cast<IObjectActionView*>(view);
    const CPageLayout* layout = chart != nullptr ? chart->GetChartLayout() : nullptr;
    if (layout == nullptr || actions == nullptr) {
        return;
    }
    // The next place is sought within the layout's first and last rows, and no action is posted
    // when there is none.
    const std::optional<KoumokuPlace> next =
        NextKoumokuPlace(doc.GetState().GetKoumokuTable(), {firstRow, firstColumn},
                         layout->GetFirstRow(), layout->GetLastRow());
    if (next) {
        // The action is posted at the point of the next cell's column and row, both with offset 0.
        actions->PostObjectAction(
            CPoint(layout->ColumnToX(next->column, 0), layout->RowToY(next->row, 0)));
    }
}

std::span<const DocCommand> DocKoumokuMenu() {
    // The returned span views the static table.
    return kKoumokuMenu;
}

} // namespace tembra
