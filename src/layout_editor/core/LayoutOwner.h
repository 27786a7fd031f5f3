// What a paper's editing operations ask of the layout that owns it (the editor's document): the
// one-step undo history its changes are recorded in, a redraw of an element in every view, and
// the modified flag. Each operation opens one edit step on the history (CLayoutEditStep), which
// empties it, and then records every element it adds (the paper's list keeps it), removes (with
// the place it stood, CElementPlace) or replaces (the history keeps the old one).
#pragma once

#include "layout_editor/core/ElementPlace.h"
#include "layout_editor/core/LayoutBase.h"
#include "model/Undo.h"
#include "model/UndoStep.h"

namespace marquell {

class CLayoutData;

using CLayoutUndoHistory = tembra::UndoHistoryT<CLayoutData, CElementPlace>;
// One editing operation of the layout, as a scope: the history is emptied and what is recorded
// until the scope ends is undone together.
using CLayoutEditStep = tembra::UndoStepT<CLayoutUndoHistory>;

class ILayoutOwner {
public:
    virtual ~ILayoutOwner() = default;
    virtual CLayoutUndoHistory& GetUndoHistory() = 0;
    // Every view redraws where the element lies.
    virtual void UpdateElement(const CLayoutData& element) = 0;
    virtual void SetModifiedFlag() = 0;
};

} // namespace marquell
