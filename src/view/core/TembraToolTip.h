// The tip of the hyperlink under the pointer: shown when the pointer comes onto a link, left alone
// while it moves within the same link (a tip shown anew at every move would flicker and never
// settle), shown again for another link and hidden when the pointer leaves the links or anything
// but a move happens. The window gives the functions that show and hide the tip.
//
// A link may be of any length (a file read from a client may hold megabytes), but a tip is read
// at a glance: it shows the first kTipBytes bytes and kTipLines lines of the link, cut on a
// character boundary and ended by "…" where something was left out, so that neither the tip's
// layout nor the text handed to it grows with the link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace tembra {

class CTembraToolTip {
public:
    using ShowTip = std::function<void(const std::string& text)>;
    using HideTip = std::function<void()>;

    static constexpr std::size_t kTipBytes = 1024;
    static constexpr std::size_t kTipLines = 16;

    CTembraToolTip(ShowTip show, HideTip hide) : m_show(std::move(show)), m_hide(std::move(hide)) {}

    // A message of the view: mouseMove for a move of the pointer; id names the link under it
    // (0: none), link is the link itself (CP932 as the record holds it).
    void UpdateTip(bool mouseMove, std::uintptr_t id, std::string_view link);

    std::uintptr_t GetShownId() const { return m_shownId; }
    // The text of the tip shown last (CP932).
    const std::string& GetText() const { return m_text; }

    // What a tip shows of a link: the link itself, or its first kTipBytes bytes and kTipLines
    // lines followed by "…". Reads no more of the link than it shows.
    static std::string TipText(std::string_view link);

private:
    ShowTip m_show;
    HideTip m_hide;
    std::uintptr_t m_shownId = 0;
    std::string m_text;
};

} // namespace tembra
