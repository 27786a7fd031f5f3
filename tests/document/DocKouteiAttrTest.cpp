// The process-line and node attributes of the menus: what changes on the selected processes and
// what stays selected, the defaults of new processes, and the menu's check marks.
#include "KouteiChainFixture.h"
#include "document/KouteiAttrChange.h"
#include "document/KouteiBarObserver.h"
#include "document/menus/KouteiAttrCommands.h"
#include "model/OperationState.h"
#include "platform/CmdUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::ChartDay;
using test::KouteiPlan;

// COLORREF keeps red in its low byte, so kRed is pure red; kOther is a colour the tests expect to
// end up in the application's custom-colour slot, unlike kRed.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kOther = 0x123456;

// Records every colour the document pushes to the process bar, in order, so tests can check how
// many pushes came and with what colour. GetKouteiColor gives the last one, or 0 before any push.
class KouteiBarRecorder : public IKouteiBarObserver {
public:
    void SetKouteiColor(COLORREF color) override { colors.push_back(color); }
    COLORREF GetKouteiColor() const override { return colors.empty() ? 0 : colors.back(); }
    int GetKouteiColorIndex() const override { return 0; }
    std::vector<COLORREF> colors;
};

class KouteiAttrTest : public test::KouteiChainFixture {
protected:
    // The application gets a pointer to this fixture's member, so the destructor takes it back
    // before the member dies.
    KouteiAttrTest() { app->SetKouteiBar(&bar); }
    ~KouteiAttrTest() override { app->SetKouteiBar(nullptr); }

    // These attributes live in the state's initial settings. The attribute commands change them
    // only when nothing fitting is selected, and new processes take them.
    CKouteiAttr& Defaults() { return doc.GetState().GetSyokiSet().GetChart().GetKouteiAttr(); }
    CLandAttr& LandDefaults() { return doc.GetState().GetSyokiSet().GetChart().GetLandAttr(); }
    // The check the command's update handler gives.
    int Check(UINT id) {
        // A fresh CCmdUI per call, so the check read is only what UpdateKouteiAttrUI set for this
        // id.
        CCmdUI ui(id);
        doc.UpdateKouteiAttrUI(&ui);
        return ui.GetCheck();
    }
    // Same as Check, but through the node-attribute update handler.
    int LandCheck(UINT id) {
        CCmdUI ui(id);
        doc.UpdateLandAttrUI(&ui);
        return ui.GetCheck();
    }

    KouteiBarRecorder bar;
};

// ---- Line attributes ----------------------------------------------------------------------------

