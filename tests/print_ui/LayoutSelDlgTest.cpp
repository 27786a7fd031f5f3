// The layout file selection dialog over a folder of layouts: its entries, the first choice, the
// choice handed back by the real file name, and in management mode the new layout and the
// deletion that only some layouts allow.
#include "print/ui/LayoutSelDlg.h"

#include "platform/Sjis.h"
#include "support/Cp932Text.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tembra {
namespace {

namespace fs = std::filesystem;

using test::J;

// Five layout files go into the folder. MASTER01.LYT is a master. a.lyt has an empty layout name
// and a lower-case file name. ~Backup.LYT is a backup that the list must leave out. chart.lyt is
// the layout a chart uses. broken.lyt is written empty, so it has no section at all.
class LayoutSelDlgTest : public testing::Test {
protected:
    LayoutSelDlgTest() {
        Write("MASTER01.LYT", "標準書式", 1);
        Write("a.lyt", "", 0);
        Write("~Backup.LYT", "控え", 0);
        Write("chart.lyt", "工程", 0);
        dir.Write("broken.lyt", "");
    }
    // Builds the file text as CRLF lines under the [ファイル情報] section and converts it with
    // Sjis::FromUtf8 before writing, so the dialog reads the same bytes a real layout file holds.
    void Write(const std::string& file, const std::string& name, int master) {
        dir.Write(file, Sjis::FromUtf8("[ファイル情報]\r\nMasterFlag=" + std::to_string(master) +
                                       "\r\nLayoutName=" + name + "\r\n"));
    }
    // A dialog over the folder: the application's current layout and a chart's.
    void Open(CLayoutSelDlg& dialog, bool manage, const char* current = "MASTER01.LYT") {
        // All four fields are set before Prepare, which fills the list from them. The in-use name
        // is upper case while the file is chart.lyt, yet the tests expect CHART to be protected
        // from deletion.
        dialog.manageMode = manage ? TRUE : FALSE;
        dialog.layoutFolder = dir.Path();
        dialog.currentLayout = current;
        dialog.layoutsInUse = {"CHART.LYT"};
        dialog.Prepare();
        dialog.show();
    }
    // Returns the first row whose text begins with the given prefix, or -1 when none does. Because
    // it matches on the start only, "A.LYT" cannot be confused with the other entries.
    int Row(const CLayoutSelDlg& dialog, const char* start) {
        for (int i = 0; i < dialog.List()->count(); ++i) {
            if (dialog.List()->item(i)->text().startsWith(QString::fromUtf8(start))) {
                return i;
            }
        }
        return -1;
    }

    // A fresh folder for each test, so every test starts from the same five files.
    test::TempDir dir;
    // Records each message box and answers it from the queue filled by QueueAnswer.
    test::ScopedUi ui;
};

TEST_F(LayoutSelDlgTest, TheListShowsEachLayoutButTheBackup) {
    CLayoutSelDlg dialog;
    Open(dialog, false);
    QStringList texts;
    for (int i = 0; i < dialog.List()->count(); ++i) {
        texts << dialog.List()->item(i)->text();
    }
    // Each entry is the upper-cased file name padded to 13 columns, then the layout name in
    // brackets, then <MASTER> when the flag is 1. For example, "A.LYT" (5 characters) plus 8
    // spaces is 13 columns. Entries are sorted by name, and broken.lyt still appears, with empty
    // brackets.
    EXPECT_EQ(texts, QString::fromUtf8("A.LYT        []|BROKEN.LYT   []|CHART.LYT    [工程]|"
                                       "MASTER01.LYT [標準書式]<MASTER>")
                         .split(QLatin1Char('|')));
    // The current layout is chosen first; choosing only, nothing else is offered.
    EXPECT_EQ(dialog.List()->currentRow(), 3);
    EXPECT_FALSE(dialog.NewButton()->isVisible());
    EXPECT_FALSE(dialog.DeleteButton()->isVisible());
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("書式ファイルの選択"));
}

TEST_F(LayoutSelDlgTest, OkHandsBackTheRealNameAndTheLayoutName) {
    CLayoutSelDlg dialog;
    dialog.fileName = "a.lyt";
    Open(dialog, false);
    // A given fileName picks its row ignoring case, here A.LYT at row 0, instead of the current
    // layout MASTER01.LYT.
    EXPECT_EQ(dialog.List()->currentRow(), 0);
    dialog.List()->setCurrentRow(2);
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The displayed name is upper case, but the name handed back is the file's real lower-case
    // name.
    EXPECT_EQ(dialog.fileName, "chart.lyt");
    EXPECT_EQ(dialog.layoutName, J("工程"));
}

TEST_F(LayoutSelDlgTest, WithoutAChoiceOkDoesNothing) {
    CLayoutSelDlg dialog;
    dialog.fileName = "NONE.LYT";
    Open(dialog, false);
    // A fileName that matches no entry leaves no row current; the current layout is not chosen in
    // its place.
    EXPECT_EQ(dialog.List()->currentRow(), -1);
    dialog.OkButton()->click();
    // With no row chosen, OK neither closes the dialog nor touches fileName.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.fileName, "NONE.LYT");
}

