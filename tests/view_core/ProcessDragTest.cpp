// Dragging a selection of processes on the view of ProcessMouseFixture.h: moving by dates and
// rows in one undo step, copying with Ctrl, stretching from a free node, typing the target with
// Alt, cancelling with a right click, a closed view or a new mode, and scrolling past the pane
// edge.
#include "ProcessMouseFixture.h"

#include "document/ChartEvents.h"
#include "document/requests/PositionRequest.h"
#include "document/seams/DocumentSeams.h"
#include "model/ConfigOperation.h"
#include "model/Yogo.h"
#include "view/core/KouteiDragGesture.h"

#include <memory>
#include <vector>

namespace tembra {
namespace {

using test::April;
using test::Bytes;
using test::ProcessMouseTest;
using test::Pt;

// ---- Dragging -----------------------------------------------------------------------------------

class ProcessDragTest : public ProcessMouseTest {
protected:
    // A selected straight process and a second one linked at its end, of the holiday kinds.
    void Arrange(int kind) {
        a = Straight();
        b = AddProcess(6, 9, 2);
        SetHoliday(a, kind == 2 ? 1 : 0);
        SetHoliday(b, kind == 1 ? 0 : 1);
        SelectWhole(a);
        SelectWhole(b);
        numberA = a->GetSeqNumber();
        SetState(Op::kModeKoutei, Op::kOpEdit);
    }
    // A's copy in the selection (a drag replaces the selected processes by moved copies).
    const CKoutei* MovedA() {
        return static_cast<const CKoutei*>(doc.GetState().FindSelKouteiByNumber(numberA, 0));
    }
    CObSeqNumber numberA;
    CKoutei* a = nullptr;
    CKoutei* b = nullptr;
};

TEST_F(ProcessDragTest, PressDragReleaseMovesByDatesAndRowsInOneUndoStep) {
    for (const int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        doc.GetState().UnselectAll(FALSE);
        while (doc.GetState().GetObjCount() > 0) {
            delete doc.GetState().GetObjList().RemoveHead();
        }
        doc.GetState().GetUndoHistory().Forget();
        Arrange(kind);
        const Bytes before = Save();
        Drag(Pt(4, 2, 50), Pt(6, 3, 60));
        EXPECT_EQ(Sub(), 0);
        EXPECT_EQ(Operation(), Op::kOpEdit) << "the edit operation is back";
        EXPECT_FALSE(host.capture);
        EXPECT_FALSE(View().IsMoveFeedbackDrawn());
        EXPECT_EQ(UnevenInversions(), 0);
        ASSERT_EQ(doc.GetState().GetSelCount(), 2);
        const CKoutei* movedA = MovedA();
        ASSERT_NE(movedA, nullptr);
        // Taken on its line, two days and a row on: it moves two days and a row, wherever on
        // it the pointer took it.
        EXPECT_EQ(movedA->GetStartTime(), April(5));
        EXPECT_EQ(movedA->GetStartRow(), 3);
        ASSERT_TRUE(doc.GetState().GetUndoHistory().CanUndo());
        doc.GetState().GetUndoHistory().Undo();
        EXPECT_EQ(Save(), before) << "one undo takes the drag back";
        a = b = nullptr;
    }
}

TEST_F(ProcessDragTest, ARightClickWhileDraggingLeavesTheDocumentAsItWas) {
    for (const int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        doc.GetState().UnselectAll(FALSE);
        while (doc.GetState().GetObjCount() > 0) {
            delete doc.GetState().GetObjList().RemoveHead();
        }
        Arrange(kind);
        InStep([&] { return doc.GetState().GetUndoHistory().AddNew(AddProcess(20, 22, 20)); });
        const Bytes before = Save();
        Send(CMouseEvent::kLeftPress, MK_LBUTTON, Pt(4, 2, 50));
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(7, 4, 50));
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(8, 5, 50));
        EXPECT_EQ(Sub(), 2);
        Send(CMouseEvent::kRightRelease, 0, Pt(8, 5, 50));
        EXPECT_EQ(Sub(), 0);
        EXPECT_FALSE(host.capture);
        EXPECT_FALSE(View().IsMoveFeedbackDrawn());
        EXPECT_EQ(Operation(), Op::kOpEdit);
        EXPECT_EQ(UnevenInversions(), 0);
        EXPECT_EQ(Save(), before);
        EXPECT_EQ(doc.GetState().GetUndoHistory().CanUndo() != FALSE, kind == 2)
            << "a preview that changed the document empties the history";
    }
}

