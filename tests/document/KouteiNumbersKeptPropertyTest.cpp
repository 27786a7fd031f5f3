// The chart keeps its index of processes by number (CKouteiChains::CurrentNumbers) from one
// relation-line check to the next, through whatever the edits between do to its lists. Random
// charts of processes and relation lines between them (in some two processes joined both ways,
// so that every check refuses its edit and takes it back), then random edits as the commands make
// them: selections and deselections, drags (the move with its check, as a drag ends; the drop that
// copies, which numbers the copies), deletions, processes added, relation lines made plain, undos
// and redos. After every edit the kept index finds, for every number the counter has handed out and
// the next one, the process an index built afresh over the lists finds, and lists the same relation
// lines in the same order. A few hundred seeds run in the suite; TEMBRA_PROPERTY_SEEDS=n runs n
// (PropertySeeds.h).
//
// A selection too large to go back one by one is indexed as it goes back, in the walks of the
// deselect the check begins with: the same answers, for selections of every kind of order.
#include "DocCommandDriver.h"
#include "KouteiChainFixture.h"
#include "document/menus/CommandIds.h"
#include "document/state/ChartSelection.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiEngine.h"
#include "model/KouteiDrag.h"
#include "model/KouteiMoveCaller.h"
#include "model/KouteiNumberIndex.h"
#include "support/PropertySeeds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tembra {
namespace {

using Random = std::mt19937;

class KouteiNumbersKeptPropertyTest : public test::KouteiChainFixture {
protected:
    // Processes on rows one below the other, and relation lines from the end of one to the
    // start of another (a line runs back when that start lies before the end).
    void MakeChart(Random& random) {
        const int processes = test::Between(random, 3, 7);
        for (int i = 0; i < processes; ++i) {
            const int start = test::Between(random, 0, 20);
            Add({Name(), start, start + test::Between(random, 1, 5), i, i});
        }
        const int lines = test::Between(random, 1, 4);
        for (int i = 0; i < lines; ++i) {
            const std::string from = m_names[test::Below(random, processes)];
            const std::string to = m_names[test::Below(random, processes)];
            if (from == to) {
                continue;
            }
            const CKoutei* a = Get(from);
            const CKoutei* b = Get(to);
            const int day = static_cast<int>((a->GetEndTime() - test::ChartDay(0)).GetDays());
            // A line that runs back from the start is lengthened by the first check.
            const int toDay = static_cast<int>((b->GetStartTime() - test::ChartDay(0)).GetDays());
            AddRelation({Name(), day, toDay, a->GetEndRow(), b->GetStartRow()}, from, to);
        }
        // Now and then two processes joined both ways: the line back cannot be mended, and
        // every check refuses its edit and takes it back.
        if (test::OneIn(random, 3)) {
            const CKoutei* a = Get(m_names[0]);
            const CKoutei* b = Get(m_names[1]);
            const auto day = [](const CTime& time) {
                return static_cast<int>((time - test::ChartDay(0)).GetDays());
            };
            if (day(a->GetEndTime()) <= day(b->GetStartTime())) {
                AddRelation({Name(), day(a->GetEndTime()), day(b->GetStartTime()), a->GetEndRow(),
                             b->GetStartRow()},
                            m_names[0], m_names[1]);
                AddRelation({Name(), day(b->GetEndTime()), day(a->GetStartTime()), b->GetEndRow(),
                             a->GetStartRow()},
                            m_names[1], m_names[0]);
            }
        }
        doc.GetState().GetUndoHistory().Forget();
    }
    std::string Name() {
        m_names.push_back("P" + std::to_string(m_names.size()));
        return m_names.back();
    }

    // A process of either list, null when there is none.
    CKoutei* AnyProcess(Random& random) {
        const int count = doc.GetState().GetObjCount() + doc.GetState().GetSelCount();
        if (count == 0) {
            return nullptr;
        }
        int index = test::Below(random, count);
        if (index < doc.GetState().GetObjCount()) {
            return AsKoutei(
                doc.GetState().GetObjList().GetAt(doc.GetState().GetObjList().FindIndex(index)));
        }
        index -= doc.GetState().GetObjCount();
        return AsKoutei(
            doc.GetState().GetSelList().GetAt(doc.GetState().GetSelList().FindIndex(index)));
    }

