// The sub-states of drawing a shape with the mouse (TembraViewZukeiDraw.cpp). A two-point shape
// goes Pressed, Following, SecondPressed; a point list goes Pressed, Following for each vertex;
// an arc or a fan goes on from SecondPressed to ThirdFollowing and ThirdPressed.
#pragma once

#include "platform/Types.h"

namespace tembra {

enum class ZukeiDrawStep : WORD {
    Idle = 0,           // no shape under way
    Pressed = 1,        // a point (the first, or a vertex) is pressed: its release fixes it
    Following = 2,      // the next point follows the pointer
    SecondPressed = 3,  // a two-point shape's end or an arc's second point is pressed
    ThirdFollowing = 4, // an arc's third point follows the pointer
    ThirdPressed = 5,   // an arc's third point is pressed: its release makes the arc
};

} // namespace tembra
