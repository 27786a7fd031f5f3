// The Edit menu of the document: delete by mode and its guard, delete all with the layer
// question and one undo, the term bar's edit mark, the row and column commands, the popup's
// attribute entry and the text replacement.
#include "document/ChartEvents.h"
#include "document/ChartLayers.h"
#include "document/ChartShapes.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/parts/ChartHatches.h"
#include "document/parts/ChartProgressLines.h"
#include "document/requests/EditDialogRequests.h"
#include "model/Event.h"
#include "model/KoumokuData.h"
#include "model/RecordCast.h"
#include "shapes/ZukeiPolyLine.h"

#include "DocCommandDriver.h"
#include "KouteiChainFixture.h"
#include "YogoBarRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tembra {
namespace {

using Op = COperationState;
using test::CommandState;
using test::RunCommand;

// The menu command ids that RunCommand sends and CommandState queries.
constexpr UINT kDelete = 32784;
constexpr UINT kDeleteAll = 32771;
constexpr UINT kRowDelete = 32901;
constexpr UINT kRowInsert = 32902;

// The doc, view, ui and the process helpers Add, Get, SelectWhole and Parts come from
// KouteiChainFixture. The destructor detaches the view before the base's members are destroyed.
class DocEditMenuTest : public test::KouteiChainFixture {
protected:
    DocEditMenuTest() {
        // The recorder stands in for the application's term bar, so a test can set and read its
        // modified mark.
        app->SetYogoBar(&bar);
        doc.GetState().GetKoumoku()->SetLevelCount(2);
    }
    ~DocEditMenuTest() override { doc.RemoveView(&view); }

    // The raw pointer is taken before release() empties the unique_ptr; the document's list then
    // holds the event.
    CEvent* AddEvent(const std::string& text, bool selected) {
        std::unique_ptr<CEvent> event = doc.GetEvents().CreateEvent();
        event->SetText(text);
        event->SetStartDate(test::ChartDay(3));
        CEvent* raw = event.get();
        // A selected event goes on the selection list and an unselected one on the object list.
        // GetObjCount counts only the object list.
        if (selected) {
            event->Select();
            doc.GetState().AddSel(event.release());
        } else {
            doc.GetState().AddObj(event.release(), FALSE);
        }
        return raw;
    }
    // A selected value of 0 leaves the cell unselected; the tests pass 1 or 255.
    CKoumokuData* AddCell(int row, int column, const std::string& text, WORD selected = 0) {
        CKoumokuData* cell = doc.GetKoumokuCells().CreateKoumokuData(row, column);
        cell->SetText(text);
        cell->SetSelected(selected);
        return cell;
    }
    void AddShape(WORD layer) {
        auto* shape = new CZukeiPolyLine();
        shape->SetLayer(layer);
        doc.GetShapes().AddZukei(shape, FALSE);
    }
    // Answers the row and column dialogs with the method.
    void AnswerDeleteDialogs(int method) {
        // Every row or column dialog shown from here on gets the same method and is closed with
        // OK.
        ui->OnDialog("LineDeleteDlg", [method](DialogRequest& r) {
            static_cast<LineDeleteDlgRequest&>(r).method = method;
            return IDOK;
        });
    }
    // The text of the one event, in whichever list (a replaced event is a copy).
    std::string OnlyEventText() const {
        // "(none)" is returned when neither list holds an event, and the last event found wins.
        std::string text = "(none)";
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            if (const CEvent* e = AsEvent(doc.GetState().GetNextObj(pos))) {
                text = e->GetText();
            }
        }
        for (POSITION pos = doc.GetState().GetHeadSelPosition(); pos != nullptr;) {
            if (const CEvent* e = AsEvent(doc.GetState().GetNextSel(pos))) {
                text = e->GetText();
            }
        }
        return text;
    }
    // The names of the dialogs the scripted UI has recorded since its last ClearRecords, in the
    // order they were shown.
    std::vector<std::string> DialogNames() {
        std::vector<std::string> names;
        for (const auto& call : ui.Get().Dialogs()) {
            names.push_back(call.name);
        }
        return names;
    }

