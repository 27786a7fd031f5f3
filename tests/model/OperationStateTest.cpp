/*
 * Tests COperationState through a small subclass whose guide setting comes from an embedded
 * CConfigOperation. The tests cover the lookup from mode, operation, sub-state and tool to a guide
 * string id, the status-bar text that a sub-state change shows, and the rules by which mode,
 * operation, sub-state and saved mode change. test::ScopedUi records status texts and mode-change
 * notifications. Each test resets those records with ClearRecords, then counts them after the step
 * under test to see whether a setter did anything.
 */
#include "model/OperationState.h"

#include "model/ConfigBase.h"
#include "model/ConfigOperation.h"
#include "platform/StringTable.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace tembra {
namespace {

// A document's state with the settings part it reads its guide setting from.
class DocumentState : public COperationState {
public:
    // Reads the guide setting from m_settings, so a test can switch guide texts off through
    // m_settings.SetGuideMode and see that on the status bar.
    LONG GetGuideMode() const override { return m_settings.GetGuideMode(); }
    // Forwards to m_settings, so copied settings end up in the same part that GetGuideMode reads.
    CConfigOperation& Copy(const CConfigOperation& source) override {
        return m_settings.Copy(source);
    }

    CConfigOperation m_settings;
};

// One row of the lookup table: the four inputs of GuideStringId and the id it must return.
struct GuideCase {
    LONG mode;
    LONG operation;
    WORD state;
    LONG tool;
    UINT id; // 0: no guide
};

TEST(ModeGuideTest, PicksTheGuideOfModeOperationToolAndSubState) {
    const GuideCase cases[] = {
        {1, 0, 0, 0, 1013},   {1, 0, 2, 0, 1014},  {1, 0, 4, 0, 1050},   {1, 0, 6, 0, 0},
        {1, 4, 2, 0, 1012},   {1, 10, 0, 0, 1018}, {1, 8, 0, 0, 0},      {0, 0, 7, 0, 1051},
        {0, 2, 0, 0, 0},      {0, 2, 1, 0, 1057},  {0, 3, 1, 0, 1055},   {2, 6, 4, 0, 1030},
        {2, 4, 0, 0, 0},      {2, 3, 2, 0, 1028},  {3, 1, 2, 0, 0},      {4, 0, 0, 3, 1033},
        {4, 0, 2, 3, 1034},   {4, 0, 2, 1, 1046},  {4, 0, 2, 8, 1048},   {4, 0, 4, 7, 1049},
        {4, 0, 4, 3, 0},      {4, 9, 2, 0, 1036},  {4, 8, 2, 0, 1045},   {5, 0, 0, 0, 0},
        {5, 1, 2, 0, 1021},   {6, 7, 2, 0, 1006},  {6, 2, 0, 0, 1001},   {7, 1, 2, 0, 0},
        {7, 7, 4, 0, 1058},   {7, 3, 0, 0, 1060},  {8, 1, 101, 0, 1064}, {8, 1, 102, 0, 0},
        {8, 1, 103, 0, 1065}, {8, 0, 0, 0, 0},     {9, 1, 0, 0, 0},      {11, 0, 0, 0, 0},
    };
    // Each row is checked on its own, so one wrong id does not hide the others.
    for (const GuideCase& c : cases) {
        // Names the row's inputs in any failure message, since the table gives no other hint which
        // row failed.
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " op " << c.operation << " state "
                                        << c.state << " tool " << c.tool);
        EXPECT_EQ(COperationState::GuideStringId(c.mode, c.operation, c.state, c.tool), c.id);
        // A nonzero id must also have a string in the table; otherwise the status bar would have
        // nothing to show.
        if (c.id != 0) {
            EXPECT_NE(FindString(c.id), nullptr);
        }
    }
}

TEST(ModeGuideTest, TheSubStateShowsItsGuideInTheStatusBar) {
    // ScopedUi captures status texts and notifications for the whole test.
    test::ScopedUi ui;
    DocumentState state;
    // Mode 1, operation 0, sub-state 0 is the first row of the table above, which has a guide.
    state.SetMode(1);
    state.SetState(0);
    EXPECT_EQ(ui->LastStatusUtf8(), "開始点、または項目欄で左クリック（既存工程の終点ノードで開始す"
                                    "ると連結、「関係線」を選ぶと関係線）");
    // Sub-state 4 in the same mode and operation maps to a different guide, and it replaces the
    // first text.
    state.SetState(4);
    EXPECT_EQ(ui->LastStatusUtf8(), "終了点で左クリック");

    // A state without a guide leaves the text as it was.
    const std::size_t shown = ui->StatusTexts().size();
    // The table maps mode 1, operation 0, sub-state 6 to id 0, so no status text is added.
    state.SetState(6);
    EXPECT_EQ(ui->StatusTexts().size(), shown);

    // Guide texts switched off show nothing, whatever the state.
    state.m_settings.SetGuideMode(0);
    // With guide mode 0, neither a sub-state change nor a mode change records a status text.
    state.SetState(2);
    state.SetMode(6);
    EXPECT_EQ(ui->StatusTexts().size(), shown);
}

