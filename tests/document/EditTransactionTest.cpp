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

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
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

// The notice of an edit names each object it redrew once, in the order first redrawn, however
// often the edit redrew it and whatever else the edit did to it (copied another over it, made it
// anew, redrew it before and after, with redrawing held or not); an object made at the address of
// one freed in the edit is named with it, once. The next edit starts from nothing, and an edit of
// thousands of objects (more than the names' table first holds) loses none.
TEST_F(EditTransactionTest, ANoticeNamesEachRedrawnObjectOnceInTheOrderFirstRedrawn) {
    enum class Do {
        Redraw,
        // Another object copied over it (which stamps it anew, as a read or a copy does).
        CopyOver,
        // It made anew, in the edit, in the place of the one before.
        MakeAnew,
        // It freed, and a new one made at its address.
        MakeAtItsAddress,
        // Redrawn while redrawing is held (which stamps it anew and names nothing).
        RedrawHeld,
    };
    struct Step {
        Do what;
        int index;
    };
    struct Case {
        const char* name;
        // What each edit does, in order.
        std::vector<std::vector<Step>> edits;
    };
    const auto redraws = [](std::initializer_list<int> indices) {
        std::vector<Step> steps;
        for (const int i : indices) {
            steps.push_back({Do::Redraw, i});
        }
        return steps;
    };
    constexpr int kThousands = 3000;
    std::vector<Step> everyOneTwice;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kThousands; ++i) {
            everyOneTwice.push_back({Do::Redraw, i});
        }
    }
    // Thousands redrawn, one of them made anew among them and redrawn again; then the first
    // ones copied over and redrawn again.
    std::vector<Step> thousandsChanged;
    for (int i = 0; i < kThousands; ++i) {
        thousandsChanged.push_back({Do::Redraw, i});
    }
    thousandsChanged.push_back({Do::MakeAnew, kThousands / 2});
    thousandsChanged.push_back({Do::Redraw, kThousands / 2});
    for (int i = 0; i < 10; ++i) {
        thousandsChanged.push_back({Do::CopyOver, i});
        thousandsChanged.push_back({Do::Redraw, i});
    }
    // Thousands made in the edit and redrawn, then one of them freed and another made at its
    // address, and all redrawn again.
    std::vector<Step> thousandsMade;
    for (int i = 0; i < kThousands; ++i) {
        thousandsMade.push_back({Do::MakeAnew, i});
        thousandsMade.push_back({Do::Redraw, i});
    }
    thousandsMade.push_back({Do::MakeAtItsAddress, kThousands / 2});
    for (int i = 0; i < kThousands; ++i) {
        thousandsMade.push_back({Do::Redraw, i});
    }
    const Case cases[] = {
        {"one edit, one object redrawn twice", {redraws({0, 1, 0})}},
        {"the next edit names again what the last one did",
         {redraws({0, 1}), redraws({1, 0}), redraws({0})}},
        {"an edit of thousands, each redrawn twice", {everyOneTwice, redraws({1, 0})}},
        {"an object copied over after it was redrawn, redrawn again",
         {{{Do::Redraw, 0}, {Do::Redraw, 1}, {Do::CopyOver, 0}, {Do::Redraw, 0}}}},
        {"an object copied over before it is first redrawn, redrawn twice",
         {{{Do::CopyOver, 0}, {Do::Redraw, 1}, {Do::Redraw, 0}, {Do::Redraw, 0}}}},
        {"an object made in the edit, then one redrawn before it redrawn again",
         {{{Do::Redraw, 0}, {Do::MakeAnew, 1}, {Do::Redraw, 1}, {Do::Redraw, 0}}}},
        {"copied over twice, redrawn between",
         {{{Do::Redraw, 2},
           {Do::CopyOver, 2},
           {Do::Redraw, 2},
           {Do::CopyOver, 2},
           {Do::Redraw, 2},
           {Do::Redraw, 3}}}},
        {"thousands, some changed on the way", {thousandsChanged, redraws({0, kThousands - 1})}},
        {"a copy made in the edit, redrawn twice",
         {{{Do::Redraw, 1}, {Do::MakeAnew, 0}, {Do::Redraw, 0}, {Do::Redraw, 0}}}},
        {"a copy made in the edit, redrawn, copied over, redrawn again",
         {{{Do::MakeAnew, 0}, {Do::Redraw, 0}, {Do::CopyOver, 0}, {Do::Redraw, 0}}}},
        {"a copy made in the edit, redrawn, redrawn while held, redrawn again",
         {{{Do::MakeAnew, 0}, {Do::Redraw, 0}, {Do::RedrawHeld, 0}, {Do::Redraw, 0}}}},
        {"redrawn while held before it is first redrawn",
         {{{Do::RedrawHeld, 0}, {Do::Redraw, 1}, {Do::Redraw, 0}, {Do::Redraw, 0}}}},
        {"a redrawn object freed, and one made at its address redrawn",
         {{{Do::Redraw, 0}, {Do::MakeAtItsAddress, 0}, {Do::Redraw, 0}, {Do::Redraw, 1}}}},
        {"a redrawn copy freed, and one made at its address redrawn",
         {{{Do::MakeAnew, 0},
           {Do::Redraw, 0},
           {Do::MakeAtItsAddress, 0},
           {Do::Redraw, 1},
           {Do::Redraw, 0}}}},
        {"an object not redrawn freed, and one made at its address redrawn",
         {{{Do::Redraw, 1}, {Do::MakeAtItsAddress, 0}, {Do::Redraw, 0}, {Do::Redraw, 0}}}},
        {"an address freed and taken again, then a copy made and redrawn",
         {{{Do::Redraw, 0},
           {Do::MakeAtItsAddress, 0},
           {Do::Redraw, 0},
           {Do::MakeAnew, 1},
           {Do::Redraw, 1},
           {Do::Redraw, 0}},
          {{Do::MakeAnew, 1}, {Do::Redraw, 1}, {Do::Redraw, 1}}}},
        {"thousands made in the edit, one address taken again", {thousandsMade, redraws({0})}},
    };
    std::vector<std::unique_ptr<CKoutei>> objects;
    for (int i = 0; i < kThousands; ++i) {
        objects.push_back(std::make_unique<CKoutei>());
    }
    const CKoutei source;
    // The listener lives as long as the document.
    const auto named = std::make_shared<std::vector<std::vector<const CObject*>>>();
    CChartNotifier& notifier = doc.GetState().GetUndoHistory().GetNotifier();
    notifier.AddChangeListener(
        [named](const ChartChangeNotice& notice) { named->push_back(notice.objects); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        named->clear();
        std::vector<std::vector<const CObject*>> expected;
        for (const std::vector<Step>& edit : c.edits) {
            std::vector<const CObject*> first;
            std::set<const CObject*> seen;
            notifier.BeginEdit();
            for (const Step& step : edit) {
                std::unique_ptr<CKoutei>& object = objects[static_cast<std::size_t>(step.index)];
                switch (step.what) {
                case Do::Redraw:
                    notifier.RedrawObject(object.get());
                    if (seen.insert(object.get()).second) {
                        first.push_back(object.get());
                    }
                    break;
                case Do::CopyOver:
                    object->CopyFrom(source);
                    break;
                case Do::MakeAnew:
                    object = std::make_unique<CKoutei>();
                    break;
                case Do::MakeAtItsAddress: {
                    CKoutei* const place = object.get();
                    place->~CKoutei();
                    new (place) CKoutei();
                    break;
                }
                case Do::RedrawHeld:
                    notifier.SetRedrawHold(TRUE);
                    notifier.RedrawObject(object.get());
                    notifier.SetRedrawHold(FALSE);
                    break;
                }
            }
            notifier.EndEdit(ChartChange::Objects);
            expected.push_back(first);
        }
        EXPECT_EQ(*named, expected);
    }
}

