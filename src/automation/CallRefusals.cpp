/*
 * Checks each automation member's arguments before the member runs, and builds the UTF-8 refusal
 * that names the argument, quotes its value and gives the range it must lie in. Helpers in the
 * unnamed namespace read numbers and strict dates, measure a text's bytes in the chart's code
 * page, and compose those messages. AutoCall bundles the chart, member name and arguments each
 * check reads. RefuseCall finds the member's check in the member table and runs it, and
 * RefuseProperty covers the three property writes. Every check returns at its first refusal, so
 * the order of its steps decides which message a client sees.
 */
#include "automation/CallRefusals.h"

#include "automation/AutomationMethod.h"

#include "automation/AutomationLimits.h"
#include "automation/AutomationTexts.h"
#include "automation/TembraDocAutomation.h"
#include "document/TembraDoc.h"
#include "model/Calendar.h"
#include "model/Event.h"
#include "model/Koumoku.h"
#include "model/KoumokuData.h"
#include "model/LayoutFile.h"
#include "model/Utility.h"
#include "model/Yogo.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "platform/TypedText.h"
#include "print/PrHeader.h"

#include <array>
#include <charconv>

namespace tembra {

namespace {

// How much of a client's text a refusal quotes, in characters.
constexpr std::size_t kQuotedCharacters = 40;
// How many fields a refusal lists of a print header.
constexpr std::size_t kListedFields = 16;
constexpr const char* kRefusalDateFormat = "%Y/%m/%d";
// A date argument: "yyyy/mm/dd", its separators at 4 and 7.
constexpr std::size_t kDateLength = 10;

using Refusal = std::optional<CallRefusal>;

// Message id 0 marks a refusal of an argument's range rather than a string-table message.
Refusal Refuse(std::string text) {
    return CallRefusal{0, std::move(text)};
}

// The start of a client's text, as a refusal quotes it: whole characters, "…" for the rest.
std::string Quoted(std::string_view utf8) {
    std::size_t characters = 0;
    // Only lead bytes are counted, not continuation bytes of the form 10xxxxxx. On the 41st
    // character's lead byte the text is cut before it: 45 ASCII characters come out as the first
    // 40 and "…".
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 &&
            ++characters > kQuotedCharacters) {
            return "'" + std::string(utf8.substr(0, i)) + "…'";
        }
    }
    return "'" + std::string(utf8) + "'";
}

// The bytes a text takes in the chart's files (CP932): never more than in UTF-8.
std::size_t StoredBytes(std::string_view utf8, std::size_t capacity) {
    // The CP932 conversion runs only when the UTF-8 length already exceeds the capacity.
    return utf8.size() <= capacity ? utf8.size() : Sjis::FromUtf8(utf8).size();
}

// A text with characters the chart's files cannot hold: its member refuses it with the message
// that names them (5930), as the window does.
bool Unstorable(std::string_view utf8) {
    // UnknownField lets such a name through with no element, so the member itself answers it.
    return !FindUnstorable(utf8).empty();
}

// "at most 128 bytes of the chart's files (64 full-width characters)".
std::string BytesLimit(std::size_t bytes) {
    // For example, 128 gives "at most 128 bytes in the chart's files (64 full-width characters, or
    // 128 half-width)".
    return "at most " + std::to_string(bytes) + " bytes in the chart's files (" +
           std::to_string(bytes / 2) + " full-width characters, or " + std::to_string(bytes) +
           " half-width)";
}

std::string DateText(const CTime& date) {
    return date.Format(kRefusalDateFormat);
}

// The day of a time (its midnight).
CTime DayOf(const CTime& time) {
    // Drops the time of day, so the period's ends compare with argument dates, which are
    // midnights, day by day.
    return CTime(time.GetYear(), time.GetMonth(), time.GetDay(), 0, 0, 0);
}

