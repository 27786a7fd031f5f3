// The gesture the edit functions share, driven through the dispatcher by an edit function of the
// test's own that places a box: the capture and its scrolling, the pick, the feedback that is
// never inverted over a pending repaint, the steps back and the cancel with the right button,
// the commit with an emptied undo history, the hand-over from the edit operation to a move, a
// sub-state left over, and the mode changed under a running gesture.
#include "ViewMouseFixture.h"

#include "view/core/EditGesture.h"

#include <memory>

namespace tembra {
namespace {

using test::April;

// Places a box from the press to the release; in the edit operation a drag over a selected
// shape hands over to a move. Feedback drawings, objects made and dropped are counted.
class BoxGesture : public CEditGesture {
public:
    // lastPlacing is handed to CEditGesture. With 2, the release that picks leads to the one
    // placing sub-state 2. With 3, a further press steps 2 to 3, as the right-button cases show.
    // pickFinds decides whether Pick finds anything.
    BoxGesture(CTembraView& view, WORD lastPlacing, bool pickFinds)
        : CEditGesture(view, lastPlacing), m_pickFinds(pickFinds) {}

    // Each call of DrawFeedback is one inversion, so an even count means nothing is left on the
    // screen; the tests check feedback % 2 for that.
    int feedback = 0; // inversions so far (odd: drawn)
    // Counts the picks that found something and entered placing.
    int made = 0;
    // Counts calls of Discard, which happen on each cancel, a mode change and the view closing.
    int dropped = 0;
    int committed = 0;
    // Set when Commit runs. The first test adds an undo step beforehand and still expects true, so
    // the history is emptied before Commit is reached.
    bool undoEmptyAtCommit = false;
    // When set, a pick over an existing selection hands the gesture over instead of placing a box.
    bool handOverOnDrag = false;
    // The operation handed over to without Ctrl; with Ctrl the handover goes to the copy
    // operation.
    LONG handOverTo = COperationState::kOpMove;

protected:
    // The draw operation picks on the left release, not on a drag. The edit operation picks on the
    // first drag. Returning 0 ends the gesture and releases the capture. Returning kFirstPlacing
    // enters the placing sub-state.
    WORD Pick(CDC* dc) override {
        if (handOverOnDrag && Doc().GetSelCount() > 0) {
            // After this the hand-over test sees sub-state 1, the capture kept, and one move
            // posted at the start point with only MK_LBUTTON, even when Ctrl is held.
            HandOver(dc, Mouse().IsCtrl() ? COperationState::kOpCopy : handOverTo, 1);
            // This gesture ends here. The posted move starts the gesture of the operation handed
            // over to.
            return 0;
        }
        // Without a find the gesture ends as at a right release; no box is made.
        if (!m_pickFinds) {
            return 0;
        }
        ++made;
        return kFirstPlacing;
    }
    void DrawFeedback(CDC*) override { ++feedback; }
    void Commit(CDC*) override {
        ++committed;
        // CanUndo returns FALSE when there is nothing to undo, so true here means an emptied
        // history.
        undoEmptyAtCommit = Doc().GetUndoHistory().CanUndo() == FALSE;
    }
    void Discard() override { ++dropped; }
    // With this true, a press on the start point beeps and leaves the sub-state as it was.
    bool BeepsAtStart() const override { return true; }

private:
    bool m_pickFinds;
};

class EditGestureTest : public test::ViewMouseFixture {
protected:
    // The gesture in the slot of the edit function of the mode and operation.
    BoxGesture& Install(Slot slot, WORD lastPlacing = 2, bool pickFinds = true) {
        // Each gesture is kept in its own unique_ptr. A later push_back moves only the pointer, so
        // the raw pointer captured by the lambda stays valid for the whole test.
        gestures.push_back(std::make_unique<BoxGesture>(View(), lastPlacing, pickFinds));
        BoxGesture* gesture = gestures.back().get();
        // The dispatcher calls the slot's function for every mouse message, and the function
        // forwards to Run.
        View().SetEditFunction(slot, [gesture](CDC* dc) { return gesture->Run(dc); });
        return *gesture;
    }
    // The sub-state of the operation is the gesture's step: 0 idle, 1 pressed, and 2 or more
    // placing.
    WORD Sub() { return doc.GetOperation().GetState(); }

