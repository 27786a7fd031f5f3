// The event attribute dialogs through their widgets: the default dialog on the settings, and
// the document's dialog with and without selected events (group boxes, day alignment, 初期化).
#include "dialogs/attributes/EventAttrDlg.h"
#include "dialogs/attributes/EventAttrBulkDlg.h"
#include "dialogs/attributes/EventAttrControls.h"

#include "DialogTestSupport.h"
#include "document/requests/AttrDialogRequests.h"
#include "document_state/StateDocument.h"
#include "model/ConfigBase.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace tembra {
namespace {

using test::Control;
using Ctl = EventAttrControls;

// The five group check boxes that mark which parts a bulk edit changes; the tests walk them
// together.
constexpr int kChangeIds[] = {Ctl::IDC_CHANGE_FORM, Ctl::IDC_CHANGE_SIZE, Ctl::IDC_CHANGE_STYLE,
                              Ctl::IDC_CHANGE_COLOR, Ctl::IDC_CHANGE_HALF};

// Works for check boxes and radios alike through QAbstractButton.
bool Checked(const QWidget& d, int id) {
    return Control<QAbstractButton>(d, id)->isChecked();
}

TEST(EventAttrDlg, TheAlignmentWordAndAnUnknownSizeComeBackAsTheRadiosSay) {
    struct Case {
        WORD revice;
        int dayRadio, rowRadio;
    };
    // Each alignment word is paired with the day and row radio ids expected checked; OK must write
    // the same word back.
    const Case cases[] = {{1, 1224, 1229}, {2, 1225, 1229}, {257, 1224, 1228}, {0, 1226, 1229}};
    for (const Case& c : cases) {
        CConfigBase config;
        config.GetEvent().SetRevice(c.revice);
        // A size code that no size radio stands for.
        config.GetEvent().GetTextAttr().SetSize(999);
        CEventAttrDlg dialog(&config);
        EXPECT_TRUE(Checked(dialog, c.dayRadio)) << c.revice;
        EXPECT_TRUE(Checked(dialog, c.rowRadio)) << c.revice;
        EXPECT_TRUE(Checked(dialog, Ctl::kSizeIds[0])) << "999 shows as 標準";
        Control<QPushButton>(dialog, 1)->click();
        // The alignment word survives the round trip unchanged.
        EXPECT_EQ(config.GetEvent().GetRevice(), c.revice);
        // The unknown size shows as the first size radio, and OK stores that radio's code, 257, in
        // place of 999.
        EXPECT_EQ(config.GetEvent().GetTextAttr().GetSize(), 257);
    }
    // Without settings nothing is shown or written, and OK still closes.
    CEventAttrDlg empty(nullptr);
    Control<QPushButton>(empty, 1)->click();
    // Without settings the dialog still closes accepted.
    EXPECT_EQ(empty.result(), QDialog::Accepted);
}

class EventAttrBulkDlgTest : public ::testing::Test {
protected:
    // Builds a request over the document's own settings; bulk sets fromSelection, and the tests
    // below show the group boxes are unchecked with it and hidden without it.
    EventAttrBulkDlgRequest Request(bool bulk) {
        EventAttrBulkDlgRequest request;
        request.attr = {5, RGB(255, 0, 0), 1 | 8, 2, 2}; // 右吹出, red, 白抜 + 常に横書き, ４倍角
        request.fromSelection = bulk;
        request.settings = &doc.GetState().GetSyokiSet();
        return request;
    }
    test::ScopedUi ui;
    test::StateDocument doc;
    test::SteppedRecordsCheck<test::StateDocument> stepped{doc};
};

TEST_F(EventAttrBulkDlgTest, OnlyTheTouchedGroupsComeBackInBulkMode) {
    EventAttrBulkDlgRequest request = Request(true);
    CEventAttrBulkDlg dialog(request);
    // In bulk mode no group starts ticked.
    for (const int id : kChangeIds) {
        EXPECT_FALSE(Checked(dialog, id)) << id;
    }
    // The day alignment radios are disabled when editing a selection.
    EXPECT_FALSE(Control<QRadioButton>(dialog, Ctl::kDayIds[1])->isEnabled());
    auto* color = Control<QComboBox>(dialog, Ctl::IDC_COLOR);
    color->setCurrentIndex(2);
    // Emitting activated by hand is what ticks the colour group; setCurrentIndex alone does not
    // emit it.
    emit color->activated(2);
    EXPECT_TRUE(Checked(dialog, Ctl::IDC_CHANGE_COLOR));
    Control<QPushButton>(dialog, 1)->click();
    // Every untouched group comes back as 65535, and the flag mask as 0.
    EXPECT_EQ(request.attr.form, 65535);
    EXPECT_EQ(request.attr.SizeCode(), 65535);
    EXPECT_EQ(request.attr.flags, 65535);
    EXPECT_EQ(request.attr.color, RGB(0, 255, 0));
    EXPECT_EQ(request.flagMask, 0);

    // A style box ticks 属性, and only its bits are handed back.
    EventAttrBulkDlgRequest styled = Request(true);
    CEventAttrBulkDlg again(styled);
    Control<QCheckBox>(again, Ctl::IDC_BOLD)->click();
    EXPECT_TRUE(Checked(again, Ctl::IDC_CHANGE_STYLE));
    Control<QPushButton>(again, 1)->click();
    // The request's flags 1|8 gain 4 from the bold box.
    EXPECT_EQ(styled.attr.flags, 1 | 4 | 8);
    EXPECT_EQ(styled.flagMask, kEventStyleFlags);
    // The untouched colour comes back as kLeaveColor rather than the red the request started with.
    EXPECT_EQ(styled.attr.color, kLeaveColor);
}

TEST_F(EventAttrBulkDlgTest, ResetInBulkModeTicksEveryGroup) {
    // The document's defaults: 中央寄, 縦倍角, 囲み.
    CTextAttr& defaults = doc.GetState().GetSyokiSet().GetEvent().GetTextAttr();
    // The defaults are set before the request is built, so the dialog's reset reads these values.
    defaults.m_form = 1;
    defaults.SetSize(0x0201);
    defaults.m_attrb = 2;
    EventAttrBulkDlgRequest request = Request(true);
    CEventAttrBulkDlg dialog(request);
    // 初期化 loads the document's defaults into every group and ticks each group box.
    Control<QPushButton>(dialog, CEventAttrBulkDlg::IDC_RESET)->click();
    for (const int id : kChangeIds) {
        EXPECT_TRUE(Checked(dialog, id)) << id;
    }
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(request.attr.form, 1);
    EXPECT_EQ(request.attr.SizeCode(), 0x0201);
    EXPECT_EQ(request.attr.flags, 2);
    // After a reset the mask covers both the style bits and the half-width bits.
    EXPECT_EQ(request.flagMask, kEventStyleFlags | kEventHalfWidthFlags);
}

TEST_F(EventAttrBulkDlgTest, WithoutSelectionTheDayAlignmentTakesTheFormAndReachesTheDocument) {
    // The alignment word starts at 0, so the 257 checked below can only come from the radios
    // clicked here.
    doc.GetState().GetSyokiSet().GetEvent().SetRevice(0);
    EventAttrBulkDlgRequest request = Request(false);
    CEventAttrBulkDlg dialog(request);
    for (const int id : kChangeIds) {
        // Without a selection the group boxes are hidden and, as the end of this test shows, the
        // whole mask is handed back.
        EXPECT_TRUE(Control<QCheckBox>(dialog, id)->isHidden()) << id;
    }
    // The form radio starts from the request's form.
    EXPECT_TRUE(Checked(dialog, Ctl::kFormIds[4]));
    Control<QRadioButton>(dialog, Ctl::kDayIds[1])->click(); // 日左寄
    // Picking a day alignment also moves the form radio: 日左寄 selects the first form and 日中央 the
    // second.
    EXPECT_TRUE(Checked(dialog, Ctl::kFormIds[0]));
    Control<QRadioButton>(dialog, Ctl::kDayIds[2])->click(); // 日中央
    EXPECT_TRUE(Checked(dialog, Ctl::kFormIds[1]));
    Control<QRadioButton>(dialog, Ctl::kDayIds[0])->click(); // しない leaves the form
    EXPECT_TRUE(Checked(dialog, Ctl::kFormIds[1]));
    Control<QRadioButton>(dialog, Ctl::kDayIds[1])->click();
    Control<QRadioButton>(dialog, Ctl::kRowIds[1])->click();
    // OK writes the alignment word into the document's settings, not only into the request.
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(doc.GetState().GetSyokiSet().GetEvent().GetRevice(), 257);
    EXPECT_EQ(request.attr.form, 0);
    // Without a selection the full mask is handed back.
    EXPECT_EQ(request.flagMask, 0xFFFF);
}

} // namespace
} // namespace tembra
