// List positions under the addresses of the objects they hold, in one array (open addressing):
// the lookup of a list that the replay of an undo step keeps. A lookup of many entries allocates
// nothing for each, and an entry taken out leaves its key behind with no position, so that taking
// one out moves no other.
#pragma once

#include "model/ObList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tembra {

class AddressPositions {
public:
    // Empties it for about so many addresses.
    void Reset(std::size_t expected);
    // Empties it and gives its memory back.
    void Release();

    // The position under the address; null when there is none.
    POSITION Find(const void* address) const;
    // Puts pos under the address unless a position is there already.
    void Emplace(const void* address, POSITION pos);
    // Takes pos from under the address when it is the position there.
    void Forget(const void* address, POSITION pos);
    // Asks memory for the slot where the address would be looked for first, ahead of a lookup or
    // a change of it.
    void Prefetch(const void* address) const noexcept {
        if (!m_slots.empty()) {
            __builtin_prefetch(&m_slots[HomeOf(address)], 1);
        }
    }

private:
    // A slot whose key is null is free; the null address has a place of its own.
    struct Slot {
        const void* key = nullptr;
        POSITION pos = nullptr;
    };
    // The slot a search for the address starts at.
    std::size_t HomeOf(const void* address) const noexcept {
        // Fibonacci hashing spreads the addresses of a heap's objects over the slots.
        const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address));
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (m_slots.size() - 1);
    }
    std::size_t SlotOf(const void* address) const;
    void Grow();

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
    POSITION m_null = nullptr;
};

} // namespace tembra
