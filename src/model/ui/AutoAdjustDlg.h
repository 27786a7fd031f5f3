// The confirmation of the automatic adjustment (134 "自動調整の確認"): yes (OK) or no, and the
// box "初期設定期間に限定する" (1602), checked by default. Under the question the list of what the
// adjustment would move for the box as it stands (IDC_MOVES), read again when the box changes.
// The controls carry their template ids as object names.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QLabel;

namespace tembra {

class CAutoAdjustDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 134;
    enum : int { IDC_LIMIT = 1602, IDC_MOVES = 1603 };
    // moves: the lines (CP932) for a choice of the box; null shows no list.
    using MovesText = std::function<std::string(bool limitToPeriod)>;

    explicit CAutoAdjustDlg(bool limitToPeriod, MovesText moves = {}, QWidget* parent = nullptr);
    ~CAutoAdjustDlg() override;
    bool LimitToPeriod() const;

private:
    void ShowMoves();

    MovesText m_movesText;
    QCheckBox* m_limit = nullptr;
    QLabel* m_moves = nullptr;
};

} // namespace tembra
