// The term dialogs offscreen: the defaults (184) with spacing and stacking, and the batch dialog
// (217) in its two modes: the apply boxes ticked by changes, the markers of the groups left
// alone, the size of an unknown code, the stacking of the chart and the kept colour.
#include "dialogs/settings/YogoAttrDlg.h"
#include "dialogs/settings/RegisterSettingsDialogs.h"
#include "dialogs/settings/YogoAttr2Dlg.h"
#include "dialogs/settings/YogoAttrPanel.h"

#include "dialogs_attributes/DialogTestSupport.h"
#include "dialogs_settings/AttrDlgTestSupport.h"
#include "document/requests/AttrDialogRequests.h"
#include "document_state/StateDocument.h"
#include "model/ConfigBase.h"
#include "model/OptionDialogRequest.h"
#include "platform/ColorRequest.h"
#include "platform/RangeMessage.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace tembra {
namespace {

using test::Control;
using test::kDarkGrey;
using test::Pick;
using test::Press;

// Six apply boxes with ids IDC_APPLY+0 to +5; from the tests below, group 0 is format, 1 size, 2
// the flag switches, 3 colour, 4 position and 5 half width.
constexpr int kTermApplyBoxes = 6;

class YogoAttrDlgTest : public ::testing::Test {
protected:
    // The configuration is read before any test, so the defaults dialog opens on stored values
    // that each test then overwrites field by field.
    YogoAttrDlgTest() {
        RegisterSettingsDialogs(registry);
        config.Read(FALSE);
    }
    // The request points at the document's initial settings, so the batch dialog reads and writes
    // the stacking through ChartTerms' chart.
    int RunBatch(YogoAttr2DlgRequest& request, std::function<void(CYogoAttr2Dlg&)> act) {
        request.settings = &doc.GetState().GetSyokiSet();
        test::WhenShown<CYogoAttr2Dlg>(act);
        return registry.Run(request);
    }
    static bool Ticked(QDialog& d, int group) {
        return Control<QCheckBox>(d, CYogoAttr2Dlg::IDC_APPLY + group)->isChecked();
    }
    CElemAttr& ChartTerms() { return doc.GetState().GetSyokiSet().GetChart().GetYogoAttr(); }

