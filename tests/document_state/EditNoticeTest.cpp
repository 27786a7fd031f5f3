// The notices of an edit of the chart: each object redrawn named once, in the order first redrawn;
// each reaching the listening views attached as it is redrawn; transactions inside one another
// told once, at the outermost one's end.
#include "document/state/EditTransaction.h"

#include "document/state/ChartChange.h"
#include "document/state/ChartChangeNotice.h"
#include "document/state/ChartNotifier.h"
#include "document_state/StateDocument.h"
#include "document_state/StateTestSupport.h"
#include "model/Koutei.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>
#include <set>
#include <vector>

namespace tembra {
namespace {

class EditNoticeTest : public testing::Test {
protected:
    EditNoticeTest() {
        doc.AddView(&view);
        // The kinds of each notice that names any (one that only redrew objects names none).
        doc.GetState().GetUndoHistory().GetNotifier().AddChangeListener(
            [this](const ChartChangeNotice& notice) {
                if (notice.kinds != ChartChange::None) {
                    notices.push_back(notice.kinds);
                }
            });
    }

    // A numbered process in the object list.
    CKoutei* AddProcess() {
        std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(nullptr, AssignNumber::Yes);
        CKoutei* raw = process.get();
        doc.GetState().AddObj(process.release(), FALSE);
        return raw;
    }

    test::ScopedUi ui;
    test::StateDocument doc;
    test::SteppedRecordsCheck<test::StateDocument> stepped{doc};
    test::RecordingView view;
    std::vector<ChartChange> notices;
};

// The notice of an edit names each object it redrew once, in the order first redrawn, however
// often the edit redrew it and whatever else the edit did to it (copied another over it, made it
// anew, redrew it before and after, with redrawing held or not); an object made at the address of
// one freed in the edit is named with it, once. The next edit starts from nothing, and an edit of
// thousands of objects (more than the names' table first holds) loses none.
TEST_F(EditNoticeTest, ANoticeNamesEachRedrawnObjectOnceInTheOrderFirstRedrawn) {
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
TEST_F(EditNoticeTest, AnObjectRedrawnReachesTheListeningViewsAttachedThen) {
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
TEST_F(EditNoticeTest, NestedTransactionsJoinTheOutermost) {
    CKoutei* a = AddProcess();
    CKoutei* b = AddProcess();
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

} // namespace
} // namespace tembra
