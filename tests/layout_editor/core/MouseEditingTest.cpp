// Mouse editing of the layout view over a fixed window of 254 dpi, where one pixel is one layout
// unit: gesture scripts (messages in, elements, drag state, undo and panes out), the selection
// rules of the profile and the keys, the prompts of every mode and state, and auto-scrolling.
#include "layout_editor/core/AppSettings.h"
#include "layout_editor/core/CommandIds.h"
#include "layout_editor/core/EditorRequests.h"
#include "layout_editor/core/MarquellDoc.h"
#include "layout_editor/core/MarquellView.h"
#include "layout_editor/core/PHeadBoxData.h"
#include "layout_editor/core/PHeadInputArea.h"
#include "layout_editor/core/PHeadLineData.h"
#include "support/SourceTree.h"

#include "EditorTestSupport.h"
#include "platform/RecordingDC.h"
#include "platform/RegKey.h"
#include "platform/StringTable.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace marquell {
namespace {

namespace fs = std::filesystem;
using namespace tembra;
using test::J;

// The standard layout's header area: (100, -100) to (2870, -400).
class MouseTest : public testing::Test {
protected:
    // Runs before each test: the profile and the layout are copied fresh into the scoped paths, so
    // no test sees settings or elements that another one changed.
    void SetUp() override {
        // The shipped default profile overwrites whatever sits at the app's default path, and
        // ReadProfile below must come after the copy so the app reads these known settings.
        fs::copy_file(fs::path(tembra::test::DataDir()) / AppRegKeyDefaultPath().filename(),
                      AppRegKeyDefaultPath(), fs::copy_options::overwrite_existing);
        app.ReadProfile();
        doc.SetServices(&app, nullptr);
        // 254 dots per inch is ten dots per millimetre, so one device pixel is 0.1 mm;
        // TheWindowsPixelsAreLayoutUnits checks that this gives one pixel per layout unit.
        host.dpi = 254;
        host.client = CSize(3200, 800);
        const fs::path file = paths.Dir().Write(
            "in.lyt",
            tembra::test::TempDir::Read(fs::path(tembra::test::DataDir()) / "MASTER01.LYT"));
        // An ASSERT in SetUp stops the test before its body when the layout fails to open.
        ASSERT_TRUE(doc.OnOpenDocument(file.string()));
        view.OnInitialUpdate();
        // The master's own elements are dropped so each test sees only what it adds; the paper's
        // sizes from the file stay.
        Paper().GetElements().clear();
        view.OnCommand(ID_GRID_SNAP); // off: points stay where they are given
        Paint();
    }

    CPaperData& Paper() { return doc.GetCurrentPaper(); }
    void Paint() {
        CRecordingDC dc(CRecordingDC::Device::Screen, host.dpi, host.client);
        view.OnPaint(&dc);
    }
    // Whether a paint leaves anything inverted on top of the picture.
    bool FeedbackOnScreen() {
        CRecordingDC dc(CRecordingDC::Device::Screen, host.dpi, host.client);
        view.OnPaint(&dc);
        // Outlines and bands are drawn with R2_NOT, so drawing them twice erases them; any such
        // record in a fresh paint means feedback is still shown.
        for (const auto& record : dc.Drawings()) {
            if (record.rop2 == R2_NOT) {
                return true;
            }
        }
        return false;
    }
    // The window's pixel of a layout point.
    CPoint Dev(const CPoint& at) {
        // The view prepares this DC as it prepares its own, so LPtoDP below uses the view's
        // mapping mode and origin.
        std::unique_ptr<CDC> dc = host.CreateMeasureDC();
        view.OnPrepareDC(dc.get());
        const int zoom = view.GetZoomPercent();
        const CPoint offset = view.GetDrawOffset();
        // Zoom and draw offset are applied in logical units before LPtoDP; at zoom 100 only the
        // offset changes the point. The division truncates, so other zooms can lose up to a unit.
        CPoint p(at.x * zoom / 100 + offset.x, at.y * zoom / 100 + offset.y);
        dc->LPtoDP(&p);
        return p;
    }
    // MK_LBUTTON is added on the press and left out on the release, matching the button state
    // Windows reports with each message.
    void Down(CPoint at, UINT keys = 0) { view.OnLButtonDown(keys | MK_LBUTTON, Dev(at)); }
    void Up(CPoint at, UINT keys = 0) { view.OnLButtonUp(keys, Dev(at)); }
    void Move(CPoint at, UINT keys = 0, bool left = false) {
        // With left false the move is a hover; drawing modes still move their outline then, which
        // the two-click gestures rely on.
        view.OnMouseMove(keys | (left ? UINT{MK_LBUTTON} : UINT{0}), Dev(at));
    }
    void Click(CPoint at, UINT keys = 0) {
        Down(at, keys);
        Up(at, keys);
    }
    // One move between press and release: enough for a band or a drawn element, but not for an
    // edit-mode pick-up, which needs two.
    void Drag(CPoint from, CPoint to, UINT keys = 0) {
        Down(from, keys);
        Move(to, keys, true);
        Up(to, keys);
    }
    void RightClick(CPoint at, UINT keys = 0) {
        view.OnRButtonDown(keys | MK_RBUTTON, Dev(at));
        view.OnRButtonUp(keys, Dev(at));
    }
    // Pushed straight into the paper, outside the document's undo history. The reference is to the
    // owned element, so it stays valid as the vector grows, until the elements are cleared.
    CLayoutData& AddBox(const CRect& rect, bool selected = false) {
        auto box = std::make_unique<CPHeadBoxData>();
        box->SetFrameRect(rect);
        box->SetSelected(selected);
        Paper().GetElements().push_back(std::move(box));
        return *Paper().GetElements().back();
    }
    // Answers the fixed-text dialog with a text, or with Cancel for an empty one.
    void AnswerText(const std::string& text) {
        // The lambda keeps its own copy of the text, because it runs later, when a gesture opens
        // the dialog.
        ui->OnDialog("FixedText", [text](DialogRequest& request) {
            if (text.empty()) {
                return IDCANCEL;
            }
            static_cast<FixedTextRequest&>(request).element.SetText(text);
            return IDOK;
        });
    }
    // Pane 0 holds the prompt, 5 the mouse position and 6 the size of what is drawn, as the tests
    // below read them.
    std::string Pane(int pane) { return host.panes[pane]; }

