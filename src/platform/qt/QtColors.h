#pragma once
// The program's colours (COLORREF, red in the low byte) as Qt's and back.
#include "platform/Types.h"

#include <QColor>

namespace tembra {

inline QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

inline COLORREF ToColorRef(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace tembra
