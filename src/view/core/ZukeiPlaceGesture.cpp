#include "view/core/ZukeiPlaceGesture.h"

#include "chart/Chart.h"
#include "document/ChartShapes.h"
#include "document/TembraDoc.h"
#include "model/ConfigOperation.h"
#include "model/Utility.h"
#include "platform/DC.h"
#include "platform/Ui.h"
#include "render/PageLayout.h"
#include "shapes/Zukei.h"
#include "shapes/ZukeiGeometry.h"
#include "view/core/TembraView.h"

#include <algorithm>
#include <utility>

namespace tembra {

namespace {

using Op = COperationState;

enum class Step : WORD {
    Pressed = CTembraView::kZukeiPlacePressed,
    Following = CTembraView::kZukeiPlaceFollowing,
    Placed = CTembraView::kZukeiPlacePlaced,
};

template <class Visit> void ForSelectedZukei(CTembraDoc& doc, Visit visit) {
    for (POSITION pos = doc.GetHeadSelPosition(); pos != nullptr;) {
        if (const CZukei* shape = AsZukei(doc.GetNextSel(pos))) {
            visit(*shape);
        }
    }
}

// The handle rectangle with y upwards (top above bottom).
CRect LogNormal(CRect rect) {
    NormalizeLogRect(rect);
    return rect;
}

} // namespace

BOOL CZukeiPlaceGesture::BeginPlacing(CTembraView& view, CDC* dc, bool deform, Carries what) {
    view.GetMouseEvent().StorePrev();
    if (!view.ZukeiPressInZone()) {
        return FALSE;
    }
    return view.StartGesture(std::make_unique<CZukeiPlaceGesture>(view, deform, what, false), dc);
}

CZukeiPlaceGesture::CZukeiPlaceGesture(CTembraView& view, bool deform, Carries what,
                                       bool handedOver)
    : CViewGesture(view), m_deform(deform), m_what(what), m_begun(handedOver) {
    if (handedOver) {
        Go(Step::Pressed);
    }
}

CZukeiPlaceGesture::~CZukeiPlaceGesture() = default;

CTembraDoc& CZukeiPlaceGesture::Doc() const {
    return *m_view.GetDocument();
}

// ---- Feedback -----------------------------------------------------------------------------------

void CZukeiPlaceGesture::Draw(CDC* dc) {
    // Each clone in place: where the shape lands, on the dates and rows the drop gives it. Only
    // the clones the window shows are drawn, by the bounds the paint leaves shapes out by: the
    // others would be clipped away whole, and a selection of thousands drawn twice a step would
    // cost many frames. The erase draws the same clones against the same window.
    CRect shown;
    if (dc->GetClipBox(&shown) == NULLREGION) {
        return;
    }
    dc->LPtoDP(&shown);
    shown.NormalizeRect();
    // Touching counts as showing, as in the paint.
    shown.InflateRect(1, 1);
    const CPageLayout& layout = m_view.GetLayout();
    for (const std::unique_ptr<CZukei>& moved : m_moved) {
        CRect meet;
        if (meet.IntersectRect(layout.GetObjectBounds(dc, moved.get(), 1), shown)) {
            moved->DrawMoving(m_view, *dc, CPoint(0, 0));
        }
    }
}

void CZukeiPlaceGesture::TakeMove(CDC* dc) {
    m_moved.clear();
    if (m_deform) {
        TakeResize(dc);
        return;
    }
    const CMouseEvent& mouse = m_view.GetMouseEvent();
    m_move.delta = mouse.GetLastPoint() - mouse.GetStartPoint();
    m_move.span = mouse.GetLastTime() - mouse.GetStartTime();
    m_move.rows = mouse.GetLastRowF() - mouse.GetStartRowF();
    ForSelectedZukei(Doc(), [&](const CZukei& shape) {
        std::unique_ptr<CZukei> clone = shape.Clone();
        if (clone == nullptr) {
            return; // said why; this one shows no outline
        }
        clone->MoveAnchors(m_view, m_move.delta, m_move.span, m_move.rows);
        m_moved.push_back(std::move(clone));
    });
}

void CZukeiPlaceGesture::TakeResize(CDC* dc) {
    CTembraDoc& doc = Doc();
    const CMouseEvent& mouse = m_view.GetMouseEvent();
    // The dragged point stays on the chart: between the date area's edges and between the
    // top and the bottom of the chart body, on a date of the chart's period.
    const CRect chart = LogNormal(m_view.GetLayout().GetChartRect());
    CPoint point = mouse.GetLastPoint();
    point.x = std::clamp(point.x, chart.left, chart.right);
    point.y = std::clamp(point.y, chart.bottom, chart.top);
    CDatePos& pos = m_resize.pos;
    pos = CDatePos();
    pos.point = point;
    pos.dragStart = mouse.GetStartPoint();
    pos.endDate =
        point == mouse.GetLastPoint() ? mouse.GetLastTime() : CZukei::XToDate(m_view, point.x);
    pos.endRow =
        point == mouse.GetLastPoint() ? mouse.GetLastRowF() : CZukei::YToRow(m_view, point.y);
    const CSyokiSet& settings = doc.GetSyokiSet();
    const CTime last = settings.GetEndDate() + CTimeSpan(1, 0, 0, 0);
    pos.endDate = std::clamp(pos.endDate, settings.GetStartDate(), last);
    pos.date = pos.endDate;
    pos.row = pos.endRow;

    const CRect ref = LogNormal(m_handleRect);
    m_resize.delta = point - HandlePoint(ref, m_handle);
    // The handle rectangle with the dragged handle at the point: a shape of no width or no
    // height is refused.
    CRect target = ref;
    if (HandleMovesLeft(m_handle)) {
        target.left = point.x;
    }
    if (HandleMovesRight(m_handle)) {
        target.right = point.x;
    }
    if (HandleMovesTop(m_handle)) {
        target.top = point.y;
    }
    if (HandleMovesBottom(m_handle)) {
        target.bottom = point.y;
    }
    CRect device = target;
    dc->LPtoDP(&device);
    m_resize.refused = device.Width() == 0 || device.Height() == 0;
    ForSelectedZukei(doc, [&](const CZukei& shape) {
        std::unique_ptr<CZukei> clone = shape.Clone();
        if (clone == nullptr) {
            return; // said why; this one shows no outline
        }
        clone->ResizeAnchors(m_view, m_resize.delta, m_handle, ref, pos);
        m_moved.push_back(std::move(clone));
    });
}

void CZukeiPlaceGesture::Erase(CDC* dc) {
    if (m_drawn && dc != nullptr) {
        Draw(dc);
    }
    m_drawn = false;
}

void CZukeiPlaceGesture::Show(CDC* dc) {
    TakeMove(dc);
    Draw(dc);
    m_drawn = true;
}

void CZukeiPlaceGesture::DrawFeedback(CDC* dc) {
    if (m_drawn) {
        Draw(dc);
    }
}

void CZukeiPlaceGesture::Cancel(CDC* dc) {
    Erase(dc);
    m_moved.clear();
}

// ---- The commit ---------------------------------------------------------------------------------

void CZukeiPlaceGesture::CommitMove() {
    // The step the outlines showed last, not the pointer now.
    CTembraDoc& doc = Doc();
    doc.GetShapes().MoveSelectedZukei(
        m_view, m_move.delta, m_move.span, m_move.rows,
        doc.GetOperation().GetOperation() == Op::kOpCopy ? Op::kOpCopy : Op::kOpMove);
}

void CZukeiPlaceGesture::CommitDeform() {
    // The step the outlines showed last, not the pointer now.
    if (m_resize.refused) {
        Ui().Beep(MB_OK);
        return;
    }
    Doc().GetShapes().ResizeSelectedZukei(m_view, m_resize.delta, m_handle, LogNormal(m_handleRect),
                                          m_resize.pos);
}

void CZukeiPlaceGesture::Commit(CDC* dc) {
    // The box of the current chart, and where it stood.
    CChart* chart = m_what == Carries::ChartBox ? m_view.GetCurrentChart() : nullptr;
    const CZukei* box = chart != nullptr && !chart->GetLabels().empty()
                            ? chart->GetLabels().front().get()
                            : nullptr;
    const CRect before = box != nullptr ? box->GetDeviceRect(m_view) : CRect();
    Erase(dc);
    if (m_deform) {
        CommitDeform();
    } else {
        CommitMove();
    }
    // A box moved or stretched off its corner stays where the user put it.
    if (box != nullptr && box->IsSelected() != 0 && box->GetDeviceRect(m_view) != before) {
        chart->SetLabelPos(CChart::kLabelFree);
    }
    End();
}

void CZukeiPlaceGesture::End() {
    CConfigOperation& config = Doc().GetOperation();
    if (config.GetSavedOperation() != 0) {
        config.RestoreOperation();
    }
    Finish();
}

// ---- The steps ----------------------------------------------------------------------------------

BOOL CZukeiPlaceGesture::OnMouse(CDC* dc) {
    CTembraDoc& doc = Doc();
    CMouseEvent& mouse = m_view.GetMouseEvent();
    mouse.StorePrev();
    const MouseCode code = mouse.GetCode();
    if (!m_begun) {
        m_begun = true;
        mouse.StoreStart();
        mouse.StoreLast();
        m_drawn = false;
        Go(Step::Pressed);
        return TRUE;
    }
    switch (At<Step>()) {
    case Step::Pressed: {
        if (code == CMouseEvent::kRightRelease) {
            End();
            return TRUE;
        }
        if (code != CMouseEvent::kLeftRelease && code != CMouseEvent::kMoveLeft) {
            return FALSE;
        }
        const CMouseEvent press = CTembraView::PressPoint(mouse);
        bool found = false;
        if (m_deform) {
            m_handle = m_view.HitZukeiHandle(dc, press.GetPoint());
            m_handleRect = m_view.GetZukeiHandleRect();
            found = m_handle != 0;
        } else {
            found = m_view.PickZukei(dc, press, CTembraView::kZukeiPickSelection) != FALSE;
        }
        if (!found) {
            End();
            return TRUE;
        }
        if (m_deform) {
            m_view.OnSetCursor();
        }
        // The drag starts at the grid point of the press; the outlines go to the pointer's at
        // once, so that a release there drops what they show.
        const CPoint current = mouse.GetPoint();
        mouse.SetPoint(press.GetPoint());
        m_view.SnapZukeiPos(doc);
        mouse.StoreStart();
        mouse.SetPoint(current);
        m_view.SnapZukeiPos(doc);
        mouse.StoreLast();
        Show(dc);
        Go(Step::Following);
        return TRUE;
    }
    case Step::Following: {
        if (m_view.WaitsForPaint()) {
            return FALSE;
        }
        m_view.SnapZukeiPos(doc);
        const CPoint point = mouse.GetPoint();
        switch (code) {
        case CMouseEvent::kMoveNoButton:
        case CMouseEvent::kMoveLeft:
            if (point == mouse.GetLastPoint() && m_drawn) {
                return TRUE;
            }
            Erase(dc);
            m_view.ScrollForCursor(dc, point.x, point.y);
            mouse.StoreLast();
            Show(dc);
            return TRUE;
        case CMouseEvent::kLeftPress:
        case CMouseEvent::kLeftRelease:
            if (point == mouse.GetStartPoint()) {
                Ui().Beep(MB_OK);
                return TRUE;
            }
            if (point != mouse.GetLastPoint()) {
                Erase(dc);
                mouse.StoreLast();
                Show(dc);
            }
            Go(Step::Placed);
            if (code == CMouseEvent::kLeftRelease) {
                // Let go after a drag: placed where the button came up, with this release.
                Commit(dc);
            }
            return TRUE;
        case CMouseEvent::kRightRelease:
            Erase(dc);
            End();
            return TRUE;
        default:
            return FALSE;
        }
    }
    case Step::Placed:
        if (code == CMouseEvent::kLeftRelease) {
            Commit(dc);
            return TRUE;
        }
        if (code == CMouseEvent::kRightRelease) {
            Go(Step::Following);
            return TRUE;
        }
        return FALSE;
    default:
        End();
        return FALSE;
    }
}

} // namespace tembra
