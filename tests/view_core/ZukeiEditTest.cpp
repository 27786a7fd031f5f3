// Selecting shapes with clicks and bands, and carrying the selection: moving and copying it by
// a drag, reshaping it by a handle, each change one undo step and the edit operation back at its
// end.
#include "ZukeiMouseFixture.h"
#include "document/ChartLayers.h"
#include "document/ChartShapes.h"
#include "platform/RecordingDC.h"
#include "view/core/ViewGesture.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Anchor;
using test::AnchorOf;
using test::April;

class ZukeiEditTest : public test::ZukeiMouseFixture {
protected:
    ZukeiEditTest() { SetState(Op::kModeZukei, Op::kOpEdit); }

    bool Selected(const CZukei* shape) {
        return doc.GetState().GetSelList().Find(shape) != nullptr;
    }
    // A band drawn by two clicks: the first on nothing, the second at the far corner.
    void Band(const CPoint& from, const CPoint& to, UINT flags = 0) {
        Click(from, flags);
        Move(to, flags);
        Click(to, flags);
    }
    static Anchor First(const CZukei* shape) {
        return AnchorOf(static_cast<const CZukei2*>(shape)->GetAnchor1());
    }
    static Anchor Second(const CZukei* shape) {
        return AnchorOf(static_cast<const CZukei2*>(shape)->GetAnchor2());
    }
};

// ---- Picking ------------------------------------------------------------------------------------

TEST_F(ZukeiEditTest, AClickSelectsTheFrontShapeOnly) {
    // Both left edges on the 6th; the later one is drawn in front.
    CZukeiBox* back = AddBox(6, 2, 9, 5);
    CZukeiBox* front = AddBox(6, 3, 10, 6);
    Click(P(6, 4));
    EXPECT_TRUE(Selected(front));
    EXPECT_FALSE(Selected(back));
    EXPECT_FALSE(host.capture);
    EXPECT_EQ(Sub(), 0);
}

TEST_F(ZukeiEditTest, AClickOnASelectedShapeUnselectsOnlyIt) {
    CZukeiBox* one = AddBox(6, 2, 9, 5, true);
    CZukeiBox* other = AddBox(12, 2, 14, 5, true);
    Click(P(6, 4));
    EXPECT_FALSE(Selected(one));
    EXPECT_EQ(one->IsSelected(), 0);
    EXPECT_TRUE(Selected(other));
}

TEST_F(ZukeiEditTest, ShapesOnLayersNotShownAreNeverPicked) {
    for (const short state : {CLayerSet::kHidden, CLayerSet::kReference}) {
        SCOPED_TRACE(state);
        InStep([&] { doc.GetShapes().RemoveAllZukei(); });
        doc.GetChartLayers().SetLayerVisible(3, state);
        CZukeiBox* box = AddBox(6, 2, 9, 5, false, 3);
        Click(P(6, 4));
        Band(P(4, 1), P(12, 8));
        EXPECT_FALSE(Selected(box));
    }
}

TEST_F(ZukeiEditTest, TheBandRuleFollowsWakunaiAndShift) {
    // The band from the 5th to the 8th, rows 1 to 7: it takes the box's left part only, or the
    // whole box when it reaches the 10th.
    const CPoint from = P(5, 1);
    const CPoint touching = P(8, 7);
    const CPoint enclosing = P(10, 7);
    const struct {
        LONG wakunai;
        bool shift;
        CPoint to;
        bool selected;
    } cases[] = {
        {0, false, touching, true},  {0, true, touching, false},  {0, true, enclosing, true},
        {1, false, touching, false}, {1, false, enclosing, true}, {1, true, touching, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Wakunai " << c.wakunai << " Shift " << c.shift
                                          << " to the " << (c.to == touching ? 8 : 10) << "th");
        doc.GetShapes().DeselectAllZukei();
        InStep([&] { doc.GetShapes().RemoveAllZukei(); });
        CZukeiBox* box = AddBox(6, 2, 9, 5);
        doc.GetState().GetOperation().SetWakunai(c.wakunai);
        Band(from, c.to, c.shift ? UINT{MK_SHIFT} : 0U);
        EXPECT_EQ(Selected(box), c.selected);
        EXPECT_FALSE(host.capture);
        EXPECT_TRUE(EvenXorTrace());
    }
}