    // Declared in the derived class, so it is constructed before the constructor body hands its
    // address to the application.
    test::YogoBarRecorder bar;
};

// ---- Delete -------------------------------------------------------------------------------------

TEST_F(DocEditMenuTest, DeleteWaitsForTheEditInProgressToEnd) {
    struct Case {
        const char* name;
        LONG mode;
        WORD state;
        bool runs;
    };
    // In event mode Delete runs when idle but not during a drag (state 3). In resource-chart mode
    // it runs only once something is picked (state 4).
    const Case cases[] = {
        {"events, idle", Op::kModeEvent, 0, true},
        {"events, a drag", Op::kModeEvent, 3, false},
        {"resource charts, idle", Op::kModeChart, 0, false},
        {"resource charts, picked", Op::kModeChart, 4, true},
    };
    for (const Case& c : cases) {
        // A selected cell turns the deletion into the row dialog, which shows whether it ran.
        AddCell(0, 0, "x", 1);
        doc.GetState().GetOperation().SetMode(c.mode);
        doc.GetState().GetOperation().SetState(c.state);
        ui->ClearRecords();
        RunCommand(doc, kDelete);
        EXPECT_EQ(DialogNames(),
                  c.runs ? std::vector<std::string>{"LineDeleteDlg"} : std::vector<std::string>{})
            << c.name;
        doc.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::No);
    }
}

// A is wholly selected. Of B only the start node is selected, and B is then put on the selection
// list.
TEST_F(DocEditMenuTest, DeleteTakesWholeProcessesAndKeepsOnesHeldByANode) {
    Add({"A", 0, 5, 1, 1});
    Add({"B", 5, 9, 1, 1});
    SelectWhole("A");
    Get("B")->SelectStartLand();
    doc.GetState().SelectAt(doc.GetState().FindObj(Get("B")));

    RunCommand(doc, kDelete);
    // A goes, while B stays because only a node of it was selected. B leaves the selection and
    // keeps no selected part.
    EXPECT_EQ(Get("A"), nullptr);
    ASSERT_NE(Get("B"), nullptr);
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);
    EXPECT_EQ(Parts("B"), "");

    doc.GetState().GetUndoHistory().Undo();
    ASSERT_NE(Get("A"), nullptr);
    EXPECT_EQ(Get("A")->GetEndTime(), test::ChartDay(5));
    // The sum is checked because Undo may put a restored process on either list.
    EXPECT_EQ(doc.GetState().GetObjCount() + doc.GetState().GetSelCount(), 2);
}

// ---- Delete all ---------------------------------------------------------------------------------

