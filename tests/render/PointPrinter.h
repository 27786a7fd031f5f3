// Readable points in failure messages: "(x, y)" instead of the bytes of the structure.
#pragma once

#include "platform/Types.h"

#include <ostream>

namespace tembra {

inline void PrintTo(const CPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

} // namespace tembra
