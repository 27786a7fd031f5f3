// A chart test edits as the program does: every change it records belongs to an undo step its
// edit opened (or, where an edit follows up the one before, continued on purpose). A record made
// with no step open joins what the last step left, and one undo then takes back two edits: the
// fixtures that own a chart fail the test that made one.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

namespace tembra::test {

template <class History> testing::AssertionResult NoUnsteppedRecords(const History& history) {
    const std::size_t unstepped = history.GetUnsteppedCount();
    if (unstepped == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << unstepped << " undo record(s) made with no undo step open: an edit on the test's "
           << "path records outside its step";
}

} // namespace tembra::test
