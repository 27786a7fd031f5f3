// The document's commands of the mode menu (ﾓｰﾄﾞ) and the copy and move commands of the Edit
// menu.
#include "document/AppState.h"
#include "document/KoumokuCells.h"
#include "document/ObjectActionView.h"
#include "document/TembraDoc.h"
#include "document/commands/DocCommandTable.h"
#include "document/menus/CommandIds.h"
#include "model/UndoStep.h"

#include <array>

namespace tembra {

namespace {

using Op = COperationState;

// The modes whose objects copy and move take.
bool CopiesInMode(LONG mode) {
    // Only these six modes allow copy and move; the progress, object and chart modes leave both
    // items disabled.
    return mode == Op::kModeKoutei || mode == Op::kModeKoumoku || mode == Op::kModeYogo ||
           mode == Op::kModeEvent || mode == Op::kModeZukei || mode == Op::kModeShigen;
}

// ---- The mode keys ------------------------------------------------------------------------------
// The mode keys: the mode (the term and event keys also focus the term bar's input; the shape key
// leaves an unchanged mode's operation and sub-state alone), then every selection is dropped and
// the undo history emptied.

// What every mode key ends with: an undo never reaches across a change of mode.
void EndModeCommand(CTembraDoc& doc) {
    // The selections are dropped and the saved mode restored first. Then an empty step is opened,
    // so the first undo after the key finds nothing from the earlier mode.
    doc.ClearAllSelections(RestoreSavedMode::Yes);
    OpenEmptyStep(doc.GetState().GetUndoHistory());
}

void OnModeKoutei(CTembraDoc& doc) {
    // The process key sets the mode even when it is already on, unlike the term, event, shape,
    // resource and chart keys.
    doc.GetState().GetOperation().SetMode(Op::kModeKoutei);
    EndModeCommand(doc);
}

void OnModeYogo(CTembraDoc& doc) {
    // Chosen again in the term mode, the key changes neither the operation nor the focus; it only
    // clears the selections and the undo history.
    if (doc.GetState().GetOperation().GetMode() != Op::kModeYogo) {
        doc.GetState().GetOperation().SetTermMode();
        GetAppState()->FocusYogoCombo(1);
    }
    EndModeCommand(doc);
}

void OnModeEvent(CTembraDoc& doc) {
    if (doc.GetState().GetOperation().GetMode() != Op::kModeEvent) {
        doc.GetState().GetOperation().SetEventMode();
        GetAppState()->FocusYogoCombo(1);
    }
    EndModeCommand(doc);
}

void OnModeShincyoku(CTembraDoc& doc) {
    // The progress mode is set each time, even when it is already the current mode.
    doc.GetState().GetOperation().SetProgressMode();
    EndModeCommand(doc);
}

void OnModeZukei(CTembraDoc& doc) {
    // Chosen again, the shape mode keeps a deformation or drawing in progress.
    if (doc.GetState().GetOperation().GetMode() != Op::kModeZukei) {
        doc.GetState().GetOperation().SetZukeiMode();
    }
    EndModeCommand(doc);
}

void OnModeObject(CTembraDoc& doc) {
    // The object mode always comes with the edit operation, which OnUpdateDrawOperation keeps
    // unavailable in this mode.
    doc.GetState().GetOperation().SetObjectMode();
    doc.GetState().GetOperation().SetEditOperation();
    EndModeCommand(doc);
}

void OnModeShigen(CTembraDoc& doc) {
    if (doc.GetState().GetOperation().GetMode() != Op::kModeShigen) {
        // Chosen again, the resource mode keeps its current sub-state.
        doc.GetState().GetOperation().SetShigenMode();
    }
    EndModeCommand(doc);
}

void OnModeChart(CTembraDoc& doc) {
    // The edit operation is set only on a switch, so choosing the chart mode again keeps whatever
    // operation was in progress.
    if (doc.GetState().GetOperation().GetMode() != Op::kModeChart) {
        doc.GetState().GetOperation().SetChartMode();
        doc.GetState().GetOperation().SetEditOperation();
    }
    EndModeCommand(doc);
}

void OnUpdateModeKoutei(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->SetCheck(doc.GetState().GetOperation().GetMode() == Op::kModeKoutei ? 1 : 0);
}

void OnUpdateModeYogo(CTembraDoc& doc, CCmdUI* cmdUI) {
    // The term item is also checked while processes are being drawn together with their terms.
    const bool withProcess = doc.GetState().GetOperation().GetMode() == Op::kModeKoutei &&
                             doc.GetState().GetOperation().GetOperation() == Op::kOpDraw &&
                             doc.GetState().GetOperation().GetWithYogo() != 0;
    cmdUI->SetCheck(doc.GetState().GetOperation().GetMode() == Op::kModeYogo || withProcess ? 1
                                                                                            : 0);
}

void OnUpdateModeEvent(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->SetCheck(doc.GetState().GetOperation().GetMode() == Op::kModeEvent ? 1 : 0);
}

void OnUpdateModeShincyoku(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->SetCheck(doc.GetState().GetOperation().GetMode() == Op::kModeShincyoku ? 1 : 0);
}

void OnUpdateModeZukei(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->SetCheck(doc.GetState().GetOperation().GetMode() == Op::kModeZukei ? 1 : 0);
}

void OnUpdateModeObject(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->SetCheck(doc.GetState().GetOperation().GetMode() == Op::kModeObject ? 1 : 0);
}

void OnUpdateModeShigen(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->SetCheck(doc.GetState().GetOperation().GetMode() == Op::kModeShigen ? 1 : 0);
}

void OnUpdateModeChart(CTembraDoc& doc, CCmdUI* cmdUI) {
    // The chart mode cannot be chosen while the document has no resource names.
    cmdUI->Enable(doc.GetState().GetShigenNames().empty() ? FALSE : TRUE);
    cmdUI->SetCheck(doc.GetState().GetOperation().GetMode() == Op::kModeChart ? 1 : 0);
}

// Unlike the mode keys, a change of operation drops the selections but opens no empty undo step,
// so earlier edits can still be undone.
void OnDrawOperation(CTembraDoc& doc) {
    doc.GetState().GetOperation().SetDrawOperation();
    doc.ClearAllSelections(RestoreSavedMode::Yes);
}

void OnEditOperation(CTembraDoc& doc) {
    doc.GetState().GetOperation().SetEditOperation();
    doc.ClearAllSelections(RestoreSavedMode::Yes);
}

void OnUpdateDrawOperation(CTembraDoc& doc, CCmdUI* cmdUI) {
    const LONG mode = doc.GetState().GetOperation().GetMode();
    // The draw operation is unavailable in the object and chart modes; the edit operation is
    // always available.
    cmdUI->Enable(mode != Op::kModeObject && mode != Op::kModeChart ? TRUE : FALSE);
    cmdUI->SetCheck(doc.GetState().GetOperation().GetOperation() == Op::kOpDraw ? 1 : 0);
}

void OnUpdateEditOperation(CTembraDoc& doc, CCmdUI* cmdUI) {
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(doc.GetState().GetOperation().GetOperation() == Op::kOpEdit ? 1 : 0);
}

void BeginCopyOrMove(CTembraDoc& doc, bool copy) {
    // Selected item cells take a separate path: the item copy or move runs as a temporary mode,
    // and the plain operation below is not set.
    if (doc.GetKoumokuCells().IsKoumokuSelected()) {
        // Cells are copied and moved in the item mode for a while; the mode and operation to go
        // back to are saved, replacing those of an earlier switch.
        doc.GetState().GetOperation().RestoreMode();
        doc.GetState().GetOperation().SaveMode();
        doc.GetState().GetOperation().SaveOperation();
        if (copy) {
            doc.GetState().GetOperation().BeginItemCopy();
        } else {
            doc.GetState().GetOperation().BeginItemMove();
        }
        // The view is told to start the action; with no active view, only the operation state
        // changes.
        if (IObjectActionView* view = GetActiveObjectActionView()) {
            view->PostObjectAction(std::nullopt);
        }
        return;
    }
    if (doc.GetState().GetOperation().GetMode() == Op::kModeKoutei) {
        // In process mode the selection is filtered before it is counted, so the count below is
        // taken after the filter.
        doc.FilterSelectedKoutei(0);
    }
    // With objects selected, copy becomes kOpCopy and works on them; with none, it becomes
    // kOpCopyPick, and the same holds for move.
    const bool any = doc.GetState().GetSelCount() > 0;
    if (copy) {
        doc.GetState().GetOperation().SetOperation(any ? Op::kOpCopy : Op::kOpCopyPick);
    } else {
        doc.GetState().GetOperation().SetOperation(any ? Op::kOpMove : Op::kOpMovePick);
    }
}

void OnEditCopy(CTembraDoc& doc) {
    BeginCopyOrMove(doc, true);
}

void OnEditMove(CTembraDoc& doc) {
    BeginCopyOrMove(doc, false);
}

void OnUpdateEditCopy(CTembraDoc& doc, CCmdUI* cmdUI) {
    const LONG op = doc.GetState().GetOperation().GetOperation();
    // Both copy and move are disabled while a column range exists, whatever the mode.
    cmdUI->Enable(!doc.HasColumnRange() && CopiesInMode(doc.GetState().GetOperation().GetMode())
                      ? TRUE
                      : FALSE);
    // The item stays checked through each of the three copy operations.
    cmdUI->SetCheck(op == Op::kOpCopy || op == Op::kOpCopyFree || op == Op::kOpCopyPick ? 1 : 0);
}

void OnUpdateEditMove(CTembraDoc& doc, CCmdUI* cmdUI) {
    const LONG op = doc.GetState().GetOperation().GetOperation();
    cmdUI->Enable(!doc.HasColumnRange() && CopiesInMode(doc.GetState().GetOperation().GetMode())
                      ? TRUE
                      : FALSE);
    // Move has a fourth operation, kOpMoveBend, which also keeps its item checked.
    cmdUI->SetCheck(op == Op::kOpMove || op == Op::kOpMoveFree || op == Op::kOpMovePick ||
                            op == Op::kOpMoveBend
                        ? 1
                        : 0);
}

// Both items this handler serves have no command handler and are always disabled.
void OnUpdateCntrItemFlag(CTembraDoc& /*doc*/, CCmdUI* cmdUI) {
    cmdUI->Enable(FALSE);
}

// Mode keys, operation keys and the copy and move items share one table; the last two entries
// exist only to keep their items disabled.
constexpr std::array kModeMenu{
    DocCommand{ID_MODE_DRAW, &OnDrawOperation, &OnUpdateDrawOperation},
    DocCommand{ID_MODE_EDIT, &OnEditOperation, &OnUpdateEditOperation},
    DocCommand{ID_MODE_KOUTEI, &OnModeKoutei, &OnUpdateModeKoutei},
    DocCommand{ID_MODE_YOGO, &OnModeYogo, &OnUpdateModeYogo},
    DocCommand{ID_MODE_EVENT, &OnModeEvent, &OnUpdateModeEvent},
    DocCommand{ID_MODE_SHINCYOKU, &OnModeShincyoku, &OnUpdateModeShincyoku},
    DocCommand{ID_MODE_ZUKEI, &OnModeZukei, &OnUpdateModeZukei},
    DocCommand{ID_MODE_OBJECT, &OnModeObject, &OnUpdateModeObject},
    DocCommand{ID_MODE_SHIGEN, &OnModeShigen, &OnUpdateModeShigen},
    DocCommand{ID_MODE_CHART, &OnModeChart, &OnUpdateModeChart},
    DocCommand{ID_MODE_COPY, &OnEditCopy, &OnUpdateEditCopy},
    DocCommand{ID_MODE_MOVE, &OnEditMove, &OnUpdateEditMove},
    DocCommand{ID_OBJECT_WHITE_BACK, nullptr, &OnUpdateCntrItemFlag}, // 背景白抜き
    DocCommand{ID_OBJECT_FRAME, nullptr, &OnUpdateCntrItemFlag},      // 枠表示
};

} // namespace

// The span views the static table, so it never dangles.
std::span<const DocCommand> DocModeMenu() {
    return kModeMenu;
}

} // namespace tembra
