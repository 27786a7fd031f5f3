// What a save writes of a chart's objects, for the tests that check that an undone edit leaves
// the chart as it was: everything deselected (as a save does first), then each object of the
// object list in its order, through its own Serialize. The chart is a schedule document or the
// engine's chart without one (tests/engine/ProcessChart.h): the framework document that holds a
// chart's state, which the records ask while they are stored.
#pragma once

#include "model/ObList.h"
#include "platform/Types.h"
#include "support/ArchiveBytes.h"

namespace tembra::test {

template <class Chart> Bytes ChartBytes(Chart& chart) {
    chart.GetState().UnselectAll(FALSE);
    Bytes out;
    for (POSITION pos = chart.GetState().GetHeadObjPosition(); pos != nullptr;) {
        const Bytes record = Store(*chart.GetState().GetNextObj(pos), chart);
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

} // namespace tembra::test
