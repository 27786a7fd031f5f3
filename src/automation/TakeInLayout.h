// Where the records a client takes in go so that they stand apart: the rows of the client's
// AdjustTakeInData, worked out on the records' spans alone.
//
// The records are placed in their order: each goes to the first row, from its own row down, on
// which it meets none of the records placed before it (two records meet when their spans share a
// moment). So no two records meet on one row, a record never goes above its own row, and one that
// meets nothing before it keeps its row.
//
// Each record finds its row in one lookup of an index of the free ranges of moments of each row:
// O(n log n log r) for n records that stack r rows deep.
#pragma once

#include <cstdint>
#include <vector>

namespace tembra {

// One taken-in record: the first and the last moment it covers (end not before start) and its
// row.
struct TakeInSpan {
    std::int64_t start = 0;
    std::int64_t end = 0;
    int row = 0;
};

// Moves the spans' rows as described above. Returns the higher of lowest and the highest row a
// moved span came to.
int LayOutTakeInSpans(std::vector<TakeInSpan>& spans, int lowest);

} // namespace tembra
