// The mode keys, draw and edit, copy and move, and the term input of the term bar: what each
// does to the mode, the operation, the saved values, the selection and the undo history, and
// how often the main window hears of it.
#include "document/ChartEvents.h"
#include "document/ChartLayers.h"
#include "document/KoumokuCells.h"
#include "document/ObjectActionView.h"
#include "document/TembraDoc.h"
#include "document/YogoBarInput.h"
#include "model/Event.h"

#include "DocCommandDriver.h"
#include "DocTestSupport.h"
#include "YogoBarRecorder.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tembra {
namespace {

using Op = COperationState;
using test::CommandState;
using test::RunCommand;

// A chart view that keeps the object actions it is asked to post.
class ActionRecordingView : public test::RecordingView, public IObjectActionView {
public:
    // Each call is kept as given, in call order, so a case can count the posted actions and see
    // whether each one carried a press point; an empty optional is still one posted action.
    void PostObjectAction(const std::optional<CPoint>& leftPressAt) override {
        actions.push_back(leftPressAt);
    }
    std::vector<std::optional<CPoint>> actions;
};

class DocModeMenuTest : public testing::Test {
protected:
    // Hands the application the recording term bar and this view as the active view, so commands
    // run later move the focus and post object actions into members the cases inspect.
    DocModeMenuTest() {
        app->SetYogoBar(&bar);
        app->SetActiveViewSource([this] { return &view; });
        doc.GetChartLayers().CreateLayers();
        doc.AddView(&view);
    }
    // The destructor body runs before any member is destroyed, so the view is taken off the
    // document while both still exist.
    ~DocModeMenuTest() override { doc.RemoveView(&view); }

    // The state a case starts from: mode, operation and sub-state, with one selected event and
    // one step in the undo history.
    void Start(LONG mode, LONG operation, WORD state = 0) {
        // RestoreSavedMode::No drops what the previous case left selected without switching to a
        // saved mode, so the mode set below is the one the case starts in.
        doc.ClearAllSelections(RestoreSavedMode::No);
        // After Forget, the single step added below is the only one in the history, so CanUndo
        // after the command tells whether the command emptied it.
        doc.GetState().GetUndoHistory().Forget();
        COperationState& o = doc.GetState().GetOperation();
        o.SetMode(mode);
        o.SetOperation(operation);
        o.SetState(state);
        // The selected event gives a selection count of 1, the baseline a case checks against
        // after the command.
        std::unique_ptr<CEvent> event = doc.GetEvents().CreateEvent();
        event->Select();
        doc.GetState().AddSel(event.release());
        // This second event goes in as an object inside an edit step; that step is the undoable
        // history a case expects a command to keep or empty.
        std::unique_ptr<CEvent> gone = doc.GetEvents().CreateEvent();
        // an earlier edit
        test::InEditStep(doc, [&] {
            return doc.GetState().GetUndoHistory().AddNew(
                doc.GetState().GetObjAt(doc.GetState().AddObj(gone.release(), FALSE)));
        });
        // Setup records are cleared so ModeChangedCount and focusBits count only what the command
        // under test does.
        ui->ClearRecords();
        bar.focusBits.clear();
    }

