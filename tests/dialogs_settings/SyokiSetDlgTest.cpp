// The initial-settings dialog offscreen: Enter moves on and only 決定 closes, a second settings
// command is refused while one is open, 初期化 keeps the paper shown; the plan paper choice and
// the date column dialog.
#include "dialogs/settings/DateColumnDlg.h"
#include "dialogs/settings/PaperSelectDlg.h"
#include "dialogs/settings/SyokiSetRekiDlg.h"
#include "support/SourceTree.h"

#include "dialogs/settings/core/SyokiSetNobeModel.h"
#include "document/DayCountingChange.h"
#include "document/DocTestSupport.h"
#include "document/TembraDoc.h"
#include "model/SyokiSet.h"
#include "model/Utility.h"
#include "platform/RangeMessage.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"
#include "support/TempDir.h"
#include "support/qt/DialogControls.h"
#include "support/qt/WaitUntil.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace tembra {
namespace {

using test::Control;

// Each test starts from a new document whose initial settings use paper 0 of the standard layout,
// zero margins, and a period from 2010-04-01 to 2010-06-30.
class SyokiSetDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The standard layout in the layout folder.
        const std::filesystem::path master =
            std::filesystem::path(tembra::test::SourceDir()) / "data" / CConfigPath::kMasterLayout;
        // std::filesystem::copy_file throws if the target already exists, so this relies on the
        // scoped paths giving each test an empty shipped folder.
        std::filesystem::copy_file(master, paths.Shipped() / CConfigPath::kMasterLayout);
        doc.OnNewDocument();
        doc.GetState().GetSyokiSet().GetPath().Read(FALSE);
        CSyokiSet& s = doc.GetState().GetSyokiSet();
        s.GetPageSetting().SetPaper(0, 0, ConfigPathToFs(s.GetPath().GetLayoutFilePath()));
        s.SetMaeYohaku(CTimeSpan());
        s.SetAtoYohaku(CTimeSpan());
        s.SetStartDate(CTime(2010, 4, 1));
        s.SetEndDate(CTime(2010, 6, 30));
    }

    // Tests assert on this result before typing or checking focus, because key and focus events
    // are only meaningful once the window is exposed.
    static bool Show(QDialog& dialog) {
        dialog.show();
        return QTest::qWaitForWindowExposed(&dialog);
    }

    test::ScopedPaths paths;
    test::ScopedUi ui;
    test::ScopedAppState app;
    CTembraDoc doc;
    test::SteppedRecordsCheck<CTembraDoc> stepped{doc};
};

// Return in a field moves the focus on and leaves the result at 0; only Return on the focused OK
// button accepts.
TEST_F(SyokiSetDlgTest, EnterMovesOnAndOnlyTheOkButtonCloses) {
    CSyokiSetRekiModel model(&doc.GetState(), &doc.GetDayCounting());
    model.LoadPeriod(&doc.GetState().GetSyokiSet(), nullptr);
    CSyokiSetRekiDlg dialog(model, CSyokiSetRekiDlg::IDD);
    ASSERT_TRUE(Show(dialog));
    auto* rows = Control<QLineEdit>(dialog, CSyokiSetRekiDlg::IDC_ROWS);
    rows->setFocus();
    rows->setText("12");
    QTest::keyClick(rows, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(rows->hasFocus());
    EXPECT_EQ(dialog.result(), 0);

    auto* ok = Control<QPushButton>(dialog, IDOK);
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(model.Values().rows, 12);
    // The period is stored into a copy, so the check reads the model's rows without changing the
    // document's settings.
    CSyokiSet stored = doc.GetState().GetSyokiSet();
    model.StorePeriod(&stored);
    EXPECT_EQ(stored.GetRowSpan(), 12);
}

// 151 rows is refused at OK: the dialog stays open and the last recorded message is the range
// message.
TEST_F(SyokiSetDlgTest, ARefusedFieldKeepsTheDialogOpen) {
    CSyokiSetRekiModel model(&doc.GetState(), &doc.GetDayCounting());
    model.LoadPeriod(&doc.GetState().GetSyokiSet(), nullptr);
    CSyokiSetRekiDlg dialog(model, CSyokiSetRekiDlg::IDD);
    ASSERT_TRUE(Show(dialog));
    auto* rows = Control<QLineEdit>(dialog, CSyokiSetRekiDlg::IDC_ROWS);
    rows->setText("151");
    Control<QPushButton>(dialog, IDOK)->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui->MessageIds().back(), IDS_VALUE_RANGE);
}

