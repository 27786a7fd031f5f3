// How a change reaches the window: the layout built anew when the document's settings no longer
// match the snapshot, refreshed when only its period or rows moved, re-scaled with the scroll
// position following when the zoom changed, and otherwise only what changed repainted: the
// objects a notice named, or what the kinds of its notice touch.
#include "chart/Chart.h"
#include "chart/ChartDocument.h"
#include "document/ChartShapes.h"
#include "document/parts/DateBand.h"
#include "document/parts/ResourceCharts.h"
#include "document/state/ChartChangeNotice.h"
#include "document/state/DocumentState.h"
#include "model/KtkmHatch.h"
#include "platform/DC.h"
#include "view/core/TembraView.h"
#include "view/core/ViewHost.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace tembra {

namespace {

// The index whose percentage the zoom lies nearest to: above the middle between two entries it
// takes the upper one.
int NearestZoomIndex(int percent) {
    for (int i = CPageLayout::kZoomCount - 2; i >= 0; --i) {
        const int between =
            (CPageLayout::GetZoomPercent(i + 1) + CPageLayout::GetZoomPercent(i)) / 2;
        if (between < percent) {
            return i + 1;
        }
    }
    return 0;
}

// value x numerator / denominator, rounded, as the system's MulDiv; the value itself when the
// denominator is 0.
LONG ScaleBy(LONG value, LONG numerator, LONG denominator) {
    if (denominator == 0) {
        return value;
    }
    long long product = static_cast<long long>(value) * numerator;
    long long divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const long long rounded =
        product >= 0 ? (product + divisor / 2) / divisor : -((-product + divisor / 2) / divisor);
    return static_cast<LONG>(rounded);
}

long long AreaOf(const CRect& r) {
    return static_cast<long long>(std::abs(r.Width())) *
           static_cast<long long>(std::abs(r.Height()));
}

CRect Joined(const CRect& a, const CRect& b) {
    CRect joined;
    joined.UnionRect(a, b);
    return joined;
}

// The rectangles an edit repaints, of the areas of the objects it redrew: their bounding box at
// once, unless that box covers much of the window while the areas lie in a few places far
// apart (a process dropped far above the resource chart its move changes, both named by one
// notice): then each group of areas near one another apart, so that the repaint covers what
// changed rather than the window between.
std::vector<CRect> RepaintParts(const std::vector<CRect>& areas, long long clientArea) {
    constexpr std::size_t kMaxParts = 8;
    CRect box = areas.front();
    for (const CRect& area : areas) {
        box = Joined(box, area);
    }
    const long long boxArea = AreaOf(box);
    if (areas.size() == 1 || boxArea * 4 <= clientArea) {
        return {box};
    }
    // Areas join a group when the group's box grows by less than their own size and the
    // group's together.
    std::vector<CRect> groups;
    for (const CRect& area : areas) {
        bool taken = false;
        for (CRect& group : groups) {
            const CRect joined = Joined(group, area);
            if (AreaOf(joined) <= 2 * (AreaOf(group) + AreaOf(area))) {
                group = joined;
                taken = true;
                break;
            }
        }
        if (!taken) {
            groups.push_back(area);
            if (groups.size() > kMaxParts) {
                return {box};
            }
        }
    }
    long long covered = 0;
    for (const CRect& group : groups) {
        covered += AreaOf(group);
    }
    if (covered * 2 >= boxArea) {
        return {box};
    }
    return groups;
}

} // namespace

