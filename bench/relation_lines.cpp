// Edits of a chart of linked processes, as a drag ends: n processes (the argument) in chains of a
// hundred, each process three days long, two days before the next of its chain, and joined to it
// by a relation line; the chains one below the other, each on two rows. Every edit is one undo
// step: the move and the relation-line check (PropagateKankei) that follows it.
// - DragLinkedProcess: one process in the middle of a chain dragged a day later, then a day
//   earlier; the relation lines into it and out of it are drawn again.
// - MoveAllLinked: everything selected (全選択) and dragged a day later, then a day earlier.
// - UndoMoveAllLinked: the undo of such a move (its redo is not timed).
// The same two drags as the mouse makes them: the feedback works the drop out on copies at each
// step (the relation-line check included), and the drop puts in what the last step showed.
// - StepLinkedProcess, StepAllLinked: one step of the feedback (CKouteiDragPreview::Follow).
// - DropLinkedProcess, DropAllLinked: the drop (CKouteiDragPreview::Drop), after its step.
// - CopyEveryProcess: every process copied into the copy kept for it, the least that a step over
//   everything selected does; what the caches alone make of the growth.
// Goals: under 16 ms at 10,000 processes, and at most 12 times the figure of 1,000.
//
// A chain that others hang on, in a chart of n objects (the argument): a hundred processes on one
// row, three days long and two apart, joined by relation lines; on the end of each hangs a process
// of the next chain (it starts there and ends two days on, a row below); the rest of the chart is
// the chains above. The hundred are selected and dragged a day later along their row, so that
// each pushes what hangs on its end and the relation lines are drawn again.
// - TouchingChainStep: one step of the drag's feedback (CKouteiDragPreview::Follow), which works
//   out the drop on copies.
// - TouchingChainDrop: the drop (DragKoutei), one undo step.
// Goals: under 16 ms at 10,000 objects, and at most 12 times the figure of 1,000.
//
// The "Cold" ones time the same with the processor's caches emptied before each timed run: the
// chart fits in them at 1,000 objects and not at 10,000, so the plain figures' growth is partly
// the caches'; the cold ones tell that part from the code's own.
#include "document/ChartLayers.h"
#include "document/TembraDoc.h"
#include "document/state/EditTransaction.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiDragPreview.h"
#include "engine/KouteiEngine.h"
#include "model/Koutei.h"
#include "model/KouteiDrag.h"
#include "model/KouteiMoveCaller.h"
#include "model/KouteiRefusal.h"
#include "model/OperationState.h"
#include "model/RecordCast.h"
#include "support/BenchColdCaches.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace {

using namespace tembra;

constexpr int kChain = 100;
constexpr int kLength = 3;
constexpr int kStride = 5;
const CTime kFirstDay(2027, 1, 4);

// Emptying the caches takes far longer than the fastest runs: the cold figures take a set
// number of them.
constexpr int kColdRuns = 60;

enum class Caches { Warm, Cold };

// While the timing is paused.
void Prepare(Caches caches) {
    if (caches == Caches::Cold) {
        bench::EvictCaches();
    }
}

CTime Day(int day) {
    return kFirstDay + CTimeSpan(day, 0, 0, 0);
}

// The chart, every relation line drawn as the check draws it. Returns the process in the middle
// of the middle chain.
CKoutei* FillLinkedChart(CTembraDoc& doc, int n) {
    doc.GetChartLayers().CreateLayers();
    doc.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
    doc.GetState().GetOperation().SetOperation(COperationState::kOpMove);
    CKoutei* middle = nullptr;
    CKoutei* before = nullptr;
    for (int i = 0; i < n; ++i) {
        const int chain = i / kChain;
        const int step = i % kChain;
        CChartPos pos;
        pos.SetStartDate(Day(kStride * step));
        pos.SetEndDate(Day(kStride * step + kLength));
        pos.SetStartRow(static_cast<WORD>(2 * chain + step % 2));
        pos.SetEndRow(pos.GetStartRow());
        std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(&pos, AssignNumber::Yes);
        CKoutei* raw = process.get();
        doc.GetState().AddObj(process.release(), FALSE);
        if (i == n / 2 + kChain / 2) {
            middle = raw;
        }
        if (step != 0) {
            CChartPos span;
            span.SetStartDate(before->GetEndTime());
            span.SetEndDate(raw->GetStartTime());
            span.SetStartRow(before->GetEndRow());
            span.SetEndRow(raw->GetStartRow());
            std::unique_ptr<CKoutei> line = doc.GetState().CreateKoutei(&span, AssignNumber::Yes);
            line->SetRelationLine(1);
            line->SetLineShape(kLineShapeRelation);
            line->SetStartLandNo(before->GetSeqNumber().GetHigh(), before->GetSeqNumber().GetLow());
            line->SetEndLandNo(raw->GetSeqNumber().GetHigh(), raw->GetSeqNumber().GetLow());
            doc.GetState().AddObj(line.release(), FALSE);
        }
        before = raw;
    }
    doc.GetProcessEngine().GetKouteiChains().PropagateKankei();
    doc.GetState().GetUndoHistory().Forget();
    return middle;
}

