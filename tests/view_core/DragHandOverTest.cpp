// A drag that the edit operation's pick begins on a selected object goes on in the copy or move
// operation within the same mouse message: the carrying function has taken it over, with the
// pointer evaluated where the drag took the object, before the window sends the next message
// and with nothing posted for it.
#include "ProcessMouseFixture.h"
#include "ZukeiMouseFixture.h"

#include "model/ConfigOperation.h"
#include "view/core/KouteiDragGesture.h"

namespace tembra {
namespace {

using test::Pt;

struct HandOverCase {
    const char* what;
    UINT keys;
    LONG carrying;
};
constexpr HandOverCase kCases[] = {
    {"a drag moves", 0, COperationState::kOpMove},
    {"with Ctrl it copies", MK_CONTROL, COperationState::kOpCopy},
};

// Where the pointer was at the press, as the dispatcher evaluated it.
struct PressPosition {
    CTime date;
    int row = 0;
};

PressPosition Evaluated(CTembraView& view) {
    return {view.GetMouseEvent().GetCursorDate(), view.GetMouseEvent().GetCursorRow()};
}

class ProcessHandOverTest : public test::ProcessMouseTest {};

TEST_F(ProcessHandOverTest, TheFirstMoveOfADragIsTakenByTheProcessDrag) {
    for (const HandOverCase& c : kCases) {
        SCOPED_TRACE(c.what);
        doc.GetState().UnselectAll(FALSE);
        CKoutei* process = Straight();
        SelectWhole(process);
        SetState(Op::kModeKoutei, Op::kOpEdit);
        At(CMouseEvent::kLeftPress, MK_LBUTTON | c.keys, Pt(4, 2, 50));
        const PressPosition press = Evaluated(View());
        At(CMouseEvent::kMoveNoButton, MK_LBUTTON | c.keys, Pt(6, 3, 60));
        EXPECT_TRUE(host.posted.empty());
        EXPECT_EQ(Operation(), c.carrying);
        EXPECT_EQ(Sub(), static_cast<WORD>(CKouteiDragGesture::Step::Dragging));
        EXPECT_TRUE(View().IsMoveFeedbackDrawn());
        EXPECT_TRUE(host.capture);
        // Evaluated where the drag took the object, as a move of the window's there with no key
        // held would be (Ctrl snaps the date otherwise).
        EXPECT_EQ(View().GetMouseEvent().GetCursorRow(), press.row);
        if (c.keys == 0) {
            EXPECT_EQ(View().GetMouseEvent().GetCursorDate(), press.date);
        }
        // The user's own messages go on from there.
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON | c.keys, Pt(6, 3, 60));
        Send(CMouseEvent::kLeftRelease, c.keys, Pt(6, 3, 60));
        EXPECT_EQ(Sub(), 0);
        EXPECT_EQ(Operation(), Op::kOpEdit);
        EXPECT_FALSE(host.capture);
        EXPECT_FALSE(View().IsMoveFeedbackDrawn());
    }
}

class ShapeHandOverTest : public test::ZukeiMouseFixture {};

TEST_F(ShapeHandOverTest, TheFirstMoveOfADragIsTakenByTheShapePlacing) {
    for (const HandOverCase& c : kCases) {
        SCOPED_TRACE(c.what);
        doc.GetShapes().DeselectAllZukei();
        AddBox(6, 2, 9, 5, true);
        SetState(Op::kModeZukei, Op::kOpEdit);
        host.drawn.clear();
        At(CMouseEvent::kLeftPress, MK_LBUTTON | c.keys, P(6, 3));
        const PressPosition press = Evaluated(View());
        At(CMouseEvent::kMoveNoButton, MK_LBUTTON | c.keys, P(8, 4.5));
        EXPECT_TRUE(host.posted.empty());
        EXPECT_EQ(Operation(), c.carrying);
        EXPECT_EQ(Sub(), 2) << "the outline follows the pointer";
        EXPECT_FALSE(EvenXorTrace()) << "the outline is drawn";
        EXPECT_TRUE(host.capture);
        // Evaluated where the drag took the object, as a move of the window's there with no key
        // held would be (Ctrl snaps the date otherwise).
        EXPECT_EQ(View().GetMouseEvent().GetCursorRow(), press.row);
        if (c.keys == 0) {
            EXPECT_EQ(View().GetMouseEvent().GetCursorDate(), press.date);
        }
        Move(P(8, 4.5), MK_LBUTTON | c.keys);
        Release(P(8, 4.5), c.keys);
        EXPECT_EQ(Sub(), 0);
        EXPECT_EQ(Operation(), Op::kOpEdit);
        EXPECT_FALSE(host.capture);
        EXPECT_TRUE(EvenXorTrace());
    }
}

} // namespace
} // namespace tembra
