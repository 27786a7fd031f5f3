/*
 * The edit pick of the resource mode, acting on the release or the drag from the press. A hit on a
 * selected process finishes and shows the first one. Otherwise the selection may be cleared: a
 * miss starts a band, and a hit empties the undo history and clears the edit-modified flag.
 * PickBand takes what the closed band covers.
 */
#include "view/core/ShigenPickGesture.h"

#include "document/AppState.h"
#include "document/state/DocumentState.h"
#include "model/ConfigOperation.h"
#include "model/UndoStep.h"
#include "platform/DC.h"
#include "view/core/ClickSelection.h"
#include "view/core/ShigenStep.h"
#include "view/core/TembraView.h"

namespace tembra {

BOOL CShigenPickGesture::Begin(CTembraView& view, CDC* dc, CMouseEvent&) {
    return view.StartOnPress<CShigenPickGesture>(dc);
}

CShigenPickGesture::CShigenPickGesture(CTembraView& view)
    : CPickGesture(view, static_cast<WORD>(ShigenStep::Band)) {}

BOOL CShigenPickGesture::ReleasedOrDragged(CDC* dc, CMouseEvent& mouse) {
    CDocumentState& doc = *m_view.GetChartState();
    CConfigOperation& config = doc.GetOperation();
    // The hits test the press point, not where the pointer is now.
    CMouseEvent press = CChartPicker::PressPoint(mouse);
    press.SetLastPoint(press.GetStartPoint());
    // Tested before the selection may be cleared, so a click on a selected process keeps the
    // selection as it is.
    if (m_view.HitResourceArea(dc, press, nullptr, kHitSelection | kHitNarrow) != 0) {
        Finish();
        m_view.ShowFirstShigenProcess();
        return TRUE;
    }
    // Depends on the multi-edit setting and Ctrl.
    if (ClearsSelection(config.GetMultiEdit(), mouse.IsCtrl())) {
        doc.UnselectAll();
    }
    if (m_view.HitResourceArea(dc, press, nullptr, kHitAll) == 0) {
        StartBand(dc, false);
        return TRUE;
    }
    // What was done before the pick can no longer be undone: an empty step.
    OpenEmptyStep(doc.GetUndoHistory());
    m_view.ShowFirstShigenProcess();
    Finish();
    if (CAppState* state = GetAppState()) {
        state->SetEditModify(false);
    }
    return TRUE;
}

bool CShigenPickGesture::PickBand(CDC* dc, const CMouseEvent& mouse) {
    if (m_view.HitResourceArea(dc, mouse, nullptr, kHitAll) == 0) {
        return false;
    }
    m_view.ShowFirstShigenProcess();
    return true;
}

} // namespace tembra
