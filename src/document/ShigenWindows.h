// The resource windows of the main window as the chart view sees them: the input window's table
// (a resource number and a quantity per row) and the process it is for, and the edit window that
// shows the resources of the process picked last. The shell registers its windows with the
// application's state (CAppState forwards, and answers for missing windows: an empty table, no
// process, nothing shown).
//
// The input window is a stamp: each process clicked takes its rows (the quantities not 0), and
// the window then names that process and applies to it: a quantity typed goes to it at once.
// Every change the windows make (a name, a quantity) is one undo step, and they show the table
// again after an edit of it (an undo).
#pragma once

#include "document/state/ChartChange.h"
#include "model/Shigen.h"

#include <vector>

namespace tembra {

class CKoutei;
class CTembraDoc;

class IShigenWindows {
public:
    virtual ~IShigenWindows() = default;
    // The rows of the input table, in order; a row without a quantity holds 0.
    virtual std::vector<CShigenData> GetInputEntries() = 0;
    // The edit window shows the process's resources (null: none).
    virtual void ShowKoutei(const CKoutei* process) = 0;

    // The process the input window applies to; null for none, and for one no longer in the chart.
    virtual const CKoutei* GetInputKoutei() = 0;
    // The input window applies to the process from now on (null: none), and names it.
    virtual void SetInputKoutei(const CKoutei* process) = 0;

    // An edit of the document ended, with the kinds it changed: a window bound to it shows what
    // changed.
    virtual void ChartChanged(const CTembraDoc& document, ChartChange kinds) = 0;
    // The document goes: a window bound to it is bound to none.
    virtual void DocumentGone(const CTembraDoc& document) = 0;
};

} // namespace tembra
