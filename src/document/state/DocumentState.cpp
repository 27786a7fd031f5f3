// The members of the document's state that are not read in the views' hot loops.
#include "document/state/DocumentState.h"

#include "document/state/RecordedRemoval.h"
#include "model/SeqNumber.h"
#include "model/Shigen.h"

namespace tembra {

// Reads from the resource master table, where entry i describes resource number i + 1; the label
// helpers below read the same table.
int CDocumentState::GetShigenName(int n, std::string& name) const {
    return tembra::GetShigenName(GetShigenNames(), n, name);
}

void CDocumentState::MeasureShigenList(const CShigen& resources, int& nameLength,
                                       int& amount) const {
    tembra::MeasureShigenList(resources, GetShigenNames(), nameLength, amount);
}

std::string CDocumentState::GetShigenLabel(const CShigen& resources, int index) const {
    return tembra::GetShigenLabel(resources, GetShigenNames(), index);
}

void CDocumentState::RedrawObject(CObject* object, ChartChange change) {
    m_notifier.RedrawObject(object, change);
}

// The final false makes CChartObjects search the unselected processes; FindSelKouteiByNumber
// passes true for the selected ones.
CKoutei* CDocumentState::FindKouteiByNumber(const CObSeqNumber& number, int which) const {
    return m_objects.FindKouteiByNumber(number, which, false);
}

CKoutei* CDocumentState::FindSelKouteiByNumber(const CObSeqNumber& number, int which) const {
    return m_objects.FindKouteiByNumber(number, which, true);
}

POSITION CDocumentState::AddObj(CDataHeader* object, BOOL redraw) {
    return m_selection.AddObj(object, redraw);
}

POSITION CDocumentState::UnselectAt(POSITION pos, BOOL redraw) {
    return m_selection.UnselectAt(pos, redraw);
}

// Unlike DeleteObjAt, this does not mark the document modified or changed.
int CDocumentState::DeleteSelAt(POSITION pos) {
    CDataHeader* object = GetSelList().GetAt(pos);
    // A position holding no object yields 0, and nothing is redrawn or recorded.
    if (object == nullptr) {
        return 0;
    }
    // The object's area is redrawn before Remove takes it out of the list, while it still stands
    // there.
    RedrawObject(object);
    // CRecordedRemoval takes the entry out of the list and records the deletion with the undo
    // history.
    CRecordedRemoval(m_objects, m_undo).Remove(GetSelList(), pos);
    return 1;
}

int CDocumentState::DeleteObjAt(POSITION pos) {
    CDataHeader* object = GetObjList().GetAt(pos);
    if (object == nullptr) {
        return 0;
    }
    RedrawObject(object);
    CRecordedRemoval(m_objects, m_undo).Remove(GetObjList(), pos);
    // Only deleting from the object list sets the modified and changed-since-save flags.
    m_notifier.MarkChanged();
    return 1;
}

int CDocumentState::SelectInArea(std::int64_t firstDate, int firstRow, std::int64_t lastDate,
                                 int lastRow, AreaNodes nodes) {
    return m_selection.SelectInArea(firstDate, firstRow, lastDate, lastRow, nodes);
}

// Calls CObjectFactory by its class rather than through m_factory, so neither the current layer
// nor the settings come into it.
std::unique_ptr<CDataHeader> CDocumentState::CreateObjectByKind(int type, UINT subKind) {
    return CObjectFactory::CreateObjectByKind(type, subKind);
}

std::unique_ptr<CKoutei> CDocumentState::CreateKoutei(const CChartPos* source,
                                                      AssignNumber number) {
    return m_factory.CreateKoutei(source, number);
}

// The same as CreateKoutei with AssignNumber::No: the counter gives the new process no number.
std::unique_ptr<CKoutei> CDocumentState::CreateKouteiNoNumber(const CChartPos* source) {
    return m_factory.CreateKoutei(source, AssignNumber::No);
}

std::unique_ptr<CKoutei> CDocumentState::CopyKoutei(const CKoutei* process, KeepNumber keep) {
    return m_factory.CopyKoutei(process, keep);
}

// Compares with the numbers' operator== and turns the result into TRUE or FALSE.
BOOL CDocumentState::IsSameSeqNumber(const CObSeqNumber& a, const CObSeqNumber& b) {
    return a == b ? TRUE : FALSE;
}

} // namespace tembra
