// A chart window zoomed out so far that its rows are less than kMaxRowPixels high shows its
// processes as an overview: each one's line (or bar) alone, in its colour, a device pixel wide;
// its nodes, arrow head, corner arcs and holiday pattern are smaller than a row and left out, and
// its labels cannot be read there (render/ScreenDetail.h). The view gathers the processes of a
// band here and draws them at once: the lines of one colour that fall on one device row are
// joined into runs, so that a row of the window is filled once however many lines lie on it, and
// the cost of a repaint follows the window's pixels rather than the chart's objects. A printed
// page, a preview and a picture draw every process in full.
//
// Points are in the device context's logical units; the runs in its device pixels.
#pragma once

#include "platform/Types.h"

#include <cstddef>
#include <vector>

namespace tembra {

class CDC;
class CPageLayout;

class CChartOverview {
public:
    static constexpr int kMaxRowPixels = 3;

    // Whether the layout's rows are drawn as an overview on the device.
    static bool Applies(const CDC* dc, const CPageLayout& layout);

    explicit CChartOverview(CDC& dc) : m_dc(dc) {}
    CChartOverview(const CChartOverview&) = delete;
    CChartOverview& operator=(const CChartOverview&) = delete;

    // A straight line from a to b (ends included).
    void AddLine(const CPoint& a, const CPoint& b, COLORREF color);
    // The rectangle between two opposite corners.
    void AddArea(const CPoint& a, const CPoint& b, COLORREF color);

    // Draws what was gathered, and forgets it.
    void Flush();

    int GetRunCount() const { return static_cast<int>(m_runs.size()); }

private:
    // Device pixels, ends included.
    struct Run {
        COLORREF color = 0;
        int top = 0;
        int bottom = 0;
        int left = 0;
        int right = 0;
    };
    // Rows times colours a flush sorts its runs into by counting; more are sorted by
    // comparison.
    static constexpr long long kMaxSortedRows = 1 << 18;
    static constexpr std::size_t kMaxCountedColors = 64;

    void AddRun(COLORREF color, int top, int bottom, int left, int right);
    // Joins the sorted runs (by colour, then top row, bottom row and start), draws and forgets
    // them.
    void Draw();

    CDC& m_dc;
    std::vector<Run> m_runs;
};

} // namespace tembra
