/*
 * Edits the line and node attributes in a KouteiAttr2DlgRequest in place. KouteiBlockControls
 * supplies the shared controls, and this dialog adds a node size field. When the request comes
 * from a selection, each group gets a visible 変更 box that is ticked as soon as a control of that
 * group is used. Changes gathers the ticked bits for StoreKouteiBlock. Show keeps the loaded
 * fields in m_fields so accept starts from them. 日数変更 sets changeDaysAsked and closes as rejected,
 * so nothing is stored.
 */
#include "dialogs/attributes/KouteiAttr2Dlg.h"

#include "dialogs/attributes/AttrDialogControls.h"
#include "document/requests/AttrDialogRequests.h"
#include "document/requests/EditDialogRequests.h"
#include "model/ConfigBase.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/EnterMovesFocus.h"
#include "platform/qt/IntField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tembra {

namespace {

// Ties a change box id and its change bit to a control whose use ticks that box. One bit may be
// listed for several controls.
struct ChangeBox {
    int id;
    unsigned bit;
    int control; // the control whose use ticks it
};
// IDC_CHANGE_SUBSTYLE appears twice, for the slanted and no-arrow controls, and both share one
// box.
constexpr ChangeBox kKouteiChangeBoxes[] = {
    {CKouteiAttr2Dlg::IDC_CHANGE_TYPE, kChangeType, KouteiBlockControls::IDC_TYPE},
    {CKouteiAttr2Dlg::IDC_CHANGE_WIDTH, kChangeWidth, KouteiBlockControls::IDC_WIDTH},
    {CKouteiAttr2Dlg::IDC_CHANGE_COLOR, kChangeColor, KouteiBlockControls::IDC_COLOR},
    {CKouteiAttr2Dlg::IDC_CHANGE_HOLIDAY, kChangeHoliday, KouteiBlockControls::IDC_HOLIDAY},
    {CKouteiAttr2Dlg::IDC_CHANGE_STYLE, kChangeStyle, KouteiBlockControls::IDC_STYLE},
    {CKouteiAttr2Dlg::IDC_CHANGE_SUBSTYLE, kChangeSubStyle, KouteiBlockControls::IDC_SLANTED},
    {CKouteiAttr2Dlg::IDC_CHANGE_SUBSTYLE, kChangeSubStyle, KouteiBlockControls::IDC_NO_ARROW},
    {CKouteiAttr2Dlg::IDC_CHANGE_SHAPE, kChangeShape, KouteiBlockControls::IDC_NODE_SHAPE},
    {CKouteiAttr2Dlg::IDC_CHANGE_SIZE, kChangeSize, CKouteiAttr2Dlg::IDC_NODE_SIZE},
    {CKouteiAttr2Dlg::IDC_CHANGE_HATCH, kChangeHatch, KouteiBlockControls::IDC_HATCH},
};

// Maps a control id to its change bit. A control with no entry gives 0, which Tick ignores.
unsigned ChangeOfControl(int control) {
    for (const ChangeBox& box : kKouteiChangeBoxes) {
        if (box.control == control) {
            return box.bit;
        }
    }
    return 0;
}

} // namespace

