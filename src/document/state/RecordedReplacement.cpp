/*
 * Swaps one entry of the chart's object list or selection list for a new object and records the
 * change for undo. Both entry points first check Replaces. Put then hands the old object's draw
 * place to the new one, sets the node, records the change and redraws. ReplaceSelAt afterwards
 * moves the selection node as its mode asks.
 */
#include "document/state/RecordedReplacement.h"

#include "document/state/ChartNotifier.h"
#include "document/state/ChartObjects.h"
#include "document/state/ChartSelection.h"
#include "document/state/ChartUndo.h"
#include "document/state/SelectionHomes.h"
#include "model/DataHeader.h"

namespace tembra {

bool CRecordedReplacement::Replaces(const OwnedObList<CDataHeader>& list, POSITION pos,
                                    const CDataHeader* newObject) {
    const CDataHeader* old = list.GetAt(pos);
    return old != nullptr && newObject != nullptr && newObject != old;
}

CDataHeader* CRecordedReplacement::Put(OwnedObList<CDataHeader>& list, POSITION pos,
                                       CDataHeader* newObject, Moves moves) {
    CDataHeader* old = list.GetAt(pos);
    SelectionHomes::TakeOver(old, newObject);
    // A new object that goes on to the end of the list leaves where the old one stood: the
    // record keeps that place, so that an undo gives the list its order back.
    const bool leaves = moves == Moves::ToTail && pos->next != nullptr;
    const CDataHeader* next = leaves ? list.GetAt(pos->next) : nullptr;
    list.SetAt(pos, newObject);
    const int recorded =
        leaves ? m_undo.AddChangeAt(old, newObject, next) : m_undo.AddChange(old, newObject);
    // A zero record leaves the old object kept by nothing, so Discard deletes it unless a list
    // still holds it, and the caller gets null.
    if (recorded == 0) {
        m_removal.Discard(old);
        old = nullptr;
    }
    m_notifier.RedrawObject(newObject);
    return old;
}

CDataHeader* CRecordedReplacement::ReplaceObjAt(POSITION pos, CDataHeader* newObject) {
    OwnedObList<CDataHeader>& list = m_objects.GetObjList();
    return Replaces(list, pos, newObject) ? Put(list, pos, newObject, Moves::No) : nullptr;
}

CDataHeader* CRecordedReplacement::ReplaceSelAt(POSITION pos, CDataHeader* newObject,
                                                SelReplaceMode mode) {
    OwnedObList<CDataHeader>& list = m_objects.GetSelList();
    if (!Replaces(list, pos, newObject)) {
        return nullptr;
    }
    CDataHeader* old =
        Put(list, pos, newObject, mode == SelReplaceMode::KeepAtTail ? Moves::ToTail : Moves::No);
    // The node is moved only after Put has read pos->next.
    switch (mode) {
    case SelReplaceMode::Deselect:
        m_selection.UnselectAt(pos);
        break;
    case SelReplaceMode::KeepAtTail:
        m_selection.MoveSelToTail(pos);
        break;
    case SelReplaceMode::KeepAtTailInPlace:
        m_selection.MarkSelected(pos);
        break;
    case SelReplaceMode::KeepInPlace:
        break;
    }
    return old;
}

} // namespace tembra