TEST_F(DocEditMenuTest, DeleteAllAsksAboutHiddenLayersAndOneUndoGivesEverythingBack) {
    struct Case {
        const char* name;
        bool hiddenData;
        std::vector<int> answers; // to 5082, then 5121
        std::vector<UINT> asked;
        int objectsLeft, shapesLeft; // of two each; -1: nothing deleted
    };
    // Only the "shown layers only" answer keeps the layer-1 event and shape, so one of each is
    // left. A No or a Cancel deletes nothing, and with no hidden layer the layer question is never
    // asked.
    const Case cases[] = {
        {"No to the first question", true, {IDNO}, {5082}, -1, -1},
        {"Cancel to the layers", true, {IDYES, IDCANCEL}, {5082, 5121}, -1, -1},
        {"everything", true, {IDYES, IDYES}, {5082, 5121}, 0, 0},
        {"shown layers only", true, {IDYES, IDNO}, {5082, 5121}, 1, 1},
        {"nothing hidden: one question", false, {IDYES}, {5082}, 0, 0},
    };
    for (const Case& c : cases) {
        test::ScopedUi scoped;
        // A fresh document for each case, so every case starts from two events and two shapes.
        CTembraDoc d;
        d.GetChartLayers().CreateLayers();
        d.GetState().GetKoumoku()->SetLevelCount(1);
        d.GetChartLayers().SetLayerVisible(1,
                                           c.hiddenData ? CLayerSet::kHidden : CLayerSet::kShown);
        // One event and one shape on layer 0 and on layer 1, which is hidden or shown by the case.
        for (WORD layer : {0, 1}) {
            std::unique_ptr<CEvent> event = d.GetEvents().CreateEvent();
            event->SetLayer(layer);
            d.GetState().AddObj(event.release(), FALSE);
            auto* shape = new CZukeiPolyLine();
            shape->SetLayer(layer);
            d.GetShapes().AddZukei(shape, FALSE);
        }
        // A cell, a progress line and a hatch, which every deletion takes, even the shown-only
        // one.
        d.GetKoumokuCells().CreateKoumokuData(0, 0)->SetText("cell");
        d.GetProgressLines().AddShincyoku(
            d.GetProgressLines().CreateShincyoku(test::ChartDay(2)).release(), Redraw::No);
        d.GetState().GetHatchList()->AddTail(
            CChartHatches::CreateHatch(1, 201, 0, test::ChartDay(0), test::ChartDay(0), 0, 1, 0, 0)
                .release());
        // Forgetting the setup steps leaves the deletion as the only step, so one Undo must bring
        // everything back.
        d.GetState().GetUndoHistory().Forget();
        for (const int answer : c.answers) {
            scoped->QueueAnswer(answer);
        }

        RunCommand(d, kDeleteAll);
        EXPECT_EQ(scoped->MessageIds(), c.asked) << c.name;
        const bool deleted = c.objectsLeft >= 0;
        EXPECT_EQ(d.GetState().GetObjCount(), deleted ? c.objectsLeft : 2) << c.name;
        EXPECT_EQ(d.GetState().GetZukeiCount(), deleted ? c.shapesLeft : 2) << c.name;
        EXPECT_EQ(d.GetKoumokuCells().GetKoumokuCell(0, 0) != nullptr, !deleted) << c.name;
        EXPECT_EQ(d.GetProgressLines().GetShincyokuCount(), deleted ? 0 : 1) << c.name;
        EXPECT_EQ(d.GetState().GetHatchList()->GetCount(), deleted ? 0 : 1) << c.name;
        // A refused deletion left everything as it was, so there is nothing to undo.
        if (!deleted) {
            continue;
        }
        d.GetState().GetUndoHistory().Undo();
        EXPECT_EQ(d.GetState().GetObjCount(), 2) << c.name;
        EXPECT_EQ(d.GetState().GetZukeiCount(), 2) << c.name;
        EXPECT_NE(d.GetKoumokuCells().GetKoumokuCell(0, 0), nullptr) << c.name;
        EXPECT_EQ(d.GetProgressLines().GetShincyokuCount(), 1) << c.name;
        EXPECT_EQ(d.GetState().GetHatchList()->GetCount(), 1) << c.name;
    }
}

TEST_F(DocEditMenuTest, TheTermBarsEditMarkFollowsAChangeOfDeletability) {
    doc.GetState().GetOperation().SetMode(Op::kModeEvent);
    AddEvent("a", true);
    // The mark is set by hand so the test can see whether the state query resets it.
    bar.modified = true;
    EXPECT_TRUE(CommandState(doc, kDelete).IsEnabled());
    EXPECT_FALSE(bar.modified); // Delete now deletes events

    doc.GetState().UnselectAll(TRUE);
    EXPECT_FALSE(CommandState(doc, kDelete).IsEnabled());
    EXPECT_TRUE(bar.modified); // Delete now edits the bar's text

    bar.modified = false;
    // Deletability is unchanged from the last query, so the mark is left alone.
    EXPECT_FALSE(CommandState(doc, kDelete).IsEnabled());
    EXPECT_FALSE(bar.modified); // no change, no mark
}

