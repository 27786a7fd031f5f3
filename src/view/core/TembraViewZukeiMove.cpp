// The copy, move and deform operations of the shape mode: the selected shapes' outlines follow
// the pointer, snapped to the grid, shifted by the drag or with the dragged handle at the
// pointer; the document copies, moves or reshapes every selected shape in one undo step.
#include "document/ChartShapes.h"
#include "document/TembraDoc.h"
#include "model/Utility.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "shapes/Zukei.h"
#include "shapes/ZukeiGeometry.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

#include <algorithm>

namespace tembra {

namespace {

using Op = COperationState;

// Walks the selection from its head and hands each shape to visit. Selected objects that are not
// shapes make AsZukei return null and are skipped.
template <class Visit> void ForSelectedZukei(CTembraDoc& doc, Visit visit) {
    for (POSITION pos = doc.GetHeadSelPosition(); pos != nullptr;) {
        if (const CZukei* shape = AsZukei(doc.GetNextSel(pos))) {
            visit(*shape);
        }
    }
}

// The handle rectangle with y upwards (top above bottom).
CRect LogNormal(CRect rect) {
    // Flips the rectangle into y-up form, so top holds the larger y and bottom the smaller.
    NormalizeLogRect(rect);
    return rect;
}

} // namespace

void CTembraView::DrawZukeiMoveFeedback(CDC* dc, const CMouseEvent& mouse) {
    // Each selected shape draws its outline shifted by the drag. ZukeiPlacing erases the feedback
    // by calling this again with the same last point.
    const CPoint delta = mouse.GetLastPoint() - mouse.GetStartPoint();
    ForSelectedZukei(*GetDocument(),
                     [&](const CZukei& shape) { shape.DrawMoving(*this, *dc, delta); });
}

void CTembraView::DrawZukeiDeformFeedback(CDC* dc, const CMouseEvent& mouse) {
    // The offset runs from the dragged handle's spot on the y-up handle rectangle to the pointer's
    // last point.
    const CRect ref = LogNormal(m_zukeiHandleRect);
    const CPoint delta = mouse.GetLastPoint() - HandlePoint(ref, m_zukeiHandle);
    ForSelectedZukei(*GetDocument(), [&](const CZukei& shape) {
        shape.DrawTracking(*this, *dc, delta, m_zukeiHandle, ref);
    });
}

void CTembraView::DrawZukeiEditFeedback(CDC* dc, CTembraDoc& doc) {
    const CConfigOperation& config = doc.GetOperation();
    // Nothing is drawn unless the feedback is marked as shown and the mode is the shape mode. The
    // current operation picks which outline is drawn.
    if (!m_zukeiFeedback || config.GetMode() != Op::kModeZukei) {
        return;
    }
    switch (config.GetOperation()) {
    case Op::kOpDraw:
        DrawZukeiOutline(dc);
        break;
    case Op::kOpCopy:
    case Op::kOpMove:
        DrawZukeiMoveFeedback(dc, m_mouse);
        break;
    case Op::kOpDeformApply:
        DrawZukeiDeformFeedback(dc, m_mouse);
        break;
    default:
        break;
    }
}

void CTembraView::CommitZukeiMove(CDC* dc, CTembraDoc& doc) {
    static_cast<void>(dc);
    // The drag is handed over three ways: in pixels, as a time span and as a fractional row count.
    // For example, start row 2.0 and last row 4.5 give rows 2.5. A copy stays a copy and every
    // other operation is committed as a move.
    const CPoint delta = m_mouse.GetLastPoint() - m_mouse.GetStartPoint();
    const CTimeSpan span = m_mouse.GetLastTime() - m_mouse.GetStartTime();
    const double rows = m_mouse.GetLastRowF() - m_mouse.GetStartRowF();
    doc.GetShapes().MoveSelectedZukei(
        *this, delta, span, rows,
        doc.GetOperation().GetOperation() == Op::kOpCopy ? Op::kOpCopy : Op::kOpMove);
}

void CTembraView::CommitZukeiDeform(CDC* dc, CTembraDoc& doc) {
    // The dragged point stays on the chart: between the date area's edges and between the
    // top and the bottom of the chart body, on a date of the chart's period.
    const CRect chart = LogNormal(m_layout.GetChartRect());
    CPoint point = m_mouse.GetLastPoint();
    // After LogNormal, chart.bottom is the smaller y, so it is the low bound that std::clamp
    // needs.
    point.x = std::clamp(point.x, chart.left, chart.right);
    point.y = std::clamp(point.y, chart.bottom, chart.top);
    CDatePos pos;
    pos.point = point;
    pos.dragStart = m_mouse.GetStartPoint();
    // An unclamped point reuses the date and row stored at the last event. A clamped one has both
    // recomputed from where it was clamped to.
    pos.endDate =
        point == m_mouse.GetLastPoint() ? m_mouse.GetLastTime() : CZukei::XToDate(*this, point.x);
    pos.endRow =
        point == m_mouse.GetLastPoint() ? m_mouse.GetLastRowF() : CZukei::YToRow(*this, point.y);
    const CSyokiSet& settings = doc.GetSyokiSet();
    // The end bound is the day after the end date, so a shape can reach the end of the last day.
    const CTime last = settings.GetEndDate() + CTimeSpan(1, 0, 0, 0);
    pos.endDate = std::clamp(pos.endDate, settings.GetStartDate(), last);
    pos.date = pos.endDate;
    pos.row = pos.endRow;

    const CRect ref = LogNormal(m_zukeiHandleRect);
    const CPoint delta = point - HandlePoint(ref, m_zukeiHandle);
    // The handle rectangle with the dragged handle at the point: a shape of no width or no
    // height is refused.
    CRect target = ref;
    // Each test moves one edge of the handle rectangle, so a corner handle moves two edges and a
    // side handle moves one.
    if (HandleMovesLeft(m_zukeiHandle)) {
        target.left = point.x;
    }
    if (HandleMovesRight(m_zukeiHandle)) {
        target.right = point.x;
    }
    if (HandleMovesTop(m_zukeiHandle)) {
        target.top = point.y;
    }
    if (HandleMovesBottom(m_zukeiHandle)) {
        target.bottom = point.y;
    }
    CRect device = target;
    // The size test is made in device pixels. A rectangle that maps to zero width or height beeps
    // and leaves every shape unchanged.
    dc->LPtoDP(&device);
    if (device.Width() == 0 || device.Height() == 0) {
        Ui().Beep(MB_OK);
        return;
    }
    doc.GetShapes().ResizeSelectedZukei(*this, delta, m_zukeiHandle, ref, pos);
}

BOOL CTembraView::ZukeiCopyMove(CDC* dc) {
    return ZukeiPlacing(dc, *GetDocument(), false);
}

BOOL CTembraView::ZukeiDeform(CDC* dc) {
    return ZukeiPlacing(dc, *GetDocument(), true);
}

// Runs one event of the copy/move or deform drag as a state machine. Idle goes to Pressed on a
// press in a zone. Pressed goes to Following once a selected shape or a handle is under the press.
// Following goes to Placed on a left press or release away from the start. Placed commits on a
// left release while the capture is held. A right release cancels from Pressed or Following, and
// from Placed returns to Following. FALSE means the event was not taken.
BOOL CTembraView::ZukeiPlacing(CDC* dc, CTembraDoc& doc, bool deform) {
    CConfigOperation& config = doc.GetOperation();
    m_mouse.StorePrev();
    const MouseCode code = m_mouse.GetCode();
    const WORD state = config.GetState();
    const auto draw = [&]() {
        if (deform) {
            DrawZukeiDeformFeedback(dc, m_mouse);
        } else {
            DrawZukeiMoveFeedback(dc, m_mouse);
        }
    };
    // Erasing draws the same feedback again, and only when it is marked as shown, so the flag
    // tracks whether an outline is on screen.
    const auto erase = [&]() {
        if (m_zukeiFeedback) {
            draw();
            m_zukeiFeedback = false;
        }
    };
    // Every ending goes through here. It brings back any saved operation and lets the mouse go.
    const auto end = [&]() {
        if (config.GetSavedOperation() != 0) {
            config.RestoreOperation();
        }
        EndZukeiCapture();
    };
    switch (state) {
    case kZukeiPlaceIdle: {
        if (!ZukeiPressInZone()) {
            return FALSE;
        }
        BeginZukeiGesture();
        config.SetState(kZukeiPlacePressed);
        return TRUE;
    }
    case kZukeiPlacePressed: {
        if (code == CMouseEvent::kRightRelease) {
            end();
            return TRUE;
        }
        if (code != CMouseEvent::kLeftRelease && code != CMouseEvent::kMoveLeft) {
            return FALSE;
        }
        const CMouseEvent press = PressPoint(m_mouse);
        // Deforming needs the press on a handle of the selection. Copying and moving need it on an
        // already selected shape.
        const bool found = deform ? HitZukeiHandle(dc, press.GetPoint()) != 0
                                  : PickZukei(dc, press, kZukeiPickSelection) != FALSE;
        if (!found) {
            end();
            return TRUE;
        }
        if (deform) {
            OnSetCursor();
        }
        // The drag starts at the grid point of the press.
        const CPoint current = m_mouse.GetPoint();
        // The press point is snapped and stored as both start and last before the current pointer
        // is put back and snapped. Storing after restoring would start the drag where the pointer
        // is now instead of at the press.
        m_mouse.SetPoint(press.GetPoint());
        SnapZukeiPos(doc);
        m_mouse.StoreStart();
        m_mouse.StoreLast();
        m_mouse.SetPoint(current);
        SnapZukeiPos(doc);
        draw();
        m_zukeiFeedback = true;
        config.SetState(kZukeiPlaceFollowing);
        return TRUE;
    }
    case kZukeiPlaceFollowing: {
        // While a paint is pending the event is left untaken, and nothing is stored or drawn.
        if (WaitsForPaint()) {
            return FALSE;
        }
        SnapZukeiPos(doc);
        const CPoint point = m_mouse.GetPoint();
        switch (code) {
        case CMouseEvent::kMoveNoButton:
        case CMouseEvent::kMoveLeft:
            // A move that lands on the same grid point while feedback is shown redraws nothing.
            if (point == m_mouse.GetLastPoint() && m_zukeiFeedback) {
                return TRUE;
            }
            erase();
            ScrollForCursor(dc, point.x, point.y);
            m_mouse.StoreLast();
            draw();
            m_zukeiFeedback = true;
            return TRUE;
        case CMouseEvent::kLeftPress:
        case CMouseEvent::kLeftRelease:
            // Placing at the start point would be a move of zero, so it only beeps and keeps
            // following.
            if (point == m_mouse.GetStartPoint()) {
                Ui().Beep(MB_OK);
                return TRUE;
            }
            if (point != m_mouse.GetLastPoint()) {
                erase();
                m_mouse.StoreLast();
                draw();
                m_zukeiFeedback = true;
            }
            // A left release here goes through ReleaseAfterEvent. The commit itself waits for the
            // Placed state's left release.
            config.SetState(kZukeiPlacePlaced);
            if (code == CMouseEvent::kLeftRelease) {
                ReleaseAfterEvent(dc, point);
            }
            return TRUE;
        case CMouseEvent::kRightRelease:
            erase();
            end();
            return TRUE;
        default:
            return FALSE;
        }
    }
    case kZukeiPlacePlaced:
        if (code == CMouseEvent::kLeftRelease && m_host.HasCapture()) {
            erase();
            if (deform) {
                CommitZukeiDeform(dc, doc);
            } else {
                CommitZukeiMove(dc, doc);
            }
            end();
            return TRUE;
        }
        if (code == CMouseEvent::kRightRelease) {
            config.SetState(kZukeiPlaceFollowing);
            return TRUE;
        }
        return FALSE;
    default:
        // Any unknown state is reset to idle without taking the event.
        config.SetState(kZukeiPlaceIdle);
        return FALSE;
    }
}

} // namespace tembra
