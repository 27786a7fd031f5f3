// Rows of the round page (EventMouseFixture.h) as resource chart tests aim at them: row r spans
// y -100 - 50r .. -150 - 50r.
#pragma once

#include "platform/Types.h"

namespace tembra::test {

// The middle of a row at an x of the chart, and its upper and lower edges.
inline CPoint RowAt(int row, int x = 1500) {
    return CPoint(x, -125 - 50 * row);
}
inline int RowTop(int row) {
    return -100 - 50 * row;
}
inline int RowBottom(int row) {
    return -150 - 50 * row;
}

} // namespace tembra::test
