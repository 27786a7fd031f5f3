// An edit of the chart as one transaction: however many records it changes, and whatever edits it
// is made of, it is one undo step and the document hears of it once, with the kinds it changed;
// the resource charts drawn from the processes are redrawn once, at its end.
#include "document/state/EditTransaction.h"
#include "DocTestSupport.h"
#include "KouteiChainFixture.h"
#include "chart/Chart.h"
#include "document/ChartEvents.h"
#include "document/state/ChartChange.h"
#include "document/state/ChartChangeNotice.h"
#include "document/state/ChartNotifier.h"
#include "engine/KouteiChains.h"
#include "engine/KouteiEngine.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "model/KouteiMoveCaller.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace tembra {
namespace {

using test::Days;
using test::KouteiChainFixture;

constexpr int kManyProcesses = 40;

class EditTransactionTest : public KouteiChainFixture {
protected:
    EditTransactionTest() {
        // The kinds of each notice that names any (one that only redrew objects names none).
        doc.GetState().GetUndoHistory().GetNotifier().AddChangeListener(
            [this](const ChartChangeNotice& notice) {
                if (notice.kinds != ChartChange::None) {
                    notices.push_back(notice.kinds);
                }
            });
    }

    // Processes P0, P1, ... one row each, every one selected whole.
    void AddSelectedProcesses(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string name = "P" + std::to_string(i);
            Add({name, i % 7, i % 7 + 3, i + 1, i + 1});
            SelectWhole(name);
        }
    }
    CEvent* AddSelectedEvent(int day, int row) {
        std::unique_ptr<CEvent> event = doc.GetEvents().CreateEvent();
        event->SetStartDate(test::ChartDay(day));
        event->SetStartRow(static_cast<WORD>(row));
        event->Select();
        CEvent* raw = event.get();
        doc.GetState().AddSel(event.release());
        return raw;
    }
    CChart* AddChart() {
        auto* chart = new CChart;
        chart->SetPurpose(CChart::kPurposeLoading);
        doc.GetState().GetChartList().AddTail(chart);
        return chart;
    }

    using Place = std::tuple<CTime, CTime, int, int>;
    // Where every named process stands, found by its number in either list.
    std::map<std::string, Place> Places() const {
        std::map<std::string, Place> places;
        for (const auto& [name, number] : numbers) {
            if (const CKoutei* process = Get(name)) {
                places[name] = {process->GetStartTime(), process->GetEndTime(),
                                process->GetStartRow(), process->GetEndRow()};
            }
        }
        return places;
    }

    // Each case begins on an empty chart.
    void StartEmptyChart() {
        doc.DeleteContents();
        doc.GetChartLayers().CreateLayers();
        numbers.clear();
        names.clear();
    }

    std::vector<ChartChange> notices;
};

