// The ways of working the schedule document's own operations offer a caller, each named by what
// it chooses.
#pragma once

namespace tembra {

// Whether the deselection of the cells also ends a temporary switch to the item mode: the mode
// saved for it comes back and the undo history is emptied.
enum class RestoreSavedMode {
    No,
    Yes,
};

// Whether the selected date range is emptied once it is redrawn, or stays.
enum class ColumnRangeAfter {
    Keep,
    Clear,
};

// Whether a chart whose dates the calendar's window cannot hold is refused silently, or after a
// message that names the dates.
enum class FitFailure {
    Silent,
    Tell,
};

// The layers of the objects a File > Insert takes in: the layers they were read with, or the
// layers the output-layer dialog gives before they go in.
enum class InsertLayers {
    AsRead,
    Ask,
};

// Whether the processes held for an insert get the records of the relation lines that link them
// (built over the working calendar given) before they go in.
enum class LinkHeldProcesses {
    No,
    Yes,
};

} // namespace tembra
