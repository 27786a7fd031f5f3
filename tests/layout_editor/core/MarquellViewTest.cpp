// The layout editing view over a fixed window: the paper shown first, zoom and scrolling, the
// drawing offset, the commands and their update handlers, the dialogs it runs, printing and the
// end of a temporary edit.
#include "layout_editor/core/MarquellView.h"
#include "support/SourceTree.h"

#include "layout_editor/core/AppSettings.h"
#include "layout_editor/core/CommandIds.h"
#include "layout_editor/core/EditorRequests.h"
#include "layout_editor/core/FormEditDone.h"
#include "layout_editor/core/MarquellDoc.h"
#include "layout_editor/core/MenuCmdUI.h"
#include "layout_editor/core/PHeadInputArea.h"
#include "layout_editor/core/PHeadLineData.h"

#include "EditorTestSupport.h"
#include "platform/RecordingDC.h"
#include "platform/RegKey.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace marquell {
namespace {

namespace fs = std::filesystem;
using namespace tembra;
using tembra::test::TempDir;
using test::J;

using FakeHost = test::FakeViewHost;

// Records every FormEditDone call in arrival order, so a test can check how many times the main
// program was told an edit ended, and with which window handle and path.
class CountingDone : public IFormEditDone {
public:
    // One entry per call, parallel to paths; with Open's layout the handle is the 777 written into
    // "hWnd_Tembra".
    std::vector<int> handles;
    std::vector<std::string> paths;
    void FormEditDone(int windowHandle, const std::string& path) override {
        handles.push_back(windowHandle);
        paths.push_back(path);
    }
};

// A printer that leaves 1/6 inch unprinted at 600 dpi (100 pixels, 42 units of 0.1 mm).
class Printer : public CRecordingDC {
public:
    // At 600 dpi, 100 unprinted pixels are 1/6 inch, about 4.23 mm, which is the 42 units by which
    // the printing test expects the drawing to shift.
    Printer() : CRecordingDC(Device::Printer, 600) {}
};

// Members are constructed in declaration order, so doc, app and host already exist when view takes
// references to them; done is handed to the view only in SetUp.
class ViewTest : public testing::Test {
protected:
    // Each test starts from the same profile: the default file from the test data is copied over
    // the live one before ReadProfile, and overwrite_existing lets the copy replace a file that is
    // already there.
    void SetUp() override {
        fs::copy_file(fs::path(tembra::test::DataDir()) / AppRegKeyDefaultPath().filename(),
                      AppRegKeyDefaultPath(), fs::copy_options::overwrite_existing);
        app.ReadProfile();
        doc.SetServices(&app, nullptr);
        view.SetFormEditDone(&done);
    }

    // The standard layout, with its "MasterFlag", "CurrentPaper" and "hWnd_Tembra" replaced.
    void Open(int masterFlag = 1, int paper = 0) {
        // Each replace below edits only the first occurrence of its pattern in the standard layout
        // text.
        std::string text = TempDir::Read(fs::path(tembra::test::DataDir()) / "MASTER01.LYT");
        const auto replace = [&](const std::string& from, const std::string& to) {
            text.replace(text.find(from), from.size(), to);
        };
        replace("MasterFlag=1", "MasterFlag=" + std::to_string(masterFlag));
        replace("CurrentPaper=0", "CurrentPaper=" + std::to_string(paper));
        // A recognisable handle, so the end-of-edit notification can be matched to this layout.
        replace("hWnd_Tembra=0", "hWnd_Tembra=777");
        // A second Open in the same test rewrites the same in.lyt, so the document is always
        // reopened from fresh text.
        const fs::path file = paths.Dir().Write("in.lyt", text);
        // A failed ASSERT returns from this helper only; gtest still marks the test as failed.
        ASSERT_TRUE(doc.OnOpenDocument(file.string()));
        // OnInitialUpdate is what applies the opened layout to the view, as the tests show: it
        // picks the paper, resets zoom and mode, and reports an empty area.
        view.OnInitialUpdate();
    }
    void New() {
        ASSERT_TRUE(doc.OnNewDocument());
        view.OnInitialUpdate();
    }
    // Runs the view's update handler on a fresh menu item; the EXPECT checks that the view handles
    // the id, and the returned item carries its enabled, checked and text state.
    CMenuCmdUI Update(UINT id) {
        CMenuCmdUI cmd(id);
        EXPECT_TRUE(view.OnUpdateCommand(cmd)) << id;
        return cmd;
    }
    bool Enabled(UINT id) { return Update(id).IsEnabled(); }
    bool Checked(UINT id) { return Update(id).GetCheck() != 0; }
    // A 96 dpi screen device sized to the host's client area; tests paint before they read the
    // title or the drawing offset.
    void Paint() {
        CRecordingDC dc(CRecordingDC::Device::Screen, 96, host.client);
        view.OnPaint(&dc);
    }
    CPaperData& Paper() { return doc.GetCurrentPaper(); }
    // Edit mode comes first because ID_SELECT_ALL is disabled in the drawing modes.
    void SelectAll() {
        view.OnCommand(ID_MODE_EDIT);
        view.OnCommand(ID_SELECT_ALL);
    }
    // The sizes of the current paper through a scripted size dialog.
    void SetSizes(std::function<void(CSizeSetData&)> edit) {
        // The scripted handler lets the test edit the dialog's data and then answers IDOK, so the
        // view applies the edit as if the user had confirmed it.
        ui->OnDialog("SizeSet", [edit](DialogRequest& request) {
            edit(static_cast<SizeSetRequest&>(request).data);
            return IDOK;
        });
        view.OnCommand(ID_SIZE_SET);
    }

