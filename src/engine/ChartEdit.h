// One edit of the chart the process engine opened, as a scope (IKouteiChart::OpenEdit): the
// undo step is held open while it lives, and its end tells the chart's views once that the
// processes changed.
#pragma once

namespace tembra {

class IChartEdit {
public:
    virtual ~IChartEdit() = default;
};

} // namespace tembra
