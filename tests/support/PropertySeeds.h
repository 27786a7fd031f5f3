// The seeds a property test runs: a fixed number in the suite, as many as asked when it is run by
// hand (TEMBRA_PROPERTY_SEEDS=n), from seed 1 or from the one asked (TEMBRA_PROPERTY_FIRST_SEED=k,
// to replay a seed a run reported), and the random choices they make from a seed. The suite may
// run a long property test as several processes at once, each with one slice of those seeds
// (TEMBRA_PROPERTY_SLICE=i/n, i from 0: the i-th of n runs of seeds one after the other); together
// they run every seed once, and a seed a slice reports replays alone as above.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>

namespace tembra::test {

struct SeedRange {
    std::uint32_t first = 1;
    std::uint32_t count = 0;
};

inline SeedRange PropertySeeds(std::uint32_t inSuite) {
    const auto number = [](const char* name, std::uint32_t otherwise) {
        const char* text = std::getenv(name);
        if (text == nullptr || *text == '\0') {
            return otherwise;
        }
        return static_cast<std::uint32_t>(std::stoul(text));
    };
    SeedRange range{number("TEMBRA_PROPERTY_FIRST_SEED", 1),
                    number("TEMBRA_PROPERTY_SEEDS", inSuite)};
    const char* slice = std::getenv("TEMBRA_PROPERTY_SLICE");
    unsigned index = 0;
    unsigned slices = 0;
    char end = 0;
    if (slice != nullptr && *slice != '\0') {
        // A slice the suite cannot have meant would run no seed and pass: refuse it instead.
        if (std::sscanf(slice, "%u/%u%c", &index, &slices, &end) != 2 || slices == 0 ||
            index >= slices) {
            throw std::invalid_argument(
                std::string("TEMBRA_PROPERTY_SLICE is not i/n with i < n: ") + slice);
        }
        const auto at = [&](unsigned i) {
            return static_cast<std::uint32_t>(std::uint64_t(range.count) * i / slices);
        };
        range = {range.first + at(index), at(index + 1) - at(index)};
    }
    return range;
}

// The choices draw from the generator a seed starts, each the same way on every run, so a seed
// a failure names plays the same case again.
// A whole number from low to high, both included.
inline int Between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}
// A whole number from 0 to n - 1: one of n things.
inline int Below(std::mt19937& random, int n) {
    return Between(random, 0, n - 1);
}
// True about once in n.
inline bool OneIn(std::mt19937& random, int n) {
    return Between(random, 1, n) == 1;
}
// True about percent times in a hundred.
inline bool Chance(std::mt19937& random, int percent) {
    return Between(random, 1, 100) <= percent;
}

} // namespace tembra::test
