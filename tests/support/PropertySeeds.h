// The seeds a property test runs: a fixed number in the suite, as many as asked when it is run by
// hand (TEMBRA_PROPERTY_SEEDS=n), from seed 1 or from the one asked (TEMBRA_PROPERTY_FIRST_SEED=k,
// to replay a seed a run reported), and the random choices they make from a seed.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <random>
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
    return {number("TEMBRA_PROPERTY_FIRST_SEED", 1), number("TEMBRA_PROPERTY_SEEDS", inSuite)};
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
