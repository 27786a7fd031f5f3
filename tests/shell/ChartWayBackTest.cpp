// A house of 2027 with an irregular period over Golden Week switched to elapsed days and back
// through the program's windows, in one sitting and with no edit: 延日→暦日変換 proposes the way
// the chart came (its calendar date, its elapsed day, its holiday choice), and with the dialogs
// as they open the chart comes back value for value, its irregular period and every other setting
// with it.
#include "MenuCommands.h"
#include "ShellFixture.h"
#include "support/SourceTree.h"

#include "dialogs/attributes/CalDateToDayDlg.h"
#include "dialogs/attributes/DayToCalDateDlg.h"
#include "dialogs/settings/SyokiSetRekiDlg.h"
#include "document/ChartEvents.h"
#include "document/parts/ChartHatches.h"
#include "document/parts/ChartProgressLines.h"
#include "model/Calendar.h"
#include "model/Event.h"
#include "model/Hensoku.h"
#include "model/KtkmHatch.h"
#include "model/Shincyoku.h"
#include "platform/RegKey.h"
#include "support/qt/DialogControls.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;
using test::kSwitchCounting;

// What "暦日→延日変換" is given, and what "延日→暦日変換" shows: the date, the elapsed day and
// the holiday choice (1 "無効").
struct ConversionFields {
    std::string date;
    std::string dayNumber;
    bool holidaysCounted = true;
    bool operator==(const ConversionFields&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ConversionFields& fields) {
    return out << fields.date << " day " << fields.dayNumber
               << (fields.holidaysCounted ? " 有効" : " 無効");
}

using ConversionDlg = CDayConversionDlg;

ConversionFields ReadConversion(const ConversionDlg& dialog) {
    return {(test::Control<QLineEdit>(dialog, ConversionDlg::IDC_YEAR)->text() + "-" +
             test::Control<QLineEdit>(dialog, ConversionDlg::IDC_MONTH)->text() + "-" +
             test::Control<QLineEdit>(dialog, ConversionDlg::IDC_DAY)->text())
                .toStdString(),
            test::Control<QLineEdit>(dialog, ConversionDlg::IDC_DAY_NUMBER)->text().toStdString(),
            test::Control<QRadioButton>(dialog, ConversionDlg::IDC_HOLIDAY_VALID)->isChecked()};
}

void TypeConversion(ConversionDlg& dialog, const ConversionFields& fields) {
    const QStringList date = QString::fromStdString(fields.date).split('-');
    test::Control<QLineEdit>(dialog, ConversionDlg::IDC_YEAR)->setText(date[0]);
    test::Control<QLineEdit>(dialog, ConversionDlg::IDC_MONTH)->setText(date[1]);
    test::Control<QLineEdit>(dialog, ConversionDlg::IDC_DAY)->setText(date[2]);
    test::Control<QLineEdit>(dialog, ConversionDlg::IDC_DAY_NUMBER)
        ->setText(QString::fromStdString(fields.dayNumber));
    test::Control<QRadioButton>(dialog, fields.holidaysCounted ? ConversionDlg::IDC_HOLIDAY_VALID
                                                               : ConversionDlg::IDC_HOLIDAY_INVALID)
        ->setChecked(true);
}

class ChartWayBackTest : public test::ShellFixture {
protected:
    ChartWayBackTest() {
        // The holidays the program ships.
        fs::copy_file(fs::path(tembra::test::DataDir()) / AppRegKeyDefaultPath().filename(),
                      AppRegKeyDefaultPath(), fs::copy_options::overwrite_existing);
    }

