/*
 * These tests drive CSyokiSetRekiModel, the model behind the initial-settings dialog, through
 * paper changes, layout choice, temporary layout edits, storing and reset. FakeLayoutDialogs
 * stands in for the layout dialogs: it returns what each test sets and counts its calls. Questions
 * to the user are answered through answers queued on the scripted UI. Message ids are filtered or
 * read back to check which questions were asked. Each case reloads the model through Load, so no
 * state carries over between cases except the files in the layout folder and the fake's fields.
 */
#include "dialogs/settings/core/SyokiSetRekiModel.h"

#include "SyokiSetFixture.h"
#include "print/PrNewText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::FakeLayoutDialogs;
using test::U8;

class SyokiSetLayoutTest : public test::SyokiSetFixture {
protected:
    // The paper and period are written into the document before the model is built, because
    // LoadPeriod reads them. SetLocalLayout(1) marks the header as a temporary layout of the
    // chart's own. InitControls runs before the UI records are cleared, so only messages from the
    // action under test remain.
    void Load(int paper, const std::string& layout, bool temporaryHeader = false) {
        SetPaper(paper, layout);
        SetPeriod(CTime(2010, 4, 1), CTime(2010, 6, 30));
        if (temporaryHeader) {
            doc.GetState().GetPrHeader().SetLocalLayout(1);
        }
        model = std::make_unique<CSyokiSetRekiModel>(&doc.GetState(), &doc.GetDayCounting());
        model->SetLayoutDialogs(&dialogs);
        model->LoadPeriod(&doc.GetState().GetSyokiSet(), nullptr);
        model->InitControls();
        ui->ClearRecords();
    }
    // Mirrors a selection in the paper box: the value is written first, then the change handler
    // reads it.
    void ChoosePaper(int paper) {
        model->Values().paper = paper;
        model->OnSelchangePaper();
    }

    FakeLayoutDialogs dialogs;
    std::unique_ptr<CSyokiSetRekiModel> model;
};

