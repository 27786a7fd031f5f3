// The sub-states of a new resource chart's placement (TembraViewChart.cpp): its sheet (by kind),
// then the first row followed, pressed, the second row followed, pressed, placed. They lie above
// every other gesture's sub-states, so that a placement is known by its sub-state alone.
#pragma once

#include "platform/Types.h"

namespace tembra {

enum class ChartPlaceStep : WORD {
    Idle = 0,            // no chart waits to be placed
    SheetLoading = 100,  // a resource-loading chart's sheet is shown next
    FirstRow = 101,      // one edge of the band follows the pointer
    FirstPressed = 102,  // that edge was pressed: its release fixes it
    SecondRow = 103,     // the other edge follows the pointer
    SecondPressed = 104, // the other edge was pressed: its release places the chart
    Placed = 105,        // the chart goes into the document
    SheetEarned = 110,   // an earned-value chart's sheet is shown next
};

// Whether a sub-state belongs to a placement.
constexpr bool IsChartPlaceStep(WORD state) {
    return state >= static_cast<WORD>(ChartPlaceStep::SheetLoading);
}

} // namespace tembra
