// A chart test edits as the program does: every change it records belongs to an undo step its
// edit opened (or, where an edit follows up the one before, continued on purpose). A record made
// with no step open joins what the last step left, and one undo then takes back two edits: the
// fixtures that own a chart fail the test that made one.
#pragma once

#include "document/state/ChartChange.h"
#include "document/state/EditTransaction.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>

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

// A fixture's member, declared right after its chart: when the fixture ends (after everything
// declared later), the chart must have recorded nothing with no step open.
template <class Chart> class SteppedRecordsCheck {
public:
    explicit SteppedRecordsCheck(const Chart& chart) : m_chart(chart) {}
    ~SteppedRecordsCheck() { EXPECT_TRUE(NoUnsteppedRecords(m_chart.GetState().GetUndoHistory())); }
    SteppedRecordsCheck(const SteppedRecordsCheck&) = delete;
    SteppedRecordsCheck& operator=(const SteppedRecordsCheck&) = delete;

private:
    const Chart& m_chart;
};

// Runs a test's own change of the chart as a command runs one: in an undo step of its own (no
// notice told). What the test checks then is what the user's command leaves.
template <class Chart, class Edit> decltype(auto) InEditStep(Chart& chart, Edit&& edit) {
    const CEditTransaction step(chart.GetState().GetUndoHistory(), ChartChange::None);
    return std::forward<Edit>(edit)();
}

} // namespace tembra::test
