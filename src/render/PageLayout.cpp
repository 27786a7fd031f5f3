/*
 * Implements the geometry half of CPageLayout. Init and RecalcRects copy the period, rows and
 * page-settings rectangles from the settings record, scale them by the zoom into m_areas, and
 * shift them to the paper's corner (RecalcLayout) or to the printable origin (PrepareForPrint).
 * Every date, row and column conversion reads those areas together with the day scale m_scale.
 * After any change to the zoom, period, rows or output mode, RecalcRects or RebuildScale must run
 * before conversions agree with what is drawn. The object-rectangle methods build bounds from
 * those conversions and from parts the document supplies, normalise them, and can grow them and
 * map them to device units.
 */
#include "render/PageLayout.h"

#include "model/ChartPos.h"
#include "model/ConfigChart.h"
#include "model/DataHeader.h"
#include "model/Koumoku.h"
#include "model/KoumokuData.h"
#include "model/KtkmHatch.h"
#include "model/PrintArea.h"
#include "model/SyokiSet.h"
#include "model/Utility.h"
#include "platform/DC.h"
#include "render/DrawSettings.h"
#include "render/StyledDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace tembra {

namespace {

// Index 3 (100 %) is kDefaultZoomIndex; GetZoomPercent falls back to entry 0 for any index outside
// the table.
constexpr std::array<int, CPageLayout::kZoomCount> kZoomTable = {25,  50,  75,  100,
                                                                 150, 200, 300, 400};
// Bounds and rectangles handed to invalidation are this much larger on every side.
constexpr int kBoundsMargin = 10;
// A click this close to an item-column border takes the border.
constexpr int kBorderReach = 5;
// The shape kind of the resource chart's totals block, whose text runs past its frame.
constexpr WORD kZukeiKindTotals = 18;

// Truncation toward zero of a double that may lie far outside the coordinate range; the
// result is only ever clamped afterwards, so a bound well beyond it loses nothing.
std::int64_t Trunc(double v) {
    // Casting NaN to an integer is undefined, so NaN maps to 0.
    if (std::isnan(v)) {
        return 0;
    }
    // Clamping before the cast keeps the conversion defined, since ±1e15 lies well inside the
    // int64 range.
    constexpr double kLimit = 1e15;
    return static_cast<std::int64_t>(std::clamp(v, -kLimit, kLimit));
}

// Saturates instead of wrapping, so an oversized product becomes INT_MIN or INT_MAX.
int ClampInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// 00:00 of the chart-zone day that holds the time.
CTime DayStart(const CTime& time) {
    // The remainder is taken in chart-zone seconds. C++ % keeps the sign of the dividend, so a
    // time before the epoch gives a negative r; adding one day turns it into the offset back to
    // the same day's midnight, never forward.
    const std::int64_t local = time.GetTime() + kChartZoneOffsetSeconds;
    std::int64_t r = local % kDaySeconds;
    if (r < 0) {
        r += kDaySeconds;
    }
    return CTime(time.GetTime() - r);
}

// Rounding added before a truncation of XToDate.
double RoundingOf(int rounding) {
    // A precision unit is a day, an hour or a minute, depending on the caller of XToDate.
    switch (rounding) {
    case 0:
        return 0.0;
    case 2:
        return 1.0;
    default:
        return 0.5;
    }
}

// left <= right, top >= bottom: the logical form of every rectangle handed out.
CRect Normalized(CRect rect) {
    NormalizeLogRect(rect);
    return rect;
}

} // namespace

CPageLayout::CPageLayout() = default;

int CPageLayout::GetZoomPercent(int index) {
    if (index < 0 || index >= kZoomCount) {
        return kZoomTable[0];
    }
    return kZoomTable[static_cast<std::size_t>(index)];
}

// ---- Set-up and recomputation -------------------------------------------------------------------

const CSyokiSet* CPageLayout::GetSyokiSet() const {
    // Null when no document is bound; every caller below checks for this and falls back to
    // defaults or 0.
    return m_doc != nullptr ? m_doc->GetSyokiSet() : nullptr;
}

void CPageLayout::Init(IPageLayoutView* view) {
    m_view = view;
    m_doc = view != nullptr ? view->GetLayoutDocument() : nullptr;
    m_outputMode = OutputMode::Screen;
    m_header = nullptr;
    // Non-zero means GetObjectBounds asks the document for resource labels as well.
    m_shigenDispMode = 1;
    m_zoomIndex = kDefaultZoomIndex;
    m_zoomPercent = 0;
    m_scrolledDown = FALSE;
    m_clipPass = FALSE;
    m_simpleText = FALSE;
    m_shigenCentered = FALSE;
    m_hyperlinkMark = TRUE;
    m_quickText = FALSE;
    m_drawPass = FALSE;
    m_zoomCenter = CPoint(0, 0);
    m_printFont = LOGFONT();

    // A non-null settings record implies a non-null m_doc, so the m_doc call in the Build line is
    // reached only with a document.
    const CSyokiSet* set = GetSyokiSet();
    if (set != nullptr) {
        m_start = set->GetStartDate();
        m_end = set->GetEndDate();
        m_firstRow = static_cast<short>(set->GetFirstRow());
        m_lastRow = static_cast<short>(set->GetLastRow());
        m_altFirstRow = static_cast<short>(set->GetFixedFirstRow());
        m_altLastRow = static_cast<short>(set->GetFixedLastRow());
        m_leadSpan = set->GetMaeYohaku();
        m_trailSpan = set->GetAtoYohaku();
        m_nobeOffset = set->GetNobeOffset();
        m_monthSpan = set->GetMonthSpan();
        // m_end is inclusive, so the scale must reach the end of the last day, one day past m_end.
        m_scale.Build(m_start, m_end + kOneDay, m_doc->GetCalendar(), set->GetHensoku());
    } else {
        m_scale = CHensokuScale();
    }
    // m_outputMode was just set to Screen, so this always recomputes the areas.
    EnsureLayout();
}

