#include "document/state/ObListIndex.h"
#include "support/PropertySeeds.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace tembra {
namespace {

using test::Below;
using test::Chance;
using test::PropertySeeds;

// Whatever the changes made through the index, each lookup gives the position the list's own
// walk gives.
TEST(ObListIndexTest, LookupsFollowTheChangesMadeThroughTheIndex) {
    std::vector<int> values(64);
    ObList<int> list;
    for (int i = 0; i < 16; ++i) {
        list.AddTail(&values[static_cast<std::size_t>(i)]);
    }
    ObListIndex<int> index(list);
    index.Enable();

    std::mt19937 random(7);
    for (int step = 0; step < 2000; ++step) {
        // An object stands in a list once: what is put in is not listed yet.
        int* value = &values[static_cast<std::size_t>(Below(random, 64))];
        if (list.Find(value) != nullptr) {
            continue;
        }
        const POSITION somewhere = list.FindIndex(Below(random, list.GetCount() + 1));
        switch (Below(random, 3)) {
        case 0:
            index.SetAt(somewhere, value);
            break;
        case 1:
            index.RemoveAt(somewhere);
            break;
        default:
            index.AddTail(value);
            break;
        }
        for (int& probe : values) {
            ASSERT_EQ(index.Find(&probe), list.Find(&probe)) << "step " << step;
        }
    }
}

// The same over spans of a replay's shapes, from a seed each: some find after every change (the
// lookup walks, then builds its table), some change many entries before they find one (the changes
// wait for the table past the room they wait in), and the list also changes directly between
// spans. Each lookup, of an entry or of an address the list does not hold, gives the position the
// list's own walk gives.
TEST(ObListIndexTest, EveryLookupOfASpanAnswersAsTheListsOwnWalk) {
    constexpr int kValues = 48;
    const test::SeedRange seeds = PropertySeeds(24);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        std::mt19937 random(seed);
        std::vector<int> values(kValues);
        const auto someValue = [&]() {
            return &values[static_cast<std::size_t>(Below(random, kValues))];
        };
        ObList<int> list;
        for (int i = Below(random, kValues); i > 0; --i) {
            int* value = someValue();
            if (list.Find(value) == nullptr) {
                list.AddTail(value);
            }
        }
        ObListIndex<int> index(list);
        for (int span = 0; span < 6; ++span) {
            index.Enable();
            // Per cent of the steps that look up rather than change, for a run of steps.
            int finds = 0;
            int run = 0;
            for (int step = Below(random, 4000); step > 0; --step) {
                if (run-- == 0) {
                    finds = std::array{0, 2, 30, 80}[static_cast<std::size_t>(Below(random, 4))];
                    run = Below(random, 2000);
                }
                if (Chance(random, finds) || list.IsEmpty()) {
                    const int* probe = someValue();
                    ASSERT_EQ(index.Find(probe), list.Find(probe))
                        << "seed " << seed << " span " << span;
                    continue;
                }
                const POSITION somewhere = list.FindIndex(Below(random, list.GetCount()));
                int* value = someValue();
                const bool listed = list.Find(value) != nullptr;
                switch (Below(random, 4)) {
                case 0:
                    index.RemoveAt(somewhere);
                    break;
                case 1:
                    if (!listed) {
                        index.InsertBefore(somewhere, value);
                    }
                    break;
                case 2:
                    if (!listed) {
                        index.AddTail(value);
                    }
                    break;
                default:
                    // An exchange in place: the most of a replay.
                    if (!listed) {
                        index.SetAt(somewhere, value);
                    }
                    break;
                }
            }
            for (int& probe : values) {
                ASSERT_EQ(index.Find(&probe), list.Find(&probe))
                    << "seed " << seed << " span " << span;
            }
            index.Disable();
            if (!list.IsEmpty() && Chance(random, 50)) {
                list.RemoveAt(list.FindIndex(Below(random, list.GetCount())));
            }
        }
    }
}

TEST(ObListIndexTest, ASpanSeesTheListAsItIsWhenTheSpanBegins) {
    int a = 0;
    int b = 0;
    int c = 0;
    ObList<int> list;
    const POSITION posA = list.AddTail(&a);
    ObListIndex<int> index(list);
    EXPECT_EQ(index.Find(&a), posA) << "disabled: the list's own walk";

    index.Enable();
    EXPECT_EQ(index.Find(&a), posA);
    index.Disable();
    // Changed directly between two spans.
    list.RemoveAt(posA);
    const POSITION posB = list.AddTail(&b);
    index.Enable();
    EXPECT_EQ(index.Find(&a), nullptr);
    EXPECT_EQ(index.Find(&b), posB);

    // An object listed twice (which no list should do) is found at its first entry, and never at
    // an entry that no longer holds it.
    const POSITION first = index.AddTail(&c);
    const POSITION second = index.AddTail(&c);
    EXPECT_EQ(index.Find(&c), first);
    index.SetAt(first, &a);
    EXPECT_EQ(index.Find(&a), first);
    const POSITION found = index.Find(&c);
    EXPECT_TRUE(found == second || found == nullptr);
}

} // namespace
} // namespace tembra