    tembra::test::ScopedPaths paths;
    tembra::test::ScopedUi ui;
    CAppSettings app;
    CMarquellDoc doc;
    FakeHost host;
    CMarquellView view{doc, app, host};
    CountingDone done;
};

// Master flag 1 ignores CurrentPaper=2 and opens paper 0; -1 marks a temporary copy, which keeps
// paper 2.
TEST_F(ViewTest, AnOrdinaryLayoutShowsA4AndTheTemporaryCopyItsOwnPaper) {
    Open(1, 2);
    EXPECT_EQ(doc.GetLayout().GetCurrentPaperIndex(), 0);
    Open(-1, 2);
    EXPECT_EQ(doc.GetLayout().GetCurrentPaperIndex(), 2);
    EXPECT_EQ(view.GetZoomIndex(), 3);
    EXPECT_EQ(view.GetMode(), kModeText);
    EXPECT_TRUE(view.IsGridSnapOn());
    EXPECT_EQ(view.GetFaceName(), J("ＭＳ 明朝"));
    EXPECT_EQ(view.GetHeightText(), "24");
    // 2 pixels at 96 dpi are 2 × 254 / 96 ≈ 5.3, truncated to 5 units of 0.1 mm.
    EXPECT_EQ(view.GetHitTolerance(), 5); // 2 pixels at 96 dpi
    EXPECT_TRUE(ui->MessageBoxes().empty());
}

TEST_F(ViewTest, TheTitleNamesTheLayoutAndThePaper) {
    New();
    Paint();
    // A new document has an empty layout name, so the angle brackets stay empty.
    EXPECT_EQ(host.title, J("ﾚｲｱｳﾄ ｴﾃﾞｨﾀ  <> - [ Ａ４ ] "));
    Open(-1, 2);
    Paint();
    EXPECT_EQ(host.title, J("ﾚｲｱｳﾄ ｴﾃﾞｨﾀ  <標準書式> - [ Ａ３ ] "));
}

TEST_F(ViewTest, AnEmptyCurrentAreaIsReported) {
    std::string text = TempDir::Read(fs::path(tembra::test::DataDir()) / "MASTER01.LYT");
    const std::string header = "HeaderArea= 100, 100, 2870, 400";
    // The right edge is set equal to the left (100), which leaves the header with zero width.
    text.replace(text.find(header), header.size(), "HeaderArea= 100, 100, 100, 400");
    ASSERT_TRUE(doc.OnOpenDocument(paths.Dir().Write("in.lyt", text).string()));
    view.OnInitialUpdate();
    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].stringId, 61245u);
}

// At the default zoom index 3 the total size is the header area with its margins, 2970 × 500
// units.
TEST_F(ViewTest, TheScrollSpaceIsTheAreaWithItsMarginsScaled) {
    Open();
    EXPECT_EQ(view.GetTotalSize(), CSize(2970, 500));
    view.OnCommand(kZoomCommands[5]);
    EXPECT_EQ(view.GetZoomIndex(), 5);
    // Index 5 draws at twice the scale of index 3, so both dimensions double.
    EXPECT_EQ(view.GetTotalSize(), CSize(5940, 1000));
    view.OnCommand(ID_WHOLE_PAPER);
    // From the header's top to the paper's bottom (no footer), with the margins.
    EXPECT_EQ(view.GetTotalSize(), CSize(5940, 4400));
}

