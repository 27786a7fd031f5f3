// The calendar dialog and the confirmation of the automatic adjustment offscreen: the month grid,
// the swatch colours, a click on a day, the ends of the months, the inversion; the list of what
// would move following the period box.
#include "model/ui/CalendarSetDlg.h"
#include "model/ui/AutoAdjustDlg.h"

#include "model/Calendar.h"
#include "model/CalendarRequests.h"
#include "model/Utility.h"
#include "platform/Sjis.h"
#include "support/ScriptedUi.h"
#include "support/qt/DialogControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace tembra {
namespace {

using test::Control;

// The calendar is cleared so each test starts with no day flags. ScopedUi lets a test queue
// message-box answers and intercept child dialogs.
class CalendarSetDlgTest : public ::testing::Test {
protected:
    CalendarSetDlgTest() { calendar.Clear(); }

    // Day buttons and swatches are found by control id counted from the first cell; the 42 cells
    // form six rows of seven.
    QPushButton* DayButton(const CCalendarSetDlg& dialog, int cell) {
        return Control<QPushButton>(dialog, CCalendarSetDlg::IDC_FIRST_DAY + cell);
    }
    // The swatch colour is read as a COLORREF value from the label's "colour" property.
    uint Swatch(const CCalendarSetDlg& dialog, int cell) {
        return Control<QLabel>(dialog, CCalendarSetDlg::IDC_FIRST_SWATCH + cell)
            ->property("colour")
            .toUInt();
    }

    test::ScopedUi ui;
    CCalendar calendar;
};

TEST_F(CalendarSetDlgTest, FebruaryOf2020StartsOnSaturdayWith29Days) {
    CCalendarSetDlg dialog(&calendar, 2020, 2);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("カレンダー設定"));
    EXPECT_EQ(Control<QLineEdit>(dialog, CCalendarSetDlg::IDC_YEAR)->text(), "2020");
    EXPECT_EQ(Control<QLineEdit>(dialog, CCalendarSetDlg::IDC_MONTH)->text(), "2");
    int hidden = 0;
    // 1 February 2020 falls in cell 6, so day d sits in cell d + 5, and 42 − 29 = 13 cells stay
    // hidden.
    for (int cell = 0; cell < 42; ++cell) {
        QPushButton* button = DayButton(dialog, cell);
        const bool shown = cell >= 6 && cell < 6 + 29;
        EXPECT_EQ(!button->isHidden(), shown) << cell;
        hidden += button->isHidden() ? 1 : 0;
        if (shown) {
            // "%2d" pads a single digit with a leading space.
            EXPECT_EQ(button->text(), QString::asprintf("%2d", cell - 5));
        } else {
            EXPECT_TRUE(button->text().isEmpty());
        }
    }
    EXPECT_EQ(hidden, 13);
}

TEST_F(CalendarSetDlgTest, SwatchesShowTheHolidayBits) {
    const struct {
        int day;
        BYTE bits;
        COLORREF colour;
    } cases[] = {{3, 0x00, RGB(0, 255, 255)},
                 {4, 0x10, RGB(255, 0, 0)},
                 {5, 0x20, RGB(255, 0, 255)},
                 {6, 0x30, RGB(0, 255, 0)}};
    // Bits 0x10 and 0x20 each give their own colour, and both together (0x30) give a third.
    for (const auto& c : cases) {
        calendar.SetDayFlag(2020, 2, c.day, c.bits);
    }
    CCalendarSetDlg dialog(&calendar, 2020, 2);
    for (const auto& c : cases) {
        EXPECT_EQ(Swatch(dialog, 5 + c.day), c.colour) << c.day;
    }
}

TEST_F(CalendarSetDlgTest, ARuleHolidayClickedBecomesAWorkingDayAndBack) {
    calendar.SetDayFlag(2020, 2, 11, CCalendar::kRuleHoliday);
    CCalendarSetDlg dialog(&calendar, 2020, 2);
    QPushButton* day11 = DayButton(dialog, 5 + 11);
    // Each click on a rule holiday toggles it, writing straight through to the calendar and
    // repainting the swatch.
    QTest::mouseClick(day11, Qt::LeftButton);
    EXPECT_EQ(Swatch(dialog, 5 + 11), RGB(0, 255, 0));
    EXPECT_FALSE(calendar.IsHoliday(2020, 2, 11));
    QTest::mouseClick(day11, Qt::LeftButton);
    EXPECT_EQ(Swatch(dialog, 5 + 11), RGB(255, 0, 0));
    EXPECT_TRUE(calendar.IsHoliday(2020, 2, 11));
}

