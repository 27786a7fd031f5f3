// The object list of the document: deleting the selected and the unselected objects and shapes
// with undo records, the lookups in the application's clipboard, and dropping every selection.
#include "document/AppState.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/parts/ChartProgressLines.h"
#include "document/parts/EmbeddedItems.h"
#include "document/parts/ResourceCharts.h"
#include "document/state/RecordedRemoval.h"
#include "model/RecordCast.h"

namespace tembra {

// ---- Deletion with undo -------------------------------------------------------------------------

void CTembraDoc::DiscardUnrecorded(CDataHeader* object) {
    CRecordedRemoval(m_state.m_objects, m_state.m_undo).Discard(object);
}

bool CTembraDoc::RemoveRecorded(OwnedObList<CDataHeader>& list, POSITION pos) {
    return CRecordedRemoval(m_state.m_objects, m_state.m_undo).Remove(list, pos);
}

// Each pass deletes the current head, so the loop ends only because DeleteObjAt takes that entry
// out of the object list.
void CTembraDoc::DeleteAllObjects() {
    while (!m_state.GetObjList().IsEmpty()) {
        m_state.DeleteObjAt(m_state.GetObjList().GetHeadPosition());
    }
}

// A null shape is ignored. A shape that is not in the shape list is still dropped from the
// selection and redrawn, but no removal is recorded.
void CTembraDoc::DeleteZukei(CDataHeader* shape) {
    if (shape == nullptr) {
        return;
    }
    // The shape leaves the selection list first, so nothing selected keeps pointing at it once it
    // is removed.
    if (const POSITION selected = m_state.GetSelList().Find(shape)) {
        m_state.GetSelList().RemoveAt(selected);
    }
    // The shape is redrawn while it is still in the shape list, before its removal is recorded for
    // undo.
    m_state.RedrawObject(shape);
    if (const POSITION pos = m_state.GetZukeiList().Find(shape)) {
        RemoveRecorded(m_state.GetZukeiList(), pos);
    }
}

void CTembraDoc::DeleteSelection() {
    // Shapes go through DeleteZukei, so their removal is recorded for undo. Every other selected
    // object is deleted at its place in the selection.
    m_state.ForEachSelected([this](POSITION pos, CDataHeader* object) {
        // A process whose lines are not selected stays in the chart and remains selected at this
        // point.
        if (const CKoutei* process = AsKoutei(object);
            process != nullptr && !process->IsLinesSelected()) {
            return; // only some of its parts were selected
        }
        if (object->GetType() == kTypeZukei) {
            DeleteZukei(object);
        } else {
            m_state.DeleteSelAt(pos);
        }
    });
    // Only such partly selected processes can still be selected here, and they are deselected
    // together.
    if (!m_state.GetSelList().IsEmpty()) {
        m_state.UnselectAll(TRUE);
    }
}

// ---- The application's clipboard ----------------------------------------------------------------

CKoutei* CTembraDoc::FindClipKouteiByNumber(const CObSeqNumber& number, int which) {
    return CChartObjects::FindKouteiByNumberIn(GetAppState()->GetObjectClipboard(), number, which);
}

int CTembraDoc::GetClipboardCount() {
    return GetAppState()->GetObjectClipboard().GetCount();
}

// ---- Every selection ----------------------------------------------------------------------------

void CTembraDoc::ClearAllSelections(RestoreSavedMode restore) {
    // With nothing selected this only deselects the resource charts, which are selected in
    // place.
    m_state.UnselectAll(TRUE);
    m_embeddedItems->SetCurrentCntrItem(nullptr, CurrentItemChange::Replace);
    GetKoumokuCells().ClearSelectedKoumokuCells(restore);
    RedrawColumnRange(ColumnRangeAfter::Clear);
    // The deform operations are kept only in shape mode. In any other mode the operation falls
    // back to editing.
    const LONG operation = m_state.m_operation.GetOperation();
    if ((operation == COperationState::kOpDeformApply ||
         operation == COperationState::kOpDeformPick) &&
        m_state.m_operation.GetMode() != COperationState::kModeZukei) {
        m_state.m_operation.SetEditOperation();
    }
}

BOOL CTembraDoc::CanDelete() const {
    // A selected item cell or a column range can be deleted whatever the mode.
    if (GetKoumokuCells().IsKoumokuSelected() || HasColumnRange()) {
        return TRUE;
    }
    switch (m_state.m_operation.GetMode()) {
    case COperationState::kModeKoutei:
    case COperationState::kModeYogo:
    case COperationState::kModeEvent:
    case COperationState::kModeShigen:
        return m_state.GetSelCount() > 0 ? TRUE : FALSE;
    // Progress-line mode asks whether any progress line exists, not whether one is selected.
    case COperationState::kModeShincyoku:
        return m_progressLines->GetShincyokuCount() > 0 ? TRUE : FALSE;
    case COperationState::kModeZukei:
        return m_state.GetSelCount() > 0 ? TRUE : FALSE;
    // Object mode depends on the current embedded item rather than the selection, and chart mode
    // on the count of selected resource charts.
    case COperationState::kModeObject:
        return m_embeddedItems->GetCurrentCntrItem() != nullptr ? TRUE : FALSE;
    case COperationState::kModeChart:
        return GetResourceCharts().CountSelectedCharts(0) > 0 ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

BOOL CTembraDoc::HoldsNothing() const {
    // The item table counts as empty when it reports zero or fewer rows, so the document holds
    // nothing only when that is true and every object, selection, shape, progress, hatch and chart
    // list is empty.
    const bool empty = m_state.GetObjList().IsEmpty() && m_state.GetSelList().IsEmpty() &&
                       m_state.m_objects.GetZukeiList().IsEmpty() &&
                       m_state.m_objects.GetShincyokuList().IsEmpty() &&
                       m_state.m_objects.GetHatchList().IsEmpty() &&
                       m_state.m_objects.GetChartList().IsEmpty() &&
                       GetKoumokuCells().GetKoumokuRowCount(-1) <= 0;
    return empty ? TRUE : FALSE;
}

} // namespace tembra
