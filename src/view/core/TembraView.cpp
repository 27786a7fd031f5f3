// The view's construction, its initial update, the scroll state and the background of a paint.
#include "view/core/TembraView.h"

#include "chart/Chart.h"
#include "document/TembraDoc.h"
#include "document/state/ChartNotifier.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "model/LayerSet.h"
#include "model/Yogo.h"
#include "platform/DC.h"
#include "platform/GdiObjects.h"
#include "render/KouteiLabels.h"
#include "shapes/Zukei.h"
#include "view/core/ChartBandGesture.h"
#include "view/core/EventDragGesture.h"
#include "view/core/EventInputGesture.h"
#include "view/core/EventPickBounds.h"
#include "view/core/EventPickGesture.h"
#include "view/core/KoumokuAreaGesture.h"
#include "view/core/KouteiDragGesture.h"
#include "view/core/KouteiDrawGesture.h"
#include "view/core/KouteiPickGesture.h"
#include "view/core/ProcessRowIndex.h"
#include "view/core/ShigenAttachGesture.h"
#include "view/core/ShigenPickGesture.h"
#include "view/core/ShigenTransferGesture.h"
#include "view/core/ShincyokuGesture.h"
#include "view/core/StatusBar.h"
#include "view/core/ViewGesture.h"
#include "view/core/ViewHost.h"
#include "view/core/YogoCarryGesture.h"
#include "view/core/YogoDrawGesture.h"
#include "view/core/YogoPickBounds.h"
#include "view/core/YogoPickGesture.h"
#include "view/core/ZukeiDrawGesture.h"
#include "view/core/ZukeiPickGesture.h"
#include "view/core/ZukeiPlaceGesture.h"

#include <algorithm>

