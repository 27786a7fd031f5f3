// The initial state dialog offscreen over a layout folder with a standard and a safety-plan
// layout: the reset, the paper and layout questions, the ranges, a paper the list lacks, the
// area names edited on the copy, the data folder chooser, and what reaches the profile.
#include "dialogs/attributes/InitStateDlg.h"
#include "dialogs/attributes/RegisterAttributeDialogs.h"
#include "support/SourceTree.h"

#include "dialogs_attributes/DialogTestSupport.h"
#include "model/ConfigBase.h"
#include "model/OptionDialogRequest.h"
#include "model/PrintArea.h"
#include "platform/RangeMessage.h"
#include "platform/qt/FolderSelect.h"
#include "print/ui/LayoutSelDlg.h"
#include "render/AreaNameSheetRequest.h"
#include "support/Cp932Text.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace tembra {
namespace {

using test::Control;
using test::J;
using test::Ok;
using test::Pick;

// Each test runs against a scoped path tree holding the standard layout in both the shipped and
// the writable folder plus the SAFE.LYT variant. The fixture's settings are installed as the
// application's configuration, and the scripted UI's records are emptied before the test body
// starts.
class InitStateDlgTest : public ::testing::Test {
protected:
    // The shipped standard layout, and a copy of it marked as the safety-plan form.
    InitStateDlgTest() {
        // The layout is handled as raw text so the two rewrites below can work by plain search and
        // replace. The bytes read here go unchanged into both MASTER01.LYT copies.
        const std::string standard =
            test::TempDir::Read(std::filesystem::path(tembra::test::DataDir()) / "MASTER01.LYT");
        paths.Dir().Write("shipped/MASTER01.LYT", standard);
        paths.Dir().Write("writable/MASTER01.LYT", standard);
        std::string safe = standard;
        // Only the first occurrence of each searched text is replaced, so the copy differs from
        // the standard layout in just its name line and its discernment flag line.
        Replace(safe, "LayoutName=" + J("標準書式"), "LayoutName=" + J("安全衛生"));
        Replace(safe, "LayoutDiscernmentFlag=0", "LayoutDiscernmentFlag=1");
        paths.Dir().Write("writable/SAFE.LYT", safe);
        // The page areas come from the application's layout: these settings are the
        // application's while the test runs.
        m_previous = SetAppConfig(&settings);
        // Read(FALSE) gives the values the reset tests treat as built-in defaults, while the
        // profile test further down uses Read(TRUE) to get back what Write stored.
        settings.Read(FALSE);
        // Clearing here keeps anything recorded while the fixture was built out of the message ids
        // the tests compare.
        ui->ClearRecords();
    }
    ~InitStateDlgTest() override { SetAppConfig(m_previous); }
    // Replace fails the test through ASSERT_NE when the searched text is absent. A fatal assertion
    // returns only from this helper, so the constructor still goes on to write the file,
    // unchanged.
    static void Replace(std::string& text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    QString Text(const QDialog& d, int id) { return Control<QLineEdit>(d, id)->text(); }
    // The current text, not the index, is compared, since the paper tests name the paper they
    // expect to see and one test uses papers the list has no entry for.
    QString Paper(const QDialog& d) {
        return Control<QComboBox>(d, CInitStateDlg::IDC_PAPER)->currentText();
    }
    // Chooses the layout whose list text starts with the file name in the selection dialog.
    static void ChooseLayout(const char* file) {
        test::WhenShown<CLayoutSelDlg>([file](CLayoutSelDlg& select) {
            // The loop does not stop at a match, so when several rows start with the name the last
            // of them is selected. With no match the row already current is kept and OK is still
            // clicked.
            for (int i = 0; i < select.List()->count(); ++i) {
                if (select.List()->item(i)->text().startsWith(QString::fromUtf8(file))) {
                    select.List()->setCurrentRow(i);
                }
            }
            select.OkButton()->click();
        });
    }

    // Scoped path tree that receives the layout copies written by the constructor.
    test::ScopedPaths paths;
    // Scripted UI that answers message boxes from a queue, records their ids and serves the dialog
    // handlers registered with OnDialog.
    test::ScopedUi ui;
    // The configuration every dialog in these tests edits, installed as the application's by the
    // constructor.
    CConfigBase settings;

private:
    // The configuration that was the application's before the constructor ran, restored by the
    // destructor.
    CConfigBase* m_previous = nullptr;
};

TEST_F(InitStateDlgTest, ResetShowsTheBuiltInDefaults) {
    // The four setters give values unlike the reset's, and field 1361 is first checked to show the
    // SetKikan value, so the later 40 can only come from the reset.
    settings.SetKikan(120);
    settings.SetLines(12);
    settings.SetMaeYohaku(5);
    settings.SetMonthDays(20);
    CInitStateDlg dialog(&settings);
    EXPECT_EQ(Text(dialog, 1361), "120");
    Control<QPushButton>(dialog, CInitStateDlg::IDC_RESET)->click();
    QStringList shown;
    // The ids are read in this order and compared against the expected list in the same order.
    for (int id : {1361, 1615, 1670, 1671, 1680, 1008}) {
        shown << Text(dialog, id);
    }
    // After the reset the six fields hold fixed values whatever the settings held; for example,
    // field 1361 goes from 120 to 40, and the layout name returns to the standard form as well.
    EXPECT_EQ(shown, QStringList({"40", "40", "0", "0", "0", "30"}));
    EXPECT_EQ(Text(dialog, CInitStateDlg::IDC_LAYOUT_NAME), QString::fromUtf8("標準書式"));
    dialog.reject();
    // The reset touches only the widgets: after cancel the settings still hold 120.
    EXPECT_EQ(settings.GetKikan(), 120);
}

// The safety-plan form on Ａ４ asks to switch to Ａ３ (Yes); picking Ａ４ under it asks to go
// back to the standard form (No keeps Ａ３, Yes takes the standard form on Ａ４).
TEST_F(InitStateDlgTest, TheSafetyPlanFormAndThePaper) {
    CInitStateDlg dialog(&settings);
    dialog.show();
    EXPECT_EQ(Paper(dialog), QString::fromUtf8("Ａ４"));
    // The answer has to be queued before the click, because the question is asked while the click
    // is handled. Here Yes accepts the switch to Ａ３.
    ui->QueueAnswer(IDYES);
    ChooseLayout("SAFE.LYT");
    Control<QPushButton>(dialog, CInitStateDlg::IDC_LAYOUT_CHANGE)->click();
    // Exactly one message is asked for the layout change, the Ａ３ question.
    EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{IDS_LAYOUT_NEEDS_A3});
    EXPECT_EQ(Paper(dialog), QString::fromUtf8("Ａ３"));
    EXPECT_EQ(Text(dialog, CInitStateDlg::IDC_LAYOUT_NAME), QString::fromUtf8("安全衛生"));

