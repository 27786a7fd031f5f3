// A drag's feedback keeps the copies it shows from one step to the next and makes them again from
// their processes at each step. Random charts (chains of calendar-day and working-day processes on
// their rows, spare days, relation nodes, relation lines drawn by the check), random selections
// (whole processes or some of their parts), then random steps back and forth, in the move or the
// copy operation, some far enough back to turn a process held by its end round. Whatever the seed:
// - at every step the feedback holds what a computation of its own from the chart gives: each
//   copy byte for byte with its run-time values, the same ones deleted, the same processes pushed
//   as the same copies, the same refusal;
// - its drop leaves both lists of the chart, byte for byte, as the drop worked out at once from a
//   chart made alike (DragKoutei) leaves them, and says what that one says.
// The same for everything selected in a chart of chains joined by relation lines, larger than a
// deselect takes object by object: the drop, and then its undo, leave the lists and what is
// selected of every process as the drop worked out at once and its undo leave them.
// And for long chains pushed by a drag of their heads over several steps: the chart's dates after
// the drop worked out at once are those the last step showed, the processes it did not show where
// they stood.
// A few hundred seeds run in the suite; TEMBRA_PROPERTY_SEEDS=n runs n (PropertySeeds.h).
#include "ProcessChainFixture.h"
#include "document/state/ChartSelection.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiDragOutcome.h"
#include "engine/KouteiDragPreview.h"
#include "engine/KouteiEngine.h"
#include "model/Calendar.h"
#include "model/KouteiDrag.h"
#include "support/ArchiveBytes.h"
#include "support/PropertySeeds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Between;
using test::Bytes;
using test::Days;
using test::KouteiPlan;
using test::OneIn;

using Random = std::mt19937;

// What a computation shows of the drop: each entry of the selection as it leaves it (a process:
// its bytes and run-time values; another object: itself; deleted: nothing), each process beside
// it that it changes, and whether it is refused.
struct Picture {
    std::vector<std::optional<Bytes>> selection;
    std::vector<const CDataHeader*> lent;
    std::vector<std::pair<const CKoutei*, std::optional<Bytes>>> pushed;
    bool refused = false;
    bool operator==(const Picture&) const = default;
};

class KouteiDragStepsPropertyTest : public test::ProcessChainFixture {
protected:
    KouteiDragStepsPropertyTest() {
        // The twin made as the fixture makes its chart.
        twin.GetState().GetChartObjects().CreateLayers();
        twin.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
        Calendar(chart);
        Calendar(twin);
    }

    static void Calendar(test::ProcessChart& chart) {
        // Dates move round a weekend and a holiday; a working-day process counts past them.
        for (const int day : {10, 11, 14, 17, 18}) {
            chart.GetState().GetWorkCalendar().AddDayFlag(2010, 4, day, CCalendar::kRuleHoliday);
        }
        chart.GetState().GetOperation().SetHolidayAuto(1);
    }