// Reset is disabled at index 3, so it is enabled only away from the default zoom; the in and out
// steps clamp at both ends of the table.
TEST_F(ViewTest, ZoomStepsStayWithinTheTable) {
    Open();
    EXPECT_FALSE(Enabled(ID_ZOOM_RESET));
    EXPECT_TRUE(Checked(kZoomCommands[3]));
    for (int i = 0; i < 8; ++i) {
        view.OnCommand(ID_ZOOM_IN);
    }
    // Eight steps up from 3 stop at the last index, 7; the extra step below leaves it there.
    EXPECT_EQ(view.GetZoomIndex(), 7);
    EXPECT_FALSE(Enabled(ID_ZOOM_IN));
    view.OnCommand(ID_ZOOM_IN);
    EXPECT_EQ(view.GetZoomIndex(), 7);
    EXPECT_TRUE(Enabled(ID_ZOOM_RESET));
    view.OnCommand(ID_ZOOM_RESET);
    EXPECT_EQ(view.GetZoomIndex(), 3);
    for (int i = 0; i < 5; ++i) {
        view.OnCommand(ID_ZOOM_OUT);
    }
    // Five steps down from 3 stop at 0, which is 25 %.
    EXPECT_EQ(view.GetZoomIndex(), 0);
    EXPECT_FALSE(Enabled(ID_ZOOM_OUT));
    EXPECT_EQ(view.GetZoomPercent(), 25);
}

TEST_F(ViewTest, AZoomIsAllowedWhileThePaperStaysWithinTheCoordinates) {
    Open();
    // Side areas of 200 on every paper, so that the left and right areas can be shown.
    SetSizes([](CSizeSetData& data) {
        // SelectPaper switches which paper GetValues edits, so each paper gets its own side
        // widths.
        for (int paper : {5, 0}) {
            data.SelectPaper(paper);
            data.GetValues()[kSizeProcessLeft] = 200;
            data.GetValues()[kSizeProcessRight] = 200;
        }
    });
    struct Case {
        int paper;
        UINT area;
        bool whole;
        int index;
        bool allowed;
    };
    // Each case gives a paper, the shown area, whether the whole paper is shown, a zoom index and
    // whether that zoom is expected to be allowed; paper 5 allows index 6 but not 7.
    const Case cases[] = {
        {0, ID_AREA_HEADER, false, 7, true},
        {0, ID_AREA_HEADER, true, 7, true},
        {5, ID_AREA_HEADER, false, 6, true},
        {5, ID_AREA_HEADER, false, 7, false},
        {5, ID_AREA_HEADER, true, 6, true},
        {5, ID_AREA_HEADER, true, 7, false},
        // The left area is narrow; the right area is checked by the whole paper.
        {5, ID_AREA_LEFT, false, 7, true},
        {5, ID_AREA_RIGHT, false, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.paper << " " << c.area << " " << c.whole);
        view.OnPaperSelected(c.paper);
        view.OnCommand(c.area);
        // ID_WHOLE_PAPER toggles, so it is sent only when the current state differs from the
        // case's.
        if (view.IsWholePaperShown() != c.whole) {
            view.OnCommand(ID_WHOLE_PAPER);
        }
        EXPECT_EQ(view.IsZoomAllowed(c.index), c.allowed);
        // The menu's update handler must agree with IsZoomAllowed for the same index.
        EXPECT_EQ(Enabled(kZoomCommands[c.index]), c.allowed);
    }
    // Every zoom of A4 is allowed.
    view.OnPaperSelected(0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(Enabled(kZoomCommands[i])) << i;
    }
}

// 400 × 300 pixels at 96 dpi are 400 × 254 / 96 ≈ 1058 by 300 × 254 / 96 ≈ 794 units; half of
// that, 529 × 397, is the window centre.
TEST_F(ViewTest, ZoomingKeepsThePointAtTheWindowsCentre) {
    host.client = CSize(400, 300);
    Open();
    view.OnCommand(ID_WHOLE_PAPER);
    view.ScrollToPosition(CPoint(1000, -600));
    const CPoint before = view.GetScrollPosition();
    // 400 x 300 pixels are 1058 x 794 units.
    const CPoint centre(before.x + 529, before.y - 397);
    view.OnCommand(kZoomCommands[5]);
    const CPoint after = view.GetScrollPosition();
    // Going from index 3 to 5 doubles the scale, so the same layout point sits at twice its scroll
    // coordinate; 4 units allow for rounding.
    EXPECT_NEAR(after.x + 529, centre.x * 2, 4);
    EXPECT_NEAR(after.y - 397, centre.y * 2, 4);
}