// The edit of a drag's end: the move and the check, one undo step. Out of line, so that a
// profiler can count what it takes (valgrind --toggle-collect='*DragEnd*').
[[gnu::noinline]] int DragEnd(CTembraDoc& doc, int days) {
    const CEditTransaction edit(doc.GetState().GetUndoHistory(), ChartChange::Objects);
    doc.GetProcessEngine().MoveKoutei(CTimeSpan(days, 0, 0, 0), 0, COperationState::kOpMove,
                                      nullptr, FALSE, KouteiMoveCaller::Drag);
    return doc.GetProcessEngine().GetKouteiChains().PropagateKankei() == KouteiRefusal::kNone;
}

// Where the process of that number starts now.
CTime StartOf(const CTembraDoc& doc, const CObSeqNumber& number) {
    const CKoutei* process = doc.GetState().FindKouteiByNumber(number, 0);
    return process != nullptr ? process->GetStartTime() : CTime();
}

void DragLinked(benchmark::State& state, Caches caches) {
    const int n = static_cast<int>(state.range(0));
    auto doc = std::make_unique<CTembraDoc>();
    const CKoutei* middle = FillLinkedChart(*doc, n);
    const CObSeqNumber number = middle->GetSeqNumber();
    const CTime start = middle->GetStartTime();
    int days = 1;
    for (auto _ : state) {
        state.PauseTiming();
        CKoutei* process = doc->GetState().FindKouteiByNumber(number, 0);
        process->Select();
        doc->GetState().SelectAt(doc->GetState().FindObj(process));
        Prepare(caches);
        state.ResumeTiming();
        const int done = DragEnd(*doc, days);
        benchmark::DoNotOptimize(done);
        state.PauseTiming();
        const CTime expected = days > 0 ? start + CTimeSpan(1, 0, 0, 0) : start;
        if (done != 1 || doc->GetState().GetUndoHistory().GetUndoList().size() != 3 ||
            StartOf(*doc, number) != expected) {
            state.SkipWithError("the process and its two lines did not move as they should");
            break;
        }
        days = -days;
        state.ResumeTiming();
    }
}

void DragLinkedProcess(benchmark::State& state) {
    DragLinked(state, Caches::Warm);
}
BENCHMARK(DragLinkedProcess)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void DragLinkedProcessCold(benchmark::State& state) {
    DragLinked(state, Caches::Cold);
}
BENCHMARK(DragLinkedProcessCold)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kColdRuns)
    ->Unit(benchmark::kMillisecond);

void MoveAll(benchmark::State& state, Caches caches) {
    const int n = static_cast<int>(state.range(0));
    auto doc = std::make_unique<CTembraDoc>();
    const CKoutei* middle = FillLinkedChart(*doc, n);
    const CObSeqNumber number = middle->GetSeqNumber();
    const CTime start = middle->GetStartTime();
    const auto records = static_cast<std::size_t>(2 * n - n / kChain);
    int days = 1;
    for (auto _ : state) {
        state.PauseTiming();
        doc->SelectAll();
        Prepare(caches);
        state.ResumeTiming();
        const int done = DragEnd(*doc, days);
        benchmark::DoNotOptimize(done);
        state.PauseTiming();
        const CTime expected = days > 0 ? start + CTimeSpan(1, 0, 0, 0) : start;
        if (done != 1 || doc->GetState().GetUndoHistory().GetUndoList().size() != records ||
            StartOf(*doc, number) != expected) {
            state.SkipWithError("the chart did not move as it should");
            break;
        }
        days = -days;
        state.ResumeTiming();
    }
}

void MoveAllLinked(benchmark::State& state) {
    MoveAll(state, Caches::Warm);
}
BENCHMARK(MoveAllLinked)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void MoveAllLinkedCold(benchmark::State& state) {
    MoveAll(state, Caches::Cold);
}
BENCHMARK(MoveAllLinkedCold)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kColdRuns)
    ->Unit(benchmark::kMillisecond);

