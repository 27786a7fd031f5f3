// A chart recovered after the program ended without closing it (a logout's signal, a crash) is
// the chart that was open: the recovery data written beside its auto-saved copy gives back what
// the copy, in the chart's own form, cannot hold: the calendar and the dates a chart counting
// elapsed days keeps for its way back, the display choices a chart that left elapsed days keeps
// for its way back there, and the stamp of its file as last opened or saved. A recovery data file
// that is gone or damaged leaves the chart its copy gives.
#include "ConversionAnswers.h"
#include "DocFileFixture.h"
#include "DocTestSupport.h"
#include "support/RoadJob.h"

#include "document/DayCountingChange.h"
#include "document/LossyWrite.h"
#include "document/parts/ChartHatches.h"
#include "document/parts/ChartProgressLines.h"
#include "document/requests/DocFileRequests.h"
#include "model/Calendar.h"
#include "model/KtkmHatch.h"
#include "model/Shincyoku.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;

using test::Day;

class DocRecoveryTest : public test::DocFileFixture {
protected:
    DocRecoveryTest() { test::InstallShippedHolidays(); }

    fs::path Copy() const { return paths.Writable() / "TBRT0001.T_P"; }
    fs::path Data() const { return paths.Writable() / "TBRT0001.T_R"; }

    // The road job in calendar days, working days counted where its processes say, with a fill
    // over the closures and a progress point in them. Saved as road.tbr.
    std::unique_ptr<CTembraDoc> RoadJob() {
        auto doc = NewChart();
        doc->GetState().GetOperation().SetHolidayAuto(1);
        CCalendar& calendar = doc->GetState().GetWorkCalendar();
        calendar.MakeHolidays(nullptr, TRUE, TRUE);
        calendar.TakeRules();
        CSyokiSet& settings = doc->GetState().GetSyokiSet();
        settings.SetMaeYohaku(CTimeSpan());
        settings.SetAtoYohaku(CTimeSpan());
        test::AddRoadJob(*doc);
        doc->GetState().GetHatchList()->AddTail(doc->GetHatches()
                                                    .CreateHatch(CKtkmHatch::kDateBand, 1, 0,
                                                                 Day(2029, 12, 27), Day(2030, 1, 8),
                                                                 0, 0, 0, 0)
                                                    .release());
        std::unique_ptr<CShincyoku> line = doc->GetProgressLines().CreateShincyoku(Day(2030, 1, 6));
        line->SetPointDate(2, Day(2030, 1, 3));
        doc->GetProgressLines().AddShincyoku(line.release(), Redraw::No);
        Save(*doc, "road.tbr");
        return doc;
    }
    // A chart born in elapsed days (from 2029/11/01, 60 days, one process) with its own display
    // choices there: day labels and rules, the elapsed month and day rows. Saved as born.tbr.
    std::unique_ptr<CTembraDoc> ElapsedBornChart() {
        clock.Set(CTime(2029, 11, 1, 9, 0, 0));
        auto doc = std::make_unique<CTembraDoc>();
        EXPECT_TRUE(doc->InitNewDocument(1));
        CSyokiSet& settings = doc->GetState().GetSyokiSet();
        settings.SetEndDate(settings.GetStartDate() + CTimeSpan(60, 0, 0, 0));
        settings.SetHolidayMode(0);
        settings.SetOption1(kUnitDay);
        settings.SetOption2(0);
        settings.SetKeisenUnit(kUnitDay);
        settings.SetKeisenStep(0);
        settings.SetDateRowKinds(1, kUnitDay);
        CChartPos pos;
        pos.SetStartDate(settings.GetNobeBaseDate() + CTimeSpan(10, 0, 0, 0));
        pos.SetEndDate(settings.GetNobeBaseDate() + CTimeSpan(40, 0, 0, 0));
        pos.SetStartRow(2);
        pos.SetEndRow(2);
        doc->GetState().AddObj(doc->GetState().CreateKoutei(&pos, AssignNumber::Yes).release(),
                               FALSE);
        Save(*doc, "born.tbr");
        return doc;
    }
    // Takes an elapsed-day chart to calendar days, where its settings dialog gives it week labels
    // and rules and the calendar's rows.
    void SwitchToCalendarDays(CTembraDoc& doc) {
        test::AnswerConversion(ui.Get(), doc.GetState().GetSyokiSet().GetNobeBaseDate());
        ui->OnDialog("SyokiSetRekiDlg", [](DialogRequest& r) {
            CSyokiSet& chosen = static_cast<SyokiSetRekiDlgRequest&>(r).results.settings;
            chosen.SetOption1(kUnitWeek);
            chosen.SetKeisenUnit(kUnitWeek);
            chosen.SetDateRowKinds(0, kUnitWeek);
            return IDOK;
        });
        doc.GetDayCounting().OnChangeNobeReki();
        ASSERT_EQ(doc.GetState().GetSyokiSet().GetNobeMode(), 0);
    }
    void Save(CTembraDoc& doc, const char* name) {
        const fs::path path = files.File(name);
        ASSERT_TRUE(doc.OnSaveDocument(path.string()));
        doc.SetPathName(path.string());
    }
    static std::vector<std::string> Dates(CTembraDoc& doc) { return test::RoadJobDates(doc); }
    // Switches the counting, every dialog answered with OK at the period's first day.
    void Switch(CTembraDoc& doc) {
        test::AnswerConversion(ui.Get(), Day(2029, 11, 1));
        doc.GetDayCounting().OnChangeNobeReki();
    }
    // The program's end without a close: its auto-save, then the chart is gone.
    void EndWithoutClose(std::unique_ptr<CTembraDoc>& doc) {
        doc->GetState().SetChangedFlag(TRUE);
        state.AutoSave({doc.get()});
        ASSERT_TRUE(fs::exists(Copy()));
        ASSERT_TRUE(fs::exists(Data()));
        doc.reset();
    }
    // The next start: the copy recovered under its file's name.
    std::unique_ptr<CTembraDoc> Recover() {
        std::vector<std::unique_ptr<CTembraDoc>> opened;
        state.RecoverAutoSaveFiles([&opened](const std::string& path) -> CTembraDoc* {
            auto doc = std::make_unique<CTembraDoc>();
            if (!doc->OnOpenDocument(path)) {
                return nullptr;
            }
            doc->SetPathName(path);
            opened.push_back(std::move(doc));
            return opened.back().get();
        });
        EXPECT_EQ(opened.size(), 1u);
        return opened.empty() ? nullptr : std::move(opened.front());
    }
};

