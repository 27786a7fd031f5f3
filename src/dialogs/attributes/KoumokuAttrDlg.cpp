/*
 * Edits the default item-text attributes held in a settings object. The dialog lays out the shared
 * item controls and fills them from the chart's item font attribute. On 決定 it writes the edited
 * values back into that same attribute. Values pass through an ItemTextBlock, which packs height
 * and width into one word, and through LoadKoumokuFields and StoreKoumokuFields to and from the
 * control fields. 初期化 refills the controls from a freshly read settings object and leaves the
 * edited one alone until 決定.
 */
#include "dialogs/attributes/KoumokuAttrDlg.h"

#include "model/ConfigBase.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/EnterMovesFocus.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>

namespace tembra {

namespace {

// Puts the font height in the high byte and the width in the low byte of the size word; height 12
// and width 6 give 0x0C06. Only the low eight bits of each survive.
ItemTextBlock FontBlockOf(const CFontAttr& attr) {
    return {static_cast<WORD>(((attr.m_fontHeigh & 0xFF) << 8) | (attr.m_fontWidth & 0xFF)),
            attr.m_form, attr.m_color, attr.m_attrb};
}

} // namespace

CKoumokuAttrDlg::CKoumokuAttrDlg(CConfigBase* settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setObjectName(IdName(IDD));
    setWindowTitle(QString::fromUtf8("項目属性"));
    // The change callback does nothing, because this dialog has no change boxes to tick.
    m_controls = std::make_unique<KoumokuControls>(this, [](unsigned) {});
    auto* grid = new QGridLayout;
    // An empty changeBox function, so AddRows places no change boxes beside the rows.
    m_controls->AddRows(grid, 0, this, {});

    auto* enter = new CEnterMovesFocus(this);
    for (QWidget* control : m_controls->Controls()) {
        enter->Watch({control});
    }
    auto* reset = new QPushButton(QString::fromUtf8("初期化"), this);
    reset->setObjectName(IdName(IDC_RESET));
    reset->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, [this] {
        if (m_settings == nullptr) {
            return;
        }
        // A fresh settings object supplies the values shown; m_settings itself changes only in
        // accept.
        CConfigBase defaults;
        defaults.Read(FALSE);
        m_controls->Show(LoadKoumokuFields(FontBlockOf(defaults.GetChart().GetKoumokuAttr())));
    });
    QDialogButtonBox* buttons = MakeOkCancel(this, enter, Qt::Vertical);
    buttons->addButton(reset, QDialogButtonBox::ResetRole);
    auto* layout = new QGridLayout(this);
    layout->addLayout(grid, 0, 0);
    layout->addWidget(buttons, 0, 1, Qt::AlignTop);

    if (m_settings != nullptr) {
        m_controls->Show(LoadKoumokuFields(FontBlockOf(m_settings->GetChart().GetKoumokuAttr())));
    }
}

CKoumokuAttrDlg::~CKoumokuAttrDlg() = default;

void CKoumokuAttrDlg::accept() {
    if (m_settings != nullptr) {
        CFontAttr& attr = m_settings->GetChart().GetKoumokuAttr();
        // Starts from the current attribute, so anything the controls do not hold keeps its value
        // through the round trip.
        ItemTextBlock block = FontBlockOf(attr);
        KoumokuAttrFields fields = LoadKoumokuFields(block);
        m_controls->Take(fields);
        StoreKoumokuFields(fields, false, kChangeAllKoumoku, block);
        // Reverses FontBlockOf: the high byte of the size word goes back to the height and the low
        // byte to the width.
        attr.m_fontHeigh = static_cast<WORD>(block.size >> 8);
        attr.m_fontWidth = static_cast<WORD>(block.size & 0xFF);
        attr.m_form = block.form;
        attr.m_color = block.color;
        attr.m_attrb = block.flags;
    }
    // Without settings nothing is written, but the dialog still closes as accepted.
    QDialog::accept();
}

} // namespace tembra
