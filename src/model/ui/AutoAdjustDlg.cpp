/*
 * Asks whether to run the automatic adjustment of processes, with a check box that limits it to
 * the period of the initial settings. Given a moves callback, a plain-text label under the
 * question shows the callback's CP932 lines for the box's current state and is refilled on every
 * toggle. Without a callback the label stays hidden. Yes accepts and No rejects; afterwards the
 * caller reads LimitToPeriod.
 */
#include "model/ui/AutoAdjustDlg.h"

#include "platform/qt/Cp932Text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace tembra {

CAutoAdjustDlg::CAutoAdjustDlg(bool limitToPeriod, MovesText moves, QWidget* parent)
    : QDialog(parent), m_movesText(std::move(moves)) {
    setObjectName(QString::number(IDD));
    setWindowTitle(QString::fromUtf8("自動調整の確認"));
    auto* question = new QLabel(QString::fromUtf8("工程の自動調整を行いますか？"), this);
    m_limit = new QCheckBox(QString::fromUtf8("初期設定期間に限定する"), this);
    m_limit->setObjectName(QString::number(IDC_LIMIT));
    m_limit->setChecked(limitToPeriod);
    auto* note = new QLabel(QString::fromUtf8("（OFFにすると処理に時間がかかります）"), this);
    m_moves = new QLabel(this);
    m_moves->setObjectName(QString::number(IDC_MOVES));
    // Plain text keeps the list's characters from being read as rich text.
    m_moves->setTextFormat(Qt::PlainText);
    // An empty callback hides the label, and ShowMoves then leaves it unfilled.
    m_moves->setVisible(static_cast<bool>(m_movesText));
    connect(m_limit, &QCheckBox::toggled, this, [this] { ShowMoves(); });

    auto* yes = new QPushButton(QString::fromUtf8("はい"), this);
    yes->setObjectName(QString::number(1));
    auto* no = new QPushButton(QString::fromUtf8("いいえ"), this);
    no->setObjectName(QString::number(2));
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(m_moves);
    layout->addWidget(m_limit);
    layout->addWidget(note);
    layout->addLayout(buttons);
    // toggled fires only on a change, so the label for the initial state of the box is filled
    // here.
    ShowMoves();
}

CAutoAdjustDlg::~CAutoAdjustDlg() = default;

void CAutoAdjustDlg::ShowMoves() {
    if (m_movesText) {
        // The list ends with its last line; the box needs no empty line under it.
        m_moves->setText(FromCp932(m_movesText(m_limit->isChecked())).trimmed());
    }
}

bool CAutoAdjustDlg::LimitToPeriod() const {
    return m_limit->isChecked();
}

} // namespace tembra
