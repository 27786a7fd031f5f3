// The colour settings dialog: each radio chooses the colour 色変更 changes, the colour dialog is
// preset with it and its Cancel keeps it, 初期化 shows the built-in colours and Cancel writes
// nothing.
#include "model/ui/ColorSetDlg.h"

#include "model/ConfigBase.h"
#include "model/ConfigColor.h"
#include "model/OptionDialogRequest.h"
#include "model/ui/RegisterModelDialogs.h"
#include "platform/ColorRequest.h"
#include "platform/qt/DialogRegistry.h"
#include "support/ScriptedUi.h"
#include "support/qt/DialogControls.h"
#include "support/qt/KeepingRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Control;
using C = CColorSetDlg;

// The four edited colours all get values that differ from one another and from the built-in set
// that 初期化 shows, so a preset or a write landing on the wrong colour shows up as a mismatch.
CConfigColor Distinct() {
    CConfigColor color;
    color.SetEditWork(RGB(1, 2, 3));
    color.SetEditBold(RGB(4, 5, 6));
    color.SetLinked(RGB(7, 8, 9));
    color.SetHolidayMesh(RGB(10, 11, 12));
    return color;
}

// Compares the colours as LoadColorSet takes them for the dialog, which is what the dialog can
// change.
bool Same(const CConfigColor& a, const CConfigColor& b) {
    return LoadColorSet(a) == LoadColorSet(b);
}

// For every radio: select it and press 色変更. The scripted colour dialog records the preset it was
// opened with and answers RGB(200, 100, 50) with IDOK. OK must then write exactly that colour to
// the chosen setting and leave the other three as they were.
TEST(ColorSetDlgTest, EachRadioChangesItsOwnColour) {
    struct Case {
        int radio;
        const char* text;
        // A pointer to the getter lets one table check the preset, the written colour and the
        // untouched colours.
        COLORREF (CConfigColor::*get)() const;
    };
    const std::vector<Case> cases = {
        {C::IDC_SELECTED, "選択色", &CConfigColor::GetEditWork},
        {C::IDC_LOCKED, "ロック色", &CConfigColor::GetEditBold},
        {C::IDC_RELATION, "関係線色", &CConfigColor::GetLinked},
        {C::IDC_HATCH, "網掛色", &CConfigColor::GetHolidayMesh},
    };
    for (const Case& c : cases) {
        // A fresh ScopedUi per case, so each pass scripts its own colour dialog and its own
        // captured preset.
        test::ScopedUi ui;
        CConfigColor color = Distinct();
        const CConfigColor before = color;
        COLORREF preset = 0;
        // The handler first records the colour the request arrived with, then overwrites it and
        // returns IDOK, as if the user picked a new colour.
        ui->OnDialog("Color", [&preset](DialogRequest& r) {
            auto& request = static_cast<ColorRequest&>(r);
            preset = request.color;
            request.color = RGB(200, 100, 50);
            return IDOK;
        });
        C dialog(&color);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("色設定"));
        // IDC_SELECTED is checked on opening in every case, so for the 選択色 case the click below
        // selects what is already selected.
        EXPECT_TRUE(Control<QRadioButton>(dialog, C::IDC_SELECTED)->isChecked());
        EXPECT_EQ(Control<QRadioButton>(dialog, c.radio)->text(), QString::fromUtf8(c.text));
        Control<QRadioButton>(dialog, c.radio)->click();
        Control<QPushButton>(dialog, C::IDC_CHANGE)->click();
        EXPECT_EQ(preset, (before.*c.get)()) << c.text;
        // The picked colour lives only in the dialog until OK; the configuration still matches its
        // copy taken before the dialog.
        EXPECT_TRUE(Same(color, before)) << "nothing is written before OK";
        // Control 1 acts as the OK button: clicking it accepts and writes the colours.
        Control<QPushButton>(dialog, 1)->click();
        EXPECT_EQ((color.*c.get)(), RGB(200, 100, 50)) << c.text;
        for (const Case& other : cases) {
            if (other.radio != c.radio) {
                EXPECT_EQ((color.*other.get)(), (before.*other.get)()) << c.text << other.text;
            }
        }
    }
}

