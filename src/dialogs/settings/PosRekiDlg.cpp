/*
 * Edits the end of a span on the calendar. The dialog shows the end date and the end row, counted
 * from 1. accept reads both back and stores the date together with the 0-based row. A failed read
 * keeps the dialog open and leaves the request unchanged.
 */
#include "dialogs/settings/PosRekiDlg.h"

#include "dialogs/settings/PointGroup.h"
#include "dialogs/settings/PositionFields.h"
#include "document/requests/PositionRequest.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/EnterMovesFocus.h"

#include <QVBoxLayout>

namespace tembra {

CPosRekiDlg::CPosRekiDlg(PositionRequest& request, QWidget* parent)
    : QDialog(parent), m_request(request) {
    setObjectName(IdName(IDD));
    setWindowTitle(QString::fromUtf8("位置指定"));
    m_point = MakeCalendarGroup("指定日", IDC_POS_FIRST, false, this);
    ShowCalendarPoint(*m_point, request.span.GetEndDate(), request.span.GetEndRow() + 1);
    // No other control follows the point, so the change callback does nothing.
    WireCalendarPoint(*m_point, [] {});
    // With no time of day, its fields are disabled in the point group.
    if (request.noTimeOfDay) {
        DisableTimeOfDay(*m_point, true);
    }
    auto* enter = new CEnterMovesFocus(this);
    WatchGroup(*enter, *m_point);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_point);
    layout->addWidget(MakeOkCancel(this, enter));
}

void CPosRekiDlg::accept() {
    CTime date;
    int row = 0;
    // On a failed read the dialog stays open and nothing is written.
    if (!ReadCalendarPoint(*m_point, date, row)) {
        return;
    }
    m_request.span.SetEndDate(date);
    // The field counts rows from 1 and the span from 0.
    m_request.span.SetEndRow(static_cast<WORD>(row - 1));
    QDialog::accept();
}

} // namespace tembra
