// The chart's selected date range: redrawn as the band of its own notice, kept or emptied.
#include "document/parts/ColumnRange.h"

#include "document/parts/DateBand.h"
#include "document/parts/DocumentChoices.h"
#include "document_state/StateDocument.h"
#include "document_state/StateTestSupport.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

namespace tembra {
namespace {

using test::Day;
using test::Pos;
using test::RecordingView;

// The view is added to the document in the constructor, so every redraw and notice the range sends
// is recorded in view.updates and view.notices. Members are built in declaration order, so doc
// exists before range takes its notifier.
class ColumnRangeTest : public testing::Test {
protected:
    ColumnRangeTest() { doc.AddView(&view); }

    test::ScopedUi ui;
    RecordingView view;
    test::StateDocument doc;
    test::SteppedRecordsCheck<test::StateDocument> stepped{doc};
    CColumnRange range{doc.GetState().GetNotifier()};
};

TEST_F(ColumnRangeTest, TheSelectedDateRangeIsRedrawnAndCleared) {
    EXPECT_FALSE(range.HasRange());
    // An empty range does nothing on Clear: it draws no band and sends no notice.
    range.Redraw(ColumnRangeAfter::Clear);
    EXPECT_TRUE(view.updates.empty()) << "an empty range draws nothing";

    // The pointer reaches into the range's own position, so writing through it sets the range. It
    // stays valid after Clear, which empties that same object, as the zero dates checked below
    // show.
    CChartPos* dates = &range.GetRange();
    *dates = Pos(Day(2005, 6, 1), Day(2005, 6, 3), 0, 0);
    EXPECT_TRUE(range.HasRange());
    range.Redraw(ColumnRangeAfter::Keep);
    // The band is placed as it is named, and its notice is of its own kind.
    ASSERT_EQ(view.updates.size(), 1u);
    const auto* band = dynamic_cast<const CDateBand*>(view.updates[0].object);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->m_range.left, Day(2005, 6, 1).GetTime());
    EXPECT_EQ(band->m_range.right, Day(2005, 6, 3).GetTime());
    ASSERT_EQ(view.notices.size(), 1u);
    EXPECT_EQ(view.notices[0].kinds, ChartChange::ColumnRange);

    // Clearing still draws once more, so updates go from 1 to 2 and notices from 1 to 2, before
    // the dates are set to zero.
    range.Redraw(ColumnRangeAfter::Clear);
    EXPECT_EQ(view.updates.size(), 2u);
    EXPECT_EQ(view.notices.size(), 2u);
    EXPECT_FALSE(range.HasRange());
    EXPECT_EQ(dates->GetStartDateValue(), 0u);
    EXPECT_EQ(dates->GetEndDateValue(), 0u);

    *dates = Pos(Day(2005, 6, 3), Day(2005, 6, 3), 0, 0);
    // A range counts only when its end lies after its start, so 3 June to 3 June is no range.
    EXPECT_FALSE(range.HasRange()) << "end equal to start";
}

} // namespace
} // namespace tembra
