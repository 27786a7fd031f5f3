// The right-click rule of the dispatcher: the context menu of the object under the pointer (with
// the user's web links for terms and events), the general menu as the "RightClick" setting,
// Shift and the chord say, or a step back out of the current operation; the chosen command is
// posted to the main window.
#include "ViewMouseFixture.h"

#include "document/ChartEvents.h"
#include "document/menus/CommandIds.h"
#include "model/Event.h"
#include "platform/PopupMenuRequest.h"
#include "platform/Profile.h"
#include "support/TempDir.h"

#include <optional>
#include <string>

namespace tembra {
namespace {

using test::April;

// The fixture for right clicks answers the "PopupMenu" dialog itself: it records each menu request
// and the date band's range at that moment, and picks the command in `chosen`. A test sets
// `chosen` before the click to pick a command, or leaves it 0 to leave the menu without a choice.
class ViewRightClickTest : public test::ViewMouseFixture {
protected:
    ViewRightClickTest() {
        ui.OnDialog("PopupMenu", [this](DialogRequest& r) {
            auto& request = static_cast<PopupMenuRequest&>(r);
            menus.push_back(request);
            // The range is read while the menu is open, because a band menu left without a choice
            // clears it afterwards.
            rangesShown.emplace_back(doc.GetSelectedDateRange()->GetStartDate(),
                                     doc.GetSelectedDateRange()->GetEndDate());
            request.chosen = chosen;
            // Only a nonzero choice answers IDOK; 0 answers IDCANCEL, which the view takes as a
            // menu left without a choice.
            return chosen != 0 ? IDOK : IDCANCEL;
        });
    }
    // A right click (press and release) at a logical point, Shift when asked; or the chord of a
    // left press with the right button held.
    void RightClick(const CPoint& at, bool shift = false) {
        // Shift goes on both the press and the release, so the dispatcher sees the same keys at
        // both ends of the click.
        const UINT keys = shift ? UINT{MK_SHIFT} : 0U;
        // The press carries MK_RBUTTON because the button is down; the release drops it because
        // the button is up by then.
        At(CMouseEvent::kRightPress, MK_RBUTTON | keys, at);
        At(CMouseEvent::kRightRelease, keys, at);
    }
    // The centre of an object's bounds on the chart, logical units.
    CPoint CentreOf(const CDataHeader* object) {
        std::unique_ptr<CDC> dc = host.GetClientDC();
        // The DC is prepared as the view prepares its own, so DPtoLP undoes the same mapping and
        // gives the logical units that At expects.
        View().OnPrepareDC(dc.get());
        CRect bounds = View().GetLayout().GetObjectBounds(dc.get(), object, 1);
        dc->DPtoLP(&bounds);
        return bounds.CenterPoint();
    }
    // Ten profile sections, 0000 to 0009, are always written. Those below `count` get titles
    // "link0", "link1" and so on; the rest get an empty title. Every section keeps a URL, so only
    // the titles decide which links appear.
    static void StoreLinks(int count) {
        for (int i = 0; i < 10; ++i) {
            char section[32];
            std::snprintf(section, sizeof section, "ExecURL\\%04d", i);
            const std::string title = i < count ? "link" + std::to_string(i) : std::string();
            WriteProfileString(section, "Title", title.c_str());
            WriteProfileString(section, "URL", "https://example.org/");
        }
    }

