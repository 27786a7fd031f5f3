// The Edit menu of the view: when cut, copy and paste are enabled, and what select all, copy,
// paste, cut and undo leave in the chart and its undo history.
#include "ViewFixture.h"
#include "document/ChartClipboard.h"
#include "document/ChartEvents.h"
#include "document/KoumokuCells.h"
#include "document/commands/EditMenu.h"
#include "document/menus/CommandIds.h"
#include "document/state/ChartNotifier.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::April;

// Gives the chart one item level 100 wide before any view exists. Each test adds its processes
// first and only then calls MakeView.
class ViewEditTest : public test::ViewFixture {
protected:
    ViewEditTest() {
        doc.GetState().GetKoumoku()->SetLevelCount(1);
        doc.GetState().GetKoumoku()->SetColumnWidth(0, 100);
    }
    // The first view made; tests call this only after MakeView.
    CTembraView& View() { return *views.front(); }
    // Asks the view to update a fresh CCmdUI, expects the view to handle the id, and reports the
    // enabled flag.
    bool Enabled(UINT id) {
        CCmdUI ui(id);
        EXPECT_TRUE(View().OnUpdateCommand(ui));
        return ui.IsEnabled();
    }
    // Formats the sequence number as high.low, so high 3 and low 7 give "3.7". Tests use it to
    // tell copies from originals.
    static std::string Number(const CKoutei* process) {
        const CObSeqNumber& n = process->GetSeqNumber();
        return std::to_string(n.GetHigh()) + "." + std::to_string(n.GetLow());
    }
    // The processes of the chart by their place, unselected and selected.
    static std::multiset<std::string> Places(const OwnedObList<CDataHeader>& list) {
        // Each process is keyed as day/row, so one starting April 5 on row 3 gives "5/3". The
        // multiset keeps two processes at one place as two entries. Objects that are not
        // processes, such as events, fail the dynamic_cast and are skipped.
        std::multiset<std::string> places;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            if (const auto* p = dynamic_cast<const CKoutei*>(list.GetNext(pos))) {
                places.insert(std::to_string(p->GetStartTime().GetDay()) + "/" +
                              std::to_string(p->GetStartRow()));
            }
        }
        return places;
    }
    // Selected objects sit in the selection list apart from the object list, so both lists are
    // merged to see the whole chart.
    std::multiset<std::string> AllPlaces() const {
        std::multiset<std::string> all = Places(doc.GetState().GetObjList());
        const std::multiset<std::string> selected = Places(doc.GetState().GetSelList());
        all.insert(selected.begin(), selected.end());
        return all;
    }

    test::FakeViewHost host;
};

struct EnableCase {
    const char* what;
    LONG mode;
    bool objectSelected;
    bool cellSelected;
    bool columnRange;
    // The process mode is set before the clipboard is filled, so the copy at the Copy call always
    // runs in that mode. The case's own mode is applied only just before the checks.
    LONG clipboardKind; // 0 empty, 1 processes, 6 events
    bool cutCopy;
    bool paste;
};

TEST_F(ViewEditTest, WhenCutCopyAndPasteAreEnabled) {
    const EnableCase cases[] = {
        {"processes, one selected", 1, true, false, false, 0, true, false},
        {"processes, none selected", 1, false, false, false, 0, false, false},
        {"processes, processes held", 1, false, false, false, 1, false, true},
        {"processes, events held", 1, false, false, false, 6, false, false},
        {"events, events held", 6, false, false, false, 6, false, true},
        {"events, one selected", 6, true, false, false, 0, true, false},
        {"shapes, processes held", 4, false, false, false, 1, false, false},
        {"items, a cell selected", 0, false, true, false, 0, true, true},
        {"items, no cell", 0, true, false, false, 1, false, false},
        {"terms, one selected", 2, true, false, false, 1, false, false},
        {"a date range selected", 1, true, false, true, 1, false, false},
    };
    MakeView(host);
    for (const EnableCase& c : cases) {
        // Each case starts from scratch: no selection, no selected cells, a one-day date range
        // unless columnRange, and an empty clipboard.
        doc.GetState().UnselectAll(FALSE);
        doc.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::No);
        doc.GetSelectedDateRange()->SetStartDate(April(1));
        doc.GetSelectedDateRange()->SetEndDate(c.columnRange ? April(3) : April(1));
        GetAppState()->ClearObjectClipboard();
        doc.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
        if (c.clipboardKind != 0) {
            // The process stays in the chart even when the clipboard is to hold an event.
            // SelectLastObj selects the object added last, which is the event in that branch.
            CKoutei* process = AddProcess(2, 4, 1);
            if (c.clipboardKind == 6) {
                std::unique_ptr<CEvent> event = doc.GetEvents().CreateEvent();
                event->SetStartDate(April(2));
                doc.GetState().AddObj(event.release(), FALSE);
                doc.GetState().SelectLastObj();
            } else {
                process->Select();
                doc.GetState().SelectLastObj();
            }
            doc.GetChartClipboard().CopySelectedObjects();
            // Deselecting after the copy leaves the clipboard as the only trace of that object.
            doc.GetState().UnselectAll(FALSE);
        }
        if (c.objectSelected) {
            AddProcess(5, 6, 2)->Select();
            doc.GetState().SelectLastObj();
        }
        if (c.cellSelected) {
            // A text cell at row 3, column 0, selected with 1, unlike the 255 of the whole-row
            // cells in a later test.
            CKoumokuData* cell = doc.GetKoumokuCells().CreateKoumokuData(3, 0);
            cell->SetText("x");
            cell->SetSelected(1);
        }
        doc.GetState().GetOperation().SetMode(c.mode);
        EXPECT_EQ(Enabled(ID_EDIT_CUT), c.cutCopy) << c.what;
        EXPECT_EQ(Enabled(ID_EDIT_COPY), c.cutCopy) << c.what;
        EXPECT_EQ(Enabled(ID_EDIT_PASTE), c.paste) << c.what;
    }
}

