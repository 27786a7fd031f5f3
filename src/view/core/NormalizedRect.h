// A rectangle with its edges in order, left before right and top before bottom, as the bounds of
// objects are compared.
#pragma once

#include "platform/Types.h"

namespace tembra {

inline CRect Normalized(CRect r) {
    r.NormalizeRect();
    return r;
}

} // namespace tembra
