/*
 * Lets the user set the second point of a calendar-day position request, either by picking its
 * date and row or by typing a span from the start point. The base group shows the request's start
 * point and is not wired, while the point group starts at the request's end. Editing the point
 * calls SpanFromDates, which refills the span fields. Typing a span calls DatesFromSpan, which
 * moves the point and then refills the span, so the two stay consistent. accept writes only the
 * end date and row back into the request. reject sets m_closing, which makes both recalculations
 * stop.
 */
#include "dialogs/settings/PosRekiDlg2.h"

#include "dialogs/settings/ArrowField.h"
#include "dialogs/settings/PointGroup.h"
#include "dialogs/settings/PositionFields.h"
#include "dialogs/settings/core/CalendarPosition.h"
#include "document/requests/PositionRequest.h"
#include "platform/qt/DialogParts.h"
#include "platform/qt/EnterMovesFocus.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tembra {

namespace {

// Builds a narrow span field named after its control id, so it can be found by name like the other
// controls.
QLineEdit* SpanField(int id, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(IdName(id));
    field->setMaximumWidth(64);
    return field;
}

// Blank or non-numeric text reads as 0 because QString::toInt returns 0 when it fails; " 12 "
// reads as 12 after trimming.
int FieldValue(const QLineEdit* field) {
    return field->text().trimmed().toInt();
}

} // namespace

CPosRekiDlg2::CPosRekiDlg2(PositionRequest& request, const CCalendar& calendar, QWidget* parent)
    : QDialog(parent), m_request(request), m_calendar(calendar) {
    setObjectName(IdName(IDD));
    setWindowTitle(QString::fromUtf8("位置指定"));
    m_basePoint = MakeCalendarGroup("基準日", IDC_BASE_FIRST, true, this);
    const CTime start = request.span.GetStartDate();
    // The request keeps rows 0-based and the group shows them 1-based, so a start row of 0 is
    // shown as 1.
    ShowCalendarPoint(*m_basePoint, start, request.span.GetStartRow() + 1);
    // The base is rebuilt from the start's fields down to the minute, and every span is measured
    // from this value.
    m_base = CTime(start.GetYear(), start.GetMonth(), start.GetDay(), start.GetHour(),
                   start.GetMinute());
    m_point = MakeCalendarGroup("指定日", IDC_POS_FIRST, false, this);
    ShowCalendarPoint(*m_point, request.span.GetEndDate(), request.span.GetEndRow() + 1);
    // Only the point group is wired, so changing its date or row recomputes the span shown below.
    WireCalendarPoint(*m_point, [this] { SpanFromDates(); });

    auto* span = new QGroupBox(QString::fromUtf8("日　数"), this);
    auto* spanLine = new QHBoxLayout(span);
    m_calendarDays = new QRadioButton(QString::fromUtf8("延べ"), span);
    m_calendarDays->setObjectName(IdName(IDC_SPAN_CALENDAR));
    m_workingDays = new QRadioButton(QString::fromUtf8("実動"), span);
    m_workingDays->setObjectName(IdName(IDC_SPAN_WORKING));
    auto* counting = new QButtonGroup(this);
    counting->addButton(m_calendarDays);
    counting->addButton(m_workingDays);
    // The dialog always opens counting calendar days, whatever counting was used before.
    m_calendarDays->setChecked(true);
    m_days = SpanField(IDC_SPAN_DAYS, span);
    m_hours = SpanField(IDC_SPAN_HOURS, span);
    m_minutes = SpanField(IDC_SPAN_MINUTES, span);
    m_holidays = SpanField(IDC_SPAN_HOLIDAYS, span);
    // The holiday count is output only: SpanBetween fills it, and DatesFromSpan always passes 0
    // for it.
    m_holidays->setReadOnly(true);
    m_holidays->setFocusPolicy(Qt::NoFocus);
    spanLine->addWidget(m_calendarDays);
    spanLine->addWidget(m_workingDays);
    spanLine->addWidget(m_days);
    spanLine->addWidget(new QLabel(QString::fromUtf8("日"), span));
    spanLine->addWidget(m_hours);
    spanLine->addWidget(new QLabel(QString::fromUtf8("時"), span));
    spanLine->addWidget(m_minutes);
    spanLine->addWidget(new QLabel(QString::fromUtf8("分間"), span));
    spanLine->addWidget(new QLabel(QString::fromUtf8("休日"), span));
    spanLine->addWidget(m_holidays);
    spanLine->addWidget(new QLabel(QString::fromUtf8("日"), span));
    // Leaving any of the three typed span fields moves the point; the holiday field is left out
    // because it is read-only.
    for (QLineEdit* field : {m_days, m_hours, m_minutes}) {
        connect(field, &QLineEdit::editingFinished, this, [this] { DatesFromSpan(); });
    }
    // Switching between calendar and working days keeps both dates and recounts the span between
    // them.
    connect(counting, &QButtonGroup::buttonClicked, this, [this] { SpanFromDates(); });
    // For a request without time of day, the point's time and the hour and minute fields are
    // disabled, so only whole days can be entered.
    if (request.noTimeOfDay) {
        DisableTimeOfDay(*m_point, true);
        m_hours->setEnabled(false);
        m_minutes->setEnabled(false);
    }
    auto* note = new QLabel(QString::fromUtf8("<注意>\n指定日は－１日されていません。"), this);

    auto* enter = new CEnterMovesFocus(this);
    WatchGroup(*enter, *m_point);
    // Enter moves through the point group and the span controls; the holiday field is not included
    // because it takes no focus.
    enter->Watch({m_calendarDays, m_workingDays, m_days, m_hours, m_minutes});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_basePoint);
    layout->addWidget(m_point);
    layout->addWidget(span);
    layout->addWidget(note);
    layout->addWidget(MakeOkCancel(this, enter));
    // The first fill of the span fields has to come last, once every field it writes exists.
    SpanFromDates();
}

