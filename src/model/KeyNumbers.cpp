#include "model/KeyNumbers.h"

#include "model/OpenTableSize.h"

#include <algorithm>

namespace tembra {

void KeyNumbers::Reset(std::size_t expected) {
    m_slots.assign(OpenTableSize(expected), Slot{});
    m_used = 0;
    m_generation = 1;
}

void KeyNumbers::Clear() noexcept {
    m_used = 0;
    if (++m_generation == 0) {
        // Once in four thousand million: the slots of the first generation would be in use again.
        std::fill(m_slots.begin(), m_slots.end(), Slot{});
        m_generation = 1;
    }
}

void KeyNumbers::Grow() {
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.size() * 2, Slot{});
    for (const Slot& slot : old) {
        if (slot.generation == m_generation) {
            m_slots[SlotOf(slot.key)] = slot;
        }
    }
}

} // namespace tembra
