// The relation-line check finds each line and the processes its nodes name through
// FindLineEnds, which asks the world fewer questions than KouteiWorld::Now and FindByNumber, and
// through KouteiWorld::LineEnds, which keeps what it found from one restart of the world to the
// next; on random charts and random worlds (processes held, kept with added copies, made
// writable and changed, gone, renamed, restarted) both must give what those give for every line
// the check looks at.
#include "ProcessChart.h"
#include "document/state/DocumentState.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiEngine.h"
#include "engine/KouteiRelationCheck.h"
#include "engine/KouteiWorld.h"
#include "engine/KouteiWorldBasis.h"
#include "model/Koutei.h"
#include "model/KouteiNumberIndex.h"
#include "model/OperationState.h"
#include "model/RecordCast.h"
#include "support/PropertySeeds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace tembra {
namespace {

using Random = std::mt19937;

using test::Between;
using test::Chance;

CTime EndsChartDay(int day) {
    return CTime(2027, 1, 4) + CTimeSpan(day, 0, 0, 0);
}

// A node names a process of the chart (a line too), a number no process has, or nothing.
CObSeqNumber AnyNumber(Random& random, const std::vector<CObSeqNumber>& numbers) {
    const int kind = Between(random, 0, 9);
    if (kind == 0) {
        return {};
    }
    if (kind == 1 || numbers.empty()) {
        return {numbers.empty() ? WORD{1} : numbers.front().GetHigh(), 900000};
    }
    return numbers[static_cast<std::size_t>(
        Between(random, 0, static_cast<int>(numbers.size()) - 1))];
}

void Name(CKoutei& line, const CObSeqNumber& from, const CObSeqNumber& to) {
    line.SetRelationLine(1);
    line.SetStartLandNo(from.GetHigh(), from.GetLow());
    line.SetEndLandNo(to.GetHigh(), to.GetLow());
}

class RelationLineEndsTest : public testing::Test {
protected:
    test::ProcessChart& Chart() { return *owned; }

    // A new chart for each seed.
    void NewChart() {
        copies.clear();
        numbers.clear();
        owned = std::make_unique<test::ProcessChart>();
        owned->GetState().GetChartObjects().CreateLayers();
        owned->GetState().GetOperation().SetMode(COperationState::kModeKoutei);
    }

    // Processes on random days and rows, some of them relation lines naming anything, some of
    // them selected.
    void FillChart(Random& random) {
        const int count = Between(random, 2, 40);
        for (int i = 0; i < count; ++i) {
            CChartPos pos;
            const int start = Between(random, 0, 60);
            pos.SetStartDate(EndsChartDay(start));
            pos.SetEndDate(EndsChartDay(start + Between(random, 0, 10)));
            pos.SetStartRow(static_cast<WORD>(Between(random, 0, 9)));
            pos.SetEndRow(static_cast<WORD>(Between(random, 0, 9)));
            std::unique_ptr<CKoutei> process =
                Chart().GetState().CreateKoutei(&pos, AssignNumber::Yes);
            numbers.push_back(process->GetSeqNumber());
            Chart().GetState().AddObj(process.release(), FALSE);
        }
        for (POSITION pos = Chart().GetState().GetHeadObjPosition(); pos != nullptr;) {
            CKoutei* process = AsKoutei(Chart().GetState().GetNextObj(pos));
            if (Chance(random, 40)) {
                Name(*process, AnyNumber(random, numbers), AnyNumber(random, numbers));
            }
        }
        std::vector<CKoutei*> chosen;
        for (POSITION pos = Chart().GetState().GetHeadObjPosition(); pos != nullptr;) {
            CKoutei* process = AsKoutei(Chart().GetState().GetNextObj(pos));
            if (Chance(random, 30)) {
                chosen.push_back(process);
            }
        }
        for (CKoutei* process : chosen) {
            process->Select();
            Chart().GetState().SelectAt(Chart().GetState().FindObj(process));
        }
    }

