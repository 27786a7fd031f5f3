// The dotted-line options, the node size and the row deletion offscreen: what they show for the
// values preset, what they hand back, and the node size's range.
#include "dialogs/attributes/DotLineDlg.h"
#include "dialogs/attributes/FineDotLineDlg.h"
#include "dialogs/attributes/LineDeleteDlg.h"
#include "dialogs/attributes/NodeSizeDlg.h"
#include "dialogs/attributes/RegisterAttributeDialogs.h"

#include "dialogs_attributes/DialogTestSupport.h"
#include "document/requests/AttrDialogRequests.h"
#include "document/requests/EditDialogRequests.h"
#include "platform/RangeMessage.h"
#include "support/ScriptedUi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tembra {
namespace {

using test::Control;
using test::Ok;

// The ScopedUi records the message ids that the node size cases check.
class SmallOptionDlgTest : public ::testing::Test {
protected:
    test::ScopedUi ui;
};

// A stored dash of 0 opens on "10" and is stored as 10; a stored fine width of 7 on 標準.
TEST_F(SmallOptionDlgTest, DottedLinesShowTheDefaultsForStoredValuesOutsideTheLists) {
    CDotLineDlg dots;
    // A stored dash of 0 matches no entry in the list, so the combo box opens on 10, and 10 is
    // also what comes back after OK.
    dots.fields = LoadDotLine(true, 2, 0, 20);
    dots.show();
    EXPECT_EQ(Control<QComboBox>(dots, CDotLineDlg::IDC_DASH)->currentText(), "10");
    EXPECT_EQ(Control<QComboBox>(dots, CDotLineDlg::IDC_GAP)->currentText(), "20");
    EXPECT_TRUE(Control<QComboBox>(dots, CDotLineDlg::IDC_WIDTH)->isEnabled());
    // Choosing the normal method disables the dash choice, yet the width of 2 and the dash of 10
    // still come back on OK.
    Control<QRadioButton>(dots, CDotLineDlg::IDC_NORMAL)->click();
    EXPECT_FALSE(Control<QComboBox>(dots, CDotLineDlg::IDC_DASH)->isEnabled());
    Ok(dots);
    EXPECT_EQ(dots.fields.method, 0);
    EXPECT_EQ(DotLineDash(dots.fields), 10);
    EXPECT_EQ(dots.fields.width, 2);

    CDotLineDlg normal;
    // Starting from the other method, the width combo is disabled and is enabled again once
    // extended is chosen, so it follows the radio buttons both ways.
    normal.fields = LoadDotLine(false, 1, 5, 5);
    normal.show();
    EXPECT_FALSE(Control<QComboBox>(normal, CDotLineDlg::IDC_WIDTH)->isEnabled());
    Control<QRadioButton>(normal, CDotLineDlg::IDC_EXTENDED)->click();
    EXPECT_TRUE(Control<QComboBox>(normal, CDotLineDlg::IDC_WIDTH)->isEnabled());

    CFineDotLineDlg fine;
    // A stored width of 7 has no index of its own; after OK the index gives back a width of 2, so
    // the 7 is replaced rather than kept.
    fine.index = FineDotIndex(7);
    fine.show();
    EXPECT_TRUE(Control<QRadioButton>(fine, 2035)->isChecked());
    Ok(fine);
    EXPECT_EQ(FineDotWidth(fine.index), 2);
}

TEST_F(SmallOptionDlgTest, NodeSizeRangeAndPresets) {
    struct Case {
        const char* typed;
        // Rows 1001 and 0 lie just outside the range, are refused with IDS_VALUE_RANGE and leave
        // the size at 100; rows 1000 and 1 are its limits and are taken.
        int preset; // a button clicked after typing, 0 none
        bool taken;
        int size;
    };
    // A preset button replaces whatever was typed, even an out-of-range value: IDC_THREE after
    // 1001 gives 300, and IDC_HALF after 7 gives 50, half the starting 100 rather than anything
    // based on the typed 7.
    const Case cases[] = {
        {"1001", 0, false, 100},
        {"0", 0, false, 100},
        {"1000", 0, true, 1000},
        {"1", 0, true, 1},
        {"1001", CNodeSizeDlg::IDC_THREE, true, 300},
        {"7", CNodeSizeDlg::IDC_HALF, true, 50},
    };
    for (const Case& c : cases) {
        ui->ClearRecords();
        NodeSizeDlgRequest request;
        // A default request opens the field on 100, and refused cases expect that value to stay
        // unchanged.
        CNodeSizeDlg dialog(request);
        dialog.show();
        QLineEdit* size = Control<QLineEdit>(dialog, CNodeSizeDlg::IDC_SIZE);
        EXPECT_EQ(size->text(), "100");
        size->setText(c.typed);
        if (c.preset != 0) {
            Control<QPushButton>(dialog, c.preset)->click();
        }
        Ok(dialog);
        // A refused OK leaves the dialog open rather than accepted.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.taken) << c.typed;
        EXPECT_EQ(request.size, c.size) << c.typed;
        EXPECT_EQ(ui->MessageIds(),
                  c.taken ? std::vector<UINT>{} : std::vector<UINT>{IDS_VALUE_RANGE})
            << c.typed;
    }
}

TEST_F(SmallOptionDlgTest, RowDeletionAnswersItsRequest) {
    test::KeepingRegistry registry;
    RegisterAttributeDialogs(registry);
    LineDeleteDlgRequest request;
    test::WhenShown<CLineDeleteDlg>([](CLineDeleteDlg& d) {
        EXPECT_TRUE(Control<QRadioButton>(d, CLineDeleteDlg::IDC_DELETE)->isChecked());
        // Choosing blank instead of the preselected delete gives a method of 1.
        Control<QRadioButton>(d, CLineDeleteDlg::IDC_BLANK)->click();
        Ok(d);
    });
    EXPECT_EQ(registry.Run(request), IDOK);
    EXPECT_EQ(request.method, 1);
    NodeSizeDlgRequest size;
    size.size = 250;
    // A preset is clicked and then the dialog is rejected; the size stays 250, so the request is
    // written only when the dialog is accepted.
    test::WhenShown<CNodeSizeDlg>([](CNodeSizeDlg& d) {
        Control<QPushButton>(d, CNodeSizeDlg::IDC_TWO)->click();
        d.reject();
    });
    EXPECT_EQ(registry.Run(size), IDCANCEL);
    EXPECT_EQ(size.size, 250);
}

} // namespace
} // namespace tembra