// A date written exactly "yyyy<sep>mm<sep>dd" that the chart's calendar has.
std::optional<CTime> StrictDate(std::string_view text, char separator) {
    // "2024/4/01" is nine characters and is refused before any digit is read.
    if (text.size() != kDateLength || text[4] != separator || text[7] != separator) {
        return std::nullopt;
    }
    const auto number = [&text](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* first = text.data() + at;
        const auto [end, ec] = std::from_chars(first, first + length, value);
        // from_chars reads a leading '-' into an int, so a sign is refused explicitly. The end
        // check demands that every character is a digit, so "20a4" fails.
        if (ec != std::errc() || end != first + length || *first == '-' || *first == '+') {
            return std::nullopt;
        }
        return value;
    };
    const std::optional<int> year = number(0, 4);
    const std::optional<int> month = number(5, 2);
    const std::optional<int> day = number(8, 2);
    // The year must lie within the calendar's first and last years, and the day must not exceed
    // GetDaysInMonth for that year and month, so a 31st in a 30-day month is refused.
    if (!year || !month || !day || *year < GetMinDate().GetYear() ||
        *year > GetMaxDate().GetYear() || *month < 1 || *month > 12 || *day < 1 ||
        *day > GetDaysInMonth(*year, *month)) {
        return std::nullopt;
    }
    return CTime(*year, *month, *day, 0, 0, 0);
}

std::string DateForm(char separator) {
    const std::string sep(1, separator);
    return "a date yyyy" + sep + "mm" + sep + "dd from " + GetMinDate().Format(kRefusalDateFormat) +
           " to " + GetMaxDate().Format(kRefusalDateFormat);
}

using Call = AutoCall;

Refusal OutOfRange(const Call& call, std::size_t i, std::string_view what, long long low,
                   long long high) {
    // Number yields 0 for text it cannot read, so such an argument is judged as 0: it is refused
    // where 0 lies outside the range and passes where 0 lies inside it.
    const long long value = call.Number(i);
    if (value >= low && value <= high) {
        return std::nullopt;
    }
    return Refuse(call.Which(i, what) + " must lie from " + std::to_string(low) + " to " +
                  std::to_string(high));
}

Refusal NotARow(const Call& call, std::size_t i, std::string_view what) {
    if (call.chart.HasRow(static_cast<int>(call.Number(i)))) {
        return std::nullopt;
    }
    return Refuse(call.Which(i, what) + " is no row of the chart: " + ChartRowsText(call.chart));
}

// A column the member takes (0 to 9) that the chart's item table does not have: a cell there is
// in no file the chart is saved to.
Refusal NotAColumn(const Call& call, std::size_t i) {
    // The column is first checked against the columns any member takes, then against this chart's
    // item table. With 3 item columns, 5 is refused with "it has 3 item columns, 0 to 2".
    if (Refusal refused = OutOfRange(call, i, "the column", 0, kAutoColumns - 1)) {
        return refused;
    }
    const int columns = call.Doc().GetState().GetKoumoku()->GetColumnCount();
    if (call.Number(i) < columns) {
        return std::nullopt;
    }
    return Refuse(call.Which(i, "the column") + " is no item column of the chart: it has " +
                  std::to_string(columns) + (columns == 1 ? " item column" : " item columns") +
                  ", 0 to " + std::to_string(columns - 1));
}

Refusal TooLong(const Call& call, std::size_t i, std::string_view what, std::string_view field,
                std::size_t capacity) {
    const std::size_t bytes = StoredBytes(call.Arg(i), capacity);
    if (bytes <= capacity) {
        return std::nullopt;
    }
    return Refuse(call.Which(i, what) + " takes " + std::to_string(bytes) + " bytes; " +
                  std::string(field) + " holds " + BytesLimit(capacity));
}

// A date argument the member needs, or the refusal of it.
Refusal BadDate(const Call& call, std::size_t i, std::string_view what, char separator,
                std::optional<CTime>& date) {
    // The date out-parameter is overwritten even on failure, when it is left empty.
    date = StrictDate(call.Arg(i), separator);
    if (date) {
        return std::nullopt;
    }
    return Refuse(call.Which(i, what) + " must be " + DateForm(separator));
}

Refusal EndBeforeStart(const Call& call, const CTime& start, const CTime& end) {
    // An end on the start's own day passes.
    if (!(end < start)) {
        return std::nullopt;
    }
    return Refuse(call.Which(1, "the end date") + " lies before argument 1 (the start date " +
                  Quoted(call.Arg(0)) + "): the end is the start's day or a later one");
}

} // namespace

// ---- One call
// ------------------------------------------------------------------------------------

const std::string& AutoCall::Arg(std::size_t i) const {
    // A function-static empty string lets a reference be returned for a missing or empty-valued
    // argument.
    static const std::string kNone;
    return i < args.size() && args[i].has_value() ? *args[i] : kNone;
}

