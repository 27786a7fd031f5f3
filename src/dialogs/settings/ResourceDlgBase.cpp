/*
 * Provides the tool window that edits the bound chart's resource name table, showing kRows rows of
 * name and quantity per page. m_rows holds the paged table, and LoadControls copies it into the
 * fields while m_loading is set so their signals are ignored. Name changes go through EditTable
 * into the document, with m_editing set so the chart's own change notice is skipped. Each visit to
 * a name field is one typing, opened by BeginNameTyping on focus and closed by EndNameTyping on
 * leaving or Enter. Closing a typing confirms renames of names in use and drops a cleared last
 * entry, while Escape undoes the typing. Quantities are checked when a field is left, on Enter and
 * before paging.
 */
#include "dialogs/settings/ResourceDlgBase.h"

#include "document/TembraDoc.h"
#include "model/RecordCast.h"
#include "model/UndoStep.h"
#include "platform/Profile.h"
#include "platform/Sjis.h"
#include "platform/TypedText.h"
#include "platform/Ui.h"
#include "platform/qt/Cp932Text.h"
#include "platform/qt/Cp932Validator.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/IntField.h"
#include "platform/qt/TextFieldCheck.h"
#include "platform/qt/TypedTextRefusal.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace tembra {

namespace {

// Profile section that holds the window position under kPositionKey.
constexpr const char* kSection = "Settings";
// The quantities the list offers; any other number may be typed.
constexpr int kListedQuantities = 100;

// The processes of the chart, selected or not, that carry an entry of the resource number.
int CountUsers(const CTembraDoc& document, WORD number) {
    // Both the unselected and the selected list are searched, since a selected process sits only
    // in the selection list.
    int users = 0;
    for (const auto* list :
         {&document.GetState().GetObjList(), &document.GetState().GetSelList()}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            const CKoutei* process = AsKoutei(list->GetNext(pos));
            // Items that are not processes are skipped.
            if (process == nullptr) {
                continue;
            }
            const auto& entries = process->GetShigen()->GetEntries();
            // any_of counts a process once, even when several of its entries carry the number.
            if (std::any_of(entries.begin(), entries.end(), [number](const auto& entry) {
                    return entry != nullptr && entry->GetNumber() == number;
                })) {
                ++users;
            }
        }
    }
    return users;
}

} // namespace

CResourceDlgBase::CResourceDlgBase(int idd, const char* caption, QWidget* parent)
    : QDialog(parent, Qt::Tool) {
    // A character the files cannot hold is refused where it is typed.
    RefuseUnstorableAsTypedOnShow(this);
    setObjectName(IdName(idd));
    setWindowTitle(QString::fromUtf8(caption));
    // Showing the window does not take the focus from the window in front.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_grid = new QGridLayout;
    m_grid->addWidget(new QLabel(QString::fromUtf8("資源名称"), this), 0, 0);
    m_grid->addWidget(new QLabel(QString::fromUtf8("数量"), this), 0, 1);
    QStringList listed;
    // The list holds 0 to 100, which is 101 entries.
    for (int n = 0; n <= kListedQuantities; ++n) {
        listed << QString::number(n);
    }
    for (int r = 0; r < CShigenRows::kRows; ++r) {
        auto* name = new QLineEdit(this);
        name->setObjectName(IdName(IDC_NAME1 + r));
        name->setValidator(new CCp932Validator(std::string::npos, name));
        // Name fields are filtered for focus and key events, which drive the typing state.
        name->installEventFilter(this);
        auto* quantity = new QComboBox(this);
        quantity->setObjectName(IdName(IDC_QUANTITY1 + r));
        quantity->setEditable(true);
        // Typed quantities are not added to the list.
        quantity->setInsertPolicy(QComboBox::NoInsert);
        quantity->addItems(listed);
        quantity->lineEdit()->installEventFilter(this);
        // Both the combo and its line edit are filtered, because a key can reach either of them.
        quantity->installEventFilter(this);
        m_names[static_cast<std::size_t>(r)] = name;
        m_quantities[static_cast<std::size_t>(r)] = quantity;
        m_grid->addWidget(name, r + 1, 0);
        m_grid->addWidget(quantity, r + 1, 1);
        connect(name, &QLineEdit::textEdited, this, [this, r] { OnNameEdited(r); });
        // This fires on every keystroke and every pick from the list, storing the text unchecked.
        connect(quantity, &QComboBox::currentTextChanged, this, [this, r] { OnQuantityEdited(r); });
        connect(quantity->lineEdit(), &QLineEdit::editingFinished, this,
                [this, r] { CheckQuantity(r); });
    }
    m_next = new QPushButton(QString::fromUtf8("▼次"), this);
    m_next->setObjectName(IdName(IDC_NEXT));
    m_next->setAutoDefault(false);
    m_prev = new QPushButton(QString::fromUtf8("▲前"), this);
    m_prev->setObjectName(IdName(IDC_PREV));
    m_prev->setAutoDefault(false);
    m_grid->addWidget(m_prev, CShigenRows::kRows + 1, 0);
    m_grid->addWidget(m_next, CShigenRows::kRows + 1, 1);
    // Paging is refused while any quantity is invalid; the check shows why.
    connect(m_next, &QPushButton::clicked, this, [this] {
        if (CheckQuantities()) {
            LoadControls(m_rows.Next());
        }
    });
    connect(m_prev, &QPushButton::clicked, this, [this] {
        if (CheckQuantities()) {
            LoadControls(m_rows.Previous());
        }
    });
    // Until a document is bound, the rows show whatever m_rows holds unbound.
    LoadControls();
}

