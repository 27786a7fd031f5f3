/*
 * Edits a list of duty names inside a group box that holds a name field, a list box and seven
 * buttons. Each edit copies the current CToubanList, changes the copy and hands it to Commit.
 * Commit lets the changed hook rework the copy, then SetList rebuilds the list box from it. The
 * optional hooks can stop an edit: editable blocks add, insert and rename, accepts adds a check
 * after the list's own, and confirmDelete asks before a delete. Picking a row copies its name into
 * the field, so it can be edited and applied with 修正.
 */
#include "safety/ui/ToubanListEditor.h"

#include "platform/qt/Cp932Text.h"
#include "platform/qt/Cp932Validator.h"
#include "platform/qt/TextFieldCheck.h"
#include "platform/qt/TypedTextRefusal.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tembra {

namespace {

// Up to 100 characters; two bytes each at most.
constexpr int kNameChars = 100;

} // namespace

CToubanListEditor::CToubanListEditor(QWidget* parent, Hooks hooks)
    : QGroupBox(QString::fromUtf8("当番者設定"), parent), m_hooks(std::move(hooks)) {
    // A character the files cannot hold is refused where it is typed.
    RefuseUnstorableAsTypedOnShow(this);
    m_name = new QLineEdit(this);
    m_name->setMaxLength(kNameChars);
    // The field stops at kNameChars characters, and the validator is given twice that, 200, which
    // is what 100 two-byte characters take in CP932.
    m_name->setValidator(new CCp932Validator(2 * kNameChars, m_name));
    m_listBox = new QListWidget(this);
    // The index of each caption is the button's index, and the connects and the grid below rely on
    // that order: 0 add, 1 insert, 2 modify, 3 delete, 4 head, 5 up, 6 down.
    const char* captions[7] = {"↓　追加(&A)",  "←　挿入(&I)", "⇔　修正(&U)", "→　削除(&D)",
                               "先頭設定(&H)", "上へ",        "下へ"};
    for (int i = 0; i < 7; ++i) {
        m_buttons[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        // In a dialog an auto-default button becomes the default when it gets focus, so Enter
        // could click it; these buttons never become the default.
        m_buttons[i]->setAutoDefault(false);
    }
    connect(m_buttons[0], &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_buttons[1], &QPushButton::clicked, this, [this] { OnInsert(); });
    connect(m_buttons[2], &QPushButton::clicked, this, [this] { OnModify(); });
    connect(m_buttons[3], &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_buttons[4], &QPushButton::clicked, this, [this] { OnHead(); });
    connect(m_buttons[5], &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(m_buttons[6], &QPushButton::clicked, this, [this] { OnMove(1); });
    // Rebuilds of the list block this signal, so only the user's picks fill the field. The range
    // check drops row -1, which is reported when there is no current row.
    connect(m_listBox, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < m_list.Size()) {
            m_name->setText(FromCp932(m_list.Entries()[static_cast<std::size_t>(row)].m_name));
        }
    });

    // The buttons sit beside the list and field to match their arrow captions: add below the
    // field, insert, modify and delete in the row between, and head, up and down right of the
    // list, which spans rows 4 to 6.
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QString::fromUtf8("当番者名"), this), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 2);
    grid->addWidget(m_buttons[0], 1, 1);
    grid->addWidget(m_buttons[1], 2, 0);
    grid->addWidget(m_buttons[2], 2, 1);
    grid->addWidget(m_buttons[3], 2, 2);
    grid->addWidget(new QLabel(QString::fromUtf8("当番者一覧"), this), 3, 0);
    grid->addWidget(m_listBox, 4, 0, 3, 2);
    grid->addWidget(m_buttons[4], 4, 2);
    grid->addWidget(m_buttons[5], 5, 2);
    grid->addWidget(m_buttons[6], 6, 2);
}

void CToubanListEditor::SetList(CToubanList list) {
    m_list = std::move(list);
    // Blocked so that clear and the reset to row -1 do not reach the row handler and overwrite
    // what is typed.
    const QSignalBlocker block(m_listBox);
    m_listBox->clear();
    for (const CToubanEntry& entry : m_list.Entries()) {
        m_listBox->addItem(FromCp932(CToubanList::LineText(entry)));
    }
    m_listBox->setCurrentRow(-1);
}

