// The shipped sample chart with a value no save can write back as the file holds it (an item
// cell whose row is not its place in the item table, a current layer past the last layer): its
// open says so and keeps the file read-only. For the tests of what a save of such a chart may do.
#pragma once

#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace tembra::test {

struct UnwritableSample {
    const char* what;
    std::string bytes;
};

inline std::vector<UnwritableSample> UnwritableSamples() {
    const std::string sample = TempDir::Read(DataDir() / "sample.tbr");
    // In the shipped sample: the start row of the item cell at the table's second row (1), and
    // the current layer (a word, 0).
    constexpr std::size_t kCellRow = 17688;
    constexpr std::size_t kCurrentLayer = 17511;
    if (sample.size() <= kCellRow || sample[kCellRow] != 1 || sample[kCurrentLayer] != 0 ||
        sample[kCurrentLayer + 1] != 0) {
        return {{"the shipped sample has changed: the places of its values are to be found again",
                 std::string()}};
    }
    const auto with = [&sample](std::initializer_list<std::pair<std::size_t, int>> values) {
        std::string bytes = sample;
        for (const auto& [at, value] : values) {
            bytes[at] = static_cast<char>(value);
        }
        return bytes;
    };
    return {
        {"an item cell's row off its place", with({{kCellRow, 2}})},
        {"current layer 16", with({{kCurrentLayer, 16}})},
        {"current layer 256", with({{kCurrentLayer + 1, 1}})},
        {"current layer 65535", with({{kCurrentLayer, 0xFF}, {kCurrentLayer + 1, 0xFF}})},
    };
}

} // namespace tembra::test