void UndoMoveAll(benchmark::State& state, Caches caches) {
    const int n = static_cast<int>(state.range(0));
    auto doc = std::make_unique<CTembraDoc>();
    const CKoutei* middle = FillLinkedChart(*doc, n);
    const CObSeqNumber number = middle->GetSeqNumber();
    const CTime start = middle->GetStartTime();
    doc->SelectAll();
    DragEnd(*doc, 1);
    CUndoHistory& undo = doc->GetState().GetUndoHistory();
    Prepare(caches);
    for (auto _ : state) {
        const int done = undo.Undo();
        benchmark::DoNotOptimize(done);
        state.PauseTiming();
        if (done != 1 || StartOf(*doc, number) != start) {
            state.SkipWithError("the move was not undone");
            break;
        }
        undo.Redo();
        Prepare(caches);
        state.ResumeTiming();
    }
}

void UndoMoveAllLinked(benchmark::State& state) {
    UndoMoveAll(state, Caches::Warm);
}
BENCHMARK(UndoMoveAllLinked)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void UndoMoveAllLinkedCold(benchmark::State& state) {
    UndoMoveAll(state, Caches::Cold);
}
BENCHMARK(UndoMoveAllLinkedCold)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kColdRuns)
    ->Unit(benchmark::kMillisecond);

// ---- The drags as the mouse makes them
// -----------------------------------------------------------

// The process in the middle, or everything, selected; the drag record of the first selected.
CKouteiDrag SelectForDrag(CTembraDoc& doc, const CObSeqNumber& number, bool everything) {
    doc.GetState().UnselectAll(FALSE);
    if (everything) {
        doc.SelectAll();
    } else {
        CKoutei* process = doc.GetState().FindKouteiByNumber(number, 0);
        process->Select();
        doc.GetState().SelectAt(doc.GetState().FindObj(process));
    }
    CKouteiDrag drag = CKouteiDrag::Of(*static_cast<const CKoutei*>(doc.GetState().GetFirstSel()));
    drag.startPinned = true;
    return drag;
}

// Where the process of that number starts now, in either list.
CTime StartNow(const CTembraDoc& doc, const CObSeqNumber& number) {
    const CKoutei* process = doc.GetState().FindKouteiByNumber(number, 0);
    if (process == nullptr) {
        process = doc.GetState().FindSelKouteiByNumber(number, 0);
    }
    return process != nullptr ? process->GetStartTime() : CTime();
}

void DragStep(benchmark::State& state, bool everything, Caches caches = Caches::Warm) {
    auto doc = std::make_unique<CTembraDoc>();
    const CObSeqNumber number =
        FillLinkedChart(*doc, static_cast<int>(state.range(0)))->GetSeqNumber();
    const CKouteiDrag drag = SelectForDrag(*doc, number, everything);
    CKouteiDragPreview preview;
    preview.Take(doc->GetProcessEngine(),
                 static_cast<const CKoutei*>(doc->GetState().GetFirstSel()));
    int days = 1;
    for (auto _ : state) {
        if (caches == Caches::Cold) {
            state.PauseTiming();
            Prepare(caches);
            state.ResumeTiming();
        }
        preview.Follow(doc->GetProcessEngine(), CTimeSpan(days, 0, 0, 0), 0,
                       COperationState::kOpMove, drag);
        days = -days;
    }
    // The lines into and out of a lone process are drawn again; with everything, they move
    // with it.
    if (preview.IsRefused() || (!everything && preview.GetPushed().size() < 2)) {
        state.SkipWithError("the feedback did not draw the lines again");
    }
}

void StepLinkedProcess(benchmark::State& state) {
    DragStep(state, false);
}
BENCHMARK(StepLinkedProcess)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void StepAllLinked(benchmark::State& state) {
    DragStep(state, true);
}
BENCHMARK(StepAllLinked)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void StepAllLinkedCold(benchmark::State& state) {
    DragStep(state, true, Caches::Cold);
}
BENCHMARK(StepAllLinkedCold)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kColdRuns)
    ->Unit(benchmark::kMillisecond);

