// The drag of a selection that mixes calendar-day and working-day processes over a chart whose
// dates move round the holidays: the feedback is drawn from copies of the processes moved as the
// drop will move them, which show where the drop will leave them, while the chart itself stays
// untouched until the drop; a drag given up in any way leaves the chart and its undo history as
// they were.
#include "ProcessMouseFixture.h"

#include "document/ChartEvents.h"
#include "document/state/ObjectSets.h"
#include "engine/KouteiDragPreview.h"
#include "engine/KouteiEngine.h"
#include "model/Calendar.h"
#include "view/core/KouteiDragGesture.h"

#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Bytes;
using test::ProcessMouseTest;
using test::Pt;

class ProcessDragPreviewTest : public ProcessMouseTest {
protected:
    // The weekends of the chart's April are holidays, and dates move round them.
    ProcessDragPreviewTest() {
        doc.GetState().GetOperation().SetHolidayAuto(1);
        doc.GetState().GetSyokiSet().SetNobeMode(0);
        for (const int day : {3, 4, 10, 11, 17, 18, 24, 25}) {
            doc.GetState().GetWorkCalendar().AddDayFlag(2010, 4, day, CCalendar::kRuleHoliday);
        }
    }

    // A chain on row 2 of a calendar-day process (the 5th to the 8th), a working-day one (to the
    // 13th, over a weekend) and a calendar-day one (to the 15th), each starting where the one
    // before ends; with a selected event and shape beside. The processes are selected whole,
    // but for the nodes the case leaves free.
    void Chain(bool lastEndOnly = false) {
        a = AddProcess(5, 8, 2);
        b = AddProcess(8, 13, 2);
        c = AddProcess(13, 15, 2);
        SetHoliday(a, 0);
        SetHoliday(b, 1);
        SetHoliday(c, 0);
        SelectWhole(a);
        SelectWhole(b);
        if (lastEndOnly) {
            c->SelectLines();
            c->SelectEndLand();
            doc.GetState().SelectAt(doc.GetState().FindObj(c));
        } else {
            SelectWhole(c);
        }
        AddShape(true);
        std::unique_ptr<CEvent> event = doc.GetEvents().CreateEvent();
        event->SetText("event");
        event->SetStartDate(test::April(20));
        event->SetStartRow(12);
        event->Select();
        doc.GetState().SelectAt(doc.GetState().AddObj(event.release(), FALSE));
    }

    // Every object of the chart where it stands: the unselected objects, the selection and the
    // shapes, in their lists' order.
    std::vector<const CDataHeader*> Objects() {
        std::vector<const CDataHeader*> all;
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            all.push_back(doc.GetState().GetNextObj(pos));
        }
        all.push_back(nullptr);
        for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
            all.push_back(doc.GetState().GetNextSel(pos));
        }
        all.push_back(nullptr);
        for (POSITION pos = doc.GetState().GetZukeiList().GetHeadPosition(); pos != nullptr;) {
            all.push_back(doc.GetState().GetZukeiList().GetNext(pos));
        }
        return all;
    }

    const CKouteiDragPreview& Preview() { return View().GetKouteiDrag()->GetPreview(); }

    CKoutei* a = nullptr;
    CKoutei* b = nullptr;
    CKoutei* c = nullptr;
};

// ---- Giving the drag up ---------------------------------------------------------------------

class ProcessDragGiveUpTest;

struct GiveUp {
    const char* what;
    void (ProcessDragGiveUpTest::*act)();
    // Whether the view is there afterwards to show what it left on the window.
    bool viewStays;
};

class ProcessDragGiveUpTest : public ProcessDragPreviewTest,
                              public ::testing::WithParamInterface<GiveUp> {
public:
    // The ways a user gives a drag up, as the window hands them to the view.
    void RightClick() { Send(CMouseEvent::kRightRelease, 0, Pt(12, 4, 50)); }
    void Escape() { View().EndGesture(); }
    void ChooseTerms() {
        doc.GetState().GetOperation().SetMode(Op::kModeYogo);
        doc.GetState().GetOperation().SetOperation(Op::kOpEdit);
    }
    void CloseView() { views.clear(); }
};

