// Every mouse gesture of the view (processes, terms, resources, shapes, events, the progress lines)
// is the view's one running gesture while it runs: it runs under the mode and operation its own
// events left the document in, holds the mouse only while a button is down, is gone once over,
// and is what a mode chosen anew ends.
#include "EventMouseFixture.h"

#include "model/ConfigOperation.h"
#include "model/RecordCast.h"
#include "view/core/ViewGesture.h"

#include <functional>

namespace tembra {
namespace {

using test::DayRow;

class ActiveGestureTest : public test::EventMouseFixture {
protected:
    // A band opened by a click on empty space, following the pointer.
    void OpenBand() {
        Click(DayRow(20, 10));
        Send(CMouseEvent::kMoveNoButton, 0, DayRow(8, 8));
    }
    // A chart of one selected process on row 2 (days 3 to 6).
    void Fresh() {
        doc.GetState().UnselectAll(FALSE);
        while (doc.GetState().GetObjCount() > 0) {
            delete doc.GetState().GetObjList().RemoveHead();
        }
        CKoutei* process = AddProcess(3, 6, 2);
        process->Select();
        doc.GetState().SelectAt(doc.GetState().FindObj(process));
    }
};

struct GestureCase {
    const char* what;
    LONG mode, operation;
    std::function<void()> begin;
    // How the user ends it where it is.
    std::function<void()> end;
    // Whether begin leaves the button down (a drag), rather than waiting for a click.
    bool held = false;
};

TEST_F(ActiveGestureTest, TheRunningFunctionIsTheOneGestureAModeChangeEnds) {
    const auto click = [this](const CPoint& p) { return [this, p] { Click(p); }; };
    const GestureCase cases[] = {
        {"a band of processes", Op::kModeKoutei, Op::kOpEdit, [this] { OpenBand(); },
         click(DayRow(8, 8))},
        {"a drag of processes", Op::kModeKoutei, Op::kOpEdit,
         [this] {
             Send(CMouseEvent::kLeftPress, MK_LBUTTON, DayRow(4, 2, 50));
             Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, DayRow(7, 4, 50));
             Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, DayRow(8, 5, 50));
         },
         [this] { Send(CMouseEvent::kLeftRelease, 0, DayRow(8, 5, 50)); }, true},
        {"a process drawn", Op::kModeKoutei, Op::kOpDraw,
         [this] {
             Click(DayRow(12, 8));
             Send(CMouseEvent::kMoveNoButton, 0, DayRow(14, 8));
         },
         click(DayRow(14, 8))},
        {"a band of terms", Op::kModeYogo, Op::kOpEdit, [this] { OpenBand(); },
         click(DayRow(8, 8))},
        {"a band of resources", Op::kModeShigen, Op::kOpEdit, [this] { OpenBand(); },
         click(DayRow(8, 8))},
        {"a band of shapes", Op::kModeZukei, Op::kOpEdit, [this] { OpenBand(); },
         click(DayRow(8, 8))},
        {"a band of events", Op::kModeEvent, Op::kOpEdit, [this] { OpenBand(); },
         click(DayRow(8, 8))},
        {"a shape drawn", Op::kModeZukei, Op::kOpDraw,
         [this] {
             Send(CMouseEvent::kLeftPress, MK_LBUTTON, DayRow(12, 8));
             Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, DayRow(14, 9));
         },
         [this] { Send(CMouseEvent::kLeftRelease, 0, DayRow(14, 9)); }, true},
        {"an event carried", Op::kModeEvent, Op::kOpMove,
         [this] {
             doc.GetState().UnselectAll(FALSE);
             AddEvent("Pour", 5, 3, true);
             Send(CMouseEvent::kMoveNoButton, 0, DayRow(10, 8));
             Send(CMouseEvent::kMoveNoButton, 0, DayRow(11, 8));
         },
         click(DayRow(11, 8))},
        {"a progress line drawn", Op::kModeShincyoku, Op::kOpDraw, [this] { Click(DayRow(10, 2)); },
         [this] {
             const CPoint p = DayRow(9, 6);
             Send(CMouseEvent::kMoveNoButton, 0, p);
             Click(p);
             Send(CMouseEvent::kDoubleClick, MK_LBUTTON, p);
             Send(CMouseEvent::kLeftRelease, 0, p);
         }},
    };
    for (const bool byMode : {false, true}) {
        for (const GestureCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) +
                         (byMode ? ", a mode chosen" : ", ended by the user"));
            Fresh();
            SetState(c.mode, c.operation);
            c.begin();
            ASSERT_NE(Sub(), 0);
            const CViewGesture* gesture = View().GetRunningGesture();
            ASSERT_NE(gesture, nullptr);
            EXPECT_TRUE(gesture->RunsUnder(doc.GetState().GetOperation()));
            EXPECT_EQ(gesture->GetStep(), Sub()) << "the guide shows the gesture's own step";
            EXPECT_EQ(host.capture, c.held) << "the mouse held while its button is, only then";
            if (byMode) {
                const LONG other = c.mode == Op::kModeKoutei ? Op::kModeEvent : Op::kModeKoutei;
                doc.GetState().GetOperation().SetMode(other);
                EXPECT_EQ(Mode(), other) << "the chosen mode stays";
            } else {
                c.end();
            }
            EXPECT_EQ(Sub(), 0);
            EXPECT_FALSE(host.capture);
            EXPECT_EQ(View().GetRunningGesture(), nullptr);
        }
    }
}

