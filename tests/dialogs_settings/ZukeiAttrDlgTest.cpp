// The shape dialogs offscreen: the change of the selected shapes (215) with its apply mask and
// radius range, the chart's defaults (211) whose reset keeps the その他 colours, and the
// program's defaults (193) with the grid, widths and text format.
#include "dialogs/settings/ZukeiAttrDlg.h"
#include "dialogs/settings/RegisterSettingsDialogs.h"
#include "dialogs/settings/ZukeiAttrChangeDlg.h"
#include "dialogs/settings/ZukeiAttrPanel.h"
#include "dialogs/settings/ZukeiAttrSetDlg.h"

#include "dialogs_attributes/DialogTestSupport.h"
#include "dialogs_settings/AttrDlgTestSupport.h"
#include "document/requests/ZukeiDialogRequests.h"
#include "model/ConfigBase.h"
#include "model/OptionDialogRequest.h"
#include "model/SyokiSet.h"
#include "platform/ColorRequest.h"
#include "platform/RangeMessage.h"
#include "support/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace tembra {
namespace {

using test::Control;
using test::kDarkGrey;
using test::Pick;
using test::Press;

// Seven apply boxes sit on consecutive control ids from IDC_APPLY, so box n is IDC_APPLY + n. The
// tests tie box 1 to the width, box 3 to the hatch mask and box 5 to the radius.
constexpr int kShapeApplyBoxes = 7;

// Each test gets a fresh fixture: settings dialogs registered in the registry, the configuration
// read, and one shape-change request that every RunChange reuses.
class ZukeiAttrDlgTest : public ::testing::Test {
protected:
    ZukeiAttrDlgTest() {
        RegisterSettingsDialogs(registry);
        config.Read(FALSE);
        // The change dialog opens on these values. The first test reads them back as 点線, 右下り斜線,
        // 移動のみ and radius "30", and a width of 1 shows as width index 1.
        request.attr = {3, 1, 2, 1, RGB(0, 0, 0), 2, RGB(0, 255, 0), 30};
    }
    // Queues `act` to run once the change dialog is shown, then runs the shared request. `act`
    // must close the dialog with OK or Cancel, and the dialog's result (IDOK or IDCANCEL) is
    // returned.
    int RunChange(std::function<void(CZukeiAttrChangeDlg&)> act) {
        test::WhenShown<CZukeiAttrChangeDlg>(act);
        return registry.Run(request);
    }
    // Reads apply box `box` by its offset from IDC_APPLY.
    static bool Ticked(QDialog& d, int box) {
        return Control<QCheckBox>(d, CZukeiAttrChangeDlg::IDC_APPLY + box)->isChecked();
    }