TEST_P(ProcessDragGiveUpTest, LeavesTheChartAndItsHistoryAsTheyWere) {
    const GiveUp& way = GetParam();
    ASSERT_NE(doc.GetState().GetWorkCalendar().IsHoliday(test::April(10)), FALSE);
    Chain();
    SetState(Op::kModeKoutei, Op::kOpEdit);
    ASSERT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
    const Bytes bytes = Save();
    const std::vector<const CDataHeader*> objects = Objects();

    Send(CMouseEvent::kLeftPress, MK_LBUTTON, Pt(6, 2, 50));
    // Over the weekends, each move working out the drop again on fresh copies.
    for (const CPoint& to : {Pt(7, 3, 50), Pt(10, 4, 50), Pt(9, 2, 50), Pt(12, 4, 50)}) {
        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, to);
    }
    ASSERT_EQ(Sub(), 2);
    ASSERT_EQ(View().GetRefKind(), HolidayUse::Mixed);
    ASSERT_TRUE(Preview().IsTaken());
    EXPECT_EQ(Save(), bytes) << "the chart does not move while the drag goes on";
    EXPECT_EQ(Objects(), objects);

    (this->*way.act)();
    EXPECT_EQ(Save(), bytes);
    EXPECT_EQ(Objects(), objects) << "the same objects in the same places";
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanRedo());
    if (way.viewStays) {
        EXPECT_EQ(Sub(), 0);
        EXPECT_FALSE(host.capture);
        EXPECT_FALSE(View().IsMoveFeedbackDrawn());
        EXPECT_EQ(View().GetKouteiDrag(), nullptr) << "no drag, no copies";
        EXPECT_EQ(UnevenInversions(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ProcessDragGiveUpTest,
    ::testing::Values(GiveUp{"RightClick", &ProcessDragGiveUpTest::RightClick, true},
                      GiveUp{"Escape", &ProcessDragGiveUpTest::Escape, true},
                      GiveUp{"NewMode", &ProcessDragGiveUpTest::ChooseTerms, true},
                      GiveUp{"ViewClosed", &ProcessDragGiveUpTest::CloseView, false}),
    [](const ::testing::TestParamInfo<GiveUp>& info) { return std::string(info.param.what); });

// ---- The feedback shows the drop -------------------------------------------------------------

struct DragCase {
    const char* what;
    bool lastEndOnly;
    CPoint press;
    std::vector<CPoint> moves; // the last is where the drag is dropped
};

// What the feedback was drawn from at the last move (the picked process's copy and the frame
// of the selection) is what the drop leaves in the chart, however the pointer went there.
TEST_F(ProcessDragPreviewTest, TheFeedbackShowsWhereTheDropLeavesTheProcesses) {
    const DragCase cases[] = {
        {"the chain by its first line",
         false,
         Pt(6, 2, 50),
         {Pt(8, 3, 50), Pt(11, 2, 50), Pt(9, 3, 50)}},
        {"the chain by the working-day line",
         false,
         Pt(10, 2, 50),
         {Pt(12, 2, 50), Pt(13, 4, 50), Pt(12, 4, 50)}},
        {"back over a weekend", false, Pt(6, 2, 50), {Pt(4, 2, 50), Pt(2, 2, 50)}},
        {"the end of the last process stretched",
         true,
         Pt(15, 2),
         {Pt(17, 2), Pt(20, 2), Pt(19, 2)}},
    };
    for (const DragCase& drag : cases) {
        SCOPED_TRACE(drag.what);
        doc.GetState().UnselectAll(FALSE);
        while (doc.GetState().GetObjCount() > 0) {
            delete doc.GetState().GetObjList().RemoveHead();
        }
        while (!doc.GetState().GetZukeiList().IsEmpty()) {
            delete doc.GetState().GetZukeiList().RemoveHead();
        }
        Chain(drag.lastEndOnly);
        SetState(Op::kModeKoutei, Op::kOpMove);
        const Bytes bytes = Save();

        Send(CMouseEvent::kLeftPress, MK_LBUTTON, drag.press);
        for (const CPoint& to : drag.moves) {
            Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, to);
        }
        ASSERT_EQ(Sub(), 2);
        ASSERT_TRUE(Preview().IsTaken());
        const CKoutei* shown = Preview().GetPicked();
        ASSERT_NE(shown, nullptr);
        const CObSeqNumber number = shown->GetSeqNumber();
        const CTime start = shown->GetStartTime();
        const CTime end = shown->GetEndTime();
        const WORD startRow = shown->GetStartRow();
        const WORD endRow = shown->GetEndRow();
        const CChartPos frame = Preview().GetExtent(doc.GetProcessEngine());
        EXPECT_EQ(Save(), bytes) << "nothing dropped yet";

        Send(CMouseEvent::kLeftRelease, 0, drag.moves.back());
        ASSERT_EQ(Sub(), 0);
        const auto* dropped =
            static_cast<const CKoutei*>(doc.GetState().FindSelKouteiByNumber(number, 0));
        ASSERT_NE(dropped, nullptr);
        EXPECT_NE(Save(), bytes) << "the drop moved something";
        EXPECT_EQ(dropped->GetStartTime(), start);
        EXPECT_EQ(dropped->GetEndTime(), end);
        EXPECT_EQ(dropped->GetStartRow(), startRow);
        EXPECT_EQ(dropped->GetEndRow(), endRow);
        const CChartPos after = doc.GetObjectsExtent(ObjectSets::Selection, LineSelection::Any);
        EXPECT_EQ(after.GetStartDate(), frame.GetStartDate());
        EXPECT_EQ(after.GetEndDate(), frame.GetEndDate());
        EXPECT_EQ(after.GetStartRow(), frame.GetStartRow());
        EXPECT_EQ(after.GetEndRow(), frame.GetEndRow());
        EXPECT_EQ(UnevenInversions(), 0);
        a = b = c = nullptr;
    }
}

} // namespace
} // namespace tembra
