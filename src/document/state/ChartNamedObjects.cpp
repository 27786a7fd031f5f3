#include "document/state/ChartNamedObjects.h"

#include "model/DataHeader.h"

#include <algorithm>

namespace tembra {

namespace {

// Past so many stamps from the edit's first (an edit that makes or copies millions of records)
// the namings are found in the table alone.
constexpr std::uint64_t kMarkedStamps = std::uint64_t(1) << 23;

} // namespace

void ChartNamedObjects::Begin() noexcept {
    m_first = CDataHeader::FreshStamp();
}

void ChartNamedObjects::Clear() noexcept {
    std::fill_n(m_namingStamps.begin(), m_bitWordsUsed, 0);
    m_bitWordsUsed = 0;
    m_unlisted.clear();
    m_tableInUse = false;
    m_table.Clear();
}

void ChartNamedObjects::MarkFarStamp(std::uint64_t stamp) {
    if (stamp < m_first || StampBit(stamp) >= kMarkedStamps) {
        return;
    }
    const auto word = static_cast<std::size_t>(StampBit(stamp) / kWordBits);
    m_namingStamps.resize(std::max(word + 1, 2 * m_namingStamps.size()), 0);
    MarkNamingStamp(stamp);
}

bool ChartNamedObjects::NameByAddress(const CObject& object) {
    for (const CObject* named : m_unlisted) {
        m_table.TryEmplace(AddressKey(*named), 0);
    }
    m_unlisted.clear();
    m_tableInUse = true;
    return m_table.TryEmplace(AddressKey(object), 0).second;
}

} // namespace tembra
