// The suite runs a long property test as slices in parallel processes: the slices must run every
// seed of the whole range exactly once, in order, and a slice text the suite could not have meant
// must stop the test rather than let it pass on no seed.
#include "support/PropertySeeds.h"
#include "platform/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tembra::test {
namespace {

TEST(PropertySeedsTest, TheSlicesRunEverySeedOnceInOrder) {
    struct Case {
        const char* first;
        std::uint32_t inSuite;
        unsigned slices;
    };
    const Case cases[] = {
        {nullptr, 200, 1}, {nullptr, 200, 4}, {nullptr, 7, 3}, {nullptr, 1, 4},
        {nullptr, 0, 2},   {"41", 300, 7},    {"5", 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inSuite) + " seeds in " + std::to_string(c.slices));
        ScopedEnv first("TEMBRA_PROPERTY_FIRST_SEED",
                        c.first ? std::optional<std::string>(c.first) : std::nullopt);
        ScopedEnv count("TEMBRA_PROPERTY_SEEDS", std::nullopt);
        std::vector<std::uint32_t> run;
        for (unsigned i = 0; i < c.slices; ++i) {
            ScopedEnv slice("TEMBRA_PROPERTY_SLICE",
                            std::to_string(i) + "/" + std::to_string(c.slices));
            const SeedRange seeds = PropertySeeds(c.inSuite);
            for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
                run.push_back(seed);
            }
        }
        const SeedRange whole = PropertySeeds(c.inSuite);
        std::vector<std::uint32_t> expected;
        for (std::uint32_t seed = whole.first; seed < whole.first + whole.count; ++seed) {
            expected.push_back(seed);
        }
        EXPECT_EQ(run, expected);
    }
}

TEST(PropertySeedsTest, ASliceTheSuiteCannotHaveMeantStopsTheTest) {
    for (const char* text : {"4/4", "1/0", "2", "a/b", "1/2x", "-1/2"}) {
        ScopedEnv slice("TEMBRA_PROPERTY_SLICE", std::string(text));
        EXPECT_THROW(PropertySeeds(10), std::invalid_argument) << text;
    }
    // Unset or empty: the whole range, as a run by hand has it.
    for (const char* text : {static_cast<const char*>(nullptr), ""}) {
        ScopedEnv slice("TEMBRA_PROPERTY_SLICE",
                        text ? std::optional<std::string>(text) : std::nullopt);
        ScopedEnv count("TEMBRA_PROPERTY_SEEDS", std::nullopt);
        ScopedEnv first("TEMBRA_PROPERTY_FIRST_SEED", std::nullopt);
        const SeedRange seeds = PropertySeeds(10);
        EXPECT_EQ(seeds.first, 1u);
        EXPECT_EQ(seeds.count, 10u);
    }
}

} // namespace
} // namespace tembra::test