    test::ScopedPaths paths;
    std::vector<PopupMenuRequest> menus;
    // The command the menu handler picks; 0 leaves the menu without a choice.
    UINT chosen = 0;
    // The date band's range while each menu was open.
    std::vector<std::pair<CTime, CTime>> rangesShown;
};

// By the fixture's Pt mapping, x 3000 is day 26, and y -1400 lies between the middles of rows 25
// and 26. This is away from the shapes, processes and events the tests place.
const CPoint kEmptyChart(3000, -1400);

// One row of the rule: the setting, the keys and the state before the click, then the menu,
// operation and selection count expected after it.
struct RuleCase {
    const char* what;
    WORD rightClick; // the setting
    bool shift;
    bool chord; // a left press with the right button held instead of a right release
    bool selection;
    LONG operation;
    std::optional<UINT> menu; // none: the click cancels
    LONG operationAfter;
    int selectedAfter;
};

// On empty chart, Shift inverts the setting: off alone or on with Shift cancels, and the other two
// show the general menu 7. The chord shows the menu whatever the setting. A cancel steps back out
// of the operation as each row lists.
TEST_F(ViewRightClickTest, TheGeneralMenuOrACancelAsTheSettingShiftAndTheChordSay) {
    const RuleCase cases[] = {
        {"plain click, setting off", 0, false, false, false, Op::kOpEdit, std::nullopt, Op::kOpDraw,
         0},
        {"Shift, setting off", 0, true, false, false, Op::kOpEdit, 7, Op::kOpEdit, 0},
        {"plain click, setting on", 1, false, false, false, Op::kOpEdit, 7, Op::kOpEdit, 0},
        {"Shift, setting on", 1, true, false, false, Op::kOpEdit, std::nullopt, Op::kOpDraw, 0},
        {"the chord, setting off", 0, false, true, false, Op::kOpEdit, 7, Op::kOpEdit, 0},
        {"the chord with Shift, setting on", 1, true, true, false, Op::kOpEdit, 7, Op::kOpEdit, 0},
        {"draw with a selection: deselects", 0, false, false, true, Op::kOpDraw, std::nullopt,
         Op::kOpDraw, 0},
        {"draw without one: to edit", 0, false, false, false, Op::kOpDraw, std::nullopt,
         Op::kOpEdit, 0},
        // Processes: a click beside everything touched nothing selected, which stays.
        {"edit with a selection: keeps it", 0, false, false, true, Op::kOpEdit, std::nullopt,
         Op::kOpEdit, 1},
        {"copy pick with a selection: keeps it", 0, false, false, true, Op::kOpCopyPick,
         std::nullopt, Op::kOpCopyPick, 1},
        {"copy with a selection: back to picking", 0, false, false, true, Op::kOpCopy, std::nullopt,
         Op::kOpCopyPick, 0},
        {"move free with a selection", 0, false, false, true, Op::kOpMoveFree, std::nullopt,
         Op::kOpMovePick, 0},
        {"move without one: to edit", 0, false, false, false, Op::kOpMove, std::nullopt,
         Op::kOpEdit, 0},
        {"move bend without one: to edit", 0, false, false, false, Op::kOpMoveBend, std::nullopt,
         Op::kOpEdit, 0},
        {"deform without one: to edit", 0, false, false, false, Op::kOpDeformApply, std::nullopt,
         Op::kOpEdit, 0},
        {"deform pick without one: to draw", 0, false, false, false, Op::kOpDeformPick,
         std::nullopt, Op::kOpDraw, 0},
    };
    // Spies answer TRUE and log every call, so any message that slips past the rule into an edit
    // function shows up in `calls`.
    SpyOnAllSlots();
    for (const RuleCase& c : cases) {
        config.SetSystemWord(CConfigBase::kSysRightClick, c.rightClick);
        // Each case starts with nothing selected; AddShape adds a selected box only when the case
        // asks for a selection.
        doc.GetState().GetSelList().RemoveAll();
        if (c.selection) {
            AddShape(true);
        }
        // SetState ends any running gesture first, so each case starts with no gesture under way.
        SetState(Op::kModeKoutei, c.operation);
        menus.clear();
        calls.clear();
        // The release alone: a right press before it would be the placing's own event.
        const UINT shift = c.shift ? UINT{MK_SHIFT} : 0U;
        if (c.chord) {
            // The chord: a left press while MK_RBUTTON says the right button is still held.
            EXPECT_TRUE(At(CMouseEvent::kLeftPress, MK_LBUTTON | MK_RBUTTON | shift, kEmptyChart))
                << c.what;
        } else {
            EXPECT_TRUE(At(CMouseEvent::kRightRelease, shift, kEmptyChart)) << c.what;
        }
        if (c.menu) {
            ASSERT_EQ(menus.size(), 1u) << c.what;
            EXPECT_EQ(menus[0].menuId, *c.menu) << c.what;
            // The general menu gets no web links appended.
            EXPECT_TRUE(menus[0].added.empty()) << c.what;
        } else {
            EXPECT_TRUE(menus.empty()) << c.what;
        }
        EXPECT_EQ(Operation(), c.operationAfter) << c.what;
        EXPECT_EQ(doc.GetState().GetSelCount(), c.selectedAfter) << c.what;
        EXPECT_TRUE(calls.empty()) << c.what << ": the rule took the release";
    }
}

// Unlike the process cases in the table, deforming shapes with a selection drops the selection and
// returns to picking.
TEST_F(ViewRightClickTest, DeformWithASelectionDropsTheShapesAndPicksAgain) {
    AddShape(true);
    SetState(Op::kModeZukei, Op::kOpDeformApply);
    RightClick(kEmptyChart);
    EXPECT_EQ(Operation(), Op::kOpDeformPick);
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);
}

// With a saved mode, the click in draw returns to that mode rather than staying in processes.
TEST_F(ViewRightClickTest, DrawWithASavedModeGoesBackToIt) {
    SetState(Op::kModeKoutei, Op::kOpDraw);
    doc.GetState().GetOperation().SetSavedMode(Op::kModeEvent);
    RightClick(kEmptyChart);
    EXPECT_EQ(Mode(), Op::kModeEvent);
}

// The chart and object modes fall back to processes and empty the undo history. The event mode
// stays and keeps its history. Every case ends in draw, with the date range gone.
TEST_F(ViewRightClickTest, AnEmptyClickInEditLeavesTheObjectModesAndClearsTheRest) {
    struct Case {
        LONG mode;
        LONG modeAfter;
        bool undoEmptied;
    };
    const Case cases[] = {
        {Op::kModeChart, Op::kModeKoutei, true},
        {Op::kModeObject, Op::kModeKoutei, true},
        {Op::kModeEvent, Op::kModeEvent, false},
    };
    for (const Case& c : cases) {
        SetState(c.mode, Op::kOpEdit);
        CKoutei* process = AddProcess(3, 5, 1);
        // The history is forgotten and then given one step, so CanUndo is true before the click
        // and a false after it means the click emptied it.
        doc.GetState().GetUndoHistory().Forget();
        InStep([&] { return doc.GetState().GetUndoHistory().AddNew(process); });
        CChartPos& range = *doc.GetSelectedDateRange();
        range.SetStartDate(April(3));
        range.SetEndDate(April(6));
        RightClick(kEmptyChart);
        EXPECT_EQ(Mode(), c.modeAfter) << c.mode;
        EXPECT_EQ(Operation(), Op::kOpDraw) << c.mode;
        EXPECT_EQ(doc.GetState().GetUndoHistory().CanUndo() == FALSE, c.undoEmptied) << c.mode;
        EXPECT_FALSE(doc.HasColumnRange()) << c.mode;
    }
}

// The menu id follows which part of the selected process is selected: its line, its start node, or
// both. With none of it selected there is no menu.
TEST_F(ViewRightClickTest, AProcessUnderThePointerShowsTheMenuOfWhatIsSelected) {
    struct Case {
        const char* what;
        bool line;
        bool node;
        std::optional<UINT> menu;
    };
    const Case cases[] = {
        {"its line", true, false, 135},
        {"a node", false, true, 137},
        {"both", true, true, 139},
        {"nothing of it selected", false, false, std::nullopt},
    };
    int row = 2;
    for (const Case& c : cases) {
        // A selected process of its own for each case, on rows of its own.
        CChartPos pos;
        pos.SetStartDate(April(5));
        pos.SetEndDate(April(15));
        pos.SetStartRow(static_cast<WORD>(row));
        pos.SetEndRow(static_cast<WORD>(row));
        // `row` moves down 4 rows after each case's process is placed, so `row - 4` below is this
        // case's row.
        row += 4;
        std::unique_ptr<CKoutei> made = doc.GetState().CreateKoutei(&pos);
        CKoutei* process = made.get();
        process->GetLines()->SetSelected(c.line ? 1 : 0);
        process->GetStartLand()->SetSelected(c.node ? 1 : 0);
        doc.GetState().GetSelList().AddTail(made.release());
        SetState(Op::kModeKoutei, Op::kOpEdit);
        menus.clear();
        const CPageLayout& layout = View().GetLayout();
        // Day 10 lies inside the process's span of 5 to 15 April, on its row, so the click lands
        // on its line.
        RightClick(CPoint(layout.DateToX(April(10)), layout.RowToY(row - 4, 0)));
        if (c.menu) {
            ASSERT_EQ(menus.size(), 1u) << c.what;
            EXPECT_EQ(menus[0].menuId, *c.menu) << c.what;
        } else {
            EXPECT_TRUE(menus.empty()) << c.what;
        }
        // Off the process no menu of its own, and what is selected stays.
        SetState(Op::kModeKoutei, Op::kOpEdit);
        menus.clear();
        const int selected = doc.GetState().GetSelCount();
        RightClick(kEmptyChart);
        EXPECT_TRUE(menus.empty()) << c.what;
        EXPECT_EQ(doc.GetState().GetSelCount(), selected) << c.what;
        // Unselecting keeps the next case's process the only selected one.
        doc.GetState().UnselectAll();
    }
}

TEST_F(ViewRightClickTest, ShapesAndResourceChartsHaveMenusOfTheirOwn) {
    CZukeiBox* shape = AddShape(false);
    SetState(Op::kModeZukei, Op::kOpEdit);
    // The box's frame: its left edge at day 6.
    const CPoint onFrame(500 + 100 * 5, -100 - 50 * 3 - 25);
    // The pointer is not used further; the cast keeps it from being flagged as unused.
    static_cast<void>(shape);
    RightClick(onFrame);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].menuId, 145u);
    // In draw operation the objects have no menu: the click cancels.
    menus.clear();
    SetState(Op::kModeZukei, Op::kOpDraw);
    RightClick(onFrame);
    EXPECT_TRUE(menus.empty());
}

