// The view's own mouse functions (processes, terms, resources, the event drag, the progress
// lines), while they hold the mouse, are the view's one active gesture: that gesture runs under
// the mode and operation the function left the document in, is let go when the function ends,
// and is what a mode chosen anew ends.
#include "EventMouseFixture.h"

#include "model/ConfigOperation.h"
#include "view/core/ChartGesture.h"

#include <functional>

namespace tembra {
namespace {

using test::DayRow;

class ActiveGestureTest : public test::EventMouseFixture {
protected:
    // A band opened by a click on empty space, following the pointer.
    void OpenBand() {
        Click(DayRow(20, 10));
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, DayRow(8, 8));
    }
    // A chart of one selected process on row 2 (days 3 to 6).
    void Fresh() {
        doc.UnselectAll(FALSE);
        while (doc.GetObjCount() > 0) {
            delete doc.GetObjList().RemoveHead();
        }
        CKoutei* process = AddProcess(3, 6, 2);
        process->Select();
        doc.SelectAt(doc.FindObj(process));
    }
};

struct GestureCase {
    const char* what;
    LONG mode, operation;
    std::function<void()> begin;
    // How the user ends it where it is.
    std::function<void()> end;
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
         [this] { Send(CMouseEvent::kLeftRelease, 0, DayRow(8, 5, 50)); }},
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
        {"an event carried", Op::kModeEvent, Op::kOpMove,
         [this] {
             doc.UnselectAll(FALSE);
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
            ASSERT_TRUE(host.capture);
            IChartGesture* gesture = View().GetActiveGesture();
            ASSERT_NE(gesture, nullptr);
            EXPECT_TRUE(gesture->IsActive());
            EXPECT_TRUE(gesture->RunsUnder(doc.GetOperation()));
            if (byMode) {
                const LONG other = c.mode == Op::kModeKoutei ? Op::kModeEvent : Op::kModeKoutei;
                doc.GetOperation().SetMode(other);
                EXPECT_EQ(Mode(), other) << "the chosen mode stays";
            } else {
                c.end();
            }
            EXPECT_EQ(Sub(), 0);
            EXPECT_FALSE(host.capture);
            EXPECT_EQ(View().GetActiveGesture(), nullptr);
            EXPECT_FALSE(gesture->IsActive());
        }
    }
}

} // namespace
} // namespace tembra