    // What an edit and a check may make of the chart in a world: selected processes held by a
    // copy or kept beside an added one (which may take a number of its own, and an added line
    // may name the added copies), unselected ones copied and changed, some of them gone.
    void Edit(Random& random, KouteiWorld& world) {
        std::vector<CObSeqNumber> addedNumbers;
        std::vector<CKoutei*> added;
        for (POSITION pos = Chart().GetState().GetHeadSelPosition(); pos != nullptr;) {
            const POSITION at = pos;
            CKoutei* original = AsKoutei(Chart().GetState().GetNextSel(pos));
            const int what = Between(random, 0, 2);
            if (what == 0) {
                continue;
            }
            const KeepNumber keep =
                what == 1 || Chance(random, 50) ? KeepNumber::Yes : KeepNumber::No;
            copies.push_back(Chart().GetState().CopyKoutei(original, keep));
            CKoutei* copy = copies.back().get();
            if (what == 1) {
                world.Hold(at, original, copy);
                continue;
            }
            world.Keep(at, original, copy);
            added.push_back(copy);
            if (copy->IsRelationLine() == 0) {
                addedNumbers.push_back(copy->GetSeqNumber());
            }
        }
        for (CKoutei* copy : added) {
            if (copy->IsRelationLine() != 0 && Chance(random, 60)) {
                Name(*copy, AnyNumber(random, Chance(random, 50) ? addedNumbers : numbers),
                     AnyNumber(random, Chance(random, 50) ? addedNumbers : numbers));
            }
        }
        for (POSITION pos = Chart().GetState().GetHeadObjPosition(); pos != nullptr;) {
            const POSITION at = pos;
            CKoutei* process = AsKoutei(Chart().GetState().GetNextObj(pos));
            if (!Chance(random, 25)) {
                continue;
            }
            CKoutei* copy = world.Writable(process, at);
            ASSERT_NE(copy, nullptr);
            if (copy->IsRelationLine() != 0 && Chance(random, 30)) {
                copy->ClearRelation();
            } else if (copy->IsRelationLine() != 0) {
                Name(*copy, AnyNumber(random, numbers), AnyNumber(random, numbers));
            }
        }
        std::vector<CKoutei*> gone;
        for (const KouteiWorld::Member& member : world.Members()) {
            if (Chance(random, 15)) {
                gone.push_back(member.now);
            }
        }
        world.NoteGone(gone);
    }

    // FindLineEnds against the world's own answers, for every line of the world.
    void ExpectSameEnds(KouteiWorld& world, std::uint32_t seed, const char* when) {
        const KouteiNumberIndex& index =
            Chart().GetProcessEngine().GetKouteiChains().CurrentNumbers();
        const std::vector<KouteiWorld::Line>& lines = world.RelationLines();
        for (std::size_t rank = 0; rank < lines.size(); ++rank) {
            const KouteiWorld::Line& entry = lines[rank];
            CKoutei* line = world.Now(entry.process);
            for (const RelationLineEnds& ends :
                 {FindLineEnds(world, index, entry), world.LineEnds(entry, rank, index)}) {
                if (line == nullptr || line->IsRelationLine() == 0) {
                    EXPECT_EQ(ends.line, nullptr)
                        << "seed " << seed << ' ' << when << " line " << rank;
                    continue;
                }
                EXPECT_EQ(ends.line, line) << "seed " << seed << ' ' << when << " line " << rank;
                EXPECT_EQ(ends.from, world.FindByNumber(line->GetStartLandNo(), entry.process))
                    << "seed " << seed << ' ' << when << " line " << rank;
                EXPECT_EQ(ends.to, world.FindByNumber(line->GetEndLandNo(), entry.process))
                    << "seed " << seed << ' ' << when << " line " << rank;
            }
        }
    }

    // A step of a drag over a world that holds the selection: some copies renamed (a line whose
    // nodes now name other processes), some gone.
    void Step(Random& random, KouteiWorld& world) {
        std::vector<CKoutei*> gone;
        for (const KouteiWorld::Member& member : world.Members()) {
            if (member.now->IsRelationLine() != 0 && Chance(random, 20)) {
                Name(*member.now, AnyNumber(random, numbers), AnyNumber(random, numbers));
            }
            if (Chance(random, 15)) {
                gone.push_back(member.now);
            }
        }
        world.NoteGone(gone);
    }

    std::unique_ptr<test::ProcessChart> owned;
    std::vector<CObSeqNumber> numbers;
    // The edit's copies, which the world does not own.
    std::vector<std::unique_ptr<CKoutei>> copies;
};

TEST_F(RelationLineEndsTest, TheLinesEndsAreWhatTheWorldFindsBeforeAndAfterItsEdit) {
    const test::SeedRange seeds = test::PropertySeeds(300);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        Random random(seed);
        NewChart();
        FillChart(random);
        {
            KouteiWorld untouched(Chart().GetProcessEngine());
            ExpectSameEnds(untouched, seed, "untouched");
        }
        {
            KouteiWorld edited(Chart().GetProcessEngine());
            Edit(random, edited);
            ExpectSameEnds(edited, seed, "edited");
        }
        if (HasFailure()) {
            return;
        }
    }
}

