// Numbers under 64-bit keys in one array (open addressing): the tables that follow many objects
// by their addresses (the contact index and the move of processes, the named objects of a chart,
// the rows of a drawing's objects) keep their lookups in it, so that a lookup allocates nothing
// for each object and a large table stays in as few cache lines as its keys need.
#pragma once

#include "platform/Prefetch.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tembra {

class KeyNumbers {
public:
    // Empties it for about so many keys.
    void Reset(std::size_t expected);
    // Empties it at once, without allocating: its room stays, so that the next edit as large as
    // the last is not grown again step by step, and nothing is cleared slot by slot.
    void Clear() noexcept;
    // The number under the key, the given one put there when there was none; whether it was.
    std::pair<std::uint32_t*, bool> TryEmplace(std::uint64_t key, std::uint32_t number);
    const std::uint32_t* Find(std::uint64_t key) const;
    std::uint32_t* FindMutable(std::uint64_t key) {
        return const_cast<std::uint32_t*>(static_cast<const KeyNumbers*>(this)->Find(key));
    }
    // Asks memory for the slot a lookup of the key reads first: a walk that knows the keys of
    // the next objects it will ask about does not wait for each of their slots in turn.
    void Prefetch(std::uint64_t key) const noexcept;

private:
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t number = 0;
        // In use when it is the table's generation: emptying the table starts a new one.
        std::uint32_t generation = 0;
    };
    // Where a lookup of the key starts.
    std::size_t HomeOf(std::uint64_t key) const {
        // Fibonacci hashing spreads dates, rows and addresses alike over the slots.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (m_slots.size() - 1);
    }
    std::size_t SlotOf(std::uint64_t key) const;
    void Grow();

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
    // Never 0, which every slot made anew holds.
    std::uint32_t m_generation = 1;
};

// The lookups are inline: the walks along a chain make them for every process they pass.

inline std::size_t KeyNumbers::SlotOf(std::uint64_t key) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = HomeOf(key);
    while (m_slots[slot].generation == m_generation && m_slots[slot].key != key) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

inline std::pair<std::uint32_t*, bool> KeyNumbers::TryEmplace(std::uint64_t key,
                                                              std::uint32_t number) {
    if (m_slots.empty()) {
        Reset(0);
    }
    if (4 * (m_used + 1) > 3 * m_slots.size()) {
        Grow();
    }
    Slot& slot = m_slots[SlotOf(key)];
    if (slot.generation == m_generation) {
        return {&slot.number, false};
    }
    slot = Slot{key, number, m_generation};
    ++m_used;
    return {&slot.number, true};
}

inline void KeyNumbers::Prefetch(std::uint64_t key) const noexcept {
    if (!m_slots.empty()) {
        PrefetchBytes(&m_slots[HomeOf(key)], sizeof(Slot));
    }
}

inline const std::uint32_t* KeyNumbers::Find(std::uint64_t key) const {
    if (m_slots.empty()) {
        return nullptr;
    }
    const Slot& slot = m_slots[SlotOf(key)];
    return slot.generation == m_generation ? &slot.number : nullptr;
}

} // namespace tembra