TEST_F(ZukeiEditTest, ABandWithoutAreaPicksNothing) {
    CZukeiBox* box = AddBox(6, 2, 9, 5);
    CMouseEvent mouse;
    // Straight down the box's left edge: no width.
    mouse.Set(CMouseEvent::kLeftRelease, 0, 1000, -600);
    mouse.SetStartPoint(CPoint(1000, -150));
    std::unique_ptr<CDC> dc = host.GetClientDC();
    View().OnPrepareDC(dc.get());
    EXPECT_FALSE(View().PickZukei(dc.get(), mouse, CTembraView::kZukeiPickList));
    EXPECT_FALSE(Selected(box));
}

// ---- Moving, copying, deforming -----------------------------------------------------------------

TEST_F(ZukeiEditTest, ADragMovesByDaysAndAFractionalRow) {
    CZukeiBox* box = AddBox(6, 2, 9, 5, true);
    Drag(P(6, 3), P(8, 4.5));
    EXPECT_EQ(First(box), (Anchor{8, 0, 3.5}));
    EXPECT_EQ(Second(box), (Anchor{11, 0, 6.5}));
    EXPECT_EQ(Operation(), Op::kOpEdit);
    EXPECT_EQ(Sub(), 0);
    EXPECT_FALSE(host.capture);
    EXPECT_TRUE(EvenXorTrace());
    View().OnEditUndo();
    EXPECT_EQ(First(ShapeAt(0)), (Anchor{6, 0, 2.0}));
}

TEST_F(ZukeiEditTest, AReleaseBeforeAPendingRepaintStillEndsTheDrag) {
    CZukeiBox* box = AddBox(6, 2, 9, 5, true);
    Press(P(6, 3));
    Move(P(8, 3), MK_LBUTTON);
    Move(P(8, 3), MK_LBUTTON);
    // A move waits for the paint: nothing is inverted over the part to be painted.
    host.pending = CRect(0, 0, 10, 10);
    host.drawn.clear();
    At(CMouseEvent::kMoveNoButton, MK_LBUTTON, P(9, 3));
    EXPECT_TRUE(std::none_of(host.drawn.begin(), host.drawn.end(),
                             [](const auto& r) { return IsDrawingOp(r.op); }));
    // The release is taken once the window has painted.
    const int paints = host.paintsNow;
    At(CMouseEvent::kLeftRelease, 0, P(8, 3));
    DeliverPosted();
    EXPECT_GT(host.paintsNow, paints);
    EXPECT_EQ(First(box), (Anchor{8, 0, 2.0}));
    EXPECT_EQ(Operation(), Op::kOpEdit);
    EXPECT_FALSE(host.capture);
}

TEST_F(ZukeiEditTest, ACtrlDragCopiesInFrontAndSelectsTheCopy) {
    CZukeiBox* box = AddBox(6, 2, 9, 5, true);
    Drag(P(6, 3), P(8, 3), MK_CONTROL);
    ASSERT_EQ(ShapeCount(), 2);
    CZukei* copy = ShapeAt(1);
    EXPECT_EQ(First(box), (Anchor{6, 0, 2.0}));
    EXPECT_FALSE(Selected(box));
    EXPECT_EQ(First(copy), (Anchor{8, 0, 2.0}));
    EXPECT_TRUE(Selected(copy));
    EXPECT_EQ(Operation(), Op::kOpEdit);
    View().OnEditUndo();
    EXPECT_EQ(ShapeCount(), 1);
}

