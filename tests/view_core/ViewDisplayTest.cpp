// The display options of the view: each command switches its flag of the layout or of the view
// and shows it as a check mark, the hour and minute modes follow the date-label unit, the rows
// heading the process column are set from the item selection, and the paste with the layer
// chosen and the layer move.
#include "ViewFixture.h"

#include "document/ChartClipboard.h"
#include "document/KoumokuCells.h"
#include "document/requests/ChartSheetRequests.h"
#include "document/requests/DocFileRequests.h"
#include "document/requests/LayerDialogRequests.h"
#include "platform/CmdUI.h"
#include "support/ArchiveBytes.h"

#include <functional>

namespace tembra {
namespace {

using test::April;
using Op = COperationState;

// The view's OnCommand and OnUpdateCommand dispatch on these identifiers, and each test drives a
// command only through one of them.
constexpr UINT kHeader = 32830;
constexpr UINT kSimpleText = 32950;
constexpr UINT kLinkMarks = 33136;
constexpr UINT kShigenNames = 40070;
constexpr UINT kShigenHours = 40082;
constexpr UINT kShigenNone = 40085;
constexpr UINT kShigenLeft = 40083;
constexpr UINT kShigenCenter = 40084;
constexpr UINT kHourMode = 40092;
constexpr UINT kMinuteMode = 33066;
constexpr UINT kLayerPaste = 40088;
constexpr UINT kLayerMove = 40089;
constexpr UINT kKouteiHeader = 33146;
// A date-label unit value that the checks below depend on: at this unit the hour mode command is
// disabled and the minute mode command is enabled, and at any other unit tested here it is the
// other way round.
constexpr WORD kHourUnit = 4;

class ViewDisplayTest : public test::ViewFixture {
protected:
    // The constructor builds exactly one view on the fixture's host, so View() can take
    // views.front().
    ViewDisplayTest() { MakeView(host); }
    CTembraView& View() { return *views.front(); }
    // Fills a command-state object for one id, as a menu update would. If the view does not handle
    // the id, the test fails with that id in the message. The filled state is returned so the
    // caller can read its check mark, enabled flag or text.
    CCmdUI Update(UINT id) {
        CCmdUI state(id);
        EXPECT_TRUE(View().OnUpdateCommand(state)) << id;
        return state;
    }
    int Check(UINT id) { return Update(id).GetCheck(); }
    bool Enabled(UINT id) { return Update(id).IsEnabled(); }
    const CPageLayout& Layout() { return View().GetPageLayout(); }

