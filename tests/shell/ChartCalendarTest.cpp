// A chart's calendar and its day counting through the program's own windows: 設定 > カレンダ with
// 反転 and the chart saved, closed and opened again; a chart of 2027/2028 switched to elapsed
// days and back with the program's dialogs, and the switch taken back by アンドゥ; the display
// choices of the chart across the switch; a save in elapsed days asked about first when the file
// cannot hold what the chart keeps for its way back.
#include "MenuCommands.h"
#include "ShellFixture.h"
#include "support/SourceTree.h"

#include "dialogs/attributes/CalDateToDayDlg.h"
#include "dialogs/attributes/DayToCalDateDlg.h"
#include "dialogs/settings/SyokiSetRekiDlg.h"
#include "document/ChartEvents.h"
#include "document/ChartTerms.h"
#include "document/requests/DocFileRequests.h"
#include "exchange/ui/FileOpenDlg.h"
#include "model/Calendar.h"
#include "model/CalendarRequests.h"
#include "model/Event.h"
#include "model/RecordCast.h"
#include "model/ui/AutoAdjustDlg.h"
#include "model/ui/CalendarSetDlg.h"
#include "platform/RegKey.h"
#include "platform/Sjis.h"
#include "support/qt/DialogControls.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;
using test::kCalendarCommand;
using test::kOpen;
using test::kSave;
using test::kSaveAs;
using test::kSwitchCounting;
using test::kUndo;

CTime CalendarDay(int year, int month, int day) {
    return CTime(year, month, day);
}

std::string Span(const CTime& start, const CTime& end) {
    return start.Format("%Y-%m-%d") + ".." + end.Format("%Y-%m-%d");
}

// "2030/06/25" for "2030-06-25".
std::string Slashed(std::string date) {
    for (char& c : date) {
        c = c == '-' ? '/' : c;
    }
    return date;
}

// The road job of 2029-30 as its site office draws it: its year-end closures, processes from and
// to days off counting working or calendar days, named by their terms, and named events.
struct RoadItem {
    const char* name;
    CTime start;
    CTime end; // none: an event
    bool workingDays = true;
    int row = 1;
};
std::vector<RoadItem> RoadItems() {
    return {
        {"土工", CalendarDay(2029, 11, 5), CalendarDay(2030, 2, 1), true, 1},
        // From a Sunday, joined to the next on a Sunday, then calendar days to a Sunday.
        {"排水構造物工", CalendarDay(2030, 1, 6), CalendarDay(2030, 3, 17), true, 2},
        {"舗装工", CalendarDay(2030, 3, 17), CalendarDay(2030, 5, 10), true, 2},
        {"区画線工", CalendarDay(2030, 5, 10), CalendarDay(2030, 5, 26), false, 2},
        {"後片付け", CalendarDay(2030, 6, 1), CalendarDay(2030, 6, 16), false, 3},
        {"元日", CalendarDay(2030, 1, 1), {}, false, 4},
        {"検査", CalendarDay(2030, 6, 20), {}, false, 4},
        {"完成", CalendarDay(2030, 6, 30), {}, false, 5},
    };
}

void DrawRoadJob(CTembraDoc* doc) {
    for (const CTime& closed : {CalendarDay(2029, 12, 29), CalendarDay(2029, 12, 31),
                                CalendarDay(2030, 1, 2), CalendarDay(2030, 1, 3)}) {
        doc->GetState().GetWorkCalendar().ToggleDayFlag(closed.GetTime(), CCalendar::kUserToggle);
    }
    for (const RoadItem& item : RoadItems()) {
        if (item.end.GetTime() == 0) {
            std::unique_ptr<CEvent> event = doc->GetEvents().CreateEvent();
            event->SetStartDate(item.start);
            event->SetStartRow(static_cast<WORD>(item.row));
            event->SetText(Sjis::FromUtf8(item.name));
            doc->GetState().AddObj(event.release(), FALSE);
            continue;
        }
        CChartPos pos;
        pos.SetStartDate(item.start);
        pos.SetEndDate(item.end);
        pos.SetStartRow(static_cast<WORD>(item.row));
        pos.SetEndRow(static_cast<WORD>(item.row));
        std::unique_ptr<CKoutei> process = doc->GetState().CreateKoutei(&pos);
        process->GetLines()->GetAttr().m_holiday = item.workingDays ? 1 : 0;
        std::unique_ptr<CYogo> term = doc->GetTerms().CreateYogo();
        term->SetText(Sjis::FromUtf8(item.name));
        process->AddYogo(term, TRUE);
        doc->GetState().AddObj(process.release(), FALSE);
    }
}

// The work period, then every object of the road job by its name with its dates.
std::map<std::string, std::string> RoadJobDates(CTembraDoc* doc) {
    std::map<std::string, std::string> out{
        {"工期", Span(doc->GetState().GetSyokiSet().GetWorkStartDate(),
                      doc->GetState().GetSyokiSet().GetWorkEndDate())}};
    doc->GetState().UnselectAll(FALSE);
    for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
        const CDataHeader* object = doc->GetState().GetNextObj(pos);
        if (const CKoutei* process = AsKoutei(const_cast<CDataHeader*>(object))) {
            out[Sjis::ToUtf8(process->GetYogo(0)->GetText())] =
                Span(process->GetStartTime(), process->GetEndTime());
        } else if (const CEvent* event = AsEvent(const_cast<CDataHeader*>(object))) {
            out[Sjis::ToUtf8(event->GetText())] = event->GetStartDate().Format("%Y-%m-%d");
        }
    }
    return out;
}