    ui->ClearRecords();
    ui->QueueAnswer(IDNO);
    // Index 0 is Ａ４. The queued No leaves the paper at Ａ３ and the safety-plan layout in place.
    Pick(dialog, CInitStateDlg::IDC_PAPER, 0);
    EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{IDS_PAPER_NEEDS_STANDARD});
    EXPECT_EQ(Paper(dialog), QString::fromUtf8("Ａ３"));

    ui->ClearRecords();
    ui->QueueAnswer(IDYES);
    // Index 1 is Ｂ４. The queued Yes lets the pick through and swaps the layout back to the
    // standard form in the same step.
    Pick(dialog, CInitStateDlg::IDC_PAPER, 1);
    EXPECT_EQ(Paper(dialog), QString::fromUtf8("Ｂ４"));
    EXPECT_EQ(Text(dialog, CInitStateDlg::IDC_LAYOUT_NAME), QString::fromUtf8("標準書式"));
    // 決定 then stores the standard layout's file name and the Ｂ４ paper code in the settings.
    Ok(dialog);
    EXPECT_EQ(settings.GetPath().GetLayoutFileName(), "MASTER01.LYT");
    EXPECT_EQ(settings.GetChart().GetPageSetting().GetPaper(), kPaperB4);
}

TEST_F(InitStateDlgTest, TheSafetyPlanFormRefusedKeepsTheLayout) {
    CInitStateDlg dialog(&settings);
    dialog.show();
    // With No to the Ａ３ question the chosen SAFE.LYT is dropped entirely. The paper stays Ａ４, the
    // name stays the standard form, and OK stores MASTER01.LYT.
    ui->QueueAnswer(IDNO);
    ChooseLayout("SAFE.LYT");
    Control<QPushButton>(dialog, CInitStateDlg::IDC_LAYOUT_CHANGE)->click();
    EXPECT_EQ(Paper(dialog), QString::fromUtf8("Ａ４"));
    EXPECT_EQ(Text(dialog, CInitStateDlg::IDC_LAYOUT_NAME), QString::fromUtf8("標準書式"));
    Ok(dialog);
    EXPECT_EQ(settings.GetPath().GetLayoutFileName(), "MASTER01.LYT");
}

