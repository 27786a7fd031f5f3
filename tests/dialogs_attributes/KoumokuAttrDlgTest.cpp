// The item attribute dialogs and the ruled-line dialog offscreen: the defaults written whole,
// the selection's groups ticked by use and the flag mask of the ticked groups, and the ruled
// lines left alone unless picked.
#include "dialogs/attributes/KoumokuAttrDlg.h"
#include "dialogs/attributes/KeisenSetDlg.h"
#include "dialogs/attributes/KoumokuAttr2Dlg.h"
#include "dialogs/attributes/RegisterAttributeDialogs.h"

#include "dialogs_attributes/DialogTestSupport.h"
#include "document/requests/AttrDialogRequests.h"
#include "document/requests/EditDialogRequests.h"
#include "model/ConfigBase.h"
#include "model/OptionDialogRequest.h"
#include "platform/ColorRequest.h"
#include "support/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace tembra {
namespace {

using test::Click;
using test::Control;
using test::Ok;
using test::Pick;

// Each test builds its own dialog and, where needed, its own settings; the fixture only provides
// the scripted UI.
class KoumokuAttrDlgTest : public ::testing::Test {
protected:
    test::ScopedUi ui;
};

TEST_F(KoumokuAttrDlgTest, DefaultsShowTopForBothFlagsAndSaveTheTableCodes) {
    CConfigBase settings;
    settings.Read(FALSE);
    CFontAttr& attr = settings.GetChart().GetKoumokuAttr();
    attr.m_fontHeigh = 0;
    attr.m_fontWidth = 0;
    // Flags 256 and 512 both set show radio 1727. With 1044 clicked, OK writes the flags whole:
    // 256|512|2 (770) becomes 256|4|2 (262), dropping 512 and adding 4. The zero font height and
    // width come back as 1, and the colour stays RGB(9, 9, 9) though the combo shows index 6.
    attr.m_attrb = 256 | 512 | 2;
    attr.m_color = RGB(9, 9, 9);
    CKoumokuAttrDlg dialog(&settings);
    EXPECT_TRUE(Control<QRadioButton>(dialog, 1727)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, 1038)->isChecked());
    EXPECT_EQ(Control<QComboBox>(dialog, 1369)->currentIndex(), 6);
    Click(dialog, 1044);
    Ok(dialog);
    EXPECT_EQ(attr.m_attrb, 256 | 4 | 2);
    EXPECT_EQ(attr.m_fontHeigh, 1);
    EXPECT_EQ(attr.m_fontWidth, 1);
    EXPECT_EQ(attr.m_color, RGB(9, 9, 9));
}

// A request as if taken from a selection; every case builds a fresh one so no case sees another's
// edits.
KoumokuAttr2DlgRequest Selection() {
    KoumokuAttr2DlgRequest request;
    request.fromSelection = true;
    request.attr = {1, RGB(0, 255, 0), 256 | 4 | 1, 2, 2};
    return request;
}

TEST_F(KoumokuAttrDlgTest, SelectionHandsBackOnlyTheTickedGroups) {
    struct Case {
        const char* name;
        std::function<void(QDialog&)> act;
        WORD size, form;
        COLORREF color;
        WORD flags, mask;
    };
    // Groups the user did not touch come back as 65535 in the words and 0xFFFFFFFF in the colour,
    // and FlagMask names only the flag bits to apply. For example, "emphasis off" turns 256|4|1
    // into 256|1 with mask 4, and "bottom" moves 256 to 512 with mask 256|512, so both bits of
    // that pair are applied together.
    const Case cases[] = {
        {"untouched", [](QDialog&) {}, 65535, 65535, 0xFFFFFFFF, 65535, 0},
        {"colour", [](QDialog& d) { Pick(d, 1369, 1); }, 65535, 65535, RGB(255, 0, 0), 65535, 0},
        {"bottom", [](QDialog& d) { Click(d, 1729); }, 65535, 1, 0xFFFFFFFF, 512 | 4 | 1,
         256 | 512},
        {"emphasis off", [](QDialog& d) { Click(d, 1044); }, 65535, 65535, 0xFFFFFFFF, 256 | 1, 4},
        {"size", [](QDialog& d) { Click(d, 1039); }, 0x0201, 65535, 0xFFFFFFFF, 65535, 0},
    };
    for (const Case& c : cases) {
        KoumokuAttr2DlgRequest request = Selection();
        CKoumokuAttr2Dlg dialog(request);
        c.act(dialog);
        Ok(dialog);
        EXPECT_EQ(request.attr.SizeCode(), c.size) << c.name;
        EXPECT_EQ(request.attr.form, c.form) << c.name;
        EXPECT_EQ(request.attr.color, c.color) << c.name;
        EXPECT_EQ(request.attr.flags, c.flags) << c.name;
        EXPECT_EQ(dialog.FlagMask(), c.mask) << c.name;
    }
}