void DragDrop(benchmark::State& state, bool everything, Caches caches = Caches::Warm) {
    auto doc = std::make_unique<CTembraDoc>();
    const CObSeqNumber number =
        FillLinkedChart(*doc, static_cast<int>(state.range(0)))->GetSeqNumber();
    const CTime start = StartNow(*doc, number);
    int days = 1;
    for (auto _ : state) {
        state.PauseTiming();
        const CKouteiDrag drag = SelectForDrag(*doc, number, everything);
        CKouteiDragPreview preview;
        preview.Take(doc->GetProcessEngine(),
                     static_cast<const CKoutei*>(doc->GetState().GetFirstSel()));
        const CTimeSpan offset(days, 0, 0, 0);
        preview.Follow(doc->GetProcessEngine(), offset, 0, COperationState::kOpMove, drag);
        Prepare(caches);
        state.ResumeTiming();
        const bool dropped =
            preview.Drop(doc->GetProcessEngine(), offset, 0, COperationState::kOpMove, drag)
                .has_value();
        benchmark::DoNotOptimize(dropped);
        state.PauseTiming();
        const CTime expected = days > 0 ? start + CTimeSpan(1, 0, 0, 0) : start;
        if (!dropped || StartNow(*doc, number) != expected) {
            state.SkipWithError("the drop did not move the process as it should");
            break;
        }
        days = -days;
        state.ResumeTiming();
    }
}

void DropLinkedProcess(benchmark::State& state) {
    DragDrop(state, false);
}
BENCHMARK(DropLinkedProcess)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void DropAllLinked(benchmark::State& state) {
    DragDrop(state, true);
}
BENCHMARK(DropAllLinked)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void DropAllLinkedCold(benchmark::State& state) {
    DragDrop(state, true, Caches::Cold);
}
BENCHMARK(DropAllLinkedCold)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kColdRuns)
    ->Unit(benchmark::kMillisecond);

// The least a step over everything selected does: each process of the chart (relation lines
// included) copied into the copy kept for it, nothing moved or checked. What the caches make of
// reading and writing every object once: at 1,000 processes the chart and its copies stay in
// them, at 10,000 they do not. A path that reads and writes every object grows by as much for
// that part of its work; the rest of its work, which the caches do not slow, grows it less.
void CopyEveryProcess(benchmark::State& state) {
    auto doc = std::make_unique<CTembraDoc>();
    FillLinkedChart(*doc, static_cast<int>(state.range(0)));
    std::vector<const CKoutei*> originals;
    std::vector<std::unique_ptr<CKoutei>> copies;
    for (POSITION pos = doc->GetState().GetObjList().GetHeadPosition(); pos != nullptr;) {
        const CKoutei* process = AsKoutei(doc->GetState().GetObjList().GetNext(pos));
        if (process != nullptr) {
            originals.push_back(process);
            copies.push_back(doc->GetState().CopyKoutei(process, KeepNumber::Yes));
        }
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < originals.size(); ++i) {
            copies[i]->CopyAnew(*originals[i]);
        }
        benchmark::ClobberMemory();
    }
    if (copies.empty() || copies.back()->GetStartTime() != originals.back()->GetStartTime()) {
        state.SkipWithError("the copies are not those of the chart");
    }
}
BENCHMARK(CopyEveryProcess)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// ---- A chain that others hang on ---------------------------------------------------------------

// The chart of the touching chain: returns the numbers of the hundred processes of the chain
// that is dragged.
std::vector<CObSeqNumber> FillTouchingChart(CTembraDoc& doc, int objects) {
    constexpr int kTouching = 3 * kChain - 1; // the chain, its lines and what hangs on it
    const int linked = std::max(0, objects - kTouching) / 2;
    if (linked > 0) {
        FillLinkedChart(doc, linked);
    } else {
        doc.GetChartLayers().CreateLayers();
        doc.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
    }
    const auto row = static_cast<WORD>(2 * ((linked + kChain - 1) / kChain) + 2);
    const auto add = [&doc](int start, int end, WORD startRow, WORD endRow) {
        CChartPos pos;
        pos.SetStartDate(Day(start));
        pos.SetEndDate(Day(end));
        pos.SetStartRow(startRow);
        pos.SetEndRow(endRow);
        std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(&pos, AssignNumber::Yes);
        process->GetLines()->GetAttr().m_holiday = 0;
        if (startRow != endRow) {
            process->SetLineShape(kLineShapeElbowVH);
        }
        CKoutei* raw = process.get();
        doc.GetState().AddObj(process.release(), FALSE);
        return raw;
    };
    std::vector<CObSeqNumber> chain;
    CKoutei* before = nullptr;
    for (int i = 0; i < kChain; ++i) {
        CKoutei* process = add(kStride * i, kStride * i + kLength, row, row);
        add(kStride * i + kLength, kStride * i + kLength + 2, row, static_cast<WORD>(row + 1));
        if (before != nullptr) {
            CKoutei* line = add(kStride * i - 2, kStride * i, row, row);
            line->SetRelationLine(1);
            line->SetLineShape(kLineShapeRelation);
            line->SetStartLandNo(before->GetSeqNumber().GetHigh(), before->GetSeqNumber().GetLow());
            line->SetEndLandNo(process->GetSeqNumber().GetHigh(), process->GetSeqNumber().GetLow());
        }
        chain.push_back(process->GetSeqNumber());
        before = process;
    }
    doc.GetProcessEngine().GetKouteiChains().PropagateKankei();
    doc.GetState().GetUndoHistory().Forget();
    return chain;
}

