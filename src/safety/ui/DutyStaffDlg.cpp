/*
 * This file manages the duty groups and their persons in the group file. The group combo selects
 * which group the CToubanListEditor edits. Every person edit, new group, rename and delete is
 * written to the file at once and then read back. LoadGroup is the path that refreshes the combo,
 * the current label and the editor together. Store, the editor's changed hook, saves the selected
 * group and returns the list as reloaded. A failed write shows the file path through Written.
 */
#include "safety/ui/DutyStaffDlg.h"

#include "model/DamagedFile.h"
#include "model/Utility.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "platform/Ui.h"
#include "platform/qt/Cp932Text.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/TypedTextRefusal.h"
#include "safety/ui/DutyGroupLoadDlg.h"
#include "safety/ui/DutyGroupNameDlg.h"
#include "safety/ui/ToubanListEditor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace tembra {

namespace {

// String-table ids for the write failure, the delete question and the cannot-undo warning.
constexpr UINT kCannotWrite = 5938;
constexpr UINT kDeleteGroup = 1067;
constexpr UINT kCannotUndo = 1068;

// Formats the string-table text with args and gives true only when the user picks OK.
bool AskOkCancel(UINT id, std::initializer_list<std::string> args = {}) {
    const std::string text = FormatString(LoadString(id), args);
    return Ui().MessageBox(text, MB_OKCANCEL | MB_ICONQUESTION, id) == IDOK;
}

// The person names of a list, used for the duplicate check.
std::vector<std::string> Names(const CToubanList& list) {
    std::vector<std::string> names;
    for (const CToubanEntry& e : list.Entries()) {
        names.push_back(e.m_name);
    }
    return names;
}

} // namespace

CDutyStaffDlg::CDutyStaffDlg(const CConfigPath& paths, QWidget* parent)
    : QDialog(parent), m_file(paths) {
    // A character the files cannot hold is refused where it is typed.
    RefuseUnstorableAsTypedOnShow(this);
    setObjectName(IdName(IDD));
    setWindowTitle(QString::fromUtf8("作業所当番者の管理"));
    m_groups = new QComboBox(this);
    const char* captions[3] = {"新規作成", "名称変更", "削除"};
    for (int i = 0; i < 3; ++i) {
        m_groupButtons[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        m_groupButtons[i]->setAutoDefault(false);
    }
    connect(m_groupButtons[0], &QPushButton::clicked, this, [this] { OnNewGroup(); });
    connect(m_groupButtons[1], &QPushButton::clicked, this, [this] { OnRenameGroup(); });
    connect(m_groupButtons[2], &QPushButton::clicked, this, [this] { OnDeleteGroup(); });
    // Another selection loads that group without rebuilding the combo.
    connect(m_groups, &QComboBox::currentIndexChanged, this, [this] { ShowGroup(false); });
    m_current = new QLabel(this);

    CToubanListEditor::Hooks hooks;
    // With no groups the editor takes no edits.
    hooks.editable = [this] { return m_groups->count() > 0; };
    hooks.accepts = [this](const std::string& name, int skip) {
        const DutyNameProblem problem =
            CheckDutyName(name, Names(m_editor->List()), skip, DutyNameKind::Person);
        // A name the list already holds is refused without a word, as the list refuses it.
        return problem != DutyNameProblem::Duplicate &&
               !RefuseDutyName(problem, DutyNameKind::Person, name);
    };
    hooks.confirmDelete = [] { return AskOkCancel(kCannotUndo); };
    // Each change the editor makes is saved at once, and the editor gets back the list as the file
    // then holds it.
    hooks.changed = [this](const CToubanList& edited) { return Store(edited); };
    m_editor = new CToubanListEditor(this, std::move(hooks));

    auto* close = new QPushButton(QString::fromUtf8("閉じる"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QString::fromUtf8("グループ"), this), 0, 0);
    grid->addWidget(m_groups, 0, 1, 1, 3);
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(m_groupButtons[i], 1, 1 + i);
    }
    grid->addWidget(m_current, 2, 0, 1, 4);
    grid->addWidget(m_editor, 3, 0, 1, 4);
    grid->addWidget(close, 4, 3);
    // Starts on the first group.
    LoadGroup({}, true);
}

int CDutyStaffDlg::DoModal() {
    if (m_file.Damaged()) {
        AfxMessageBox(IDS_FILE_DAMAGED, MB_OK | MB_ICONEXCLAMATION);
        return IDCANCEL;
    }
    // Changes are saved as they are made, so closing always gives IDOK.
    exec();
    return IDOK;
}

bool CDutyStaffDlg::Written(bool written) {
    if (!written) {
        // The path is converted to CP932 for the message text.
        const std::string path = Sjis::FromUtf8(m_file.Path().string());
        AfxMessageBox(FormatString(LoadString(kCannotWrite), {path}), MB_OK | MB_ICONSTOP);
    }
    return written;
}

