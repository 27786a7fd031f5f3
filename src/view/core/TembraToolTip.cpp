#include "view/core/TembraToolTip.h"

#include "platform/Sjis.h"

namespace tembra {

namespace {

// "…" in CP932.
constexpr std::string_view kEllipsis = "\x81\x63";

} // namespace

std::string CTembraToolTip::TipText(std::string_view link) {
    std::size_t length = Sjis::CutLength(link, kTipBytes);
    // The line breaks of the part kept: a line feed is never the trail byte of a double-byte
    // character, so a plain search finds only real ones.
    std::size_t lines = 1;
    for (std::size_t i = 0; i < length; ++i) {
        if (link[i] == '\n' && ++lines > kTipLines) {
            length = i;
            break;
        }
    }
    if (length == link.size()) {
        return std::string(link);
    }
    std::string text(link.substr(0, length));
    // The cut line's own break (a CR LF, or the CR left by the byte bound) goes with it.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) {
        text.pop_back();
    }
    text += kEllipsis;
    return text;
}

void CTembraToolTip::UpdateTip(bool mouseMove, std::uintptr_t id, std::string_view link) {
    if (mouseMove && id != 0) {
        if (id == m_shownId) {
            return;
        }
        m_hide();
        m_text = TipText(link);
        m_show(m_text);
    } else {
        m_hide();
    }
    m_shownId = id;
}

} // namespace tembra
