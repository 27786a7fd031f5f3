/*
 * A dialog with one check box for whether a slant-divided area-name cell hides its slant line; the
 * constructor reads the cell's line type into the box and StoreInto writes the box back as a line
 * type.
 */
#include "render/ui/AreaNameSlantLineDlg.h"

#include "model/AreaNameDataSlant.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/EnterMovesFocus.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace tembra {

namespace {

constexpr short kSlantHidden = -1;
constexpr short kSlantSolid = 0;

} // namespace

CAreaNameSlantLineDlg::CAreaNameSlantLineDlg(const CAreaNameDataSlant& cell, QWidget* parent)
    : QDialog(parent) {
    setObjectName(IdName(IDD));
    setWindowTitle(QString::fromUtf8("欄名称線設定（斜め分割）"));
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(QString::fromUtf8("斜め線"), this);
    m_slant = new QCheckBox(QString::fromUtf8("非表示にする"), box);
    m_slant->setObjectName(IdName(IDC_HIDE_SLANT));
    // Only the hidden type checks the box; every other line type shows it clear.
    m_slant->setChecked(cell.GetLineType() == kSlantHidden);
    (new QVBoxLayout(box))->addWidget(m_slant);
    layout->addWidget(box);
    auto* enter = new CEnterMovesFocus(this);
    enter->Watch({m_slant});
    layout->addWidget(MakeOkCancel(this, enter));
}

CAreaNameSlantLineDlg::~CAreaNameSlantLineDlg() = default;

void CAreaNameSlantLineDlg::StoreInto(CAreaNameDataSlant& cell) const {
    // An unchecked box always writes solid, whatever line type the cell held before.
    cell.SetLineType(m_slant->isChecked() ? kSlantHidden : kSlantSolid);
}

} // namespace tembra