// ---- Rows ---------------------------------------------------------------------------------------

TEST_F(DocEditMenuTest, RowInsertStopsShortOfTheTablesLastRow) {
    struct Case {
        const char* name;
        int rowsInTable;
        bool inserts;
    };
    // Nine selected rows insert nine rows. 9,990 + 9 = 9,999 rows is refused with message 5036,
    // while 9,989 + 9 = 9,998 rows goes through.
    const Case cases[] = {
        {"9,990 rows and 9 more: refused", 9990, false},
        {"9,989 rows and 9 more", 9989, true},
    };
    for (const Case& c : cases) {
        test::ScopedUi scoped;
        CTembraDoc d;
        d.GetChartLayers().CreateLayers();
        d.GetState().GetKoumoku()->SetLevelCount(1);
        // A cell in the last row makes the table that many rows long.
        d.GetKoumokuCells().CreateKoumokuData(c.rowsInTable - 1, 0)->SetText("last");
        for (int row = 0; row < 9; ++row) {
            d.GetKoumokuCells().CreateKoumokuData(row, 0)->SetSelected(1);
        }
        RunCommand(d, kRowInsert);
        EXPECT_EQ(scoped->MessageIds(), c.inserts ? std::vector<UINT>{} : std::vector<UINT>{5036})
            << c.name;
        EXPECT_EQ(d.GetKoumokuCells().GetKoumokuRowCount(-1), c.rowsInTable + (c.inserts ? 9 : 0))
            << c.name;
    }
}

TEST_F(DocEditMenuTest, WholeRowsMovedUpTakeTheirProcessesAndOneUndoGivesTheRulesBack) {
    // P sits in row 2 and Q in row 5. Rows 0..5 get ruled-line types 1..6, and rows 2 and 3 are
    // selected in both columns, so whole rows are taken.
    Add({"P", 0, 5, 2, 2});
    Add({"Q", 0, 5, 5, 5});
    for (int row = 0; row < 6; ++row) {
        doc.GetState().GetKoumoku()->SetKeisenType(row, static_cast<WORD>(row + 1));
        for (int column = 0; column < 2; ++column) {
            AddCell(row, column, std::to_string(row), row == 2 || row == 3 ? 255 : 0);
        }
    }
    // Forget so that one Undo must revert the cells, the rules and the processes together.
    doc.GetState().GetUndoHistory().Forget();
    AnswerDeleteDialogs(LineDeleteDlgRequest::kMoveUp);

    RunCommand(doc, kRowDelete);
    // Deleting rows 2 and 3 takes P with them, moves Q from row 5 to 3, drops types 3 and 4, and
    // lifts row 4's text into row 2.
    EXPECT_EQ(Get("P"), nullptr);
    ASSERT_NE(Get("Q"), nullptr);
    EXPECT_EQ(Get("Q")->GetStartRow(), 3);
    EXPECT_EQ(doc.GetState().GetKoumokuTable().GetKeisenTypes(), (std::vector<WORD>{1, 2, 5, 6}));
    EXPECT_EQ(doc.GetKoumokuCells().GetKoumokuCell(2, 1)->GetText(), "4");

    doc.GetState().GetUndoHistory().Undo();
    EXPECT_EQ(doc.GetState().GetKoumokuTable().GetKeisenTypes(),
              (std::vector<WORD>{1, 2, 3, 4, 5, 6}));
    ASSERT_NE(Get("P"), nullptr);
    EXPECT_EQ(Get("Q")->GetStartRow(), 5);
    EXPECT_EQ(doc.GetKoumokuCells().GetKoumokuCell(2, 1)->GetText(), "2");
}

