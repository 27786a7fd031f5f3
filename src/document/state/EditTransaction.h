// One edit of the chart, as a scope: the one-step undo history is emptied and held open as one
// step (an edit opened inside another joins it), and when the outermost edit ends the document's
// parts and its views are told once, with the kinds of change and the objects redrawn, instead of
// once per record changed (CChartNotifier). While an edit is open each view only takes where a
// redrawn object is drawn (the edit may change or delete it before it ends); the repaint, and what
// follows a changed object (the resource charts built from the processes), wait for the notice.
//
// Every editing operation of the chart opens one of these; no edit empties the history or groups
// its records otherwise. (What ends the objects the records refer to, a new or opened chart,
// forgets them through the history instead: that is no edit.) An edit that names no kind of change
// only ends the undo step (a change of mode, after which nothing before it can be undone). The
// follow-up of an edit that comes after it has ended (the relation-line check after a move)
// continues its step: undone with it, and told as an edit of its own.
//
// An edit that recorded a change in the history has changed the chart: it marks the document
// modified and changed since its last save when it ends. One that recorded nothing (refused,
// taken back, or only a selection within it) marks nothing by itself.
#pragma once

#include "document/state/ChartChange.h"
#include "model/Undo.h"
#include "model/UndoStep.h"

#include <cstddef>

namespace tembra {

class CChartNotifier;
class CChartUndo;

class CEditTransaction {
public:
    CEditTransaction(CUndoHistory& undo, CChartNotifier& notifier, ChartChange change,
                     UndoStepStart start = UndoStepStart::Fresh);
    // The chart's own history and the notifier it restores through.
    CEditTransaction(CChartUndo& undo, ChartChange change,
                     UndoStepStart start = UndoStepStart::Fresh);
    ~CEditTransaction();
    CEditTransaction(const CEditTransaction&) = delete;
    CEditTransaction& operator=(const CEditTransaction&) = delete;

    // Adds kinds of change found on the way (an edit that turns out to touch more).
    void Add(ChartChange change) { m_change = m_change | change; }

private:
    UndoStepT<CUndoHistory> m_step;
    CUndoHistory& m_undo;
    CChartNotifier& m_notifier;
    ChartChange m_change;
    // The records the history held once the step was open: more at the end is a change.
    std::size_t m_recordsBefore = 0;
};

} // namespace tembra
