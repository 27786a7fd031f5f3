// The members of the document's lists that are not read in the views' hot loops.
#include "document/DocumentLists.h"

#include "model/SeqNumber.h"
#include "model/Shigen.h"

namespace tembra {

// The tembra:: qualification is needed in these three forwarders: unqualified, the call would find
// this member's own name first and call itself instead of the free function over the resource
// table.
int CDocumentLists::GetShigenName(int n, std::string& name) const {
    return tembra::GetShigenName(GetShigenNames(), n, name);
}

void CDocumentLists::MeasureShigenList(const CShigen& resources, int& nameLength,
                                       int& amount) const {
    tembra::MeasureShigenList(resources, GetShigenNames(), nameLength, amount);
}

std::string CDocumentLists::GetShigenLabel(const CShigen& resources, int index) const {
    return tembra::GetShigenLabel(resources, GetShigenNames(), index);
}

// Whether anything is drawn, including while redrawing is held, is decided by the notifier alone.
void CDocumentLists::RedrawObject(CObject* object, ChartChange change) {
    m_notifier.RedrawObject(object, change);
}

// The two finders differ only in the flag passed to CChartObjects: false searches as the
// unselected finder, true in FindSelKouteiByNumber as the selected one.
CKoutei* CDocumentLists::FindKouteiByNumber(const CObSeqNumber& number, int which) const {
    return m_objects.FindKouteiByNumber(number, which, false);
}

CKoutei* CDocumentLists::FindSelKouteiByNumber(const CObSeqNumber& number, int which) const {
    return m_objects.FindKouteiByNumber(number, which, true);
}

// Additions and deselections go through the selection, which owns the moves between the lists and
// the redraws.
POSITION CDocumentLists::AddObj(CDataHeader* object, BOOL redraw) {
    return m_selection.AddObj(object, redraw);
}

POSITION CDocumentLists::UnselectAt(POSITION pos, BOOL redraw) {
    return m_selection.UnselectAt(pos, redraw);
}

int CDocumentLists::SelectInArea(std::int64_t firstDate, int firstRow, std::int64_t lastDate,
                                 int lastRow, AreaNodes nodes) {
    return m_selection.SelectInArea(firstDate, firstRow, lastDate, lastRow, nodes);
}

// Turns the comparison into a Win32 BOOL, so callers testing against TRUE see exactly 1.
BOOL CDocumentLists::IsSameSeqNumber(const CObSeqNumber& a, const CObSeqNumber& b) {
    return a == b ? TRUE : FALSE;
}

} // namespace tembra