struct LineCase {
    // Label used for the test name and printing.
    const char* name;
    // Runs one SetKouteiAttr with a single field given.
    std::function<void(CTembraDoc&)> command;
    // Tells whether that field took effect on an attribute set, used on A's line and on the
    // defaults alike.
    std::function<bool(const CKouteiAttr&)> applied;
    // Whether A is still selected after the change; only the colour case expects it not to be.
    bool staysSelected;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class LineAttrTest : public KouteiAttrTest, public testing::WithParamInterface<LineCase> {};

// A is selected whole, and B only by its start node. The change should replace A with a new object
// of the same sequence number, leave B's pointer and the defaults untouched, and take one undo
// step back to the original A.
TEST_P(LineAttrTest, ChangesTheSelectedLinesOrElseTheDefaults) {
    const LineCase& c = GetParam();
    Add({"A", 0, 5, 1, 1});
    Add({"B", 0, 5, 2, 2}); // selected without its line: left as it is
    SelectWhole("A");
    Get("B")->SelectStartLand();
    // SelectAt puts B in the selection although none of its line is chosen.
    doc.GetState().SelectAt(doc.GetState().FindObj(Get("B")));
    const CKoutei* const a = Get("A");
    const CKoutei* const b = Get("B");
    const CKouteiAttr defaults = Defaults();

    c.command(doc);
    // A different pointer shows the change builds a replacement rather than editing in place. The
    // kept sequence number keeps links by number pointing at it.
    EXPECT_NE(Get("A"), a);
    EXPECT_EQ(Get("A")->GetSeqNumber(), a->GetSeqNumber());
    EXPECT_TRUE(c.applied(Get("A")->GetLines()->GetAttr()));
    EXPECT_EQ(Get("A")->IsSelected() != 0, c.staysSelected);
    EXPECT_EQ(Get("B"), b);
    EXPECT_EQ(Defaults(), defaults);
    // The whole change is a single undo step, and undoing restores the very object A was before.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Get("A"), a);

    // Nothing with a selected line: the defaults of new processes change.
    doc.GetState().UnselectAll();
    // Same command with an empty selection: A must stay the same object, and only the defaults
    // change.
    c.command(doc);
    EXPECT_TRUE(c.applied(Defaults()));
    EXPECT_EQ(Get("A"), a);
}

// The last argument names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineAttrTest,
    testing::Values(LineCase{"style", [](CTembraDoc& d) { d.SetKouteiAttr({.style = 0x280}); },
                             [](const CKouteiAttr& a) { return a.m_style == 0x280; }, true},
                    LineCase{"sub_style", [](CTembraDoc& d) { d.SetKouteiAttr({.subStyle = 2}); },
                             [](const CKouteiAttr& a) { return (a.m_subStyle & 2) != 0; }, true},
                    LineCase{"type", [](CTembraDoc& d) { d.SetKouteiAttr({.type = 5}); },
                             [](const CKouteiAttr& a) { return a.m_type == 5; }, true},
                    LineCase{"width", [](CTembraDoc& d) { d.SetKouteiAttr({.width = 2}); },
                             [](const CKouteiAttr& a) { return a.m_width == 2; }, true},
                    LineCase{"holiday", [](CTembraDoc& d) { d.SetKouteiAttr({.holiday = 1}); },
                             [](const CKouteiAttr& a) { return a.m_holiday == 1; }, true},
                    LineCase{"hatch", [](CTembraDoc& d) { d.SetKouteiAttr({.hatch = 99}); },
                             [](const CKouteiAttr& a) { return a.m_hatch == 99; }, true},
                    // A new colour shows only on a process that is not drawn selected.
                    LineCase{"color", [](CTembraDoc& d) { d.SetKouteiAttr({.color = kRed}); },
                             [](const CKouteiAttr& a) { return a.m_color == kRed; }, false}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST_F(KouteiAttrTest, SubStyleClearsReplacesOrToggles) {
    // Sub-style codes, traced on the defaults. Code 0 clears everything (3 → 0). Code 0x8002 has
    // bit 15 set, so the word becomes its low bits (1 → 2). Other codes toggle: 0 with 1 gives 1,
    // and 1 with 1 gives 0. With 2 and code 3, one of the bits is already set, so both end up
    // cleared.
    const struct {
        WORD before;
        WORD code;
        WORD after;
    } cases[] = {
        {3, 0, 0},      // 全解除
        {1, 0x8002, 2}, // bit 15: the whole word
        {0, 1, 1},      // set
        {1, 1, 0},      // cleared again
        {2, 3, 0},      // one of them set: cleared together
    };
    for (const auto& c : cases) {
        // Nothing is selected, so each SetKouteiAttr works on the defaults set just before.
        Defaults().m_subStyle = c.before;
        doc.SetKouteiAttr({.subStyle = c.code});
        EXPECT_EQ(Defaults().m_subStyle, c.after) << c.before << " " << c.code;
    }
}

TEST_F(KouteiAttrTest, AStyleOtherThanDiagonalMakesARelationLineAPlainProcess) {
    for (const int style : {5, 4}) {
        // Only the newly added line may be selected on each round.
        doc.GetState().UnselectAll();
        CKoutei* line = Add({"R" + std::to_string(style), 0, 5, 1, 3, 0, kLineShapeRelation});
        line->SetRelationLine(1);
        // A non-null start node number makes its clearing observable.
        line->SetStartLandNo(0, 77);
        SelectWhole("R" + std::to_string(style));
        // Style 5 keeps R a relation line with its node number. Style 4 makes it a plain process
        // and nulls that number.
        doc.SetKouteiAttr({.style = style});
        const CKoutei* changed = Get("R" + std::to_string(style));
        EXPECT_EQ(changed->IsRelationLine() != 0, style == 5) << style;
        EXPECT_EQ(changed->GetStartLandNo().IsNull(), style != 5) << style;
    }
    // The defaults: the relation flag of new processes goes with any other style.
    CConfigChart& chart = doc.GetState().GetSyokiSet().GetChart();
    doc.GetState().UnselectAll();
    // The spare value is the defaults' relation flag. Style 5 leaves it at 1; style 3 resets it to
    // 0.
    chart.SetKouteiSpare(1);
    doc.SetKouteiAttr({.style = 5});
    EXPECT_EQ(chart.GetKouteiSpare(), 1);
    doc.SetKouteiAttr({.style = 3});
    EXPECT_EQ(chart.GetKouteiSpare(), 0);
}

TEST_F(KouteiAttrTest, UpsideDownTurnsOnlyVerticalProcesses) {
    Add({"V", 4, 4, 2, 6});
    Add({"H", 0, 5, 1, 3});
    SelectWhole("V");
    SelectWhole("H");
    CKoutei* const h = Get("H");
    // V runs down from row 2 to row 6. The turn swaps its rows to 6 → 2, nodes included. H is
    // horizontal and must stay the very same object, with rows unchanged.
    doc.SetKouteiAttr({.reverse = true});

    const CKoutei* v = Get("V");
    EXPECT_EQ(v->GetStartRow(), 6);
    EXPECT_EQ(v->GetEndRow(), 2);
    EXPECT_EQ(v->GetStartLand()->GetPos().GetStartRow(), 6);
    EXPECT_EQ(v->GetEndLand()->GetPos().GetStartRow(), 2);
    EXPECT_EQ(Get("H"), h);
    EXPECT_EQ(h->GetStartRow(), 1);
    // Only V was changed, and that change is one undo entry.
    EXPECT_EQ(doc.GetState().GetUndoHistory().GetUndoList().size(), 1u);
    EXPECT_NE(Get("V")->IsSelected(), 0);
}

TEST_F(KouteiAttrTest, OtherColorOfTheDefaultsIsRemembered) {
    // With nothing selected, a colour goes to the defaults. A colour like kOther is also stored as
    // the application's custom colour.
    doc.SetKouteiAttr({.color = kOther});
    EXPECT_EQ(Defaults().m_color, kOther);
    EXPECT_EQ(app->GetKouteiCustomColor(), kOther);
    // A later red does not overwrite the remembered custom colour.
    doc.SetKouteiAttr({.color = kRed});
    EXPECT_EQ(app->GetKouteiCustomColor(), kOther);
}

// ---- Node attributes ----------------------------------------------------------------------------

TEST_F(KouteiAttrTest, NodeShapesSizesAndTheConnectionMark) {
    // A shape of -1 leaves the shape, and a sizeGiven of -1 leaves the size. Turning a shape into
    // a milestone moves size 100 to 300, and turning it back moves 300 to 100. A given size
    // overrides that. Mark 0x80 toggles, and when set it drops the other sub-style bits (0x41 →
    // 0x80).
    const struct {
        const char* name;
        WORD style;
        WORD subStyle;
        WORD size;
        int shape;
        int sizeGiven;
        WORD styleAfter;
        WORD subStyleAfter;
        WORD sizeAfter;
    } cases[] = {
        {"to_a_milestone", 2, 0, 100, 0x109, -1, 0x109, 0, 300},
        {"back_to_a_diamond", 0x209, 0, 300, 9, -1, 9, 0, 100},
        {"milestone_to_milestone", 0x109, 0, 250, 0x209, -1, 0x209, 0, 250},
        {"a_given_size_wins", 2, 0, 100, 0x109, 180, 0x109, 0, 180},
        {"size_only", 2, 0, 100, -1, 150, 2, 0, 150},
        {"connection_mark_clears_other_flags", 2, 0x41, 100, 0x80, -1, 2, 0x80, 100},
        {"connection_mark_off", 2, 0x80, 100, 0x80, -1, 2, 0, 100},
    };
    for (const auto& c : cases) {
        doc.GetState().UnselectAll();
        CKoutei* process = Add({c.name, 0, 5, 1, 1});
        // Both nodes start alike, so an unchanged end node shows that only the selected start node
        // was edited.
        for (CLand* land : {process->GetStartLand(), process->GetEndLand()}) {
            land->SetShape(c.style);
            land->SetSubStyle(c.subStyle);
            land->SetSize(c.size);
        }
        process->SelectStartLand(); // only the start node is chosen
        // The line is selected too, yet the node attributes still go only to the chosen node.
        process->SelectLines();
        doc.GetState().SelectAt(doc.GetState().FindObj(process));
        doc.SetLandAttr(c.shape, c.sizeGiven);

        const CKoutei* changed = Get(c.name);
        EXPECT_NE(changed, process) << c.name;
        EXPECT_NE(changed->IsSelected(), 0) << c.name;
        EXPECT_EQ(changed->GetStartLand()->GetShape(), c.styleAfter) << c.name;
        EXPECT_EQ(changed->GetStartLand()->GetSubStyle(), c.subStyleAfter) << c.name;
        EXPECT_EQ(changed->GetStartLand()->GetSize(), c.sizeAfter) << c.name;
        EXPECT_EQ(changed->GetEndLand()->GetShape(), c.style) << c.name;

        // The same on the defaults when no node is selected.
        doc.GetState().UnselectAll();
        // On the defaults, the node's sub-style is held in m_type.
        LandDefaults().m_style = c.style;
        LandDefaults().m_type = c.subStyle;
        LandDefaults().m_size = c.size;
        doc.SetLandAttr(c.shape, c.sizeGiven);
        EXPECT_EQ(LandDefaults().m_style, c.styleAfter) << c.name;
        EXPECT_EQ(LandDefaults().m_type, c.subStyleAfter) << c.name;
        EXPECT_EQ(LandDefaults().m_size, c.sizeAfter) << c.name;
    }
}

TEST_F(KouteiAttrTest, NoSelectedNodeChangesOnlyTheDefaults) {
    CKoutei* const process = Add({"A", 0, 5, 1, 1});
    // The line alone is selected, so no node is selected. The command replaces nothing, records no
    // undo, and sets only the default shape.
    process->SelectLines();
    doc.GetState().SelectAt(doc.GetState().FindObj(process));
    doc.SetLandAttr(4, -1);
    EXPECT_EQ(Get("A"), process);
    EXPECT_TRUE(doc.GetState().GetUndoHistory().GetUndoList().empty());
    EXPECT_EQ(LandDefaults().m_style, 4);
}

// ---- Check marks --------------------------------------------------------------------------------

TEST_F(KouteiAttrTest, ChecksFollowTheFirstSelectedLineOrTheDefaults) {
    // Shape commands are checked against the low byte of the style (0x202 checks shape 2). Outline
    // commands compare the whole word. A bar style (0x140) checks only the bar command, not an
    // outline.
    const struct {
        const char* name;
        WORD style;
        UINT id;
        int check;
    } styles[] = {
        {"shape_by_its_low_byte", 0x202, 32877, 1},     // Ｙ先行エルボ (2)
        {"other_shape", 0x202, 32876, 0},               // Ｘ先行エルボ (3)
        {"outline_by_the_whole_word", 0x280, 32863, 1}, // 囲み２
        {"other_outline", 0x280, 32862, 0},             // 囲み１ (0x180)
        {"bar_is_no_outline", 0x140, 32862, 0},
        {"bar", 0x140, 32838, 1},
    };
    CKoutei* reference = Add({"A", 0, 5, 1, 1});
    SelectWhole("A");
    for (const auto& c : styles) {
        // The line's attribute is edited directly, with no command, so Check reads the first
        // selected line live.
        reference->GetLines()->GetAttr().m_style = c.style;
        EXPECT_EQ(Check(c.id), c.check) << c.name;
    }
    CKouteiAttr& attr = reference->GetLines()->GetAttr();
    attr.m_subStyle = 2;
    attr.m_hatch = 3;
    attr.m_color = kOther;
    EXPECT_EQ(Check(32875), 1); // 矢印無
    EXPECT_EQ(Check(32861), 0); // 斜　行
    EXPECT_EQ(Check(32852), 1); // 右上り斜線
    // kOther matches no fixed menu colour, so the other-colour item is checked and the colour is
    // remembered as the custom one.
    EXPECT_EQ(Check(33069), 1); // その他, remembered
    EXPECT_EQ(app->GetKouteiCustomColor(), kOther);
    EXPECT_EQ(Check(32868), 0); // 赤
    // The colour updates so far pushed the selected line's colour to the bar twice, and nothing
    // else.
    EXPECT_EQ(bar.colors, (std::vector<COLORREF>{kOther, kOther}));

    // Without a selected line the defaults answer.
    doc.GetState().UnselectAll();
    Defaults().m_color = kRed;
    Defaults().m_width = 1;
    EXPECT_EQ(Check(32868), 1);
    EXPECT_EQ(Check(32872), 1); // 細い
    // The bar's own update id pushes the defaults' colour once nothing is selected.
    CCmdUI barColor(kKouteiBarColorId);
    doc.UpdateKouteiAttrUI(&barColor);
    EXPECT_EQ(bar.colors.back(), kRed);
}

TEST_F(KouteiAttrTest, UpsideDownIsEnabledOnlyForAVerticalProcess) {
    // Each call also asserts that the handler set an enabled state at all, then returns it.
    const auto enabled = [this]() {
        CCmdUI ui(32874);
        doc.UpdateKouteiAttrUI(&ui);
        EXPECT_TRUE(ui.IsEnableSet());
        return ui.IsEnabled();
    };
    EXPECT_FALSE(enabled()); // the defaults
    Add({"H", 0, 5, 1, 3});
    SelectWhole("H");
    EXPECT_FALSE(enabled());
    doc.GetState().UnselectAll();
    Add({"V", 4, 4, 2, 6});
    SelectWhole("V");
    EXPECT_TRUE(enabled());
    // A vertical process that is a relation line can no longer be turned.
    Get("V")->SetRelationLine(1);
    EXPECT_FALSE(enabled());
}

TEST_F(KouteiAttrTest, NodeChecksFollowTheFirstSelectedNode) {
    LandDefaults().m_style = 7;
    LandDefaults().m_type = 0x80;
    EXPECT_EQ(LandCheck(32896), 1); // □ of the defaults
    EXPECT_EQ(LandCheck(32890), 0); // 接　続 is unchecked without a selection

    CKoutei* process = Add({"A", 0, 5, 1, 1});
    process->GetStartLand()->SetShape(3);
    process->GetEndLand()->SetShape(10);
    process->GetEndLand()->SetSubStyle(0x80);
    // Only the end node is chosen, so the end node's shape and connection mark answer.
    process->SelectEndLand();
    doc.GetState().SelectAt(doc.GetState().FindObj(process));
    EXPECT_EQ(LandCheck(32885), 1); // ◆ of the end node
    EXPECT_EQ(LandCheck(32897), 0); // △ of the unselected start node
    EXPECT_EQ(LandCheck(32890), 1);
    // Now both nodes are selected, and the start node answers first: its shape is checked and its
    // missing mark is unchecked.
    process->SelectStartLand();
    EXPECT_EQ(LandCheck(32897), 1);
    EXPECT_EQ(LandCheck(32890), 0);
}

} // namespace
} // namespace tembra
