// Drawing new processes and relation lines with clicks on the view of ProcessMouseFixture.h:
// one undo step for each, the bend of a gate line, starts on end nodes, relation lines that must
// join an end to a start, and the settings and mode changes that end or keep the drawing.
#include "ProcessMouseFixture.h"

#include "model/ConfigOperation.h"

#include <vector>

namespace tembra {
namespace {

using test::April;
using test::ProcessMouseTest;
using test::Pt;

// ---- Drawing ------------------------------------------------------------------------------------

class ProcessDrawTest : public ProcessMouseTest {
protected:
    // Every test starts in process mode with the draw operation, so the first left click on the
    // view places a start point.
    ProcessDrawTest() { SetState(Op::kModeKoutei, Op::kOpDraw); }
    // Writes m_style in the chart's process attributes that a new drawing reads;
    // AGateLineTakesABendClick sets 6, the shape the fixture's Gate() also gives with
    // SetLineShape, and the drawing then asks for a bend click.
    void Style(WORD style) {
        doc.GetState().GetSyokiSet().GetChart().GetKouteiAttr().m_style = style;
    }
    // Stores 1 or 0 in the chart's spare word; with 1 the drawing makes relation lines, which must
    // start on an end node and finish on a start node.
    void Relation(bool on) {
        doc.GetState().GetSyokiSet().GetChart().SetKouteiSpare(static_cast<WORD>(on ? 1 : 0));
    }
    // Looks up the guide string id from the current mode, operation, sub-state and tool, so a test
    // can check the prompt at each step of a drawing.
    UINT Guide() {
        const COperationState& s = doc.GetState().GetOperation();
        return COperationState::GuideStringId(s.GetMode(), s.GetOperation(), s.GetState(),
                                              s.GetToolCode());
    }
    // The process the drawing added last (the object list's tail, or the selection's).
    const CKoutei* Added() {
        // Relies on the finished process being appended at the object list's tail; gives null when
        // that list is empty, which one test asserts against.
        POSITION pos = doc.GetState().GetTailObjPosition();
        return pos != nullptr ? static_cast<const CKoutei*>(doc.GetState().GetObjAt(pos)) : nullptr;
    }
    std::vector<UINT> Messages() {
        // Collects the string id of each message box the fake UI showed, in order, so a run of
        // refusals can be compared as one vector.
        std::vector<UINT> ids;
        for (const auto& box : ui.MessageBoxes()) {
            ids.push_back(box.stringId);
        }
        return ids;
    }
};

// The first click moves the sub-state from 0 to 4, placing the end, without capturing the mouse; a
// move draws the rubber line, and the second click adds one unselected process built from both
// points.
TEST_F(ProcessDrawTest, TwoClicksDrawAProcessInOneUndoStep) {
    EXPECT_EQ(Guide(), 1013u);
    Click(Pt(3, 2));
    EXPECT_EQ(Sub(), 4);
    EXPECT_EQ(Guide(), 1050u);
    EXPECT_FALSE(host.capture) << "the end waits for a click, the mouse free";
    Send(CMouseEvent::kMoveNoButton, 0, Pt(7, 3));
    EXPECT_TRUE(View().IsMoveFeedbackDrawn());
    Click(Pt(7, 3));
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);
    EXPECT_FALSE(View().IsMoveFeedbackDrawn());
    // Each feedback inversion must have been drawn a second time to erase it, or a stale line
    // would stay on screen.
    EXPECT_EQ(UnevenInversions(), 0);
    ASSERT_EQ(doc.GetState().GetObjCount(), 1);
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);
    const CKoutei* drawn = Added();
    EXPECT_EQ(drawn->GetStartTime(), April(3));
    EXPECT_EQ(drawn->GetStartRow(), 2);
    EXPECT_EQ(drawn->GetEndTime(), April(7));
    EXPECT_EQ(drawn->GetEndRow(), 3);
    EXPECT_FALSE(drawn->GetSeqNumber() == CObSeqNumber()) << "numbered when handed over";
    // One Undo removing the only object shows that the whole drawing was recorded as a single
    // step.
    doc.GetState().GetUndoHistory().Undo();
    EXPECT_EQ(doc.GetState().GetObjCount(), 0);
}