// Working-day counting is chosen by the radio button; both recalculations read it fresh each time.
bool CPosRekiDlg2::Working() const {
    return m_workingDays->isChecked();
}

void CPosRekiDlg2::SpanFromDates() {
    // While the dialog closes, a field losing focus can still signal; this guard keeps that from
    // rewriting the fields.
    if (m_closing) {
        return;
    }
    const CalendarSpan span =
        SpanBetween(m_base, CalendarPointDate(*m_point), m_calendar, Working());
    m_days->setText(QString::number(span.days));
    m_hours->setText(QString::number(span.hours));
    m_minutes->setText(QString::number(span.minutes));
    m_holidays->setText(QString::number(span.holidays));
}

void CPosRekiDlg2::DatesFromSpan() {
    if (m_closing) {
        return;
    }
    // The typed days, hours and minutes form the span to apply, and the holiday count starts at 0.
    const CalendarSpan typed{FieldValue(m_days), FieldValue(m_hours), FieldValue(m_minutes), 0};
    SpanEntry entry;
    entry.working = Working();
    entry.noTimeOfDay = m_request.noTimeOfDay;
    // sameRow is true when the point's row field, read with fallback 0, shows the start row; for
    // example, start row 2 is shown as 3.
    entry.sameRow = m_point->Field(kCalRow)->Value(0) == m_request.span.GetStartRow() + 1;
    const CTime entered = EnteredFromSpan(m_base, typed, m_calendar, entry);
    // The new date is shown with the row the field already holds, so only the date moves.
    const int row = m_point->Field(kCalRow)->Value(kRowRange.min);
    ShowCalendarPoint(*m_point, entered, row);
    // After the point moves, the span is recounted so the fields show normalised values and the
    // holiday count.
    SpanFromDates();
}

void CPosRekiDlg2::accept() {
    CTime date;
    int row = 0;
    // If the point cannot be read, the dialog stays open and the request is left unchanged.
    if (!ReadCalendarPoint(*m_point, date, row)) {
        return;
    }
    m_request.span.SetEndDate(date);
    // The row is turned back from 1-based display to 0-based storage, so a shown row 3 is stored
    // as 2.
    m_request.span.SetEndRow(static_cast<WORD>(row - 1));
    QDialog::accept();
}

void CPosRekiDlg2::reject() {
    m_closing = true;
    QDialog::reject();
}

} // namespace tembra
