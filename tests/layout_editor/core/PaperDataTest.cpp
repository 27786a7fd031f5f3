/*
 * Checks the paper model on its own: each test gets a fresh CPaperData, a FakeOwner bound to it
 * that collects undo records, redraw requests and the modified flag, and a FakeView whose public
 * fields set what Select, Draw and TransformSelected read from the view. Defaults come from an
 * editor key written in SetUp, whose rows give y growing downward while the paper holds them
 * negated. Drawing is checked through a recording DC whose calls are filtered by operation, pen
 * and brush. Undo is read back from the owner's list for the latest step, and each operation opens
 * its own step.
 */
#include "layout_editor/core/PaperData.h"

#include "layout_editor/core/PHeadBoxData.h"
#include "layout_editor/core/PHeadInputArea.h"
#include "layout_editor/core/PHeadLineData.h"

#include "EditorTestSupport.h"
#include "platform/Profile.h"
#include "platform/RecordingDC.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace marquell {
namespace {

using tembra::CRecordingDC;
using tembra::DcOp;
using test::FakeOwner;
using test::FakeView;
using test::J;

// A key for A4 and B4: A4 with four base input areas (the fourth gets no index), B4 without a
// first one; two further base input areas for every paper.
const std::vector<std::string> kA4B4Key = {
    "[固定Ａ_A4_]",
    "PaperArea=0, 0, 2970, 2100",
    "HeaderArea=100, 100, 2870, 400",
    "FooterArea=0, 0, 0, 0",
    "DateArea=100, 400, 2870, 520",
    "EditArea=100, 520, 2870, 2000",
    "OffsetLTop=0, 0, 100, 100",
    "OffsetRBottom=2870, 2000, 2970, 2100",
    "Vpartition=50",
    "Hpartition=6",
    R"(InputArea1="工事名称", 250, 110, 1613, 250, "ＭＳ 明朝", 60, 30, 2, 1, 255)",
    R"(InputArea2="期間", 115, 265, 1613, 325, "ＭＳ 明朝", 26, 13, 1, 0, 0)",
    R"(InputArea3="作成日", 115, 332, 1613, 392, "ＭＳ 明朝", 26, 13, 1, 0, 0)",
    R"(InputArea4="備考", 115, 332, 1613, 392, "ＭＳ 明朝", 26, 13, 0, 0, 0)",
    "[固定Ａ_B4_]",
    "PaperArea=0, 0, 3640, 2570",
    R"(InputArea2="期間", 115, 265, 1613, 325, "ＭＳ 明朝", 26, 13, 1, 0, 0)",
    "[固定Ｂ]",
    R"(InputArea1="会社名", 0, 0, 0, 0, "ＭＳ 明朝", 32, 16, 1, 1, 0)",
    R"(InputArea2="部署名", 0, 0, 0, 0, "ＭＳ 明朝", 32, 16, 1, 1, 0)",
};

class PaperTest : public testing::Test {
protected:
    void SetUp() override { test::ShipEditorKey(kA4B4Key); }

    // An element placed in an area, unselected.
    CLayoutData& Add(std::unique_ptr<CLayoutData> element, const CRect& rect,
                     int area = kAreaHeader) {
        // The area is set explicitly so Select can tell elements of the current area from others;
        // the footer box below relies on it.
        element->SetFrameRect(rect);
        element->SetArea(area);
        paper.GetElements().push_back(std::move(element));
        return *paper.GetElements().back();
    }
    CPHeadInputArea& AddInput(const std::string& name, const CRect& rect) {
        auto input = std::make_unique<CPHeadInputArea>();
        input->SetName(name);
        return static_cast<CPHeadInputArea&>(Add(std::move(input), rect));
    }
    std::vector<std::string> InputNames() const {
        std::vector<std::string> names;
        for (const auto& element : paper.GetElements()) {
            if (const auto* input = dynamic_cast<const CPHeadInputArea*>(element.get())) {
                names.push_back(input->GetName());
            }
        }
        return names;
    }
    std::vector<const CLayoutData*> Elements() const {
        std::vector<const CLayoutData*> out;
        for (const auto& element : paper.GetElements()) {
            out.push_back(element.get());
        }
        return out;
    }