    std::vector<std::unique_ptr<BoxGesture>> gestures;
};

// Logical points with negative y. kA is the start point; kB is a second point inside the chart.
const CPoint kA(1000, -500);
const CPoint kB(1300, -700);

TEST_F(EditGestureTest, PressDragReleasePlacesWithTheUndoHistoryEmptied) {
    BoxGesture& box = Install(Slot::ZukeiDraw);
    SetState(Op::kModeZukei, Op::kOpDraw);
    // An undo step exists before the gesture, so undoEmptyAtCommit can only be true if the gesture
    // empties the history.
    InStep([&] { return doc.GetUndoHistory().AddNew(AddProcess(2, 3, 1)); });

    EXPECT_TRUE(At(CMouseEvent::kLeftPress, MK_LBUTTON, kA));
    EXPECT_EQ(Sub(), 1);
    EXPECT_TRUE(host.capture);
    EXPECT_TRUE(host.autoScroll);
    EXPECT_EQ(View().GetMouseEvent().GetStartPoint(), kA);
    // The draw operation picks on the release, not on a drag.
    At(CMouseEvent::kMoveNoButton, MK_LBUTTON, kB);
    EXPECT_EQ(Sub(), 1);
    EXPECT_TRUE(At(CMouseEvent::kLeftRelease, 0, kA));
    EXPECT_EQ(Sub(), 2);
    EXPECT_TRUE(box.IsFeedbackDrawn());
    // The box was drawn at the release (1), then is erased (2) and drawn at kB (3).
    At(CMouseEvent::kMoveNoButton, 0, kB);
    EXPECT_EQ(box.feedback, 3) << "drawn, erased, drawn again";
    EXPECT_EQ(View().GetMouseEvent().GetLastPoint(), kB);
    // A press at the start beeps and stays.
    At(CMouseEvent::kMoveNoButton, 0, kA);
    EXPECT_TRUE(At(CMouseEvent::kLeftPress, MK_LBUTTON, kA));
    EXPECT_EQ(ui.Beeps().size(), 1u);
    EXPECT_EQ(Sub(), 2);
    // A press away from the start in the last placing state (2 here) commits.
    EXPECT_TRUE(At(CMouseEvent::kLeftPress, MK_LBUTTON, kB));
    EXPECT_EQ(box.committed, 1);
    EXPECT_TRUE(box.undoEmptyAtCommit);
    EXPECT_FALSE(box.IsFeedbackDrawn());
    EXPECT_EQ(box.feedback % 2, 0) << "no feedback left on the screen";
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);
    EXPECT_FALSE(host.autoScroll);
    EXPECT_EQ(View().GetActiveGesture(), nullptr);
}

TEST_F(EditGestureTest, APressOutsideTheChartStartsNothing) {
    Install(Slot::ZukeiDraw);
    SetState(Op::kModeZukei, Op::kOpDraw);
    // x 300 lies in the item area left of the chart, so At reports the message as not handled.
    EXPECT_FALSE(At(CMouseEvent::kLeftPress, MK_LBUTTON, CPoint(300, -700))) << "item area";
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);
}

TEST_F(EditGestureTest, TheRightButtonStepsBackOrCancels) {
    struct Case {
        const char* what;
        WORD lastPlacing;
        WORD from; // the placing sub-state reached
        WORD after;
        bool cancelled;
    };
    // Case 1: lastPlacing 2 and a right release in state 2 cancels. Case 2: lastPlacing 3, in
    // state 3 it steps back to 2 and keeps the capture. Case 3: in state 2 it cancels.
    const Case cases[] = {
        {"first placing state: cancel", 2, 2, 0, true},
        {"last of two: one back", 3, 3, 2, false},
        {"first of two: cancel", 3, 2, 0, true},
    };
    for (const Case& c : cases) {
        BoxGesture& box = Install(Slot::ZukeiDraw, c.lastPlacing);
        SetState(Op::kModeZukei, Op::kOpDraw);
        // Entered from the edit operation for a while: the edit operation comes back.
        doc.GetOperation().SetSavedOperation(Op::kOpEdit);
        At(CMouseEvent::kLeftPress, MK_LBUTTON, kA);
        At(CMouseEvent::kLeftRelease, 0, kA);
        // Only the second placing state needs the extra press.
        if (c.from == 3) {
            At(CMouseEvent::kLeftPress, MK_LBUTTON, kB);
        }
        ASSERT_EQ(Sub(), c.from) << c.what;
        At(CMouseEvent::kRightRelease, 0, kB);
        EXPECT_EQ(Sub(), c.after) << c.what;
        EXPECT_EQ(box.dropped, c.cancelled ? 1 : 0) << c.what << ": the half-made box";
        EXPECT_EQ(box.committed, 0) << c.what;
        EXPECT_EQ(host.capture, !c.cancelled) << c.what;
        if (c.cancelled) {
            EXPECT_EQ(Operation(), Op::kOpEdit) << c.what << ": the saved operation";
            EXPECT_EQ(box.feedback % 2, 0) << c.what << ": erased";
        } else {
            EXPECT_TRUE(box.IsFeedbackDrawn()) << c.what;
            // From state 2 the next right release cancels; the gesture must end at sub-state 0.
            At(CMouseEvent::kRightRelease, 0, kB);
            At(CMouseEvent::kRightRelease, 0, kB);
            EXPECT_EQ(Sub(), 0) << c.what;
        }
    }
}

