// Events with the mouse, driven through the dispatcher as the window drives it: the text of the
// term bar placed with a click (snapped by the event settings), balloons with a second click,
// Alt with the position dialog, the frame that follows the pointer; events picked, dragged and
// copied in the edit, move and copy operations. Each gesture is checked for the document, its
// undo step, the messages and beeps, and an inverted trace that leaves no stain.
#include "EventMouseFixture.h"

#include <algorithm>

#include "document/ChartLayers.h"
#include "document/requests/PositionRequest.h"
#include "model/ConfigOperation.h"
#include "platform/PopupMenuRequest.h"

namespace tembra {
namespace {

using test::April;
using test::Bytes;
using test::DayRow;

// Each test here starts in the event mode's draw operation, with "Event" in the term bar, no snap
// bits and the left text form, so a plain click places the text exactly where it lands.
class EventInputTest : public test::EventMouseFixture {
protected:
    EventInputTest() {
        SetState(Op::kModeEvent, Op::kOpDraw);
        bar.text = "Event";
        Attrb(0);
        Form(kEventFormLeft);
    }
    // Writes the snap bits of the event settings. The cases below use 0x1 for the date's start,
    // 0x2 for the middle of the day (or of the hour with Ctrl), 0x100 for the middle of the row,
    // and 0x101 for the date's start together with the row's middle.
    void Attrb(WORD bits) { doc.GetState().GetSyokiSet().GetEvent().SetRevice(bits); }
    void Form(WORD form) { doc.GetState().GetSyokiSet().GetEvent().GetTextAttr().m_form = form; }
    // Returns the last event of the object list, or nullptr when that list holds none; the tests
    // look there for what a click has just placed.
    CEvent* Placed() {
        const std::vector<CEvent*> events = Events(false);
        return events.empty() ? nullptr : events.back();
    }
};

// Every case clicks the same point and differs only in the snap bits and keys, so the expected
// anchor shows what each bit does.
TEST_F(EventInputTest, AClickPlacesTheTextSnappedByTheSettings) {
    const CPageLayout& layout = View().GetPageLayout();
    // Clicked at day 5, 37 units into the day, 10 units above row 3's middle.
    const CPoint at = DayRow(5, 3, 37, 10);
    // On the round page day 5 starts at x 900 and day 6 at 1000, so midDay is about 950. The click
    // itself is at (937, -265), and row 3's middle is at y -275.
    const int midDay = (layout.DateToX(April(5)) + layout.DateToX(April(6))) / 2;
    // With Ctrl the snap is the hour: 37 % of a day falls in its 9th hour (8:00 to 9:00).
    const int midHour = (layout.DateToX(April(5, 8)) + layout.DateToX(April(5, 9))) / 2;
    struct Case {
        const char* what;
        WORD attrb;
        UINT keys;
        CPoint anchor;
    };
    const Case cases[] = {
        {"no snap: where clicked", 0, 0, at},
        {"0x1: the date's start", 0x1, 0, CPoint(layout.DateToX(April(5)), at.y)},
        {"0x2: the middle of the day", 0x2, 0, CPoint(midDay, at.y)},
        {"0x2 with Ctrl: the middle of the hour", 0x2, MK_CONTROL, CPoint(midHour, at.y)},
        {"0x100: the middle of the row", 0x100, 0, CPoint(at.x, DayRow(5, 3).y)},
        {"0x101: the date's start in the middle of the row", 0x101, 0,
         CPoint(layout.DateToX(April(5)), DayRow(5, 3).y)},
    };
    // Each case ends with an undo, so the next one starts from an empty chart with a fresh undo
    // history top.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Attrb(c.attrb);
        host.Clear();
        Click(at, c.keys);
        // A text event needs only one click, so no sub-state is left and the mouse is not
        // captured.
        EXPECT_EQ(Sub(), 0);
        EXPECT_FALSE(host.capture);
        CEvent* event = Placed();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->GetText(), "Event");
        EXPECT_EQ(event->GetStartRow(), 3);
        EXPECT_NEAR(Anchor(*event).x, c.anchor.x, 1);
        EXPECT_NEAR(Anchor(*event).y, c.anchor.y, 1);
        EXPECT_EQ(bar.history.back(), "Event") << "the text joins the bar's history";
        // One undo step takes it away again.
        ASSERT_TRUE(doc.GetState().GetUndoHistory().CanUndo());
        doc.GetState().GetUndoHistory().Undo();
        EXPECT_EQ(Events(false).size(), 0u);
        // The frame that followed the pointer before the click must be erased along with
        // everything else.
        EXPECT_TRUE(UnevenInversions() == 0);
    }
}

