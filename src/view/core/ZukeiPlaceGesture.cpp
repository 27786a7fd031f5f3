#include "view/core/ZukeiPlaceGesture.h"

#include "chart/Chart.h"
#include "document/ChartShapes.h"
#include "document/state/DocumentState.h"
#include "model/ConfigOperation.h"
#include "model/Utility.h"
#include "platform/DC.h"
#include "platform/GdiObjects.h"
#include "platform/Ui.h"
#include "render/PageLayout.h"
#include "shapes/Zukei.h"
#include "shapes/ZukeiGeometry.h"
#include "view/core/TembraView.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace tembra {

namespace {

using Op = COperationState;

enum class PlaceStep : WORD {
    Pressed = CTembraView::kZukeiPlacePressed,
    Following = CTembraView::kZukeiPlaceFollowing,
    Placed = CTembraView::kZukeiPlacePlaced,
};

template <class Visit> void ForSelectedZukei(const CDocumentState& state, Visit visit) {
    for (POSITION pos = state.GetHeadSelPosition(); pos != nullptr;) {
        if (const CZukei* shape = AsZukei(state.GetNextSel(pos))) {
            visit(*shape);
        }
    }
}

// How many pixels of mask one more outline in it pays for (see MakeMask).
constexpr long long kMaskPixelsPerOutline = 4096;

// The handle rectangle with y upwards (top above bottom).
CRect LogNormal(CRect rect) {
    NormalizeLogRect(rect);
    return rect;
}

} // namespace

BOOL CZukeiPlaceGesture::BeginPlacing(CTembraView& view, CDC* dc, CMouseEvent& mouse, bool deform,
                                      Carries what) {
    mouse.StorePrev();
    if (!view.ZukeiPressInZone()) {
        return FALSE;
    }
    return view.StartGesture(std::make_unique<CZukeiPlaceGesture>(view, deform, what, false), dc);
}

CZukeiPlaceGesture::CZukeiPlaceGesture(CTembraView& view, bool deform, Carries what,
                                       bool handedOver)
    : CViewGesture(view), m_deform(deform), m_what(what), m_begun(handedOver) {
    if (handedOver) {
        Go(PlaceStep::Pressed);
    }
}

CZukeiPlaceGesture::~CZukeiPlaceGesture() = default;

CDocumentState& CZukeiPlaceGesture::State() const {
    return *m_view.GetChartState();
}

// ---- Feedback -----------------------------------------------------------------------------------

std::vector<const CZukei*> CZukeiPlaceGesture::ClonesMeeting(CDC* dc, CRect box,
                                                             CRect& cover) const {
    box.NormalizeRect();
    // Touching counts as showing, as in the paint.
    CRect touch = box;
    touch.InflateRect(1, 1);
    cover.SetRectEmpty();
    std::vector<const CZukei*> meeting;
    const CPageLayout& layout = m_view.GetLayout();
    for (const std::unique_ptr<CZukei>& moved : m_moved) {
        const CRect bounds = layout.GetObjectBounds(dc, moved.get(), 1);
        CRect meet;
        if (meet.IntersectRect(bounds, touch)) {
            meeting.push_back(moved.get());
            cover.UnionRect(cover, bounds);
        }
    }
    if (!cover.IntersectRect(cover, box)) {
        cover.SetRectEmpty();
    }
    return meeting;
}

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
    CRect cover;
    for (const CZukei* moved : ClonesMeeting(dc, shown, cover)) {
        moved->DrawMoving(m_view, *dc, CPoint(0, 0));
    }
}