void CPageLayout::RebuildScale() {
    const CSyokiSet* set = GetSyokiSet();
    if (set == nullptr || m_doc == nullptr) {
        m_scale = CHensokuScale();
        return;
    }
    const CTime end = m_end + kOneDay;
    const std::int64_t span = (end - m_start).GetTimeSpan();
    const bool hours = set->GetHensoku()->IsHourMode() != FALSE;
    // The scale's entry count is estimated up front. For a 10-day period in day mode, the span
    // from start to end + 1 day is 10 days, giving 11 entries. Hour mode counts hours plus one
    // day's worth. A period over kMaxEntries leaves the scale unbuilt, so UseScale is false and
    // the axis is linear.
    const std::int64_t entries = hours ? span / kHourSeconds + 24 : span / kDaySeconds + 1;
    if (entries > CHensokuScale::kMaxEntries) {
        m_scale = CHensokuScale();
        return;
    }
    m_scale.Build(m_start, end, m_doc->GetCalendar(), set->GetHensoku());
}

void CPageLayout::EnsureLayout() {
    // On paper and in the embedded-item picture, PrepareForPrint or RecalcForExtent placed the
    // areas; recomputing here would undo that.
    if (m_outputMode != OutputMode::Screen) {
        return;
    }
    RecalcLayout();
}

void CPageLayout::RecalcLayout() {
    RecalcRects();
    // Without a header, every area moves so the page frame's top-left meets the paper's. For
    // example, paper.left 0 and frame.left 120 give dx = -120. m_paper itself is not moved.
    if (m_header == nullptr) {
        const CRect frame = m_areas[kPageFrame];
        ShiftAreas(m_paper.left - frame.left, m_paper.top - frame.top);
    }
}

void CPageLayout::ShiftAreas(int dx, int dy) {
    // Moves all the page areas by the same offset. m_paper and the insets stay as they are.
    for (CRect& area : m_areas) {
        area.OffsetRect(dx, dy);
    }
}

void CPageLayout::RecalcRects() {
    const CSyokiSet* set = GetSyokiSet();
    // Without settings, a default page block gives the areas and insets.
    const CPageSetting page = set != nullptr ? set->GetPageSetting() : CPageSetting();
    m_insetLeft = Zoom(page.GetInsetLeft());
    m_insetRight = Zoom(page.GetInsetRight());
    m_itemWidth = Zoom(page.GetLeftWidth());
    m_paper = ScaleRect(page.GetPaperRect());
    m_areas[kHeaderArea] = ScaleRect(page.GetHeaderRect());
    m_areas[kPageFrame] = ScaleRect(page.GetPageRect());
    m_areas[kBody] = ScaleRect(page.GetEditRect());
    m_areas[kDateBand] = ScaleRect(page.GetDateRect());
    m_areas[kItemArea] = ScaleRect(page.GetKoumokuRect());
    m_areas[kProcessArea] = ScaleRect(page.GetKouteiRect());
    m_areas[kFooter] = ScaleRect(page.GetFooterRect());
    m_areas[kChartRect] = ScaleRect(page.GetChartRect());
    m_areas[kItemFixed] = ScaleRect(page.GetGridRect());
    m_areas[kProcessFixed] = ScaleRect(page.GetKouteiGridRect());
    m_areas[kChartFixed] = ScaleRect(page.GetChartGridRect());

    // A chart scrolled down keeps the fixed rows at its top: the rows from the first one start
    // below them, each row as high as when the fixed rows are counted in.
    if (m_outputMode == OutputMode::Screen && m_firstRow != 0 && set != nullptr) {
        // A range that ends before it starts (the stored "none") holds no rows.
        const int fixedRows = std::max(0, GetAltRowCount());
        // Worked example: first row 20, last row 39 and 5 fixed rows give 25 rows. An item area
        // 2500 high gives a row height of 100. Then y = RowEdgeY(top, 20, 100, 25, -1) = top -
        // 500, so the chart starts 500 units down and the fixed bands fill the space above it.
        if (fixedRows < static_cast<int>(set->GetRowSpan())) {
            const int rows = std::max(1, m_lastRow + fixedRows - m_firstRow + 1);
            const double rowHeight = std::abs(m_areas[kItemArea].Height()) / double(rows);
            const int y = RowEdgeY(m_areas[kChartRect].top, m_firstRow, rowHeight,
                                   m_firstRow + fixedRows, -1);
            // Only the tops of the item, process and chart areas move. Their bottoms, and the
            // body, stay put.
            m_areas[kItemArea].top = y;
            m_areas[kProcessArea].top = y;
            m_areas[kChartRect].top = y;
            const int bodyTop = m_areas[kBody].top;
            for (auto [band, area] :
                 {std::pair{kItemFixed, kItemArea}, std::pair{kProcessFixed, kProcessArea},
                  std::pair{kChartFixed, kChartRect}}) {
                // Each fixed band spans its own area's width, from the body's top down to the new
                // top of that area.
                m_areas[band] = CRect(m_areas[area].left, bodyTop, m_areas[area].right, y);
            }
        }
    }

    // The page frame is set last from the header's width. Its vertical extent depends only on the
    // header, footer, date band and body, none of which the scroll adjustment above moves.
    const CRect header = m_areas[kHeaderArea];
    if (m_header != nullptr) {
        m_areas[kPageFrame] = CRect(header.left, header.top, header.right, m_areas[kFooter].bottom);
    } else {
        m_areas[kPageFrame] =
            CRect(header.left, m_areas[kDateBand].top, header.right, m_areas[kBody].bottom);
    }
}

