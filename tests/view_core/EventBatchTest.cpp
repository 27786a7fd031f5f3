// The batch input of events: the term bar's text repeated on the chosen dates or weekdays of the
// displayed period (April 2010), at the row, time of day and offsets where the sample was
// placed, in one undo step; the dialog again after a right click, and nothing left when it is
// cancelled then.
#include "EventMouseFixture.h"

#include "document/requests/EventRequests.h"
#include "document/state/ChartNotifier.h"
#include "platform/CmdUI.h"

#include <algorithm>
#include <vector>

namespace tembra {
namespace {

using test::April;
using test::DayRow;

// Command ids of the batch by dates and the batch by weekdays.
constexpr UINT kByDates = 40063;
constexpr UINT kByWeekdays = 40064;

class EventBatchTest : public test::EventMouseFixture {
protected:
    EventBatchTest() {
        SetState(Op::kModeEvent, Op::kOpDraw);
        // Sets the event's initial setting to 0 before every test.
        doc.GetState().GetSyokiSet().GetEvent().SetRevice(0);
        // The term bar's text becomes the text of every copy. The date handler checks that it
        // arrives unchanged.
        bar.text = "Patrol";
        ui.OnDialog("EventBatchDate", [this](DialogRequest& request) {
            auto& batch = static_cast<EventBatchDateRequest&>(request);
            asked.push_back(batch.Name());
            EXPECT_EQ(batch.text, "Patrol");
            EXPECT_EQ(batch.start, View().GetPageLayout().GetStartDate());
            EXPECT_EQ(batch.end, View().GetPageLayout().GetEndDate());
            // Records the table as it came in, before the handler ticks anything, so tests can see
            // what the command offered.
            received.push_back(batch.table);
            // Ticks indexes 0 and 14; the first test expects the 1st and 15th, so an index is the
            // day minus one.
            batch.table.everyMonth[0] = 1;
            batch.table.everyMonth[14] = 1;
            // Both handlers return answer, so a test can switch a later opening of the dialog to
            // cancel.
            return answer;
        });
        ui.OnDialog("EventBatchWeek", [this](DialogRequest& request) {
            auto& batch = static_cast<EventBatchWeekRequest&>(request);
            asked.push_back(batch.Name());
            batch.table.weeks[1][1] = 1; // the second Monday
            return answer;
        });
    }
    // The command, then the sample placed with a click at the point.
    void Batch(UINT command, const CPoint& at) {
        // Puts the cursor somewhere other than the click point before the command, so the sample's
        // place comes from the messages that follow.
        host.cursorPos = test::ViewMouseFixture::Device(DayRow(20, 20));
        ASSERT_TRUE(View().OnCommand(command));
        // The command only posts; delivering the post opens the dialog and enters the placing
        // sub-state.
        DeliverPosted();
        // A move to the point first, then the click that places the sample there.
        Send(CMouseEvent::kMoveNoButton, 0, at);
        Click(at);
    }
    std::vector<CTime> Dates() {
        std::vector<CTime> dates;
        for (CEvent* event : Events(false)) {
            dates.push_back(event->GetStartDate());
        }
        return dates;
    }
    bool Enabled(UINT id) {
        CCmdUI state(id);
        EXPECT_TRUE(View().OnUpdateCommand(state));
        return state.IsEnabled();
    }

