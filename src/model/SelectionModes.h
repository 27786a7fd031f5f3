// How the moves between a chart's object list and its selection list treat what they move: where
// a replacement in the selection puts the new object, and what a deselect of everything may take
// for granted of the selected processes.
#pragma once

namespace tembra {

// Where the new object of a replacement in the selection list ends up.
enum class SelReplaceMode {
    // Selected, at the end of the selection (the object last chosen).
    KeepAtTail,
    // Out of the selection, so that what changed (a new colour) shows undrawn by it.
    Deselect,
    // Selected, where the old object stood in the selection: for a change the user made to
    // something other than the selection itself (its layer), which leaves its order as it was.
    KeepInPlace,
    // Selected, where the old object stood, marked selected as KeepAtTail marks it: for a
    // caller whose objects, each put at the end in turn, would end where they stand (they are
    // the last of the selection, in the order replaced).
    KeepAtTailInPlace,
};

// What a deselect of everything finds of the selected processes' parts: as the selection left
// them, or deselected already by whoever put the processes there (the selection of their line,
// nodes, terms and resources cleared, and their pivot marks and, but for relation lines, node
// numbers), so that only the processes themselves are left to deselect.
enum class SelectedParts {
    AsLeft,
    Deselected,
};

} // namespace tembra
