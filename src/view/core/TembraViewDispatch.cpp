// The view's mouse entry (a mouse event of the window, the private message of the idle pulse and
// the document's commands) and the dispatcher's choice of an entry by the document's operation and
// object mode, the pick-to-place transitions around it, the right-click rule (a context menu for
// the object under the pointer, the general menu, or a step back out of the current operation), and
// the running gesture. The entries of the tables only begin gestures (ViewGesture.h); a gesture
// begun takes every later event of the view until it is over. Anything outside it ends it through
// the one path (EndGesture): a command or another program's call before it changes the document, a
// mode or operation chosen from outside, Escape, a press outside the chart, the program losing the
// focus, the view closing. The gesture then takes back what it drew and drops what it half made; a
// drag handed over by a pick goes back to the pick's operation unless another was chosen; the mouse
// is let go. A framed text being typed into is finished as text on the same path.
#include "document/ChartShapes.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/parts/EmbeddedItems.h"
#include "model/ConfigBase.h"
#include "model/UndoStep.h"
#include "platform/DC.h"
#include "platform/PopupMenuRequest.h"
#include "platform/Ui.h"
#include "view/core/AreaZoomGesture.h"
#include "view/core/GestureSupport.h"
#include "view/core/TembraView.h"
#include "view/core/ViewGesture.h"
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

// The copy (move) operation that waits for a pick, after its placing lost the selection.
LONG PickOperationOf(LONG op) {
    return op == Op::kOpCopy || op == Op::kOpCopyFree ? Op::kOpCopyPick : Op::kOpMovePick;
}