bool CTembraView::CheckLayout(LayoutCheck check) {
    CDocumentState* state = GetChartState();
    if (state == nullptr || m_closing) {
        return true;
    }
    if (m_bMinuteMode && state->GetSyokiSet().GetDateUnit() != 4) {
        m_bMinuteMode = FALSE;
    }
    const bool fromPane = check == LayoutCheck::FromPane;
    if (fromPane) {
        m_layout.Bind(this);
        if (m_layout.GetExplicitZoom() == 0) {
            m_snapshot.zoomPercent = 0;
        }
    }
    if (!m_layout.IsZoomPossible(m_layout.GetZoomIndex())) {
        m_layout.SetZoomIndex(CPageLayout::kDefaultZoomIndex);
    }

    // Whatever the layout holds of the settings (the item columns' width, the process area's
    // margins, the fonts, the day scale of the calendar) is taken again when they change: the
    // snapshot names only what makes a new layout of the window.
    const bool retake = check == LayoutCheck::Settings;
    if (check == LayoutCheck::Anew || retake || !SettingsMatch()) {
        Relayout(retake && SettingsMatch());
        SetScrollSizes(GetChartScrollSize());
        TakeSnapshot();
        UpdateCommonTail(fromPane);
        return true;
    }
    if (m_layout.GetStartDate() != m_snapshot.layoutStart ||
        m_layout.GetEndDate() != m_snapshot.layoutEnd ||
        m_layout.GetFirstRow() != m_snapshot.layoutFirstRow ||
        m_layout.GetLastRow() != m_snapshot.layoutLastRow) {
        m_snapshot.layoutStart = m_layout.GetStartDate();
        m_snapshot.layoutEnd = m_layout.GetEndDate();
        m_snapshot.layoutFirstRow = m_layout.GetFirstRow();
        m_snapshot.layoutLastRow = m_layout.GetLastRow();
        UpdateCommonTail(fromPane);
        return true;
    }

    const int explicitZoom = m_layout.GetExplicitZoom();
    if (explicitZoom != 0 && explicitZoom != m_snapshot.zoomPercent) {
        ZoomToExplicit(fromPane, explicitZoom);
        return true;
    }
    if (m_layout.GetZoomIndex() != m_snapshot.zoomIndex) {
        ZoomByStep(fromPane);
        return true;
    }
    return false;
}

void CTembraView::Refresh() {
    if (CheckLayout(LayoutCheck::Current)) {
        return;
    }
    RepaintWhole();
}

void CTembraView::LayOutAnew() {
    CheckLayout(LayoutCheck::Anew);
}

void CTembraView::TakeLayoutOfPane() {
    if (CheckLayout(LayoutCheck::FromPane)) {
        return;
    }
    RepaintWhole();
}

void CTembraView::RepaintWhole() {
    if (IFloatOverview* overview = m_host.GetOverview()) {
        overview->ObjectRedrawn(nullptr);
    }
    m_host.InvalidateRect(nullptr, true);
}

void CTembraView::RefreshHeader() {
    // The header's size may have changed the layout: then everything is repainted.
    if (CheckLayout(LayoutCheck::Current)) {
        return;
    }
    if (IFloatOverview* overview = m_host.GetOverview()) {
        overview->ChartChanged(ChartChange::Header);
    }
    if (m_layout.GetOutputMode() != OutputMode::Screen || m_layout.GetHeader() == nullptr) {
        return;
    }
    std::unique_ptr<CDC> dc = PreparedClientDC();
    if (!dc) {
        return;
    }
    const CRect areas[] = {m_layout.GetRect(), m_layout.GetFixedBodyRect(), m_layout.GetLeftArea(),
                           m_layout.GetRightArea()};
    for (std::size_t i = 0; i < std::size(areas); ++i) {
        CRect r = areas[i];
        r.NormalizeRect();
        if (i > 0 && r.IsRectEmpty()) {
            continue;
        }
        r = areas[i];
        dc->LPtoDP(&r);
        r.NormalizeRect();
        m_host.InvalidateRect(&r, true);
    }
}

void CTembraView::RepaintItemColumn() {
    if (IFloatOverview* overview = m_host.GetOverview()) {
        overview->ChartChanged(ChartChange::Cells);
    }
    CRect items = m_layout.GetKoumokuRect();
    items.top = m_layout.GetBodyRect().top;
    if (std::unique_ptr<CDC> dc = PreparedClientDC()) {
        dc->LPtoDP(&items);
        items.NormalizeRect();
        m_host.InvalidateRect(&items, true);
    }
}

