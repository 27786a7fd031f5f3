// The view's own mouse functions of processes, terms and resources, while they hold the mouse,
// are the view's one active gesture: that gesture runs under the mode and operation the function
// left the document in, is let go when the function ends, and is what a mode chosen anew ends.
#include "ProcessMouseFixture.h"

#include "model/ConfigOperation.h"
#include "view/core/ChartGesture.h"

#include <functional>

namespace tembra {
namespace {

using test::Pt;

class ActiveGestureTest : public test::ProcessMouseTest {
protected:
    // A band opened by a click on empty space, following the pointer.
    void OpenBand() {
        Send(CMouseEvent::kLeftDown, MK_LBUTTON, Pt(20, 10));
        Send(CMouseEvent::kLeftUp, 0, Pt(20, 10));
        Send(CMouseEvent::kMove, MK_LBUTTON, Pt(8, 8));
    }
};

struct GestureCase {
    const char* what;
    LONG mode, operation;
    // Begins the gesture on a chart with one selected process on row 2 (days 3 to 6).
    std::function<void()> begin;
    // How the user ends it where it is.
    std::function<void()> end;
};

TEST_F(ActiveGestureTest, TheRunningFunctionIsTheOneGestureAModeChangeEnds) {
    const GestureCase cases[] = {
        {"a band of processes", Op::kModeKoutei, Op::kOpEdit, [this] { OpenBand(); },
         [this] { Click(Pt(8, 8)); }},
        {"a drag of processes", Op::kModeKoutei, Op::kOpEdit,
         [this] {
             Send(CMouseEvent::kLeftDown, MK_LBUTTON, Pt(4, 2, 50));
             Send(CMouseEvent::kMove, MK_LBUTTON, Pt(7, 4, 50));
             Send(CMouseEvent::kMove, MK_LBUTTON, Pt(8, 5, 50));
         },
         [this] { Send(CMouseEvent::kLeftUp, 0, Pt(8, 5, 50)); }},
        {"a process drawn", Op::kModeKoutei, Op::kOpDraw,
         [this] {
             Click(Pt(12, 8));
             Send(CMouseEvent::kMove, 0, Pt(14, 8));
         },
         [this] { Click(Pt(14, 8)); }},
        {"a band of terms", Op::kModeYogo, Op::kOpEdit, [this] { OpenBand(); },
         [this] { Click(Pt(8, 8)); }},
        {"a band of resources", Op::kModeShigen, Op::kOpEdit, [this] { OpenBand(); },
         [this] { Click(Pt(8, 8)); }},
    };
    for (const bool byMode : {false, true}) {
        for (const GestureCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) +
                         (byMode ? ", a mode chosen" : ", ended by the user"));
            doc.UnselectAll(FALSE);
            while (doc.GetObjCount() > 0) {
                delete doc.GetObjList().RemoveHead();
            }
            SelectWhole(Straight());
            SetState(c.mode, c.operation);
            host.drawn.clear();
            c.begin();
            ASSERT_NE(Sub(), 0);
            ASSERT_TRUE(host.capture);
            IChartGesture* gesture = View().GetActiveGesture();
            ASSERT_NE(gesture, nullptr);
            EXPECT_TRUE(gesture->IsActive());
            EXPECT_TRUE(gesture->RunsUnder(doc.GetOperation()));
            if (byMode) {
                doc.GetOperation().SetMode(Op::kModeEvent);
                EXPECT_EQ(Mode(), Op::kModeEvent) << "the chosen mode stays";
                EXPECT_EQ(UnevenInversions(), 0);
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