TEST_F(ViewTest, TheFooterStandsAtTheTopOfTheScrollSpace) {
    host.client = CSize(200, 100);
    Open();
    // A footer of 200 makes the footer area exist, so its area command becomes enabled.
    SetSizes([](CSizeSetData& data) { data.GetValues()[kSizeFooter] = 200; });
    ASSERT_TRUE(Enabled(ID_AREA_FOOTER));
    view.OnCommand(ID_AREA_FOOTER);
    EXPECT_TRUE(Checked(ID_AREA_FOOTER));
    Paint();
    // Header top -100, footer top -1800.
    EXPECT_EQ(view.GetDrawOffset(), CPoint(0, 1700));
    view.OnCommand(ID_ZOOM_OUT);
    Paint();
    // Index 2 draws at 75 % of index 3, so 1700 × 0.75 = 1275.
    EXPECT_EQ(view.GetDrawOffset(), CPoint(0, 1275));
}

// At index 0, a quarter of index 3's scale, the 2970 × 500 drawing becomes 742 × 125, smaller than
// the window.
TEST_F(ViewTest, ASmallDrawingStandsInTheWindowsMiddle) {
    Open();
    view.OnCommand(kZoomCommands[0]);
    Paint();
    // 1024 x 600 pixels are 2709 x 1588 units; the drawing 742 x 125.
    EXPECT_EQ(view.GetTotalSize(), CSize(742, 125));
    // Half the spare width and height centre the drawing; y is negative because of the
    // downward-negative axis.
    EXPECT_EQ(view.GetDrawOffset(), CPoint((2709 - 742) / 2, -(1588 - 125) / 2));
}

TEST_F(ViewTest, TheStandardLayoutHasOnlyAHeader) {
    Open();
    EXPECT_TRUE(Enabled(ID_AREA_HEADER));
    EXPECT_TRUE(Checked(ID_AREA_HEADER));
    for (UINT id : {ID_AREA_FOOTER, ID_AREA_LEFT, ID_AREA_RIGHT}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
}

// Open(-1, 2) makes a temporary copy: the file commands are greyed, Save As stays available, and
// Exit gets its own text.
TEST_F(ViewTest, ATemporaryEditGreysTheFileCommandsAndEndsOnceWhenTheViewGoes) {
    Open(-1, 2);
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_BASE_INPUT_NAMES}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    EXPECT_TRUE(Enabled(ID_FILE_SAVE_AS));
    EXPECT_EQ(app.temporaryEdit, -1);
    const CMenuCmdUI exit = Update(ID_APP_EXIT);
    EXPECT_TRUE(exit.IsTextSet());
    EXPECT_EQ(exit.GetText(), J("戻る"));
    EXPECT_TRUE(done.handles.empty());
    // The path the view reports when the edit ends is the one the document holds at that moment.
    doc.SetPathName((paths.Dir().Path() / "LAYTEMP0.LY$").string(), FALSE);
    view.OnDestroy();
    // A second OnDestroy must not notify again, so exactly one handle and path are recorded.
    view.OnDestroy();
    EXPECT_EQ(done.handles, (std::vector<int>{777}));
    EXPECT_EQ(done.paths, (std::vector<std::string>{doc.GetPathName()}));
    // After the temporary edit ends, paper 2 of the layout holds no elements.
    EXPECT_EQ(doc.GetLayout().GetPaper(2).CountElements(), 0);
}

TEST_F(ViewTest, AnOrdinaryLayoutEndsWithoutTellingTheMainProgram) {
    // Master flag 0 is an ordinary layout: the file commands stay enabled and Exit keeps its
    // default text.
    Open(0);
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_BASE_INPUT_NAMES}) {
        EXPECT_TRUE(Enabled(id)) << id;
    }
    EXPECT_EQ(app.temporaryEdit, 0);
    EXPECT_FALSE(Update(ID_APP_EXIT).IsTextSet());
    doc.CopySelected();
    view.OnDestroy();
    EXPECT_TRUE(done.handles.empty());
    // Destroying the view empties the document's copy buffer filled by CopySelected.
    EXPECT_EQ(doc.GetCopyCount(), 0u);
}

