// The duration change dialogs through their widgets, over a chart whose Sundays are holidays:
// the count modes, an end typed before the start, the checks of 決定, the spare-days switch,
// the days-only flag, the arrows, and the elapsed month and day of the elapsed-day chart.
#include "dialogs/attributes/ChangeDaysExDlg.h"
#include "dialogs/attributes/RegisterAttributeDialogs.h"

#include "DialogTestSupport.h"
#include "document/requests/AttrDialogRequests.h"
#include "document_state/StateDocument.h"
#include "model/SyokiSet.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <array>

namespace tembra {
namespace {

using test::Control;

// Friday 6 March 2020 and Monday 9 March 2020, with the Sunday holiday of the fixture between
// them, so that working and elapsed counts differ.
const CTime kFriday(2020, 3, 6);
const CTime kMonday(2020, 3, 9);

class ChangeDaysDlgTest : public ::testing::Test {
protected:
    ChangeDaysDlgTest() {
        std::array<BYTE, 35> weekly{};
        for (int week = 0; week < 5; ++week) {
            weekly[week] = 1; // every Sunday
        }
        // This calendar counts for a process only when Process passes it to CalcSpan, which it
        // does only when the holiday flag is set.
        doc.GetState().GetWorkCalendar().MakeHolidays(weekly.data(), FALSE, FALSE);
        RegisterAttributeDialogs(registry);
    }
    // Rebuilds the shared process on every call, so a test may reuse it per case; the duration is
    // derived from the dates here, because the dialog reads it back rather than computing it.
    void Process(const CTime& start, const CTime& end, bool holidayFlag, int spareDays = 0,
                 WORD endRow = 3) {
        koutei.SetStartDate(start);
        koutei.SetEndDate(end);
        koutei.SetStartRow(3);
        koutei.SetEndRow(endRow);
        koutei.GetLines()->GetAttr().m_holiday = holidayFlag ? 1 : 0;
        koutei.SetDuration(
            koutei.CalcSpan(holidayFlag ? &doc.GetState().GetWorkCalendar() : nullptr));
        koutei.SetSpareDays(CTimeSpan(spareDays, 0, 0, 0));
    }
    // A missing button is recorded as a failure with its object name, and nullptr is returned.
    static QToolButton* Arrow(const QWidget& d, const char* name) {
        auto* arrow = d.findChild<QToolButton*>(name);
        EXPECT_NE(arrow, nullptr) << name;
        return arrow;
    }
    static QString Text(const QWidget& d, int id) { return Control<QLineEdit>(d, id)->text(); }
    // setText alone does not emit editingFinished in Qt, so the signal is sent by hand to run the
    // dialog's reaction to leaving the field.
    static void Type(const QWidget& d, int id, const QString& text) {
        auto* edit = Control<QLineEdit>(d, id);
        edit->setText(text);
        emit edit->editingFinished();
    }
    // The fields hold unpadded numbers, so 9 March at midnight reads "2020-3-9 0:0".
    static QString End(const QWidget& d) {
        return Text(d, CChangeDaysDlg::IDC_YEAR) + "-" + Text(d, CChangeDaysDlg::IDC_MONTH) + "-" +
               Text(d, CChangeDaysDlg::IDC_DAY) + " " + Text(d, CChangeDaysDlg::IDC_HOUR) + ":" +
               Text(d, CChangeDaysDlg::IDC_MINUTE);
    }