    // The house: 2027-04-01 to 08-04, processes, events, a progress line and a fill on working
    // days and days off, and the irregular period 04-29 to 05-05 (days off at half width, with
    // their date column and ruled line).
    CTembraDoc* House() {
        clock.Set(CTime(2027, 3, 2, 9, 0, 0));
        CTembraDoc* doc = app->NewDocument();
        CSyokiSet& settings = doc->GetState().GetSyokiSet();
        settings.SetStartDate(CTime(2027, 4, 1));
        settings.SetEndDate(CTime(2027, 8, 4));
        // The date labels and ruled lines thinned to the period, as its settings dialog does.
        settings.CalcDateThinning();
        const struct {
            CTime start, end;
            int row;
            bool workingDays;
        } processes[] = {
            {CTime(2027, 4, 12), CTime(2027, 4, 20), 2, false},
            {CTime(2027, 4, 30), CTime(2027, 5, 12), 3, true},
            {CTime(2027, 5, 16), CTime(2027, 5, 25), 4, true},
        };
        for (const auto& plan : processes) {
            CChartPos pos;
            pos.SetStartDate(plan.start);
            pos.SetEndDate(plan.end);
            pos.SetStartRow(static_cast<WORD>(plan.row));
            pos.SetEndRow(static_cast<WORD>(plan.row));
            std::unique_ptr<CKoutei> process = doc->GetState().CreateKoutei(&pos);
            process->GetLines()->GetAttr().m_holiday = plan.workingDays ? 1 : 0;
            doc->GetState().AddObj(process.release(), FALSE);
        }
        for (const CTime& date : {CTime(2027, 5, 3), CTime(2027, 6, 20)}) {
            std::unique_ptr<CEvent> event = doc->GetEvents().CreateEvent();
            event->SetStartDate(date);
            event->SetStartRow(6);
            doc->GetState().AddObj(event.release(), FALSE);
        }
        std::unique_ptr<CShincyoku> line =
            doc->GetProgressLines().CreateShincyoku(CTime(2027, 6, 1));
        line->SetPointDate(2, CTime(2027, 6, 6));
        doc->GetProgressLines().AddShincyoku(line.release(), Redraw::No);
        doc->GetState().GetHatchList()->AddTail(doc->GetHatches()
                                                    .CreateHatch(CKtkmHatch::kDateBand, 1, 0,
                                                                 CTime(2027, 5, 3),
                                                                 CTime(2027, 5, 6), 0, 0, 0, 0)
                                                    .release());
        auto period = std::make_unique<CHensokuData>();
        EXPECT_TRUE(period->SetDayPeriod(1, CTime(2027, 4, 29).GetTime(),
                                         CTime(2027, 5, 5).GetTime(), CHensokuData::kHolidays, 0, 1,
                                         1, 1, 2));
        settings.GetHensoku()->AddData(std::move(period));
        return doc;
    }