bool CZukeiPlaceGesture::MakeMask(CDC* dc) {
    // The whole window, whatever a paint clips to: a paint that makes the mask again (its
    // mapping may have scrolled) leaves one the next erase takes off everywhere.
    const CRect window(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    const std::vector<const CZukei*> shown = ClonesMeeting(dc, window, m_maskArea);
    if (m_maskArea.IsRectEmpty()) {
        m_maskArea.SetRectEmpty();
        return true;
    }
    // A wide pen reaches beyond a shape's bounds by half its width: the widest pen's width
    // more on every side keeps the mask from cutting an outline the window would show.
    int widest = 0;
    for (const CZukei* moved : shown) {
        widest = std::max(widest, moved->GetPenWidth(m_view));
    }
    CSize reach(widest, widest);
    dc->LPtoDP(&reach);
    m_maskArea.InflateRect(std::abs(reach.cx) + 1, std::abs(reach.cy) + 1);
    m_maskArea.IntersectRect(m_maskArea, window);
    // The mask pays where the outlines are many for the pixels they cover: clearing a pixel
    // of it and inverting the window by it twice costs a few thousandths of what rasterising
    // a small outline once more does. A few shapes spread over the window are drawn one by
    // one.
    const auto pixels = static_cast<long long>(m_maskArea.Width()) * m_maskArea.Height();
    if (pixels > static_cast<long long>(shown.size()) * kMaskPixelsPerOutline) {
        return false;
    }
    std::unique_ptr<CDC> mem = dc->CreateCompatibleDC();
    if (!mem) {
        return false;
    }
    // A bitmap kept from an earlier step serves while the area fits in it: the area changes
    // size where the outlines cross the window's edge, and a bitmap of the window's size made
    // anew each step would cost more than the clearing.
    const CSize size = m_maskArea.Size();
    const bool fresh = m_mask == nullptr || m_maskSize.cx < size.cx || m_maskSize.cy < size.cy;
    if (fresh) {
        auto bitmap = std::make_unique<CBitmap>();
        if (!bitmap->CreateCompatibleBitmap(dc, size.cx, size.cy)) {
            m_mask.reset();
            return false;
        }
        m_mask = std::move(bitmap);
        m_maskSize = size;
    }
    CBitmap* old = mem->SelectObject(m_mask.get());
    if (!fresh) {
        mem->PatBlt(0, 0, size.cx, size.cy, BLACKNESS);
    }
    // The window's units, shifted so that the area's corner is the bitmap's: each outline
    // lands on the same pixels as on the window.
    mem->SetMapMode(dc->GetMapMode());
    if (dc->GetMapMode() == MM_ISOTROPIC || dc->GetMapMode() == MM_ANISOTROPIC) {
        mem->SetWindowExt(dc->GetWindowExt());
        mem->SetViewportExt(dc->GetViewportExt());
    }
    mem->SetWindowOrg(dc->GetWindowOrg());
    mem->SetViewportOrg(dc->GetViewportOrg() - m_maskArea.TopLeft());
    for (const CZukei* moved : shown) {
        moved->DrawMoving(m_view, *mem, CPoint(0, 0));
    }
    mem->SelectObject(old);
    return true;
}

void CZukeiPlaceGesture::InvertByMask(CDC* dc) {
    if (m_maskArea.IsRectEmpty()) {
        return;
    }
    std::unique_ptr<CDC> mem = dc->CreateCompatibleDC();
    if (!mem) {
        // The outlines one by one invert the same pixels the mask holds.
        Draw(dc);
        return;
    }
    CBitmap* old = mem->SelectObject(m_mask.get());
    // In device pixels, where the mask was made.
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    dc->BitBlt(m_maskArea.left, m_maskArea.top, m_maskArea.Width(), m_maskArea.Height(), mem.get(),
               0, 0, SRCINVERT);
    dc->RestoreDC(saved);
    mem->SelectObject(old);
}

void CZukeiPlaceGesture::Invert(CDC* dc) {
    if (m_masked) {
        InvertByMask(dc);
    } else {
        Draw(dc);
    }
}

void CZukeiPlaceGesture::TakeMove(CDC* dc) {
    m_moved.clear();
    if (m_deform) {
        TakeResize(dc);
        return;
    }
    const CMouseEvent& mouse = Mouse();
    m_move.delta = mouse.GetLastPoint() - mouse.GetStartPoint();
    m_move.span = mouse.GetLastTime() - mouse.GetStartTime();
    m_move.rows = mouse.GetLastRowF() - mouse.GetStartRowF();
    ForSelectedZukei(State(), [&](const CZukei& shape) {
        std::unique_ptr<CZukei> clone = shape.Clone();
        if (clone == nullptr) {
            return; // said why; this one shows no outline
        }
        clone->MoveAnchors(m_view, m_move.delta, m_move.span, m_move.rows);
        m_moved.push_back(std::move(clone));
    });
}

void CZukeiPlaceGesture::TakeResize(CDC* dc) {
    CDocumentState& state = State();
    const CMouseEvent& mouse = Mouse();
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
    const CSyokiSet& settings = state.GetSyokiSet();
    const CTime last = settings.GetEndDate() + kOneDay;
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
    ForSelectedZukei(state, [&](const CZukei& shape) {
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
        Invert(dc);
    }
    m_drawn = false;
}

void CZukeiPlaceGesture::Show(CDC* dc) {
    TakeMove(dc);
    m_masked = MakeMask(dc);
    Invert(dc);
    m_drawn = true;
}

void CZukeiPlaceGesture::DrawFeedback(CDC* dc) {
    // A paint drew the chart afresh: the outlines again, by the window's mapping now.
    if (m_drawn) {
        m_masked = MakeMask(dc);
        Invert(dc);
    }
}

void CZukeiPlaceGesture::Cancel(CDC* dc) {
    Erase(dc);
    m_moved.clear();
    m_mask.reset();
}

// ---- The commit ---------------------------------------------------------------------------------

void CZukeiPlaceGesture::CommitMove() {
    // The step the outlines showed last, not the pointer now.
    CDocumentState& state = State();
    m_view.GetChartShapes().MoveSelectedZukei(
        m_view, m_move.delta, m_move.span, m_move.rows,
        state.GetOperation().GetOperation() == Op::kOpCopy ? Op::kOpCopy : Op::kOpMove);
}

void CZukeiPlaceGesture::CommitDeform() {
    // The step the outlines showed last, not the pointer now.
    if (m_resize.refused) {
        Ui().Beep(MB_OK);
        return;
    }
    m_view.GetChartShapes().ResizeSelectedZukei(m_view, m_resize.delta, m_handle,
                                                LogNormal(m_handleRect), m_resize.pos);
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
    CConfigOperation& config = State().GetOperation();
    if (config.GetSavedOperation() != 0) {
        config.RestoreOperation();
    }
    Finish();
}

// ---- The steps ----------------------------------------------------------------------------------

BOOL CZukeiPlaceGesture::OnMouse(CDC* dc, CMouseEvent& mouse) {
    CDocumentState& state = State();
    mouse.StorePrev();
    const MouseCode code = mouse.GetCode();
    if (!m_begun) {
        m_begun = true;
        mouse.StoreStart();
        mouse.StoreLast();
        m_drawn = false;
        Go(PlaceStep::Pressed);
        return TRUE;
    }
    switch (At<PlaceStep>()) {
    case PlaceStep::Pressed: {
        if (code == CMouseEvent::kRightRelease) {
            End();
            return TRUE;
        }
        if (code != CMouseEvent::kLeftRelease && code != CMouseEvent::kMoveLeft) {
            return FALSE;
        }
        const CMouseEvent press = CChartPicker::PressPoint(mouse);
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
        m_view.SnapZukeiPos(state);
        mouse.StoreStart();
        mouse.SetPoint(current);
        m_view.SnapZukeiPos(state);
        mouse.StoreLast();
        Show(dc);
        Go(PlaceStep::Following);
        return TRUE;
    }
    case PlaceStep::Following: {
        if (m_view.WaitsForPaint()) {
            return FALSE;
        }
        m_view.SnapZukeiPos(state);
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
            Go(PlaceStep::Placed);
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
    case PlaceStep::Placed:
        if (code == CMouseEvent::kLeftRelease) {
            Commit(dc);
            return TRUE;
        }
        if (code == CMouseEvent::kRightRelease) {
            Go(PlaceStep::Following);
            return TRUE;
        }
        return FALSE;
    default:
        End();
        return FALSE;
    }
}

} // namespace tembra
