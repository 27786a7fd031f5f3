// The seeds a property test runs: a fixed number in the suite, as many as asked when it is run by
// hand (TEMBRA_PROPERTY_SEEDS=n), from seed 1 or from the one asked (TEMBRA_PROPERTY_FIRST_SEED=k,
// to replay a seed a run reported).
#pragma once

#include <cstdint>
#include <cstdlib>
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

} // namespace tembra::test
