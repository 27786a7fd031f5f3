/*
 * Runs the weekly target frame batch dialog. It collects the weekday a column begins on, one or
 * two weeks a column, and the band rows, which start from WeekTargetDefaultRows. accept first
 * writes the row fields into m_rows, then runs the overlap check, and closes only when both
 * succeed. After the dialog is accepted, BuildFrames builds the frames from the two combo choices
 * and m_rows.
 */
#include "safety/ui/WeekTargetFrameDlg.h"

#include "document/state/DocumentState.h"
#include "model/SyokiSet.h"
#include "platform/Ui.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/EnterMovesFocus.h"
#include "render/PageLayout.h"
#include "safety/WeekTargetFrames.h"
#include "safety/ui/PlanRowCombo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace tembra {

CWeekTargetFrameDlg::CWeekTargetFrameDlg(CDocumentState& state, CChartShapes& shapes,
                                         const CPageLayout& layout, QWidget* parent)
    : QDialog(parent), m_state(state), m_shapes(shapes), m_layout(layout),
      m_rows(WeekTargetDefaultRows(state, shapes)) {
    setObjectName(IdName(IDD));
    setWindowTitle(QString::fromUtf8("週間目標と実施項目枠一括入力"));
    m_weekday = new QComboBox(this);
    // Index 0 is Sunday and 1 is Monday; BuildFrames passes whether index 1 is chosen.
    m_weekday->addItems({QString::fromUtf8("日曜日"), QString::fromUtf8("月曜日")});
    m_weeks = new QComboBox(this);
    // The index plus one is the weeks a column, so 1 or 2.
    m_weeks->addItems({QStringLiteral("1"), QStringLiteral("2")});
    const int rowCount = state.GetSyokiSet().GetRowSpan();
    // The row fields offer the setting's row span and start from the default rows.
    MakeBandRowFields(m_rowFields, rowCount, m_rows, this);

    // Enter moves through these fields in this order.
    auto* enter = new CEnterMovesFocus(this);
    enter->Watch(
        {m_weekday, m_weeks, m_rowFields[0], m_rowFields[1], m_rowFields[2], m_rowFields[3]});
    auto* widthBox = new QGroupBox(QString::fromUtf8("枠幅間隔"), this);
    auto* widthRow = new QGridLayout(widthBox);
    widthRow->addWidget(m_weekday, 0, 0);
    widthRow->addWidget(new QLabel(QString::fromUtf8("から"), this), 0, 1);
    widthRow->addWidget(m_weeks, 0, 2);
    widthRow->addWidget(new QLabel(QString::fromUtf8("週毎"), this), 0, 3);
    QGroupBox* rowsBox = MakeBandRowsBox(m_rowFields, "＜週間目標＞", "＜実施項目＞", this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(widthBox, 0, 0);
    grid->addWidget(rowsBox, 1, 0);
    grid->addWidget(MakeOkCancel(this, enter), 2, 0);
}

int CWeekTargetFrameDlg::DoModal() {
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CWeekTargetFrameDlg::accept() {
    // A failed commit or a declined overlap question leaves the dialog open with the values as
    // entered.
    if (!CommitBandRows(m_rowFields, m_rows)) {
        return;
    }
    if (CheckWeekTargetOverlap(m_shapes, m_rows)) {
        QDialog::accept();
    }
}

bool CWeekTargetFrameDlg::BuildFrames() {
    return BuildWeekTargetFrames(m_state, m_shapes, m_layout, m_weeks->currentIndex() + 1,
                                 m_weekday->currentIndex() == 1, m_rows);
}

} // namespace tembra
