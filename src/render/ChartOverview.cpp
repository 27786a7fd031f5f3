#include "render/ChartOverview.h"

#include "platform/DC.h"
#include "platform/GdiObjects.h"
#include "render/PageLayout.h"
#include "render/ScreenDetail.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
    // The runs go colour by colour (in the order of their values), each colour's by top row,
    // bottom row and start. A chart has a few colours and its runs, most of them a row high, come
    // in no order: a counting sort by colour and top row, then the few runs of each row by height
    // and start. Many colours or rows far apart are sorted by comparison.
    std::vector<COLORREF> colors;
    COLORREF last = m_runs.front().color;
    colors.push_back(last);
    for (const Run& run : m_runs) {
        if (run.color != last) {
            last = run.color;
            if (std::find(colors.begin(), colors.end(), last) == colors.end()) {
                colors.push_back(last);
                if (colors.size() > kMaxCountedColors) {
                    break;
                }
            }
        }
    }
    const auto [lowest, highest] = std::minmax_element(
        m_runs.begin(), m_runs.end(), [](const Run& a, const Run& b) { return a.top < b.top; });
    const int first = lowest->top;
    const long long rows = static_cast<long long>(highest->top) - first + 1;
    const long long buckets = rows * static_cast<long long>(colors.size());
    if (colors.size() > kMaxCountedColors || buckets > kMaxSortedRows) {
        std::sort(m_runs.begin(), m_runs.end(), [](const Run& a, const Run& b) {
            return std::tie(a.color, a.top, a.bottom, a.left) <
                   std::tie(b.color, b.top, b.bottom, b.left);
        });
        Draw();
        return;
    }
    std::sort(colors.begin(), colors.end());
    std::vector<std::size_t> from(static_cast<std::size_t>(buckets) + 1, 0);
    std::vector<std::uint32_t> keys(m_runs.size());
    {
        std::size_t c = 0;
        for (std::size_t i = 0; i < m_runs.size(); ++i) {
            const Run& run = m_runs[i];
            if (colors[c] != run.color) {
                c = static_cast<std::size_t>(
                    std::lower_bound(colors.begin(), colors.end(), run.color) - colors.begin());
            }
            keys[i] = static_cast<std::uint32_t>(c * static_cast<std::size_t>(rows) +
                                                 static_cast<std::size_t>(run.top - first));
            ++from[keys[i] + 1];
        }
    }
    for (std::size_t i = 1; i < from.size(); ++i) {
        from[i] += from[i - 1];
    }
    std::vector<Run> sorted(m_runs.size());
    {
        std::vector<std::size_t> next(from.begin(), from.end() - 1);
        for (std::size_t i = 0; i < m_runs.size(); ++i) {
            sorted[next[keys[i]]++] = m_runs[i];
        }
    }
    for (std::size_t i = 0; i + 1 < from.size(); ++i) {
        if (from[i + 1] - from[i] > 1) {
            std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(from[i]),
                      sorted.begin() + static_cast<std::ptrdiff_t>(from[i + 1]),
                      [](const Run& a, const Run& b) {
                          return std::tie(a.bottom, a.left) < std::tie(b.bottom, b.left);
                      });
        }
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

    // Drawn in device pixels, the runs of each colour with its brush at once.
    const int saved = m_dc.SaveDC();
    m_dc.SetMapMode(MM_TEXT);
    m_dc.SetWindowOrg(0, 0);
    m_dc.SetViewportOrg(0, 0);
    std::vector<CRect> rects;
    rects.reserve(m_runs.size());
    for (std::size_t i = 0; i < m_runs.size();) {
        const COLORREF color = m_runs[i].color;
        rects.clear();
        for (; i < m_runs.size() && m_runs[i].color == color; ++i) {
            const Run& run = m_runs[i];
            rects.emplace_back(run.left, run.top, run.right + 1, run.bottom + 1);
        }
        CBrush brush;
        brush.CreateSolidBrush(color);
        m_dc.FillRects(rects.data(), static_cast<int>(rects.size()), &brush);
    }
    m_dc.RestoreDC(saved);
    m_runs.clear();
}

} // namespace tembra
