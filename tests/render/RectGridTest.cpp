// Rectangles filed in the grid are found by the rectangles that meet them, as a look at every
// one of them finds them, however they are spread.
#include "render/RectGrid.h"
#include "support/PropertySeeds.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace tembra {
namespace {

using test::Between;

// Returns the index of every rectangle that meets the box, in ascending order, so Query must
// return the same indices in the same order for ASSERT_EQ to pass.
std::vector<int> Brute(const std::vector<CRect>& boxes, const CRect& box) {
    std::vector<int> found;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (CRectGrid::Meet(boxes[i], box)) {
            found.push_back(static_cast<int>(i));
        }
    }
    return found;
}

// Takes the bottom-left corner with y rising, so the top is above the bottom: Box(0, 0, 100, 100)
// is CRect(0, 100, 100, 0).
CRect Box(int left, int bottom, int width, int height) {
    return CRect(left, bottom + height, left + width, bottom);
}

TEST(RectGridTest, FindsWhatALookAtEveryRectangleFinds) {
    // A fixed seed makes every run draw the same rectangles and boxes.
    std::mt19937 random(7);
    struct Spread {
        const char* name;
        std::function<CRect()> next;
    };
    const std::vector<Spread> spreads = {
        {"small ones over the chart",
         [&] {
             return Box(Between(random, -30000, 29000), Between(random, -30000, 29000),
                        Between(random, 0, 900), Between(random, 0, 300));
         }},
        {"long level lines",
         [&] {
             return Box(Between(random, -30000, 0), Between(random, -30000, 29000),
                        Between(random, 0, 30000), 0);
         }},
        {"crowded in a corner and one across everything",
         [&] {
             // About one rectangle in 201 spans the whole range from -30000 to 30000; the rest
             // crowd into a 55-unit corner.
             return Between(random, 0, 200) == 0
                        ? Box(-30000, -30000, 60000, 60000)
                        : Box(Between(random, 0, 50), Between(random, 0, 50), Between(random, 0, 5),
                              Between(random, 0, 5));
         }},
    };
    for (const Spread& spread : spreads) {
        SCOPED_TRACE(spread.name);
        std::vector<CRect> boxes;
        for (int i = 0; i < 2000; ++i) {
            boxes.push_back(spread.next());
        }
        const CRectGrid grid(boxes);
        for (int q = 0; q < 300; ++q) {
            const CRect box = Box(Between(random, -31000, 30000), Between(random, -31000, 30000),
                                  Between(random, 0, 3000), Between(random, 0, 3000));
            ASSERT_EQ(grid.Query(box), Brute(boxes, box)) << q;
        }
        // Boxes over much or all of the chart (a window zoomed out), which meet most rectangles.
        for (int q = 0; q < 100; ++q) {
            const int size = Between(random, 20000, 62000);
            const CRect box = Box(Between(random, -31000, 31000 - size),
                                  Between(random, -31000, 31000 - size), size, size);
            ASSERT_EQ(grid.Query(box), Brute(boxes, box)) << q;
        }
        // Edges meet: a box touching a rectangle's corner finds it.
        const CRect& first = boxes.front();
        // The box shares only the first rectangle's bottom-right corner point, going right and
        // down from it; finding something there shows that touching edges count as meeting.
        const CRect corner(first.right, first.bottom, first.right + 10, first.bottom - 10);
        EXPECT_EQ(grid.Query(corner), Brute(boxes, corner));
        EXPECT_FALSE(grid.Query(corner).empty());
    }
}

TEST(RectGridTest, AnEmptyGridFindsNothing) {
    // Both a default-constructed grid and a grid built from an empty list must answer every box
    // with nothing.
    const CRectGrid grid;
    EXPECT_TRUE(grid.Query(Box(0, 0, 100, 100)).empty());
    const CRectGrid none{std::vector<CRect>{}};
    EXPECT_TRUE(none.Query(Box(0, 0, 100, 100)).empty());
}

} // namespace
} // namespace tembra