TEST_F(CalendarSetDlgTest, TheArrowsStopAtTheSupportedMonths) {
    const struct {
        int year, month, button, wantYear, wantMonth;
    } cases[] = {
        {1991, 1, CCalendarSetDlg::IDC_PREVIOUS, 1991, 1},
        {GetMaxDate().GetYear(), 12, CCalendarSetDlg::IDC_NEXT, GetMaxDate().GetYear(), 12},
        {2020, 1, CCalendarSetDlg::IDC_PREVIOUS, 2019, 12},
        {2020, 12, CCalendarSetDlg::IDC_NEXT, 2021, 1},
    };
    for (const auto& c : cases) {
        CCalendarSetDlg dialog(&calendar, c.year, c.month);
        QTest::mouseClick(Control<QPushButton>(dialog, c.button), Qt::LeftButton);
        EXPECT_EQ(dialog.Year(), c.wantYear) << c.year << "-" << c.month;
        EXPECT_EQ(dialog.Month(), c.wantMonth) << c.year << "-" << c.month;
    }
}

TEST_F(CalendarSetDlgTest, TheInversionAsksFirst) {
    calendar.SetDayFlag(2020, 2, 11, CCalendar::kRuleHoliday);
    // IDNO leaves the days alone. IDYES swaps them, so day 11 becomes a working day and day 12
    // becomes a holiday.
    for (const int answer : {IDNO, IDYES}) {
        CCalendarSetDlg dialog(&calendar, 2020, 2);
        ui->QueueAnswer(answer);
        QTest::mouseClick(Control<QPushButton>(dialog, CCalendarSetDlg::IDC_INVERT),
                          Qt::LeftButton);
        EXPECT_EQ(ui->MessageTexts().back(), "休日と平日を反転します");
        EXPECT_EQ(calendar.IsHoliday(2020, 2, 11) != 0, answer == IDNO);
        EXPECT_EQ(calendar.IsHoliday(2020, 2, 12) != 0, answer == IDYES);
        EXPECT_EQ(Swatch(dialog, 5 + 12), answer == IDYES ? RGB(255, 0, 255) : RGB(0, 255, 255));
    }
}

TEST_F(CalendarSetDlgTest, TheBatchButtonHandsTheCopyToTheHolidayInitialisation) {
    CCalendarSetDlg dialog(&calendar, 2020, 2);
    // The handler gets the dialog's own calendar pointer. The flag set there shows in the swatch
    // after IDOK, so the dialog redraws from the calendar.
    ui->OnDialog("HolidayInit", [this](DialogRequest& r) {
        auto& request = static_cast<HolidayInitRequest&>(r);
        EXPECT_EQ(request.calendar, &calendar);
        request.calendar->SetDayFlag(2020, 2, 3, CCalendar::kRuleHoliday);
        return IDOK;
    });
    QTest::mouseClick(Control<QPushButton>(dialog, CCalendarSetDlg::IDC_BATCH), Qt::LeftButton);
    EXPECT_EQ(Swatch(dialog, 5 + 3), RGB(255, 0, 0));
}

TEST(AutoAdjustDlgTest, TheBoxStartsAsGivenAndIsReadBack) {
    for (const bool limit : {true, false}) {
        CAutoAdjustDlg dialog(limit);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("自動調整の確認"));
        // Controls are named by their id number, which is how findChild reaches the check box.
        auto* box = dialog.findChild<QCheckBox*>(QString::number(CAutoAdjustDlg::IDC_LIMIT));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8("初期設定期間に限定する"));
        EXPECT_EQ(box->isChecked(), limit);
        box->setChecked(!limit);
        EXPECT_EQ(dialog.LimitToPeriod(), !limit);
    }
}

// The list of what would move, under the question, follows the period box; without a list the
// box shows none.
TEST(AutoAdjustDlgTest, TheListFollowsThePeriodBox) {
    std::vector<bool> asked;
    // The callback runs once at construction with the initial box state and again on each toggle.
    // The trailing newline does not appear in the label.
    CAutoAdjustDlg dialog(true, [&asked](bool limitToPeriod) {
        asked.push_back(limitToPeriod);
        return Sjis::FromUtf8(limitToPeriod ? "・行事 1件\n" : "・行事 3件\n");
    });
    auto* list = Control<QLabel>(dialog, CAutoAdjustDlg::IDC_MOVES);
    EXPECT_EQ(list->text(), QString::fromUtf8("・行事 1件"));
    Control<QCheckBox>(dialog, CAutoAdjustDlg::IDC_LIMIT)->click();
    EXPECT_EQ(list->text(), QString::fromUtf8("・行事 3件"));
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
    // The button with id 2 closes the dialog as rejected.
    Control<QPushButton>(dialog, 2)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // Without a callback the list label is hidden.
    CAutoAdjustDlg plain(true);
    EXPECT_TRUE(Control<QLabel>(plain, CAutoAdjustDlg::IDC_MOVES)->isHidden());
}

} // namespace
} // namespace tembra
