// The selection rule of a click (or a band) that picks objects: with several-object editing off,
// a pick replaces the selection and Ctrl adds to it; with it on, a pick adds and Ctrl replaces.
#pragma once

#include "platform/Types.h"

namespace tembra {

// Whether the selection is cleared before the pick.
inline bool ClearsSelection(LONG multiEdit, bool ctrl) {
    return (multiEdit == 0) != ctrl;
}

} // namespace tembra
