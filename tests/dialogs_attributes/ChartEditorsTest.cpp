// The three editors of a resource chart offscreen: the bar-pattern dialog keeps a pattern it
// cannot show while untouched and lets Enter in a combo move on, the line-type dialog takes
// Enter on 決定 and 取消, "その他" asks for the custom colour and keeps it on Cancel, and the
// format sheet's text page stores the alignments and width 0.
#include "dialogs/attributes/BarPatternDlg.h"
#include "dialogs/attributes/ChartFormSheet.h"
#include "dialogs/attributes/LineTypeDlg.h"

#include "dialogs_attributes/ChartSheetFixture.h"
#include "dialogs_attributes/DialogTestSupport.h"
#include "platform/ColorRequest.h"
#include "shapes/ZukeiString.h"
#include "support/ScriptedUi.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTest>

namespace tembra {
namespace {

using test::Control;

// Each test gets a fresh fixture, so every test starts from a chart set up for loading with two
// resources and its own scripted UI.
class ChartEditorsTest : public ::testing::Test {
protected:
    ChartEditorsTest() { test::SetUpChart(chart, CChart::kPurposeLoading, 2); }
    // Dialog requests raised by the editors, such as the colour request, are answered through the
    // handlers registered on this object.
    test::ScopedUi ui;
    CChart chart;
};

// setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so the
// signal is emitted by hand to make the dialogs react as if the entry had been picked.
void ChooseIndex(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

TEST_F(ChartEditorsTest, BarPatternStoresWhatWasPickedAndKeepsAnUntouchedCode) {
    struct Case {
        LONG stored;
        int picked; // -1: untouched
        LONG expected;
    };
    // An untouched list hands back the stored code, as 100 and 5 show; a picked entry stores its
    // own code, which is not its position: index 2 gives 3, index 0 gives 999 and index 7 gives 1,
    // whatever was stored.
    const Case cases[] = {{100, -1, 100}, {100, 2, 3}, {5, -1, 5}, {5, 0, 999}, {77, 7, 1}};
    for (const Case& c : cases) {
        chart.SetSeriesPattern(1, c.stored);
        // A new dialog per case, so it reads the pattern just stored for series 1.
        CBarPatternDlg dialog(1, chart);
        auto* pattern = Control<QComboBox>(dialog, CBarPatternDlg::IDC_PATTERN);
        if (c.picked >= 0) {
            ChooseIndex(pattern, c.picked);
        }
        // Button id 1 is the dialog's OK; clicking it without showing the dialog is enough to
        // write the series.
        Control<QPushButton>(dialog, 1)->click();
        // The stored code and the picked index are streamed so that a failure names its case.
        EXPECT_EQ(chart.GetSeriesPattern(1), c.expected) << c.stored << " " << c.picked;
    }
}

TEST_F(ChartEditorsTest, EnterInABarPatternComboMovesOn) {
    // The chart's stored bytes are taken before the dialog opens, so the check at the end can show
    // that Enter wrote nothing.
    const test::Bytes before = test::StoredBytes(chart);
    CBarPatternDlg dialog(0, chart);
    dialog.show();
    dialog.activateWindow();
    // Focus and key events need an active window; without this wait setFocus would not take, and
    // the focus check below would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* pattern = Control<QComboBox>(dialog, CBarPatternDlg::IDC_PATTERN);
    pattern->setFocus();
    QTest::keyClick(pattern, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // The focus has left the combo, so Enter moved on rather than closing the dialog.
    EXPECT_FALSE(pattern->hasFocus());
    EXPECT_TRUE(test::SameBytes(test::StoredBytes(chart), before));
}

TEST_F(ChartEditorsTest, LineTypeEnterOnOkWritesAndOnCancelCancels) {
    struct Case {
        int button;
        int result;
        short width;
    };
    // Button 1 (OK) is expected to accept and store width 2; button 2 (cancel) rejects and leaves
    // the width at 0.
    const Case cases[] = {{1, QDialog::Accepted, 2}, {2, QDialog::Rejected, 0}};
    for (const Case& c : cases) {
        // The width is reset on every pass, so the cancel case checks against its own 0 and not
        // the 2 that the OK case stored.
        chart.SetSeriesLineWidth(0, 0);
        CLineTypeDlg dialog(0, chart);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // Entry 2 of the width list; the OK case expects width 2 from it.
        ChooseIndex(Control<QComboBox>(dialog, CLineTypeDlg::IDC_LINE_WIDTH), 2);
        auto* button = Control<QPushButton>(dialog, c.button);
        button->setFocus();
        // Enter is sent to the focused button, so the cancel case tests that Enter presses 取消
        // rather than 決定.
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), c.result) << c.button;
        // Both answers close the dialog.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(chart.GetSeriesLineWidth(0), c.width) << c.button;
    }
}

// "その他" asks for a colour starting from the custom one: OK replaces it, Cancel keeps it, in
// the series editors and in the format sheet alike.
TEST_F(ChartEditorsTest, OtherColourAskedAndKeptOnCancel) {
    struct Case {
        COLORREF stored;
        int answer;
        COLORREF expected;
    };
    // The handler below always answers RGB(1, 2, 3), so only the IDOK case expects that colour.
    const Case cases[] = {
        {RGB(10, 20, 30), IDCANCEL, RGB(10, 20, 30)},
        {RGB(10, 20, 30), IDOK, RGB(1, 2, 3)},
        {RGB(255, 0, 0), IDCANCEL, RGB(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.answer);
        // Collects the colour each request starts from; it is rebuilt per case, so the count
        // checked at the end covers that case only.
        std::vector<COLORREF> asked;
        ui->OnDialog("Color", [&asked, &c](DialogRequest& r) {
            auto& request = static_cast<ColorRequest&>(r);
            asked.push_back(request.color);
            // The colour is overwritten even when the answer is IDCANCEL, so the cancel cases show
            // that the editors drop the request's colour unless the answer is IDOK.
            request.color = RGB(1, 2, 3);
            return c.answer;
        });
        chart.SetSeriesLineColor(0, c.stored);
        CLineTypeDlg line(0, chart);
        // Entry 6 is the one the comment above calls その他, which raises the colour request.
        ChooseIndex(Control<QComboBox>(line, CLineTypeDlg::IDC_LINE_COLOR), 6);
        Control<QPushButton>(line, 1)->click();
        EXPECT_EQ(chart.GetSeriesLineColor(0), c.expected);

        chart.SetSeriesPatternColor(0, c.stored);
        CBarPatternDlg bar(0, chart);
        ChooseIndex(Control<QComboBox>(bar, CBarPatternDlg::IDC_PATTERN_COLOR), 6);
        Control<QPushButton>(bar, 1)->click();
        EXPECT_EQ(chart.GetSeriesPatternColor(0), c.expected);

        // The format sheet edits the chart's label box directly, so its hatch colour is read back
        // from that same box.
        CZukeiString& box = *chart.GetLabel();
        box.SetHatchColor(c.stored);
        CChartFormSheet format(chart, box);
        ChooseIndex(Control<QComboBox>(format, CChartFormSheet::IDC_HATCH_COLOR), 6);
        format.OkButton()->click();
        EXPECT_EQ(box.GetHatchColor(), c.expected);
        // Three requests, one from each editor, each seeded with the stored colour.
        EXPECT_EQ(asked, std::vector<COLORREF>(3, c.stored));
    }
}

TEST_F(ChartEditorsTest, FormatSheetStoresTheAlignmentsAndWidthZero) {
    struct Case {
        int horizontalId;
        WORD form;
        int verticalId;
        WORD flags;
    };
    // The horizontal radios are expected to store form 0, 1 and 2, and the vertical radios 0x100,
    // 0 and 0x200, whatever was there before.
    const Case cases[] = {
        {CChartFormSheet::IDC_LEFT, 0, CChartFormSheet::IDC_TOP, 0x100},
        {CChartFormSheet::IDC_CENTER, 1, CChartFormSheet::IDC_MIDDLE, 0},
        {CChartFormSheet::IDC_RIGHT, 2, CChartFormSheet::IDC_BOTTOM, 0x200},
    };
    CZukeiString& box = *chart.GetLabel();
    for (const Case& c : cases) {
        // Every pass starts from form 1, flags 0x200 and a 32 by 16 font, so no case can pass on a
        // value left by the previous one.
        CTextAttr text = box.GetTextAttr();
        text.m_form = 1;
        text.m_attrb = 0x200;
        box.SetTextAttr(text);
        LOGFONT font = box.GetFont();
        font.lfHeight = 32;
        font.lfWidth = 16;
        box.SetFont(font);
        CChartFormSheet format(chart, box);
        Control<QRadioButton>(format, c.horizontalId)->click();
        Control<QRadioButton>(format, c.verticalId)->click();
        auto* size = Control<QComboBox>(format, CChartFormSheet::IDC_SIZE);
        // The size list shows the font height, 32.
        EXPECT_EQ(size->currentText(), "32");
        // Typing 24 is stored as height -24 and width 0; a negative LOGFONT height asks for the
        // character height, and width 0 lets the font's own aspect apply.
        size->setEditText("24");
        format.OkButton()->click();
        EXPECT_EQ(box.GetTextAttr().m_form, c.form) << c.horizontalId;
        EXPECT_EQ(box.GetTextAttr().m_attrb, c.flags) << c.verticalId;
        EXPECT_EQ(box.GetFont().lfHeight, -24);
        EXPECT_EQ(box.GetFont().lfWidth, 0);
    }
    // Neither flag shows 行中央.
    CTextAttr text = box.GetTextAttr();
    // 0x0004 sets neither the 0x100 bit nor the 0x200 bit.
    text.m_attrb = 0x0004;
    box.SetTextAttr(text);
    CChartFormSheet format(chart, box);
    EXPECT_TRUE(Control<QRadioButton>(format, CChartFormSheet::IDC_MIDDLE)->isChecked());
}

} // namespace
} // namespace tembra
