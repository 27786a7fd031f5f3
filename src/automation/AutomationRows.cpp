// Item cells, ruled lines, row clearing and the settings changes clients ask for.
#include "automation/AutomationHost.h"
#include "automation/AutomationLimits.h"
#include "automation/SettingsChanges.h"
#include "automation/TembraDocAutomation.h"
#include "document/ChartShapes.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/parts/ChartHatches.h"
#include "document/state/EditTransaction.h"
#include "model/ChartPos.h"
#include "model/Koumoku.h"
#include "model/KoumokuData.h"
#include "model/Utility.h"

#include <algorithm>
#include <optional>

namespace tembra {

namespace {

// What clearing rows changes.
constexpr ChartChange kClearedRows =
    ChartChange::Objects | ChartChange::Cells | ChartChange::Shapes | ChartChange::Hatches;

// A number the member cannot do without: a value that is not a string refuses the call rather
// than reading as row or column 0.
std::optional<int> NumberArg(const AutoArg& arg) {
    // A string that is not a number still reads as 0 through AutoNumber ("abc" gives 0); only a
    // missing or non-string value refuses.
    std::string text;
    if (!VariantToString(arg, text)) {
        return std::nullopt;
    }
    return AutoNumber(text);
}

// The cell at the place, made when there is none.
CKoumokuData* TakeCell(CTembraDoc& doc, int row, int column) {
    // GetKoumokuCell gives null when no cell is there; a null from creation too makes the callers
    // answer 0.
    CKoumokuData* cell = doc.GetKoumokuCells().GetKoumokuCell(row, column);
    return cell != nullptr ? cell : doc.GetKoumokuCells().CreateKoumokuData(row, column);
}

// Whether the chart's item table has the column: a cell of one it lacks is in no file it is saved
// to, so the member takes none.
bool HasColumn(CTembraDoc& doc, int column) {
    // Only the upper bound is checked: callers have refused a negative column first.
    return column < doc.GetState().GetKoumoku()->GetColumnCount();
}

bool IsCalendarChart(const CTembraDoc& doc) {
    // Every chart that is not an elapsed one counts as calendar.
    return !doc.GetState().GetSyokiSet().IsElapsed();
}

} // namespace

AutoResult CTembraDocAutomation::AddKoumokuData(const AutoArg& row, const AutoArg& column,
                                                const AutoArg& text) {
    const std::optional<int> r = NumberArg(row);
    const std::optional<int> c = NumberArg(column);
    // The row has no upper bound here; the column must be 0..9 and in the item table. A text
    // argument that is not a string is not refused: body stays empty and the cell's text is set
    // empty.
    if (!r || !c || *r < 0 || *c < 0 || *c >= kAutoColumns || !HasColumn(m_doc, *c) ||
        RefuseUnstorableArg(text)) {
        return AutoResult::I2(0);
    }
    // TakeCell runs only after every check, so a refused call makes no cell.
    CKoumokuData* cell = TakeCell(m_doc, *r, *c);
    if (cell == nullptr) {
        return AutoResult::I2(0);
    }
    std::string body;
    VariantToString(text, body);
    cell->SetText(body);
    // Format and flags go to 0 whatever the cell held before.
    cell->SetFormat(0);
    cell->SetFlags(0);
    return AutoResult::I2(-1);
}

AutoResult CTembraDocAutomation::ModifyKeisenType(const AutoArg& row, const AutoArg& column,
                                                  const AutoArg& what, const AutoArg& value) {
    const std::optional<int> r = NumberArg(row);
    const std::optional<int> c = NumberArg(column);
    const std::optional<int> bits = NumberArg(what);
    std::optional<int> type = NumberArg(value);
    // Row runs to kLastChartRow here, not kAutoLastClearRow as in ClearLine.
    if (!r || !c || !bits || !type || *r < 0 || *r > kLastChartRow || *c < 0 ||
        *c >= kAutoColumns || !HasColumn(m_doc, *c)) {
        return AutoResult::I2(0);
    }
    // A type outside 0..5 reads as 0 rather than refusing: 7 sets 0.
    if (*type < 0 || *type > kAutoLastLineType) {
        type = 0;
    }
    CKoumokuData* cell = TakeCell(m_doc, *r, *c);
    if (cell == nullptr) {
        return AutoResult::I2(0);
    }
    // Bits 1 and 2 set the cell's two ruled-line words and bit 4 the item table's type for the
    // row; 7 sets all three, and 0 sets none but still makes the cell and answers success.
    if ((*bits & 1) != 0) {
        cell->SetKeisenWord1(static_cast<WORD>(*type));
    }
    if ((*bits & 2) != 0) {
        cell->SetKeisenWord2(static_cast<WORD>(*type));
    }
    if ((*bits & 4) != 0) {
        m_doc.GetState().GetKoumoku()->SetKeisenType(*r, static_cast<WORD>(*type));
    }
    return AutoResult::I2(-1);
}

AutoResult CTembraDocAutomation::ClearLine(const AutoArg& first, const AutoArg& last) {
    const std::optional<int> firstRow = NumberArg(first);
    const std::optional<int> lastRow = NumberArg(last);
    if (!firstRow || !lastRow) {
        return AutoResult::I2(0);
    }
    // A negative first row reads as 0 and a last row above 999 as 999, and reversed rows are
    // swapped: first -4, last 1200 gives 0..999, and 20, 5 gives 5..20.
    int from = std::max(0, *firstRow);
    int to = *lastRow;
    if (to > kAutoLastClearRow) {
        to = kAutoLastClearRow;
    }
    if (to < from) {
        std::swap(from, to);
    }
    // One undo step, as the user's clearing of rows is: an undo gives the rows back whole,
    // their ruled-line types too.
    const CEditTransaction edit(m_doc.GetState().GetUndoHistory(), kClearedRows);
    // The types are recorded before RemoveKeisenTypes so the record holds them as they were.
    m_doc.GetKoumokuCells().RecordKeisenTypes();
    m_doc.GetState().GetKoumoku()->RemoveKeisenTypes(from, to);
    m_doc.DeleteRowObjects(from, to);
    m_doc.GetShapes().DeleteZukeiRows(BandRemoval::ClearOnly, from, to);
    m_doc.GetHatches().RowHatchesDeleted(BandRemoval::ClearOnly, from, to);
    // to - from + 1 rows of every item column from column 0: rows 5..20 give 16 rows.
    m_doc.GetKoumokuCells().ClearKoumokuRange(from, 0, to - from + 1, kAutoColumns,
                                              CellRemoval::KeepRuled);
    // Hatches follow over the same rows and the columns 0..9.
    m_doc.GetHatches().HatchRowsDeleted(BandRemoval::ClearOnly, from, to, 0, kAutoColumns - 1);
    return AutoResult::I2(-1);
}

AutoResult CTembraDocAutomation::PaperChange(const AutoArg& paper) {
    const std::optional<int> value = NumberArg(paper);
    // Only a calendar chart takes a paper, numbered 0..5; anything else answers 0 before the
    // settings are touched.
    if (!IsCalendarChart(m_doc) || !value || *value < 0 || *value >= kAutoPapers) {
        return AutoResult::I2(0);
    }
    // The change of paper may ask the user about the layout: a question of its own.
    const CAutomationQuestion question(m_host);
    // A nonzero answer from the settings is success, -1.
    return AutoResult::I2(m_settings.PaperChange(m_doc, *value) != 0 ? -1 : 0);
}

std::optional<CTembraDocAutomation::Period>
CTembraDocAutomation::KikanDates(const AutoArg& start, const AutoArg& end) const {
    int y1 = 0;
    int m1 = 0;
    int d1 = 0;
    int y2 = 0;
    int m2 = 0;
    int d2 = 0;
    // Both dates are "yyyy/mm/dd" and must name real calendar days.
    if (!CalendarDateArg(start, '/', y1, m1, d1) || !CalendarDateArg(end, '/', y2, m2, d2)) {
        return std::nullopt;
    }
    // Outside the supported years a date is not a time the chart can hold.
    if (y1 < GetMinDate().GetYear() || y1 > GetMaxDate().GetYear() || y2 < GetMinDate().GetYear() ||
        y2 > GetMaxDate().GetYear()) {
        return std::nullopt;
    }
    // Both dates are taken at midnight.
    CTime from(y1, m1, d1, 0, 0, 0);
    CTime to(y2, m2, d2, 0, 0, 0);
    // A margin outside 0..9999 days counts as none; one inside moves the start earlier and the end
    // later by that many days.
    if (m_state.maeYohaku >= 0 && m_state.maeYohaku <= kAutoMaxMargin) {
        from -= CTimeSpan(m_state.maeYohaku, 0, 0, 0);
    }
    if (m_state.atoYohaku >= 0 && m_state.atoYohaku <= kAutoMaxMargin) {
        to += CTimeSpan(m_state.atoYohaku, 0, 0, 0);
    }
    // The margins may push a date past what the chart can hold: nothing is stored then.
    if (from < GetMinDate() || to > GetMaxDate()) {
        return std::nullopt;
    }
    return Period{from, to};
}

std::optional<CTembraDocAutomation::Period>
CTembraDocAutomation::PeriodAfterKikanChange(const Period& dates) const {
    Period period;
    // An elapsed chart, or dates KikanPeriod refuses, give nothing; otherwise the period it
    // computes.
    if (!IsCalendarChart(m_doc) ||
        !m_settings.KikanPeriod(m_doc, dates.start, dates.end, period.start, period.end)) {
        return std::nullopt;
    }
    return period;
}

AutoResult CTembraDocAutomation::KikanChange(const AutoArg& start, const AutoArg& end) {
    const std::optional<Period> dates = KikanDates(start, end);
    // KikanDates runs before the chart kind is checked; either refusal answers 0.
    if (!IsCalendarChart(m_doc) || !dates) {
        return AutoResult::I2(0);
    }
    return AutoResult::I2(m_settings.KikanChange(m_doc, dates->start, dates->end) != 0 ? -1 : 0);
}

AutoResult CTembraDocAutomation::LineChange(const AutoArg& rows) {
    const std::optional<int> value = NumberArg(rows);
    // Fewer than 1 row refuses; more than 150 reads as 150, so 300 sets 150.
    if (!IsCalendarChart(m_doc) || !value || *value < 1) {
        return AutoResult::I2(0);
    }
    return AutoResult::I2(m_settings.LineChange(m_doc, std::min(*value, kAutoMaxRows)) != 0 ? -1
                                                                                            : 0);
}

std::optional<DayConversionValues>
CTembraDocAutomation::NobeToRekiValues(const AutoArg& day, const AutoArg& date,
                                       const AutoArg& holidays, const AutoArg& coefficients,
                                       const AutoArg& rounding) const {
    const std::optional<int> dayNumber = NumberArg(day);
    const std::optional<int> holidayChoice = NumberArg(holidays);
    const std::optional<int> round = NumberArg(rounding);
    // The three numbers must be strings; date and coefficients are checked below.
    if (!dayNumber || !holidayChoice || !round) {
        return std::nullopt;
    }
    DayConversionValues values;
    values.dayNumber = *dayNumber;
    std::string text;
    std::string y;
    std::string m;
    std::string d;
    // The date takes ',' as separator, "yyyy,mm,dd" in exactly 10 characters; its numbers are
    // passed on without a range check here.
    if (!VariantToString(date, text) || !SplitDate(text, y, m, d, ',')) {
        return std::nullopt;
    }
    values.year = AutoNumber(y);
    values.month = AutoNumber(m);
    values.day = AutoNumber(d);
    // Any nonzero holiday choice reads as 1.
    values.holidayChoice = *holidayChoice != 0 ? 1 : 0;
    // "calendar,elapsed", one digit each; the dialog reads elapsed : calendar.
    std::string ratios;
    // A coefficient text that is not a string stays empty and gives both ratios 0. "3,2" gives
    // toRatio 3 and fromRatio 2; the middle character is not checked, and a one-character text
    // gives fromRatio 0.
    VariantToString(coefficients, ratios);
    values.toRatio = ratios.size() >= 1 ? AutoNumber(ratios.substr(0, 1)) : 0;
    values.fromRatio = ratios.size() >= 3 ? AutoNumber(ratios.substr(2, 1)) : 0;
    // Any nonzero rounding reads as true.
    values.round = *round != 0;
    return values;
}

AutoResult CTembraDocAutomation::ChangeNobeToReki(const AutoArg& day, const AutoArg& date,
                                                  const AutoArg& holidays,
                                                  const AutoArg& coefficients,
                                                  const AutoArg& rounding) {
    // Only an elapsed chart converts; a calendar one answers 0.
    if (IsCalendarChart(m_doc)) {
        return AutoResult::I2(0);
    }
    const std::optional<DayConversionValues> values =
        NobeToRekiValues(day, date, holidays, coefficients, rounding);
    if (!values) {
        return AutoResult::I2(0);
    }
    // The conversion is checked against the chart's initial settings; a nonzero message refuses
    // the call without showing it.
    const DayConversionCheck check =
        CheckDayConversion(DayConversionKind::kToCalendar, *values, m_doc.GetState().GetSyokiSet());
    if (check.message != 0) {
        return AutoResult::I2(0);
    }
    // The passing check goes to the settings' conversion along with the values; its nonzero answer
    // is success.
    return AutoResult::I2(m_settings.ChangeNobeToReki(m_doc, *values, check) != 0 ? -1 : 0);
}

} // namespace tembra
