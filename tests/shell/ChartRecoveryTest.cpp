// The road job of 2029-30 switched to elapsed days with the program's dialogs, its calendar-day
// file saved before, and the program ended without a close: by SIGTERM (a logout), or killed
// after the timer's auto-save. At the next start the chart comes back as it was open: 上書き保存
// asks what its file cannot hold (5972) before anything is written, and 延日→暦日 with the
// dialogs as they open proposes the period the chart had and gives every date back.
#include "MenuCommands.h"
#include "ShellFixture.h"

#include "dialogs/attributes/CalDateToDayDlg.h"
#include "dialogs/attributes/DayToCalDateDlg.h"
#include "dialogs/settings/SyokiSetRekiDlg.h"
#include "document/requests/DocFileRequests.h"
#include "support/RoadJob.h"
#include "support/qt/DialogControls.h"
#include "support/qt/WaitUntil.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;

using test::kSave;
using test::kSwitchCounting;

class ChartRecoveryTest : public test::ShellFixture {
protected:
    ChartRecoveryTest() { test::InstallShippedHolidays(); }
    // The program as the user starts it, ended by a signal as a logout ends it.
    void StartProgram() {
        MakeApp([this](CTembraApp::Options& options) {
            options.endOnSignals = true;
            options.endBySignal = [this](int signal) { ended = signal; };
        });
        ASSERT_EQ(app->InitInstance({"-dde"}), std::nullopt);
        for (const char* dialog :
             {"CalDateToDayDlg", "DayToCalDateDlg", "SyokiSetNobeDlg", "SyokiSetRekiDlg"}) {
            RealDialog(dialog);
        }
        ui.OnDialog("AutoAdjust", [](DialogRequest&) { return IDCANCEL; });
    }
    // The road job in calendar days, with a process in calendar days after the others and events
    // at the period's end.
    CTembraDoc* RoadJob() {
        clock.Set(CTime(2029, 11, 1, 9, 0, 0));
        CTembraDoc* doc = app->NewDocument();
        test::AddRoadJob(*doc);
        CChartPos pos;
        pos.SetStartDate(CTime(2030, 6, 1));
        pos.SetEndDate(CTime(2030, 6, 16));
        pos.SetStartRow(3);
        pos.SetEndRow(3);
        std::unique_ptr<CKoutei> process = doc->GetState().CreateKoutei(&pos);
        process->GetLines()->GetAttr().m_holiday = 0;
        doc->GetState().AddObj(process.release(), FALSE);
        for (const CTime& date : {CTime(2030, 6, 20), CTime(2030, 6, 30)}) {
            test::AddRoadJobEvent(*doc, date);
        }
        return doc;
    }
    static std::vector<std::string> Dates(CTembraDoc* doc) { return test::RoadJobDates(*doc); }
    static std::string BytesOf(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    int ended = 0;
    test::TempDir files;
};

TEST_F(ChartRecoveryTest, TheRoadJobInElapsedDaysComesBackAsItWasOpen) {
    enum class End { Sigterm, KilledAfterTheTick };
    for (const End end : {End::Sigterm, End::KilledAfterTheTick}) {
        SCOPED_TRACE(end == End::Sigterm ? "SIGTERM" : "killed after the tick");
        StartProgram();
        CTembraDoc* doc = RoadJob();
        const fs::path road = files.File("road.tbr");
        ui.OnDialog("FileDialog", [road](DialogRequest& r) {
            static_cast<FileDialogRequest&>(r).path = road.string();
            return IDOK;
        });
        Choose(kSave);
        ASSERT_TRUE(fs::exists(road));
        const std::string calendarDaysFile = BytesOf(road);
        const std::vector<std::string> calendarDays = Dates(doc);
        test::AcceptInTurn<CCalDateToDayDlg, CSyokiSetNobeDlg>();
        Choose(kSwitchCounting);
        ASSERT_GT(doc->GetState().GetSyokiSet().GetNobeMode(), 0);
        const std::vector<std::string> elapsedDays = Dates(doc);

        // The end, and what it leaves for the next start (a test's own application object would
        // remove it as it goes).
        ended = 0;
        if (end == End::Sigterm) {
            ASSERT_EQ(::raise(SIGTERM), 0);
            test::WaitUntil([&] { return ended != 0; });
            ASSERT_EQ(ended, SIGTERM);
        } else {
            app->Hooks().autoSave();
        }
        const fs::path kept = files.File("kept");
        fs::remove_all(kept);
        fs::create_directories(kept);
        for (const char* name : {"AUTOCTRL.FNM", "TBRT0001.T_P", "TBRT0001.T_R"}) {
            fs::copy_file(paths.Writable() / name, kept / name);
        }
        doc->SetModifiedFlag(FALSE);
        EndApp();
        for (const char* name : {"AUTOCTRL.FNM", "TBRT0001.T_P", "TBRT0001.T_R"}) {
            fs::copy_file(kept / name, paths.Writable() / name,
                          fs::copy_options::overwrite_existing);
        }
        if (end == End::KilledAfterTheTick) {
            // A kill leaves the lock of the chart's file as it was.
            fs::remove(files.File("road.$$$"));
        }

        ui.ClearRecords();
        StartProgram();
        ASSERT_EQ(test::Messages(ui), std::vector<UINT>{5102});
        ASSERT_EQ(app->Documents().size(), 1u);
        CTembraDoc* back = app->Documents().front();
        EXPECT_EQ(back->GetPathName(), road.string());
        EXPECT_EQ(Dates(back), elapsedDays);

        // 上書き保存: the overwrite agreed to, then the question of what the file cannot hold,
        // answered No: the calendar-day file stays.
        ui.ClearRecords();
        ui.QueueAnswer(IDYES);
        ui.QueueAnswer(IDNO);
        Choose(kSave);
        EXPECT_EQ(test::Messages(ui), (std::vector<UINT>{5120, 5972}));
        EXPECT_TRUE(BytesOf(road) == calendarDaysFile) << "the calendar-day file as it was";
        EXPECT_TRUE(back->IsModified());

        // 延日→暦日 as the dialogs open: the chart's own first day, its period, every date.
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
        ASSERT_EQ(back->GetState().GetSyokiSet().GetNobeMode(), 0);
        EXPECT_EQ(Dates(back), calendarDays);
        back->SetModifiedFlag(FALSE);
        EndApp();
        for (const char* name : {"AUTOCTRL.FNM", "TBRT0001.T_P", "TBRT0001.T_R"}) {
            fs::remove(paths.Writable() / name);
        }
        fs::remove(road);
        fs::remove(files.File("road.$$$"));
    }
}

} // namespace
} // namespace tembra