TEST_F(InitStateDlgTest, NumbersOutsideTheirRangeAreRefused) {
    struct Case {
        int id;
        const char* typed;
        bool taken;
    };
    // Field 1361 takes 1 and 3650 and refuses 0 and 3651, one case on each side of both limits.
    // The other rows probe single points: 101 in 1615, 32 in 1008 and 366 in 1680 are refused,
    // while 9999 in 1043 is taken.
    const Case cases[] = {{1361, "0", false},   {1361, "3651", false}, {1361, "3650", true},
                          {1361, "1", true},    {1615, "101", false},  {1008, "32", false},
                          {1043, "9999", true}, {1680, "366", false}};
    for (const Case& c : cases) {
        ui->ClearRecords();
        // Each case edits a fresh copy, so a value stored by an accepted case cannot change what
        // the next case starts from.
        CConfigBase edited = settings;
        CInitStateDlg dialog(&edited);
        dialog.show();
        QLineEdit* field = Control<QLineEdit>(dialog, c.id);
        field->setText(c.typed);
        Ok(dialog);
        // The dialog's result must be Accepted exactly when the case is marked taken.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.taken) << c.id << " " << c.typed;
        if (!c.taken) {
            EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{IDS_VALUE_RANGE}) << c.typed;
            // A refusal shows the range message once, keeps the dialog up and puts the focus back
            // on the offending field.
            EXPECT_EQ(dialog.focusWidget(), field) << c.id << " " << c.typed;
            // Kikan is compared for every refused case, including those typed in other fields, so
            // a refused 決定 must not have stored the 1361 value either.
            EXPECT_EQ(edited.GetKikan(), settings.GetKikan());
        }
    }
}

// What 決定 writes goes to the profile under the command's mask and is read back: a paper the
// list lacks with its orientation, the week mode and the data folder.
TEST_F(InitStateDlgTest, OkWritesWhatTheProfileReadsBack) {
    // Both papers are absent from the paper list. The same settings object is reused, so the
    // second pass starts from what the first one wrote.
    for (int paper : {kPaperA2, kPaperA3Tate}) {
        settings.GetChart().GetPageSetting().SetPaperKind(paper);
        settings.GetChart().GetPageSetting().SetOrientation(paper == kPaperA3Tate ? 1 : 0);
        // Mode 4 at 1 makes radio 1884 start checked. Clicking IDC_ELAPSED then reads back as mode
        // 4 at 0 with GetNobeMode at 1.
        settings.GetChart().GetDateStyle().SetMode(4, 1);
        CInitStateDlg dialog(&settings);
        // Index -1 means the list has no entry for the paper, yet 決定 still keeps the paper and its
        // orientation, as the reread shows.
        EXPECT_EQ(Control<QComboBox>(dialog, CInitStateDlg::IDC_PAPER)->currentIndex(), -1);
        EXPECT_TRUE(Control<QRadioButton>(dialog, 1884)->isChecked());
        Control<QRadioButton>(dialog, CInitStateDlg::IDC_ELAPSED)->click();
        Control<QLineEdit>(dialog, 1361)->setText("365");
        Control<QLineEdit>(dialog, CInitStateDlg::IDC_DATA_PATH)->setText("/data/charts");
        Ok(dialog);
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        // Write must succeed under the two masks. Reading into a fresh object with Read(TRUE) then
        // shows each value went through the profile rather than staying in memory.
        ASSERT_TRUE(settings.Write(kConfigBase | kConfigPath));
        CConfigBase reread;
        reread.Read(TRUE);
        EXPECT_EQ(reread.GetChart().GetPageSetting().GetPaper(), paper);
        EXPECT_EQ(reread.GetChart().GetPageSetting().GetMuki(), paper == kPaperA3Tate ? 1 : 0);
        EXPECT_EQ(reread.GetChart().GetDateStyle().GetMode(4), 0);
        EXPECT_EQ(reread.GetKikan(), 365);
        EXPECT_EQ(reread.GetNobeMode(), 1);
        // The data path is stored exactly as typed; the test creates no such folder.
        EXPECT_EQ(reread.GetPath().GetDataPath(), "/data/charts");
    }
}

