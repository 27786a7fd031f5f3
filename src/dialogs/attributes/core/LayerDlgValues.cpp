/*
 * Converts between the stored state of a layer and the dialogs' list indexes and texts, and keeps
 * the button rules of the layer settings values. LoadLayerSet fills a LayerSetValues from the
 * layers and the document state. ClickLayer, ChooseState and SetAll then change it in place,
 * keeping the current layer shown, and StoreLayerSet writes it back. LoadLayerMove fills the move
 * table with each layer pointing at itself, and RowStateText reads the stored state of whatever
 * layer a row points to.
 */
#include "dialogs/attributes/core/LayerDlgValues.h"
#include "document/ChartLayers.h"
#include "document/state/DocumentState.h"

#include <cstdio>

namespace tembra {

// Stored 1 and 2 keep their meaning; any other value, such as 0 or 3, lands on the hidden index 2.
int LayerStateIndex(short state) {
    switch (state) {
    case 1:
        return kIndexShown;
    case 2:
        return kIndexReference;
    default:
        return kIndexHidden;
    }
}

// Any index other than 0 or 1, including one out of range, stores 3. A layer loaded with a stored
// 0 therefore comes back as 3.
short LayerStateOfIndex(int index) {
    switch (index) {
    case kIndexShown:
        return 1;
    case kIndexReference:
        return 2;
    default:
        return 3;
    }
}

const char* LayerStateText(short state) {
    switch (state) {
    case 1:
        return " 表示";
    case 2:
        return " 参考";
    default:
        return "非表示";
    }
}

std::string LayerCountText(int count) {
    char text[16];
    // "%6d" right-aligns in six places, so 42 becomes "    42". Sixteen bytes hold any int, and
    // snprintf cuts a longer result short rather than overrunning.
    std::snprintf(text, sizeof text, "%6d", count);
    return text;
}

// The first layer marked current wins. Falling back to 0 means StoreLayerSet always sets some
// current layer.
int LayerSetValues::Current() const {
    for (int n = 0; n < kLayers; ++n) {
        if (button[n] == kLayerButtonCurrent) {
            return n;
        }
    }
    return 0;
}

// Clicking the layer that is already current leaves its state choice alone. Every other non-empty
// button, the old current one included, turns filled or empty by its object count. An old current
// layer with 0 objects therefore becomes empty.
void LayerSetValues::ClickLayer(int n) {
    if (n < 0 || n >= kLayers) {
        return;
    }
    if (button[n] != kLayerButtonCurrent) {
        button[n] = kLayerButtonCurrent;
        stateIndex[n] = kIndexShown;
    }
    for (int other = 0; other < kLayers; ++other) {
        if (other != n && button[other] != kLayerButtonEmpty) {
            button[other] = count[other] != 0 ? kLayerButtonFilled : kLayerButtonEmpty;
        }
    }
}

void LayerSetValues::ChooseState(int n, int index) {
    if (n < 0 || n >= kLayers) {
        return;
    }
    // Whatever index is chosen, the current layer is forced back to shown.
    stateIndex[n] = button[n] == kLayerButtonCurrent ? kIndexShown : index;
}

void LayerSetValues::SetAll(int index) {
    for (int n = 0; n < kLayers; ++n) {
        // Going through ChooseState is what keeps the current layer shown during 一括指定.
        ChooseState(n, index);
    }
}

LayerSetValues LoadLayerSet(const CDocumentState& state, const CChartLayers& layers) {
    LayerSetValues values;
    // Counts are zeroed before counting, so a layer CountObjectsPerLayer does not touch reads 0.
    CChartLayers::LayerCounts counts{};
    layers.CountObjectsPerLayer(counts);
    const int current = state.GetCurrentLayer();
    for (int n = 0; n < kLayers; ++n) {
        values.count[n] = counts[n];
        // The current layer takes the current button even if it holds objects.
        values.button[n] = n == current     ? kLayerButtonCurrent
                           : counts[n] != 0 ? kLayerButtonFilled
                                            : kLayerButtonEmpty;
        values.stateIndex[n] = LayerStateIndex(layers.IsLayerVisible(n));
        values.heading[n] = layers.GetLayerName(n);
    }
    return values;
}

void StoreLayerSet(const LayerSetValues& values, CDocumentState& state, CChartLayers& layers) {
    for (int n = 0; n < kLayers; ++n) {
        // States and headings are written first, then the current layer is taken from the buttons,
        // not from the state choices.
        layers.SetLayerVisible(n, LayerStateOfIndex(values.stateIndex[n]));
        layers.SetLayerName(n, values.heading[n]);
    }
    state.SetCurrentLayer(values.Current());
}

const char* LayerMoveValues::RowStateText(int n) const {
    const int to = destination[n];
    // A destination outside 0..kLayers-1 reads as state 0, which shows "非表示".
    return LayerStateText(to >= 0 && to < kLayers ? state[to] : 0);
}

LayerMoveValues LoadLayerMove(const CChartLayers& layers) {
    LayerMoveValues values;
    CChartLayers::LayerCounts counts{};
    layers.CountObjectsPerLayer(counts);
    for (int n = 0; n < kLayers; ++n) {
        // Each source row starts with itself as its destination.
        values.destination[n] = n;
        values.state[n] = layers.IsLayerVisible(n);
        values.heading[n] = layers.GetLayerName(n);
        values.button[n] = counts[n] != 0 ? kLayerButtonFilled : kLayerButtonEmpty;
    }
    return values;
}

} // namespace tembra