// Each case has no usable text, either because the bar is empty or because it is hidden. The Alt
// case shows that the text is checked before the Position dialog would open.
TEST_F(EventInputTest, WithoutATextTheBarIsAskedForOne) {
    struct Case {
        const char* what;
        bool visible;
        std::string text;
        UINT keys;
    };
    const Case cases[] = {{"empty bar", true, "", 0},
                          {"bar hidden", false, "Event", 0},
                          {"Alt: asked before a position is typed", true, "", MK_ALT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These records are cleared per case so that each case's one message and one focus call
        // are counted alone.
        ui.ClearRecords();
        bar.focusBits.clear();
        bar.visible = c.visible;
        bar.text = c.text;
        int positionsAsked = 0;
        // Counts Position dialogs, which must stay at zero in every case.
        ui.OnDialog("Position", [&](DialogRequest&) {
            ++positionsAsked;
            return IDOK;
        });
        Click(DayRow(5, 3), c.keys);
        EXPECT_EQ(positionsAsked, 0);
        // Exactly one message is recorded, id 5006. The bar is then focused once with the bits
        // {1}.
        EXPECT_EQ(Messages(), std::vector<UINT>{5006});
        EXPECT_EQ(bar.focusBits, std::vector<int>{1});
        EXPECT_EQ(Events(false).size(), 0u);
        EXPECT_EQ(Sub(), 0);
        EXPECT_FALSE(host.capture);
        // Nothing is left pending, so a later click starts afresh.
        EXPECT_EQ(View().GetPendingEvent(), nullptr);
    }
}

// Runs for both balloon forms. The first pass drops the balloon with a right click after it has
// started; the second pass completes it with a second click.
TEST_F(EventInputTest, ABalloonTakesASecondClickAndARightClickThereDropsIt) {
    for (const WORD form : {kEventFormBalloonRight, kEventFormBalloonLeft}) {
        SCOPED_TRACE(form);
        Form(form);
        host.Clear();
        Click(DayRow(5, 3));
        // After the first click the event exists only as the view's pending event, not yet in the
        // document.
        EXPECT_EQ(Sub(), 2) << "the balloon's box is placed next";
        EXPECT_EQ(Events(false).size(), 0u);
        ASSERT_NE(View().GetPendingEvent(), nullptr);
        // The move draws the box's frame, so the right click has something to erase.
        Send(CMouseEvent::kMoveNoButton, 0, DayRow(8, 1));
        RightClick(DayRow(8, 1));
        EXPECT_EQ(Sub(), 0);
        EXPECT_EQ(View().GetPendingEvent(), nullptr);
        EXPECT_EQ(Events(false).size(), 0u);
        EXPECT_FALSE(host.capture);
        EXPECT_TRUE(UnevenInversions() == 0);

        Click(DayRow(5, 3));
        Send(CMouseEvent::kMoveNoButton, 0, DayRow(8, 1));
        Click(DayRow(8, 1));
        EXPECT_EQ(Sub(), 0);
        CEvent* event = Placed();
        ASSERT_NE(event, nullptr);
        // The event keeps the first click's date and row as its tip, while its anchor takes the
        // second click, (1200, -175).
        EXPECT_EQ(event->GetStartDate(), April(5)) << "the tip at the first click";
        EXPECT_EQ(event->GetStartRow(), 3);
        EXPECT_EQ(Anchor(*event), DayRow(8, 1)) << "the box at the second";
        EXPECT_TRUE(UnevenInversions() == 0);
        // The undo clears the chart before the next form runs.
        doc.GetState().GetUndoHistory().Undo();
        EXPECT_EQ(Events(false).size(), 0u);
    }
}

// The Position dialog's handler writes April 20, row 12 into the span's end fields, and the event
// takes those as its start. Ctrl snaps the anchor to the middle of the hour, without it to the
// middle of the day, and Cancel places nothing.
TEST_F(EventInputTest, AltTypesTheDateAndPlacesWithoutAFurtherClick) {
    struct Case {
        const char* what;
        UINT keys;
        int answer;
        CTime at; // where the anchor lands (none: nothing placed)
    };
    const Case cases[] = {
        {"OK: the middle of the day", 0, IDOK, April(20, 12)},
        {"OK with Ctrl: the middle of the hour", MK_CONTROL, IDOK, CTime(2010, 4, 20, 0, 30, 0)},
        {"Cancel: nothing", 0, IDCANCEL, CTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int templateId = 0;
        ui.OnDialog("Position", [&](DialogRequest& request) {
            auto& position = static_cast<PositionRequest&>(request);
            templateId = position.templateId;
            position.span.SetEndDate(April(20));
            position.span.SetEndRow(12);
            return c.answer;
        });
        // Only a press is sent: the dialog answers within it, and the gesture must be over when
        // the press returns.
        Send(CMouseEvent::kLeftPress, MK_LBUTTON | MK_ALT | c.keys, DayRow(3, 2));
        EXPECT_EQ(templateId, PositionRequest::kStartCalendar);
        EXPECT_EQ(Sub(), 0) << "no second click needed";
        EXPECT_FALSE(host.capture);
        if (c.answer == IDCANCEL) {
            EXPECT_EQ(Events(false).size(), 0u);
            continue;
        }
        CEvent* event = Placed();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->GetStartDate(), April(20));
        EXPECT_EQ(event->GetStartRow(), 12);
        // Only x is compared, against the snapped time on April 20, within the layout's rounding.
        EXPECT_NEAR(Anchor(*event).x, View().GetPageLayout().DateToX(c.at), 1);
        doc.GetState().GetUndoHistory().Undo();
    }
}

// Covers the three ways the frame goes away: leaving the chart, the pointer leaving the window,
// and a paint that must draw it again.
TEST_F(EventInputTest, TheFrameFollowsThePointerOverTheChartOnly) {
    Send(CMouseEvent::kMoveNoButton, 0, DayRow(5, 3));
    EXPECT_TRUE(View().IsEventFrameShown());
    EXPECT_TRUE(AnyInverted());
    Send(CMouseEvent::kMoveNoButton, 0, DayRow(6, 3));
    EXPECT_TRUE(View().IsEventFrameShown());
    Send(CMouseEvent::kMoveNoButton, 0, CPoint(300, -700)); // the item area
    EXPECT_FALSE(View().IsEventFrameShown());
    EXPECT_TRUE(UnevenInversions() == 0);

    // The pointer leaving the window: the idle evaluation takes it away.
    Send(CMouseEvent::kMoveNoButton, 0, DayRow(6, 3));
    ASSERT_TRUE(View().IsEventFrameShown());
    host.cursorOver = false;
    // With the cursor reported outside the window, the hover-only evaluation returns 1 and removes
    // the frame.
    EXPECT_EQ(View().OnObjectAction(CTembraView::kHoverOnly, nullptr), 1);
    EXPECT_FALSE(View().IsEventFrameShown());
    EXPECT_TRUE(UnevenInversions() == 0);

    // A paint draws the frame again over what it painted.
    host.cursorOver = true;
    Send(CMouseEvent::kMoveNoButton, 0, DayRow(6, 3));
    ASSERT_TRUE(View().IsEventFrameShown());
    // The host is cleared so that AnyInverted sees only what the paint draws.
    host.Clear();
    {
        std::unique_ptr<CDC> dc = host.GetClientDC();
        View().OnPrepareDC(dc.get());
        // The paint covers the old frame, so the view inverts it again on top of the painted
        // chart.
        View().OnDraw(dc.get());
    }
    EXPECT_TRUE(AnyInverted());
    EXPECT_TRUE(View().IsEventFrameShown());
    // Moving into the item area erases the frame before the next part of the test.
    Send(CMouseEvent::kMoveNoButton, 0, CPoint(300, -700));

    // No text, or a balloon: no frame.
    host.cursorOver = true;
    // An empty bar text shows no frame.
    bar.text.clear();
    Send(CMouseEvent::kMoveNoButton, 0, DayRow(7, 3));
    EXPECT_FALSE(View().IsEventFrameShown());
    bar.text = "Event";
    // A balloon form shows no frame either.
    Form(kEventFormBalloonRight);
    Send(CMouseEvent::kMoveNoButton, 0, DayRow(8, 3));
    EXPECT_FALSE(View().IsEventFrameShown());
}

// ---- Picking and dragging ----------------------------------------------------------------------

class EventPickTest : public test::EventMouseFixture {
protected:
    // The edit operation is used with no snap bits, so a moved anchor lands exactly where the
    // pointer is and can be compared with DayRow points.
    EventPickTest() {
        SetState(Op::kModeEvent, Op::kOpEdit);
        doc.GetState().GetSyokiSet().GetEvent().SetRevice(0);
    }
};

// "Far" sits at day 20, row 20, so the band dragged from (12, 12) to (25, 25) later encloses it
// and nothing else.
TEST_F(EventPickTest, AClickTakesTheEventAndPutsItsTextInTheBar) {
    CEvent* event = AddEvent("Pour", 5, 3);
    AddEvent("Far", 20, 20);
    // This point lies 20 units right of the anchor, on the event's text.
    const CPoint on = Anchor(*event) + CPoint(20, 0);
    Click(on);
    EXPECT_NE(doc.GetState().FindSel(event), nullptr);
    EXPECT_EQ(bar.setTexts, std::vector<std::string>{"Pour"});
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);
    Click(on);
    // Clicking an event that is already selected deselects it.
    EXPECT_EQ(doc.GetState().FindSel(event), nullptr) << "a second click gives it back";
    EXPECT_EQ(event->IsSelected(), 0);
    Click(DayRow(12, 12));
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);
    // A click on an empty part of the chart starts a band, which waits in sub-state 2 for the
    // second click.
    EXPECT_EQ(Sub(), 2) << "empty chart: a band begins";
    Send(CMouseEvent::kMoveNoButton, 0, DayRow(25, 25));
    Click(DayRow(25, 25));
    // The band's one selected event is "Far".
    EXPECT_EQ(Events(true).size(), 1u) << "the band takes what it touches";
    EXPECT_TRUE(UnevenInversions() == 0);
}