    test::ScopedUi ui;
    test::KeepingRegistry registry;
    test::StateDocument doc;
    // Checks the records the document steps through during each test against the state document.
    test::SteppedRecordsCheck<test::StateDocument> stepped{doc};
    CKoutei koutei;
};

TEST_F(ChangeDaysDlgTest, TheCountModeMattersOnlyForAProcessThatSkipsHolidays) {
    struct Case {
        bool holidayFlag;
        const char* working;
        const char* elapsed;
    };
    // Friday 0:00 to Monday 0:00 is 3 elapsed days; with the holiday flag the Sunday is skipped,
    // leaving 2 working days.
    const Case cases[] = {{true, "2", "3"}, {false, "3", "3"}};
    for (const Case& c : cases) {
        Process(kFriday, kMonday, c.holidayFlag);
        CChangeDaysDlg dialog(false, &koutei, &doc.GetState());
        // Switching the count mode changes only the count; the end stays where it was.
        EXPECT_EQ(End(dialog), "2020-3-9 0:0");
        EXPECT_TRUE(Control<QRadioButton>(dialog, CChangeDaysDlg::IDC_WORKING)->isChecked());
        EXPECT_EQ(Text(dialog, CChangeDaysDlg::IDC_DAYS), c.working) << c.holidayFlag;
        Control<QRadioButton>(dialog, CChangeDaysDlg::IDC_ELAPSED)->click();
        EXPECT_EQ(Text(dialog, CChangeDaysDlg::IDC_DAYS), c.elapsed) << c.holidayFlag;
        EXPECT_EQ(End(dialog), "2020-3-9 0:0");
    }
}

TEST_F(ChangeDaysDlgTest, AnEndBeforeTheStartIsDroppedOnLeavingAndRefusedByOk) {
    Process(kFriday, kMonday, true);
    CChangeDaysDlg dialog(false, &koutei, &doc.GetState());
    // Day 2 would put the end before the Friday start: the field falls back to 9 and the count
    // stays 2.
    Type(dialog, CChangeDaysDlg::IDC_DAY, "2");
    EXPECT_EQ(End(dialog), "2020-3-9 0:0");
    EXPECT_EQ(Text(dialog, CChangeDaysDlg::IDC_DAYS), "2");

    struct Case {
        const char* day;
        WORD endRow;
        UINT message;
    };
    // The end on the start day (day 6) is refused on one row but accepted when the process runs
    // from row 3 to row 4; day 5, before the start, is always refused.
    const Case cases[] = {{"5", 3, 5074}, {"6", 3, 5045}, {"6", 4, 0}};
    for (const Case& c : cases) {
        Process(kFriday, kMonday, false, 0, c.endRow);
        CChangeDaysDlg refused(false, &koutei, &doc.GetState());
        ui->ClearRecords();
        Control<QLineEdit>(refused, CChangeDaysDlg::IDC_DAY)
            ->setText(c.day); // OK straight from the field
        // Button 1 is OK and button 2 is Cancel, as the RunDialog results in the last test
        // confirm.
        Control<QPushButton>(refused, 1)->click();
        if (c.message == 0) {
            EXPECT_TRUE(ui->MessageIds().empty());
            EXPECT_EQ(refused.result(), QDialog::Accepted);
            // An accepted day 6 writes the start itself as the end.
            EXPECT_EQ(koutei.GetEndTime(), kFriday);
        } else {
            EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{c.message}) << c.day;
            EXPECT_NE(refused.result(), QDialog::Accepted);
        }
    }
}

TEST_F(ChangeDaysDlgTest, FewerSpareDaysWithAnEarlierEndChangeOnlyTheSpareDays) {
    // Friday to Wednesday with two spare days: the working days end as Saturday ends.
    Process(kFriday, CTime(2020, 3, 11), true, 2);
    CChangeDaysDlg dialog(false, &koutei, &doc.GetState());
    // Two spare days taken from the Wednesday end, with the Sunday skipped, put the shown working
    // end at Sunday 0:00.
    EXPECT_EQ(End(dialog), "2020-3-8 0:0");
    Control<QLineEdit>(dialog, CChangeDaysDlg::IDC_SPARE_DAYS)->setText("1");
    Control<QPushButton>(dialog, 1)->click();
    // The message is shown, yet the dialog still accepts and leaves the stored end alone.
    EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{5081});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(koutei.GetEndTime(), CTime(2020, 3, 11));
    EXPECT_EQ(koutei.GetSpareDays(), CTimeSpan(1, 0, 0, 0));
}

TEST_F(ChangeDaysDlgTest, TheSpareSwitchAndTheDaysOnlyFlagDecideWhatCanBeEdited) {
    Process(kFriday, kMonday, true);
    const int dateIds[] = {CChangeDaysDlg::IDC_YEAR,   CChangeDaysDlg::IDC_MONTH,
                           CChangeDaysDlg::IDC_DAY,    CChangeDaysDlg::IDC_HOUR,
                           CChangeDaysDlg::IDC_MINUTE, CChangeDaysDlg::IDC_DAYS,
                           CChangeDaysDlg::IDC_HOURS,  CChangeDaysDlg::IDC_MINUTES};
    // With daysOnly only the hour and minute fields of the end and of the length are disabled.
    for (const bool daysOnly : {false, true}) {
        CChangeDaysDlg dialog(daysOnly, &koutei, &doc.GetState());
        for (const int id : dateIds) {
            const bool clock = id == CChangeDaysDlg::IDC_HOUR || id == CChangeDaysDlg::IDC_MINUTE ||
                               id == CChangeDaysDlg::IDC_HOURS || id == CChangeDaysDlg::IDC_MINUTES;
            EXPECT_EQ(Control<QLineEdit>(dialog, id)->isEnabled(), !(daysOnly && clock))
                << daysOnly << " " << id;
        }
        EXPECT_FALSE(Control<QLineEdit>(dialog, CChangeDaysDlg::IDC_SPARE_DAYS)->isEnabled());
        // Turning spare days on locks every date field, the link box and the arrows, and unlocks
        // only the spare-days field.
        Control<QCheckBox>(dialog, CChangeDaysDlg::IDC_SPARE_SWITCH)->click();
        for (const int id : dateIds) {
            EXPECT_FALSE(Control<QLineEdit>(dialog, id)->isEnabled()) << id;
        }
        EXPECT_FALSE(Control<QCheckBox>(dialog, CChangeDaysDlg::IDC_LINK)->isEnabled());
        EXPECT_FALSE(Arrow(dialog, "1170.up")->isEnabled());
        EXPECT_TRUE(Control<QLineEdit>(dialog, CChangeDaysDlg::IDC_SPARE_DAYS)->isEnabled());
    }
}

