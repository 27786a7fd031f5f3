// The replacement of an object of the chart's lists by another, recorded for undo: the history
// takes the old object, the new one stands in its place and is redrawn.
//
// The document and the parts that change objects by copies replace through it.
// Files: RecordedReplacement.cpp.
#pragma once

#include "document/state/RecordedRemoval.h"
#include "model/ObList.h"
#include "model/SelectionModes.h"

namespace tembra {

class CChartNotifier;
class CChartObjects;
class CChartSelection;
class CChartUndo;
class CDataHeader;

class CRecordedReplacement {
public:
    CRecordedReplacement(CChartObjects& objects, CChartSelection& selection, CChartUndo& undo,
                         CChartNotifier& notifier)
        : m_objects(objects), m_selection(selection), m_undo(undo), m_notifier(notifier),
          m_removal(objects, undo) {}
    CRecordedReplacement(const CRecordedReplacement&) = delete;
    CRecordedReplacement& operator=(const CRecordedReplacement&) = delete;

    // Puts newObject (taken over) in the place of the object at pos of the object list, records
    // the change (the history takes the old object) and redraws the new one. Returns the old
    // object, or null when nothing was replaced: an empty position, no new object, or the object
    // at pos itself. When the change cannot be recorded the old object, no longer listed, is
    // deleted and null returned.
    CDataHeader* ReplaceObjAt(POSITION pos, CDataHeader* newObject);
    // The same in the selection list; then the new object goes where mode says.
    CDataHeader* ReplaceSelAt(POSITION pos, CDataHeader* newObject, SelReplaceMode mode);

private:
    // Whether there is something to replace: an object at pos, a new object, and not the same.
    static bool Replaces(const OwnedObList<CDataHeader>& list, POSITION pos,
                         const CDataHeader* newObject);
    // Whether the new object goes on from pos to the end of its list.
    enum class Moves { No, ToTail };
    // Puts newObject at pos with its record and redraws it; the old object, or null when the
    // change could not be recorded (the old object is then gone).
    CDataHeader* Put(OwnedObList<CDataHeader>& list, POSITION pos, CDataHeader* newObject,
                     Moves moves);

    CChartObjects& m_objects;
    CChartSelection& m_selection;
    CChartUndo& m_undo;
    CChartNotifier& m_notifier;
    CRecordedRemoval m_removal;
};

} // namespace tembra