TEST_F(ViewEditTest, SelectAllCopyPasteSelectsExactlyTheNewCopies) {
    AddProcess(2, 4, 1);
    AddProcess(5, 9, 3);
    AddProcess(10, 12, 6);
    MakeView(host);
    // The numbers are taken before any edit, so each pasted copy can be checked for a fresh one.
    std::set<std::string> originals;
    for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
        originals.insert(Number(static_cast<CKoutei*>(doc.GetState().GetNextObj(pos))));
    }
    OnEditSelectAll(doc);
    EXPECT_EQ(doc.GetState().GetSelCount(), 3);
    // Select all alone records no undo step.
    EXPECT_TRUE(doc.GetState().GetUndoHistory().CanUndo() == FALSE);
    View().OnCommand(ID_EDIT_COPY);
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
    View().OnCommand(ID_EDIT_PASTE);
    EXPECT_EQ(doc.GetState().GetObjCount(), 3) << "the originals, unselected";
    ASSERT_EQ(doc.GetState().GetSelCount(), 3) << "the copies, selected";
    for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
        const auto* copy = static_cast<CKoutei*>(doc.GetState().GetNextSel(pos));
        EXPECT_EQ(originals.count(Number(copy)), 0u) << "a new number";
    }
    EXPECT_TRUE(doc.GetState().GetUndoHistory().CanUndo());
    View().OnCommand(ID_EDIT_UNDO);
    // One undo removes all three copies, leaving the three originals.
    EXPECT_EQ(doc.GetState().GetObjCount() + doc.GetState().GetSelCount(), 3)
        << "the paste undone as one step";
}

TEST_F(ViewEditTest, ACutAndAPasteOfManyObjectsEachComeInOneChangeNotice) {
    AddProcess(2, 4, 1);
    AddProcess(5, 9, 3);
    AddProcess(10, 12, 6);
    MakeView(host);
    std::vector<ChartChange> notices;
    doc.GetState().GetUndoHistory().GetNotifier().AddChangeListener(
        [&notices](const ChartChangeNotice& notice) { notices.push_back(notice.kinds); });
    const auto objectNotices = [&notices] {
        return std::count_if(notices.begin(), notices.end(), [](ChartChange change) {
            return Touches(change, ChartChange::Objects);
        });
    };
    OnEditSelectAll(doc);
    View().OnCommand(ID_EDIT_CUT);
    ASSERT_EQ(doc.GetState().GetObjCount() + doc.GetState().GetSelCount(), 0);
    EXPECT_EQ(objectNotices(), 1) << "the cut";
    View().OnCommand(ID_EDIT_PASTE);
    ASSERT_EQ(doc.GetState().GetSelCount(), 3);
    EXPECT_EQ(objectNotices(), 2) << "the paste";
}

TEST_F(ViewEditTest, CutThenUndoTwiceGivesTheChartBeforeThenAfterTheCut) {
    AddProcess(2, 4, 1);
    AddProcess(5, 9, 3);
    CKoutei* kept = AddProcess(10, 12, 6);
    MakeView(host);
    const std::multiset<std::string> before = AllPlaces();
    OnEditSelectAll(doc);
    // The process that stays leaves the selection.
    for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
        // The position is kept before GetNextSel advances pos, since UnselectAt needs the kept
        // process's own position, not the next one.
        const POSITION at = pos;
        if (doc.GetState().GetNextSel(pos) == kept) {
            doc.GetState().UnselectAt(at, FALSE);
        }
    }
    View().OnCommand(ID_EDIT_CUT);
    const std::multiset<std::string> after = AllPlaces();
    // Of 2/1, 5/3 and 10/6 only the unselected process survives the cut.
    EXPECT_EQ(after, (std::multiset<std::string>{"10/6"}));
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
    View().OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(AllPlaces(), before);
    // A second undo command brings back the chart after the cut rather than some earlier state.
    View().OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(AllPlaces(), after);
}

