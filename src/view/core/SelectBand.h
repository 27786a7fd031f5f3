// The rubber band of an edit operation's selection, as the pick functions of processes, terms,
// resources, shapes and events give it to the view (CTembraView::TrackSelectBand): sub-state
// `drawing` while it follows the pointer, the next one once closed by a click or a release away
// from the press. pick takes what the band holds (true: something was taken, the undo history is
// emptied); end finishes the gesture (sub-state 0, the capture released; by default just that).
// The close answers whether something was taken when answersTaken is set, else that it was
// handled.
#pragma once

#include "platform/Types.h"

#include <functional>

namespace tembra {

struct SelectBand {
    WORD drawing = 2;
    BOOL* drawn = nullptr;
    std::function<bool()> pick;
    std::function<void()> end;
    bool answersTaken = true;
};

} // namespace tembra
