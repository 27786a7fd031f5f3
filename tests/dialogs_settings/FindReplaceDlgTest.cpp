// The select and replace dialog through its request: the lists from the term bar's history, the
// caption and enabling per mode, what each action button hands back, the empty target refused,
// and Enter moving on from the target.
#include "dialogs/settings/FindReplaceDlg.h"
#include "dialogs/settings/RegisterSettingsDialogs.h"

#include "dialogs_attributes/DialogTestSupport.h"
#include "document/AppState.h"
#include "document/requests/EditDialogRequests.h"
#include "model/OperationState.h"
#include "support/Cp932Text.h"
#include "support/ScriptedUi.h"
#include "support/qt/DialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tembra {
namespace {

using test::Control;
using test::J;

using Op = COperationState;

// Collects the entry texts of a combo box in list order as UTF-8 strings, so that a whole history
// list can be checked with one comparison.
std::vector<std::string> Items(const QComboBox& box) {
    std::vector<std::string> items;
    for (int i = 0; i < box.count(); ++i) {
        items.push_back(box.itemText(i).toStdString());
    }
    return items;
}

class FindReplaceDlgTest : public ::testing::Test {
protected:
    // Registering the settings dialogs is what lets registry.Run open CFindReplaceDlg for a
    // FindReplaceDlgRequest; without it the request would find no dialog.
    FindReplaceDlgTest() { RegisterSettingsDialogs(registry); }

    // Sets only the mode, the operation and whether a selection exists; every other field of the
    // request keeps its default until the dialog writes it.
    FindReplaceDlgRequest Request(LONG mode, LONG operation, bool selection) {
        FindReplaceDlgRequest request;
        request.mode = mode;
        request.operation = operation;
        request.selectionAvailable = selection;
        return request;
    }

    test::ScopedUi ui;
    test::KeepingRegistry registry;
};

TEST_F(FindReplaceDlgTest, ShowsTheHistoryAndTheModesOffer) {
    FindReplaceDlgRequest terms = Request(Op::kModeYogo, Op::kOpDraw, true);
    // The history holds an empty entry between 壁 and 柱. Both lists are expected to drop it, keep
    // the rest in order and open with an empty edit text.
    CFindReplaceDlg dialog(terms, {J("壁"), "", J("柱"), "Abc"});
    for (int id : {CFindReplaceDlg::IDC_TARGET, CFindReplaceDlg::IDC_REPLACEMENT}) {
        const auto* box = Control<QComboBox>(dialog, id);
        EXPECT_EQ(Items(*box), (std::vector<std::string>{"壁", "柱", "Abc"}));
        EXPECT_EQ(box->currentText(), "");
    }
    // The caption changes with the mode and operation: term mode while drawing shows 選択／置換[用語],
    // and item mode while editing shows only 置換[項目].
    EXPECT_EQ(dialog.windowTitle().toStdString(), "選択／置換[用語]");
    // Even though a selection is available here, this request leaves the select button and the
    // limit box disabled and the limit box unchecked.
    EXPECT_FALSE(Control<QPushButton>(dialog, CFindReplaceDlg::IDC_SELECT)->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(dialog, CFindReplaceDlg::IDC_LIMIT)->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(dialog, CFindReplaceDlg::IDC_LIMIT)->isChecked());

    FindReplaceDlgRequest items = Request(Op::kModeKoumoku, Op::kOpEdit, true);
    CFindReplaceDlg itemDialog(items, {});
    EXPECT_EQ(itemDialog.windowTitle().toStdString(), "置換[項目]");
    EXPECT_FALSE(Control<QPushButton>(itemDialog, CFindReplaceDlg::IDC_SELECT)->isEnabled());
    // In item mode while editing, the limit box opens checked.
    EXPECT_TRUE(Control<QCheckBox>(itemDialog, CFindReplaceDlg::IDC_LIMIT)->isChecked());
}

TEST_F(FindReplaceDlgTest, TheButtonsHandBackTheTextsAndTheAction) {
    struct Case {
        int button;
        const char* target;
        const char* replacement;
        bool whole;
        int result;
        int action;
    };
    // The rows are: select with an empty replacement, replace-all with whole match, and cancel.
    // The cancel row expects action 0 because nothing is handed back.
    const Case cases[] = {
        {CFindReplaceDlg::IDC_SELECT, "壁", "", false, IDOK, FindReplaceDlgRequest::kSelect},
        {CFindReplaceDlg::IDC_REPLACE_ALL, "壁", "塀", true, IDOK, FindReplaceDlgRequest::kReplace},
        {IDCANCEL, "壁", "塀", false, IDCANCEL, 0},
    };
    for (const Case& c : cases) {
        FindReplaceDlgRequest request = Request(Op::kModeEvent, Op::kOpEdit, true);
        // Starting every row from action 0 lets the cancel row show that the dialog leaves the
        // action alone.
        request.action = 0;
        // The callback runs inside registry.Run once the dialog is on screen, so it fills the
        // fields and presses the button before Run returns.
        test::WhenShown<CFindReplaceDlg>([&c](CFindReplaceDlg& d) {
            Control<QComboBox>(d, CFindReplaceDlg::IDC_TARGET)
                ->setEditText(QString::fromUtf8(c.target));
            Control<QComboBox>(d, CFindReplaceDlg::IDC_REPLACEMENT)
                ->setEditText(QString::fromUtf8(c.replacement));
            Control<QCheckBox>(d, CFindReplaceDlg::IDC_WHOLE)->setChecked(c.whole);
            // The limit box is cleared in every row, which is why selectionOnly is expected to be
            // false for each accepted row.
            Control<QCheckBox>(d, CFindReplaceDlg::IDC_LIMIT)->setChecked(false);
            Control<QPushButton>(d, c.button)->click();
        });
        EXPECT_EQ(registry.Run(request), c.result) << c.button;
        EXPECT_EQ(request.action, c.action) << c.button;
        if (c.result == IDOK) {
            EXPECT_EQ(request.search, J(c.target));
            // In the select row the replacement is empty, and it is still written back rather than
            // skipped.
            EXPECT_EQ(request.replacement, J(c.replacement)) << "an empty one is taken";
            EXPECT_EQ(request.wholeMatch, c.whole);
            EXPECT_FALSE(request.selectionOnly);
        }
    }
}

TEST_F(FindReplaceDlgTest, AnEmptyTargetIsRefusedAndEnterMovesOn) {
    FindReplaceDlgRequest request = Request(Op::kModeEvent, Op::kOpEdit, true);
    test::WhenShown<CFindReplaceDlg>([this](CFindReplaceDlg& d) {
        auto* target = Control<QComboBox>(d, CFindReplaceDlg::IDC_TARGET);
        auto* replacement = Control<QComboBox>(d, CFindReplaceDlg::IDC_REPLACEMENT);
        target->setFocus();
        // Return in the target's line edit neither accepts nor closes the dialog. Focus may land
        // on the replacement box itself or on its line edit, so both are allowed.
        QTest::keyClick(target->lineEdit(), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.focusWidget() == replacement || d.focusWidget() == replacement->lineEdit());

        // Replace-all with an empty target shows kNoTargetMessage exactly once and keeps the
        // dialog open. Only the cancel button then ends the run.
        Control<QPushButton>(d, CFindReplaceDlg::IDC_REPLACE_ALL)->click();
        EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{CFindReplaceDlg::kNoTargetMessage});
        EXPECT_TRUE(d.isVisible());
        Control<QPushButton>(d, IDCANCEL)->click();
    });
    EXPECT_EQ(registry.Run(request), IDCANCEL);
}

} // namespace
} // namespace tembra
