// Resource charts with the mouse on random pages of charts, with a user's hand broken into at
// random (Escape, a lost capture, a mode chosen under the gesture, a bar command): a chart's band
// or an edge dragged, and its totals box moved. Whatever the seed:
// - a band let go gives its chart the rows the band showed last; the other charts keep theirs;
// - a totals box dropped or stretched from a handle is, byte for byte, the copy its outline
//   showed, and the undo gives the box back;
// - a new chart placed by two clicks takes the rows its band showed last, after the others;
// - a gesture ended otherwise leaves every chart's rows and box as they were, no band or outline
//   on the window and the mouse free.
// A few hundred seeds run in the suite; TEMBRA_PROPERTY_SEEDS=n runs n (PropertySeeds.h).
#include "ChartRows.h"
#include "EventMouseFixture.h"
#include "GestureBreakIn.h"

#include "chart/Chart.h"
#include "chart/ChartDocument.h"
#include "document/menus/CommandIds.h"
#include "document/parts/ResourceCharts.h"
#include "shapes/ZukeiString.h"
#include "support/PropertySeeds.h"
#include "view/core/ChartBandGesture.h"
#include "view/core/ChartPlaceGesture.h"
#include "view/core/ZukeiPlaceGesture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tembra {
namespace {

using test::Between;
using test::Bytes;
using test::OneIn;
using Op = COperationState;

using test::RowAt;
using test::RowBottom;
using test::RowTop;

class ChartGesturePropertyTest : public test::EventMouseFixture {
protected:
    using Random = std::mt19937;

    // The bar commands that break into a round.
    static constexpr UINT kBreakingCommands[] = {ID_MODE_KOUTEI, ID_MODE_EVENT, ID_MODE_ZUKEI,
                                                 ID_MODE_EDIT};

    // The totals are measured on the screen.
    ChartGesturePropertyTest()
        : previousScreen(SetScreenDCFactory(
              [] { return std::make_unique<CRecordingDC>(CRecordingDC::Device::Screen); })) {
        // A new chart's sheet is answered as it stands.
        ui.OnDialog("ChartSettings", [](DialogRequest&) { return IDOK; });
    }
    ~ChartGesturePropertyTest() override { SetScreenDCFactory(previousScreen); }

    // One to three loading charts on random rows, some with a totals box.
    void NewPage(Random& random) {
        SetState(Op::kModeChart, Op::kOpEdit);
        views.clear();
        host.Clear();
        View();
        host.cursorOver = true;
        doc.GetState().UnselectAll(FALSE);
        doc.GetState().DeleteAllCharts();
        doc.GetState().GetUndoHistory().Forget();
        for (int n = Between(random, 1, 3); n > 0; --n) {
            const int top = Between(random, 1, 20);
            const int bottom = top + Between(random, 0, 5);
            auto* chart = new CChart;
            chart->SetPurpose(CChart::kPurposeLoading);
            chart->SetTopRow(static_cast<short>(top));
            chart->SetBottomRow(static_cast<short>(bottom));
            chart->BuildShapes(*DocumentSeam<IChartDocument>(&doc), View().GetPageLayout());
            doc.GetState().GetChartList().AddTail(chart);
            if (OneIn(random, 2) && chart->EnsureLabel() != FALSE) {
                chart->SetOptions(CChart::kOptionResourceTotals);
                chart->SetLabelPos(CChart::kLabelBottomRight);
                const int day = Between(random, 2, 18);
                const int row = Between(random, 1, 20);
                auto* box = static_cast<CZukeiString*>(chart->GetLabels().front().get());
                box->SetAnchors(test::April(day), row, test::April(day + 4), row + 2);
            }
        }
    }
    std::vector<CChart*> Charts() {
        std::vector<CChart*> out;
        for (POSITION pos = doc.GetResourceCharts().GetHeadChartPosition(); pos != nullptr;) {
            out.push_back(doc.GetResourceCharts().GetNextChart(pos));
        }
        return out;
    }
    static const CZukei* Box(const CChart& chart) {
        return chart.GetLabels().empty() ? nullptr : chart.GetLabels().front().get();
    }
    Bytes Unselected(const CZukei& shape) {
        std::unique_ptr<CZukei> copy = shape.Clone();
        if (copy == nullptr) {
            ADD_FAILURE() << "a box could not be copied";
            return {};
        }
        copy->Deselect();
        return test::Store(*copy, doc);
    }
    // Each chart's rows, and its box as stored (none: empty).
    struct Page {
        std::vector<std::pair<int, int>> rows;
        std::vector<Bytes> boxes;
        bool operator==(const Page&) const = default;
    };
    Page Now() {
        Page page;
        for (const CChart* chart : Charts()) {
            page.rows.emplace_back(chart->GetTopRow(), chart->GetBottomRow());
            const CZukei* box = Box(*chart);
            page.boxes.push_back(box != nullptr ? Unselected(*box) : Bytes());
        }
        return page;
    }
    static std::string Describe(const Page& page) {
        std::string out;
        for (std::size_t i = 0; i < page.rows.size(); ++i) {
            out += std::to_string(page.rows[i].first) + "-" + std::to_string(page.rows[i].second);
            if (!page.boxes[i].empty()) {
                // A sum of the box's bytes tells boxes apart in the message.
                unsigned sum = 0;
                for (const BYTE b : page.boxes[i]) {
                    sum = sum * 31 + b;
                }
                out += " box " + std::to_string(sum);
            }
            out += "; ";
        }
        return out;
    }
    std::size_t Records() const { return doc.GetState().GetUndoHistory().GetUndoList().size(); }
    bool Runs() { return View().GetRunningGesture() != nullptr; }