// A move of every selected record: one notice, one redraw of the resource chart, one undo step.
TEST_F(EditTransactionTest, AMoveOfManySelectedRecordsIsOneNoticeAndOneChartRedraw) {
    struct Case {
        const char* name;
        std::function<void()> select;
        std::function<void(CTembraDoc&)> move;
    };
    const Case cases[] = {
        {"processes", [this] { AddSelectedProcesses(kManyProcesses); },
         [](CTembraDoc& d) {
             d.GetProcessEngine().MoveKoutei(Days(2), 1, COperationState::kOpMove, nullptr, FALSE,
                                             KouteiMoveCaller::Drag);
         }},
        {"events",
         [this] {
             for (int i = 0; i < kManyProcesses; ++i) {
                 AddSelectedEvent(i % 9, i + 1);
             }
         },
         [](CTembraDoc& d) { d.GetEvents().OffsetSelectedEvents(Days(2), 1, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartEmptyChart();
        c.select();
        CChart* chart = AddChart();
        notices.clear();
        const int chartRedraws = view.CountFor(chart);
        const int objectRedraws = static_cast<int>(view.updates.size());

        c.move(doc);

        EXPECT_EQ(notices, std::vector<ChartChange>{ChartChange::Objects});
        EXPECT_EQ(view.CountFor(chart), chartRedraws + 1);
        // Each record still tells the views where it was and where it is.
        EXPECT_GE(static_cast<int>(view.updates.size()) - objectRedraws, kManyProcesses);
        EXPECT_EQ(doc.GetState().GetUndoHistory().GetUndoList().size(),
                  static_cast<std::size_t>(kManyProcesses));
    }
}

// A compound edit made of other edits: every record of every part is undone at once, and the
// parts do not tell one by one.
TEST_F(EditTransactionTest, ACompoundEditIsOneStepAndOneNotice) {
    struct Case {
        const char* name;
        std::vector<test::KouteiPlan> plans;
        std::vector<std::string> selected;
        std::function<void(CTembraDoc&)> edit;
        ChartChange kinds;
    };
    const Case cases[] = {
        // A duration change in two passes, each a move of the chain.
        {"duration_in_passes",
         {{"A", 0, 5, 1, 1}, {"B", 5, 10, 1, 1, 2}, {"C", 10, 15, 1, 1}},
         {"A"},
         [](CTembraDoc& d) {
             d.GetProcessEngine().GetKouteiChains().ChangeKouteiDays(Days(3), DaysChangeAt::End);
         },
         // The passes redraw the whole chart: in the one notice, not beside it. The processes
         // each pass takes and gives back are selections of the edit's, in the notice too.
         ChartChange::Objects | ChartChange::Whole | ChartChange::Selection},
        // Rows taken out: what stood in them goes, what stood below moves up.
        {"rows_deleted",
         {{"A", 0, 5, 1, 1}, {"B", 2, 6, 3, 3}, {"C", 4, 9, 6, 6}, {"D", 1, 3, 8, 9}},
         {},
         [](CTembraDoc& d) { d.DeleteRows(3, 4); },
         ChartChange::Objects | ChartChange::Selection},
        // Days taken out of the chart: the processes after them move earlier.
        {"columns_deleted",
         {{"A", 0, 3, 1, 1}, {"B", 6, 9, 2, 2}, {"C", 10, 14, 3, 3}},
         {},
         [](CTembraDoc& d) {
             d.DeleteColumns(test::ChartDay(4), test::ChartDay(5), KouteiMoveCaller::Columns);
         },
         ChartChange::Objects | ChartChange::Selection},
        // An edit that the relation-line check follows, both in one edit.
        {"move_and_check",
         {{"A", 0, 5, 1, 1}, {"B", 5, 10, 2, 2}},
         {"A", "B"},
         [](CTembraDoc& d) {
             const CEditTransaction edit(d.GetState().GetUndoHistory(), ChartChange::Objects);
             d.GetProcessEngine().MoveKoutei(Days(3), 0, COperationState::kOpMove, nullptr, FALSE,
                                             KouteiMoveCaller::Drag);
             d.GetProcessEngine().GetKouteiChains().PropagateKankei();
         },
         ChartChange::Objects},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartEmptyChart();
        AddAll(c.plans);
        for (const std::string& name : c.selected) {
            SelectWhole(name);
        }
        const std::map<std::string, Place> before = Places();
        notices.clear();

        c.edit(doc);
        const std::map<std::string, Place> after = Places();
        EXPECT_NE(after, before) << "the edit changed nothing";
        EXPECT_EQ(notices, std::vector<ChartChange>{c.kinds});
        EXPECT_FALSE(doc.GetState().GetUndoHistory().IsSuspended());

        ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
        EXPECT_EQ(Places(), before);
        EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
        ASSERT_EQ(doc.GetState().GetUndoHistory().Redo(), 1);
        EXPECT_EQ(Places(), after);
    }
}

// An edit that forgets its transaction records into whatever step was last open, and one undo
// then takes back two edits: the chart fixtures fail such a test when it ends. A record made in
// an edit of its own, or in one that continues the last step on purpose, passes.
TEST(ChartFixtureTest, FailsATestWhoseEditRecordsWithNoUndoStepOpen) {
    struct Probe : KouteiChainFixture {
        void TestBody() override {}
        using KouteiChainFixture::Add;
        using KouteiChainFixture::doc;
    };
    struct Case {
        const char* name;
        std::optional<UndoStepStart> step; // none: no transaction around the record
    };
    const Case cases[] = {
        {"no step open", std::nullopt},
        {"an edit of its own", UndoStepStart::Fresh},
        {"continuing the last step", UndoStepStart::ContinueLast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto edit = [&c] {
            Probe probe;
            CChartUndo& undo = probe.doc.GetState().GetUndoHistory();
            std::optional<CEditTransaction> transaction;
            if (c.step) {
                transaction.emplace(undo, ChartChange::Objects, *c.step);
            }
            EXPECT_EQ(undo.AddNew(probe.Add({"A", 0, 5, 1, 1})), 1);
        };
        if (c.step) {
            edit();
        } else {
            EXPECT_NONFATAL_FAILURE(edit(), "with no undo step open");
        }
    }
}

} // namespace
} // namespace tembra