    std::vector<std::string> asked;
    std::vector<EventBatchDateTable> received;
    // The answer both dialog handlers give; it is IDOK unless a test changes it.
    int answer = IDOK;
};

TEST_F(EventBatchTest, TheSampleIsRepeatedOnEveryChosenDateInOneUndoStep) {
    struct Case {
        const char* what;
        UINT command;
        std::vector<CTime> dates;
    };
    // The sample at 30 % of day 10 (7:12) on row 4, 10 units above its middle.
    const CPoint at = DayRow(10, 4, 30, 10);
    const Case cases[] = {
        {"1st and 15th of every month", kByDates, {April(1, 0), April(15, 0)}},
        {"the second Monday", kByWeekdays, {April(12, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.Clear();
        Batch(c.command, at);
        EXPECT_EQ(Sub(), 0);
        EXPECT_FALSE(host.capture);
        EXPECT_EQ(View().GetPendingEvent(), nullptr);
        EXPECT_EQ(Dates(), c.dates);
        // The table received is the default one, even though an earlier case's dialog ticked
        // entries.
        EXPECT_EQ(received.back(), EventBatchDateTable()) << "the command clears the table first";
        for (CEvent* event : Events(false)) {
            EXPECT_EQ(event->GetText(), "Patrol");
            EXPECT_EQ(event->GetStartRow(), 4);
            // The sample's offset from the middle of day 10 on row 4 is kept, moved to each copy's
            // own day.
            const CPoint onItsDay = at - DayRow(10, 4) + DayRow(event->GetStartDate().GetDay(), 4);
            EXPECT_EQ(Anchor(*event), onItsDay) << "the sample's place on its own date";
        }
        // Zero uneven inversions: no sample outline is left drawn after the batch.
        EXPECT_TRUE(UnevenInversions() == 0);
        doc.GetState().GetUndoHistory().Undo();
        EXPECT_TRUE(Events(false).empty()) << "one undo takes every copy";
    }
}

TEST_F(EventBatchTest, EveryCopyOfTheBatchComesInOneChangeNotice) {
    std::vector<ChartChange> notices;
    doc.GetState().GetUndoHistory().GetNotifier().AddChangeListener(
        [&notices](const ChartChangeNotice& notice) { notices.push_back(notice.kinds); });
    Batch(kByDates, DayRow(10, 4));
    ASSERT_EQ(Events(false).size(), 2u);
    // The copies come in together: exactly one notice touches the objects, not one notice per
    // copy.
    EXPECT_EQ(
        std::count_if(notices.begin(), notices.end(),
                      [](ChartChange change) { return Touches(change, ChartChange::Objects); }),
        1);
}

TEST_F(EventBatchTest, ABalloonSampleStandsAsAPlainMarkedText) {
    doc.GetState().GetSyokiSet().GetEvent().GetTextAttr().m_form = kEventFormBalloonRight;
    doc.GetState().GetSyokiSet().GetEvent().GetTextAttr().m_attrb = 0;
    Batch(kByDates, DayRow(10, 4));
    ASSERT_EQ(Events(false).size(), 2u);
    for (CEvent* event : Events(false)) {
        // A balloon form in the initial setting is not kept. Each copy gets the centre form and
        // has style bit 0x1000 set.
        EXPECT_EQ(event->GetForm(), kEventFormCenter);
        EXPECT_NE(event->GetStyle() & 0x1000, 0);
    }
}

TEST_F(EventBatchTest, WithoutATextNoDialogOpens) {
    bar.text.clear();
    EXPECT_TRUE(View().OnCommand(kByDates));
    // Without a text the command shows message 5006, puts focus on the bar (bits {1}) and opens no
    // dialog.
    EXPECT_EQ(Messages(), std::vector<UINT>{5006});
    EXPECT_EQ(bar.focusBits, std::vector<int>{1});
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Sub(), 0);
    EXPECT_EQ(View().GetPendingEvent(), nullptr);
}

TEST_F(EventBatchTest, ARightClickGoesBackToTheDialogAndItsCancelDropsTheSample) {
    for (const UINT command : {kByDates, kByWeekdays}) {
        SCOPED_TRACE(command);
        asked.clear();
        answer = IDOK;
        host.Clear();
        ASSERT_TRUE(View().OnCommand(command));
        DeliverPosted();
        // The placing sub-state of each command; the one just below it is the state that reopens
        // the dialog.
        const WORD placing = command == kByDates ? 101 : 111;
        EXPECT_EQ(Sub(), placing);
        Send(CMouseEvent::kMoveNoButton, 0, DayRow(10, 4));
        RightClick(DayRow(10, 4));
        EXPECT_EQ(Sub(), placing - 1) << "back to the dialog";
        // The next event opens it again: OK places on.
        Send(CMouseEvent::kMoveNoButton, 0, DayRow(11, 4));
        // The next mouse event reopens the dialog, and OK puts the sample back into placing.
        EXPECT_EQ(asked.size(), 2u);
        EXPECT_EQ(Sub(), placing);
        if (command == kByDates) {
            // The second opening gets the table as the last answer left it, with index 14 still
            // ticked.
            EXPECT_EQ(received.back().everyMonth[14], 1) << "the dialog offers the last choice";
        }
        RightClick(DayRow(11, 4));
        answer = IDCANCEL;
        // The cancelled dialog ends the batch. The sample goes with it, the capture is released
        // and no event is made.
        Send(CMouseEvent::kMoveNoButton, 0, DayRow(12, 4));
        EXPECT_EQ(Sub(), 0);
        EXPECT_EQ(View().GetPendingEvent(), nullptr) << "the sample goes with the batch";
        EXPECT_FALSE(host.capture);
        EXPECT_TRUE(Events(false).empty());
        EXPECT_TRUE(UnevenInversions() == 0);
    }
}

TEST_F(EventBatchTest, OfferedWhileDrawingEventsInACalendarDayChart) {
    struct Case {
        const char* what;
        LONG mode, operation;
        int nobe;
        bool enabled;
    };
    const Case cases[] = {
        {"drawing events", Op::kModeEvent, Op::kOpDraw, 0, true},
        {"elapsed days", Op::kModeEvent, Op::kOpDraw, 1, false},
        {"editing events", Op::kModeEvent, Op::kOpEdit, 0, false},
        {"drawing processes", Op::kModeKoutei, Op::kOpDraw, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetState(c.mode, c.operation);
        // With nobe mode 1 (elapsed days) both commands are disabled even while drawing events.
        doc.GetState().GetSyokiSet().SetNobeMode(c.nobe);
        EXPECT_EQ(Enabled(kByDates), c.enabled);
        EXPECT_EQ(Enabled(kByWeekdays), c.enabled);
    }
}

} // namespace
} // namespace tembra
