// Edits along a long chain: n processes (the first argument) linked end to start, each lasting
// the second argument's days, dropping one row at every link and climbing back every forty; every
// tenth counts working days over a calendar of free weekends with "HolidayAuto" on, every
// hundredth has one spare day.
// - Lengthening the head by three days (ChangeKouteiDays) pushes the chain in passes, each up to
//   the spare days that give way: the first to the 100th process; since the chain mixes both
//   kinds, its dates move by working time and a calendar-day process whose end a weekend pushed
//   further takes that as spare days, which give way to the next pass. Every moved process is
//   recorded for undo.
// - Dragging the whole chain by one day (MoveKoutei, then the relation-line check as a drag ends)
//   moves every date by working time, since working-day processes are among them, and then gives
//   each calendar-day process its span back, pushing its successors up to the next spare days.
//   Each push reaches the rest of the chain up to spare days that the pushes before it have used
//   up; the adjustment carries them down the chain together, so that the drag grows linearly.
// - Dragging the head alone three days later (DragKoutei, as the drop of a drag ends): its end
//   pushes the chain hanging on it, in passes as a change of days does, up to the first process
//   whose spare days take the push, about a hundred on (the working-day processes, whose dates
//   move by working time, part from the chain on the way). On a plain chain of calendar-day
//   processes without spare days (third argument 1) the push reaches every process. PushHead
//   times the drop, PreviewPushHead one step of the drag's feedback, which works out the same
//   drop on copies.
// Two-day processes: 6000 is about the longest such chain whose dates stay within the supported
// ones (1991 to 2037) as the pushes add up. One-day processes reach 10,000; with them a weekend
// lies under whole processes, which the move by working time shrinks to nothing, and the one-day
// process with a day's spare days has its start taken over a weekend past its end as the spare
// days give way, so that the processes after it lie a day behind the pushes that came through.
// The "Cold" ones time the same with the processor's caches emptied after the chart is built: a
// chart built just before the timed run is in them at 1,000 processes and not at 10,000, so the
// plain figures' growth is partly the caches'; the cold ones tell that part from the code's own.
#include "document/TembraDoc.h"
#include "document/state/EditTransaction.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiDragPreview.h"
#include "engine/KouteiEngine.h"
#include "model/Calendar.h"
#include "model/Koutei.h"
#include "model/KouteiDrag.h"
#include "model/KouteiMoveCaller.h"
#include "model/KouteiRefusal.h"
#include "model/OperationState.h"
#include "model/Utility.h"
#include "platform/Time.h"
#include "support/BenchColdCaches.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

using namespace tembra;

// A Monday, early enough for the longest chain.
const CTime kFirstDay(1991, 1, 7);

// Emptying the caches takes longer than the fastest runs: the cold figures take a set number of
// them.
constexpr int kColdRuns = 30;

enum class Caches { Warm, Cold };

// While the timing is paused.
void Prepare(Caches caches) {
    if (caches == Caches::Cold) {
        bench::EvictCaches();
    }
}

// whole: every process is selected (a drag), else only the head (a duration change). Returns the
// head's number.
CObSeqNumber FillChain(CTembraDoc& doc, int n, int days, bool whole) {
    CObSeqNumber head;
    doc.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
    doc.GetState().GetOperation().SetHolidayAuto(1);
    CCalendar& calendar = doc.GetState().GetWorkCalendar();
    for (int day = 0; day < days * n + 400; ++day) {
        const CTime date = kFirstDay + CTimeSpan(day, 0, 0, 0);
        if (day % 7 == 5 || day % 7 == 6) { // from a Monday
            calendar.AddDayFlag(date.GetTime(), CCalendar::kRuleHoliday);
        }
    }
    for (int i = 0; i < n; ++i) {
        CChartPos pos;
        pos.SetStartDate(kFirstDay + CTimeSpan(days * i, 0, 0, 0));
        pos.SetEndDate(kFirstDay + CTimeSpan(days * (i + 1), 0, 0, 0));
        pos.SetStartRow(static_cast<WORD>(i % 40));
        pos.SetEndRow(static_cast<WORD>((i + 1) % 40));
        std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(&pos, AssignNumber::Yes);
        process->SetLineShape(kLineShapeElbowVH);
        process->GetLines()->GetAttr().m_holiday = i % 10 == 9 ? 1 : 0;
        if (i % 100 == 99) {
            process->SetSpareDays(CTimeSpan(1, 0, 0, 0));
        }
        if (i == 0) {
            head = process->GetSeqNumber();
        }
        if (i == 0 || whole) {
            process->Select();
            doc.GetState().AddSel(process.release());
        } else {
            doc.GetState().AddObj(process.release(), FALSE);
        }
    }
    return head;
}

