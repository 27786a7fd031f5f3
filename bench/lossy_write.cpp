// The check before a write that cannot hold the whole chart (CLossyWrite::Find): the chart written
// in the form in memory, read back as an open reads it and compared object by object; for a chart
// counting elapsed days that keeps dates for its way back, also taken back to calendar days from
// both. Charts of 1,000 and 10,000 processes in chains of ten over 400 rows, every other process
// counting working days over a calendar of free weekends and a few closures, with 100 and 1,000
// events: a save in V4.0, the DOS export, and the save in elapsed days. "x_save" is the ratio to
// the chart's own write in memory (the current version), which every save does anyway; the two
// sizes show the check grows with the chart, not faster.
#include "dialogs/settings/core/SyokiSetAutomation.h"
#include "document/ChartEvents.h"
#include "document/ChartLayers.h"
#include "document/DayCountingChange.h"
#include "document/LossyWrite.h"
#include "document/TembraDoc.h"
#include "document/daycount/CalendarReturn.h"
#include "document/files/ForeignStreams.h"
#include "document/requests/ModeChangeRequests.h"
#include "exchange/ExchangeStreams.h"
#include "model/Calendar.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "model/OperationState.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "support/BenchFolders.h"
#include "support/BenchProcesses.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace tembra;
using SteadyClock = std::chrono::steady_clock;

const CTime kFirstDay(2010, 4, 5); // a Monday
constexpr int kChain = 10;

CTime DayOf(int day) {
    return kFirstDay + CTimeSpan(day, 0, 0, 0);
}

// Answers every box with Yes and every dialog with OK, the conversion dialogs at the first day.
class YesUi : public IUiServices {
public:
    int MessageBox(const std::string&, UINT, UINT) override { return IDYES; }
    void SetStatusText(const std::string&) override {}
    void Beep(UINT) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void ModeChanged() override {}
    bool OpenUrl(const std::string&) override { return false; }
    int RunDialog(DialogRequest& request) override {
        if (auto* toElapsed = dynamic_cast<CalDateToDayDlgRequest*>(&request)) {
            toElapsed->conversion.date = kFirstDay;
        }
        return IDOK;
    }
};

// The program's folders, the exchange converters and the way back installed, and the answers.
class Setup {
public:
    Setup()
        : m_previousUi(SetUiServices(&m_ui)), m_streams(SetForeignStreams(&ExchangeStreams())),
          m_route(SetCalendarReturn(&SyokiSetCalendarReturn())) {}
    ~Setup() {
        SetCalendarReturn(m_route);
        SetForeignStreams(m_streams);
        SetUiServices(m_previousUi);
    }
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    std::string Path(const char* name) const { return (m_folders.Dir() / name).string(); }

private:
    bench::BenchFolders m_folders;
    YesUi m_ui;
    IUiServices* m_previousUi;
    IForeignStreams* m_streams;
    ICalendarReturn* m_route;
};

Setup& Program() {
    static Setup setup;
    return setup;
}

std::unique_ptr<CTembraDoc> MakeChart(int processes, bool elapsed) {
    auto doc = std::make_unique<CTembraDoc>();
    doc->OnNewDocument();
    doc->GetState().GetOperation().SetHolidayAuto(1);
    CSyokiSet& settings = doc->GetState().GetSyokiSet();
    settings.SetMaeYohaku(CTimeSpan());
    settings.SetAtoYohaku(CTimeSpan());
    settings.SetStartDate(kFirstDay);
    settings.SetEndDate(DayOf(300));
    CCalendar& calendar = doc->GetState().GetWorkCalendar();
    calendar.Clear();
    for (int day = 0; day < 400; ++day) {
        if (day % 7 == 5 || day % 7 == 6 || day % 90 == 30) {
            calendar.SetDayFlag(DayOf(day).GetTime(), CCalendar::kRuleHoliday);
        }
    }
    calendar.TakeRules();
    calendar.ToggleDayFlag(DayOf(120).GetTime(), CCalendar::kUserToggle);
    for (int i = 0; i < processes; ++i) {
        const int chain = i / kChain;
        const int link = i % kChain;
        CChartPos pos;
        pos.SetStartDate(DayOf(3 * link + chain % 100));
        pos.SetEndDate(DayOf(3 * link + 3 + chain % 100));
        pos.SetStartRow(static_cast<WORD>(chain % 400));
        pos.SetEndRow(static_cast<WORD>(chain % 400));
        std::unique_ptr<CKoutei> process = doc->GetState().CreateKoutei(&pos, AssignNumber::Yes);
        bench::DressProcess(*process, i);
        process->GetLines()->GetAttr().m_holiday = link % 2;
        doc->GetState().AddObj(process.release(), FALSE);
    }
    for (int i = 0; i < processes / 10; ++i) {
        std::unique_ptr<CEvent> event = doc->GetEvents().CreateEvent();
        event->SetStartDate(DayOf(i % 280));
        event->SetStartRow(static_cast<WORD>(i % 400));
        doc->GetState().AddObj(event.release(), FALSE);
    }
    if (elapsed) {
        doc->GetDayCounting().SyokiSetNobe();
    }
    return doc;
}

// The check of a write to the target, against the chart's own write in memory.
void TimeCheck(benchmark::State& state, const char* file, int version, bool elapsed) {
    const CSaveTarget target{Program().Path(file), version};
    std::unique_ptr<CTembraDoc> doc = MakeChart(static_cast<int>(state.range(0)), elapsed);
    if (elapsed != doc->GetState().GetSyokiSet().IsElapsed()) {
        state.SkipWithError("the chart was not converted");
        return;
    }
    double check = 0;
    for (auto _ : state) {
        const auto begin = SteadyClock::now();
        const std::optional<ChartDifferences> found = CLossyWrite(*doc).Find(target);
        check += std::chrono::duration<double>(SteadyClock::now() - begin).count();
        if (!found) {
            state.SkipWithError("the form refused the chart");
            break;
        }
        benchmark::DoNotOptimize(found->CountObjects());
    }
    double write = 0;
    constexpr int kWrites = 5;
    for (int i = 0; i < kWrites; ++i) {
        std::vector<BYTE> bytes;
        const auto begin = SteadyClock::now();
        doc->WriteNativeBytes(kCurrentFileVersion, bytes);
        write += std::chrono::duration<double>(SteadyClock::now() - begin).count();
    }
    state.counters["x_save"] =
        benchmark::Counter((check / static_cast<double>(state.iterations())) / (write / kWrites));
}

void BM_CheckOlderVersion(benchmark::State& state) {
    TimeCheck(state, "old.tbr", 40000, false);
}
BENCHMARK(BM_CheckOlderVersion)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CheckDosExport(benchmark::State& state) {
    TimeCheck(state, "dos.phd", kCurrentFileVersion, false);
}
BENCHMARK(BM_CheckDosExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CheckElapsedDaySave(benchmark::State& state) {
    TimeCheck(state, "now.tbr", kCurrentFileVersion, true);
}
BENCHMARK(BM_CheckElapsedDaySave)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
