#include "shell/core/FramePositions.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <vector>

namespace tembra {

namespace {

// The numbers of a "%d,%d,..." scan: as many as match from the start, at most max.
std::vector<int> ScanList(std::string_view text, std::size_t max) {
    std::vector<int> numbers;
    std::size_t pos = 0;
    while (numbers.size() < max) {
        if (!numbers.empty()) {
            if (pos >= text.size() || text[pos] != ',') {
                break;
            }
            ++pos;
        }
        const std::optional<int> n = NumberText::ScanInt(text, pos);
        if (!n) {
            break;
        }
        numbers.push_back(*n);
    }
    return numbers;
}

std::string Join(std::initializer_list<long long> numbers) {
    std::string text;
    for (long long n : numbers) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(n);
    }
    return text;
}

} // namespace

std::optional<WindowPlacement> FramePositions::ParseWindowPos(std::string_view text) {
    const std::vector<int> n = ScanList(text, 10);
    if (n.size() != 10) {
        return std::nullopt;
    }
    WindowPlacement p;
    p.flags = static_cast<UINT>(n[0]);
    p.showCmd = static_cast<UINT>(n[1]);
    p.minPosition = CPoint(n[2], n[3]);
    p.maxPosition = CPoint(n[4], n[5]);
    p.normalPosition = CRect(n[6], n[7], n[8], n[9]);
    return p;
}

std::string FramePositions::FormatWindowPos(const WindowPlacement& p) {
    return Join({p.flags, p.showCmd, p.minPosition.x, p.minPosition.y, p.maxPosition.x,
                 p.maxPosition.y, p.normalPosition.left, p.normalPosition.top,
                 p.normalPosition.right, p.normalPosition.bottom});
}

int FramePositions::ParsePaletteShown(std::string_view text) {
    const std::vector<int> n = ScanList(text, 3);
    return n.size() == 3 ? n[2] : 1;
}

std::string FramePositions::FormatPalettePos(const CPoint& topLeft, bool shown) {
    return Join({topLeft.x, topLeft.y, shown ? 1 : 0});
}

FloatWndPosition FramePositions::ParseFloatWndPos(std::string_view text) {
    std::vector<int> n = ScanList(text, 5);
    n.resize(5, 0);
    return {CRect(n[0], n[1], n[2], n[3]), n[4]};
}

std::string FramePositions::FormatFloatWndPos(const FloatWndPosition& p) {
    return Join({p.rect.left, p.rect.top, p.rect.right, p.rect.bottom, p.shown});
}

CRect FramePositions::KeepOnScreens(const CRect& rect, std::span<const CRect> screens,
                                    const CRect& primary) {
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

CRect FramePositions::PlaceFloatWnd(const CRect& stored, int cx, int cy) {
    const CRect standard(cx / 20, cy / 5, cx / 20 + cx / 4, cy / 5 + cy / 4);
    CRect r = stored.IsRectEmpty() ? standard : stored;
    const auto fit = [](LONG& low, LONG& high, LONG screen, LONG standardLow, LONG standardHigh) {
        if (low < 0) {
            low = 0;
        } else if (high > screen) {
            high = screen;
        }
        if (high - low < screen / 16) {
            low = standardLow;
            high = standardHigh;
        }
    };
    fit(r.left, r.right, cx, standard.left, standard.right);
    fit(r.top, r.bottom, cy, standard.top, standard.bottom);
    return r;
}

} // namespace tembra