    test::ScopedUi ui;
    test::ScopedAppState app;
    test::YogoBarRecorder bar;
    ActionRecordingView view;
    CTembraDoc doc;
    test::SteppedRecordsCheck<CTembraDoc> stepped{doc};
};

TEST_F(DocModeMenuTest, ModeKeysSetTheModeDropTheSelectionAndEmptyTheHistory) {
    struct Case {
        const char* name;
        UINT id;
        LONG mode, operation;
        WORD state;
        LONG modeAfter, operationAfter;
        WORD stateAfter;
        // The rows named "edits" start from drawing, end in editing and expect two notices; a key
        // pressed in the mode it selects expects none.
        int notices;
        bool focus; // the term bar's input takes the focus
    };
    // After the id come the starting mode, operation and sub-state, then the expected ones; the
    // "again" rows start in the key's own mode, where the sub-state passes through unchanged and
    // no notice is sent.
    const Case cases[] = {
        {"工程線 from events", 32927, Op::kModeEvent, Op::kOpEdit, 0, 1, 1, 0, 1, false},
        {"工程線 again", 32927, Op::kModeKoutei, Op::kOpEdit, 2, 1, 1, 2, 0, false},
        {"用語", 32930, Op::kModeKoutei, Op::kOpDraw, 0, 2, 0, 0, 1, true},
        {"用語 again: no focus", 32930, Op::kModeYogo, Op::kOpDraw, 0, 2, 0, 0, 0, false},
        {"行事", 32926, Op::kModeKoutei, Op::kOpDraw, 0, 6, 0, 0, 1, true},
        {"行事 again: no focus", 32926, Op::kModeEvent, Op::kOpDraw, 0, 6, 0, 0, 0, false},
        {"進捗線", 32929, Op::kModeKoutei, Op::kOpEdit, 0, 3, 1, 0, 1, false},
        {"線画", 32931, Op::kModeKoutei, Op::kOpEdit, 0, 4, 1, 0, 1, false},
        {"線画 again keeps a deformation", 32931, Op::kModeZukei, Op::kOpDeformPick, 2, 4, 9, 2, 0,
         false},
        {"ｵﾌﾞｼﾞｪｸﾄ edits", 32928, Op::kModeKoutei, Op::kOpDraw, 0, 5, 1, 0, 2, false},
        {"資源", 40069, Op::kModeKoutei, Op::kOpEdit, 0, 7, 1, 0, 1, false},
        {"山積 edits", 40071, Op::kModeKoutei, Op::kOpDraw, 0, 8, 1, 0, 2, false},
        {"山積 again keeps the operation", 40071, Op::kModeChart, Op::kOpDraw, 4, 8, 0, 4, 0,
         false},
    };
    // The checks after the command hold for every row, the "again" rows included: a key that
    // changes neither mode nor operation still drops the selection and empties the history.
    for (const Case& c : cases) {
        Start(c.mode, c.operation, c.state);
        RunCommand(doc, c.id);
        const COperationState& o = doc.GetState().GetOperation();
        EXPECT_EQ(o.GetMode(), c.modeAfter) << c.name;
        EXPECT_EQ(o.GetOperation(), c.operationAfter) << c.name;
        EXPECT_EQ(o.GetState(), c.stateAfter) << c.name;
        EXPECT_EQ(ui->ModeChangedCount(), c.notices) << c.name;
        EXPECT_EQ(doc.GetState().GetSelCount(), 0) << c.name;
        EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo()) << c.name;
        // Only the two rows that enter a mode from another one expect the term bar's input to get
        // the focus, as a single entry of 1.
        EXPECT_EQ(bar.focusBits, c.focus ? std::vector<int>{1} : std::vector<int>{}) << c.name;
    }
}

TEST_F(DocModeMenuTest, DrawAndEditChangeTheOperationAndKeepTheHistory) {
    struct Case {
        const char* name;
        UINT id;
        LONG mode, operation;
        LONG modeAfter, operationAfter;
        int notices;
    };
    // As with the mode keys, a key pressed while already in its operation sends no notice; unlike
    // them, the history step from Start survives every row.
    const Case cases[] = {
        {"作図 in events", 32922, Op::kModeEvent, Op::kOpEdit, 6, 0, 1},
        {"作図 in objects goes to processes", 32922, Op::kModeObject, Op::kOpEdit, 1, 0, 2},
        {"作図 while drawing", 32922, Op::kModeKoutei, Op::kOpDraw, 1, 0, 0},
        {"編集", 32923, Op::kModeYogo, Op::kOpDraw, 2, 1, 1},
        {"編集 while editing", 32923, Op::kModeYogo, Op::kOpEdit, 2, 1, 0},
    };
    for (const Case& c : cases) {
        Start(c.mode, c.operation);
        RunCommand(doc, c.id);
        EXPECT_EQ(doc.GetState().GetOperation().GetMode(), c.modeAfter) << c.name;
        EXPECT_EQ(doc.GetState().GetOperation().GetOperation(), c.operationAfter) << c.name;
        EXPECT_EQ(ui->ModeChangedCount(), c.notices) << c.name;
        EXPECT_EQ(doc.GetState().GetSelCount(), 0) << c.name;
        EXPECT_TRUE(doc.GetState().GetUndoHistory().CanUndo()) << c.name;
    }
}

TEST_F(DocModeMenuTest, CopyAndMoveWaitForAPickWithoutASelection) {
    struct Case {
        const char* name;
        UINT id;
        LONG mode;
        bool selected;
        LONG operationAfter;
    };
    const Case cases[] = {
        {"copy, terms, nothing selected", 32924, Op::kModeYogo, false, Op::kOpCopyPick},
        {"copy, events, selected", 32924, Op::kModeEvent, true, Op::kOpCopy},
        {"move, events, nothing selected", 32925, Op::kModeEvent, false, Op::kOpMovePick},
        {"move, events, selected", 32925, Op::kModeEvent, true, Op::kOpMove},
    };
    for (const Case& c : cases) {
        Start(c.mode, Op::kOpEdit);
        // UnselectAll drops the event Start selected, so the command has nothing to act on and
        // must wait for a pick.
        if (!c.selected) {
            doc.GetState().UnselectAll(TRUE);
        }
        RunCommand(doc, c.id);
        EXPECT_EQ(doc.GetState().GetOperation().GetOperation(), c.operationAfter) << c.name;
        // The command's check mark is 1 in every row, whether it ends in the pick operation or in
        // the copy or move itself.
        EXPECT_EQ(CommandState(doc, c.id).GetCheck(), 1) << c.name;
        // The list is never cleared in this test, so this checks that no row posted an action; the
        // cell case below does post one.
        EXPECT_TRUE(view.actions.empty()) << c.name;
    }
}

