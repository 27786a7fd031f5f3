// The resource input window (258 "資源入力設定"), shown while resources are put on processes:
// the names and the quantities that a click gives to a process. The rows are a stamp: each
// process clicked takes them (the quantities not 0), and the window names in its caption the
// process it applies to from then on (by its first term, else by its dates); a quantity typed
// then goes to that process at once. A quantity typed, with what it gives the process, is one
// undo step (typing on in the same field continues it). Binding the window to a document afresh
// makes it apply to no process.
#pragma once

#include "dialogs/settings/ResourceDlgBase.h"
#include "model/SeqNumber.h"

namespace tembra {

class CKoutei;

class CResourceInputDlg : public CResourceDlgBase {
    Q_OBJECT
public:
    static constexpr int IDD = 258;

    explicit CResourceInputDlg(QWidget* parent = nullptr);

    // The process the window applies to; null for none and for one no longer in the chart. A
    // process replaced by a copy of it (its resources given, an undo) is found by its number.
    const CKoutei* InputKoutei() const;
    // The window applies to the process from now on (null: none), and names it.
    void SetInputKoutei(const CKoutei* process);

protected:
    void TableBound() override;
    void QuantityEdited(int row, const std::string& text) override;
    void OtherEdit(ChartChange kinds) override;

private:
    void ShowCaption(const CKoutei* process);

    mutable const CKoutei* m_process = nullptr;
    CObSeqNumber m_number;
};

} // namespace tembra
