// Shapes moved, copied and handed over from a pick by a drag, and point lists drawn, on random
// charts of every kind of shape, with a user's hand broken into at random (Escape, a lost capture,
// a mode chosen under the gesture, a bar command). Whatever the seed:
// - the shapes a move or copy drops are, byte for byte, the moved copies its outlines showed at
//   its last step: moved, they replace the shapes they were; copied, they join them;
// - the shapes a handle's drag reshapes are, byte for byte, the reshaped copies its outlines
//   showed at its last step;
// - a point list ended by a double click is, byte for byte, the list its fixed segments showed,
//   without the point that followed the pointer;
// - a gesture ended from outside leaves the chart as it was and no outline on the window;
// - the undo gives the chart before the round back, the redo the round's step.
// A few hundred seeds run in the suite; TEMBRA_PROPERTY_SEEDS=n runs n (PropertySeeds.h).
#include "EventMouseFixture.h"
#include "GestureBreakIn.h"

#include "document/ChartShapes.h"
#include "document/menus/CommandIds.h"
#include "model/Utility.h"
#include "shapes/FakeEditWnd.h"
#include "shapes/Zukei2.h"
#include "shapes/Zukei3.h"
#include "shapes/ZukeiEx.h"
#include "shapes/ZukeiGeometry.h"
#include "support/PropertySeeds.h"
#include "view/core/ViewGesture.h"
#include "view/core/ZukeiDrawGesture.h"
#include "view/core/ZukeiPlaceGesture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Between;
using test::Bytes;
using test::DayRow;
using test::OneIn;
using Op = COperationState;

class ShapeGesturePropertyTest : public test::EventMouseFixture {
protected:
    using Random = std::mt19937;

    // The shape styles of the random charts: line, point lists open and closed, box, circle, arc,
    // fan, arrow, framed text.
    enum : short {
        kLine = 0,
        kPolyLine = 1,
        kPolygon = 2,
        kBox = 3,
        kCircle = 5,
        kArc = 7,
        kFan = 8,
        kArrow = 12,
        kFramedText = 14,
    };
    static constexpr short kChartStyles[] = {kLine, kPolyLine, kPolygon, kBox,       kCircle,
                                             kArc,  kFan,      kArrow,   kFramedText};
    // The operations a round plays: a drag hands the edit operation's pick over to a move (or,
    // from a handle, to a deform).
    static constexpr LONG kOperations[] = {Op::kOpMove, Op::kOpCopy, Op::kOpEdit, Op::kOpDraw,
                                           Op::kOpDeformApply};
    // The bar commands that break into a round.
    static constexpr UINT kBreakingCommands[] = {ID_MODE_KOUTEI, ID_MODE_EVENT, ID_MODE_ZUKEI,
                                                 ID_MODE_EDIT,   ID_MODE_DRAW,  ID_MODE_MOVE};

    // A row with a quarter or a half now and then: a move carries fractional rows.
    static double Row(Random& random) {
        const int row = Between(random, 1, 8);
        const int quarters = Between(random, 0, 3);
        return OneIn(random, 2) ? row + 0.25 * quarters : row;
    }

