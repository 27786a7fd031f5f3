/*
 * Builds the resource edit window: three labels for the process picked last (work name, total
 * days, real days) above the shared rows grid, with a 決定 button below. ShowKoutei asks the row
 * model for the label texts using the bound document's state and seams, then reloads the rows. A
 * quantity typed goes into the table as an undoable edit of its own. 決定 first checks every visible
 * quantity, then hands the rows' entries to the chart resources.
 */
#include "dialogs/settings/ResourceEditDlg.h"

#include "document/parts/ChartResources.h"
#include "platform/qt/Cp932Text.h"
#include "platform/qt/DialogParts.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tembra {

namespace {

// A label named by its control id and kept at least sixteen average characters of the parent's
// font wide.
QLabel* Static(int id, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(IdName(id));
    label->setMinimumWidth(parent->fontMetrics().averageCharWidth() * 16);
    return label;
}

} // namespace

CResourceEditDlg::CResourceEditDlg(QWidget* parent)
    : CResourceDlgBase(IDD, "資源編集設定", parent) {
    m_workName = Static(IDC_WORK_NAME, this);
    m_totalDays = Static(IDC_TOTAL_DAYS, this);
    m_realDays = Static(IDC_REAL_DAYS, this);
    auto* apply = new QPushButton(QString::fromUtf8("決定"), this);
    apply->setObjectName(IdName(IDC_APPLY));
    // Not auto-default, so it does not become the dialog's default button when it has the focus.
    apply->setAutoDefault(false);
    connect(apply, &QPushButton::clicked, this, &CResourceEditDlg::OnApply);
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("作業名称："), m_workName);
    form->addRow(QString::fromUtf8("延べ日数："), m_totalDays);
    form->addRow(QString::fromUtf8("実日数："), m_realDays);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The base class's row grid goes between the form and the button row; addLayout makes this
    // layout its parent.
    layout->addLayout(RowsLayout());
    layout->addLayout(buttons);
}

void CResourceEditDlg::ShowKoutei(const CKoutei* process) {
    CDocumentState* state = State();
    // With no document bound, neither the labels nor the rows change. Seams() is dereferenced
    // below on the assumption that a bound state comes with seams.
    if (state == nullptr) {
        return;
    }
    // The row model takes the process (null included) and returns the three texts in CP932, which
    // are converted for the labels.
    const ShigenKouteiTexts texts = MutableRows().ShowKoutei(process, *state, *Seams());
    m_workName->setText(FromCp932(texts.workName));
    m_totalDays->setText(FromCp932(texts.totalDays));
    m_realDays->setText(FromCp932(texts.realDays));
    LoadControls();
}

// Passes ShigenTypingRun::AnyQuantity instead of the base's default SameField, and no follow-up
// step.
void CResourceEditDlg::QuantityEdited(int row, const std::string& text) {
    // Kept in the table for 決定, and recorded: the undo of 決定 gives the table back as well,
    // and the rows then show what it holds again instead of stamping the undone value on the
    // next process.
    EditTable(
        ShigenField::Quantity, row, [&] { MutableRows().SetQuantity(row, text); }, {},
        ShigenTypingRun::AnyQuantity);
}

void CResourceEditDlg::OnApply() {
    CChartResources* resources = Resources();
    // CheckQuantities reports the first visible quantity that cannot be taken; nothing is given to
    // the processes then.
    if (resources == nullptr || !CheckQuantities()) {
        return;
    }
    const std::vector<CShigenData> entries = Entries();
    resources->SetSelShigen(entries);
}

} // namespace tembra