    void Edit(Random& random) {
        CKoutei* process = AnyProcess(random);
        const int days =
            test::OneIn(random, 2) ? -test::Between(random, 1, 4) : test::Between(random, 1, 4);
        switch (test::Below(random, 9)) {
        case 0:
        case 1: // a process selected whole
            if (process != nullptr && doc.GetState().FindObj(process) != nullptr) {
                process->Select();
                doc.GetState().SelectAt(doc.GetState().FindObj(process));
            }
            break;
        case 2:
            doc.GetState().UnselectAll(TRUE);
            break;
        case 3: // the end of a drag, as the feedback leaves it to the document
            if (doc.GetState().GetSelCount() > 0) {
                InStep([&] {
                    doc.GetProcessEngine().MoveKoutei(test::Days(days), 0, COperationState::kOpMove,
                                                      nullptr, FALSE, KouteiMoveCaller::Drag);
                    return doc.GetProcessEngine().GetKouteiChains().PropagateKankei();
                });
            }
            break;
        case 4: // a drop that copies or moves
            if (doc.GetState().GetSelCount() > 0 && process != nullptr) {
                doc.GetProcessEngine().DragKoutei(test::Days(days), 0,
                                                  test::OneIn(random, 2) ? COperationState::kOpCopy
                                                                         : COperationState::kOpMove,
                                                  CKouteiDrag::Of(*process));
            }
            break;
        case 5:
            if (doc.GetState().GetSelCount() > 0) {
                test::RunCommand(doc, ID_EDIT_DELETE);
            }
            break;
        case 6: { // a process added, then the check as after any edit
            const int start = test::Between(random, 0, 20);
            InStep([&] {
                Add({Name(), start, start + 2, test::Between(random, 0, 8),
                     test::Between(random, 0, 8)});
                return doc.GetProcessEngine().GetKouteiChains().PropagateKankei();
            });
            break;
        }
        case 7: // a relation line alone selected made a plain process
            if (process != nullptr && process->IsRelationLine() != 0 &&
                doc.GetState().FindObj(process) != nullptr) {
                doc.GetState().UnselectAll(TRUE);
                process->Select();
                doc.GetState().SelectAt(doc.GetState().FindObj(process));
                test::RunCommand(doc, ID_KOUTEI_STYLE_RELATION);
            }
            break;
        default:
            if (test::OneIn(random, 2) && doc.GetState().GetUndoHistory().CanUndo()) {
                doc.GetState().GetUndoHistory().Undo();
            } else if (doc.GetState().GetUndoHistory().CanRedo()) {
                doc.GetState().GetUndoHistory().Redo();
            }
            break;
        }
    }

    std::vector<std::string> m_names;
};

TEST_F(KouteiNumbersKeptPropertyTest, TheKeptIndexAnswersWhatAFreshOneAnswersAfterEveryEdit) {
    const test::SeedRange seeds = test::PropertySeeds(300);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Each seed on a chart of its own.
        doc.GetState().UnselectAll(FALSE);
        doc.DeleteContents();
        doc.GetState().GetUndoHistory().Forget();
        m_names.clear();
        Random random(seed);
        MakeChart(random);
        for (int step = 0; step < 25; ++step) {
            Edit(random);
            const KouteiNumberIndex& kept =
                doc.GetProcessEngine().GetKouteiChains().CurrentNumbers();
            KouteiNumberIndex fresh;
            fresh.Build(doc.GetState().GetObjList(), doc.GetState().GetSelList());
            const DWORD highest = doc.GetState().GetSeqNumberCtrl().GetLow() + 1;
            for (DWORD number = 0; number <= highest; ++number) {
                ASSERT_EQ(kept.Find(CObSeqNumber(0, number)), fresh.Find(CObSeqNumber(0, number)))
                    << "number " << number << " after step " << step;
            }
            ASSERT_EQ(kept.RelationLines(), fresh.RelationLines()) << "after step " << step;
        }
    }
}

