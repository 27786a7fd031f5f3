#include "view/core/ProcessReach.h"

#include "model/ChartPos.h"
#include "model/Koutei.h"
#include "render/PageLayout.h"

#include <algorithm>
#include <iterator>

namespace tembra {

namespace {

// How far beyond its dates and rows a process's nodes and bars may reach, at least (0.1 mm).
constexpr int kFarSlack = 200;

} // namespace

CProcessReach::CProcessReach(const CPageLayout& layout, const CRect& test)
    : m_layout(layout), m_test(test) {
    m_slack =
        std::max({kFarSlack, 4 * layout.GetScaledKouteiSize(), 2 * layout.GetScaledBarHeight()});
}

bool CProcessReach::FarAway(const CKoutei& process) const {
    const int rows[3] = {process.GetStartRow(), process.GetEndRow(), process.GetBendRow()};
    const int top = *std::min_element(std::begin(rows), std::end(rows));
    const int bottom = *std::max_element(std::begin(rows), std::end(rows));
    return FarAway(process.GetStartTime(), process.GetEndTime(), top, bottom);
}

bool CProcessReach::FarAway(const CTime& start, const CTime& end, int top, int bottom) const {
    const int x1 = m_layout.DateToX(start);
    const int x2 = m_layout.DateToX(end);
    if (std::max(x1, x2) + m_slack < m_test.left || std::min(x1, x2) - m_slack > m_test.right) {
        return true;
    }
    return AboveTest(bottom) || BelowTest(top);
}

bool CProcessReach::AboveTest(int bottom) const {
    return m_layout.RowToY(bottom, 1) - m_slack > m_test.top;
}

bool CProcessReach::BelowTest(int top) const {
    return m_layout.RowToY(top, -1) + m_slack < m_test.bottom;
}

bool CProcessReach::RowsReached(int& first, int& last) const {
    // A later row lies lower on the layout (rows beyond the chart's last where its last does),
    // so each test holds on one side of a row, found by halving.
    if (!(m_layout.GetRowHeight() >= 0.0)) {
        return false;
    }
    if (AboveTest(kLastChartRow) || BelowTest(0)) {
        first = 1;
        last = 0;
        return true;
    }
    int low = 0;
    int high = kLastChartRow;
    while (low < high) { // the first row whose lower edge is not above the test
        const int middle = low + (high - low) / 2;
        if (AboveTest(middle)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    first = low;
    low = 0;
    high = kLastChartRow;
    while (low < high) { // the last row whose upper edge is not below the test
        const int middle = low + (high - low + 1) / 2;
        if (BelowTest(middle)) {
            high = middle - 1;
        } else {
            low = middle;
        }
    }
    last = low;
    return true;
}

} // namespace tembra