TEST_F(ProcessDragTest, CtrlCopiesWithNewNumbers) {
    Arrange(1);
    Drag(Pt(4, 2, 50), Pt(3, 6, 40), MK_CONTROL);
    EXPECT_EQ(doc.GetState().GetSelCount(), 2);
    EXPECT_EQ(doc.GetState().GetObjCount(), 2) << "the originals stay, unselected";
    const CKoutei* original = doc.GetState().FindKouteiByNumber(numberA, 0);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->GetStartRow(), 2);
    EXPECT_EQ(original->GetStartTime(), April(3));
    EXPECT_EQ(original->IsLinesSelected(), 0);
    for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
        const auto* copy = static_cast<const CKoutei*>(doc.GetState().GetNextSel(pos));
        EXPECT_EQ(copy->GetStartRow(), 6);
        EXPECT_FALSE(copy->GetSeqNumber() == numberA);
    }
}

TEST_F(ProcessDragTest, PressReleaseMoveAndClick) {
    Arrange(2);
    SetState(Op::kModeKoutei, Op::kOpMove);
    Send(CMouseEvent::kLeftPress, MK_LBUTTON, Pt(4, 2, 50));
    Send(CMouseEvent::kLeftRelease, 0, Pt(4, 2, 50));
    EXPECT_EQ(Sub(), 2);
    Send(CMouseEvent::kMoveNoButton, 0, Pt(5, 2, 50));
    EXPECT_TRUE(View().IsMoveFeedbackDrawn());
    Send(CMouseEvent::kLeftPress, MK_LBUTTON, Pt(5, 2, 50));
    EXPECT_EQ(Sub(), 3);
    Send(CMouseEvent::kLeftRelease, 0, Pt(5, 2, 50));
    EXPECT_EQ(Sub(), 0);
    const CKoutei* moved = MovedA();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetStartTime(), April(4)) << "a day on, as the pointer";
}

TEST_F(ProcessDragTest, AReleaseWhereTheDragBeganBeepsAndDragsOn) {
    Arrange(1);
    Send(CMouseEvent::kLeftPress, MK_LBUTTON, Pt(4, 2, 50));
    Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(4, 2, 60) + CPoint(0, 3));
    EXPECT_EQ(Sub(), 2);
    // The span starts at the start node; nothing has moved it yet.
    Send(CMouseEvent::kLeftRelease, 0, Pt(4, 2, 60));
    EXPECT_EQ(ui.Beeps().size(), 1u);
    EXPECT_EQ(Sub(), 2);
    EXPECT_NE(View().GetKouteiDrag(), nullptr) << "the drag waits for a click at its target";
    EXPECT_FALSE(host.capture) << "and holds no mouse while it waits";
    Send(CMouseEvent::kRightRelease, 0, Pt(4, 2, 60));
}

TEST_F(ProcessDragTest, ALoneGateLineMovesItsBend) {
    CKoutei* gate = Gate();
    gate->SelectLines();
    doc.GetState().SelectAt(doc.GetState().FindObj(gate));
    SetState(Op::kModeKoutei, Op::kOpMove);
    // On the bend leg: the line at row 7 between the 10th and the 14th.
    const CPoint onBend = Pt(10, 7);
    Send(CMouseEvent::kLeftPress, MK_LBUTTON, onBend);
    Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, onBend + CPoint(0, -100));
    EXPECT_EQ(Operation(), Op::kOpMoveBend);
    Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, onBend + CPoint(0, -100));
    Send(CMouseEvent::kLeftRelease, 0, onBend + CPoint(0, -100));
    EXPECT_EQ(Operation(), Op::kOpMove);
    EXPECT_EQ(UnevenInversions(), 0);
    const auto* moved = static_cast<const CKoutei*>(doc.GetState().GetFirstSel());
    EXPECT_EQ(moved->GetBendRow(), 9);
    EXPECT_EQ(moved->GetStartRow(), 5);
    EXPECT_EQ(moved->GetEndRow(), 9);
    EXPECT_EQ(moved->GetStartTime(), April(10));
}