void CPageLayout::PrepareForPrint(CDC* dc) {
    // Printing always lays out at 100 %, so the areas are the page block's own 0.1 mm values.
    m_zoomIndex = kDefaultZoomIndex;
    m_zoomPercent = 0;
    RecalcRects();
    const CSyokiSet* set = GetSyokiSet();
    CPrintArea margins = set != nullptr ? set->GetPageSetting() : CPrintArea();
    // The settings' margin shift is read before the device's printer offset is set and passed back
    // to AdjustMargins afterwards. The shift read after that is what the areas move by.
    const CPoint settingsOffset = margins.GetMarginShift();
    margins.SetPrinterOffset(dc);
    margins.AdjustMargins(settingsOffset.x, settingsOffset.y);
    m_printerOffset = margins.GetPrinterOffset();
    m_marginOffset = margins.GetMarginShift();
    // Unlike RecalcLayout, there is no move to the paper's corner here; m_paper keeps its settings
    // position.
    ShiftAreas(m_marginOffset.x, m_marginOffset.y);
}

void CPageLayout::RecalcForExtent(int days, int rows) {
    RecalcRects();
    // The move to the paper's corner is skipped only when a header is shown and the day count
    // already equals days.
    if (!(m_header != nullptr && GetDrawDayCount() == days)) {
        const CRect frame = m_areas[kPageFrame];
        ShiftAreas(m_paper.left - frame.left, m_paper.top - frame.top);
    }
    // The frame's right margin beyond the body is kept, so it survives the body's new right edge.
    const int gap = m_areas[kPageFrame].right - m_areas[kBody].right;
    // x and y are measured with the day width and row height of the period and rows in place
    // before this call. m_end and m_lastRow change only at the end. Example: days 10, a leading
    // span of 2 days and a trailing span of 1 day give end = start + 13 days, so m_end becomes
    // start + 12 days.
    const CTime end = GetDrawStart() + CTimeSpan(days, 0, 0, 0) + m_trailSpan;
    const int x = DateToX(end);
    const int last = m_firstRow + rows - 1;
    // The lower edge of the last row ends the chart.
    const int y = RowToY(last, 1);

    m_areas[kChartRect].right = x;
    m_areas[kChartRect].bottom = y;
    // The process area keeps its right inset past the chart rectangle's new right edge.
    m_areas[kProcessArea].right = x + m_insetRight;
    m_areas[kProcessArea].bottom = y;
    m_areas[kItemArea].bottom = y;
    m_areas[kBody].right = m_areas[kProcessArea].right;
    m_areas[kDateBand].right = m_areas[kProcessArea].right;
    m_areas[kBody].bottom = y;
    const CRect frame = m_areas[kPageFrame];
    m_areas[kPageFrame] = CRect(m_areas[kHeaderArea].left, frame.top, m_areas[kBody].right + gap,
                                m_areas[kBody].bottom);

    m_end = end - kOneDay;
    m_lastRow = static_cast<short>(last);
}

// ---- Zoom ---------------------------------------------------------------------------------------

int CPageLayout::GetZoom() const {
    return m_zoomPercent != 0 ? m_zoomPercent : GetZoomPercent(m_zoomIndex);
}

int CPageLayout::Zoom(int v) const {
    // 64-bit product, truncated toward zero. At 50 %, v = -15 gives -7 and v = 15 gives 7.
    return ClampInt(static_cast<std::int64_t>(v) * GetZoom() / 100);
}

int CPageLayout::UnscaleLength(int v) const {
    const int zoom = GetZoom();
    if (zoom == 0) {
        return v;
    }
    return ClampInt(static_cast<std::int64_t>(v) * 100 / zoom);
}

CRect CPageLayout::ScaleRect(const CRect& rect) const {
    return CRect(Zoom(rect.left), Zoom(rect.top), Zoom(rect.right), Zoom(rect.bottom));
}

CRect CPageLayout::UnscaleRect(const CRect& rect) const {
    return CRect(UnscaleLength(rect.left), UnscaleLength(rect.top), UnscaleLength(rect.right),
                 UnscaleLength(rect.bottom));
}

