// The key of a process by its address, for the tables (KeyNumbers) that follow processes while
// they are in memory.
#pragma once

#include "model/KeyNumbers.h"

#include <cstdint>

namespace tembra {

class CKoutei;

inline std::uint64_t KouteiAddressKey(const CKoutei* process) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(process));
}

} // namespace tembra