long long AutoCall::Number(std::size_t i) const {
    long long value = 0;
    const std::string& text = Arg(i);
    // One leading '+' is skipped because from_chars does not accept it. Only the error code is
    // checked, so "12abc" reads as 12, while a value past the range of long long reads as 0.
    const auto read = std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0),
                                      text.data() + text.size(), value);
    return read.ec == std::errc() ? value : 0;
}

std::string AutoCall::Which(std::size_t i, std::string_view what) const {
    // The index i counts from 0; the message counts arguments from 1.
    return std::string(member) + ": argument " + std::to_string(i + 1) + " (" + std::string(what) +
           " " + Quoted(Arg(i)) + ")";
}

CTembraDoc& AutoCall::Doc() const {
    return chart.GetDocument();
}

// ---- The members ------------------------------------------------------------------------------

Refusal RefusesNothing(const Call&) {
    return std::nullopt;
}

Refusal CheckFileSaveAs(const Call& call) {
    // The version is argument 2 (index 1), and the overwrite flag, argument 3, must be exactly "0"
    // or "1"; "01" is refused.
    if (!NamedSaveVersion(call.Arg(1))) {
        return Refuse(call.Which(1, "the version") + " must be one of " + SaveVersionNames());
    }
    if (call.Arg(2) != "0" && call.Arg(2) != "1") {
        return Refuse(call.Which(2, "the overwrite permission") +
                      " must be 1 (overwrite an existing file) or 0 (keep it)");
    }
    return std::nullopt;
}

namespace {

// The fields a client may name in the chart's print header, for a refusal.
std::string FieldList(const CPrHeader& header) {
    // Names are listed in the header's element order, area texts converted from CP932. Only the
    // first 16 are shown, with "…" when there are more.
    std::vector<std::string> names;
    for (const auto& element : header.GetElementList()) {
        switch (element->GetKind()) {
        case kHeaderText:
        case kHeaderInput:
        case kHeaderInputFixed:
            if (const auto* area = dynamic_cast<const CPrNewText*>(element.get())) {
                names.push_back(Sjis::ToUtf8(area->GetText()));
            }
            break;
        case kHeaderPeriod:
            names.emplace_back(kPeriodItem);
            break;
        case kHeaderCreated:
            names.emplace_back(kCreatedItem);
            break;
        default:
            break;
        }
    }
    if (names.empty()) {
        return "it has none";
    }
    std::string list = "its fields are ";
    for (std::size_t i = 0; i < names.size() && i < kListedFields; ++i) {
        list += (i == 0 ? "" : ", ") + names[i];
    }
    return names.size() > kListedFields ? list + ", …" : list;
}

// The element the name argument reaches, or the refusal of the name.
Refusal UnknownField(const Call& call, const CPrNewElement*& element) {
    const CPrHeader& header = call.Doc().GetState().GetPrHeader();
    // Header texts are held in CP932, so the name is converted before it is matched.
    element = FindHeaderItem(header, Sjis::FromUtf8(call.Arg(0)));
    // An unstorable name passes here with a null element; CheckHeaderItemSet then returns no
    // refusal and the member answers it.
    if (element != nullptr || Unstorable(call.Arg(0))) {
        return std::nullopt;
    }
    return Refuse(call.Which(0, "the field") +
                  " is no field of the chart's print header: " + FieldList(header));
}

// The period value: six parts "y,m,d,y,m,d" of at most 4, 2, 2, 4, 2 and 2 characters.
bool IsPeriodValue(std::string_view value) {
    // Exactly five commas are required, and each part may be empty but may not pass its bound.
    // "2024,4,1,2025,3,31" passes, while "2024,4,1" ends in part 2 and fails.
    std::size_t part = 0;
    std::size_t length = 0;
    for (const char c : value) {
        if (c == ',') {
            if (++part >= kPeriodPartBounds.size()) {
                return false;
            }
            length = 0;
        } else if (++length > kPeriodPartBounds[part]) {
            return false;
        }
    }
    return part + 1 == kPeriodPartBounds.size();
}

} // namespace