// What the settings record shows of the dates: the holiday shading, the units and steps of the
// date labels and the ruled lines, the kinds of the date rows.
std::vector<int> DisplayChoicesOf(const CSyokiSet& s) {
    std::vector<int> out{s.GetHolidayShade(), s.GetDateUnit(), s.GetOption2(), s.GetKeisenUnit(),
                         s.GetKeisenStep()};
    for (int i = 0; i < kDateRowMax; ++i) {
        out.push_back(s.GetDateRowKind(i));
    }
    return out;
}

std::uint64_t NumberKey(const CObSeqNumber& number) {
    return (static_cast<std::uint64_t>(number.GetHigh()) << 32) | number.GetLow();
}

class ChartCalendarTest : public test::ShellFixture {
protected:
    ChartCalendarTest() {
        // The holidays the program ships.
        fs::copy_file(fs::path(tembra::test::DataDir()) / AppRegKeyDefaultPath().filename(),
                      AppRegKeyDefaultPath(), fs::copy_options::overwrite_existing);
    }

    void ChooseFile(const fs::path& path) {
        ui.OnDialog("FileDialog", [path](DialogRequest& r) {
            static_cast<FileDialogRequest&>(r).path = path.string();
            return IDOK;
        });
    }
    // A new chart made "today", with a process over the period.
    CTembraDoc* NewChart(int year) {
        clock.Set(CTime(year, 3, 2, 9, 0, 0));
        CTembraDoc* doc = app->NewDocument();
        CChartPos pos;
        pos.SetStartDate(CalendarDay(year, 3, 9));
        pos.SetEndDate(CalendarDay(year, 3, 20));
        pos.SetStartRow(2);
        pos.SetEndRow(2);
        doc->GetState().AddObj(doc->GetState().CreateKoutei(&pos).release(), FALSE);
        return doc;
    }
    void Close(CTembraDoc* doc) {
        for (QMdiSubWindow* window : Frame().MdiArea()->subWindowList()) {
            window->close();
        }
        QApplication::processEvents();
        EXPECT_TRUE(app->Documents().empty());
        static_cast<void>(doc);
    }
    // ﾌｧｲﾙ > 開く, the file chosen in the program's file dialog.
    CTembraDoc* Open(const fs::path& path) {
        test::WhenShown<CFileOpenDlg>([path](CFileOpenDlg& dialog) {
            dialog.selectFile(QString::fromStdString(path.string()));
            dialog.accept();
        });
        Choose(kOpen);
        EXPECT_EQ(app->Documents().size(), 1u);
        return app->Documents().empty() ? nullptr : app->Documents().front();
    }

    test::TempDir files;
};