TEST_F(ViewTest, APaperChangeStartsAFreshHistory) {
    Open();
    SelectAll();
    EXPECT_GT(Paper().CountSelected(), 0);
    view.OnCommand(ID_DELETE);
    EXPECT_EQ(Paper().CountElements(), 0);
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
    // After the undo, ID_EDIT_UNDO stays enabled and now acts as redo.
    view.OnCommand(ID_EDIT_UNDO);
    EXPECT_GT(Paper().CountElements(), 0);
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO)); // now a redo
    // The modified flag is cleared first to show that the paper change itself marks the document
    // modified.
    doc.SetModifiedFlag(FALSE);
    view.OnCommand(kZoomCommands[6]);
    // A paper change resets zoom to index 3, scrolls back to the origin and clears the undo
    // history.
    view.OnPaperSelected(2);
    EXPECT_EQ(doc.GetLayout().GetCurrentPaperIndex(), 2);
    EXPECT_EQ(view.GetZoomIndex(), 3);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0));
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ViewTest, TheModeCommandsSetTheModeAndTheDrawingModeDropsTheSelection) {
    Open();
    SelectAll();
    EXPECT_TRUE(Checked(ID_MODE_EDIT));
    EXPECT_TRUE(Enabled(ID_DELETE));
    // Move mode keeps the selection; the drawing mode below drops it and disables selection and
    // copy.
    view.OnCommand(ID_MODE_MOVE);
    EXPECT_TRUE(Checked(ID_MODE_MOVE));
    EXPECT_GT(Paper().CountSelected(), 0);
    view.OnCommand(ID_MODE_LINE);
    EXPECT_EQ(view.GetMode(), kModeLine);
    EXPECT_EQ(view.GetLastDrawMode(), kModeLine);
    EXPECT_EQ(Paper().CountSelected(), 0);
    EXPECT_FALSE(Enabled(ID_SELECT_ALL));
    EXPECT_FALSE(Enabled(ID_EDIT_COPY));
}

TEST_F(ViewTest, DeleteAllAsksFirst) {
    Open();
    // Queued answers are used in order, so the first confirmation is refused and the second
    // accepted.
    ui->QueueAnswer(IDNO);
    view.OnCommand(ID_DELETE_ALL);
    EXPECT_GT(Paper().CountElements(), 0);
    ui->QueueAnswer(IDYES);
    view.OnCommand(ID_DELETE_ALL);
    EXPECT_EQ(Paper().CountElements(), 0);
    // With nothing left on the paper, the command is disabled.
    EXPECT_FALSE(Enabled(ID_DELETE_ALL));
    ASSERT_EQ(ui->MessageBoxes().size(), 2u);
    EXPECT_EQ(ui->MessageBoxes()[0].text, "全てのデータを消去します。よろしいですか？");
}

TEST_F(ViewTest, CentringFlipsTheNewTextsOrTheSelection) {
    Open();
    EXPECT_TRUE(Checked(ID_CENTER_VERTICAL));
    // With nothing selected, the command flips the view's default for new texts.
    view.OnCommand(ID_CENTER_VERTICAL);
    EXPECT_EQ(view.GetVCenter(), 0);
    EXPECT_FALSE(Checked(ID_CENTER_VERTICAL));

    // With texts selected, the last one decides and all take the opposite.
    SelectAll();
    // Element 10 is the last one; its horizontal centring of 1 decides both the check mark and the
    // value to set.
    const auto* last = dynamic_cast<const CPHeadMojiData*>(Paper().GetElements()[10].get());
    ASSERT_NE(last, nullptr); // the last input area, horizontally centred
    ASSERT_EQ(last->GetHCenter(), 1);
    EXPECT_TRUE(Checked(ID_CENTER_HORIZONTAL));
    view.OnCommand(ID_CENTER_HORIZONTAL);
    for (const auto& element : Paper().GetElements()) {
        if (const auto* text = dynamic_cast<const CPHeadMojiData*>(element.get())) {
            EXPECT_EQ(text->GetHCenter(), 0);
        }
    }
    EXPECT_FALSE(Checked(ID_CENTER_HORIZONTAL));
    // With a selection, only the selected texts change; the view's default for new texts stays 1.
    EXPECT_EQ(view.GetHCenter(), 1);
    // Undo puts the old elements back in their places.
    view.OnCommand(ID_EDIT_UNDO);
    // Undo restores element 10 in place with its old centring of 1.
    EXPECT_EQ(static_cast<const CPHeadMojiData&>(*Paper().GetElements()[10]).GetHCenter(), 1);
}

