// The one notice of a change of the chart: of an edit when it ends, or of one object redrawn
// outside any edit, at once. The kinds of change it made and the objects it redrew (each once, in
// the order first named).
#pragma once

#include "document/state/ChartChange.h"

#include <vector>

namespace tembra {

class CObject;

struct ChartChangeNotice {
    ChartChange kinds = ChartChange::None;
    // An object the edit removed may be gone by the time the notice comes, and one it changed in
    // place looks as it does now: a listener compares these, never reads them. What an object
    // covered when it was redrawn is taken then (IChartChangeListener::TakeObjectArea).
    std::vector<const CObject*> objects;
};

} // namespace tembra
