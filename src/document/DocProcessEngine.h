// What the document and its commands ask of the process engine, in the chart's own words: each
// is one operation of the engine that works on the document's chart (CTembraDoc::
// GetProcessEngine). The header names no type of the engine, so that the files of the document
// reach it only here and through the chart it sees (CDocProcessChart, document/process); both
// are defined in DocProcessEngine.cpp and process/DocProcessChart.cpp.
#pragma once

#include "model/DataHeader.h"
#include "model/HolidayUse.h"
#include "model/KouteiLinkList.h"
#include "model/KouteiMoveCaller.h"
#include "model/KouteiRefusal.h"
#include "model/ObList.h"
#include "platform/Time.h"

#include <vector>

namespace tembra {

class CKoutei;
class CTembraDoc;
struct CKouteiDrag;

// Moves (or, by operation, copies) the selected processes by offset and rows, only their
// selected nodes, as the engine's process move does (CKouteiEngine::MoveKoutei), the spare days
// left as they are; drag pins the nodes it names (null: none).
void MoveKoutei(CTembraDoc& doc, CTimeSpan offset, int rows, int operation, const CKouteiDrag* drag,
                KouteiMoveCaller caller);

// Gives the selected calendar-day processes the net spans of their link records back, in the
// passes a move makes (CKouteiEngine::AdjustKoutei), as in a drag. Nothing without records.
void AdjustKoutei(CTembraDoc& doc, KouteiLinkList& records);

// The relation-line check after an edit (CKouteiChains::PropagateKankei): 0 after a refusal,
// which took the edit back and told the user (TellKouteiRefusal), else 1.
int PropagateKankei(CTembraDoc& doc);

// Tells the user why the engine refused an edit (its message box); true when it was refused.
// Whoever runs an edit of the engine for the user passes the refusal here.
bool TellKouteiRefusal(KouteiRefusal refusal);

// Selects the chains linked to the selected processes: direction 1 towards the successors, 0
// towards the predecessors; depth 1 also takes one step back from everything selected
// (CKouteiChains::SelectLinkedKoutei). 1 when a process was selected.
int SelectLinkedKoutei(CTembraDoc& doc, int direction, int depth);

// Moves the end of the first selected process by amount and its chain with it, spare days giving
// way (CKouteiChains::ChangeKouteiDays at the end). 0 when nothing is selected or the chain leads
// back to the process, else 1.
int ChangeKouteiDays(CTembraDoc& doc, CTimeSpan amount);

// How the processes of a list count their days; those counting calendar days go into
// calendarDays (when given) in the order of their end dates (CKouteiEngine::
// ClassifyHolidayUseInList).
HolidayUse ClassifyHolidayUseInList(const ObList<CDataHeader>& list,
                                    std::vector<CKoutei*>* calendarDays);

// Moves the relation lines of the list to its end, keeping their order; 1 when it holds one.
int MoveRelationLinesLast(ObList<CDataHeader>& list);

} // namespace tembra
