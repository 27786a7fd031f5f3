/*
 * Linear probing: a search starts at HomeOf and steps one slot at a time, wrapping by masking with
 * the size less one, until it meets the address or a free slot. Only Reset and Release clear keys,
 * so Forget just nulls a position and no probe chain is broken.
 */
#include "document/state/AddressPositions.h"

#include "model/OpenTableSize.h"

#include <utility>

namespace tembra {

void AddressPositions::Reset(std::size_t expected) {
    m_slots.assign(OpenTableSize(expected), Slot{});
    m_used = 0;
    m_null = nullptr;
}

void AddressPositions::Release() {
    // Swapping with an empty vector frees the capacity, which clear would keep.
    std::vector<Slot>().swap(m_slots);
    m_used = 0;
    m_null = nullptr;
}

std::size_t AddressPositions::SlotOf(const void* address) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = HomeOf(address);
    while (m_slots[slot].key != nullptr && m_slots[slot].key != address) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

POSITION AddressPositions::Find(const void* address) const {
    if (address == nullptr) {
        return m_null;
    }
    if (m_slots.empty()) {
        return nullptr;
    }
    return m_slots[SlotOf(address)].pos; // null in a free slot
}

void AddressPositions::Emplace(const void* address, POSITION pos) {
    if (address == nullptr) {
        m_null = m_null != nullptr ? m_null : pos;
        return;
    }
    if (m_slots.empty()) {
        Reset(0);
    }
    // At most three quarters of the slots hold keys: with 16 slots the 13th key doubles them (4*13
    // = 52 > 48).
    if (4 * (m_used + 1) > 3 * m_slots.size()) {
        Grow();
    }
    Slot& slot = m_slots[SlotOf(address)];
    if (slot.key == nullptr) {
        slot = Slot{address, pos};
        ++m_used;
    } else if (slot.pos == nullptr) {
        slot.pos = pos;
    }
}

void AddressPositions::Forget(const void* address, POSITION pos) {
    if (address == nullptr) {
        m_null = m_null == pos ? nullptr : m_null;
        return;
    }
    if (m_slots.empty()) {
        return;
    }
    Slot& slot = m_slots[SlotOf(address)];
    if (slot.key != nullptr && slot.pos == pos) {
        slot.pos = nullptr;
    }
}

void AddressPositions::Grow() {
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.size() * 2, Slot{});
    // Emptied keys move too, so m_used still counts every key held.
    for (const Slot& slot : old) {
        if (slot.key != nullptr) {
            m_slots[SlotOf(slot.key)] = slot;
        }
    }
}

} // namespace tembra
