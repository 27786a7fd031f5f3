// Progress lines with the mouse: drawn row by row from a click on empty chart, reshaped from a
// copy of an existing line and committed in its place with a double click (one undo step gives
// the line back as it was, in its place), dropped with a right click, and in the edit operation
// erased, restyled or handed to the draw operation through the progress edit question.
#include "EventMouseFixture.h"

#include "document/parts/ChartProgressLines.h"
#include "document/requests/EventRequests.h"
#include "model/ConfigOperation.h"

namespace tembra {
namespace {

using test::April;
using test::Bytes;
using test::DayRow;

class ProgressMouseTest : public test::EventMouseFixture {
protected:
    // Each test starts in the progress mode with the draw operation, so a left click on empty
    // chart starts a new line rather than asking about one.
    ProgressMouseTest() { SetState(Op::kModeShincyoku, Op::kOpDraw); }

    // The list takes ownership through release(); the returned pointer stays owned by the chart
    // and is only for the test to compare and inspect.
    CShincyoku* AddLine(int day) {
        std::unique_ptr<CShincyoku> line = doc.GetProgressLines().CreateShincyoku(April(day));
        CShincyoku* raw = line.get();
        doc.GetProgressLines().AddShincyoku(line.release(), Redraw::No);
        return raw;
    }
    // Walks the chart's list from head to tail, so the order is the list's own; the reshape test
    // indexes it to check that a committed copy keeps the source's place.
    std::vector<CShincyoku*> Lines() {
        std::vector<CShincyoku*> out;
        for (POSITION pos = doc.GetProgressLines().GetHeadShincyokuPosition(); pos != nullptr;) {
            out.push_back(doc.GetProgressLines().GetNextShincyoku(pos));
        }
        return out;
    }
    // Sends the messages in the order a window delivers a double click: a move, a full press and
    // release, then the double click message and its release.
    void DoubleClick(const CPoint& p) {
        Send(CMouseEvent::kMoveNoButton, 0, p);
        Click(p);
        Send(CMouseEvent::kDoubleClick, MK_LBUTTON, p);
        Send(CMouseEvent::kLeftRelease, 0, p);
    }
    // Moves to the points and clicks each.
    void Points(std::initializer_list<CPoint> points) {
        // Each point gets a move before its click, so the feedback follows the pointer before the
        // row is taken.
        for (const CPoint& p : points) {
            Send(CMouseEvent::kMoveNoButton, 0, p);
            Click(p);
        }
    }
};

TEST_F(ProgressMouseTest, AClickOnEmptyChartStartsALineThatADoubleClickCommits) {
    // The click at day 10 on row 2 starts the gesture; Sub() reads 2 while a gesture is held and 0
    // once it ends.
    Click(DayRow(10, 2));
    EXPECT_EQ(Sub(), 2);
    EXPECT_TRUE(Lines().empty()) << "the chart holds no line half drawn";
    const CShincyoku* line = View().GetEditedLine();
    ASSERT_NE(line, nullptr) << "the gesture holds it";
    EXPECT_EQ(line->GetDate(), April(10));
    EXPECT_EQ(line->IsSelected(), 2) << "held as the copy being edited";
    EXPECT_TRUE(View().IsProgressFeedbackShown());
    // Only the clicked rows 3 and 5 take new dates; row 4 keeps April 10, the date the line was
    // made with.
    Points({DayRow(12, 3), DayRow(8, 5)});
    EXPECT_EQ(line->GetPointDate(3), April(12));
    EXPECT_EQ(line->GetPointDate(5), April(8));
    EXPECT_EQ(line->GetPointDate(4), April(10)) << "a row not clicked stays on the date";
    EXPECT_TRUE(Lines().empty());
    // The double click both takes row 6 at April 9 and commits the line.
    DoubleClick(DayRow(9, 6));
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines().front(), line) << "the copy the gesture held";
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(View().GetEditedLine(), nullptr);
    EXPECT_EQ(line->IsSelected(), 0);
    EXPECT_EQ(line->GetPointDate(6), April(9));
    // Zero means every inverted drawing of the feedback was inverted back again.
    EXPECT_TRUE(UnevenInversions() == 0);
    doc.GetState().GetUndoHistory().Undo();
    EXPECT_TRUE(Lines().empty()) << "one undo takes the new line away";
}

TEST_F(ProgressMouseTest, AReshapedLineIsUndoneToItsSourceInItsPlace) {
    // Three lines put the source in the middle of the list, at index 1.
    AddLine(5);
    CShincyoku* source = AddLine(15);
    AddLine(25);
    // Row 1 gets its own date before the gesture, to show that the copy starts from the source's
    // points and not from a plain line.
    source->SetPointDate(1, April(17));
    const Bytes before = Save();
    // A click on the source at its date on row 4 starts reshaping a copy of it.
    Click(DayRow(15, 4));
    ASSERT_NE(View().GetEditedLine(), nullptr);
    EXPECT_EQ(Lines().size(), 3u) << "the copy is the gesture's, not the chart's";
    Points({DayRow(13, 2), DayRow(18, 6)});
    DoubleClick(DayRow(19, 7));
    ASSERT_EQ(Lines().size(), 3u);
    CShincyoku* reshaped = Lines()[1];
    EXPECT_NE(reshaped, source) << "the copy stands in the source's place";
    EXPECT_EQ(reshaped->GetPointDate(2), April(13));
    EXPECT_EQ(reshaped->GetPointDate(1), April(17)) << "what the source had stays";
    EXPECT_NE(Save(), before);
    ASSERT_TRUE(doc.GetState().GetUndoHistory().CanUndo());
    doc.GetState().GetUndoHistory().Undo();
    EXPECT_EQ(Save(), before) << "the source is back, in its place, as it was";
    EXPECT_EQ(Lines()[1], source);
}

TEST_F(ProgressMouseTest, ARightClickDropsTheCopyAndLeavesTheSourceDeselected) {
    CShincyoku* source = AddLine(15);
    const Bytes before = Save();
    Click(DayRow(15, 4));
    // The source shows 1 while the gesture's copy, as the first test shows, is held with 2.
    EXPECT_EQ(source->IsSelected(), 1);
    Points({DayRow(13, 2), DayRow(18, 6), DayRow(11, 8)});
    // The right click at row 9 ends the gesture without committing, after three rows were moved.
    RightClick(DayRow(11, 9));
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines().front(), source);
    EXPECT_EQ(source->IsSelected(), 0);
    EXPECT_EQ(Save(), before);
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo()) << "nothing happened to undo";
    EXPECT_TRUE(UnevenInversions() == 0);
}