// Calls PickEvent directly. It returns 1 when it finds an event and moves that event between the
// object list and the selection according to the flags; it returns 0 when the searched list holds
// nothing under the point.
TEST_F(EventPickTest, PicksFromEitherListAndNotOnAHiddenLayer) {
    CEvent* event = AddEvent("Pour", 5, 3);
    // The DC is prepared so PickEvent measures the event's text in the view's logical units.
    std::unique_ptr<CDC> dc = host.GetClientDC();
    View().OnPrepareDC(dc.get());
    // The point and the start point coincide, as they do for a press that has not moved.
    CMouseEvent mouse;
    const CPoint on = Anchor(*event) + CPoint(20, 0);
    mouse.SetPoint(on);
    mouse.SetStartPoint(on);
    CEvent* hit = nullptr;
    EXPECT_EQ(View().PickEvent(dc.get(), mouse, &hit, CTembraView::kPickObjects, 0), 1);
    EXPECT_EQ(hit, event);
    EXPECT_NE(doc.GetState().FindSel(event), nullptr);
    EXPECT_EQ(View().PickEvent(dc.get(), mouse, &hit, CTembraView::kPickObjects, 0), 0)
        << "the object list no longer holds it";
    EXPECT_EQ(View().PickEvent(dc.get(), mouse, &hit,
                               CTembraView::kPickSelection | CTembraView::kPickDeselect, 0),
              1);
    EXPECT_EQ(doc.GetState().FindSel(event), nullptr);
    // A hidden layer is not picked.
    doc.GetChartLayers().SetLayerVisible(0, 0);
    // With layer 0 hidden, the same point finds nothing.
    EXPECT_EQ(View().PickEvent(dc.get(), mouse, &hit, CTembraView::kPickObjects, 0), 0);
}

