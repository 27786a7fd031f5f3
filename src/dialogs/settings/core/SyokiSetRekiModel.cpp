/*
 * Calendar-day model behind the initial settings. m_values holds the fields as numbers, with dates
 * as year, month and day indexes counted from kMinDateYear, and m_controls, when set, moves them
 * to and from the widgets. LoadCommon and LoadPeriod fill the model from a CSyokiSet, shifting it
 * back from elapsed days when a conversion record is given. The Recalc and Step handlers read the
 * controls, clamp the dates to the supported range and put the result back. StoreCommon and
 * StorePeriod write the model into a settings record, and Reset replays a load, either from the
 * conversion or from default settings.
 */
#include "dialogs/settings/core/SyokiSetRekiModel.h"

#include "dialogs/settings/core/DayCount.h"
#include "document/AppState.h"
#include "document/DayCountingChange.h"
#include "document/state/DocumentState.h"
#include "model/Calendar.h"
#include "model/ConfigBase.h"
#include "model/LayoutFile.h"
#include "model/Utility.h"
#include "platform/RangeMessage.h"
#include "platform/Sjis.h"

#include <cstdio>

#include <algorithm>

namespace tembra {

// ReadControls checks the fields in this order and stops at the first one out of range; the month
// length is checked only in elapsed mode.
const std::vector<SyokiSetFieldRange>& SyokiSetFieldRanges() {
    static const std::vector<SyokiSetFieldRange> ranges{
        {SyokiSetField::kMaeYohaku, 0, 999},  {SyokiSetField::kAtoYohaku, 0, 999},
        {SyokiSetField::kRows, 1, 150},       {SyokiSetField::kItemWidth, 0, 9999},
        {SyokiSetField::kInsetLeft, 0, 700},  {SyokiSetField::kInsetRight, 0, 700},
        {SyokiSetField::kMonthLength, 1, 31},
    };
    return ranges;
}

CSyokiSetRekiModel::CSyokiSetRekiModel(CDocumentState* state, const CDayCountingChange* dayCounting)
    : m_state(state), m_dayCounting(dayCounting) {
    // Each model raises the application's count and its destructor lowers it again, so the count
    // follows the models alive.
    GetAppState()->RaiseSyokiDlgCount();
}

CSyokiSetRekiModel::~CSyokiSetRekiModel() {
    GetAppState()->LowerSyokiDlgCount();
}

CDocument* CSyokiSetRekiModel::FrameworkDocument() const {
    return m_state != nullptr ? &m_state->GetDocument() : nullptr;
}

// ---- Loading and storing ------------------------------------------------------------------------

void CSyokiSetRekiModel::LoadCommon(const CSyokiSet& s) {
    // The record is kept by pointer because Reset and StorePeriod(nullptr) use it later, so it
    // must outlive the model.
    m_loaded = &s;
    m_chart.Copy(s.GetChart());

    m_layoutFile = s.GetPath().GetLayoutFileName();
    m_editedHere = false;
    m_layoutChanged = false;
    const CPrHeader* docHeader = m_state != nullptr ? &m_state->GetPrHeader() : nullptr;
    // A header marked local means a temporary layout: its name comes from the document header, not
    // from the layout file.
    m_tempAtOpen = docHeader != nullptr && docHeader->GetLocalLayout() != 0;
    m_layoutName = m_tempAtOpen ? docHeader->GetLayoutName() : ReadLayoutName(LayoutPath());

    const CPageSetting& page = s.GetPageSetting();
    m_values.paper = page.GetPaper();
    // Paper 3 is the only one set to orientation 1.
    m_orientation = m_values.paper == 3 ? 1 : 0;
    m_values.itemWidth = page.GetLeftWidth();
    m_values.insetLeft = page.GetInsetLeft();
    m_values.insetRight = page.GetInsetRight();
    // m_area is the working copy that paper and layout changes edit; StoreCommon writes it back
    // only when something differs.
    m_area = page;
    if (docHeader != nullptr) {
        m_header.CopyFrom(*docHeader);
    }

    m_values.maeYohaku = WholeDays(s.GetMaeYohaku());
    m_values.atoYohaku = WholeDays(s.GetAtoYohaku());
    m_values.dayCount = s.GetDisplayDayCount();
    m_values.startHour = s.GetStartDate().GetHour();
    m_values.rows = s.GetRowSpan();
    m_values.dateUnit = s.GetDateUnit();
    m_values.dateStep = s.GetOption2();
    m_values.keisenUnit = s.GetKeisenUnit();
    m_values.keisenStep = s.GetKeisenStep();
    for (int i = 0; i < kDateRowMax; ++i) {
        m_dateRows[static_cast<std::size_t>(i)] = s.GetDateRowKind(i);
    }

    const CConfigChart& chart = s.GetChart();
    m_fonts[kFontDate] = chart.GetDateStyle().GetLogFont();
    m_fonts[kFontKoumoku] = chart.GetKoumokuAttr().GetLogFont();
    m_fonts[kFontYogo] = chart.GetYogoAttr().GetLogFont();
    m_fonts[kFontEvent] = s.GetEvent().GetLogFont();
    m_fonts[kFontShigen] = chart.GetShigenAttr().GetLogFont();
    m_fonts[kFontZukei] = s.GetZukei().GetLogFont();
    m_fonts[kFontHeader] = s.GetPaperFont();
    m_fonts[kFontShin] = s.GetShin().GetLogFont();
    // Mode words 1 to 4: how years, months, days and weekdays are written.
    for (int i = 0; i < 4; ++i) {
        m_dateModes[static_cast<std::size_t>(i)] = chart.GetDateStyle().GetMode(i + 1);
    }
}

void CSyokiSetRekiModel::StoreCommon(CSyokiSet& s) {
    // The page settings as they were, unless the paper or layout changed below.
    const CPageSetting page = s.GetPageSetting();
    s.GetChart().Copy(m_chart);
    s.GetPageSetting() = page;

    const bool headerTemporary = m_state != nullptr && m_state->GetPrHeader().GetLocalLayout() != 0;
    const bool differs = page.GetPaper() != m_values.paper || page.GetMuki() != m_orientation ||
                         s.GetPath().GetLayoutFileName() != m_layoutFile ||
                         page.GetLeftWidth() != m_values.itemWidth ||
                         page.GetInsetLeft() != m_values.insetLeft ||
                         page.GetInsetRight() != m_values.insetRight;
    // The working page settings and layout file replace the stored ones when the layout was edited
    // or chosen here, when the temporary state differs from the one at load, or when any compared
    // value differs. Otherwise the stored page settings stay as they were.
    if (m_editedHere || m_layoutChanged || headerTemporary != m_tempAtOpen || differs) {
        s.GetPath().SetLayoutFileName(m_layoutFile);
        s.GetPageSetting() = m_area;
    }

    s.SetMaeYohaku(Days(m_values.maeYohaku));
    s.SetAtoYohaku(Days(m_values.atoYohaku));
    // Rows are stored as a last row counted from the first row: 20 rows from first row 5 give last
    // row 24.
    s.SetLastRow(static_cast<WORD>(s.GetFirstRow() + m_values.rows - 1));
    s.SetOption1(static_cast<WORD>(m_values.dateUnit));
    s.SetOption2(static_cast<WORD>(m_values.dateStep));
    s.SetKeisenUnit(static_cast<WORD>(m_values.keisenUnit));
    s.SetKeisenStep(static_cast<WORD>(m_values.keisenStep));
    for (int i = 0; i < kDateRowMax; ++i) {
        s.SetDateRowKind(i, m_dateRows[static_cast<std::size_t>(i)]);
    }

    CConfigChart& chart = s.GetChart();
    chart.GetDateStyle().SetLogFont(m_fonts[kFontDate]);
    chart.SetKoumokuFont(m_fonts[kFontKoumoku]);
    chart.GetYogoAttr().SetLogFont(m_fonts[kFontYogo]);
    s.GetEvent().SetLogFont(m_fonts[kFontEvent]);
    chart.GetShigenAttr().SetLogFont(m_fonts[kFontShigen]);
    s.GetZukei().SetLogFont(m_fonts[kFontZukei]);
    s.SetPaperFont(m_fonts[kFontHeader]);
    s.GetShin().SetLogFont(m_fonts[kFontShin]);
    for (int i = 0; i < 4; ++i) {
        chart.GetDateStyle().SetMode(i + 1, m_dateModes[static_cast<std::size_t>(i)]);
    }
}

// Mode 0 is set and the scale is reset. The Hensoku list is copied, so edits stay in the model
// until StorePeriod.
void CSyokiSetRekiModel::LoadPeriod(const CSyokiSet* settings, const SyokiSetConversion* c) {
    if (settings == nullptr) {
        return;
    }
    m_conversion.reset();
    if (c != nullptr) {
        m_conversion = *c;
    }
    m_dateMode = 0;
    m_displayGivenBack = false;
    LoadCommon(*settings);
    m_hensoku = *settings->GetHensoku();
    m_scale = CHensokuScale();

    CTime start = settings->GetWorkStartDate();
    CTime end = settings->GetWorkEndDate();
    // Both ends move by the offset, and the day count is scaled by the magnitude of the factor,
    // with rounding only for a positive factor.
    if (c != nullptr) {
        const double factor = c->factor < 0 ? -c->factor : c->factor;
        const BOOL round = c->factor < 0 ? FALSE : TRUE;
        const CTime base = settings->GetNobeBaseDate();
        const CTime oldStart = start;
        start = start + c->offset;
        end = end + c->offset;
        int dayCount = WholeDays(ScaleSpan(Days(m_values.dayCount), factor, round));
        // When holidays are not counted, the start is found by counting n working days back from
        // c->date, where n is the scaled span from the old start to the elapsed base date plus the
        // day span. The day count then becomes working time from that start.
        if (c->holidayFlag == 0) {
            const int n = WholeDays(ScaleSpan((base + c->daySpan) - oldStart, factor, round));
            // The holidays of the calendar the chart goes back to.
            CCalendar calendar;
            if (m_dayCounting != nullptr) {
                m_dayCounting->CopyReturnCalendar(&calendar);
            } else {
                calendar.MakeHolidays(nullptr, TRUE, TRUE);
            }
            start = c->date + calendar.AddWorkTime(c->date, -Days(n));
            // Counted back, a work start on days off lands on the working day after them, which
            // stands for the same time: the work start the elapsed period kept comes back.
            if (oldStart < start && calendar.GetHolidayTime(oldStart, start) == start - oldStart) {
                start = oldStart;
            }
            dayCount = WholeDays(calendar.AddWorkTime(start, Days(dayCount)));
        }
        // The day count is at least 1, and the end is the start plus the count less one.
        m_values.dayCount = std::max(dayCount, 1);
        end = start + Days(m_values.dayCount - 1);
        // The way back from a conversion of this session proposes the period the chart had, as
        // long as it was not changed in elapsed days: its last day may be a day off, which
        // counting working days would not give back.
        CTime keptStart;
        CTime keptEnd;
        if (m_dayCounting != nullptr &&
            m_dayCounting->KeptReturnPeriod(c->date, base + c->daySpan, c->holidayFlag, c->factor,
                                            keptStart, keptEnd)) {
            start = keptStart;
            end = keptEnd;
            m_values.dayCount = std::max(WholeDays(end - start) + 1, 1);
        }
        // Elapsed days have no irregular periods: the way back gives the chart's back, carried as
        // its fills are when the way is another.
        if (m_dayCounting != nullptr) {
            m_dayCounting->KeptReturnPeriods(c->date, base + c->daySpan, c->holidayFlag, c->factor,
                                             m_hensoku);
        }
    }
    // Dates become indexes: the year less kMinDateYear, and the month and day from 0.
    IndexesFromDate(start, m_values.start);
    IndexesFromDate(end, m_values.end);
    m_values.holidayMode = settings->GetHolidayMode();
    // The way back from a conversion of this session gives the chart's display choices back:
    // what elapsed days cannot show (the date rows, the holiday shading) and the intervals.
    DayCountingReturn::DisplayChoices display;
    if (c != nullptr && m_dayCounting != nullptr && m_dayCounting->KeptReturnDisplay(display)) {
        GiveDisplayBack(display);
        // Holiday shading comes back with the kept choices and replaces the holiday mode of the
        // settings.
        m_values.holidayMode = display.holidayShade;
    }
}

// Sets the thinning units and steps and the date rows from the kept choices, and flags that they
// were given back.
void CSyokiSetRekiModel::GiveDisplayBack(const DayCountingReturn::DisplayChoices& display) {
    m_values.dateUnit = display.dateUnit;
    m_values.dateStep = display.dateStep;
    m_values.keisenUnit = display.keisenUnit;
    m_values.keisenStep = display.keisenStep;
    m_dateRows = display.rows;
    m_displayGivenBack = true;
}

// Writes into the given settings or the loaded record, and returns FALSE when neither exists. The
// start hour is added to both dates and the margins widen them: 1 April at hour 8 with a
// before-margin of 3 gives 29 March 08:00. The preparation is zeroed and elapsed mode is cleared.
BOOL CSyokiSetRekiModel::StorePeriod(CSyokiSet* settings) {
    CSyokiSet* s = settings;
    if (s == nullptr) {
        s = const_cast<CSyokiSet*>(m_loaded);
    }
    if (s == nullptr) {
        return FALSE;
    }
    StoreCommon(*s);
    s->SetHensoku(m_hensoku);
    // A negative start hour counts as 0.
    const CTimeSpan hour(0, std::max(m_values.startHour, 0), 0, 0);
    s->SetStartDate(DateFromIndexes(m_values.start) + hour - Days(m_values.maeYohaku));
    s->SetEndDate(DateFromIndexes(m_values.end) + hour + Days(m_values.atoYohaku));
    s->SetHolidayMode(static_cast<short>(m_values.holidayMode));
    s->SetJyunbiKikan(CTimeSpan());
    s->SetNobeMode(0);
    return TRUE;
}

// ---- Dates --------------------------------------------------------------------------------------

CTime CSyokiSetRekiModel::DateFromIndexes(const std::array<int, 3>& i) const {
    return CTime(kMinDateYear + i[0], i[1] + 1, i[2] + 1);
}

void CSyokiSetRekiModel::IndexesFromDate(const CTime& date, std::array<int, 3>& i) {
    i[0] = date.GetYear() - kMinDateYear;
    i[1] = date.GetMonth() - 1;
    i[2] = date.GetDay() - 1;
}

// Only the index ranges are enforced; the day is held to 0..30 for every month, not to the length
// of that month.
void CSyokiSetRekiModel::ClampIndexes() {
    for (std::array<int, 3>* date : {&m_values.start, &m_values.end}) {
        (*date)[0] = std::clamp((*date)[0], 0, kMaxDateYear - kMinDateYear);
        (*date)[1] = std::clamp((*date)[1], 0, 11);
        (*date)[2] = std::clamp((*date)[2], 0, 30);
    }
}

// When a range check fails, the model is left unchanged. An end before the start is moved to the
// start. A margin that would reach past a supported limit pins that end to the limit and drops the
// margin to 0; for example, a start 3 days after GetMinDate with a before-margin of 5 becomes
// GetMinDate with margin 0.
void CSyokiSetRekiModel::RecalcDayCount() {
    if (ReadControls() != SyokiSetField::kNone) {
        return;
    }
    ClampIndexes();
    CTime start = DateFromIndexes(m_values.start);
    CTime end = DateFromIndexes(m_values.end);
    if (start > end) {
        end = start;
    }
    if (start - GetMinDate() < Days(m_values.maeYohaku)) {
        start = GetMinDate();
        m_values.maeYohaku = 0;
    }
    if (GetMaxDate() - end < Days(m_values.atoYohaku)) {
        end = GetMaxDate();
        m_values.atoYohaku = 0;
    }
    // Both ends are inclusive: 1 to 10 April is 10 days.
    m_values.dayCount = WholeDays(end - start) + 1;
    IndexesFromDate(start, m_values.start);
    IndexesFromDate(end, m_values.end);
    PutControls();
    CheckThinning(false);
    if (m_controls != nullptr) {
        m_controls->RepaintNow();
    }
}

// 1 April with 10 days ends on 10 April, unless that plus the after-margin would pass the last
// supported date, which then becomes the end with margin 0. PutControls runs first so that
// RecalcDayCount's ReadControls reads back the new end.
void CSyokiSetRekiModel::RecalcEndFromDays() {
    if (ReadControls() != SyokiSetField::kNone) {
        return;
    }
    ClampIndexes();
    const CTime start = DateFromIndexes(m_values.start);
    CTime end;
    if (GetMaxDate() - start < Days(m_values.dayCount - 1) + Days(m_values.atoYohaku)) {
        end = GetMaxDate();
        m_values.atoYohaku = 0;
    } else {
        end = start + Days(m_values.dayCount - 1);
    }
    IndexesFromDate(end, m_values.end);
    PutControls();
    RecalcDayCount();
}

// Bit 0x100 steps forward. The low three bits act on the end and bits 4 to 6 on the start, with 1
// meaning year, 2 month and 4 day. Code 0x112, for example, moves the end a month on and the start
// a year on. Years clamp to the supported range. Day steps move a real date and clamp it to
// GetMinDate..GetMaxDate.
void CSyokiSetRekiModel::StepPeriodField(int code) {
    const bool add = (code & 0x100) != 0;
    const int sign = add ? 1 : -1;
    const int bits = code & 0xFF;
    for (const int shift : {0, 4}) {
        std::array<int, 3>& date = shift == 0 ? m_values.end : m_values.start;
        const int field = (bits >> shift) & 0x07;
        if (field == 0x01) {
            date[0] = std::clamp(date[0] + sign, 0, kMaxDateYear - kMinDateYear);
        } else if (field == 0x02) {
            date[1] += sign;
            // Past December the month wraps to January of the next year, with the day index set to
            // 30; before January it wraps to December of the previous year.
            if (date[1] > 11) {
                date[1] = 0;
                date[2] = 30;
                date[0] = std::min(date[0] + 1, kMaxDateYear - kMinDateYear);
            } else if (date[1] < 0) {
                date[1] = 11;
                date[0] = std::max(date[0] - 1, 0);
            }
        } else if (field == 0x04) {
            const CTime moved = DateFromIndexes(date) + (add ? kOneDay : -kOneDay);
            IndexesFromDate(std::clamp(moved, GetMinDate(), GetMaxDate()), date);
        }
    }
    PutControls();
    RecalcDayCount();
}

// ---- Controls -----------------------------------------------------------------------------------

SyokiSetField CSyokiSetRekiModel::ReadControls() {
    SyokiSetField failed = SyokiSetField::kNone;
    if (m_controls != nullptr && !m_controls->ReadControls(m_values, failed)) {
        return failed == SyokiSetField::kNone ? SyokiSetField::kRows : failed;
    }
    const auto value = [this](SyokiSetField field) -> int {
        switch (field) {
        case SyokiSetField::kMaeYohaku:
            return m_values.maeYohaku;
        case SyokiSetField::kAtoYohaku:
            return m_values.atoYohaku;
        case SyokiSetField::kRows:
            return m_values.rows;
        case SyokiSetField::kItemWidth:
            return m_values.itemWidth;
        case SyokiSetField::kInsetLeft:
            return m_values.insetLeft;
        case SyokiSetField::kInsetRight:
            return m_values.insetRight;
        case SyokiSetField::kMonthLength:
            return m_values.monthLength;
        case SyokiSetField::kNone:
            break;
        }
        return 0;
    };
    for (const SyokiSetFieldRange& range : SyokiSetFieldRanges()) {
        if (range.field == SyokiSetField::kMonthLength && m_dateMode == 0) {
            continue;
        }
        const int v = value(range.field);
        if (v < range.min || v > range.max) {
            ShowRangeMessage(range.min, range.max);
            return range.field;
        }
    }
    return SyokiSetField::kNone;
}

void CSyokiSetRekiModel::PutControls() {
    if (m_controls != nullptr) {
        m_controls->PutControls();
    }
}

void CSyokiSetRekiModel::InitControls() {
    FillStepList(m_dateSteps, m_values.dateUnit);
    FillStepList(m_keisenSteps, m_values.keisenUnit);
    PutControls();
    // When the document's mode differs from the mode of this model, KeepDisplayAcrossModes runs
    // before the labels are built, and PutControls runs again so the widgets get the result.
    const int docMode = m_state != nullptr && m_state->GetSyokiSet().IsElapsed() ? 1 : 0;
    if (docMode != m_dateMode) {
        KeepDisplayAcrossModes();
    }
    ShowRowLabels();
    PutControls();
}

// Lists the steps of a unit as two-digit text, stopping at the first step of 0 or after
// kThinningStepCount steps.
void CSyokiSetRekiModel::FillStepList(std::vector<std::string>& list, int unit) {
    list.clear();
    for (int i = 0; i < kThinningStepCount; ++i) {
        const int step = GetThinningStep(unit, i);
        if (step == 0) {
            break;
        }
        char text[8];
        std::snprintf(text, sizeof text, "%2d", step);
        list.emplace_back(text);
    }
}

void CSyokiSetRekiModel::ShowRowLabels() {
    struct Label {
        WORD kind;
        const char* text;
    };
    static const Label labels[] = {
        {kDateRowNone, "なし"},    {kDateRowYear, "西暦"},    {kDateRowNobeYear, "延年"},
        {kDateRowEraYear, "和暦"}, {kDateRowMonth, "月"},     {kDateRowNobeMonth, "延月"},
        {kDateRowDay, "日"},       {kDateRowNobeDay, "延日"}, {kDateRowHour, "時"},
        {kDateRowWeekday, "曜日"},
    };
    // Each row takes the label of its kind; a kind with no label keeps the label the row had
    // before.
    for (std::size_t row = 0; row < m_rowLabels.size(); ++row) {
        for (const Label& label : labels) {
            if (label.kind == m_dateRows[row]) {
                m_rowLabels[row] = Sjis::FromUtf8(label.text);
            }
        }
    }
}

// ---- Sub-dialogs, reset, OK ---------------------------------------------------------------------

void CSyokiSetRekiModel::OnHensokuChanged() {
    // The scale is rebuilt over its own start and end with the work calendar and the edited
    // Hensoku list.
    m_scale.Build(m_scale.GetStart(), m_scale.GetEnd(),
                  m_state != nullptr ? &m_state->GetWorkCalendar() : nullptr, &m_hensoku);
    CheckThinning(false);
}

void CSyokiSetRekiModel::SetFonts(const ElementFontSet& fonts) {
    m_fonts = fonts;
    CheckThinning(false);
}

void CSyokiSetRekiModel::SetDateRows(const std::array<WORD, kDateRowMax>& rows,
                                     const std::array<WORD, 4>& modes) {
    m_dateRows = rows;
    m_dateModes = modes;
    ShowRowLabels();
    PutControls();
}

void CSyokiSetRekiModel::Reset() {
    // The stored values come back, and with them the holiday display that goes with them.
    m_holidayChosen = false;
    const CSyokiSet* documentRecord = m_loaded;
    // With a conversion record, the loaded record is read again through that conversion.
    if (m_conversion) {
        const SyokiSetConversion conversion = *m_conversion;
        LoadPeriod(documentRecord, &conversion);
        PutControls();
        InitControls();
        return;
    }
    CSyokiSet defaults;
    defaults.SetDefault(FrameworkDocument(), m_dateMode);
    const int shownPaper = m_values.paper;
    LoadPeriod(&defaults, nullptr);
    // LoadCommon pointed m_loaded at the local defaults, which are destroyed on return, so it is
    // set back to the document's record. The layout is marked as changed so that StoreCommon
    // writes it.
    m_loaded = documentRecord;
    const int defaultPaper = m_values.paper;
    m_header.InitFromSettings(FrameworkDocument(), shownPaper, LayoutPath(), FALSE);
    m_layoutName = m_header.GetLayoutName();
    m_tempAtOpen = false;
    m_editedHere = false;
    m_layoutChanged = true;
    PutControls();
    if (defaultPaper != shownPaper) {
        // The paper shown before stays: the change runs from the default paper to it.
        m_values.paper = shownPaper;
        // OnSelchangePaper does nothing when m_area already has the new paper; m_area still holds
        // the default paper here, so the change runs.
        OnSelchangePaper();
        return;
    }
    m_area.SetPaper(m_values.paper, m_orientation, LayoutPath());
    InitControls();
}

bool CSyokiSetRekiModel::CanClose() {
    // ReadControls shows the range message itself before closing is refused.
    return ReadControls() == SyokiSetField::kNone && IsPeriodValid() != FALSE;
}

} // namespace tembra