TEST_F(ZukeiEditTest, AReleaseAtTheStartBeepsAndMovesNothing) {
    CZukeiBox* box = AddBox(6, 2, 9, 5, true);
    Press(P(6, 3));
    Move(P(8, 3), MK_LBUTTON);
    Move(P(6, 3), MK_LBUTTON);
    Release(P(6, 3));
    EXPECT_EQ(ui.Beeps().size(), 1u);
    EXPECT_EQ(First(box), (Anchor{6, 0, 2.0}));
    // The gesture goes on until the pointer lands elsewhere or the right button ends it.
    Send(CMouseEvent::kRightRelease, 0, P(6, 3));
    EXPECT_EQ(Operation(), Op::kOpEdit);
    EXPECT_FALSE(host.capture);
    EXPECT_TRUE(EvenXorTrace());
}

TEST_F(ZukeiEditTest, TheMovingOutlinesAreThoseTheWindowShows) {
    // The window shows the page up to x 1500, the start of the 11th. A box on rows 2 to 4 is
    // grabbed by its left edge and carried with a second box on rows 10 to 12, whose outline
    // must show wherever any of it lands in the window (an outline left out there is a hole in
    // the feedback) and is not drawn where none of it does.
    host.client = CSize(1500, 1600);
    struct Case {
        const char* name;
        int day1, day2; // the second box's days
        int days;       // the drag
        bool shown;
    };
    const Case cases[] = {
        {"inside the window", 6, 8, 2, true},   {"across its right edge", 8, 12, 2, true},
        {"beyond it", 12, 15, 2, false},        {"carried into it", 12, 14, -3, true},
        {"carried out of it", 9, 10, 4, false},
    };
    // An inverted drawing on the second box's rows.
    const auto onLowerRows = [](const CRecordingDC::Record& r) {
        if (!IsDrawingOp(r.op) || (r.rop2 != R2_NOT && r.rop2 != R2_XORPEN)) {
            return false;
        }
        const LONG below = P(1, 9).y;
        return (r.args.points.empty() && std::min(r.args.rect.top, r.args.rect.bottom) < below) ||
               std::any_of(r.args.points.begin(), r.args.points.end(),
                           [below](const CPoint& p) { return p.y < below; });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.GetState().UnselectAll(FALSE);
        doc.DeleteContents();
        SetState(Op::kModeZukei, Op::kOpEdit);
        AddBox(5, 2, 7, 4, true);
        AddBox(c.day1, 10, c.day2, 12, true);
        // The drag carried to the day (the first move starts it, the next one carries it), then
        // half a row down: the outlines erased and drawn there.
        Press(P(5, 3));
        Move(P(5 + c.days, 3), MK_LBUTTON);
        Move(P(5 + c.days, 3), MK_LBUTTON);
        const auto step = static_cast<std::ptrdiff_t>(host.drawn.size());
        Move(P(5 + c.days, 3.5), MK_LBUTTON);
        ASSERT_NE(View().GetRunningGesture(), nullptr);
        EXPECT_EQ(std::any_of(host.drawn.begin() + step, host.drawn.end(), onLowerRows), c.shown);
        Send(CMouseEvent::kRightRelease, 0, P(5 + c.days, 3.5));
        EXPECT_EQ(View().GetRunningGesture(), nullptr);
        EXPECT_TRUE(EvenXorTrace());
    }
}