// With an event selected, a plain double click and a Ctrl double click each issue one command,
// 33143 and then 33144, in that order.
TEST_F(EventPickTest, ADoubleClickAsksForThePositionMoveOrTheLink) {
    AddEvent("Pour", 5, 3, true);
    Send(CMouseEvent::kDoubleClick, MK_LBUTTON, DayRow(20, 20));
    Send(CMouseEvent::kDoubleClick, MK_LBUTTON | MK_CONTROL, DayRow(20, 20));
    EXPECT_EQ(ui.commands, (std::vector<UINT>{33143, 33144}));
}

// Moving leaves both events in the selection at their new places. Copying leaves the originals in
// the object list and selects the two copies.
TEST_F(EventPickTest, ADragMovesOrCopiesTheSelectionByThePointerOffsetInOneStep) {
    struct Case {
        const char* what;
        UINT keys;
        std::size_t objects, selected;
    };
    const Case cases[] = {{"move", 0, 0, 2}, {"copy with Ctrl", MK_CONTROL, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The chart and the undo history are emptied, so each case starts from just its two
        // selected events.
        doc.GetState().UnselectAll(FALSE);
        while (doc.GetState().GetObjCount() > 0) {
            delete doc.GetState().GetObjList().RemoveHead();
        }
        doc.GetState().GetUndoHistory().Forget();
        // The edit operation is set again for each case.
        SetState(Op::kModeEvent, Op::kOpEdit);
        CEvent* a = AddEvent("A", 5, 3, true);
        CEvent* b = AddEvent("B", 9, 6, true);
        const CPoint anchorA = Anchor(*a);
        const CPoint anchorB = Anchor(*b);
        host.Clear();
        const CPoint press = anchorA + CPoint(20, 0);
        Send(CMouseEvent::kLeftPress, MK_LBUTTON | c.keys, press);
        // Two moves are sent so the drag's feedback is drawn once and then redrawn before the
        // release.
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON | c.keys, DayRow(7, 5));
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON | c.keys, DayRow(8, 5));
        // DayRow(8, 5) is (1200, -375), the point the picked anchor must reach.
        Send(CMouseEvent::kLeftRelease, c.keys, DayRow(8, 5));
        EXPECT_EQ(Sub(), 0);
        EXPECT_EQ(Operation(), Op::kOpEdit) << "the edit operation is back";
        EXPECT_FALSE(host.capture);
        EXPECT_FALSE(View().IsEventMoveFeedbackDrawn());
        EXPECT_TRUE(UnevenInversions() == 0);
        ASSERT_EQ(Events(true).size(), c.selected);
        EXPECT_EQ(Events(false).size(), c.objects);
        // The picked event's anchor lands under the pointer; the other keeps its distance.
        const CPoint offset = DayRow(8, 5) - anchorA;
        // Anchors are sorted by x and then y, so the comparison does not depend on the list order
        // of moved or copied events.
        const auto anchorsOf = [&](bool selected) {
            std::vector<CPoint> anchors;
            for (CEvent* event : Events(selected)) {
                anchors.push_back(Anchor(*event));
            }
            std::sort(anchors.begin(), anchors.end(), [](const CPoint& p, const CPoint& q) {
                return std::pair(p.x, p.y) < std::pair(q.x, q.y);
            });
            return anchors;
        };
        EXPECT_EQ(anchorsOf(true), (std::vector<CPoint>{anchorA + offset, anchorB + offset}));
        // One undo: the moved events are back where they stood, the copies gone.
        doc.GetState().GetUndoHistory().Undo();
        const std::vector<CPoint> original{anchorA, anchorB};
        // After the undo two events remain. They are the moved events, back in the selection, or
        // the copy case's originals in the object list; the anchorsOf argument picks the list
        // accordingly.
        EXPECT_EQ(doc.GetState().GetObjCount() + doc.GetState().GetSelCount(), 2);
        EXPECT_EQ(anchorsOf(c.objects == 0), original);
    }
}

