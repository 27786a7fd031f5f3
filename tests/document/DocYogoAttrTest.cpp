// The terms of the selected processes: their attributes from the term menu, their removal and the
// find and replace of their texts, with the menu's check marks.
#include "KouteiChainFixture.h"
#include "YogoBarRecorder.h"
#include "document/ChartTerms.h"
#include "model/OperationState.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tembra {
namespace {

using test::J;

// COLORREF keeps red in its low byte, so 0x0000FF is pure red. kYogoOther is the colour the tests
// below use where no named colour applies.
constexpr COLORREF kYogoRed = 0x0000FF;
constexpr COLORREF kYogoOther = 0x123456;

// Every test runs in term mode with the edit operation. The term bar is replaced by a recorder of
// the text history and the colours it is given.
class YogoAttrTest : public test::KouteiChainFixture {
protected:
    YogoAttrTest() {
        doc.GetState().GetOperation().SetMode(COperationState::kModeYogo);
        doc.GetState().GetOperation().SetOperation(COperationState::kOpEdit);
        app->SetYogoBar(&bar);
    }
    // The recorder is a member destroyed with the fixture, so it is removed from the application
    // state first.
    ~YogoAttrTest() override { app->SetYogoBar(nullptr); }

    // A process on its own row with the terms.
    CKoutei* AddWithTerms(const std::string& name, const std::vector<std::string>& texts) {
        // The row is taken from the count in names, giving each call its own row.
        CKoutei* process = Add(
            {name, 0, 5, static_cast<int>(names.size()) + 1, static_cast<int>(names.size()) + 1});
        for (const std::string& text : texts) {
            // Each term comes from CreateYogo, so it carries the term defaults at that moment.
            std::unique_ptr<CYogo> term = doc.GetTerms().CreateYogo();
            term->SetText(text);
            process->AddYogo(term, TRUE);
        }
        return process;
    }
    // Selects the process with the terms at the indexes (as a click on them does).
    void SelectTerms(const std::string& name, const std::vector<int>& indexes) {
        CKoutei* process = Get(name);
        for (const int i : indexes) {
            process->SelectYogo(i);
        }
        // The process is added to the selection only if it is not there yet, so selecting more
        // terms of a selected process adds no duplicate.
        if (doc.GetState().FindSel(process) == nullptr) {
            doc.GetState().SelectAt(doc.GetState().FindObj(process));
        }
    }
    std::string Text(const std::string& name, int index) const {
        return Get(name)->GetYogo(index)->GetText();
    }
    CElemAttr& Defaults() { return doc.GetState().GetSyokiSet().GetChart().GetYogoAttr(); }
    // Lets UpdateYogoAttrUI set a command UI for the id and returns the check it was given.
    int Check(UINT id) {
        CCmdUI ui(id);
        doc.GetTerms().UpdateYogoAttrUI(&ui);
        return ui.GetCheck();
    }

