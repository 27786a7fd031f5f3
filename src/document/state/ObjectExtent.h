// The boxes chart objects cover on the chart: one object's (its dates and rows), and that of a
// list of them. The paste of a block, the extents the document measures and the process engine's
// drag all measure with these, so that each object is measured one way.
#pragma once

#include "document/state/ObjectBox.h"
#include "model/ChartPos.h"
#include "model/DataHeader.h"
#include "model/ObList.h"
#include "platform/Types.h"

namespace tembra {

// The box the object covers: first and last date, top and bottom row, and a third row (a
// process's bend row, a shape's bottom row, an event's row); zero for other records.
CObjectBox ObjectExtent(const CDataHeader* object);

// Whether an extent counts the object: processes, their line sets and nodes, shapes and events.
bool IsMeasuredObject(const CDataHeader* object);

// The extent of nothing: start GetMaxDate, end GetMinDate, rows 9999 and 0, so that the first
// box widened into it becomes it.
CChartPos EmptyExtent();

// Widens the extent to hold the object's box.
void WidenExtent(CChartPos& extent, const CObjectBox& object);

// A shape's row as a whole row of its box: its integer part, one more when it has a fraction.
WORD ShapeBoxRow(double row);

// The box over the measured objects of a list (a drag's copies standing for the selection).
CChartPos ListExtent(const ObList<CDataHeader>& list);

} // namespace tembra