// In the move operation the drag begins with the first move, without a press, and ends with a
// click.
TEST_F(EventPickTest, InTheMoveOperationALoneEventFollowsThePointerUntilAClick) {
    CEvent* event = AddEvent("Pour", 5, 3, true);
    SetState(Op::kModeEvent, Op::kOpMove);
    host.Clear();
    Send(CMouseEvent::kMoveNoButton, 0, DayRow(10, 8));
    EXPECT_EQ(Sub(), 2);
    EXPECT_TRUE(View().IsEventMoveFeedbackDrawn()) << "it follows at once";
    EXPECT_FALSE(host.capture) << "the mouse free while it waits for the click";
    Send(CMouseEvent::kMoveNoButton, 0, DayRow(12, 9));
    Click(DayRow(12, 9));
    EXPECT_EQ(Sub(), 0);
    EXPECT_EQ(Operation(), Op::kOpEdit);
    EXPECT_FALSE(host.capture);
    ASSERT_EQ(Events(true).size(), 1u);
    // With no snapping, the anchor is exactly DayRow(12, 9), (1600, -575).
    EXPECT_EQ(Anchor(*Events(true).front()), DayRow(12, 9));
    EXPECT_EQ(doc.GetState().FindSel(event), nullptr) << "replaced by its moved copy";
    EXPECT_TRUE(UnevenInversions() == 0);
}