    tembra::test::ScopedPaths paths;
    CPaperData paper;
    // Declared after paper, so the paper already exists when the owner is bound to it.
    FakeOwner owner{paper};
    FakeView view;
};

// ---- Defaults -------------------------------------------------------------------------------

TEST_F(PaperTest, DefaultsComeFromTheEditorsKey) {
    // Index 0 takes the first section of the key. The key's y values grow downward and the paper
    // stores them negated: HeaderArea 100, 100, 2870, 400 becomes (100, -100, 2870, -400).
    paper.SetDefaults(0);
    // The working sizes and the sizes as read must start out equal.
    for (const CPHeadSizeData* size : {&paper.GetSize(), &paper.GetSizeAsRead()}) {
        EXPECT_EQ(size->GetArea(tembra::kLayoutPaperArea), CRect(0, 0, 2970, -2100));
        EXPECT_EQ(size->GetArea(tembra::kLayoutHeaderArea), CRect(100, -100, 2870, -400));
        EXPECT_EQ(size->GetArea(tembra::kLayoutEditArea), CRect(100, -520, 2870, -2000));
        EXPECT_EQ(size->GetArea(tembra::kLayoutOffsetRBottom), CRect(2870, -2000, 2970, -2100));
        // The side areas from the header's lower edge to the chart's, beside the chart.
        EXPECT_EQ(size->GetAreaRect(kAreaLeft), CRect(100, -400, 100, -2000));
        EXPECT_EQ(size->GetAreaRect(kAreaRight), CRect(2870, -400, 2870, -2000));
        EXPECT_EQ(size->GetArea(tembra::kLayoutLeftAreaOld), CRect());
        EXPECT_EQ(size->GetCurrentArea(), kAreaHeader);
        // Upright areas turn the divisions.
        const std::vector<std::pair<int, int>> expected = {{50, 6}, {50, 6}, {6, 50}, {6, 50}};
        for (int area = 0; area < 4; ++area) {
            int v = 0;
            int h = 0;
            size->GetPartitions(area, v, h);
            EXPECT_EQ(std::pair(v, h), expected[static_cast<std::size_t>(area)]) << area;
        }
    }

    EXPECT_EQ(InputNames(),
              (std::vector<std::string>{J("工事名称"), J("期間"), J("作成日"), J("備考")}));
    const auto& base = paper.GetBaseInputAreas();
    // Six: the four A4 rows and the two rows every paper gets; index 0 marks the fourth A4 row and
    // both further ones.
    ASSERT_EQ(base.size(), 6u);
    const std::vector<int> indices = {1, 2, 3, 0, 0, 0};
    for (std::size_t i = 0; i < base.size(); ++i) {
        EXPECT_EQ(base[i]->GetBaseIndex(), indices[i]) << i;
        EXPECT_EQ(base[i]->GetBaseFlag(), 1);
        EXPECT_EQ(base[i]->GetArea(), kAreaHeader);
    }
    EXPECT_EQ(base[4]->GetName(), J("会社名"));
    // The first element is InputArea1: rect 250, 110, 1613, 250 becomes (250, -110, 1613, -250),
    // height 60 becomes lfHeight -60, width 30 stays, the centre fields 2 and 1 both read as 1,
    // and colour 255 is the red byte of RGB.
    const auto* title = dynamic_cast<const CPHeadInputArea*>(paper.GetElements()[0].get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetFrameRect(), CRect(250, -110, 1613, -250));
    EXPECT_EQ(title->GetFont().lfHeight, -60);
    EXPECT_EQ(title->GetFont().lfWidth, 30);
    EXPECT_EQ(title->GetFont().FaceName(), J("ＭＳ 明朝"));
    EXPECT_EQ(title->GetVCenter(), 1); // any non-zero value is 1
    EXPECT_EQ(title->GetHCenter(), 1);
    EXPECT_EQ(title->GetColor(), RGB(255, 0, 0));
}

TEST_F(PaperTest, APaperWithoutAFirstBaseAreaHasNoneAndAMissingSectionNoSizes) {
    // Index 1 takes the B4 section, which has no InputArea1, so no input area is placed even
    // though it lists InputArea2.
    paper.SetDefaults(1);
    EXPECT_TRUE(paper.GetElements().empty());
    EXPECT_EQ(paper.GetBaseInputAreas().size(), 2u); // those for every paper
    EXPECT_EQ(paper.GetSize().GetArea(tembra::kLayoutPaperArea), CRect(0, 0, 3640, -2570));

    CPaperData a3;
    // Index 2 has no section in the key, so the sizes stay empty and the divisions zero.
    a3.SetDefaults(2);
    EXPECT_EQ(a3.GetSize().GetArea(tembra::kLayoutPaperArea), CRect());
    EXPECT_EQ(a3.GetSize().GetPartition(tembra::kLayoutVpartition), 0);
}

TEST_F(PaperTest, FurtherBaseAreasComeFromTheUserProfileOnceCurUserIsSet) {
    const std::string section = J("固定Ｂ");
    // A user-profile row for the further areas, written before any paper reads its defaults.
    ASSERT_TRUE(tembra::WriteProfileString(
        section, "InputArea1", J("\"現場\", 0, 0, 0, 0, \"ＭＳ 明朝\", 32, 16, 1, 1, 0").c_str()));
    // Without CurUser the key's rows are used and the profile row is ignored.
    paper.SetDefaults(1);
    ASSERT_EQ(paper.GetBaseInputAreas().size(), 2u);
    EXPECT_EQ(paper.GetBaseInputAreas()[0]->GetName(), J("会社名"));

    ASSERT_TRUE(tembra::WriteProfileInt(section, "CurUser", 1));
    // A new paper is needed because the list is built when SetDefaults runs; with CurUser 1 the
    // profile's single row replaces both key rows.
    CPaperData mine;
    mine.SetDefaults(1);
    ASSERT_EQ(mine.GetBaseInputAreas().size(), 1u);
    EXPECT_EQ(mine.GetBaseInputAreas()[0]->GetName(), J("現場"));
}

// ---- Grid -----------------------------------------------------------------------------------

TEST_F(PaperTest, PartitionLinesDivideTheCurrentArea) {
    // A square area of 1000 in 3 divisions each way: lines at 1000 / 3 = 333.33 and 666.67, drawn
    // at 333 and 667.
    paper.GetSize().SetArea(tembra::kLayoutHeaderArea, CRect(0, 0, 1000, -1000));
    paper.GetSize().SetPartitions(kAreaHeader, 3, 3);
    view.gridSnap = true;
    CRecordingDC dc;
    dc.SetMapMode(tembra::MM_LOMETRIC);
    paper.Draw(&dc, view, kDrawElement);
    std::vector<std::vector<CPoint>> lines;
    for (const auto& r : dc.Find(DcOp::LineTo)) {
        // Grid lines are picked out by their light grey solid pen; each must be 3 wide and drawn
        // with R2_COPYPEN.
        if (r.pen.color == RGB(192, 192, 192) && r.pen.LineStyle() == tembra::PS_SOLID) {
            EXPECT_EQ(r.pen.width, 3);
            EXPECT_EQ(r.rop2, tembra::R2_COPYPEN);
            lines.push_back(r.args.points);
        }
    }
    const std::vector<std::vector<CPoint>> expected = {
        {{333, 0}, {333, -1000}},
        {{667, 0}, {667, -1000}},
        {{0, -333}, {1000, -333}},
        {{0, -667}, {1000, -667}},
    };
    // Vertical lines come first, then horizontal ones, each across the area's full extent.
    EXPECT_EQ(lines, expected);

    // With grid snap off, no grey line is drawn.
    view.gridSnap = false;
    CRecordingDC none;
    none.SetMapMode(tembra::MM_LOMETRIC);
    paper.Draw(&none, view, kDrawElement);
    for (const auto& r : none.Find(DcOp::LineTo)) {
        EXPECT_NE(r.pen.color, RGB(192, 192, 192));
    }
}

// ---- Names ----------------------------------------------------------------------------------

TEST_F(PaperTest, CopiesOfAnInputAreaTakeTheFirstFreeNumber) {
    // A base index of 2 marks A as a base area; its copies must not keep it.
    CPHeadInputArea& a = AddInput("A", CRect(0, 0, 10, -10));
    a.SetBaseIndex(2);
    for (int round = 0; round < 2; ++round) {
        // Only the original is selected in each round, so both copies are of A and both sit 20 to
        // the right, at (20, 0, 30, -10).
        paper.DeselectAll(owner);
        paper.GetElements()[0]->SetSelected(true);
        paper.CopySelectedBy(owner, CPoint(20, 0));
    }
    // Copy names take the lowest free number: A1, then A2.
    EXPECT_EQ(InputNames(), (std::vector<std::string>{"A", "A1", "A2"}));
    const auto* copy = dynamic_cast<const CPHeadInputArea*>(paper.GetElements()[2].get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetBaseIndex(), 0);
    EXPECT_EQ(copy->GetFrameRect(), CRect(20, 0, 30, -10));
    EXPECT_TRUE(copy->IsSelected());
    EXPECT_FALSE(paper.GetElements()[0]->IsSelected());
    EXPECT_TRUE(paper.IsInputAreaNameUsed("A1"));
    EXPECT_FALSE(paper.IsInputAreaNameUsed("A3"));

    // An area of no base index keeps 4; a name at the file's limit stays within it.
    CPHeadInputArea other;
    other.SetName(std::string(126, 'x') + J("表"));
    other.SetBaseIndex(kNoBaseIndex);
    // No element has this name yet, so it is kept.
    paper.MakeUniqueName(other);
    EXPECT_EQ(other.GetName(), std::string(126, 'x') + J("表"));
    AddInput(other.GetName(), CRect());
    // Now the name is taken: the suffix must fit the file's limit, and the last character gives
    // way whole, leaving 126 x followed by 1.
    paper.MakeUniqueName(other);
    EXPECT_EQ(other.GetName(), std::string(126, 'x') + "1");
}

TEST_F(PaperTest, ReadInputAreasMergeByNameAndTheFileHoldsEveryBaseAreaWhereTheReaderPutsIt) {
    // The defaults place four input areas in key order.
    paper.SetDefaults(0);
    // An area of a name the list holds takes its place; a new name is appended, and a second
    // area of that name goes into the first.
    const auto read = [](const std::string& name, const CRect& rect, const std::string& text) {
        auto input = std::make_unique<CPHeadInputArea>();
        input->SetName(name);
        input->SetFrameRect(rect);
        input->SetDefaultText(text);
        return input;
    };
    std::vector<std::unique_ptr<CPHeadInputArea>> inputs;
    inputs.push_back(read(J("期間"), CRect(1, -1, 9, -9), "x"));
    inputs.push_back(read("new", CRect(2, -2, 8, -8), "y"));
    inputs.push_back(read("new", CRect(3, -3, 7, -7), "z"));
    // The 期間 area is replaced in its slot at index 1; the first "new" goes after the four, and the
    // second "new" goes into it, so it ends with the last rect and text.
    paper.MergeInputAreas(std::move(inputs));
    ASSERT_EQ(paper.GetElements().size(), 5u);
    const auto* period = dynamic_cast<const CPHeadInputArea*>(paper.GetElements()[1].get());
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period->GetFrameRect(), CRect(1, -1, 9, -9));
    EXPECT_EQ(period->GetDefaultText(), "x");
    const auto* added = dynamic_cast<const CPHeadInputArea*>(paper.GetElements()[4].get());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetFrameRect(), CRect(3, -3, 7, -7));
    EXPECT_EQ(added->GetDefaultText(), "z");

    // "工事名称" deleted by the user, "new" moved in front of the base areas (a rename to a base
    // name, an undo): the file holds every base area, those the defaults list first, where the
    // reader puts them, and a deleted one as an empty placeholder that the list does not get.
    paper.GetElements().erase(paper.GetElements().begin());
    // After the erase the list is 期間, 作成日, 備考, new; rotating by three brings new to the front.
    std::rotate(paper.GetElements().begin(), paper.GetElements().begin() + 3,
                paper.GetElements().end());
    const std::vector<std::string> listed = InputNames();
    ASSERT_EQ(listed, (std::vector<std::string>{"new", J("期間"), J("作成日"), J("備考")}));
    for (int pass = 0; pass < 2; ++pass) {
        // The placeholders are owned by this list, and the returned pointers can point into it, so
        // it must outlive their use.
        CPaperData::BaseList placeholders;
        const std::vector<const CPHeadInputArea*> written = paper.InputAreasForFile(placeholders);
        std::vector<std::string> names;
        for (const CPHeadInputArea* input : written) {
            names.push_back(input->GetName());
        }
        // Base areas come first in the defaults' order, then new, then the two further base areas,
        // whatever the order of the list.
        EXPECT_EQ(names, (std::vector<std::string>{J("工事名称"), J("期間"), J("作成日"), J("備考"),
                                                   "new", J("会社名"), J("部署名")}));
        // Three placeholders: the deleted 工事名称 and the two further base areas that were never
        // placed.
        ASSERT_EQ(placeholders.size(), 3u);
        for (const auto& placeholder : placeholders) {
            EXPECT_EQ(placeholder->GetFrameRect(), CRect());
            EXPECT_FALSE(placeholder->IsSelected());
        }
        // The first entry written is the placeholder for the deleted area.
        EXPECT_EQ(written[0], placeholders[0].get());
        // Each pass leaves the paper's list as it was.
        EXPECT_EQ(InputNames(), listed);
    }
}