    // A chart of one to five shapes of random kinds over April's first weeks; spots holds a
    // point of each (an anchor, where a pick finds the shape).
    void NewChart(Random& random) {
        SetState(Op::kModeZukei, Op::kOpEdit);
        // A view of its own, so that a seed replays alone as it ran among others.
        views.clear();
        host.Clear();
        View();
        host.cursorOver = true;
        doc.GetState().UnselectAll(FALSE);
        doc.DeleteContents();
        doc.GetState().GetUndoHistory().Forget();
        spots.clear();
        for (int n = Between(random, 1, 5); n > 0; --n) {
            SetStyle(kChartStyles[Between(random, 0, std::size(kChartStyles) - 1)]);
            std::unique_ptr<CZukei> made = doc.GetShapes().CreateZukei();
            ASSERT_NE(made, nullptr);
            const int day = Between(random, 2, 16);
            const double row = Row(random);
            if (auto* two = dynamic_cast<CZukei2*>(made.get())) {
                const int days = Between(random, 1, 4);
                const int rows = Between(random, 1, 2);
                two->SetAnchors(test::April(day), row, test::April(day + days), row + rows);
            } else if (auto* list = dynamic_cast<CZukeiEx*>(made.get())) {
                for (int k = Between(random, 3, 5), d = day; k > 0;
                     --k, d += Between(random, 1, 3)) {
                    list->AddPoint(CZukeiPoint(test::April(d), Row(random)));
                }
            } else if (auto* three = dynamic_cast<CZukei3*>(made.get())) {
                three->SetAnchor(0, CZukeiPoint(test::April(day + 2), row + 1));
                three->SetAnchor(1, CZukeiPoint(test::April(day + 4), row + 1));
                three->SetAnchor(2, CZukeiPoint(test::April(day + 2), row + 3));
                three->SetPointCount(3);
            }
            spots.emplace_back(day, static_cast<int>(row));
            doc.GetShapes().AddZukei(made.release(), FALSE);
        }
    }
    void SetStyle(short style) {
        doc.GetState().GetSyokiSet().GetZukei().GetAttr().m_style = style;
    }

    void SelectSome(Random& random) {
        for (POSITION pos = doc.GetState().GetZukeiList().GetHeadPosition(); pos != nullptr;) {
            auto* shape = static_cast<CZukei*>(doc.GetState().GetZukeiList().GetNext(pos));
            if (!OneIn(random, 3)) {
                shape->Select();
                doc.GetShapes().AddSelZukei(shape);
            }
        }
    }

    // A shape's bytes with nothing of it selected, read off a copy.
    Bytes Unselected(const CZukei& shape) {
        std::unique_ptr<CZukei> copy = shape.Clone();
        if (copy == nullptr) {
            ADD_FAILURE() << "a shape could not be copied";
            return {};
        }
        copy->Deselect();
        return test::Store(*copy, doc);
    }
    // The shapes of the chart as stored, in a sorted order.
    std::vector<Bytes> Shapes() {
        std::vector<Bytes> all;
        for (POSITION pos = doc.GetState().GetZukeiList().GetHeadPosition(); pos != nullptr;) {
            all.push_back(
                Unselected(*static_cast<CZukei*>(doc.GetState().GetZukeiList().GetNext(pos))));
        }
        std::sort(all.begin(), all.end());
        return all;
    }
    // The chart as a save writes it, the shape list in its order.
    Bytes Chart() {
        doc.GetState().UnselectAll(FALSE);
        Bytes all = Save();
        for (POSITION pos = doc.GetState().GetZukeiList().GetHeadPosition(); pos != nullptr;) {
            const Bytes shape = test::Store(*doc.GetState().GetZukeiList().GetNext(pos), doc);
            all.insert(all.end(), shape.begin(), shape.end());
        }
        return all;
    }
    std::size_t Records() const { return doc.GetState().GetUndoHistory().GetUndoList().size(); }
    bool Runs() { return View().GetRunningGesture() != nullptr; }