// The drop is where the frames stood when the button said so: a placing click holds them where
// it pressed, whatever its release does; a release no move announced takes them there first.
TEST_F(EventPickTest, TheDropIsWhereTheFramesStood) {
    // The pressed point is used only in the move operation; the edit case presses on the event
    // itself.
    struct Case {
        const char* what;
        LONG operation;
        // Pressed (on the event in the edit operation), moved to, pressed and released at.
        CPoint moved, pressed, released, dropped;
    };
    // In the first case the button goes down at (12, 9) and a move with the button held reaches
    // (14, 2), but the drop stays at (12, 9). In the second case the release at (8, 5) was never
    // announced by a move, yet the drop still lands there.
    const Case cases[] = {
        {"a placing click slips before its release", Op::kOpMove, DayRow(12, 9), DayRow(12, 9),
         DayRow(14, 2), DayRow(12, 9)},
        {"a drag released where no move was reported", Op::kOpEdit, DayRow(7, 5), CPoint(),
         DayRow(8, 5), DayRow(8, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().UnselectAll(FALSE);
        while (doc.GetState().GetObjCount() > 0) {
            delete doc.GetState().GetObjList().RemoveHead();
        }
        doc.GetState().GetUndoHistory().Forget();
        CEvent* event = AddEvent("Pour", 5, 3, true);
        SetState(Op::kModeEvent, c.operation);
        host.Clear();
        // The edit operation starts the drag with a press on the event. The move operation starts
        // it with a move, followed by the placing press.
        if (c.operation == Op::kOpEdit) {
            Send(CMouseEvent::kLeftPress, MK_LBUTTON, Anchor(*event) + CPoint(20, 0));
            Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, c.moved);
        } else {
            Send(CMouseEvent::kMoveNoButton, 0, c.moved);
            Send(CMouseEvent::kLeftPress, MK_LBUTTON, c.pressed);
            Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, c.released);
        }
        // The feedback must be drawn before the release in both cases, so the drop point is taken
        // from a running drag.
        ASSERT_TRUE(View().IsEventMoveFeedbackDrawn());
        Send(CMouseEvent::kLeftRelease, 0, c.released);
        EXPECT_EQ(View().GetRunningGesture(), nullptr);
        ASSERT_EQ(Events(true).size(), 1u);
        EXPECT_EQ(Anchor(*Events(true).front()), c.dropped);
        EXPECT_TRUE(UnevenInversions() == 0);
        // The drop adds an undo step in both cases.
        EXPECT_TRUE(doc.GetState().GetUndoHistory().CanUndo());
    }
}

