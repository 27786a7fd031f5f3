#include "platform/StableSort.h"

#include "support/PropertySeeds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tembra {
namespace {

struct Keyed {
    int key;
    int position; // where it stood before the sort
};

// The order a stable sort must give, found another way: every element's key and then its place
// before the sort, with the library's unstable sort.
std::vector<Keyed> StableOrder(std::vector<Keyed> items) {
    std::sort(items.begin(), items.end(), [](const Keyed& a, const Keyed& b) {
        return std::pair(a.key, a.position) < std::pair(b.key, b.position);
    });
    return items;
}

std::string Order(const std::vector<Keyed>& items) {
    std::string text;
    for (const Keyed& k : items) {
        text += std::to_string(k.key) + "/" + std::to_string(k.position) + " ";
    }
    return text;
}

// Lengths around every power of two up to a few merge passes, runs of equal keys long and short,
// already sorted, reversed and random.
TEST(StableSortProperty, OrdersByKeyAndKeepsTheOrderOfEqualKeys) {
    const test::SeedRange seeds = test::PropertySeeds(400);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        std::mt19937 random(seed);
        const int length = test::Between(random, 0, 70);
        const int keys = test::Between(random, 1, 12);
        std::vector<Keyed> items;
        for (int i = 0; i < length; ++i) {
            items.push_back({test::Between(random, 0, keys - 1), i});
        }
        switch (test::Below(random, 4)) {
        case 0:
            std::sort(items.begin(), items.end(),
                      [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
            break;
        case 1:
            std::sort(items.begin(), items.end(),
                      [](const Keyed& a, const Keyed& b) { return a.key > b.key; });
            break;
        default:
            break;
        }
        for (int i = 0; i < length; ++i) {
            items[static_cast<std::size_t>(i)].position = i;
        }
        const std::vector<Keyed> expected = StableOrder(items);
        StableSort(items.begin(), items.end(),
                   [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
        ASSERT_EQ(Order(items), Order(expected)) << "seed " << seed;
    }
}

// Elements that can only be moved, ordered by what they hold, with the default order on a plain
// array.
TEST(StableSort, MovesElementsThatCannotBeCopied) {
    std::vector<std::unique_ptr<int>> items;
    for (const int value : {5, 3, 5, 1, 3}) {
        items.push_back(std::make_unique<int>(value));
    }
    const int* firstFive = items[0].get();
    const int* secondFive = items[2].get();
    StableSort(items.begin(), items.end(), [](const auto& a, const auto& b) { return *a < *b; });
    std::vector<int> values;
    for (const auto& item : items) {
        values.push_back(*item);
    }
    EXPECT_EQ(values, (std::vector<int>{1, 3, 3, 5, 5}));
    EXPECT_EQ(items[3].get(), firstFive);
    EXPECT_EQ(items[4].get(), secondFive);

    int plain[] = {4, 2, 9, 2};
    StableSort(std::begin(plain), std::end(plain));
    EXPECT_EQ(std::vector<int>(std::begin(plain), std::end(plain)), (std::vector<int>{2, 2, 4, 9}));
}

} // namespace
} // namespace tembra