// ---- Selection ------------------------------------------------------------------------------

TEST_F(PaperTest, SelectionByClickAndBand) {
    // Three overlapping boxes in the header and one in the footer.
    const auto box = [] { return std::make_unique<CPHeadBoxData>(); };
    Add(box(), CRect(0, 0, 100, -100));
    Add(box(), CRect(50, -50, 150, -150));
    Add(box(), CRect(0, -50, 100, -150), kAreaFooter);
    Add(box(), CRect(300, 0, 400, -100));
    // A click within 2 units of a frame hits it.
    view.tolerance = 2;
    struct Case {
        const char* name;
        std::vector<int> before; // selected before
        bool additive;
        bool insideFrame;
        CRect rect;
        int result;
        std::vector<int> after;
    };
    // The result is the number selected afterwards, or -1 when a click took a selected element
    // out. (100, -50) lies on box 0's right edge and box 1's top, and box 1, later in the list,
    // wins. (302, -50) is 2 from box 3's left edge. (0, -140) is on the footer box, outside the
    // current area.
    const std::vector<Case> cases = {
        {"click: the topmost of the area", {}, false, false, CRect(100, -50, 100, -50), 1, {1}},
        {"click inside a box, off its frame", {}, false, false, CRect(120, -120, 120, -120), 0, {}},
        {"click near an edge", {}, false, false, CRect(302, -50, 302, -50), 1, {3}},
        {"click on nothing", {0}, false, false, CRect(200, -50, 200, -50), 0, {}},
        {"click keeps the selection when additive",
         {3},
         true,
         false,
         CRect(0, -25, 0, -25),
         2,
         {0, 3}},
        {"click drops the selection otherwise", {3}, false, false, CRect(0, -25, 0, -25), 1, {0}},
        {"click on a selected element deselects it alone",
         {0, 1},
         false,
         false,
         CRect(150, -100, 150, -100),
         -1,
         {0}},
        {"another area is never selected", {}, false, false, CRect(0, -140, 0, -140), 0, {}},
        {"band touching", {}, false, false, CRect(90, -10, 310, -60), 3, {0, 1, 3}},
        {"band wholly inside", {}, false, true, CRect(-1, 1, 160, -160), 2, {0, 1}},
        {"band adds to a selection", {3}, true, true, CRect(-1, 1, 101, -101), 2, {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < paper.GetElements().size(); ++i) {
            paper.GetElements()[i]->SetSelected(
                std::find(c.before.begin(), c.before.end(), static_cast<int>(i)) != c.before.end());
        }
        view.additive = c.additive;
        view.insideFrame = c.insideFrame;
        // Cleared for each case so the check below sees only this call's redraws.
        owner.updated.clear();
        EXPECT_EQ(paper.Select(owner, view, c.rect), c.result);
        std::vector<int> after;
        for (std::size_t i = 0; i < paper.GetElements().size(); ++i) {
            if (paper.GetElements()[i]->IsSelected()) {
                after.push_back(static_cast<int>(i));
            }
        }
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(paper.CountSelected(), static_cast<int>(c.after.size()));
        // What changed or stays selected is redrawn.
        for (const int i : c.after) {
            EXPECT_NE(std::find(owner.updated.begin(), owner.updated.end(),
                                paper.GetElements()[static_cast<std::size_t>(i)].get()),
                      owner.updated.end());
        }
    }
    view.insideFrame = true;
    // CountInRect finds three wholly inside, the footer box among them, where the band selection
    // took two, so it does not filter by area.
    EXPECT_EQ(paper.CountInRect(view, CRect(-1, 1, 160, -160)), 3);
    paper.GetSize().SetCurrentArea(kAreaFooter);
    paper.DeselectAll(owner);
    // With the footer current, selecting the area takes only box 2.
    paper.SelectInArea(owner);
    EXPECT_EQ(paper.CountSelected(), 1);
    EXPECT_TRUE(paper.GetElements()[2]->IsSelected());
}

// ---- Editing and its undo -------------------------------------------------------------------

// What the history holds for one step: (old, new) of each record, null where there is none.
std::vector<std::pair<const CLayoutData*, const CLayoutData*>> Records(const FakeOwner& owner) {
    std::vector<std::pair<const CLayoutData*, const CLayoutData*>> out;
    for (const auto& record : owner.GetUndoList()) {
        out.emplace_back(record.GetOld(), record.GetNew());
    }
    return out;
}

TEST_F(PaperTest, EachOperationRecordsItsChangesAndUndoAndRedoPutThemBack) {
    auto text = std::make_unique<CPHeadMojiData>();
    LOGFONT font;
    font.lfHeight = -20;
    font.lfWidth = 10;
    text->SetFont(font);
    text->SetFrameRect(CRect(0, 0, 100, -50));
    CPHeadMojiData* textPtr = text.get();
    // Adding records one pair, no old state and the new text, and marks the owner modified once.
    paper.AddElement(owner, std::move(text));
    ASSERT_EQ(Records(owner).size(), 1u);
    EXPECT_EQ(Records(owner)[0].first, nullptr);
    EXPECT_EQ(Records(owner)[0].second, textPtr);
    EXPECT_EQ(owner.modified, 1);

    auto line = std::make_unique<CPHeadLineData>();
    line->SetFrameRect(CRect(0, -60, 100, -60));
    CPHeadLineData* linePtr = line.get();
    paper.AddElement(owner, std::move(line));
    // The second add opens its own step, so the list still holds one record.
    EXPECT_EQ(Records(owner).size(), 1u); // each operation starts a new step

    // Move: (old state, the element itself), the element moved in place.
    textPtr->SetSelected(true);
    linePtr->SetSelected(true);
    EXPECT_EQ(paper.FindSelectedText(), textPtr);
    EXPECT_EQ(paper.FindSelectedLine(), linePtr);
    // Both selected elements move by (10, -10) in place; each record holds a copy of the old state
    // and the moved element itself.
    paper.MoveSelectedBy(owner, CPoint(10, -10));
    auto records = Records(owner);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].second, textPtr);
    EXPECT_EQ(records[0].first->GetFrameRect(), CRect(0, 0, 100, -50));
    EXPECT_EQ(textPtr->GetFrameRect(), CRect(10, -10, 110, -60));
    EXPECT_EQ(records[1].second, linePtr);
    // Undo brings back the old frame and the selection; redo puts the very textPtr object back at
    // index 0.
    owner.Undo();
    const CLayoutData* restoredText = paper.GetElements()[0].get();
    EXPECT_EQ(restoredText->GetFrameRect(), CRect(0, 0, 100, -50));
    EXPECT_TRUE(restoredText->IsSelected());
    EXPECT_EQ(paper.GetElements()[1]->GetFrameRect(), CRect(0, -60, 100, -60));
    owner.Redo();
    EXPECT_EQ(paper.GetElements()[0].get(), textPtr);
    EXPECT_EQ(textPtr->GetFrameRect(), CRect(10, -10, 110, -60));

    // Font and width: the old state recorded, the element changed in place.
    LOGFONT face;
    face.SetFaceName("G");
    face.lfHeight = -99;
    // Only the face is taken from the new font, so the text keeps height -20; the line is not a
    // text, so there is one record.
    paper.SetFontOfSelected(owner, face);
    EXPECT_EQ(textPtr->GetFont().FaceName(), "G");
    EXPECT_EQ(textPtr->GetFont().lfHeight, -20); // the height stays
    EXPECT_EQ(Records(owner).size(), 1u);
    CEditorSettings settings;
    // Bold sets width 6 and the width class; the undo below brings back width 3.
    paper.SetLineWidthOfSelected(owner, settings, kWidthBold);
    EXPECT_EQ(linePtr->GetWidth(), 6);
    EXPECT_EQ(linePtr->GetWidthClass(), kWidthBold);
    ASSERT_EQ(Records(owner).size(), 1u);
    EXPECT_EQ(Records(owner)[0].second, linePtr);
    owner.Undo();
    EXPECT_EQ(dynamic_cast<const CPHeadLineData&>(*paper.GetElements()[1]).GetWidth(), 3);

    // Transform: the view's frame.
    paper.DeselectAll(owner);
    paper.GetElements()[0]->SetSelected(true);
    // Mark 4 with a frame widened from right 110 to 210: the selected text takes the view's target
    // frame.
    view.mark = 4;
    view.from = CRect(10, -10, 110, -60);
    view.to = CRect(10, -10, 210, -60);
    paper.TransformSelected(owner, view);
    EXPECT_EQ(paper.GetElements()[0]->GetFrameRect(), CRect(10, -10, 210, -60));
    ASSERT_EQ(Records(owner).size(), 1u);

    // Copy: the copies as new.
    paper.CopySelectedBy(owner, CPoint(0, -100));
    ASSERT_EQ(paper.GetElements().size(), 3u);
    ASSERT_EQ(Records(owner).size(), 1u);
    EXPECT_EQ(Records(owner)[0].first, nullptr);
    EXPECT_EQ(Records(owner)[0].second, paper.GetElements()[2].get());
    owner.Undo();
    EXPECT_EQ(paper.GetElements().size(), 2u);
    owner.Redo();
    EXPECT_EQ(paper.GetElements().size(), 3u);

    // Delete: each removed element held by its record; undo puts it back where it stood.
    const std::vector<const CLayoutData*> before = Elements();
    paper.DeselectAll(owner);
    paper.GetElements()[0]->SetSelected(true);
    paper.DeleteSelected(owner);
    ASSERT_EQ(Records(owner).size(), 1u);
    EXPECT_EQ(Records(owner)[0].first, before[0]);
    EXPECT_EQ(Records(owner)[0].second, nullptr);
    EXPECT_EQ(Elements(), (std::vector<const CLayoutData*>{before[1], before[2]}));
    owner.Undo();
    EXPECT_EQ(Elements(), before);
    owner.Redo();
    EXPECT_EQ(Elements(), (std::vector<const CLayoutData*>{before[1], before[2]}));

    // Deleting both remaining elements gives a step of two records, and one undo restores both.
    paper.DeleteAll(owner);
    EXPECT_TRUE(paper.GetElements().empty());
    EXPECT_EQ(Records(owner).size(), 2u);
    owner.Undo();
    EXPECT_EQ(paper.GetElements().size(), 2u);
    // What the history still holds goes with it.
}