TEST_F(ZukeiEditTest, ManyOutlinesOnFewPixelsGoOnTheWindowThroughOneMask) {
    // A dozen boxes over the same days, a row apart: their outlines cover little of the window
    // for their number, so a step inverts it by one mask of them, and the next step or the
    // cancel inverts it by the same mask again. With no memory bitmap to be had they are drawn
    // one by one, as a few spread shapes are.
    struct Case {
        const char* name;
        bool noMemory;
        bool masked;
    };
    const Case cases[] = {{"a memory bitmap to be had", false, true},
                          {"none to be had", true, false}};
    host.client = CSize(1500, 1600);
    const auto blits = [this](std::ptrdiff_t from) {
        std::vector<CRect> found;
        for (auto r = host.drawn.begin() + from; r != host.drawn.end(); ++r) {
            if (r->dc == 0 && r->op == DcOp::BitBlt &&
                r->args.values == std::vector<long long>{SRCINVERT}) {
                found.push_back(r->args.rect);
            }
        }
        return found;
    };
    const auto outlinesOnWindow = [this](std::ptrdiff_t from) {
        return std::count_if(host.drawn.begin() + from, host.drawn.end(),
                             [](const CRecordingDC::Record& r) {
                                 return r.dc == 0 && r.op == DcOp::Rectangle && r.rop2 == R2_NOT;
                             });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.GetState().UnselectAll(FALSE);
        doc.DeleteContents();
        SetState(Op::kModeZukei, Op::kOpEdit);
        host.noMemoryBitmaps = c.noMemory;
        constexpr int kBoxes = 12;
        for (int i = 0; i < kBoxes; ++i) {
            AddBox(5, 2 + 0.1 * i, 7, 4 + 0.1 * i, true);
        }
        Press(P(5, 3));
        Move(P(6, 3), MK_LBUTTON);
        Move(P(6, 3), MK_LBUTTON);
        auto step = static_cast<std::ptrdiff_t>(host.drawn.size());
        Move(P(7, 3), MK_LBUTTON);
        const std::vector<CRect> stepped = blits(step);
        if (c.masked) {
            // The last step's mask off, this one's on: the outlines are drawn on the mask only.
            ASSERT_EQ(stepped.size(), 2u);
            EXPECT_EQ(stepped[1].Width(), stepped[0].Width());
            EXPECT_EQ(stepped[1].left - stepped[0].left, P(7, 3).x - P(6, 3).x);
            EXPECT_EQ(outlinesOnWindow(step), 0);
            const auto onMask = std::count_if(
                host.drawn.begin() + step, host.drawn.end(), [](const CRecordingDC::Record& r) {
                    return r.dc != 0 && r.op == DcOp::Rectangle && r.rop2 == R2_NOT;
                });
            EXPECT_EQ(onMask, kBoxes);
        } else {
            EXPECT_TRUE(stepped.empty());
            EXPECT_EQ(outlinesOnWindow(step), 2 * kBoxes);
        }
        step = static_cast<std::ptrdiff_t>(host.drawn.size());
        Send(CMouseEvent::kRightRelease, 0, P(7, 3));
        EXPECT_EQ(View().GetRunningGesture(), nullptr);
        EXPECT_EQ(blits(step).size(), c.masked ? 1u : 0u);
        EXPECT_TRUE(EvenXorTrace());
        EXPECT_EQ(First(ShapeAt(0)), (Anchor{5, 0, 2.0})) << "cancelled: nothing moved";
    }
    host.noMemoryBitmaps = false;
}

TEST_F(ZukeiEditTest, AHandleOfTwoShapesResizesBothInOneUndoStep) {
    CZukeiBox* left = AddBox(6, 2, 9, 5, true);
    CZukeiBox* right = AddBox(10, 3, 12, 8, true);
    // The union runs from the 6th to the 12th, rows 2 to 8: its right-middle handle (4) is at
    // the 12th, row 5. Dragged 3 days to the right: the union grows by a half.
    Drag(P(12, 5), P(15, 5));
    EXPECT_EQ(Operation(), Op::kOpEdit);
    EXPECT_EQ(First(left), (Anchor{6, 0, 2.0}));
    EXPECT_EQ(Second(left), (Anchor{10, 12, 5.0}));
    EXPECT_EQ(First(right), (Anchor{12, 0, 3.0}));
    EXPECT_EQ(Second(right), (Anchor{15, 0, 8.0}));
    View().OnEditUndo();
    EXPECT_EQ(Second(ShapeAt(0)), (Anchor{9, 0, 5.0}));
    EXPECT_EQ(Second(ShapeAt(1)), (Anchor{12, 0, 8.0}));
}