TEST(OperationStateTest, SettingTheSameModeChangesNothing) {
    test::ScopedUi ui;
    DocumentState state;
    state.SetMode(1);
    state.SetState(2);
    state.SetSavedOperation(3);
    ui->ClearRecords();

    // Repeating the current mode keeps the sub-state and saved operation and sends no mode-changed
    // notification.
    state.SetMode(1);
    EXPECT_EQ(state.GetState(), 2);
    EXPECT_EQ(state.GetSavedOperation(), 4);
    EXPECT_EQ(ui->ModeChangedCount(), 0);

    // A different mode resets the sub-state and saved operation to 0 and notifies once.
    state.SetMode(2);
    EXPECT_EQ(state.GetMode(), 2);
    EXPECT_EQ(state.GetState(), 0);
    EXPECT_EQ(state.GetSavedOperation(), 0);
    EXPECT_EQ(ui->ModeChangedCount(), 1);

    // No notification here, as with a repeated mode; the different operation on the next call
    // notifies again.
    state.SetOperation(0);
    EXPECT_EQ(ui->ModeChangedCount(), 1);
    state.SetOperation(1);
    EXPECT_EQ(ui->ModeChangedCount(), 2);
}

TEST(OperationStateTest, DrawingInTheObjectModeReturnsToProcesses) {
    test::ScopedUi ui;
    DocumentState state;
    // Puts the state in object mode with the edit operation as the starting point.
    state.SetMode(COperationState::kModeObject);
    state.SetEditOperation();
    ui->ClearRecords();

    // Drawing from object mode switches both mode and operation, so two notifications are
    // recorded.
    state.SetDrawOperation();
    EXPECT_EQ(state.GetMode(), COperationState::kModeKoutei);
    EXPECT_EQ(state.GetOperation(), COperationState::kOpDraw);
    EXPECT_EQ(ui->ModeChangedCount(), 2);

    // Once the state is in kModeKoutei with kOpDraw, asking again notifies nothing.
    state.SetDrawOperation();
    EXPECT_EQ(ui->ModeChangedCount(), 2);
}

TEST(OperationStateTest, InitModeStartsDrawingProcessesWithTheApplicationsSettings) {
    // An application configuration with guide texts off and a distinct YogoAttach value, so it is
    // clear where InitMode took its settings from.
    CConfigBase app;
    app.Read(FALSE);
    app.GetOperation().SetGuideMode(0);
    app.GetOperation().SetYogoAttach(15);
    // SetAppConfig returns the configuration in place before, which is restored at the end so that
    // later tests do not read this one.
    CConfigBase* previous = SetAppConfig(&app);
    {
        test::ScopedUi ui;
        DocumentState state;
        state.SetMode(4);
        state.SetOperation(3);
        state.SetState(2);
        // InitMode must undo the mode, operation and sub-state set just above.
        state.InitMode();
        EXPECT_EQ(state.GetMode(), COperationState::kModeKoutei);
        EXPECT_EQ(state.GetOperation(), COperationState::kOpDraw);
        EXPECT_EQ(state.GetState(), 0);
        // Guide mode 0 and YogoAttach 15 both come from the application configuration, not from
        // defaults.
        EXPECT_EQ(state.GetGuideMode(), 0);
        EXPECT_EQ(state.m_settings.GetYogoAttach(), 15);
    }
    SetAppConfig(previous);
}

TEST(OperationStateTest, ATemporarySwitchReturnsToTheSavedModeAndOperation) {
    test::ScopedUi ui;
    DocumentState state;
    state.SetMode(COperationState::kModeKoutei);
    state.SetOperation(COperationState::kOpDraw);
    state.SetState(2);

    // Copying item cells for a moment: save, switch without clearing, come back.
    state.SaveMode();
    state.SaveOperation();
    EXPECT_EQ(state.GetSavedMode(), 2);
    EXPECT_EQ(state.GetSavedOperation(), 1);
    ui->ClearRecords();
    // Unlike SetMode, ChangeMode and ChangeOperation keep the sub-state and the saved mode, and
    // each notifies once.
    state.ChangeMode(COperationState::kModeKoumoku);
    state.ChangeOperation(COperationState::kOpCopy);
    EXPECT_EQ(state.GetState(), 2);
    EXPECT_EQ(state.GetSavedMode(), 2);
    EXPECT_EQ(ui->ModeChangedCount(), 2);
    // Changing to the mode already in place notifies nothing.
    state.ChangeMode(COperationState::kModeKoumoku);
    EXPECT_EQ(ui->ModeChangedCount(), 2);

    // RestoreMode brings back both the saved mode and the saved operation, zeroes both, and
    // notifies twice (count 2 to 4).
    state.RestoreMode();
    EXPECT_EQ(state.GetMode(), COperationState::kModeKoutei);
    EXPECT_EQ(state.GetOperation(), COperationState::kOpDraw);
    EXPECT_EQ(state.GetSavedMode(), 0);
    EXPECT_EQ(state.GetSavedOperation(), 0);
    EXPECT_EQ(ui->ModeChangedCount(), 4);

    // Nothing saved: nothing happens.
    ui->ClearRecords();
    // With both saved values 0, the restore calls find nothing to return to.
    state.RestoreMode();
    state.RestoreOperation();
    EXPECT_EQ(ui->ModeChangedCount(), 0);

    // Term input from the process mode remembers process mode and draw operation.
    state.SetMode(COperationState::kModeYogo);
    state.SetSavedMode(COperationState::kModeKoutei);
    state.SetSavedOperation(COperationState::kOpDraw);
    // SetOperation clears the saved operation, so it is set again before RestoreMode.
    state.SetOperation(COperationState::kOpEdit);
    EXPECT_EQ(state.GetSavedOperation(), 0) << "a new operation forgets the saved one";
    state.SetSavedOperation(COperationState::kOpDraw);
    state.RestoreMode();
    EXPECT_EQ(state.GetMode(), COperationState::kModeKoutei);
    EXPECT_EQ(state.GetOperation(), COperationState::kOpDraw);
}

} // namespace
} // namespace tembra