    // The day of the elapsed chart a date stands on (day 1 is its base date).
    static std::int64_t ElapsedDay(CTembraDoc& doc, const CTime& date) {
        return std::llround(
                   static_cast<double>(
                       (date - doc.GetState().GetSyokiSet().GetNobeBaseDate()).GetTimeSpan()) /
                   kDaySeconds) +
               1;
    }
    // The whole chart as its own file holds it.
    static std::vector<BYTE> FileBytes(CTembraDoc& doc) {
        std::vector<BYTE> bytes;
        EXPECT_EQ(doc.WriteNativeBytes(kCurrentFileVersion, bytes), 0);
        return bytes;
    }
};

TEST_F(ChartWayBackTest, ThereAndBackWithTheProposalsGivesTheChartBackValueForValue) {
    ASSERT_FALSE(Start());
    for (const char* dialog :
         {"CalDateToDayDlg", "DayToCalDateDlg", "SyokiSetNobeDlg", "SyokiSetRekiDlg"}) {
        RealDialog(dialog);
    }
    ui.OnDialog("AutoAdjust", [](DialogRequest&) { return IDCANCEL; });
    const struct {
        const char* name;
        // Typed into "暦日→延日変換"; none: as it opens (the period's start, day 1).
        std::optional<ConversionFields> typed;
        // The calendar date that went with the elapsed day, and that day of the elapsed chart.
        CTime anchor;
        std::int64_t day;
    } cases[] = {
        {"as the dialog opens", std::nullopt, CTime(2027, 4, 1), 1},
        {"day 1 on 04-12", ConversionFields{"2027-4-12", "1", true}, CTime(2027, 4, 12), 1},
        {"day 1 on 04-12, holidays not counted", ConversionFields{"2027-4-12", "1", false},
         CTime(2027, 4, 12), 1},
        {"day 4 on 05-10", ConversionFields{"2027-5-10", "4", true}, CTime(2027, 5, 10), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTembraDoc* doc = House();
        // A mark on the day the chart goes with, to find that day in elapsed days.
        std::unique_ptr<CEvent> mark = doc->GetEvents().CreateEvent();
        mark->SetStartDate(c.anchor);
        mark->SetStartRow(8);
        const CEvent* marked = mark.get();
        doc->GetState().AddObj(mark.release(), FALSE);
        const std::vector<BYTE> before = FileBytes(*doc);

        const std::optional<ConversionFields> typed = c.typed;
        test::WhenShown<CCalDateToDayDlg>([typed](CCalDateToDayDlg& dialog) {
            if (typed) {
                TypeConversion(dialog, *typed);
            }
            dialog.accept();
            test::WhenShown<CSyokiSetNobeDlg>([](CSyokiSetNobeDlg& second) { second.accept(); });
        });
        Choose(kSwitchCounting);
        ASSERT_GT(doc->GetState().GetSyokiSet().GetNobeMode(), 0);
        EXPECT_EQ(doc->GetState().GetSyokiSet().GetHensoku()->GetDataCount(), 0);
        // The elapsed day the mark went to, as the chart numbers its days: the day given for
        // its date, whatever preparation period the settings count before day 1.
        const std::int64_t markDay = ElapsedDay(*doc, marked->GetStartDate());
        EXPECT_EQ(markDay, c.day);

        ConversionFields proposed;
        test::WhenShown<CDayToCalDateDlg>([&proposed](CDayToCalDateDlg& dialog) {
            proposed = ReadConversion(dialog);
            dialog.accept();
            test::WhenShown<CSyokiSetRekiDlg>([](CSyokiSetRekiDlg& second) { second.accept(); });
        });
        Choose(kSwitchCounting);
        EXPECT_EQ(proposed,
                  (ConversionFields{c.anchor.Format("%Y-%#m-%#d"), std::to_string(markDay),
                                    !typed || typed->holidaysCounted}));
        ASSERT_EQ(doc->GetState().GetSyokiSet().GetNobeMode(), 0);
        EXPECT_EQ(doc->GetState().GetSyokiSet().GetHensoku()->GetDataCount(), 1);
        EXPECT_TRUE(FileBytes(*doc) == before) << "the chart as it was, every setting and object";
        doc->SetModifiedFlag(FALSE);
        for (QMdiSubWindow* window : Frame().MdiArea()->subWindowList()) {
            window->close();
        }
        QApplication::processEvents();
        ASSERT_TRUE(app->Documents().empty());
    }
}

// Back by another way than the proposed one (typed over the proposal), the irregular periods
// come back too: each range of days goes where the fill of the same days goes, its kind and
// width as they were.
TEST_F(ChartWayBackTest, AnotherWayBackCarriesTheIrregularPeriodsWhereItCarriesTheFills) {
    ASSERT_FALSE(Start());
    for (const char* dialog :
         {"CalDateToDayDlg", "DayToCalDateDlg", "SyokiSetNobeDlg", "SyokiSetRekiDlg"}) {
        RealDialog(dialog);
    }
    ui.OnDialog("AutoAdjust", [](DialogRequest&) { return IDCANCEL; });
    const struct {
        const char* name;
        ConversionFields typed;
    } cases[] = {
        {"day 1 a week later", ConversionFields{"2027-4-8", "1", true}},
        {"day 3 on the period's start", ConversionFields{"2027-4-1", "3", true}},
        {"holidays not counted", ConversionFields{"2027-4-1", "1", false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTembraDoc* doc = House();
        // A second period over the fill's days (the fill ends at the start of the day after).
        auto period = std::make_unique<CHensokuData>();
        ASSERT_TRUE(period->SetDayPeriod(1, CTime(2027, 5, 3).GetTime(),
                                         CTime(2027, 5, 5).GetTime(), CHensokuData::kAllDays, 0, 1,
                                         0, 1, 3));
        doc->GetState().GetSyokiSet().GetHensoku()->AddData(std::move(period));
        const CKtkmHatch* fill = doc->GetState().GetHatchList()->GetHead();

        test::WhenShown<CCalDateToDayDlg>([](CCalDateToDayDlg& dialog) {
            dialog.accept();
            test::WhenShown<CSyokiSetNobeDlg>([](CSyokiSetNobeDlg& second) { second.accept(); });
        });
        Choose(kSwitchCounting);
        ASSERT_GT(doc->GetState().GetSyokiSet().GetNobeMode(), 0);
        const ConversionFields typed = c.typed;
        test::WhenShown<CDayToCalDateDlg>([typed](CDayToCalDateDlg& dialog) {
            TypeConversion(dialog, typed);
            dialog.accept();
            test::WhenShown<CSyokiSetRekiDlg>([](CSyokiSetRekiDlg& second) { second.accept(); });
        });
        Choose(kSwitchCounting);
        ASSERT_EQ(doc->GetState().GetSyokiSet().GetNobeMode(), 0);

        const CHensoku& periods = *doc->GetState().GetSyokiSet().GetHensoku();
        ASSERT_EQ(periods.GetDataCount(), 2) << "no period is dropped";
        const CHensokuData& golden = *periods.GetAt(0);
        EXPECT_EQ(golden.GetDayClass(), CHensokuData::kHolidays);
        EXPECT_EQ(golden.GetDenominator(), 2);
        EXPECT_LE(golden.GetStart(), golden.GetEnd());
        const CHensokuData& overFill = *periods.GetAt(1);
        EXPECT_EQ(overFill.GetStart(), fill->GetStartDate().GetTime());
        EXPECT_EQ(overFill.GetEnd(), (fill->GetEndDate() - CTimeSpan(1, 0, 0, 0)).GetTime());
        EXPECT_EQ(overFill.GetRuledLine(), 0);
        EXPECT_EQ(overFill.GetDenominator(), 3);

        doc->SetModifiedFlag(FALSE);
        for (QMdiSubWindow* window : Frame().MdiArea()->subWindowList()) {
            window->close();
        }
        QApplication::processEvents();
        ASSERT_TRUE(app->Documents().empty());
    }
}

} // namespace
} // namespace tembra