TEST_F(ProgressMouseTest, AModeChosenWhileReshapingDropsTheCopyAndFreesTheMouse) {
    CShincyoku* source = AddLine(15);
    const Bytes before = Save();
    Click(DayRow(15, 4));
    Points({DayRow(13, 2)});
    ASSERT_NE(View().GetEditedLine(), nullptr);
    // Choosing another mode in the middle of the gesture must end it as a right click would.
    doc.GetState().GetOperation().SetMode(Op::kModeEvent);
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(View().GetEditedLine(), nullptr);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines().front(), source);
    EXPECT_EQ(Save(), before);
}

TEST_F(ProgressMouseTest, InTheEditOperationAClickedLineIsAskedAbout) {
    struct Case {
        const char* what;
        int result;
        std::size_t lines;
        LONG operation;
        bool changed;
    };
    // Every answer sets a blue colour with applyLine, but only the restyle case expects the line
    // to take it.
    const Case cases[] = {
        {"10 erases", ProgressEditRequest::kErase, 0, Op::kOpEdit, true},
        {"11 draws", ProgressEditRequest::kDraw, 1, Op::kOpDraw, false},
        {"13 restyles", ProgressEditRequest::kAttributes, 1, Op::kOpEdit, true},
        {"Cancel leaves it", 0, 1, Op::kOpEdit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty chart with no undo history, so one line and one possible
        // undo step are all there is.
        doc.GetState().FreeAllShincyoku();
        doc.GetState().GetUndoHistory().Forget();
        SetState(Op::kModeShincyoku, Op::kOpEdit);
        CShincyoku* line = AddLine(15);
        const Bytes before = Save();
        const CShincyoku* asked = nullptr;
        // The handler answers the ProgressEdit question; with result 0 it returns IDCANCEL, the
        // way a dismissed question would.
        ui.OnDialog("ProgressEdit", [&](DialogRequest& request) {
            auto& edit = static_cast<ProgressEditRequest&>(request);
            asked = edit.line;
            edit.result = c.result;
            edit.applyLine = true;
            edit.lineAttr.m_color = RGB(0, 0, 255);
            return c.result != 0 ? IDOK : IDCANCEL;
        });
        Click(DayRow(15, 4));
        EXPECT_EQ(asked, line);
        EXPECT_EQ(Sub(), 0);
        EXPECT_FALSE(host.capture);
        EXPECT_EQ(Lines().size(), c.lines);
        // The draw answer switches the operation to draw and leaves the chart unchanged.
        EXPECT_EQ(Operation(), c.operation);
        EXPECT_EQ(Save() != before, c.changed);
        if (c.result == ProgressEditRequest::kAttributes) {
            EXPECT_EQ(Lines().front(), line) << "restyled where it is";
            EXPECT_EQ(line->GetLineAttr().m_color, RGB(0, 0, 255));
        }
        if (c.changed) {
            doc.GetState().GetUndoHistory().Undo();
            EXPECT_EQ(Save(), before) << "one undo step";
        }
    }
}

TEST_F(ProgressMouseTest, AClickOnEmptyChartInTheEditOperationCreatesNothing) {
    SetState(Op::kModeShincyoku, Op::kOpEdit);
    AddLine(15);
    // Day 5 is away from the line at day 15, so nothing is under the point.
    Click(DayRow(5, 4));
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(Lines().size(), 1u);
    // With no line clicked, no question is asked.
    EXPECT_TRUE(ui.Dialogs().empty());
}

TEST_F(ProgressMouseTest, ARepaintDrawsTheFeedbackAgainAndLeavesTheEditedRowToIt) {
    Click(DayRow(10, 2));
    Send(CMouseEvent::kMoveNoButton, 0, DayRow(12, 3));
    ASSERT_TRUE(View().IsProgressFeedbackShown());
    // Clearing the host first means AnyInverted below can only see what the paint drew.
    host.Clear();
    // A paint of the whole window: the chart, then the feedback over it.
    auto dc = host.GetClientDC();
    // OnPrepareDC runs before OnDraw, as a paint of the view does.
    View().OnPrepareDC(dc.get());
    View().OnDraw(dc.get());
    dc.reset();
    EXPECT_TRUE(AnyInverted());
    EXPECT_TRUE(View().IsProgressFeedbackShown());
    // The right click ends the gesture, so nothing is committed and the mouse is freed.
    RightClick(DayRow(12, 3));
    EXPECT_TRUE(Lines().empty());
}

} // namespace
} // namespace tembra
