// The position dialogs offscreen, answered through the one "Position" request: the dialog each
// template opens, elapsed months and days as typed and stepped, the calendar date checked on 決定
// in any order of typing and the arrows' ends, spans in working days, the second point from an
// edited period, and Enter.
#include "dialogs/settings/PosNobeDlg.h"
#include "dialogs/settings/PosNobeDlg2.h"
#include "dialogs/settings/PosRekiDlg.h"
#include "dialogs/settings/PosRekiDlg2.h"
#include "dialogs/settings/PositionFields.h"
#include "dialogs/settings/RegisterSettingsDialogs.h"

#include "dialogs_attributes/DialogTestSupport.h"
#include "document/requests/PositionRequest.h"
#include "document_state/StateDocument.h"
#include "model/Calendar.h"
#include "model/Utility.h"
#include "platform/RangeMessage.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <string>
#include <utility>
#include <vector>

namespace tembra {
namespace {

using test::Control;

// 1 April 2024 is the chart's start date, so elapsed positions count from this day.
const CTime kBase(2024, 4, 1);

class PositionDlgTest : public ::testing::Test {
protected:
    // With no leading margin and no preparation period, elapsed day 1 of month 1 falls on kBase.
    // The 30-day month span makes each elapsed month 30 days long, which the worked cases below
    // rely on.
    PositionDlgTest() {
        RegisterSettingsDialogs(registry);
        CSyokiSet& settings = doc.GetState().GetSyokiSet();
        settings.SetStartDate(kBase);
        settings.SetMaeYohaku(CTimeSpan(0));
        settings.SetJyunbiKikan(CTimeSpan(0));
        settings.SetNobeMonthSpan(CTimeSpan(30, 0, 0, 0));
    }

    // Start and end share one row, 4 by default, and times of day are shown. Each test changes
    // only what it checks.
    PositionRequest Request(int templateId, const CTime& start, const CTime& end, WORD row = 4) {
        PositionRequest request;
        request.templateId = templateId;
        request.state = &doc.GetState();
        request.noTimeOfDay = false;
        request.span.SetStartDate(start);
        request.span.SetEndDate(end);
        request.span.SetStartRow(row);
        request.span.SetEndRow(row);
        return request;
    }

    test::ScopedUi ui;
    test::KeepingRegistry registry;
    test::StateDocument doc;
    test::SteppedRecordsCheck<test::StateDocument> stepped{doc};
};

// Position fields are addressed by an offset from IDC_POS_FIRST, such as kCalRow or kNobeDay.
QLineEdit* Field(const QWidget& d, int offset) {
    return Control<QLineEdit>(d, IDC_POS_FIRST + offset);
}

// Returns the texts of the first count fields in offset order, for example month and day for
// elapsed dialogs when count is 2.
std::vector<std::string> FieldTexts(const QWidget& d, int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        texts.push_back(Field(d, i)->text().toStdString());
    }
    return texts;
}

// Each field's arrow buttons are found by the object name "<field id>.up" or "<field id>.down".
void Arrow(const QWidget& d, int offset, const char* which) {
    d.findChild<QToolButton*>(QString::number(IDC_POS_FIRST + offset) + "." + which)->click();
}

// Types into the field and leaves it with Enter, as the user does.
void Type(QDialog& d, int offset, const char* text) {
    QLineEdit* field = Field(d, offset);
    field->setFocus();
    // Selecting all first makes the typed keys replace the old text instead of being appended to
    // it.
    field->selectAll();
    QTest::keyClicks(field, QString::fromUtf8(text));
    QTest::keyClick(field, Qt::Key_Return);
}

// The keyboard steps in Type need a window that really has focus. The ASSERT stops the test if the
// dialog never becomes active.
void Activate(QDialog& d) {
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
}

// Each template id opens a dialog whose object name is that id. Calendar templates are captioned
// 位置指定 and elapsed ones 位置指定(延).
TEST_F(PositionDlgTest, EachTemplateOpensItsDialogAndOkWritesTheEnd) {
    struct TemplateCase {
        int templateId;
        const char* caption;
    };
    const TemplateCase cases[] = {
        {PositionRequest::kStartCalendar, "位置指定"},
        {PositionRequest::kTargetCalendar, "位置指定"},
        {PositionRequest::kStartElapsed, "位置指定(延)"},
        {PositionRequest::kTargetElapsed, "位置指定(延)"},
    };
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.templateId);
        PositionRequest request = Request(c.templateId, kBase, kBase + CTimeSpan(3, 5, 0, 0));
        test::WhenShown<QDialog>([&c](QDialog& d) {
            EXPECT_EQ(d.objectName(), QString::number(c.templateId));
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
            const bool calendar = c.templateId == PositionRequest::kStartCalendar ||
                                  c.templateId == PositionRequest::kTargetCalendar;
            // The row field shows one more than the stored row, so typing 9 writes end row 8. The
            // dates are untouched, so the end and start dates come back unchanged.
            Field(d, calendar ? int{kCalRow} : int{kNobeRow})->setText("9");
            Control<QPushButton>(d, 1)->click();
        });
        EXPECT_EQ(registry.Run(request), IDOK);
        EXPECT_EQ(request.span.GetEndDate(), kBase + CTimeSpan(3, 5, 0, 0));
        EXPECT_EQ(request.span.GetEndRow(), 8);
        EXPECT_EQ(request.span.GetStartDate(), kBase);
    }
    // A default-constructed request opens no dialog, and Run answers IDCANCEL.
    PositionRequest orphan;
    EXPECT_EQ(registry.Run(orphan), IDCANCEL);
}

