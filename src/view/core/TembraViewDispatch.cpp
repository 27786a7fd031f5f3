// The dispatcher's choice of an edit function by the document's operation and object mode, the
// pick-to-place transitions around it, the right-click rule (a context menu for the object under
// the pointer, the general menu, or a step back out of the current operation), and the gestures
// the tables start. An edit function that leaves a gesture running after its event (a sub-state
// other than 0, the capture held) starts the gesture registered with its slot; every later event
// goes to that gesture until its function lets the mouse go. When the user chooses another mode
// or operation while it runs, it ends from outside: what it inverted is inverted back, what it
// half made is dropped, the document is left as a right click leaves it, and the newly chosen
// mode and operation stay. Before a command or another program's call changes the document, and
// at Escape, the active gesture ends through its own right-button cancel (EndGesture).
#include "document/ChartShapes.h"
#include "document/EmbeddedItems.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "model/ConfigBase.h"
#include "model/UndoStep.h"
#include "platform/DC.h"
#include "platform/PopupMenuRequest.h"
#include "platform/Ui.h"
#include "view/core/TembraView.h"
#include "view/core/TrackGesture.h"
#include "view/core/ViewHost.h"

#include <array>
#include <optional>
#include <utility>

namespace tembra {

namespace {

using Slot = CTembraView::EditSlot;
using Op = COperationState;

// The edit function of each object mode (0 to 8) in one family of operations; none: result 0.
using SlotRow = std::array<std::optional<Slot>, 9>;

constexpr SlotRow kDrawSlots{std::nullopt,     Slot::KouteiDraw, Slot::YogoDraw,
                             Slot::Shincyoku,  Slot::ZukeiDraw,  std::nullopt,
                             Slot::EventInput, Slot::ShigenDraw, std::nullopt};
constexpr SlotRow kEditSlots{std::nullopt,      Slot::KouteiPick, Slot::YogoEdit,
                             Slot::Shincyoku,   Slot::ZukeiEdit,  Slot::ObjectEdit,
                             Slot::EventSelect, Slot::ShigenEdit, Slot::ChartEdit};
constexpr SlotRow kPlaceSlots{std::nullopt,        Slot::KouteiCopyMove, Slot::YogoCopyMove,
                              std::nullopt,        Slot::ZukeiCopyMove,  std::nullopt,
                              Slot::EventCopyMove, Slot::ShigenCopyMove, Slot::ChartCopyMove};
constexpr SlotRow kTransformSlots{std::nullopt, std::nullopt,      std::nullopt,
                                  std::nullopt, Slot::ZukeiDeform, std::nullopt,
                                  std::nullopt, std::nullopt,      Slot::ChartTransform};

std::optional<Slot> SlotOf(const SlotRow& row, LONG mode) {
    if (mode < 0 || mode >= static_cast<LONG>(row.size())) {
        return std::nullopt;
    }
    return row[static_cast<std::size_t>(mode)];
}

// The sub-state of every edit function when no gesture is under way.
constexpr WORD kNoGesture = 0;

// The general context menu.
constexpr UINT kGeneralMenu = 7;

// The placing steps a gesture can step back through before a right release cancels it (the
// drawing of a bent process has the most).
constexpr int kMostCancelSteps = 8;

// The copy (move) operation that waits for a pick, after its placing lost the selection.
LONG PickOperationOf(LONG op) {
    return op == Op::kOpCopy || op == Op::kOpCopyFree ? Op::kOpCopyPick : Op::kOpMovePick;
}

// The resource-chart functions work without the shape grid's partition: the setting reads 0
// while one runs and is put back after.
class PartitionOff {
public:
    explicit PartitionOff(CTembraDoc& doc) : m_zukei(doc.GetSyokiSet().GetZukei()) {
        m_saved = m_zukei.GetPartitionFlag();
        m_zukei.SetPartitionFlag(0);
    }
    ~PartitionOff() { m_zukei.SetPartitionFlag(m_saved); }
    PartitionOff(const PartitionOff&) = delete;
    PartitionOff& operator=(const PartitionOff&) = delete;

private:
    CConfigZukei& m_zukei;
    WORD m_saved = 0;
};

} // namespace

void CTembraView::SetEditFunction(EditSlot slot, EditFunction function, CTrackGesture* gesture) {
    m_edit[static_cast<std::size_t>(slot)] = std::move(function);
    m_slotGestures[static_cast<std::size_t>(slot)] = gesture;
}

BOOL CTembraView::CallEdit(EditSlot slot, CDC* dc) {
    const EditFunction& function = m_edit[static_cast<std::size_t>(slot)];
    if (!function) {
        return FALSE;
    }
    CTembraDoc& doc = *GetDocument();
    if (doc.GetOperation().GetMode() == Op::kModeChart && slot != EditSlot::ItemCellInput &&
        slot != EditSlot::TrackItemArea) {
        const PartitionOff off(doc);
        return function(dc);
    }
    return function(dc);
}

BOOL CTembraView::Dispatch(CDC* dc) {
    switch (GetDocument()->GetOperation().GetOperation()) {
    case Op::kOpDraw:
        return DispatchDraw(dc);
    case Op::kOpEdit:
    case Op::kOpCopyPick:
    case Op::kOpMovePick:
    case Op::kOpDeformPick:
        return DispatchEdit(dc);
    case Op::kOpCopy:
    case Op::kOpMove:
    case Op::kOpCopyFree:
    case Op::kOpMoveFree:
    case Op::kOpMoveBend:
        return DispatchPlace(dc);
    case Op::kOpDeformApply:
        return DispatchTransform(dc);
    default:
        return FALSE;
    }
}

BOOL CTembraView::DispatchDraw(CDC* dc) {
    if (IsRightClick()) {
        return RightClickRule(dc);
    }
    CTembraDoc& doc = *GetDocument();
    if (m_mouse.GetCode() == CMouseEvent::kLeftPress &&
        doc.GetOperation().GetState() == kNoGesture) {
        doc.ClearAllSelections(RestoreSavedMode::No);
    }
    const std::optional<Slot> slot = SlotOf(kDrawSlots, doc.GetOperation().GetMode());
    return slot ? StartEdit(*slot, dc) : FALSE;
}

BOOL CTembraView::DispatchEdit(CDC* dc) {
    if (IsRightClick()) {
        return RightClickRule(dc);
    }
    CTembraDoc& doc = *GetDocument();
    const LONG op = doc.GetOperation().GetOperation();
    const LONG mode = doc.GetOperation().GetMode();
    const std::optional<Slot> slot = SlotOf(kEditSlots, mode);
    if (!slot) {
        return FALSE;
    }
    const BOOL result = StartEdit(*slot, dc);
    AfterEditEvent(op, mode);
    return result;
}

void CTembraView::AfterEditEvent(LONG operation, LONG mode) {
    const bool editFamily = operation == Op::kOpEdit || operation == Op::kOpCopyPick ||
                            operation == Op::kOpMovePick || operation == Op::kOpDeformPick;
    if (!editFamily || mode == Op::kModeShincyoku || mode == Op::kModeObject) {
        return;
    }
    CTembraDoc& doc = *GetDocument();
    CConfigOperation& state = doc.GetOperation();
    const LONG op = state.GetOperation();
    if (op == Op::kOpCopyPick || op == Op::kOpMovePick || op == Op::kOpDeformPick) {
        if (mode == Op::kModeKoutei) {
            doc.FilterSelectedKoutei(0);
        }
        if (state.GetState() == kNoGesture && doc.GetSelCount() > 0) {
            state.ChangeOperation(op == Op::kOpCopyPick   ? Op::kOpCopy
                                  : op == Op::kOpMovePick ? Op::kOpMove
                                                          : Op::kOpDeformApply);
            OnSetCursor();
        }
    }
}

BOOL CTembraView::DispatchPlace(CDC* dc) {
    if (IsRightClick()) {
        return RightClickRule(dc);
    }
    CTembraDoc& doc = *GetDocument();
    CConfigOperation& state = doc.GetOperation();
    if (doc.GetSelCount() == 0) {
        state.ChangeOperation(PickOperationOf(state.GetOperation()));
        OnSetCursor();
        return TRUE;
    }
    const std::optional<Slot> slot = SlotOf(kPlaceSlots, state.GetMode());
    return slot ? StartEdit(*slot, dc) : FALSE;
}

BOOL CTembraView::DispatchTransform(CDC* dc) {
    if (IsRightClick()) {
        return RightClickRule(dc);
    }
    CTembraDoc& doc = *GetDocument();
    CConfigOperation& state = doc.GetOperation();
    if (doc.GetSelCount() == 0) {
        state.ChangeOperation(Op::kOpDeformPick);
        OnSetCursor();
        return TRUE;
    }
    const std::optional<Slot> slot = SlotOf(kTransformSlots, state.GetMode());
    return slot ? StartEdit(*slot, dc) : FALSE;
}

// ---- The hand-over of a drag
// ----------------------------------------------------------------------

void CTembraView::HandOverDrag(CDC* dc, const DragHandOver& to) {
    CConfigOperation& config = GetDocument()->GetOperation();
    config.SaveOperation();
    config.ChangeOperation(to.operation);
    config.SetState(to.state);
    OnSetCursor();
    // The carrying function sees the drag as a move of the window's own: a point the window can
    // report (whole device pixels), the left button and no key.
    CPoint point = to.at;
    dc->LPtoDP(&point);
    dc->DPtoLP(&point);
    m_mouse.Set(CMouseEvent::kMoveNoButton, MK_LBUTTON, point.x, point.y);
    EvaluatePointer(dc);
    Dispatch(dc);
}

void CTembraView::MoveWithinMessage(CDC* dc, const CPoint& at) {
    CPoint point = at;
    dc->LPtoDP(&point);
    dc->DPtoLP(&point);
    m_mouse.Set(CMouseEvent::kMoveNoButton, MK_LBUTTON, point.x, point.y);
    ObjectAction(dc);
}

void CTembraView::EvaluatePointer(CDC* dc) {
    // The zones in which the cross-hair follows the pointer.
    constexpr int kCrossZones = CPageLayout::kZoneKoumoku | CPageLayout::kZoneChart |
                                CPageLayout::kZoneKoutei | CPageLayout::kZoneElsewhere;
    GetDocument()->GetOperation().ShowModeGuide();
    const int zone = m_layout.HitZone(m_mouse.GetPoint());
    if (GetAppConfig()->GetCrossCursor() != 0 && IsCursorOverView()) {
        DrawCrossCursor(dc, (zone & kCrossZones) != 0 ? 1 : 0, m_mouse);
    }
    ApplyShiftLock();
    UpdateCursorPosition(dc);
}

// ---- The right-click rule
// ------------------------------------------------------------------------

bool CTembraView::IsRightClick() const {
    const MouseCode code = m_mouse.GetCode();
    return GetDocument()->GetOperation().GetState() == kNoGesture &&
           (code == CMouseEvent::kRightRelease || code == CMouseEvent::kLeftPressRightHeld);
}

BOOL CTembraView::RightClickRule(CDC* dc) {
    const LONG op = GetDocument()->GetOperation().GetOperation();
    const UINT id = op != Op::kOpDraw ? GetPopupMenuId(dc) : 0;
    if (id != 0) {
        ShowPopupMenu(id);
    } else {
        const bool submenu = GetAppConfig()->GetRightClick() != 0;
        const bool shift = m_mouse.IsShift();
        if (submenu != shift || m_mouse.GetCode() == CMouseEvent::kLeftPressRightHeld) {
            ShowPopupMenu(kGeneralMenu);
        } else {
            CancelByRightClick();
        }
    }
    OnSetCursor();
    return TRUE;
}

void CTembraView::DeselectForCancel() {
    CTembraDoc& doc = *GetDocument();
    if (doc.GetOperation().GetMode() == Op::kModeZukei) {
        doc.GetShapes().DeselectAllZukei();
    } else {
        doc.ClearAllSelections(RestoreSavedMode::No);
    }
}

void CTembraView::CancelByRightClick() {
    CTembraDoc& doc = *GetDocument();
    CConfigOperation& state = doc.GetOperation();
    const bool selection = doc.GetSelCount() > 0;
    switch (state.GetOperation()) {
    case Op::kOpDraw:
        if (selection) {
            DeselectForCancel();
        } else if (state.GetSavedMode() != 0) {
            state.RestoreMode();
        } else {
            state.SetOperation(Op::kOpEdit);
        }
        return;
    case Op::kOpEdit:
    case Op::kOpCopyPick:
    case Op::kOpMovePick:
    case Op::kOpDeformPick:
        if (selection) {
            // A right click beside the processes touched none of them: what is selected stays
            // (the menu of a process hit is the click's own).
            if (state.GetMode() != Op::kModeKoutei) {
                DeselectForCancel();
            }
        } else if (doc.GetEmbeddedItems().GetCurrentCntrItem() != nullptr) {
            // No item is ever active in place in this view.
            doc.GetEmbeddedItems().SetCurrentCntrItem(nullptr, CurrentItemChange::Replace);
        } else {
            const LONG mode = state.GetMode();
            if (mode == Op::kModeObject || mode == Op::kModeChart) {
                state.SetMode(Op::kModeKoutei);
                // Nothing of the mode left can be undone in the process mode.
                OpenEmptyStep(doc.GetUndoHistory());
            }
            doc.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::No);
            doc.RedrawColumnRange(ColumnRangeAfter::Clear);
            state.SetOperation(Op::kOpDraw);
        }
        return;
    case Op::kOpDeformApply:
        if (selection) {
            doc.GetShapes().DeselectAllZukei();
            state.SetOperation(Op::kOpDeformPick);
        } else {
            state.SetOperation(Op::kOpEdit);
        }
        return;
    default: // the placing operations
        if (selection) {
            DeselectForCancel();
            state.ChangeOperation(PickOperationOf(state.GetOperation()));
        } else {
            state.SetOperation(Op::kOpEdit);
        }
        return;
    }
}

