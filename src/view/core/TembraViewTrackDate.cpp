// The date and duration labels of a process drag or drawing and the date text that follows the
// cursor, drawn inverted on the window (drawn twice, they are gone). The user's setting
// "CursorDate" switches them: bit 1 the date, bit 2 the row; 0 shows nothing.
#include "document/state/DocumentState.h"
#include "model/ConfigBase.h"
#include "model/Koutei.h"
#include "platform/DC.h"
#include "render/StyledDraw.h"
#include "view/core/TembraView.h"
#include "view/core/TrackDateLabel.h"
#include "view/core/ViewHost.h"

namespace tembra {

namespace {

// The label's parts the setting asks for, joined by a blank; forward puts the row first.
std::string Compose(WORD setting, const std::string& date, const std::string& row, bool forward) {
    // Setting 3 gives both parts through SpanLabel, 1 only the date, 2 only the row; a setting
    // with neither bit, such as 4, gives an empty string.
    const bool withDate = (setting & 1) != 0;
    const bool withRow = (setting & 2) != 0;
    if (withDate && withRow) {
        return CTrackDateLabel::SpanLabel(date, row, forward);
    }
    return withDate ? date : withRow ? row : std::string();
}

void DrawInverted(CDC* dc, const CPoint& at, const std::string& text, UINT align) {
    // An empty label draws nothing, so its erasing draws nothing either.
    if (text.empty()) {
        return;
    }
    // The text is drawn with R2_NOT, so a second identical call at the same point takes it away.
    DrawStyledText(dc, at.x, at.y, nullptr, RGB(0, 0, 0), text, align, R2_NOT, TRANSPARENT);
}

} // namespace

void CTembraView::DrawTrackDate(CDC* dc, const CKoutei* process, const CChartPos* span) {
    const CConfigBase* config = GetAppConfig();
    const WORD setting = config != nullptr ? config->GetCursorDate() : 0;
    if (setting == 0) {
        return;
    }
    CDocumentState& doc = *GetChartState();
    const CPageLayout* elapsed = IsElapsedChart() ? &m_layout : nullptr;
    if (span != nullptr) {
        const CTime start = span->GetStartDate();
        const CTime end = span->GetEndDate();
        const CTime shown = CTrackDateLabel::ShownEnd(start, end, config->GetEndDateDec() != 0);
        // A forward span ends at its right: the label is drawn right-aligned at the end, so it
        // lies back over the span; backwards it is left-aligned.
        const bool forward = start < end;
        const std::string text = Compose(setting, CTrackDateLabel::FormatDate(elapsed, shown),
                                         CTrackDateLabel::FormatRow(span->GetEndRow()), forward);
        DrawInverted(dc, m_layout.DateRowToPoint(end, span->GetEndRow()), text,
                     (forward ? TA_RIGHT : TA_LEFT) | TA_BOTTOM);
    }
    if (process != nullptr) {
        // The plain span takes no calendar; the working span is added only outside elapsed charts,
        // from the document's work calendar.
        const CTimeSpan plain = process->CalcSpan(static_cast<const CCalendar*>(nullptr));
        std::optional<CTimeSpan> working;
        if (elapsed == nullptr) {
            working = process->CalcSpan(&doc.GetWorkCalendar());
        }
        const std::string text = CTrackDateLabel::FormatDuration(plain, working);
        const CPoint a = m_layout.DateRowToPoint(process->GetStartTime(), process->GetStartRow());
        const CPoint b = m_layout.DateRowToPoint(process->GetEndTime(), process->GetEndRow());
        // Centred under the midpoint of start and end: a at (100,40) and b at (300,60) put it at
        // (200,50).
        DrawInverted(dc, CPoint((a.x + b.x) / 2, (a.y + b.y) / 2), text, TA_CENTER | TA_TOP);
    }
}

// A show of 0 only erases the label already on the window.
void CTembraView::FormatCursorDate(CDC* dc, int show) {
    const CConfigBase* config = GetAppConfig();
    const WORD setting = config != nullptr ? config->GetCursorDate() : 0;
    const CPageLayout* elapsed = IsElapsedChart() ? &m_layout : nullptr;
    const auto textOf = [&](const CTime& date, int row) {
        return Compose(setting, CTrackDateLabel::FormatDate(elapsed, date),
                       CTrackDateLabel::FormatRow(row), true);
    };
    // Erasing recomposes the text from the stored date and row and draws it again at the stored
    // point.
    const auto erase = [&] {
        if (m_cursorDate.shown) {
            DrawInverted(dc, m_cursorDate.point, textOf(m_cursorDate.date, m_cursorDate.row),
                         TA_RIGHT | TA_BOTTOM);
            m_cursorDate.shown = false;
        }
    };
    if (show == 0 || setting == 0) {
        erase();
        m_hoverDate.shown = m_cursorDate.shown;
        return;
    }
    // The cursor comes in device units and is turned into logical ones, the units of the layout.
    CPoint point = m_host.GetCursorPos();
    dc->DPtoLP(&point);
    const CTime date = m_layout.XToDate(point.x, GetDateSnap(m_mouse.IsCtrl()), 0);
    const int row = m_layout.YToRow(point.y);
    // Nothing moved: skipping the erase and redraw keeps the label from flickering.
    if (m_cursorDate.shown && m_cursorDate.point == point && m_cursorDate.date == date &&
        m_cursorDate.row == row) {
        return;
    }
    erase();
    if (IsCursorOverView()) {
        const std::string text = textOf(date, row);
        DrawInverted(dc, point, text, TA_RIGHT | TA_BOTTOM);
        const CSize extent = dc->GetTextExtent(text);
        // The stored box holds the text with one unit to spare, right and bottom at the point:
        // point (500,200) with extent (60,12) gives (439,213,501,201).
        m_cursorDate = {
            true, point, date, row,
            CRect(point.x - extent.cx - 1, point.y + 1 + extent.cy, point.x + 1, point.y + 1)};
    }
    m_hoverDate.shown = m_cursorDate.shown;
    // The hover state's eraser calls back with show 0, and so removes whatever label is shown.
    m_hoverDate.erase = [this](CDC* d) { FormatCursorDate(d, 0); };
}

} // namespace tembra
