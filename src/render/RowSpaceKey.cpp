/*
 * A key keeps the layout's cache key, whether it keeps row space, and its first row; the first row
 * matters only outside row space.
 */
#include "render/RowSpaceKey.h"

#include "render/PageLayout.h"

namespace tembra {

// Row space holds only off the screen and outside a scrolled-down clip pass.
RowSpaceKey::RowSpaceKey(const CPageLayout& layout)
    : m_key(DrawCacheKeyOf(layout)), m_rowSpace(layout.GetOutputMode() != OutputMode::Screen &&
                                                !(layout.IsScrolledDown() && layout.GetClipPass())),
      m_firstRow(layout.GetFirstRow()) {}

bool RowSpaceKey::IsFor(const CPageLayout& layout) const {
    return m_key == DrawCacheKeyOf(layout) && (m_rowSpace || m_firstRow == layout.GetFirstRow());
}

// Compares with the other key's change count copied in, so only the rest must match, and this
// key's count must be nonzero.
bool RowSpaceKey::KeepsObjectsOf(const RowSpaceKey& other) const {
    DrawCacheKey mine = m_key;
    mine.changes = other.m_key.changes;
    return mine == other.m_key && m_key.changes != 0 && m_rowSpace == other.m_rowSpace &&
           (m_rowSpace || m_firstRow == other.m_firstRow);
}

} // namespace tembra