// The head starts and ends where it should, every other process starts where another ends, and
// nothing was lost or went as far as the latest supported date.
bool ChainHolds(const CTembraDoc& doc, int n, const CObSeqNumber& headNumber, const CTime& start,
                const CTime& end) {
    std::set<std::pair<std::int64_t, WORD>> ends;
    std::vector<const CKoutei*> processes;
    for (const ObList<CDataHeader>* list :
         {&doc.GetState().GetObjList(), &doc.GetState().GetSelList()}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            const auto* process = static_cast<const CKoutei*>(list->GetNext(pos));
            if (process->GetEndTime() >= GetMaxDate()) {
                return false;
            }
            ends.emplace(process->GetEndTime().GetTime(), process->GetEndRow());
            processes.push_back(process);
        }
    }
    int unlinked = 0;
    for (const CKoutei* process : processes) {
        if (process->GetSeqNumber() == headNumber) {
            if (process->GetStartTime() != start || process->GetEndTime() != end) {
                return false;
            }
        } else if (ends.count({process->GetStartTime().GetTime(), process->GetStartRow()}) == 0) {
            ++unlinked;
        }
    }
    return unlinked == 0 && static_cast<int>(processes.size()) == n;
}

void LengthenHead(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int days = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CTembraDoc>();
        const CObSeqNumber head = FillChain(*doc, n, days, false);
        state.ResumeTiming();
        const int done = doc->GetProcessEngine().GetKouteiChains().ChangeKouteiDays(
            CTimeSpan(3, 0, 0, 0), DaysChangeAt::End);
        benchmark::DoNotOptimize(done);
        state.PauseTiming();
        if (done != 1 || doc->GetState().GetUndoHistory().GetUndoList().empty() ||
            !ChainHolds(*doc, n, head, kFirstDay, kFirstDay + CTimeSpan(days + 3, 0, 0, 0))) {
            state.SkipWithError("the chain did not move as it should");
        }
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(LengthenHead)
    ->Args({1000, 2})
    ->Args({4000, 2})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

void MoveChain(benchmark::State& state, Caches caches) {
    const int n = static_cast<int>(state.range(0));
    const int days = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CTembraDoc>();
        const CObSeqNumber head = FillChain(*doc, n, days, true);
        Prepare(caches);
        state.ResumeTiming();
        int done = 0;
        {
            const CEditTransaction edit(doc->GetState().GetUndoHistory(), ChartChange::Objects);
            doc->GetProcessEngine().MoveKoutei(CTimeSpan(1, 0, 0, 0), 0, COperationState::kOpMove,
                                               nullptr, FALSE, KouteiMoveCaller::Drag);
            done =
                doc->GetProcessEngine().GetKouteiChains().PropagateKankei() == KouteiRefusal::kNone;
        }
        benchmark::DoNotOptimize(done);
        state.PauseTiming();
        // Each process was recorded once; the head, counting calendar days, keeps its two days.
        if (done != 1 ||
            doc->GetState().GetUndoHistory().GetUndoList().size() != static_cast<std::size_t>(n) ||
            !ChainHolds(*doc, n, head, kFirstDay + CTimeSpan(1, 0, 0, 0),
                        kFirstDay + CTimeSpan(days + 1, 0, 0, 0))) {
            state.SkipWithError("the chain did not move as it should");
        }
        doc.reset();
        state.ResumeTiming();
    }
}

