// The removal of a record from one of the chart's lists into the undo history: the history takes
// it with its place (the entry after it), so that an undo puts it back there. A record that the
// history cannot take goes at once, unless a list still holds it.
//
// The document, the shapes and the progress lines remove through it. Files: RecordedRemoval.cpp.
#pragma once

#include "model/ObList.h"

namespace tembra {

class CChartObjects;
class CChartUndo;
class CDataHeader;

class CRecordedRemoval {
public:
    CRecordedRemoval(CChartObjects& objects, CChartUndo& undo) : m_objects(objects), m_undo(undo) {}
    CRecordedRemoval(const CRecordedRemoval&) = delete;
    CRecordedRemoval& operator=(const CRecordedRemoval&) = delete;

    // Takes the entry at pos out of the list into the history; deletes it (false) when that
    // cannot be recorded.
    bool Remove(OwnedObList<CDataHeader>& list, POSITION pos);
    // Deletes a record that an edit took out of its list and the history could not take, unless
    // a list still holds it.
    void Discard(CDataHeader* object);

private:
    CChartObjects& m_objects;
    CChartUndo& m_undo;
};

} // namespace tembra
