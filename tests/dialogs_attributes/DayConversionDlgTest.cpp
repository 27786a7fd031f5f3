// The conversion dialogs offscreen: texts and start values, each check's message raised
// through the fields (the same answer as the plain check), Enter, and the requests answered.
#include "dialogs/attributes/CalDateToDayDlg.h"
#include "dialogs/attributes/DayToCalDateDlg.h"
#include "dialogs/attributes/RegisterAttributeDialogs.h"

#include "dialogs_attributes/DialogTestSupport.h"
#include "dialogs_attributes_core/ConversionFixture.h"
#include "platform/StringTable.h"
#include "support/ScopedClock.h"
#include "support/ScriptedUi.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace tembra {
namespace {

using test::Control;

// Picks the dialog class by conversion kind and hands it back as the shared base, owned by the
// caller.
std::unique_ptr<CDayConversionDlg> Make(DayConversionKind kind, const CSyokiSet& settings) {
    if (kind == DayConversionKind::kToElapsed) {
        return std::make_unique<CCalDateToDayDlg>(settings);
    }
    return std::make_unique<CDayToCalDateDlg>(settings);
}

// Fills the six fields in the order of the array below, each one cleared first and then typed key
// by key, so the line edits see the same events as from a keyboard.
void Type(const QDialog& dialog, const DayConversionValues& v) {
    const std::pair<int, int> fields[] = {{CDayConversionDlg::IDC_YEAR, v.year},
                                          {CDayConversionDlg::IDC_MONTH, v.month},
                                          {CDayConversionDlg::IDC_DAY, v.day},
                                          {CDayConversionDlg::IDC_DAY_NUMBER, v.dayNumber},
                                          {CDayConversionDlg::IDC_RATIO_FROM, v.fromRatio},
                                          {CDayConversionDlg::IDC_RATIO_TO, v.toRatio}};
    for (const auto& [id, value] : fields) {
        QLineEdit* edit = Control<QLineEdit>(dialog, id);
        edit->clear();
        QTest::keyClicks(edit, QString::number(value));
    }
    // Any nonzero holidayChoice selects the invalid radio; only 0 selects the valid one.
    Control<QRadioButton>(dialog, v.holidayChoice != 0 ? CDayConversionDlg::IDC_HOLIDAY_INVALID
                                                       : CDayConversionDlg::IDC_HOLIDAY_VALID)
        ->click();
    // setChecked sets the state outright, whereas click would toggle it and invert a box that
    // already matched v.round.
    Control<QCheckBox>(dialog, CDayConversionDlg::IDC_ROUND)->setChecked(v.round);
}

// All label texts are joined with spaces, so a test can search for a sentence without knowing
// which label holds it.
QString Texts(const QDialog& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        texts << label->text();
    }
    return texts.join(' ');
}

TEST(DayConversionDlg, TextsAndStartValues) {
    // The clock is pinned, yet both cases expect a start date other than the pinned one, which
    // shows the date comes from the settings fixture and not from today.
    test::ScopedClock clock(CTime(2024, 7, 8, 9, 30));
    const CSyokiSet settings = test::ConversionFixture();
    struct Case {
        DayConversionKind kind;
        const char* title;
        const char* now;
        const char* ratio;
        const char* date;
    };
    const Case cases[] = {
        {DayConversionKind::kToElapsed, "暦日→延日変換", "現在は暦日モードで作図中です。", "暦 延",
         "2020-4-9"},
        // The way back proposes the chart's own first elapsed day, not the clock's date.
        {DayConversionKind::kToCalendar, "延日→暦日変換", "現在は延日モードで作図中です。", "延 暦",
         "2020-4-9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A new dialog per case, built on the same settings.
        const auto dialog = Make(c.kind, settings);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.title));
        const QString texts = Texts(*dialog);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.now))) << texts.toStdString();
        EXPECT_TRUE(texts.contains(QString::fromUtf8("●係数："))) << texts.toStdString();
        // Year, month and day are joined with hyphens, and the expected text has no zero padding,
        // so the fields must hold plain numbers.
        const QString date = Control<QLineEdit>(*dialog, CDayConversionDlg::IDC_YEAR)->text() +
                             "-" +
                             Control<QLineEdit>(*dialog, CDayConversionDlg::IDC_MONTH)->text() +
                             "-" + Control<QLineEdit>(*dialog, CDayConversionDlg::IDC_DAY)->text();
        EXPECT_EQ(date, c.date);
        // Day number 1, both ratios 1, valid holidays and rounding on are the start values in both
        // directions.
        EXPECT_EQ(Control<QLineEdit>(*dialog, CDayConversionDlg::IDC_DAY_NUMBER)->text(), "1");
        EXPECT_EQ(Control<QLineEdit>(*dialog, CDayConversionDlg::IDC_RATIO_FROM)->text(), "1");
        EXPECT_EQ(Control<QLineEdit>(*dialog, CDayConversionDlg::IDC_RATIO_TO)->text(), "1");
        EXPECT_TRUE(
            Control<QRadioButton>(*dialog, CDayConversionDlg::IDC_HOLIDAY_VALID)->isChecked());
        EXPECT_TRUE(Control<QCheckBox>(*dialog, CDayConversionDlg::IDC_ROUND)->isChecked());
    }
}