Refusal CheckHeaderItemSet(const Call& call) {
    const CPrNewElement* element = nullptr;
    // A null element with no refusal means an unstorable name, and the call is let through.
    if (Refusal refused = UnknownField(call, element); refused || element == nullptr) {
        return refused;
    }
    // The period and the creation date are read in the chart's code page, where their form is
    // counted; a text four times their room in UTF-8 takes more than that room there.
    const std::size_t room =
        element->GetKind() == kHeaderPeriod ? kPeriodValueCapacity : kDateLength;
    // A text past four times the room is not converted but replaced by room + 1 spaces; for the
    // period that is 128 bytes, which the capacity check refuses.
    const std::string value =
        call.Arg(1).size() <= 4 * room ? Sjis::FromUtf8(call.Arg(1)) : std::string(room + 1, ' ');
    switch (element->GetKind()) {
    case kHeaderPeriod:
        if (value.size() > kPeriodValueCapacity || !IsPeriodValue(value)) {
            return Refuse(call.Which(1, "the period") +
                          " must be six parts yyyy,mm,dd,yyyy,mm,dd (at most 4, 2, 2, 4, 2 and 2 "
                          "characters)");
        }
        return std::nullopt;
    case kHeaderCreated: {
        std::string y;
        std::string m;
        std::string d;
        // The three parts plus two commas must make up the whole value, so nothing beyond the
        // third part is accepted.
        if (!SplitDate(value, y, m, d, ',') || y.size() + m.size() + d.size() + 2 != value.size()) {
            return Refuse(call.Which(1, "the creation date") + " must be yyyy,mm,dd");
        }
        return std::nullopt;
    }
    default: {
        const CPrHeader& header = call.Doc().GetState().GetPrHeader();
        // The header's input element and its title element carry the chart's name and take
        // kTitleBytes; every other area takes kLayoutTextLimit.
        const bool title =
            element->GetKind() == kHeaderInput || element == header.GetTitleElement();
        return title
                   ? TooLong(call, 1, "the value", "the chart's name", CPrHeader::kTitleBytes)
                   : TooLong(call, 1, "the value", "a field of the print header", kLayoutTextLimit);
    }
    }
}

// Reading a field needs only a name the header has; no value is checked.
Refusal CheckHeaderItemGet(const Call& call) {
    const CPrNewElement* element = nullptr;
    return UnknownField(call, element);
}

Refusal CheckTakeInData(const Call& call) {
    const CTembraDocAutomation& chart = call.chart;
    // The row set before may have gone since: the chart lost rows.
    if (!chart.HasRow(chart.GetInsertLine())) {
        return Refuse("InsertLine " + std::to_string(chart.GetInsertLine()) +
                      " is no row of the chart: " + ChartRowsText(chart));
    }
    std::optional<CTime> start;
    if (Refusal refused = BadDate(call, 0, "the start date", '/', start)) {
        return refused;
    }
    // With no end argument the end is the start, and the record is taken as an event.
    std::optional<CTime> end = start;
    if (!call.Arg(1).empty()) {
        if (Refusal refused = BadDate(call, 1, "the end date", '/', end)) {
            return refused;
        }
        if (Refusal refused = EndBeforeStart(call, *start, *end)) {
            return refused;
        }
    }
    // A record outside the period would be saved and counted but never shown.
    const CSyokiSet& settings = call.Doc().GetState().GetSyokiSet();
    const CTime first = DayOf(settings.GetStartDate());
    const CTime last = DayOf(settings.GetEndDate());
    // The end date is held against the period only when it was given.
    const std::array<std::pair<std::size_t, const CTime*>, 2> dates{
        {{0, &*start}, {1, call.Arg(1).empty() ? nullptr : &*end}}};
    for (const auto& [i, date] : dates) {
        if (date != nullptr && (*date < first || last < *date)) {
            return Refuse(call.Which(i, i == 0 ? "the start date" : "the end date") +
                          " lies outside the chart's period " + DateText(first) + " to " +
                          DateText(last) + ": widen the period first (KikanChange)");
        }
    }
    // A record is a process only when an end is given on another day than the start; "2024/04/01"
    // twice gives an event, checked against the event's text capacity.
    const bool process = !call.Arg(1).empty() && *end != *start;
    return process ? TooLong(call, 2, "the text", "a process's term", CYogo::kTextCapacity)
                   : TooLong(call, 2, "the text", "an event", CEvent::kTextCapacity);
}

Refusal CheckRegularizeData(const Call& call) {
    // TakenInOutsideChart gives the row of a taken-in record that the chart no longer has.
    if (const std::optional<int> row = call.chart.TakenInOutsideChart()) {
        return Refuse("a record taken in lies on row " + std::to_string(*row) +
                      ", which the chart does not have (" + ChartRowsText(call.chart) +
                      "): give the chart more rows first (LineChange)");
    }
    return std::nullopt;
}