TEST_F(PositionDlgTest, ElapsedPointsShowTypeAndStepWithoutMonthZero) {
    struct ShownCase {
        std::int64_t days;
        std::vector<std::string> shown;
    };
    // With 30-day months and no month zero, the day before kBase is month -1 day 30. Thirty days
    // before is month -1 day 1, and 31 days before is month -2 day 30.
    const ShownCase cases[] = {
        {0, {"1", "1"}}, {-1, {"-1", "30"}}, {-30, {"-1", "1"}}, {-31, {"-2", "30"}}};
    for (const ShownCase& c : cases) {
        PositionRequest request =
            Request(PositionRequest::kStartElapsed, kBase, kBase + CTimeSpan(c.days, 0, 0, 0));
        CPosNobeDlg dialog(request, doc.GetState().GetSyokiSet());
        EXPECT_EQ(FieldTexts(dialog, 2), c.shown) << c.days;
    }

    PositionRequest request = Request(PositionRequest::kStartElapsed, kBase, kBase);
    CPosNobeDlg dialog(request, doc.GetState().GetSyokiSet());
    Activate(dialog);
    // Typing 0 into month and then day leaves 1 and 1 showing, because there is no month or day
    // zero. One step down from there goes to month -1 day 30, the day before kBase.
    Type(dialog, kNobeMonth, "0");
    Type(dialog, kNobeDay, "0");
    EXPECT_EQ(FieldTexts(dialog, 2), (std::vector<std::string>{"1", "1"}));
    Arrow(dialog, kNobeDay, "down");
    EXPECT_EQ(FieldTexts(dialog, 2), (std::vector<std::string>{"-1", "30"}));
    // From month -1 day 30 at 23:00, one step up on the hour rolls to 0:00 of month 1 day 1. That
    // point is kBase, which 決定 then writes.
    Type(dialog, kNobeHour, "23");
    Arrow(dialog, kNobeHour, "up");
    EXPECT_EQ(FieldTexts(dialog, 4), (std::vector<std::string>{"1", "1", "0", "0"}));
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(request.span.GetEndDate(), kBase);
}

// From the latest supported date, stepping the day or the month up changes nothing, and 決定 writes
// GetMaxDate back. Stepping down from GetMinDate likewise stays put.
TEST_F(PositionDlgTest, ElapsedArrowsStopAtTheSupportedDates) {
    PositionRequest request = Request(PositionRequest::kStartElapsed, kBase, GetMaxDate());
    CPosNobeDlg dialog(request, doc.GetState().GetSyokiSet());
    const std::vector<std::string> last = FieldTexts(dialog, 2);
    Arrow(dialog, kNobeDay, "up");
    Arrow(dialog, kNobeMonth, "up");
    EXPECT_EQ(FieldTexts(dialog, 2), last);
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(request.span.GetEndDate(), GetMaxDate());

    PositionRequest early = Request(PositionRequest::kStartElapsed, kBase, GetMinDate());
    CPosNobeDlg first(early, doc.GetState().GetSyokiSet());
    const std::vector<std::string> earliest = FieldTexts(first, 2);
    Arrow(first, kNobeDay, "down");
    EXPECT_EQ(FieldTexts(first, 2), earliest);
}