TEST_F(LayoutSelDlgTest, ADoubleClickChooses) {
    CLayoutSelDlg dialog;
    Open(dialog, false);
    QListWidgetItem* item = dialog.List()->item(0);
    dialog.List()->setCurrentItem(item);
    // Emits the signal directly instead of simulating a mouse double click, so no window geometry
    // is needed.
    emit dialog.List()->itemDoubleClicked(item);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.fileName, "a.lyt");
}

TEST_F(LayoutSelDlgTest, MastersTheCurrentLayoutAndAChartsCannotBeDeleted) {
    CLayoutSelDlg dialog;
    Open(dialog, true);
    EXPECT_TRUE(dialog.NewButton()->isVisible());
    EXPECT_TRUE(dialog.DeleteButton()->isVisible());
    struct Case {
        const char* entry;
        bool deletable;
    };
    for (const Case c : {Case{"MASTER01", false}, Case{"CHART", false}, Case{"A.LYT", true},
                         Case{"BROKEN", true}}) {
        dialog.List()->setCurrentRow(Row(dialog, c.entry));
        EXPECT_EQ(dialog.DeleteButton()->isEnabled(), c.deletable) << c.entry;
    }
    // The current layout of the application, when it is no master.
    CLayoutSelDlg other;
    // The current layout is given in upper case while the file on disk is a.lyt.
    Open(other, true, "A.LYT");
    other.List()->setCurrentRow(Row(other, "A.LYT"));
    EXPECT_FALSE(other.DeleteButton()->isEnabled());
}

TEST_F(LayoutSelDlgTest, DeletingAsksAndGoesByTheRealName) {
    CLayoutSelDlg dialog;
    Open(dialog, true);
    dialog.List()->setCurrentRow(Row(dialog, "A.LYT"));
    // Answers are used in queue order: the first click gets No, so a.lyt must still exist
    // afterwards.
    ui->QueueAnswer(IDNO);
    dialog.DeleteButton()->click();
    EXPECT_TRUE(fs::exists(dir.File("a.lyt")));
    ui->QueueAnswer(IDYES);
    dialog.DeleteButton()->click();
    EXPECT_FALSE(fs::exists(dir.File("a.lyt")));
    // One question is asked per click. The second question names the full path with the real
    // lower-case file name.
    ASSERT_EQ(ui->MessageBoxes().size(), 2u);
    EXPECT_EQ(ui->MessageBoxes()[1].stringId, 5114u);
    EXPECT_EQ(ui->MessageBoxes()[1].text,
              "書式＜ " + (dir.Path() / "a.lyt").string() + " ＞を削除してよろしいですか");
    // The deleted entry leaves the list, so the four entries become three.
    EXPECT_EQ(dialog.List()->count(), 3);
    EXPECT_EQ(Row(dialog, "A.LYT"), -1);
}

TEST_F(LayoutSelDlgTest, AFailedDeletionIsReported) {
    CLayoutSelDlg dialog;
    Open(dialog, true);
    dialog.List()->setCurrentRow(Row(dialog, "BROKEN"));
    // The file disappears between choosing it and deleting it. The deletion then fails and is
    // reported with 5910 after the Yes, and the entry is still dropped from the list.
    fs::remove(dir.File("broken.lyt")); // gone meanwhile
    ui->QueueAnswer(IDYES);
    dialog.DeleteButton()->click();
    ASSERT_EQ(ui->MessageBoxes().size(), 2u);
    EXPECT_EQ(ui->MessageBoxes()[1].stringId, 5910u);
    EXPECT_EQ(Row(dialog, "BROKEN"), -1);
}

TEST_F(LayoutSelDlgTest, ANewLayoutHandsBackNoFile) {
    CLayoutSelDlg dialog;
    dialog.fileName = "a.lyt";
    dialog.layoutName = "x";
    Open(dialog, true);
    dialog.NewButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Both fields are emptied even though they came in set, so the caller sees a new layout
    // instead of a stale one.
    EXPECT_EQ(dialog.fileName, "");
    EXPECT_EQ(dialog.layoutName, "");
}

TEST_F(LayoutSelDlgTest, CancelKeepsWhatCameIn) {
    CLayoutSelDlg dialog;
    dialog.manageMode = TRUE;
    dialog.layoutFolder = dir.Path();
    dialog.fileName = "a.lyt";
    // The 50 ms delay lets DoModal start its own loop first. Changing the row and then rejecting
    // must leave fileName as it came in.
    QTimer::singleShot(50, &dialog, [&dialog]() {
        dialog.List()->setCurrentRow(2);
        dialog.reject();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.fileName, "a.lyt");
}

} // namespace
} // namespace tembra