TEST_F(DocModeMenuTest, CopyOrMoveOfCellsIsATemporarySwitchToTheItemMode) {
    for (const UINT id : {32924u, 32925u}) {
        Start(Op::kModeEvent, Op::kOpEdit, 0);
        // Two levels are set before the cell at (1, 1) is created and selected, and that selected
        // cell is what turns the command into a switch to the item mode.
        doc.GetState().GetKoumoku()->SetLevelCount(2);
        doc.GetKoumokuCells().CreateKoumokuData(1, 1)->Select();
        // Cleared so the size check below counts only this run's action.
        view.actions.clear();
        RunCommand(doc, id);
        const COperationState& o = doc.GetState().GetOperation();
        EXPECT_EQ(o.GetMode(), Op::kModeKoumoku) << id;
        EXPECT_EQ(o.GetOperation(), id == 32924u ? Op::kOpCopy : Op::kOpMove) << id;
        // Saved values are stored as value + 1, the form the term-input test's savedMode column
        // notes; here the event mode and the edit operation are kept to be restored.
        EXPECT_EQ(o.GetSavedMode(), Op::kModeEvent + 1) << id;
        EXPECT_EQ(o.GetSavedOperation(), Op::kOpEdit + 1) << id;
        // The selection of the cells stays for the view to take up.
        EXPECT_EQ(doc.GetState().GetSelCount(), 1) << id;
        // Exactly one action is posted, without a press point.
        ASSERT_EQ(view.actions.size(), 1u) << id;
        EXPECT_FALSE(view.actions[0].has_value()) << id;
        // The cells' selection is dropped without the restore, then RestoreMode ends the temporary
        // switch by hand before the next id runs.
        doc.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::No);
        doc.GetState().GetOperation().RestoreMode();
    }
}

TEST_F(DocModeMenuTest, TermInputStartsOnlyFromAnIdleProcessDraw) {
    struct Case {
        const char* name;
        LONG mode, operation;
        WORD state;
        LONG savedMode; // as stored (value + 1), 0 none
        // Nonzero keeps the process mode when the input starts, as the "terms go with processes"
        // row expects.
        LONG withYogo;
        LONG modeAfter;
        bool acts; // selection dropped and history emptied
    };
    // Only the first two rows act; editing, a begun line (sub-state 2), a saved switch or the
    // event mode each leave the mode, the selection and the history as they were.
    const Case cases[] = {
        {"idle process draw", Op::kModeKoutei, Op::kOpDraw, 0, 0, 0, Op::kModeYogo, true},
        {"terms go with processes", Op::kModeKoutei, Op::kOpDraw, 0, 0, 1, Op::kModeKoutei, true},
        {"editing", Op::kModeKoutei, Op::kOpEdit, 0, 0, 0, Op::kModeKoutei, false},
        {"a line begun", Op::kModeKoutei, Op::kOpDraw, 2, 0, 0, Op::kModeKoutei, false},
        {"a switch saved", Op::kModeKoutei, Op::kOpDraw, 0, 7, 0, Op::kModeKoutei, false},
        {"event mode", Op::kModeEvent, Op::kOpDraw, 0, 0, 0, Op::kModeEvent, false},
    };
    for (const Case& c : cases) {
        Start(c.mode, c.operation, c.state);
        // SetSavedMode takes the plain value, so the stored form in the row is turned back by
        // subtracting one: savedMode 7 saves 6.
        if (c.savedMode != 0) {
            doc.GetState().GetOperation().SetSavedMode(c.savedMode - 1);
        }
        doc.GetState().GetOperation().SetWithYogo(c.withYogo);
        doc.GetYogoBarInput().BeginTermInput();
        const COperationState& o = doc.GetState().GetOperation();
        EXPECT_EQ(o.GetMode(), c.modeAfter) << c.name;
        EXPECT_EQ(doc.GetState().GetSelCount(), c.acts ? 0 : 1) << c.name;
        EXPECT_EQ(doc.GetState().GetUndoHistory().CanUndo(), c.acts ? FALSE : TRUE) << c.name;
        // Only the row that switches to terms stores process drawing, in the +1 form, as the mode
        // and operation to come back to.
        if (c.acts && c.withYogo == 0) {
            // One term, then back to drawing processes.
            EXPECT_EQ(o.GetSavedMode(), Op::kModeKoutei + 1) << c.name;
            EXPECT_EQ(o.GetSavedOperation(), Op::kOpDraw + 1) << c.name;
        }
        // Turning withYogo off keeps the flag from leaking into the next row, which Start does not
        // reset.
        doc.GetState().GetOperation().SetWithYogo(0);
        doc.GetState().GetOperation().SetMode(Op::kModeKoutei); // forgets the saved values
        doc.GetState().GetOperation().SetMode(Op::kModeEvent);
    }
}

} // namespace
} // namespace tembra
