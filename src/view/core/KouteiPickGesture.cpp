/*
 * Carries out the process pick of the edit operation. Begin starts a gesture on a left press in
 * the time area, and posts the duration change on a double click while something is selected. The
 * base class then calls Pressed, which keeps the press's date and row, and ReleasedOrDragged. That
 * method tries, in turn, a drag handover, a deselect, a fresh pick and finally a band. PickBand
 * runs the same all-lists pick over the band.
 */
#include "view/core/KouteiPickGesture.h"

#include "document/AppState.h"
#include "document/menus/CommandIds.h"
#include "document/state/DocumentState.h"
#include "model/ConfigOperation.h"
#include "model/UndoStep.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "view/core/ChartPicker.h"
#include "view/core/ClickSelection.h"
#include "view/core/GestureSupport.h"
#include "view/core/KouteiDragGesture.h"
#include "view/core/TembraView.h"

namespace tembra {

namespace {

using Op = COperationState;

} // namespace

BOOL CKouteiPickGesture::Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse) {
    CDocumentState& doc = *view.GetChartState();
    if (mouse.GetCode() == CMouseEvent::kLeftPress &&
        InTimeArea(view.GetLayout(), mouse.GetPoint())) {
        return view.StartGesture(std::make_unique<CKouteiPickGesture>(view), dc);
    }
    // A double click only posts the command and still returns FALSE, so the event counts as not
    // taken.
    if (mouse.GetCode() == CMouseEvent::kDoubleClick && doc.GetSelCount() > 0) {
        Ui().PostCommand(ID_KOUTEI_CHANGE_DAYS);
    }
    return FALSE;
}

CKouteiPickGesture::CKouteiPickGesture(CTembraView& view)
    : CPickGesture(view, static_cast<WORD>(Step::Band)), m_picker(view.Picker()) {}

void CKouteiPickGesture::Pressed(const CMouseEvent& press) {
    m_pressDate = press.GetCursorDate();
    m_pressRow = press.GetCursorRow();
}

BOOL CKouteiPickGesture::ReleasedOrDragged(CDC* dc, CMouseEvent& mouse) {
    CDocumentState& doc = *m_view.GetChartState();
    CConfigOperation& config = doc.GetOperation();
    // Only a left drag can hand over, and only when the press point hits a selected process; that
    // pick keeps the selection's order.
    if (mouse.GetCode() == CMouseEvent::kMoveLeft) {
        CKoutei* hit = nullptr;
        if (m_picker.PickKoutei(dc, CChartPicker::PressPoint(mouse), &hit,
                                CChartPicker::kPickSelection, CChartPicker::kPickKeepOrder) != 0) {
            // The drag goes on in the copy or move operation, which restores this one at its end;
            // the process drag takes it from the press's date and row.
            const CPoint at = m_view.GetLayout().DateRowToPoint(m_pressDate, m_pressRow);
            m_view.HandOver(dc, mouse.IsCtrl() ? Op::kOpCopy : Op::kOpMove,
                            std::make_unique<CKouteiDragGesture>(m_view, true), at);
            return TRUE;
        }
    }
    // A release, or a drag not on the selection, first tries to deselect a selected part under the
    // pointer; when one is hit, the gesture ends with no other pick.
    if (m_picker.PickKoutei(dc, mouse, nullptr,
                            CChartPicker::kPickDeselect | CChartPicker::kPickSelection,
                            CChartPicker::kPickMoveToTail) != 0) {
        Finish();
        return TRUE;
    }
    // When ClearsSelection holds for the multi-edit setting and Ctrl, the selection is dropped
    // before the new pick adds to it.
    if (ClearsSelection(config.GetMultiEdit(), mouse.IsCtrl())) {
        doc.UnselectAll();
    }
    // With nothing under the pointer in either list, the band starts in the Band step without
    // being drawn; the next move with or without the left button draws it.
    if (m_picker.PickKoutei(dc, mouse, nullptr, CChartPicker::kPickAll,
                            CChartPicker::kPickMoveToTail) == 0) {
        StartBand(dc, false);
        return TRUE;
    }
    // Something was picked, so an empty undo step is opened and what came before the new selection
    // can no longer be undone, as CloseBand does for a band.
    Finish();
    OpenEmptyStep(doc.GetUndoHistory());
    // What the term bar holds is no longer a text typed for what was picked before.
    GetAppState()->SetEditModify(false);
    return TRUE;
}

bool CKouteiPickGesture::PickBand(CDC* dc, const CMouseEvent& mouse) {
    return m_picker.PickKoutei(dc, mouse, nullptr, CChartPicker::kPickAll,
                               CChartPicker::kPickMoveToTail) != 0;
}

} // namespace tembra
