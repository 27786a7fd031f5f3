// A safety plan made with 既存ファイルの書式を安全衛生管理書式に変更して読込み and saved, opened at
// a later start on a system where the plan's layout had never been asked for (as for a plan saved
// by the previous release): through 設定 > 初期設定 the settings show its own layout, a paper its
// block has a page for keeps the block, and a paper it has none for asks first; No keeps it.
#include "ShellFixture.h"

#include "dialogs/settings/SyokiSetRekiDlg.h"
#include "document/menus/CommandIds.h"
#include "exchange/ui/FileOpenDlg.h"
#include "platform/Sjis.h"
#include "print/PrHeader.h"
#include "support/qt/DialogControls.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;
using test::Control;
using test::WhenShown;

constexpr int kA4 = 0;
constexpr int kA2 = 4;
constexpr const char* kPlanFile = "MASTER-A01.LYT";
constexpr const char* kPlanName = "安全衛生管理計画表";

class SafetyPlanPaperTest : public test::ShellFixture {
protected:
    SafetyPlanPaperTest() {
        fs::copy_file(fs::path(tembra::test::DataDir()) / kPlanFile, paths.Shipped() / kPlanFile);
    }

    // The paper picked from the list as a click on it picks it.
    static void PickPaper(CSyokiSetRekiDlg& d, int paper) {
        QComboBox* list = Control<QComboBox>(d, CSyokiSetRekiDlg::IDC_PAPER);
        list->setCurrentIndex(paper);
        emit list->activated(paper);
    }

    test::TempDir files;
};

TEST_F(SafetyPlanPaperTest, AnOldPlansBlockStaysThroughThePaperChangesOfTheInitialSettings) {
    clock.Set(CTime(2027, 4, 1, 9, 0, 0));
    ASSERT_FALSE(Start());
    const fs::path sample = test::CopyOfSample(files, "road.tbr");
    const fs::path plan = files.File("road-A.tbr");
    WhenShown<CFileOpenDlg>([sample](CFileOpenDlg& dialog) {
        dialog.selectFile(QString::fromStdString(sample.string()));
        dialog.accept();
    });
    ASSERT_NE(app->NewDocument(), nullptr); // the command is there while a chart is
    Choose(ID_FILE_OPEN_AS_SAFETY);
    CTembraDoc* converted = app->ActiveDocument();
    ASSERT_NE(converted, nullptr);
    ASSERT_EQ(converted->GetState().GetPrHeader().GetLayoutKind(), 1);
    ASSERT_TRUE(converted->OnSaveDocument(plan.string()));
    // The next start, where the plan's layout was never copied for the user.
    EndApp();
    fs::remove(paths.Writable() / kPlanFile);
    ASSERT_FALSE(Start());
    CTembraDoc* doc = app->OpenDocumentFile(plan.string());
    ASSERT_NE(doc, nullptr);
    const std::size_t elements = doc->GetState().GetPrHeader().GetElementList().size();
    EXPECT_GT(elements, 500u);

    RealDialog("SyokiSetRekiDlg");
    QString shown;
    QString afterA2;
    int paperAfterNo = -1;
    WhenShown<CSyokiSetRekiDlg>([&](CSyokiSetRekiDlg& d) {
        QLabel* name = Control<QLabel>(d, CSyokiSetRekiDlg::IDC_LAYOUT_NAME);
        shown = name->text();
        PickPaper(d, kA2);
        afterA2 = name->text();
        ui.QueueAnswer(IDNO);
        PickPaper(d, kA4);
        paperAfterNo = Control<QComboBox>(d, CSyokiSetRekiDlg::IDC_PAPER)->currentIndex();
        Control<QPushButton>(d, IDOK)->click();
    });
    ui.ClearRecords();
    Choose(ID_SET_INITIAL);
    EXPECT_EQ(shown, QString::fromUtf8(kPlanName));
    EXPECT_EQ(afterA2, QString::fromUtf8(kPlanName));
    EXPECT_EQ(ui.MessageIds(), std::vector<UINT>{5136});
    EXPECT_EQ(paperAfterNo, kA2);
    EXPECT_EQ(doc->GetState().GetSyokiSet().GetPageSetting().GetPaper(), kA2);
    EXPECT_EQ(doc->GetState().GetSyokiSet().GetPath().GetLayoutFileName(), kPlanFile);
    EXPECT_EQ(Sjis::ToUtf8(doc->GetState().GetPrHeader().GetLayoutName()), kPlanName);
    EXPECT_EQ(doc->GetState().GetPrHeader().GetLayoutKind(), 1);
    EXPECT_GT(doc->GetState().GetPrHeader().GetElementList().size(), 500u);
    doc->SetModifiedFlag(FALSE);
}

} // namespace
} // namespace tembra
