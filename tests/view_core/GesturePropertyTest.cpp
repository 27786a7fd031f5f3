// Random gestures of every kind on random charts, broken into at random as a user breaks into
// them: presses, moves, releases, double clicks and the right button at random points, mixed with
// a tool-bar or menu command (a mode, a shape tool), a mode chosen under the gesture, Escape and
// a lost capture. A round ends with the first undo step made (the history holds one). Whatever
// the seed:
// - while a gesture runs, the chart gets no record of it: nothing is half made;
// - whatever ends it from outside leaves the chart as the gesture found it (a framed text being
//   typed into is finished as text, one undo step), erases what it drew and lets the mouse go;
// - after each round no gesture runs, the mouse is free and every inverted drawing was inverted
//   back (or the window painted anew); the chart is its bytes before the round, or the undo
//   gives those back and the redo the round's step;
// - and nothing crashes (the suite runs under the sanitizers).
// - a process drawn is, byte for byte, the process its feedback showed last (but for the number
//   the adding gives it), and nothing else is added;
// - dropped events are, byte for byte, the frames their drag showed at the point of the drop:
//   moved, they replace the events they were; copied, they join them.
// - a box, line, arrow, framed text, arc or fan drawn is, byte for byte, the outline its drawing
//   showed last, the very object the chart takes;
// - a progress line committed is, byte for byte, the line its gesture showed over the chart;
// - processes moved by a drag (the move operation's, the edit operation's handed over, 移's
//   pick-then-click) are, byte for byte, what the drag's feedback showed at its last step: the
//   selection as the drop leaves it and every process it pushes; nothing else changes.
// - a term drawn with a lead line, or a lone one carried to a process picked, stands where its
//   feedback showed it last: the processes it leaves are, byte for byte, those the commit's own
//   placing worked out at that event; so do a term dragged from the edit operation (onto the
//   process under the pointer), and terms placed or carried at once by the click that picks their
//   process (what the gesture showed, while the button was down, that its release would leave);
// - a resource click changes what the window or the source showed, and nothing else
//   (ResourceStepCheck.h).
// A copy's drop is the process drag's own property test. A few hundred seeds run in the suite;
// TEMBRA_PROPERTY_SEEDS=n runs n (PropertySeeds.h).
#include "EventMouseFixture.h"
#include "GestureBreakIn.h"
#include "ResourceStepCheck.h"
#include "ShownFeedback.h"

#include "document/ChartShapes.h"
#include "document/ShigenWindows.h"
#include "document/menus/CommandIds.h"
#include "document/parts/ChartProgressLines.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "model/Shigen.h"
#include "model/Shincyoku.h"
#include "model/Yogo.h"
#include "render/KouteiLabels.h"
#include "shapes/FakeEditWnd.h"
#include "shapes/Zukei2.h"
#include "shapes/Zukei3.h"
#include "shapes/ZukeiString.h"
#include "support/PropertySeeds.h"
#include "view/core/EventDragGesture.h"
#include "view/core/KouteiDragGesture.h"
#include "view/core/KouteiDrawGesture.h"
#include "view/core/ShincyokuGesture.h"
#include "view/core/ViewGesture.h"
#include "view/core/YogoCarryGesture.h"
#include "view/core/YogoDrawGesture.h"
#include "view/core/ZukeiDrawGesture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Between;
using test::Bytes;
using test::DayRow;
using test::OneIn;
using test::ShownFeedback;
using test::TermWay;
using Op = COperationState;

// The resource windows with an input table the round chooses: what the stamp gives a process.
class StampedRows : public IShigenWindows {
public:
    std::vector<CShigenData> GetInputEntries() override { return rows; }
    void ShowKoutei(const CKoutei*) override {}
    const CKoutei* GetInputKoutei() override { return input; }
    void SetInputKoutei(const CKoutei* process) override { input = process; }
    void ChartChanged(const CTembraDoc&, ChartChange) override {}
    void DocumentGone(const CTembraDoc&) override { input = nullptr; }

    std::vector<CShigenData> rows;
    const CKoutei* input = nullptr;
};