// The road job switched to elapsed days, the program ended (the recovery data there, in the
// layout written before the display choices kept on leaving elapsed days were, or lost): with it
// the recovered chart goes back to every date it had, the chart's own calendar with it, and keeps
// for its way back what its file cannot hold; without it the dates on and after the closures move.
TEST_F(DocRecoveryTest, TheRoadJobRecoveredInElapsedDaysGoesBackToEveryDate) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> alter;
        bool dataKept;
    };
    const Case cases[] = {
        {"with the recovery data", [](const fs::path&) {}, true},
        {"with recovery data of the earlier layout",
         [](const fs::path& data) {
             // Version 1 ended with the dates: the road job in elapsed days keeps no display
             // choices of elapsed days, its last byte says so.
             std::string bytes = ReadBytes(data);
             ASSERT_GT(bytes.size(), 6u);
             ASSERT_EQ(bytes.back(), '\0');
             bytes.pop_back();
             bytes[4] = '\x01';
             bytes[5] = '\0';
             WriteBytes(data, bytes);
         },
         true},
        {"the recovery data lost", [](const fs::path& data) { fs::remove(data); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool dataKept = c.dataKept;
        auto doc = RoadJob();
        const std::vector<std::string> calendarDays = Dates(*doc);
        CCalendar own;
        doc->GetState().GetWorkCalendar().CopyTo(&own);
        Switch(*doc);
        ASSERT_GT(doc->GetState().GetSyokiSet().GetNobeMode(), 0);
        const std::vector<std::string> elapsedDays = Dates(*doc);

        EndWithoutClose(doc);
        c.alter(Data());
        std::unique_ptr<CTembraDoc> back = Recover();
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->IsModified());
        EXPECT_EQ(Dates(*back), elapsedDays);
        EXPECT_EQ(back->GetDayCounting().GetConversion().KeepsReturnState(), dataKept);
        EXPECT_EQ(CLossyWrite(*back).MayLose(CSaveTarget{back->GetPathName(), kCurrentFileVersion}),
                  dataKept)
            << "a save asks what the file cannot hold";

        Switch(*back);
        ASSERT_EQ(back->GetState().GetSyokiSet().GetNobeMode(), 0);
        if (dataKept) {
            EXPECT_EQ(Dates(*back), calendarDays);
            EXPECT_TRUE(back->GetState().GetWorkCalendar().IsSameAs(&own));
        } else {
            EXPECT_NE(Dates(*back), calendarDays);
            EXPECT_FALSE(back->GetState().GetWorkCalendar().IsSameAs(&own));
        }
        back->SetModifiedFlag(FALSE);
        back->OnCloseDocument();
        state.RemoveAllAutoSaveFiles();
    }
}