TEST_F(ViewTest, ALineWidthGoesToTheSelectedLinesOrToNewOnes) {
    Open();
    // With nothing selected, the width command sets the view's default for new lines.
    view.OnCommand(ID_WIDTH_BOLD);
    EXPECT_EQ(view.GetWidthClass(), kWidthBold);
    EXPECT_TRUE(Checked(ID_WIDTH_BOLD));
    SelectAll();
    // The last line of the standard layout is 1 wide: thin.
    EXPECT_TRUE(Checked(ID_WIDTH_THIN));
    // With lines selected, the command sets each selected line to width 3, class normal, and
    // leaves the view's default bold.
    view.OnCommand(ID_WIDTH_NORMAL);
    for (const auto& element : Paper().GetElements()) {
        if (const auto* line = dynamic_cast<const CPHeadLineData*>(element.get())) {
            EXPECT_EQ(line->GetWidth(), 3);
            EXPECT_EQ(line->GetWidthClass(), kWidthNormal);
        }
    }
    EXPECT_TRUE(Checked(ID_WIDTH_NORMAL));
    EXPECT_EQ(view.GetWidthClass(), kWidthBold);
}

TEST_F(ViewTest, ChangingAFixedTextIsOneUndoStep) {
    Open();
    view.OnCommand(ID_MODE_EDIT);
    // The paper's base input areas come first, then the file's fixed texts.
    auto& first = static_cast<CPHeadMojiData&>(*Paper().GetElements()[3]);
    ASSERT_EQ(first.GetText(), J("工事名"));
    EXPECT_FALSE(Enabled(ID_CHANGE_TEXT));
    first.SetSelected(true);
    EXPECT_TRUE(Enabled(ID_CHANGE_TEXT));
    // A fixed text is selected, so only the text command applies, not the input-name one.
    EXPECT_FALSE(Enabled(ID_CHANGE_INPUT_NAME));
    ui->OnDialog("FixedText", [](DialogRequest& request) {
        // The dialog edits the element directly; the view records the change as a single undo
        // step.
        static_cast<FixedTextRequest&>(request).element.SetText(J("工事件名"));
        return IDOK;
    });
    doc.SetModifiedFlag(FALSE);
    view.OnCommand(ID_CHANGE_TEXT);
    EXPECT_EQ(static_cast<CPHeadMojiData&>(*Paper().GetElements()[3]).GetText(), J("工事件名"));
    EXPECT_TRUE(doc.IsModified());
    view.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(static_cast<CPHeadMojiData&>(*Paper().GetElements()[3]).GetText(), J("工事名"));
    // Undo brings back both the old text and the element's selection.
    EXPECT_TRUE(Paper().GetElements()[3]->IsSelected());
}

TEST_F(ViewTest, CancelledInputAreaDialogsChangeNothing) {
    Open();
    view.OnCommand(ID_MODE_EDIT);
    auto* input = dynamic_cast<CPHeadInputArea*>(Paper().GetElements()[0].get());
    ASSERT_NE(input, nullptr);
    input->SetSelected(true);
    EXPECT_TRUE(Enabled(ID_CHANGE_INPUT_NAME));
    doc.SetModifiedFlag(FALSE);
    // Neither dialog has a scripted answer; the test expects the name, the modified flag and the
    // history to stay unchanged.
    view.OnCommand(ID_CHANGE_INPUT_NAME);
    view.OnCommand(ID_BASE_INPUT_NAMES);
    ASSERT_EQ(ui->Dialogs().size(), 2u);
    EXPECT_EQ(ui->Dialogs()[0].name, "InputAreaName");
    EXPECT_EQ(ui->Dialogs()[1].name, "BaseInputAreaNames");
    EXPECT_EQ(input->GetName(), J("工事名称"));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
}

TEST_F(ViewTest, TheFormatNameIsNoChangeOfTheLayout) {
    Open();
    ui->OnDialog("LayoutFormatName", [](DialogRequest& request) {
        auto& r = static_cast<LayoutFormatNameRequest&>(request);
        EXPECT_EQ(r.name, J("標準書式"));
        r.name = J("新書式");
        return IDOK;
    });
    view.OnCommand(ID_FORMAT_NAME);
    EXPECT_EQ(doc.GetLayout().GetLayoutName(), J("新書式"));
    // Renaming the format changes the layout name and the window title but leaves the document
    // unmodified.
    EXPECT_FALSE(doc.IsModified());
    Paint();
    EXPECT_EQ(host.title, J("ﾚｲｱｳﾄ ｴﾃﾞｨﾀ  <新書式> - [ Ａ４ ] "));
}