// Judged on the settings' unscaled page block, not on m_areas. Both the paper's right and bottom
// at that zoom must lie in the coordinate range, and the chart must give each day at least one
// whole unit. For example, width 2000 at 25 % over 400 days gives 500 / 400 = 1, which is
// possible; 500 days give 0, which is not.
BOOL CPageLayout::IsZoomPossible(int index) const {
    if (index < 0 || index >= kZoomCount) {
        return FALSE;
    }
    const CSyokiSet* set = GetSyokiSet();
    if (set == nullptr) {
        return FALSE;
    }
    const CPageSetting& page = set->GetPageSetting();
    const std::int64_t zoom = GetZoomPercent(index);
    const CRect paper = page.GetPaperRect();
    for (const std::int64_t v : {zoom * paper.right / 100, zoom * paper.bottom / 100}) {
        if (v < kMinCoord || v > kMaxCoord) {
            return FALSE;
        }
    }
    const std::int64_t days = GetDayCount();
    if (days <= 0) {
        return FALSE;
    }
    const std::int64_t width = std::abs(static_cast<std::int64_t>(page.GetChartRect().Width()));
    return width * zoom / 100 / days > 0 ? TRUE : FALSE;
}

// ---- Areas --------------------------------------------------------------------------------------

CRect CPageLayout::GetLeftArea() const {
    // The strip left of the body, from the header's bottom down to the body's bottom.
    const CRect header = m_areas[kHeaderArea];
    const CRect body = m_areas[kBody];
    return CRect(header.left, header.bottom, body.left, body.bottom);
}

CRect CPageLayout::GetRightArea() const {
    const CRect header = m_areas[kHeaderArea];
    const CRect body = m_areas[kBody];
    return CRect(body.right, header.bottom, header.right, body.bottom);
}

CSize CPageLayout::GetChartSize() const {
    const CRect chart = m_areas[kChartRect];
    return CSize(std::abs(chart.Width()), std::abs(chart.Height()));
}

// ---- Period and rows ----------------------------------------------------------------------------

CTimeSpan CPageLayout::GetMonthSpan() const {
    // An elapsed month shorter than a day would divide the elapsed-day numbering by zero.
    if (m_monthSpan.GetDays() < 1) {
        return CTimeSpan(kDefaultMonthDays, 0, 0, 0);
    }
    return m_monthSpan;
}

int CPageLayout::GetDayCount() const {
    // Both ends count, so a period whose start equals its end has one day.
    return static_cast<int>((m_end - m_start).GetDays() + 1);
}

int CPageLayout::GetDrawDayCount() const {
    return static_cast<int>((GetDrawEnd() - GetDrawStart()).GetDays() + 1);
}

int CPageLayout::GetRowCount() const {
    // A last row before the first one still counts as one row.
    return std::max(1, m_lastRow - m_firstRow + 1);
}

bool CPageLayout::IsElapsed() const {
    const CSyokiSet* set = GetSyokiSet();
    return set != nullptr && set->IsElapsed();
}

// ---- Conversions --------------------------------------------------------------------------------

bool CPageLayout::UseScale() const {
    // A scale whose days all have no width gives the period no length: the axis stays linear.
    return m_scale.IsBuilt() && m_scale.DateToUnits(m_end + kOneDay) > 0.0;
}

// The linear case counts whole days only; GetDays drops the part of a day.
double CPageLayout::Units(const CTime& time) const {
    if (UseScale()) {
        return m_scale.DateToUnits(time);
    }
    return static_cast<double>((time - m_start).GetDays());
}

double CPageLayout::GetDayWidth() const {
    // The axis length of the period runs through the end of its last day. For example, 30 linear
    // days on a chart 3000 wide give 100 units a day.
    const double units = Units(m_end + kOneDay);
    if (units == 0.0) {
        return 0.0;
    }
    return std::abs(m_areas[kChartRect].Width()) / units;
}

int CPageLayout::DaysToWidth(int days) const {
    // The product is truncated, so DaysToWidth(3) at a width of 33.4 gives 100.
    return ClampInt(Trunc(GetDayWidth() * days));
}

double CPageLayout::GetDayWidthAt(const CTime& date) const {
    // With a scale, the width is the difference of two truncated positions, so it is whole; the
    // linear width keeps its fraction.
    if (!UseScale()) {
        return GetDayWidth();
    }
    return std::abs(DateToX(date + kOneDay) - DateToX(date));
}

int CPageLayout::GetSpanWidth(const CTime& from, const CTime& to) const {
    return std::abs(DateToX(to) - DateToX(from));
}

