// Laying out taken-in records, all on one row, so that none overlaps another (the client's
// AdjustTakeInData): n records (the argument). AdjustTakeInData: 2,000 to a year, so that a larger
// chart is a longer one as dense as a smaller. AdjustTakeInDataDense: all of them in one year, so
// that a larger chart stacks its records deeper. Goal: under 100 ms for 2,000, and growing no
// faster than n log n in either. The "Cold" one starts each layout with the records out of the
// caches, as a client's call finds them (straight after taking them in, 1,000 are in the caches
// and 10,000 are not).
#include "automation/AutomationHost.h"
#include "automation/SettingsChanges.h"
#include "automation/TembraDocAutomation.h"
#include "document/TembraDoc.h"
#include "platform/Time.h"
#include "support/BenchColdCaches.h"
#include "support/BenchFolders.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace tembra;

constexpr int kRecordsAYear = 2000;

class NoHost final : public IAutomationHost {
public:
    void CloseIdleDocuments(CTembraDoc&) override {}
    bool CloseDocument(CTembraDoc&, int) override { return true; }
    bool OtherDocumentsOpen(const CTembraDoc&) const override { return false; }
    void CloseApplication(CTembraDoc&) override {}
    void BeginQuestion() override {}
    void EndQuestion() override {}
};

// Dates from 2010 on, one record after another at a stride that revisits each day several
// times: a mix of events and processes of a few days.
void TakeIn(CTembraDocAutomation& automation, int records, int days) {
    const CTime first(2010, 1, 1);
    for (int i = 0; i < records; ++i) {
        const CTime start = first + CTimeSpan((i * 37) % days, 0, 0, 0);
        const std::string from = start.Format("%Y/%m/%d");
        const std::string to =
            i % 2 == 0 ? std::string() : (start + CTimeSpan(i % 5 + 1, 0, 0, 0)).Format("%Y/%m/%d");
        automation.TakeInData(from, to, "record " + std::to_string(i), std::string());
    }
}

void LayOut(benchmark::State& state, bool oneYear, bool cold = false) {
    bench::BenchFolders folders;
    CTembraDoc chart;
    chart.OnNewDocument();
    NoHost host;
    CSyokiSetChanges settings;
    CTembraDocAutomation automation(chart, host, settings);
    automation.AppInit();
    automation.SetInsertLine(3);
    for (auto _ : state) {
        state.PauseTiming();
        automation.FreeTakeIn();
        const int records = static_cast<int>(state.range(0));
        TakeIn(automation, records, oneYear ? 365 : records * 365 / kRecordsAYear);
        if (cold) {
            bench::EvictCaches();
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(automation.AdjustTakeInData());
    }
}
void AdjustTakeInData(benchmark::State& state) {
    LayOut(state, false);
}
BENCHMARK(AdjustTakeInData)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

void AdjustTakeInDataDense(benchmark::State& state) {
    LayOut(state, true);
}
BENCHMARK(AdjustTakeInDataDense)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void AdjustTakeInDataCold(benchmark::State& state) {
    LayOut(state, false, true);
}
BENCHMARK(AdjustTakeInDataCold)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