    // What the running gesture showed after the last event.
    struct Shown {
        const CViewGesture* gesture = nullptr;
        // A move or copy: the shapes it carries as they stand and as its outlines showed them.
        std::vector<Bytes> carried, moved;
        bool copies = false;
        bool reshapes = false;
        // A point list: the object drawn and its fixed list as shown.
        const CZukei* list = nullptr;
        Bytes fixed;
    };
    void TakeShown() {
        const CViewGesture* running = View().GetRunningGesture();
        if (const auto* place = dynamic_cast<const CZukeiPlaceGesture*>(running);
            place != nullptr && place->IsFeedbackDrawn() && !place->GetShownShapes().empty()) {
            shown = Shown();
            shown.gesture = running;
            for (const std::unique_ptr<CZukei>& moved : place->GetShownShapes()) {
                shown.moved.push_back(Unselected(*moved));
            }
            for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
                if (const CZukei* shape = AsZukei(doc.GetState().GetNextSel(pos))) {
                    shown.carried.push_back(Unselected(*shape));
                }
            }
            shown.copies = Operation() == Op::kOpCopy;
            shown.reshapes = Operation() == Op::kOpDeformApply;
        } else if (const auto* draw = dynamic_cast<const CZukeiDrawGesture*>(running)) {
            if (std::unique_ptr<CZukei> fixed = draw->GetFixedList()) {
                shown = Shown();
                shown.gesture = running;
                shown.list = draw->GetShape();
                shown.fixed = Unselected(*fixed);
            }
        }
    }
    // Where two lists of stored shapes part: the first shape and byte that differ.
    static std::string Differences(const std::vector<Bytes>& got, const std::vector<Bytes>& want) {
        std::string out =
            std::to_string(got.size()) + " shapes, " + std::to_string(want.size()) + " expected";
        for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
            if (got[i] == want[i]) {
                continue;
            }
            const auto [g, w] =
                std::mismatch(got[i].begin(), got[i].end(), want[i].begin(), want[i].end());
            out += "; shape " + std::to_string(i) + " of kind " + std::to_string(got[i][4]) +
                   " parts at byte " + std::to_string(g - got[i].begin()) + " of " +
                   std::to_string(got[i].size()) + "/" + std::to_string(want[i].size());
            break;
        }
        return out;
    }
    // The step of the gesture that showed it, against the shapes before the round.
    void ExpectAsShown(const std::vector<Bytes>& before) {
        if (shown.list != nullptr) {
            const CZukei* made = nullptr;
            for (POSITION pos = doc.GetState().GetZukeiList().GetHeadPosition(); pos != nullptr;) {
                const CDataHeader* shape = doc.GetState().GetZukeiList().GetNext(pos);
                if (shape == shown.list) {
                    made = shown.list;
                }
            }
            ASSERT_NE(made, nullptr) << "the point list added is the one drawn";
            EXPECT_TRUE(Unselected(*made) == shown.fixed)
                << "the point list added is what its fixed segments showed: "
                << Differences({Unselected(*made)}, {shown.fixed}) << "\n"
                << trace;
            EXPECT_EQ(Shapes().size(), before.size() + 1) << "the drawing added that list alone";
            ++comparedLists;
            return;
        }
        std::vector<Bytes> expected = before;
        if (!shown.copies) {
            for (const Bytes& carried : shown.carried) {
                const auto at = std::find(expected.begin(), expected.end(), carried);
                ASSERT_NE(at, expected.end());
                expected.erase(at);
            }
        }
        expected.insert(expected.end(), shown.moved.begin(), shown.moved.end());
        std::sort(expected.begin(), expected.end());
        const std::vector<Bytes> dropped = Shapes();
        EXPECT_TRUE(dropped == expected) << "the shapes dropped are what their outlines showed: "
                                         << Differences(dropped, expected) << "\n"
                                         << trace;
        ++(shown.copies ? comparedCopies : shown.reshapes ? comparedResizes : comparedMoves);
    }

    // The rectangle the handles of the selected shapes stand on; none when nothing is selected.
    std::optional<CRect> SelectionRect() {
        std::optional<CRect> united;
        for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
            const CZukei* shape = AsZukei(doc.GetState().GetNextSel(pos));
            if (shape == nullptr) {
                continue;
            }
            CRect rect = shape->GetDeviceRect(View());
            NormalizeLogRect(rect);
            if (united) {
                united->left = std::min(united->left, rect.left);
                united->right = std::max(united->right, rect.right);
                united->top = std::max(united->top, rect.top);
                united->bottom = std::min(united->bottom, rect.bottom);
            } else {
                united = rect;
            }
        }
        return united;
    }
    // A point of the chart a user's hand goes to: mostly a shape's spot, off by a few units.
    CPoint Aim(Random& random) {
        // The handles of the selection, where a drag reshapes it.
        if (const std::optional<CRect> handles = SelectionRect(); handles && OneIn(random, 3)) {
            const CPoint handle =
                HandlePoint(*handles, Between(random, kHandleTopLeft, kHandleLeft));
            return handle + CPoint(Between(random, -3, 3), Between(random, -3, 3));
        }
        if (!OneIn(random, 3)) {
            const CPoint spot = spots[Between(random, 0, spots.size() - 1)];
            const int dx = Between(random, -8, 8);
            const int dy = Between(random, -8, 8);
            return DayRow(spot.x, spot.y, dx, dy);
        }
        const int day = Between(random, 1, 22);
        const int row = Between(random, 1, 10);
        const int dx = Between(random, -40, 40);
        const int dy = Between(random, -20, 20);
        return DayRow(day, row, dx, dy);
    }
    // One event of the user's hand: a press, drags until the release, moves until the next
    // press, now and then a double click (press, release, double click, release at one point).
    // The pointer reaches the point of a press or release first, as a real mouse's move reports
    // it: always while a gesture shows something (its outlines are where the button changes), half
    // the time otherwise (the other half the button changes where no move was reported).
    void HandEvent(Random& random) {
        CPoint at = Aim(random);
        const CViewGesture* gesture = View().GetRunningGesture();
        const std::size_t records = Records();
        const auto send = [&](MouseCode code, UINT buttons, const char* name) {
            trace +=
                std::string(name) + "@" + std::to_string(at.x) + "," + std::to_string(at.y) + " ";
            const bool before = Runs();
            Send(code, buttons, at);
            if (before && Runs() && View().GetRunningGesture() == gesture) {
                EXPECT_EQ(Records(), records) << "a gesture still running made part of its change";
            }
        };
        const auto reach = [&]() {
            if (shown.gesture != nullptr || OneIn(random, 2)) {
                trace += "reach ";
                const CViewGesture* running = View().GetRunningGesture();
                Send(CMouseEvent::kMoveNoButton, buttonDown ? MK_LBUTTON : 0U, at);
                Settle(records);
                if (running != nullptr && Runs() && View().GetRunningGesture() != running) {
                    // A pick handed its drag over and the carrying began at the press: the hand
                    // goes on reporting where it is.
                    Send(CMouseEvent::kMoveNoButton, buttonDown ? MK_LBUTTON : 0U, at);
                    Settle(records);
                }
            }
        };
        if (buttonDown) {
            if (OneIn(random, 3)) {
                reach();
                send(CMouseEvent::kLeftRelease, 0, "release");
                buttonDown = false;
            } else {
                send(CMouseEvent::kMoveNoButton, MK_LBUTTON, "drag");
            }
        } else if (OneIn(random, 8)) {
            reach();
            send(CMouseEvent::kLeftPress, MK_LBUTTON, "press");
            Settle(records);
            send(CMouseEvent::kLeftRelease, 0, "release");
            Settle(records);
            // The hand may slip a little between the clicks of a double click.
            if (OneIn(random, 2)) {
                const int dx = Between(random, -4, 4);
                const int dy = Between(random, -4, 4);
                at += CPoint(dx, dy);
                send(CMouseEvent::kMoveNoButton, 0, "move");
                Settle(records);
            }
            send(CMouseEvent::kDoubleClick, MK_LBUTTON, "double");
            Settle(records);
            send(CMouseEvent::kLeftRelease, 0, "release");
        } else if (OneIn(random, 2)) {
            reach();
            send(CMouseEvent::kLeftPress, MK_LBUTTON, "press");
            buttonDown = true;
        } else {
            send(CMouseEvent::kMoveNoButton, 0, "move");
        }
        Settle(records);
    }
    // After an event: the step compared when the gesture that showed it made it, what is shown
    // taken while one runs.
    void Settle(std::size_t records) {
        if (compared) {
            return;
        }
        // The gesture that showed may have taken over from the one the event began with (a pick
        // hands a drag over).
        if (shown.gesture != nullptr && View().GetRunningGesture() != shown.gesture &&
            Records() > records) {
            ExpectAsShown(before);
            compared = true;
            return;
        }
        if (View().GetRunningGesture() != shown.gesture) {
            shown = Shown();
        }
        if (Runs()) {
            TakeShown();
        }
    }

    // Something outside the gesture; the round ends with it.
    void Outside(Random& random) {
        test::GestureBreakIn(doc, View(), host, [this] {
            DeliverPosted();
        }).Run(test::GestureBreakIn::Any(random, Mode(), kBreakingCommands), trace);
    }

    test::ScopedFakeEditWnd editWindows;
    std::vector<CPoint> spots;
    Shown shown;
    std::vector<Bytes> before;
    // What the round did, to replay a seed.
    std::string trace;
    bool compared = false;
    bool buttonDown = false;
    int comparedMoves = 0;
    int comparedCopies = 0;
    int comparedLists = 0;
    int comparedResizes = 0;
};

