#include "view/core/EventPickGesture.h"

#include "document/AppState.h"
#include "document/menus/CommandIds.h"
#include "document/state/DocumentState.h"
#include "model/ConfigOperation.h"
#include "model/Event.h"
#include "model/UndoStep.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "view/core/ClickSelection.h"
#include "view/core/EventDragGesture.h"
#include "view/core/GestureSupport.h"
#include "view/core/TembraView.h"

namespace tembra {

namespace {

using Op = COperationState;

} // namespace

BOOL CEventPickGesture::Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse) {
    if (mouse.GetCode() == CMouseEvent::kLeftPress &&
        InTimeArea(view.GetLayout(), mouse.GetPoint())) {
        return view.StartGesture(std::make_unique<CEventPickGesture>(view), dc);
    }
    if (mouse.GetCode() == CMouseEvent::kDoubleClick && view.GetChartState()->GetSelCount() > 0) {
        Ui().PostCommand(mouse.IsCtrl() ? ID_EVENT_LINK_OPEN : ID_EVENT_MOVE_TO);
    }
    return FALSE;
}

CEventPickGesture::CEventPickGesture(CTembraView& view)
    : CPickGesture(view, static_cast<WORD>(CTembraView::kSelectBand)) {}

BOOL CEventPickGesture::ReleasedOrDragged(CDC* dc, CMouseEvent& mouse) {
    CDocumentState& doc = *m_view.GetChartState();
    CConfigOperation& config = doc.GetOperation();
    if (mouse.GetCode() == CMouseEvent::kMoveLeft) {
        if (m_view.PickEvent(dc, CChartPicker::PressPoint(mouse), nullptr,
                             CTembraView::kPickSelection, 1) != 0) {
            // The drag goes on in the copy or move operation, which comes back to this one; the
            // event drag takes it where the pointer is.
            m_view.HandOver(dc, mouse.IsCtrl() ? Op::kOpCopy : Op::kOpMove,
                            std::make_unique<CEventDragGesture>(m_view), mouse.GetPoint());
            return TRUE;
        }
    }
    if (m_view.PickEvent(dc, mouse, nullptr,
                         CTembraView::kPickDeselect | CTembraView::kPickSelection, 0) != 0) {
        Finish();
        return TRUE;
    }
    if (ClearsSelection(config.GetMultiEdit(), mouse.IsCtrl())) {
        doc.UnselectAll();
    }
    CEvent* event = nullptr;
    if (m_view.PickEvent(dc, mouse, &event, CTembraView::kPickObjects | CTembraView::kPickSelection,
                         0) == 0) {
        StartBand(dc, false);
        return TRUE;
    }
    Finish();
    // A click that takes an event: its text goes into the term bar, the history holds nothing,
    // and the bar's text counts as the event's, not as typed.
    CAppState* app = GetAppState();
    if (event != nullptr) {
        app->SetYogoText(event->GetText());
    }
    OpenEmptyStep(doc.GetUndoHistory());
    app->SetEditModify(false);
    return TRUE;
}

bool CEventPickGesture::PickBand(CDC* dc, const CMouseEvent& mouse) {
    return m_view.PickEvent(dc, mouse, nullptr,
                            CTembraView::kPickObjects | CTembraView::kPickSelection, 0) != 0;
}

} // namespace tembra
