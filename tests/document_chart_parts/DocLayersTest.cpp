// The sixteen layers of a chart, over its state: counting per layer, moving objects between
// layers with undo, the layer map of a paste over the application's clipboard and the deletion of
// the objects on shown layers.
#include "document/AppState.h"
#include "document/ChartEvents.h"
#include "document/ChartLayers.h"
#include "document/ScopedAppState.h"
#include "document_state/StateDocument.h"
#include "document_state/StateTestSupport.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "shapes/ZukeiBox.h"
#include "support/ArchiveBytes.h"
#include "support/ScriptedUi.h"
#include "support/SteppedRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numeric>
#include <vector>

namespace tembra {
namespace {

using test::RecordingView;
using test::ScopedAppState;

// Maps each layer to itself. Tests change single entries of this map so that only those layers
// move.
CChartLayers::LayerMap Identity() {
    CChartLayers::LayerMap map{};
    std::iota(map.begin(), map.end(), 0);
    return map;
}

// A fresh chart with one recording view. Objects are built straight into the state's lists, so
// each test controls which list an object stands in.
class DocLayersTest : public testing::Test {
protected:
    // The chart as a new one starts: its modes, the sixteen shown layers and layer 0 current.
    DocLayersTest() {
        // Modes, the layer table and the current layer are set before the view joins, as they are
        // when a new chart starts.
        doc.GetState().GetOperation().InitMode();
        chartLayers.CreateLayers();
        doc.GetState().SetCurrentLayer(0);
        doc.AddView(&view);
    }

    // A selected process goes into the selection list instead of the object list, so it stands in
    // exactly one of them.
    CKoutei* AddProcess(WORD layer, bool selected = false) {
        auto* process = new CKoutei;
        process->SetLayer(layer);
        if (selected) {
            process->Select();
            doc.GetState().GetSelList().AddTail(process);
        } else {
            doc.GetState().GetObjList().AddTail(process);
        }
        return process;
    }
    CEvent* AddEvent(WORD layer, bool selected = false) {
        auto* event = new CEvent;
        event->SetLayer(layer);
        if (selected) {
            event->Select();
            doc.GetState().GetSelList().AddTail(event);
        } else {
            doc.GetState().GetObjList().AddTail(event);
        }
        return event;
    }
    // A shape always goes into the shape list and, when selected, into the selection list as well.
    CZukeiBox* AddShape(WORD layer, bool selected = false) {
        auto* shape = new CZukeiBox;
        shape->SetLayer(layer);
        doc.GetState().GetZukeiList().AddTail(shape);
        if (selected) {
            shape->Select();
            doc.GetState().GetSelList().AddTail(shape);
        }
        return shape;
    }
    // Gathers the pointers themselves, so tests can tell a copy from the original object.
    static std::vector<CDataHeader*> Entries(const ObList<CDataHeader>& list) {
        std::vector<CDataHeader*> entries;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            entries.push_back(list.GetNext(pos));
        }
        return entries;
    }
    // Every object as a save writes it, with the list it stands in.
    test::Bytes Saved() {
        // A numbered tag byte before each list means an object that moved between lists changes
        // the bytes, even if its own bytes did not.
        test::Bytes all;
        BYTE tag = 0;
        for (ObList<CDataHeader>* list :
             {static_cast<ObList<CDataHeader>*>(&doc.GetState().GetObjList()),
              static_cast<ObList<CDataHeader>*>(&doc.GetState().GetSelList()),
              static_cast<ObList<CDataHeader>*>(&doc.GetState().GetZukeiList())}) {
            all.push_back(++tag);
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                const test::Bytes bytes = test::Store(*list->GetNext(pos), doc);
                all.insert(all.end(), bytes.begin(), bytes.end());
            }
        }
        return all;
    }
    static std::vector<int> Layers(const ObList<CDataHeader>& list) {
        std::vector<int> layers;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            layers.push_back(list.GetNext(pos)->GetLayer());
        }
        return layers;
    }

    // Members are constructed in declaration order. chartEvents and chartLayers take doc's state,
    // so they must follow doc.
    ScopedAppState app;
    test::ScopedUi ui;
    RecordingView view;
    test::StateDocument doc;
    test::SteppedRecordsCheck<test::StateDocument> stepped{doc};
    CChartEvents chartEvents{doc.GetState()};
    CChartLayers chartLayers{doc.GetState(), chartEvents};
};