bool CTembraView::ShowPopupMenu(UINT id) {
    PopupMenuRequest request;
    request.menuId = id;
    AppendExecURLMenu(request, id);
    // The user interface lends the menu the mouse a window may hold while it is open.
    const int answer = Ui().RunDialog(request);
    if (answer == IDOK && request.chosen != 0) {
        Ui().PostCommand(request.chosen);
        return true;
    }
    return false;
}

// ---- The running gesture
// ---------------------------------------------------------------------
void CTembraView::EndGesture() {
    CTembraDoc* doc = GetDocument();
    if (doc == nullptr || m_endingGesture || !m_host.HasCapture()) {
        return;
    }
    m_endingGesture = true;
    // Every gesture cancels on a right release with no button held; in a later placing step it
    // steps back one step first. Each release goes where the pointer was last, after any paint
    // that waits (a gesture takes no button over a pending paint). At sub-state 0 a right release
    // would be the context menu's, not a cancel: the gesture has ended there.
    for (int step = 0; step < kMostCancelSteps && m_host.HasCapture() &&
                       doc->GetOperation().GetState() != COperationState::kStateIdle;
         ++step) {
        std::unique_ptr<CDC> dc = PreparedClientDC();
        if (!dc) {
            break;
        }
        CPoint device = m_mouse.GetPoint();
        dc->LPtoDP(&device);
        dc.reset();
        m_host.UpdateWindow();
        ObjectActionAt(CMouseEvent::kRightRelease, 0, device);
    }
    if (m_host.HasCapture()) {
        // A gesture the release did not end lets the mouse go all the same.
        std::unique_ptr<CDC> dc = PreparedClientDC();
        if (m_gesture != nullptr) {
            AbortGesture(dc.get());
        }
        EndMoveCapture();
    }
    m_endingGesture = false;
}