TEST_F(ViewTest, TheGridDialogSetsTheViewAndTheArea) {
    Open();
    ui->OnDialog("GridSet", [](DialogRequest& request) {
        CGridSetData& data = static_cast<GridSetRequest&>(request).data;
        EXPECT_EQ(data.snap, 1);
        EXPECT_EQ(data.across, 50);
        EXPECT_EQ(data.down, 6);
        // The area is the header, 2870 − 100 = 2770 wide and 400 − 100 = 300 high.
        EXPECT_EQ(data.areaWidth, 2770);
        EXPECT_EQ(data.areaHeight, 300);
        data.snap = 0;
        data.across = 3;
        data.down = 0;
        return IDOK;
    });
    view.OnCommand(ID_GRID_SET);
    // Snap and across go to the view; the document stores the across and down partitions and
    // becomes modified.
    EXPECT_FALSE(view.IsGridSnapOn());
    EXPECT_FALSE(Checked(ID_GRID_SNAP));
    EXPECT_EQ(view.GetGridAcross(), 3);
    int across = 0;
    int down = 0;
    doc.GetPartitions(across, down);
    EXPECT_EQ(across, 3);
    EXPECT_EQ(down, 0);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ViewTest, TheInitialSettingsOfTheRunningProgram) {
    Open();
    ui->OnDialog("InitSet", [](DialogRequest& request) {
        CInitSetData& data = static_cast<InitSetRequest&>(request).data;
        // The running-program form writes its values into the application's editor settings.
        EXPECT_EQ(data.GetForm(), CInitSetData::kRunningForm);
        data.thinWidth = 2;
        return IDOK;
    });
    view.OnCommand(ID_INIT_SET_RUNNING);
    EXPECT_EQ(app.editor.thinWidth, 2);
}

TEST_F(ViewTest, HeaderElementsMoveWithTheHeader) {
    Open();
    const CRect title = Paper().GetElements()[0]->GetFrameRect();
    view.OnCommand(kZoomCommands[6]);
    SetSizes([](CSizeSetData& data) {
        // The top margin grows from 100 to 150 while the header stays 300 high, so header elements
        // move 50 down (−50).
        data.GetValues()[kSizeTop] = 150;
        data.GetValues()[kSizeHeader] = 300;
        data.GetValues()[kSizeProcess] = 1430;
    });
    CRect moved = title;
    moved.OffsetRect(0, -50);
    EXPECT_EQ(Paper().GetElements()[0]->GetFrameRect(), moved);
    EXPECT_EQ(view.GetZoomIndex(), 3);
    EXPECT_EQ(view.GetMode(), kModeText);
    EXPECT_TRUE(doc.IsModified());
    // A size change resets zoom and mode, marks the document modified and clears the undo history.
    EXPECT_FALSE(doc.CanUndo());
}

TEST_F(ViewTest, AFooterRemembersWhereItStoodWhileItIsGone) {
    Open();
    auto note = std::make_unique<CPHeadMojiData>();
    note->SetText("N");
    // Coordinates relative to a footer's corner; the footer has zero height at this point.
    note->SetFrameRect(CRect(10, -10, 60, -40));
    note->SetArea(kAreaFooter);
    Paper().GetElements().push_back(std::move(note));
    const CLayoutData& element = *Paper().GetElements().back();
    const auto footer = [&](int height) {
        SetSizes([height](CSizeSetData& data) {
            data.GetValues()[kSizeFooter] = height;
            // The process area shrinks by the footer height, so the two always sum to 1480.
            data.GetValues()[kSizeProcess] = 1480 - height;
        });
    };
    // It appears: its elements come from where it was remembered (nowhere yet: the corner).
    footer(200);
    // With no remembered place, the element is moved from the origin to the footer corner: (10,
    // −10) + (100, −1800).
    EXPECT_EQ(element.GetFrameRect(), CRect(110, -1810, 160, -1840));
    view.OnCommand(ID_AREA_FOOTER);
    // It goes: the header is shown, the footer remembered.
    footer(0);
    EXPECT_TRUE(Checked(ID_AREA_HEADER));
    // Removing the footer stores its last rectangle under the old-footer area, and its elements
    // keep their positions.
    EXPECT_EQ(Paper().GetSize().GetArea(kLayoutFooterAreaOld), CRect(100, -1800, 2870, -2000));
    EXPECT_EQ(element.GetFrameRect(), CRect(110, -1810, 160, -1840));
    // It comes back lower: its elements follow from the remembered place.
    footer(100);
    // The footer now starts 100 lower than the remembered one, so the element moves from −1810 to
    // −1910.
    EXPECT_EQ(element.GetFrameRect(), CRect(110, -1910, 160, -1940));
}