    // The chart of the seed in chart, selected, its relation lines drawn by the check: the same
    // chart in every one given the same random state. The process the drag holds.
    static CKoutei* Fill(test::ProcessChart& chart, Random random) {
        std::vector<CKoutei*> made;
        const auto add = [&](KouteiPlan plan) {
            plan.workingDays = OneIn(random, 3);
            if (OneIn(random, 3)) {
                plan.spareDays = Between(random, 1, plan.endDay - plan.startDay);
            }
            std::unique_ptr<CKoutei> process = test::MakeKoutei(chart.GetState(), plan);
            made.push_back(process.get());
            chart.GetState().AddObj(process.release(), FALSE);
            return made.back();
        };
        for (int row = 1, rows = Between(random, 1, 5); row <= rows; ++row) {
            int day = Between(random, 2, 6);
            for (int n = Between(random, 1, 4); n > 0 && day < 22; --n) {
                const int end = day + Between(random, 1, 5);
                add({"", day, end, row, row});
                day = end + (OneIn(random, 4) ? Between(random, 1, 2) : 0);
            }
        }
        if (OneIn(random, 3)) {
            // A process starting on the line of another, by a relation node.
            const CKoutei* on = made[static_cast<std::size_t>(
                Between(random, 0, static_cast<int>(made.size()) - 1))];
            const int from = (on->GetStartTime() - test::ChartDay(0)).GetDays();
            const int to = (on->GetEndTime() - test::ChartDay(0)).GetDays();
            if (to - from >= 2) {
                const int at = Between(random, from + 1, to - 1);
                KouteiPlan plan{"", at, at + Between(random, 1, 4), on->GetStartRow(),
                                on->GetStartRow() + Between(random, 0, 1)};
                plan.startRelation = true;
                add(plan);
            }
        }
        const std::size_t processes = made.size();
        for (int n = Between(random, 0, 3), tries = 0; n > 0 && tries < 20; ++tries) {
            const CKoutei* from =
                made[static_cast<std::size_t>(Between(random, 0, static_cast<int>(processes) - 1))];
            const CKoutei* to =
                made[static_cast<std::size_t>(Between(random, 0, static_cast<int>(processes) - 1))];
            if (from == to || from->GetEndTime() > to->GetStartTime()) {
                continue;
            }
            CKoutei* line = add({"", 0, 1, 1, 1});
            line->SetRelationLine(1);
            line->SetStartLandNo(from->GetSeqNumber().GetHigh(), from->GetSeqNumber().GetLow());
            line->SetEndLandNo(to->GetSeqNumber().GetHigh(), to->GetSeqNumber().GetLow());
            line->SetLineShape(kLineShapeRelation);
            --n;
        }
        chart.GetProcessEngine().GetKouteiChains().PropagateKankei();
        chart.GetState().GetUndoHistory().Forget();
        // The check replaced what it drew again: the processes as the chart holds them now.
        made.clear();
        for (POSITION pos = chart.GetState().GetHeadObjPosition(); pos != nullptr;) {
            if (CKoutei* process = AsKoutei(chart.GetState().GetNextObj(pos))) {
                made.push_back(process);
            }
        }
        // Each process whole, by some of its parts, or not at all; one at least.
        CKoutei* picked = nullptr;
        for (CKoutei* process : made) {
            const int how = Between(random, 0, 9);
            if (how < 4) {
                continue;
            }
            if (how != 9) {
                process->SelectLines();
                process->SelectStartLand();
            }
            if (how != 8) {
                process->SelectEndLand();
            }
            process->CDataHeader::Select();
            chart.GetState().SelectAt(chart.GetState().FindObj(process));
            picked = picked != nullptr ? picked : process;
        }
        if (picked == nullptr) {
            picked = made.front();
            picked->Select();
            chart.GetState().SelectAt(chart.GetState().FindObj(picked));
        }
        return picked;
    }

