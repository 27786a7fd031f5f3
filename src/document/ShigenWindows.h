// The resource windows of the main window as the chart view sees them: the input window's table
// (a resource number and a quantity per row) and the process it is for, and the edit window that
// shows the resources of the process picked last. The shell registers its windows with the
// application's state (CAppState forwards, and answers for missing windows: an empty table, no
// process, nothing shown).
//
// The input window is for one process at a time: a click on a process makes the window its own
// (showing the process's resources), and the quantities typed there go to that process as they
// are typed. Rows typed while the window is for no process (before the first click) are given to
// the process clicked first.
#pragma once

#include "model/Shigen.h"

#include <vector>

namespace tembra {

class CKoutei;

class IShigenWindows {
public:
    virtual ~IShigenWindows() = default;
    // The rows of the input table, in order; a row without a quantity holds 0.
    virtual std::vector<CShigenData> GetInputEntries() = 0;
    // The edit window shows the process's resources (null: none).
    virtual void ShowKoutei(const CKoutei* process) = 0;

    // The process the input window is for; null for none, and for one no longer in the chart.
    virtual const CKoutei* GetInputKoutei() = 0;
    // Whether quantities were typed into the input window while it was for no process.
    virtual bool HasInputForNone() = 0;
    // The input window is for the process from now on (null: none). With showResources it shows
    // the process's resources; without, its rows stay as they are (they are the process's).
    virtual void SetInputKoutei(const CKoutei* process, bool showResources) = 0;
};

} // namespace tembra