// Links go only after menus 141 and 143. Menus 145 and 7 get nothing. The entries are a separator
// (command 0), then one command per title counting up from 33054.
TEST_F(ViewRightClickTest, TheWebLinksFollowTheMenusOfTermsAndEvents) {
    struct Case {
        const char* what;
        int links;
        std::vector<UINT> commands; // 0: the separator
    };
    const Case cases[] = {
        {"four titles, the fifth empty", 4, {0, 33054, 33055, 33056, 33057}},
        {"all ten", 10, {0, 33054, 33055, 33056, 33057, 33058, 33059, 33060, 33061, 33062, 33063}},
        {"the first title empty", 0, {}},
    };
    for (const Case& c : cases) {
        // Four titles end at the empty fifth, giving four commands. With the first title empty,
        // not even the separator is added.
        StoreLinks(c.links);
        for (const UINT id : {141u, 143u, 145u, 7u}) {
            PopupMenuRequest request;
            CTembraView::AppendExecURLMenu(request, id);
            std::vector<UINT> commands;
            for (const PopupMenuRequest::Entry& e : request.added) {
                commands.push_back(e.command);
            }
            const bool withLinks = id == 141u || id == 143u;
            EXPECT_EQ(commands, withLinks ? c.commands : std::vector<UINT>{}) << c.what << id;
        }
    }
    StoreLinks(2);
    PopupMenuRequest request;
    CTembraView::AppendExecURLMenu(request, 143);
    // The separator comes first, then the titles in section order.
    ASSERT_EQ(request.added.size(), 3u);
    EXPECT_EQ(request.added[1].title, "link0");
    EXPECT_EQ(request.added[2].title, "link1");
}