TEST_F(DocLayersTest, StatesAndNamesOutsideTheTableAreNone) {
    // Layers run from 0 to 15; 15 is the last one the table holds.
    chartLayers.SetLayerVisible(15, CLayerSet::kHidden);
    chartLayers.SetLayerName(15, "F");
    EXPECT_EQ(chartLayers.IsLayerVisible(15), CLayerSet::kHidden);
    EXPECT_EQ(chartLayers.GetLayerName(15), "F");
    // Layer 16 and layer -1 lie outside the table. Setting them has no effect, and reading them
    // gives 0 or an empty name.
    chartLayers.SetLayerVisible(16, CLayerSet::kReference);
    chartLayers.SetLayerName(-1, "none");
    EXPECT_EQ(chartLayers.IsLayerVisible(16), 0);
    EXPECT_EQ(chartLayers.IsLayerVisible(-1), 0);
    EXPECT_EQ(chartLayers.GetLayerName(16), "");
    // An object beyond the table counts as one on its last layer.
    CEvent* far = AddEvent(20);
    // Layer 20 is read as layer 15, which was hidden above.
    EXPECT_EQ(chartLayers.IsObjectLayerVisible(far), CLayerSet::kHidden);
}

TEST_F(DocLayersTest, CountsTakeEachObjectOnLayersZeroToFifteenOnce) {
    AddProcess(1);
    AddProcess(1, true); // in the selection list only
    AddEvent(2);
    AddEvent(2, true);
    AddEvent(16); // no layer of the table: not counted
    AddShape(2);
    AddShape(15, true); // in the shape list and the selection: counted once
    CChartLayers::LayerCounts counts;
    // Filling with 7 shows that every entry is written, even the ones that end at zero.
    counts.fill(7);
    chartLayers.CountObjectsPerLayer(counts);
    // Layer 1 holds two processes and layer 2 two events and a shape. Layer 15 counts the selected
    // shape once, and the object on 16 is not counted.
    CChartLayers::LayerCounts expected{};
    expected[1] = 2;
    expected[2] = 3;
    expected[15] = 1;
    EXPECT_EQ(counts, expected);
}

TEST_F(DocLayersTest, AMapThatMovesNoUsedLayerChangesAndRecordsNothing) {
    CKoutei* process = AddProcess(1);
    CZukeiBox* shape = AddShape(2);
    CChartLayers::LayerMap map = Identity();
    map[3] = 9; // nothing stands on layer 3
    // No object uses layer 3, so the move makes no undo record and leaves every object in place.
    chartLayers.MoveLayers(map);
    EXPECT_FALSE(doc.GetState().GetUndoHistory().CanUndo());
    EXPECT_EQ(doc.GetState().GetObjList().GetHead(), process);
    EXPECT_EQ(doc.GetState().GetZukeiList().GetHead(), shape);
    EXPECT_EQ(process->GetLayer(), 1);
}

TEST_F(DocLayersTest, MovedObjectsAreCopiesInTheirPlacesAndOneUndoRestoresThem) {
    CKoutei* process = AddProcess(1);
    process->SetSeqNumber(0, 77);
    CEvent* event = AddEvent(2);
    CEvent* stays = AddEvent(4);
    CEvent* far = AddEvent(20); // moves as if on layer 15
    AddShape(4);
    CZukeiBox* shape = AddShape(2, true);
    AddShape(15);
    const std::vector<CDataHeader*> objectsBefore = Entries(doc.GetState().GetObjList());
    const std::vector<CDataHeader*> shapesBefore = Entries(doc.GetState().GetZukeiList());

    CChartLayers::LayerMap map = Identity();
    map[1] = -3; // held to 0
    map[2] = 20; // held to 15
    map[15] = 7;
    // Objects on moved layers are replaced by copies at the same list positions. Layer 4 is
    // unmapped and keeps its own object.
    chartLayers.MoveLayers(map);

    // The process goes from 1 to 0 and the event from 2 to 15. The event on 4 stays, and the
    // layer-20 event is read as 15 and goes to 7. Among the shapes, 4 stays, 2 goes to 15 and 15
    // goes to 7.
    EXPECT_EQ(Layers(doc.GetState().GetObjList()), (std::vector<int>{0, 15, 4, 7}));
    EXPECT_EQ(Layers(doc.GetState().GetZukeiList()), (std::vector<int>{4, 15, 7}));
    const std::vector<CDataHeader*> objectsAfter = Entries(doc.GetState().GetObjList());
    EXPECT_NE(objectsAfter[0], process) << "a copy took its place";
    // The copy keeps the original's sequence number.
    EXPECT_EQ(static_cast<CKoutei*>(objectsAfter[0])->GetSeqNumber(), CObSeqNumber(0, 77));
    EXPECT_NE(objectsAfter[1], event);
    EXPECT_EQ(objectsAfter[2], stays);
    EXPECT_NE(objectsAfter[3], far);
    // The selected shape's copy is the selection's too.
    CDataHeader* movedShape = Entries(doc.GetState().GetZukeiList())[1];
    EXPECT_EQ(doc.GetState().GetSelList().GetHead(), movedShape);
    EXPECT_EQ(movedShape->IsSelected(), 1);
    // The view was told of the copy exactly once.
    EXPECT_EQ(view.CountFor(movedShape), 1);

    // One Undo puts back the very original objects, with the layer-20 event at 20 rather than 15.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Entries(doc.GetState().GetObjList()), objectsBefore);
    EXPECT_EQ(Entries(doc.GetState().GetZukeiList()), shapesBefore);
    EXPECT_EQ(doc.GetState().GetSelList().GetHead(), shape);
    EXPECT_EQ(Layers(doc.GetState().GetObjList()), (std::vector<int>{1, 2, 4, 20}));
}

