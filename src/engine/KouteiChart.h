// What the process engine sees of a chart: the chart implements it, the engine reads and writes
// the chart through it alone. The processes it walks are in the object list and the selection
// list; every change it makes to a list goes through the members below, which record it for undo
// and redraw it as the chart does for any edit.
#pragma once

#include "model/ChartPos.h"
#include "model/DataHeader.h"
#include "model/Koutei.h"
#include "model/NumberChoice.h"
#include "model/ObList.h"
#include "model/SelectionModes.h"
#include "model/Undo.h"
#include "model/UndoStep.h"
#include "platform/Types.h"

#include <memory>

namespace tembra {

class CCalendar;
class CSyokiSet;
class IChartEdit;
class IKouteiDocument;
class KouteiNumberIndex;

class IKouteiChart {
public:
    virtual ~IKouteiChart() = default;

    // ---- What the engine reads ----
    // The unselected objects in drawing order, and the selection.
    virtual OwnedObList<CDataHeader>& GetObjList() = 0;
    virtual const OwnedObList<CDataHeader>& GetObjList() const = 0;
    virtual OwnedObList<CDataHeader>& GetSelList() = 0;
    virtual const OwnedObList<CDataHeader>& GetSelList() const = 0;
    // The working calendar and the settings the moves count days by.
    virtual const CCalendar& GetWorkCalendar() const = 0;
    virtual const CSyokiSet& GetSyokiSet() const = 0;
    // What the processes ask of the chart while they move (the calendar, "HolidayAuto", the
    // views to redraw).
    virtual IKouteiDocument& GetKouteiSeam() = 0;
    // The box the objects of a list cover (start GetMaxDate and end GetMinDate when none).
    virtual CChartPos GetListExtent(const ObList<CDataHeader>& list) const = 0;

    // ---- Records ----
    // A copy of the process, keeping its number or taking a new one; null after message 5017.
    virtual std::unique_ptr<CKoutei> CopyKoutei(const CKoutei* process, KeepNumber keep) = 0;
    // Gives the process the counter's next number; FALSE when the numbers are exhausted.
    virtual BOOL AssignSeqNumber(CKoutei* process) = 0;
    // What a process loses when it leaves the selection: the selection of its line, nodes,
    // terms and resources, its pivot mark and, unless it is a relation line, its node numbers.
    virtual void DeselectParts(CKoutei& process) const = 0;

    // ---- Edits of the lists, each recorded for undo and redrawn ----
    // One edit as a scope: the undo step held open (a fresh one, or the last one continued),
    // the processes told changed once when it ends.
    virtual std::unique_ptr<IChartEdit> OpenEdit(UndoStepStart start) = 0;
    // The undo history the edits record into.
    virtual CUndoHistory& GetUndoHistory() = 0;
    // The last edit taken back at once (it cannot be redone) and the chart redrawn.
    virtual void TakeBackEdit() = 0;
    // newObject in the place of the object at pos (in the selection, with mode saying where the new
    // object goes, or in the object list): the old object goes to the undo step. Returns it, or
    // null.
    virtual CDataHeader* ReplaceSelAt(POSITION pos, CDataHeader* newObject,
                                      SelReplaceMode mode) = 0;
    virtual CDataHeader* ReplaceObjAt(POSITION pos, CDataHeader* newObject) = 0;
    // Deletes the selected (unselected) object at pos with an undo record.
    virtual int DeleteSelAt(POSITION pos) = 0;
    virtual int DeleteObjAt(POSITION pos) = 0;
    // The moves between the lists: selected, at the end of the selection; back to the object
    // list, where it was selected from.
    virtual POSITION AddSel(CDataHeader* object) = 0;
    virtual POSITION SelectAt(POSITION pos) = 0;
    virtual POSITION UnselectAt(POSITION pos) = 0;
    // numbers: an index of the processes by number built over the lists as they are left.
    virtual POSITION UnselectAll(SelectedParts parts, KouteiNumberIndex* numbers = nullptr) = 0;
    // Deselects the selected, unmarked processes by rule (-1: all of them).
    virtual void FilterKoutei(int rule) = 0;

    // ---- Redraws ----
    // While held, additions to the lists do not redraw the object.
    virtual BOOL IsRedrawHeld() const = 0;
    virtual void SetRedrawHold(BOOL hold) = 0;
    // The whole chart redrawn for a change of the selection that was not redrawn one by one.
    virtual void TellWholeSelection() = 0;
};

} // namespace tembra