TEST_F(ViewEditTest, WholeRowCellsBringTheProcessesOfTheirRows) {
    AddProcess(2, 4, 2);
    AddProcess(5, 9, 3);
    AddProcess(10, 12, 8);
    for (int row = 2; row <= 3; ++row) {
        CKoumokuData* cell = doc.GetKoumokuCells().CreateKoumokuData(row, 0);
        cell->SetText("row" + std::to_string(row));
        // Cells selected with 255 stand for whole rows: copying in the item mode also takes the
        // processes starting on rows 2 and 3, but not the one on row 8.
        cell->SetSelected(255);
    }
    MakeView(host);
    doc.GetState().GetOperation().SetMode(COperationState::kModeKoumoku);
    View().OnCommand(ID_EDIT_COPY);
    EXPECT_EQ(Places(GetAppState()->GetObjectClipboard()),
              (std::multiset<std::string>{"2/2", "5/3"}));
    EXPECT_EQ(doc.GetState().GetSelCount(), 0) << "the rows' processes deselected after the copy";
    EXPECT_GT(GetAppState()->GetCellClipboard().GetRowCount(), 0);

    // Pasted onto whole rows further down: the processes come to those rows.
    for (int row = 2; row <= 3; ++row) {
        // The source cells are deselected so that the paste targets only rows 20 and 21.
        doc.GetKoumokuCells().GetKoumokuCell(row, 0)->SetSelected(0);
    }
    for (int row = 20; row <= 21; ++row) {
        CKoumokuData* cell = doc.GetKoumokuCells().CreateKoumokuData(row, 0);
        cell->SetSelected(255);
    }
    View().OnCommand(ID_EDIT_PASTE);
    const std::multiset<std::string> places = AllPlaces();
    // Rows shift in order and days stay: 2/2 goes to row 20 and 5/3 to row 21.
    EXPECT_EQ(places.count("2/20"), 1u);
    EXPECT_EQ(places.count("5/21"), 1u);
    EXPECT_EQ(doc.GetState().GetSelCount(), 0) << "deselected in the item mode";
}

TEST_F(ViewEditTest, AnEmptyCutEmptiesTheClipboardSoPasteIsDisabled) {
    AddProcess(2, 4, 1);
    MakeView(host);
    OnEditSelectAll(doc);
    View().OnCommand(ID_EDIT_COPY);
    // Select all with everything selected clears the selection, leaving the clipboard full and
    // paste enabled.
    OnEditSelectAll(doc); // clears
    ASSERT_EQ(doc.GetState().GetSelCount(), 0);
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
    // Cutting with nothing selected empties the clipboard. The object count of 1 shows the chart
    // is untouched.
    View().OnCommand(ID_EDIT_CUT);
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE));
    EXPECT_EQ(doc.GetState().GetObjCount(), 1);
}

TEST_F(ViewEditTest, SelectAllOrClearAndItsMenuState) {
    MakeView(host);
    CCmdUI empty(32772);
    // With no objects, select all is disabled in the current mode.
    OnUpdateEditSelectAll(doc, &empty);
    EXPECT_FALSE(empty.IsEnabled()) << "nothing to select";
    AddProcess(2, 4, 1);
    // Each mode paired with whether select all is enabled once the chart holds a process.
    const std::pair<LONG, bool> modes[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, true},
                                           {5, false}, {6, true}, {7, true}, {8, false}};
    for (const auto& [mode, enabled] : modes) {
        doc.GetState().GetOperation().SetMode(mode);
        CCmdUI ui(32772);
        OnUpdateEditSelectAll(doc, &ui);
        EXPECT_EQ(ui.IsEnabled(), enabled) << mode;
    }
    doc.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
    // Cleared so that WholeInvalidated reflects only this select all.
    host.Clear();
    OnEditSelectAll(doc);
    EXPECT_EQ(doc.GetState().GetSelCount(), 1);
    EXPECT_TRUE(host.WholeInvalidated()) << "the selection shows";
    // The second call clears the selection, and the process goes back to the object list.
    OnEditSelectAll(doc);
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);
    EXPECT_EQ(doc.GetState().GetObjCount(), 1);
}

} // namespace
} // namespace tembra