TEST_F(PaperTest, RestoringAnElementThatIsNotThereIsRefused) {
    CPHeadLineData stranger;
    // An element the paper does not hold gives 0.
    EXPECT_EQ(paper.RestoreElement(&stranger, nullptr), 0);
}

// ---- Drawing --------------------------------------------------------------------------------

TEST_F(PaperTest, DrawsOnlyTheElementsThatMeetTheClipBox) {
    paper.GetSize().SetArea(tembra::kLayoutPaperArea, CRect(0, 0, 2970, -2100));
    auto line = [](int y) {
        auto l = std::make_unique<CPHeadLineData>();
        l->SetFrameRect(CRect(100, y, 200, y));
        l->SetColor(RGB(1, 1, 1));
        return l;
    };
    Add(line(-100), CRect(100, -100, 200, -100));
    Add(line(-1500), CRect(100, -1500, 200, -1500));
    // 254 dpi: device pixels are units, y downward. The window repaints its top 500 pixels.
    CRecordingDC dc(CRecordingDC::Device::Screen, 254);
    dc.SetMapMode(tembra::MM_LOMETRIC);
    dc.SetUpdateRect(CRect(0, 0, 1000, 500));
    paper.Draw(&dc, view, kDrawElement);
    std::vector<CPoint> drawn;
    for (const auto& r : dc.Find(DcOp::LineTo)) {
        if (r.pen.color == RGB(1, 1, 1)) {
            drawn.push_back(r.args.points[0]);
        }
    }
    // Only the line in the repainted rows is drawn; the lines are told apart by their RGB(1, 1, 1)
    // pen.
    EXPECT_EQ(drawn, (std::vector<CPoint>{{100, -100}}));
    // The paper first, white.
    const auto fills = dc.Find(DcOp::Rectangle);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].brush.color, RGB(255, 255, 255));
}

