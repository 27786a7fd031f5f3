/*
 * Handles the left-button pick of terms. Begin either posts the hyperlink command for a Ctrl
 * double click when something is selected, or starts this gesture on the press. ReleasedOrDragged
 * then tries, in order: a drag of the one selected term, handed to CYogoCarryGesture; a click on
 * the selection, which may drop it; and a click that picks a new term. If none of these hits, it
 * starts a band, whose pick PickBand makes. A picked term's text goes to the application state.
 */
#include "view/core/YogoPickGesture.h"

#include "document/AppState.h"
#include "document/menus/CommandIds.h"
#include "document/state/DocumentState.h"
#include "model/ConfigOperation.h"
#include "model/Koutei.h"
#include "model/UndoStep.h"
#include "model/Yogo.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "render/KouteiLabels.h"
#include "view/core/ClickSelection.h"
#include "view/core/TembraView.h"
#include "view/core/YogoCarryGesture.h"

namespace tembra {

namespace {

using Op = COperationState;

// Where a dragged term is held: its place on the process for the terms on the line, the end of
// its lead line on the process for those with one, else the place of its text.
CPoint DragPoint(const CKoutei& process, const CPageLayout& layout, int index) {
    const CYogo& term = *process.GetYogo(index);
    int x = 0;
    int y = 0;
    const WORD form = term.GetAttr().m_form;
    // The offsets are kept from the middle of the part the term hangs on.
    GetYogoMidpoint(process, layout, term.GetDateKind(), x, y);
    // Forms numbered up to kYogoPlaceEnd are held at that midpoint; higher forms pass x and y to
    // GetYogoAnchor (free place) or GetYogoLeaderEnd (the rest), which give the point returned.
    if (form <= kYogoPlaceEnd) {
        return CPoint(x, y);
    }
    if (form == kYogoPlaceFree) {
        GetYogoAnchor(process, layout, index, x, y);
    } else {
        GetYogoLeaderEnd(process, layout, index, x, y);
    }
    return CPoint(x, y);
}

} // namespace

BOOL CYogoPickGesture::Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse) {
    // The link command is posted rather than run here, and only when the selection is not empty;
    // otherwise the press starts an ordinary pick.
    if (mouse.GetCode() == CMouseEvent::kDoubleClick && mouse.IsCtrl() &&
        view.GetChartState()->GetSelCount() > 0) {
        Ui().PostCommand(ID_YOGO_LINK_OPEN);
        return TRUE;
    }
    return view.StartOnPress<CYogoPickGesture>(dc);
}

CYogoPickGesture::CYogoPickGesture(CTembraView& view)
    : CPickGesture(view, static_cast<WORD>(CYogoGesture::Step::Band)) {}

BOOL CYogoPickGesture::ReleasedOrDragged(CDC* dc, CMouseEvent& mouse) {
    CDocumentState& doc = *m_view.GetChartState();
    CConfigOperation& config = doc.GetOperation();
    const MouseCode code = mouse.GetCode();
    // Picks are made at the press point, not where the pointer is now, so a drag acts on what was
    // under the button; resetting the last point to the start means the press copy carries no
    // movement.
    CMouseEvent press = CChartPicker::PressPoint(mouse);
    press.SetLastPoint(press.GetStartPoint());
    // Only a left drag with exactly one thing selected can carry a term, and the pick must also
    // land on the selection, on a process with at most one selected term.
    if (code == CMouseEvent::kMoveLeft && doc.GetSelCount() == 1) {
        CKoutei* process = nullptr;
        int index = -1;
        if (m_view.Picker().PickYogo(dc, press, &process, &index, CTembraView::kPickSelection, 1) !=
                FALSE &&
            process != nullptr && process->CountSelectedYogo() <= 1) {
            // The drag goes to the move (the copy with Ctrl), which comes back here at its end.
            const CYogoCarryGesture::OwnerSelection before{
                process->CDataHeader::IsSelected() != 0, process->IsLinesSelected() != 0,
                process->IsStartLandSelected() != 0, process->IsEndLandSelected() != 0};
            // The carry starts from the term's hold point rather than the press, and the owner's
            // selection flags are read before SelectYogoOwner changes them, so the carry receives
            // them as they were.
            mouse.SetStartPoint(DragPoint(*process, m_view.GetLayout(), index));
            process->SelectYogoOwner(index);
            mouse.StoreLast();
            m_view.HandOver(dc, mouse.IsCtrl() ? Op::kOpCopy : Op::kOpMove,
                            std::make_unique<CYogoCarryGesture>(m_view, process, index, before),
                            mouse.GetPoint());
            return TRUE;
        }
    }
    // A pick on the current selection, with deselect allowed, ends the gesture at once when it
    // hits.
    if (m_view.Picker().PickYogo(dc, press, nullptr, nullptr,
                                 CTembraView::kPickDeselect | CTembraView::kPickSelection,
                                 0) != FALSE) {
        Finish();
        return TRUE;
    }
    // Whether the old selection goes before a new pick depends on the multi-edit setting and Ctrl,
    // as ClearsSelection decides.
    if (ClearsSelection(config.GetMultiEdit(), mouse.IsCtrl())) {
        doc.UnselectAll();
    }
    CKoutei* process = nullptr;
    int index = -1;
    // A new pick puts the term's text in the application state, marks the edit unmodified and
    // opens an empty undo step before the gesture ends.
    if (m_view.Picker().PickYogo(dc, press, &process, &index, 0x0F, 0) != FALSE &&
        process != nullptr) {
        if (CAppState* state = GetAppState()) {
            state->SetYogoText(process->GetYogo(index)->GetText());
            state->SetEditModify(false);
        }
        OpenEmptyStep(doc.GetUndoHistory());
        Finish();
        return TRUE;
    }
    // Nothing was hit, so a band starts from the press.
    StartBand(dc, false);
    return TRUE;
}

bool CYogoPickGesture::PickBand(CDC* dc, const CMouseEvent& mouse) {
    CKoutei* process = nullptr;
    int index = -1;
    // The band's pick succeeds only with a process found; the text of the term found goes to the
    // application state.
    if (m_view.Picker().PickYogo(dc, mouse, &process, &index, 0x0F, 0) == FALSE ||
        process == nullptr) {
        return false;
    }
    if (CAppState* state = GetAppState()) {
        state->SetYogoText(process->GetYogo(index)->GetText());
    }
    return true;
}

} // namespace tembra