    Picture Take(const ObList<CDataHeader>& selection,
                 const std::vector<CKouteiDragOutcome::Pushed>& pushed, bool refused) {
        Picture picture;
        const auto bytes = [this](const CKoutei* process) {
            Bytes b = test::Store(*const_cast<CKoutei*>(process), chart);
            // The run-time values, which a save leaves out, go the same way.
            b.push_back(static_cast<BYTE>(process->GetAdjustMark()));
            b.push_back(static_cast<BYTE>(process->GetDrawMode()));
            return b;
        };
        for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
            const CDataHeader* object = selection.GetNext(pos);
            const CKoutei* process = AsKoutei(object);
            if (object != nullptr && process == nullptr) {
                picture.lent.push_back(object);
                continue;
            }
            picture.selection.push_back(process != nullptr ? std::optional(bytes(process))
                                                           : std::nullopt);
        }
        for (const CKouteiDragOutcome::Pushed& p : pushed) {
            picture.pushed.emplace_back(
                p.original, p.result != nullptr ? std::optional(bytes(p.result)) : std::nullopt);
        }
        picture.refused = refused;
        return picture;
    }

    // Chains on rows, each process joined to the next of its row by a relation line drawn by the
    // check, everything selected: more than 32 objects. The first process.
    static CKoutei* FillChains(test::ProcessChart& chart, Random random) {
        std::optional<CObSeqNumber> first;
        for (int row = 1, rows = Between(random, 4, 7); row <= rows; ++row) {
            CKoutei* before = nullptr;
            int day = Between(random, 2, 6);
            for (int n = Between(random, 5, 8); n > 0; --n) {
                const int end = day + Between(random, 1, 4);
                KouteiPlan plan{"", day, end, row, row};
                plan.workingDays = OneIn(random, 3);
                std::unique_ptr<CKoutei> made = test::MakeKoutei(chart.GetState(), plan);
                CKoutei* process = made.get();
                chart.GetState().AddObj(made.release(), FALSE);
                if (before != nullptr) {
                    std::unique_ptr<CKoutei> line =
                        test::MakeKoutei(chart.GetState(), {"", 0, 1, row, row});
                    line->SetRelationLine(1);
                    line->SetStartLandNo(before->GetSeqNumber().GetHigh(),
                                         before->GetSeqNumber().GetLow());
                    line->SetEndLandNo(process->GetSeqNumber().GetHigh(),
                                       process->GetSeqNumber().GetLow());
                    line->SetLineShape(kLineShapeRelation);
                    chart.GetState().AddObj(line.release(), FALSE);
                }
                first = first.has_value() ? first : process->GetSeqNumber();
                before = process;
                day = end + Between(random, 1, 3);
            }
        }
        // The check replaces what it draws again: the first process is found anew.
        chart.GetProcessEngine().GetKouteiChains().PropagateKankei();
        chart.GetState().GetUndoHistory().Forget();
        chart.GetState().GetSelection().SelectAll(1);
        return chart.GetState().FindSelKouteiByNumber(*first, 0);
    }

    // Which of each process's parts are selected, list by list.
    static std::string Selected(test::ProcessChart& chart) {
        std::string all;
        for (const ObList<CDataHeader>* list :
             {&chart.GetState().GetObjList(), &chart.GetState().GetSelList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                if (const CKoutei* process = AsKoutei(list->GetNext(pos))) {
                    all += std::to_string(process->IsSelected()) +
                           std::to_string(process->IsLinesSelected()) +
                           std::to_string(process->IsStartLandSelected()) +
                           std::to_string(process->IsEndLandSelected()) + ' ';
                }
            }
            all += '|';
        }
        return all;
    }

    static Bytes Lists(test::ProcessChart& chart) {
        Bytes all;
        for (const ObList<CDataHeader>* list :
             {&chart.GetState().GetObjList(), &chart.GetState().GetSelList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                const Bytes record = test::Store(*list->GetNext(pos), chart);
                all.insert(all.end(), record.begin(), record.end());
            }
            all.push_back(0xFF);
        }
        return all;
    }

    void Clear(test::ProcessChart& chart) {
        chart.GetState().UnselectAll(FALSE);
        chart.GetState().FreeAllObjects();
        chart.GetState().GetUndoHistory().Forget();
    }

    test::ProcessChart twin;
};

TEST_F(KouteiDragStepsPropertyTest, EveryStepFromKeptCopiesIsWhatAFreshComputationGives) {
    constexpr int kOperations[] = {COperationState::kOpMove, COperationState::kOpMoveFree,
                                   COperationState::kOpCopy, COperationState::kOpCopyFree};
    const test::SeedRange seeds = test::PropertySeeds(300);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Clear(chart);
        Clear(twin);
        const Random layout(seed);
        CKoutei* picked = Fill(chart, layout);
        Fill(twin, layout);
        Random random(seed + 0x9E3779B9U);
        ASSERT_EQ(Lists(chart), Lists(twin)) << "the two charts are made alike";

        CKouteiDrag drag = CKouteiDrag::Of(*picked);
        (picked->IsStartLandSelected() != 0 ? drag.startPinned : drag.endPinned) = true;
        int operation = kOperations[Between(random, 0, 3)];
        CKouteiDragPreview preview;
        ASSERT_TRUE(preview.Take(engine, picked));
        int days = 0;
        int rows = 0;
        for (int step = Between(random, 1, 8); step > 0; --step) {
            days = Between(random, -7, 7);
            rows = OneIn(random, 4) ? Between(random, -1, 1) : 0;
            if (OneIn(random, 4)) {
                operation = kOperations[Between(random, 0, 3)];
            }
            SCOPED_TRACE("step " + std::to_string(days) + " days, " + std::to_string(rows) +
                         " rows, operation " + std::to_string(operation));
            preview.Follow(engine, Days(days), rows, operation, drag);
            ASSERT_TRUE(preview.IsTaken());
            CKouteiDragOutcome fresh;
            ASSERT_TRUE(fresh.Compute(engine, Days(days), rows, operation, drag));
            EXPECT_EQ(Take(preview.GetObjects(), preview.GetPushed(), preview.IsRefused()),
                      Take(fresh.GetSelection(), fresh.GetPushed(), fresh.IsRefused()));
        }

        const std::size_t before = ui->MessageIds().size();
        ASSERT_TRUE(preview.Drop(engine, Days(days), rows, operation, drag));
        const std::size_t dropped = ui->MessageIds().size();
        twin.GetProcessEngine().DragKoutei(Days(days), rows, operation, drag);
        const std::vector<UINT> ids = ui->MessageIds();
        const std::vector<UINT> said(ids.begin() + static_cast<long>(before),
                                     ids.begin() + static_cast<long>(dropped));
        const std::vector<UINT> saidOnce(ids.begin() + static_cast<long>(dropped), ids.end());
        EXPECT_EQ(said, saidOnce);
        EXPECT_EQ(Lists(chart), Lists(twin)) << "the drop is the drop worked out at once";
        if (HasFailure()) {
            break; // the first seed that fails says enough
        }
    }
}