// With style 6 the first click goes to sub-state 2 instead of 4: the second click fixes the bend
// row (6 here) and only the third places the end on row 4.
TEST_F(ProcessDrawTest, AGateLineTakesABendClick) {
    Style(6);
    Click(Pt(3, 2));
    EXPECT_EQ(Sub(), 2);
    EXPECT_EQ(Guide(), 1014u);
    Send(CMouseEvent::kMoveNoButton, 0, Pt(5, 6));
    Click(Pt(5, 6));
    EXPECT_EQ(Sub(), 4);
    Send(CMouseEvent::kMoveNoButton, 0, Pt(8, 4));
    Click(Pt(8, 4));
    EXPECT_EQ(Sub(), 0);
    ASSERT_EQ(doc.GetState().GetObjCount(), 1);
    EXPECT_EQ(Added()->GetBendRow(), 6);
    EXPECT_EQ(Added()->GetEndRow(), 4);
}

// The first click lands at the end node of the process from the 3rd to the 6th on row 2; the track
// position and the new process take that node's date and row.
TEST_F(ProcessDrawTest, AStartOnAnEndNodeTakesItsDateAndRow) {
    AddProcess(3, 6, 2);
    Click(Pt(6, 2, 5));
    EXPECT_EQ(View().GetTrackPos().GetStartDate(), April(6));
    Send(CMouseEvent::kMoveNoButton, 0, Pt(9, 4));
    Click(Pt(9, 4));
    const CKoutei* drawn = Added();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(doc.GetState().GetObjCount(), 2);
    EXPECT_EQ(drawn->GetStartTime(), April(6));
    EXPECT_EQ(drawn->GetStartRow(), 2);
}

// Relation mode: a first click off any end node shows 5042 and starts nothing; an end placed off a
// start node shows 5041 and keeps sub-state 4 so another end can be tried.
TEST_F(ProcessDrawTest, RelationLinesMustJoinAnEndToAStart) {
    CKoutei* a = AddProcess(3, 6, 2);
    CKoutei* b = AddProcess(9, 12, 4);
    SetHoliday(b, 1);
    Relation(true);
    // Off an end node: refused, nothing added.
    Click(Pt(4, 8));
    EXPECT_EQ(Messages(), std::vector<UINT>{5042});
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(doc.GetState().GetObjCount(), 2);
    // From A's end; ended off a start node: refused, still placing the end.
    Click(Pt(6, 2));
    EXPECT_EQ(Sub(), 4);
    Send(CMouseEvent::kMoveNoButton, 0, Pt(8, 8));
    Click(Pt(8, 8));
    // Message ids accumulate across the test, so the second refusal is appended after the first.
    EXPECT_EQ(Messages(), (std::vector<UINT>{5042, 5041}));
    EXPECT_EQ(Sub(), 4);
    EXPECT_FALSE(host.capture);
    // On B's start.
    Send(CMouseEvent::kMoveNoButton, 0, Pt(9, 4));
    Click(Pt(9, 4));
    EXPECT_EQ(Sub(), 0);
    ASSERT_EQ(doc.GetState().GetObjCount(), 3);
    const CKoutei* relation = Added();
    EXPECT_NE(relation->IsRelationLine(), 0);
    // The relation keeps the sequence numbers of the processes it joins: A's at its start, B's at
    // its end.
    EXPECT_TRUE(relation->GetStartLandNo() == a->GetSeqNumber());
    EXPECT_TRUE(relation->GetEndLandNo() == b->GetSeqNumber());
    // Spare days are the relation's span less the holiday time the work calendar counts between
    // its start and end times.
    const CTimeSpan span = relation->GetEndTime() - relation->GetStartTime();
    EXPECT_EQ(relation->GetSpareDays(),
              span - doc.GetState().GetWorkCalendar().GetHolidayTime(relation->GetStartTime(),
                                                                     relation->GetEndTime()));
}

