#pragma once
// The plain colours the painters and the attribute commands name, as COLORREF values.
#include "platform/Types.h"

namespace tembra {

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kGrey = RGB(192, 192, 192);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kPurple = RGB(255, 0, 255);
inline constexpr COLORREF kYellow = RGB(255, 255, 0);
// The attribute menus' 水色.
inline constexpr COLORREF kLightBlue = RGB(0, 255, 255);

} // namespace tembra
