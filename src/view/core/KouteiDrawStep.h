// The sub-states of drawing a process with the mouse (TembraViewKouteiDraw.cpp): the start is
// pressed and released, a gate line's bend row follows the pointer and is clicked, the end
// follows the pointer and is clicked, and its release hands the process to the document.
#pragma once

#include "platform/Types.h"

namespace tembra {

enum class KouteiDrawStep : WORD {
    Idle = 0,          // waiting for a press at the start
    Pressed = 1,       // the start is pressed: its release (or a drag) fixes it
    BendFollowing = 2, // a gate line's bend row follows the pointer
    BendPressed = 3,   // the bend was pressed: its release fixes it
    EndFollowing = 4,  // the end follows the pointer
    EndPressed = 5,    // the end was pressed: its release makes the process
};

} // namespace tembra