// Menu 143 gets the separator plus the single stored link, and the chosen command 33054 reaches
// `ui.commands`.
TEST_F(ViewRightClickTest, AnEventUnderThePointerShowsItsMenuWithTheLinks) {
    StoreLinks(1);
    std::unique_ptr<CEvent> event = doc.GetEvents().CreateEvent();
    ASSERT_NE(event, nullptr);
    event->SetText("EVENT");
    event->SetStartDate(April(12));
    event->GetPos().SetStartRow(8);
    event->GetPos().SetEndRow(8);
    CEvent* raw = event.get();
    doc.GetState().AddObj(event.release(), FALSE);
    SetState(Op::kModeEvent, Op::kOpEdit);
    chosen = 33054;
    // The click goes to the centre of the event's own bounds, so it hits the event wherever the
    // layout places it.
    RightClick(CentreOf(raw));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].menuId, 143u);
    EXPECT_EQ(menus[0].added.size(), 2u);
    EXPECT_EQ(ui.commands, std::vector<UINT>{33054}) << "the chosen command is posted";
}

TEST_F(ViewRightClickTest, AfterAMenuTheCursorIsSetAndACancelPostsNothing) {
    SetState(Op::kModeKoutei, Op::kOpEdit);
    // With the setting on, a plain click on empty chart shows the general menu, which `chosen` 0
    // leaves without a choice.
    config.SetSystemWord(CConfigBase::kSysRightClick, 1);
    // The cursor is reset to 0, so a nonzero value afterwards can only come from the click.
    host.cursor = 0;
    RightClick(kEmptyChart);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(host.cursor, 1193) << "the cursor of processes in edit";
    EXPECT_TRUE(ui.commands.empty()) << "cancelled: nothing posted";
}