TEST_F(PaperTest, TheWholePaperClipsEachElementToItsArea) {
    paper.GetSize().SetArea(tembra::kLayoutFooterArea, CRect(100, -900, 2000, -1000));
    Add(std::make_unique<CPHeadBoxData>(), CRect(200, -950, 300, -990), kAreaFooter);
    // With the whole paper shown, each element is clipped to the rect of its area.
    view.wholePaper = true;
    CRecordingDC dc(CRecordingDC::Device::Screen, 254);
    dc.SetMapMode(tembra::MM_LOMETRIC);
    paper.Draw(&dc, view, kDrawElement);
    const auto clips = dc.Find(DcOp::IntersectClipRect);
    ASSERT_EQ(clips.size(), 1u);
    CRect device = clips[0].args.rect;
    dc.LPtoDP(&device);
    device.NormalizeRect();
    // In device pixels the clip is the footer area, x 100 to 2000 and y 900 to 1000, widened by 2
    // to the left, right and bottom.
    EXPECT_EQ(device, CRect(98, 900, 2002, 1002));
    // The clip goes with the element.
    CRect box;
    dc.GetClipBox(&box);
    // Right is 1920, not 2002: once the element is drawn, its area clip is gone from the DC.
    EXPECT_EQ(box.right, 1920);
}

} // namespace
} // namespace marquell
