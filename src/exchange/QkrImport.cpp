/*
 * Imports a line-based ASCII chart file into the open document. The first line must carry the tag
 * and a version of at least 3.0. The reader then takes, in fixed order, the calendar years and
 * holidays, a process section, an item section, an event section, twelve header lines and the
 * period length. QkrReader drives the pass: Read calls each section reader in turn and stops at
 * the first that returns false, and Next records an early end of file in m_cut. The flags decide
 * whether a section is applied or only read past up to its -9999 mark. Processes made here go into
 * m_added and the end index m_ends, so later lines can join them and PlaceTerms can shift their
 * terms once the period is known. OnQkrAsciiImport wraps the import in one edit transaction and
 * announces a whole-chart change only when the import returns 1.
 */
#include "exchange/QkrImport.h"

#include "document/ChartEvents.h"
#include "document/ChartTerms.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/requests/DocFileRequests.h"
#include "document/seams/DocumentSeams.h"
#include "document/state/ChartNotifier.h"
#include "document/state/EditTransaction.h"
#include "exchange/AsciiLineFile.h"
#include "exchange/ExchangeSupport.h"
#include "exchange/KouteiEndIndex.h"
#include "model/Calendar.h"
#include "model/RecordCast.h"
#include "model/Utility.h"
#include "platform/NumberText.h"
#include "platform/Sjis.h"
#include "print/PrNewText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tembra {

using Exchange::J;

namespace {

// String id of the open dialog's title, handed to the file dialog request in ImportQkrAscii.
constexpr UINT IDS_OPEN_TITLE = 61440;
// Read looks for the tag anywhere in the first line and parses the version from the 11 bytes after
// the tag's start, which is where the tag itself ends.
constexpr const char* kTag = "QKRTOOL_ASC";
constexpr double kMinVersion = 3.0;
// Leading number of the line that closes the process, item and event sections; SkipSection and the
// section readers compare it through AtoI.
constexpr int kEndMark = -9999;
// A holiday line is always parsed for ten values, but only as many as the remaining count are
// used, so the last line may hold fewer.
constexpr int kHolidaysPerLine = 10;
// Byte limits handed to ParseQuotedString for font faces, item and term texts, and each of an
// event's two texts.
constexpr std::size_t kFaceBytes = 127;
constexpr std::size_t kTextBytes = 511;
constexpr std::size_t kQkrEventTextBytes = 49;
// Layer given to every imported process and event; the terms and item cells go on layer 0.
constexpr WORD kQkrLayer = 15;
constexpr WORD kNodeForm = 15;
constexpr WORD kNodeSize = 100;
constexpr WORD kLargeNodeSize = 200;
constexpr WORD kRelationStyle = 5;
constexpr WORD kCrankStyle = 4;
constexpr WORD kGateStyle = 6;
constexpr WORD kReversedSubStyle = 2;
constexpr WORD kFreeForm = 3;
// Horizontal offset of an event's text when that event has a partner text laid out beside it, or
// when it stands alone in the centred form.
constexpr LONG kEventOffset = 50;
constexpr int kHeaderLines = 12;
// Period used when the file's period line gives fewer than 2 days.
constexpr long kDefaultPeriod = 105;

// The print header's input areas that header lines 3 to 12 fill, in order.
constexpr std::array<const char*, 10> kHeaderNames{"建築主", "設計",   "監理", "建築地", "構造",
                                                   "建面積", "延面積", "階数", "着工",   "竣工"};

// The period's day flag and scale factor, by its length in days (the first row whose limit the
// length stays below).
struct PeriodScale {
    // Exclusive upper limit in days; 0 marks the last row, which catches every length the other
    // rows do not.
    long below;
    int dayFlag;
    double factor;
};
// A period of 100 days first stays below 158, giving day flag 1 and factor 1.0; a period of 1000
// days first stays below 1461, giving day flag 0 and factor 3.0.
constexpr std::array<PeriodScale, 10> kPeriodScales{{
    {18, 1, 8.0},
    {28, 1, 5.0},
    {46, 1, 3.0},
    {81, 1, 2.0},
    {158, 1, 1.0},
    {310, 1, 0.5},
    {570, 1, 0.25},
    {913, 0, 4.5},
    {1461, 0, 3.0},
    {0, 0, 2.0}, // 1461 days and more
}};

// The first list of a line: every value from its start (a "=" of a text later on the line
// must not move where the numbers are looked for).
ParsePos Start(const std::string& prefixed) {
    // The whole prefixed line is handed over, so the first list begins right after the leading
    // "=".
    return std::string_view(prefixed);
}
// Every list-parsed line gets this prefix, so that Start can point the first list at the line's
// first value.
std::string Prefixed(const std::string& line) {
    return "=" + line;
}

// The date of a year and a seconds offset from its first day; nothing outside the calendar.
std::optional<CTime> DateOf(long long year, long long seconds) {
    // Years outside 1 to 9999 are refused before any CTime is built from them.
    if (year < 1 || year > 9999) {
        return std::nullopt;
    }
    const CTime first(static_cast<int>(year), 1, 1);
    // Offsets beyond 400 years of 366 days are refused, which keeps the seconds added to the first
    // day bounded; day 1 gives 0 seconds and so 1 January.
    const long long limit = 400LL * 366 * kDaySeconds;
    if (seconds < -limit || seconds > limit) {
        return std::nullopt;
    }
    const CTime date = first + CTimeSpan(seconds);
    // The result must fall between the minimum date and the end of the maximum date's day.
    if (date < GetMinDate() || date >= GetMaxDate() + kOneDay) {
        return std::nullopt;
    }
    return date;
}

// Holds one import pass. The constructor seeds m_ends with the chart's existing processes, so an
// imported line can join a node that was already drawn. Ownership of each created process passes
// to the document in ReadProcessLine, while m_added keeps a plain pointer for PlaceTerms.
class QkrReader {
public:
    QkrReader(CTembraDoc& document, CAsciiLineFile& file, DWORD flags)
        : m_document(document), m_file(file), m_flags(flags) {
        // The chart's processes come first, in the order of its list.
        for (POSITION pos = document.GetState().GetHeadObjPosition(); pos != nullptr;) {
            // Objects that are not processes come back null from AsKoutei and are left out of the
            // index.
            if (const CKoutei* process = AsKoutei(document.GetState().GetNextObj(pos))) {
                m_ends.Add(*process);
            }
        }
    }

