/*
 * Edits the list of base input area names held in m_data, a reference to the request's data. Add
 * and Delete change m_data at once and rebuild the combo box from it through Fill. OK runs the
 * text checks, calls m_data.Store and shows a message before closing. Cancel closes without
 * calling Store. No button is the default, so Enter moves focus between the name field and the
 * list instead of closing the dialog.
 */
#include "layout_editor/BaseInputAreaNameDlg.h"

#include "platform/Ui.h"
#include "platform/qt/Cp932Text.h"
#include "platform/qt/Cp932Validator.h"
#include "platform/qt/EnterMovesFocus.h"
#include "platform/qt/TextFieldCheck.h"
#include "platform/qt/TypedTextRefusal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace marquell {

namespace {

// String-table message shown after the names have been stored.
constexpr tembra::UINT kNextStart = 61249;

} // namespace

CBaseInputAreaNameDlg::CBaseInputAreaNameDlg(BaseInputAreaNamesRequest& request, QWidget* parent)
    : QDialog(parent), m_data(request.data), m_newName(new QLineEdit(this)),
      m_add(new QPushButton(QString::fromUtf8("追加"), this)), m_list(new QComboBox(this)),
      m_delete(new QPushButton(QString::fromUtf8("削除"), this)),
      m_ok(new QPushButton(QString::fromUtf8("決定"), this)),
      m_cancel(new QPushButton(QString::fromUtf8("取消"), this)) {
    // A character the files cannot hold is refused where it is typed.
    tembra::RefuseUnstorableAsTypedOnShow(this);
    setWindowTitle(QString::fromUtf8("基本入力領域名設定"));
    // Typing beyond kNameLimit, as the validator counts it, is refused in the field itself.
    m_newName->setValidator(
        new tembra::CCp932Validator(CBaseInputAreaNameData::kNameLimit, m_newName));
    auto* grid = new QGridLayout;
    grid->addWidget(m_newName, 0, 0);
    grid->addWidget(m_add, 0, 1);
    grid->addWidget(m_list, 1, 0);
    grid->addWidget(m_delete, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Enter moves on; only the OK button's own press stores the list.
    for (QPushButton* button : {m_add, m_delete, m_ok, m_cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto* enter = new tembra::CEnterMovesFocus(this);
    // Enter in either watched field moves focus onward instead of pressing a button.
    enter->Watch({m_newName, m_list});
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_add, &QPushButton::clicked, this, &CBaseInputAreaNameDlg::OnAdd);
    connect(m_delete, &QPushButton::clicked, this, &CBaseInputAreaNameDlg::OnDelete);
    // Add is enabled only while the new-name field holds text.
    connect(m_newName, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_add->setEnabled(!text.isEmpty()); });
    // Delete is enabled only when the user activates a non-empty entry. activated is not emitted
    // by setCurrentIndex, so after Add or Delete the button stays off until the user picks an
    // entry again.
    connect(m_list, &QComboBox::activated, this, [this](int index) {
        m_delete->setEnabled(index >= 0 && !m_list->itemText(index).isEmpty());
    });
    Fill();
    m_add->setEnabled(false);
    // Both buttons start disabled: the name field starts empty and no entry has been activated
    // yet.
    m_delete->setEnabled(false);
}

void CBaseInputAreaNameDlg::Fill() {
    m_list->clear();
    for (const std::string& name : m_data.GetNames()) {
        m_list->addItem(tembra::FromCp932(name));
    }
}

void CBaseInputAreaNameDlg::OnAdd() {
    if (!tembra::CheckTextField(m_newName)) {
        return;
    }
    // Add returns a nonzero message id when it refuses the name, or 0 when it accepts it. On
    // acceptance the list is refilled and its last entry is selected.
    if (const tembra::UINT message = m_data.Add(tembra::ToCp932(m_newName->text()))) {
        tembra::AfxMessageBox(message, tembra::MB_OK | tembra::MB_ICONEXCLAMATION);
    } else {
        Fill();
        m_list->setCurrentIndex(m_list->count() - 1);
    }
    // The field is cleared even after a refusal, so a refused name has to be typed again.
    m_newName->clear();
    m_add->setEnabled(false);
}

void CBaseInputAreaNameDlg::OnDelete() {
    const int index = m_list->currentIndex();
    if (index < 0) {
        return;
    }
    // The combo index matches the position in GetNames, because Fill adds the names in that order.
    m_data.Remove(static_cast<std::size_t>(index));
    Fill();
    // Selects the first remaining entry, or nothing (-1) when the list is empty.
    m_list->setCurrentIndex(m_list->count() > 0 ? 0 : -1);
    m_delete->setEnabled(false);
}

void CBaseInputAreaNameDlg::accept() {
    if (!tembra::CheckTextFields(this)) {
        return;
    }
    // This is the only call that stores the list.
    m_data.Store();
    tembra::AfxMessageBox(kNextStart, tembra::MB_OK | tembra::MB_ICONINFORMATION);
    QDialog::accept();
}

} // namespace marquell
