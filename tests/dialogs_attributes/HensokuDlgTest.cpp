// The irregular period dialog offscreen on a record of two periods: the fields of each mode,
// the refusals (with our own for an empty hour range and the range message for a zero ratio
// part), the list buttons, and that only 決定 writes the copy back.
#include "dialogs/attributes/HensokuDlg.h"
#include "dialogs/attributes/RegisterAttributeDialogs.h"
#include "dialogs/attributes/core/HensokuDlgRequest.h"

#include "dialogs_attributes/DialogTestSupport.h"
#include "model/Utility.h"
#include "platform/RangeMessage.h"
#include "platform/qt/Cp932Text.h"
#include "support/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace tembra {
namespace {

using test::Control;

// This builds a ten-day period of 2020, from the given day to day + 9. That stays inside the month
// only for early days, and every caller passes day 1. EXPECT_TRUE records a rejected period
// without stopping the test.
std::unique_ptr<CHensokuData> DayPeriod(int month, int day, short dayClass, LONG numerator) {
    auto data = std::make_unique<CHensokuData>();
    EXPECT_TRUE(data->SetDayPeriod(1, CTime(2020, month, day).GetTime(),
                                   CTime(2020, month, day + 9).GetTime(), dayClass, 0, 1, 1,
                                   numerator, 2));
    return data;
}

// Day periods "A" (April, holidays, 1/2) and "B" (May, weekdays, 3/2); one hour period.
CHensoku Fixture(bool hourMode) {
    // Hour mode is switched on only to add the hour period and then set to the mode asked for. The
    // record therefore always holds two day periods and one hour period. GetDataCount below reads
    // 2 in day mode.
    CHensoku hensoku;
    hensoku.AddData(DayPeriod(4, 1, CHensokuData::kHolidays, 1));
    hensoku.AddData(DayPeriod(5, 1, CHensokuData::kWeekdays, 3));
    hensoku.SetHourMode(TRUE);
    auto hours = std::make_unique<CHensokuData>();
    EXPECT_TRUE(hours->SetHourPeriod(1, 12, 13, CHensokuData::kAllDays, 0, 1, 1, 1, 3));
    hensoku.AddData(std::move(hours));
    hensoku.SetHourMode(hourMode ? TRUE : FALSE);
    return hensoku;
}

class HensokuDlgTest : public ::testing::Test {
protected:
    QListWidget* List(const QDialog& d) { return Control<QListWidget>(d, CHensokuDlg::IDC_LIST); }
    QComboBox* Combo(const QDialog& d, int id) { return Control<QComboBox>(d, id); }
    QLineEdit* Edit(const QDialog& d, int id) { return Control<QLineEdit>(d, id); }
    void Click(const QDialog& d, int id) { Control<QAbstractButton>(d, id)->click(); }
    // This collects the list lines top to bottom, for comparison with whole expected orders.
    QStringList Lines(const QDialog& d) {
        QStringList lines;
        for (int i = 0; i < List(d)->count(); ++i) {
            lines << List(d)->item(i)->text();
        }
        return lines;
    }
    // The period is formatted by the model itself and converted from CP932, so the dialog's lines
    // are compared with the record's own text.
    static QString Line(const CHensoku& hensoku, int index) {
        std::string text;
        hensoku.FormatPeriod(index, text);
        return FromCp932(text);
    }
    // Exactly one message box must have appeared, with the given string id. The records are
    // cleared so the next refusal is counted afresh, and the dialog must still be shown.
    void ExpectRefused(const QDialog& d, UINT message) {
        ASSERT_EQ(ui->MessageBoxes().size(), 1u);
        EXPECT_EQ(ui->MessageBoxes()[0].stringId, message);
        ui->ClearRecords();
        EXPECT_TRUE(d.isVisible());
    }