namespace tembra {

namespace {

using Carries = CZukeiPlaceGesture::Carries;

// Returns a copy with top not above bottom, so GetChartScrollSize can read top as the page's
// lowest y, whichever way the layout stored it.
CRect NormalizedBox(CRect r) {
    r.NormalizeRect();
    return r;
}

} // namespace

// The pick bounds for Yogo and events are made with the view and live as long as it does. Picker
// hands the Yogo bounds to each CChartPicker it builds.
CTembraView::CTembraView(IViewHost& host)
    : m_host(host), m_yogoBounds(std::make_unique<CYogoPickBounds>()),
      m_eventBounds(std::make_unique<CEventPickBounds>()) {
    // The gestures each entry of the dispatch tables begins: a new gesture is its class and one
    // line here.
    RegisterGesture<CKouteiDrawGesture>(EditSlot::KouteiDraw);
    RegisterGesture<CKouteiPickGesture>(EditSlot::KouteiPick);
    RegisterGesture<CKouteiDragGesture>(EditSlot::KouteiCopyMove);
    RegisterGesture<CYogoDrawGesture>(EditSlot::YogoDraw);
    RegisterGesture<CYogoPickGesture>(EditSlot::YogoEdit);
    RegisterGesture<CYogoCarryGesture>(EditSlot::YogoCopyMove);
    RegisterGesture<CShincyokuGesture>(EditSlot::Shincyoku);
    RegisterGesture<CZukeiDrawGesture>(EditSlot::ZukeiDraw);
    RegisterGesture<CZukeiPickGesture>(EditSlot::ZukeiEdit);
    // The function form registers a begin function directly. CZukeiPlaceGesture::Begin serves four
    // slots: its boolean is true for the deform and transform slots and false for the copy-move
    // ones, and Carries chooses shapes or the chart box.
    RegisterGesture(EditSlot::ZukeiCopyMove, &CZukeiPlaceGesture::Begin<false, Carries::Shapes>);
    RegisterGesture(EditSlot::ZukeiDeform, &CZukeiPlaceGesture::Begin<true, Carries::Shapes>);
    RegisterGesture<CEventInputGesture>(EditSlot::EventInput);
    RegisterGesture<CEventPickGesture>(EditSlot::EventSelect);
    RegisterGesture<CEventDragGesture>(EditSlot::EventCopyMove);
    RegisterGesture<CShigenAttachGesture>(EditSlot::ShigenDraw);
    RegisterGesture<CShigenPickGesture>(EditSlot::ShigenEdit);
    RegisterGesture<CShigenTransferGesture>(EditSlot::ShigenCopyMove);
    RegisterGesture<CChartBandGesture>(EditSlot::ChartEdit);
    RegisterGesture(EditSlot::ChartCopyMove, &CZukeiPlaceGesture::Begin<false, Carries::ChartBox>);
    RegisterGesture(EditSlot::ChartTransform, &CZukeiPlaceGesture::Begin<true, Carries::ChartBox>);
    RegisterGesture(EditSlot::ItemCellInput, &CKoumokuAreaGesture::CellInput);
    RegisterGesture<CKoumokuAreaGesture>(EditSlot::TrackItemArea);
    // The lambda captures this, so the hover state must not call it after the view is gone.
    m_hoverEvent.erase = [this](CDC* dc) { DrawEventFrame(dc, 0); };
}

CTembraView::~CTembraView() {
    // A gesture still running ends with the view: its half-made object goes. The window may be
    // gone already: the document is told, this view hears nothing more.
    m_closing = true;
    // A device context an unfinished edit kept goes while its window is still there.
    m_editRepaint.dc.reset();
    // The gesture is moved out of m_running before Cancel runs, so the view holds no running
    // gesture while the cancel goes on. Cancel gets a null device context.
    if (std::unique_ptr<CViewGesture> gesture = std::move(m_running)) {
        gesture->Cancel(nullptr);
        // The operation is set back to idle only when a gesture was actually cancelled.
        if (GetDocument() != nullptr) {
            GetDocument()->GetState().GetOperation().SetState(COperationState::kStateIdle);
        }
    }
    // The view leaves the document last, so the gesture's Cancel and the reset above could still
    // reach the document through GetDocument.
    if (GetDocument() != nullptr) {
        GetDocument()->RemoveView(this);
    }
}

void CTembraView::SetDocument(CTembraDoc& document) {
    document.AddView(this);
}

// A plain cast with no check: the document is taken to be a CTembraDoc. A null document stays
// null.
CTembraDoc* CTembraView::GetDocument() const {
    return static_cast<CTembraDoc*>(CView::GetDocument());
}

CDocumentState* CTembraView::GetChartState() const {
    CTembraDoc* doc = GetDocument();
    return doc != nullptr ? &doc->GetState() : nullptr;
}

// These accessors dereference GetDocument without a check. Unlike GetChartState, they may only be
// called while the view has a document.
CChartShapes& CTembraView::GetChartShapes() const {
    return GetDocument()->GetShapes();
}

CKoumokuCells& CTembraView::GetKoumokuCells() const {
    return GetDocument()->GetKoumokuCells();
}

CChartEvents& CTembraView::GetChartEvents() const {
    return GetDocument()->GetEvents();
}

CChartTerms& CTembraView::GetChartTerms() const {
    return GetDocument()->GetTerms();
}

CChartLayers& CTembraView::GetChartLayers() const {
    return GetDocument()->GetChartLayers();
}

CChartProgressLines& CTembraView::GetProgressLines() const {
    return GetDocument()->GetProgressLines();
}

CResourceCharts& CTembraView::GetResourceCharts() const {
    return GetDocument()->GetResourceCharts();
}

CDocumentSeams& CTembraView::GetDocumentSeams() const {
    return GetDocument()->GetSeams();
}

// ---- What the painters, shapes and the document ask
// ----------------------------------------------

IPageLayoutDocument* CTembraView::GetLayoutDocument() const {
    return DocumentSeam<IPageLayoutDocument>(CView::GetDocument());
}

// Gives zero when there is no document.
int CTembraView::GetSelCount() const {
    return GetDocument() != nullptr ? GetDocument()->GetState().GetSelCount() : 0;
}

const CDataHeader* CTembraView::GetFirstSel() const {
    CTembraDoc* doc = GetDocument();
    // Gives null both without a document and with an empty selection, so GetFirstSel is only asked
    // when something is selected.
    return doc != nullptr && doc->GetState().GetSelCount() > 0 ? doc->GetState().GetFirstSel()
                                                               : nullptr;
}

void CTembraView::RedrawObject(CObject* object) {
    if (GetDocument() != nullptr) {
        // Within an edit the object joins the edit's change notice.
        GetDocument()->GetState().RedrawObject(object);
    }
}

// ---- Initial update ---------------------------------------------------------------------------

void CTembraView::OnInitialUpdate() {
    CTembraDoc* doc = GetDocument();
    // The layout starts from this view alone. The copy below replaces it when another view of the
    // chart exists.
    m_layout.Init(this);
    m_bCenter = true;

    // Another view of the same chart lends its layout: the first pane of this window's
    // splitter, else the document's first view (a new window on the chart).
    CTembraView* other = nullptr;
    // The loop does not stop at a match: the last pane at row 0, column 0 that is not this view is
    // the one taken.
    if (m_host.IsSplitterPane()) {
        for (const SplitterPane& pane : m_host.GetOtherPanes()) {
            if (pane.row == 0 && pane.column == 0 && pane.view != this) {
                other = pane.view;
            }
        }
    }
    if (other == nullptr && doc != nullptr) {
        // Only the first view other than this one is tried. If it is not a CTembraView, the cast
        // gives null and no layout is borrowed.
        for (CView* view : doc->GetViews()) {
            if (view != this) {
                other = dynamic_cast<CTembraView*>(view);
                break;
            }
        }
    }
    const bool oneByOne = m_host.GetSplitterRows() == 1 && m_host.GetSplitterColumns() == 1;
    CPoint otherPosition;
    if (other != nullptr) {
        otherPosition = other->GetScrollPosition();
        // Bind follows the copy at once, so the copied layout serves this view and not the one it
        // came from. RebuildScale then redoes the scale for this view.
        m_layout = other->m_layout;
        m_layout.Bind(this);
        // In a window split into several panes, neither this pane nor the one lending its layout
        // centres a small chart. A single pane keeps centring.
        if (!oneByOne) {
            m_bCenter = false;
            other->m_bCenter = false;
        }
        m_layout.RebuildScale();
    }

    // The scroll sizes are set after the layout is settled, because GetChartScrollSize reads the
    // layout's page rectangle.
    SetScrollSizes(GetChartScrollSize());

    if (other != nullptr && m_host.IsSplitterPane()) {
        const int row = m_host.GetPaneRow();
        const int column = m_host.GetPaneColumn();
        const CRect process = m_layout.GetKouteiRect();
        // The panes split the chart at the process area's corner. A right pane on the top row
        // starts at that area's left edge and keeps the lending view's height. A lower left pane
        // starts at its top edge and keeps the horizontal position. In these two cases the lending
        // view goes back to the origin. A lower right pane starts at the corner itself.
        if (column > 0 && row == 0) {
            other->ScrollToPosition(CPoint(0, 0));
            ScrollToPosition(CPoint(process.left, otherPosition.y));
        } else if (row > 0 && column == 0) {
            other->ScrollToPosition(CPoint(0, 0));
            ScrollToPosition(CPoint(otherPosition.x, process.top));
        } else if (row > 0 && column > 0) {
            ScrollToPosition(CPoint(process.left, process.top));
        }
    }

    // m_totalDev was set by SetScrollSizes above, so the parent frame is fitted to the chart's
    // size in device pixels.
    m_host.ResizeParentToFit(m_totalDev);
    // The snapshot records the settings the layout was just built from; SettingsMatch later
    // compares the document's settings against it.
    TakeSnapshot();
    m_bZoomFit = FALSE;
    m_bHourMode = FALSE;
    m_bMinuteMode = FALSE;
    m_host.InvalidateRect(nullptr, true);
}

// The layout's zoom, dates and rows are recorded too, but SettingsMatch compares only the
// document's settings.
void CTembraView::TakeSnapshot() {
    Snapshot s;
    if (const CTembraDoc* doc = GetDocument()) {
        const CSyokiSet& set = doc->GetState().GetSyokiSet();
        s.nobeMode = set.GetNobeMode();
        s.paper = set.GetPageSetting().GetPaper();
        s.layoutFile = set.GetPath().GetLayoutFileName();
        s.startDate = set.GetStartDate();
        s.endDate = set.GetEndDate();
        s.maeYohaku = set.GetMaeYohaku();
        s.atoYohaku = set.GetAtoYohaku();
        s.nobeOffset = set.GetNobeOffset();
        s.nobeOrigin = set.GetNobeOrigin();
        s.firstRow = set.GetFirstRow();
        s.lastRow = set.GetLastRow();
        for (std::size_t i = 0; i < s.layoutWords.size(); ++i) {
            s.layoutWords[i] = set.GetLayoutWord(static_cast<int>(i));
        }
    }
    s.zoomIndex = m_layout.GetZoomIndex();
    s.zoomPercent = m_layout.GetExplicitZoom();
    s.layoutStart = m_layout.GetStartDate();
    s.layoutEnd = m_layout.GetEndDate();
    s.layoutFirstRow = m_layout.GetFirstRow();
    s.layoutLastRow = m_layout.GetLastRow();
    m_snapshot = s;
}

bool CTembraView::SettingsMatch() const {
    const CTembraDoc* doc = GetDocument();
    // With no document there is nothing to differ from, so the settings count as matching.
    if (doc == nullptr) {
        return true;
    }
    const CSyokiSet& set = doc->GetState().GetSyokiSet();
    const Snapshot& s = m_snapshot;
    bool same = s.nobeMode == set.GetNobeMode() && s.paper == set.GetPageSetting().GetPaper() &&
                s.layoutFile == set.GetPath().GetLayoutFileName() &&
                s.startDate == set.GetStartDate() && s.endDate == set.GetEndDate() &&
                s.maeYohaku == set.GetMaeYohaku() && s.atoYohaku == set.GetAtoYohaku() &&
                s.nobeOffset == set.GetNobeOffset() && s.nobeOrigin == set.GetNobeOrigin() &&
                s.firstRow == set.GetFirstRow() && s.lastRow == set.GetLastRow();
    // The loop stops at the first layout word that differs.
    for (std::size_t i = 0; same && i < s.layoutWords.size(); ++i) {
        same = s.layoutWords[i] == set.GetLayoutWord(static_cast<int>(i));
    }
    return same;
}

void CTembraView::OnActivateView(bool active) {
    if (active) {
        if (IFloatOverview* overview = m_host.GetOverview()) {
            overview->ActiveViewChanged(this);
        }
    }
}

// ---- Scrolling -------------------------------------------------------------------------------

CSize CTembraView::GetChartScrollSize() const {
    // The page from the origin of the logical plane: the paper's corner (or, with the print
    // header shown, the header's) lies at the origin. The paper itself is not what is drawn:
    // from A3 on its extents are those that bound the zoom levels, far larger than the sheet,
    // and scrolling over them would show nothing but the workspace below the page.
    const CRect page = NormalizedBox(m_layout.GetPageRect());
    // In MM_LOMETRIC, y grows upward, so the page lies at negative y below the origin. A page from
    // (0,0) to (2970,-2100) gives a scroll size of 2970 by 2100. Any part left of or above the
    // origin adds nothing.
    const LONG right = std::max(page.right, LONG{0});
    const LONG bottom = std::min(page.top, LONG{0});
    return CSize(right, -bottom);
}

CSize CTembraView::ToDevice(const CSize& logical) const {
    // Without a client DC the logical size is returned unconverted. The absolute values remove the
    // sign that MM_LOMETRIC gives to y.
    std::unique_ptr<CDC> dc = m_host.GetClientDC();
    if (!dc) {
        return logical;
    }
    dc->SetMapMode(MM_LOMETRIC);
    CSize size = logical;
    dc->LPtoDP(&size);
    return CSize(std::abs(size.cx), std::abs(size.cy));
}

void CTembraView::SetScrollSizes(const CSize& totalLogical) {
    // The size is stored positive whatever its sign, converted to device pixels, and the current
    // scroll is clamped to the new size before the bars are updated.
    m_totalLog = CSize(std::abs(totalLogical.cx), std::abs(totalLogical.cy));
    m_totalDev = ToDevice(m_totalLog);
    ClampScroll();
    m_host.UpdateScrollBars();
}

void CTembraView::ClampScroll() {
    const CSize client = m_host.GetClientSize();
    // The scroll goes no further than the chart's size less the client's. A 3000-pixel chart in a
    // 1000-pixel window scrolls from 0 to 2000, and a chart smaller than the window stays at 0.
    const LONG maxX = std::max<LONG>(0, m_totalDev.cx - client.cx);
    const LONG maxY = std::max<LONG>(0, m_totalDev.cy - client.cy);
    m_scrollDev.x = std::clamp<LONG>(m_scrollDev.x, 0, maxX);
    m_scrollDev.y = std::clamp<LONG>(m_scrollDev.y, 0, maxY);
}

CPoint CTembraView::GetScrollPosition() const {
    // m_scrollDev is in device pixels; without a client DC it is returned in those units.
    std::unique_ptr<CDC> dc = m_host.GetClientDC();
    CPoint p = m_scrollDev;
    if (dc) {
        dc->SetMapMode(MM_LOMETRIC);
        dc->DPtoLP(&p);
    }
    return p;
}

void CTembraView::ScrollToPosition(const CPoint& logical) {
    std::unique_ptr<CDC> dc = m_host.GetClientDC();
    CPoint p = logical;
    if (dc) {
        dc->SetMapMode(MM_LOMETRIC);
        dc->LPtoDP(&p);
    }
    const CPoint before = m_scrollDev;
    m_scrollDev = p;
    ClampScroll();
    m_host.UpdateScrollBars();
    // A repaint is asked only when the scroll actually moved after clamping.
    if (m_scrollDev != before) {
        m_host.InvalidateScrolled();
    }
}

void CTembraView::KeepPointAt(const CPoint& logical, const CPoint& devicePoint) {
    CPoint p = logical;
    if (std::unique_ptr<CDC> dc = m_host.GetClientDC()) {
        dc->SetMapMode(MM_LOMETRIC);
        dc->LPtoDP(&p);
    }
    const CPoint before = m_scrollDev;
    // Sets the scroll that puts the logical point under devicePoint. If the point converts to
    // device (1500, 800) and must show at (300, 200), the scroll is (1200, 600) before clamping.
    m_scrollDev = CPoint(p.x - devicePoint.x, p.y - devicePoint.y);
    ClampScroll();
    m_host.UpdateScrollBars();
    if (m_scrollDev != before) {
        m_host.InvalidateScrolled();
    }
}

void CTembraView::OnScroll(const CPoint& devicePosition) {
    const CPoint before = m_scrollDev;
    // Unlike ScrollToPosition, this does not update the bars. The overview is told, and repainted,
    // only when the scroll moved.
    m_scrollDev = devicePosition;
    ClampScroll();
    if (m_scrollDev != before) {
        m_host.InvalidateScrolled();
        TellOverviewFrame(true);
    }
}

void CTembraView::OnSize() {
    // The window joined to one pane again: a chart smaller than it is centred again.
    if (m_host.IsSplitterPane() && m_host.GetPaneRow() == 0 && m_host.GetPaneColumn() == 0 &&
        m_host.GetSplitterRows() == 1 && m_host.GetSplitterColumns() == 1) {
        m_bCenter = true;
    }
    ClampScroll();
    m_host.UpdateScrollBars();
    m_host.InvalidateRect(nullptr, true);
    // The overview's frame is moved for the new client size but is not repainted at once.
    TellOverviewFrame(false);
}

void CTembraView::OnPrepareDC(CDC* dc) const {
    dc->SetMapMode(MM_LOMETRIC);
    // A printing DC keeps its own origin; the scroll and the centring apply only on screen.
    if (dc->IsPrinting()) {
        return;
    }
    dc->SetViewportOrg(GetDeviceOrigin());
}

CPoint CTembraView::GetDeviceOrigin() const {
    CPoint origin(-m_scrollDev.x, -m_scrollDev.y);
    // Centring replaces the scroll on each axis only where the chart is smaller than the client. A
    // chart 1000 pixels wide in a 1200-pixel window gives origin x = (1200 - 1000) / 2 = 100.
    if (m_bCenter) {
        const CSize client = m_host.GetClientSize();
        if (m_totalDev.cx < client.cx) {
            origin.x = (client.cx - m_totalDev.cx) / 2;
        }
        if (m_totalDev.cy < client.cy) {
            origin.y = (client.cy - m_totalDev.cy) / 2;
        }
    }
    return origin;
}

std::unique_ptr<CDC> CTembraView::PreparedClientDC() const {
    std::unique_ptr<CDC> dc = m_host.GetClientDC();
    if (dc) {
        OnPrepareDC(dc.get());
    }
    return dc;
}

CRect CTembraView::GetClientLogicalRect() const {
    const CSize client = m_host.GetClientSize();
    CRect r(0, 0, client.cx, client.cy);
    // Gives the client rectangle in a paint's logical units, with scroll and centring included.
    // Without a DC it stays in device pixels.
    if (std::unique_ptr<CDC> dc = PreparedClientDC()) {
        dc->DPtoLP(&r);
    }
    return r;
}

void CTembraView::TellOverviewFrame(bool repaint) {
    if (IFloatOverview* overview = m_host.GetOverview()) {
        overview->FrameMoved();
        if (repaint) {
            overview->RepaintNow();
        }
    }
}

// ---- Painting ---------------------------------------------------------------------------------

void CTembraView::OnPaint(CDC* dc) {
    // The background is filled before OnPrepareDC sets the mapping, so OnEraseBkgnd compares the
    // clip box with the page and band converted to device pixels.
    OnEraseBkgnd(dc);
    OnPrepareDC(dc);
    OnDraw(dc);
    // The paint drew its part afresh, without the inverted arms of the cross-hair; inverting
    // them there again (the paint is clipped to its part) shows them whole.
    if (m_cross.shown) {
        DrawCrossArms(dc);
    }
}

BOOL CTembraView::OnEraseBkgnd(CDC* dc) {
    CRect clip;
    dc->GetClipBox(&clip);
    clip.NormalizeRect();
    CRect page = m_layout.GetPageRect();
    // The page's white band is filled over whatever lies under it: a rectangle well inside it
    // (two pixels in from its edges) is left as it is.
    CRect band = m_layout.GetWhiteBandRect();
    // The page and band are converted through a prepared client DC. With no such DC the band is
    // emptied, so any clip box not wholly on the page is filled whole.
    if (std::unique_ptr<CDC> client = PreparedClientDC()) {
        client->LPtoDP(&page);
        client->LPtoDP(&band);
    } else {
        band.SetRectEmpty();
    }
    page.NormalizeRect();
    band.NormalizeRect();
    band.DeflateRect(2, 2);
    CRect inside;
    inside.IntersectRect(page, clip);
    // Nothing is filled when the clip box lies wholly on the page.
    if (inside != clip) {
        CBrush workspace;
        workspace.CreateSolidBrush(m_host.GetWorkspaceColor());
        CBrush* old = dc->SelectObject(&workspace);
        CRect kept;
        // A clip box that misses the band's inside is filled whole. Otherwise only the strips
        // around that inside are filled, so the inside is never painted over, and empty strips are
        // skipped.
        if (!kept.IntersectRect(band, clip)) {
            dc->PatBlt(clip.left, clip.top, clip.Width(), clip.Height(), PATCOPY);
        } else {
            // Above, below, left of and right of the band's inside.
            const CRect parts[] = {{clip.left, clip.top, clip.right, kept.top},
                                   {clip.left, kept.bottom, clip.right, clip.bottom},
                                   {clip.left, kept.top, kept.left, kept.bottom},
                                   {kept.right, kept.top, clip.right, kept.bottom}};
            for (const CRect& part : parts) {
                if (part.Width() > 0 && part.Height() > 0) {
                    dc->PatBlt(part.left, part.top, part.Width(), part.Height(), PATCOPY);
                }
            }
        }
        // The old brush is put back before the local brush is destroyed at the end of the block.
        dc->SelectObject(old);
    }
    return TRUE;
}

// Dereferences GetChartState, so the view must have a document.
CChartPicker CTembraView::Picker() const {
    return CChartPicker(*GetChartState(), m_layout, *m_yogoBounds);
}

} // namespace tembra