CResourceDlgBase::~CResourceDlgBase() {
    SavePosition();
    // The fields go after this part of the window: a field that loses the focus as it goes (its
    // editing finished, a focus-out to the filter) must call nothing of a window no longer there.
    for (QObject* child : findChildren<QObject*>()) {
        child->removeEventFilter(this);
        child->disconnect(this);
    }
}

CDocumentState* CResourceDlgBase::State() const {
    return m_document != nullptr ? &m_document->GetState() : nullptr;
}

CChartResources* CResourceDlgBase::Resources() const {
    return m_document != nullptr ? &m_document->GetResources() : nullptr;
}

CDocumentSeams* CResourceDlgBase::Seams() const {
    return m_document != nullptr ? &m_document->GetSeams() : nullptr;
}

// Rebinding the same document does nothing unless force is set; DocumentGone uses force to clear
// the rows.
void CResourceDlgBase::SetResourceList(CTembraDoc* document, bool force) {
    if (document == m_document && !force) {
        return;
    }
    m_document = document;
    // A typing of the document bound before ends with the binding; the rows show the table.
    m_typingRow = -1;
    m_focusName.clear();
    if (document == nullptr) {
        // Nothing of a document that went stays in the rows.
        m_rows.Bind(nullptr);
        LoadControls();
        TableBound();
        return;
    }
    // Fill decides which field gets the focus on the first page.
    m_rows.Bind(&document->GetState().GetShigenNames());
    LoadControls(m_rows.Fill());
    TableBound();
    // A name field that already has the focus gets no FocusIn, so its typing is opened here.
    for (int r = 0; r < CShigenRows::kRows; ++r) {
        if (focusWidget() == m_names[static_cast<std::size_t>(r)]) {
            BeginNameTyping(r);
        }
    }
}

void CResourceDlgBase::DocumentGone(const CTembraDoc& document) {
    if (&document == m_document) {
        SetResourceList(nullptr, true);
    }
}

void CResourceDlgBase::ChartChanged(const CTembraDoc& document, ChartChange kinds) {
    // Changes this window makes itself, and changes to other charts, are ignored.
    if (m_editing || &document != m_document) {
        return;
    }
    // m_otherEdit marks the chart as changed by someone else during a typing, which stops a cancel
    // from clearing the modified flag.
    m_otherEdit = true;
    if (Touches(kinds, ChartChange::ResourceTable | ChartChange::ResourceNames)) {
        m_rows.Reload();
        LoadControls();
    }
    OtherEdit(kinds);
}

void CResourceDlgBase::EditTable(ShigenField field, int row, const std::function<void()>& change,
                                 const std::function<void()>& then, ShigenTypingRun run) {
    // With no document, the change runs on the rows alone and nothing is marked.
    if (m_document == nullptr) {
        change();
        return;
    }
    m_editing = true;
    // The table index is the page start plus the row; for example, with First 10 and row 2 it is
    // 12.
    const bool changed = m_document->GetResources().EditShigenNames(
        field, static_cast<std::size_t>(m_rows.First() + row), change, then, run);
    m_editing = false;
    // The chart's file holds the table: a change not marked would be lost at the close unasked.
    if (changed) {
        m_document->SetModifiedFlag(TRUE);
    }
}