// A nonzero sub-state marks a gesture under way. The rule stands aside, and both the press and the
// release reach the edit function.
TEST_F(ViewRightClickTest, NoRuleMidGesture) {
    SpyOnAllSlots();
    SetState(Op::kModeKoutei, Op::kOpEdit, 2);
    config.SetSystemWord(CConfigBase::kSysRightClick, 1);
    RightClick(kEmptyChart);
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(calls.size(), 2u) << "both went to the edit function";
}

// A right click on the date band offers the fill settings for the range chosen there, or for the
// day under the pointer when it lies outside the range; a menu left without a choice clears the
// range, and nothing of the chart changes.
TEST_F(ViewRightClickTest, TheDateBandOffersTheFillForItsRangeOrTheDayClicked) {
    // The middle of day d horizontally, and y -50, above row 0's middle at -125: a point on the
    // date band.
    const auto day = [](int d) { return CPoint(500 + 100 * (d - 1) + 50, -50); };
    const std::pair<CTime, CTime> none{};
    struct Case {
        const char* what;
        LONG mode;
        LONG operation;
        bool range; // 8 to 10 April chosen before
        int at;
        UINT chosen;
        std::optional<std::pair<CTime, CTime>> shown; // none: no menu of the band
        std::pair<CTime, CTime> after;
    };
    // A one-day range for day d runs from d to d + 1, as the day-14 case shows with 14 to 15; here
    // the range starts on 8 April and ends on 11 April.
    const std::pair<CTime, CTime> chosenRange{April(8), April(11)};
    const Case cases[] = {
        {"inside the range", Op::kModeKoutei, Op::kOpEdit, true, 9, ID_SET_FILL, chosenRange,
         chosenRange},
        {"outside it", Op::kModeKoutei, Op::kOpEdit, true, 14, ID_SET_FILL,
         std::make_pair(April(14), April(15)), std::make_pair(April(14), April(15))},
        {"no choice", Op::kModeEvent, Op::kOpEdit, true, 9, 0, chosenRange, none},
        {"in the draw operation", Op::kModeKoutei, Op::kOpDraw, false, 5, ID_SET_FILL,
         std::make_pair(April(5), April(6)), std::make_pair(April(5), April(6))},
        {"shapes", Op::kModeZukei, Op::kOpEdit, false, 5, ID_SET_FILL, std::nullopt, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetState(c.mode, c.operation);
        CChartPos& range = *doc.GetSelectedDateRange();
        // Without a range, both ends are the default CTime.
        range.SetStartDate(c.range ? April(8) : CTime());
        range.SetEndDate(c.range ? April(11) : CTime());
        menus.clear();
        rangesShown.clear();
        ui.commands.clear();
        chosen = c.chosen;
        RightClick(day(c.at));
        // The band's own menu is told apart by its id, 151.
        const bool bandMenu = !menus.empty() && menus.front().menuId == 151;
        ASSERT_EQ(bandMenu, c.shown.has_value());
        if (c.shown) {
            ASSERT_EQ(menus.size(), 1u);
            EXPECT_EQ(rangesShown.front(), *c.shown);
            EXPECT_EQ(ui.commands,
                      c.chosen != 0 ? std::vector<UINT>{c.chosen} : std::vector<UINT>{});
            // With a choice, the range stays as shown. Without one, it ends as the empty pair.
            EXPECT_EQ(std::make_pair(range.GetStartDate(), range.GetEndDate()), c.after);
        }
        // The band's menu never steps back out of the mode, even when left without a choice.
        EXPECT_EQ(Mode(), c.mode) << "no step back out of the mode";
    }
}

} // namespace
} // namespace tembra
