// The layer bar's combo and 属性 > レイヤー: moving the selection or choosing the layer of new
// objects by the mode, showing a reference layer, the combo's display of the selection, and the
// settings dialogs of 設定 that work on the document's records.
#include "DocCommandDriver.h"
#include "DocFileFixture.h"
#include "DocTestSupport.h"
#include "YogoBarRecorder.h"
#include "document/ChartLayers.h"
#include "document/commands/LayerMenu.h"
#include "document/menus/CommandIds.h"

#include "document/AppState.h"
#include "document/LayerBarObserver.h"
#include "document/TembraDoc.h"
#include "document/requests/LayerDialogRequests.h"
#include "model/DocOperationRequest.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "print/PrHeader.h"
#include "print/PrNewText.h"
#include "shapes/ZukeiBox.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tembra {
namespace {

using test::CommandState;
using test::RunCommand;

class LayerComboRecorder : public ILayerBarObserver {
public:
    int GetSelectedLayer() const override { return layer; }
    void SelectLayer(int n) override { layer = n; }
    bool HasFocus() const override { return focused; }
    int layer = 0;
    bool focused = false;
};

// The chart's folders, settings and answers are the test's own (with the shipped standard layout,
// whose title block the name plate edits), never those of the user running the suite or of a
// test that ran before.
class DocLayerMenuTest : public test::DocFileFixture {
protected:
    DocLayerMenuTest() {
        doc.OnNewDocument();
        state.SetLayerBar(&combo);
        state.SetYogoBar(&terms);
    }
    ~DocLayerMenuTest() override {
        state.SetLayerBar(nullptr);
        state.SetYogoBar(nullptr);
    }

    CKoutei* AddProcess(WORD layer) {
        auto* process = new CKoutei;
        process->SetLayer(layer);
        process->Select();
        doc.GetState().GetSelList().AddTail(process);
        return process;
    }
    CZukeiBox* AddShape(WORD layer) {
        auto* shape = new CZukeiBox;
        shape->SetLayer(layer);
        doc.GetState().GetZukeiList().AddTail(shape);
        shape->Select();
        doc.GetState().GetSelList().AddTail(shape);
        return shape;
    }
    void Choose(int layer) {
        combo.layer = layer;
        OnLayerComboSelect(doc);
    }

