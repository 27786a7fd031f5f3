// A piece of draw-mode feedback of a chart view that follows the pointer (the cursor date text of
// the process drawing, the placement frame of the event input): whether it is on the screen and
// how its owner erases it.
#pragma once

#include <functional>

namespace tembra {

class CDC;

struct HoverFeedback {
    bool shown = false;
    std::function<void(CDC*)> erase;
};

} // namespace tembra