std::optional<std::string> CDutyStaffDlg::SelectedGroup() const {
    // An empty combo has index -1 and gives no group.
    if (m_groups->currentIndex() < 0) {
        return std::nullopt;
    }
    return ToCp932(m_groups->currentText());
}

void CDutyStaffDlg::LoadGroup(const std::string& name, bool refill) {
    const std::vector<std::string> groups = m_file.Groups();
    if (refill) {
        // With no groups, only this refill empties the combo.
        FillDutyGroups(m_groups, groups, name);
    }
    // Emptied first, so the editor shows nothing when there are no groups.
    m_editor->SetList(CToubanList());
    if (groups.empty()) {
        m_group.clear();
        m_current->clear();
        return;
    }
    // An empty name falls back to the first group, and the combo is filled again so its selection
    // matches m_group.
    m_group = name.empty() ? groups.front() : name;
    FillDutyGroups(m_groups, groups, m_group);
    m_current->setText(FromCp932(m_group));
    m_editor->SetList(CToubanList(m_file.Persons(m_group)));
}

void CDutyStaffDlg::ShowGroup(bool refill) {
    LoadGroup(SelectedGroup().value_or(std::string()), refill);
}

CToubanList CDutyStaffDlg::Store(const CToubanList& edited) {
    // With no selection or an empty name nothing is saved, and the editor's list is returned as it
    // is.
    if (const std::optional<std::string> group = SelectedGroup(); group && !group->empty()) {
        // A refused write leaves the file and so the list as they were.
        Written(m_file.SaveGroup(*group, *group, edited.Entries()));
        // Read back from the file, so the editor shows what was stored.
        LoadGroup(*group, true);
    }
    return m_editor->List();
}

// skip is -1 for a new group and the renamed group's index otherwise. It goes to CheckDutyName
// together with the group list read here.
std::optional<std::string> CDutyStaffDlg::AskGroupName(std::string text, int skip) {
    CDutyGroupNameDlg dialog(this);
    dialog.m_name = std::move(text);
    // Refused where it is typed: the name dialog stays open on a name the file cannot hold or
    // one in use (5115).
    const std::vector<std::string> groups = m_file.Groups();
    dialog.m_accepts = [&](const std::string& name) {
        // An empty name passes the check here and is then taken as a cancel below.
        return name.empty() ||
               !RefuseDutyName(CheckDutyName(name, groups, skip), DutyNameKind::Group, name);
    };
    // Cancel or an empty name gives no name.
    if (dialog.DoModal() != IDOK || dialog.m_name.empty()) {
        return std::nullopt;
    }
    return dialog.m_name;
}

void CDutyStaffDlg::OnNewGroup() {
    // The name field starts with this text.
    const std::optional<std::string> name = AskGroupName(Sjis::FromUtf8("新しいグループ名"), -1);
    if (!name) {
        return;
    }
    // Only a successful write switches to the new group.
    if (Written(m_file.AddGroup(*name))) {
        LoadGroup(*name, true);
    }
}

void CDutyStaffDlg::OnRenameGroup() {
    const std::optional<std::string> selected = SelectedGroup();
    if (!selected) {
        return;
    }
    m_group = *selected;
    const std::vector<std::string> groups = m_file.Groups();
    const auto at = std::find(groups.begin(), groups.end(), m_group);
    // The group's own index, or -1 when the file no longer lists it.
    const int skip = at == groups.end() ? -1 : static_cast<int>(at - groups.begin());
    const std::optional<std::string> name = AskGroupName(m_group, skip);
    // An unchanged name leaves nothing to write.
    if (!name || *name == m_group) {
        return;
    }
    // The rename writes the editor's current persons under the new name.
    if (Written(m_file.SaveGroup(m_group, *name, m_editor->List().Entries()))) {
        LoadGroup(*name, true);
    }
}

void CDutyStaffDlg::OnDeleteGroup() {
    const std::optional<std::string> selected = SelectedGroup();
    if (!selected) {
        return;
    }
    m_group = *selected;
    // Two confirmations, the group question and then the cannot-undo warning; cancelling either
    // stops the delete.
    if (!AskOkCancel(kDeleteGroup, {m_group}) || !AskOkCancel(kCannotUndo)) {
        return;
    }
    // Read before the file changes, so that after the delete it names the next group's place.
    const int index = m_groups->currentIndex();
    if (!Written(m_file.DeleteGroup(m_group))) {
        return;
    }
    const std::vector<std::string> groups = m_file.Groups();
    // The group now at the deleted one's place; none when it was the last, and then the first
    // group is shown.
    const std::string next =
        index < static_cast<int>(groups.size()) ? groups[static_cast<std::size_t>(index)] : "";
    // With no groups left, LoadGroup clears the editor and label.
    LoadGroup(next, true);
}

} // namespace tembra