TEST_F(ShapeGesturePropertyTest, ShapesDroppedOrDrawnAreWhatTheirOutlinesShowed) {
    const test::SeedRange seeds = test::PropertySeeds(300);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        Random random(seed);
        NewChart(random);
        for (int round = 0; round < 6; ++round) {
            doc.GetState().GetUndoHistory().Forget();
            const Bytes chartBefore = Chart();
            before = Shapes();
            shown = Shown();
            compared = false;
            buttonDown = false;
            const LONG operation = kOperations[Between(random, 0, std::size(kOperations) - 1)];
            SelectSome(random);
            SetState(Op::kModeZukei, operation);
            const bool drawsList = operation == Op::kOpDraw;
            SetStyle(drawsList ? (OneIn(random, 2) ? kPolyLine : kPolygon) : kBox);
            host.Clear();
            trace = "seed " + std::to_string(seed) + " round " + std::to_string(round) + " op " +
                    std::to_string(operation) + ": ";
            bool broken = false;
            for (int step = Between(random, 1, 24); step > 0 && !broken; --step) {
                if (OneIn(random, 16)) {
                    Outside(random);
                    broken = true;
                } else {
                    HandEvent(random);
                    // The history holds one step: a round ends with the first one.
                    broken = Records() > 0;
                }
            }
            if (Runs()) {
                trace += " escape";
                View().EndGesture();
            }
            SCOPED_TRACE(trace);
            ASSERT_FALSE(Runs());
            EXPECT_FALSE(host.capture) << "the mouse is let go";
            // A point list's fixed segments are drawn over, not inverted: the redraw takes them.
            if (!drawsList && !host.WholeInvalidated()) {
                EXPECT_EQ(UnevenInversions(), 0) << "an outline stayed on the window";
            }
            const Bytes after = Chart();
            if (doc.GetState().GetUndoHistory().CanUndo() != FALSE) {
                doc.GetState().GetUndoHistory().Undo();
                ASSERT_EQ(Chart(), chartBefore) << "the undo gives the chart before the round back";
                doc.GetState().GetUndoHistory().Redo();
                ASSERT_EQ(Chart(), after) << "the redo gives the round's step back";
            } else {
                ASSERT_EQ(Chart(), chartBefore) << "the chart changed without an undo step";
            }
            if (HasFailure()) {
                return;
            }
        }
    }
    std::printf("shape moves as shown: %d, shape copies as shown: %d, shapes reshaped by a "
                "handle as shown: %d, point lists as shown: %d\n",
                comparedMoves, comparedCopies, comparedResizes, comparedLists);
}

} // namespace
} // namespace tembra