    // What the running gesture showed after the last event.
    struct Shown {
        const CViewGesture* gesture = nullptr;
        // A band: its chart (by index) and the rows it showed; a new chart's band placing it.
        int chart = -1;
        std::pair<int, int> rows;
        bool placing = false;
        // A box moved: the charts whose boxes it carries (by index), and the boxes as their
        // outlines showed them.
        std::vector<std::size_t> carried;
        std::vector<Bytes> moved;
    };
    void TakeShown() {
        const CViewGesture* running = View().GetRunningGesture();
        if (const auto* band = dynamic_cast<const CChartBandGesture*>(running);
            band != nullptr && band->GetBand().IsDrawn()) {
            const std::vector<CChart*> charts = Charts();
            const auto at = std::find(charts.begin(), charts.end(), View().GetCurrentChart());
            ASSERT_NE(at, charts.end()) << "the band is a chart's";
            shown = Shown();
            shown.gesture = running;
            shown.chart = static_cast<int>(at - charts.begin());
            shown.rows = band->GetShownRows();
        } else if (const auto* place = dynamic_cast<const CChartPlaceGesture*>(running);
                   place != nullptr && place->GetBand().IsDrawn()) {
            shown = Shown();
            shown.gesture = running;
            shown.placing = true;
            shown.rows = place->GetShownRows();
        } else if (const auto* place = dynamic_cast<const CZukeiPlaceGesture*>(running);
                   place != nullptr && place->IsFeedbackDrawn() &&
                   !place->GetShownShapes().empty()) {
            shown = Shown();
            shown.gesture = running;
            for (const std::unique_ptr<CZukei>& moved : place->GetShownShapes()) {
                shown.moved.push_back(Unselected(*moved));
            }
            const std::vector<CChart*> charts = Charts();
            for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
                if (const CZukei* box = AsZukei(doc.GetState().GetNextSel(pos))) {
                    const auto at = std::find_if(charts.begin(), charts.end(),
                                                 [box](const CChart* c) { return Box(*c) == box; });
                    ASSERT_NE(at, charts.end()) << "the outline is of a chart's box";
                    shown.carried.push_back(static_cast<std::size_t>(at - charts.begin()));
                }
            }
        }
    }
    // The page after the step of the gesture that showed it.
    void ExpectAsShown() {
        Page expected = before;
        const Page now = Now();
        if (shown.placing) {
            // The new chart joins the others on the rows of its band.
            expected.rows.emplace_back(std::min(shown.rows.first, shown.rows.second),
                                       std::max(shown.rows.first, shown.rows.second));
            expected.boxes.push_back(now.boxes.empty() ? Bytes() : now.boxes.back());
            ++comparedPlacings;
        } else if (shown.chart >= 0) {
            const auto chart = static_cast<std::size_t>(shown.chart);
            expected.rows[chart] = {std::min(shown.rows.first, shown.rows.second),
                                    std::max(shown.rows.first, shown.rows.second)};
            // The chart is built anew on its rows: a box at its corner goes with it.
            expected.boxes[chart] = now.boxes[chart];
            ++comparedBands;
        } else {
            // Each box carried becomes its moved copy.
            ASSERT_EQ(shown.carried.size(), shown.moved.size());
            for (std::size_t i = 0; i < shown.carried.size(); ++i) {
                expected.boxes[shown.carried[i]] = shown.moved[i];
            }
            ++comparedBoxes;
        }
        EXPECT_TRUE(now == expected) << "the charts are what the gesture showed: rows "
                                     << Describe(now) << "expected " << Describe(expected) << "\n"
                                     << trace;
    }

