// The column deletion, corner radius and grid dialogs offscreen, answered through their
// requests: what they show, what they hand back on 決定, the radius's arrows and range, and
// the grid's divisions kept while the grid is off.
#include "dialogs/settings/ColumnDeleteDlg.h"
#include "dialogs/settings/GridSetDlg.h"
#include "dialogs/settings/RegisterSettingsDialogs.h"
#include "dialogs/settings/RoundRadiusDlg.h"

#include "dialogs_attributes/DialogTestSupport.h"
#include "document/requests/EditDialogRequests.h"
#include "document/requests/ZukeiDialogRequests.h"
#include "model/ConfigZukei.h"
#include "model/SyokiSet.h"
#include "platform/RangeMessage.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace tembra {
namespace {

using test::Control;

// Clicks the push button found under id 1, the 決定 button, so a registry run ends with IDOK as the
// checks expect; Cancel below does the same with id 2 and IDCANCEL.
void PressOk(QDialog& d) {
    Control<QPushButton>(d, 1)->click();
}

void Cancel(QDialog& d) {
    Control<QPushButton>(d, 2)->click();
}

// The constructor body runs after ui and registry are built, so the settings dialogs are
// registered into the keeping registry before any test calls registry.Run with a request.
class SmallEditDlgTest : public ::testing::Test {
protected:
    SmallEditDlgTest() { RegisterSettingsDialogs(registry); }
    test::ScopedUi ui;
    test::KeepingRegistry registry;
};

// Both runs share one request, so the second run opens on whatever the first stored: 削除 is the
// first default, kBlank the second.
TEST_F(SmallEditDlgTest, ColumnDeletionOpensOnTheCallersChoiceAndReturnsTheAnswer) {
    ColumnDeleteDlgRequest request;
    // WhenShown must be set before Run, because the script runs inside the modal loop that Run
    // starts.
    test::WhenShown<CColumnDeleteDlg>([](CColumnDeleteDlg& d) {
        EXPECT_TRUE(Control<QRadioButton>(d, CColumnDeleteDlg::IDC_DELETE)->isChecked());
        Control<QRadioButton>(d, CColumnDeleteDlg::IDC_BLANK)->click();
        PressOk(d);
    });
    EXPECT_EQ(registry.Run(request), IDOK);
    EXPECT_EQ(request.method, ColumnDeleteDlgRequest::kBlank);

    test::WhenShown<CColumnDeleteDlg>([](CColumnDeleteDlg& d) {
        EXPECT_TRUE(Control<QRadioButton>(d, CColumnDeleteDlg::IDC_BLANK)->isChecked());
        Control<QRadioButton>(d, CColumnDeleteDlg::IDC_DELETE)->click();
        Cancel(d);
    });
    // Cancel throws away the click on IDC_DELETE, so request.method still holds the kBlank stored
    // by the first run.
    EXPECT_EQ(registry.Run(request), IDCANCEL);
    EXPECT_EQ(request.method, ColumnDeleteDlgRequest::kBlank);
}

// Each row gives a start radius, an arrow, how often it is pressed and the text expected; the
// stops are 1 and 100, so 99 pressed up three times reads 100, and 5 pressed down twice reads 3.
TEST_F(SmallEditDlgTest, RadiusArrowsStopAtTheRangeEnds) {
    struct ArrowCase {
        WORD start;
        const char* arrow;
        int presses;
        const char* shown;
    };
    const ArrowCase cases[] = {
        {100, "up", 1, "100"}, {1, "down", 1, "1"}, {99, "up", 3, "100"},
        {5, "down", 2, "3"},   {0, "up", 1, "1"}, // a broken stored radius steps back into the
                                                  // range
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " " << c.arrow);
        WORD radius = c.start;
        // The dialog is built directly on a local radius and never accepted, so radius must still
        // equal c.start after the presses.
        CRoundRadiusDlg dialog(CRoundRadiusDlg::IDD_CHANGE, radius);
        dialog.show();
        // The arrow buttons are found by object name, the field's id followed by ".up" or ".down".
        const QString arrow = QString::number(CRoundRadiusDlg::IDC_RADIUS) + "." + c.arrow;
        for (int i = 0; i < c.presses; ++i) {
            dialog.findChild<QToolButton*>(arrow)->click();
        }
        EXPECT_EQ(Control<QLineEdit>(dialog, CRoundRadiusDlg::IDC_RADIUS)->text(), c.shown);
        EXPECT_EQ(radius, c.start);
    }
}

