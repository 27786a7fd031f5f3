// The processes a resource pick looks at come from an index of the chart's processes by their
// rows, kept by the window from change to change. Random charts of processes (short and tall,
// some bent) edited at random: selections, moves and copies, deletions, inserted and deleted
// rows, processes added, moved in place and redrawn (more of them than the notifier remembers,
// too), undo and redo. After every step, random boxes of the chart: the index finds the
// unselected processes a walk of the object list finds near the box, in the same order.
// A few hundred seeds run in the suite; TEMBRA_PROPERTY_SEEDS=n runs n (PropertySeeds.h).
#include "RandomChartFixture.h"

#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "support/PropertySeeds.h"
#include "view/core/ProcessReach.h"
#include "view/core/ProcessRowIndex.h"

#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Between;
using test::OneIn;
class ProcessRowIndexPropertyTest : public test::RandomChartFixture {
protected:
    // Mostly on one row or two, now and then one that runs down many rows; some bend (above or
    // below their rows).
    static void Place(Random& random, CChartPos& pos) {
        const int day = Between(random, 1, 24);
        const int row = Between(random, 0, 30);
        pos.SetStartDate(test::April(day));
        pos.SetEndDate(test::April(day + Between(random, 0, 5)));
        pos.SetStartRow(static_cast<WORD>(row));
        const int span = OneIn(random, 6) ? Between(random, 10, 40) : Between(random, 0, 1);
        pos.SetEndRow(static_cast<WORD>(row + span));
    }
    static void Bend(Random& random, CKoutei& process) {
        process.GetLines()->SetBendOffset(
            static_cast<short>(OneIn(random, 5) ? Between(random, -10, 20) : 0));
    }

    void AddProcess(Random& random, BOOL redraw) override {
        CChartPos pos;
        Place(random, pos);
        std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(&pos, AssignNumber::Yes);
        Bend(random, *process);
        doc.GetState().AddObj(process.release(), redraw);
    }

    CKoutei* AnyProcess(Random& random) const {
        std::vector<CKoutei*> processes;
        for (const auto* list : {&doc.GetState().GetObjList(), &doc.GetState().GetSelList()}) {
            for (CDataHeader* object : Listed(*list)) {
                if (CKoutei* process = AsKoutei(object)) {
                    processes.push_back(process);
                }
            }
        }
        return processes.empty() ? nullptr
                                 : processes[static_cast<std::size_t>(
                                       Between(random, 0, static_cast<int>(processes.size()) - 1))];
    }
    // A process moved in place, as a record's own edit moves it, and redrawn.
    void MoveInPlace(Random& random) {
        if (CKoutei* process = AnyProcess(random)) {
            Place(random, process->GetLines()->GetPos());
            Bend(random, *process);
            doc.GetState().RedrawObject(process);
        }
    }

    // The edits the index follows besides the shared ones: processes moved in place and
    // redrawn, within an edit or not, and more redraws than the notifier remembers.
    int OwnEdits() const override { return 3; }
    std::string OwnEdit(Random& random, int which) override {
        switch (which) {
        case 0:
            MoveInPlace(random);
            return "moved in place";
        case 1:
            InStep([&] { MoveInPlace(random); });
            return "moved in place within an edit";
        default:
            // More redraws than the notifier remembers, the last of them a move.
            for (int n = 0; n < 300; ++n) {
                doc.GetState().RedrawObject(AnyProcess(random));
            }
            MoveInPlace(random);
            return "many redraws";
        }
    }

    // A box of the chart as a pick has it (top above bottom): a point's, a row's, a band's.
    CRect Box(Random& random) const {
        const CPageLayout& layout = view->GetLayout();
        const int x = layout.DateToX(test::April(Between(random, 1, 30)));
        const int width = OneIn(random, 3) ? Between(random, 200, 2000) : Between(random, 1, 40);
        const int row = Between(random, 0, 48);
        const int rows = OneIn(random, 3) ? Between(random, 1, 20) : 0;
        return CRect(x, layout.RowToY(row, -1), x + width, layout.RowToY(row + rows, 1));
    }

    // The unselected processes near the box, as a walk of the object list finds them.
    std::vector<POSITION> Walked(const CProcessReach& reach) const {
        std::vector<POSITION> near;
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr; pos = pos->next) {
            const CKoutei* process = AsKoutei(doc.GetState().GetObjAt(pos));
            if (process != nullptr && !reach.FarAway(*process)) {
                near.push_back(pos);
            }
        }
        return near;
    }

    test::FakeViewHost host;
    CTembraView* view = nullptr;
};

TEST_F(ProcessRowIndexPropertyTest, TheIndexFindsWhatAWalkOfTheListFinds) {
    view = &MakeView(host);
    const test::SeedRange seeds = test::PropertySeeds(200);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " (TEMBRA_PROPERTY_FIRST_SEED)");
        Random random(seed);
        Clear();
        for (int n = Between(random, 3, 40); n > 0; --n) {
            AddProcess(random, FALSE);
        }
        doc.GetState().GetNotifier().Tell(ChartChange::Whole);
        std::ostringstream done;
        for (int step = 0; step < 16; ++step) {
            done << Step(random) << "; ";
            for (int pick = 0; pick < 4; ++pick) {
                const CRect box = Box(random);
                const CProcessReach reach(view->GetLayout(), box);
                std::vector<POSITION> near;
                CProcessRowIndex& index = view->ProcessRows();
                ASSERT_TRUE(index.Near(reach, near) && index.KeepListed(near)) << done.str();
                ASSERT_EQ(near, Walked(reach)) << done.str() << " box " << box.left << ","
                                               << box.top << "," << box.right << "," << box.bottom;
            }
        }
    }
}

} // namespace
} // namespace tembra