// In the linear case, days, hours and minutes are truncated one by one. With w = 100, start + 2
// days 6 h 30 min gives 200 + 25 + 2 (100 × 30 / 1440 = 2.08), so x = left + 227.
int CPageLayout::DateToX(const CTime& time) const {
    const int left = m_areas[kChartRect].left;
    const double w = GetDayWidth();
    std::int64_t x = 0;
    if (!UseScale()) {
        const CTimeSpan span = time - m_start;
        x = left + Trunc(w * static_cast<double>(span.GetDays()));
        const std::int64_t s = span.GetTimeSpan() % kDaySeconds;
        const std::int64_t h = s / kHourSeconds;
        const std::int64_t m = (s - kHourSeconds * h) / 60;
        if (h != 0) {
            x += Trunc(w * static_cast<double>(h) / 24.0);
        }
        if (m != 0) {
            x += Trunc(w * static_cast<double>(m) / 1440.0);
        }
    } else if (time.GetHour() != 0 && !m_scale.IsHourMode()) {
        // An hour inside a day of its own width: a share of that day.
        const CTime d0 = DayStart(time);
        const CTime d1 = d0 + kOneDay;
        const double x0 = w * m_scale.DateToUnits(d0) + left;
        const double x1 = w * m_scale.DateToUnits(d1) + left;
        x = Trunc((x1 - x0) * time.GetHour() / 24.0 + x0);
        x += Trunc((x1 - x0) * time.GetMinute() / 1440.0);
    } else {
        x = Trunc(w * m_scale.DateToUnits(time) + left);
    }
    // Every result is limited to the coordinate range, even for dates far outside the period.
    return ClampCoord(x);
}

CTime CPageLayout::XToDate(int x, int precision, int rounding) const {
    const CRect chart = m_areas[kChartRect];
    // x outside the chart gives the date at the nearer chart edge.
    x = std::clamp(x, std::min(chart.left, chart.right), std::max(chart.left, chart.right));
    const double dx = x - chart.left;
    const double w = GetDayWidth();
    // A period with no axis length maps every x to the start date.
    if (!(std::abs(w) > 0.0)) {
        return m_start;
    }
    const double r = RoundingOf(rounding);
    double u = dx / w;
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    if (UseScale()) {
        // Axis units are turned back into days from the start, then split into day, hour and
        // minute like the linear case.
        u = m_scale.UnitsToDate(u);
        if (precision == 0) {
            days = Trunc(u + r);
        } else {
            days = Trunc(u);
            const double hf = (u - static_cast<double>(days)) * 24.0;
            if (precision == 2) {
                hours = Trunc(hf);
                minutes = Trunc((hf - static_cast<double>(hours)) * 60.0 + r);
            } else {
                hours = Trunc(hf + r);
            }
        }
    } else if (precision == 0) {
        // Rounding applies only to the smallest unit asked for. Linear example: w = 100, dx = 260
        // and rounding 1 give trunc(2.6 + 0.5) = 3 days at precision 0. At precision 1, the result
        // is 2 days plus trunc(60 / 4.167 + 0.5) = 14 hours.
        days = Trunc(u + r);
    } else {
        const double hw = w / 24.0;
        days = Trunc(u);
        const double rest = dx - static_cast<double>(days) * w;
        if (std::abs(hw) > 0.0) {
            if (precision == 2) {
                hours = Trunc(rest / hw);
                const double mw = hw / 60.0;
                if (std::abs(mw) > 0.0) {
                    minutes = Trunc((rest - static_cast<double>(hours) * hw) / mw + r);
                }
            } else {
                hours = Trunc(rest / hw + r);
            }
        }
    }
    return m_start + CTimeSpan(days, static_cast<int>(hours), static_cast<int>(minutes), 0);
}

CTimeSpan CPageLayout::DateToNobeYMD(const CTime& time, int* year, int* month, int* day) const {
    // The count runs from the draw start less the elapsed offset. GetMonthSpan is at least one
    // day, so the divisions below are never by zero.
    const CTimeSpan span = (time - GetDrawStart()) - m_nobeOffset;
    const std::int64_t d = span.GetDays();
    const std::int64_t length = GetMonthSpan().GetDays();
    // Negative days are shifted by one so that -1 is the last day of month -1 in year -1, not day
    // 0. For example, with 30-day months, d = -1 gives -1/-1/30 and d = -30 gives -1/-1/1.
    const std::int64_t e = d < 0 ? d + 1 : d;
    std::int64_t y = e / (12 * length);
    const std::int64_t rest = e % (12 * length);
    std::int64_t m = rest / length;
    std::int64_t dd = rest % length;
    if (d >= 0) {
        // Non-negative counts are 1-based. With 30-day months, d = 400 gives year 2, month 2, day
        // 11.
        ++y;
        ++m;
        ++dd;
    } else {
        --y;
        --m;
        dd += length;
    }
    if (year != nullptr) {
        *year = static_cast<int>(y);
    }
    if (month != nullptr) {
        *month = static_cast<int>(m);
    }
    if (day != nullptr) {
        *day = static_cast<int>(dd);
    }
    return span;
}

double CPageLayout::GetRowHeight() const {
    // The item area's height over the row count. Both the chart and the fixed band use it.
    return std::abs(m_areas[kItemArea].Height()) / static_cast<double>(GetRowCount());
}

int CPageLayout::RowsToHeight(int rows) const {
    return ClampInt(Trunc(GetRowHeight() * rows));
}

