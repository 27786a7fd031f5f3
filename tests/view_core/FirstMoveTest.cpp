// A gesture that begins where the pointer is takes its first move within the message that began
// it: nothing is posted for it, and its feedback is on the window when that message returns.
#include "EventMouseFixture.h"

#include "model/ConfigOperation.h"
#include "model/Koumoku.h"

namespace tembra {
namespace {

using test::DayRow;

class FirstMoveTest : public test::EventMouseFixture {};

TEST_F(FirstMoveTest, ALoneEventFollowsThePointerAtItsFirstMove) {
    AddEvent("Pour", 5, 3, true);
    SetState(Op::kModeEvent, Op::kOpMove);
    // The window has painted what was pending.
    host.pending.reset();
    At(CMouseEvent::kMoveNoButton, 0, DayRow(10, 8));
    EXPECT_TRUE(host.posted.empty());
    EXPECT_EQ(Sub(), 2);
    EXPECT_TRUE(View().IsEventMoveFeedbackDrawn());
    EXPECT_FALSE(host.capture) << "it waits for a click with the mouse free";
}

TEST_F(FirstMoveTest, APressOnAnItemCellTracksItAtOnce) {
    // Three item columns over the 500 units of the item area: 0..150, 150..300, 300..500.
    CKoumoku& table = *doc.GetState().GetKoumoku();
    table.SetLevelCount(3);
    table.SetColumnWidth(0, 30);
    table.SetColumnWidth(1, 30);
    table.SetColumnWidth(2, 40);
    SetState(Op::kModeKoumoku, Op::kOpEdit);
    host.drawn.clear();
    host.pending.reset();
    At(CMouseEvent::kLeftPress, MK_LBUTTON, CPoint(170, -125 - 50 * 3));
    EXPECT_TRUE(host.posted.empty());
    EXPECT_EQ(Sub(), 1);
    EXPECT_TRUE(AnyInverted()) << "the range is on the window";
    EXPECT_TRUE(host.capture);
}

} // namespace
} // namespace tembra