TEST_F(DocLayersTest, AMoveTakesSelectedObjectsAlongAndKeepsThemSelected) {
    struct Case {
        const char* what;
        // Puts the object under test on layer 2; the others stand beside it.
        std::function<CDataHeader*()> add;
        bool selected;
    };
    const Case cases[] = {
        {"selected process", [this] { return AddProcess(2, true); }, true},
        {"selected event", [this] { return AddEvent(2, true); }, true},
        {"selected shape", [this] { return AddShape(2, true); }, true},
        {"nothing selected", [this] { return AddProcess(2); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().FreeAllObjects();
        doc.GetState().DeleteZukeiList();
        doc.GetState().GetUndoHistory().Forget();
        // When the case selects, this process comes first in the selection and stays on layer 3,
        // so the subject's copy must come after it.
        AddProcess(3, c.selected); // selected first when any is, on a layer that stays
        AddProcess(2);
        AddEvent(3);
        CDataHeader* subject = c.add();
        CChartLayers::LayerCounts counts{};
        chartLayers.CountObjectsPerLayer(counts);
        // Layer 2 holds the subject and the unselected process; layer 3 holds the other process
        // and the event.
        EXPECT_EQ(counts[2], 2);
        EXPECT_EQ(counts[3], 2);
        const std::vector<CDataHeader*> selectionBefore = Entries(doc.GetState().GetSelList());
        // The saved bytes give an exact check that Undo brings back every object, list by list.
        const test::Bytes before = Saved();

        CChartLayers::LayerMap map = Identity();
        map[2] = 5;
        chartLayers.MoveLayers(map);
        chartLayers.CountObjectsPerLayer(counts);
        EXPECT_EQ(counts[2], 0);
        EXPECT_EQ(counts[5], 2);
        EXPECT_EQ(counts[3], 2);
        // The selection keeps its order; the subject's copy stands where it stood.
        const std::vector<CDataHeader*> selection = Entries(doc.GetState().GetSelList());
        if (c.selected) {
            ASSERT_EQ(selection.size(), 2U);
            EXPECT_EQ(selection[0], selectionBefore[0]);
            EXPECT_NE(selection[1], subject);
            EXPECT_EQ(selection[1]->GetLayer(), 5);
            EXPECT_EQ(selection[1]->IsSelected(), 1);
        } else {
            EXPECT_TRUE(selection.empty());
        }

        ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(Entries(doc.GetState().GetSelList()), selectionBefore);
        // Clears the selection so the next case starts with nothing selected.
        doc.GetState().UnselectAll(FALSE);
    }
}

TEST_F(DocLayersTest, TheSelectionGoesToALayerByTheObjectMode) {
    struct Case {
        LONG mode;
        // A process with its line selected, one with only a node, a shape, an event.
        std::vector<int> layers;
    };
    // A layer beyond the table is held to 15.
    const Case cases[] = {
        {COperationState::kModeKoutei, {15, 1, 1, 1}},
        {COperationState::kModeZukei, {1, 1, 15, 1}},
        {COperationState::kModeEvent, {1, 1, 1, 15}},
        {COperationState::kModeYogo, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        doc.GetState().FreeAllObjects();
        doc.GetState().DeleteZukeiList();
        // In selection order the objects are: the process with its line selected, then nodeOnly,
        // the shape and the event.
        CKoutei* lined = AddProcess(1, true);
        CKoutei* nodeOnly = AddProcess(1, false);
        // nodeOnly has only its start node and its header marked selected. RemoveTail takes it
        // from the object list, where it was added last, so it stands only in the selection.
        nodeOnly->SelectStartLand();
        nodeOnly->CDataHeader::Select();
        doc.GetState().GetObjList().RemoveTail();
        doc.GetState().GetSelList().AddTail(nodeOnly);
        CZukeiBox* shape = AddShape(1, true);
        CEvent* event = AddEvent(1);
        // The event is selected through the state, which moves it into the selection list.
        doc.GetState().SelectAt(doc.GetState().FindObj(event));

        doc.GetState().GetOperation().SetMode(c.mode);
        // The value 25 is held to 15 and applied only to selected objects of the current mode's
        // kind. The process with only a node selected never moves, and in kModeYogo nothing does.
        chartLayers.SetSelLayer(25);
        EXPECT_EQ((std::vector<int>{lined->GetLayer(), nodeOnly->GetLayer(), shape->GetLayer(),
                                    event->GetLayer()}),
                  c.layers)
            << c.mode;
        doc.GetState().GetUndoHistory().Undo();
        // Reads the layers through the selection list by position, not through the pointers held
        // above.
        const auto layerOf = [this](int index) {
            return static_cast<int>(doc.GetState()
                                        .GetSelList()
                                        .GetAt(doc.GetState().GetSelList().FindIndex(index))
                                        ->GetLayer());
        };
        EXPECT_EQ((std::vector<int>{layerOf(0), layerOf(1), layerOf(2), layerOf(3)}),
                  (std::vector<int>{1, 1, 1, 1}))
            << c.mode << ": undo";
        // Forgetting the history keeps each case's Undo from reaching into an earlier case.
        doc.GetState().GetUndoHistory().Forget();
        doc.GetState().UnselectAll(FALSE);
    }
}

TEST_F(DocLayersTest, APasteMapLeavesTheClipboardItsOwnLayers) {
    OwnedObList<CDataHeader>& objects = app->GetObjectClipboard();
    OwnedObList<CDataHeader>& shapes = app->GetZukeiClipboard();
    auto* process = new CKoutei;
    process->SetLayer(2);
    process->SetSeqNumber(0, 5);
    objects.AddTail(process);
    auto* event = new CEvent;
    event->SetLayer(3);
    objects.AddTail(event);
    auto* shape = new CZukeiBox;
    shape->SetLayer(2);
    shapes.AddTail(shape);
    auto* far = new CZukeiBox;
    far->SetLayer(18);
    shapes.AddTail(far);
    // The link record for the clipboard process, which is checked after the restore.
    app->GetProcessInfoList().push_back(std::make_unique<CKouteiLink>(process));
    app->GetProcessInfoList().back()->AddLink(process);

    OwnedObList<CDataHeader> backup;
    // The identity map changes nothing, so it returns 0 and no backup is taken.
    EXPECT_EQ(chartLayers.RemapClipboardLayers(Identity(), &backup), 0);
    EXPECT_TRUE(backup.IsEmpty());

    CChartLayers::LayerMap map = Identity();
    map[2] = 5;
    map[15] = 6;
    // Layer 2 goes to 5, and the shape on 18, read as 15, goes to 6. The event on layer 3 stays.
    ASSERT_EQ(chartLayers.RemapClipboardLayers(map, &backup), 1);
    EXPECT_EQ(Layers(objects), (std::vector<int>{5, 3}));
    EXPECT_EQ(Layers(shapes), (std::vector<int>{5, 6}));
    CChartLayers::LayerCounts counts;
    // Layer 5 holds the process and a shape; layer 6 holds the far shape.
    CChartLayers::CountClipboardPerLayer(counts);
    EXPECT_EQ(counts[5], 2);
    EXPECT_EQ(counts[6], 1);

    // Restore puts the backed-up objects back and empties the backup; the far shape regains layer
    // 18, not 15.
    CChartLayers::RestoreClipboard(&backup);
    EXPECT_TRUE(backup.IsEmpty());
    EXPECT_EQ(Layers(objects), (std::vector<int>{2, 3}));
    EXPECT_EQ(Layers(shapes), (std::vector<int>{2, 18}));
    const auto* restored = static_cast<const CKoutei*>(objects.GetHead());
    EXPECT_EQ(restored->GetSeqNumber(), CObSeqNumber(0, 5));
    // The link records follow the clipboard's processes.
    ASSERT_EQ(app->GetProcessInfoList().size(), 1u);
    // The link now names the restored process, not the remapped one.
    EXPECT_EQ(app->GetProcessInfoList()[0]->GetKoutei(), restored);
    EXPECT_TRUE(app->GetProcessInfoList()[0]->IsLinked(restored));

    // A map that moves only layers the clipboard does not use needs no backup.
    map = Identity();
    map[9] = 1;
    // Layer 9 is unused, so 1 comes back without any backup, and restoring from the empty backup
    // leaves the clipboard as it is.
    EXPECT_EQ(chartLayers.RemapClipboardLayers(map, &backup), 1);
    EXPECT_TRUE(backup.IsEmpty());
    CChartLayers::RestoreClipboard(&backup);
    EXPECT_EQ(Layers(objects), (std::vector<int>{2, 3}));
}

TEST_F(DocLayersTest, DataOnUnshownLayersIsFoundAndClamped) {
    struct Case {
        short state;
        bool selectedOnly;
        BOOL found;
    };
    // Only a shown layer hides nothing. A process in the selection list is not looked at, even on
    // a reference layer.
    const Case cases[] = {
        {CLayerSet::kShown, false, FALSE},    {CLayerSet::kReference, false, TRUE},
        {CLayerSet::kHidden, false, TRUE},    {CLayerSet::kNotDrawn, false, TRUE},
        {CLayerSet::kReference, true, FALSE},
    };
    for (const Case& c : cases) {
        doc.GetState().FreeAllObjects();
        // FreeAllObjects has already removed the previous case's process before layer 4 gets this
        // case's state.
        chartLayers.SetLayerVisible(4, c.state);
        AddProcess(4, c.selectedOnly);
        EXPECT_EQ(chartLayers.HasDataOnUnshownLayers(), c.found)
            << c.state << " " << c.selectedOnly;
    }
    doc.GetState().FreeAllObjects();
    chartLayers.SetLayerVisible(4, CLayerSet::kShown);
    // Shapes are looked at too, not only objects.
    AddShape(4);
    EXPECT_FALSE(chartLayers.HasDataOnUnshownLayers());
    chartLayers.SetLayerVisible(4, CLayerSet::kHidden);
    EXPECT_TRUE(chartLayers.HasDataOnUnshownLayers()) << "a shape";

    CEvent* far = AddEvent(40);
    CZukeiBox* farShape = AddShape(16);
    CKoutei* selected = AddProcess(30, true);
    // Layers above 15 become 15 on shapes and on unselected objects; the selected process keeps
    // 30.
    chartLayers.ClampLayers();
    EXPECT_EQ(far->GetLayer(), 15);
    EXPECT_EQ(farShape->GetLayer(), 15);
    EXPECT_EQ(selected->GetLayer(), 30) << "only shapes and unselected objects";
}

TEST_F(DocLayersTest, DeletingTheShownLayersKeepsReferenceHiddenShapesAndSelected) {
    chartLayers.SetLayerVisible(1, CLayerSet::kReference);
    chartLayers.SetLayerVisible(2, CLayerSet::kHidden);
    chartLayers.SetLayerVisible(3, CLayerSet::kNotDrawn);
    CKoutei* shown = AddProcess(0);
    CEvent* reference = AddEvent(1);
    CEvent* hidden = AddEvent(2);
    CEvent* notDrawn = AddEvent(3);
    CEvent* shownEvent = AddEvent(0);
    CEvent* beyond = AddEvent(17);
    CKoutei* selected = AddProcess(0, true);
    CZukeiBox* shape = AddShape(0);

    // Runs the delete as one edit step.
    test::InEditStep(doc, [&] { chartLayers.DeleteShownLayerObjects(); });
    // Only the process and the event on shown layer 0 leave the object list; the event on layer 17
    // stays.
    EXPECT_EQ(Entries(doc.GetState().GetObjList()),
              (std::vector<CDataHeader*>{reference, hidden, notDrawn, beyond}));
    // Selected objects and shapes are not touched.
    EXPECT_EQ(doc.GetState().GetSelList().GetHead(), selected);
    EXPECT_EQ(doc.GetState().GetZukeiList().GetHead(), shape);
    // The view was told once of the removed process.
    EXPECT_EQ(view.CountFor(shown), 1);

    // Undo puts both back at their former positions, as the same objects.
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(Entries(doc.GetState().GetObjList()),
              (std::vector<CDataHeader*>{shown, reference, hidden, notDrawn, shownEvent, beyond}));
}

} // namespace
} // namespace tembra
