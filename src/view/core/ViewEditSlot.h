// The edit functions of a chart view's dispatch tables: one slot each, chosen by the document's
// mode and operation.
#pragma once

namespace tembra {

// The edit functions of the dispatch tables, one slot each; an empty slot answers 0.
enum class ViewEditSlot : int {
    KouteiDraw,     // mode 1, draw
    YogoDraw,       // mode 2, draw
    Shincyoku,      // mode 3, draw and edit
    ZukeiDraw,      // mode 4, draw
    EventInput,     // mode 6, draw
    ShigenDraw,     // mode 7, draw
    KouteiPick,     // mode 1, edit and pick
    YogoEdit,       // mode 2, edit and pick
    ZukeiEdit,      // mode 4, edit and pick
    ObjectEdit,     // mode 5, edit and pick
    EventSelect,    // mode 6, edit and pick
    ShigenEdit,     // mode 7, edit and pick
    ChartEdit,      // mode 8, edit and pick
    KouteiCopyMove, // mode 1, place a copy or a move
    YogoCopyMove,
    ZukeiCopyMove,
    EventCopyMove,
    ShigenCopyMove,
    ChartCopyMove,
    ZukeiDeform,    // mode 4, transform
    ChartTransform, // mode 8, transform
    ItemCellInput,  // the item area, before the tables
    TrackItemArea,
    Count,
};

} // namespace tembra
