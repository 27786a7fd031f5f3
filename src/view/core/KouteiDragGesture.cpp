#include "view/core/KouteiDragGesture.h"

#include "document/DocProcessEngine.h"
#include "document/TembraDoc.h"
#include "document/requests/PositionRequest.h"
#include "document/state/ChartChange.h"
#include "document/state/ObjectSets.h"
#include "engine/KouteiEngine.h"
#include "model/ConfigOperation.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "model/UndoStep.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "render/StyledDraw.h"
#include "view/core/ChartPicker.h"
#include "view/core/GestureSupport.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <utility>

namespace tembra {

namespace {

using Op = COperationState;

constexpr UINT kNoRefCopy = 5019; // "メモリ不足で参考線データが作成できません"

// The span of a drag that starts at one date and row.
void SpanAt(CChartPos& span, const CTime& date, WORD row) {
    span.SetStartDate(date);
    span.SetEndDate(date);
    span.SetStartRow(row);
    span.SetEndRow(row);
}

} // namespace

BOOL CKouteiDragGesture::Begin(CTembraView& view, CDC* dc, CMouseEvent&) {
    return view.StartOnPress<CKouteiDragGesture>(dc, false);
}

CKouteiDragGesture::CKouteiDragGesture(CTembraView& view, bool handedOver)
    : CViewGesture(view), m_doc(*view.GetDocument()), m_layout(view.GetLayout()),
      m_host(view.Host()), m_picker(view.Picker()), m_begun(handedOver) {
    if (handedOver) {
        Go(Step::Pressed);
    }
}

CKouteiDragGesture::~CKouteiDragGesture() = default;

void CKouteiDragGesture::EraseFeedback(CDC* dc) {
    if (m_drawn) {
        DrawFeedback(dc, m_drawnOperation);
        m_drawn = false;
    }
}

CKoutei* CKouteiDragGesture::DrawnCopy(const CKoutei& process) {
    const std::size_t at = m_drawnCopies;
    if (at < m_copies.size()) {
        try {
            m_copies[at]->CopyAnew(process);
            ++m_drawnCopies;
            return m_copies[at].get();
        } catch (const std::bad_alloc&) {
            m_copies.resize(at); // made anew below, which says so when it cannot be
        }
    }
    std::unique_ptr<CKoutei> copy = m_doc.GetState().CopyKoutei(&process, KeepNumber::Yes);
    if (!copy) {
        AfxMessageBox(kNoRefCopy);
        return nullptr;
    }
    m_copies.push_back(std::move(copy));
    ++m_drawnCopies;
    return m_copies.back().get();
}

// ---- Ends of a drag -----------------------------------------------------------------------

void CKouteiDragGesture::Reset() {
    m_preview.Clear();
    m_refKind = HolidayUse::Unknown;
    m_picked = nullptr;
    m_copies.clear();
    m_drawnCopies = 0;
    m_drawn = false;
    m_swallowRelease = false;
    m_span = CChartPos();
    m_drag = CKouteiDrag();
    m_grabDate = CTimeSpan();
    m_grabRows = 0;
}

void CKouteiDragGesture::GiveUp() {
    if (m_refKind == HolidayUse::CalendarDays || m_refKind == HolidayUse::Mixed) {
        const UndoStepT<CUndoHistory> nothingRecorded(m_doc.GetState().GetUndoHistory());
    }
}

void CKouteiDragGesture::Cancel(CDC* dc) {
    if (dc != nullptr) {
        EraseFeedback(dc);
    }
    m_drawn = false;
    GiveUp();
    m_preview.Clear();
}

void CKouteiDragGesture::GiveUpDrag() {
    GiveUp();
    m_doc.GetState().GetOperation().RestoreOperation();
    Finish();
}

void CKouteiDragGesture::DrawFeedback(CDC* dc) {
    if (m_drawn) {
        DrawFeedback(dc, m_drawnOperation);
    }
}

// ---- The state machine ----------------------------------------------------------------------

BOOL CKouteiDragGesture::OnMouse(CDC* dc, CMouseEvent& mouse) {
    if (!m_begun) {
        m_begun = true;
        return Press(mouse);
    }
    switch (At<Step>()) {
    case Step::Pressed:
        return Pressed(dc, mouse);
    case Step::Dragging:
        return Dragging(dc, mouse);
    case Step::Placed: {
        const MouseCode code = mouse.GetCode();
        if (code == CMouseEvent::kRightRelease) {
            Go(Step::Dragging);
            return TRUE;
        }
        if (code == CMouseEvent::kLeftRelease) {
            Commit(dc);
            return TRUE;
        }
        return FALSE;
    }
    default:
        GiveUpDrag();
        return FALSE;
    }
}

BOOL CKouteiDragGesture::Press(CMouseEvent& mouse) {
    mouse.StoreStart();
    mouse.StoreLast();
    Reset();
    CConfigOperation& config = m_doc.GetState().GetOperation();
    const LONG op = config.GetOperation();
    if (op == Op::kOpCopyFree) {
        config.SetOperation(Op::kOpCopy);
    } else if (op == Op::kOpMoveFree || op == Op::kOpMoveBend) {
        config.SetOperation(Op::kOpMove);
    }
    Go(Step::Pressed);
    return TRUE;
}

BOOL CKouteiDragGesture::Pressed(CDC* dc, const CMouseEvent& mouse) {
    CConfigOperation& config = m_doc.GetState().GetOperation();
    const MouseCode code = mouse.GetCode();
    if (code == CMouseEvent::kRightRelease) {
        GiveUpDrag();
        return TRUE;
    }
    if (code != CMouseEvent::kLeftRelease && code != CMouseEvent::kMoveLeft) {
        return FALSE;
    }
    CKoutei* picked = nullptr;
    // What is dragged is what lay under the press, however far the pointer went since.
    int bits = m_picker.PickKoutei(dc, CChartPicker::PressPoint(mouse), &picked,
                                   CChartPicker::kPickSelection, CChartPicker::kPickKeepOrder);
    if (bits == 0 || picked == nullptr) {
        GiveUpDrag();
        return TRUE;
    }
    m_picked = picked;
    m_drag = CKouteiDrag::Of(*picked);
    // The parts of the process the drag selects show in their selection's colours before the
    // feedback is drawn over them; a drag let go without a drop leaves them so.
    const auto selectedParts = [picked] {
        return std::array<WORD, 3>{picked->IsLinesSelected(), picked->IsStartLandSelected(),
                                   picked->IsEndLandSelected()};
    };
    const std::array<WORD, 3> shownParts = selectedParts();
    bool bend = false;
    if ((bits & CChartPicker::kPickedNodes) == 0) {
        // A lone gate line dragged by its line moves its bend, unless both its nodes go too.
        bend = m_doc.GetState().GetSelCount() == 1 && picked->GetLineShape() == kLineShapeGate &&
               !(picked->IsStartLandSelected() != 0 && picked->IsEndLandSelected() != 0);
        if (!bend) {
            picked->Select();
            bits = CChartPicker::kPickedStart;
        }
    }
    if (bend) {
        SpanAt(m_span, mouse.GetStartTime(), static_cast<WORD>(picked->GetBendRow()));
        m_drag.bendDrag = true;
    } else if ((bits & CChartPicker::kPickedStart) != 0) {
        SpanAt(m_span, picked->GetStartTime(), picked->GetStartRow());
        m_drag.startPinned = true;
    } else {
        SpanAt(m_span, picked->GetEndTime(), picked->GetEndRow());
        m_drag.endPinned = true;
    }
    if (picked->IsLinesSelected() == 0) {
        picked->SelectLines();
    }
    if (selectedParts() != shownParts) {
        m_doc.GetState().RedrawObject(picked, ChartChange::Selection);
    }
    if (!bend) {
        m_doc.FilterSelectedKoutei(0);
    }
    // The pointer goes back to where the button went down, and from there it carries the
    // anchor: the span's end is the anchor moved by the pointer's dates and rows since then.
    const CPoint press = mouse.GetStartPoint();
    m_grabDate = m_span.GetStartDate() - mouse.GetStartTime();
    m_grabRows = static_cast<int>(m_span.GetStartRow()) - m_layout.YToRow(press.y);
    CPoint device = press;
    dc->LPtoDP(&device);
    m_host.SetCursorPos(device);

    const LONG op = config.GetOperation();
    if (bend) {
        config.ChangeOperation(Op::kOpMoveBend);
    } else if (m_doc.GetProcessEngine().CountFreeLands() > 0) {
        if (op == Op::kOpCopy) {
            config.ChangeOperation(Op::kOpCopyFree);
        } else if (op == Op::kOpMove) {
            config.ChangeOperation(Op::kOpMoveFree);
        }
    }
    m_view.OnSetCursor();
    m_host.UpdateWindow();
    m_refKind = HolidayUse::Unknown;
    if (config.GetOperation() != Op::kOpMoveBend) {
        m_refKind = m_doc.GetProcessEngine().ClassifyHolidayUse(nullptr);
    }
    if (!m_preview.Take(m_doc.GetProcessEngine(), m_picked)) {
        AfxMessageBox(kNoRefCopy);
    }
    m_drawnOperation = config.GetOperation();
    DrawFeedback(dc, m_drawnOperation);
    m_drawn = true;
    Go(Step::Dragging);
    return TRUE;
}

BOOL CKouteiDragGesture::Dragging(CDC* dc, const CMouseEvent& mouse) {
    CRect pending;
    if (m_host.GetUpdateRect(pending)) {
        return FALSE;
    }
    CConfigOperation& config = m_doc.GetState().GetOperation();
    const LONG op = config.GetOperation();
    // Only a release that comes straight after the cancelled dialog is its click's.
    const bool swallowRelease = m_swallowRelease;
    m_swallowRelease = false;
    switch (mouse.GetCode()) {
    case CMouseEvent::kLeftPress:
        if (mouse.IsAlt() && op != Op::kOpMoveBend) {
            EraseFeedback(dc);
            const bool ok = m_view.AskPosition(
                PositionRequest::TemplateFor(false, m_doc.GetState().GetSyokiSet().IsElapsed()),
                m_span);
            if (!ok) {
                // The release of this click belonged to the dialog: it must not end the drag.
                m_swallowRelease = true;
                return TRUE;
            }
            // The typed target is the drop: the click's release belonged to the dialog.
            if (IsUnmoved(m_span)) {
                Ui().Beep(MB_ICONEXCLAMATION);
                return FALSE;
            }
            Commit(dc);
            return TRUE;
        }
        if (IsUnmoved(m_span)) {
            Ui().Beep(MB_ICONEXCLAMATION);
            return FALSE;
        }
        // A click at the target: its release drops.
        Go(Step::Placed);
        return TRUE;
    case CMouseEvent::kLeftRelease: {
        if (swallowRelease) {
            return TRUE;
        }
        if (IsUnmoved(m_span)) {
            Ui().Beep(MB_ICONEXCLAMATION);
            return FALSE;
        }
        // Let go after a drag: the drop.
        Commit(dc);
        return TRUE;
    }
    case CMouseEvent::kRightRelease:
        EraseFeedback(dc);
        GiveUpDrag();
        return TRUE;
    case CMouseEvent::kMoveNoButton:
    case CMouseEvent::kMoveLeft: {
        const CTime endDate = mouse.GetCursorDate() + m_grabDate;
        const WORD endRow = static_cast<WORD>(std::max(mouse.GetCursorRow() + m_grabRows, 0));
        if (m_host.IsCursorOverView() && endDate == m_span.GetEndDate() &&
            endRow == m_span.GetEndRow()) {
            return FALSE;
        }
        EraseFeedback(dc);
        m_view.ScrollForCursor(dc, mouse.GetPoint().x, mouse.GetPoint().y);
        m_span.SetEndDate(endDate);
        m_span.SetEndRow(endRow);
        m_preview.Follow(m_doc.GetProcessEngine(), m_span.GetEndDate() - m_span.GetStartDate(),
                         m_span.GetEndRow() - m_span.GetStartRow(), op, m_drag);
        m_drawnOperation = op;
        DrawFeedback(dc, op);
        m_drawn = true;
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void CKouteiDragGesture::Commit(CDC* dc) {
    CConfigOperation& config = m_doc.GetState().GetOperation();
    const LONG op = config.GetOperation();
    EraseFeedback(dc);
    // The processes move from where they stood at the press: the preview never moved them. The
    // drop is what the preview worked out at the last step, for the same span (a target typed
    // in the position dialog is worked out anew). It is one edit, or none: a drop that changes
    // nothing, or one after which a relation line cannot be mended (it says so), leaves the
    // chart and its undo as they were.
    {
        const CWaitCursor wait;
        const CTimeSpan offset = m_span.GetEndDate() - m_span.GetStartDate();
        const int rows = m_span.GetEndRow() - m_span.GetStartRow();
        std::optional<KouteiRefusal> refusal =
            m_preview.Drop(m_doc.GetProcessEngine(), offset, rows, op, m_drag);
        if (!refusal) {
            m_preview.Clear();
            refusal = m_doc.GetProcessEngine().DragKoutei(offset, rows, op, m_drag);
        }
        TellKouteiRefusal(*refusal);
    }
    if (config.GetSavedOperation() != 0) {
        config.RestoreOperation();
    } else if (op == Op::kOpMoveBend) {
        config.SetOperation(Op::kOpMove);
    }
    Finish();
}

// ---- Feedback ---------------------------------------------------------------------------------

void CKouteiDragGesture::DrawFeedback(CDC* dc, LONG operation) {
    m_drawnCopies = 0;
    if (operation == Op::kOpCopyFree || operation == Op::kOpMoveFree ||
        operation == Op::kOpMoveBend) {
        DrawFreeFeedback(dc, operation);
        DrawPushed(dc);
        DrawRefusal(dc);
        return;
    }
    // A whole selection moves: its frame (for more than one object) and the picked process, as
    // the drop leaves them (unmoved when no copies could be made).
    const bool previewed = m_preview.IsTaken();
    const int size = m_layout.GetScaledKouteiSize();
    if (m_doc.GetState().GetSelCount() > 1) {
        const CChartPos extent =
            previewed ? m_preview.GetExtent(m_doc.GetProcessEngine())
                      : m_doc.GetObjectsExtent(ObjectSets::Selection, LineSelection::Any);
        const CRect frame(m_layout.DateToX(extent.GetStartDate()) - size,
                          m_layout.RowToY(extent.GetStartRow(), 0) + size,
                          m_layout.DateToX(extent.GetEndDate()) + size,
                          m_layout.RowToY(extent.GetEndRow(), 0) - size);
        const int saved = dc->SaveDC();
        DrawStyledRect(dc, frame, 2, 0, RGB(0, 0, 0), -1, RGB(255, 255, 255), R2_NOT, TRANSPARENT);
        dc->RestoreDC(saved);
    }
    if (const CKoutei* picked = previewed ? m_preview.GetPicked() : m_picked) {
        if (CKoutei* copy = DrawnCopy(*picked)) {
            copy->Deselect();
            m_layout.DrawChartObject(dc, copy, ChartDrawMode::Feedback);
        }
    }
    DrawPushed(dc);
    DrawRefusal(dc);
    m_view.DrawTrackDate(dc, nullptr, &m_span);
}

// The selected nodes move on their own (or the bend of a lone bent line): each selected process
// is drawn as it will stand, the picked one with its dates.
void CKouteiDragGesture::DrawFreeFeedback(CDC* dc, LONG operation) {
    const bool previewed = m_preview.IsTaken();
    const ObList<CDataHeader>& shown =
        previewed ? m_preview.GetObjects() : m_doc.GetState().GetSelList();
    const CKoutei* picked = previewed ? m_preview.GetPicked() : m_picked;
    for (POSITION pos = shown.GetHeadPosition(); pos != nullptr;) {
        const CKoutei* process = AsKoutei(shown.GetNext(pos));
        if (process == nullptr) {
            continue;
        }
        CKoutei* copy = DrawnCopy(*process);
        if (copy == nullptr) {
            return;
        }
        m_layout.DrawChartObject(dc, copy, ChartDrawMode::Feedback);
        if (process == picked && operation != Op::kOpMoveBend) {
            // Which nodes the drag leaves: the picked process holds them as the drag took it
            // (a copy after the relation-line check is deselected whole).
            const bool startFree = m_picked->IsStartLandSelected() == 0;
            const bool endFree = m_picked->IsEndLandSelected() == 0;
            CChartPos span = m_span;
            if (startFree || endFree) {
                const bool forward = startFree;
                span.SetStartDate(forward ? copy->GetStartTime() : copy->GetEndTime());
                span.SetEndDate(forward ? copy->GetEndTime() : copy->GetStartTime());
                span.SetStartRow(forward ? copy->GetStartRow() : copy->GetEndRow());
                span.SetEndRow(forward ? copy->GetEndRow() : copy->GetStartRow());
            }
            m_view.DrawTrackDate(dc, startFree != endFree ? copy : nullptr, &span);
        }
    }
}

void CKouteiDragGesture::DrawRefusal(CDC* dc) {
    if (!m_preview.IsRefused()) {
        return;
    }
    // The rows of the selection where the drag would put it, from the first date to the last,
    // framed and crossed out: this drop would be taken back.
    const CChartPos extent = m_preview.GetExtent(m_doc.GetProcessEngine());
    const int size = m_layout.GetScaledKouteiSize();
    const CRect box(
        m_layout.DateToX(extent.GetStartDate()) - size, m_layout.RowToY(extent.GetStartRow(), -1),
        m_layout.DateToX(extent.GetEndDate()) + size, m_layout.RowToY(extent.GetEndRow(), 1));
    const int saved = dc->SaveDC();
    DrawStyledRect(dc, box, 0, 2, RGB(0, 0, 0), -1, RGB(255, 255, 255), R2_NOT, TRANSPARENT);
    DrawStyledLine(dc, box.left, box.top, box.right, box.bottom, 0, 2, RGB(0, 0, 0), R2_NOT,
                   TRANSPARENT);
    DrawStyledLine(dc, box.left, box.bottom, box.right, box.top, 0, 2, RGB(0, 0, 0), R2_NOT,
                   TRANSPARENT);
    dc->RestoreDC(saved);
}

void CKouteiDragGesture::DrawPushed(CDC* dc) {
    for (const CKouteiDragOutcome::Pushed& pushed : m_preview.GetPushed()) {
        if (pushed.result == nullptr) {
            continue;
        }
        CKoutei* copy = DrawnCopy(*pushed.result);
        if (copy == nullptr) {
            return;
        }
        m_layout.DrawChartObject(dc, copy, ChartDrawMode::Feedback);
    }
}

} // namespace tembra
