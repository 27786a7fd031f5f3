// Picking processes with the mouse on the view of ProcessMouseFixture.h: the parts a click
// hits, gate lines and relation lines, clicks, Shift and double clicks, and bands that take whole
// processes or the nodes inside, also when a mode is chosen while a band is drawn.
#include "ProcessMouseFixture.h"

#include "model/ConfigOperation.h"

#include <vector>

namespace tembra {
namespace {

using test::ProcessMouseTest;
using test::Pt;

// ---- Picking ------------------------------------------------------------------------------------

TEST_F(ProcessMouseTest, PickFlagsByPartHit) {
    // Each case places a fresh straight process, calls PickKoutei directly and checks the returned
    // part bits (1 line, 2 start node, 4 end node), the hit, each part's selected flag and whether
    // the process sits in the selection list.
    struct Case {
        const char* what;
        UINT flags;
        CPoint point;
        bool preselect; // the process selected whole beforehand
        int bits;
        bool lineSelected, startSelected, endSelected, inSelection;
    };
    // A point on the line between the nodes of the process from the 3rd to the 6th on row 2; start
    // and end are on the nodes themselves.
    const CPoint line = Pt(4, 2, 50);
    const CPoint start = Pt(3, 2);
    const CPoint end = Pt(6, 2);
    // Flag 1 searches the object list, 2 the selection list; 32 and 64 limit the pick to start or
    // end nodes, 0x2000 only tests, and 0x1000 deselects the hit part while the others stay
    // selected.
    const Case cases[] = {
        {"line, object list", 1, line, false, 1, true, false, false, true},
        {"start node, object list", 1, start, false, 2, false, true, false, true},
        {"end node, object list", 1, end, false, 4, false, false, true, true},
        {"start nodes only, at the end", 1 | 32, end, false, 0, false, false, false, false},
        {"end nodes only, at the end", 1 | 64, end, false, 4, false, false, true, true},
        {"end nodes only, on the line", 1 | 64, line, false, 0, false, false, false, false},
        {"term attachment, no term", 1 | 16, start, false, 0, false, false, false, false},
        {"segment test, line", 1 | 128, line, false, 1, true, false, false, true},
        {"selection list ignores the unselected", 2, line, false, 0, false, false, false, false},
        {"object list ignores the selected", 1, line, true, 0, true, true, true, true},
        {"test only, selected line", 2 | 0x2000, line, true, 1, true, true, true, true},
        {"deselect, selected line", 2 | 0x1000, line, true, 1, false, true, true, true},
        {"deselect, selected end", 2 | 0x1000, end, true, 4, true, true, false, true},
        {"drag pick, selected start", 2, start, true, 2, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().UnselectAll(FALSE);
        // Deletes whatever the previous case left so each case sees exactly one process.
        while (doc.GetState().GetObjCount() > 0) {
            delete doc.GetState().GetObjList().RemoveHead();
        }
        CKoutei* process = Straight();
        if (c.preselect) {
            SelectWhole(process);
        }
        CMouseEvent mouse;
        // Point and start point are equal, so the pick is a click rather than a band.
        mouse.SetPoint(c.point);
        mouse.SetStartPoint(c.point);
        std::unique_ptr<CDC> dc = host.GetClientDC();
        // Prepares the DC as the view does for painting, so logical points map as they do on
        // screen.
        View().OnPrepareDC(dc.get());
        CKoutei* hit = nullptr;
        EXPECT_EQ(View().Picker().PickKoutei(dc.get(), mouse, &hit, c.flags, 0), c.bits);
        // The hit pointer is set only when some part bits come back.
        EXPECT_EQ(hit, c.bits != 0 ? process : nullptr);
        EXPECT_EQ(process->IsLinesSelected() != 0, c.lineSelected);
        EXPECT_EQ(process->IsStartLandSelected() != 0, c.startSelected);
        EXPECT_EQ(process->IsEndLandSelected() != 0, c.endSelected);
        EXPECT_EQ(Selected(process), c.inSelection);
    }
}

// A gate line runs from its start node to the bend row, along it and back to its end node; it is
// hit on each of those legs, not on the straight line between its nodes.
TEST_F(ProcessMouseTest, AGateLineIsPickedOnItsLegs) {
    struct Case {
        const char* what;
        CPoint point;
        UINT flags;
        int bits;
    };
    const Case cases[] = {
        {"down to the bend row", Pt(10, 6), 1, 1},
        {"along the bend row", Pt(12, 7), 1, 1},
        {"up to the end", Pt(14, 5), 1, 1},
        {"along the bend row, by segment", Pt(12, 7), 1 | 128, 1},
        {"start node", Pt(10, 5), 1, 2},
        {"end node", Pt(14, 3), 1, 4},
        {"where a straight line would run", Pt(12, 4), 1, 0},
        {"where a straight line would run, by segment", Pt(12, 4), 1 | 128, 0},
        {"inside the gate", Pt(12, 5), 1, 0},
    };
    // One prepared DC serves every case, as the view's mapping does not change between them.
    std::unique_ptr<CDC> dc = host.GetClientDC();
    View().OnPrepareDC(dc.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().UnselectAll(FALSE);
        while (doc.GetState().GetObjCount() > 0) {
            delete doc.GetState().GetObjList().RemoveHead();
        }
        // From the 10th, row 5, down to row 7 and up to the 14th, row 3.
        CKoutei* gate = AddProcess(10, 14, 5, 0, 3);
        // Line shape 6 with bend offset 2 turns the process into a gate line through row 7, so
        // hits follow its three legs.
        gate->SetLineShape(6);
        gate->GetLines()->SetBendOffset(2);
        CMouseEvent mouse;
        mouse.SetPoint(c.point);
        mouse.SetStartPoint(c.point);
        CKoutei* hit = nullptr;
        EXPECT_EQ(View().Picker().PickKoutei(dc.get(), mouse, &hit, c.flags, 0), c.bits);
        EXPECT_EQ(hit, c.bits != 0 ? gate : nullptr);
    }
}

// At the 8th, row 4, B's start node and the relation's end node meet; a start-node-only pick
// returns B and selects neither the relation nor A.
TEST_F(ProcessMouseTest, NodeOnlyPicksSkipRelationLines) {
    CKoutei* a = Straight();
    CKoutei* b = AddProcess(8, 10, 4);
    CKoutei* relation = AddProcess(6, 8, 2, 0, 4);
    relation->SetRelationLine(1);
    std::unique_ptr<CDC> dc = host.GetClientDC();
    View().OnPrepareDC(dc.get());
    CMouseEvent mouse;
    mouse.SetPoint(Pt(8, 4));
    mouse.SetStartPoint(Pt(8, 4));
    CKoutei* hit = nullptr;
    EXPECT_EQ(View().Picker().PickKoutei(dc.get(), mouse, &hit, 1 | 32, 0), 2);
    EXPECT_EQ(hit, b);
    EXPECT_FALSE(Selected(relation));
    EXPECT_FALSE(Selected(a));
}

// In edit mode a click on the line selects only the line part, without capture or a sub-state; a
// second click clears it, and with no part left the process leaves the selection but stays in the
// document.
TEST_F(ProcessMouseTest, ClickSelectsAndASecondClickGivesTheProcessBack) {
    SetState(Op::kModeKoutei, Op::kOpEdit);
    CKoutei* a = Straight();
    const CPoint line = Pt(4, 2, 50);
    Click(line);
    EXPECT_TRUE(Selected(a));
    EXPECT_NE(a->IsLinesSelected(), 0);
    EXPECT_EQ(a->IsStartLandSelected(), 0);
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);
    Click(line);
    EXPECT_FALSE(Selected(a)) << "no part left selected";
    EXPECT_NE(doc.GetState().FindObj(a), nullptr);
    EXPECT_EQ(a->IsLinesSelected(), 0);
}

// Wakunai 0 takes what a band touches and 1 what lies inside it, Shift swapping the two; a band
// around the start node alone touches the line too, so the touching rule also takes the line.
TEST_F(ProcessMouseTest, BandsTakeWholeProcessesOrTheNodesInside) {
    struct Case {
        const char* what;
        LONG wakunai;
        UINT flags;
        CPoint from, to;
        bool taken, line, start, end;
    };
    // Around the whole process; then around its start node only.
    const CPoint around0(650, -180), around1(1050, -270);
    const CPoint node0(650, -180), node1(750, -270);
    const Case cases[] = {
        {"touching, whole", 0, 0, around0, around1, true, true, true, true},
        {"inside, whole", 1, 0, around0, around1, true, true, true, true},
        {"inside, only the start node", 1, 0, node0, node1, true, false, true, false},
        {"touching, only the start node", 0, 0, node0, node1, true, true, true, false},
        {"touching swapped by Shift", 0, MK_SHIFT, node0, node1, true, false, true, false},
        {"inside swapped by Shift", 1, MK_SHIFT, node0, node1, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().UnselectAll(FALSE);
        while (doc.GetState().GetObjCount() > 0) {
            delete doc.GetState().GetObjList().RemoveHead();
        }
        CKoutei* a = Straight();
        doc.GetState().GetOperation().SetWakunai(c.wakunai);
        SetState(Op::kModeKoutei, Op::kOpEdit);
        // A click on empty space enters sub-state 2; a move and a second click close the band.
        Send(CMouseEvent::kLeftPress, MK_LBUTTON | c.flags, c.from);
        Send(CMouseEvent::kLeftRelease, c.flags, c.from);
        EXPECT_EQ(Sub(), 2) << "a click on nothing starts a band";
        Send(CMouseEvent::kMoveNoButton, c.flags, c.to);
        Send(CMouseEvent::kLeftPress, MK_LBUTTON | c.flags, c.to);
        Send(CMouseEvent::kLeftRelease, c.flags, c.to);
        EXPECT_EQ(Sub(), 0);
        EXPECT_FALSE(host.capture);
        EXPECT_EQ(Selected(a), c.taken);
        EXPECT_EQ(a->IsLinesSelected() != 0, c.line);
        EXPECT_EQ(a->IsStartLandSelected() != 0, c.start);
        EXPECT_EQ(a->IsEndLandSelected() != 0, c.end);
    }
}

// A start point apart from the point makes this a band; with flags 15 all three part bits, 7, come
// back for the one process.
TEST_F(ProcessMouseTest, ABandAroundAProcessGivesAllThreeParts) {
    CKoutei* a = Straight();
    std::unique_ptr<CDC> dc = host.GetClientDC();
    View().OnPrepareDC(dc.get());
    CMouseEvent mouse;
    mouse.SetStartPoint(CPoint(650, -180));
    mouse.SetPoint(CPoint(1050, -270));
    CKoutei* hit = nullptr;
    EXPECT_EQ(View().Picker().PickKoutei(dc.get(), mouse, &hit, 15, 0), 7);
    EXPECT_EQ(hit, a);
}

// A point 5 units above the line hits without Shift but misses with it, since Shift narrows the
// click to two units.
TEST_F(ProcessMouseTest, ShiftShrinksTheClickToTwoUnits) {
    struct Case {
        const char* what;
        UINT flags;
        int dy;
        int bits;
    };
    const Case cases[] = {
        {"on the line", MK_SHIFT, 0, 1},
        {"5 above, the row", 0, 5, 1},
        {"5 above, Shift", MK_SHIFT, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().UnselectAll(FALSE);
        while (doc.GetState().GetObjCount() > 0) {
            delete doc.GetState().GetObjList().RemoveHead();
        }
        Straight();
        std::unique_ptr<CDC> dc = host.GetClientDC();
        View().OnPrepareDC(dc.get());
        CMouseEvent mouse;
        CPoint p = Pt(4, 2, 50);
        p.y += c.dy;
        // Set carries the flags, so the pick sees Shift in the event itself.
        mouse.Set(CMouseEvent::kLeftRelease, c.flags, p.x, p.y);
        mouse.SetStartPoint(p);
        EXPECT_EQ(View().Picker().PickKoutei(dc.get(), mouse, nullptr, 1, 0), c.bits);
    }
}

// A double click posts no command with nothing selected, and posts 32847 once a process is
// selected, wherever the click lands.
TEST_F(ProcessMouseTest, ADoubleClickWithASelectionAsksForTheDurationChange) {
    SetState(Op::kModeKoutei, Op::kOpEdit);
    CKoutei* a = Straight();
    Send(CMouseEvent::kDoubleClick, MK_LBUTTON, Pt(20, 20));
    EXPECT_TRUE(ui.commands.empty());
    SelectWhole(a);
    Send(CMouseEvent::kDoubleClick, MK_LBUTTON, Pt(20, 20));
    EXPECT_EQ(ui.commands, std::vector<UINT>{32847});
}

// Choosing a mode while a band is being drawn ends it: sub-state 0, no capture, its outline erased
// and nothing selected.
TEST_F(ProcessMouseTest, AModeChosenWhileABandIsDrawnErasesIt) {
    SetState(Op::kModeKoutei, Op::kOpEdit);
    Straight();
    host.drawn.clear();
    Send(CMouseEvent::kLeftPress, MK_LBUTTON, Pt(20, 10));
    Send(CMouseEvent::kLeftRelease, 0, Pt(20, 10));
    Send(CMouseEvent::kMoveNoButton, 0, Pt(2, 1));
    ASSERT_EQ(Sub(), 2);
    doc.GetState().GetOperation().SetMode(Op::kModeEvent);
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(UnevenInversions(), 0);
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);
}

} // namespace
} // namespace tembra
