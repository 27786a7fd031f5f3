// The start date of the duty roster pages taken the way a user gives it: a click on a part of
// "yyyy年 MM月 dd日" (its digits, its word, or right of the text), then the arrow keys, typed
// digits or the spin buttons. Every part, the day included, steps and takes digits.
#include "safety/ui/ManeiToubanP1.h"
#include "safety/ui/ManeiToubanP2.h"
#include "safety/ui/ManeiToubanSheet.h"

#include "safety/PlanChart.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tembra {
namespace {

using test::Day;
using test::PlanChart;

// Where the user clicks: on a character of the shown text, or right of the text.
constexpr int kRightOfText = -1;

void ClickAt(QDateEdit& field, int character) {
    auto* edit = field.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    QPoint at(edit->width() - 3, edit->height() / 2);
    if (character != kRightOfText) {
        // A quarter into the character; the text starts at the edit's left margin.
        const QFontMetrics metrics = edit->fontMetrics();
        const QString text = edit->text();
        const int left = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) +
                         edit->textMargins().left() + 2;
        at.setX(left + metrics.horizontalAdvance(text.left(character)) +
                metrics.horizontalAdvance(text[character]) / 4);
        ASSERT_LT(at.x(), edit->width());
    }
    QTest::mouseClick(edit, Qt::LeftButton, {}, at);
}

void ClickSpin(QDateEdit& field, QStyle::SubControl button) {
    QStyleOptionSpinBox option;
    option.initFrom(&field);
    option.frame = true;
    option.buttonSymbols = field.buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect rect = field.style()->subControlRect(QStyle::CC_SpinBox, &option, button, &field);
    QTest::mouseClick(&field, Qt::LeftButton, {}, rect.center());
}

class ToubanDateCtrlTest : public testing::Test {
protected:
    test::ScopedPaths paths;
    PlanChart chart{Day(2027, 3, 1), Day(2027, 10, 28)};
    test::ScopedUi ui;
};

TEST_F(ToubanDateCtrlTest, EveryPartStepsAndTakesDigits) {
    // "2027年 03月 10日": year 0-3, 年 4, month 6-7, 月 8, day 10-11, 日 12.
    struct Case {
        const char* what;
        int click;
        std::function<void(QDateEdit&)> act;
        QDate expected;
    };
    const auto keys = [](const char* typed) {
        return [typed](QDateEdit&) { QTest::keyClicks(QApplication::focusWidget(), typed); };
    };
    const auto key = [](Qt::Key k) {
        return [k](QDateEdit&) { QTest::keyClick(QApplication::focusWidget(), k); };
    };
    const Case cases[] = {
        {"year digits, up", 1, key(Qt::Key_Up), QDate(2028, 3, 10)},
        {"year digits, typed", 2, keys("2029"), QDate(2029, 3, 10)},
        {"month's word, typed", 8, keys("12"), QDate(2027, 12, 10)},
        {"month digits, down", 7, key(Qt::Key_Down), QDate(2027, 2, 10)},
        {"day digits, up", 11, key(Qt::Key_Up), QDate(2027, 3, 11)},
        {"day digits, typed", 10, keys("15"), QDate(2027, 3, 15)},
        {"day's word, typed", 12, keys("24"), QDate(2027, 3, 24)},
        {"day's word, up", 12, key(Qt::Key_Up), QDate(2027, 3, 11)},
        {"right of the text, down", kRightOfText, key(Qt::Key_Down), QDate(2027, 3, 9)},
        {"right of the text, typed", kRightOfText, keys("9"), QDate(2027, 3, 9)},
        {"right of the text, spin up", kRightOfText,
         [](QDateEdit& f) { ClickSpin(f, QStyle::SC_SpinBoxUp); }, QDate(2027, 3, 11)},
        {"day digits, spin down", 11, [](QDateEdit& f) { ClickSpin(f, QStyle::SC_SpinBoxDown); },
         QDate(2027, 3, 9)},
        {"end key, up", 1,
         [](QDateEdit&) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
         },
         QDate(2027, 3, 11)},
    };
    CManeiToubanSheet sheet(kDutyBoth, chart.doc.GetState(), chart.doc.GetShapes(), chart.layout);
    sheet.show();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    for (const int page : {0, 1}) {
        SCOPED_TRACE(page == 0 ? "作業所" : "協力会社");
        sheet.Tabs()->setCurrentIndex(page);
        QDateEdit* field =
            page == 0 ? sheet.WorkSitePage()->DateField() : sheet.PartnerPage()->DateField();
        if (page == 1) {
            sheet.PartnerPage()->ModeButton(1)->click();
        }
        ASSERT_TRUE(field->isVisible());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            field->setDate(QDate(2027, 3, 10));
            ClickAt(*field, c.click);
            ASSERT_EQ(QApplication::focusWidget(), field);
            c.act(*field);
            EXPECT_EQ(field->date(), c.expected) << field->text().toStdString();
        }
    }
    // What the pages hand the builders is the date shown.
    sheet.WorkSitePage()->DateField()->setDate(QDate(2027, 3, 10));
    ClickAt(*sheet.WorkSitePage()->DateField(), kRightOfText);
    QTest::keyClicks(QApplication::focusWidget(), "20");
    ASSERT_TRUE(sheet.WorkSitePage()->Apply());
    EXPECT_EQ(sheet.WorkSitePage()->Values().startDate, CTime(2027, 3, 20));
}

} // namespace
} // namespace tembra