    test::YogoBarRecorder bar;
};

// ---- Attributes ---------------------------------------------------------------------------------

struct TermCase {
    // name labels the case, command runs the change, applied tells whether an attribute shows it,
    // and staysSelected says whether the changed process and its term stay selected.
    const char* name;
    std::function<void(CTembraDoc&)> command;
    std::function<bool(const CElemAttr&)> applied;
    bool staysSelected;
};

// Google Test calls this to print a case by its name.
void PrintTo(const TermCase& c, std::ostream* os) {
    *os << c.name;
}

class TermAttrTest : public YogoAttrTest, public testing::WithParamInterface<TermCase> {};

TEST_P(TermAttrTest, ChangesTheSelectedTermsOrElseTheDefaults) {
    const TermCase& c = GetParam();
    AddWithTerms("A", {"a0", "a1"});
    SelectTerms("A", {1});
    const CKoutei* const a = Get("A");

    // The command replaces A by a copy; term 1, the selected one, shows the change and term 0 does
    // not.
    c.command(doc);
    const CKoutei* changed = Get("A");
    EXPECT_NE(changed, a);
    EXPECT_TRUE(c.applied(changed->GetYogo(1)->GetAttr()));
    EXPECT_FALSE(c.applied(changed->GetYogo(0)->GetAttr())); // not selected
    // Every case but colour keeps the copy and its term selected.
    EXPECT_EQ(changed->IsSelected() != 0, c.staysSelected);
    EXPECT_EQ(changed->IsYogoSelected(1) != 0, c.staysSelected);
    // One Undo brings back the original process.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Get("A"), a);

    // No selected term: the defaults of new terms.
    doc.GetState().UnselectAll();
    // With nothing selected, the same command changes the defaults for new terms instead.
    c.command(doc);
    EXPECT_TRUE(c.applied(Defaults()));
}

// Each case's name also names its test. Size 0x202 gives height 2 and width 2, as its check reads
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TermAttrTest,
    testing::Values(
        TermCase{"form", [](CTembraDoc& d) { d.GetTerms().SetYogoAttr({.form = 4}); },
                 [](const CElemAttr& a) { return a.m_form == 4; }, true},
        TermCase{"decoration",
                 [](CTembraDoc& d) { d.GetTerms().SetYogoAttr({.decoration = 0x1000}); },
                 [](const CElemAttr& a) { return (a.m_attrb & 0x1000) != 0; }, true},
        TermCase{"size", [](CTembraDoc& d) { d.GetTerms().SetYogoAttr({.size = 0x202}); },
                 [](const CElemAttr& a) { return a.m_fontHeigh == 2 && a.m_fontWidth == 2; }, true},
        TermCase{"link_position",
                 [](CTembraDoc& d) { d.GetTerms().SetYogoAttr({.linkPosition = 1}); },
                 [](const CElemAttr& a) { return a.m_linkPosition == 1; }, true},
        TermCase{
            "own_font",
            [](CTembraDoc& d) {
                LOGFONT font;
                font.lfHeight = 77;
                d.GetTerms().SetYogoAttr({.ownFont = 1, .font = font});
            },
            [](const CElemAttr& a) { return a.m_ownFont == 1 && a.GetLogFont().lfHeight == 77; },
            true},
        TermCase{"color", [](CTembraDoc& d) { d.GetTerms().SetYogoAttr({.color = kYogoRed}); },
                 [](const CElemAttr& a) { return a.m_color == kYogoRed; }, false}),
    [](const testing::TestParamInfo<TermCase>& info) { return info.param.name; });

TEST_F(YogoAttrTest, OnlyTheTermModeWhileEditingChangesTerms) {
    AddWithTerms("A", {"a0"});
    SelectTerms("A", {0});
    CKoutei* const a = Get("A");
    // In the draw operation the selected term is left alone and the defaults change. In the
    // move-pick operation the selected term changes and the defaults keep 2.
    doc.GetState().GetOperation().SetOperation(COperationState::kOpDraw);
    doc.GetTerms().SetYogoAttr({.form = 2});
    EXPECT_EQ(Get("A"), a);
    EXPECT_EQ(Defaults().m_form, 2);

    doc.GetState().GetOperation().SetOperation(COperationState::kOpMovePick);
    doc.GetTerms().SetYogoAttr({.form = 5});
    EXPECT_EQ(Get("A")->GetYogo(0)->GetAttr().m_form, 5);
    EXPECT_EQ(Defaults().m_form, 2);
}

// A new term stands above or below its line as the defaults draw it: defaults of another value
// (a settings record or profile holding one) give the term "below", which a file holds and
// reads back as it was.
TEST_F(YogoAttrTest, ANewTermTakesTheLinkPositionItsDefaultsAreDrawnAt) {
    // Worked case: defaults of 0 give 0, while 1, 2 and -1 all give 1.
    const std::pair<short, short> cases[] = {{0, 0}, {1, 1}, {2, 1}, {-1, 1}};
    for (const auto& [defaults, taken] : cases) {
        Defaults().m_linkPosition = defaults;
        EXPECT_EQ(doc.GetTerms().CreateYogo()->GetAttr().GetLinkPosition(), taken) << defaults;
    }
}