// A plan layout leaving plan paper 2 for paper 0 asks message 5136. No keeps both paper and
// layout, Yes falls back to MASTER01.LYT, and automation falls back without asking. A temporary
// layout asks 5092 on any new paper.
TEST_F(SyokiSetLayoutTest, PaperChanges) {
    struct Case {
        const char* what;
        int paper;
        std::string layout;
        bool temporary;
        bool automation;
        std::vector<int> answers;
        int newPaper;
        // Expected:
        int wantPaper;
        std::string wantLayout;
        std::vector<UINT> wantQuestions;
        bool wantChanged;
    };
    const Case cases[] = {
        {"plan layout A3 to A4, No",
         2,
         "PLAN.LYT",
         false,
         false,
         {IDNO},
         0,
         2,
         "PLAN.LYT",
         {5136},
         false},
        {"plan layout A3 to A4, Yes",
         2,
         "PLAN.LYT",
         false,
         false,
         {IDYES},
         0,
         0,
         "MASTER01.LYT",
         {5136},
         true},
        {"plan layout A3 to A4, automation",
         2,
         "PLAN.LYT",
         false,
         true,
         {},
         0,
         0,
         "MASTER01.LYT",
         {},
         true},
        {"plan layout A3 to A1", 2, "PLAN.LYT", false, false, {}, 5, 5, "PLAN.LYT", {}, true},
        {"temporary layout, No",
         0,
         "MASTER01.LYT",
         true,
         false,
         {IDNO},
         1,
         0,
         "MASTER01.LYT",
         {5092},
         false},
        {"temporary layout, Yes",
         0,
         "MASTER01.LYT",
         true,
         false,
         {IDYES},
         1,
         1,
         "MASTER01.LYT",
         {5092},
         true},
        {"temporary layout, automation",
         0,
         "MASTER01.LYT",
         true,
         true,
         {},
         1,
         1,
         "MASTER01.LYT",
         {},
         true},
        {"the same paper", 0, "MASTER01.LYT", false, false, {}, 0, 0, "MASTER01.LYT", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before Load so the model sees the automated state from the start.
        doc.GetState().SetAutomated(c.automation ? TRUE : FALSE);
        Load(c.paper, c.layout, c.temporary);
        for (int answer : c.answers) {
            ui->QueueAnswer(answer);
        }
        ChoosePaper(c.newPaper);
        // Only the two questions are compared; other messages the change may raise are ignored.
        std::vector<UINT> questions;
        for (UINT id : ui->MessageIds()) {
            if (id == 5136 || id == 5092) {
                questions.push_back(id);
            }
        }
        EXPECT_EQ(questions, c.wantQuestions);
        EXPECT_EQ(model->Values().paper, c.wantPaper);
        EXPECT_EQ(model->GetArea().GetPaper(), c.wantPaper);
        EXPECT_EQ(model->GetLayoutFileName(), c.wantLayout);
        EXPECT_EQ(model->IsLayoutChanged(), c.wantChanged);
        // A change that was taken drops the temporary state, so neither the open-time flag nor the
        // header's local layout flag may remain.
        if (c.wantChanged) {
            EXPECT_FALSE(model->IsTemporaryAtOpen());
            EXPECT_EQ(model->GetHeader().GetLocalLayout(), 0);
        }
    }
}

TEST_F(SyokiSetLayoutTest, TheNewPaperSetsOrientationFontsAndPlanWidths) {
    Load(0, "MASTER01.LYT");
    // Paper 3 is the one paper given orientation 1, as in the fixture's SetPaper, and its date
    // font comes from the application config for paper 3.
    ChoosePaper(3);
    EXPECT_EQ(model->GetArea().GetMuki(), 1);
    EXPECT_EQ(model->GetFonts()[kFontDate].lfHeight,
              GetAppConfig()->GetFont(kFontDate, 3).lfHeight);
    ChoosePaper(4);
    EXPECT_EQ(model->GetArea().GetMuki(), 0);

    // On the plan layout, the left item width follows the paper: 210 for paper 2, 296 for paper 4
    // and 420 for paper 5. The layout name 安全書式 stays each time.
    const int widths[][2] = {{2, 210}, {4, 296}, {5, 420}};
    Load(5, "PLAN.LYT");
    for (const auto& [paper, width] : widths) {
        SCOPED_TRACE(paper);
        ChoosePaper(paper);
        EXPECT_EQ(model->Values().itemWidth, width);
        EXPECT_EQ(model->GetArea().GetLeftWidth(), width);
        EXPECT_EQ(U8(model->GetLayoutName()), "安全書式");
    }
}

TEST_F(SyokiSetLayoutTest, ANewPaperKeepsTheHeadersInputs) {
    Load(2, "MASTER01.LYT");
    doc.GetState().GetPrHeader().SetTitleText(Sjis::FromUtf8("見本工事"));
    // Reloaded after the title is set, so the model's own header copy holds the title before the
    // paper change.
    model->LoadPeriod(&doc.GetState().GetSyokiSet(), nullptr);
    ASSERT_EQ(U8(model->GetHeader().GetTitleText()), "見本工事");
    ChoosePaper(0);
    EXPECT_EQ(U8(model->GetHeader().GetTitleText()), "見本工事");
    model->OnLayoutEdit();
    EXPECT_EQ(U8(model->GetHeader().GetTitleText()), "見本工事");
}

// Choosing PLAN.LYT while on paper 0 asks for a plan paper. OK takes the returned code as the
// paper and its width: code 5 gives 420. Cancel keeps paper 0, MASTER01.LYT and the page area's
// width.
TEST_F(SyokiSetLayoutTest, ChoosingAPlanLayoutOnAnotherPaperAsksForThePaper) {
    struct Case {
        const char* what;
        int paperResult;
        int paperCode;
        int wantPaper;
        std::string wantLayout;
        int wantWidth; // 0: the page area's own
    };
    const Case cases[] = {
        {"A1 chosen", IDOK, 5, 5, "PLAN.LYT", 420},
        {"decided at once", IDOK, 2, 2, "PLAN.LYT", 210},
        {"cancelled", IDCANCEL, 2, 0, "MASTER01.LYT", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(0, "MASTER01.LYT");
        const int width = model->GetArea().GetLeftWidth();
        dialogs.chosenFile = "PLAN.LYT";
        dialogs.chosenName = Sjis::FromUtf8("安全書式");
        dialogs.paperResult = c.paperResult;
        dialogs.paperCode = c.paperCode;
        dialogs.paperCalls = 0;
        model->OnLayoutChange();
        EXPECT_EQ(dialogs.paperCalls, 1);
        EXPECT_EQ(model->Values().paper, c.wantPaper);
        EXPECT_EQ(model->GetArea().GetPaper(), c.wantPaper);
        EXPECT_EQ(model->GetLayoutFileName(), c.wantLayout);
        EXPECT_EQ(model->Values().itemWidth, c.wantWidth != 0 ? c.wantWidth : width);
        EXPECT_EQ(model->IsLayoutChanged(), c.paperResult == IDOK);
    }

    // A plan layout on a plan paper is taken at once.
    Load(4, "MASTER01.LYT");
    // The fake still returns PLAN.LYT from the last case. On paper 4, a plan paper, it is taken
    // without the paper question and gets width 296.
    dialogs.paperCalls = 0;
    model->OnLayoutChange();
    EXPECT_EQ(dialogs.paperCalls, 0);
    EXPECT_EQ(model->GetLayoutFileName(), "PLAN.LYT");
    EXPECT_EQ(model->Values().itemWidth, 296);
}

// A layout whose values the reader cannot take exactly is refused when it is chosen, with the
// file and the entry named; the chart keeps its layout, paper and widths.
TEST_F(SyokiSetLayoutTest, ADamagedLayoutIsRefusedWithItsReason) {
    std::string sound;
    {
        std::ifstream in(InFolder(CConfigPath::kMasterLayout), std::ios::binary);
        sound.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The offset plus 11, the length of MojiData1=", is where the search for the text's closing
    // quote starts, so erasing that quote leaves the text open.
    const std::size_t text = sound.find("MojiData1=\"");
    ASSERT_NE(text, std::string::npos);
    struct Case {
        const char* what;
        std::string bytes;
        const char* said; // nothing: taken
    };
    std::string foreignByte = sound;
    // Puts a non-digit byte inside the first 2970 in the file, so that number can no longer be
    // read exactly.
    foreignByte.replace(foreignByte.find("2970"), 4,
                        "2\x9f"
                        "70");
    std::string openQuote = sound;
    openQuote.erase(openQuote.find('"', text + 11), 1);
    std::string nulBytes = sound;
    // Inserts 100 NUL bytes before a line break found from the middle of the file onward.
    nulBytes.insert(nulBytes.find("\r\n", nulBytes.size() / 2), std::string(100, '\0'));
    const Case cases[] = {
        {"a foreign byte within a number", foreignByte, "数値として読めない値があります"},
        {"a text without its closing quote", openQuote, "終わりの引用符が欠けた"},
        {"100 NUL bytes", nulBytes, "NUL などの制御文字を含む行があります"},
        {"sound", sound, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rewrites OTHER.LYT and reloads from MASTER01.LYT, so a refusal is judged
        // against a fresh model.
        std::ofstream(InFolder("OTHER.LYT"), std::ios::binary) << c.bytes;
        Load(0, "MASTER01.LYT");
        const int width = model->Values().itemWidth;
        dialogs.chosenFile = "OTHER.LYT";
        dialogs.chosenName = Sjis::FromUtf8("別書式");
        model->OnLayoutChange();
        if (c.said == nullptr) {
            EXPECT_TRUE(ui->MessageBoxes().empty());
            EXPECT_EQ(model->GetLayoutFileName(), "OTHER.LYT");
            EXPECT_TRUE(model->IsLayoutChanged());
            continue;
        }
        // A refusal shows exactly one message box, naming the file and the entry it could not
        // read.
        ASSERT_EQ(ui->MessageBoxes().size(), 1u);
        const std::string message = ui->MessageBoxes()[0].text;
        EXPECT_NE(message.find("OTHER.LYT は壊れているため、この書式は使えません。"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find(c.said), std::string::npos) << message;
        EXPECT_EQ(model->GetLayoutFileName(), "MASTER01.LYT");
        EXPECT_FALSE(model->IsLayoutChanged());
        EXPECT_EQ(model->Values().itemWidth, width);
    }
}

TEST_F(SyokiSetLayoutTest, ATemporaryEditMakesTheLocalLayoutTheChartsOwn) {
    Load(0, "MASTER01.LYT");
    SyokiSetValues& v = model->Values();
    // A width set through the left-width handler before editing must still be 700 afterwards, so
    // the edit does not reset the widths.
    v.itemWidth = 700;
    model->OnItemWidthLeft();
    model->OnLayoutEdit();
    // The editor-running flag is on only while EditLayout runs and is off again once it returns.
    EXPECT_TRUE(dialogs.editorFlagWhileEditing);
    EXPECT_FALSE(app->IsLayoutEditorRunning());
    EXPECT_EQ(U8(model->GetLayoutName()), "ローカル書式");
    EXPECT_EQ(model->GetHeader().GetLocalLayout(), 1);
    // The edit becomes the chart's own temporary layout without counting as a layout change.
    EXPECT_TRUE(model->IsTemporaryAtOpen());
    EXPECT_TRUE(model->IsEditedHere());
    EXPECT_FALSE(model->IsLayoutChanged());
    EXPECT_EQ(v.itemWidth, 700);

    // A cancelled edit changes nothing; a later paper change asks before dropping the edit.
    dialogs.editResult = IDCANCEL;
    model->OnLayoutEdit();
    EXPECT_TRUE(model->IsEditedHere());
    // Yes to 5092 lets paper 1 discard the edit, returning to the file's 標準書式.
    ui->QueueAnswer(IDYES);
    ChoosePaper(1);
    EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{5092});
    EXPECT_FALSE(model->IsEditedHere());
    EXPECT_EQ(U8(model->GetLayoutName()), "標準書式");
}

// 一時編集 starts from the layout file's title block. Where the chart's own copy differs from its
// file (the file saved again since the chart took it: 承認 became 承認印), the user is asked
// before the copy goes: いいえ keeps the copy and starts no editor, はい edits the file's block.
// Where copy and file agree, where the copy is a temporary layout of the chart's own, and where
// the layout was chosen in this dialog, nothing is asked.
TEST_F(SyokiSetLayoutTest, ATemporaryEditAsksBeforeTheFilesBlockReplacesTheChartsCopy) {
    // The untouched master layout, used as the base for each version of MY.LYT.
    const std::string master = [this] {
        std::ifstream in(InFolder(CConfigPath::kMasterLayout), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // Writes MY.LYT as the master with MasterFlag=0 (the 12 characters replaced) and the given
    // approval text in MojiData4.
    const auto writeMine = [&](const char* approval) {
        std::string text = master;
        text.replace(text.find("MasterFlag=1"), 12, "MasterFlag=0");
        const std::string from = Sjis::FromUtf8("MojiData4=\"承認\"");
        text.replace(text.find(from), from.size(),
                     Sjis::FromUtf8(std::string("MojiData4=\"") + approval + "\""));
        std::ofstream(InFolder("MY.LYT"), std::ios::binary) << text;
    };
    // Reports the first text element in the model's header whose contents start with 承認, or (none)
    // if there is none.
    const auto approval = [this] {
        for (const auto& element : model->GetHeader().GetElementList()) {
            const auto* text = dynamic_cast<const CPrNewText*>(element.get());
            if (text != nullptr && U8(text->GetContents()).starts_with("承認")) {
                return U8(text->GetContents());
            }
        }
        return std::string("(none)");
    };
    struct Case {
        const char* what;
        const char* taken;    // the layout the chart took its copy from
        bool savedAgain;      // MY.LYT saved with 承認印 since
        bool temporaryHeader; // the copy is a temporary layout of the chart's own
        bool chosenHere;      // MY.LYT chosen with 変更 before 一時編集
        int answer;           // to the question, when asked
        bool asked;
        bool edited;            // the editor started
        const char* handedOver; // the approval text the editor got (or kept on いいえ)
    };
    const Case cases[] = {
        {"saved again, いいえ", "MY.LYT", true, false, false, IDNO, true, false, "承認"},
        {"saved again, はい", "MY.LYT", true, false, false, IDYES, true, true, "承認印"},
        {"copy and file agree", "MY.LYT", false, false, false, 0, false, true, "承認"},
        {"a temporary layout of its own", "MY.LYT", true, true, false, 0, false, true, "承認"},
        {"MY.LYT chosen with 変更", "MASTER01.LYT", true, false, true, 0, false, true, "承認印"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The chart takes its copy while MY.LYT holds 承認; saving 承認印 after Load makes the file
        // differ from that copy.
        writeMine("承認");
        Load(0, c.taken, c.temporaryHeader);
        if (c.savedAgain) {
            writeMine("承認印");
        }
        if (c.chosenHere) {
            dialogs.chosenFile = "MY.LYT";
            dialogs.chosenName = Sjis::FromUtf8("標準書式");
            model->OnLayoutChange();
            ASSERT_EQ(model->GetLayoutFileName(), "MY.LYT");
        }
        dialogs.editCalls = 0;
        if (c.asked) {
            ui->QueueAnswer(c.answer);
        }
        model->OnLayoutEdit();
        const std::vector<std::string> told = ui->MessageTexts();
        // At most one message may appear, and only in the cases that ask.
        ASSERT_EQ(told.size(), c.asked ? 1u : 0u) << ::testing::PrintToString(told);
        if (c.asked) {
            EXPECT_NE(told[0].find("書式ファイルのこの用紙の書式と異なります"), std::string::npos)
                << told[0];
            EXPECT_NE(told[0].find("続行しますか？"), std::string::npos) << told[0];
        }
        EXPECT_EQ(dialogs.editCalls, c.edited ? 1 : 0);
        EXPECT_EQ(model->IsEditedHere(), c.edited);
        // When nothing was asked and the editor ran, the header shows which block it was handed;
        // on いいえ it shows the copy that was kept.
        EXPECT_EQ(approval(), c.handedOver);
    }
}

TEST_F(SyokiSetLayoutTest, StoreTakesThePageAreaOnlyWhenThePaperOrLayoutChanged) {
    Load(0, "MASTER01.LYT");
    CSyokiSet unchanged = doc.GetState().GetSyokiSet();
    // StorePeriod writes into a copy of the document's record, so each check sees only what the
    // model stored. Without a paper or layout change, the page area is left alone.
    model->StorePeriod(&unchanged);
    EXPECT_EQ(unchanged.GetPageSetting().GetPaper(), 0);

    ChoosePaper(2);
    CSyokiSet changed = doc.GetState().GetSyokiSet();
    model->StorePeriod(&changed);
    EXPECT_EQ(changed.GetPageSetting().GetPaper(), 2);
    // After a paper change, the chart size is taken from the model's page area as well as the
    // paper.
    EXPECT_EQ(changed.GetPageSetting().GetChartSize().cx, model->GetArea().GetChartSize().cx);
}

TEST_F(SyokiSetLayoutTest, ResetKeepsThePaperShown) {
    Load(0, "MASTER01.LYT");
    ChoosePaper(4);
    model->Values().rows = 3;
    // Reset sets rows back to the configured line count but keeps paper 4 and the changed flag.
    model->Reset();
    EXPECT_EQ(model->Values().paper, 4);
    EXPECT_EQ(model->GetArea().GetPaper(), 4);
    EXPECT_EQ(model->Values().rows, GetAppConfig()->GetLines());
    EXPECT_TRUE(model->IsLayoutChanged());
    // The document's record stays the one stored into.
    EXPECT_EQ(model->GetLoaded(), &doc.GetState().GetSyokiSet());
}

} // namespace
} // namespace tembra