// The house of 2027 through 設定 > カレンダ with the site closed on 13 and 14 August: the
// program's own question is shown before anything of the chart changes and names both events
// with their new dates, the box below it fitting a screen 1,000 px high; the list follows the
// period box. いいえ keeps every date, はい gives the dates named, and no box follows.
TEST_F(ChartCalendarTest, TheCalendarUpdateAsksWithWhatWillMoveBeforeTheChartChanges) {
    ASSERT_FALSE(Start());
    RealDialog("AutoAdjust");
    ui.OnDialog("CalendarSet", [](DialogRequest& r) {
        auto& request = static_cast<CalendarSetRequest&>(r);
        for (const int day : {13, 14}) {
            request.calendar->ToggleDayFlag(2027, 8, day, CCalendar::kUserToggle);
        }
        return IDOK;
    });
    struct Case {
        const char* what;
        int button;  // the button clicked
        CTime check; // 竣工検査 afterwards
        CTime handOver;
    };
    const Case cases[] = {
        {"いいえ", 2, CalendarDay(2027, 9, 17), CalendarDay(2027, 9, 30)},
        {"はい", 1, CalendarDay(2027, 9, 19), CalendarDay(2027, 10, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTembraDoc* doc = NewChart(2027);
        doc->GetState().GetSyokiSet().SetStartDate(CalendarDay(2027, 4, 1));
        doc->GetState().GetSyokiSet().SetEndDate(CalendarDay(2027, 9, 30));
        doc->GetState().GetOperation().SetHolidayAuto(1);
        CChartPos pos;
        pos.SetStartDate(CalendarDay(2027, 8, 2));
        pos.SetEndDate(CalendarDay(2027, 8, 27));
        pos.SetStartRow(1);
        pos.SetEndRow(1);
        doc->GetState().AddObj(doc->GetState().CreateKoutei(&pos).release(), FALSE);
        for (const auto& [text, date] : {std::pair{"竣工検査", CalendarDay(2027, 9, 17)},
                                         std::pair{"引渡し", CalendarDay(2027, 9, 30)}}) {
            std::unique_ptr<CEvent> event = doc->GetEvents().CreateEvent();
            event->SetStartDate(date);
            event->SetStartRow(3);
            event->SetText(Sjis::FromUtf8(text));
            doc->GetState().AddObj(event.release(), FALSE);
        }
        const auto eventDates = [doc] {
            std::map<std::string, CTime> dates;
            for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
                if (const CEvent* event = AsEvent(doc->GetState().GetNextObj(pos))) {
                    dates[Sjis::ToUtf8(event->GetText())] = event->GetStartDate();
                }
            }
            return dates;
        };
        const std::map<std::string, CTime> before = eventDates();
        ui.ClearRecords();

        bool shown = false;
        test::WhenShown<CAutoAdjustDlg>([&](CAutoAdjustDlg& dialog) {
            shown = true;
            EXPECT_EQ(eventDates(), before) << "nothing moved while asked";
            EXPECT_FALSE(
                doc->GetState().GetWorkCalendar().IsHoliday(CalendarDay(2027, 8, 13).GetTime()));
            auto* moves = dialog.findChild<QLabel*>(QString::number(CAutoAdjustDlg::IDC_MOVES));
            EXPECT_NE(moves, nullptr);
            if (moves != nullptr) {
                const std::string inPeriod = moves->text().toStdString();
                EXPECT_NE(inPeriod.find("竣工検査 2027/09/17→2027/09/19（休日）"),
                          std::string::npos)
                    << inPeriod;
                EXPECT_NE(inPeriod.find("引渡し 2027/09/30→2027/10/02（工期の外）"),
                          std::string::npos)
                    << inPeriod;
            }
            EXPECT_LE(dialog.sizeHint().height(), 1000);
            QTest::mouseClick(test::Control<QPushButton>(dialog, c.button), Qt::LeftButton);
        });
        Choose(kCalendarCommand);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(
            doc->GetState().GetWorkCalendar().IsHoliday(CalendarDay(2027, 8, 13).GetTime()));
        const std::map<std::string, CTime> after = eventDates();
        EXPECT_EQ(after.at("竣工検査"), c.check);
        EXPECT_EQ(after.at("引渡し"), c.handOver);
        EXPECT_TRUE(test::Messages(ui).empty()) << "nothing told after the act";
        doc->SetModifiedFlag(FALSE); // closed without its save question
        Close(doc);
    }
}

TEST_F(ChartCalendarTest, InvertedChartsOf2010And2027AreSavedAndComeBack) {
    ASSERT_FALSE(Start());
    RealDialog("CalendarSet");
    ui.OnDialog("AutoAdjust", [](DialogRequest&) { return IDCANCEL; });
    for (const int year : {2010, 2027}) {
        SCOPED_TRACE(year);
        CTembraDoc* doc = NewChart(year);
        // The chart's first Sunday in March.
        CTime sunday = CalendarDay(year, 3, 1);
        while (sunday.GetDayOfWeek() != 1) {
            sunday += CTimeSpan(1, 0, 0, 0);
        }
        ASSERT_TRUE(doc->GetState().GetWorkCalendar().IsHoliday(sunday.GetTime()));

        // 設定 > カレンダ: 反転, asked and answered yes, then 決定.
        bool shown = false;
        test::WhenShown<CCalendarSetDlg>([&](CCalendarSetDlg& dialog) {
            shown = true;
            ui.QueueAnswer(IDYES);
            QTest::mouseClick(test::Control<QPushButton>(dialog, CCalendarSetDlg::IDC_INVERT),
                              Qt::LeftButton);
            dialog.accept();
        });
        Choose(kCalendarCommand);
        EXPECT_TRUE(shown);
        CCalendar inverted;
        doc->GetState().GetWorkCalendar().CopyTo(&inverted);
        EXPECT_FALSE(inverted.IsHoliday(sunday.GetTime()));

        // 上書き保存 (a new chart asks for its name), then 名前を付けて保存.
        ui.ClearRecords();
        const fs::path first = files.File("first-" + std::to_string(year) + ".tbr");
        ChooseFile(first);
        Choose(kSave);
        const fs::path second = files.File("second-" + std::to_string(year) + ".tbr");
        ChooseFile(second);
        Choose(kSaveAs);
        EXPECT_TRUE(test::Messages(ui).empty()) << "no message, 5912 least of all";
        ASSERT_TRUE(fs::exists(first));
        ASSERT_TRUE(fs::exists(second));
        Close(doc);

        CTembraDoc* reopened = Open(second);
        ASSERT_NE(reopened, nullptr);
        const CCalendar& calendar = reopened->GetState().GetWorkCalendar();
        EXPECT_FALSE(calendar.IsHoliday(sunday.GetTime()));
        for (CTime day = CalendarDay(year, 1, 1); day <= CalendarDay(year, 12, 31);
             day += CTimeSpan(1, 0, 0, 0)) {
            ASSERT_EQ(calendar.GetDayFlag(day.GetTime()), inverted.GetDayFlag(day.GetTime()))
                << day.Format("%Y-%m-%d");
        }
        EXPECT_EQ(reopened->GetState().GetObjCount(), 1);
        Close(reopened);
    }
}

TEST_F(ChartCalendarTest, AChartOf2027And2028GoesToElapsedDaysAndBackAsItWas) {
    ASSERT_FALSE(Start());
    clock.Set(CTime(2027, 11, 15, 9, 0, 0));
    CTembraDoc* doc = app->NewDocument();
    doc->GetState().GetSyokiSet().SetStartDate(CalendarDay(2027, 11, 15));
    doc->GetState().GetSyokiSet().SetEndDate(CalendarDay(2028, 3, 31));
    RealDialog("CalendarSet");
    RealDialog("CalDateToDayDlg");
    RealDialog("DayToCalDateDlg");
    RealDialog("SyokiSetNobeDlg");
    RealDialog("SyokiSetRekiDlg");
    ui.OnDialog("AutoAdjust", [](DialogRequest&) { return IDCANCEL; });

    // The site closes from 29 to 31 December 2027: three clicks in the calendar's December.
    test::WhenShown<CCalendarSetDlg>([](CCalendarSetDlg& dialog) {
        QTest::mouseClick(test::Control<QPushButton>(dialog, CCalendarSetDlg::IDC_NEXT),
                          Qt::LeftButton);
        ASSERT_EQ(dialog.Month(), 12);
        // December 2027 begins on a Wednesday: the 29th is the cell of its fifth week's
        // Wednesday.
        for (const int day : {29, 30, 31}) {
            const int cell = 3 + day - 1;
            QTest::mouseClick(
                test::Control<QPushButton>(dialog, CCalendarSetDlg::IDC_FIRST_DAY + cell),
                Qt::LeftButton);
        }
        dialog.accept();
    });
    Choose(kCalendarCommand);
    CCalendar own;
    doc->GetState().GetWorkCalendar().CopyTo(&own);
    ASSERT_TRUE(own.IsHoliday(CalendarDay(2027, 12, 29).GetTime()));
    ASSERT_TRUE(own.IsHoliday(CalendarDay(2027, 12, 31).GetTime()));

    // A calendar-day process over the closure and the new year, working-day processes on it.
    struct Plan {
        CTime start, end;
        bool workingDays;
    };
    const Plan plans[] = {
        {CalendarDay(2027, 12, 20), CalendarDay(2027, 12, 27), true},
        {CalendarDay(2027, 12, 27), CalendarDay(2028, 1, 10), false},
        {CalendarDay(2028, 1, 10), CalendarDay(2028, 1, 17), true},
        {CalendarDay(2028, 1, 17), CalendarDay(2028, 1, 24), true},
    };
    std::map<std::uint64_t, std::string> before;
    for (const Plan& plan : plans) {
        CChartPos pos;
        pos.SetStartDate(plan.start);
        pos.SetEndDate(plan.end);
        pos.SetStartRow(3);
        pos.SetEndRow(3);
        std::unique_ptr<CKoutei> process = doc->GetState().CreateKoutei(&pos);
        process->GetLines()->GetAttr().m_holiday = plan.workingDays ? 1 : 0;
        before[NumberKey(process->GetSeqNumber())] = Span(plan.start, plan.end);
        doc->GetState().AddObj(process.release(), FALSE);
    }
    const auto dates = [&] {
        std::map<std::uint64_t, std::string> out;
        doc->GetState().UnselectAll(FALSE);
        for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
            if (const CKoutei* process = AsKoutei(doc->GetState().GetNextObj(pos))) {
                out[NumberKey(process->GetSeqNumber())] =
                    Span(process->GetStartTime(), process->GetEndTime());
            }
        }
        return out;
    };
    ASSERT_EQ(dates(), before);

    // 設定 > [暦・延]モード変更: the conversion dialog and the settings dialog, both as they
    // open (the first elapsed day at the chart's base date).
    test::AcceptInTurn<CCalDateToDayDlg, CSyokiSetNobeDlg>();
    Choose(kSwitchCounting);
    ASSERT_GT(doc->GetState().GetSyokiSet().GetNobeMode(), 0);
    const auto elapsed = dates();
    EXPECT_NE(elapsed, before);

    test::AcceptInTurn<CDayToCalDateDlg, CSyokiSetRekiDlg>();
    Choose(kSwitchCounting);
    ASSERT_EQ(doc->GetState().GetSyokiSet().GetNobeMode(), 0);
    EXPECT_EQ(dates(), before);
    EXPECT_TRUE(doc->GetState().GetWorkCalendar().IsSameAs(&own));

    // アンドゥ takes the switch back to elapsed days, and once more forward.
    Choose(kUndo);
    EXPECT_GT(doc->GetState().GetSyokiSet().GetNobeMode(), 0);
    EXPECT_EQ(dates(), elapsed);
    Choose(kUndo);
    EXPECT_EQ(doc->GetState().GetSyokiSet().GetNobeMode(), 0);
    EXPECT_EQ(dates(), before);
    doc->SetModifiedFlag(FALSE);
}