// A chart born in elapsed days, taken to calendar days, the program ended: the recovered chart's
// way back to elapsed days proposes the display choices the open chart's would have, whether its
// intervals were left as calendar days gave them or chosen there since.
TEST_F(DocRecoveryTest, ARecoveredChartProposesTheDisplayChoicesItLeftElapsedDaysWith) {
    struct Case {
        const char* what;
        std::function<void(CSyokiSet&)> sinceInCalendarDays;
    };
    const Case cases[] = {
        {"the intervals calendar days gave", [](CSyokiSet&) {}},
        {"month intervals chosen in calendar days since",
         [](CSyokiSet& settings) {
             settings.SetOption1(kUnitMonth);
             settings.SetKeisenUnit(kUnitMonth);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = ElapsedBornChart();
        SwitchToCalendarDays(*doc);
        c.sinceInCalendarDays(doc->GetState().GetSyokiSet());
        DayCountingReturn::DisplayChoices proposed;
        ASSERT_TRUE(doc->GetDayCounting().KeptElapsedDisplay(proposed));
        ASSERT_NE(proposed, DayCountingReturn::DisplayChoices::Of(doc->GetState().GetSyokiSet()))
            << "the chart's own settings would propose something else";

        EndWithoutClose(doc);
        std::unique_ptr<CTembraDoc> back = Recover();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetState().GetSyokiSet().GetNobeMode(), 0);
        DayCountingReturn::DisplayChoices recovered;
        EXPECT_TRUE(back->GetDayCounting().KeptElapsedDisplay(recovered));
        EXPECT_EQ(recovered, proposed);
        back->SetModifiedFlag(FALSE);
        back->OnCloseDocument();
        state.RemoveAllAutoSaveFiles();
        fs::remove(files.File("born.tbr"));
    }
}

// The recovered chart's save over its file asks when the file changed on disk since the chart
// last read or wrote it (another user's save after the signal); No leaves that file.
TEST_F(DocRecoveryTest, ARecoveredChartAsksBeforeWritingOverAFileChangedOnDisk) {
    struct Case {
        const char* what;
        bool changedByAnother;
        int answer; // to the changed-on-disk question
    };
    const Case cases[] = {
        {"the file as the chart left it", false, 0},
        {"another user's save since, No", true, IDNO},
        {"another user's save since, Yes", true, IDYES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = NewChart();
        Save(*doc, "rec.tbr");
        const fs::path path = files.File("rec.tbr");
        doc->GetState().GetSyokiSet().SetLastRow(66);
        EndWithoutClose(doc);
        if (c.changedByAnother) {
            // B opens rec.tbr, adds a row and saves.
            CTembraDoc other;
            ASSERT_TRUE(other.OnOpenDocument(path.string()));
            other.SetPathName(path.string());
            other.GetState().GetSyokiSet().SetLastRow(77);
            ASSERT_TRUE(other.OnSaveDocument(path.string()));
            other.OnCloseDocument();
        }
        const std::string onDisk = ReadBytes(path);
        std::unique_ptr<CTembraDoc> back = Recover();
        ASSERT_NE(back, nullptr);

        ui->ClearRecords();
        ui->QueueAnswer(IDYES); // 上書きしますか？
        if (c.answer != 0) {
            ui->QueueAnswer(c.answer);
        }
        back->OnFileSave();
        const std::vector<std::string> told = MessageTexts();
        ASSERT_EQ(told.size(), c.changedByAnother ? 2u : 1u);
        if (c.changedByAnother) {
            EXPECT_NE(told[1].find("ほかで変更されています"), std::string::npos) << told[1];
        }
        const bool written = c.answer != IDNO;
        EXPECT_EQ(ReadBytes(path) == onDisk, !written);
        EXPECT_EQ(back->IsModified() != FALSE, !written);
        if (written) {
            CTembraDoc reread;
            ASSERT_TRUE(reread.OnOpenDocument(path.string()));
            EXPECT_EQ(reread.GetState().GetSyokiSet().GetLastRow(), 66);
            reread.OnCloseDocument();
        }
        back->SetModifiedFlag(FALSE);
        back->OnCloseDocument();
        state.RemoveAllAutoSaveFiles();
        fs::remove(path);
    }
}

// Recovery data that is gone, empty, damaged, cut short or no regular file: the chart comes back
// as its copy holds it, at once, without a message and without a stamp, dates or display choices
// it cannot trust. The road job in elapsed days keeps dates; the chart born in elapsed days, back
// in calendar days, keeps the display choices, the last part of the file.
TEST_F(DocRecoveryTest, RecoveryDataThatCannotBeReadLeavesTheChartItsCopyGives) {
    using Spoil = std::function<void(const fs::path&)>;
    struct Case {
        const char* what;
        Spoil spoil;
    };
    const Case cases[] = {
        {"gone", [](const fs::path& data) { fs::remove(data); }},
        {"empty", [](const fs::path& data) { WriteBytes(data, ""); }},
        {"another file's bytes", [](const fs::path& data) { WriteBytes(data, "TRDR\x09\x00xyz"); }},
        {"cut short",
         [](const fs::path& data) {
             const std::string bytes = ReadBytes(data);
             WriteBytes(data, bytes.substr(0, bytes.size() / 2));
         }},
        {"cut before its last byte",
         [](const fs::path& data) {
             const std::string bytes = ReadBytes(data);
             WriteBytes(data, bytes.substr(0, bytes.size() - 1));
         }},
        {"a folder",
         [](const fs::path& data) {
             fs::remove(data);
             fs::create_directory(data);
         }},
        {"a named pipe nobody writes to",
         [](const fs::path& data) {
             fs::remove(data);
             ASSERT_EQ(::mkfifo(data.c_str(), 0600), 0);
         }},
    };
    struct Chart {
        const char* what;
        std::function<std::unique_ptr<CTembraDoc>()> make;
        const char* file;
        bool elapsed;
    };
    const Chart charts[] = {
        {"the road job in elapsed days",
         [this] {
             auto doc = RoadJob();
             Switch(*doc);
             return doc;
         },
         "road.tbr", true},
        {"born in elapsed days, in calendar days",
         [this] {
             auto doc = ElapsedBornChart();
             SwitchToCalendarDays(*doc);
             return doc;
         },
         "born.tbr", false},
    };
    for (const Chart& chart : charts) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(chart.what) + ", " + c.what);
            auto doc = chart.make();
            DayCountingReturn::DisplayChoices proposed;
            ASSERT_EQ(doc->GetDayCounting().KeptElapsedDisplay(proposed), !chart.elapsed);
            EndWithoutClose(doc);
            c.spoil(Data());
            ui->ClearRecords();
            std::unique_ptr<CTembraDoc> back = Recover();
            ASSERT_NE(back, nullptr);
            EXPECT_TRUE(back->IsModified());
            EXPECT_EQ(back->GetState().GetSyokiSet().GetNobeMode() > 0, chart.elapsed);
            EXPECT_FALSE(back->GetDayCounting().GetConversion().KeepsReturnState());
            EXPECT_FALSE(back->GetDayCounting().KeptElapsedDisplay(proposed));
            EXPECT_TRUE(Messages().empty());
            back->SetModifiedFlag(FALSE);
            back->OnCloseDocument();
            state.RemoveAllAutoSaveFiles();
            fs::remove_all(Data());
            fs::remove(files.File(chart.file));
        }
    }
}

} // namespace
} // namespace tembra