TEST_F(YogoAttrTest, TextIsCutToItsFieldAndJoinsTheHistoryOnce) {
    AddWithTerms("A", {"a0", "a1"});
    SelectTerms("A", {0, 1});
    // One single-byte character and a hundred double-byte ones: 201 bytes.
    std::string text = "x";
    for (int i = 0; i < 100; ++i) {
        text += J("あ");
    }
    // The field holds at most 128 bytes and is never cut inside a character. "x" plus 63
    // double-byte characters makes 127 bytes, and a 64th would make 129.
    doc.GetTerms().SetYogoAttr({.text = text});
    EXPECT_EQ(Text("A", 0), text.substr(0, 127)); // the 64th character does not fit
    EXPECT_EQ(Text("A", 1), text.substr(0, 127));
    // The history gets the full uncut text once, although two terms changed.
    EXPECT_EQ(bar.history, (std::vector<std::string>{text}));
}

TEST_F(YogoAttrTest, OtherColorOfTheDefaultsIsRemembered) {
    // With nothing selected, the other colour goes to the defaults and is kept as the
    // application's custom colour.
    doc.GetTerms().SetYogoAttr({.color = kYogoOther});
    EXPECT_EQ(Defaults().m_color, kYogoOther);
    EXPECT_EQ(app->GetYogoCustomColor(), kYogoOther);
}

TEST_F(YogoAttrTest, RemovesTheSelectedTermsOnly) {
    AddWithTerms("A", {"a0", "a1", "a2"});
    AddWithTerms("B", {"b0"});
    SelectTerms("A", {0, 2});
    SelectTerms("B", {});
    CKoutei* const b = Get("B");
    // Terms 0 and 2 of A are removed, leaving a1, and A leaves the selection. B, selected but with
    // no selected term, is not replaced.
    doc.GetTerms().RemoveSelYogo();
    ASSERT_EQ(Get("A")->GetYogoCount(), 1);
    EXPECT_EQ(Text("A", 0), "a1");
    EXPECT_EQ(Get("A")->IsSelected(), 0);
    EXPECT_EQ(Get("B"), b);
    // One Undo restores all three terms.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Get("A")->GetYogoCount(), 3);
}

// ---- Find and replace ---------------------------------------------------------------------------

TEST_F(YogoAttrTest, FindSelectsExactlyTheProcessesWithAMatch) {
    AddWithTerms("A", {"walls", "floor"});
    AddWithTerms("B", {"roof"});
    AddWithTerms("C", {"wall"});
    AddWithTerms("D", {J("表示")}); // its second byte is a backslash
    SelectTerms("B", {0});          // selected, no match: leaves the selection
    // The return counts processes with a match, here A and C. B, selected without a match, is
    // unselected, and in A only the matching term is selected.
    EXPECT_EQ(doc.GetTerms().FindReplaceYogo(1, "wall", "", TextMatch::Part, FindScope::All), 2);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"A", "C"}));
    EXPECT_NE(Get("A")->IsYogoSelected(0), 0);
    EXPECT_EQ(Get("A")->IsYogoSelected(1), 0);
    EXPECT_EQ(Get("A")->GetYogo(0)->GetText(), "walls"); // finding changes no text
    // Finding records no undo step.
    EXPECT_TRUE(doc.GetState().GetUndoHistory().GetUndoList().empty());

    doc.GetState().UnselectAll();
    // A whole match needs the entire text, so "walls" no longer counts.
    EXPECT_EQ(doc.GetTerms().FindReplaceYogo(1, "wall", "", TextMatch::Whole, FindScope::All),
              1); // the whole text
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"C"}));

    doc.GetState().UnselectAll();
    // D's second byte is a backslash but belongs to a double-byte character, so nothing matches
    // and the selection stays empty.
    EXPECT_EQ(doc.GetTerms().FindReplaceYogo(1, "\\", "", TextMatch::Part, FindScope::All),
              0); // never inside a character
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);

    // Only the selected terms of the selected processes.
    SelectTerms("A", {1});
    // With SelectedOnly, only A's selected term "floor" is searched, so nothing matches and the
    // selection is emptied.
    EXPECT_EQ(
        doc.GetTerms().FindReplaceYogo(1, "wall", "", TextMatch::Part, FindScope::SelectedOnly), 0);
    EXPECT_EQ(doc.GetState().GetSelCount(), 0);
}

