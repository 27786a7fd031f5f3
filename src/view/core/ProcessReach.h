// Whether a process lies too far from a pick's test rectangle to be measured: its dates and rows
// alone keep it clear, with room for its nodes and bars. A pick walks every process of the chart;
// only those that may reach the rectangle are laid out and tested.
#pragma once

#include "platform/Types.h"

namespace tembra {

class CKoutei;
class CPageLayout;

class CProcessReach {
public:
    // The test rectangle in logical units of the layout, its top above its bottom.
    CProcessReach(const CPageLayout& layout, const CRect& test);

    bool FarAway(const CKoutei& process) const;

private:
    const CPageLayout& m_layout;
    CRect m_test;
    int m_slack = 0;
};

} // namespace tembra
