#include "view/core/ProcessReach.h"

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
    const int x1 = m_layout.DateToX(process.GetStartTime());
    const int x2 = m_layout.DateToX(process.GetEndTime());
    if (std::max(x1, x2) + m_slack < m_test.left || std::min(x1, x2) - m_slack > m_test.right) {
        return true;
    }
    const int rows[3] = {process.GetStartRow(), process.GetEndRow(), process.GetBendRow()};
    const int top = *std::min_element(std::begin(rows), std::end(rows));
    const int bottom = *std::max_element(std::begin(rows), std::end(rows));
    return m_layout.RowToY(bottom, 1) - m_slack > m_test.top ||
           m_layout.RowToY(top, -1) + m_slack < m_test.bottom;
}

} // namespace tembra