TEST_F(ProcessDragTest, AFreeNodeTurnsTheDragIntoAStretch) {
    struct Case {
        UINT ctrl;
        LONG during;
    };
    for (const Case& c : {Case{0, Op::kOpMoveFree}, Case{MK_CONTROL, Op::kOpCopyFree}}) {
        doc.GetState().UnselectAll(FALSE);
        while (doc.GetState().GetObjCount() > 0) {
            delete doc.GetState().GetObjList().RemoveHead();
        }
        CKoutei* s = Straight();
        s->SelectLines();
        s->SelectEndLand();
        doc.GetState().SelectAt(doc.GetState().FindObj(s));
        SetState(Op::kModeKoutei, c.ctrl != 0 ? Op::kOpCopy : Op::kOpMove);
        Send(CMouseEvent::kLeftPress, MK_LBUTTON | c.ctrl, Pt(6, 2));
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON | c.ctrl, Pt(8, 2));
        EXPECT_EQ(Operation(), c.during);
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON | c.ctrl, Pt(8, 2));
        Send(CMouseEvent::kLeftRelease, c.ctrl, Pt(8, 2));
        const auto* moved = static_cast<const CKoutei*>(doc.GetState().GetFirstSel());
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->GetStartTime(), April(3)) << "the free start stays";
        EXPECT_EQ(moved->GetEndTime(), April(8));
    }
}

TEST_F(ProcessDragTest, AltClickTypesTheTarget) {
    Arrange(2);
    int answer = IDCANCEL;
    ui.OnDialog("Position", [&](DialogRequest& request) {
        auto& position = static_cast<PositionRequest&>(request);
        EXPECT_EQ(position.templateId, PositionRequest::kTargetCalendar);
        EXPECT_EQ(position.state, &doc.GetState());
        position.span.SetEndDate(April(20));
        position.span.SetEndRow(10);
        return answer;
    });
    SetState(Op::kModeKoutei, Op::kOpMove);
    Send(CMouseEvent::kLeftPress, MK_LBUTTON, Pt(3, 2));
    Send(CMouseEvent::kLeftRelease, 0, Pt(3, 2));
    Send(CMouseEvent::kMoveNoButton, 0, Pt(5, 2));
    ASSERT_TRUE(View().IsMoveFeedbackDrawn());
    Send(CMouseEvent::kLeftPress, MK_LBUTTON | MK_ALT, Pt(5, 2));
    EXPECT_EQ(Sub(), 2) << "Cancel: the drag goes on";
    EXPECT_TRUE(host.capture);
    EXPECT_FALSE(View().IsMoveFeedbackDrawn()) << "erased until the next move";
    Send(CMouseEvent::kLeftRelease, MK_ALT, Pt(5, 2));
    EXPECT_EQ(Sub(), 2) << "the release of the cancelled click ends nothing";
    answer = IDOK;
    Send(CMouseEvent::kMoveNoButton, 0, Pt(6, 2));
    Send(CMouseEvent::kLeftPress, MK_LBUTTON | MK_ALT, Pt(6, 2));
    EXPECT_EQ(Sub(), 0) << "the posted release committed";
    const CKoutei* moved = MovedA();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetStartTime(), April(20));
    EXPECT_EQ(moved->GetStartRow(), 10);
}