TEST_F(RelationLineEndsTest, TheEndsKeptFromOneStepToTheNextAreWhatTheWorldFinds) {
    const test::SeedRange seeds = test::PropertySeeds(300);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        Random random(seed);
        NewChart();
        FillChart(random);
        // A selection of at least as many processes as there are lines, whose world keeps what
        // it finds of them: the processes first, then lines.
        std::vector<CKoutei*> unselected[2];
        std::size_t lines = 0;
        for (POSITION pos = Chart().GetState().GetHeadObjPosition(); pos != nullptr;) {
            CKoutei* process = AsKoutei(Chart().GetState().GetNextObj(pos));
            unselected[process->IsRelationLine() != 0 ? 1 : 0].push_back(process);
        }
        for (POSITION pos = Chart().GetState().GetHeadSelPosition(); pos != nullptr;) {
            lines += AsKoutei(Chart().GetState().GetNextSel(pos))->IsRelationLine() != 0 ? 1 : 0;
        }
        lines += unselected[1].size();
        for (const std::vector<CKoutei*>& some : unselected) {
            for (CKoutei* process : some) {
                if (static_cast<std::size_t>(Chart().GetState().GetSelCount()) >= lines) {
                    break;
                }
                process->Select();
                Chart().GetState().SelectAt(Chart().GetState().FindObj(process));
            }
        }
        // As a drag's steps: the world holds every selected process by a copy, and is restarted
        // at each step over the same copies, made again from their processes.
        KouteiWorldBasis basis;
        KouteiWorld world(Chart().GetProcessEngine(), &basis);
        std::vector<std::pair<CKoutei*, CKoutei*>> held;
        for (POSITION pos = Chart().GetState().GetHeadSelPosition(); pos != nullptr;) {
            const POSITION at = pos;
            CKoutei* original = AsKoutei(Chart().GetState().GetNextSel(pos));
            copies.push_back(Chart().GetState().CopyKoutei(original, KeepNumber::Yes));
            world.Hold(at, original, copies.back().get());
            held.emplace_back(original, copies.back().get());
        }
        for (int step = 0; step < 3; ++step) {
            if (step > 0) {
                ASSERT_TRUE(world.Restart(held.size())) << "seed " << seed;
                for (const auto& [original, copy] : held) {
                    copy->CopyAnew(*original);
                }
            }
            ExpectSameEnds(world, seed, "restarted");
            Step(random, world);
            ExpectSameEnds(world, seed, "stepped");
        }
        // The chart changed between two steps (a process some line names deleted): what was
        // kept for its number holds no more.
        const auto named = [this](const CObSeqNumber& number) {
            for (POSITION pos = Chart().GetState().GetHeadObjPosition(); pos != nullptr;) {
                const CKoutei* line = AsKoutei(Chart().GetState().GetNextObj(pos));
                if (line->IsRelationLine() != 0 &&
                    (line->GetStartLandNo() == number || line->GetEndLandNo() == number)) {
                    return true;
                }
            }
            return false;
        };
        for (POSITION pos = Chart().GetState().GetHeadObjPosition(); pos != nullptr;) {
            const POSITION at = pos;
            if (named(AsKoutei(Chart().GetState().GetNextObj(pos))->GetSeqNumber())) {
                Chart().GetState().DeleteObjAt(at);
                ASSERT_TRUE(world.Restart(held.size())) << "seed " << seed;
                for (const auto& [original, copy] : held) {
                    copy->CopyAnew(*original);
                }
                ExpectSameEnds(world, seed, "after a change of the chart");
                break;
            }
        }
        // A process of the chart met (a line the check draws again): what was kept of it, a
        // process standing for itself, holds no more.
        for (POSITION pos = Chart().GetState().GetHeadObjPosition(); pos != nullptr;) {
            const POSITION at = pos;
            CKoutei* process = AsKoutei(Chart().GetState().GetNextObj(pos));
            if (Chance(random, 25)) {
                ASSERT_NE(world.Writable(process, at), nullptr) << "seed " << seed;
            }
        }
        ExpectSameEnds(world, seed, "met");
        if (HasFailure()) {
            return;
        }
    }
}

} // namespace
} // namespace tembra
