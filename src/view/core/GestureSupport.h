// What the gestures of the chart view share: where on the page a press of most of them begins
// one, and whether a tracked span has moved from where it began.
#pragma once

#include "model/ChartPos.h"
#include "render/PageLayout.h"

namespace tembra {

// The time area of the chart: the chart itself and the process area.
inline bool InTimeArea(const CPageLayout& layout, const CPoint& point) {
    return (layout.HitZone(point) & (CPageLayout::kZoneChart | CPageLayout::kZoneKoutei)) != 0;
}

// Whether a logical point lies on a rectangle of the layout (either corner order), edges
// included.
inline bool OnArea(CRect area, const CPoint& point) {
    area.NormalizeRect();
    return point.x >= area.left && point.x <= area.right && point.y >= area.top &&
           point.y <= area.bottom;
}

// A span whose end is where it starts: same date and time, same row.
inline bool IsUnmoved(const CChartPos& span) {
    return span.GetStartDateValue() == span.GetEndDateValue() &&
           span.GetStartRow() == span.GetEndRow();
}

} // namespace tembra