// While a CSyokiSetRekiModel exists for doc, the other document's OnSyokiSet is refused with
// message 5132 and never reaches the dialog handler; once that model leaves the inner block, the
// same command opens the dialog.
TEST_F(SyokiSetDlgTest, AnotherDocumentsOpenDialogRefusesTheCommand) {
    CTembraDoc other;
    other.OnNewDocument();
    ui->ClearRecords();
    bool opened = false;
    // The handler stands in for the dialog and answers IDCANCEL, so opening it changes nothing.
    ui->OnDialog("SyokiSetRekiDlg", [&opened](DialogRequest&) {
        opened = true;
        return IDCANCEL;
    });
    {
        CSyokiSetRekiModel open(&doc.GetState(), &doc.GetDayCounting());
        other.GetDayCounting().OnSyokiSet();
        EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{5132});
        EXPECT_FALSE(opened);
    }
    other.GetDayCounting().OnSyokiSet();
    EXPECT_TRUE(opened);
}

// setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand to make
// the model take paper 4 before 初期化 is pressed.
TEST_F(SyokiSetDlgTest, ResetKeepsThePaperShown) {
    CSyokiSetRekiModel model(&doc.GetState(), &doc.GetDayCounting());
    model.LoadPeriod(&doc.GetState().GetSyokiSet(), nullptr);
    CSyokiSetRekiDlg dialog(model, CSyokiSetRekiDlg::IDD);
    ASSERT_TRUE(Show(dialog));
    auto* paper = Control<QComboBox>(dialog, CSyokiSetRekiDlg::IDC_PAPER);
    paper->setCurrentIndex(4);
    emit paper->activated(4);
    ASSERT_EQ(model.GetArea().GetPaper(), 4);
    Control<QPushButton>(dialog, CSyokiSetRekiDlg::IDC_RESET)->click();
    EXPECT_EQ(paper->currentIndex(), 4);
    EXPECT_EQ(model.GetArea().GetPaper(), 4);
}