// Every case of the plain checks, typed into the fields: 決定 refuses with the same message
// (the range message with the focus on the field) or takes the same conversion.
TEST(DayConversionDlg, OkAnswersAsThePlainCheck) {
    const CSyokiSet settings = test::ConversionFixture();
    for (const test::ConversionCase& c : test::ConversionCases()) {
        SCOPED_TRACE(c.name);
        // A fresh scripted UI per case, so MessageBoxes lists only the boxes this case raised.
        test::ScopedUi ui;
        const auto dialog = Make(c.kind, settings);
        dialog->show();
        Type(*dialog, c.values);
        // A mouse click rather than click(), so OK goes through the same press and release as from
        // a user.
        QTest::mouseClick(Control<QPushButton>(*dialog, 1), Qt::LeftButton);
        // Message 0 means the plain check accepts the case; the dialog must then close accepted
        // without any box.
        if (c.message == 0) {
            EXPECT_TRUE(ui->MessageBoxes().empty());
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            EXPECT_EQ(dialog->GetValues(), c.values);
            // The plain check run on the same values gives the offset and date that the dialog
            // must hand back.
            const DayConversionCheck check = CheckDayConversion(c.kind, c.values, settings);
            EXPECT_EQ(dialog->Result().conversion.offset, check.conversion.offset);
            EXPECT_EQ(dialog->Result().conversion.date, check.conversion.date);
            continue;
        }
        // A refused case keeps the dialog open and not accepted, with exactly one box.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        ASSERT_EQ(ui->MessageBoxes().size(), 1u);
        EXPECT_EQ(ui->MessageBoxes()[0].stringId, c.message);
        EXPECT_EQ(ui->MessageBoxes()[0].text.empty(), false);
        // For message 5900 the text only has to be non-empty and the focus must sit on the year or
        // the ratio-to field; every other message must show the string table's text.
        if (c.message == 5900) {
            EXPECT_TRUE(dialog->focusWidget() ==
                            Control<QLineEdit>(*dialog, CDayConversionDlg::IDC_YEAR) ||
                        dialog->focusWidget() ==
                            Control<QLineEdit>(*dialog, CDayConversionDlg::IDC_RATIO_TO));
        } else {
            EXPECT_EQ(ui->MessageBoxes()[0].text, LoadStringUtf8(c.message));
        }
    }
}

TEST(DayConversionDlg, EnterMovesOnAndClosesOnlyOnItsButtons) {
    test::ScopedUi ui;
    const CSyokiSet settings = test::ConversionFixture();
    CCalDateToDayDlg dialog(settings);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* year = Control<QLineEdit>(dialog, CDayConversionDlg::IDC_YEAR);
    year->setFocus();
    QTest::keyClick(year, Qt::Key_Return);
    // Enter in a field moves the focus on without closing the dialog or running the checks.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(year->hasFocus());

    // Id 2 is cancel; Enter on it closes the dialog rejected.
    auto* cancel = Control<QPushButton>(dialog, 2);
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    // Cancel raises no message, even though the fields were never checked.
    EXPECT_TRUE(ui->MessageBoxes().empty());
}

// The document's requests: OK hands the conversion back, Cancel and a request without settings
// leave it as it was.
TEST(DayConversionDlg, AnswersTheDocumentsRequests) {
    test::ScopedUi ui;
    // The registry keeps the handlers that RegisterAttributeDialogs adds, so Run shows the dialog
    // that answers each request type.
    test::KeepingRegistry registry;
    RegisterAttributeDialogs(registry);
    const CSyokiSet settings = test::ConversionFixture();

    CalDateToDayDlgRequest toElapsed;
    toElapsed.settings = &settings;
    // WhenShown is set before Run because Run blocks in the modal dialog; the callback acts once
    // the dialog shows.
    test::WhenShown<CCalDateToDayDlg>([](CCalDateToDayDlg& dialog) {
        Type(dialog, {2020, 5, 20, 10, 1, 2, 1, false});
        Control<QPushButton>(dialog, 1)->click();
    });
    // OK fills the request's conversion from the typed values: a 9-day offset, calendar ratio 2,
    // elapsed ratio 1, holiday choice 1 and no rounding are expected.
    ASSERT_EQ(registry.Run(toElapsed), IDOK);
    EXPECT_EQ(toElapsed.conversion.date, CTime(2020, 5, 20));
    EXPECT_EQ(toElapsed.conversion.offset, CTimeSpan(9, 0, 0, 0));
    EXPECT_EQ(toElapsed.conversion.holidayChoice, 1);
    EXPECT_EQ(toElapsed.conversion.calendarRatio, 2);
    EXPECT_EQ(toElapsed.conversion.elapsedRatio, 1);
    EXPECT_FALSE(toElapsed.conversion.round);

    DayToCalDateDlgRequest toCalendar;
    toCalendar.settings = &settings;
    test::WhenShown<CDayToCalDateDlg>([](CDayToCalDateDlg& dialog) {
        Type(dialog, {2020, 5, 20, 10, 1, 2, 1, false});
        Control<QPushButton>(dialog, 2)->click();
    });
    // Cancel leaves the request's conversion at its default date.
    EXPECT_EQ(registry.Run(toCalendar), IDCANCEL);
    EXPECT_EQ(toCalendar.conversion.date, CTime());

    // A request without settings is answered IDCANCEL, and no WhenShown callback is set for it.
    DayToCalDateDlgRequest none;
    EXPECT_EQ(registry.Run(none), IDCANCEL);
}

} // namespace
} // namespace tembra
