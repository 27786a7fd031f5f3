// The cursor of the chart view (the table of modes and operations, the bands, the handles of
// selected shapes, the area zoom) and the cross-hair that follows the pointer.
#include "ViewMouseFixture.h"

#include "model/Koumoku.h"
#include "platform/GdiObjects.h"

#include <array>

namespace tembra {
namespace {

class ViewCursorTest : public test::ViewMouseFixture {
protected:
    // The cursor the view sets with the pointer at a logical point; kCursorArrow when it left
    // the window's own.
    int CursorAt(const CPoint& logical) {
        // Calling View() first makes sure the view exists before the pointer position is set on
        // its host.
        View();
        host.cursorPos = Device(logical);
        // Resets the recorded cursor, so a value left from an earlier call cannot satisfy the
        // checks below.
        host.cursor = -2;
        const BOOL set = View().OnSetCursor();
        // A FALSE answer means the view left the cursor to the window. The host must then hold the
        // arrow, and the helper returns the arrow so callers compare one value in both cases.
        if (!set) {
            EXPECT_EQ(host.cursor, IViewHost::kCursorArrow);
            return IViewHost::kCursorArrow;
        }
        return host.cursor;
    }
    // The lines of the cross-hair drawn since the last Clear: inverting, 1 wide, light grey.
    std::vector<std::vector<CPoint>> CrossLines() const {
        std::vector<std::vector<CPoint>> lines;
        for (const CRecordingDC::Record& r : host.drawn) {
            // Records that are not drawing operations are skipped, so only the cross-hair's
            // strokes are collected.
            if (!IsDrawingOp(r.op)) {
                continue;
            }
            // Every stroke must use XOR, so drawing the same line a second time removes it. The
            // test further down counts on the old arms being inverted away this way.
            EXPECT_EQ(r.rop2, R2_XORPEN);
            EXPECT_EQ(r.pen.color, RGB(192, 192, 192));
            // Only the stroke's points are kept. Callers read front() and back() as the line's two
            // ends.
            lines.push_back(r.args.points);
        }
        return lines;
    }
};

using test::kInChart;

// The cursor of every mode (rows) and operation (columns) over the chart.
constexpr std::array<std::array<int, 12>, 9> kTable{{
    {1670, 1194, 1176, 1184, 0, 0, 0, 0, 0, 0, 0, 1667},
    {1501, 1193, 1176, 1184, 1176, 1184, 1193, 1193, 0, 0, 228, 1667},
    {1504, 1197, 1177, 1185, 0, 0, 1197, 1197, 0, 0, 0, 1667},
    {1503, 1196, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1667},
    {1668, 1198, 1178, 1186, 1178, 1186, 1198, 1198, 1179, 1190, 0, 1667},
    {1502, 1195, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1667},
    {1500, 1192, 1175, 1183, 0, 0, 1192, 1192, 0, 0, 0, 1667},
    {268, 269, 270, 271, 0, 0, 269, 269, 0, 0, 0, 1667},
    {1502, 272, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1667},
}};

// Walks all 9 modes against all 12 operations. A zero in kTable means the view sets no cursor of
// its own there, so the arrow is expected.
TEST_F(ViewCursorTest, EachModeAndOperationHasItsCursorOverTheChart) {
    for (LONG mode = 0; mode < 9; ++mode) {
        for (LONG op = 0; op < 12; ++op) {
            SetState(mode, op);
            // Rows are indexed by mode and columns by operation.
            const int expected =
                kTable[static_cast<std::size_t>(mode)][static_cast<std::size_t>(op)];
            EXPECT_EQ(CursorAt(kInChart), expected != 0 ? expected : IViewHost::kCursorArrow)
                << "mode " << mode << ", operation " << op;
        }
    }
    // Values past the table are held to its edges.
    SetState(Op::kModeKoutei, 0);
    // Operation 14 lies past the 12 columns. The expected 1667 is the last column's entry, which
    // is the same in every row, so the index is held at 11.
    doc.GetState().GetOperation().ChangeOperation(14);
    EXPECT_EQ(CursorAt(kInChart), 1667);
}

TEST_F(ViewCursorTest, TheBandsHaveCursorsOfTheirOwn) {
    // Two item columns: a border 300 units in.
    CKoumoku& table = *doc.GetState().GetKoumoku();
    // Two item levels 60 and 40 wide. The layout puts the border between them at x=300, as the
    // assertion below requires before any case relies on it.
    table.SetLevelCount(2);
    table.SetColumnWidth(0, 60);
    table.SetColumnWidth(1, 40);
    View();
    const CPageLayout& layout = View().GetLayout();
    const int border = layout.ColumnToX(0, 1);
    // A y below the date band (y=-50 in these cases), inside the item columns.
    const int y = -700;
    ASSERT_EQ(border, 300);
    struct Case {
        const char* what;
        LONG mode;
        LONG op;
        CPoint at;
        int cursor;
    };
    // The border cases bound the catch zone on the right: 4 units past still gives 1669, while 6
    // past falls back to the table's 1194. The date band and item header at y=-50 give their own
    // cursors or the arrow.
    const Case cases[] = {
        {"date band, edit", Op::kModeKoutei, Op::kOpEdit, {1450, -50}, 1191},
        {"date band, draw", Op::kModeKoutei, Op::kOpDraw, {1450, -50}, IViewHost::kCursorArrow},
        {"date band, edit of shapes",
         Op::kModeZukei,
         Op::kOpEdit,
         {1450, -50},
         IViewHost::kCursorArrow},
        {"item header", Op::kModeKoutei, Op::kOpEdit, {200, -50}, IViewHost::kCursorArrow},
        {"items, draw", Op::kModeEvent, Op::kOpDraw, {border + 30, y}, 1670},
        {"items, edit, on a border", Op::kModeEvent, Op::kOpEdit, {border, y}, 1669},
        {"items, edit, 4 before a border", Op::kModeKoutei, Op::kOpEdit, {border - 4, y}, 1669},
        {"items, edit, 4 past a border", Op::kModeKoutei, Op::kOpEdit, {border + 4, y}, 1669},
        {"items, edit, 6 past a border", Op::kModeKoutei, Op::kOpEdit, {border + 6, y}, 1194},
        {"items, copy: the table", Op::kModeKoutei, Op::kOpCopy, {border + 30, y}, 1176},
        {"items, shapes: the table", Op::kModeZukei, Op::kOpDraw, {border + 30, y}, 1668},
        {"off the page", Op::kModeKoutei, Op::kOpEdit, {3550, -700}, IViewHost::kCursorArrow},
    };
    // Each case sets its mode and operation first, because the cursor depends on both as well as
    // on the point.
    for (const Case& c : cases) {
        SetState(c.mode, c.op);
        EXPECT_EQ(CursorAt(c.at), c.cursor) << c.what;
    }
}

TEST_F(ViewCursorTest, TheAreaZoomCrossCoversThePageOnly) {
    // A client larger than the page, so the page sits centred with a margin on each side.
    host.client = CSize(4000, 2000);
    View();
    SetState(Op::kModeKoutei, 0);
    // Operation 11 is the table's last column, whose cursor is 1667 in every mode.
    doc.GetState().GetOperation().ChangeOperation(11);
    // The page is centred: 250 pixels in from the left, 200 down.
    host.cursorPos = CPoint(400, 500);
    host.cursor = -2;
    EXPECT_TRUE(View().OnSetCursor());
    EXPECT_EQ(host.cursor, 1667);
    // x=100 lies in the margin left of the page. There the view answers FALSE and the arrow stays.
    host.cursorPos = CPoint(100, 500);
    EXPECT_FALSE(View().OnSetCursor());
    EXPECT_EQ(host.cursor, IViewHost::kCursorArrow);
}

TEST_F(ViewCursorTest, TheHandlesOfSelectedShapesShowSizeCursors) {
    // One selected shape, so its handles are live for hit-testing.
    AddShape(true);
    SetState(Op::kModeZukei, Op::kOpEdit);
    View();
    std::unique_ptr<CDC> dc = host.GetClientDC();
    // The DC is prepared by the view, so HitTestHandle maps logical points the same way the view
    // does.
    View().OnPrepareDC(dc.get());
    const CZukei& shape = static_cast<const CZukei&>(*doc.GetState().GetSelList().GetHead());
    // Find each handle's place around the box (days 6 to 9, rows 2 to 5).
    std::array<CPoint, 9> at{};
    // Scans the box and its surroundings in 2-unit steps and keeps the first point that hits each
    // handle.
    for (int x = 900; x <= 1400; x += 2) {
        for (int y = -180; y >= -420; y -= 2) {
            const int handle = shape.HitTestHandle(View(), *dc, CPoint(x, y));
            // Handle 0 means no hit. An unset CPoint() marks a handle not yet found.
            if (handle > 0 && at[static_cast<std::size_t>(handle)] == CPoint()) {
                at[static_cast<std::size_t>(handle)] = CPoint(x, y);
            }
        }
    }
    // Index 0 is unused. Opposite corners share a diagonal cursor (1 and 5, 3 and 7), and opposite
    // edges share an upright or level one (2 and 6, 4 and 8).
    const int expected[9] = {0,
                             IViewHost::kCursorSizeNWSE,
                             IViewHost::kCursorSizeNS,
                             IViewHost::kCursorSizeNESW,
                             IViewHost::kCursorSizeWE,
                             IViewHost::kCursorSizeNWSE,
                             IViewHost::kCursorSizeNS,
                             IViewHost::kCursorSizeNESW,
                             IViewHost::kCursorSizeWE};
    for (int handle = 1; handle <= 8; ++handle) {
        const CPoint p = at[static_cast<std::size_t>(handle)];
        // A handle the scan never reached would leave (0,0) and make the cursor check meaningless,
        // so the test stops there.
        ASSERT_NE(p, CPoint()) << "handle " << handle;
        // Both the mouse event's point and the host pointer are put on the handle before asking
        // for the cursor.
        View().GetMouseEvent().SetPoint(p);
        EXPECT_EQ(CursorAt(p), expected[handle]) << "handle " << handle;
    }
    // Not selected: the table's.
    doc.GetState().GetSelList().RemoveAll();
    View().GetMouseEvent().SetPoint(at[1]);
    // Without a selection the handle position gives the table's cursor for this mode and
    // operation.
    EXPECT_EQ(CursorAt(at[1]), 1198);
}

TEST_F(ViewCursorTest, ACursorThatFailsToLoadLeavesTheWindowsOwn) {
    SetState(Op::kModeKoutei, Op::kOpEdit);
    // The host fails to load cursor 1193, the one this state asks for over the chart. The view
    // then answers FALSE and the window's arrow remains.
    host.unknownCursor = 1193;
    EXPECT_EQ(CursorAt(kInChart), IViewHost::kCursorArrow);
    // The false argument is for a pointer over another window. The view declines there too.
    EXPECT_FALSE(View().OnSetCursor(false)) << "another window under the pointer";
}

TEST_F(ViewCursorTest, TheCrossHairSpansThePageAndTheChart) {
    // The cross-hair exists only while this system word is non-zero, as the last part of the test
    // shows.
    config.SetSystemWord(CConfigBase::kSysCrossCursor, 1);
    SetState(Op::kModeKoutei, Op::kOpDraw);
    View();
    // Clear drops earlier records, so CrossLines sees only what this move draws.
    host.Clear();
    At(CMouseEvent::kMoveNoButton, 0, CPoint(1000, -500));
    EXPECT_TRUE(View().IsCrossShown());
    std::vector<std::vector<CPoint>> lines = CrossLines();
    // Each arm is drawn in two strokes. Strokes 0 and 1 make the level arm, and 2 and 3 make the
    // upright one.
    ASSERT_EQ(lines.size(), 4u);
    // Across the page at the point's y, up and down the process area at its x.
    EXPECT_EQ(lines[0].front(), CPoint(0, -500));
    EXPECT_EQ(lines[1].back(), CPoint(3500, -500));
    EXPECT_EQ(lines[2].front(), CPoint(1000, -100));
    // The upright arm runs from y=-100 down to -1600, the process area rather than the whole page.
    EXPECT_EQ(lines[3].back(), CPoint(1000, -1600));

    // Over the item columns, off the time axis, the upright arm reaches into the date band.
    host.Clear();
    At(CMouseEvent::kMoveNoButton, 0, CPoint(300, -700));
    lines = CrossLines();
    // Four strokes redraw the old cross under XOR to erase it, and four draw the new one at x=300,
    // y=-700.
    ASSERT_EQ(lines.size(), 8u) << "the old arms inverted away, the new ones drawn";
    EXPECT_EQ(lines[4].front(), CPoint(0, -700));
    // This time the upright arm starts at y=0, above the -100 it started at over the time axis.
    EXPECT_EQ(lines[6].front(), CPoint(300, 0));

    // Into the date band it goes; leaving the window it goes too.
    host.Clear();
    At(CMouseEvent::kMoveNoButton, 0, CPoint(1450, -50));
    EXPECT_FALSE(View().IsCrossShown());
    // Moving into the date band only erases: four strokes and no new cross.
    EXPECT_EQ(CrossLines().size(), 4u);
    At(CMouseEvent::kMoveNoButton, 0, CPoint(1000, -500));
    // With the pointer reported off the window, the hover pulse alone must take the cross down.
    host.cursorOver = false;
    host.Clear();
    View().OnObjectAction(CTembraView::kHoverOnly, nullptr);
    EXPECT_FALSE(View().IsCrossShown());
    EXPECT_EQ(CrossLines().size(), 4u);

    // With the setting off there is none.
    host.cursorOver = true;
    // With the setting cleared, a move draws nothing at all.
    config.SetSystemWord(CConfigBase::kSysCrossCursor, 0);
    host.Clear();
    At(CMouseEvent::kMoveNoButton, 0, CPoint(1000, -500));
    EXPECT_FALSE(View().IsCrossShown());
    EXPECT_TRUE(CrossLines().empty());
}

TEST_F(ViewCursorTest, TheHoverFeedbackEndsWhereItNoLongerBelongs) {
    struct Case {
        const char* what;
        LONG mode;
        LONG op;
        bool over;
        bool dateErased;
        bool eventErased;
    };
    const Case cases[] = {
        {"drawing processes over the view", Op::kModeKoutei, Op::kOpDraw, true, false, true},
        {"drawing events over the view", Op::kModeEvent, Op::kOpDraw, true, true, false},
        {"editing", Op::kModeKoutei, Op::kOpEdit, true, true, true},
        {"off the view", Op::kModeKoutei, Op::kOpDraw, false, true, true},
    };
    int dateErases = 0;
    int eventErases = 0;
    // Both erase hooks count their calls, so each case can tell which feedback was removed.
    View().DateTextFeedback().erase = [&](CDC*) { ++dateErases; };
    View().EventPreviewFeedback().erase = [&](CDC*) { ++eventErases; };
    for (const Case& c : cases) {
        SetState(c.mode, c.op);
        host.cursorOver = c.over;
        // Both feedbacks are marked shown before each case, so an erase is possible and can be
        // seen.
        View().DateTextFeedback().shown = true;
        View().EventPreviewFeedback().shown = true;
        dateErases = eventErases = 0;
        // The cases: drawing processes keeps the date text, drawing events keeps the event
        // preview, and editing or a pointer off the view removes both.
        const LONG result = View().OnObjectAction(CTembraView::kHoverOnly, nullptr);
        EXPECT_EQ(dateErases, c.dateErased ? 1 : 0) << c.what;
        EXPECT_EQ(eventErases, c.eventErased ? 1 : 0) << c.what;
        EXPECT_EQ(View().DateTextFeedback().shown, !c.dateErased) << c.what;
        // The answer is 1 when either feedback was erased and 0 when nothing was.
        EXPECT_EQ(result, c.dateErased || c.eventErased ? 1 : 0) << c.what;
    }
}

} // namespace
} // namespace tembra