// The road job of 2029-30 through the program's dialogs, on a day of 2026: 延日→暦日変換 proposes
// the date the chart was converted from, not today, and with it every date comes back, those on
// days off too (a start on a Sunday, an end node on a Sunday, the completion on the period's last
// day, a Sunday); an undone switch shows the chart as changed.
TEST_F(ChartCalendarTest, TheWayBackStartsAtTheChartsOwnDateAndGivesEveryDateBack) {
    ASSERT_FALSE(Start());
    clock.Set(CTime(2029, 11, 1, 9, 0, 0));
    CTembraDoc* doc = app->NewDocument();
    doc->GetState().GetSyokiSet().SetStartDate(CalendarDay(2029, 11, 1));
    doc->GetState().GetSyokiSet().SetEndDate(CalendarDay(2030, 6, 30));
    RealDialog("CalDateToDayDlg");
    RealDialog("DayToCalDateDlg");
    RealDialog("SyokiSetNobeDlg");
    RealDialog("SyokiSetRekiDlg");
    ui.OnDialog("AutoAdjust", [](DialogRequest&) { return IDCANCEL; });
    struct Plan {
        CTime start, end;
        bool workingDays;
        int row;
    };
    const Plan plans[] = {
        {CalendarDay(2030, 1, 6), CalendarDay(2030, 1, 25), true, 2}, // 排水構造物工, from a Sunday
        {CalendarDay(2030, 6, 9), CalendarDay(2030, 6, 16), false, 3}, // 後片付け, to a Sunday
    };
    for (const Plan& plan : plans) {
        CChartPos pos;
        pos.SetStartDate(plan.start);
        pos.SetEndDate(plan.end);
        pos.SetStartRow(static_cast<WORD>(plan.row));
        pos.SetEndRow(static_cast<WORD>(plan.row));
        std::unique_ptr<CKoutei> process = doc->GetState().CreateKoutei(&pos);
        process->GetLines()->GetAttr().m_holiday = plan.workingDays ? 1 : 0;
        doc->GetState().AddObj(process.release(), FALSE);
    }
    std::unique_ptr<CEvent> done = doc->GetEvents().CreateEvent();
    done->SetStartDate(CalendarDay(2030, 6, 30)); // 完成
    doc->GetState().AddObj(done.release(), FALSE);
    const auto dates = [doc] {
        std::vector<std::string> out{Span(doc->GetState().GetSyokiSet().GetWorkStartDate(),
                                          doc->GetState().GetSyokiSet().GetWorkEndDate())};
        doc->GetState().UnselectAll(FALSE);
        for (POSITION pos = doc->GetState().GetHeadObjPosition(); pos != nullptr;) {
            const CDataHeader* object = doc->GetState().GetNextObj(pos);
            if (const CKoutei* process = AsKoutei(const_cast<CDataHeader*>(object))) {
                out.push_back(Span(process->GetStartTime(), process->GetEndTime()));
            } else if (const CEvent* event = AsEvent(const_cast<CDataHeader*>(object))) {
                out.push_back(event->GetStartDate().Format("%Y-%m-%d"));
            }
        }
        return out;
    };
    const std::vector<std::string> before = dates();

    test::AcceptInTurn<CCalDateToDayDlg, CSyokiSetNobeDlg>();
    Choose(kSwitchCounting);
    ASSERT_GT(doc->GetState().GetSyokiSet().GetNobeMode(), 0);

    // Back, on a day of 2026: the dialog starts at the chart's own first day.
    clock.Set(CTime(2026, 12, 12, 9, 0, 0));
    std::string proposed;
    test::WhenShown<CDayToCalDateDlg>([&proposed](CDayToCalDateDlg& dialog) {
        using Dlg = CDayConversionDlg;
        proposed = (test::Control<QLineEdit>(dialog, Dlg::IDC_YEAR)->text() + "-" +
                    test::Control<QLineEdit>(dialog, Dlg::IDC_MONTH)->text() + "-" +
                    test::Control<QLineEdit>(dialog, Dlg::IDC_DAY)->text())
                       .toStdString();
        dialog.accept();
        test::WhenShown<CSyokiSetRekiDlg>([](CSyokiSetRekiDlg& second) { second.accept(); });
    });
    Choose(kSwitchCounting);
    EXPECT_EQ(proposed, "2029-11-1");
    ASSERT_EQ(doc->GetState().GetSyokiSet().GetNobeMode(), 0);
    EXPECT_EQ(dates(), before);

    // アンドゥ: back in elapsed days, and the window shows the chart as changed.
    doc->SetModifiedFlag(FALSE);
    Choose(kUndo);
    EXPECT_GT(doc->GetState().GetSyokiSet().GetNobeMode(), 0);
    app->UpdateCommandStates();
    ASSERT_FALSE(Frame().MdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(Frame().MdiArea()->subWindowList().front()->isWindowModified());
    doc->SetModifiedFlag(FALSE);
}

// The road job of 2029-30 with its four year-end closures, switched to elapsed days with the
// program's dialogs. 名前を付けて保存 asks first (5972), naming the closures, the move of the
// period's end and every object the way back from the file moves: what the user finds doing it,
// here found so: the chart saved (Yes), the file opened again, and both the chart of this sitting
// and the one from the file taken back to calendar days with the program's dialogs as they open.
// No leaves no file and the chart as it is; 上書き保存 answered No leaves the file as it was. A
// chart with nothing of the kind is saved without a question.
TEST_F(ChartCalendarTest, ASaveInElapsedDaysNamesWhatTheWayBackFromTheFileMoves) {
    ASSERT_FALSE(Start());
    RealDialog("CalDateToDayDlg");
    RealDialog("DayToCalDateDlg");
    RealDialog("SyokiSetNobeDlg");
    RealDialog("SyokiSetRekiDlg");
    ui.OnDialog("AutoAdjust", [](DialogRequest&) { return IDCANCEL; });
    const auto makeChart = [&](bool withDaysOff) {
        clock.Set(CTime(2029, 11, 1, 9, 0, 0));
        CTembraDoc* doc = app->NewDocument();
        doc->GetState().GetSyokiSet().SetStartDate(CalendarDay(2029, 11, 1));
        // The road job ends on a Sunday; the plain chart on a Friday.
        doc->GetState().GetSyokiSet().SetEndDate(withDaysOff ? CalendarDay(2030, 6, 30)
                                                             : CalendarDay(2030, 6, 28));
        if (withDaysOff) {
            DrawRoadJob(doc);
        } else {
            CChartPos pos;
            pos.SetStartDate(CalendarDay(2030, 1, 7));
            pos.SetEndDate(CalendarDay(2030, 1, 25));
            pos.SetStartRow(2);
            pos.SetEndRow(2);
            doc->GetState().AddObj(doc->GetState().CreateKoutei(&pos).release(), FALSE);
        }
        test::AcceptInTurn<CCalDateToDayDlg, CSyokiSetNobeDlg>();
        Choose(kSwitchCounting);
        EXPECT_GT(doc->GetState().GetSyokiSet().GetNobeMode(), 0);
        return doc;
    };
    const auto bytesOf = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto wayBack = [&](CTembraDoc* doc) {
        test::AcceptInTurn<CDayToCalDateDlg, CSyokiSetRekiDlg>();
        Choose(kSwitchCounting);
        EXPECT_EQ(doc->GetState().GetSyokiSet().GetNobeMode(), 0);
        return RoadJobDates(doc);
    };

    CTembraDoc* doc = makeChart(true);
    const auto elapsed = RoadJobDates(doc);
    const fs::path path = files.File("road.tbr");

    // 名前を付けて保存, answered No: nothing is written.
    ui.ClearRecords();
    ChooseFile(path);
    ui.QueueAnswer(IDNO);
    Choose(kSaveAs);
    ASSERT_EQ(test::Messages(ui), std::vector<UINT>{5972});
    const std::string question = ui.MessageBoxes()[0].text;
    EXPECT_FALSE(fs::exists(path));
    EXPECT_GT(doc->GetState().GetSyokiSet().GetNobeMode(), 0);
    EXPECT_EQ(RoadJobDates(doc), elapsed);
    EXPECT_TRUE(doc->IsModified());

    // Yes: the chart is written as an elapsed-day chart, with no holiday in its calendar.
    ui.ClearRecords();
    ChooseFile(path);
    ui.QueueAnswer(IDYES);
    Choose(kSaveAs);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(test::Messages(ui), std::vector<UINT>{5972});
    EXPECT_EQ(ui.MessageBoxes()[0].text, question) << "the same write, the same question";
    EXPECT_FALSE(doc->IsModified());
    const std::string written = bytesOf(path);
    EXPECT_EQ(written.rfind(Sjis::FromUtf8("☆TEMBRA(TB+) Ver.05.80.00:延:"), 0), 0u);

    // 上書き保存 of the changed chart, the overwrite agreed to and the question answered No: the
    // file stays as it was.
    doc->SetModifiedFlag(TRUE);
    ui.ClearRecords();
    ui.QueueAnswer(IDYES);
    ui.QueueAnswer(IDNO);
    Choose(kSave);
    ASSERT_EQ(test::Messages(ui), (std::vector<UINT>{5120, 5972}));
    EXPECT_TRUE(bytesOf(path) == written) << "the file as it was";
    EXPECT_EQ(RoadJobDates(doc), elapsed);

    // What the user finds: the chart of this sitting taken back, and the chart of the file.
    const fs::path copy = files.File("road-again.tbr");
    fs::copy_file(path, copy);
    const auto inSitting = wayBack(doc);
    doc->SetModifiedFlag(FALSE);
    Close(doc);
    CTembraDoc* reopened = Open(copy);
    ASSERT_NE(reopened, nullptr);
    const auto fromFile = wayBack(reopened);
    reopened->SetModifiedFlag(FALSE);
    Close(reopened);
    ASSERT_EQ(inSitting.size(), fromFile.size());

    // The question names the closures, the period's move and every object that moves, with its
    // dates in this sitting and from the file; nothing that stays.
    for (const char* named :
         {"カレンダーの休工日 4日：2029/12/29、2029/12/31、2030/01/02、2030/01/03",
          "暦日に戻してから保存"}) {
        EXPECT_NE(question.find(named), std::string::npos) << named << "\n" << question;
    }
    int moved = 0;
    for (const auto& [name, dates] : inSitting) {
        const std::string from = fromFile.at(name);
        if (dates == from) {
            EXPECT_EQ(question.find(name + " "), std::string::npos) << name << "\n" << question;
            continue;
        }
        ++moved;
        if (name == "工期") {
            // The road job keeps its first day: "・暦日に戻したときの工期：終わり
            // 2030/06/30→06/25".
            ASSERT_EQ(dates.substr(0, 10), from.substr(0, 10));
            const std::string period =
                "工期：終わり " + Slashed(dates.substr(12)) + "→" + Slashed(from.substr(17));
            EXPECT_NE(question.find(period), std::string::npos) << period << "\n" << question;
            continue;
        }
        EXPECT_NE(question.find(name + " "), std::string::npos) << name << "\n" << question;
    }
    EXPECT_GE(moved, 5) << "the period's end and the objects around the closures";
    EXPECT_NE(inSitting.at("工期"), fromFile.at("工期"));

    // Nothing on a day off and no closure: saved without a question.
    CTembraDoc* plain = makeChart(false);
    const fs::path plainPath = files.File("plain.tbr");
    ui.ClearRecords();
    ChooseFile(plainPath);
    Choose(kSaveAs);
    EXPECT_TRUE(ui.MessageBoxes().empty()) << ui.MessageBoxes().front().text;
    EXPECT_TRUE(fs::exists(plainPath));
    Close(plain);
}

// The road job of 2029-30 taken to elapsed days with day 1 on 2029-11-12 typed into
// 暦日→延日変換, saved (5972 answered Yes), closed and opened again: 延日→暦日変換 proposes
// 2029-11-12, and 決定 on the proposal and on 初期設定（暦） as it opens gives every date back but
// those the question named (what the year-end closures, which the file does not hold, move).
TEST_F(ChartCalendarTest, AfterASaveAndAnOpenTheWayBackProposesTheDayTheChartWentWith) {
    ASSERT_FALSE(Start());
    RealDialog("CalDateToDayDlg");
    RealDialog("DayToCalDateDlg");
    RealDialog("SyokiSetNobeDlg");
    RealDialog("SyokiSetRekiDlg");
    ui.OnDialog("AutoAdjust", [](DialogRequest&) { return IDCANCEL; });
    clock.Set(CTime(2029, 11, 1, 9, 0, 0));
    CTembraDoc* doc = app->NewDocument();
    doc->GetState().GetSyokiSet().SetStartDate(CalendarDay(2029, 11, 1));
    doc->GetState().GetSyokiSet().SetEndDate(CalendarDay(2030, 6, 30));
    DrawRoadJob(doc);
    const std::map<std::string, std::string> before = RoadJobDates(doc);

    using Dlg = CDayConversionDlg;
    test::WhenShown<CCalDateToDayDlg>([](CCalDateToDayDlg& dialog) {
        test::Control<QLineEdit>(dialog, Dlg::IDC_YEAR)->setText("2029");
        test::Control<QLineEdit>(dialog, Dlg::IDC_MONTH)->setText("11");
        test::Control<QLineEdit>(dialog, Dlg::IDC_DAY)->setText("12");
        dialog.accept();
        test::WhenShown<CSyokiSetNobeDlg>([](CSyokiSetNobeDlg& second) { second.accept(); });
    });
    Choose(kSwitchCounting);
    ASSERT_GT(doc->GetState().GetSyokiSet().GetNobeMode(), 0);

    const fs::path path = files.File("road.tbr");
    ui.ClearRecords();
    ChooseFile(path);
    ui.QueueAnswer(IDYES);
    Choose(kSaveAs);
    ASSERT_EQ(test::Messages(ui), std::vector<UINT>{5972});
    const std::string question = ui.MessageBoxes()[0].text;
    Close(doc);

    CTembraDoc* reopened = Open(path);
    ASSERT_NE(reopened, nullptr);
    ASSERT_GT(reopened->GetState().GetSyokiSet().GetNobeMode(), 0);
    std::string proposed;
    test::WhenShown<CDayToCalDateDlg>([&proposed](CDayToCalDateDlg& dialog) {
        proposed = (test::Control<QLineEdit>(dialog, Dlg::IDC_YEAR)->text() + "-" +
                    test::Control<QLineEdit>(dialog, Dlg::IDC_MONTH)->text() + "-" +
                    test::Control<QLineEdit>(dialog, Dlg::IDC_DAY)->text())
                       .toStdString();
        dialog.accept();
        test::WhenShown<CSyokiSetRekiDlg>([](CSyokiSetRekiDlg& second) { second.accept(); });
    });
    Choose(kSwitchCounting);
    EXPECT_EQ(proposed, "2029-11-12");
    ASSERT_EQ(reopened->GetState().GetSyokiSet().GetNobeMode(), 0);
    const std::map<std::string, std::string> after = RoadJobDates(reopened);
    reopened->SetModifiedFlag(FALSE);
    Close(reopened);

    ASSERT_EQ(before.size(), after.size());
    EXPECT_EQ(after.at("工期").substr(0, 10), before.at("工期").substr(0, 10));
    // What lies before the closures keeps its dates; what moves is named, and only that.
    EXPECT_EQ(after.at("土工").substr(0, 10), "2029-11-05");
    for (const auto& [name, dates] : before) {
        const bool named = question.find(name + (name == "工期" ? "：" : " ")) != std::string::npos;
        EXPECT_EQ(named, dates != after.at(name))
            << name << " " << dates << " -> " << after.at(name) << "\n"
            << question;
    }
}

// The display choices of the chart: 休日 shading 連休限定, date and rule intervals of 4 days, the
// date rows 和暦/月/日. Switched to elapsed days and back with the program's dialogs, as they
// open, the settings record holds them again.
TEST_F(ChartCalendarTest, TheDisplayChoicesComeBackWithTheWayBack) {
    ASSERT_FALSE(Start());
    clock.Set(CTime(2029, 11, 1, 9, 0, 0));
    CTembraDoc* doc = app->NewDocument();
    CSyokiSet& settings = doc->GetState().GetSyokiSet();
    settings.SetStartDate(CalendarDay(2029, 11, 1));
    settings.SetEndDate(CalendarDay(2030, 6, 30));
    settings.SetHolidayMode(1);
    settings.SetOption1(kUnitDay);
    settings.SetOption2(3);
    settings.SetKeisenUnit(kUnitDay);
    settings.SetKeisenStep(3);
    const std::array<WORD, kDateRowMax> rows{kDateRowEraYear, kDateRowMonth, kDateRowDay, 0};
    for (int i = 0; i < kDateRowMax; ++i) {
        settings.SetDateRowKind(i, rows[static_cast<std::size_t>(i)]);
    }
    CChartPos pos;
    pos.SetStartDate(CalendarDay(2030, 1, 7));
    pos.SetEndDate(CalendarDay(2030, 1, 25));
    pos.SetStartRow(2);
    pos.SetEndRow(2);
    doc->GetState().AddObj(doc->GetState().CreateKoutei(&pos).release(), FALSE);
    const auto choices = [doc] { return DisplayChoicesOf(doc->GetState().GetSyokiSet()); };
    const std::vector<int> before = choices();
    RealDialog("CalDateToDayDlg");
    RealDialog("DayToCalDateDlg");
    RealDialog("SyokiSetNobeDlg");
    RealDialog("SyokiSetRekiDlg");
    ui.OnDialog("AutoAdjust", [](DialogRequest&) { return IDCANCEL; });

    test::AcceptInTurn<CCalDateToDayDlg, CSyokiSetNobeDlg>();
    Choose(kSwitchCounting);
    ASSERT_GT(settings.GetNobeMode(), 0);
    // What elapsed days show: the intervals kept, the rows of elapsed days, no holiday shading.
    const std::vector<int> elapsed = choices();
    EXPECT_EQ(std::vector<int>(elapsed.begin() + 1, elapsed.begin() + 5),
              std::vector<int>(before.begin() + 1, before.begin() + 5));
    EXPECT_EQ(elapsed[0], 0);
    EXPECT_EQ(elapsed[5], kDateRowNobeMonth);

    test::AcceptInTurn<CDayToCalDateDlg, CSyokiSetRekiDlg>();
    Choose(kSwitchCounting);
    ASSERT_EQ(settings.GetNobeMode(), 0);
    EXPECT_EQ(choices(), before);
    doc->SetModifiedFlag(FALSE);
}

// A chart born in elapsed days, of 61 days with date and rule intervals of one day, switched to
// calendar days (where its holidays make the period too long for them) and back with the
// program's dialogs as they open: its intervals and date rows are its own again, as a chart born
// in calendar days gets its own back.
TEST_F(ChartCalendarTest, AnElapsedChartsDisplayChoicesComeBackWithTheWayBack) {
    ASSERT_FALSE(Start());
    clock.Set(CTime(2029, 11, 1, 9, 0, 0));
    CTembraDoc* doc = app->NewDocument();
    ASSERT_TRUE(doc->InitNewDocument(1));
    CSyokiSet& settings = doc->GetState().GetSyokiSet();
    settings.SetEndDate(settings.GetStartDate() + CTimeSpan(60, 0, 0, 0));
    settings.SetHolidayMode(0); // elapsed days shade no holidays
    settings.SetOption1(kUnitDay);
    settings.SetOption2(0);
    settings.SetKeisenUnit(kUnitDay);
    settings.SetKeisenStep(0);
    CChartPos pos;
    pos.SetStartDate(settings.GetNobeBaseDate() + CTimeSpan(10, 0, 0, 0));
    pos.SetEndDate(settings.GetNobeBaseDate() + CTimeSpan(40, 0, 0, 0));
    pos.SetStartRow(2);
    pos.SetEndRow(2);
    doc->GetState().AddObj(doc->GetState().CreateKoutei(&pos).release(), FALSE);
    const auto choices = [doc] { return DisplayChoicesOf(doc->GetState().GetSyokiSet()); };
    const std::vector<int> before = choices();
    RealDialog("CalDateToDayDlg");
    RealDialog("DayToCalDateDlg");
    RealDialog("SyokiSetNobeDlg");
    RealDialog("SyokiSetRekiDlg");
    ui.OnDialog("AutoAdjust", [](DialogRequest&) { return IDCANCEL; });

    test::AcceptInTurn<CDayToCalDateDlg, CSyokiSetRekiDlg>();
    Choose(kSwitchCounting);
    ASSERT_EQ(settings.GetNobeMode(), 0);
    // The calendar's holidays make the period longer: the one-day labels do not fit it.
    EXPECT_NE(choices(), before);

    test::AcceptInTurn<CCalDateToDayDlg, CSyokiSetNobeDlg>();
    Choose(kSwitchCounting);
    ASSERT_GT(settings.GetNobeMode(), 0);
    EXPECT_EQ(choices(), before);
    doc->SetModifiedFlag(FALSE);
}

} // namespace
} // namespace tembra