// A view that hears nothing of the objects an edit redraws: it is no listener of the chart.
class DeafView : public CView {};

// Each object redrawn within an edit reaches every listening view attached as it is redrawn, and
// no other: views opened and closed within the edit, a view of another class made where one was
// freed, and more views than the notifier keeps cast to listeners.
TEST_F(EditTransactionTest, AnObjectRedrawnReachesTheListeningViewsAttachedThen) {
    enum class Do { Redraw, OpenListening, OpenDeaf, Close };
    struct Step {
        Do what;
        // The object redrawn, or the place of the view opened or closed.
        int index;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    constexpr int kPlaces = 12;
    std::vector<Step> many;
    for (int i = 0; i < kPlaces; ++i) {
        many.push_back({i % 3 == 1 ? Do::OpenDeaf : Do::OpenListening, i});
    }
    many.insert(many.end(), {{Do::Redraw, 0},
                             {Do::Close, 3},
                             {Do::Redraw, 1},
                             {Do::Close, 0},
                             {Do::OpenDeaf, 0},
                             {Do::Redraw, 2}});
    const Case cases[] = {
        {"a view opened within the edit hears what is redrawn after",
         {{Do::Redraw, 0}, {Do::OpenListening, 0}, {Do::Redraw, 1}, {Do::Redraw, 0}}},
        {"a view closed within the edit hears no more",
         {{Do::OpenListening, 0},
          {Do::OpenListening, 1},
          {Do::Redraw, 0},
          {Do::Close, 0},
          {Do::Redraw, 1}}},
        {"a listening view freed and a deaf one made at its address",
         {{Do::OpenListening, 0},
          {Do::Redraw, 0},
          {Do::Close, 0},
          {Do::OpenDeaf, 0},
          {Do::Redraw, 1}}},
        {"a deaf view freed and a listening one made at its address",
         {{Do::OpenDeaf, 0},
          {Do::Redraw, 0},
          {Do::Close, 0},
          {Do::OpenListening, 0},
          {Do::Redraw, 1}}},
        {"a listening view freed and another made at its address",
         {{Do::OpenListening, 0},
          {Do::Redraw, 0},
          {Do::Close, 0},
          {Do::OpenListening, 0},
          {Do::Redraw, 1}}},
        {"more views than are kept, some closed and opened among them", many},
    };
    struct Place {
        alignas(std::max_align_t) unsigned char bytes[std::max(sizeof(test::RecordingView),
                                                               sizeof(DeafView))];
        CView* view = nullptr;
        // The view's life (its index among all those opened), when it listens; else -1.
        int life = -1;
    };
    std::vector<std::unique_ptr<CKoutei>> objects;
    for (int i = 0; i < 3; ++i) {
        objects.push_back(std::make_unique<CKoutei>());
    }
    CChartNotifier& notifier = doc.GetState().GetUndoHistory().GetNotifier();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Place> places(kPlaces);
        // What each listening view heard, and what it should have.
        std::vector<std::vector<const CObject*>> heard;
        std::vector<std::vector<const CObject*>> expected;
        const auto close = [&](Place& place) {
            if (place.life >= 0) {
                const auto* view = static_cast<const test::RecordingView*>(place.view);
                for (const test::RecordingView::Update& update : view->updates) {
                    heard[static_cast<std::size_t>(place.life)].push_back(update.object);
                }
            }
            place.view->~CView();
            place.view = nullptr;
            place.life = -1;
        };
        notifier.BeginEdit();
        for (const Step& step : c.steps) {
            Place& place = places[static_cast<std::size_t>(step.index)];
            switch (step.what) {
            case Do::Redraw: {
                const CKoutei* object = objects[static_cast<std::size_t>(step.index)].get();
                for (const Place& open : places) {
                    if (open.life >= 0) {
                        expected[static_cast<std::size_t>(open.life)].push_back(object);
                    }
                }
                notifier.RedrawObject(objects[static_cast<std::size_t>(step.index)].get());
                break;
            }
            case Do::OpenListening:
                place.view = new (place.bytes) test::RecordingView;
                place.life = static_cast<int>(heard.size());
                heard.emplace_back();
                expected.emplace_back();
                doc.AddView(place.view);
                break;
            case Do::OpenDeaf:
                place.view = new (place.bytes) DeafView;
                doc.AddView(place.view);
                break;
            case Do::Close:
                close(place);
                break;
            }
        }
        // Closed before the edit ends: what they heard is what the edit redrew.
        for (Place& place : places) {
            if (place.view != nullptr) {
                close(place);
            }
        }
        notifier.EndEdit(ChartChange::Objects);
        EXPECT_EQ(heard, expected);
    }
}