TEST_F(ProcessDragTest, ASelectedEventAndShapeSurviveACancelAndACommit) {
    Arrange(1);
    CZukeiBox* shape = AddShape(true);
    std::unique_ptr<CEvent> made = doc.GetEvents().CreateEvent();
    made->SetText("event");
    made->SetStartDate(April(20));
    made->SetStartRow(12);
    CEvent* event = made.get();
    const POSITION at = doc.GetState().AddObj(made.release(), FALSE);
    event->Select();
    doc.GetState().SelectAt(at);
    const Bytes before = Save();
    Send(CMouseEvent::kLeftPress, MK_LBUTTON, Pt(4, 2, 50));
    Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(6, 2, 50));
    Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(7, 3, 50));
    Send(CMouseEvent::kRightRelease, 0, Pt(7, 3, 50));
    EXPECT_EQ(Save(), before);
    EXPECT_NE(doc.GetState().FindSel(shape), nullptr);
    EXPECT_NE(doc.GetState().FindSel(event), nullptr);
    Drag(Pt(4, 2, 50), Pt(6, 2, 50));
    EXPECT_EQ(Sub(), 0);
    EXPECT_NE(doc.GetState().FindSel(shape), nullptr);
    EXPECT_NE(doc.GetState().FindSel(event), nullptr);
    EXPECT_NE(doc.GetState().GetZukeiList().Find(shape), nullptr);
    EXPECT_EQ(event->GetStartDate(), April(20));
    EXPECT_EQ(doc.GetState().GetSelCount(), 4);
}

TEST_F(ProcessDragTest, AProcessClickedByItsLineIsDraggedWhole) {
    a = Straight();
    numberA = a->GetSeqNumber();
    SetState(Op::kModeKoutei, Op::kOpEdit);
    Click(Pt(4, 2, 50));
    ASSERT_TRUE(Selected(a));
    Drag(Pt(4, 2, 50), Pt(6, 2, 60));
    EXPECT_EQ(Sub(), 0);
    EXPECT_EQ(Operation(), Op::kOpEdit);
    const CKoutei* moved = MovedA();
    ASSERT_NE(moved, nullptr);
    // Taken whole, it moves by the pointer's two days.
    EXPECT_EQ(moved->GetStartTime(), April(5));
    EXPECT_EQ(moved->GetEndTime(), April(8));
}

TEST_F(ProcessDragTest, AViewClosedWhileDraggingPutsThePreviewBack) {
    Arrange(1);
    const Bytes before = Save();
    Send(CMouseEvent::kLeftPress, MK_LBUTTON, Pt(4, 2, 50));
    Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(6, 3, 50));
    Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(7, 4, 50));
    ASSERT_EQ(Sub(), 2);
    ASSERT_EQ(View().GetRefKind(), HolidayUse::CalendarDays);
    views.clear();
    EXPECT_EQ(Save(), before);
}