TEST_F(InitStateDlgTest, AreaNamesAreEditedOnTheCopyAndKeptOnOkOnly) {
    // The handler edits the area names carried by the request and answers IDOK. It stays
    // registered for both passes of the loop.
    ui->OnDialog("AreaNameSheet", [](DialogRequest& r) {
        static_cast<AreaNameSheetRequest&>(r).areaNames.SetKoumokuName(J("工種"));
        return IDOK;
    });
    const std::string before = settings.GetChart().GetAreaNameSet().GetKoumokuName();
    // The cancel pass runs first. The settings must be unchanged right after the sheet closes and
    // still unchanged after cancel, and only the OK pass stores the name.
    for (bool ok : {false, true}) {
        CInitStateDlg dialog(&settings);
        Control<QPushButton>(dialog, CInitStateDlg::IDC_AREA_NAMES)->click();
        EXPECT_EQ(settings.GetChart().GetAreaNameSet().GetKoumokuName(), before);
        if (ok) {
            Ok(dialog);
        } else {
            dialog.reject();
        }
        EXPECT_EQ(settings.GetChart().GetAreaNameSet().GetKoumokuName(), ok ? J("工種") : before);
    }
}

TEST_F(InitStateDlgTest, BrowseStartsAtTheFolderWithoutItsTrailingSeparator) {
    // The stored data path ends with a separator. The folder dialog must start at the folder
    // without it, while the field keeps the text with the separator when the dialog is cancelled.
    test::TempDir data;
    std::filesystem::create_directories(data.File("sub"));
    const std::string folder = data.Path().string();
    settings.GetPath().SetDataPath(folder + "/");
    CInitStateDlg dialog(&settings);
    QString started;
    test::WhenShown<QFileDialog>([&started](QFileDialog& files) {
        started = files.directory().absolutePath();
        // Cancelling still records the start folder as the last folder, yet leaves the field as it
        // was.
        files.reject();
    });
    Control<QPushButton>(dialog, CInitStateDlg::IDC_BROWSE)->click();
    EXPECT_EQ(started, QString::fromStdString(folder));
    EXPECT_EQ(CFolderSelect::LastFolder(), folder);
    EXPECT_EQ(Text(dialog, CInitStateDlg::IDC_DATA_PATH), QString::fromStdString(folder + "/"));

    test::WhenShown<QFileDialog>([&data](QFileDialog& files) {
        EXPECT_EQ(files.windowTitle(),
                  QString::fromUtf8("データを格納するフォルダを選択してください"));
        // Choosing the sub folder and accepting puts its path into the field without a trailing
        // separator and makes it the last folder.
        files.selectFile(QString::fromStdString(data.File("sub").string()));
        static_cast<QDialog&>(files).accept();
    });
    Control<QPushButton>(dialog, CInitStateDlg::IDC_BROWSE)->click();
    EXPECT_EQ(Text(dialog, CInitStateDlg::IDC_DATA_PATH),
              QString::fromStdString(data.File("sub").string()));
    EXPECT_EQ(CFolderSelect::LastFolder(), data.File("sub").string());
}

TEST_F(InitStateDlgTest, TheOptionRequestIsAnsweredByTheDialog) {
    // The registry maps the InitialState option request to CInitStateDlg. The dialog edits the
    // request's settings in place, so the 55 typed into field 1615 reads back through GetLines
    // once Run returns IDOK.
    test::KeepingRegistry registry;
    RegisterAttributeDialogs(registry);
    OptionDialogRequest request("InitialState", &settings);
    test::WhenShown<CInitStateDlg>([](CInitStateDlg& d) {
        Control<QLineEdit>(d, 1615)->setText("55");
        Ok(d);
    });
    EXPECT_EQ(registry.Run(request), IDOK);
    EXPECT_EQ(settings.GetLines(), 55);
}

} // namespace
} // namespace tembra