// Only cell 2 of column 0 is selected. Column 0 below it moves up, while column 1, the process and
// the shape stay where they were.
TEST_F(DocEditMenuTest, CellsOfOneColumnTouchOnlyTheCells) {
    Add({"P", 0, 5, 2, 2});
    AddShape(0);
    for (int row = 0; row < 4; ++row) {
        AddCell(row, 0, "a" + std::to_string(row), row == 2 ? 1 : 0);
        AddCell(row, 1, "b" + std::to_string(row));
    }
    AnswerDeleteDialogs(LineDeleteDlgRequest::kMoveUp);
    RunCommand(doc, kRowDelete);
    ASSERT_NE(Get("P"), nullptr);
    EXPECT_EQ(Get("P")->GetStartRow(), 2);
    EXPECT_EQ(doc.GetState().GetZukeiCount(), 1);
    EXPECT_EQ(doc.GetKoumokuCells().GetKoumokuCell(2, 0)->GetText(), "a3");
    EXPECT_EQ(doc.GetKoumokuCells().GetKoumokuCell(2, 1)->GetText(), "b2");
}

// ---- The popup's attributes and the replacement -------------------------------------------------

TEST_F(DocEditMenuTest, ThePopupsAttributeEntryPostsTheBatchCommandOfTheMode) {
    struct Case {
        LONG mode;
        std::vector<UINT> posted;
        bool enabled;
    };
    // Each mode posts its own batch command. The item and resource modes post nothing and leave
    // the entry disabled.
    const Case cases[] = {
        {Op::kModeKoutei, {33017}, true}, {Op::kModeYogo, {33018}, true},
        {Op::kModeEvent, {33019}, true},  {Op::kModeZukei, {33014}, true},
        {Op::kModeKoumoku, {}, false},    {Op::kModeShigen, {}, false},
    };
    for (const Case& c : cases) {
        doc.GetState().GetOperation().SetMode(c.mode);
        // Cleared so the posted list holds only this run's commands.
        ui->ClearRecords();
        RunCommand(doc, 33021);
        EXPECT_EQ(ui->PostedCommands(), c.posted) << c.mode;
        EXPECT_EQ(CommandState(doc, 33021).IsEnabled(), c.enabled) << c.mode;
    }
}

TEST_F(DocEditMenuTest, ReplaceWorksOnTheEventsOrTheCellsByMode) {
    // Every find-and-replace dialog is answered with "old" to "new".
    ui->OnDialog("FindReplaceDlg", [](DialogRequest& r) {
        auto& request = static_cast<FindReplaceDlgRequest&>(r);
        request.search = "old";
        request.replacement = "new";
        return IDOK;
    });
    struct Case {
        LONG mode;
        const char* eventText;
        const char* cellText;
    };
    // In event mode only the events are replaced; in the item and process modes only the cells
    // are.
    const Case cases[] = {
        {Op::kModeEvent, "new", "old"},
        {Op::kModeKoumoku, "old", "new"},
        {Op::kModeKoutei, "old", "new"},
    };
    for (const Case& c : cases) {
        AddEvent("old", false);
        AddCell(0, 0, "old");
        doc.GetState().GetOperation().SetMode(c.mode);
        RunCommand(doc, 40068);
        EXPECT_EQ(OnlyEventText(), c.eventText) << c.mode;
        EXPECT_EQ(doc.GetKoumokuCells().GetKoumokuCell(0, 0)->GetText(), c.cellText) << c.mode;
        // The next case starts from a clean chart.
        InStep([&] {
            doc.GetState().UnselectAll(FALSE);
            // The head object is deleted until none is left, which removes this case's event.
            while (doc.GetState().GetObjCount() > 0) {
                doc.GetState().DeleteObjAt(doc.GetState().GetHeadObjPosition());
            }
            doc.GetKoumokuCells().SetKoumokuCell(0, 0, nullptr);
        });
    }
}

} // namespace
} // namespace tembra
