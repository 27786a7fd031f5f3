// Leaves the processor's caches holding none of a benchmark's data, as a command finds them when
// the user reaches it: a chart built just before a timed run is in the caches at 1,000 objects and
// not at 10,000, so a growth measured straight after building it is the caches' size, not the
// code's. Writes over a buffer far larger than any cache, a cache line at a time; call it while
// the timing is paused.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace tembra::bench {

inline void EvictCaches() {
    constexpr std::size_t kBytes = std::size_t{128} << 20;
    constexpr std::size_t kLine = 64;
    static std::vector<char> flood(kBytes);
    for (std::size_t i = 0; i < flood.size(); i += kLine) {
        flood[i] = static_cast<char>(flood[i] + 1);
    }
    benchmark::DoNotOptimize(flood.data());
    benchmark::ClobberMemory();
}

} // namespace tembra::bench
