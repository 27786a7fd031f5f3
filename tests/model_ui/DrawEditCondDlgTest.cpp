// The drawing and editing conditions dialog: each radio pair on its own setting, the term-target
// nibbles read as "any bit" and written whole, the built-in values of 初期化, Cancel, and the
// application's and a document's conditions kept apart by the registered handlers.
#include "model/ui/DrawEditCondDlg.h"

#include "model/ConfigBase.h"
#include "model/ConfigOperation.h"
#include "model/DocOperationRequest.h"
#include "model/OptionDialogRequest.h"
#include "model/ui/RegisterModelDialogs.h"
#include "platform/qt/DialogRegistry.h"
#include "support/ScriptedUi.h"
#include "support/qt/DialogControls.h"
#include "support/qt/KeepingRegistry.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Control;
using D = CDrawEditCondDlg;

using test::KeepingRegistry;

// Every setting the dialog edits set to the other value than its default.
CConfigOperation NonDefault() {
    // YogoAttach 0 clears both nibbles, against the 0xFF that 初期化 gives. GuideMode 0 is a setting
    // the dialog does not show, later used to check that it survives.
    CConfigOperation op;
    op.SetKouTempStyle(1);
    op.SetMultiEdit(1);
    op.SetWakunai(0);
    op.SetHolidayAuto(0);
    op.SetWithYogo(1);
    op.SetEventBaseMove(0);
    op.SetYogoAttach(0);
    op.SetGuideMode(0);
    return op;
}

// The raw YogoAttach byte and GuideMode are compared as well. A rewrite of the byte, or of a
// setting the dialog does not show, would then show up even where the dialog's own values agree.
bool SameSettings(const CConfigOperation& a, const CConfigOperation& b) {
    return LoadDrawEditCond(a) == LoadDrawEditCond(b) && a.GetYogoAttach() == b.GetYogoAttach() &&
           a.GetGuideMode() == b.GetGuideMode();
}

// 0x04 sets only bit 2, in the low nibble. The line checkbox reads any low bit as checked; the
// node checkbox stays clear because the high nibble is zero. OK writes the checked line box as its
// whole nibble, 0x0F, and the clear node box as 0x00.
TEST(DrawEditCondDlgTest, OnlyBitTwoShowsProcessLineAndSavesTheWholeNibble) {
    test::ScopedUi ui;
    CConfigOperation op;
    op.SetYogoAttach(0x04);
    D dialog(&op);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("作図・編集条件"));
    EXPECT_EQ(Control<QCheckBox>(dialog, D::IDC_ATTACH_LINE)->text(), QString::fromUtf8("工程線"));
    EXPECT_TRUE(Control<QCheckBox>(dialog, D::IDC_ATTACH_LINE)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, D::IDC_ATTACH_NODE)->isChecked());
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(op.GetYogoAttach(), 0x0F);
}

// Each radio pair shows and writes its own setting, and no other.
TEST(DrawEditCondDlgTest, EachRadioPairEditsItsOwnSetting) {
    test::ScopedUi ui;
    // Each case is a radio pair, off and on, with the getter and setter of the setting it edits.
    struct Case {
        int off;
        int on;
        const char* onText;
        std::function<LONG(const CConfigOperation&)> get;
        std::function<void(CConfigOperation&, LONG)> set;
    };
    const std::vector<Case> cases = {
        {D::IDC_TEMP_OFF, D::IDC_TEMP_ON, "仮決定状態あり", &CConfigOperation::GetKouTempStyle,
         &CConfigOperation::SetKouTempStyle},
        {D::IDC_MULTI_CTRL, D::IDC_MULTI_ALWAYS, "随時複数選択", &CConfigOperation::GetMultiEdit,
         &CConfigOperation::SetMultiEdit},
        {D::IDC_WAKUNAI_OFF, D::IDC_WAKUNAI_ON, "枠内限定あり(SHIFTｷｰで一時解除)",
         &CConfigOperation::GetWakunai, &CConfigOperation::SetWakunai},
        {D::IDC_HOLIDAY_OFF, D::IDC_HOLIDAY_ON, "休日を考慮する（実動工数を維持）",
         &CConfigOperation::GetHolidayAuto, &CConfigOperation::SetHolidayAuto},
        {D::IDC_YOGO_ALONE, D::IDC_YOGO_PAIR, "工程とペア作図", &CConfigOperation::GetWithYogo,
         &CConfigOperation::SetWithYogo},
        {D::IDC_EVENT_BASE_MOVE, D::IDC_EVENT_BASE_FIXED, "基準点固定",
         &CConfigOperation::GetEventBaseMove, &CConfigOperation::SetEventBaseMove},
    };
    for (const Case& c : cases) {
        // Both starting states are tried, so each radio is shown checked once and clicked once.
        for (LONG from : {0, 1}) {
            CConfigOperation op;
            // All six settings start at 0 and only the one under test is set, so a radio showing
            // another setting's value would fail the checks below.
            for (const Case& other : cases) {
                other.set(op, 0);
            }
            c.set(op, from);
            const CConfigOperation before = op;
            D dialog(&op);
            EXPECT_EQ(Control<QRadioButton>(dialog, c.on)->text(), QString::fromUtf8(c.onText));
            EXPECT_EQ(Control<QRadioButton>(dialog, c.on)->isChecked(), from == 1) << c.on;
            EXPECT_EQ(Control<QRadioButton>(dialog, c.off)->isChecked(), from == 0) << c.off;
            // The opposite radio is clicked. For example, from 1 the off radio is clicked, and
            // after accept the getter must read 1 - 1 = 0.
            Control<QRadioButton>(dialog, from == 1 ? c.off : c.on)->click();
            // accept() writes the same way the OK button does.
            dialog.accept();
            EXPECT_EQ(c.get(op), 1 - from) << c.on;
            for (const Case& other : cases) {
                if (other.on != c.on) {
                    // Every other pair's setting must keep the value it had before the dialog
                    // opened.
                    EXPECT_EQ(other.get(op), other.get(before)) << c.on << " " << other.on;
                }
            }
        }
    }
}

