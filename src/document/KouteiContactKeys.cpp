/*
 * Keeps numbers by key in a vector of slots sized by OpenTableSize, which Reset, Clear and Grow
 * size, empty or enlarge.
 */
#include "document/KouteiContactKeys.h"

#include "document/OpenTableSize.h"

#include <algorithm>

namespace tembra {

void KouteiKeyNumbers::Reset(std::size_t expected) {
    m_slots.assign(OpenTableSize(expected), Slot{});
    m_used = 0;
}

void KouteiKeyNumbers::Clear() noexcept {
    // Gives the storage back when it is over twice the size a table of the current count needs;
    // otherwise keeps it and empties each slot.
    if (m_slots.size() > 2 * OpenTableSize(m_used)) {
        std::vector<Slot>().swap(m_slots);
    } else {
        std::fill(m_slots.begin(), m_slots.end(), Slot{});
    }
    m_used = 0;
}

void KouteiKeyNumbers::Grow() {
    std::vector<Slot> old = std::move(m_slots);
    // Doubles the slot count and places each used slot again by SlotOf.
    m_slots.assign(old.size() * 2, Slot{});
    for (const Slot& slot : old) {
        if (slot.used) {
            m_slots[SlotOf(slot.key)] = slot;
        }
    }
}

} // namespace tembra
