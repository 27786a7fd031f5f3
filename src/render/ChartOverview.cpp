#include "render/ChartOverview.h"

#include "platform/DC.h"
#include "render/PageLayout.h"
#include "render/ScreenDetail.h"

#include <algorithm>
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
    std::sort(m_runs.begin(), m_runs.end(), [](const Run& a, const Run& b) {
        return std::tie(a.color, a.top, a.bottom, a.left) <
               std::tie(b.color, b.top, b.bottom, b.left);
    });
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

    // Drawn in device pixels.
    const int saved = m_dc.SaveDC();
    m_dc.SetMapMode(MM_TEXT);
    m_dc.SetWindowOrg(0, 0);
    m_dc.SetViewportOrg(0, 0);
    for (const Run& run : m_runs) {
        m_dc.FillSolidRect(run.left, run.top, run.right - run.left + 1, run.bottom - run.top + 1,
                           run.color);
    }
    m_dc.RestoreDC(saved);
    m_runs.clear();
}

} // namespace tembra