TEST(DrawEditCondDlgTest, ResetShowsTheBuiltInValuesAndCancelWritesNothing) {
    test::ScopedUi ui;
    CConfigOperation op = NonDefault();
    const CConfigOperation before = op;
    {
        D dialog(&op);
        Control<QPushButton>(dialog, D::IDC_RESET)->click();
        // Only the fields set below differ from a default DrawEditCondValues. The rest, such as
        // the temporary style that IDC_TEMP_OFF shows, must match the struct's defaults.
        DrawEditCondValues builtIn;
        builtIn.wakunai = 1;
        builtIn.holidayAuto = 1;
        builtIn.eventBaseMove = 1;
        // Both attach flags are true after 初期化, and a save writes each as a whole nibble.
        builtIn.attachToLine = true;
        builtIn.attachToNode = true;
        EXPECT_EQ(dialog.GetValues(), builtIn);
        EXPECT_TRUE(Control<QRadioButton>(dialog, D::IDC_WAKUNAI_ON)->isChecked());
        EXPECT_TRUE(Control<QRadioButton>(dialog, D::IDC_TEMP_OFF)->isChecked());
        // Nothing is written before OK.
        EXPECT_TRUE(SameSettings(op, before));
        // Control 2 cancels, so the reset values are discarded.
        Control<QPushButton>(dialog, 2)->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(SameSettings(op, before));

    // A second dialog on the same settings: this time 初期化 is accepted and written.
    D dialog(&op);
    Control<QPushButton>(dialog, D::IDC_RESET)->click();
    dialog.accept();
    EXPECT_EQ(op.GetWakunai(), 1);
    // Both nibbles are written whole, giving 0xFF, from the NonDefault value of 0.
    EXPECT_EQ(op.GetYogoAttach(), 0xFF);
    EXPECT_EQ(op.GetGuideMode(), 0) << "a setting the dialog does not show stays";
}

// With no settings to read or write, the dialog still opens, takes a click and reports Accepted.
TEST(DrawEditCondDlgTest, WithoutSettingsTheDialogIsInert) {
    test::ScopedUi ui;
    D dialog(nullptr);
    Control<QRadioButton>(dialog, D::IDC_TEMP_ON)->click();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The document's command edits the document's conditions; the application's stay.
TEST(DrawEditCondDlgTest, TheDocumentAndTheApplicationEachEditTheirOwn) {
    test::ScopedUi ui;
    KeepingRegistry registry;
    RegisterModelDialogs(registry);
    CConfigBase config;
    // KouTempStyle starts at 0, so clicking IDC_TEMP_ON makes a visible change to 1.
    config.GetOperation().SetKouTempStyle(0);
    // The document's conditions are a separate copy that the document request edits in place. The
    // application's values are kept as a snapshot to compare against.
    CConfigOperation document = config.GetOperation();
    const CConfigOperation application = config.GetOperation();

    test::WhenShown<D>([](D& d) {
        Control<QRadioButton>(d, D::IDC_TEMP_ON)->click();
        Control<QPushButton>(d, 1)->click();
    });
    // The document handler must change only the document copy and leave config.GetOperation() as
    // it was.
    DocOperationRequest docRequest("DocDrawEditConditions", document);
    EXPECT_EQ(registry.handlers.at("DocDrawEditConditions")(docRequest), IDOK);
    EXPECT_EQ(document.GetKouTempStyle(), 1);
    EXPECT_TRUE(SameSettings(config.GetOperation(), application));

    test::WhenShown<D>([](D& d) {
        Control<QCheckBox>(d, D::IDC_ATTACH_NODE)->click();
        Control<QPushButton>(d, 1)->click();
    });
    // The document's state after its own edit is what the application's edit must leave alone.
    const CConfigOperation documentBefore = document;
    OptionDialogRequest appRequest("DrawEditConditions", &config);
    EXPECT_EQ(registry.handlers.at("DrawEditConditions")(appRequest), IDOK);
    // Clicking the node checkbox toggles it, and the save writes its nibble whole. The high nibble
    // therefore flips between all-clear and all-set while the low nibble stays. The XOR holds
    // because the application's value keeps that nibble whole.
    EXPECT_EQ(config.GetOperation().GetYogoAttach(), application.GetYogoAttach() ^ 0xF0);
    EXPECT_TRUE(SameSettings(document, documentBefore));

    test::WhenShown<D>([](D& d) {
        Control<QRadioButton>(d, D::IDC_MULTI_ALWAYS)->click();
        // Cancel on the document's command returns IDCANCEL and must not write the 随時複数選択 click.
        Control<QPushButton>(d, 2)->click();
    });
    EXPECT_EQ(registry.handlers.at("DocDrawEditConditions")(docRequest), IDCANCEL);
    EXPECT_TRUE(SameSettings(document, documentBefore));
}

} // namespace
} // namespace tembra