    // Returns 0 when the tag or version is refused, and 1 otherwise, even when the body stopped
    // early.
    int Read();

private:
    // The next line; false (and the file marked as ended early) at its end.
    bool Next(std::string& line);
    // Lines up to and including the first whose leading number is -9999.
    bool SkipSection();
    // With the calendar flag, marks the file's years as working days and then sets the listed
    // days; without it, the lines are still consumed so the next section lines up.
    bool ReadHolidays(long long firstYear, long long years, long long count);
    // Reads the divisions-per-day line and the term font line, then process lines until the end
    // mark.
    bool ReadProcesses(long long firstYear);
    bool ReadProcessLine(const std::string& line, long long firstYear, long long unit,
                         long long divisions);
    // The node forms and the term of a process of kind 1, from its term line.
    void ReadProcessTerm(CKoutei& process, const std::string& termLine, long long divisions);
    // The nodes take the form of the process ending where this one starts and of the one
    // starting where it ends; with numbers, the process joins them (a relation line).
    void JoinNeighbours(CKoutei& process, const CTime& startDate, int startRow,
                        const CTime& endDate, int endRow, bool numbers);
    // Applies the item font face, then fills column 0 of the item cells row by row until the end
    // mark.
    bool ReadItems();
    // Reads the shared event row, then groups of a year and a count, each followed by that many
    // event lines.
    bool ReadEvents();
    // Always consumes all twelve header lines; the header flag only decides whether their texts
    // are stored.
    bool ReadHeader();
    // Moves the free-form terms of imported processes left by an amount that depends on text
    // length and the period's scale.
    void PlaceTerms(double factor, int dayFlag);