    // The tests read the host's invalidation record and set its switches, such as missingDialogs.
    // Clear() empties the record between cases so that each case sees only its own repaint.
    test::FakeViewHost host;
};

TEST_F(ViewDisplayTest, EachDisplayCommandSwitchesItsFlagAndItsCheckMark) {
    // All cases run in order on one view, so each expected value follows from the earlier runs.
    // For example, the label modes go names (1), then hours (2), then none (0), which leaves mode
    // 0 in force.
    struct Case {
        const char* what;
        UINT id;
        std::function<int()> flag;
        int after;
    };
    const Case cases[] = {
        {"header on screen", kHeader, [&] { return Layout().GetHeader() != nullptr ? 1 : 0; }, 1},
        {"simple text", kSimpleText, [&] { return Layout().IsSimpleText() ? 1 : 0; }, 1},
        {"link marks (on at first)", kLinkMarks, [&] { return Layout().IsHyperlinkMark() ? 1 : 0; },
         0},
        {"resource names", kShigenNames, [&] { return Layout().GetShigenDispMode(); }, 1},
        {"resource hours", kShigenHours, [&] { return Layout().GetShigenDispMode(); }, 2},
        {"no resource label", kShigenNone, [&] { return Layout().GetShigenDispMode(); }, 0},
        {"resources centred", kShigenCenter, [&] { return Layout().IsShigenCentered() ? 1 : 0; },
         1},
        {"resources left", kShigenLeft, [&] { return Layout().IsShigenCentered() ? 1 : 0; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(View().OnCommand(c.id));
        EXPECT_EQ(c.flag(), c.after);
        // The switches show their state, the choices that they are the one chosen.
        EXPECT_EQ(Check(c.id), c.id == kLinkMarks ? 0 : 1);
        // Every display command must repaint the whole window, not just part of it.
        EXPECT_TRUE(host.WholeInvalidated());
        host.Clear();
    }
    // The three label modes and the two alignments check only the one in force.
    EXPECT_EQ(Check(kShigenNames) + Check(kShigenHours) + Check(kShigenNone), 1);
    EXPECT_EQ(Check(kShigenLeft) + Check(kShigenCenter), 1);

    // A layout built anew (the settings changed) keeps what the user chose.
    View().LayOutAnew();
    EXPECT_NE(Layout().GetHeader(), nullptr);
    EXPECT_TRUE(Layout().IsSimpleText());
    EXPECT_FALSE(Layout().IsHyperlinkMark());
    EXPECT_EQ(Layout().GetShigenDispMode(), 0);
    EXPECT_FALSE(Layout().IsShigenCentered());

    // Again, and the flags are back.
    for (const UINT id : {kHeader, kSimpleText, kLinkMarks}) {
        ASSERT_TRUE(View().OnCommand(id));
        EXPECT_EQ(Check(id), id == kLinkMarks ? 1 : 0) << id;
    }
}

TEST_F(ViewDisplayTest, HourAndMinuteModesFollowTheDateLabelUnit) {
    // This precondition matters: if the fixture started at the hour unit, the first half would
    // test the other branch.
    ASSERT_NE(doc.GetState().GetSyokiSet().GetDateUnit(), kHourUnit);
    EXPECT_TRUE(Enabled(kHourMode));
    ASSERT_TRUE(View().OnCommand(kHourMode));
    EXPECT_TRUE(View().IsHourMode());
    EXPECT_EQ(Check(kHourMode), 1);
    // While hour mode is available, minute mode is disabled, and running its command anyway leaves
    // minute mode off.
    EXPECT_FALSE(Enabled(kMinuteMode));
    ASSERT_TRUE(View().OnCommand(kMinuteMode));
    EXPECT_FALSE(View().IsMinuteMode());

    doc.GetState().GetSyokiSet().SetOption1(kHourUnit);
    EXPECT_FALSE(Enabled(kHourMode));
    ASSERT_TRUE(View().OnCommand(kHourMode));
    // Hour mode stays on from the first half because a disabled command leaves its flag as it was.
    EXPECT_TRUE(View().IsHourMode()); // not switched at unit 4
    EXPECT_TRUE(Enabled(kMinuteMode));
    ASSERT_TRUE(View().OnCommand(kMinuteMode));
    EXPECT_TRUE(View().IsMinuteMode());
    EXPECT_EQ(Check(kMinuteMode), 1);

    // The unit changes: the menu's update switches minute mode off.
    doc.GetState().GetSyokiSet().SetOption1(1);
    EXPECT_FALSE(Enabled(kMinuteMode));
    EXPECT_EQ(Check(kMinuteMode), 0);
    // Only update calls ran after the unit change, so the update path alone turned minute mode
    // off.
    EXPECT_FALSE(View().IsMinuteMode());
}

TEST_F(ViewDisplayTest, TheRowsAboveTheSelectedCellHeadTheProcessColumn) {
    // The cell is selected on row 3, so the command takes the rows above it as the header, giving
    // 3 rows (rows 0 to 2).
    CKoumokuData* cell = doc.GetKoumokuCells().CreateKoumokuData(3, 0);
    cell->SetText("x");
    cell->SetSelected(1);
    ASSERT_EQ(View().GetKouteiHeaderRows(), 0);
    // The entry says which of the two it will do.
    EXPECT_EQ(Update(kKouteiHeader).GetText(), "工程欄ヘッダ指定(&H)");

    ASSERT_TRUE(View().OnCommand(kKouteiHeader));
    EXPECT_EQ(View().GetKouteiHeaderRows(), 3); // rows 0 to 2
    EXPECT_EQ(Update(kKouteiHeader).GetText(), "工程欄ヘッダ解除(&H)");
    // The header rows are stored in the settings as the first and last fixed rows, and they reach
    // the layout as its alternate last row.
    EXPECT_EQ(doc.GetState().GetSyokiSet().GetFixedFirstRow(), 0);
    EXPECT_EQ(doc.GetState().GetSyokiSet().GetFixedLastRow(), 2);
    EXPECT_EQ(Layout().GetAltLastRow(), 2);

    ASSERT_TRUE(View().OnCommand(kKouteiHeader)); // again: cleared
    EXPECT_EQ(View().GetKouteiHeaderRows(), 0);

    // Scrolled down, or with no cell selected, only "none" is stored.
    cell = doc.GetKoumokuCells().CreateKoumokuData(3, 0);
    cell->SetSelected(1);
    // Scrolling down moves the layout's first row away from 0. The command then sets no header
    // rows and stores 0xFFFF as the last fixed row.
    View().OnShiftDown();
    ASSERT_NE(Layout().GetFirstRow(), 0);
    ASSERT_TRUE(View().OnCommand(kKouteiHeader));
    EXPECT_EQ(View().GetKouteiHeaderRows(), 0);
    EXPECT_EQ(doc.GetState().GetSyokiSet().GetFixedLastRow(), 0xFFFF);
}

TEST_F(ViewDisplayTest, ThePasteWithTheLayerChosenAsksForTheLayerInTheModesItTakes) {
    // Each case gives the operation mode, whether the selected date range spans April 1 to 3
    // instead of a single day, and whether the paste should be enabled.
    struct Case {
        const char* what;
        LONG mode;
        bool columnRange;
        bool enabled;
    };
    // One process is copied to the chart clipboard and then deselected, so the paste has content
    // while nothing is selected.
    CKoutei* process = AddProcess(2, 4, 1);
    process->Select();
    doc.GetState().SelectLastObj();
    doc.GetChartClipboard().CopySelectedObjects();
    doc.GetState().UnselectAll(FALSE);
    const Case cases[] = {
        {"processes in the process mode", Op::kModeKoutei, false, true},
        {"processes in the event mode", Op::kModeEvent, false, false},
        {"processes in the shape mode", Op::kModeZukei, false, false},
        {"a date range selected", Op::kModeKoutei, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().GetOperation().SetMode(c.mode);
        doc.GetSelectedDateRange()->SetStartDate(April(1));
        doc.GetSelectedDateRange()->SetEndDate(c.columnRange ? April(3) : April(1));
        // Of the four cases, only process mode with a single-day range enables the paste.
        EXPECT_EQ(Enabled(kLayerPaste), c.enabled);
    }
    doc.GetState().GetOperation().SetMode(Op::kModeKoutei);
    doc.GetSelectedDateRange()->SetEndDate(April(1));
    std::vector<std::string> asked;
    // The handler records each dialog request by name, maps layer 0 to layer 4 and answers OK;
    // asked then shows how many times the paste asked.
    ui.OnDialog("OutputLayer", [&](DialogRequest& request) {
        asked.push_back(request.Name());
        static_cast<OutputLayerRequest&>(request).map[0] = 4;
        return IDOK;
    });
    // Both lists are counted because a pasted object may stand in the selection list rather than
    // the object list. The sum grows by one for the one copied process.
    const int before = doc.GetState().GetObjList().GetCount() + doc.GetState().GetSelCount();
    ASSERT_TRUE(View().OnCommand(kLayerPaste));
    EXPECT_EQ(asked.size(), 1U);
    EXPECT_EQ(doc.GetState().GetObjList().GetCount() + doc.GetState().GetSelCount(), before + 1);
    EXPECT_FALSE(doc.GetState().GetAskTargetLayer()); // for this paste only
}

TEST_F(ViewDisplayTest, TheLayerMoveMovesObjectsByTheDialogsMap) {
    // Both processes are on layer 0. The second one is selected, so the object list, and with it
    // unselectedLayers, holds only the first.
    AddProcess(6, 8, 2, 0);
    CKoutei* process = AddProcess(2, 4, 1, 0);
    process->Select();
    doc.GetState().SelectLastObj();
    // This walks the object list, which here holds only unselected objects, and collects their
    // layers in list order.
    const auto unselectedLayers = [&] {
        std::vector<int> layers;
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            layers.push_back(doc.GetState().GetNextObj(pos)->GetLayer());
        }
        return layers;
    };
    // Every call keeps a copy of the map the dialog received, so its starting contents can be
    // checked afterwards.
    std::vector<std::array<int, CLayerSet::kLayerCount>> received;
    int answer = IDOK;
    ui.OnDialog("LayerMove", [&](DialogRequest& request) {
        auto& move = static_cast<LayerMoveRequest&>(request);
        received.push_back(move.map);
        move.map[0] = 5;
        return answer;
    });
    // When the host reports the dialog as missing, the command is disabled even though something
    // is selected.
    host.missingDialogs = {"LayerMove"};
    EXPECT_FALSE(Enabled(kLayerMove));
    host.missingDialogs.clear();
    EXPECT_TRUE(Enabled(kLayerMove));

    // On Cancel the dialog still receives its map, but no object changes layer.
    answer = IDCANCEL;
    ASSERT_TRUE(View().OnCommand(kLayerMove));
    EXPECT_EQ(unselectedLayers(), std::vector<int>{0});
    ASSERT_EQ(received.size(), 1U);
    for (std::size_t i = 0; i < received[0].size(); ++i) {
        EXPECT_EQ(received[0][i], static_cast<int>(i)); // each layer to itself at first
    }

    // On OK, the handler's map sends layer 0 to layer 5, so the unselected process moves from 0 to
    // 5.
    answer = IDOK;
    ASSERT_TRUE(View().OnCommand(kLayerMove));
    EXPECT_EQ(unselectedLayers(), std::vector<int>{5});

    doc.GetState().UnselectAll(FALSE);
    EXPECT_FALSE(Enabled(kLayerMove)); // nothing the Delete command would take
}

TEST_F(ViewDisplayTest, TheLayerMoveTakesTheSelectedProcessAlong) {
    // A selected process stands in the selection list only; the move must not leave it behind.
    CKoutei* unselected = AddProcess(6, 8, 2, 2);
    CKoutei* selected = AddProcess(2, 4, 1, 2);
    selected->Select();
    doc.GetState().SelectLastObj();
    // This value is saved so the test can check that the move keeps the process's line selection
    // unchanged.
    const WORD linesSelected = selected->IsLinesSelected();
    // Every object as a save writes it, with the list it stands in.
    const auto save = [&] {
        test::Bytes all;
        for (ObList<CDataHeader>* list :
             {static_cast<ObList<CDataHeader>*>(&doc.GetState().GetObjList()),
              static_cast<ObList<CDataHeader>*>(&doc.GetState().GetSelList())}) {
            // Each list's records are preceded by a marker byte, 1 or 2, so an object that changes
            // lists changes the bytes even when its own record does not.
            all.push_back(list == &doc.GetState().GetObjList() ? BYTE{1} : BYTE{2});
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                const test::Bytes bytes = test::Store(*list->GetNext(pos), doc);
                all.insert(all.end(), bytes.begin(), bytes.end());
            }
        }
        return all;
    };
    const test::Bytes before = save();
    // The counts are indexed by layer. Layer 2 holds both processes, one from each list.
    CChartLayers::LayerCounts counts{};
    doc.GetChartLayers().CountObjectsPerLayer(counts);
    EXPECT_EQ(counts[2], 2);

    ui.OnDialog("LayerMove", [](DialogRequest& request) {
        static_cast<LayerMoveRequest&>(request).map[2] = 5;
        return IDOK;
    });
    ASSERT_TRUE(View().OnCommand(kLayerMove));
    // Each list still holds one object, so the selected process was moved where it stood rather
    // than into the object list.
    ASSERT_EQ(doc.GetState().GetObjList().GetCount(), 1);
    ASSERT_EQ(doc.GetState().GetSelCount(), 1);
    EXPECT_EQ(doc.GetState().GetObjList().GetHead()->GetLayer(), 5);
    const auto* moved = static_cast<const CKoutei*>(doc.GetState().GetFirstSel());
    EXPECT_EQ(moved->GetLayer(), 5);
    EXPECT_EQ(moved->IsSelected(), 1);
    EXPECT_EQ(moved->IsLinesSelected(), linesSelected);
    doc.GetChartLayers().CountObjectsPerLayer(counts);
    EXPECT_EQ(counts[2], 0);
    EXPECT_EQ(counts[5], 2);

    // One undo takes the whole move back. The bytes match those saved before the move, and the
    // original object pointers are back at the heads of both lists.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(save(), before);
    EXPECT_EQ(doc.GetState().GetObjList().GetHead(), unselected);
    EXPECT_EQ(doc.GetState().GetFirstSel(), selected);
}

} // namespace
} // namespace tembra
