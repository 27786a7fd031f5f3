#include "document/state/RecordedRemoval.h"

#include "document/state/ChartObjects.h"
#include "document/state/ChartUndo.h"
#include "model/DataHeader.h"

namespace tembra {

void CRecordedRemoval::Discard(CDataHeader* object) {
    // Without a record the object could come back from nowhere: it goes now. What a list still
    // holds is the list's, whatever the history said.
    if (!m_objects.Holds(object)) {
        delete object;
    }
}

bool CRecordedRemoval::Remove(OwnedObList<CDataHeader>& list, POSITION pos) {
    CDataHeader* object = list.GetAt(pos);
    POSITION after = pos;
    list.GetNext(after);
    const CDataHeader* next = list.GetAt(after);
    list.RemoveAt(pos);
    if (m_undo.AddDeleteAt(object, next) == 0) {
        Discard(object);
        return false;
    }
    return true;
}

} // namespace tembra
