/*
 * Edits the end of a span on the elapsed-day scale. The scale is built from the initial settings,
 * and the end date and end row are shown with the row counted from 1. accept reads the fields,
 * normalises the point through the scale and writes the end date and 0-based row back into the
 * request. Failed input keeps the dialog open.
 */
#include "dialogs/settings/PosNobeDlg.h"

#include "dialogs/settings/ArrowField.h"
#include "dialogs/settings/PointGroup.h"
#include "dialogs/settings/PositionFields.h"
#include "document/requests/PositionRequest.h"
#include "model/SyokiSet.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/EnterMovesFocus.h"

#include <QVBoxLayout>

namespace tembra {

// The scale starts at the elapsed-days base date and spans the whole number of days in the month
// span.
CElapsedScale ElapsedScaleOf(const CSyokiSet& settings) {
    return CElapsedScale(settings.GetNobeBaseDate(),
                         static_cast<int>(settings.GetNobeMonthSpan().GetDays()));
}

CPosNobeDlg::CPosNobeDlg(PositionRequest& request, const CSyokiSet& settings, QWidget* parent)
    : QDialog(parent), m_request(request), m_scale(ElapsedScaleOf(settings)) {
    setObjectName(IdName(IDD));
    setWindowTitle(QString::fromUtf8("位置指定(延)"));
    m_point = MakeElapsedGroup("指定日", IDC_POS_FIRST, false, this);
    ShowElapsedPoint(*m_point, m_scale.Display(request.span.GetEndDate()));
    // The stored row counts from 0, the field from 1: row 0 shows as 1.
    m_point->Field(kNobeRow)->SetValue(request.span.GetEndRow() + 1);
    // No other control depends on the point, so the change callback does nothing.
    WireElapsedPoint(*m_point, m_scale, [](const CTime&) {});
    if (request.noTimeOfDay) {
        DisableTimeOfDay(*m_point, true);
    }
    auto* enter = new CEnterMovesFocus(this);
    WatchGroup(*enter, *m_point);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_point);
    layout->addWidget(MakeOkCancel(this, enter));
}

void CPosNobeDlg::accept() {
    int row = 0;
    if (!ReadElapsedFields(*m_point, row)) {
        return;
    }
    ElapsedPoint point = ElapsedPointOf(*m_point);
    // Normalise turns the displayed point back into a date on the scale.
    m_request.span.SetEndDate(m_scale.Normalise(point));
    // Back to counting from 0; the field's row 1 stores 0.
    m_request.span.SetEndRow(static_cast<WORD>(row - 1));
    QDialog::accept();
}

} // namespace tembra