// The pointer rests on the anchor, where the drag began, and the click is made there.
TEST_F(EventPickTest, AClickWhereTheDragBeganBeepsAndDragsOn) {
    CEvent* event = AddEvent("Pour", 5, 3, true);
    SetState(Op::kModeEvent, Op::kOpMove);
    const CPoint anchor = Anchor(*event);
    Send(CMouseEvent::kMoveNoButton, 0, anchor);
    ASSERT_EQ(Sub(), 2);
    Click(anchor);
    // The press and the release there each beep once, and neither ends the drag.
    EXPECT_EQ(ui.Beeps().size(), 2u) << "the press and the release where it began";
    EXPECT_EQ(Sub(), 2);
    EXPECT_NE(View().GetRunningGesture(), nullptr) << "the drag goes on";
    EXPECT_NE(doc.GetState().FindSel(event), nullptr) << "nothing moved";
    // No undo step is added, since nothing changed.
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
}

// Changing the mode from outside the mouse gesture must end the drag: capture released, frames
// erased and the document untouched.
TEST_F(EventPickTest, AModeChosenWhileDraggingFreesTheMouse) {
    AddEvent("Pour", 5, 3, true);
    // Saved while still in the edit operation and compared after the mode change, so any change to
    // the event's bytes or lists would show.
    const Bytes before = Save();
    SetState(Op::kModeEvent, Op::kOpMove);
    host.Clear();
    Send(CMouseEvent::kMoveNoButton, 0, DayRow(10, 8));
    ASSERT_TRUE(View().IsEventMoveFeedbackDrawn());
    doc.GetState().GetOperation().SetMode(Op::kModeKoutei);
    EXPECT_FALSE(host.capture);
    EXPECT_FALSE(View().IsEventMoveFeedbackDrawn());
    EXPECT_EQ(UnevenInversions(), 0) << "the frames erased";
    EXPECT_EQ(Save(), before);
}

// A right click during the move operation's drag cancels it: the saved bytes match those from
// before the drag.
TEST_F(EventPickTest, ARightClickWhileDraggingLeavesTheEventsAsTheyWere) {
    AddEvent("Pour", 5, 3, true);
    const Bytes before = Save();
    SetState(Op::kModeEvent, Op::kOpMove);
    host.Clear();
    Send(CMouseEvent::kMoveNoButton, 0, DayRow(10, 8));
    Send(CMouseEvent::kMoveNoButton, 0, DayRow(11, 8));
    RightClick(DayRow(11, 8));
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(Save(), before);
    EXPECT_TRUE(UnevenInversions() == 0);
}

// The handler cancels the popup, yet the search keyword already holds the event's text.
TEST_F(EventPickTest, TheEventMenuSearchesForTheEventsText) {
    CEvent* event = AddEvent("Pour", 5, 3);
    int menu = 0;
    ui.OnDialog("PopupMenu", [&](DialogRequest& request) {
        menu = static_cast<int>(static_cast<PopupMenuRequest&>(request).menuId);
        return IDCANCEL;
    });
    // The event's rectangle is measured with a prepared DC, so its centre is a point on the event.
    RightClick(Rect(*event).CenterPoint());
    EXPECT_EQ(menu, 143);
    EXPECT_EQ(doc.GetState().GetWebKeyword(), "Pour");
}

} // namespace
} // namespace tembra