// The period runs from 2027-04-01 to 2027-09-30, which is 183 days; typing 184 days changes it. A
// pick above the most the date step allows is lowered to that most, with one message box naming
// 連休限定, while lower picks stay as they are.
TEST_F(SyokiSetDlgTest, TheHolidayDisplayTheUserPickedOutlivesAChangeOfThePeriod) {
    // Half a year on A3.
    CSyokiSet& s = doc.GetState().GetSyokiSet();
    s.SetStartDate(CTime(2027, 4, 1));
    s.SetEndDate(CTime(2027, 9, 30));
    struct Case {
        const char* what;
        int picked;          // the 休日 entry the user picks
        bool alwaysOptimise; // 常に最適ﾁｪｯｸ
        bool lowered;        // above what the labels allow: lowered, and the user told
    };
    const Case cases[] = {
        {"無効 kept, also when every check optimises", 0, true, false},
        {"連休限定 kept", 1, true, false},
        {"有効 lowered with a word", 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->ClearRecords();
        CSyokiSetRekiModel model(&doc.GetState(), &doc.GetDayCounting());
        model.LoadPeriod(&s, nullptr);
        CSyokiSetRekiDlg dialog(model, CSyokiSetRekiDlg::IDD);
        ASSERT_TRUE(Show(dialog));
        auto* paper = Control<QComboBox>(dialog, CSyokiSetRekiDlg::IDC_PAPER);
        paper->setCurrentIndex(2);
        emit paper->activated(2);
        // Labels every four days, which allow at most 連休限定.
        auto* step = Control<QComboBox>(dialog, CSyokiSetRekiDlg::IDC_DATE_STEP);
        // Step entry 3 gives labels every four days, for which GetHolidayMaxMode returns 1, the
        // 連休限定 entry.
        step->setCurrentIndex(3);
        emit step->activated(3);
        ASSERT_EQ(model.Values().dateStep, 3);
        const int most = GetHolidayMaxMode(model.Values().dateUnit, model.Values().dateStep);
        ASSERT_EQ(most, 1);
        if (c.alwaysOptimise) {
            Control<QCheckBox>(dialog, CSyokiSetRekiDlg::IDC_ALWAYS_OPTIMISE)->setChecked(true);
        }
        auto* holiday = Control<QComboBox>(dialog, CSyokiSetRekiDlg::IDC_HOLIDAY);
        holiday->setCurrentIndex(c.picked);
        emit holiday->activated(c.picked);
        // Clearing here leaves only the message boxes caused by the change of days for the count
        // below.
        ui->ClearRecords();

        auto* days = Control<QLineEdit>(dialog, CSyokiSetRekiDlg::IDC_DAYS);
        days->setFocus();
        days->setText("184");
        // editingFinished is emitted directly so the model takes the new length without moving the
        // focus.
        emit days->editingFinished();
        // Worked case: picking 2 (有効) with a most of 1 shows and stores 1, while picks 0 and 1
        // stay as they are.
        const int shown = c.lowered ? most : c.picked;
        EXPECT_EQ(holiday->currentIndex(), shown);
        EXPECT_EQ(ui->MessageBoxes().size(), c.lowered ? 1u : 0u);
        if (c.lowered) {
            EXPECT_NE(ui->MessageTexts().front().find("連休限定"), std::string::npos);
        }
        // The period is stored into a copy of s, so the next case starts again from the unchanged
        // settings.
        CSyokiSet stored = s;
        ASSERT_TRUE(model.IsPeriodValid());
        model.StorePeriod(&stored);
        EXPECT_EQ(stored.GetHolidayShade(), shown);
    }
}

// Typed digits select by number: "5" picks month entry 4, "12" picks day entry 11, and "2027"
// picks the year entry counted from kMinDateYear.
TEST_F(SyokiSetDlgTest, TypedDigitsPickAMonthOrADayAsTheyPickAYear) {
    struct Case {
        const char* what;
        int id;
        const char* typed;
        bool open; // typed into the open list, then Return
        int index; // the entry chosen
    };
    const Case cases[] = {
        {"start month 5", CSyokiSetRekiDlg::IDC_START_MONTH, "5", false, 4},
        {"end month 11", CSyokiSetRekiDlg::IDC_END_MONTH, "11", false, 10},
        {"start day 12", CSyokiSetRekiDlg::IDC_START_DAY, "12", false, 11},
        {"end day 9 in the open list", CSyokiSetRekiDlg::IDC_END_DAY, "9", true, 8},
        {"start year", CSyokiSetRekiDlg::IDC_START_YEAR, "2027", false, 2027 - kMinDateYear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSyokiSetRekiModel model(&doc.GetState(), &doc.GetDayCounting());
        model.LoadPeriod(&doc.GetState().GetSyokiSet(), nullptr);
        CSyokiSetRekiDlg dialog(model, CSyokiSetRekiDlg::IDD);
        ASSERT_TRUE(Show(dialog));
        auto* list = Control<QComboBox>(dialog, c.id);
        list->setFocus();
        QWidget* typedInto = list;
        if (c.open) {
            // In the open-list case the keys go to the popup's view, so the test waits until the
            // view is visible before typing.
            list->showPopup();
            test::WaitUntil([list] { return list->view()->isVisible(); });
            typedInto = list->view();
        }
        QTest::keyClicks(typedInto, QString::fromLatin1(c.typed));
        QTest::keyClick(typedInto, Qt::Key_Return);
        // The test waits for the selection to settle before comparing, instead of assuming the
        // keys took effect at once.
        test::WaitUntil([&] { return list->currentIndex() == c.index; });
        EXPECT_EQ(list->currentIndex(), c.index);
        ASSERT_TRUE(model.IsPeriodValid());
        const SyokiSetValues& v = model.Values();
        // The offset of the id from the year id of its end (start or end) indexes that end's value
        // triple; ids up to IDC_START_DAY belong to the start.
        const int chosen = c.id <= CSyokiSetRekiDlg::IDC_START_DAY
                               ? v.start[c.id - CSyokiSetRekiDlg::IDC_START_YEAR]
                               : v.end[c.id - CSyokiSetRekiDlg::IDC_END_YEAR];
        EXPECT_EQ(chosen, c.index) << "the model takes the entry";
    }
}

// In mode 1, with 30-day months, 45 days of JyunbiKikan show as month entry 1 and day entry 15 (45
// = 1 × 30 + 15); the year is hidden, hour and holiday are disabled, and a month length of 32 is
// refused at OK.
TEST_F(SyokiSetDlgTest, TheElapsedDialogHidesWhatItDoesNotUse) {
    CSyokiSet& s = doc.GetState().GetSyokiSet();
    s.SetNobeMode(1);
    s.SetNobeMonthSpan(CTimeSpan(30, 0, 0, 0));
    s.SetJyunbiKikan(CTimeSpan(45, 0, 0, 0));
    CSyokiSetNobeModel model(&doc.GetState(), &doc.GetDayCounting());
    model.LoadPeriod(&s, nullptr);
    CSyokiSetNobeDlg dialog(model);
    ASSERT_TRUE(Show(dialog));
    EXPECT_FALSE(Control<QComboBox>(dialog, CSyokiSetRekiDlg::IDC_START_YEAR)->isVisible());
    EXPECT_FALSE(Control<QComboBox>(dialog, CSyokiSetRekiDlg::IDC_START_HOUR)->isEnabled());
    EXPECT_FALSE(Control<QComboBox>(dialog, CSyokiSetRekiDlg::IDC_HOLIDAY)->isEnabled());
    EXPECT_EQ(Control<QComboBox>(dialog, CSyokiSetRekiDlg::IDC_START_MONTH)->currentIndex(), 1);
    EXPECT_EQ(Control<QComboBox>(dialog, CSyokiSetRekiDlg::IDC_START_DAY)->currentIndex(), 15);
    auto* length = Control<QLineEdit>(dialog, CSyokiSetRekiDlg::IDC_MONTH_LENGTH);
    EXPECT_EQ(length->text(), "30");
    length->setText("32");
    Control<QPushButton>(dialog, IDOK)->click();
    EXPECT_TRUE(dialog.isVisible());
}

// Index -1 presses 決定 on the list as it opens, giving code 2; entries 1 and 2 give codes 4 and 5,
// and a cancelled dialog returns IDCANCEL.
TEST(PaperSelectDlgTest, TheChosenPaperGivesItsCode) {
    struct Case {
        int index; // -1: 決定 at once
        int code;
    };
    for (const Case& c : {Case{-1, 2}, Case{1, 4}, Case{2, 5}}) {
        CPaperSelectDlg dialog;
        test::WhenShown<CPaperSelectDlg>([&c](CPaperSelectDlg& d) {
            if (c.index >= 0) {
                d.PaperList()->setCurrentIndex(c.index);
            }
            Control<QPushButton>(d, IDOK)->click();
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetPaperCode(), c.code);
    }
    CPaperSelectDlg cancelled;
    test::WhenShown<CPaperSelectDlg>(
        [](CPaperSelectDlg& d) { Control<QPushButton>(d, IDCANCEL)->click(); });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

TEST(DateColumnDlgTest, ClosedButtonsAreDisabledAndTheStylesComeBack) {
    // Calendar chart, unit 年: 月 in row 1 is closed, 西暦 is chosen instead.
    CDateColumnDlg dialog(0, kUnitYear, false);
    // Rows and styles are set before any checks; with the unit 年 the 月 button of row 0 is
    // disabled, and row 0 falls back to button 0.
    dialog.SetValues({kDateRowMonth, kDateRowNone, kDateRowNone, 0}, {1, 2, 0, 2});
    EXPECT_FALSE(dialog.RowButton(0, 2)->isEnabled());
    EXPECT_TRUE(dialog.RowButton(0, 0)->isChecked());
    EXPECT_TRUE(dialog.StyleButton(1, 2)->isChecked());
    EXPECT_TRUE(dialog.StyleButton(3, 1)->isChecked());
    // After this click, style 3 reads back as 0, while styles 0 to 2 keep 1, 2 and 0.
    dialog.StyleButton(3, 0)->click();
    // The era row of rows 1 and 2: 和暦, for 平成 and 令和 years alike.
    EXPECT_EQ(dialog.RowButton(0, 1)->text(), QString::fromUtf8("和暦"));
    EXPECT_EQ(dialog.RowButton(1, 1)->text(), QString::fromUtf8("和暦"));
    // Choosing the era button of row 0 stores kDateRowEraYear, which accept() returns through
    // GetRows.
    dialog.RowButton(0, 1)->click();
    dialog.accept();
    EXPECT_EQ(dialog.GetRows()[0], kDateRowEraYear);
    EXPECT_EQ(dialog.GetStyles(), (std::array<WORD, 4>{1, 2, 0, 0}));
}

} // namespace
} // namespace tembra