// 初期化 takes the defaults new documents start from, the application's, all groups ticked.
TEST_F(KoumokuAttrDlgTest, SelectionResetTakesTheDefaultsAllTicked) {
    CConfigBase settings;
    settings.Read(FALSE);
    CFontAttr& defaults = settings.GetChart().GetKoumokuAttr();
    defaults.m_fontHeigh = 1;
    defaults.m_fontWidth = 2;
    defaults.m_form = 2;
    defaults.m_color = RGB(255, 255, 0);
    defaults.m_attrb = 512;
    // The 初期化 defaults come from the application's configuration, so settings is installed while
    // the dialog runs and the previous one is put back before the checks.
    CConfigBase* previous = SetAppConfig(&settings);
    KoumokuAttr2DlgRequest request = Selection();
    CKoumokuAttr2Dlg dialog(request);
    Click(dialog, CKoumokuAttr2Dlg::IDC_RESET);
    for (int id : {1681, 1682, 1683, 1684}) {
        EXPECT_TRUE(Control<QCheckBox>(dialog, id)->isChecked()) << id;
    }
    Ok(dialog);
    SetAppConfig(previous);
    // Height 1 and width 2 pack into SizeCode 0x0102, with the height in the high byte.
    EXPECT_EQ(request.attr.SizeCode(), 0x0102);
    EXPECT_EQ(request.attr.form, 2);
    EXPECT_EQ(request.attr.color, RGB(255, 255, 0));
    // The mask covers 256, 512 and 4, so those bits come from the defaults, which set only 512.
    // Bit 1 lies outside the mask and stays as the selection had it.
    EXPECT_EQ(request.attr.flags, 512 | 1);
    EXPECT_EQ(dialog.FlagMask(), 256 | 512 | 4);
}

TEST_F(KoumokuAttrDlgTest, RuledLinesUntouchedComeBackAsMinusOne) {
    struct Case {
        const char* name;
        std::function<void(QDialog&)> act;
        std::array<int, 3> lines;
    };
    // The request's values only set what is shown. OK hands back -1 for each line left alone, the
    // picked index for a picked line, and the shown value for a line that is only ticked, as the
    // rowLine 2 of "ticked alone" shows.
    const Case cases[] = {
        {"untouched", [](QDialog&) {}, {-1, -1, -1}},
        {"item lower", [](QDialog& d) { Pick(d, 2004, 5); }, {-1, 5, -1}},
        {"ticked alone", [](QDialog& d) { Click(d, 1758); }, {2, -1, -1}},
    };
    for (const Case& c : cases) {
        KeisenSetDlgRequest request;
        request.rowLine = 2;
        request.lineA = 1;
        request.lineB = 0;
        CKeisenSetDlg dialog(request);
        EXPECT_EQ(Control<QComboBox>(dialog, 2003)->currentText(),
                  QString::fromUtf8("仕切り線（標準）"));
        c.act(dialog);
        Ok(dialog);
        EXPECT_EQ((std::array<int, 3>{request.rowLine, request.lineA, request.lineB}), c.lines)
            << c.name;
    }
}

TEST_F(KoumokuAttrDlgTest, TheRequestsAreAnsweredByTheirDialogs) {
    test::KeepingRegistry registry;
    RegisterAttributeDialogs(registry);
    // Through the registry, a pick of index 3 in 2005 comes back as lineB 3 with the others at -1.
    // A rejected item dialog returns IDCANCEL and leaves the request equal to a fresh selection,
    // and the KoumokuAttributes option request opens CKoumokuAttrDlg.
    KeisenSetDlgRequest keisen;
    test::WhenShown<CKeisenSetDlg>([](CKeisenSetDlg& d) {
        Pick(d, 2005, 3);
        Ok(d);
    });
    EXPECT_EQ(registry.Run(keisen), IDOK);
    EXPECT_EQ((std::array<int, 3>{keisen.rowLine, keisen.lineA, keisen.lineB}),
              (std::array<int, 3>{-1, -1, 3}));
    KoumokuAttr2DlgRequest item = Selection();
    test::WhenShown<CKoumokuAttr2Dlg>([](CKoumokuAttr2Dlg& d) { d.reject(); });
    EXPECT_EQ(registry.Run(item), IDCANCEL);
    EXPECT_EQ(item.attr, Selection().attr);
    CConfigBase settings;
    settings.Read(FALSE);
    OptionDialogRequest option("KoumokuAttributes", &settings);
    test::WhenShown<CKoumokuAttrDlg>([](CKoumokuAttrDlg& d) { Ok(d); });
    EXPECT_EQ(registry.Run(option), IDOK);
}

} // namespace
} // namespace tembra