// A gesture's mode and operation.
struct Kind {
    LONG mode, operation;
};
constexpr Kind kKinds[] = {
    {Op::kModeKoutei, Op::kOpEdit},     {Op::kModeKoutei, Op::kOpDraw},
    {Op::kModeKoutei, Op::kOpMove},     {Op::kModeKoutei, Op::kOpCopy},
    {Op::kModeKoutei, Op::kOpMovePick}, {Op::kModeEvent, Op::kOpDraw},
    {Op::kModeEvent, Op::kOpEdit},      {Op::kModeEvent, Op::kOpMove},
    {Op::kModeEvent, Op::kOpCopy},      {Op::kModeZukei, Op::kOpDraw},
    {Op::kModeZukei, Op::kOpEdit},      {Op::kModeZukei, Op::kOpMove},
    {Op::kModeShigen, Op::kOpDraw},     {Op::kModeShigen, Op::kOpEdit},
    {Op::kModeShigen, Op::kOpCopy},     {Op::kModeShigen, Op::kOpMove},
    {Op::kModeShincyoku, Op::kOpDraw},  {Op::kModeYogo, Op::kOpDraw},
    {Op::kModeYogo, Op::kOpEdit},       {Op::kModeYogo, Op::kOpCopy},
    {Op::kModeYogo, Op::kOpMove},
};
// The places of a new term: on the start node, free, with a lead line to the left or right.
constexpr WORD kTermForms[] = {kYogoPlaceStart, kYogoPlaceFree, kYogoPlaceLeaderLeft,
                               kYogoPlaceLeaderRight};
// The shape tools a round draws with: a line, a point list, a box, an arrow, a framed text, an
// arc and a fan (a centre and two points).
constexpr short kStyles[] = {1, 2, 3, 10, 14, 7, 8};
// The commands a bar or a menu gives mid-gesture.
constexpr UINT kModeCommands[] = {ID_MODE_KOUTEI, ID_MODE_EVENT, ID_MODE_ZUKEI, ID_MODE_EDIT,
                                  ID_MODE_DRAW,   ID_MODE_MOVE,  ID_MODE_SHIGEN};
constexpr UINT kShapeTools[] = {ID_ZUKEI_STYLE_LINE, ID_ZUKEI_STYLE_RECT, ID_ZUKEI_STYLE_CIRCLE};

class GesturePropertyTest : public test::EventMouseFixture {
protected:
    using Random = std::mt19937;

    GesturePropertyTest() {
        state.SetShigenWindows(&stamp);
        bar.text = "kiso";
        doc.GetState().GetOperation().SetYogoAttach(0xFF);
    }
    ~GesturePropertyTest() override { state.SetShigenWindows(nullptr); }

    // A chart of a few processes, events and shapes over April's first weeks.
    void NewChart(Random& random) {
        SetState(Op::kModeKoutei, Op::kOpEdit);
        // A view of its own, so that a seed replays alone as it ran among others.
        views.clear();
        host.Clear();
        View();
        host.cursorOver = true;
        doc.GetState().UnselectAll(FALSE);
        doc.DeleteContents();
        // A new chart's layers, all shown: an object on no shown layer cannot be picked.
        doc.GetChartLayers().CreateLayers();
        // The resource names the stamp's rows refer to (a chart without any refuses the stamp).
        for (WORD number = 1; number <= 3; ++number) {
            doc.GetState().GetShigenNames().push_back(
                std::make_unique<CShigenName>(number, 0, "crew" + std::to_string(number)));
        }
        doc.GetState().GetUndoHistory().Forget();
        eventSpots.clear();
        processSpots.clear();
        for (int n = Between(random, 1, 7); n > 0; --n) {
            const int start = Between(random, 2, 16);
            const int end = start + Between(random, 1, 6);
            const int row = Between(random, 1, 8);
            CKoutei* process = AddProcess(start, end, row);
            processSpots.emplace_back(Between(random, start, end - 1), row);
            if (OneIn(random, 3)) {
                process->GetShigen()->AddShigenData(std::make_unique<CShigenData>(1, 2));
            }
            for (int terms = Between(random, -1, 2); terms > 0; --terms) {
                auto term = std::make_unique<CYogo>();
                term->SetText("term" + std::to_string(terms));
                term->GetAttr().m_form = kTermForms[Between(random, 0, std::size(kTermForms) - 1)];
                term->GetAttr().m_fontHeigh = 1;
                term->GetAttr().m_fontWidth = 1;
                process->AddYogo(term, TRUE);
            }
        }
        for (int n = Between(random, 0, 3); n > 0; --n) {
            const int day = Between(random, 2, 20);
            const int row = Between(random, 1, 9);
            AddEvent("event" + std::to_string(n), day, row);
            eventSpots.emplace_back(day, row);
        }
        for (int n = Between(random, 0, 2); n > 0; --n) {
            SetStyle(kStyles[Between(random, 0, 2)]);
            std::unique_ptr<CZukei> made = doc.GetShapes().CreateZukei();
            if (auto* two = dynamic_cast<CZukei2*>(made.get())) {
                const int day = Between(random, 2, 18);
                const int row = Between(random, 1, 8);
                two->SetAnchors(test::April(day), row, test::April(day + 2), row + 1);
            }
            doc.GetShapes().AddZukei(made.release(), FALSE);
        }
    }
    void SetStyle(short style) {
        doc.GetState().GetSyokiSet().GetZukei().GetAttr().m_style = style;
    }