// The resource-chart functions work without the shape grid's partition: the setting reads 0
// while one runs and is put back after.
class PartitionOff {
public:
    explicit PartitionOff(CTembraDoc& doc) : m_zukei(doc.GetState().GetSyokiSet().GetZukei()) {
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

// The view is within a mouse event while one of these lives.
class MouseEventDepth {
public:
    explicit MouseEventDepth(int& depth) : m_depth(depth) { ++m_depth; }
    ~MouseEventDepth() { --m_depth; }
    MouseEventDepth(const MouseEventDepth&) = delete;
    MouseEventDepth& operator=(const MouseEventDepth&) = delete;

private:
    int& m_depth;
};

} // namespace

// ---- The entry ---------------------------------------------------------------------------------

LONG CTembraView::OnObjectAction(int wParam, const CMouseEvent* record) {
    // Before the first layout there is nothing to map a point to.
    if (GetDocument() == nullptr || (m_totalLog.cx == 0 && m_totalLog.cy == 0)) {
        return 0;
    }
    std::unique_ptr<CDC> dc = PreparedClientDC();
    if (!dc) {
        return 0;
    }
    if (record != nullptr) {
        m_mouse.TakeEvent(*record);
    } else {
        const CPoint at = m_host.GetCursorPos();
        m_mouse.Set(CMouseEvent::kNone, 0, at.x, at.y);
    }
    CPoint point = m_mouse.GetPoint();
    dc->DPtoLP(&point);
    m_mouse.SetPoint(point);
    if (wParam == kHoverOnly) {
        if (!IsCursorOverView()) {
            DrawCrossCursor(dc.get(), 0, m_mouse);
        }
        return EndHoverFeedback(dc.get());
    }
    const MouseCode code = m_mouse.GetCode();
    const BOOL result = ObjectAction(dc.get());
    dc.reset();
    AfterEvent(code);
    return result;
}

BOOL CTembraView::ObjectActionAt(MouseCode action, UINT keyFlags, const CPoint& devicePoint) {
    if (GetDocument() == nullptr) {
        return FALSE;
    }
    std::unique_ptr<CDC> dc = PreparedClientDC();
    if (!dc) {
        return FALSE;
    }
    CPoint point = devicePoint;
    dc->DPtoLP(&point);
    const MouseCode code = m_mouse.Set(action, keyFlags, point.x, point.y);
    const BOOL result = ObjectAction(dc.get());
    dc.reset();
    AfterEvent(code);
    return result;
}

BOOL CTembraView::ObjectAction(CDC* dc) {
    CTembraDoc* doc = GetDocument();
    const CSize client = m_host.GetClientSize();
    if (doc == nullptr || client.cx <= 0 || client.cy <= 0) {
        return FALSE; // minimised
    }
    const MouseEventDepth depth(m_eventDepth);
    // The resource charts are picked where this window draws them.
    FollowChartLayouts();
    CConfigOperation& state = doc->GetState().GetOperation();
    m_textJustFinished = nullptr;
    // A running gesture whose mode or operation was changed under it (not by its own events)
    // ends first; a running one takes every event of the view before anything else looks at it.
    if (m_running && !m_running->RunsUnder(state)) {
        const int inner = std::exchange(m_eventDepth, 0);
        EndGesture();
        m_eventDepth = inner;
    }
    if (m_running) {
        // The zone and the pointer as the tables would see them.
        EvaluatePointer(dc);
        const LONG mode = state.GetMode();
        const LONG operation = state.GetOperation();
        const BOOL result = RunViewGesture(dc);
        // A pick that ended with a selection goes on in the operation it picked for.
        AfterEditEvent(operation, mode);
        return result;
    }
    // Between gestures: the zone where the pointer is, before the Shift lock moves the record's
    // point; the handlers of the page's parts, then the tables, which only begin gestures.
    const int zone = m_layout.HitZone(m_mouse.GetPoint());
    EvaluatePointer(dc);

    if (state.GetOperation() == kOpAreaZoom) {
        // The area zoom begun in another pane of the chart goes on in this one.
        return StartGesture(std::make_unique<CAreaZoomGesture>(*this), dc);
    }
    if (state.GetState() == COperationState::kStateIdle &&
        (zone & CPageLayout::kZoneAreaName) != 0) {
        return ItemHeaderAction();
    }
    if (IsDateBandMenuActive() && DateBandMenu(dc) != FALSE) {
        return TRUE;
    }
    if (IsDateBandActive() && TrackDateRange(dc) != FALSE) {
        return TRUE;
    }
    if (CallEdit(EditSlot::ItemCellInput, dc) != FALSE ||
        CallEdit(EditSlot::TrackItemArea, dc) != FALSE) {
        return TRUE;
    }
    return Dispatch(dc);
}

void CTembraView::PostObjectAction(const std::optional<CPoint>& leftPressAt) {
    if (!leftPressAt) {
        m_host.PostObjectAction(std::nullopt);
        OnSetCursor(IsCursorOverView());
        return;
    }
    CPoint device = *leftPressAt;
    if (std::unique_ptr<CDC> dc = PreparedClientDC()) {
        dc->LPtoDP(&device);
    }
    CMouseEvent record;
    record.Set(CMouseEvent::kLeftPress, MK_LBUTTON, device.x, device.y);
    m_host.PostObjectAction(record);
}

void CTembraView::OnModeChanged() {
    CTembraDoc* doc = GetDocument();
    if (doc == nullptr || m_closing) {
        return;
    }
    // A mode or operation chosen from outside the running gesture ends it; the changes its own
    // events make (a drag that stretches its operation) are followed.
    if (m_running && m_eventDepth == 0 && !m_running->RunsUnder(doc->GetState().GetOperation())) {
        EndGesture();
    }
}

// ---- The tables ---------------------------------------------------------------------------------

void CTembraView::SetEditFunction(EditSlot slot, EditFunction function) {
    m_edit[static_cast<std::size_t>(slot)] = std::move(function);
}

BOOL CTembraView::CallEdit(EditSlot slot, CDC* dc) {
    const EditFunction& function = m_edit[static_cast<std::size_t>(slot)];
    if (!function) {
        return FALSE;
    }
    CTembraDoc& doc = *GetDocument();
    if (doc.GetState().GetOperation().GetMode() == Op::kModeChart &&
        slot != EditSlot::ItemCellInput && slot != EditSlot::TrackItemArea) {
        const PartitionOff off(doc);
        return function(dc);
    }
    return function(dc);
}

BOOL CTembraView::Dispatch(CDC* dc) {
    switch (GetDocument()->GetState().GetOperation().GetOperation()) {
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
        doc.GetState().GetOperation().GetState() == kNoGesture) {
        doc.ClearAllSelections(RestoreSavedMode::No);
    }
    const std::optional<Slot> slot = SlotOf(kDrawSlots, doc.GetState().GetOperation().GetMode());
    return slot ? CallEdit(*slot, dc) : FALSE;
}

BOOL CTembraView::DispatchEdit(CDC* dc) {
    if (IsRightClick()) {
        return RightClickRule(dc);
    }
    CTembraDoc& doc = *GetDocument();
    const LONG op = doc.GetState().GetOperation().GetOperation();
    const LONG mode = doc.GetState().GetOperation().GetMode();
    const std::optional<Slot> slot = SlotOf(kEditSlots, mode);
    if (!slot) {
        return FALSE;
    }
    const BOOL result = CallEdit(*slot, dc);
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
    CConfigOperation& state = doc.GetState().GetOperation();
    const LONG op = state.GetOperation();
    if (op == Op::kOpCopyPick || op == Op::kOpMovePick || op == Op::kOpDeformPick) {
        if (mode == Op::kModeKoutei) {
            doc.FilterSelectedKoutei(0);
        }
        if (state.GetState() == kNoGesture && doc.GetState().GetSelCount() > 0) {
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
    CConfigOperation& state = doc.GetState().GetOperation();
    if (doc.GetState().GetSelCount() == 0) {
        state.ChangeOperation(PickOperationOf(state.GetOperation()));
        OnSetCursor();
        return TRUE;
    }
    const std::optional<Slot> slot = SlotOf(kPlaceSlots, state.GetMode());
    return slot ? CallEdit(*slot, dc) : FALSE;
}

BOOL CTembraView::DispatchTransform(CDC* dc) {
    if (IsRightClick()) {
        return RightClickRule(dc);
    }
    CTembraDoc& doc = *GetDocument();
    CConfigOperation& state = doc.GetState().GetOperation();
    if (doc.GetState().GetSelCount() == 0) {
        state.ChangeOperation(Op::kOpDeformPick);
        OnSetCursor();
        return TRUE;
    }
    const std::optional<Slot> slot = SlotOf(kTransformSlots, state.GetMode());
    return slot ? CallEdit(*slot, dc) : FALSE;
}

// ---- The right-click rule ----------------------------------------------------------------------

bool CTembraView::IsRightClick() const {
    const MouseCode code = m_mouse.GetCode();
    return GetDocument()->GetState().GetOperation().GetState() == kNoGesture &&
           (code == CMouseEvent::kRightRelease || code == CMouseEvent::kLeftPressRightHeld);
}

BOOL CTembraView::RightClickRule(CDC* dc) {
    const LONG op = GetDocument()->GetState().GetOperation().GetOperation();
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
    if (doc.GetState().GetOperation().GetMode() == Op::kModeZukei) {
        doc.GetShapes().DeselectAllZukei();
    } else {
        doc.ClearAllSelections(RestoreSavedMode::No);
    }
}

void CTembraView::CancelByRightClick() {
    CTembraDoc& doc = *GetDocument();
    CConfigOperation& state = doc.GetState().GetOperation();
    const bool selection = doc.GetState().GetSelCount() > 0;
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
                OpenEmptyStep(doc.GetState().GetUndoHistory());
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

// ---- The running gesture -----------------------------------------------------------------------
void CTembraView::EndGesture() {
    CTembraDoc* doc = GetDocument();
    // A framed text being typed into is finished as text before anything else acts on the chart.
    if (m_editingZukei != nullptr) {
        m_textJustFinished = m_editingZukei;
    }
    EndStringEdit();
    if (m_running) {
        if (m_eventDepth > 0) {
            // The gesture is in an event of its own (a dialog of its own is open): it ends when
            // that event has.
            m_endAfterEvent = true;
            return;
        }
        std::unique_ptr<CViewGesture> gesture = std::move(m_running);
        std::unique_ptr<CDC> dc = PreparedClientDC();
        {
            // Erased as it was drawn: a mode chosen under it (and the end that follows) may draw
            // the processes otherwise, their terms shown in the term mode only.
            const std::optional<LONG> before = m_layout.GetPinnedObjectMode();
            if (gesture->GetMode() >= 0) {
                m_layout.PinObjectMode(gesture->GetMode());
            }
            gesture->Cancel(dc.get());
            m_layout.PinObjectMode(before);
        }
        // A drag handed over by a pick goes back to the pick's operation, unless the operation
        // was chosen anew from outside.
        if (doc != nullptr && gesture->RunsUnder(doc->GetState().GetOperation()) &&
            doc->GetState().GetOperation().GetSavedOperation() != 0) {
            doc->GetState().GetOperation().RestoreOperation();
        }
        LetGestureGo(gesture->GetRestStep());
        return;
    }
}

BOOL CTembraView::StartGesture(std::unique_ptr<CViewGesture> gesture, CDC* dc) {
    if (m_running) {
        // A gesture handed over within its own event: it stays alive until the event ends.
        m_retired.push_back(std::move(m_running));
    }
    m_running = std::move(gesture);
    m_running->Track(m_mouse);
    m_running->Follow(GetDocument()->GetState().GetOperation());
    m_host.SetAutoScroll(true);
    m_host.WatchGesture(true);
    return RunViewGesture(dc);
}

const CViewGesture* CTembraView::RunningOf(GestureKind kind) const {
    return m_running && m_running->Kind() == kind ? m_running.get() : nullptr;
}

void CTembraView::BeginGesture(std::unique_ptr<CViewGesture> gesture) {
    EndGesture();
    m_running = std::move(gesture);
    m_running->Track(m_mouse);
    CConfigOperation& state = GetDocument()->GetState().GetOperation();
    // The guide shows the step it waits at.
    state.SetState(m_running->GetStep());
    m_running->Follow(state);
    m_host.SetAutoScroll(true);
    m_host.WatchGesture(true);
}

BOOL CTembraView::RunViewGesture(CDC* dc) {
    CViewGesture* gesture = m_running.get();
    CTembraDoc& doc = *GetDocument();
    BOOL result = FALSE;
    if (doc.GetState().GetOperation().GetMode() == Op::kModeChart) {
        const PartitionOff off(doc);
        result = gesture->Handle(dc, m_mouse);
    } else {
        result = gesture->Handle(dc, m_mouse);
    }
    if (m_running.get() != gesture) {
        return result; // it handed over to another gesture, which has run the event
    }
    if (gesture->IsOver()) {
        m_retired.push_back(std::move(m_running));
        LetGestureGo(gesture->GetRestStep());
    } else {
        gesture->Follow(doc.GetState().GetOperation());
    }
    return result;
}

void CTembraView::HandOver(CDC* dc, LONG operation, std::unique_ptr<CViewGesture> next,
                           const CPoint& at) {
    CConfigOperation& config = GetDocument()->GetState().GetOperation();
    config.SaveOperation();
    config.ChangeOperation(operation);
    OnSetCursor();
    // The carrying gesture sees the drag as a move of the window's own: the left button and no
    // key.
    PointAt(dc, at, MK_LBUTTON);
    StartGesture(std::move(next), dc);
}

void CTembraView::LetGestureGo(WORD rest) {
    if (CTembraDoc* doc = GetDocument();
        doc != nullptr && doc->GetState().GetOperation().GetState() != rest) {
        doc->GetState().GetOperation().SetState(rest);
    }
    m_endAfterEvent = false;
    m_host.SetAutoScroll(false);
    m_host.WatchGesture(false);
    if (m_host.HasCapture()) {
        m_host.ReleaseCapture();
    }
}

bool CTembraView::IsTimeAreaPress() const {
    return m_mouse.GetCode() == CMouseEvent::kLeftPress && InTimeArea(m_layout, m_mouse.GetPoint());
}

bool CTembraView::WaitsForPaint() {
    CRect pending;
    if (!m_host.GetUpdateRect(pending)) {
        return false;
    }
    if (m_mouse.GetCode() == CMouseEvent::kMoveNoButton ||
        m_mouse.GetCode() == CMouseEvent::kMoveLeft) {
        return true;
    }
    m_host.UpdateWindow();
    return false;
}

void CTembraView::AfterEvent(MouseCode code) {
    if (m_eventDepth != 0) {
        return;
    }
    m_retired.clear();
    if (m_endAfterEvent) {
        m_endAfterEvent = false;
        EndGesture();
    }
    HoldMouseFor(code);
}

void CTembraView::HoldMouseFor(MouseCode code) {
    if (!m_running) {
        return;
    }
    bool held = m_host.HasCapture();
    switch (code) {
    case CMouseEvent::kLeftPress:
    case CMouseEvent::kRightPress:
    case CMouseEvent::kLeftPressRightHeld:
    case CMouseEvent::kRightPressLeftHeld:
    case CMouseEvent::kDoubleClick:
    case CMouseEvent::kMoveLeft:
    case CMouseEvent::kMoveRight:
    case CMouseEvent::kMoveBoth:
    case CMouseEvent::kRightReleaseLeftHeld:
    case CMouseEvent::kLeftReleaseRightHeld:
        held = true;
        break;
    case CMouseEvent::kLeftRelease:
    case CMouseEvent::kRightRelease:
    case CMouseEvent::kMoveNoButton:
        held = false;
        break;
    default:
        break;
    }
    if (held && !m_host.HasCapture()) {
        m_host.SetCapture();
    } else if (!held && m_host.HasCapture()) {
        m_host.ReleaseCapture();
    }
}

} // namespace tembra