    test::ScopedUi ui;
    test::KeepingRegistry registry;
    CConfigBase config;
    test::StateDocument doc;
    test::SteppedRecordsCheck<test::StateDocument> stepped{doc};
};

// Spacing -1 and 101 are refused with one range message and leave every field, stacking included,
// untouched; 0 and 100 are taken together with the other clicks.
TEST_F(YogoAttrDlgTest, DefaultsWriteEveryFieldAndRefuseSpacingOutsideZeroToHundred) {
    const struct {
        const char* typed;
        bool taken;
    } cases[] = {{"-1", false}, {"101", false}, {"0", true}, {"100", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui->ClearRecords();
        CElemAttr& terms = config.GetChart().GetYogoAttr();
        terms.m_lineSpace = 10;
        terms.m_stack = 0;
        terms.m_attrb = 0;
        OptionDialogRequest request("YogoAttributes", &config);
        test::WhenShown<CYogoAttrDlg>([&c](CYogoAttrDlg& d) {
            EXPECT_EQ(Control<QLineEdit>(d, CYogoAttrDlg::IDC_SPACING)->text(), "10");
            // The clicks set stacking 1, gap 1, size entry 3 and vertical, which the taken cases
            // check as m_stack 1, m_firstSpace 1, a 2 by 2 font and bit 4096 of m_attrb.
            Control<QRadioButton>(d, CYogoAttrPanel::IDC_STACK + 1)->click();
            Control<QRadioButton>(d, CYogoAttrDlg::IDC_GAP + 1)->click();
            Control<QRadioButton>(d, CYogoAttrPanel::IDC_SIZE + 3)->click();
            Control<QCheckBox>(d, CYogoAttrPanel::IDC_VERTICAL)->click();
            Control<QLineEdit>(d, CYogoAttrDlg::IDC_SPACING)->setText(c.typed);
            Press(d, 1);
            // A refusal keeps the dialog open with the focus on the spacing field, so the script
            // presses 取消 to finish the run.
            if (d.isVisible()) {
                EXPECT_EQ(d.focusWidget(), Control<QLineEdit>(d, CYogoAttrDlg::IDC_SPACING));
                Press(d, 2);
            }
        });
        EXPECT_EQ(registry.Run(request), c.taken ? IDOK : IDCANCEL);
        EXPECT_EQ(ui->MessageIds(),
                  c.taken ? std::vector<UINT>{} : std::vector<UINT>{IDS_VALUE_RANGE});
        EXPECT_EQ(terms.m_lineSpace, c.taken ? std::stoi(c.typed) : 10);
        EXPECT_EQ(terms.m_stack, c.taken ? 1 : 0);
        if (c.taken) {
            EXPECT_EQ(terms.m_firstSpace, 1);
            EXPECT_EQ(terms.m_fontHeigh, 2);
            EXPECT_EQ(terms.m_fontWidth, 2);
            EXPECT_NE(terms.m_attrb & 4096, 0);
        }
    }
}

// In batch mode from a selection, with no box ticked, each group comes back as its leave-alone
// marker: 0xFFFF for the words, 0xFFFFFFFF for the colour and -1 for the position.
TEST_F(YogoAttrDlgTest, BatchWithNoBoxTickedWritesMarkersEverywhere) {
    YogoAttr2DlgRequest request;
    request.fromSelection = true;
    request.attr = {1, RGB(255, 0, 0), 2, 1, 1};
    request.position = 1;
    EXPECT_EQ(
        RunBatch(request,
                 [](CYogoAttr2Dlg& d) {
                     EXPECT_TRUE(Control<QCheckBox>(d, CYogoAttr2Dlg::IDC_APPLY)->isVisibleTo(&d));
                     for (int g = 0; g < kTermApplyBoxes; ++g) {
                         EXPECT_FALSE(Ticked(d, g)) << g;
                     }
                     // The stacking radio is disabled in this mode.
                     EXPECT_FALSE(Control<QRadioButton>(d, CYogoAttrPanel::IDC_STACK)->isEnabled());
                     Press(d, 1);
                 }),
        IDOK);
    EXPECT_EQ(request.attr.form, 0xFFFF);
    EXPECT_EQ(request.attr.color, 0xFFFFFFFFu);
    EXPECT_EQ(request.attr.flags, 0xFFFF);
    EXPECT_EQ(request.attr.SizeCode(), 0xFFFF);
    EXPECT_EQ(request.position, -1);
}

// Each control ticks its own group's box, and that group alone is written.
TEST_F(YogoAttrDlgTest, BatchChangesTickTheirGroups) {
    // Each case clicks one control and names the only group whose box it should tick.
    const struct {
        const char* name;
        int control;
        int group;
    } cases[] = {{"format", CYogoAttrPanel::IDC_FORMAT + 2, 0},
                 {"size", CYogoAttrPanel::IDC_SIZE + 1, 1},
                 {"frame", CYogoAttrPanel::IDC_FRAME, 2},
                 {"outline", CYogoAttrPanel::IDC_OUTLINE, 2},
                 {"bold", CYogoAttrPanel::IDC_BOLD, 2},
                 {"vertical", CYogoAttrPanel::IDC_VERTICAL, 2},
                 {"position", CYogoAttrPanel::IDC_POSITION + 1, 4},
                 {"half width", CYogoAttrPanel::IDC_HALF_ACROSS, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        YogoAttr2DlgRequest request;
        request.fromSelection = true;
        request.attr = {0, RGB(255, 0, 0), 0, 1, 1};
        EXPECT_EQ(RunBatch(request,
                           [&c](CYogoAttr2Dlg& d) {
                               Control<QAbstractButton>(d, c.control)->click();
                               for (int g = 0; g < kTermApplyBoxes; ++g) {
                                   EXPECT_EQ(Ticked(d, g), g == c.group) << g;
                               }
                               Press(d, 1);
                           }),
                  IDOK);
        // The half width group (5) is written through the flags word, as group 2 is, so flags
        // carry a value for either; the colour box is never ticked and keeps its marker.
        EXPECT_EQ(request.attr.form != 0xFFFF, c.group == 0);
        EXPECT_EQ(request.attr.SizeCode() != 0xFFFF, c.group == 1);
        EXPECT_EQ(request.attr.flags != 0xFFFF, c.group == 2 || c.group == 5);
        EXPECT_EQ(request.position != -1, c.group == 4);
        EXPECT_EQ(request.attr.color, 0xFFFFFFFFu);
    }
}

// Size codes 3 and 3 match no entry, so the dialog opens on the standard size; clicking it ticks
// group 1 and stores code 257.
TEST_F(YogoAttrDlgTest, UnknownSizeOpensAsStandardAndIsStoredAs257) {
    YogoAttr2DlgRequest request;
    request.fromSelection = true;
    request.attr = {0, 0, 0, 3, 3};
    EXPECT_EQ(RunBatch(request,
                       [](CYogoAttr2Dlg& d) {
                           auto* standard = Control<QRadioButton>(d, CYogoAttrPanel::IDC_SIZE);
                           EXPECT_TRUE(standard->isChecked());
                           standard->click();
                           EXPECT_TRUE(Ticked(d, 1));
                           Press(d, 1);
                       }),
              IDOK);
    EXPECT_EQ(request.attr.SizeCode(), 257);
}

// The colour dialog is scripted to answer 取消; the colour list opens on entry 6 for dark grey, and
// picking entry 6 again ticks group 3 but keeps kDarkGrey.
TEST_F(YogoAttrDlgTest, OtherColourCancelledKeepsTheColour) {
    ui->OnDialog("Color", [](DialogRequest&) { return IDCANCEL; });
    YogoAttr2DlgRequest request;
    request.fromSelection = true;
    request.attr = {0, kDarkGrey, 0, 1, 1};
    EXPECT_EQ(RunBatch(request,
                       [](CYogoAttr2Dlg& d) {
                           auto* color = Control<QComboBox>(d, CYogoAttrPanel::IDC_COLOR);
                           EXPECT_EQ(color->currentIndex(), 6);
                           Pick(color, 6);
                           EXPECT_TRUE(Ticked(d, 3));
                           Press(d, 1);
                       }),
              IDOK);
    EXPECT_EQ(request.attr.color, kDarkGrey);
}

// Without fromSelection no apply box is shown, and the stacking radio reflects and writes the
// chart's m_stack, while attr and position come back as given.
TEST_F(YogoAttrDlgTest, SingleModeShowsNoBoxesAndWritesTheChartsStacking) {
    ChartTerms().m_stack = 1;
    YogoAttr2DlgRequest request;
    request.attr = {2, RGB(0, 255, 0), 8, 1, 2};
    request.position = 0;
    EXPECT_EQ(
        RunBatch(request,
                 [](CYogoAttr2Dlg& d) {
                     EXPECT_FALSE(Control<QCheckBox>(d, CYogoAttr2Dlg::IDC_APPLY)->isVisibleTo(&d));
                     EXPECT_TRUE(
                         Control<QRadioButton>(d, CYogoAttrPanel::IDC_STACK + 1)->isChecked());
                     Control<QRadioButton>(d, CYogoAttrPanel::IDC_STACK)->click();
                     Press(d, 1);
                 }),
        IDOK);
    EXPECT_EQ(ChartTerms().m_stack, 0);
    EXPECT_EQ(request.attr, (TextAttrValues{2, RGB(0, 255, 0), 8, 1, 2}));
    EXPECT_EQ(request.position, 0);
}

// 初期化 takes the chart's m_form 5 and ticks all six boxes in batch mode, and takes the program
// configuration's m_form 4 in single mode.
TEST_F(YogoAttrDlgTest, ResetTakesTheChartsTermsInBatchAndTheProgramsInSingle) {
    ChartTerms().m_form = 5;
    CElemAttr& program = GetAppConfig()->GetChart().GetYogoAttr();
    const CElemAttr saved = program;
    program.m_form = 4;
    for (const bool batch : {true, false}) {
        SCOPED_TRACE(batch);
        YogoAttr2DlgRequest request;
        request.fromSelection = batch;
        EXPECT_EQ(RunBatch(request,
                           [batch](CYogoAttr2Dlg& d) {
                               Press(d, CYogoAttr2Dlg::IDC_RESET);
                               if (batch) {
                                   for (int g = 0; g < kTermApplyBoxes; ++g) {
                                       EXPECT_TRUE(Ticked(d, g)) << g;
                                   }
                               }
                               Press(d, 1);
                           }),
                  IDOK);
        EXPECT_EQ(request.attr.form, batch ? 5 : 4);
    }
    // The program configuration lasts beyond this test, so its saved terms are put back; only
    // EXPECTs precede this line, so it always runs.
    program = saved;
}

} // namespace
} // namespace tembra