    test::ScopedUi ui;
    test::KeepingRegistry registry;
    CConfigBase config;
    // Shared with every RunChange, so a test sets `mask` before the run and reads `mask` and
    // `attr` after it.
    ZukeiAttrChangeDlgRequest request;
};

TEST_F(ZukeiAttrDlgTest, ChangeOpensOnTheShapesValuesAndTheCallersMask) {
    // The caller's hatch mask alone must show up as only box 3 ticked.
    request.mask = kZukeiMaskHatch;
    EXPECT_EQ(RunChange([](CZukeiAttrChangeDlg& d) {
                  EXPECT_EQ(Control<QComboBox>(d, CZukeiAttrPanel::IDC_TYPE)->currentText(),
                            QString::fromUtf8("点線"));
                  EXPECT_EQ(Control<QComboBox>(d, CZukeiAttrPanel::IDC_HATCH)->currentText(),
                            QString::fromUtf8("右下り斜線"));
                  EXPECT_EQ(Control<QComboBox>(d, CZukeiAttrPanel::IDC_POINTMODE)->currentText(),
                            QString::fromUtf8("移動のみ"));
                  EXPECT_EQ(Control<QLineEdit>(d, CZukeiAttrPanel::IDC_RADIUS)->text(), "30");
                  for (int box = 0; box < kShapeApplyBoxes; ++box) {
                      EXPECT_EQ(Ticked(d, box), box == 3) << box;
                  }
                  // A click on a box changes nothing else.
                  Control<QCheckBox>(d, CZukeiAttrChangeDlg::IDC_APPLY)->click();
                  // Clicking box 0 leaves the type combo on its shown index 2.
                  EXPECT_EQ(Control<QComboBox>(d, CZukeiAttrPanel::IDC_TYPE)->currentIndex(), 2);
                  // Id 1 is the OK button, which is why the run returns IDOK.
                  Press(d, 1);
              }),
              IDOK);
    // The clicked box adds the line-type bit to the caller's hatch bit.
    EXPECT_EQ(request.mask, kZukeiMaskLineType | kZukeiMaskHatch);
    // No value was edited, so the shape's values come back unchanged.
    EXPECT_EQ(request.attr, (CZukeiAttr{3, 1, 2, 1, RGB(0, 0, 0), 2, RGB(0, 255, 0), 30}));
}

TEST_F(ZukeiAttrDlgTest, EachFieldTicksItsGroup) {
    const struct {
        const char* name;
        std::function<void(QDialog&)> change;
        UINT mask;
    } cases[] = {
        {"type",
         [](QDialog& d) { Control<QComboBox>(d, CZukeiAttrPanel::IDC_TYPE)->setCurrentIndex(0); },
         kZukeiMaskLineType},
        {"width",
         [](QDialog& d) { Control<QComboBox>(d, CZukeiAttrPanel::IDC_WIDTH)->setCurrentIndex(2); },
         kZukeiMaskWidth},
        {"colour", [](QDialog& d) { Pick(Control<QComboBox>(d, CZukeiAttrPanel::IDC_COLOR), 1); },
         kZukeiMaskColor},
        {"pattern",
         [](QDialog& d) { Control<QComboBox>(d, CZukeiAttrPanel::IDC_HATCH)->setCurrentIndex(0); },
         kZukeiMaskHatch},
        {"pattern colour",
         [](QDialog& d) { Pick(Control<QComboBox>(d, CZukeiAttrPanel::IDC_HATCHCOLOR), 5); },
         kZukeiMaskHatchColor},
        {"radius",
         [](QDialog& d) {
             // The field is cleared first so the keys give "45" rather than appending to "30".
             auto* radius = Control<QLineEdit>(d, CZukeiAttrPanel::IDC_RADIUS);
             radius->clear();
             QTest::keyClicks(radius, "45");
         },
         kZukeiMaskBoxRay},
        {"position relation",
         [](QDialog& d) {
             Control<QComboBox>(d, CZukeiAttrPanel::IDC_POINTMODE)->setCurrentIndex(2);
         },
         kZukeiMaskPointMode},
    };
    // Every case reruns the dialog on the same request. The mask is reset each time, but `attr`
    // keeps each earlier case's edit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        request.mask = 0;
        EXPECT_EQ(RunChange([&c](CZukeiAttrChangeDlg& d) {
                      c.change(d);
                      Press(d, 1);
                  }),
                  IDOK);
        // Exactly one group bit: the edited field ticks its own box and no other.
        EXPECT_EQ(request.mask, c.mask);
    }
    // All seven edits have accumulated, e.g. radius 45 from the typed text and m_width 2 from
    // width index 2. Only the first field keeps its starting 3.
    EXPECT_EQ(request.attr, (CZukeiAttr{3, 2, 0, 2, RGB(255, 0, 0), 999, RGB(255, 255, 0), 45}));
}

// A radius typed is applied, and refused outside 1 to 100; a radius left alone is not looked
// at, so a first shape without corners (radius 0) does not block a change of its colour.
TEST_F(ZukeiAttrDlgTest, RadiusOutsideOneToHundredIsRefusedWhenApplied) {
    const struct {
        const char* typed;
        bool taken;
    } cases[] = {{"0", false}, {"101", false}, {"1", true}, {"100", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Messages are cleared so each case sees only its own.
        ui->ClearRecords();
        request.mask = 0;
        EXPECT_EQ(RunChange([&c](CZukeiAttrChangeDlg& d) {
                      auto* radius = Control<QLineEdit>(d, CZukeiAttrPanel::IDC_RADIUS);
                      radius->clear();
                      QTest::keyClicks(radius, c.typed);
                      // Typing in the radius ticks its box, box 5, so the range check applies.
                      EXPECT_TRUE(Ticked(d, 5));
                      Press(d, 1);
                      // A refused radius keeps the dialog open with focus back on the radius
                      // field; Cancel (id 2) then closes it, giving IDCANCEL.
                      if (d.isVisible()) {
                          EXPECT_EQ(d.focusWidget(),
                                    Control<QLineEdit>(d, CZukeiAttrPanel::IDC_RADIUS));
                          Press(d, 2);
                      }
                  }),
                  c.taken ? IDOK : IDCANCEL);
        // Each refused value, 0 or 101, gives exactly one IDS_VALUE_RANGE message.
        EXPECT_EQ(ui->MessageIds(),
                  c.taken ? std::vector<UINT>{} : std::vector<UINT>{IDS_VALUE_RANGE});
        if (c.taken) {
            EXPECT_EQ(request.attr.m_boxRay, std::stoi(c.typed));
            EXPECT_EQ(request.mask, kZukeiMaskBoxRay);
        }
    }
    ui->ClearRecords();
    // A radius of 0 lies outside 1 to 100. Its box stays unticked here, so the value must not be
    // checked.
    request.attr.m_boxRay = 0;
    request.mask = 0;
    EXPECT_EQ(RunChange([](CZukeiAttrChangeDlg& d) {
                  Pick(Control<QComboBox>(d, CZukeiAttrPanel::IDC_COLOR), 1);
                  Press(d, 1);
              }),
              IDOK);
    EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{});
    EXPECT_EQ(request.mask, kZukeiMaskColor);
    // The untouched radius stays 0 in the stored shape.
    EXPECT_EQ(request.attr.m_boxRay, 0);
}