// Which processes of a chain are selected before the check deselects them, and in what order.
enum class Picked { All, EveryOther, Backwards, AllButTheHead };

struct LargeDeselect {
    const char* name;
    Picked picked;
    bool moved;     // the selection is dragged before the check, as a drag ends
    bool duplicate; // two relation lines share a number
};

class KouteiNumbersOfLargeDeselectTest : public test::KouteiChainFixture,
                                         public testing::WithParamInterface<LargeDeselect> {};

TEST_P(KouteiNumbersOfLargeDeselectTest, TheIndexBuiltOnTheWayAnswersAsAFreshOne) {
    // A chain of processes two days apart, each joined to the next by a relation line: more
    // objects than go back one by one.
    constexpr int kProcesses = 40;
    std::vector<CKoutei*> objects;
    for (int i = 0; i < kProcesses; ++i) {
        const std::string name = "P" + std::to_string(i);
        objects.push_back(Add({name, 5 * i, 5 * i + 3, i % 2, i % 2}));
        if (i > 0) {
            const std::string before = "P" + std::to_string(i - 1);
            objects.push_back(AddRelation(
                {"L" + std::to_string(i), 5 * i - 2, 5 * i, (i - 1) % 2, i % 2}, before, name));
        }
    }
    const LargeDeselect& param = GetParam();
    if (param.duplicate) {
        objects[6]->SetSeqNumber(0, objects[4]->GetSeqNumber().GetLow());
        doc.GetProcessEngine().GetKouteiChains().ForgetNumbers();
    }
    std::vector<CKoutei*> picked;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const bool take = param.picked == Picked::EveryOther      ? i % 4 < 2
                          : param.picked == Picked::AllButTheHead ? i > 0
                                                                  : true;
        if (take) {
            picked.push_back(objects[i]);
        }
    }
    if (param.picked == Picked::Backwards) {
        std::reverse(picked.begin(), picked.end());
    }
    for (CKoutei* process : picked) {
        process->Select();
        doc.GetState().SelectAt(doc.GetState().FindObj(process));
    }
    ASSERT_GT(doc.GetState().GetSelCount(), 32);

    // The deselect the check begins with (after the move, as a drag ends).
    KouteiNumberIndex built;
    InStep([&] {
        if (param.moved) {
            doc.GetProcessEngine().MoveKoutei(test::Days(1), 0, COperationState::kOpMove, nullptr,
                                              FALSE, KouteiMoveCaller::Drag);
        }
        doc.GetState().GetSelection().UnselectAll(TRUE, SelectedParts::AsLeft, &built);
        return 1;
    });
    ASSERT_EQ(doc.GetState().GetSelCount(), 0);
    EXPECT_TRUE(built.Current(doc.GetState().GetObjList(), doc.GetState().GetSelList()));
    KouteiNumberIndex fresh;
    fresh.Build(doc.GetState().GetObjList(), doc.GetState().GetSelList());
    const DWORD highest = doc.GetState().GetSeqNumberCtrl().GetLow() + 1;
    for (DWORD number = 0; number <= highest; ++number) {
        EXPECT_EQ(built.Find(CObSeqNumber(0, number)), fresh.Find(CObSeqNumber(0, number)))
            << "number " << number;
    }
    EXPECT_EQ(built.RelationLines(), fresh.RelationLines());
    EXPECT_EQ(built.AnyRelationLine(), fresh.AnyRelationLine());
    EXPECT_EQ(built.HasDuplicates(), param.duplicate);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, KouteiNumbersOfLargeDeselectTest,
    testing::Values(LargeDeselect{"AllMoved", Picked::All, true, false},
                    LargeDeselect{"AllInPlace", Picked::All, false, false},
                    LargeDeselect{"EveryOtherPairMoved", Picked::EveryOther, true, false},
                    LargeDeselect{"BackwardsMoved", Picked::Backwards, true, false},
                    LargeDeselect{"AllButTheHeadMoved", Picked::AllButTheHead, true, false},
                    LargeDeselect{"EveryOtherPairSharingANumber", Picked::EveryOther, false, true},
                    LargeDeselect{"BackwardsSharingANumber", Picked::Backwards, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tembra