    // A user about to carry terms has picked one process and mostly one of its terms; one about
    // to carry resources has picked one process with resources.
    void PickTerms(Random& random, bool resources = false) {
        std::vector<CKoutei*> carrying;
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            if (CKoutei* process = AsKoutei(doc.GetState().GetNextObj(pos));
                process != nullptr &&
                (resources ? process->GetShigenCount() : process->GetYogoCount()) > 0) {
                carrying.push_back(process);
            }
        }
        if (carrying.empty()) {
            return;
        }
        doc.GetState().UnselectAll(FALSE);
        CKoutei* process = carrying[Between(random, 0, carrying.size() - 1)];
        if (resources) {
            process->Select();
            doc.GetState().SelectAt(doc.GetState().FindObj(process));
            return;
        }
        const bool all = OneIn(random, 4);
        const int one = Between(random, 0, process->GetYogoCount() - 1);
        for (int i = 0; i < process->GetYogoCount(); ++i) {
            if (all || i == one) {
                process->SelectYogo(i);
            }
        }
        doc.GetState().SelectAt(doc.GetState().FindObj(process));
    }

    // Some objects selected, as picks would leave them; a user about to drag events or processes
    // has mostly picked them.
    void SelectSome(Random& random, bool eventsPicked, bool processesPicked) {
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            const POSITION at = pos;
            CDataHeader* object = doc.GetState().GetNextObj(pos);
            const bool picked = (eventsPicked && AsEvent(object) != nullptr) ||
                                (processesPicked && AsKoutei(object) != nullptr);
            if (picked ? !OneIn(random, 3) : OneIn(random, 3)) {
                if (CKoutei* process = AsKoutei(object)) {
                    process->Select(); // picked by its line: the line and both its nodes
                } else {
                    object->Select();
                }
                doc.GetState().SelectAt(at);
            }
        }
        for (POSITION pos = doc.GetState().GetZukeiList().GetHeadPosition(); pos != nullptr;) {
            CDataHeader* shape = doc.GetState().GetZukeiList().GetNext(pos);
            if (OneIn(random, 3)) {
                shape->Select();
                doc.GetShapes().AddSelZukei(static_cast<CZukei*>(shape));
            }
        }
    }

    // The chart as a save writes it: everything deselected first, then each list in its order.
    Bytes Chart() {
        doc.GetState().UnselectAll(FALSE);
        Bytes all = Save();
        for (POSITION pos = doc.GetState().GetZukeiList().GetHeadPosition(); pos != nullptr;) {
            const Bytes shape = test::Store(*doc.GetState().GetZukeiList().GetNext(pos), doc);
            all.push_back(4);
            all.insert(all.end(), shape.begin(), shape.end());
        }
        return all;
    }
    std::size_t Records() const { return doc.GetState().GetUndoHistory().GetUndoList().size(); }

    // A shape as stored, selected or not.
    Bytes Unselected(CDataHeader& object) {
        const WORD selected = object.IsSelected();
        const Bytes bytes = shown.Deselected(object);
        if (selected != 0) {
            object.Select();
        }
        return bytes;
    }
    // The shape drawn, as the chart takes it: before a framed text is typed into.
    void ExpectShapeAsShown() {
        CDataHeader* made = nullptr;
        for (POSITION pos = doc.GetState().GetZukeiList().GetHeadPosition(); pos != nullptr;) {
            CDataHeader* shape = doc.GetState().GetZukeiList().GetNext(pos);
            if (shape == shown.shape) {
                made = shape;
            }
        }
        ASSERT_NE(made, nullptr) << "the shape drawn is the object its outline showed";
        EXPECT_EQ(Unselected(*shown.shapeAsShown), Unselected(*made))
            << "the shape drawn is what its outline showed";
        ++comparedShapes;
        comparedArcs += dynamic_cast<const CZukei3*>(made) != nullptr ? 1 : 0;
    }
    // The progress line committed: the one the gesture showed.
    void ExpectLineAsShown() {
        CDataHeader* made = nullptr;
        for (POSITION pos = doc.GetState().GetShincyokuList().GetHeadPosition(); pos != nullptr;) {
            CDataHeader* line = doc.GetState().GetShincyokuList().GetNext(pos);
            if (line == shown.line) {
                made = line;
            }
        }
        ASSERT_NE(made, nullptr) << "the progress line committed is the object the gesture showed";
        EXPECT_EQ(shown.Deselected(*shown.lineAsShown), shown.Deselected(*made))
            << "the progress line committed is what the gesture showed";
        ++comparedLines;
    }
    // The chart after the step of a gesture that showed its result: what it showed.
    void ExpectAsShown(const std::vector<Bytes>& eventsBefore,
                       const std::map<std::uint64_t, Bytes>& processesBefore) {
        if (!shown.committed || shown.shape != nullptr || shown.line != nullptr) {
            return;
        }
        if (shown.processDrop) {
            // Moved, every process the drop changes is what the feedback showed; the rest stay.
            std::map<std::uint64_t, Bytes> expected = processesBefore;
            if (!shown.refused) {
                for (const auto& [key, bytes] : shown.processesAsShown) {
                    if (bytes) {
                        expected[key] = *bytes;
                    } else {
                        expected.erase(key);
                    }
                }
            }
            if (shown.terms) {
                EXPECT_EQ(shown.ChartProcesses(), expected)
                    << "the processes a term was placed on are what its feedback showed";
                ++comparedTerms[static_cast<std::size_t>(shown.way)];
                return;
            }
            EXPECT_EQ(shown.ChartProcesses(), expected)
                << "the processes dropped are what the drag showed";
            ++comparedProcessDrops;
            comparedPickThenClick += roundOperation == Op::kOpMovePick ? 1 : 0;
            return;
        }
        if (shown.process != nullptr) {
            CKoutei* made = nullptr;
            int objects = 0;
            for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr; ++objects) {
                CDataHeader* object = doc.GetState().GetNextObj(pos);
                if (object == shown.process) {
                    made = static_cast<CKoutei*>(object);
                }
            }
            ASSERT_NE(made, nullptr) << "the process drawn is the object its feedback showed";
            EXPECT_EQ(objects, objectsBefore + 1) << "the drawing added that process alone";
            // The number is the adding's, and so are a relation line's spare days.
            CKoutei& asShown = *shown.processAsShown;
            asShown.SetSeqNumber(made->GetSeqNumber().GetHigh(), made->GetSeqNumber().GetLow());
            if (made->IsRelationLine() != 0) {
                asShown.SetSpareDays(made->GetSpareDays());
            }
            EXPECT_EQ(shown.Deselected(asShown), shown.Deselected(*made))
                << "the process drawn is what its feedback showed";
            ++comparedProcesses;
            return;
        }
        std::vector<Bytes> expected = eventsBefore;
        if (!shown.copies) {
            for (const Bytes& moved : shown.moved) {
                const auto at = std::find(expected.begin(), expected.end(), moved);
                ASSERT_NE(at, expected.end());
                expected.erase(at);
            }
        }
        expected.insert(expected.end(), shown.events.begin(), shown.events.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown.ChartEvents(), expected)
            << "the events dropped are the frames their drag showed";
        ++comparedDrops;
    }
    bool Runs() const { return views.front()->GetRunningGesture() != nullptr; }

    // A resource click's step checked against what the window and the chart showed before it.
    void ExpectResourcesAsShown(const std::map<std::uint64_t, Bytes>& processesBefore) {
        if (resourceStep) {
            resourceStep->Expect(
                doc.GetState(), processesBefore, stamp.input,
                [this](const CKoutei& process) { return shown.ProcessBytes(process); });
            ++(resourceStep->IsStamp() ? comparedStamps : comparedTransfers);
        }
    }

    // A point on the line of one of the chart's level processes as it stands now (a drag or a
    // carry before may have replaced or moved it); none when there is no level process.
    std::optional<CPoint> ProcessSpot(Random& random) {
        std::vector<const CKoutei*> level;
        for (const ObList<CDataHeader>* list :
             {&doc.GetState().GetObjList(), &doc.GetState().GetSelList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                if (const CKoutei* process = AsKoutei(list->GetNext(pos));
                    process != nullptr && process->GetStartRow() == process->GetEndRow() &&
                    process->GetStartTime() < process->GetEndTime()) {
                    level.push_back(process);
                }
            }
        }
        if (level.empty()) {
            return std::nullopt;
        }
        const CKoutei& process = *level[Between(random, 0, level.size() - 1)];
        const CPageLayout& layout = View().GetLayout();
        return CPoint(Between(random, layout.DateToX(process.GetStartTime()),
                              layout.DateToX(process.GetEndTime())),
                      DayRow(1, process.GetStartRow()).y + Between(random, -3, 3));
    }

    // The middle of the first selected term of a selected process; none when none is selected.
    std::optional<CPoint> SelectedTermSpot() {
        for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
            const CKoutei* process = AsKoutei(doc.GetState().GetNextSel(pos));
            for (int i = 0; process != nullptr && i < process->GetYogoCount(); ++i) {
                if (process->IsYogoSelected(i) != 0) {
                    std::unique_ptr<CDC> dc = host.GetClientDC();
                    View().OnPrepareDC(dc.get());
                    const CRect box = GetYogoRect(*process, View().GetPageLayout(), dc.get(), i);
                    return CPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
                }
            }
        }
        return std::nullopt;
    }
    // One mouse event at a random point of the chart.
    void MouseEvent(Random& random, std::string& trace) {
        CPoint at = DayRow(Between(random, 1, 24), Between(random, 1, 10), Between(random, -40, 40),
                           Between(random, -20, 20));
        const bool terms = Mode() == Op::kModeYogo || Mode() == Op::kModeShigen;
        const std::optional<CPoint> termSpot =
            userLike && Mode() == Op::kModeYogo && Operation() == Op::kOpEdit && !buttonDown
                ? SelectedTermSpot()
                : std::nullopt;
        if (termSpot && OneIn(random, 2)) {
            // In the term mode's edit operation a user presses on the term picked, to drag it.
            at = *termSpot;
        } else if (userLike && terms && (buttonDown || OneIn(random, 2))) {
            // In the term and resource modes the button comes up on a process line, where a term
            // is drawn or carried to or resources given, as the process stands now.
            if (const std::optional<CPoint> spot = ProcessSpot(random)) {
                at = *spot;
            }
        } else if (userLike && !eventSpots.empty() &&
                   (Mode() == Op::kModeEvent ? !OneIn(random, 4) : OneIn(random, 2))) {
            // A user aims at the events too, mostly in the event mode.
            const CPoint spot = eventSpots[Between(random, 0, eventSpots.size() - 1)];
            at = DayRow(spot.x, spot.y, Between(random, -10, 10), Between(random, -5, 5));
        } else if (userLike && Mode() == Op::kModeKoutei && buttonDown == false &&
                   OneIn(random, 2)) {
            // And at the processes in the process mode, to pick one up.
            const CPoint spot = processSpots[Between(random, 0, processSpots.size() - 1)];
            at = DayRow(spot.x, spot.y, Between(random, 40, 60), Between(random, -3, 3));
        }
        const UINT shift = OneIn(random, 8) ? static_cast<UINT>(MK_SHIFT) : 0U;
        static constexpr struct {
            MouseCode code;
            UINT buttons;
            const char* name;
        } kEvents[] = {
            {CMouseEvent::kLeftPress, MK_LBUTTON, "press"},
            {CMouseEvent::kMoveNoButton, MK_LBUTTON, "drag"},
            {CMouseEvent::kMoveNoButton, 0, "move"},
            {CMouseEvent::kLeftRelease, 0, "release"},
            {CMouseEvent::kLeftPress, MK_LBUTTON, "press"},
            {CMouseEvent::kLeftRelease, 0, "release"},
            {CMouseEvent::kMoveNoButton, 0, "move"},
            {CMouseEvent::kDoubleClick, MK_LBUTTON, "double"},
            {CMouseEvent::kRightPress, MK_RBUTTON, "right"},
            {CMouseEvent::kRightRelease, 0, "right-up"},
        };
        // A user's hand: a press, then drags until the release, then moves until the next press
        // or a double click (which ends a progress line).
        // A term waiting for its place is moved there before the click that places it.
        const auto* term = dynamic_cast<const CYogoGesture*>(View().GetRunningGesture());
        const bool unplaced = term != nullptr && !term->IsFeedbackDrawn() &&
                              term->GetStep() == static_cast<WORD>(CYogoGesture::Step::Placing);
        const int index = !userLike    ? Between(random, 0, std::size(kEvents) - 1)
                          : buttonDown ? (OneIn(random, 3) ? 3 : 1)
                          : unplaced   ? 2
                          : OneIn(random, Mode() == Op::kModeShincyoku ? 4 : 16)
                              ? 7
                              : (OneIn(random, 2) ? 0 : 2);
        const auto& event = kEvents[index];
        if (userLike) {
            // The window paints what is pending between a user's events (a process drag waits
            // for that paint before it follows the pointer).
            host.pending.reset();
        }
        if (event.code == CMouseEvent::kLeftPress || event.code == CMouseEvent::kDoubleClick) {
            buttonDown = true;
        } else if (event.code == CMouseEvent::kLeftRelease) {
            buttonDown = false;
        }
        trace +=
            std::string(event.name) + "@" + std::to_string(at.x) + "," + std::to_string(at.y) + " ";
        // A point list's drawing (the operation may have come to it by the right button's step
        // back out of another).
        const short style = doc.GetState().GetSyokiSet().GetZukei().GetAttr().m_style;
        pointListDrawn =
            pointListDrawn ||
            (Mode() == Op::kModeZukei && Operation() == Op::kOpDraw && (style == 1 || style == 2));
        const bool before = Runs();
        const std::size_t records = Records();
        const CViewGesture* gesture = View().GetRunningGesture();
        // The pointer reaches the point of a press or release before its button changes, as a
        // real mouse's move reports it: always while events are dragged (the frames are where
        // the button changes), half the time while a process is drawn (the other half tries a
        // jump).
        const bool dragging = dynamic_cast<const CEventDragGesture*>(gesture) != nullptr ||
                              dynamic_cast<const CZukeiDrawGesture*>(gesture) != nullptr;
        // A term gesture that shows what its release picks under the pointer (the button down on
        // terms placed at once, a term dragged) always meets the point of its release first.
        const auto* termGesture = dynamic_cast<const CYogoGesture*>(gesture);
        const auto* carry = dynamic_cast<const CYogoCarryGesture*>(gesture);
        const bool aimed = (termGesture != nullptr && ShownFeedback::Pressed(*termGesture)) ||
                           (carry != nullptr && carry->IsHandedOver());
        if (((shown.gesture != nullptr && shown.gesture == gesture) || aimed) &&
            (event.code == CMouseEvent::kLeftPress || event.code == CMouseEvent::kLeftRelease) &&
            (dragging || aimed || OneIn(random, 2))) {
            Send(CMouseEvent::kMoveNoButton, MK_LBUTTON | shift, at);
            shown.Take(View().GetRunningGesture(), Operation());
            if (Records() != records || !Runs()) {
                return;
            }
        }
        std::optional<test::ResourceStepCheck> resources;
        if (event.code == CMouseEvent::kLeftRelease) {
            resources = test::ResourceStepCheck::Take(doc.GetState(), gesture, stamp.rows);
        }
        Send(event.code, event.buttons | shift, at);
        if (resources && Records() > records) {
            resourceStep = std::move(resources);
        }
        if (before && Runs() && View().GetRunningGesture() == gesture) {
            EXPECT_EQ(Records(), records) << "a gesture still running made part of its change";
        }
        if (gesture != nullptr && gesture == shown.gesture && Records() > records) {
            shown.committed = true;
            if (shown.shape != nullptr) {
                ExpectShapeAsShown();
            }
            if (shown.line != nullptr) {
                ExpectLineAsShown();
            }
        } else if (View().GetRunningGesture() != shown.gesture) {
            shown.Forget();
        }
        if (Runs()) {
            shown.Take(View().GetRunningGesture(), Operation());
        }
        // A framed text being typed into gets a text now and then.
        if (const CZukei* editing = View().GetEditingZukei();
            editing != nullptr && OneIn(random, 2)) {
            auto* text = const_cast<CZukeiString*>(dynamic_cast<const CZukeiString*>(editing));
            if (text != nullptr && text->GetEditWnd() != nullptr) {
                static_cast<test::FakeEditWnd*>(text->GetEditWnd()->GetWnd())->text = "rain day";
                trace += "typed ";
            }
        }
    }

    // Something outside the gesture; the round ends with it.
    void Outside(Random& random, std::string& trace) {
        using Way = test::GestureBreakIn::Way;
        test::GestureBreakIn::Break in;
        const int what = Between(random, 0, 4);
        in.way = what == 0   ? Way::Escape
                 : what == 1 ? Way::CaptureLost
                 : what == 2 ? Way::ModeUnder
                             : Way::Command;
        if (in.way == Way::ModeUnder) {
            // A mode chosen under the gesture, as another pane's key would.
            Kind other = kKinds[Between(random, 0, std::size(kKinds) - 1)];
            if (other.mode == Mode() && other.operation == Operation()) {
                other.mode = other.mode == Op::kModeKoutei ? Op::kModeEvent : Op::kModeKoutei;
            }
            in.mode = other.mode;
            in.operation = other.operation;
        } else if (in.way == Way::Command) {
            // A bar button or a menu entry: a mode, or a shape tool.
            in.command = what == 3 ? kModeCommands[Between(random, 0, std::size(kModeCommands) - 1)]
                                   : kShapeTools[Between(random, 0, std::size(kShapeTools) - 1)];
        }
        test::GestureBreakIn(doc, View(), host, [this] { DeliverPosted(); }).Run(in, trace);
    }

    test::ScopedFakeEditWnd editWindows;
    bool pointListDrawn = false;
    ShownFeedback shown{doc.GetState(), doc.GetEvents()};
    // Half the rounds play a user's hand (press, drags, release, moves) rather than any event.
    bool userLike = false;
    bool buttonDown = false;
    // The days and rows of the chart's events.
    std::vector<CPoint> eventSpots;
    // A day on each process's line (its middle is on the line), and its row.
    std::vector<CPoint> processSpots;
    int objectsBefore = 0;
    int comparedProcesses = 0;
    int comparedDrops = 0;
    int comparedShapes = 0;
    int comparedArcs = 0;
    int comparedLines = 0;
    int comparedProcessDrops = 0;
    int comparedPickThenClick = 0;
    // By TermWay.
    std::array<int, 5> comparedTerms{};
    // The operation the round began in.
    LONG roundOperation = 0;
    StampedRows stamp;
    std::optional<test::ResourceStepCheck> resourceStep;
    int comparedStamps = 0;
    int comparedTransfers = 0;
};