TEST(ColorSetDlgTest, CancelOfTheColourDialogKeepsTheColour) {
    test::ScopedUi ui;
    // A colour dialog that changes its colour and then is cancelled.
    ui->OnDialog("Color", [](DialogRequest& r) {
        // The handler writes a colour into the request before returning IDCANCEL, so the dialog
        // must not take request.color on a cancel.
        static_cast<ColorRequest&>(r).color = RGB(99, 99, 99);
        return IDCANCEL;
    });
    CConfigColor color = Distinct();
    C dialog(&color);
    Control<QRadioButton>(dialog, C::IDC_LOCKED)->click();
    Control<QPushButton>(dialog, C::IDC_CHANGE)->click();
    // The dialog's own values are still the original colours, not the grey the cancelled dialog
    // left in the request.
    EXPECT_EQ(dialog.GetValues(), LoadColorSet(Distinct()));
    // Accepting writes the dialog's values, which shows the cancelled colour never reached them.
    dialog.accept();
    EXPECT_TRUE(Same(color, Distinct()));
}

TEST(ColorSetDlgTest, ResetShowsTheBuiltInColoursAndCancelWritesNothing) {
    test::ScopedUi ui;
    ui->OnDialog("Color", [](DialogRequest& r) {
        static_cast<ColorRequest&>(r).color = RGB(50, 60, 70);
        return IDOK;
    });
    CConfigColor color = Distinct();
    {
        C dialog(&color);
        // No radio is clicked, so this change goes to the default 選択色 and gives 初期化 something to
        // undo.
        Control<QPushButton>(dialog, C::IDC_CHANGE)->click();
        Control<QPushButton>(dialog, C::IDC_RESET)->click();
        const ColorSetValues builtIn{
            {RGB(0, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 225, 225)}};
        EXPECT_EQ(dialog.GetValues(), builtIn);
        // Control 2 cancels, dropping both the change and the reset.
        Control<QPushButton>(dialog, 2)->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // The dialog has been destroyed by now, and neither Cancel nor destruction wrote to the
    // configuration.
    EXPECT_TRUE(Same(color, Distinct()));

    QStringList texts;
    C dialog(&color);
    // Every label's text is gathered, so the note about the holiday hatch colour is found whatever
    // label holds it.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.join('\n').contains(QString::fromUtf8(
        "・休日網掛色はシステム環境設定で固定網掛が設定されていると反映されません")));
}

using test::KeepingRegistry;

// The registered handler edits the colours of the settings in the request.
TEST(ColorSetDlgTest, TheSettingsCommandEditsTheSettingsColours) {
    test::ScopedUi ui;
    ui->OnDialog("Color", [](DialogRequest& r) {
        static_cast<ColorRequest&>(r).color = RGB(1, 1, 1);
        return IDOK;
    });
    // KeepingRegistry keeps the handlers RegisterModelDialogs registers, keyed by command name, so
    // one can be called directly.
    KeepingRegistry registry;
    RegisterModelDialogs(registry);
    CConfigBase config;
    // The hatch colour starts at RGB(10, 11, 12), the value the Cancel pass must leave.
    config.GetColor().Copy(Distinct());
    OptionDialogRequest request("ColorSettings", &config);
    // Cancel runs first, so the OK pass starts from the untouched hatch colour. The handler's
    // result mirrors the button: 2 gives IDCANCEL, 1 gives IDOK.
    for (int button : {2, 1}) {
        // The script runs on the dialog the handler shows: it picks the hatch radio, sets it to
        // RGB(1, 1, 1) through the colour dialog, then presses the given button.
        test::WhenShown<C>([button](C& d) {
            Control<QRadioButton>(d, C::IDC_HATCH)->click();
            Control<QPushButton>(d, C::IDC_CHANGE)->click();
            Control<QPushButton>(d, button)->click();
        });
        EXPECT_EQ(registry.handlers.at("ColorSettings")(request), button == 1 ? IDOK : IDCANCEL);
        EXPECT_EQ(config.GetColor().GetHolidayMesh(), button == 1 ? RGB(1, 1, 1) : RGB(10, 11, 12));
    }
}

} // namespace
} // namespace tembra