TEST_F(YogoAttrTest, ReplaceChangesEveryOccurrenceAndCutsTheText) {
    AddWithTerms("A", {"ab-ab", "cd"});
    AddWithTerms("B", {"xab"});
    AddWithTerms("C", {"none"});
    CKoutei* const a = Get("A");
    CKoutei* const c = Get("C");
    SelectTerms("A", {1});
    std::string longText;
    for (int i = 0; i < 100; ++i) {
        longText += J("あ");
    }
    // Every occurrence is replaced: "ab-ab" becomes "Z-Z" and "xab" becomes "xZ". The return
    // counts the two processes, which end selected with only their replaced terms, while C stays
    // the same object.
    EXPECT_EQ(doc.GetTerms().FindReplaceYogo(2, "ab", "Z", TextMatch::Part, FindScope::All), 2);
    EXPECT_EQ(Text("A", 0), "Z-Z");
    EXPECT_EQ(Text("A", 1), "cd");
    EXPECT_EQ(Text("B", 0), "xZ");
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_NE(Get("A")->IsYogoSelected(0), 0);
    EXPECT_EQ(Get("A")->IsYogoSelected(1), 0);
    EXPECT_EQ(Get("C"), c);
    // One step takes every replacement back.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Get("A"), a);
    EXPECT_EQ(Text("A", 0), "ab-ab");
    EXPECT_EQ(Text("B", 0), "xab");

    doc.GetState().UnselectAll();
    // Replacing "cd" with 100 double-byte characters (200 bytes) keeps 64 of them, 128 bytes, the
    // same cap that applies to typed text.
    EXPECT_EQ(doc.GetTerms().FindReplaceYogo(2, "cd", longText, TextMatch::Whole, FindScope::All),
              1);
    EXPECT_EQ(Text("A", 1), longText.substr(0, 128));
}

// ---- Check marks --------------------------------------------------------------------------------

TEST_F(YogoAttrTest, ChecksFollowTheFirstSelectedTermOrTheDefaults) {
    CKoutei* process = AddWithTerms("A", {"a0", "a1"});
    // Term 1's attributes are set directly, so the checks below can only come from it, not from
    // the defaults.
    CElemAttr& attr = process->GetYogo(1)->GetAttr();
    attr.m_form = 5;
    attr.m_linkPosition = 1;
    attr.m_attrb = 0x1000 | 2;
    attr.m_fontHeigh = 2;
    attr.m_fontWidth = 1;
    attr.m_color = kYogoOther;
    SelectTerms("A", {1});
    // Each id is paired with the check expected from term 1's attributes.
    const std::pair<UINT, int> checks[] = {
        {32968, 1}, // 右引出
        {32976, 0}, // 左寄せ
        {32970, 1}, // 下　部
        {32988, 0}, // 上　部
        {32986, 1}, // 縦書き
        {32972, 1}, // 囲　み
        {32982, 0}, // 白　抜
        {32987, 1}, // 縦倍角
        {32991, 0}, // 標　準
        {32978, 0}, // 赤
        {33070, 1}, // その他
    };
    for (const auto& [id, check] : checks) {
        EXPECT_EQ(Check(id), check) << id;
    }
    // Updating the checks also keeps the term's colour as the custom colour, and the bar recorder
    // holds it twice after these updates.
    EXPECT_EQ(app->GetYogoCustomColor(), kYogoOther);
    EXPECT_EQ(bar.colors, (std::vector<COLORREF>{kYogoOther, kYogoOther}));
    CCmdUI text(32985);
    doc.GetTerms().UpdateYogoAttrUI(&text);
    // The text command is enabled while a term is selected and disabled once none is.
    EXPECT_TRUE(text.IsEnabled());

    doc.GetState().UnselectAll();
    Defaults().m_form = 0;
    // With nothing selected the checks follow the defaults: form 0 checks 32976.
    EXPECT_EQ(Check(32976), 1);
    doc.GetTerms().UpdateYogoAttrUI(&text);
    EXPECT_FALSE(text.IsEnabled());
}

} // namespace
} // namespace tembra
