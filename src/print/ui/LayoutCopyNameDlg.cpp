/*
 * A modal dialog that asks for the file name a layout copy should get. The caller's outcome and
 * name are reached through pointers. The outcome is reset to kCopyNothing at construction, so
 * cancelling leaves it there. On 決定, the field checks run first, then CheckCopyName decides
 * whether to stay open, show a message or finish. Only a zero answer writes the outcome back, and
 * only kCopyNewName also writes the name.
 */
#include "print/ui/LayoutCopyNameDlg.h"

#include "platform/Ui.h"
#include "platform/qt/EnterMovesFocus.h"
#include "platform/qt/TextFieldCheck.h"
#include "platform/qt/TypedTextRefusal.h"
#include "print/LayoutCopy.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tembra {

namespace {

// An answer equal to this value, after its message is shown, also returns focus to the name field.
constexpr UINT kWrongName = 5123;

} // namespace

// Both out-pointers must be non-null and outlive the dialog; the name is read once here as the
// starting name.
CLayoutCopyNameDlg::CLayoutCopyNameDlg(int masterMode, int* outcome, std::string* name,
                                       QWidget* parent)
    : QDialog(parent), m_masterMode(masterMode), m_outcome(outcome), m_name(name),
      m_startName(*name), m_field(new QLineEdit(this)),
      m_masterNote(new QLabel(QString::fromUtf8("マスター書式には上書き複写できません。\n\n書式ファ"
                                                "イル名を変更してから決定ボタンを押して"
                                                "ください。\nまた、この書式ファイルの複写をキャンセ"
                                                "ルする場合は取り消しボタンを押してくだ"
                                                "さい。"),
                              this)),
      m_existingNote(new QLabel(QString::fromUtf8("複写先に同一のファイル名が存在します。\n\n書式フ"
                                                  "ァイル名を変更して決定ボタンを押すか、上"
                                                  "書きする場合はそのまま決定ボタンを押してください"
                                                  "。\nまた、この書式ファイルの複写をキャン"
                                                  "セルする場合は取り消しボタンを押してください"),
                                this)),
      m_ok(new QPushButton(QString::fromUtf8("決定"), this)),
      m_cancel(new QPushButton(QString::fromUtf8("取消"), this)) {
    // A character the files cannot hold is refused where it is typed.
    RefuseUnstorableAsTypedOnShow(this);
    *m_outcome = kCopyNothing;
    setWindowTitle(QString::fromUtf8("書式ファイル複写名設定"));
    m_field->setText(QString::fromStdString(m_startName));
    m_masterNote->setWordWrap(true);
    m_existingNote->setWordWrap(true);
    // Exactly one of the two notes is visible, chosen by whether masterMode is 1.
    m_masterNote->setVisible(masterMode == 1);
    m_existingNote->setVisible(masterMode != 1);
    auto* group = new QGroupBox(QString::fromUtf8("書式ファイル名"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_field);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_masterNote);
    layout->addWidget(m_existingNote);
    layout->addLayout(buttons);
    // No button is default, so Enter never triggers 決定 directly; CEnterMovesFocus handles it
    // instead.
    for (QPushButton* button : {m_ok, m_cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // Enter in the name field does nothing; on 決定 it checks the name, on 取消 it cancels.
    auto* enter = new CEnterMovesFocus(this);
    // An empty action makes Enter in the name field do nothing.
    enter->SetAction(m_field, {});
    enter->SetButtons(m_ok, m_cancel);
    // This connects to the overridden accept, so every 決定 runs the checks below before the dialog
    // closes.
    connect(m_ok, &QPushButton::clicked, this, &CLayoutCopyNameDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(440, 220);
}

void CLayoutCopyNameDlg::accept() {
    // A failed field check keeps the dialog open with nothing written.
    if (!CheckTextFields(this)) {
        return;
    }
    const std::string name = m_field->text().toStdString();
    int outcome = kCopyNothing;
    // CheckCopyName sets the outcome only through this local variable; the caller's value is
    // untouched until the checks pass.
    const UINT answer = CheckCopyName(m_startName, name, m_masterMode == 1, outcome);
    // This answer keeps the dialog open without a message.
    if (answer == kCopyNameStay) {
        return;
    }
    // Any other nonzero answer is passed to AfxMessageBox as a message id, and the dialog stays
    // open.
    if (answer != 0) {
        AfxMessageBox(answer, MB_OK | MB_ICONEXCLAMATION);
        if (answer == kWrongName) {
            m_field->setFocus();
        }
        return;
    }
    *m_outcome = outcome;
    // For any other outcome the caller's name keeps its starting value.
    if (outcome == kCopyNewName) {
        *m_name = name;
    }
    QDialog::accept();
}

} // namespace tembra
