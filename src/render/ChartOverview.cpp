#include "render/ChartOverview.h"

#include "platform/DC.h"
#include "platform/GdiObjects.h"
#include "render/PageLayout.h"
#include "render/ScreenDetail.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <utility>

namespace tembra {

bool CChartOverview::Applies(const CDC* dc, const CPageLayout& layout) {
    if (ScreenDetail::ShowsAll(dc)) {
        return false;
    }
    const int first = layout.GetFirstRow();
    const int row = std::abs(layout.RowToY(first, 1) - layout.RowToY(first, -1));
    return ScreenDetail::PixelsY(*dc, row) < kMaxRowPixels;
}

void CChartOverview::AddRun(COLORREF color, int top, int bottom, int left, int right) {
    m_runs.push_back({color, std::min(top, bottom), std::max(top, bottom), std::min(left, right),
                      std::max(left, right)});
}

void CChartOverview::AddLine(const CPoint& a, const CPoint& b, COLORREF color) {
    CPoint p[2] = {a, b};
    m_dc.LPtoDP(p, 2);
    if (p[0].y == p[1].y || p[0].x == p[1].x) {
        AddRun(color, p[0].y, p[1].y, p[0].x, p[1].x);
        return;
    }
    // A slanted line: on each device row it crosses, the part of it that lies there.
    if (p[0].y > p[1].y) {
        std::swap(p[0], p[1]);
    }
    const long long dy = p[1].y - p[0].y;
    const long long dx = p[1].x - p[0].x;
    int x = p[0].x;
    for (int y = p[0].y; y <= p[1].y; ++y) {
        const long long step = y - p[0].y;
        const int next =
            y == p[1].y ? p[1].x : p[0].x + static_cast<int>((dx * (2 * step + 1)) / (2 * dy));
        AddRun(color, y, y, x, next);
        x = next;
    }
}

void CChartOverview::AddArea(const CPoint& a, const CPoint& b, COLORREF color) {
    CPoint p[2] = {a, b};
    m_dc.LPtoDP(p, 2);
    AddRun(color, p[0].y, p[1].y, p[0].x, p[1].x);
}

void CChartOverview::Flush() {
    if (m_runs.empty()) {
        return;
    }
    // Most runs are a row high and come in no order: a counting sort by their top row first,
    // then the few on each row by colour, height and start.
    const auto [lowest, highest] = std::minmax_element(
        m_runs.begin(), m_runs.end(), [](const Run& a, const Run& b) { return a.top < b.top; });
    const int first = lowest->top;
    const long long rows = static_cast<long long>(highest->top) - first + 1;
    if (rows > kMaxSortedRows) {
        std::sort(m_runs.begin(), m_runs.end(), [](const Run& a, const Run& b) {
            return std::tie(a.top, a.color, a.bottom, a.left) <
                   std::tie(b.top, b.color, b.bottom, b.left);
        });
        Draw();
        return;
    }
    std::vector<std::size_t> from(static_cast<std::size_t>(rows) + 1, 0);
    for (const Run& run : m_runs) {
        ++from[static_cast<std::size_t>(run.top - first) + 1];
    }
    for (std::size_t i = 1; i < from.size(); ++i) {
        from[i] += from[i - 1];
    }
    std::vector<Run> sorted(m_runs.size());
    {
        std::vector<std::size_t> next(from.begin(), from.end() - 1);
        for (const Run& run : m_runs) {
            sorted[next[static_cast<std::size_t>(run.top - first)]++] = run;
        }
    }
    for (std::size_t i = 0; i + 1 < from.size(); ++i) {
        std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(from[i]),
                  sorted.begin() + static_cast<std::ptrdiff_t>(from[i + 1]),
                  [](const Run& a, const Run& b) {
                      return std::tie(a.color, a.bottom, a.left) <
                             std::tie(b.color, b.bottom, b.left);
                  });
    }
    m_runs.swap(sorted);
    Draw();
}

void CChartOverview::Draw() {
    // Runs of one colour over the same device rows that overlap or touch are one.
    std::size_t kept = 0;
    for (std::size_t i = 1; i < m_runs.size(); ++i) {
        Run& last = m_runs[kept];
        const Run& run = m_runs[i];
        if (run.color == last.color && run.top == last.top && run.bottom == last.bottom &&
            run.left <= last.right + 1) {
            last.right = std::max(last.right, run.right);
        } else {
            m_runs[++kept] = run;
        }
    }
    m_runs.resize(kept + 1);

    // Drawn in device pixels, a brush for each colour in turn.
    const int saved = m_dc.SaveDC();
    m_dc.SetMapMode(MM_TEXT);
    m_dc.SetWindowOrg(0, 0);
    m_dc.SetViewportOrg(0, 0);
    std::optional<CBrush> brush;
    COLORREF color = 0;
    for (const Run& run : m_runs) {
        if (!brush || run.color != color) {
            color = run.color;
            brush.emplace();
            brush->CreateSolidBrush(color);
        }
        const CRect rect(run.left, run.top, run.right + 1, run.bottom + 1);
        m_dc.FillRect(&rect, &*brush);
    }
    m_dc.RestoreDC(saved);
    m_runs.clear();
}

} // namespace tembra
