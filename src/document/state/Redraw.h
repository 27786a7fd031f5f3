// Whether an object added to a list is drawn at once, or left for a redraw its caller makes
// (CChartProgressLines::AddShincyoku).
#pragma once

namespace tembra {

enum class Redraw {
    No,
    Yes,
};

} // namespace tembra