// In a 2 x 2 splitter a drag held past the right edge of its pane scrolls the pane by the
// overshoot at every move (the window's auto-scroll timer repeats the last move while the pointer
// stays outside), the pane below follows sideways and the one beside stays; the target date
// follows the scrolled chart.
TEST_F(ProcessDragTest, APointerHeldPastThePaneEdgeScrollsTheSplitPanes) {
    host.client = CSize(1200, 800);
    host.rows = host.columns = 2;
    View().OnSize();
    test::FakeViewHost beside;
    test::FakeViewHost below;
    beside.client = below.client = host.client;
    beside.rows = beside.columns = below.rows = below.columns = 2;
    beside.column = 1;
    below.row = 1;
    CTembraView& besideView = MakeView(beside);
    CTembraView& belowView = MakeView(below);
    host.others = {{&besideView, 0, 1}, {&belowView, 1, 0}};
    Arrange(3);
    const CPoint besideBefore = besideView.GetScrollPosition();
    const CPoint belowBefore = belowView.GetScrollPosition();
    const auto device = [&](CPoint logical) {
        std::unique_ptr<CDC> dc = host.GetClientDC();
        View().OnPrepareDC(dc.get());
        dc->LPtoDP(&logical);
        return logical;
    };
    View().ObjectActionAt(CMouseEvent::kLeftPress, MK_LBUTTON, device(Pt(4, 2, 50)));
    View().ObjectActionAt(CMouseEvent::kMoveNoButton, MK_LBUTTON, device(Pt(5, 2, 50)));
    DeliverPosted();
    ASSERT_EQ(Sub(), 2);
    ASSERT_TRUE(host.autoScroll);
    host.cursorOver = false;
    const CPoint outside(host.client.cx + 150, device(Pt(5, 2, 50)).y);
    for (int tick = 1; tick <= 2; ++tick) {
        SCOPED_TRACE(tick);
        View().ObjectActionAt(CMouseEvent::kMoveNoButton, MK_LBUTTON, outside);
        EXPECT_EQ(View().GetScrollPosition().x, 150 * tick);
        EXPECT_EQ(belowView.GetScrollPosition().x, 150 * tick) << "the pane below follows";
        EXPECT_EQ(belowView.GetScrollPosition().y, belowBefore.y);
        EXPECT_EQ(besideView.GetScrollPosition(), besideBefore) << "the pane beside stays";
    }
    host.cursorOver = true;
    View().ObjectActionAt(CMouseEvent::kLeftRelease, 0, outside - CPoint(1, 0));
    DeliverPosted();
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.autoScroll);
    EXPECT_EQ(UnevenInversions(), 0) << "what was inverted before a scroll was inverted again";
    const CKoutei* movedA = MovedA();
    ASSERT_NE(movedA, nullptr);
    // The target lies beyond what the pane showed before it scrolled.
    EXPECT_GT(movedA->GetStartTime(), View().GetLayout().XToDate(host.client.cx));
}

// A mode or operation chosen while a drag is under way (a function key, a menu) ends the drag as
// a right click does, but leaves the newly chosen mode and operation in force. The feedback is
// erased as it was drawn, also where the new mode draws the processes otherwise (the term mode
// shows their terms).
TEST_F(ProcessDragTest, AModeChosenMidDragEndsIt) {
    struct Change {
        const char* what;
        LONG mode, operation;
    };
    const Change changes[] = {
        {"F6: terms", Op::kModeYogo, Op::kOpEdit},
        {"the draw operation", Op::kModeKoutei, Op::kOpDraw},
        {"copy instead of move", Op::kModeKoutei, Op::kOpCopy},
    };
    const auto addTerm = [](CKoutei* process) {
        auto term = std::make_unique<CYogo>();
        term->SetText("kiso");
        term->GetAttr().m_fontHeigh = 1;
        term->GetAttr().m_fontWidth = 1;
        process->AddYogo(term, TRUE);
    };
    for (const bool terms : {false, true}) {
        for (const int kind : {1, 2, 3}) {
            for (const Change& change : changes) {
                SCOPED_TRACE(std::string(change.what) + ", kind " + std::to_string(kind) +
                             (terms ? ", with terms" : ""));
                doc.GetState().UnselectAll(FALSE);
                while (doc.GetState().GetObjCount() > 0) {
                    delete doc.GetState().GetObjList().RemoveHead();
                }
                doc.GetState().GetOperation().SetMode(Op::kModeKoutei);
                Arrange(kind);
                if (terms) {
                    addTerm(a);
                    addTerm(b);
                }
                const Bytes before = Save();
                host.drawn.clear();
                Send(CMouseEvent::kLeftPress, MK_LBUTTON, Pt(4, 2, 50));
                Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(7, 4, 50));
                Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(8, 5, 50));
                ASSERT_EQ(Sub(), 2);
                ASSERT_TRUE(View().IsMoveFeedbackDrawn());
                ASSERT_GT(UnevenInversions(), 0) << "the feedback is on the window";
                doc.GetState().GetOperation().SetMode(change.mode);
                doc.GetState().GetOperation().SetOperation(change.operation);
                EXPECT_EQ(Sub(), 0);
                EXPECT_FALSE(host.capture);
                EXPECT_FALSE(host.autoScroll);
                EXPECT_FALSE(View().IsMoveFeedbackDrawn());
                EXPECT_EQ(UnevenInversions(), 0);
                EXPECT_EQ(Mode(), change.mode);
                EXPECT_EQ(Operation(), change.operation) << "the chosen operation stays";
                EXPECT_EQ(Save(), before) << "a previewed move is put back";
                // The release that follows belongs to nothing.
                Send(CMouseEvent::kLeftRelease, 0, Pt(8, 5, 50));
                EXPECT_EQ(Save(), before);
                EXPECT_EQ(Sub(), 0);
                a = b = nullptr;
            }
        }
    }
}

