// A gesture added the way a new one is: a class of its own and one line that registers it with a
// slot of the dispatch tables. The tables begin it (the press is its first event), every later
// event reaches its OnMouse before anything else of the view looks at the event, it is over when
// it says so, and whatever ends it from outside ends it through its Cancel, with the mouse let go
// and the guide's sub-state back to idle.
#include "ViewMouseFixture.h"

#include "view/core/ClickSelection.h"
#include "view/core/ViewGesture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace tembra {
namespace {

// What the gesture of the test saw: its events, its cancels and the operation they came under.
struct Seen {
    int events = 0;
    int committed = 0;
    int cancelled = 0;
    bool cancelledWithWindow = false;
};

// Holds from a press in the chart to the release after a move, which commits it.
class HoldGesture : public CViewGesture {
public:
    static constexpr WORD kHolding = 1;
    static inline Seen* seen = nullptr;

    // As docs/GESTURES.md shows it: a left press in the chart's time area begins one.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent&) {
        return view.StartOnPress<HoldGesture>(dc);
    }

    explicit HoldGesture(CTembraView& view) : CViewGesture(view) {}

    BOOL OnMouse(CDC*, CMouseEvent& mouse) override {
        ++seen->events;
        const MouseCode code = mouse.GetCode();
        if (GetStep() == 0) {
            SetStep(kHolding);
            return TRUE;
        }
        if (code == CMouseEvent::kLeftRelease && m_moved) {
            ++seen->committed;
            Finish();
            return TRUE;
        }
        m_moved = m_moved || code == CMouseEvent::kMoveLeft;
        return TRUE;
    }
    void Cancel(CDC* dc) override {
        ++seen->cancelled;
        seen->cancelledWithWindow = dc != nullptr;
    }

private:
    bool m_moved = false;
};

// Says it is of a kind, with its feedback on the window: a stand-in for any gesture of that kind.
class KindGesture : public CViewGesture {
public:
    KindGesture(CTembraView& view, GestureKind kind) : CViewGesture(view), m_kind(kind) {}
    GestureKind Kind() const override { return m_kind; }
    bool IsFeedbackDrawn() const override { return true; }
    void Cancel(CDC*) override {}

protected:
    BOOL OnMouse(CDC*, CMouseEvent&) override { return FALSE; }

private:
    GestureKind m_kind;
};

class GestureRouteTest : public test::ViewMouseFixture {
protected:
    GestureRouteTest() { HoldGesture::seen = &seen; }
    ~GestureRouteTest() override {
        views.clear();
        HoldGesture::seen = nullptr;
    }

    void Install() { View().RegisterGesture<HoldGesture>(Slot::ZukeiDraw); }
    WORD Sub() { return doc.GetState().GetOperation().GetState(); }

    Seen seen;
};

TEST_F(GestureRouteTest, TheTablesBeginItAndItTakesEveryEventUntilItIsOver) {
    Install();
    SetState(Op::kModeZukei, Op::kOpDraw);
    At(CMouseEvent::kLeftPress, MK_LBUTTON, test::kInChart);
    EXPECT_EQ(seen.events, 1) << "the press began it and was its first event";
    ASSERT_NE(View().GetRunningGesture(), nullptr);
    EXPECT_EQ(Sub(), HoldGesture::kHolding) << "the guide shows its step";
    EXPECT_TRUE(host.capture) << "the button is down";
    EXPECT_TRUE(View().GetRunningGesture()->RunsUnder(doc.GetState().GetOperation()));

    At(CMouseEvent::kMoveNoButton, MK_LBUTTON, test::Pt(8, 4));
    At(CMouseEvent::kLeftRelease, 0, test::Pt(8, 4));
    EXPECT_EQ(seen.events, 3) << "the move and the release reached the running gesture";
    EXPECT_EQ(seen.committed, 1);
    EXPECT_EQ(View().GetRunningGesture(), nullptr);
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);

    At(CMouseEvent::kMoveNoButton, 0, test::Pt(9, 4));
    EXPECT_EQ(seen.events, 3) << "a gesture over hears nothing more";
    EXPECT_EQ(seen.cancelled, 0);
}