CKouteiAttr2Dlg::CKouteiAttr2Dlg(KouteiAttr2DlgRequest& request, QWidget* parent)
    : QDialog(parent), m_request(request), m_selection(request.fromSelection) {
    setObjectName(IdName(IDD));
    setWindowTitle(QString::fromUtf8("工程属性"));

    m_block = std::make_unique<KouteiBlockControls>(
        this, true, [this](int control) { Tick(ChangeOfControl(control)); });
    m_size = MakeNumberEdit(this, IDC_NODE_SIZE, 4);
    // textEdited fires only on typing, not on setText in Show, so loading values never ticks the
    // box.
    connect(m_size, &QLineEdit::textEdited, this, [this] { Tick(kChangeSize); });

    auto* grid = new QGridLayout;
    const int row = m_block->AddRows(grid, 0, this);
    grid->addWidget(new QLabel(QString::fromUtf8("ノードサイズ (%)"), this), row, 0);
    grid->addWidget(m_size, row, 1);
    // Each change box beside the first control of its group.
    const std::map<int, int> rowOfControl = {{KouteiBlockControls::IDC_TYPE, 0},
                                             {KouteiBlockControls::IDC_WIDTH, 1},
                                             {KouteiBlockControls::IDC_COLOR, 2},
                                             {KouteiBlockControls::IDC_HOLIDAY, 3},
                                             {KouteiBlockControls::IDC_STYLE, 4},
                                             {KouteiBlockControls::IDC_NODE_SHAPE, 5},
                                             {KouteiBlockControls::IDC_HATCH, 6},
                                             {KouteiBlockControls::IDC_SLANTED, 7},
                                             {IDC_NODE_SIZE, row}};
    // For the shared substyle bit, the slanted entry creates the box on row 7 and the no-arrow
    // entry is skipped. That is why rowOfControl.at never needs an IDC_NO_ARROW key.
    for (const ChangeBox& box : kKouteiChangeBoxes) {
        if (m_changes.count(box.bit) != 0) {
            continue;
        }
        QCheckBox* check = MakeCheck(this, box.id, "変更");
        // Hidden when no selection is edited; Tick then does nothing, so the boxes stay unticked.
        check->setVisible(m_selection);
        m_changes[box.bit] = check;
        grid->addWidget(check, rowOfControl.at(box.control), 2);
    }

    auto* enter = new CEnterMovesFocus(this);
    enter->Watch({m_block->type, m_block->width, m_block->color, m_block->holiday, m_block->style,
                  m_block->nodeShape, m_block->hatch, m_block->slanted, m_block->noArrow, m_size});
    auto* duration = new QPushButton(QString::fromUtf8("日数変更"), this);
    duration->setObjectName(IdName(IDC_DURATION));
    duration->setAutoDefault(false);
    // The button works only when a selection is being edited.
    duration->setEnabled(m_selection);
    connect(duration, &QPushButton::clicked, this, [this] {
        // reject() skips accept, so no edits are stored; the flag tells the caller why the dialog
        // closed.
        m_request.changeDaysAsked = true;
        reject();
    });
    auto* reset = new QPushButton(QString::fromUtf8("初期化"), this);
    reset->setObjectName(IdName(IDC_RESET));
    reset->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, [this] {
        // The request brings no defaults of the document: these are the application's, which
        // every new document starts from.
        const CConfigChart& chart = GetAppConfig()->GetChart();
        Show(LoadKouteiBlock(chart.GetKouteiAttr(), chart.GetLandAttr(), true));
        // With a selection, every box is ticked so that all reset values apply.
        if (m_selection) {
            for (auto& [bit, check] : m_changes) {
                check->setChecked(true);
            }
        }
    });
    QDialogButtonBox* buttons = MakeOkCancel(this, enter, Qt::Vertical);
    buttons->addButton(duration, QDialogButtonBox::ActionRole);
    buttons->addButton(reset, QDialogButtonBox::ResetRole);

    auto* layout = new QGridLayout(this);
    layout->addLayout(grid, 0, 0);
    layout->addWidget(buttons, 0, 1, Qt::AlignTop);

    // Initial values come from the request's line and node.
    Show(LoadKouteiBlock(request.line, request.node, true));
}

CKouteiAttr2Dlg::~CKouteiAttr2Dlg() = default;

void CKouteiAttr2Dlg::Show(const KouteiAttrFields& fields) {
    // m_fields keeps the values the controls do not hold, for accept to start from.
    m_fields = fields;
    m_block->Show(fields);
    m_size->setText(QString::number(fields.nodeSize));
}

void CKouteiAttr2Dlg::Tick(unsigned change) {
    if (m_selection && change != 0) {
        // at() needs a box for the bit. Every non-zero bit reaching here is listed in
        // kKouteiChangeBoxes, so one exists.
        m_changes.at(change)->setChecked(true);
    }
}

// ORs the bits of the ticked boxes. Without a selection none can be ticked, so the result is 0.
unsigned CKouteiAttr2Dlg::Changes() const {
    unsigned changes = 0;
    for (const auto& [bit, check] : m_changes) {
        if (check->isChecked()) {
            changes |= bit;
        }
    }
    return changes;
}

void CKouteiAttr2Dlg::accept() {
    KouteiAttrFields fields = m_fields;
    // An unreadable or out-of-range size keeps the dialog open with nothing stored.
    if (!ReadIntField(m_size, kMinNodeSize, kMaxNodeSize, fields.nodeSize, kRangeMessages)) {
        return;
    }
    // The controls overwrite their part of the copy, then both request objects are written from
    // it.
    m_block->Take(fields);
    StoreKouteiBlock(fields, m_selection, Changes(), m_request.line, m_request.node);
    QDialog::accept();
}

} // namespace tembra