TEST_F(EditGestureTest, NothingPickedOrARightReleaseAfterThePressEnds) {
    // A left release that picks nothing, and a right release straight after the press, each end
    // the gesture.
    for (const MouseCode end : {CMouseEvent::kLeftRelease, CMouseEvent::kRightRelease}) {
        Install(Slot::ZukeiDraw, 2, false);
        SetState(Op::kModeZukei, Op::kOpDraw);
        At(CMouseEvent::kLeftPress, MK_LBUTTON, kA);
        At(end, 0, kA);
        EXPECT_EQ(Sub(), 0) << static_cast<int>(end);
        EXPECT_FALSE(host.capture) << static_cast<int>(end);
    }
}

TEST_F(EditGestureTest, NoFeedbackOverAPendingRepaint) {
    BoxGesture& box = Install(Slot::ZukeiDraw);
    SetState(Op::kModeZukei, Op::kOpDraw);
    At(CMouseEvent::kLeftPress, MK_LBUTTON, kA);
    At(CMouseEvent::kLeftRelease, 0, kA);
    const int before = box.feedback;
    // Any pending invalid rectangle blocks inversion, because inverting over an area not yet
    // repainted would leave stray marks.
    host.pending = CRect(0, 0, 10, 10);
    EXPECT_FALSE(At(CMouseEvent::kMoveNoButton, 0, kB));
    EXPECT_EQ(box.feedback, before);
    EXPECT_FALSE(At(CMouseEvent::kLeftPress, MK_LBUTTON, kB)) << "nor a step";
    EXPECT_EQ(Sub(), 2);
    host.pending.reset();
    // After the repaint the move both erases and redraws, which adds 2 to the count.
    EXPECT_TRUE(At(CMouseEvent::kMoveNoButton, 0, kB));
    EXPECT_EQ(box.feedback, before + 2);
}

TEST_F(EditGestureTest, OnlyTheCapturingViewFinishes) {
    BoxGesture& box = Install(Slot::ZukeiDraw);
    SetState(Op::kModeZukei, Op::kOpDraw);
    At(CMouseEvent::kLeftPress, MK_LBUTTON, kA);
    At(CMouseEvent::kLeftRelease, 0, kA);
    // The gesture finishes only while this view holds the capture; here it stays in state 2.
    host.capture = false; // taken by another window
    EXPECT_FALSE(At(CMouseEvent::kLeftPress, MK_LBUTTON, kB));
    EXPECT_EQ(box.committed, 0);
    EXPECT_EQ(Sub(), 2);
}

TEST_F(EditGestureTest, ADragOfASelectionHandsOverAndEndsBackInEdit) {
    struct Case {
        const char* what;
        UINT keys;
        LONG during;
    };
    const Case cases[] = {
        {"a drag moves", 0, Op::kOpMove},
        {"with Ctrl it copies", MK_CONTROL, Op::kOpCopy},
    };
    for (const Case& c : cases) {
        doc.GetSelList().RemoveAll();
        // One selected shape makes GetSelCount positive, so the edit gesture's Pick hands over.
        AddShape(true);
        BoxGesture& edit = Install(Slot::ZukeiEdit);
        edit.handOverOnDrag = true;
        BoxGesture& place = Install(Slot::ZukeiCopyMove);
        SetState(Op::kModeZukei, Op::kOpEdit);
        At(CMouseEvent::kLeftPress, MK_LBUTTON | c.keys, kA);
        // A small drag of (10, -5) from kA is enough to reach Pick in the edit operation.
        At(CMouseEvent::kMoveNoButton, MK_LBUTTON | c.keys, CPoint(1010, -505));
        EXPECT_EQ(Operation(), c.during) << c.what;
        EXPECT_EQ(Sub(), 1) << c.what;
        EXPECT_TRUE(host.capture) << c.what << ": kept for the new operation";
        ASSERT_EQ(host.posted.size(), 1u) << c.what;
        EXPECT_EQ(host.posted[0].action, CMouseEvent::kMoveNoButton) << c.what;
        EXPECT_EQ(host.posted[0].keyFlags, UINT{MK_LBUTTON}) << c.what;
        EXPECT_EQ(host.posted[0].point, Device(kA)) << c.what << ": at the start";
        // The posted move runs the copy/move slot's gesture. It enters placing (sub-state 2) and
        // becomes the active gesture.
        DeliverPosted();
        EXPECT_EQ(Sub(), 2) << c.what << ": the move took the gesture over";
        EXPECT_EQ(View().GetActiveGesture(), &place) << c.what;
        At(CMouseEvent::kMoveNoButton, MK_LBUTTON, kB);
        // The release commits the placing. The operation then goes back to edit, not to move or
        // copy.
        At(CMouseEvent::kLeftRelease, 0, kB);
        EXPECT_EQ(place.committed, 1) << c.what;
        EXPECT_EQ(Operation(), Op::kOpEdit) << c.what;
        EXPECT_EQ(Sub(), 0) << c.what;
        EXPECT_FALSE(host.capture) << c.what;
    }
}

