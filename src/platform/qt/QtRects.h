#pragma once
// The program's rectangles (right and bottom exclusive) as Qt's and back.
#include "platform/Types.h"

#include <QRect>

namespace tembra {

inline QRect ToQRect(const CRect& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

inline CRect ToCRect(const QRect& r) {
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

} // namespace tembra