    test::ScopedUi ui;
};

TEST_F(HensokuDlgTest, ShowsTheListAndTheFirstPeriod) {
    CHensoku record = Fixture(false);
    CHensokuDlg dialog(record);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("変則期間設定"));
    EXPECT_EQ(Control<QRadioButton>(dialog, CHensokuDlg::IDC_WHOLE)->text(),
              QString::fromUtf8("全期間"));
    // The list shows the record's periods in order and opens with the first one selected and
    // loaded.
    EXPECT_EQ(Lines(dialog), (QStringList{Line(record, 0), Line(record, 1)}));
    EXPECT_EQ(List(dialog)->currentRow(), 0);
    EXPECT_TRUE(Control<QRadioButton>(dialog, CHensokuDlg::IDC_SPECIFIED)->isChecked());
    EXPECT_EQ(Combo(dialog, CHensokuDlg::IDC_YEAR_START)->currentText(), "2020");
    EXPECT_EQ(Combo(dialog, CHensokuDlg::IDC_MONTH_START)->currentText(), "4");
    EXPECT_EQ(Combo(dialog, CHensokuDlg::IDC_DAY_END)->currentText(), "10");
    // The first fixture period was made with kHolidays and shows the third class radio. The
    // second, made with kWeekdays, shows the second.
    EXPECT_TRUE(Control<QRadioButton>(dialog, CHensokuDlg::IDC_CLASS_ALL + 2)->isChecked());
    // The years run from the first to the last supported one.
    QComboBox* years = Combo(dialog, CHensokuDlg::IDC_YEAR_START);
    EXPECT_EQ(years->itemText(0), QString::number(kMinDateYear));
    EXPECT_EQ(years->itemText(years->count() - 1), QString::number(GetMaxDate().GetYear()));

    List(dialog)->setCurrentRow(1);
    EXPECT_EQ(Combo(dialog, CHensokuDlg::IDC_MONTH_START)->currentText(), "5");
    EXPECT_EQ(Edit(dialog, CHensokuDlg::IDC_NUMERATOR)->text(), "3");
    EXPECT_TRUE(Control<QRadioButton>(dialog, CHensokuDlg::IDC_CLASS_ALL + 1)->isChecked());
}

// The date fields go with a specified range of days, the hour fields with one of hours; the
// weekday checks with chosen weekdays only.
TEST_F(HensokuDlgTest, FieldsShownByModeAndRange) {
    // The dates and hours fields give the expected visibility of each group, and wholeText gives
    // the whole-range radio's label in that mode.
    struct Case {
        bool hourMode;
        int range;
        bool dates;
        bool hours;
        const char* wholeText;
    };
    const Case cases[] = {{false, CHensokuDlg::IDC_SPECIFIED, true, false, "全期間"},
                          {false, CHensokuDlg::IDC_WHOLE, false, false, "全期間"},
                          {true, CHensokuDlg::IDC_SPECIFIED, false, true, "終日"},
                          {true, CHensokuDlg::IDC_WHOLE, false, false, "終日"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hourMode << " " << c.range);
        CHensoku record = Fixture(c.hourMode);
        CHensokuDlg dialog(record);
        // The dialog is shown because isVisible is false for any child of a hidden window, which
        // would make every visibility check fail.
        dialog.show();
        EXPECT_EQ(Control<QRadioButton>(dialog, CHensokuDlg::IDC_WHOLE)->text(),
                  QString::fromUtf8(c.wholeText));
        Click(dialog, c.range);
        EXPECT_EQ(Combo(dialog, CHensokuDlg::IDC_YEAR_START)->isVisible(), c.dates);
        EXPECT_EQ(Control<QLabel>(dialog, CHensokuDlg::IDC_DATE_LABEL_FIRST + 5)->isVisible(),
                  c.dates);
        EXPECT_EQ(Combo(dialog, CHensokuDlg::IDC_HOUR_END)->isVisible(), c.hours);
        EXPECT_EQ(Control<QLabel>(dialog, CHensokuDlg::IDC_HOUR_LABEL_START)->isVisible(), c.hours);
    }
    CHensoku record = Fixture(false);
    CHensokuDlg dialog(record);
    dialog.show();
    // The weekday checks are enabled with the fourth class radio and disabled with the second.
    Click(dialog, CHensokuDlg::IDC_CLASS_ALL + 3);
    EXPECT_TRUE(Control<QCheckBox>(dialog, CHensokuDlg::IDC_WEEKDAY_FIRST)->isEnabled());
    Click(dialog, CHensokuDlg::IDC_CLASS_ALL + 1);
    EXPECT_FALSE(Control<QCheckBox>(dialog, CHensokuDlg::IDC_WEEKDAY_FIRST)->isEnabled());
    // Choosing a specified range after the whole one starts over with every day.
    Click(dialog, CHensokuDlg::IDC_WHOLE);
    Click(dialog, CHensokuDlg::IDC_CLASS_ALL + 3);
    Click(dialog, CHensokuDlg::IDC_SPECIFIED);
    EXPECT_TRUE(Control<QRadioButton>(dialog, CHensokuDlg::IDC_CLASS_ALL)->isChecked());
}

