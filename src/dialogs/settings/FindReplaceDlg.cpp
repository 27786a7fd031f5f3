/*
 * Runs a find and replace dialog. Its caption, and whether 選択 and 選択対象に限定 are enabled, come from
 * MakeFindReplaceState. Both 選択 and 全て置換 go through Finish, which checks the text, writes every
 * field into the request and records which button was pressed before accepting. 取消 only rejects,
 * leaving the request as it came in.
 */
#include "dialogs/settings/FindReplaceDlg.h"

#include "dialogs/settings/core/FindReplaceState.h"
#include "document/requests/EditDialogRequests.h"
#include "platform/Ui.h"
#include "platform/qt/Cp932Text.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/EnterMovesFocus.h"
#include "platform/qt/TextFieldCheck.h"
#include "platform/qt/TypedTextRefusal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tembra {

namespace {

// Only a template: the window title is the caption that MakeFindReplaceState builds from it.
constexpr const char* kTemplateCaption = "選択／置換";

// Both combos are given the same history. NoInsert keeps typed text out of the list, and empty
// entries are skipped so they do not show as blank rows.
QComboBox* HistoryBox(int id, const std::vector<std::string>& history, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(IdName(id));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& entry : history) {
        if (!entry.empty()) {
            box->addItem(FromCp932(entry));
        }
    }
    // Cleared so the box starts with no entry chosen; the caller puts the request's text in
    // afterwards.
    box->setEditText(QString());
    return box;
}

} // namespace

CFindReplaceDlg::CFindReplaceDlg(FindReplaceDlgRequest& request,
                                 const std::vector<std::string>& history, QWidget* parent)
    : QDialog(parent), m_request(request) {
    // A character the files cannot hold is refused where it is typed.
    RefuseUnstorableAsTypedOnShow(this);
    setObjectName(IdName(IDD));
    const FindReplaceState state = MakeFindReplaceState(
        kTemplateCaption, request.mode, request.operation, request.selectionAvailable);
    setWindowTitle(QString::fromStdString(state.caption));
    m_target = HistoryBox(IDC_TARGET, history, this);
    m_replacement = HistoryBox(IDC_REPLACEMENT, history, this);
    m_target->setEditText(FromCp932(request.search));
    m_replacement->setEditText(FromCp932(request.replacement));
    m_whole = new QCheckBox(QString::fromUtf8("完全一致"), this);
    m_whole->setObjectName(IdName(IDC_WHOLE));
    m_whole->setChecked(request.wholeMatch);
    m_limit = new QCheckBox(QString::fromUtf8("選択対象に限定"), this);
    m_limit->setObjectName(IdName(IDC_LIMIT));
    // State comes from the request's selection availability, so the box may be shown checked but
    // disabled.
    m_limit->setEnabled(state.limitEnabled);
    m_limit->setChecked(state.limitChecked);
    m_select = new QPushButton(QString::fromUtf8("選択"), this);
    m_select->setObjectName(IdName(IDC_SELECT));
    m_select->setEnabled(state.selectEnabled);
    // Without autoDefault, focusing a button does not make it the default, so Enter is left to the
    // focus mover instead of pressing it.
    m_select->setAutoDefault(false);
    m_replaceAll = new QPushButton(QString::fromUtf8("全て置換"), this);
    m_replaceAll->setObjectName(IdName(IDC_REPLACE_ALL));
    m_replaceAll->setAutoDefault(false);
    auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
    cancel->setObjectName(IdName(IDCANCEL));
    cancel->setAutoDefault(false);
    connect(m_select, &QPushButton::clicked, this,
            [this] { Finish(FindReplaceDlgRequest::kSelect); });
    connect(m_replaceAll, &QPushButton::clicked, this,
            [this] { Finish(FindReplaceDlgRequest::kReplace); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Enter moves on from every control but 取消, whose Enter cancels.
    auto* enter = new CEnterMovesFocus(this);
    enter->SetButtons(nullptr, cancel);
    // Each combo's line edit is watched as well as the combo itself, since that is where the keys
    // go while typing.
    enter->Watch({m_target, m_target->lineEdit(), m_replacement, m_replacement->lineEdit(), m_whole,
                  m_limit, m_select, m_replaceAll});

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("対象文字列："), m_target);
    form->addRow(QString::fromUtf8("置換文字列："), m_replacement);
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_whole);
    checks->addWidget(m_limit);
    checks->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_select);
    buttons->addWidget(m_replaceAll);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(checks);
    layout->addLayout(buttons);
    // Focus starts in the search text.
    m_target->setFocus(Qt::OtherFocusReason);
}

bool CFindReplaceDlg::Finish(int action) {
    // Text fields are checked first, so a refused character keeps the dialog open with nothing
    // written to the request.
    if (!CheckTextFields(this)) {
        return false;
    }
    const std::string target = ToCp932(m_target->currentText());
    // An empty search text shows kNoTargetMessage, returns focus to the search box and writes
    // nothing.
    if (target.empty()) {
        AfxMessageBox(kNoTargetMessage);
        m_target->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m_request.search = target;
    m_request.replacement = ToCp932(m_replacement->currentText());
    m_request.wholeMatch = m_whole->isChecked();
    // A disabled limit box never counts, even when it is shown checked.
    m_request.selectionOnly = m_limit->isEnabled() && m_limit->isChecked();
    // kSelect or kReplace, depending on the button that called.
    m_request.action = action;
    accept();
    // Returns true only once the request is filled and the dialog is accepted.
    return true;
}

} // namespace tembra