// 0, 101 and the non-number "x" are refused while the ends 1 and 100 are taken, which pins the
// range to 1..100 inclusive.
TEST_F(SmallEditDlgTest, RadiusTypedOutsideTheRangeIsRefusedAtOk) {
    struct TypedCase {
        const char* typed;
        bool taken;
    };
    const TypedCase cases[] = {
        {"0", false}, {"101", false}, {"x", false}, {"1", true}, {"100", true}};
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clears the records so each case's message list holds only that case's range message.
        ui->ClearRecords();
        RoundRadiusChangeDlgRequest request;
        request.radius = 30;
        test::WhenShown<CRoundRadiusDlg>([&c](CRoundRadiusDlg& d) {
            Control<QLineEdit>(d, CRoundRadiusDlg::IDC_RADIUS)->setText(c.typed);
            PressOk(d);
            // A refused value keeps the dialog open with the focus back in the field; the script
            // then cancels so that Run can return.
            if (d.isVisible()) {
                EXPECT_EQ(d.focusWidget(), Control<QLineEdit>(d, CRoundRadiusDlg::IDC_RADIUS));
                Cancel(d);
            }
        });
        EXPECT_EQ(registry.Run(request), c.taken ? IDOK : IDCANCEL);
        // On refusal the request keeps its starting radius of 30; on acceptance it holds the typed
        // number.
        EXPECT_EQ(request.radius, c.taken ? std::stoi(c.typed) : 30);
        EXPECT_EQ(ui->MessageIds(),
                  c.taken ? std::vector<UINT>{} : std::vector<UINT>{IDS_VALUE_RANGE});
    }
}

// Cancel runs first so that 30 is still there to check; the OK run then writes 45 into m_boxRay.
TEST_F(SmallEditDlgTest, DefaultRadiusIsWrittenOnlyOnOk) {
    CSyokiSet settings;
    settings.GetZukei().GetAttr().m_boxRay = 30;
    RoundRadiusSetDlgRequest request(settings);
    for (const bool ok : {false, true}) {
        test::WhenShown<CRoundRadiusDlg>([ok](CRoundRadiusDlg& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8("角丸四角の角丸半径設定"));
            Control<QLineEdit>(d, CRoundRadiusDlg::IDC_RADIUS)->setText("45");
            ok ? PressOk(d) : Cancel(d);
        });
        EXPECT_EQ(registry.Run(request), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(settings.GetZukei().GetAttr().m_boxRay, ok ? 45 : 30);
    }
}

// With the grid switched off, the time division is kept, and a line division of なし is stored as 0
// and survives a write and a re-read.
TEST_F(SmallEditDlgTest, GridOffKeepsItsDivisionsAndNoneReadsBackAsNone) {
    test::ScopedPaths paths;
    CSyokiSet settings;
    CConfigZukei& zukei = settings.GetZukei();
    // Flag 1 means the grid is on, and a time partition of 2 shows as １／２ in the IDC_DAY list.
    zukei.SetPartitionFlag(1);
    zukei.SetTimePartition(2);
    zukei.SetLinePartition(2);
    GridSetDlgRequest request(settings);
    test::WhenShown<CGridSetDlg>([](CGridSetDlg& d) {
        EXPECT_TRUE(Control<QRadioButton>(d, CGridSetDlg::IDC_ON)->isChecked());
        EXPECT_EQ(Control<QComboBox>(d, CGridSetDlg::IDC_DAY)->currentText(),
                  QString::fromUtf8("１／２"));
        Control<QRadioButton>(d, CGridSetDlg::IDC_OFF)->click();
        // Entry 0 of the row list is なし, which is stored as line partition 0.
        Control<QComboBox>(d, CGridSetDlg::IDC_ROW)->setCurrentIndex(0);
        PressOk(d);
    });
    EXPECT_EQ(registry.Run(request), IDOK);
    EXPECT_EQ(zukei.GetPartitionFlag(), 0);
    EXPECT_EQ(zukei.GetTimePartition(), 2);
    EXPECT_EQ(zukei.GetLinePartition(), 0);

    // なし survives the profile (whose default for a missing key is １／１).
    ASSERT_TRUE(zukei.Write(0));
    // A fresh settings object reads back what Write stored, so the values come from the stored
    // profile, not from memory.
    CSyokiSet reread;
    ASSERT_TRUE(reread.GetZukei().Read(TRUE));
    EXPECT_EQ(reread.GetZukei().GetLinePartition(), 0);
    EXPECT_EQ(reread.GetZukei().GetTimePartition(), 2);
    // Reopening from the re-read settings shows 切 chosen with なし and １／２ still in place; it is
    // cancelled, so nothing is written.
    GridSetDlgRequest again(reread);
    test::WhenShown<CGridSetDlg>([](CGridSetDlg& d) {
        EXPECT_TRUE(Control<QRadioButton>(d, CGridSetDlg::IDC_OFF)->isChecked());
        EXPECT_EQ(Control<QComboBox>(d, CGridSetDlg::IDC_ROW)->currentText(),
                  QString::fromUtf8("なし"));
        EXPECT_EQ(Control<QComboBox>(d, CGridSetDlg::IDC_DAY)->currentText(),
                  QString::fromUtf8("１／２"));
        Cancel(d);
    });
    EXPECT_EQ(registry.Run(again), IDCANCEL);
}

} // namespace
} // namespace tembra