// The zoom the user typed or chose as a percentage: the point at its centre stays in view.
void CTembraView::ZoomToExplicit(bool fromPane, int explicitZoom) {
    const CPoint centre = m_layout.GetZoomCenter();
    const CSize oldTotal = m_totalLog;
    m_layout.EnsureLayout();
    SetScrollSizes(GetChartScrollSize());
    if (!fromPane) {
        ApplyZoom(centre, oldTotal);
        if (m_host.GetSplitterRows() != 1 || m_host.GetSplitterColumns() != 1) {
            CopyLayoutToPanes();
        }
    }
    m_snapshot.zoomPercent = explicitZoom;
    m_layout.SetZoomIndex(NearestZoomIndex(explicitZoom));
    ZoomTail();
}

void CTembraView::ZoomByStep(bool fromPane) {
    // A step of the zoom keeps one chart point where it is on the screen: the one under
    // the pointer for the wheel, else the one at the window's top-left corner, so that
    // the user keeps reading where he was.
    const CPoint anchor = m_zoomAnchor.value_or(CPoint(0, 0));
    m_zoomAnchor.reset();
    CPoint fixed = anchor;
    if (std::unique_ptr<CDC> dc = PreparedClientDC()) {
        dc->DPtoLP(&fixed);
    }
    const CSize oldTotal = m_totalLog;
    m_layout.EnsureLayout();
    SetScrollSizes(GetChartScrollSize());
    if (!fromPane) {
        if (m_host.GetSplitterRows() == 1 && m_host.GetSplitterColumns() == 1) {
            fixed.x = ScaleBy(fixed.x, m_totalLog.cx, oldTotal.cx);
            fixed.y = ScaleBy(fixed.y, m_totalLog.cy, oldTotal.cy);
            KeepPointAt(fixed, anchor);
        } else {
            CopyLayoutToPanes();
        }
    }
    m_snapshot.zoomIndex = m_layout.GetZoomIndex();
    ZoomTail();
}

// ---- The notice of an edit ----------------------------------------------------------------------

bool CTembraView::IsLayoutCurrent() const {
    const CDocumentState* state = GetChartState();
    if (state == nullptr) {
        return false;
    }
    if (m_bMinuteMode && state->GetSyokiSet().GetDateUnit() != 4) {
        return false;
    }
    if (!m_layout.IsZoomPossible(m_layout.GetZoomIndex()) || !SettingsMatch()) {
        return false;
    }
    if (m_layout.GetStartDate() != m_snapshot.layoutStart ||
        m_layout.GetEndDate() != m_snapshot.layoutEnd ||
        m_layout.GetFirstRow() != m_snapshot.layoutFirstRow ||
        m_layout.GetLastRow() != m_snapshot.layoutLastRow) {
        return false;
    }
    const int explicitZoom = m_layout.GetExplicitZoom();
    return (explicitZoom == 0 || explicitZoom == m_snapshot.zoomPercent) &&
           m_layout.GetZoomIndex() == m_snapshot.zoomIndex;
}

CRect CTembraView::HatchDeviceArea(CDC& dc, const CKtkmHatch& hatch) const {
    CRect r;
    m_layout.GetObjectRect(r, &dc, hatch, TRUE);
    r.NormalizeRect();
    return r;
}

std::optional<CRect> CTembraView::RedrawnObjectArea(CObject& object, CDC* kept) {
    const auto* band = dynamic_cast<const CDateBand*>(&object);
    auto* hatch = band == nullptr ? dynamic_cast<CKtkmHatch*>(&object) : nullptr;
    auto* record =
        band == nullptr && hatch == nullptr ? dynamic_cast<CDataHeader*>(&object) : nullptr;
    if (band == nullptr && hatch == nullptr && record == nullptr) {
        return std::nullopt;
    }
    std::unique_ptr<CDC> own;
    CDC* dc = kept;
    if (dc == nullptr) {
        own = PreparedClientDC();
        dc = own.get();
    }
    if (dc == nullptr) {
        return CRect();
    }
    // A kept device context is handed on as it was prepared, whatever the areas selected into it.
    const int saved = kept != nullptr ? dc->SaveDC() : 0;
    CRect area;
    if (band != nullptr) {
        CChartPos dates;
        dates.SetStartDate(CTime(band->m_range.left));
        dates.SetEndDate(CTime(band->m_range.right));
        dates.SetStartRow(static_cast<WORD>(band->m_range.top));
        dates.SetEndRow(static_cast<WORD>(band->m_range.bottom));
        area = m_layout.GetLineRect(dc, dates, TRUE);
        area.NormalizeRect();
    } else if (hatch != nullptr) {
        area = HatchDeviceArea(*dc, *hatch);
    } else {
        auto [shown, bounds] = ObjectDeviceAreas(*dc, record);
        bounds.NormalizeRect();
        area = bounds;
        if (shown) {
            area.UnionRect(*shown, bounds);
        }
    }
    if (kept != nullptr) {
        dc->RestoreDC(saved);
    }
    return area;
}

