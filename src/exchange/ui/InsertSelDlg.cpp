/*
 * Lets the user pick which parts of a document to insert. The kBoxes table drives everything: each
 * entry names a control id, a label, a pointer to one bool member and an insert bit. The
 * constructor creates one check box per entry in m_boxes, at the same index. exec copies the
 * members into the boxes and accept copies them back. GetInsertMask ORs together the bits of the
 * members that are set. Run hands that mask, together with the separate choose-layer flag, to the
 * request.
 */
#include "exchange/ui/InsertSelDlg.h"

#include "document/files/DocFileFormat.h"
#include "document/requests/DocFileRequests.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tembra {

using namespace DocFile;

// Order matters: index i ties an entry to m_boxes[i], and the first four entries go into the
// information group. The last entry has bit 0, so it never changes the mask and is reported only
// as chooseLayer.
const std::array<CInsertSelDlg::Box, 10> CInsertSelDlg::kBoxes{{
    {IDC_CALENDAR, "カレンダー情報", &CInsertSelDlg::m_bCalendar, kInsertCalendar},
    {IDC_SETTINGS, "初期設定情報", &CInsertSelDlg::m_bSettings, kInsertSettings},
    {IDC_HEADER, "印刷ヘッダー情報", &CInsertSelDlg::m_bHeader, kInsertHeader},
    {IDC_LAYERS, "レイヤー設定情報", &CInsertSelDlg::m_bLayers, kInsertLayers},
    {IDC_ITEMS, "項目データー", &CInsertSelDlg::m_bItems, kInsertItems},
    {IDC_PROCESSES, "工程+用語データー", &CInsertSelDlg::m_bProcesses, kInsertProcesses},
    {IDC_OBJECTS, "オブジェクトデーター", &CInsertSelDlg::m_bObjects, kInsertEmbedded},
    {IDC_EVENTS, "行事データ", &CInsertSelDlg::m_bEvents, kInsertEvents},
    {IDC_SHAPES, "線画データー", &CInsertSelDlg::m_bShapes, kInsertShapes},
    {IDC_CHOOSE_LAYER, "レイヤーを選択する", &CInsertSelDlg::m_bChooseLayer, 0},
}};

CInsertSelDlg::CInsertSelDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(IDD));
    setWindowTitle(QString::fromUtf8("差し込み選択"));
    auto* info = new QGroupBox(QString::fromUtf8("情報"), this);
    auto* data = new QGroupBox(QString::fromUtf8("データー"), this);
    auto* infoLayout = new QVBoxLayout(info);
    auto* dataLayout = new QVBoxLayout(data);
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        const Box& box = kBoxes[i];
        // Entries 0 to 3 (calendar, settings, header, layers) belong to the information group; the
        // rest belong to the data group.
        const bool isInfo = i < 4;
        auto* check = new QCheckBox(QString::fromUtf8(box.label), isInfo ? info : data);
        check->setObjectName(QString::number(box.id));
        (isInfo ? infoLayout : dataLayout)->addWidget(check);
        m_boxes[i] = check;
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QString::fromUtf8("決定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QString::number(1));
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QString::fromUtf8("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QString::number(2));
    connect(buttons, &QDialogButtonBox::accepted, this, &CInsertSelDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CInsertSelDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(data);
    layout->addWidget(buttons);
}

CInsertSelDlg::~CInsertSelDlg() = default;

// Searches the table by control id and returns the box at the same index, or nullptr for an id not
// in the table.
QCheckBox* CInsertSelDlg::CheckBox(int id) const {
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        if (kBoxes[i].id == id) {
            return m_boxes[i];
        }
    }
    return nullptr;
}

int CInsertSelDlg::exec() {
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        // Each entry's member pointer selects which bool of this dialog feeds that box.
        m_boxes[i]->setChecked(this->*kBoxes[i].value);
    }
    return QDialog::exec();
}

void CInsertSelDlg::accept() {
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        this->*kBoxes[i].value = m_boxes[i]->isChecked();
    }
    QDialog::accept();
}

// For example, with only calendar, items and choose-layer set, the mask is kInsertCalendar |
// kInsertItems; choose-layer adds 0.
int CInsertSelDlg::GetInsertMask() const {
    int mask = 0;
    for (const Box& box : kBoxes) {
        if (this->*box.value) {
            mask |= box.bit;
        }
    }
    return mask;
}

int CInsertSelDlg::Run(DialogRequest& request, QWidget* parent) {
    auto& select = static_cast<InsertSelectRequest&>(request);
    CInsertSelDlg dialog(parent);
    // Cancelling clears the mask and leaves chooseLayer as it was.
    if (dialog.exec() != QDialog::Accepted) {
        select.mask = 0;
        return IDCANCEL;
    }
    select.mask = dialog.GetInsertMask();
    select.chooseLayer = dialog.m_bChooseLayer;
    return IDOK;
}

} // namespace tembra