// Only the left and top of the stored left,top,width,height are used; text without four numbers
// leaves the window where it is.
void CResourceDlgBase::RestorePosition() {
    const std::string stored = GetProfileString(kSection, kPositionKey);
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    if (std::sscanf(stored.c_str(), "%d,%d,%d,%d", &left, &top, &width, &height) == 4) {
        move(left, top);
    }
}

void CResourceDlgBase::SavePosition() const {
    // The position is written only once m_shown is set.
    if (!m_shown) {
        return;
    }
    const QRect frame = frameGeometry();
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", frame.left(), frame.top(), frame.width(),
                  frame.height());
    WriteProfileString(kSection, kPositionKey, text);
}

void CResourceDlgBase::LoadControls() {
    m_loading = true;
    for (int r = 0; r < CShigenRows::kRows; ++r) {
        const ShigenRow& row = m_rows.Rows()[static_cast<std::size_t>(r)];
        QLineEdit* name = m_names[static_cast<std::size_t>(r)];
        QComboBox* quantity = m_quantities[static_cast<std::size_t>(r)];
        // The text is set only when it differs, so the field being typed keeps its cursor.
        if (name->text() != FromCp932(row.name)) {
            name->setText(FromCp932(row.name));
        }
        name->setEnabled(row.nameEnabled);
        // Clearing the index first makes the edit text show the row's quantity even when it
        // matches no list entry.
        quantity->setCurrentIndex(-1);
        quantity->setEditText(QString::fromStdString(row.quantity));
        quantity->setEnabled(row.quantityEnabled);
    }
    m_next->setEnabled(m_rows.NextEnabled());
    m_prev->setEnabled(m_rows.PrevEnabled());
    m_loading = false;
}

void CResourceDlgBase::LoadControls(ShigenFocus focus) {
    LoadControls();
    // The focus goes to the first row's quantity or its name, as the caller asks.
    QWidget* target = focus == ShigenFocus::FirstQuantity ? static_cast<QWidget*>(m_quantities[0])
                                                          : static_cast<QWidget*>(m_names[0]);
    target->setFocus(Qt::OtherFocusReason);
}

void CResourceDlgBase::OnNameEdited(int row) {
    // Echoes from loading, and typing with no chart bound, change no table.
    if (m_loading || m_document == nullptr) {
        return;
    }
    // A name CP932 cannot hold is not taken; leaving its field names the characters.
    const QString typed = m_names[static_cast<std::size_t>(row)]->text();
    if (!FindUnstorable(typed.toStdString()).empty()) {
        return;
    }
    bool named = false;
    // named reports whether SetName took the text into the row.
    EditTable(ShigenField::Name, row, [&] { named = m_rows.SetName(row, ToCp932(typed)); });
    if (named) {
        const ShigenRow& shown = m_rows.Rows()[static_cast<std::size_t>(row)];
        m_quantities[static_cast<std::size_t>(row)]->setEnabled(shown.quantityEnabled);
        // A name unlocks the next row's name, and on the last row it refreshes the next-page
        // button instead.
        if (row + 1 < CShigenRows::kRows) {
            m_names[static_cast<std::size_t>(row + 1)]->setEnabled(true);
        } else {
            m_next->setEnabled(m_rows.NextEnabled());
        }
    }
}

void CResourceDlgBase::OnQuantityEdited(int row) {
    // Setting the edit text during a load must not write back into the rows.
    if (m_loading) {
        return;
    }
    QuantityEdited(row, ToCp932(m_quantities[static_cast<std::size_t>(row)]->currentText()));
}

void CResourceDlgBase::QuantityEdited(int row, const std::string& text) {
    // A text that is no quantity is refused when the field is left.
    m_rows.SetQuantity(row, text);
}