// The date is checked when the dialog is confirmed: a month and a day may be typed in either
// order, and a day the month lacks gets the range message on 決定 (the fields as typed).
TEST_F(PositionDlgTest, CalendarDateIsCheckedOnOkWhateverTheOrderOfTyping) {
    struct TypedCase {
        const char* what;
        std::vector<std::pair<int, const char*>> typed;
        bool refused; // the first 決定 gives the range message and leaves the focus on the field
        int wrongField;
        CTime date; // the date written on 決定 (after the refusal: with day 1 typed)
    };
    // Every row starts from 31 May 2027 9:00. Typing month 4 alone, or 29 February in 2027, leaves
    // a day the month lacks. Month 13 is refused at the month field. After a refusal, the day is
    // set to 1 or the month to 5 before the second 決定.
    const std::vector<TypedCase> cases = {
        {"month, then day",
         {{kCalMonth, "4"}, {kCalDay, "29"}},
         false,
         0,
         CTime(2027, 4, 29, 9, 0)},
        {"day, then month",
         {{kCalDay, "29"}, {kCalMonth, "4"}},
         false,
         0,
         CTime(2027, 4, 29, 9, 0)},
        {"a month without the 31st", {{kCalMonth, "4"}}, true, kCalDay, CTime(2027, 4, 1, 9, 0)},
        {"29 February of a common year",
         {{kCalMonth, "2"}, {kCalDay, "29"}},
         true,
         kCalDay,
         CTime(2027, 2, 1, 9, 0)},
        {"29 February of a leap year",
         {{kCalYear, "2028"}, {kCalMonth, "2"}, {kCalDay, "29"}},
         false,
         0,
         CTime(2028, 2, 29, 9, 0)},
        {"month 13", {{kCalMonth, "13"}}, true, kCalMonth, CTime(2027, 5, 31, 9, 0)},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // As an Alt+click on 31 May gives it.
        PositionRequest request =
            Request(PositionRequest::kStartCalendar, kBase, CTime(2027, 5, 31, 9, 0));
        // The dialog is built directly rather than through the registry, so the test can type with
        // real key events while it stays open.
        CPosRekiDlg dialog(request);
        Activate(dialog);
        for (const auto& [field, text] : c.typed) {
            Type(dialog, field, text);
            // Fields are not clamped while typing; an impossible day such as 31 in April stays
            // until 決定 checks it.
            EXPECT_EQ(Field(dialog, field)->text().toStdString(), text) << "kept as typed";
        }
        // Clearing the records first means the message check covers only this 決定.
        ui->ClearRecords();
        Control<QPushButton>(dialog, 1)->click();
        // On refusal nothing is written, focus goes to the wrong field, and that field is then
        // corrected so the second 決定 accepts.
        if (c.refused) {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{IDS_VALUE_RANGE});
            EXPECT_EQ(dialog.focusWidget(), Field(dialog, c.wrongField));
            EXPECT_EQ(request.span.GetEndDate(), CTime(2027, 5, 31, 9, 0)) << "nothing written";
            Field(dialog, c.wrongField)->setText(c.wrongField == kCalDay ? "1" : "5");
            Control<QPushButton>(dialog, 1)->click();
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(request.span.GetEndDate(), c.date);
    }
}

TEST_F(PositionDlgTest, CalendarArrowsStopAtTheFieldEndsAndEnterMovesOn) {
    PositionRequest request =
        Request(PositionRequest::kStartCalendar, kBase, CTime(2024, 4, 10, 23, 0));
    CPosRekiDlg dialog(request);
    Activate(dialog);
    // Enter in the day field moves focus to the hour field without closing the dialog. The hour
    // arrow stops at 23 rather than wrapping to the next day, as the elapsed dialog does.
    Type(dialog, kCalDay, "30");
    EXPECT_TRUE(dialog.isVisible()); // Enter in a field moves on
    EXPECT_EQ(dialog.focusWidget(), Field(dialog, kCalHour));
    Arrow(dialog, kCalHour, "up");
    EXPECT_EQ(Field(dialog, kCalHour)->text(), "23");

    ui->ClearRecords();
    // Row 0 shown means a stored row below zero, so 決定 gives the range message. Row 2 shown is
    // accepted and stored as end row 1, with the end date taking day 30 from the typed day.
    Field(dialog, kCalRow)->setText("0");
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui->MessageIds(), std::vector<UINT>{IDS_VALUE_RANGE});
    Field(dialog, kCalRow)->setText("2");
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(request.span.GetEndDate(), CTime(2024, 4, 30, 23, 0));
    EXPECT_EQ(request.span.GetEndRow(), 1);
}

// A working calendar whose weekend of 8 and 9 June 2024 is off, used because processes skip
// holidays.
class WorkingSpanTest : public PositionDlgTest {
protected:
    // The chart's m_holiday is set to 1, the calendar is emptied and only 8 and 9 June are flagged
    // kRuleHoliday, so counts depend on those two days alone.
    WorkingSpanTest() {
        doc.GetState().GetSyokiSet().GetChart().GetKouteiAttr().m_holiday = 1;
        doc.GetState().GetWorkCalendar().Clear();
        doc.GetState().GetWorkCalendar().AddDayFlag(2024, 6, 8, CCalendar::kRuleHoliday);
        doc.GetState().GetWorkCalendar().AddDayFlag(2024, 6, 9, CCalendar::kRuleHoliday);
    }
    // Span fields are read by their own ids, not by an offset from IDC_POS_FIRST.
    QLineEdit* Span(const QWidget& d, int id) { return Control<QLineEdit>(d, id); }
};

