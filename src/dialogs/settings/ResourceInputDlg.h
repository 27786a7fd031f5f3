// The resource input window (258 "資源入力設定"), shown while resources are put on processes:
// the names, and the quantities of the process the window is for. A click on a process makes the
// window its own (the caption names the process by its first term, and the rows show its
// resources); a quantity typed then goes to that process at once, one undo step for the typing
// of one process. Quantities typed while the window is for no process wait for the first process
// clicked, which takes them (see ShigenWindows.h). Binding the window to a document afresh makes
// it for no process.
#pragma once

#include "dialogs/settings/ResourceDlgBase.h"

namespace tembra {

class CKoutei;

class CResourceInputDlg : public CResourceDlgBase {
    Q_OBJECT
public:
    static constexpr int IDD = 258;

    explicit CResourceInputDlg(QWidget* parent = nullptr);

    // The process the window is for; null for none and for one no longer in the chart.
    const CKoutei* InputKoutei() const;
    bool HasInputForNone() const { return m_typedForNone; }
    // The window is for the process from now on (null: none); with showResources its rows show
    // the process's resources.
    void SetInputKoutei(const CKoutei* process, bool showResources);

protected:
    void TableBound() override;
    void QuantityTyped() override;

private:
    void ShowCaption(const CKoutei* process);

    const CKoutei* m_process = nullptr;
    bool m_typedForNone = false;
};

} // namespace tembra
