#include "document/ChartNamedObjects.h"

#include "model/DataHeader.h"

#include <algorithm>

namespace tembra {

namespace {

// Past so many stamps from the edit's first (an edit that makes or copies millions of records)
// the namings are found in the table alone.
constexpr std::uint64_t kMarkedStamps = std::uint64_t(1) << 23;

std::uint64_t AddressKey(const CObject& object) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&object));
}

} // namespace

void ChartNamedObjects::Begin() noexcept {
    m_first = CDataHeader::FreshStamp();
}

void ChartNamedObjects::Clear() noexcept {
    std::fill_n(m_namingStamps.begin(), m_bitWordsUsed, 0);
    m_bitWordsUsed = 0;
    m_unlisted.clear();
    m_table.Clear();
}

void ChartNamedObjects::MarkFarStamp(std::uint64_t stamp) {
    if (stamp < m_first || stamp - m_first >= kMarkedStamps) {
        return;
    }
    const auto word = static_cast<std::size_t>((stamp - m_first) / kWordBits);
    m_namingStamps.resize(std::max(word + 1, 2 * m_namingStamps.size()), 0);
    MarkNamingStamp(stamp);
}

bool ChartNamedObjects::NameByAddress(const CObject& object) {
    for (const CObject* named : m_unlisted) {
        m_table.TryEmplace(AddressKey(*named), 0);
    }
    m_unlisted.clear();
    return m_table.TryEmplace(AddressKey(object), 0).second;
}

} // namespace tembra
