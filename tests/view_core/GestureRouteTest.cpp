// A gesture added the way a new one is: registered with the edit function of a slot of the
// dispatch tables. The tables start it (its function's press leaves it running), every later
// event reaches its OnMouse until its function lets the mouse go, and a mode or operation chosen
// from outside ends it through its abort step with the mouse let go.
#include "ViewMouseFixture.h"

#include "view/core/ClickSelection.h"
#include "view/core/TrackGesture.h"

#include <functional>

namespace tembra {
namespace {

// Holds the mouse from a press in the chart to the release after a move; counts what reaches it.
class HoldGesture : public CTrackGesture {
public:
    BOOL OnMouse(CDC* dc) override {
        ++events;
        return CTrackGesture::OnMouse(dc);
    }
    int events = 0;
};

class GestureRouteTest : public test::ViewMouseFixture {
protected:
    static constexpr WORD kHolding = 1;

    // The views go before the gesture they were given.
    ~GestureRouteTest() override { views.clear(); }

    // The gesture in the slot of the shape drawing; its function and its abort count calls.
    void Install() {
        const auto function = [this](CDC*) -> BOOL {
            ++calls;
            const MouseCode code = View().GetMouseEvent().GetCode();
            if (Sub() == 0) {
                if (code != CMouseEvent::kLeftPress) {
                    return FALSE;
                }
                host.SetCapture();
                host.SetAutoScroll(true);
                doc.GetOperation().SetState(kHolding);
                return TRUE;
            }
            if (code == CMouseEvent::kLeftRelease && moved) {
                ++committed;
                doc.GetOperation().SetState(0);
                host.ReleaseCapture();
                return TRUE;
            }
            moved = moved || code == CMouseEvent::kMoveLeft;
            return TRUE;
        };
        gesture.SetSteps([function](ViewEditSlot, CDC* dc) { return function(dc); },
                         [this](CDC*, LONG operation) {
                             ++dropped;
                             droppedUnder = operation;
                         });
        View().SetEditFunction(Slot::ZukeiDraw, function, &gesture);
    }
    WORD Sub() { return doc.GetOperation().GetState(); }

    HoldGesture gesture;
    int calls = 0;
    int committed = 0;
    int dropped = 0;
    LONG droppedUnder = 0;
    bool moved = false;
};

TEST_F(GestureRouteTest, TheTablesStartItAndItTakesEveryEventUntilItEnds) {
    Install();
    SetState(Op::kModeZukei, Op::kOpDraw);
    At(CMouseEvent::kLeftPress, MK_LBUTTON, test::kInChart);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gesture.events, 0) << "the press came through the tables";
    ASSERT_EQ(View().GetActiveGesture(), &gesture);
    EXPECT_TRUE(gesture.IsActive());
    EXPECT_TRUE(gesture.RunsUnder(doc.GetOperation()));

    At(CMouseEvent::kMoveNoButton, MK_LBUTTON, test::Pt(8, 4));
    At(CMouseEvent::kLeftRelease, 0, test::Pt(8, 4));
    EXPECT_EQ(gesture.events, 2) << "the move and the release reached the running gesture";
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(committed, 1);
    EXPECT_EQ(View().GetActiveGesture(), nullptr);
    EXPECT_FALSE(gesture.IsActive());

    At(CMouseEvent::kMoveNoButton, 0, test::Pt(9, 4));
    EXPECT_EQ(gesture.events, 2) << "an ended gesture hears nothing more";
    EXPECT_EQ(dropped, 0);
}

TEST_F(GestureRouteTest, AModeOrOperationChosenMidGestureEndsItAsACancel) {
    struct Case {
        const char* what;
        std::function<void(CTembraDoc&)> change;
    };
    const Case cases[] = {
        {"F6: the term mode", [](CTembraDoc& d) { d.GetOperation().SetMode(Op::kModeYogo); }},
        {"the edit operation", [](CTembraDoc& d) { d.GetOperation().SetOperation(Op::kOpEdit); }},
        {"a switch that keeps the sub-state",
         [](CTembraDoc& d) { d.GetOperation().ChangeOperation(Op::kOpMove); }},
    };
    Install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dropped = 0;
        SetState(Op::kModeZukei, Op::kOpDraw);
        At(CMouseEvent::kLeftPress, MK_LBUTTON, test::kInChart);
        ASSERT_TRUE(host.capture);
        ASSERT_EQ(View().GetActiveGesture(), &gesture);
        c.change(doc);
        EXPECT_EQ(dropped, 1);
        EXPECT_EQ(droppedUnder, Op::kOpDraw) << "it undoes what it drew under its own operation";
        EXPECT_FALSE(host.capture);
        EXPECT_FALSE(host.autoScroll);
        EXPECT_EQ(Sub(), 0);
        EXPECT_EQ(View().GetActiveGesture(), nullptr);
        EXPECT_FALSE(gesture.IsActive());
    }
}

TEST(ClickSelectionTest, AClickOnEmptySpaceClearsTheSelectionByMultiEditAndCtrl) {
    EXPECT_TRUE(ClearsSelection(0, false));
    EXPECT_FALSE(ClearsSelection(0, true));
    EXPECT_FALSE(ClearsSelection(1, false));
    EXPECT_TRUE(ClearsSelection(1, true));
}

} // namespace
} // namespace tembra