// Each edge comes from the cumulative truncated height, so neighbouring rows share their edges
// exactly. With a row height of 33.3 and n = 1, the upper edge is top - 33, the lower edge top -
// 66, and the middle top - 33 - 16.
int CPageLayout::RowEdgeY(int top, int firstRow, double rowHeight, int row, int edge) const {
    row = std::clamp(row, 0, kLastChartRow);
    const std::int64_t n = row - firstRow;
    const auto height = [rowHeight](std::int64_t k) {
        return Trunc(rowHeight * static_cast<double>(k));
    };
    std::int64_t y = 0;
    switch (edge) {
    case -1:
        y = top - height(n);
        break;
    case 1:
        y = top - height(n + 1);
        break;
    default:
        y = top - height(n) - (height(n + 1) - height(n)) / 2;
        break;
    }
    return ClampCoord(y);
}

int CPageLayout::RowToY(int row, int edge) const {
    // In the fixed-row pass, rows are measured from the fixed band's top and the fixed range's
    // first row.
    if (InFixedPass()) {
        return RowEdgeY(m_areas[kChartFixed].top, m_altFirstRow, GetRowHeight(), row, edge);
    }
    return RowEdgeY(m_areas[kChartRect].top, m_firstRow, GetRowHeight(), row, edge);
}

int CPageLayout::YToRow(int y) const {
    const bool fixed = InFixedPass();
    const CRect base = m_areas[fixed ? kChartFixed : kChartRect];
    const int first = fixed ? m_altFirstRow : m_firstRow;
    // y is pulled into the band's range, top included and bottom excluded. For example, top 0, row
    // height 100, first row 20 and y = -250 give row 22.
    y = std::min(y, static_cast<int>(base.top));
    if (y < base.bottom) {
        y = base.bottom + 1;
    }
    const double rowHeight = GetRowHeight();
    std::int64_t row = first;
    // A zero row height gives the first row, never a division by zero.
    if (rowHeight > 0.0) {
        row += Trunc((base.top - y) / rowHeight);
    }
    return static_cast<int>(std::clamp<std::int64_t>(row, 0, kLastChartRow));
}

// Always measured on the chart rectangle, even during the fixed-row pass. y = -250 in the example
// above gives 22.5.
double CPageLayout::YToRowF(int y) const {
    const CRect chart = m_areas[kChartRect];
    y = std::min(y, static_cast<int>(chart.top));
    if (y < chart.bottom) {
        y = chart.bottom + 1;
    }
    const double rowHeight = GetRowHeight();
    if (!(rowHeight > 0.0)) {
        return m_firstRow;
    }
    return m_firstRow + (chart.top - y) / rowHeight;
}

int CPageLayout::ColumnCount() const {
    const CKoumoku* table = m_doc != nullptr ? m_doc->GetKoumoku() : nullptr;
    return table != nullptr ? table->GetColumnCount() : 0;
}

int CPageLayout::ColumnToX(int column, int edge) const {
    const CRect items = m_areas[kItemArea];
    const int count = ColumnCount();
    const CKoumoku* table = m_doc != nullptr ? m_doc->GetKoumoku() : nullptr;
    double sum = 0.0;
    if (count > 0 && table != nullptr) {
        // Column widths are percentages of the item area's width, and p is one percent of it. With
        // widths 20, 30, 50 and an area 1000 wide, column 1 has its left edge at left + 200 and
        // its right edge at left + 500.
        column = std::clamp(column, 0, count - 1);
        const int through = edge == 1 ? column : column - 1;
        for (int i = 0; i <= through; ++i) {
            sum += table->GetColumnWidth(i);
        }
    }
    if (edge == 0) {
        sum += 0.5;
    }
    const double p = (items.right - items.left) / 100.0;
    return ClampCoord(items.left + Trunc(sum * p));
}

int CPageLayout::XToColumn(int x) const {
    const CRect items = m_areas[kItemArea];
    const int count = ColumnCount();
    if (count <= 0) {
        return 0;
    }
    if (x >= items.right) {
        return count - 1;
    }
    if (x <= items.left) {
        return 0;
    }
    // count > 0 means the table exists, which also means m_doc is non-null.
    const CKoumoku* table = m_doc->GetKoumoku();
    const double p = (items.right - items.left) / 100.0;
    double sum = 0.0;
    // The first range starts at the left edge itself, so that every x inside the item area
    // falls into one column.
    std::int64_t previous = items.left;
    for (int i = 0; i < count; ++i) {
        sum += table->GetColumnWidth(i);
        // Each column owns the range from the previous edge (exclusive) to its own edge
        // (inclusive), one unit past its truncated right border. With widths 20, 30, 50 over
        // 0..1000, x = 201 is column 0 and x = 202 is column 1.
        const std::int64_t edge = items.left + Trunc(sum * p) + 1;
        if (previous < x && x <= edge) {
            return i;
        }
        previous = edge;
    }
    return count - 1;
}

int CPageLayout::HitColumnBorder(int x, int y) const {
    if (HitZone(x, y) != kZoneKoumoku) {
        return -1;
    }
    // Only the borders between columns are tested; the last column's right edge is the area's
    // edge. Scanning from the right means the rightmost border within reach wins.
    for (int i = ColumnCount() - 2; i >= 0; --i) {
        if (std::abs(x - ColumnToX(i, 1)) < kBorderReach) {
            return i;
        }
    }
    return -1;
}

