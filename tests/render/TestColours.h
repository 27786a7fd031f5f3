// The colours the drawing tests name: the plain ones a painter uses by default, and the edit-mode
// colours the tests install in their own application settings (odd values, so that no default
// colour can pass for them).
#pragma once

#include "platform/Types.h"

namespace tembra::test {

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kLightGrey = RGB(0xC0, 0xC0, 0xC0);
inline constexpr COLORREF kDarkGrey = RGB(0x80, 0x80, 0x80);

inline constexpr COLORREF kEditWork = RGB(1, 2, 3);
inline constexpr COLORREF kEditBold = RGB(4, 5, 6);

} // namespace tembra::test