void SelectChain(CTembraDoc& doc, const std::vector<CObSeqNumber>& chain) {
    doc.GetState().UnselectAll(FALSE);
    for (const CObSeqNumber& number : chain) {
        CKoutei* process = doc.GetState().FindKouteiByNumber(number, 0);
        process->Select();
        doc.GetState().SelectAt(doc.GetState().FindObj(process));
    }
}

CKouteiDrag ChainDrag(const CTembraDoc& doc) {
    CKouteiDrag drag = CKouteiDrag::Of(*static_cast<const CKoutei*>(doc.GetState().GetFirstSel()));
    drag.startPinned = true;
    return drag;
}

void TouchingStep(benchmark::State& state, Caches caches) {
    auto doc = std::make_unique<CTembraDoc>();
    const std::vector<CObSeqNumber> chain =
        FillTouchingChart(*doc, static_cast<int>(state.range(0)));
    SelectChain(*doc, chain);
    const CKouteiDrag drag = ChainDrag(*doc);
    CKouteiDragPreview preview;
    preview.Take(doc->GetProcessEngine(),
                 static_cast<const CKoutei*>(doc->GetState().GetFirstSel()));
    int days = 1;
    for (auto _ : state) {
        if (caches == Caches::Cold) {
            state.PauseTiming();
            Prepare(caches);
            state.ResumeTiming();
        }
        preview.Follow(doc->GetProcessEngine(), CTimeSpan(days, 0, 0, 0), 0,
                       COperationState::kOpMove, drag);
        days = 3 - days;
    }
    // Each process of the chain pushes the one hanging on its end.
    state.counters["pushed"] = static_cast<double>(preview.GetPushed().size());
    if (preview.GetPushed().size() < static_cast<std::size_t>(kChain)) {
        state.SkipWithError("the feedback did not push what hangs on the chain");
    }
}

void TouchingChainStep(benchmark::State& state) {
    TouchingStep(state, Caches::Warm);
}
BENCHMARK(TouchingChainStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void TouchingChainStepCold(benchmark::State& state) {
    TouchingStep(state, Caches::Cold);
}
BENCHMARK(TouchingChainStepCold)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kColdRuns)
    ->Unit(benchmark::kMillisecond);

void TouchingDrop(benchmark::State& state, Caches caches) {
    auto doc = std::make_unique<CTembraDoc>();
    const std::vector<CObSeqNumber> chain =
        FillTouchingChart(*doc, static_cast<int>(state.range(0)));
    const CTime start = doc->GetState().FindKouteiByNumber(chain.front(), 0)->GetStartTime();
    for (auto _ : state) {
        state.PauseTiming();
        SelectChain(*doc, chain);
        const CKouteiDrag drag = ChainDrag(*doc);
        Prepare(caches);
        state.ResumeTiming();
        doc->GetProcessEngine().DragKoutei(CTimeSpan(1, 0, 0, 0), 0, COperationState::kOpMove,
                                           drag);
        state.PauseTiming();
        const CKoutei* head = doc->GetState().FindKouteiByNumber(chain.front(), 0);
        if (head == nullptr) {
            head = doc->GetState().FindSelKouteiByNumber(chain.front(), 0);
        }
        state.counters["recorded"] =
            static_cast<double>(doc->GetState().GetUndoHistory().GetUndoList().size());
        if (head == nullptr || head->GetStartTime() != start + CTimeSpan(1, 0, 0, 0) ||
            doc->GetState().GetUndoHistory().GetUndoList().size() <
                static_cast<std::size_t>(2 * kChain)) {
            state.SkipWithError("the chain did not move and push as it should");
            break;
        }
        doc->GetState().GetUndoHistory().Undo();
        state.ResumeTiming();
    }
}

void TouchingChainDrop(benchmark::State& state) {
    TouchingDrop(state, Caches::Warm);
}
BENCHMARK(TouchingChainDrop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void TouchingChainDropCold(benchmark::State& state) {
    TouchingDrop(state, Caches::Cold);
}
BENCHMARK(TouchingChainDropCold)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kColdRuns)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