int CPageLayout::HitZone(int x, int y) const {
    const auto inside = [x, y](const CRect& r) {
        return PtInLogRect(x, y, r.left, r.top, r.right, r.bottom) != FALSE;
    };
    // The tests run in this order: outside the frame or inside the header, then the date band,
    // split at the item area's right edge, then the body.
    if (!inside(m_areas[kPageFrame]) || inside(m_areas[kHeaderArea])) {
        return kZoneNone;
    }
    if (inside(m_areas[kDateBand])) {
        return x < m_areas[kItemArea].right ? kZoneAreaName : kZoneDateBand;
    }
    if (inside(m_areas[kBody])) {
        if (inside(m_areas[kItemArea])) {
            return kZoneKoumoku;
        }
        if (inside(m_areas[kProcessArea])) {
            return inside(m_areas[kChartRect]) ? kZoneChart : kZoneKoutei;
        }
    }
    return kZoneElsewhere;
}

CPoint CPageLayout::DateRowToPoint(const CTime& time, int row) const {
    return CPoint(DateToX(time), RowToY(row, 0));
}

void CPageLayout::PointToDateRow(int x, int y, int precision, CTime& time, int& row) const {
    // Rounding 1 adds half of the precision unit.
    time = XToDate(x, precision, 1);
    row = YToRow(y);
}

int CPageLayout::GetScaledKouteiSize() const {
    const CSyokiSet* set = GetSyokiSet();
    // Each setting is zoomed; without a settings record these all give 0.
    return set != nullptr ? Zoom(set->GetChart().GetLandAttr().m_radius) : 0;
}

int CPageLayout::GetScaledCornerSize() const {
    const CSyokiSet* set = GetSyokiSet();
    return set != nullptr ? Zoom(set->GetChart().GetCornerSize()) : 0;
}

int CPageLayout::GetScaledInclined() const {
    const CSyokiSet* set = GetSyokiSet();
    return set != nullptr ? Zoom(set->GetChart().GetInclined()) : 0;
}

int CPageLayout::GetScaledBarHeight() const {
    const CSyokiSet* set = GetSyokiSet();
    return set != nullptr ? Zoom(set->GetChart().GetBarHeight()) : 0;
}

// ---- Object rectangles --------------------------------------------------------------------------

CRect CPageLayout::ToDevice(CDC* dc, CRect rect) {
    // The rectangle grows by the margin on every side. In logical units that means the top goes up
    // and the bottom goes down. After LPtoDP it is normalised for device units, where top <=
    // bottom.
    rect = Normalized(rect);
    rect.left -= kBoundsMargin;
    rect.right += kBoundsMargin;
    rect.top += kBoundsMargin;
    rect.bottom -= kBoundsMargin;
    dc->LPtoDP(&rect);
    NormalizeRect(rect);
    return rect;
}

CRect CPageLayout::KouteiBounds(const KouteiBoundsParts& parts) const {
    CRect r = Normalized(CRect(parts.start.x, parts.start.y, parts.end.x, parts.end.y));
    // The style codes are matched exactly; any other code, a combination included, widens nothing
    // here.
    switch (parts.styleCode) {
    case 6:
        // The rectangle is stretched vertically to take in extraY.
        r.top = std::max<LONG>(r.top, parts.extraY);
        r.bottom = std::min<LONG>(r.bottom, parts.extraY);
        break;
    case 0x80: {
        // A text line is 1.5 zoomed font heights, and half of all the lines' height is added above
        // and below. A font 40 high at 100 % with 3 lines gives 3 × 60 / 2 = 90.
        const int lineHeight = MulDiv(std::abs(Zoom(parts.fontHeight)), 150, 100);
        const int out = HighByteOf(parts.countWord) * lineHeight / 2;
        r.top += out;
        r.bottom -= out;
        break;
    }
    case 0x40: {
        const int barHeight = MulDiv(std::abs(GetScaledBarHeight()), 150, 100);
        const int out = LowByteOf(parts.countWord) * barHeight / 2;
        r.top += out;
        r.bottom -= out;
        break;
    }
    default:
        break;
    }
    const int radius = GetScaledKouteiSize();
    // The largest of the two node marks (in percent of the radius) and the draw margin. A radius
    // of 50 with nodes of 100 % and 150 % and a margin of 20 gives 75.
    const int node = std::max(
        {parts.startNodeSize * radius / 100, parts.endNodeSize * radius / 100, parts.drawMargin});
    r.left -= node;
    r.right += node;
    r.top += node;
    r.bottom -= node;
    if (parts.terms) {
        r = UnionLogRect(r, Normalized(*parts.terms));
    }
    if (parts.resources) {
        r = UnionLogRect(r, Normalized(*parts.resources));
    }
    return Normalized(r);
}

