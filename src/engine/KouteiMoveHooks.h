// What a caller of CKouteiEngine::MoveKouteiInPlace may add to the move of its list: a drag's
// feedback, whose kept copies are made again from their processes at each step, has them made
// again and deselected by the move's own walk while each is in the caches, and hands the kinds
// of days it found at its take, so that the move does not read every process to learn them.
#pragma once

#include <functional>
#include <optional>

namespace tembra {

class CKoutei;

struct KouteiMoveHooks {
    // Which kinds of days the processes of a list count.
    struct DayKinds {
        bool calendarDays = false;
        bool workingDays = false;
    };

    // Called for each process of the list before the move reads it, in the order of the list:
    // the processes must count the kind of days they will count after it.
    std::function<void(CKoutei&)> renew;
    // Called for each process the move leaves in the list, right after its move, when the move
    // reads it no more (a list not adjusted as a mixed one); not at all otherwise.
    std::function<void(CKoutei&)> settle;
    // The kinds of days of the processes of the list as renew leaves them, when the caller knows
    // them: what a walk over the list would find.
    std::optional<DayKinds> kinds;
};

} // namespace tembra