TEST_F(ViewTest, TheSizeDialogKeepsTheTemporaryCopysPaper) {
    Open(-1, 2);
    bool temporary = false;
    ui->OnDialog("SizeSet", [&](DialogRequest& request) {
        temporary = static_cast<SizeSetRequest&>(request).temporaryEdit;
        // Cancelling leaves the document unmodified, but the request has already told the dialog
        // that this is a temporary edit.
        return IDCANCEL;
    });
    view.OnCommand(ID_SIZE_SET);
    EXPECT_TRUE(temporary);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ViewTest, APaperChosenInTheSizeDialogIsShownFromItsCorner) {
    Open();
    SelectAll();
    view.OnCommand(ID_DELETE);
    // Choosing paper 4 in the dialog switches the current paper, returns to the origin, clears the
    // history and keeps across at 50.
    SetSizes([](CSizeSetData& data) { data.SelectPaper(4); });
    EXPECT_EQ(doc.GetLayout().GetCurrentPaperIndex(), 4);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0));
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_EQ(view.GetGridAcross(), 50);
}

TEST_F(ViewTest, TheCursorIsTheModesInsideTheArea) {
    Open();
    // The header's middle: layout (1485, -250) lies at (1485, 250 - 0) units from the scroll
    // space's corner; 96 dpi.
    const CPoint inside(1485 * 96 / 254, 250 * 96 / 254);
    EXPECT_EQ(view.GetCursorShape(inside), 106);
    view.OnCommand(ID_MODE_BOX);
    EXPECT_EQ(view.GetCursorShape(inside), 111);
    // (5, 5) lies in the margin above and left of the header, and (2000, 5) lies beyond its right
    // edge; both give 0.
    EXPECT_EQ(view.GetCursorShape(CPoint(5, 5)), 0);
    EXPECT_EQ(view.GetCursorShape(CPoint(2000, 5)), 0);
}

TEST_F(ViewTest, PrintingDrawsThePaperAtFullSizeFromTheSheetsCorner) {
    Open();
    // Zoom 0 is set to show that printing ignores the screen zoom and still draws at full size.
    view.OnCommand(kZoomCommands[0]);
    Printer printer;
    view.OnPrint(&printer);
    EXPECT_FALSE(printer.GetDrawOptions().colorMatch);
    EXPECT_FALSE(printer.GetDrawOptions().styledDraw);
    EXPECT_EQ(printer.GetMapMode(), MM_LOMETRIC);
    // The title block's top line, (100, -100) to (2870, -100), moved by the 42 units the
    // printer leaves unprinted.
    bool found = false;
    for (const auto& record : printer.Find(DcOp::MoveTo)) {
        // (100, −100) minus the 42-unit unprinted margin on each axis gives (58, −58).
        found = found || record.args.points.at(0) == CPoint(58, -58);
    }
    EXPECT_TRUE(found);
    // Printing leaves the view's zoom as it was.
    EXPECT_EQ(view.GetZoomIndex(), 0);
}

TEST_F(ViewTest, TheScreenDrawsWithTheEditorsOwnColours) {
    Open();
    CRecordingDC dc(CRecordingDC::Device::Screen, 96, host.client);
    view.OnPaint(&dc);
    EXPECT_FALSE(dc.GetDrawOptions().colorMatch);
    EXPECT_FALSE(dc.Find(DcOp::FillRect).empty());
    // The screen paint fills a background and clips to the drawing area.
    EXPECT_FALSE(dc.Find(DcOp::IntersectClipRect).empty());
}

TEST_F(ViewTest, AnElementsChangeRepaintsWhereItLies) {
    Open();
    // Cleared first so that only the repaints caused by the selection are counted.
    host.invalidated.clear();
    SelectAll();
    ASSERT_FALSE(host.invalidated.empty());
    for (const CRect& rect : host.invalidated) {
        EXPECT_LT(rect.left, rect.right);
        // left < right and top < bottom means each rectangle is non-empty in the host's
        // coordinates.
        EXPECT_LT(rect.top, rect.bottom);
    }
}

} // namespace
} // namespace marquell