// Transactions inside one another: the inner ones keep what the outer one recorded, and only the
// outermost one's end tells, with every kind named on the way. A step that continues the last one
// keeps its records; one that names no change is not told.
TEST_F(EditTransactionTest, NestedTransactionsJoinTheOutermost) {
    CKoutei* a = Add({"A", 0, 5, 1, 1});
    CKoutei* b = Add({"B", 0, 5, 2, 2});
    CChartUndo& undo = doc.GetState().GetUndoHistory();
    {
        CEditTransaction outer(undo, ChartChange::Objects);
        undo.AddNew(a);
        {
            const CEditTransaction inner(undo, ChartChange::Shapes);
            undo.AddNew(b);
            EXPECT_TRUE(notices.empty());
        }
        outer.Add(ChartChange::Layers);
        EXPECT_EQ(undo.GetUndoList().size(), 2u);
        EXPECT_TRUE(notices.empty());
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], ChartChange::Objects | ChartChange::Shapes | ChartChange::Layers);
    EXPECT_EQ(undo.GetUndoList().size(), 2u);

    { const CEditTransaction follow(undo, ChartChange::Objects, UndoStepStart::ContinueLast); }
    EXPECT_EQ(undo.GetUndoList().size(), 2u) << "a follow-up keeps the step it continues";
    EXPECT_EQ(notices.size(), 2u);

    { const CEditTransaction emptyStep(undo, ChartChange::None); }
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(notices.size(), 2u) << "an empty step changed nothing to tell";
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