    // A point a user's hand goes to: a chart's band, an edge, its box, or anywhere.
    CPoint Aim(Random& random) {
        const std::vector<CChart*> charts = Charts();
        const CChart& chart = *charts[Between(random, 0, charts.size() - 1)];
        const int x = Between(random, 700, 3000);
        // A box is picked by a click before a drag carries it: aimed at half the time.
        switch (Box(chart) != nullptr && OneIn(random, 2) ? 4 : Between(random, 0, 5)) {
        case 0:
        case 1: {
            const int row = Between(random, chart.GetTopRow(), chart.GetBottomRow());
            return RowAt(row, x);
        }
        case 2:
            return CPoint(x, RowTop(chart.GetTopRow()) - 1);
        case 3:
            return CPoint(x, RowBottom(chart.GetBottomRow()) + 1);
        case 4:
            if (const CZukei* box = Box(chart)) {
                CRect rect = box->GetDeviceRect(View());
                rect.NormalizeRect();
                if (!rect.IsRectEmpty()) {
                    const int dx = Between(random, -10, 10);
                    const int dy = Between(random, -10, 10);
                    return rect.CenterPoint() + CPoint(dx, dy);
                }
            }
            [[fallthrough]];
        default: {
            const int row = Between(random, 0, 28);
            return RowAt(row, x);
        }
        }
    }
    // One event of a user's hand: a press, drags until the release, moves until the next press,
    // a right click now and then. The pointer reaches the point of a release first while the
    // gesture shows something, half the time otherwise.
    void HandEvent(Random& random) {
        const CPoint at = Aim(random);
        const CViewGesture* gesture = View().GetRunningGesture();
        const std::size_t records = Records();
        const auto send = [&](MouseCode code, UINT buttons, const char* name) {
            trace +=
                std::string(name) + "@" + std::to_string(at.x) + "," + std::to_string(at.y) + " ";
            Send(code, buttons, at);
            if (Runs() && View().GetRunningGesture() == gesture && gesture != nullptr) {
                EXPECT_TRUE(Now() == before) << "a gesture still running changed a chart";
            }
        };
        if (buttonDown) {
            if (OneIn(random, 3)) {
                if (shown.gesture != nullptr || OneIn(random, 2)) {
                    trace += "reach ";
                    const CViewGesture* running = View().GetRunningGesture();
                    Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, at);
                    Settle(records, false);
                    if (running != nullptr && Runs() && View().GetRunningGesture() != running) {
                        // A box's pick handed its drag over and the carrying began at the press:
                        // the hand goes on reporting where it is.
                        Send(CMouseEvent::kMoveNoButton, MK_LBUTTON, at);
                        Settle(records, false);
                    }
                }
                send(CMouseEvent::kLeftRelease, 0, "release");
                buttonDown = false;
                Settle(records, true);
                return;
            }
            send(CMouseEvent::kMoveNoButton, MK_LBUTTON, "drag");
        } else if (OneIn(random, 10)) {
            send(CMouseEvent::kRightPress, MK_RBUTTON, "right");
            send(CMouseEvent::kRightRelease, 0, "right-up");
        } else if (OneIn(random, 2)) {
            send(CMouseEvent::kLeftPress, MK_LBUTTON, "press");
            buttonDown = true;
        } else {
            send(CMouseEvent::kMoveNoButton, 0, "move");
        }
        Settle(records, false);
    }
    // After an event: the step compared when the gesture that showed it made it (a band on the
    // left release that ended it, a box with its undo step), what is shown taken while one runs.
    void Settle(std::size_t records, bool leftRelease) {
        if (stepped) {
            return;
        }
        // The gesture that showed may have taken over from the one the event began with (a pick
        // hands a drag over).
        const bool ended = shown.gesture != nullptr && View().GetRunningGesture() != shown.gesture;
        const bool rows = shown.chart >= 0 || shown.placing;
        if (ended && (rows ? leftRelease : Records() > records)) {
            ExpectAsShown();
            stepped = true;
            bandStepped = rows;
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

    ScreenDCFactory previousScreen;
    Shown shown;
    Page before;
    std::string trace;
    bool stepped = false;
    bool bandStepped = false;
    bool buttonDown = false;
    int comparedBands = 0;
    int comparedBoxes = 0;
    int comparedPlacings = 0;
};

TEST_F(ChartGesturePropertyTest, ChartsGetWhatTheBandOrTheOutlineShowed) {
    const test::SeedRange seeds = test::PropertySeeds(300);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        Random random(seed);
        NewPage(random);
        for (int round = 0; round < 6; ++round) {
            doc.GetState().GetUndoHistory().Forget();
            SetState(Op::kModeChart, Op::kOpEdit);
            doc.GetState().UnselectAll(FALSE);
            for (CChart* chart : Charts()) {
                if (OneIn(random, 2)) {
                    chart->Select();
                } else {
                    chart->Deselect();
                }
            }
            before = Now();
            shown = Shown();
            stepped = false;
            bandStepped = false;
            buttonDown = false;
            host.Clear();
            trace = "seed " + std::to_string(seed) + " round " + std::to_string(round) + ": ";
            // Now and then the round places a new chart, begun by its menu command.
            if (OneIn(random, 4)) {
                trace += "new-chart ";
                View().OnChartNew(CChart::kPurposeLoading);
                DeliverPosted();
            }
            bool broken = false;
            for (int step = Between(random, 1, 20); step > 0 && !broken; --step) {
                if (OneIn(random, 16)) {
                    Outside(random);
                    broken = true;
                } else {
                    HandEvent(random);
                    broken = stepped || Records() > 0;
                }
            }
            if (Runs()) {
                trace += " escape";
                View().EndGesture();
            }
            SCOPED_TRACE(trace);
            ASSERT_FALSE(Runs());
            EXPECT_FALSE(host.capture) << "the mouse is let go";
            if (!host.WholeInvalidated()) {
                EXPECT_EQ(UnevenInversions(), 0) << "a band or an outline stayed on the window";
            }
            if (!stepped && doc.GetState().GetUndoHistory().CanUndo() == FALSE) {
                EXPECT_TRUE(Now() == before) << "a chart changed without a step: rows "
                                             << Describe(Now()) << "before " << Describe(before);
            } else if (!bandStepped && doc.GetState().GetUndoHistory().CanUndo() != FALSE) {
                // A chart's rows are not kept for undo (the band's step empties the history);
                // a box's move is.
                doc.GetState().GetUndoHistory().Undo();
                EXPECT_TRUE(Now() == before)
                    << "the undo gives the charts before the round back: " << Describe(Now())
                    << "before " << Describe(before);
            }
            if (HasFailure()) {
                return;
            }
        }
    }
    std::printf("chart bands as shown: %d, totals boxes as shown: %d, new charts placed as "
                "shown: %d\n",
                comparedBands, comparedBoxes, comparedPlacings);
}

} // namespace
} // namespace tembra