TEST_F(ZukeiAttrDlgTest, ChangeResetReloadsTheValuesAndKeepsTheBoxes) {
    EXPECT_EQ(RunChange([](CZukeiAttrChangeDlg& d) {
                  // Changing the width ticks box 1.
                  Control<QComboBox>(d, CZukeiAttrPanel::IDC_WIDTH)->setCurrentIndex(0);
                  // Reset reloads the request's values: the width goes back to index 1, while box
                  // 1 stays ticked.
                  Press(d, CZukeiAttrChangeDlg::IDC_RESET);
                  EXPECT_EQ(Control<QComboBox>(d, CZukeiAttrPanel::IDC_WIDTH)->currentIndex(), 1);
                  EXPECT_TRUE(Ticked(d, 1));
                  Press(d, 1);
              }),
              IDOK);
    // The ticked box still reports the width, but the value stored is the reloaded 1.
    EXPECT_EQ(request.mask, kZukeiMaskWidth);
    EXPECT_EQ(request.attr.m_width, 1);
}

TEST_F(ZukeiAttrDlgTest, ChartDefaultsResetKeepsTheOtherColours) {
    CSyokiSet settings;
    CZukeiAttr& attr = settings.GetZukei().GetAttr();
    // Starts from a non-default shape with its own colour and hatch colour, which the reset must
    // keep.
    attr = {9, 2, 3, 0, kDarkGrey, 3, RGB(9, 9, 9), 12};
    ZukeiAttrSetDlgRequest setRequest(settings);
    // The colour picker answers Cancel, so picking その他 (index 6) leaves the colour as it was.
    ui->OnDialog("Color", [](DialogRequest&) { return IDCANCEL; });
    test::WhenShown<CZukeiAttrSetDlg>([](CZukeiAttrSetDlg& d) {
        EXPECT_EQ(Control<QComboBox>(d, CZukeiAttrPanel::IDC_STYLE)->currentText(),
                  QString::fromUtf8("三角(上下)"));
        EXPECT_EQ(Control<QComboBox>(d, CZukeiAttrPanel::IDC_HATCH)->currentText(),
                  QString::fromUtf8("右上り斜線"));
        Press(d, CZukeiAttrSetDlg::IDC_RESET);
        // After the reset the colour combo no longer shows その他.
        EXPECT_NE(Control<QComboBox>(d, CZukeiAttrPanel::IDC_COLOR)->currentIndex(), 6);
        // その他 still starts from the chart's colour; Cancel keeps it.
        Pick(Control<QComboBox>(d, CZukeiAttrPanel::IDC_COLOR), 6);
        Pick(Control<QComboBox>(d, CZukeiAttrPanel::IDC_HATCHCOLOR), 6);
        Press(d, 1);
    });
    EXPECT_EQ(registry.Run(setRequest), IDOK);
    CConfigBase fresh;
    fresh.Read(FALSE);
    // Expected is the freshly read default shape, except for the two colours kept from the chart.
    CZukeiAttr expected = fresh.GetZukei().GetAttr();
    expected.m_color = kDarkGrey;
    expected.m_hatchColor = RGB(9, 9, 9);
    EXPECT_EQ(attr, expected);
}