std::optional<int> CToubanListEditor::Selection() const {
    const int row = m_listBox->currentRow();
    // A row counts only when it is both current and within the list and some item is selected; a
    // current row with nothing selected gives none.
    if (row < 0 || row >= m_list.Size() || m_listBox->selectedItems().isEmpty()) {
        return std::nullopt;
    }
    return row;
}

std::string CToubanListEditor::TypedName() const {
    return ToCp932(m_name->text());
}

// skip reaches only the hook: -1 from add and insert, and the row being renamed from modify.
bool CToubanListEditor::Accepts(const std::string& name, int skip) const {
    // A name the field holds in characters CP932 lacks is refused with their message first.
    return CheckTextField(m_name) && !m_list.Refuses(name) &&
           (!m_hooks.accepts || m_hooks.accepts(name, skip));
}

void CToubanListEditor::Commit(CToubanList edited, std::optional<int> select) {
    // The hook may return a different list, and that list is the one shown and kept.
    if (m_hooks.changed) {
        edited = m_hooks.changed(edited);
    }
    SetList(std::move(edited));
    // The index is checked against the list as the hook left it, since the hook may have shortened
    // it. Signals stay blocked, so the field keeps the typed name.
    if (select && *select < m_list.Size()) {
        const QSignalBlocker block(m_listBox);
        m_listBox->setCurrentRow(*select);
    }
}

void CToubanListEditor::ClearTyping() {
    m_name->clear();
    m_name->setFocus();
}

void CToubanListEditor::OnAdd() {
    const std::string name = TypedName();
    if ((m_hooks.editable && !m_hooks.editable()) || !Accepts(name, -1)) {
        return;
    }
    CToubanList edited = m_list;
    // The new name is appended, and the field is emptied and focused for the next one.
    edited.Add(name);
    Commit(std::move(edited), std::nullopt);
    ClearTyping();
}

void CToubanListEditor::OnInsert() {
    const std::optional<int> at = Selection();
    const std::string name = TypedName();
    // Insert needs a selected row to place the name at.
    if ((m_hooks.editable && !m_hooks.editable()) || !at || !Accepts(name, -1)) {
        return;
    }
    CToubanList edited = m_list;
    edited.Insert(*at, name);
    Commit(std::move(edited), std::nullopt);
    ClearTyping();
}

void CToubanListEditor::OnModify() {
    const std::optional<int> at = Selection();
    const std::string name = TypedName();
    if ((m_hooks.editable && !m_hooks.editable()) || !at || !Accepts(name, *at)) {
        return;
    }
    CToubanList edited = m_list;
    edited.Rename(*at, name);
    // The renamed row is selected again, and its new name stays in the field.
    Commit(std::move(edited), at);
}

void CToubanListEditor::OnDelete() {
    const std::optional<int> at = Selection();
    // The confirmDelete hook is asked only when a row is selected.
    if (!at || (m_hooks.confirmDelete && !m_hooks.confirmDelete())) {
        return;
    }
    CToubanList edited = m_list;
    edited.Remove(*at);
    Commit(std::move(edited), std::nullopt);
}

void CToubanListEditor::OnHead() {
    const std::optional<int> at = Selection();
    if (!at) {
        // Without a selection the flags are only cleared; the staff dialog writes them with
        // its next change.
        CToubanList edited = m_list;
        edited.SetHead(std::nullopt);
        SetList(std::move(edited));
        return;
    }
    // With a selection, that row is made the head and stays selected.
    CToubanList edited = m_list;
    edited.SetHead(at);
    Commit(std::move(edited), at);
}

void CToubanListEditor::OnMove(int delta) {
    const std::optional<int> at = Selection();
    if (!at) {
        return;
    }
    CToubanList edited = m_list;
    // delta is -1 for up and 1 for down. Move gives the row's new index, or nothing when the row
    // cannot move, and then nothing changes.
    const std::optional<int> to = edited.Move(*at, delta);
    if (!to) {
        return;
    }
    Commit(std::move(edited), to);
}

} // namespace tembra
