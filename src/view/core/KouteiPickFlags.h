// The words of a process pick: what PickKoutei (CChartPicker) searches and how (the flags), which
// parts of a process it reports hit, and whether the selection keeps its order. The picker and
// the view take them in by inheritance, so that callers write them as members of either.
#pragma once

#include "platform/Types.h"

namespace tembra {

class CKoutei;

struct KouteiPickFlags {
    // Pick flags of PickKoutei.
    enum : UINT {
        kPickObjects = 1,       // the object list (unselected processes)
        kPickSelection = 2,     // the selection list
        kPickReserved4 = 4,     // no pick reads it; kept in the words the callers pass
        kPickReserved8 = 8,     // likewise
        kPickYogoAttach = 16,   // a node counts only with a term on it; the line is not tested
        kPickStartOnly = 32,    // start nodes only, relation lines skipped
        kPickEndOnly = 64,      // end nodes only, relation lines skipped
        kPickSegment = 128,     // the line tested by its label segment
        kPickDeselect = 0x1000, // parts hit and selected are deselected
        kPickTestOnly = 0x2000, // the selection is not changed
        // What a pick with the other flags would report (its bits and first process), the
        // selection not changed: where a gesture shows what its release will pick. Not with
        // kPickDeselect or a drag's pick of the selection alone.
        kPickProbe = 0x4000,
        // Both lists, in the word the callers that pick anywhere pass.
        kPickAll = kPickObjects | kPickSelection | kPickReserved4 | kPickReserved8,
    };
    // The parts of a process PickKoutei reports hit.
    enum : int {
        kPickedLine = 1,
        kPickedStart = 2, // the start node
        kPickedEnd = 4,   // the end node
        kPickedNodes = kPickedStart | kPickedEnd,
        kPickedWhole = kPickedLine | kPickedNodes,
    };
    // The keep-order argument of PickKoutei.
    enum : int {
        kPickMoveToTail = 0, // each process that stays selected moves to the end of the selection
        kPickKeepOrder = 1,  // the selection keeps its order
    };

    // Selects the parts of the process the bits name, as the pick that reported them does.
    static void SelectPicked(CKoutei& process, int parts);
};

} // namespace tembra
