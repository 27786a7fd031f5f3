// A day in seconds, as the model's tests write spans and dates: one definition, so that a test
// may include any of the helpers that use it.
#pragma once

#include "platform/Time.h"

#include <cstdint>

namespace tembra::test {

inline constexpr std::int64_t kDay = kDaySeconds;

} // namespace tembra::test