TEST_F(ZukeiAttrDlgTest, ProgramDefaultsKeepGridNoneAndTheTextFormat) {
    CConfigZukei& zukei = config.GetZukei();
    // Starting state: grid flag 0, time partition 3, line partition 2 and text format 256.
    zukei.SetPartitionFlag(0);
    zukei.SetTimePartition(3);
    zukei.SetLinePartition(2);
    zukei.GetTextAttr().m_attrb = 256;
    OptionDialogRequest optionRequest("ZukeiAttributes", &config);
    test::WhenShown<CZukeiAttrDlg>([](CZukeiAttrDlg& d) {
        // Grid flag 0 shows as the second grid radio, and format 256 shows as 上寄せ.
        EXPECT_TRUE(Control<QRadioButton>(d, CZukeiAttrDlg::IDC_GRID + 1)->isChecked());
        EXPECT_EQ(Control<QComboBox>(d, CZukeiAttrDlg::IDC_TEXT_VALIGN)->currentText(),
                  QString::fromUtf8("上寄せ"));
        Control<QRadioButton>(d, CZukeiAttrDlg::IDC_GRID)->click();
        Control<QComboBox>(d, CZukeiAttrDlg::IDC_DAY_DIVISION)->setCurrentIndex(0);
        Control<QComboBox>(d, CZukeiAttrDlg::IDC_TEXT_VALIGN)->setCurrentIndex(2);
        Control<QCheckBox>(d, CZukeiAttrDlg::IDC_TEXT_BOLD)->click();
        Control<QLineEdit>(d, CZukeiAttrDlg::IDC_THIN)->setText("0");
        Press(d, 1);
    });
    EXPECT_EQ(registry.Run(optionRequest), IDOK);
    // Clicking the first grid radio stores flag 1.
    EXPECT_EQ(zukei.GetPartitionFlag(), 1);
    // Day division index 0 stores time partition 0, which the reread below shows as なし.
    EXPECT_EQ(zukei.GetTimePartition(), 0);
    // The untouched line partition keeps 2.
    EXPECT_EQ(zukei.GetLinePartition(), 2);
    // The vertical alignment at index 2 and bold give 512 | 4, replacing the earlier 256.
    EXPECT_EQ(zukei.GetTextAttr().m_attrb, 512 | 4);
    // A thin width of 0 is accepted and stored at index 1 of the width set.
    EXPECT_EQ(zukei.GetWidthSet().GetAt(1), 0);
    // Read again, なし stays なし.
    test::WhenShown<CZukeiAttrDlg>([](CZukeiAttrDlg& d) {
        EXPECT_EQ(Control<QComboBox>(d, CZukeiAttrDlg::IDC_DAY_DIVISION)->currentText(),
                  QString::fromUtf8("なし"));
        Press(d, 1);
    });
    EXPECT_EQ(registry.Run(optionRequest), IDOK);
    EXPECT_EQ(zukei.GetTimePartition(), 0);
}

TEST_F(ZukeiAttrDlgTest, ProgramDefaultsRefuseWidthsPastFifty) {
    OptionDialogRequest optionRequest("ZukeiAttributes", &config);
    test::WhenShown<CZukeiAttrDlg>([](CZukeiAttrDlg& d) {
        // A bold width of 51 is past the limit: OK leaves the dialog open, and Cancel closes it.
        Control<QLineEdit>(d, CZukeiAttrDlg::IDC_BOLD)->setText("51");
        Press(d, 1);
        EXPECT_TRUE(d.isVisible());
        Press(d, 2);
    });
    // The refusal gives one range message, and the run ends as a cancel.
    EXPECT_EQ(registry.Run(optionRequest), IDCANCEL);
    EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{IDS_VALUE_RANGE});
}

// Enter in a field moves on and never closes the dialog; on 決定 it accepts.
TEST_F(ZukeiAttrDlgTest, EnterMovesOnUntilTheOkButton) {
    EXPECT_EQ(RunChange([](CZukeiAttrChangeDlg& d) {
                  auto* radius = Control<QLineEdit>(d, CZukeiAttrPanel::IDC_RADIUS);
                  radius->setFocus();
                  // Return in the radius field moves focus elsewhere and leaves the dialog shown.
                  QTest::keyClick(radius, Qt::Key_Return);
                  EXPECT_TRUE(d.isVisible());
                  EXPECT_NE(d.focusWidget(), radius);
                  // Return on the OK button (id 1) accepts with IDOK.
                  QTest::keyClick(Control<QPushButton>(d, 1), Qt::Key_Return);
              }),
              IDOK);
}

} // namespace
} // namespace tembra
