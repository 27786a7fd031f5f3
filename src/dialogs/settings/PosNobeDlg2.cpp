/*
 * Edits the end of a span against a fixed start on the elapsed-day scale. The start is shown in
 * the 基準日 group, the end in 指定日, and the distance between them as days, hours and minutes.
 * Changing the end point rewrites the period through ShowPeriod. Finishing an edit in a period
 * field moves the end point through EnteredFromPeriod. m_closing silences both while the dialog is
 * being rejected, and accept takes the end date as start plus the period fields.
 */
#include "dialogs/settings/PosNobeDlg2.h"

#include "dialogs/settings/ArrowField.h"
#include "dialogs/settings/PointGroup.h"
#include "dialogs/settings/PosNobeDlg.h"
#include "dialogs/settings/PositionFields.h"
#include "document/requests/PositionRequest.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/EnterMovesFocus.h"
#include "platform/qt/IntField.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <climits>

namespace tembra {

namespace {

QLineEdit* PeriodField(int id, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(IdName(id));
    field->setMaximumWidth(64);
    return field;
}

} // namespace

CPosNobeDlg2::CPosNobeDlg2(PositionRequest& request, const CSyokiSet& settings, QWidget* parent)
    : QDialog(parent), m_request(request), m_scale(ElapsedScaleOf(settings)),
      m_start(request.span.GetStartDate()) {
    setObjectName(IdName(IDD));
    setWindowTitle(QString::fromUtf8("位置指定(延)"));
    CPointGroup* base = MakeElapsedGroup("基準日", IDC_BASE_FIRST, true, this);
    ShowElapsedPoint(*base, m_scale.Display(m_start));
    base->Field(kNobeRow)->SetValue(request.span.GetStartRow() + 1);
    m_point = MakeElapsedGroup("指定日", IDC_POS_FIRST, false, this);
    ShowElapsedPoint(*m_point, m_scale.Display(request.span.GetEndDate()));
    m_point->Field(kNobeRow)->SetValue(request.span.GetEndRow() + 1);
    // Each change of the end point refreshes the period, unless the dialog is closing.
    WireElapsedPoint(*m_point, m_scale, [this](const CTime& entered) {
        if (!m_closing) {
            ShowPeriod(entered);
        }
    });

    auto* period = new QGroupBox(QString::fromUtf8("期間"), this);
    auto* line = new QHBoxLayout(period);
    m_days = PeriodField(IDC_SPAN_DAYS, period);
    m_hours = PeriodField(IDC_SPAN_HOURS, period);
    m_minutes = PeriodField(IDC_SPAN_MINUTES, period);
    line->addWidget(m_days);
    line->addWidget(new QLabel(QString::fromUtf8("日"), period));
    line->addWidget(m_hours);
    line->addWidget(new QLabel(QString::fromUtf8("時"), period));
    line->addWidget(m_minutes);
    line->addWidget(new QLabel(QString::fromUtf8("分間"), period));
    line->addStretch();
    for (QLineEdit* field : {m_days, m_hours, m_minutes}) {
        // editingFinished fires on Enter or on losing focus, and closing the dialog can cause
        // focus to be lost, hence the m_closing check.
        connect(field, &QLineEdit::editingFinished, this, [this] {
            if (!m_closing) {
                EnteredFromPeriod();
            }
        });
    }
    if (request.noTimeOfDay) {
        // The arrows of the time of day stay: they still move the point by an hour or a minute.
        DisableTimeOfDay(*m_point, false);
        // With no time of day, only whole days can be typed as the period.
        m_hours->setEnabled(false);
        m_minutes->setEnabled(false);
    }
    auto* enter = new CEnterMovesFocus(this);
    WatchGroup(*enter, *m_point);
    enter->Watch({m_days, m_hours, m_minutes});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(base);
    layout->addWidget(m_point);
    layout->addWidget(period);
    layout->addWidget(MakeOkCancel(this, enter));
    // The period starts out as the distance from the start to the request's end date.
    ShowPeriod(request.span.GetEndDate());
}

void CPosNobeDlg2::ShowPeriod(const CTime& entered) {
    // GetHours and GetMinutes are the parts left after whole days and hours. An end 2 days 5 hours
    // 30 minutes after the start shows as 2, 5 and 30.
    const CTimeSpan period = entered - m_start;
    m_days->setText(QString::number(period.GetDays()));
    m_hours->setText(QString::number(period.GetHours()));
    m_minutes->setText(QString::number(period.GetMinutes()));
}

CTimeSpan CPosNobeDlg2::Period() const {
    // toInt gives 0 for blank or unreadable text, so such a field counts as zero. CTimeSpan adds
    // up the parts, so 0 days and 30 hours make a 30-hour period.
    return CTimeSpan(m_days->text().trimmed().toInt(), m_hours->text().trimmed().toInt(),
                     m_minutes->text().trimmed().toInt(), 0);
}

void CPosNobeDlg2::EnteredFromPeriod() {
    // The second point is start + period with the start's time of day, kept inside the
    // supported dates.
    ElapsedPoint point = m_scale.Display(m_start + Period());
    // The normalised time may differ from start + period, so the period is recomputed from it.
    // After this, 30 hours shows as 1 day 6 hours.
    const CTime entered = m_scale.Normalise(point);
    ShowElapsedPoint(*m_point, point);
    ShowPeriod(entered);
}

void CPosNobeDlg2::accept() {
    int row = 0;
    // The point's fields are read for the row and to check them; the end date itself comes from
    // the period fields.
    if (!ReadElapsedFields(*m_point, row)) {
        return;
    }
    for (QLineEdit* field : {m_days, m_hours, m_minutes}) {
        int value = 0;
        // Each period field is checked against half the int range and its value discarded; Period
        // parses the text again.
        if (!ReadIntField(field, INT_MIN / 2, INT_MAX / 2, value, kRangeMessages)) {
            return;
        }
    }
    // The period is added to the start as it stands, without the normalising that
    // EnteredFromPeriod applies.
    m_request.span.SetEndDate(m_start + Period());
    m_request.span.SetEndRow(static_cast<WORD>(row - 1));
    QDialog::accept();
}

void CPosNobeDlg2::reject() {
    // Set before closing, so an editingFinished caused by closing does not recompute the point.
    m_closing = true;
    QDialog::reject();
}

} // namespace tembra
