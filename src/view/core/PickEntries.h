// The entries a pick keeps for each object from one pick to the next (the event and term bounds
// caches), with what they have in common: every entry is dropped when the layout key of a pick
// differs from the last one's, and once the entries outnumber the chart's objects twice over,
// those no pick has used since the last such sweep (deleted objects among them) are let go.
// Entry needs a member `pick`, the number of the last pick that used it.
#pragma once

#include "view/core/PickLayoutKey.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace tembra {

template <class Object, class Entry> class PickEntries {
public:
    // Starts a pick under the key, over a chart of at most objects of the kind.
    void BeginPick(const PickLayoutKey& key, std::size_t objects) {
        if (!m_keyed || !(key == m_key)) {
            m_entries.clear();
            m_key = key;
            m_keyed = true;
        }
        ++m_pick;
        if (m_entries.size() > 2 * objects + 64) {
            std::erase_if(m_entries,
                          [this](const auto& item) { return item.second.pick < m_sweep; });
            m_sweep = m_pick;
        }
    }
    // The object's entry (a new one is empty), marked as used by this pick.
    Entry& Use(const Object& object) {
        Entry& entry = m_entries[&object];
        entry.pick = m_pick;
        return entry;
    }

private:
    PickLayoutKey m_key;
    bool m_keyed = false;
    std::uint64_t m_pick = 0;
    // The pick of the last sweep.
    std::uint64_t m_sweep = 0;
    std::unordered_map<const Object*, Entry> m_entries;
};

} // namespace tembra
