/*
 * Turns a window message and its key flags into the record's point, modifier bits and event code.
 * The code depends on which buttons are held besides the one the message concerns, and any
 * combination it does not list becomes kNone.
 */
#include "view/core/MouseEvent.h"

namespace tembra {

MouseCode CMouseEvent::Set(MouseCode message, UINT keyFlags, int x, int y) {
    m_x = x;
    m_y = y;
    m_code = kNone;
    m_modifiers = 0;
    if ((keyFlags & MK_SHIFT) != 0) {
        m_modifiers |= kShift;
    }
    if ((keyFlags & MK_CONTROL) != 0) {
        m_modifiers |= kCtrl;
    }
    if ((keyFlags & MK_ALT) != 0) {
        m_modifiers |= kAlt;
    }
    // MK_MBUTTON stays among the button bits, so a held middle button breaks exact matches such as
    // leftOnly or none.
    const UINT buttons = keyFlags & ~(MK_SHIFT | MK_CONTROL | MK_ALT);
    const bool none = buttons == 0;
    const bool leftOnly = buttons == MK_LBUTTON;
    const bool rightOnly = buttons == MK_RBUTTON;
    switch (message) {
    case kLeftRelease:
        m_code = none ? kLeftRelease : rightOnly ? kLeftReleaseRightHeld : kNone;
        break;
    // A press's own button is already down in the flags: buttons 0x0001 give kLeftPress and 0x0003
    // give kLeftPressRightHeld. A release's button is already up, so a left release needs none
    // held.
    case kLeftPress:
        m_code = leftOnly ? kLeftPress : (buttons & MK_RBUTTON) != 0 ? kLeftPressRightHeld : kNone;
        break;
    case kRightRelease:
        m_code = none ? kRightRelease : leftOnly ? kRightReleaseLeftHeld : kNone;
        break;
    case kRightPress:
        m_code = rightOnly                     ? kRightPress
                 : (buttons & MK_LBUTTON) != 0 ? kRightPressLeftHeld
                                               : kNone;
        break;
    case kMoveNoButton:
        m_code = none                                   ? kMoveNoButton
                 : leftOnly                             ? kMoveLeft
                 : rightOnly                            ? kMoveRight
                 : buttons == (MK_LBUTTON | MK_RBUTTON) ? kMoveBoth
                                                        : kNone;
        break;
    case kDoubleClick:
        m_code = kDoubleClick;
        break;
    default:
        break;
    }
    return m_code;
}

} // namespace tembra