Refusal CheckAddKoumokuData(const Call& call) {
    if (Refusal refused = NotARow(call, 0, "the row")) {
        return refused;
    }
    if (Refusal refused = NotAColumn(call, 1)) {
        return refused;
    }
    return TooLong(call, 2, "the text", "an item cell", CKoumokuData::kTextCapacity);
}

Refusal CheckModifyKeisenType(const Call& call) {
    if (Refusal refused = NotARow(call, 0, "the row")) {
        return refused;
    }
    if (Refusal refused = NotAColumn(call, 1)) {
        return refused;
    }
    // What to change is a bit mask of 1, 2 and 4, so any sum from 1 to kAutoKeisenBits passes; 0
    // is refused.
    if (const long long what = call.Number(2); what < 1 || what > kAutoKeisenBits) {
        return Refuse(call.Which(2, "what to change") +
                      " must be 1 (the cell's first ruled line), 2 (its second), 4 (the row's "
                      "ruled-line type) or a sum of them, 1 to " +
                      std::to_string(kAutoKeisenBits));
    }
    return OutOfRange(call, 3, "the line type", 0, kAutoLastLineType);
}

Refusal CheckClearLine(const Call& call) {
    // Both rows must first lie within range; only then is their order compared.
    for (std::size_t i = 0; i < 2; ++i) {
        if (Refusal refused = OutOfRange(call, i, i == 0 ? "the first row" : "the last row", 0,
                                         kAutoLastClearRow)) {
            return refused;
        }
    }
    if (call.Number(1) < call.Number(0)) {
        return Refuse(call.Which(1, "the last row") + " lies before argument 1 (the first row " +
                      Quoted(call.Arg(0)) + ")");
    }
    return std::nullopt;
}

Refusal CheckPaperChange(const Call& call) {
    return OutOfRange(call, 0, "the paper (0 A4, 1 B4, 2 A3, 3 A3 portrait, 4 A2, 5 A1)", 0,
                      kAutoPapers - 1);
}

Refusal CheckLineChange(const Call& call) {
    // Zero rows are refused; the upper bound is kAutoMaxRows.
    return OutOfRange(call, 0, "the number of rows", 1, kAutoMaxRows);
}

Refusal CheckKikanChange(const Call& call) {
    std::optional<CTime> start;
    std::optional<CTime> end;
    if (Refusal refused = BadDate(call, 0, "the start date", '/', start)) {
        return refused;
    }
    if (Refusal refused = BadDate(call, 1, "the end date", '/', end)) {
        return refused;
    }
    if (Refusal refused = EndBeforeStart(call, *start, *end)) {
        return refused;
    }
    const CTembraDocAutomation& chart = call.chart;
    // KikanDates applies the MaeYohaku and AtoYohaku margins to the dates and yields nothing when
    // the widened period reaches past the calendar's dates.
    const std::optional<CTembraDocAutomation::Period> dates =
        chart.KikanDates(call.args[0], call.args[1]);
    if (!dates) {
        return Refuse(std::string(call.member) + ": the period with the margins MaeYohaku " +
                      std::to_string(chart.GetMaeYohaku()) + " and AtoYohaku " +
                      std::to_string(chart.GetAtoYohaku()) + " reaches past the dates from " +
                      GetMinDate().Format(kRefusalDateFormat) + " to " +
                      GetMaxDate().Format(kRefusalDateFormat));
    }
    // On an elapsed-day chart, or where the settings refuse the dates, the member answers 0.
    const std::optional<CTembraDocAutomation::Period> period = chart.PeriodAfterKikanChange(*dates);
    CTime first;
    CTime last;
    // FileHoldsPeriod fills first and last with the span the chart would have, and those two dates
    // go into the refusal.
    if (!period || call.Doc().FileHoldsPeriod(period->start, period->end, first, last)) {
        return std::nullopt;
    }
    return Refuse(std::string(call.member) + ": with the period " + DateText(period->start) +
                  " to " + DateText(period->end) +
                  " (arguments 1 and 2 with the margins) the chart "
                  "would span " +
                  DateText(first) + " to " + DateText(last) + ", more than the " +
                  std::to_string(CCalendar::kWindowYears) +
                  " calendar years a chart file keeps: its period and dates lie within " +
                  std::to_string(CCalendar::kWindowYears) + " years");
}