    tembra::test::ScopedPaths paths;
    tembra::test::ScopedUi ui;
    CAppSettings app;
    CMarquellDoc doc;
    test::FakeViewHost host;
    CMarquellView view{doc, app, host};
};

TEST_F(MouseTest, TheWindowsPixelsAreLayoutUnits) {
    // Both corners of the header area and a point left of it must come back unchanged through Dev
    // and DeviceToLayout.
    for (const CPoint at : {CPoint(100, -100), CPoint(2870, -400), CPoint(12, -345)}) {
        EXPECT_EQ(view.DeviceToLayout(Dev(at)), at);
    }
}

TEST_F(MouseTest, ALineIsDrawnByTwoClicksOrByOneDrag) {
    view.OnCommand(ID_MODE_LINE);
    const CPoint start(200, -150);
    const CPoint end(500, -300);
    // Each pass starts from an empty paper, so the count and the undo at its end concern only this
    // pass's line.
    for (const bool drag : {false, true}) {
        SCOPED_TRACE(drag ? "drag" : "two clicks");
        Paper().GetElements().clear();
        doc.Forget();
        if (drag) {
            Down(start);
            // The press alone arms the gesture and captures the mouse; tracking starts with the
            // moves that follow.
            EXPECT_EQ(view.GetDragState(), kDragPressed);
            EXPECT_TRUE(host.captured);
            Move(CPoint(300, -200), 0, true);
            Move(end, 0, true);
            EXPECT_EQ(view.GetDragState(), kDragTracking);
            Up(end);
        } else {
            // In line mode a click fixes the start; its release does not end the gesture, the
            // second click does.
            Click(start);
            EXPECT_EQ(view.GetDragState(), kDragTracking);
            EXPECT_TRUE(FeedbackOnScreen()) << "the outline follows the mouse";
            Move(end);
            Click(end);
        }
        ASSERT_EQ(Paper().CountElements(), 1);
        const auto& line = dynamic_cast<const CPHeadLineData&>(*Paper().GetElements()[0]);
        // The frame keeps start and end as given, unnormalised: (200, -150) to (500, -300).
        EXPECT_EQ(line.GetFrameRect(), CRect(start.x, start.y, end.x, end.y));
        EXPECT_EQ(line.GetArea(), kAreaHeader);
        EXPECT_EQ(line.GetWidth(), 3);
        EXPECT_EQ(view.GetDragState(), kDragIdle);
        EXPECT_FALSE(host.captured);
        EXPECT_FALSE(FeedbackOnScreen());
        EXPECT_TRUE(doc.IsModified());
        // One undo step takes the line away.
        view.OnCommand(ID_EDIT_UNDO);
        EXPECT_EQ(Paper().CountElements(), 0);
    }
}

TEST_F(MouseTest, AZeroSizeBeepsAndKeepsTracking) {
    struct Case {
        UINT mode;
        CPoint end; // the second click: no length, or no width
    };
    // The line ends on its start, so it has no length; the box ends at the same x, 300, so it has
    // no width.
    const Case cases[] = {{ID_MODE_LINE, CPoint(300, -200)}, {ID_MODE_BOX, CPoint(300, -350)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ui->ClearRecords();
        view.OnCommand(c.mode);
        Click(CPoint(300, -200));
        Move(c.end);
        Click(c.end);
        // Records were cleared for this case, so exactly one beep means the zero size was refused
        // once.
        EXPECT_EQ(ui->Beeps().size(), 1u);
        EXPECT_EQ(view.GetDragState(), kDragTracking);
        EXPECT_TRUE(host.captured);
        EXPECT_EQ(Paper().CountElements(), 0);
        // The element is still in the making: a proper end finishes it.
        Move(CPoint(400, -300));
        Click(CPoint(400, -300));
        EXPECT_EQ(view.GetDragState(), kDragIdle);
        EXPECT_EQ(Paper().CountElements(), 1);
        Paper().GetElements().clear();
        doc.Forget();
    }
}

TEST_F(MouseTest, ShiftStraightensALineButNotABox) {
    struct Case {
        UINT mode;
        CPoint to;
        CRect frame;
    };
    const CPoint from(100, -100);
    // From (100, -100): to (300, -130) is 200 across and 30 down, so the line keeps y -100; to
    // (130, -300) is 30 across and 200 down, so it keeps x 100. The box keeps both.
    const Case cases[] = {
        // Nearer the horizontal, then nearer the vertical.
        {ID_MODE_LINE, CPoint(300, -130), CRect(100, -100, 300, -100)},
        {ID_MODE_LINE, CPoint(130, -300), CRect(100, -100, 100, -300)},
        {ID_MODE_BOX, CPoint(300, -130), CRect(100, -100, 300, -130)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Paper().GetElements().clear();
        doc.Forget();
        view.OnCommand(c.mode);
        Click(from, MK_SHIFT);
        Move(c.to, MK_SHIFT);
        Click(c.to, MK_SHIFT);
        ASSERT_EQ(Paper().CountElements(), 1);
        EXPECT_EQ(Paper().GetElements()[0]->GetFrameRect(), c.frame);
    }
}

TEST_F(MouseTest, PointsSnapToTheDivisionsOfTheArea) {
    // An area from x 100 to 1100 and y -100 to -400, in 3 divisions each way.
    Paper().GetSize().SetArea(kLayoutHeaderArea, CRect(100, -100, 1100, -400));
    // The answer turns snapping on with 3 divisions each way, which ID_GRID_SET applies. Each
    // division is 1000 / 3 = 333.33 across and 300 / 3 = 100 down.
    ui->OnDialog("GridSet", [](DialogRequest& request) {
        CGridSetData& data = static_cast<GridSetRequest&>(request).data;
        data.snap = 1;
        data.across = 3;
        data.down = 3;
        return IDOK;
    });
    view.OnCommand(ID_GRID_SET);
    struct Case {
        CPoint point;
        UINT keys;
        CPoint snapped;
    };
    const Case cases[] = {
        {CPoint(600, -100), 0, CPoint(433, -100)}, // 1.5 divisions: the half goes toward zero
        {CPoint(700, -100), 0, CPoint(767, -100)}, // 666.67 goes up
        {CPoint(600, -150), 0, CPoint(433, -100)}, // half a division down stays at the top
        {CPoint(600, -160), 0, CPoint(433, -200)},
        {CPoint(600, -160), MK_CONTROL, CPoint(600, -160)},
    };
    // x 600 lies 500 into the area, 1.5 divisions, and the half goes toward zero, to 1: 100 + 333
    // = 433. x 700 is 1.8 divisions, so 2: 100 + 666.67 = 767. y -150 is 0.5 down and stays at
    // -100; -160 is 0.6, so -200.
    for (const Case& c : cases) {
        EXPECT_EQ(view.SnapToGrid(c.point, c.keys), c.snapped) << c.point.x << "," << c.point.y;
    }
    // A line drawn across the snapped points.
    Paint();
    view.OnCommand(ID_MODE_LINE);
    // Both clicks snap, (600, -150) to (433, -100) and (700, -150) to (767, -100), giving a flat
    // line.
    Click(CPoint(600, -150));
    Move(CPoint(700, -150));
    Click(CPoint(700, -150));
    ASSERT_EQ(Paper().CountElements(), 1);
    EXPECT_EQ(Paper().GetElements()[0]->GetFrameRect(), CRect(433, -100, 767, -100));
    // With CTRL held nothing snaps.
    view.OnCommand(ID_MODE_LINE);
    // CTRL on every message keeps each point as given, so the second line runs from (600, -160) to
    // (700, -160).
    Click(CPoint(600, -160), MK_CONTROL);
    Move(CPoint(700, -160), MK_CONTROL);
    Click(CPoint(700, -160), MK_CONTROL);
    ASSERT_EQ(Paper().CountElements(), 2);
    EXPECT_EQ(Paper().GetElements()[1]->GetFrameRect(), CRect(600, -160, 700, -160));
}

TEST_F(MouseTest, ACancelledNameDialogKeepsTheElementInTheMaking) {
    struct Case {
        UINT mode;
        const char* dialog;
    };
    // Text and input modes both ask for a name when the second click ends the frame; the element
    // made in either mode is read below as a CPHeadMojiData.
    for (const Case& c : {Case{ID_MODE_TEXT, "FixedText"}, Case{ID_MODE_INPUT, "InputAreaName"}}) {
        SCOPED_TRACE(c.dialog);
        Paper().GetElements().clear();
        doc.Forget();
        view.OnCommand(c.mode);
        // Cancel leaves the element unplaced, still tracking, with the mouse captured.
        ui->OnDialog(c.dialog, [](DialogRequest&) { return IDCANCEL; });
        Click(CPoint(200, -150));
        Move(CPoint(600, -250));
        Click(CPoint(600, -250));
        EXPECT_EQ(Paper().CountElements(), 0);
        EXPECT_NE(view.GetNewElement(), nullptr);
        EXPECT_EQ(view.GetDragState(), kDragTracking);
        EXPECT_TRUE(host.captured);
        // The next two moves are the dialog's going; then the outline follows again.
        const int drawn = host.directDrawings;
        Move(CPoint(610, -250));
        Move(CPoint(620, -250));
        EXPECT_EQ(host.directDrawings, drawn);
        Move(CPoint(700, -300));
        EXPECT_GT(host.directDrawings, drawn);

        ui->OnDialog(c.dialog, [](DialogRequest& request) {
            if (auto* text = dynamic_cast<FixedTextRequest*>(&request)) {
                text->element.SetText("A");
            } else {
                auto& data = static_cast<InputAreaNameRequest&>(request).data;
                data.name = "A";
                // Check is expected to accept the name "A" with 0 before Apply is called.
                EXPECT_EQ(data.Check(), 0u);
                data.Apply();
            }
            return IDOK;
        });
        // The frame runs from the first click to this one, not to the point of the cancelled
        // click.
        Click(CPoint(700, -300));
        ASSERT_EQ(Paper().CountElements(), 1);
        const auto& text = dynamic_cast<const CPHeadMojiData&>(*Paper().GetElements()[0]);
        EXPECT_EQ(text.GetText(), "A");
        EXPECT_EQ(text.GetFrameRect(), CRect(200, -150, 700, -300));
        // The attributes of new texts: "ＭＳ 明朝", 24 high, 12 wide, centred both ways.
        EXPECT_EQ(std::string(text.GetFont().FaceName()), J("ＭＳ 明朝"));
        EXPECT_EQ(text.GetFont().lfHeight, -24);
        EXPECT_EQ(text.GetFont().lfWidth, 12);
        EXPECT_EQ(text.GetVCenter(), 1);
        EXPECT_EQ(text.GetHCenter(), 1);
        EXPECT_FALSE(host.captured);
    }
}

TEST_F(MouseTest, AnEditModeDragMovesCopiesOrReshapesAndReturnsToEditMode) {
    struct Case {
        const char* name;
        CPoint press;
        CPoint to;
        UINT keys;
        int count;          // elements afterwards
        CRect frame;        // of the element that stays selected
        bool originalMoved; // whether the first element changed
    };
    const CRect box(200, -150, 400, -250);
    // Move: grabbing the left edge at (200, -170) and going to (300, -190) shifts the box by (100,
    // -20). Copy: CTRL and a shift of (0, -100) leave the original and add a copy at (200, -250,
    // 400, -350).
    const Case cases[] = {
        {"move", CPoint(200, -170), CPoint(300, -190), 0, 1, CRect(300, -170, 500, -270), true},
        {"copy", CPoint(200, -170), CPoint(200, -270), MK_CONTROL, 2, CRect(200, -250, 400, -350),
         false},
        // The bottom-right mark: the left and top edges stay.
        {"reshape", CPoint(400, -250), CPoint(500, -300), 0, 1, CRect(200, -150, 500, -300), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paper().GetElements().clear();
        doc.Forget();
        view.OnCommand(ID_MODE_EDIT);
        AddBox(box);
        // The click on the left edge selects the box, so the next press lands on the selection.
        Click(CPoint(200, -170));
        ASSERT_EQ(view.GetDragState(), kDragSelected);
        ASSERT_EQ(Paper().CountSelected(), 1);

        // The press only arms the gesture; move, copy or reshape shows after the moves, chosen
        // from CTRL and from where the press was.
        Down(c.press, c.keys);
        EXPECT_EQ(view.GetDragState(), kDragOnSelection);
        Move(c.to, c.keys, true); // picks the selection up
        Move(c.to, c.keys, true); // and takes it along
        EXPECT_EQ(view.GetDragState(), kDragPlacing);
        // The gesture's own mode: copy with CTRL, transform from the corner mark, move otherwise;
        // the release returns to edit mode.
        EXPECT_EQ(view.GetMode(), std::string(c.name) == "copy"   ? kModeCopy
                                  : std::string(c.name) == "move" ? kModeMove
                                                                  : kModeTransform);
        Up(c.to, c.keys);
        EXPECT_EQ(view.GetMode(), kModeEdit);
        EXPECT_EQ(view.GetDragState(), kDragSelected);
        EXPECT_FALSE(host.captured);
        EXPECT_FALSE(FeedbackOnScreen());
        ASSERT_EQ(Paper().CountElements(), c.count);
        // A copy is appended, so back() is the element that stays selected in all three cases.
        EXPECT_EQ(Paper().GetElements().back()->GetFrameRect(), c.frame);
        EXPECT_TRUE(Paper().GetElements().back()->IsSelected());
        EXPECT_EQ(Paper().GetElements()[0]->GetFrameRect() != box, c.originalMoved);
        // One undo step puts it back.
        view.OnCommand(ID_EDIT_UNDO);
        EXPECT_EQ(Paper().CountElements(), 1);
        EXPECT_EQ(Paper().GetElements()[0]->GetFrameRect(), box);
    }
}

TEST_F(MouseTest, ReleasingAtTheStartKeepsPlacing) {
    AddBox(CRect(200, -150, 400, -250));
    view.OnCommand(ID_MODE_EDIT);
    // The edit-mode click selects the box, and the move command keeps that selection.
    Click(CPoint(200, -200));
    view.OnCommand(ID_MODE_MOVE);
    // A move with the selection there waits for its first press on it.
    Click(CPoint(200, -200));
    Click(CPoint(200, -200));
    EXPECT_EQ(view.GetDragState(), kDragPlacing);
    EXPECT_EQ(Paper().GetElements()[0]->GetFrameRect(), CRect(200, -150, 400, -250));
    // A placement with no offset records nothing, so there is no undo step and placing goes on.
    EXPECT_FALSE(doc.CanUndo());
    Move(CPoint(250, -200));
    // A click 50 to the right places the box at x 250 to 450; unlike an edit-mode drag, the mode
    // stays on move.
    Click(CPoint(250, -200));
    EXPECT_EQ(view.GetDragState(), kDragSelected);
    EXPECT_EQ(view.GetMode(), kModeMove);
    EXPECT_EQ(Paper().GetElements()[0]->GetFrameRect(), CRect(250, -150, 450, -250));
}

TEST_F(MouseTest, TheGhostStaysInTheArea) {
    struct Case {
        CRect box;
        CPoint grab;
        CPoint to;
        CRect frame;
    };
    // First: grabbed at x 2700 and pushed to 2950, an offset of 250 would put the right edge at
    // 3110, so it is cut to 10 and the edge meets 2870. Second: the box overhangs both ways, so
    // the right edge sets x (2870 - 3000 = -130) and the bottom sets y (-400 - -450 = 50), giving
    // (-80, 0, 2870, -400).
    const Case cases[] = {
        // Pushed beyond the right edge: it stops there.
        {CRect(2700, -150, 2860, -250), CPoint(2700, -200), CPoint(2950, -200),
         CRect(2710, -150, 2870, -250)},
        // Larger than the area: it keeps to the right and bottom edges.
        {CRect(50, -50, 3000, -450), CPoint(50, -200), CPoint(60, -210), CRect(-80, 0, 2870, -400)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.left);
        Paper().GetElements().clear();
        doc.Forget();
        view.OnCommand(ID_MODE_EDIT);
        AddBox(c.box);
        Click(c.grab);
        ASSERT_EQ(Paper().CountSelected(), 1);
        view.OnCommand(ID_MODE_MOVE);
        Click(c.grab);
        ASSERT_EQ(view.GetDragState(), kDragPlacing);
        Move(c.to);
        // The current point less the anchor is the offset the ghost is drawn with; applied to the
        // box, it must already equal the clamped frame before the click places it.
        const CPoint offset(view.GetCurrent().x - view.GetAnchor().x,
                            view.GetCurrent().y - view.GetAnchor().y);
        CRect ghost = c.box;
        ghost.OffsetRect(offset);
        EXPECT_EQ(ghost, c.frame);
        Click(c.to);
        EXPECT_EQ(Paper().GetElements()[0]->GetFrameRect(), c.frame);
    }
}

TEST_F(MouseTest, ARightClickSwapsDrawingAndEditModeAndWithShiftOpensTheMenu) {
    view.OnCommand(ID_MODE_BOX);
    // Without SHIFT a right click switches between the drawing mode and edit mode and opens no
    // menu.
    RightClick(CPoint(300, -200));
    EXPECT_EQ(view.GetMode(), kModeEdit);
    RightClick(CPoint(300, -200));
    EXPECT_EQ(view.GetMode(), kModeBox);
    EXPECT_TRUE(host.contextMenus.empty());
    RightClick(CPoint(300, -200), MK_SHIFT);
    EXPECT_EQ(view.GetMode(), kModeBox);
    ASSERT_EQ(host.contextMenus.size(), 1u);
    // The menu is asked for at the window pixel of the click.
    EXPECT_EQ(host.contextMenus[0], Dev(CPoint(300, -200)));
    // During a creation a right click drops the element.
    Click(CPoint(300, -200));
    RightClick(CPoint(400, -300));
    EXPECT_EQ(view.GetDragState(), kDragIdle);
    EXPECT_EQ(view.GetNewElement(), nullptr);
    EXPECT_FALSE(FeedbackOnScreen());
}

// Box A stands left, box B right; C elsewhere is selected first. A click on B, and a band
// that holds B whole and crosses A's frame, each with the keys held. "Hukusu" 1 adds to the
// selection while CTRL is up, 0 while it is down; "Wakunai" 0 takes only elements wholly inside
// the band while SHIFT is up, 1 while it is down.
TEST_F(MouseTest, TheSelectionFollowsTheProfileAndTheKeys) {
    const CRect a(200, -150, 400, -250);
    const CRect b(600, -150, 800, -250);
    const CRect c(1500, -150, 1700, -250);
    constexpr UINT kCtrl = MK_CONTROL;
    constexpr UINT kShift = MK_SHIFT;
    constexpr UINT kBoth = MK_CONTROL | MK_SHIFT;
    struct Case {
        int hukusu;
        int wakunai;
        UINT keys;
        bool keepsC;     // the earlier selection stays
        bool bandTakesA; // a band that crosses A's frame takes A
    };
    // The table follows one rule: a click or band adds to the selection when Hukusu differs from
    // CTRL being held, and a band takes crossed frames when Wakunai differs from SHIFT being held.
    // So in {1, 1, kShift}, Hukusu 1 with CTRL up adds and keeps C, while Wakunai 1 with SHIFT
    // down takes only whole elements and leaves A.
    const Case cases[] = {
        {0, 0, 0, false, false},      {0, 0, kCtrl, true, false}, {0, 0, kShift, false, true},
        {0, 0, kBoth, true, true},    {0, 1, 0, false, true},     {0, 1, kCtrl, true, true},
        {0, 1, kShift, false, false}, {0, 1, kBoth, true, false}, {1, 0, 0, true, false},
        {1, 0, kCtrl, false, false},  {1, 0, kShift, true, true}, {1, 0, kBoth, false, true},
        {1, 1, 0, true, true},        {1, 1, kCtrl, false, true}, {1, 1, kShift, true, false},
        {1, 1, kBoth, false, false},
    };
    for (const bool band : {false, true}) {
        for (const Case& t : cases) {
            SCOPED_TRACE(testing::Message() << (band ? "band" : "click") << " Hukusu " << t.hukusu
                                            << " Wakunai " << t.wakunai << " keys " << t.keys);
            Paper().GetElements().clear();
            doc.Forget();
            // The profile values are set on the app directly, after SetUp's ReadProfile, so each
            // case picks its own.
            app.multiple = t.hukusu;
            app.insideFrame = t.wakunai;
            view.OnCommand(ID_MODE_EDIT);
            const CLayoutData& boxA = AddBox(a);
            const CLayoutData& boxB = AddBox(b);
            const CLayoutData& boxC = AddBox(c);
            // C is selected first by a click on its left edge.
            Click(CPoint(1500, -200));
            ASSERT_TRUE(boxC.IsSelected());
            if (band) {
                // The band from (300, -120) to (900, -300) holds B (x 600 to 800) whole, crosses
                // A's frame at x 300 and misses C.
                Drag(CPoint(300, -120), CPoint(900, -300), t.keys);
            } else {
                // The click falls on B's left edge.
                Click(CPoint(600, -200), t.keys);
            }
            EXPECT_TRUE(boxB.IsSelected());
            EXPECT_EQ(boxC.IsSelected(), t.keepsC);
            EXPECT_EQ(boxA.IsSelected(), band && t.bandTakesA);
            EXPECT_EQ(view.GetDragState(), kDragSelected);
        }
    }
}

TEST_F(MouseTest, AClickOnASelectedElementTakesItOut) {
    view.OnCommand(ID_MODE_EDIT);
    CLayoutData& box = AddBox(CRect(200, -150, 400, -250));
    Click(CPoint(200, -200));
    EXPECT_TRUE(box.IsSelected());
    // A second click on the selected box deselects it, and with nothing selected the drag state
    // falls back to idle.
    Click(CPoint(200, -200));
    EXPECT_FALSE(box.IsSelected());
    EXPECT_EQ(view.GetDragState(), kDragIdle);
}

// The prompt of each mode and drag state, reached by gestures; the last message of each is
// the one whose prompt counts.
TEST_F(MouseTest, EveryModeAndStateHasItsPrompt) {
    struct Case {
        UINT command;
        int state;
        UINT prompt; // 0: the pane is left as it was
    };
    // A prompt of 0 marks the two cases whose last message is a press, the text mode's first press
    // and edit mode's press on a selection, which leave the pane alone.
    const Case cases[] = {
        {ID_MODE_TEXT, 0, 61217},      {ID_MODE_TEXT, 2, 61218},      {ID_MODE_INPUT, 0, 61220},
        {ID_MODE_INPUT, 2, 61221},     {ID_MODE_LINE, 0, 61222},      {ID_MODE_LINE, 2, 61223},
        {ID_MODE_BOX, 0, 61224},       {ID_MODE_BOX, 2, 61225},       {ID_MODE_EDIT, 0, 61226},
        {ID_MODE_EDIT, 2, 61227},      {ID_MODE_EDIT, 4, 61228},      {ID_MODE_COPY, 0, 61229},
        {ID_MODE_COPY, 2, 61230},      {ID_MODE_COPY, 4, 61231},      {ID_MODE_COPY, 6, 61232},
        {ID_MODE_MOVE, 0, 61233},      {ID_MODE_MOVE, 2, 61234},      {ID_MODE_MOVE, 4, 61235},
        {ID_MODE_MOVE, 6, 61236},      {ID_MODE_TRANSFORM, 0, 61237}, {ID_MODE_TRANSFORM, 2, 61238},
        {ID_MODE_TRANSFORM, 4, 61239}, {ID_MODE_TRANSFORM, 6, 61240}, {ID_MODE_TEXT, 1, 0},
        {ID_MODE_EDIT, 5, 0},
    };
    const CPoint edge(200, -170);
    const CPoint empty(600, -300);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " state " << c.state);
        Paper().GetElements().clear();
        doc.Forget();
        view.OnCommand(ID_MODE_EDIT);
        AddBox(CRect(200, -150, 400, -250));
        std::function<void()> last;
        switch (c.state) {
        // Idle: a hover over the box's edge once the mode is chosen.
        case 0:
            view.OnCommand(c.command);
            last = [&] { Move(edge); };
            break;
        case 1:
            view.OnCommand(c.command);
            last = [&] { Down(empty); };
            break;
        case 2:
            view.OnCommand(c.command);
            Down(empty); // drawing modes: the outline follows; others: a band
            last = [&] { Up(empty); };
            break;
        // A press and a release on the box's edge select it.
        case 4:
            view.OnCommand(c.command);
            Down(edge);
            last = [&] { Up(edge); };
            break;
        // The box is selected first, then pressed again.
        case 5:
            view.OnCommand(c.command);
            Click(edge);
            last = [&] { Down(edge); };
            break;
        // Selected, then pressed and released on it; transform needs its bottom-right mark at
        // (400, -250), the other modes take the edge.
        case 6:
            view.OnCommand(c.command);
            Click(edge);
            Down(c.command == ID_MODE_TRANSFORM ? CPoint(400, -250) : edge);
            last = [&] { Up(c.command == ID_MODE_TRANSFORM ? CPoint(400, -250) : edge); };
            break;
        }
        // A known text in the pane shows whether the last message wrote a prompt.
        host.panes[0] = "before";
        last();
        ASSERT_EQ(view.GetDragState(), c.state);
        if (c.prompt == 0) {
            EXPECT_EQ(Pane(0), "before");
        } else {
            // The prompt, then how to get out: of the gesture under way, else of the mode.
            const std::string prompt = LoadString(c.prompt);
            // Only the start must be the loaded prompt; how to get out follows it.
            EXPECT_EQ(Pane(0).substr(0, prompt.size()), prompt);
            const char* way = c.state == kDragTracking || c.state == kDragPlacing
                                  ? "［Esc・右クリックで取消］"
                              : c.state == kDragIdle ? "右クリックで"
                                                     : "";
            EXPECT_NE(Pane(0).find(J(way)), std::string::npos) << tembra::Sjis::ToUtf8(Pane(0));
        }
        // These states leave the button down; releasing it ends the gesture so the next case
        // starts idle.
        if (c.state == kDragPressed || c.state == kDragOnSelection) {
            Up(edge);
        }
    }
}

TEST_F(MouseTest, ThePositionPanesShowWhereTheMouseIsAndWhatIsDrawn) {
    // An area from the paper's corner, so that small positions lie in it.
    Paper().GetSize().SetArea(kLayoutHeaderArea, CRect(0, 0, 2970, -500));
    Paint();
    struct Case {
        CPoint at;
        std::string position;
    };
    // The pane shows x and y with y's sign dropped, so (12, -345) reads 12,345. The area starts at
    // 0: 3 units out is still shown, while 5 units out on either axis leaves the pane blank.
    const Case cases[] = {
        {CPoint(12, -345), "   12,345"},
        {CPoint(-3, -345), "   -3,345"}, // within 0.4 mm of the area
        {CPoint(-5, -345), ""},          // 0.5 mm outside
        {CPoint(2000, -505), ""},
    };
    for (const Case& c : cases) {
        // A hover draws nothing, so the size pane stays empty.
        Move(c.at);
        EXPECT_EQ(Pane(5), c.position) << c.at.x << "," << c.at.y;
        EXPECT_EQ(Pane(6), "");
    }
    // A band being drawn shows its size, the point kept in the area.
    view.OnCommand(ID_MODE_EDIT);
    Down(CPoint(100, -100));
    Move(CPoint(150, -130), 0, true);
    // The band's corner at x 3100 is held to the area's right edge, 2970, so its size is 2970 -
    // 100 = 2870 across and 230 - 100 = 130 down.
    Move(CPoint(3100, -230), 0, true);
    EXPECT_EQ(Pane(6), " 2870, 130");
    Up(CPoint(3100, -230));
    // After the release the size pane is empty again.
    Move(CPoint(150, -130));
    EXPECT_EQ(Pane(6), "");
}

TEST_F(MouseTest, ABandBeyondTheWindowScrollsItWhileThePointerIsOut) {
    // A window of 600 by 300 pixels, smaller than the layout, leaves room to scroll; OnSize lets
    // the view take the new size.
    host.client = CSize(600, 300);
    view.OnSize();
    Paint();
    view.OnCommand(ID_MODE_EDIT);
    Down(CPoint(200, -200));
    Move(CPoint(300, -250), 0, true);
    ASSERT_EQ(view.GetDragState(), kDragTracking);
    EXPECT_FALSE(host.autoScroll);
    // 100 pixels right of the window.
    view.OnMouseMove(MK_LBUTTON, CPoint(700, 150));
    EXPECT_EQ(view.GetDeviceScrollPosition().x, 100);
    EXPECT_TRUE(host.autoScroll);
    EXPECT_GT(host.updates, 0);
    // Again, as the timer gives it, until the window stops.
    for (int i = 0; i < 40; ++i) {
        view.OnMouseMove(MK_LBUTTON, CPoint(700, 150));
    }
    EXPECT_EQ(view.GetDeviceScrollPosition().x, view.GetTotalDeviceSize().cx - 600);
    EXPECT_FALSE(host.autoScroll);
    // Back inside the window, scrolling does not start again.
    view.OnMouseMove(MK_LBUTTON, CPoint(300, 150));
    EXPECT_FALSE(host.autoScroll);
    view.OnLButtonUp(0, CPoint(300, 150));
    EXPECT_FALSE(host.captured);
}

TEST_F(MouseTest, ADoubleClickOnAFixedTextEditsItAsOneStep) {
    auto text = std::make_unique<CPHeadMojiData>();
    text->SetText("A");
    text->SetFrameRect(CRect(200, -150, 400, -250));
    Paper().GetElements().push_back(std::move(text));
    view.OnCommand(ID_MODE_EDIT);
    // The dialog is answered with B before the gesture, for the double click to use.
    AnswerText("B");
    Click(CPoint(300, -200));
    ASSERT_EQ(view.GetDragState(), kDragSelected);
    // Windows sends press, release, double click, release; the click above gave the first two.
    view.OnLButtonDblClk(MK_LBUTTON, Dev(CPoint(300, -200)));
    Up(CPoint(300, -200));
    EXPECT_EQ(static_cast<CPHeadMojiData&>(*Paper().GetElements()[0]).GetText(), "B");
    EXPECT_EQ(view.GetDragState(), kDragIdle);
    // One undo brings back A, so the edit was a single step.
    view.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(static_cast<CPHeadMojiData&>(*Paper().GetElements()[0]).GetText(), "A");
}

} // namespace
} // namespace marquell