// Pressing on another process's start node enters sub-state 5 and selects it; the first right
// release goes back to 4, drops that selection and redraws the rubber line, and a second one
// abandons the drawing with nothing added.
TEST_F(ProcessDrawTest, ARightClickWhileConfirmingTakesTheEndPickBack) {
    CKoutei* other = AddProcess(9, 12, 4);
    Click(Pt(3, 2));
    Send(CMouseEvent::kMoveNoButton, 0, Pt(9, 4));
    Send(CMouseEvent::kLeftPress, MK_LBUTTON, Pt(9, 4));
    EXPECT_EQ(Sub(), 5);
    EXPECT_TRUE(Selected(other)) << "the end landed on its start node";
    Send(CMouseEvent::kRightRelease, 0, Pt(9, 4));
    EXPECT_EQ(Sub(), 4);
    EXPECT_FALSE(Selected(other));
    EXPECT_TRUE(View().IsMoveFeedbackDrawn());
    Send(CMouseEvent::kRightRelease, 0, Pt(9, 4));
    EXPECT_EQ(Sub(), 0);
    EXPECT_EQ(doc.GetState().GetObjCount(), 1);
    EXPECT_EQ(UnevenInversions(), 0);
}

// KouTempStyle 1 leaves the new process selected; WithYogo 1 switches to term mode after the
// drawing and saves the earlier mode and operation.
TEST_F(ProcessDrawTest, SettingsKeepTheProcessSelectedOrSwitchToTerms) {
    struct Case {
        const char* what;
        LONG kouTempStyle, withYogo;
        bool selected;
        LONG mode;
    };
    const Case cases[] = {
        {"plain", 0, 0, false, Op::kModeKoutei},
        {"KouTempStyle", 1, 0, true, Op::kModeKoutei},
        {"WithYogo", 0, 1, false, Op::kModeYogo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().GetOperation().SetKouTempStyle(c.kouTempStyle);
        doc.GetState().GetOperation().SetWithYogo(c.withYogo);
        // Reset on each pass, because the WithYogo case leaves a different mode behind.
        SetState(Op::kModeKoutei, Op::kOpDraw);
        Click(Pt(3, 12));
        Send(CMouseEvent::kMoveNoButton, 0, Pt(7, 12));
        Click(Pt(7, 12));
        EXPECT_EQ(doc.GetState().GetSelCount() == 1, c.selected);
        EXPECT_EQ(Mode(), c.mode);
        if (c.withYogo != 0) {
            // The saved values are compared with the constants plus one, then restored so the next
            // case starts from them.
            EXPECT_EQ(doc.GetState().GetOperation().GetSavedMode(), Op::kModeKoutei + 1);
            EXPECT_EQ(doc.GetState().GetOperation().GetSavedOperation(), Op::kOpDraw + 1);
            doc.GetState().GetOperation().RestoreMode();
            doc.GetState().GetOperation().RestoreOperation();
        }
        // Clears the selected process of the KouTempStyle case so it does not count in the next
        // case's selection check.
        doc.GetState().UnselectAll(FALSE);
    }
}

// Picking a mode or operation while the end is being placed must cancel: sub-state 0, no capture,
// rubber line erased, nothing added and the other process unselected again.
TEST_F(ProcessDrawTest, AModeChosenMidDrawingDropsTheNewProcess) {
    struct Change {
        const char* what;
        LONG mode, operation;
    };
    const Change changes[] = {
        {"F6: terms", Op::kModeYogo, Op::kOpDraw},
        {"the edit operation", Op::kModeKoutei, Op::kOpEdit},
    };
    // The other process is the only object in every pass, so object count plus selection count
    // stays 1 whichever list holds it.
    CKoutei* other = AddProcess(9, 12, 4);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        SetState(Op::kModeKoutei, Op::kOpDraw);
        host.drawn.clear();
        // The start lands on the other process's end node, which the drawing selects.
        Click(Pt(12, 4));
        Send(CMouseEvent::kMoveNoButton, 0, Pt(14, 6));
        ASSERT_EQ(Sub(), 4);
        ASSERT_TRUE(View().IsMoveFeedbackDrawn());
        doc.GetState().GetOperation().SetMode(change.mode);
        doc.GetState().GetOperation().SetOperation(change.operation);
        EXPECT_EQ(Sub(), 0);
        EXPECT_FALSE(host.capture);
        EXPECT_FALSE(View().IsMoveFeedbackDrawn());
        EXPECT_EQ(UnevenInversions(), 0);
        EXPECT_EQ(doc.GetState().GetObjCount() + doc.GetState().GetSelCount(), 1)
            << "no process was added";
        EXPECT_FALSE(Selected(other));
        // A later click must not finish the cancelled drawing.
        Click(Pt(14, 6));
        EXPECT_EQ(doc.GetState().GetObjCount() + doc.GetState().GetSelCount(), 1);
    }
}

} // namespace
} // namespace tembra
