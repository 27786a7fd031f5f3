// An index by number kept over the two lists from one Refresh to the next answers what one built
// afresh answers. Random sequences of what the chart does to its lists: entries added and taken
// out anywhere, replaced in their nodes (by a copy of the same number and kind, or by one whose
// number or relation-line flag differs, or by another kind of object), moved between the lists
// and within one, the lists exchanged, a number changed in place (which the keeper is told of).
// Some seeds give every process a number of its own, as the counter does; the others draw them
// from a few, so that two processes share one. After every step, for every number around those
// in use, the kept index finds the process a fresh Build finds, lists the same relation lines in
// the same order and says the same of whether there is any.
// A few hundred seeds run in the suite; TEMBRA_PROPERTY_SEEDS=n runs n (PropertySeeds.h).
#include "model/DataHeader.h"
#include "model/Koutei.h"
#include "model/KouteiNumberIndex.h"
#include "model/ObList.h"
#include "model/RecordCast.h"
#include "support/PropertySeeds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tembra {
namespace {

using Random = std::mt19937;

// Numbers of the processes drawn from 1 to this many (a number of their own from this on).
constexpr DWORD kSharedNumbers = 6;

class KeptLists {
public:
    KeptLists(Random& random, bool shared) : m_random(random), m_shared(shared) {}

    // An entry of either list, null when both are empty; list is set to its list.
    POSITION AnyEntry(ObList<CDataHeader>*& list) {
        const int count = unselected.GetCount() + selected.GetCount();
        if (count == 0) {
            return nullptr;
        }
        int index = test::Below(m_random, count);
        list = index < unselected.GetCount() ? &unselected : &selected;
        if (list == &selected) {
            index -= unselected.GetCount();
        }
        return list->FindIndex(index);
    }
    ObList<CDataHeader>& AnyList() { return test::OneIn(m_random, 2) ? unselected : selected; }

    CDataHeader* NewEntry() {
        if (test::OneIn(m_random, 8)) {
            return m_owned.emplace_back(std::make_unique<CDataHeader>()).get();
        }
        return NewProcess(Number(), test::OneIn(m_random, 3));
    }
    CKoutei* NewProcess(DWORD number, bool relation) {
        auto process = std::make_unique<CKoutei>();
        process->SetSeqNumber(0, number);
        process->SetRelationLine(relation ? 1 : 0);
        CKoutei* made = process.get();
        m_owned.push_back(std::move(process));
        return made;
    }
    // A number for a new process: now and then none.
    DWORD Number() {
        if (test::OneIn(m_random, 10)) {
            return 0;
        }
        return m_shared ? 1 + static_cast<DWORD>(test::Below(m_random, kSharedNumbers)) : ++m_last;
    }
    DWORD Highest() const { return m_shared ? kSharedNumbers : m_last; }

    ObList<CDataHeader> unselected;
    ObList<CDataHeader> selected;

private:
    Random& m_random;
    bool m_shared;
    DWORD m_last = 0;
    std::vector<std::unique_ptr<CDataHeader>> m_owned;
};

// One random change of the lists, as the chart's operations make them; true when it changed a
// number in place (the keeper must be told).
bool ChangeLists(KeptLists& chart, Random& random) {
    ObList<CDataHeader>* list = nullptr;
    const POSITION at = chart.AnyEntry(list);
    switch (test::Below(random, 8)) {
    case 0: { // added at the head, the tail or before an entry
        ObList<CDataHeader>& target = at != nullptr ? *list : chart.AnyList();
        if (at != nullptr && test::OneIn(random, 2)) {
            target.InsertBefore(at, chart.NewEntry());
        } else if (test::OneIn(random, 2)) {
            target.AddHead(chart.NewEntry());
        } else {
            target.AddTail(chart.NewEntry());
        }
        return false;
    }
    case 1: // taken out
        if (at != nullptr) {
            list->RemoveAt(at);
        }
        return false;
    case 2:
    case 3: { // replaced in its node: mostly by a copy that keeps number and kind
        if (at == nullptr) {
            return false;
        }
        const CKoutei* old = AsKoutei(list->GetAt(at));
        CDataHeader* now = nullptr;
        if (old != nullptr && test::Chance(random, 70)) {
            now = chart.NewProcess(old->GetSeqNumber().GetLow(), old->IsRelationLine() != 0);
        } else if (old != nullptr && test::OneIn(random, 2)) {
            now = chart.NewProcess(old->GetSeqNumber().GetLow(), old->IsRelationLine() == 0);
        } else {
            now = chart.NewEntry();
        }
        list->SetAt(at, now);
        return false;
    }
    case 4:
    case 5: { // moved to the tail of either list or before an entry of either
        if (at == nullptr) {
            return false;
        }
        ObList<CDataHeader>* before = nullptr;
        const POSITION place = chart.AnyEntry(before);
        if (place != nullptr && place != at && test::OneIn(random, 2)) {
            list->MoveBefore(at, *before, place);
        } else {
            list->MoveToTail(at, chart.AnyList());
        }
        return false;
    }
    case 6: // everything selected becomes unselected and the other way round
        if (test::OneIn(random, 4)) {
            chart.unselected.Swap(chart.selected);
        }
        return false;
    default: { // a number changed in place
        CKoutei* process = at != nullptr ? AsKoutei(list->GetAt(at)) : nullptr;
        if (process == nullptr || !test::OneIn(random, 3)) {
            return false;
        }
        process->SetSeqNumber(0, chart.Number());
        return true;
    }
    }
}

TEST(KouteiNumberIndexPropertyTest, AKeptIndexAnswersWhatAFreshOneAnswers) {
    const test::SeedRange seeds = test::PropertySeeds(400);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random(seed);
        KeptLists chart(random, seed % 2 == 0);
        for (int i = 0; i < 12; ++i) {
            chart.AnyList().AddTail(chart.NewEntry());
        }
        KouteiNumberIndex kept;
        for (int step = 0; step < 80; ++step) {
            if (ChangeLists(chart, random)) {
                kept.Forget();
            }
            kept.Refresh(chart.unselected, chart.selected);
            KouteiNumberIndex fresh;
            fresh.Build(chart.unselected, chart.selected);
            for (DWORD number = 0; number <= chart.Highest() + 1; ++number) {
                ASSERT_EQ(kept.Find(CObSeqNumber(0, number)), fresh.Find(CObSeqNumber(0, number)))
                    << "number " << number << " after step " << step;
            }
            ASSERT_EQ(kept.RelationLines(), fresh.RelationLines()) << "after step " << step;
            ASSERT_EQ(kept.AnyRelationLine(), fresh.AnyRelationLine()) << "after step " << step;
        }
    }
}

} // namespace
} // namespace tembra