Refusal CheckChangeNobeToReki(const Call& call) {
    std::optional<CTime> date;
    // The date is argument 2 with commas as its separators, for example "2024,04,01".
    if (Refusal refused = BadDate(call, 1, "the date", ',', date)) {
        return refused;
    }
    for (const std::size_t i : {std::size_t{2}, std::size_t{4}}) {
        if (Refusal refused = OutOfRange(
                call, i, i == 2 ? "the holidays (0 kept, 1 not)" : "the rounding (0 off, 1 on)", 0,
                1)) {
            return refused;
        }
    }
    const std::string& ratios = call.Arg(3);
    const auto digit = [](char c) { return c >= '1' && c <= '9'; };
    // The coefficients must be exactly three characters: a digit from 1 to 9, a comma and another
    // such digit, as in "3,2". "0,1" and "10,2" are refused.
    if (ratios.size() != 3 || !digit(ratios[0]) || ratios[1] != ',' || !digit(ratios[2])) {
        return Refuse(call.Which(3, "the coefficients") +
                      " must be two digits 1 to 9, calendar first: c,e");
    }
    const CTembraDocAutomation& chart = call.chart;
    // Only an elapsed-day chart goes on to the conversion check; any other chart lets the call
    // run.
    if (!chart.GetDocument().GetState().GetSyokiSet().IsElapsed()) {
        return std::nullopt;
    }
    const std::vector<AutoArg>& a = call.args;
    const std::optional<DayConversionValues> values =
        chart.NobeToRekiValues(a[0], a[1], a[2], a[3], a[4]);
    // When the arguments give no conversion values, the call runs and the member answers it.
    if (!values) {
        return std::nullopt;
    }
    const DayConversionCheck check = CheckDayConversion(
        DayConversionKind::kToCalendar, *values, chart.GetDocument().GetState().GetSyokiSet());
    if (check.message == 0) {
        return std::nullopt;
    }
    // A year, month or day outside its range is pinned on the date argument; any other field is
    // pinned on the coefficients.
    if (check.field != DayConversionCheck::kNone) {
        const bool date = check.field == DayConversionCheck::kYear ||
                          check.field == DayConversionCheck::kMonth ||
                          check.field == DayConversionCheck::kDay;
        return Refuse(call.Which(date ? 1 : 3, date ? "the date" : "the coefficients") +
                      " has a part outside " + std::to_string(check.min) + " to " +
                      std::to_string(check.max));
    }
    // Any other finding carries its string-table id and that message's text.
    return CallRefusal{check.message, std::string(call.member) + ": " +
                                          LoadStringUtf8(check.message) +
                                          " (arguments 1, the elapsed day, and 2, the date)"};
}

std::optional<CallRefusal> RefuseCall(const CTembraDocAutomation& chart, std::string_view member,
                                      const std::vector<AutoArg>& args) {
    // A name that is no member is never refused here.
    const AutomationMethod* method = FindAutomationMethod(member);
    if (method == nullptr) {
        return std::nullopt;
    }
    return method->refuse(AutoCall{chart, member, args});
}

std::optional<std::string> RefuseProperty(const CTembraDocAutomation& chart, std::string_view name,
                                          long long value) {
    // Any name other than InsertLine is checked as a margin, from 0 to kAutoMaxMargin days.
    if (name == "InsertLine") {
        if (chart.HasRow(static_cast<int>(value))) {
            return std::nullopt;
        }
        return "InsertLine " + std::to_string(value) +
               " is no row of the chart: " + ChartRowsText(chart);
    }
    if (value < 0 || value > kAutoMaxMargin) {
        return std::string(name) + " " + std::to_string(value) +
               " is no margin: a margin is a number of days from 0 to " +
               std::to_string(kAutoMaxMargin);
    }
    return std::nullopt;
}

std::string ChartRowsText(const CTembraDocAutomation& chart) {
    const CSyokiSet& settings = chart.GetDocument().GetState().GetSyokiSet();
    // The row range comes from the chart's settings, from its first row to its last.
    return "its rows are " + std::to_string(settings.GetFirstRow()) + " to " +
           std::to_string(settings.GetLastRow()) + ", counted from 0; the window shows row 0 as 1";
}

} // namespace tembra