// ---- A drop that meets a relation line ------------------------------------------------------

// B on row 2 right after A, the relation line R from A's end to B's start; Z further on. A drop
// of B two days earlier, onto A, cannot be mended (lengthening R back pushes B, which starts
// where A starts, and A's end is R's start): the feedback shows it refused, the release says so
// once and changes nothing, and records nothing, so that 元に戻す then takes back the drag of Z
// before it, and never brings the refused drop back.
TEST_F(ProcessMouseTest, ARefusedDropLeavesTheEditBeforeItToUndo) {
    CKoutei* a = AddProcess(5, 6, 2);
    CKoutei* b = AddProcess(7, 9, 2);
    CKoutei* z = AddProcess(15, 17, 5);
    for (CKoutei* process : {a, b, z}) {
        SetHoliday(process, 0);
    }
    CKoutei* r = AddProcess(6, 7, 2);
    r->SetRelationLine(1);
    r->SetLineShape(kLineShapeRelation);
    r->SetStartLandNo(a->GetSeqNumber().GetHigh(), a->GetSeqNumber().GetLow());
    r->SetEndLandNo(b->GetSeqNumber().GetHigh(), b->GetSeqNumber().GetLow());
    r->ResolveRelation(doc.GetSeams().Koutei(), a, b);
    const CObSeqNumber numberB = b->GetSeqNumber();
    const CObSeqNumber numberZ = z->GetSeqNumber();
    const auto find = [this](const CObSeqNumber& number) {
        const CKoutei* found = doc.GetState().FindKouteiByNumber(number, 0);
        return found != nullptr ? found : doc.GetState().FindSelKouteiByNumber(number, 0);
    };
    SetState(Op::kModeKoutei, Op::kOpEdit);

    SelectWhole(z);
    Drag(Pt(16, 5, 50), Pt(18, 5, 50));
    ASSERT_EQ(find(numberZ)->GetStartTime(), April(17));
    ASSERT_EQ(Sub(), 0);

    SelectWhole(b);
    host.drawn.clear();
    Send(CMouseEvent::kLeftPress, MK_LBUTTON, Pt(8, 2, 50));
    Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(7, 2, 50));
    Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, Pt(6, 2, 50));
    ASSERT_EQ(Sub(), static_cast<WORD>(CKouteiDragGesture::Step::Dragging));
    EXPECT_TRUE(View().GetKouteiDrag()->GetPreview().IsRefused()) << "shown refused";
    const Bytes held = Save();
    Send(CMouseEvent::kLeftRelease, 0, Pt(6, 2, 50));
    EXPECT_EQ(Sub(), 0);
    EXPECT_EQ(UnevenInversions(), 0) << "the feedback, its cross included, is gone";
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui.MessageBoxes()[0].stringId, 5039u);
    EXPECT_EQ(Save(), held) << "the refused drop changes nothing";
    EXPECT_EQ(find(numberB)->GetStartTime(), April(7));

    View().OnEditUndo();
    EXPECT_EQ(find(numberZ)->GetStartTime(), April(15)) << "the drag of Z is taken back";
    EXPECT_EQ(find(numberB)->GetStartTime(), April(7)) << "B stays where it was";
    View().OnEditUndo();
    EXPECT_EQ(find(numberZ)->GetStartTime(), April(17)) << "and done again";
    EXPECT_EQ(find(numberB)->GetStartTime(), April(7));
    EXPECT_EQ(ui.MessageBoxes().size(), 1u);
}

} // namespace
} // namespace tembra
