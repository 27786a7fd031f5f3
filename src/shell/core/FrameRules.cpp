/*
 * Makes the frame's decisions that need no window: bars per object mode, the auto-save test, a
 * floating bar's kept size, a palette's way back onto the screen and a chart title with its file
 * name. Only KeepBarSize keeps state, in the remembered size the caller owns and must hand in
 * again for the same bar.
 */
#include "shell/core/FrameRules.h"

#include "model/OperationState.h"
#include "platform/Sjis.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace tembra {

ModeBars BarsForMode(LONG mode, int currentYogoBarKind) {
    ModeBars bars;
    int kind = kYogoBarTerm;
    if (mode == COperationState::kModeEvent) {
        kind = kYogoBarEvent;
    } else if (mode == COperationState::kModeKoumoku) {
        kind = kYogoBarKoumoku;
    }
    // The kind is given only when it changes, so the caller re-lays the bar only then.
    if (kind != currentYogoBarKind) {
        bars.yogoBarKind = kind;
    }
    bars.zukeiBar = mode == COperationState::kModeZukei;
    bars.chartBar = mode == COperationState::kModeChart;
    return bars;
}

bool IsAutoSaveDue(const CTime& now, const CTime& lastAutoSave, long intervalMinutes,
                   bool mouseCaptured) {
    if (mouseCaptured || intervalMinutes <= 0) {
        return false;
    }
    // Strictly more: with an interval of 10 the test is due at 601 seconds, not 600. The interval
    // is widened before multiplying, so a large one cannot overflow long.
    return (now - lastAutoSave).GetTotalSeconds() > static_cast<std::int64_t>(intervalMinutes) * 60;
}

CSize KeepBarSize(CSize computed, bool mostRecentlyUsed, const CPoint& windowTopLeft,
                  CSize& remembered, CSize minimum) {
    CSize size(std::max(computed.cx, minimum.cx), std::max(computed.cy, minimum.cy));
    if (mostRecentlyUsed) {
        remembered = size;
    }
    // With the window at x -100 and a computed width of 60 the bar ends at -40, so the remembered
    // size is kept.
    if (windowTopLeft.x + size.cx < 24 || windowTopLeft.y + size.cy < 24) {
        size = remembered;
    }
    remembered = size;
    return size;
}

std::optional<CPoint> PaletteOnScreen(const CRect& window, int screenWidth, int screenHeight) {
    CPoint corner(window.left, window.top);
    // Left wins over right: a 300-wide window ending at 2000 on a 1920 screen moves to x 1620.
    if (window.left < 0) {
        corner.x = 0;
    } else if (window.right > screenWidth) {
        corner.x = screenWidth - window.Width();
    }
    if (window.top < 0) {
        corner.y = 0;
    } else if (window.bottom > screenHeight) {
        corner.y = screenHeight - window.Height();
    }
    if (corner == CPoint(window.left, window.top)) {
        return std::nullopt;
    }
    return corner;
}

std::string TitleAsShown(const std::string& title, const std::string& path) {
    if (!path.empty()) {
        const std::string name = std::filesystem::path(path).filename().string();
        const std::string held = Sjis::FromUtf8(name);
        // held is the name in CP932. Where the name has a character CP932 lacks, the title shows
        // held, so a match on held brings back the real name.
        if (!held.empty() && title.compare(0, held.size(), held) == 0) {
            return name + Sjis::ToUtf8(std::string_view(title).substr(held.size()));
        }
        // The blank is one byte in both forms, so the parts before it answer each other.
        const std::size_t heldBlank = Sjis::FindByte(held, ' ');
        const std::size_t nameBlank = name.find(' ');
        // The part before the blank must not be empty, and the compare includes the blank itself.
        if (heldBlank != std::string::npos && heldBlank > 0 && nameBlank != std::string::npos &&
            title.compare(0, heldBlank + 1, held, 0, heldBlank + 1) == 0) {
            return name.substr(0, nameBlank) +
                   Sjis::ToUtf8(std::string_view(title).substr(heldBlank));
        }
    }
    return Sjis::ToUtf8(title);
}

} // namespace tembra
