/*
 * Shows a CYogoAttrPanel for one set of term attributes and, on accept, writes the panel's fields
 * back into the caller's request. Batch mode is set when the request comes from a selection. In
 * that mode a row of six apply boxes is shown, a panel change in a group ticks that group's box,
 * and Groups passes the ticked set to WriteBlock. In single mode WriteBlock gets no groups, and
 * the stacking value is read from and written back to the chart's term settings.
 */
#include "dialogs/settings/YogoAttr2Dlg.h"

#include "dialogs/attributes/AttrDialogControls.h"
#include "dialogs/settings/AttrDlgParts.h"
#include "dialogs/settings/YogoAttrPanel.h"
#include "model/ConfigBase.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/EnterMovesFocus.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tembra {

CYogoAttr2Dlg::CYogoAttr2Dlg(YogoAttr2DlgRequest& request, CElemAttr* chartTerms, QWidget* parent)
    : QDialog(parent), m_request(request), m_chartTerms(chartTerms),
      m_batch(request.fromSelection) {
    setObjectName(IdName(IDD));
    setWindowTitle(QString::fromUtf8("用語属性"));
    m_panel = new CYogoAttrPanel(this);
    auto* applyBox = new QGroupBox(QString::fromUtf8("設定する項目"), this);
    auto* applyRow = new QHBoxLayout(applyBox);
    const char* names[] = {"書式", "サイズ", "属性", "色", "表示位置", "半角文字"};
    // Box i gets id IDC_APPLY + i and the label names[i], and Groups reads the boxes back in that
    // same order.
    for (int i = 0; i < 6; ++i) {
        m_apply[i] = MakeCheck(applyBox, IDC_APPLY + i, names[i]);
        applyRow->addWidget(m_apply[i]);
    }
    applyBox->setVisible(m_batch);
    // The panel's group value is used directly as an index into m_apply, so it must lie in 0 to 5.
    m_panel->changed = [this](CYogoAttrPanel::Group group) {
        if (m_batch) {
            m_apply[group]->setChecked(true);
        }
    };
    // Stacking can only be edited in single mode, because only that mode writes it back.
    m_panel->EnableStacking(!m_batch);
    auto* reset = new QPushButton(QString::fromUtf8("初期化"), this);
    reset->setObjectName(IdName(IDC_RESET));
    connect(reset, &QPushButton::clicked, this, &CYogoAttr2Dlg::Reset);
    auto* enter = new CEnterMovesFocus(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(applyBox);
    layout->addWidget(m_panel);
    AddBottomRow(this, layout, enter, {reset});
    WatchFields(enter, this);

    YogoAttrFields fields = YogoAttrFields::From(request.attr, request.position);
    // Only in single mode does the chart's stacking replace the value that From read from the
    // request.
    if (const CElemAttr* chart = m_chartTerms; chart != nullptr && !m_batch) {
        fields.stack = chart->m_stack;
    }
    m_panel->Load(fields);
}

void CYogoAttr2Dlg::Reset() {
    if (m_batch) {
        // Without a chart, a batch reset leaves the fields as they are but still ticks every box.
        if (const CElemAttr* chart = m_chartTerms) {
            m_panel->Load(YogoAttrFields::From(*chart));
        }
        for (QCheckBox* box : m_apply) {
            box->setChecked(true);
        }
        return;
    }
    // In single mode the reset uses the program's term settings, not the chart's.
    m_panel->Load(YogoAttrFields::From(GetAppConfig()->GetChart().GetYogoAttr()));
}

YogoApplyGroups CYogoAttr2Dlg::Groups() const {
    return {m_apply[0]->isChecked(), m_apply[1]->isChecked(), m_apply[2]->isChecked(),
            m_apply[3]->isChecked(), m_apply[4]->isChecked(), m_apply[5]->isChecked()};
}

void CYogoAttr2Dlg::accept() {
    const YogoAttrFields& fields = m_panel->Fields();
    if (m_batch) {
        const YogoApplyGroups groups = Groups();
        // Only the ticked groups reach the request here; the others are left to WriteBlock's
        // handling of the groups it is given.
        fields.WriteBlock(&groups, m_request.attr, m_request.position);
    } else {
        fields.WriteBlock(nullptr, m_request.attr, m_request.position);
        if (CElemAttr* chart = m_chartTerms) {
            chart->m_stack = static_cast<WORD>(fields.stack);
        }
    }
    QDialog::accept();
}

} // namespace tembra