CDC* CTembraView::EditAreaDC() {
    const CPoint origin = GetDeviceOrigin();
    if (!m_editRepaint.dc || m_editRepaint.dcOrigin != origin) {
        m_editRepaint.dc.reset();
        m_editRepaint.dc = PreparedClientDC();
        m_editRepaint.dcOrigin = origin;
    }
    return m_editRepaint.dc.get();
}

void CTembraView::TakeObjectArea(CObject& object) {
    if (m_closing) {
        return;
    }
    // Taken now, as an edit may change or delete the object before it ends (outside any edit the
    // notice follows at once). Once the layout no longer matches, the notice lays the chart out
    // anew and repaints everything: no area counts.
    if (!m_editRepaint.whole) {
        if (!IsLayoutCurrent()) {
            m_editRepaint.whole = true;
        } else if (std::optional<CRect> area = RedrawnObjectArea(object, EditAreaDC())) {
            if (!area->IsRectEmpty()) {
                m_editRepaint.areas.push_back(*area);
            }
        } else {
            m_editRepaint.whole = true;
        }
    }
    // The overview places the object in its own fit of the chart, as it is now too.
    if (IFloatOverview* overview = m_host.GetOverview()) {
        overview->ObjectRedrawn(&object);
    }
}

void CTembraView::OnChartChange(const ChartChangeNotice& notice) {
    if (m_closing) {
        return;
    }
    EditRepaint repaint = std::exchange(m_editRepaint, EditRepaint{});
    repaint.dc.reset();
    // Once per notice, by what it changed: the settings, the calendar and the names the labels
    // show lay the chart out anew and repaint it all, as does a change of the whole chart (the
    // whole selection is one); the header repaints the header's areas, the item table its column;
    // the objects redrawn, a selection's among them, repaint where they were and are.
    if (Touches(notice.kinds, ChartChange::Settings | ChartChange::Calendar)) {
        CheckLayout(LayoutCheck::Settings);
        return;
    }
    if (repaint.whole || Touches(notice.kinds, ChartChange::ResourceNames | ChartChange::Whole)) {
        Refresh();
        return;
    }
    if (Touches(notice.kinds, ChartChange::Header)) {
        RefreshHeader();
    }
    if (Touches(notice.kinds, ChartChange::Cells) && notice.objects.empty()) {
        // The item table itself (its column widths), no cell of it.
        RepaintItemColumn();
    }
    if (repaint.areas.empty()) {
        return;
    }
    const CSize client = m_host.GetClientSize();
    const std::vector<CRect> parts = RepaintParts(
        repaint.areas, static_cast<long long>(client.cx) * static_cast<long long>(client.cy));
    if (parts.size() == 1) {
        InvalidateUnion(parts.front());
        return;
    }
    for (CRect part : parts) {
        m_host.InvalidateRect(&part, true);
    }
}