TEST_F(KouteiDragStepsPropertyTest, ADropOfEverythingInALargeChartIsWhatAFreshDropGives) {
    const test::SeedRange seeds = test::PropertySeeds(60);
    // The drops that end with everything deselected (those that draw relation lines again).
    int deselected = 0;
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Clear(chart);
        Clear(twin);
        CKoutei* picked = FillChains(chart, Random(seed));
        FillChains(twin, Random(seed));
        ASSERT_NE(picked, nullptr);
        ASSERT_GT(state.GetSelCount(), CChartSelection::kOneByOne);
        ASSERT_EQ(Lists(chart), Lists(twin)) << "the two charts are made alike";

        Random random(seed + 0x9E3779B9U);
        CKouteiDrag drag = CKouteiDrag::Of(*picked);
        drag.startPinned = true;
        const int days = OneIn(random, 2) ? Between(random, 1, 7) : -Between(random, 1, 7);
        const int rows = OneIn(random, 4) ? 1 : 0;
        CKouteiDragPreview preview;
        ASSERT_TRUE(preview.Take(engine, picked));
        preview.Follow(engine, Days(days), rows, COperationState::kOpMove, drag);
        ASSERT_TRUE(preview.Drop(engine, Days(days), rows, COperationState::kOpMove, drag));
        twin.GetProcessEngine().DragKoutei(Days(days), rows, COperationState::kOpMove, drag);
        EXPECT_EQ(Lists(chart), Lists(twin)) << "the drop is the drop worked out at once";
        EXPECT_EQ(Selected(chart), Selected(twin));
        deselected += state.GetSelCount() == 0 ? 1 : 0;

        EXPECT_EQ(state.GetUndoHistory().Undo(), twin.GetState().GetUndoHistory().Undo());
        EXPECT_EQ(Lists(chart), Lists(twin)) << "its undo is the undo of that one";
        EXPECT_EQ(Selected(chart), Selected(twin));
        if (HasFailure()) {
            break; // the first seed that fails says enough
        }
    }
    EXPECT_GT(deselected, 0) << "no drop deselected everything";
}

