// A stable sort of the program's own. In the standard library of GCC 12, std::stable_sort,
// std::stable_partition and std::inplace_merge take their buffer from std::get_temporary_buffer,
// deprecated since C++17, and clang reports that inside the library's header at every call,
// where no pragma of the caller reaches. Sorting here instead keeps every other use of a
// deprecated function an error in the build (scripts/house-rules.sh refuses the standard ones).
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <vector>

namespace tembra {

// Orders [first, last) by less, a strict weak order; elements it finds equal keep the order they
// had. A merge sort: runs of 1, 2, 4, ... elements merged in pairs through one buffer, the left
// run first among equals. The elements need only be movable, as for std::stable_sort.
template <std::random_access_iterator It, class Less = std::less<>>
void StableSort(It first, It last, Less less = {}) {
    const std::ptrdiff_t count = last - first;
    if (count < 2) {
        return;
    }
    std::vector<std::iter_value_t<It>> merged;
    merged.reserve(static_cast<std::size_t>(count));
    for (std::ptrdiff_t width = 1; width < count; width *= 2) {
        merged.clear();
        for (std::ptrdiff_t start = 0; start < count; start += 2 * width) {
            const auto left = std::make_move_iterator(first + start);
            const auto middle = std::make_move_iterator(first + std::min(start + width, count));
            const auto right = std::make_move_iterator(first + std::min(start + 2 * width, count));
            std::merge(left, middle, middle, right, std::back_inserter(merged), less);
        }
        std::move(merged.begin(), merged.end(), first);
    }
}

} // namespace tembra