void CTembraView::Relayout(bool keepZoom) {
    const CPrHeader* header = m_layout.GetHeader();
    const int zoomIndex = m_layout.GetZoomIndex();
    const int zoomPercent = m_layout.GetExplicitZoom();
    // The display options are the user's choice for this window, not the settings': a new
    // layout keeps them.
    const BOOL simpleText = m_layout.IsSimpleText();
    const BOOL linkMarks = m_layout.IsHyperlinkMark();
    const int shigenMode = m_layout.GetShigenDispMode();
    const BOOL shigenCentered = m_layout.IsShigenCentered();
    m_layout.Init(this);
    m_layout.SetSimpleText(simpleText);
    m_layout.SetHyperlinkMark(linkMarks);
    m_layout.SetShigenDispMode(shigenMode);
    m_layout.SetShigenCentered(shigenCentered);
    if (keepZoom && m_layout.IsZoomPossible(zoomIndex)) {
        m_layout.SetZoomIndex(zoomIndex);
        m_layout.SetZoomPercent(zoomPercent);
    }
    if (header != nullptr) {
        m_layout.SetHeader(header);
    }
    if (header != nullptr || m_layout.GetZoomIndex() != CPageLayout::kDefaultZoomIndex ||
        m_layout.GetExplicitZoom() != 0) {
        m_layout.RecalcLayout();
    }
}

void CTembraView::UpdateCommonTail(bool fromPane) {
    if (!fromPane && m_host.IsSplitterPane()) {
        CopyLayoutToPanes();
    }
    CDocumentState* state = GetChartState();
    if (GetResourceCharts().GetChartCount() > 0) {
        if (IChartDocument* charts = DocumentSeam<IChartDocument>(&state->GetDocument())) {
            for (POSITION pos = GetResourceCharts().GetHeadChartPosition(); pos != nullptr;) {
                if (CChart* chart = GetResourceCharts().GetNextChart(pos)) {
                    chart->BuildShapes(*charts, m_layout);
                }
            }
        }
    }
    m_layout.RebuildScale();
    RepaintWhole();
}

void CTembraView::ApplyZoom(CPoint centre, const CSize& oldTotal) {
    // An axis whose old size was 0 keeps its centre as it was.
    centre.x = ScaleBy(centre.x, m_totalLog.cx, oldTotal.cx);
    centre.y = ScaleBy(centre.y, m_totalLog.cy, oldTotal.cy);
    const CRect client = GetClientLogicalRect();
    const CRect page = m_layout.GetPageRect();
    CPoint target(centre.x - std::abs(client.Width()) / 2,
                  centre.y + std::abs(client.Height()) / 2);
    if (std::abs(client.Width()) >= std::abs(page.Width())) {
        target.x = page.left;
    }
    if (std::abs(client.Height()) >= std::abs(page.Height())) {
        target.y = page.top;
    }
    ScrollToPosition(target);
}

void CTembraView::ZoomTail() {
    GetChartShapes().InvalidateTextZukei();
    m_host.UpdateScrollBars();
    m_host.InvalidateRect(nullptr, true);
    TellOverviewFrame(true);
}

void CTembraView::InvalidateUnion(CRect deviceRect) {
    deviceRect.NormalizeRect();
    CRect pending;
    if (m_host.GetUpdateRect(pending)) {
        m_host.ValidateRect(pending);
        CRect joined;
        joined.UnionRect(pending, deviceRect);
        deviceRect = joined;
    }
    m_host.InvalidateRect(&deviceRect, true);
}

std::pair<std::optional<CRect>, CRect> CTembraView::ObjectDeviceAreas(CDC& dc,
                                                                      CDataHeader* object) {
    std::optional<CRect> shown;
    if (m_layout.IsScrolledDown()) {
        m_layout.SetClipPass(TRUE);
        CRect bounds = m_layout.GetObjectBounds(&dc, object, 1);
        CRect band = m_layout.GetKouteiGridRect();
        m_layout.SetClipPass(FALSE);
        dc.LPtoDP(&band);
        band.NormalizeRect();
        bounds.NormalizeRect();
        CRect clipped;
        if (clipped.IntersectRect(bounds, band)) {
            shown = clipped;
        }
    }
    return {shown, m_layout.GetObjectBounds(&dc, object, 1)};
}

void CTembraView::CopyLayoutToPanes() {
    if (!m_host.IsSplitterPane()) {
        return;
    }
    for (const SplitterPane& pane : m_host.GetOtherPanes()) {
        if (pane.view == nullptr || pane.view == this) {
            continue;
        }
        pane.view->m_layout = m_layout;
        pane.view->TakeLayoutOfPane();
    }
}

} // namespace tembra