void DragChain(benchmark::State& state) {
    MoveChain(state, Caches::Warm);
}
BENCHMARK(DragChain)
    ->Args({1000, 2})
    ->Args({4000, 2})
    ->Args({6000, 2})
    ->Args({1000, 1})
    ->Args({4000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

void DragChainCold(benchmark::State& state) {
    MoveChain(state, Caches::Cold);
}
BENCHMARK(DragChainCold)
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Iterations(kColdRuns)
    ->Unit(benchmark::kMillisecond);

// A chain of n one-day processes counting calendar days, end to start on one row, without spare
// days, the head alone selected: a push of its end reaches every one.
void FillPlainChain(CTembraDoc& doc, int n) {
    doc.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
    for (int i = 0; i < n; ++i) {
        CChartPos pos;
        pos.SetStartDate(kFirstDay + CTimeSpan(i, 0, 0, 0));
        pos.SetEndDate(kFirstDay + CTimeSpan(i + 1, 0, 0, 0));
        std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(&pos, AssignNumber::Yes);
        if (i == 0) {
            process->Select();
            doc.GetState().AddSel(process.release());
        } else {
            doc.GetState().AddObj(process.release(), FALSE);
        }
    }
}

// The chart of the arguments: n processes of the chain above (days long) when the third is 0,
// else the plain chain of n processes.
void FillPushedChart(CTembraDoc& doc, const benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (state.range(2) == 0) {
        FillChain(doc, n, static_cast<int>(state.range(1)), false);
    } else {
        FillPlainChain(doc, n);
    }
}

// The drag record of the head taken by its line: its start goes with the pointer.
CKouteiDrag HeadDrag(const CTembraDoc& doc) {
    CKouteiDrag drag = CKouteiDrag::Of(*static_cast<const CKoutei*>(doc.GetState().GetFirstSel()));
    drag.startPinned = true;
    return drag;
}

// What a push of the chart of the arguments reaches at least: the chain up to the process with
// spare days that takes it, or the whole plain chain.
std::size_t Reached(const benchmark::State& state) {
    return state.range(2) == 0 ? 90 : static_cast<std::size_t>(state.range(0)) - 1;
}

void Push(benchmark::State& state, Caches caches) {
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CTembraDoc>();
        FillPushedChart(*doc, state);
        const CKouteiDrag drag = HeadDrag(*doc);
        Prepare(caches);
        state.ResumeTiming();
        int done = 0;
        {
            const CEditTransaction edit(doc->GetState().GetUndoHistory(), ChartChange::Objects);
            doc->GetProcessEngine().DragKoutei(CTimeSpan(3, 0, 0, 0), 0, COperationState::kOpMove,
                                               drag);
            done =
                doc->GetProcessEngine().GetKouteiChains().PropagateKankei() == KouteiRefusal::kNone;
        }
        benchmark::DoNotOptimize(done);
        state.PauseTiming();
        state.counters["recorded"] =
            static_cast<double>(doc->GetState().GetUndoHistory().GetUndoList().size());
        if (done != 1 || doc->GetState().GetUndoHistory().GetUndoList().size() < Reached(state)) {
            state.SkipWithError("the chain was not pushed as it should");
            break;
        }
        doc.reset();
        state.ResumeTiming();
    }
}

void PushHead(benchmark::State& state) {
    Push(state, Caches::Warm);
}
BENCHMARK(PushHead)
    ->Args({1000, 2, 0})
    ->Args({10000, 1, 0})
    ->Args({1000, 1, 1})
    ->Args({10000, 1, 1})
    ->Unit(benchmark::kMillisecond);

void PushHeadCold(benchmark::State& state) {
    Push(state, Caches::Cold);
}
BENCHMARK(PushHeadCold)
    ->Args({1000, 1, 1})
    ->Args({10000, 1, 1})
    ->Iterations(kColdRuns)
    ->Unit(benchmark::kMillisecond);

void PreviewPushHead(benchmark::State& state) {
    auto doc = std::make_unique<CTembraDoc>();
    FillPushedChart(*doc, state);
    const CKouteiDrag drag = HeadDrag(*doc);
    CKouteiDragPreview preview;
    preview.Take(doc->GetProcessEngine(),
                 static_cast<const CKoutei*>(doc->GetState().GetFirstSel()));
    for (auto _ : state) {
        preview.Follow(doc->GetProcessEngine(), CTimeSpan(3, 0, 0, 0), 0, COperationState::kOpMove,
                       drag);
    }
    state.counters["pushed"] = static_cast<double>(preview.GetPushed().size());
    if (preview.GetPushed().size() < Reached(state)) {
        state.SkipWithError("the preview did not push the chain");
    }
}
BENCHMARK(PreviewPushHead)
    ->Args({1000, 2, 0})
    ->Args({10000, 1, 0})
    ->Args({1000, 1, 1})
    ->Args({10000, 1, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