TEST_F(GesturePropertyTest, WhateverBreaksInTheChartGetsWhatTheGestureShowedOrNothing) {
    const test::SeedRange seeds = test::PropertySeeds(300);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        Random random(seed);
        NewChart(random);
        for (int round = 0; round < 6; ++round) {
            doc.GetState().GetUndoHistory().Forget();
            const Bytes before = Chart();
            const std::vector<Bytes> eventsBefore = shown.ChartEvents();
            const std::map<std::uint64_t, Bytes> processesBefore = shown.ChartProcesses();
            shown.Forget();
            userLike = OneIn(random, 2);
            buttonDown = false;
            objectsBefore = 0;
            for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;
                 ++objectsBefore) {
                doc.GetState().GetNextObj(pos);
            }
            const Kind kind = kKinds[Between(random, 0, std::size(kKinds) - 1)];
            SelectSome(random, userLike && kind.mode == Op::kModeEvent,
                       userLike && kind.mode == Op::kModeKoutei);
            // A term's drag from the edit operation picks it first too.
            if (userLike && (kind.mode == Op::kModeYogo || kind.mode == Op::kModeShigen) &&
                (kind.operation == Op::kOpCopy || kind.operation == Op::kOpMove ||
                 (kind.mode == Op::kModeYogo && kind.operation == Op::kOpEdit))) {
                PickTerms(random, kind.mode == Op::kModeShigen);
            }
            resourceStep.reset();
            bar.text = "kiso"; // the bar's text goes to its history with each term drawn
            doc.GetState().GetSyokiSet().GetChart().GetYogoAttr().m_form =
                kTermForms[Between(random, 0, std::size(kTermForms) - 1)];
            SetState(kind.mode, kind.operation);
            roundOperation = kind.operation;
            const short style = kStyles[Between(random, 0, std::size(kStyles) - 1)];
            SetStyle(style);
            stamp.rows.clear();
            if (!OneIn(random, 3)) {
                stamp.rows.emplace_back(static_cast<WORD>(Between(random, 1, 3)),
                                        static_cast<WORD>(Between(random, 1, 9)));
            }
            host.Clear();
            pointListDrawn = false;
            std::string trace = "seed " + std::to_string(seed) + " round " + std::to_string(round) +
                                " mode " + std::to_string(kind.mode) + " op " +
                                std::to_string(kind.operation) + " style " + std::to_string(style) +
                                ": ";
            bool broken = false;
            // A user's hand goes on longer before something breaks in.
            for (int step = Between(random, userLike ? 6 : 1, userLike ? 24 : 12);
                 step > 0 && !broken; --step) {
                if (OneIn(random, userLike ? 16 : 5)) {
                    Outside(random, trace);
                    broken = true;
                } else {
                    MouseEvent(random, trace);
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
            // The pointer leaves the window: no hover feedback stays either.
            host.cursorOver = false;
            View().OnObjectAction(CTembraView::kHoverOnly, nullptr);
            host.cursorOver = true;
            // Every feedback is inverted back, but where the window is painted anew: a point list
            // draws its fixed segments over their inverted lines and the redraw of the shape
            // takes them, a progress line's commit repaints the window.
            if (!pointListDrawn && !host.WholeInvalidated()) {
                EXPECT_EQ(UnevenInversions(), 0) << "a feedback stayed on the window";
            }

            const Bytes after = Chart();
            ExpectAsShown(eventsBefore, processesBefore);
            ExpectResourcesAsShown(processesBefore);
            if (doc.GetState().GetUndoHistory().CanUndo() != FALSE) {
                doc.GetState().GetUndoHistory().Undo();
                ASSERT_EQ(Chart(), before) << "the undo gives the chart before the round back";
                doc.GetState().GetUndoHistory().Redo();
                ASSERT_EQ(Chart(), after) << "the redo gives the round's step back";
            } else {
                ASSERT_EQ(Chart(), before) << "the chart changed without an undo step";
            }
            if (HasFatalFailure() || HasFailure()) {
                return;
            }
        }
    }
    std::printf(
        "processes drawn as shown: %d, event drops as shown: %d, shapes drawn as shown: %d "
        "(arcs and fans: %d), "
        "progress lines as shown: %d, process drops as shown: %d (picked then clicked: %d), "
        "terms drawn as shown: %d, placed at once: %d, a term carried as shown: %d, several "
        "carried at once: %d, terms dragged from the edit operation: %d, resources stamped as "
        "shown: %d, "
        "resources carried as shown: %d\n",
        comparedProcesses, comparedDrops, comparedShapes, comparedArcs, comparedLines,
        comparedProcessDrops, comparedPickThenClick, comparedTerms[0], comparedTerms[1],
        comparedTerms[2], comparedTerms[3], comparedTerms[4], comparedStamps, comparedTransfers);
}

} // namespace
} // namespace tembra