// 7 to 11 June is 4 calendar days, 2 of them flagged holidays, so the working count is 2. Five
// working days from Friday 7 June skips 8 and 9 June: 10, 11, 12, 13 and 14, so the end becomes 14
// June.
TEST_F(WorkingSpanTest, WorkingDaysLeaveOutTheWeekendAndTypedDaysCountWorkingDays) {
    PositionRequest request =
        Request(PositionRequest::kTargetCalendar, CTime(2024, 6, 7), CTime(2024, 6, 11));
    test::WhenShown<CPosRekiDlg2>([this](CPosRekiDlg2& d) {
        EXPECT_EQ(Span(d, IDC_SPAN_DAYS)->text(), "4");
        EXPECT_EQ(Span(d, IDC_SPAN_HOLIDAYS)->text(), "2");
        Control<QRadioButton>(d, IDC_SPAN_WORKING)->click();
        EXPECT_EQ(Span(d, IDC_SPAN_DAYS)->text(), "2");
        Span(d, IDC_SPAN_DAYS)->setText("5");
        // setText does not emit editingFinished, so the signal is emitted by hand for the dialog
        // to recompute the end from the span.
        emit Span(d, IDC_SPAN_DAYS)->editingFinished();
        EXPECT_EQ(FieldTexts(d, 3), (std::vector<std::string>{"2024", "6", "14"}));
        EXPECT_EQ(Span(d, IDC_SPAN_DAYS)->text(), "5");
        Control<QPushButton>(d, 1)->click();
    });
    EXPECT_EQ(registry.Run(request), IDOK);
    EXPECT_EQ(request.span.GetEndDate(), CTime(2024, 6, 14));
}

// Without times of day, the hour field and the minutes span are disabled. A span of 0 days is
// raised to 1, so the end from 3 June becomes 4 June instead of equal to the start.
TEST_F(WorkingSpanTest, OneRowWithoutTimesNeverGetsAnEmptySpan) {
    PositionRequest request =
        Request(PositionRequest::kTargetCalendar, CTime(2024, 6, 3), CTime(2024, 6, 5));
    request.noTimeOfDay = true;
    CPosRekiDlg2 dialog(request, doc.GetState().GetWorkCalendar());
    EXPECT_FALSE(Field(dialog, kCalHour)->isEnabled());
    EXPECT_FALSE(Span(dialog, IDC_SPAN_MINUTES)->isEnabled());
    Span(dialog, IDC_SPAN_DAYS)->setText("0");
    emit Span(dialog, IDC_SPAN_DAYS)->editingFinished();
    EXPECT_EQ(Span(dialog, IDC_SPAN_DAYS)->text(), "1");
    EXPECT_EQ(FieldTexts(dialog, 3), (std::vector<std::string>{"2024", "6", "4"}));
}

TEST_F(PositionDlgTest, EditedPeriodGivesStartPlusPeriodWithTheStartsTimeOfDay) {
    // The start is 3 April 9:30, elapsed month 1 day 3, and the end is opened one day later, so
    // the span shows 1.
    const CTime start = kBase + CTimeSpan(2, 9, 30, 0);
    PositionRequest request =
        Request(PositionRequest::kTargetElapsed, start, start + CTimeSpan(1, 0, 0, 0));
    CPosNobeDlg2 dialog(request, doc.GetState().GetSyokiSet());
    EXPECT_EQ(Control<QLineEdit>(dialog, IDC_SPAN_DAYS)->text(), "1");
    Control<QLineEdit>(dialog, IDC_SPAN_DAYS)->setText("40");
    emit Control<QLineEdit>(dialog, IDC_SPAN_DAYS)->editingFinished();
    // Day 42 from B is month 2 day 13, at the start's 9:30.
    EXPECT_EQ(FieldTexts(dialog, 4), (std::vector<std::string>{"2", "13", "9", "30"}));
    // One minute step up on the end shows a 1-minute span, and 決定 writes start + 40 days 1 minute.
    Arrow(dialog, kNobeMinute, "up");
    EXPECT_EQ(Control<QLineEdit>(dialog, IDC_SPAN_MINUTES)->text(), "1");
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(request.span.GetEndDate(), start + CTimeSpan(40, 0, 1, 0));
}

} // namespace
} // namespace tembra
