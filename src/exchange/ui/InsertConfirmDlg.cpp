/*
 * Asks for confirmation before an insert that may place data outside the current settings period,
 * with one check box that asks to adjust the data into the current range. Run copies the request's
 * adjust flag into m_bAdjust, and exec shows it in the check box. Only accept, reached through
 * Yes, reads the box back. Run returns IDOK with the new flag, or IDCANCEL without touching the
 * request. showEvent centres the dialog on its owner's window.
 */
#include "exchange/ui/InsertConfirmDlg.h"

#include "document/requests/DocFileRequests.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tembra {

CInsertConfirmDlg::CInsertConfirmDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(IDD));
    setWindowTitle(QString::fromUtf8("差込"));
    auto* text = new QLabel(QString::fromUtf8("初期設定を対象外にすると現在の設定期間の外にデータが"
                                              "差し込まれる可能性が有ります。\n続行しますか？"),
                            this);
    m_adjust = new QCheckBox(QString::fromUtf8("現在の初期設定範囲内に入るように調整する"), this);
    m_adjust->setObjectName(QString::number(IDC_ADJUST));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* yes = buttons->addButton(QString::fromUtf8("はい(&Y)"), QDialogButtonBox::YesRole);
    yes->setObjectName(QString::number(1));
    yes->setDefault(true);
    QPushButton* no = buttons->addButton(QString::fromUtf8("いいえ(&N)"), QDialogButtonBox::NoRole);
    no->setObjectName(QString::number(2));
    connect(yes, &QPushButton::clicked, this, &CInsertConfirmDlg::accept);
    connect(no, &QPushButton::clicked, this, &CInsertConfirmDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_adjust);
    layout->addWidget(buttons);
}

CInsertConfirmDlg::~CInsertConfirmDlg() = default;

int CInsertConfirmDlg::exec() {
    // Run sets m_bAdjust after construction, so the box is filled here and not in the constructor.
    m_adjust->setChecked(m_bAdjust);
    return QDialog::exec();
}

void CInsertConfirmDlg::accept() {
    // No and closing go through reject, which leaves m_bAdjust unchanged.
    m_bAdjust = m_adjust->isChecked();
    QDialog::accept();
}

void CInsertConfirmDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the window it belongs to.
    if (QWidget* owner = parentWidget()) {
        const QRect frame = owner->window()->frameGeometry();
        // Moves the dialog so its centre lies on the owner frame's centre: a frame centre of
        // (500,400) and a rect centre of (150,60) give a position of (350,340).
        move(frame.center() - rect().center());
    }
}

int CInsertConfirmDlg::Run(DialogRequest& request, QWidget* parent) {
    auto& confirm = static_cast<InsertConfirmRequest&>(request);
    CInsertConfirmDlg dialog(parent);
    dialog.m_bAdjust = confirm.adjust;
    // The request's adjust flag changes only after Yes.
    if (dialog.exec() != QDialog::Accepted) {
        return IDCANCEL;
    }
    confirm.adjust = dialog.m_bAdjust;
    return IDOK;
}

} // namespace tembra
