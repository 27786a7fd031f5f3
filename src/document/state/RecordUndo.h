// Whether an edit records each change for undo, or leaves the history empty because it no longer
// describes the chart (CTembraDoc::InsertKouteiBlock, CKoumokuCells::PasteKoumoku).
#pragma once

namespace tembra {

enum class RecordUndo {
    No,
    Yes,
};

} // namespace tembra