    CTembraDoc& m_document;
    CAsciiLineFile& m_file;
    DWORD m_flags;
    // Processes made by this import only, in file order; the document owns them once AddObj has
    // run.
    std::vector<CKoutei*> m_added;
    // Where the chart's processes start and end: of several, the first in the list.
    CKouteiEndIndex m_ends{CKouteiEndIndex::Keep::First};
    // Lines dropped because a date or row fell outside range, reported by ReportImportProblems.
    int m_skipped = 0;
    // Set when the file ended before the reader expected; reported together with m_skipped.
    bool m_cut = false;
};

// Every read after the first line goes through here, so any early end is recorded in one place.
bool QkrReader::Next(std::string& line) {
    if (!m_file.ReadLine(line)) {
        m_cut = true;
        return false;
    }
    return true;
}

// Returns false when the file ends before a -9999 line appears.
bool QkrReader::SkipSection() {
    std::string line;
    while (Next(line)) {
        if (NumberText::AtoI(line) == kEndMark) {
            return true;
        }
    }
    return false;
}

// The first line is read with its own byte limit; a failed read is handled like a missing tag.
int QkrReader::Read() {
    std::string line;
    const std::size_t tag = m_file.ReadLine(line, CAsciiLineFile::kFirstLineBytes)
                                ? Sjis::Find(line, kTag)
                                : std::string::npos;
    if (tag == std::string::npos) {
        AfxMessageBox(IDS_QKR_NOT_QKR, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // Written as a negated test so that a missing or unparseable version, which cannot compare as
    // at least 3.0, is refused too.
    const double version = NumberText::StrToD(std::string_view(line).substr(tag + 11));
    if (!(version >= kMinVersion)) {
        AfxMessageBox(IDS_QKR_OLD_VERSION, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // A lambda, so that each failure can return at once while the problem report and the return of
    // 1 still follow.
    const auto body = [&]() {
        std::string years;
        std::string first;
        std::string holidays;
        if (!Next(years) || !Next(first) || !Next(holidays)) {
            return;
        }
        // The first three lines give the number of years, the first year and the holiday count, in
        // that order.
        const long long firstYear = NumberText::AtoI(first);
        if (!ReadHolidays(firstYear, NumberText::AtoI(years), NumberText::AtoI(holidays))) {
            return;
        }
        if (!((m_flags & kQkrProcesses) != 0 ? ReadProcesses(firstYear) : SkipSection())) {
            return;
        }
        if (!((m_flags & kQkrItems) != 0 ? ReadItems() : SkipSection())) {
            return;
        }
        if (!((m_flags & kQkrEvents) != 0 ? ReadEvents() : SkipSection())) {
            return;
        }
        if (!ReadHeader()) {
            return;
        }
        std::string period;
        if (!Next(period)) {
            return;
        }
        // The end date is the start date plus days minus 1, so 105 days from a start ends 104 days
        // later; it is capped at the maximum date.
        long days = NumberText::AtoI(period);
        if (days < 2) {
            days = kDefaultPeriod;
        }
        CSyokiSet& settings = m_document.GetState().GetSyokiSet();
        const CTime end = settings.GetStartDate() + CTimeSpan(days - 1, 0, 0, 0);
        settings.SetEndDate(std::min(end, GetMaxDate()));
        // Both options are cleared before CalcDateThinning, which runs on the new dates.
        settings.SetOption1(0);
        settings.SetOption2(0);
        settings.CalcDateThinning();
        // Defaults to the catch-all last row, which the loop skips because its limit is 0.
        const PeriodScale* scale = &kPeriodScales.back();
        for (const PeriodScale& entry : kPeriodScales) {
            if (entry.below != 0 && days < entry.below) {
                scale = &entry;
                break;
            }
        }
        PlaceTerms(scale->factor, scale->dayFlag);
    };
    // Runs before the report, so problems met in a partly read file are still shown.
    body();
    Exchange::ReportImportProblems(m_skipped, m_cut);
    return 1;
}

bool QkrReader::ReadHolidays(long long firstYear, long long years, long long count) {
    const bool take = (m_flags & kQkrCalendar) != 0;
    CCalendar& calendar = m_document.GetState().GetWorkCalendar();
    if (take && years > 0) {
        // The working days of the file's years, as far as the calendar holds them.
        const long long from = std::clamp<long long>(firstYear, kMinDateYear, kMaxDateYear + 1);
        const long long to =
            std::clamp<long long>(firstYear + years, kMinDateYear, kMaxDateYear + 1);
        const CTime end(static_cast<int>(to), 1, 1);
        for (CTime day(static_cast<int>(from), 1, 1); day < end; day += kOneDay) {
            calendar.SetDayFlag(day.GetTime(), CCalendar::kNoHoliday);
        }
    }
    // A negative count is treated as zero, so no holiday lines are read.
    long long left = std::max<long long>(count, 0);
    std::string line;
    while (left > 0) {
        if (!Next(line)) {
            return false;
        }
        std::array<int, kHolidaysPerLine> days{};
        const std::string prefixed = Prefixed(line);
        ParseIntList(Start(prefixed), days);
        // A count of 23 reads lines of 10, 10 and 3 values.
        const long long n = std::min<long long>(left, kHolidaysPerLine);
        left -= n;
        // The line is still consumed when the calendar is not taken, so the sections after it stay
        // aligned.
        if (!take) {
            continue;
        }
        for (long long i = 0; i < n; ++i) {
            // Day numbers count from 1 in the given year; days that DateOf refuses are ignored
            // without being counted as skipped.
            const std::optional<CTime> date =
                DateOf(firstYear, (static_cast<long long>(days[static_cast<std::size_t>(i)]) - 1) *
                                      kDaySeconds);
            if (date) {
                calendar.SetDayFlag(date->GetTime(), CCalendar::kUserToggle);
            }
        }
    }
    return true;
}

bool QkrReader::ReadProcesses(long long firstYear) {
    std::string line;
    if (!Next(line)) {
        return false;
    }
    // Divisions below 1 become 1, and unit is the number of seconds in one division; with 4
    // divisions, unit is kDaySeconds / 4.
    const long long divisions = std::max(NumberText::AtoI(line), 1);
    const long long unit = kDaySeconds / divisions;
    if (!Next(line)) {
        return false;
    }
    // The term font: face, size in points, a number not used, the bold flag.
    std::string face;
    std::array<double, 1> size{};
    std::array<int, 2> rest{};
    // Parsed in order: the quoted face, one decimal size, then two integers.
    ParseIntList(ParseDoubleList(ParseQuotedString(line, face, kFaceBytes), size), rest);
    CElemAttr& termAttr = m_document.GetState().GetSyokiSet().GetChart().GetYogoAttr();
    LOGFONT font = termAttr.GetLogFont();
    // Points become tenths of a millimetre, since an inch is 72 points and 254 tenths; values are
    // rounded half up, so 10 points, or 35.28, gives a height of 35.
    const double height = size[0] * 254.0 / 72.0;
    const double whole = std::floor(height);
    font.lfHeight = Exchange::Trunc(height - whole >= 0.5 ? whole + 1 : whole);
    // The width is half the height's magnitude, so a height of 35 gives a width of 17.
    font.lfWidth = std::abs(font.lfHeight) / 2;
    font.SetFaceName(face);
    termAttr.SetLogFont(font);
    // Only the second integer, the bold flag, is used; the bold bit is set or cleared to match it.
    if (rest[1] != 0) {
        termAttr.m_attrb |= kLabelBold;
    } else {
        termAttr.m_attrb &= static_cast<WORD>(~kLabelBold);
    }
    for (;;) {
        if (!Next(line)) {
            return false;
        }
        if (NumberText::AtoI(line) == kEndMark) {
            return true;
        }
        if (!ReadProcessLine(line, firstYear, unit, divisions)) {
            return false;
        }
    }
}

bool QkrReader::ReadProcessLine(const std::string& line, long long firstYear, long long unit,
                                long long divisions) {
    // kind, start unit, end unit, (unused), start row, end row, bend row, line type; colour.
    std::array<int, 8> v{};
    std::array<LONG, 1> color{};
    const std::string prefixed = Prefixed(line);
    // Eight integers and then the colour as a long.
    ParseLongList(ParseIntList(Start(prefixed), v), color);
    const int kind = v[0];
    // A process of kind 1 brings its term line, which is read whatever becomes of the process.
    std::string termLine;
    // The term line is consumed before the values are checked, so a skipped kind-1 line cannot
    // leave its term line to be read as a process line.
    if (kind == 1 && !Next(termLine)) {
        return false;
    }
    // Division n covers the span from (n-1)*unit to n*unit: with 1 division, a start of 1 and an
    // end of 3 run from 1 January 00:00 to 4 January 00:00.
    std::optional<CTime> start = DateOf(firstYear, (static_cast<long long>(v[1]) - 1) * unit);
    std::optional<CTime> end = DateOf(firstYear, static_cast<long long>(v[2]) * unit);
    int startRow = v[4];
    int endRow = v[5];
    const int bendRow = v[6];
    // File rows count from 1 and must pass IsFileRow; a line that fails a check counts as skipped
    // but does not stop the section.
    if (!start || !end || !Exchange::IsFileRow(startRow) || !Exchange::IsFileRow(endRow)) {
        ++m_skipped;
        return true;
    }
    // A reversed line is stored with start and end swapped, rows included; kinds 1, 4 and the
    // default kinds mark this with the reversed sub-style.
    const bool reversed = *start > *end;
    if (reversed) {
        std::swap(start, end);
        std::swap(startRow, endRow);
    }
    CChartPos pos;
    pos.SetStartDate(*start);
    pos.SetEndDate(*end);
    // File rows count from 1, chart rows from 0.
    pos.SetStartRow(static_cast<WORD>(startRow - 1));
    pos.SetEndRow(static_cast<WORD>(endRow - 1));
    std::unique_ptr<CKoutei> process = m_document.GetState().CreateKoutei(&pos, AssignNumber::Yes);
    // A null from CreateKoutei drops the line without counting it as skipped.
    if (process == nullptr) {
        return true; // the line is dropped
    }
    process->SetLayer(kQkrLayer);
    CKouteiLines* lines = process->GetLines();
    CKouteiAttr& attr = lines->GetAttr();
    attr.m_subStyle = 0;
    attr.m_width = 0;
    attr.m_color = static_cast<COLORREF>(color[0]);
    const int type = v[7];
    // Types 0 to 4 are kept and any other value becomes 0; type 5 becomes type 0 with width 2.
    attr.m_type = static_cast<WORD>(type >= 0 && type <= 4 ? type : 0);
    if (type == 5) {
        attr.m_width = 2;
    }
    CLand* startLand = process->GetStartLand();
    CLand* endLand = process->GetEndLand();
    // Both nodes start with the default form and size; the term line or the neighbours may
    // override them afterwards.
    for (CLand* land : {startLand, endLand}) {
        land->SetShape(kNodeForm);
        land->SetSubStyle(0);
        land->SetSize(kNodeSize);
    }
    // The gate turns at the bend row; a bend row between the ends makes a crank.
    const auto bendStyle = [&] {
        if (bendRow > std::min(startRow, endRow) && bendRow < std::max(startRow, endRow)) {
            attr.m_style = kCrankStyle;
        } else {
            attr.m_style = kGateStyle;
            lines->SetBendOffset(static_cast<short>(bendRow - startRow));
        }
    };
    const auto neighbours = [&](bool numbers) {
        JoinNeighbours(*process, *start, startRow, *end, endRow, numbers);
    };
    // Kind 1 takes its term line, kind 2 becomes a numbered relation line, kind 4 uses the
    // relation style without numbers, and every other kind is drawn like kind 1 but takes its node
    // forms from its neighbours.
    switch (kind) {
    case 1: {
        bendStyle();
        if (reversed) {
            attr.m_subStyle = kReversedSubStyle;
        }
        ReadProcessTerm(*process, termLine, divisions);
        break;
    }
    case 2:
        process->SetRelationLine(1);
        attr.m_style = kRelationStyle;
        neighbours(true);
        break;
    case 4:
        attr.m_style = kRelationStyle;
        if (reversed) {
            attr.m_subStyle = kReversedSubStyle;
        }
        neighbours(false);
        break;
    default:
        bendStyle();
        if (reversed) {
            attr.m_subStyle = kReversedSubStyle;
        }
        neighbours(false);
        break;
    }
    // The duration is recomputed once the dates and nodes are final.
    process->RecalcDuration(&m_document.GetSeams().Koutei(), CTime(0), FALSE);
    // Recorded in m_added and m_ends before ownership passes to the document, so later lines can
    // find this process's ends.
    m_added.push_back(process.get());
    m_ends.Add(*process);
    m_document.GetState().AddObj(process.release(), TRUE);
    return true;
}

void QkrReader::ReadProcessTerm(CKoutei& process, const std::string& termLine,
                                long long divisions) {
    // Start and end node forms, marks and end shapes; the text; the offsets.
    std::array<int, 6> forms{};
    std::string text;
    std::array<int, 2> offset{};
    const std::string prefixedTerm = Prefixed(termLine);
    ParseIntList(ParseQuotedString(ParseIntList(Start(prefixedTerm), forms), text, kTextBytes),
                 offset);
    // Index 0 is the start node and index 1 the end node; each picks its own entry from the three
    // pairs in forms.
    for (const auto& [land, i] : {std::pair{process.GetStartLand(), std::size_t{0}},
                                  std::pair{process.GetEndLand(), std::size_t{1}}}) {
        // The three switches run in order, so a later one overrides the shape of an earlier one:
        // form 1 with end shape 2 gives shape 0, size 200 and sub-style 0x81.
        switch (forms[i]) {
        case 0:
            land->SetShape(0);
            break;
        case 1:
            land->SetShape(0);
            land->SetSize(kLargeNodeSize);
            break;
        case 2:
            land->SetShape(1);
            break;
        default:
            break;
        }
        switch (forms[2 + i]) {
        case 1:
            land->SetShape(2);
            break;
        case 2:
            land->SetShape(1);
            break;
        default:
            break;
        }
        switch (forms[4 + i]) {
        case 2:
            land->SetShape(0);
            land->SetSubStyle(0x81);
            break;
        case 3:
            land->SetShape(0);
            land->SetSubStyle(0x82);
            break;
        default:
            break;
        }
    }
    // When CreateYogo returns null, no term is added, but the node forms set above remain.
    std::unique_ptr<CYogo> term = m_document.GetTerms().CreateYogo();
    if (term != nullptr) {
        term->SetLayer(0);
        CElemAttr& a = term->GetAttr();
        a.m_fontHeigh = 1;
        a.m_fontWidth = 1;
        a.m_form = kFreeForm;
        a.m_color = 0;
        a.m_attrb = 0;
        term->SetDateKind(kYogoOnLine);
        a.SetOffset(0);
        a.SetOffsetY(0);
        a.SetDrawerX(0);
        a.SetDrawerY(0);
        const int x = offset[0];
        const int y = offset[1];
        // Offsets of 0,0 or 0,1 give form 1, and 0,1 also sets the link position; such terms are
        // not free form, so PlaceTerms leaves them alone.
        if (x == 0 && (y == 0 || y == 1)) {
            a.m_form = 1;
            if (y == 1) {
                a.m_linkPosition = 1;
            }
        } else {
            const auto within = [](long long v) {
                return static_cast<LONG>(std::clamp<long long>(v, std::numeric_limits<LONG>::min(),
                                                               std::numeric_limits<LONG>::max()));
            };
            // x is in divisions and is scaled to a percentage of a day, while y is in rows and is
            // scaled and negated: with 4 divisions, x 6 gives 150, and y 2 gives -200.
            a.SetOffset(within(static_cast<long long>(x) * 100 / divisions));
            a.SetOffsetY(within(static_cast<long long>(y) * -100));
        }
        term->SetText(text);
        process.AddYogo(term, TRUE);
    }
}

// Lookups use 0-based rows because the index holds chart rows; when several processes match, the
// first one in the list wins.
void QkrReader::JoinNeighbours(CKoutei& process, const CTime& startDate, int startRow,
                               const CTime& endDate, int endRow, bool numbers) {
    CLand* startLand = process.GetStartLand();
    CLand* endLand = process.GetEndLand();
    if (const CKoutei* before = m_ends.EndingAt(startDate, startRow - 1)) {
        // With numbers, this process records the neighbour's sequence number as its land number;
        // the shape and size are copied in either case.
        if (numbers) {
            const CObSeqNumber& n = before->GetSeqNumber();
            process.SetStartLandNo(n.GetHigh(), n.GetLow());
        }
        startLand->SetShape(before->GetEndLand()->GetShape());
        startLand->SetSize(before->GetEndLand()->GetSize());
    }
    if (const CKoutei* after = m_ends.StartingAt(endDate, endRow - 1)) {
        if (numbers) {
            const CObSeqNumber& n = after->GetSeqNumber();
            process.SetEndLandNo(n.GetHigh(), n.GetLow());
        }
        endLand->SetShape(after->GetStartLand()->GetShape());
        endLand->SetSize(after->GetStartLand()->GetSize());
    }
}

bool QkrReader::ReadItems() {
    std::string line;
    if (!Next(line)) {
        return false;
    }
    std::string face;
    // Only the face is taken from the font line; the item font keeps its other values.
    ParseQuotedString(line, face, kFaceBytes);
    CConfigChart& chart = m_document.GetState().GetSyokiSet().GetChart();
    LOGFONT font = chart.GetKoumokuAttr().GetLogFont();
    font.SetFaceName(face);
    chart.SetKoumokuFont(font);
    for (;;) {
        if (!Next(line)) {
            return false;
        }
        if (NumberText::AtoI(line) == kEndMark) {
            return true;
        }
        // Row; the text; two numbers not used, the bold flag, the alignment.
        std::array<int, 1> row{};
        std::string text;
        std::array<int, 4> rest{};
        const std::string prefixed = Prefixed(line);
        ParseIntList(ParseQuotedString(ParseIntList(Start(prefixed), row), text, kTextBytes), rest);
        if (!Exchange::IsFileRow(row[0])) {
            ++m_skipped;
            continue;
        }
        // An existing cell in column 0 is reused and its text overwritten.
        CKoumokuData* cell = m_document.GetKoumokuCells().GetKoumokuCell(row[0] - 1, 0);
        if (cell == nullptr) {
            cell = m_document.GetKoumokuCells().CreateKoumokuData(row[0] - 1, 0);
        }
        if (cell == nullptr) {
            // Returning false ends the whole import, though Read still returns 1.
            return false; // its message has been shown
        }
        cell->SetLayer(0);
        cell->SetSize(0x0101);
        constexpr std::array<WORD, 3> kFormats{CKoumokuData::kLeft, CKoumokuData::kRight,
                                               CKoumokuData::kCenter};
        // 0 is left, 1 right and 2 centre; any other value falls back to left. Bold is set only
        // when the flag is exactly 1.
        const int align = rest[3];
        cell->SetFormat(align >= 0 && align <= 2 ? kFormats[static_cast<std::size_t>(align)]
                                                 : WORD{CKoumokuData::kLeft});
        cell->SetColor(0);
        cell->SetFlags(rest[2] == 1 ? CKoumokuData::kBold : WORD{0});
        cell->SetText(text);
    }
}

bool QkrReader::ReadEvents() {
    std::string line;
    if (!Next(line)) {
        return false;
    }
    // One row from the section's first line is used for every event.
    const int eventRow = NumberText::AtoI(line);
    for (;;) {
        if (!Next(line)) {
            return false;
        }
        if (NumberText::AtoI(line) == kEndMark) {
            return true;
        }
        std::array<int, 2> group{};
        const std::string prefixed = Prefixed(line);
        ParseIntList(Start(prefixed), group);
        const long long year = group[0];
        // A count of zero or less reads no event lines for that year.
        for (int i = 0; i < group[1]; ++i) {
            if (!Next(line)) {
                return false;
            }
            std::array<int, 1> day{};
            std::string first;
            std::string second;
            const std::string prefixedEvent = Prefixed(line);
            ParseQuotedString(ParseQuotedString(ParseIntList(Start(prefixedEvent), day), first,
                                                kQkrEventTextBytes),
                              second, kQkrEventTextBytes);
            // Day numbers count from 1 within the group's year.
            const std::optional<CTime> date =
                DateOf(year, (static_cast<long long>(day[0]) - 1) * kDaySeconds);
            // A refused event is counted as skipped, and the loop still moves on to read its
            // group's remaining lines.
            if (!date || !Exchange::IsFileRow(eventRow)) {
                ++m_skipped;
                continue;
            }
            // Returns the added event, or null when CreateEvent fails.
            const auto add = [&](const std::string& text, WORD form, LONG offset) -> CEvent* {
                std::unique_ptr<CEvent> event = m_document.GetEvents().CreateEvent();
                if (event == nullptr) {
                    return nullptr;
                }
                event->SetLayer(kQkrLayer);
                event->SetStartDate(*date);
                event->SetStartRow(static_cast<WORD>(eventRow - 1));
                event->SetForm(form);
                event->SetStyle(kEventVertical);
                event->SetOffset(offset, 0);
                event->SetText(text);
                CEvent* added = event.get();
                m_document.GetState().AddObj(event.release(), FALSE);
                return added;
            };
            // A single text is centred at the offset; with a second text, the first moves to the
            // left form with no offset and the second is added in the left form at the offset.
            CEvent* firstEvent = add(first, kEventFormCenter, kEventOffset);
            if (!second.empty()) {
                if (firstEvent != nullptr) {
                    firstEvent->SetForm(kEventFormLeft);
                    firstEvent->SetOffset(0, 0);
                }
                add(second, kEventFormLeft, kEventOffset);
            }
        }
    }
}

bool QkrReader::ReadHeader() {
    const bool take = (m_flags & kQkrHeader) != 0;
    CPrHeader& header = m_document.GetState().GetPrHeader();
    std::string line;
    for (int i = 0; i < kHeaderLines; ++i) {
        if (!Next(line)) {
            return false;
        }
        std::string text;
        ParseQuotedString(line, text, kTextBytes);
        // An empty text leaves its field as it was; the second line is never applied.
        if (!take || text.empty() || i == 1) {
            continue;
        }
        for (const auto& element : header.GetElementList()) {
            auto* field = dynamic_cast<CPrNewText*>(element.get());
            if (field == nullptr) {
                continue;
            }
            const int kind = field->GetKind();
            if (i == 0 ? kind == kPrKindTitle
                       : (kind == kPrKindInput || kind == kPrKindNamedInput) &&
                             field->GetText() == J(kHeaderNames[static_cast<std::size_t>(i - 2)])) {
                field->SetContents(text);
                break;
            }
        }
    }
    return true;
}

void QkrReader::PlaceTerms(double factor, int dayFlag) {
    // Only the processes this import made: the chart's own terms stay where they are.
    for (CKoutei* process : m_added) {
        // Relation-style processes and processes without terms are passed over; only the first
        // term is considered.
        if (process->GetLines()->GetAttr().m_style == kRelationStyle ||
            process->GetYogoCount() < 1) {
            continue;
        }
        CYogo* term = process->GetYogo(0);
        // Form-1 terms from ReadProcessTerm are not free form and keep their place.
        if (term == nullptr || term->GetAttr().m_form != kFreeForm) {
            continue;
        }
        // A 12-byte text with factor 2.0 gives 12 / 4 * 100 / 2 = 150; with day flag 0, this
        // becomes 4500.
        long long shift =
            Exchange::Trunc(static_cast<double>(term->GetText().size()) / 4.0 * 100.0 / factor);
        if (dayFlag == 0) {
            shift *= 30;
        }
        // The shift is subtracted from the current offset, and the result is clamped to the LONG
        // range.
        const long long offset = term->GetAttr().GetOffset() - shift;
        term->GetAttr().SetOffset(static_cast<LONG>(std::clamp<long long>(
            offset, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max())));
    }
}

} // namespace

// Reads from a file that is already open, without any dialog.
int ReadQkrAscii(CTembraDoc& document, CAsciiLineFile& file, DWORD flags) {
    QkrReader reader(document, file, flags);
    return reader.Read();
}

// Returns 0 when the dialog is cancelled, the path is empty or the file cannot be opened;
// otherwise returns the reader's result after closing the file.
int ImportQkrAscii(CTembraDoc& document, DWORD flags) {
    FileDialogRequest request;
    request.titleId = IDS_OPEN_TITLE;
    request.open = true;
    request.filter = FileDialogRequest::Filter::QkrAscii;
    if (Ui().RunDialog(request) != IDOK || request.path.empty()) {
        return 0;
    }
    CAsciiLineFile file;
    if (!file.Open(request.path, CAsciiLineFile::modeRead)) {
        return 0;
    }
    CWaitCursor wait;
    const int result = ReadQkrAscii(document, file, flags);
    file.Close();
    return result;
}

void OnQkrAsciiImport(CTembraDoc& document) {
    QkrImportSelectRequest select;
    select.flags = kQkrAll;
    // Cleared flags mean nothing was chosen, so nothing is done.
    if (Ui().RunDialog(select) != IDOK || select.flags == 0) {
        return;
    }
    // What was done before the import can no longer be undone.
    OpenEmptyStep(document.GetState().GetUndoHistory());
    // Selections are cleared before the transaction opens, so they are not part of the import
    // step.
    document.GetState().UnselectAll(TRUE);
    document.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::Yes);
    const CEditTransaction edit(document.GetState().GetUndoHistory(), ChartChange::Objects,
                                UndoStepStart::ContinueLast);
    // Read returns 1 for a file cut short as well, so a partial import is also announced and
    // marked as modified.
    if (ImportQkrAscii(document, select.flags) == 1) {
        document.GetState().GetNotifier().Tell(ChartChange::Whole);
        document.SetTitle();
        document.SetModifiedFlag(TRUE);
        document.GetState().SetChangedFlag(TRUE);
    }
}

} // namespace tembra