IChartGesture* CTembraView::GetActiveGesture() const {
    return m_gesture;
}

BOOL CTembraView::StartEdit(EditSlot slot, CDC* dc) {
    const BOOL result = CallEdit(slot, dc);
    CTrackGesture* gesture = m_slotGestures[static_cast<std::size_t>(slot)];
    const COperationState& state = GetDocument()->GetOperation();
    if (gesture == nullptr || state.GetState() == COperationState::kStateIdle ||
        !m_host.HasCapture()) {
        return result;
    }
    // A pick that handed its drag over within its event gives way to the carrying gesture.
    if (m_gesture != nullptr && m_gesture != gesture) {
        m_gesture->Forget();
    }
    gesture->Start(slot, state.GetMode(), state.GetOperation());
    m_gesture = gesture;
    return result;
}

BOOL CTembraView::RunGesture(CDC* dc) {
    CTrackGesture* gesture = m_gesture;
    const CConfigOperation& state = GetDocument()->GetOperation();
    const LONG mode = state.GetMode();
    const LONG op = state.GetOperation();
    const BOOL result = gesture->OnMouse(dc);
    AfterEditEvent(op, mode);
    if (m_gesture != gesture) {
        return result; // it handed over to another gesture, or was ended from within
    }
    if (state.GetState() == COperationState::kStateIdle || !m_host.HasCapture()) {
        gesture->Forget();
        m_gesture = nullptr;
    } else {
        gesture->Follow(state.GetMode(), state.GetOperation());
    }
    return result;
}

void CTembraView::AbortGesture(CDC* dc) {
    CTrackGesture* gesture = std::exchange(m_gesture, nullptr);
    if (gesture == nullptr) {
        return;
    }
    gesture->Forget();
    if (dc == nullptr || !m_host.HasCapture()) {
        return;
    }
    gesture->Abort(dc);
    CConfigOperation& state = GetDocument()->GetOperation();
    if (state.GetState() != COperationState::kStateIdle) {
        state.SetState(COperationState::kStateIdle);
    }
    EndMoveCapture();
}

void CTembraView::ReleaseAfterEvent(CDC* dc, const CPoint& logical) {
    CPoint device = logical;
    dc->LPtoDP(&device);
    m_releaseAfterEvent = device;
}

void CTembraView::RunReleaseAfterEvent() {
    if (m_eventDepth != 0 || !m_releaseAfterEvent) {
        return;
    }
    const CPoint device = *m_releaseAfterEvent;
    m_releaseAfterEvent.reset();
    ObjectActionAt(CMouseEvent::kLeftRelease, 0, device);
}

} // namespace tembra