TEST_F(ChangeDaysDlgTest, TheArrowsStepTheEndAndKeepTheDayInItsMonth) {
    // The year 2000 is a leap year, so stepping a month from 31 January must land on 29 February.
    Process(CTime(2000, 1, 3), CTime(2000, 1, 31), false);
    CChangeDaysDlg dialog(false, &koutei, &doc.GetState());
    Arrow(dialog, "1441.up")->click();
    EXPECT_EQ(End(dialog), "2000-2-29 0:0");
    // 3 January to 31 January is 28 days, and 29 more to 29 February make 57.
    EXPECT_EQ(Text(dialog, CChangeDaysDlg::IDC_DAYS), "57");
    Arrow(dialog, "1170.up")->click();
    EXPECT_EQ(End(dialog), "2000-3-1 0:0");
    Arrow(dialog, "2005.down")->click();
    // One minute back from 1 March 0:00 crosses back into February.
    EXPECT_EQ(End(dialog), "2000-2-29 23:59");
}

TEST_F(ChangeDaysDlgTest, TheRequestHandsBackTheLinkAndCancelLeavesTheProcess) {
    Process(kFriday, kMonday, false);
    ChangeDaysDlgRequest request;
    request.koutei = &koutei;
    request.state = &doc.GetState();
    // The scripted UI hands the request to the registry, which builds the real dialog; WhenShown
    // then drives it.
    ui->OnDialog("ChangeDaysDlg", [this](DialogRequest& r) { return registry.Run(r); });
    test::WhenShown<CChangeDaysDlg>([](CChangeDaysDlg& d) {
        Control<QLineEdit>(d, CChangeDaysDlg::IDC_DAY)->setText("12");
        Control<QPushButton>(d, 2)->click();
    });
    EXPECT_EQ(Ui().RunDialog(request), IDCANCEL);
    // Cancel leaves the end at Monday even though day 12 was typed.
    EXPECT_EQ(koutei.GetEndTime(), kMonday);
    test::WhenShown<CChangeDaysDlg>([](CChangeDaysDlg& d) {
        Control<QLineEdit>(d, CChangeDaysDlg::IDC_DAY)->setText("12");
        Control<QPushButton>(d, 1)->click();
    });
    EXPECT_EQ(Ui().RunDialog(request), IDOK);
    EXPECT_TRUE(request.changeByDays);
    EXPECT_EQ(koutei.GetEndTime(), CTime(2020, 3, 12));
    // Friday 6 to Thursday 12 without the holiday flag is 6 elapsed days.
    EXPECT_EQ(koutei.GetDuration(), CTimeSpan(6, 0, 0, 0));
}

TEST_F(ChangeDaysDlgTest, TheElapsedEndShowsMonthAndDayFromTheBaseDateAndComesBackTheSame) {
    CSyokiSet& settings = doc.GetState().GetSyokiSet();
    settings.SetStartDate(CTime(2020, 1, 1));
    settings.SetMaeYohaku(CTimeSpan(0));
    settings.SetJyunbiKikan(CTimeSpan(0));
    // Zero margins and 30-day months make the elapsed month and day plain division of the days
    // since 1 January.
    settings.SetNobeMonthSpan(CTimeSpan(30, 0, 0, 0));
    // 2020-03-02 is day 61 from 1 January: month 3, day 2.
    Process(CTime(2020, 1, 10), CTime(2020, 3, 2, 12), false);
    CChangeDaysExDlg dialog(false, &koutei, &doc.GetState());
    EXPECT_TRUE(Control<QLineEdit>(dialog, CChangeDaysDlg::IDC_YEAR)->isHidden());
    EXPECT_EQ(Text(dialog, CChangeDaysDlg::IDC_MONTH), "3");
    EXPECT_EQ(Text(dialog, CChangeDaysDlg::IDC_DAY), "2");
    EXPECT_EQ(Text(dialog, CChangeDaysDlg::IDC_HOUR), "12");
    // 61 days less 30 is 31, which is 1 month and 1 day, shown as month 2, day 2.
    Arrow(dialog, "1441.down")->click(); // a month of 30 days back
    EXPECT_EQ(Text(dialog, CChangeDaysDlg::IDC_MONTH), "2");
    EXPECT_EQ(Text(dialog, CChangeDaysDlg::IDC_DAY), "2");
    Type(dialog, CChangeDaysDlg::IDC_MONTH, "3");
    // Typing month 3 puts the 30 days back, so OK stores the same end, hour 12 included.
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(koutei.GetEndTime(), CTime(2020, 3, 2, 12));
}

} // namespace
} // namespace tembra
