/*
 * Builds the event attribute dialog around a shared EventAttrControls and writes the result back
 * into the request on 決定. Bulk mode comes from request.fromSelection: in it, touching a group
 * ticks that group's change box, and the ticked groups go into the mask that StoreEventFields
 * returns. Outside bulk mode the document's revice value is loaded into the fields, and on 決定 the
 * value derived from the fields goes back into the settings. The request is held by reference, so
 * it must outlive the dialog.
 */
#include "dialogs/attributes/EventAttrBulkDlg.h"

#include "dialogs/attributes/EventAttrControls.h"
#include "document/requests/AttrDialogRequests.h"
#include "model/ConfigBase.h"
#include "model/SyokiSet.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/EnterMovesFocus.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>

namespace tembra {

namespace {

// Yields zero when there is no settings block, so the dialog still opens without one.
WORD DocumentRevice(const CSyokiSet* settings) {
    return settings != nullptr ? settings->GetEvent().GetRevice() : WORD{0};
}

} // namespace

CEventAttrBulkDlg::CEventAttrBulkDlg(EventAttrBulkDlgRequest& request, QWidget* parent)
    : QDialog(parent), m_request(request), m_bulk(request.fromSelection) {
    setObjectName(IdName(IDD));
    setWindowTitle(QString::fromUtf8("行事属性"));
    m_controls = std::make_unique<EventAttrControls>(
        this, m_bulk,
        [this](unsigned change) {
            // Outside bulk mode nothing ticks the hidden change boxes, so Changes() stays zero
            // there.
            if (m_bulk) {
                m_controls->Tick(change);
            }
        },
        [this](int day) {
            // Outside bulk mode the day alignment takes the form with it.
            if (m_bulk || day == EventAttrFields::kDayNone) {
                return;
            }
            // Reads every current field first so that Show puts the other controls back unchanged.
            // Only form moves: kDayLeft picks form 0 (左寄せ), and any other alignment picks form 1
            // (中央寄).
            EventAttrFields fields;
            m_controls->Take(fields);
            fields.form = day == EventAttrFields::kDayLeft ? 0 : 1;
            m_controls->Show(fields);
        });
    auto* grid = new QGridLayout;
    m_controls->AddTo(grid);
    auto* enter = new CEnterMovesFocus(this);
    for (QWidget* control : m_controls->Controls()) {
        enter->Watch({control});
    }
    auto* reset = new QPushButton(QString::fromUtf8("初期化"), this);
    reset->setObjectName(IdName(IDC_RESET));
    // A button without autoDefault never becomes the default when focused, so Enter cannot trigger
    // a reset.
    reset->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, [this] {
        const CSyokiSet* settings = m_request.settings;
        // Bulk reset loads the document's defaults, or the application's when there is no settings
        // block, with revice 0. It then ticks every group so the reset reaches all selected
        // events. Reset outside bulk mode loads the application defaults but keeps the document's
        // revice, so the day and row alignment survive.
        if (m_bulk) {
            const CTextAttr& defaults = settings != nullptr
                                            ? settings->GetEvent().GetTextAttr()
                                            : GetAppConfig()->GetEvent().GetTextAttr();
            m_controls->Show(LoadEventFields(TextAttrValues::From(defaults), 0));
            m_controls->TickAll();
        } else {
            m_controls->Show(
                LoadEventFields(TextAttrValues::From(GetAppConfig()->GetEvent().GetTextAttr()),
                                DocumentRevice(settings)));
        }
    });
    QDialogButtonBox* buttons = MakeOkCancel(this, enter, Qt::Vertical);
    buttons->addButton(reset, QDialogButtonBox::ResetRole);
    auto* layout = new QGridLayout(this);
    layout->addLayout(grid, 0, 0);
    layout->addWidget(buttons, 0, 1, Qt::AlignTop);
    // Bulk mode starts at revice 0 because its day and row radios are disabled.
    m_controls->Show(
        LoadEventFields(request.attr, m_bulk ? WORD{0} : DocumentRevice(request.settings)));
}

CEventAttrBulkDlg::~CEventAttrBulkDlg() = default;

void CEventAttrBulkDlg::accept() {
    // Fields start from the request's own attribute block before the controls overwrite theirs.
    EventAttrFields fields = LoadEventFields(m_request.attr, 0);
    m_controls->Take(fields);
    // StoreEventFields writes into request.attr. Outside bulk mode Changes() is zero.
    m_request.flagMask = StoreEventFields(fields, m_bulk, m_controls->Changes(), m_request.attr);
    // Only in this path do the day and row alignment reach the document.
    if (!m_bulk && m_request.settings != nullptr) {
        m_request.settings->GetEvent().SetRevice(EventRevice(fields));
    }
    QDialog::accept();
}

} // namespace tembra