// Returns true when the rename stands: there is no entry, no process uses it, or the user agrees.
bool CResourceDlgBase::ConfirmRename(int row, const std::string& before) {
    const std::size_t index = static_cast<std::size_t>(m_rows.First() + row);
    const CShigenNameTable* table = m_rows.Table();
    // A row with no stored entry, or past the end of the table, has nothing to confirm.
    if (table == nullptr || index >= table->size() || (*table)[index] == nullptr) {
        return true;
    }
    const std::string after = (*table)[index]->GetName();
    const int users = CountUsers(*m_document, (*table)[index]->GetNumber());
    if (users == 0) {
        return true;
    }
    // The processes keep the entry's number, so the new name is theirs too: a name typed over
    // an entry in use, meant as another resource, would relabel them all without a word.
    const std::string text = Sjis::FromUtf8("資源名「") + before + Sjis::FromUtf8("」は") +
                             std::to_string(users) +
                             Sjis::FromUtf8("本の工程で使われています。\n名称を「") + after +
                             Sjis::FromUtf8("」に変えると、これらの工程の資源名も変わります。\n"
                                            "変更しますか？");
    if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        return true;
    }
    // On No, the old name goes back into the table and the field, and the field is set under
    // m_loading.
    EditTable(ShigenField::Name, row, [&] { m_rows.SetName(row, before); });
    m_loading = true;
    m_names[static_cast<std::size_t>(row)]->setText(FromCp932(before));
    m_loading = false;
    return false;
}

bool CResourceDlgBase::CheckQuantity(int row) {
    QComboBox* box = m_quantities[static_cast<std::size_t>(row)];
    // A check that is already running, a disabled row, or a parsable text passes without any
    // message.
    if (m_checking || !box->isEnabled() ||
        CShigenRows::ParseQuantity(ToCp932(box->currentText()))) {
        return true;
    }
    // Any check reached while ReadIntField shows its message returns true at once.
    m_checking = true;
    int value = 0;
    // ReadIntField reports the out-of-range text against 0 to kMaxQuantity on this field.
    ReadIntField(box->lineEdit(), 0, CShigenRows::kMaxQuantity, value, kRangeMessages);
    m_checking = false;
    return false;
}

bool CResourceDlgBase::CheckQuantities() {
    for (int r = 0; r < CShigenRows::kRows; ++r) {
        // The check stops at the first bad row, so only one message shows.
        if (!CheckQuantity(r)) {
            return false;
        }
    }
    return true;
}

bool CResourceDlgBase::eventFilter(QObject* watched, QEvent* event) {
    for (int r = 0; r < CShigenRows::kRows; ++r) {
        QLineEdit* name = m_names[static_cast<std::size_t>(r)];
        if (watched != name) {
            continue;
        }
        if (event->type() == QEvent::FocusIn) {
            // A focus-in on the row already being typed keeps its start snapshot.
            if (m_typingRow != r) {
                BeginNameTyping(r);
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Text that cannot be stored is reported, and the typing stays open instead of ending.
            if (!m_checking && !FindUnstorable(name->text().toStdString()).empty()) {
                // The typing goes on in the field the focus comes back to.
                m_checking = true;
                CheckTextField(name);
                m_checking = false;
                continue;
            }
            // A focus-out caused by this window's own message, while m_checking is set, does not
            // end the typing.
            if (!m_checking) {
                EndNameTyping(r);
            }
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Escape is consumed only when it actually undid a typing; otherwise it is passed on.
            if (key == Qt::Key_Escape && CancelNameTyping()) {
                return true;
            }
            // Enter commits the name as leaving the field does, and a new typing starts from the
            // committed name.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter ends the typing as leaving the field does; the next typing begins here.
                EndNameTyping(r);
                BeginNameTyping(r);
            }
        }
    }
    // Enter in a quantity checks it and leaves the window open.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (int r = 0; r < CShigenRows::kRows; ++r) {
                QComboBox* box = m_quantities[static_cast<std::size_t>(r)];
                if (watched == box || watched == box->lineEdit()) {
                    CheckQuantity(r);
                    return true;
                }
            }
        }
    }
    // Any other event takes the dialog's normal path.
    return QDialog::eventFilter(watched, event);
}

void CResourceDlgBase::BeginNameTyping(int row) {
    m_typingRow = row;
    // The name at the start of the typing is what EndNameTyping and CancelNameTyping compare
    // against.
    m_focusName = ToCp932(m_names[static_cast<std::size_t>(row)]->text());
    const CShigenNameTable* table = m_rows.Table();
    // The row is the free slot when its index equals the table size; for example, with First 10,
    // row 2 and 12 entries it is the free slot.
    m_focusFree =
        table != nullptr && static_cast<std::size_t>(m_rows.First() + row) == table->size();
    // The modified state at the start lets a cancel clear the flag again when only this typing set
    // it.
    m_focusModified = m_document != nullptr && m_document->IsModified();
    m_otherEdit = false;
}

