// The index of the chart's objects a layout keeps takes the bounds of every object that did not
// change from the index before it, and works out only the others. Random charts of processes
// (some with terms), events and relation lines edited at random as the user's commands edit
// them: selections, moves and copies, line attributes, deletions, inserted and deleted rows, an
// object added, a term added to a process, a settings change, undo and redo. After every step
// the index of the window's layout, and that of a printed page kept from step to step, hold
// what an index worked out afresh holds: the same objects in the same order with the same
// bounds; each object unchanged since the step before has its bounds taken over, however far the
// step moved it in the drawing order; and the steps that changed only a few objects took most
// bounds over.
// A few hundred seeds run in the suite; TEMBRA_PROPERTY_SEEDS=n runs n (PropertySeeds.h).
#include "RandomChartFixture.h"

#include "document/KouteiAttrChange.h"
#include "document/state/EditTransaction.h"
#include "model/ConfigChart.h"
#include "model/RecordCast.h"
#include "model/Yogo.h"
#include "render/ChartObjectIndex.h"
#include "render/ChartObjectRows.h"
#include "support/PropertySeeds.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tembra {
namespace {

using test::Between;
using test::OneIn;
class ObjectIndexPropertyTest : public test::RandomChartFixture {
protected:
    void AddProcess(Random& random, BOOL redraw) override {
        const int day = Between(random, 1, 24);
        const int row = Between(random, 0, 26);
        CChartPos pos;
        pos.SetStartDate(test::April(day));
        pos.SetEndDate(test::April(day + Between(random, 0, 5)));
        pos.SetStartRow(static_cast<WORD>(row));
        pos.SetEndRow(static_cast<WORD>(row + (OneIn(random, 3) ? Between(random, 1, 2) : 0)));
        std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(&pos, AssignNumber::Yes);
        if (OneIn(random, 3)) {
            AddTerm(*process, random);
        }
        doc.GetState().AddObj(process.release(), redraw);
    }
    static void AddTerm(CKoutei& process, Random& random) {
        auto term = std::make_unique<CYogo>();
        term->SetText(std::string(static_cast<std::size_t>(Between(random, 1, 12)), 'T'));
        process.AddYogo(term, TRUE);
    }
    void Chart(Random& random) {
        for (int n = Between(random, 3, 30); n > 0; --n) {
            AddProcess(random, FALSE);
        }
        for (int n = Between(random, 0, 6); n > 0; --n) {
            auto* event = new CEvent;
            event->SetStartDate(test::April(Between(random, 1, 28)));
            event->SetStartRow(static_cast<WORD>(Between(random, 0, 28)));
            event->SetText("E" + std::to_string(n));
            doc.GetState().AddObj(event, FALSE);
        }
        doc.GetState().GetNotifier().Tell(ChartChange::Whole);
    }

    // The edits the index follows besides the shared ones: line attributes, a term added in
    // place, a setting every process's bounds follow.
    int OwnEdits() const override { return 3; }
    std::string OwnEdit(Random& random, int which) override {
        switch (which) {
        case 0: {
            KouteiAttrChange change;
            change.width = static_cast<short>(Between(random, 0, 5));
            InStep([&] { doc.SetKouteiAttr(change); });
            return "line width";
        }
        case 1:
            // A term added to a process in place, which the edit redraws.
            if (CKoutei* process = AsKoutei(AnyOf(random, doc.GetState().GetObjList()))) {
                InStep([&] {
                    AddTerm(*process, random);
                    doc.GetState().RedrawObject(process);
                });
            }
            return "term";
        default: {
            // The size of the nodes: the views are told of the whole chart.
            doc.GetState().GetSyokiSet().GetChart().GetLandAttr().m_radius = Between(random, 5, 40);
            doc.GetState().GetNotifier().Tell(ChartChange::Whole);
            return "node size";
        }
        }
    }

    // The index the layout keeps against one worked out afresh; the number of bounds it took
    // over from the index before it. before: the index the layout kept at the last comparison,
    // which becomes this one.
    static int Compare(const CPageLayout& layout, const std::string& what,
                       std::shared_ptr<const CChartObjectRows>& before) {
        const CChartObjectIndex* index = layout.GetObjectIndex();
        EXPECT_NE(index, nullptr) << what;
        if (index == nullptr) {
            return 0;
        }
        const CChartObjectRows fresh(layout);
        const CChartObjectRows& kept = *index->GetRows();
        EXPECT_EQ(kept.GetCount(), fresh.GetCount()) << what;
        for (int i = 0; i < std::min(kept.GetCount(), fresh.GetCount()); ++i) {
            const CChartObjectRows::Entry& a = kept.GetEntry(i);
            const CChartObjectRows::Entry& b = fresh.GetEntry(i);
            if (!(a == b)) {
                ADD_FAILURE() << what << ": entry " << i << " kept (" << a.bounds.left << ","
                              << a.bounds.top << "," << a.bounds.right << "," << a.bounds.bottom
                              << (a.moving ? " moving" : "") << ") fresh (" << b.bounds.left << ","
                              << b.bounds.top << "," << b.bounds.right << "," << b.bounds.bottom
                              << (b.moving ? " moving" : "")
                              << (a.object == b.object ? ")" : ") another object");
                break;
            }
        }
        // And what a box of the chart finds there.
        const CRect box(800, -300, 1800, -900);
        const std::vector<int> found = kept.Query(layout, box);
        EXPECT_EQ(found, fresh.Query(layout, box)) << what;
        // An index made anew takes over the bounds of each object whose stamp is the one it had
        // at the last comparison, wherever the step moved it in the drawing order (a selection
        // moves objects to the end, an unselection back among the others); unless the step
        // changed what every object's bounds depend on, and it takes over none.
        if (before != nullptr && before != index->GetRows() && kept.GetKeptCount() != 0) {
            std::set<std::pair<const CDataHeader*, std::uint64_t>> earlier;
            for (int i = 0; i < before->GetCount(); ++i) {
                earlier.emplace(before->GetEntry(i).object, before->GetEntry(i).stamp);
            }
            int unchanged = 0;
            for (int i = 0; i < fresh.GetCount(); ++i) {
                unchanged += earlier.count({fresh.GetEntry(i).object, fresh.GetEntry(i).stamp});
            }
            EXPECT_GE(kept.GetKeptCount(), unchanged) << what << ": unchanged objects worked out";
        }
        before = index->GetRows();
        return kept.GetKeptCount();
    }

    test::FakeViewHost host;
};

TEST_F(ObjectIndexPropertyTest, TheKeptIndexIsTheOneWorkedOutAfresh) {
    CTembraView& view = MakeView(host);
    const test::SeedRange seeds = test::PropertySeeds(200);
    int taken = 0;
    int steps = 0;
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " (TEMBRA_PROPERTY_FIRST_SEED)");
        Random random(seed);
        Clear();
        Chart(random);
        // A printed page keeps its index in row space from step to step.
        CPageLayout page = view.GetLayout();
        page.SetOutputMode(OutputMode::Printer);
        std::shared_ptr<const CChartObjectRows> window;
        std::shared_ptr<const CChartObjectRows> printed;
        Compare(view.GetLayout(), "start", window);
        Compare(page, "start, printed", printed);
        std::ostringstream done;
        for (int step = 0; step < 16; ++step) {
            done << Step(random) << "; ";
            taken += Compare(view.GetLayout(), done.str(), window);
            Compare(page, done.str() + " printed", printed);
            ++steps;
            if (HasFailure()) {
                return;
            }
        }
    }
    // Most steps change a few objects: the index took bounds over.
    EXPECT_GT(taken, steps);
}

} // namespace
} // namespace tembra
