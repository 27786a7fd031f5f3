#include "platform/ScreenPlace.h"

#include <algorithm>

namespace tembra {

CRect KeepOnScreens(const CRect& rect, std::span<const CRect> screens, const CRect& primary) {
    const auto onAScreen = [&](LONG x, LONG y) {
        return std::any_of(screens.begin(), screens.end(), [&](const CRect& s) {
            return x >= s.left && x < s.right && y >= s.top && y < s.bottom;
        });
    };
    // Every corner on a screen: where the user left it, across two screens too.
    if (onAScreen(rect.left, rect.top) && onAScreen(rect.right - 1, rect.top) &&
        onAScreen(rect.left, rect.bottom - 1) && onAScreen(rect.right - 1, rect.bottom - 1)) {
        return rect;
    }
    // Else onto the screen that holds most of it (the primary one when none does), whole: a
    // screen of fewer logical pixels than when it was stored (a larger scale, a smaller screen)
    // leaves no part of the window out of reach.
    const CRect* target = &primary;
    long long most = 0;
    for (const CRect& s : screens) {
        const long long w = std::min(rect.right, s.right) - std::max(rect.left, s.left);
        const long long h = std::min(rect.bottom, s.bottom) - std::max(rect.top, s.top);
        if (w > 0 && h > 0 && w * h > most) {
            most = w * h;
            target = &s;
        }
    }
    const int width = std::min(rect.Width(), target->Width());
    const int height = std::min(rect.Height(), target->Height());
    if (most == 0) {
        return CRect(target->left, target->top, target->left + width, target->top + height);
    }
    const LONG left = std::clamp(rect.left, target->left, target->right - width);
    const LONG top = std::clamp(rect.top, target->top, target->bottom - height);
    return CRect(left, top, left + width, top + height);
}

} // namespace tembra
