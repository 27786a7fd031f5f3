// A safety plan saved by the previous release, opened where the program was never asked for the
// plan's layout yet (a new user, another computer): it keeps its layout file, its title block and
// its layout's kind through the open, a plain save and a paper the block has a page for; a paper
// it has none for asks before the standard block replaces it.
#include "SyokiSetFixture.h"

#include "model/ConfigBase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;
using test::U8;

constexpr int kA4 = 0;
constexpr int kA3 = 2;
constexpr int kA2 = 4;
constexpr const char* kPlanFile = "MASTER-A01.LYT";
constexpr const char* kPlanName = "安全衛生管理計画表";

class SafetyPlanFileTest : public test::SyokiSetFixture {
protected:
    // The charts opened here take the application's folders: this test's.
    void SetUp() override {
        test::SyokiSetFixture::SetUp();
        fs::copy_file(fs::path(tembra::test::SourceDir()) / "data" / kPlanFile,
                      paths.Shipped() / kPlanFile);
        m_appPath = GetAppConfig()->GetPath();
        GetAppConfig()->GetPath().Read(FALSE);
    }
    void TearDown() override { GetAppConfig()->GetPath() = m_appPath; }

    // The plan as the previous release wrote it: an A2 chart opened with the conversion to the
    // safety plan's layout and saved. That release's converting open and its writer of the
    // settings record and the print header are the ones this program has, so its bytes are made
    // here by them; then its layout copy goes from the folder, as on a system where the plan's
    // layout was never asked for.
    fs::path WriteOldPlan() {
        SetPaper(kA2);
        doc.GetState().GetPrHeader().SetTitleText(Sjis::FromUtf8("道路改良工事"));
        const fs::path chart = files.File("road.tbr");
        EXPECT_TRUE(doc.OnSaveDocument(chart.string()));
        app->SetPlanConversion(1);
        CTembraDoc converting;
        EXPECT_TRUE(converting.OnOpenDocument(chart.string()));
        converting.SetPathName(chart.string());
        app->SetPlanConversion(0);
        EXPECT_EQ(converting.GetState().GetPrHeader().GetLayoutKind(), 1);
        const fs::path plan = files.File("road-A.tbr");
        EXPECT_EQ(converting.GetPathName(), plan.string());
        EXPECT_TRUE(converting.OnSaveDocument(plan.string()));
        converting.OnCloseDocument();
        fs::remove(paths.Writable() / kPlanFile);
        return plan;
    }

    // What the chart holds of its layout.
    struct Held {
        std::string file;
        std::string name; // UTF-8
        short kind = 0;
        std::size_t elements = 0;
        int paper = -1;
    };
    static Held Of(const CTembraDoc& chart) {
        return {chart.GetState().GetSyokiSet().GetPath().GetLayoutFileName(),
                U8(chart.GetState().GetPrHeader().GetLayoutName()),
                chart.GetState().GetPrHeader().GetLayoutKind(),
                chart.GetState().GetPrHeader().GetElementList().size(),
                chart.GetState().GetSyokiSet().GetPageSetting().GetPaper()};
    }

    test::TempDir files;
    CConfigPath m_appPath;
};

TEST_F(SafetyPlanFileTest, TheOldPlanKeepsItsBlockThroughOpenSaveAndPaperChanges) {
    const fs::path plan = WriteOldPlan();
    const std::string written = test::TempDir::Read(plan);

    // Opened, and saved again with no change: the same bytes.
    CTembraDoc chart;
    ASSERT_TRUE(chart.OnOpenDocument(plan.string()));
    chart.SetPathName(plan.string());
    const Held opened = Of(chart);
    EXPECT_EQ(opened.file, kPlanFile);
    EXPECT_EQ(opened.name, kPlanName);
    EXPECT_EQ(opened.kind, 1);
    EXPECT_EQ(opened.paper, kA2);
    EXPECT_GT(opened.elements, 500u) << "the plan's whole A2 block";
    ASSERT_TRUE(chart.OnSaveDocument(plan.string()));
    EXPECT_TRUE(test::TempDir::Read(plan) == written) << "a plain save changed the file";

    // The initial settings over it, one paper change after another.
    struct Step {
        const char* what;
        int paper;
        std::vector<int> answers;
        // Expected:
        std::vector<UINT> questions;
        int wantPaper;
        const char* wantFile;
        const char* wantName; // the layout the settings show and the block is of
        short wantKind;
    };
    const Step steps[] = {
        {"A2 to A3: the block has a page for it", kA3, {}, {}, kA3, kPlanFile, kPlanName, 1},
        {"A3 to A4, No: nothing changes", kA4, {IDNO}, {5136}, kA3, kPlanFile, kPlanName, 1},
        {"A3 to A4, Yes: the standard block",
         kA4,
         {IDYES},
         {5136},
         kA4,
         "MASTER01.LYT",
         "標準書式",
         0},
    };
    CSyokiSetRekiModel settings(&chart.GetState(), &chart.GetDayCounting());
    test::FakeLayoutDialogs dialogs;
    settings.SetLayoutDialogs(&dialogs);
    settings.LoadPeriod(&chart.GetState().GetSyokiSet(), nullptr);
    settings.InitControls();
    EXPECT_EQ(U8(settings.GetLayoutName()), kPlanName);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        ui->ClearRecords();
        for (int answer : s.answers) {
            ui->QueueAnswer(answer);
        }
        settings.Values().paper = s.paper;
        settings.OnSelchangePaper();
        EXPECT_EQ(ui->MessageIds(), s.questions);
        EXPECT_EQ(settings.Values().paper, s.wantPaper);
        EXPECT_EQ(settings.GetLayoutFileName(), s.wantFile);
        EXPECT_EQ(U8(settings.GetLayoutName()), s.wantName);
        EXPECT_EQ(U8(settings.GetHeader().GetLayoutName()), s.wantName);
        EXPECT_EQ(settings.GetHeader().GetLayoutKind(), s.wantKind);
        if (s.wantKind == 1) {
            EXPECT_GT(settings.GetHeader().GetElementList().size(), 500u);
        }
    }
    chart.OnCloseDocument();
}

} // namespace
} // namespace tembra
