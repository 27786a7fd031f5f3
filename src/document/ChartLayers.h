// The sixteen layers of a chart: their states and names, the objects counted per layer, the
// moves of objects between layers with undo, the layer map of a paste over the application's
// clipboard, and the deletion of the objects on shown layers (ChartLayers.cpp).
//
// A layer's state: 1 shown, 2 shown for reference, any other value (0, or the 3 the layer dialog
// writes) hidden. Objects are drawn on layers of state 1 or 2 (CLayerSet::IsDrawn); no caller
// takes a non-zero state for a drawn layer. A layer word above 15 counts as layer 15.
//
// The moves replace objects by copies through the chart's replacements, deletions and undo
// history, so it works on the chart's state, and copies events as the chart's events do; the
// layer table and the lists it reads through the chart's objects.
#pragma once

#include "document/state/ChartObjects.h"
#include "model/DataHeader.h"
#include "model/LayerSet.h"
#include "model/ObList.h"
#include "platform/Types.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tembra {

class CChartEvents;
class CDocumentState;

class CChartLayers {
public:
    // Objects per layer.
    using LayerCounts = std::array<int, CLayerSet::kLayerCount>;
    // A layer map: entry i is the target layer of the objects now on layer i.
    using LayerMap = std::array<int, CLayerSet::kLayerCount>;

    CChartLayers(CDocumentState& state, CChartEvents& events);
    CChartLayers(const CChartLayers&) = delete;
    CChartLayers& operator=(const CChartLayers&) = delete;

    // Fills the table up to its 16 layers (shown, no name); 0 as soon as one cannot be made.
    int CreateLayers() { return m_objects.CreateLayers(); }
    // Deletes the layers from the last to the first.
    void DeleteLayers() { m_objects.DeleteAllLayers(); }
    // The state of the object's layer; 0 without a table.
    short IsObjectLayerVisible(const CDataHeader* object) const {
        return m_objects.GetLayerState(object);
    }
    // The state of layer n; 0 for a layer the table does not hold.
    short IsLayerVisible(int n) const;
    // Sets the state of layer n; nothing for a layer the table does not hold. A layer no longer
    // shown takes its objects out of the selection.
    void SetLayerVisible(int n, short state);
    std::string GetLayerName(int n) const;
    void SetLayerName(int n, std::string_view name);
    // The objects and shapes per layer, selected or not, each counted once (layer words above
    // 15 are not counted).
    void CountObjectsPerLayer(LayerCounts& counts) const;
    // The same over the application's object clipboard and its shapes.
    static void CountClipboardPerLayer(LayerCounts& counts);
    // Moves the shapes, processes and events, selected or not, to the layers the map gives
    // (targets clamped to 0..15): each is replaced in its place by a copy on the new layer (a
    // selected one stays selected in its place in the selection), in one undo step. Nothing happens
    // (and nothing is recorded) when no layer that the map moves holds a counted object.
    void MoveLayers(const LayerMap& map);
    // Puts the selected objects of the object mode on the layer (mode 1: processes whose line
    // is selected; 4: shapes; 6: events), each change recorded against a copy of its old state.
    void SetSelLayer(int layer);
    // Before a paste: gives every object and shape of the application's clipboard the layer the
    // map gives (layer words above 15 take entry 15's target). When the map moves a layer that
    // holds clipboard objects, copies of them are first put into backup (when given), so that
    // RestoreClipboard can give the clipboard its layers back. 0 for a map that moves no layer,
    // else 1.
    int RemapClipboardLayers(const LayerMap& map, OwnedObList<CDataHeader>* backup);
    // After the paste: the clipboard's objects and shapes are replaced by those of the backup
    // (which ends empty); the link records follow. An empty or missing backup changes nothing.
    static void RestoreClipboard(OwnedObList<CDataHeader>* backup);
    // Whether a shape or an unselected object lies on a layer 0..15 that is not shown (state
    // other than 1).
    BOOL HasDataOnUnshownLayers() const;
    // After a load of a version that reads them so: shapes and unselected objects with a layer
    // word above 15 go on 15, each keeping the word read for a save in such a version
    // (CDataHeader::PutOnLastLayer). Returns how many did.
    std::size_t ClampLayers();
    // Deletes the unselected objects on shown layers (state 1), each with an undo record;
    // objects on reference and hidden layers, shapes and selected objects stay.
    void DeleteShownLayerObjects();

private:
    CDocumentState& m_state;
    // The events' copies, which an event's move to another layer takes.
    CChartEvents& m_events;
    CChartObjects& m_objects;
};

} // namespace tembra