    LayerComboRecorder combo;
    test::YogoBarRecorder terms;
    CTembraDoc doc;
    test::SteppedRecordsCheck<CTembraDoc> stepped{doc};
};

// By the mode and what is selected: the selection moves, or the current layer changes.
TEST_F(DocLayerMenuTest, AChosenLayerMovesTheSelectionOrBecomesTheCurrentLayer) {
    struct Case {
        const char* what;
        LONG mode;
        bool process, shape;
        bool moves;
    };
    const std::vector<Case> cases{
        {"processes in the process mode", COperationState::kModeKoutei, true, false, true},
        {"nothing selected", COperationState::kModeKoutei, false, false, false},
        {"processes only in the shape mode", COperationState::kModeZukei, true, false, false},
        {"a shape in the shape mode", COperationState::kModeZukei, false, true, true},
        {"a process in the term mode", COperationState::kModeYogo, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.ClearAllSelections(RestoreSavedMode::No);
        doc.GetState().GetSelList().DeleteAll();
        doc.GetState().SetCurrentLayer(0);
        doc.GetState().GetOperation().SetMode(c.mode);
        CDataHeader* selected = c.process ? static_cast<CDataHeader*>(AddProcess(2))
                                : c.shape ? static_cast<CDataHeader*>(AddShape(2))
                                          : nullptr;
        terms.focusBits.clear();
        Choose(5);
        if (selected != nullptr) {
            EXPECT_EQ(selected->GetLayer(), c.moves ? 5 : 2);
        }
        EXPECT_EQ(doc.GetState().GetCurrentLayer(), c.moves ? 0 : 5);
        EXPECT_EQ(terms.focusBits, std::vector<int>{1}) << "the term combo takes the focus back";
    }
}

TEST_F(DocLayerMenuTest, AReferenceLayerIsShownAndAHiddenOneStaysHidden) {
    doc.GetChartLayers().SetLayerVisible(3, 2);
    doc.GetChartLayers().SetLayerVisible(4, 0);
    Choose(3);
    EXPECT_EQ(doc.GetChartLayers().IsLayerVisible(3), 1);
    Choose(4);
    EXPECT_EQ(doc.GetChartLayers().IsLayerVisible(4), 0);
}

// The menu's layer commands put their layer into the combo and choose it; the check follows
// the combo.
TEST_F(DocLayerMenuTest, TheMenuCommandsGoThroughTheCombo) {
    EXPECT_FALSE(OnLayerCommand(doc, ID_LAYER_0 + 16));
    ASSERT_TRUE(OnLayerCommand(doc, ID_LAYER_0 + 10)); // "A."
    EXPECT_EQ(combo.layer, 10);
    EXPECT_EQ(doc.GetState().GetCurrentLayer(), 10);
    CCmdUI checked(ID_LAYER_0 + 10);
    OnUpdateLayerCommand(doc, &checked);
    EXPECT_EQ(checked.GetCheck(), 1);
    CCmdUI other(ID_LAYER_0);
    OnUpdateLayerCommand(doc, &other);
    EXPECT_EQ(other.GetCheck(), 0);
    EXPECT_TRUE(other.IsEnabled());

    // Without a bar: layer 0, and nothing breaks.
    state.SetLayerBar(nullptr);
    ASSERT_TRUE(OnLayerCommand(doc, ID_LAYER_0 + 7));
    EXPECT_EQ(doc.GetState().GetCurrentLayer(), 0);
}

// The combo shows the first selected object's layer, or the current layer, and is left alone
// while it has the focus.
TEST_F(DocLayerMenuTest, TheComboShowsTheSelectionUnlessFocused) {
    doc.GetState().SetCurrentLayer(6);
    doc.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
    OnUpdateLayerCombo(doc);
    EXPECT_EQ(combo.layer, 6);
    AddProcess(9);
    AddProcess(3);
    OnUpdateLayerCombo(doc);
    EXPECT_EQ(combo.layer, 9);
    combo.layer = 1;
    combo.focused = true;
    OnUpdateLayerCombo(doc);
    EXPECT_EQ(combo.layer, 1);
}

// 設定: the layer settings are enabled only where 消去 does not apply; the print header opens
// the plan texts of the safety form and nothing else, or the name plate; the drawing
// conditions open on the operation settings.
TEST_F(DocLayerMenuTest, TheSettingsDialogsOfTheMenu) {
    EXPECT_EQ(CommandState(doc, 32898).IsEnabled(), !doc.CanDelete());
    doc.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
    AddProcess(0);
    EXPECT_EQ(CommandState(doc, 32898).IsEnabled(), !doc.CanDelete());

    doc.SetModifiedFlag(FALSE);
    doc.GetState().GetPrHeader().SetLayoutKind(1);
    RunCommand(doc, 32941);
    doc.GetState().GetPrHeader().SetLayoutKind(0);
    ui->OnDialog("NafudaDlg", [](DialogRequest& r) {
        static_cast<NafudaDlgRequest&>(r).header.SetTitleText("Named");
        return IDOK;
    });
    RunCommand(doc, 32941);
    ASSERT_EQ(ui->Dialogs().size(), 2u);
    EXPECT_EQ(ui->Dialogs()[0].name, "PrhMst03Sheet");
    EXPECT_EQ(ui->Dialogs()[1].name, "NafudaDlg");
    EXPECT_TRUE(doc.IsModified()) << "the name plate's OK";

    const CConfigOperation* seen = nullptr;
    ui->OnDialog("DocDrawEditConditions", [&seen](DialogRequest& r) {
        seen = &static_cast<DocOperationRequest&>(r).operation;
        return IDOK;
    });
    RunCommand(doc, 32790);
    EXPECT_EQ(seen, &doc.GetState().GetOperation());
}

// The name plate's 決定 that changed the name: the undo history emptied, the document modified
// with its changed flag, the title set again (it shows the new chart name) and every view told
// with hint 16; 取消 does none of it.
TEST_F(DocLayerMenuTest, TheNamePlatesOkIsOneUndoStepAndRetitlesAndRedraws) {
    test::RecordingView view;
    doc.AddView(&view);
    doc.GetState().GetPrHeader().AddElement(
        std::make_unique<CPrNewText>(1, 0, CRect(0, 0, 10, -10), LOGFONT{}, 0, "", "Old", 0, 0));
    CKoutei* process = AddProcess(0);
    for (const int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        test::InEditStep(doc, [&] { doc.GetState().GetUndoHistory().AddNew(process); });
        doc.SetModifiedFlag(FALSE);
        doc.GetState().SetChangedFlag(FALSE);
        view.updates.clear();
        view.notices.clear();
        ui->OnDialog("NafudaDlg", [answer](DialogRequest& r) {
            static_cast<NafudaDlgRequest&>(r).header.SetTitleText("NewName" +
                                                                  std::to_string(answer));
            return answer;
        });
        const std::string before = doc.GetState().GetPrHeader().GetTitleText();
        RunCommand(doc, 32941);
        const bool ok = answer == IDOK;
        // 決定 makes the edit the one undo step; undo brings the old name back.
        ASSERT_EQ(doc.GetState().GetUndoHistory().GetUndoList().size(), 1u);
        EXPECT_EQ(dynamic_cast<CPrHeader*>(
                      doc.GetState().GetUndoHistory().GetUndoList()[0].GetInfo()) != nullptr,
                  ok);
        EXPECT_EQ(doc.IsModified() != FALSE, ok);
        EXPECT_EQ(doc.GetState().GetChangedFlag() != FALSE, ok);
        EXPECT_EQ(doc.GetTitle().find("NewName") != std::string::npos, ok) << doc.GetTitle();
        EXPECT_TRUE(view.updates.empty());
        ASSERT_EQ(view.notices.size(), ok ? 1u : 0u);
        if (ok) {
            EXPECT_EQ(view.notices[0].kinds, ChartChange::Header);
            ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
            EXPECT_EQ(doc.GetState().GetPrHeader().GetTitleText(), before);
        }
    }
    doc.RemoveView(&view);
}

} // namespace
} // namespace tembra