// Each refusal keeps the list as it was; the ratio parts refuse with the range message and
// take the focus.
TEST_F(HensokuDlgTest, AddRefusesWhatCannotBeAPeriod) {
    struct Case {
        const char* name;
        bool hourMode;
        std::function<void(CHensokuDlg&)> set;
        UINT message;
        int focus; // the control that takes the focus, 0 for none asked
    };
    // These helpers find a control by its object name, the decimal form of its id.
    const auto select = [](CHensokuDlg& d, int id, int index) {
        d.findChild<QComboBox*>(QString::number(id))->setCurrentIndex(index);
    };
    const auto type = [](CHensokuDlg& d, int id, const char* text) {
        d.findChild<QLineEdit*>(QString::number(id))->setText(text);
    };
    const auto click = [](CHensokuDlg& d, int id) {
        d.findChild<QAbstractButton*>(QString::number(id))->click();
    };
    // Each case changes only the fields it names on top of the loaded first period. The whole
    // range with every day is refused with 5914 in day mode and 5913 in hour mode. A reversed or
    // empty hour range gives 5916. The ratio parts give IDS_VALUE_RANGE and take the focus.
    const Case cases[] = {
        {"whole range of every day", false,
         [&](CHensokuDlg& d) {
             click(d, CHensokuDlg::IDC_WHOLE);
             click(d, CHensokuDlg::IDC_CLASS_ALL);
         },
         5914, 0},
        {"whole day of every day", true,
         [&](CHensokuDlg& d) {
             click(d, CHensokuDlg::IDC_WHOLE);
             click(d, CHensokuDlg::IDC_CLASS_ALL);
         },
         5913, 0},
        {"start after end", false,
         [&](CHensokuDlg& d) { select(d, CHensokuDlg::IDC_MONTH_START, 5); }, 5915, 0},
        {"hours reversed", true,
         [&](CHensokuDlg& d) {
             select(d, CHensokuDlg::IDC_HOUR_START, 15);
             select(d, CHensokuDlg::IDC_HOUR_END, 9);
         },
         5916, 0},
        {"no hour between", true,
         [&](CHensokuDlg& d) {
             select(d, CHensokuDlg::IDC_HOUR_START, 9);
             select(d, CHensokuDlg::IDC_HOUR_END, 8);
         },
         5916, 0},
        {"ratio 1 / 0", false, [&](CHensokuDlg& d) { type(d, CHensokuDlg::IDC_DENOMINATOR, "0"); },
         IDS_VALUE_RANGE, CHensokuDlg::IDC_DENOMINATOR},
        {"ratio 0 / 2", true, [&](CHensokuDlg& d) { type(d, CHensokuDlg::IDC_NUMERATOR, "0"); },
         IDS_VALUE_RANGE, CHensokuDlg::IDC_NUMERATOR},
        {"ratio not a number", false,
         [&](CHensokuDlg& d) { type(d, CHensokuDlg::IDC_NUMERATOR, "x"); }, IDS_VALUE_RANGE,
         CHensokuDlg::IDC_NUMERATOR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHensoku record = Fixture(c.hourMode);
        CHensokuDlg dialog(record);
        dialog.show();
        const QStringList before = Lines(dialog);
        c.set(dialog);
        // A refused 追加 must leave the list exactly as it was.
        Click(dialog, CHensokuDlg::IDC_ADD);
        ExpectRefused(dialog, c.message);
        EXPECT_EQ(Lines(dialog), before);
        if (c.focus != 0) {
            EXPECT_EQ(dialog.focusWidget(), Edit(dialog, c.focus));
        }
        // 決定 refuses the same fields and writes nothing.
        QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
        ExpectRefused(dialog, c.message);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

TEST_F(HensokuDlgTest, ListButtons) {
    // The two lines are taken from the record before the dialog opens. They are compared with the
    // list after each step and, at the end, with the record.
    CHensoku record = Fixture(false);
    const QString a = Line(record, 0);
    const QString b = Line(record, 1);
    CHensokuDlg dialog(record);
    dialog.show();

    // 上へ on the first line and 下へ on the last change nothing.
    Click(dialog, CHensokuDlg::IDC_UP);
    EXPECT_EQ(Lines(dialog), (QStringList{a, b}));
    List(dialog)->setCurrentRow(1);
    Click(dialog, CHensokuDlg::IDC_DOWN);
    EXPECT_EQ(Lines(dialog), (QStringList{a, b}));
    // From row 1, 上へ swaps the two lines and the selection follows the moved line to row 0.
    Click(dialog, CHensokuDlg::IDC_UP);
    EXPECT_EQ(Lines(dialog), (QStringList{b, a}));
    EXPECT_EQ(List(dialog)->currentRow(), 0);

    // 2019-02-31 is taken as 2019-02-28: a one-day period of 28 February.
    Click(dialog, CHensokuDlg::IDC_SPECIFIED);
    Combo(dialog, CHensokuDlg::IDC_YEAR_START)->setCurrentText("2019");
    Combo(dialog, CHensokuDlg::IDC_MONTH_START)->setCurrentText("2");
    Combo(dialog, CHensokuDlg::IDC_DAY_START)->setCurrentText("31");
    Combo(dialog, CHensokuDlg::IDC_YEAR_END)->setCurrentText("2019");
    Combo(dialog, CHensokuDlg::IDC_MONTH_END)->setCurrentText("2");
    Combo(dialog, CHensokuDlg::IDC_DAY_END)->setCurrentText("28");
    // The new period is appended at the end and selected. Its start day field is rewritten to the
    // clamped 28.
    Click(dialog, CHensokuDlg::IDC_ADD);
    EXPECT_TRUE(ui->MessageBoxes().empty());
    ASSERT_EQ(List(dialog)->count(), 3);
    EXPECT_EQ(List(dialog)->currentRow(), 2);
    EXPECT_TRUE(List(dialog)->item(2)->text().startsWith("2019/02/28-2019/02/28"));
    EXPECT_EQ(Combo(dialog, CHensokuDlg::IDC_DAY_START)->currentText(), "28");
    const QString c = List(dialog)->item(2)->text();

    // 挿入 before the selected line; 修正 rewrites it.
    List(dialog)->setCurrentRow(1);
    Edit(dialog, CHensokuDlg::IDC_NUMERATOR)->setText("5");
    // 挿入 puts the new line at the selected row 1 and pushes a and c down to rows 2 and 3. The
    // ratio shows zero-padded as "005/002".
    Click(dialog, CHensokuDlg::IDC_INSERT);
    ASSERT_EQ(List(dialog)->count(), 4);
    EXPECT_EQ(List(dialog)->currentRow(), 1);
    EXPECT_EQ(Lines(dialog).mid(2), (QStringList{a, c}));
    EXPECT_TRUE(List(dialog)->item(1)->text().contains("005/002"));
    Edit(dialog, CHensokuDlg::IDC_NUMERATOR)->setText("7");
    // 修正 rewrites row 1 in place, so the count stays 4 and the selection stays.
    Click(dialog, CHensokuDlg::IDC_MODIFY);
    EXPECT_EQ(List(dialog)->count(), 4);
    EXPECT_EQ(List(dialog)->currentRow(), 1);
    EXPECT_TRUE(List(dialog)->item(1)->text().contains("007/002"));

    // 削除 selects the line that takes the place, or else the last.
    Click(dialog, CHensokuDlg::IDC_DELETE);
    EXPECT_EQ(Lines(dialog), (QStringList{b, a, c}));
    EXPECT_EQ(List(dialog)->currentRow(), 1);
    List(dialog)->setCurrentRow(2);
    Click(dialog, CHensokuDlg::IDC_DELETE);
    EXPECT_EQ(List(dialog)->currentRow(), 1);
    EXPECT_EQ(Lines(dialog), (QStringList{b, a}));
    // Nothing of this reached the record.
    EXPECT_EQ(record.GetDataCount(), 2);
    EXPECT_EQ(Line(record, 0), a);
}

TEST_F(HensokuDlgTest, OnlyOkWritesTheCopyBack) {
    CHensoku record = Fixture(false);
    const QString a = Line(record, 0);
    {
        CHensokuDlg dialog(record);
        dialog.show();
        // Deleting the selected first period and toggling the precedence, then cancelling with 2,
        // must leave the count at 2 and the precedence at 0.
        Click(dialog, CHensokuDlg::IDC_DELETE);
        Click(dialog, CHensokuDlg::IDC_UPPER_FIRST);
        Click(dialog, 2);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(record.GetDataCount(), 2);
    EXPECT_EQ(record.GetPrecedence(), 0);
    {
        CHensokuDlg dialog(record);
        dialog.show();
        Click(dialog, CHensokuDlg::IDC_DELETE);
        Click(dialog, CHensokuDlg::IDC_UPPER_FIRST);
        // The same edits with OK write the copy back: one period is left, it is no longer a, and
        // the precedence is 1.
        QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(record.GetDataCount(), 1);
    EXPECT_NE(Line(record, 0), a);
    EXPECT_EQ(record.GetPrecedence(), 1);
    // The hour list was not touched.
    EXPECT_EQ(record.GetHourList().size(), 1u);
}

// A new period in hour mode runs 0 to 24, with the end hour box showing "24".
TEST_F(HensokuDlgTest, ANewHourPeriod) {
    // An empty record in hour mode opens with the defaults: whole range, third class, 0 to 24, no
    // year selected and a ratio of 1/2.
    CHensoku record;
    record.SetHourMode(TRUE);
    CHensokuDlg dialog(record);
    dialog.show();
    EXPECT_EQ(List(dialog)->count(), 0);
    EXPECT_TRUE(Control<QRadioButton>(dialog, CHensokuDlg::IDC_WHOLE)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, CHensokuDlg::IDC_CLASS_ALL + 2)->isChecked());
    EXPECT_EQ(Combo(dialog, CHensokuDlg::IDC_HOUR_START)->currentText(), "0");
    EXPECT_EQ(Combo(dialog, CHensokuDlg::IDC_HOUR_END)->currentText(), "24");
    EXPECT_EQ(Combo(dialog, CHensokuDlg::IDC_YEAR_START)->currentIndex(), -1);
    EXPECT_EQ(Edit(dialog, CHensokuDlg::IDC_NUMERATOR)->text(), "1");
    EXPECT_EQ(Edit(dialog, CHensokuDlg::IDC_DENOMINATOR)->text(), "2");
    // 挿入 on an empty list adds the single line. OK then stores it in the hour list with end hour
    // 24 and leaves the day list empty.
    Click(dialog, CHensokuDlg::IDC_INSERT);
    ASSERT_EQ(List(dialog)->count(), 1);
    QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
    ASSERT_EQ(record.GetHourList().size(), 1u);
    EXPECT_EQ(record.GetHourList()[0]->GetEndHour(), 24);
    EXPECT_TRUE(record.GetDayList().empty());
}

TEST_F(HensokuDlgTest, AnswersTheRequest) {
    test::KeepingRegistry registry;
    RegisterAttributeDialogs(registry);
    CHensoku record = Fixture(false);
    HensokuDlgRequest request;
    // The request carries a pointer to the record. Deleting the selected period and pressing OK
    // must answer IDOK and leave one period.
    request.hensoku = &record;
    test::WhenShown<CHensokuDlg>([](CHensokuDlg& dialog) {
        dialog.findChild<QPushButton*>(QString::number(CHensokuDlg::IDC_DELETE))->click();
        dialog.findChild<QPushButton*>("1")->click();
    });
    EXPECT_EQ(registry.Run(request), IDOK);
    EXPECT_EQ(record.GetDataCount(), 1);
    // A request with no record set is answered IDCANCEL.
    HensokuDlgRequest none;
    EXPECT_EQ(registry.Run(none), IDCANCEL);
}

} // namespace
} // namespace tembra