void CResourceDlgBase::EndNameTyping(int row) {
    // Only the row whose typing is open can end it.
    if (m_typingRow != row) {
        return;
    }
    m_typingRow = -1;
    const std::string before = std::exchange(m_focusName, std::string());
    if (m_document == nullptr) {
        return;
    }
    const std::string now = ToCp932(m_names[static_cast<std::size_t>(row)]->text());
    // A name typed into an empty field is new rather than a rename, so no confirmation is asked.
    if (!before.empty() && before != now) {
        // m_checking keeps the confirmation's focus change from ending a typing or running a
        // check.
        m_checking = true;
        const bool renamed = ConfirmRename(row, before);
        m_checking = false;
        if (renamed) {
            // The labels show the new name.
            m_document->GetState().GetNotifier().Tell(ChartChange::ResourceNames);
        }
    }
    // Only a name this typing cleared (or made in the free slot) goes: a blank entry of the file
    // that the user did not touch stays.
    if (m_focusFree || before != now) {
        RemoveCleared(row);
    }
}

void CResourceDlgBase::RemoveCleared(int row) {
    const std::size_t index = static_cast<std::size_t>(m_rows.First() + row);
    const CShigenNameTable* table = m_rows.Table();
    // Only a blank entry at the table's end that no process uses is removed, so the table shrinks
    // only from its tail.
    if (!m_names[static_cast<std::size_t>(row)]->text().trimmed().isEmpty() || table == nullptr ||
        index + 1 != table->size() || (*table)[index] == nullptr ||
        CountUsers(*m_document, (*table)[index]->GetNumber()) > 0) {
        return;
    }
    EditTable(ShigenField::Name, row, [&] { m_rows.RemoveLast(row); });
    // The fields are reloaded so they show the shorter table.
    LoadControls();
}

bool CResourceDlgBase::CancelNameTyping() {
    const int row = m_typingRow;
    // Returns false when nothing is being typed or no chart is bound, and Escape then goes on.
    if (row < 0 || m_document == nullptr) {
        return false;
    }
    QLineEdit* name = m_names[static_cast<std::size_t>(row)];
    // An unchanged name has nothing to undo.
    if (ToCp932(name->text()) == m_focusName) {
        return false;
    }
    const std::size_t index = static_cast<std::size_t>(m_rows.First() + row);
    CShigenNameTable* table = m_rows.Table();
    const bool exists = table != nullptr && index < table->size() && (*table)[index] != nullptr;
    // For the free slot, any entry now present came from this typing; otherwise the entry counts
    // only if its name moved off the start name.
    const bool stored = m_focusFree ? exists : exists && (*table)[index]->GetName() != m_focusName;
    if (stored && !m_document->IsModified()) {
        // Saved as typed since: the file holds the name, and the chart keeps it as well.
        BeginNameTyping(row);
        return false;
    }
    // The flag is cleared only if the chart was unmodified at the start and nothing else changed
    // it since.
    const bool unmark = stored && !m_focusModified && !m_otherEdit;
    if (stored) {
        EditTable(ShigenField::Name, row, [&] {
            if (m_focusFree) {
                m_rows.RemoveLast(row);
            } else {
                (*table)[index]->SetName(m_focusName);
            }
        });
    }
    // Reload and LoadControls show the restored table in the fields.
    m_rows.Reload();
    LoadControls();
    if (unmark) {
        // Nothing but this typing had changed the chart since it was saved.
        m_document->SetModifiedFlag(FALSE);
    }
    if (stored && !m_focusFree) {
        // The labels may have been drawn with the typed name.
        m_document->GetState().GetNotifier().Tell(ChartChange::ResourceNames);
    }
    // A new typing starts from the restored name, so a second Escape does nothing.
    BeginNameTyping(row);
    return true;
}

void CResourceDlgBase::keyPressEvent(QKeyEvent* event) {
    // Escape that reaches the window undoes the open typing first and is consumed if it did.
    if (event->key() == Qt::Key_Escape && CancelNameTyping()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog::reject is not called; the window stays as it is and emits Cancelled.
void CResourceDlgBase::reject() {
    if (m_document != nullptr) {
        // The bound chart returns to process mode with nothing selected.
        m_document->GetState().GetOperation().SetProcessMode();
        m_document->ClearAllSelections(RestoreSavedMode::No);
        // What was done before the dialog can no longer be undone.
        OpenEmptyStep(m_document->GetState().GetUndoHistory());
    }
    emit Cancelled();
}

} // namespace tembra