// Whatever outside the gesture ends it, it ends through the one path: its cancel, the mouse let
// go, the sub-state back to idle; a mode chosen anew stays chosen.
TEST_F(GestureRouteTest, WhateverEndsItFromOutsideEndsItThroughItsCancel) {
    struct Case {
        const char* what;
        std::function<void()> end;
        LONG operationAfter;
    };
    const Case cases[] = {
        {"F6: the term mode", [this] { doc.GetState().GetOperation().SetMode(Op::kModeYogo); },
         Op::kOpDraw},
        {"the edit operation", [this] { doc.GetState().GetOperation().SetOperation(Op::kOpEdit); },
         Op::kOpEdit},
        {"a switch that keeps the sub-state",
         [this] { doc.GetState().GetOperation().ChangeOperation(Op::kOpMove); }, Op::kOpMove},
        {"a command, Escape, a press outside, the focus lost", [this] { View().EndGesture(); },
         Op::kOpDraw},
        {"the document's commands", [this] { doc.EndGestures(); }, Op::kOpDraw},
    };
    Install();
    for (const bool held : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (held ? ", button held" : ", button up"));
            seen = Seen{};
            SetState(Op::kModeZukei, Op::kOpDraw);
            At(CMouseEvent::kLeftPress, MK_LBUTTON, test::kInChart);
            if (!held) {
                // Let go without a move: it waits for what comes next, the mouse free.
                At(CMouseEvent::kLeftRelease, 0, test::kInChart);
                ASSERT_NE(View().GetRunningGesture(), nullptr);
                EXPECT_FALSE(host.capture);
            } else {
                ASSERT_TRUE(host.capture);
            }
            c.end();
            EXPECT_EQ(seen.cancelled, 1);
            EXPECT_TRUE(seen.cancelledWithWindow) << "what it drew can be taken back";
            EXPECT_EQ(View().GetRunningGesture(), nullptr);
            EXPECT_FALSE(host.capture);
            EXPECT_FALSE(host.autoScroll);
            EXPECT_EQ(Sub(), 0);
            EXPECT_EQ(doc.GetState().GetOperation().GetOperation(), c.operationAfter);
        }
    }
}

// The view's question about one family's feedback answers for that family alone: a gesture of
// another kind with its feedback drawn does not make the term, move, event or progress feedback
// count as shown. (The process drag is left out: the view reads it as its own class.)
TEST_F(GestureRouteTest, EachFeedbackQuestionAnswersForItsOwnKindOfGestureOnly) {
    struct Question {
        const char* what;
        std::function<bool()> ask;
        std::vector<GestureKind> kinds;
    };
    const Question questions[] = {
        {"the term feedback", [this] { return View().IsYogoFeedbackDrawn(); }, {GestureKind::Yogo}},
        {"the process move feedback",
         [this] { return View().IsMoveFeedbackDrawn(); },
         {GestureKind::KouteiDraw}},
        {"the event move feedback",
         [this] { return View().IsEventMoveFeedbackDrawn(); },
         {GestureKind::EventDrag}},
        {"the progress feedback",
         [this] { return View().IsProgressFeedbackShown(); },
         {GestureKind::Shincyoku}},
    };
    const GestureKind kinds[] = {
        GestureKind::Other,      GestureKind::AreaZoom,   GestureKind::ChartBand,
        GestureKind::ChartPlace, GestureKind::EventInput, GestureKind::EventBatch,
        GestureKind::EventDrag,  GestureKind::KouteiDraw, GestureKind::Shincyoku,
        GestureKind::Yogo,       GestureKind::ZukeiDraw,
    };
    SetState(Op::kModeKoutei, Op::kOpEdit);
    for (const GestureKind kind : kinds) {
        View().BeginGesture(std::make_unique<KindGesture>(View(), kind));
        for (const Question& q : questions) {
            SCOPED_TRACE(std::string(q.what) + ", kind " + std::to_string(static_cast<int>(kind)));
            const bool own = std::find(q.kinds.begin(), q.kinds.end(), kind) != q.kinds.end();
            EXPECT_EQ(q.ask(), own);
        }
        View().EndGesture();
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