TEST_F(ZukeiEditTest, ADeformToNoWidthBeepsAndChangesNothing) {
    CZukeiBox* box = AddBox(6, 2, 9, 5, true);
    // The right-middle handle onto the left edge.
    Drag(P(9, 3.5), P(6, 3.5));
    EXPECT_EQ(ui.Beeps().size(), 1u);
    EXPECT_EQ(First(box), (Anchor{6, 0, 2.0}));
    EXPECT_EQ(Second(box), (Anchor{9, 0, 5.0}));
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
    EXPECT_EQ(Operation(), Op::kOpEdit);
}

TEST_F(ZukeiEditTest, TheDraggedHandleStaysInsideTheChart) {
    CZukeiBox* box = AddBox(26, 2, 29, 5, true);
    // The bottom-right handle far right of the chart and below its last row.
    Drag(P(29, 5), CPoint(3499, -1599));
    EXPECT_LE(Second(box).row, 30.0);
    EXPECT_LE(static_cast<const CZukei2*>(box)->GetAnchor2().GetDate(),
              April(30) + CTimeSpan(1, 0, 0, 0));
    EXPECT_GT(Second(box).row, 5.0);
}

// The outline a handle's drag shows is the shape its release leaves: past the chart's edges too,
// where the dragged point stays on the chart.
TEST_F(ZukeiEditTest, TheOutlineOfADraggedHandleIsTheShapeItsReleaseLeaves) {
    struct Case {
        const char* what;
        CPoint handle;
        CPoint to;
    };
    const Case cases[] = {
        {"the right-middle handle on the chart", P(9, 3.5), P(12, 3.5, 30)},
        {"the bottom-right handle far past the chart", P(29, 5), CPoint(3499, -1599)},
        {"the top-left handle past the chart's left edge", P(6, 2), CPoint(300, -150)},
    };
    // The drawings of an outline, by call and arguments.
    const auto outline = [this](const auto& draw) {
        CRecordingDC dc(CRecordingDC::Device::Screen, 254, CSize(4000, 2000));
        View().OnPrepareDC(&dc);
        draw(dc);
        std::vector<std::string> drawn;
        for (const CRecordingDC::Record& r : dc.Drawings()) {
            std::string key = std::to_string(static_cast<int>(r.op));
            for (const CPoint& p : r.args.points) {
                key += ':' + std::to_string(p.x) + ',' + std::to_string(p.y);
            }
            const CRect& rect = r.args.rect;
            key += '|' + std::to_string(rect.left) + ',' + std::to_string(rect.top) + ',' +
                   std::to_string(rect.right) + ',' + std::to_string(rect.bottom);
            drawn.push_back(key);
        }
        return drawn;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InStep([&] { doc.GetShapes().RemoveAllZukei(); });
        SetState(Op::kModeZukei, Op::kOpEdit);
        const bool right = c.handle.x > P(20, 0).x;
        CZukeiBox* box = right ? AddBox(26, 2, 29, 5, true) : AddBox(6, 2, 9, 5, true);
        Press(c.handle);
        Move(c.to, MK_LBUTTON);
        Move(c.to, MK_LBUTTON);
        CViewGesture* gesture = View().GetRunningGesture();
        ASSERT_NE(gesture, nullptr);
        const std::vector<std::string> shown =
            outline([&](CDC& dc) { gesture->DrawFeedback(&dc); });
        Release(c.to);
        ASSERT_TRUE(doc.GetState().GetUndoHistory().CanUndo());
        EXPECT_EQ(shown, outline([&](CDC& dc) { box->DrawMoving(View(), dc, CPoint(0, 0)); }));
    }
}

} // namespace
} // namespace tembra