CRect CPageLayout::GetObjectBounds(CDC* dc, const CDataHeader* object, int index) const {
    CRect r;
    if (object != nullptr) {
        switch (object->GetType()) {
        case kTypeKoutei:
            if (object->GetKind() == kKindKoutei && m_doc != nullptr) {
                KouteiBoundsParts parts;
                // Terms are asked for unless index is -1, and resource labels while the resource
                // display mode is non-zero.
                if (m_doc->GetKouteiBoundsParts(*object, *this, dc, index != -1,
                                                m_shigenDispMode != 0, parts)) {
                    r = KouteiBounds(parts);
                }
            }
            break;
        case kTypeKoumoku:
            if (object->GetKind() == kKindKoumokuData) {
                const auto& cell = static_cast<const CKoumokuData&>(*object);
                const CKoumoku* table = m_doc != nullptr ? m_doc->GetKoumoku() : nullptr;
                // A cell whose selection value is 255, or a row with a ruled-line type, reaches
                // across to the process area's right edge; otherwise the bounds stop at the item
                // columns.
                const bool wholeRow =
                    cell.IsSelected() == 255 ||
                    (table != nullptr && table->GetKeisenType(cell.GetRow()) != 0);
                const int right = wholeRow ? m_areas[kProcessArea].right : m_areas[kItemArea].right;
                r = CRect(m_areas[kItemArea].left, RowToY(cell.GetRow(), -1), right,
                          RowToY(cell.GetRow(), 1));
            }
            break;
        case kTypeShincyoku:
        case kTypeEvent:
        case kTypeChart:
            if (m_doc != nullptr) {
                r = m_doc->GetRecordBounds(*object, *this, dc);
            }
            break;
        case kTypeZukei:
            if (m_doc != nullptr) {
                r = Normalized(m_doc->GetRecordBounds(*object, *this, dc));
                if (object->GetKind() == kZukeiKindTotals) {
                    // The totals block grows by a seventh of its width on each side, at least 40
                    // units. A width of 700 gives 100.
                    const int widen = std::max(40, static_cast<int>(r.Width()) / 7);
                    r.left -= widen;
                    r.right += widen;
                }
            }
            break;
        default:
            break;
        }
    }
    // A record of any other type ends here as an empty rectangle.
    r = Normalized(r);
    return dc != nullptr ? ToDevice(dc, r) : r;
}

CRect CPageLayout::GetLineRect(CDC* dc, const CChartPos& pos, BOOL inflate) const {
    // The stored rows are read as signed 16-bit values, so a negative first row is recognised.
    const int firstRow = static_cast<short>(pos.GetStartRow());
    const int lastRow = static_cast<short>(pos.GetEndRow());
    // The band runs between the middles of the first and last rows.
    CRect r(DateToX(pos.GetStartDate()),
            firstRow < 0 ? m_areas[kDateBand].top : RowToY(firstRow, 0), DateToX(pos.GetEndDate()),
            lastRow >= kLastChartRow ? m_areas[kProcessArea].bottom : RowToY(lastRow, 0));
    r = Normalized(r);
    return dc != nullptr && inflate ? ToDevice(dc, r) : r;
}

void CPageLayout::GetObjectRect(CRect& out, CDC* dc, const CKtkmHatch& hatch, BOOL inflate) const {
    CRect r;
    // A hatching of any other kind gives an empty rectangle.
    switch (hatch.GetKind()) {
    case CKtkmHatch::kRowBand:
        r = CRect(m_areas[kProcessArea].left, RowToY(hatch.GetFirstRow(), -1),
                  m_areas[kProcessArea].right, RowToY(hatch.GetLastRow(), 1));
        break;
    case CKtkmHatch::kDateBand:
        r = CRect(DateToX(hatch.GetStartDate()), m_areas[kProcessArea].top,
                  DateToX(hatch.GetEndDate()), m_areas[kProcessArea].bottom);
        break;
    case CKtkmHatch::kKoumokuCells:
        r = CRect(ColumnToX(hatch.GetFirstColumn(), -1), m_areas[kItemArea].top,
                  ColumnToX(hatch.GetLastColumn(), 1), m_areas[kItemArea].bottom);
        break;
    default:
        break;
    }
    r = Normalized(r);
    out = dc != nullptr && inflate ? ToDevice(dc, r) : r;
}

CRect CPageLayout::GetCntrItemRect(CDC* dc, const ILayoutCntrItem& item, BOOL toDevice) const {
    const CRect r = Normalized(item.GetDeviceRect(*this, dc));
    return dc != nullptr && toDevice ? ToDevice(dc, r) : r;
}

void CPageLayout::DrawCntrItem(CDC* dc, const ILayoutCntrItem& item) const {
    if (dc == nullptr) {
        return;
    }
    // The item's own rectangle in logical units, not grown.
    const CRect rect = GetCntrItemRect(dc, item, FALSE);
    const COLORREF white = RGB(255, 255, 255);
    // The order is white background, then picture, then frame, so the frame stays on top.
    if (item.IsWhiteBack()) {
        DrawStyledRect(dc, rect, -1, 0, white, 99, white, R2_COPYPEN, OPAQUE);
    }
    if (item.HasPicture()) {
        CRect picture = rect;
        // The picture gets its y coordinates negated; the background and frame are drawn in the
        // unflipped rectangle.
        if (GetDrawSettings().flipY) {
            picture.top = -picture.top;
            picture.bottom = -picture.bottom;
        }
        item.DrawPicture(dc, picture);
    }
    if (item.HasFrame()) {
        DrawStyledRect(dc, rect, 0, 0, RGB(0, 0, 0), -1, white, R2_COPYPEN, OPAQUE);
    }
}

} // namespace tembra