// Letting go after a drag ends it in that message: the band picks, the drag drops, and nothing
// waits in the window's queue for the next message to finish it.
TEST_F(ActiveGestureTest, LettingGoAfterADragFinishesItInThatMessage) {
    struct Case {
        const char* what;
        LONG mode, operation;
        CPoint press, to;
        std::function<bool()> done;
    };
    const auto processOnRow = [this](int row) {
        return [this, row] {
            for (const ObList<CDataHeader>* list :
                 {&doc.GetState().GetObjList(), &doc.GetState().GetSelList()}) {
                for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                    const CKoutei* process = AsKoutei(list->GetNext(pos));
                    if (process != nullptr && process->GetStartRow() == row) {
                        return true;
                    }
                }
            }
            return false;
        };
    };
    const auto selected = [this] { return doc.GetState().GetSelCount() > 0; };
    // The chart has no term to take: the band only has to close.
    const auto closed = [] { return true; };
    const Case cases[] = {
        {"a band of processes", Op::kModeKoutei, Op::kOpEdit, DayRow(20, 10), DayRow(2, 1),
         selected},
        {"a drag of processes", Op::kModeKoutei, Op::kOpEdit, DayRow(4, 2, 50), DayRow(8, 5, 50),
         processOnRow(5)},
        {"a band of terms", Op::kModeYogo, Op::kOpEdit, DayRow(20, 10), DayRow(2, 1), closed},
        {"a band of resources", Op::kModeShigen, Op::kOpEdit, DayRow(20, 10), DayRow(2, 1),
         selected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        if (c.press == DayRow(20, 10)) {
            doc.GetState().UnselectAll(FALSE);
        }
        SetState(c.mode, c.operation);
        Send(CMouseEvent::kLeftPress, MK_LBUTTON, c.press);
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON,
             CPoint((c.press.x + c.to.x) / 2, (c.press.y + c.to.y) / 2));
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, c.to);
        ASSERT_NE(Sub(), 0);
        host.pending.reset();
        At(CMouseEvent::kLeftRelease, 0, c.to);
        EXPECT_TRUE(host.posted.empty()) << "nothing left for a later message";
        EXPECT_EQ(Sub(), 0);
        EXPECT_FALSE(host.capture);
        EXPECT_EQ(View().GetRunningGesture(), nullptr);
        EXPECT_TRUE(c.done());
    }
}

} // namespace
} // namespace tembra