// Long chains pushed by a drag of their heads, step after step, the steps pushing more or less of
// them (the copies the feedback keeps for the processes pushed are used again by the later
// steps); then the drop worked out at once on the chart itself. The dates the chart holds after
// it are those the last step showed: a pushed process where its copy stood, every other process
// where it stood before.
TEST_F(KouteiDragStepsPropertyTest,
       ALongChainPushedStepByStepStandsAfterTheDropAsTheLastStepShowed) {
    using Dates = std::pair<CTime, CTime>;
    const CTime firstDay(2027, 5, 3); // a Monday
    for (int day = 0; day < 400; ++day) {
        if (day % 7 == 5 || day % 7 == 6) {
            state.GetWorkCalendar().AddDayFlag((firstDay + Days(day)).GetTime(),
                                               CCalendar::kRuleHoliday);
        }
    }
    const test::SeedRange seeds = test::PropertySeeds(60);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Clear(chart);
        Random random(seed);
        // Chains on rows, end to start, some processes with spare days that take a push, some
        // counting working days; the heads of some of them held by the drag.
        std::vector<CKoutei*> heads;
        for (int row = 1, rows = Between(random, 1, 3); row <= rows; ++row) {
            int day = Between(random, 0, 4);
            for (int n = Between(random, 20, 60), i = 0; i < n; ++i) {
                CChartPos pos;
                const int end = day + Between(random, 1, 3);
                pos.SetStartDate(firstDay + Days(day));
                pos.SetEndDate(firstDay + Days(end));
                pos.SetStartRow(static_cast<WORD>(row));
                pos.SetEndRow(static_cast<WORD>(row));
                std::unique_ptr<CKoutei> process = state.CreateKoutei(&pos, AssignNumber::Yes);
                process->GetLines()->GetAttr().m_holiday = OneIn(random, 4) ? 1 : 0;
                if (OneIn(random, 8)) {
                    process->SetSpareDays(Days(Between(random, 1, 2)));
                }
                if (i == 0 && (row == 1 || OneIn(random, 2))) {
                    heads.push_back(process.get());
                }
                state.AddObj(process.release(), FALSE);
                day = end;
            }
        }
        std::map<std::uint64_t, Dates> before;
        for (POSITION pos = state.GetHeadObjPosition(); pos != nullptr;) {
            const CKoutei* process = AsKoutei(state.GetNextObj(pos));
            before[test::NumberKey(process->GetSeqNumber())] = {process->GetStartTime(),
                                                                process->GetEndTime()};
        }
        for (CKoutei* head : heads) {
            head->Select();
            state.SelectAt(state.FindObj(head));
        }
        CKouteiDrag drag = CKouteiDrag::Of(*heads.front());
        drag.startPinned = true;

        CKouteiDragPreview preview;
        ASSERT_TRUE(preview.Take(engine, heads.front()));
        int days = 0;
        for (int step = Between(random, 2, 6); step > 0; --step) {
            days = step == 1 ? Between(random, 1, 9) : Between(random, -3, 9);
            preview.Follow(engine, Days(days), 0, COperationState::kOpMove, drag);
            ASSERT_TRUE(preview.IsTaken());
        }
        SCOPED_TRACE("dropped " + std::to_string(days) + " days later");
        ASSERT_FALSE(preview.IsRefused());
        std::map<std::uint64_t, std::optional<Dates>> shown;
        for (const CKoutei* head : heads) {
            const CKoutei* copy = preview.GetCopyOf(head);
            shown[test::NumberKey(head->GetSeqNumber())] =
                copy != nullptr ? std::optional(Dates{copy->GetStartTime(), copy->GetEndTime()})
                                : std::nullopt;
        }
        for (const CKouteiDragOutcome::Pushed& pushed : preview.GetPushed()) {
            shown[test::NumberKey(pushed.original->GetSeqNumber())] =
                pushed.result != nullptr ? std::optional(Dates{pushed.result->GetStartTime(),
                                                               pushed.result->GetEndTime()})
                                         : std::nullopt;
        }
        preview.Clear();

        InStep([&] { engine.DragKoutei(Days(days), 0, COperationState::kOpMove, drag); });
        std::map<std::uint64_t, Dates> after;
        for (const ObList<CDataHeader>* list : {&state.GetObjList(), &state.GetSelList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                const CKoutei* process = AsKoutei(list->GetNext(pos));
                after[test::NumberKey(process->GetSeqNumber())] = {process->GetStartTime(),
                                                                   process->GetEndTime()};
            }
        }
        std::map<std::uint64_t, Dates> expected;
        for (const auto& [key, dates] : before) {
            const auto it = shown.find(key);
            if (it == shown.end()) {
                expected[key] = dates;
            } else if (it->second) {
                expected[key] = *it->second;
            }
        }
        EXPECT_GT(shown.size(), heads.size()) << "the last step pushed nothing";
        EXPECT_EQ(after, expected);
        if (HasFailure()) {
            break; // the first seed that fails says enough
        }
    }
}

} // namespace
} // namespace tembra
