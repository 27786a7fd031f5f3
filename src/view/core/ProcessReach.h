// Whether a process lies too far from a pick's test rectangle to be measured: its dates and rows
// alone keep it clear, with room for its nodes and bars. A pick walks every process of the chart;
// only those that may reach the rectangle are laid out and tested.
#pragma once

#include "platform/Types.h"

namespace tembra {

class CKoutei;
class CTime;
class CPageLayout;

class CProcessReach {
public:
    // The test rectangle in logical units of the layout, its top above its bottom.
    CProcessReach(const CPageLayout& layout, const CRect& test);

    bool FarAway(const CKoutei& process) const;
    // The same for a process of these dates whose start, end and bend rows run from top to
    // bottom (the least and the greatest of them).
    bool FarAway(const CTime& start, const CTime& end, int top, int bottom) const;
    // The rows that keep a process near by its rows alone: bottom from first on and top up to
    // last (kLastChartRow stands for every row from there on, which the layout puts where it
    // puts that one); first after last when no process can be near. False, telling nothing,
    // when the layout's rows do not run down the page as a chart's do.
    bool RowsReached(int& first, int& last) const;

private:
    // Whether a process whose last row is bottom lies wholly above the test rectangle; whether
    // one whose first row is top lies wholly below it.
    bool AboveTest(int bottom) const;
    bool BelowTest(int top) const;

    const CPageLayout& m_layout;
    CRect m_test;
    int m_slack = 0;
};

} // namespace tembra