TEST_F(EditGestureTest, ASubStateLeftOverIsResetWithTheSavedOperation) {
    Install(Slot::ZukeiDraw);
    // Sub-state 2 is set without any gesture running. The next message resets it to 0, restores
    // the saved operation and reports nothing handled.
    SetState(Op::kModeZukei, Op::kOpDraw, 2);
    doc.GetOperation().SetSavedOperation(Op::kOpEdit);
    EXPECT_FALSE(At(CMouseEvent::kMoveNoButton, 0, kB));
    EXPECT_EQ(Sub(), 0);
    EXPECT_EQ(Operation(), Op::kOpEdit);
    EXPECT_FALSE(host.capture);
}

TEST_F(EditGestureTest, AModeOrOperationChangedMidGestureEndsItAsACancel) {
    struct Case {
        const char* what;
        std::function<void(CTembraDoc&)> change;
    };
    // Each change is made outside the mouse path and must still end the gesture: Discard, erased
    // feedback, capture and auto-scroll released, no active gesture.
    const Case cases[] = {
        {"F6: the term mode", [](CTembraDoc& d) { d.GetOperation().SetMode(Op::kModeYogo); }},
        {"the edit operation", [](CTembraDoc& d) { d.GetOperation().SetOperation(Op::kOpEdit); }},
        {"a switch that keeps the sub-state",
         [](CTembraDoc& d) { d.GetOperation().ChangeOperation(Op::kOpMove); }},
    };
    for (const Case& c : cases) {
        BoxGesture& box = Install(Slot::ZukeiDraw);
        SetState(Op::kModeZukei, Op::kOpDraw);
        At(CMouseEvent::kLeftPress, MK_LBUTTON, kA);
        At(CMouseEvent::kLeftRelease, 0, kA);
        ASSERT_TRUE(host.capture) << c.what;
        c.change(doc);
        EXPECT_FALSE(host.capture) << c.what;
        EXPECT_FALSE(host.autoScroll) << c.what;
        EXPECT_EQ(box.dropped, 1) << c.what;
        EXPECT_EQ(box.feedback % 2, 0) << c.what << ": erased";
        EXPECT_EQ(Sub(), 0) << c.what;
        EXPECT_EQ(View().GetActiveGesture(), nullptr) << c.what;
    }
}

TEST_F(EditGestureTest, AViewClosingMidGestureLeavesNothingHeld) {
    BoxGesture& box = Install(Slot::ZukeiDraw);
    SetState(Op::kModeZukei, Op::kOpDraw);
    At(CMouseEvent::kLeftPress, MK_LBUTTON, kA);
    At(CMouseEvent::kLeftRelease, 0, kA);
    // Destroying the view must release the capture and drop the half-made box.
    views.clear();
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(box.dropped, 1);
    EXPECT_EQ(Sub(), 0);
}

TEST(EditGestureRuleTest, AClickOnEmptySpaceClearsTheSelectionByMultiEditAndCtrl) {
    // Ctrl reverses the rule. With a first argument of 0 the click clears the selection without
    // Ctrl; with 1 it clears only with Ctrl.
    EXPECT_TRUE(CEditGesture::ClearsSelection(0, false));
    EXPECT_FALSE(CEditGesture::ClearsSelection(0, true));
    EXPECT_FALSE(CEditGesture::ClearsSelection(1, false));
    EXPECT_TRUE(CEditGesture::ClearsSelection(1, true));
}

} // namespace
} // namespace tembra
