/*
 * Reads a comma-separated text chart file into the CTembraDoc that the archive holds. ReadHeader
 * reads up to and including the first line that is not blank or a ';' comment, and checks its
 * marker and version; ReadBody, called after it, takes each later line as one record. ReadRecord
 * splits a record into fields and dispatches on its first two numbers to a reader that checks
 * every field before changing the document. A refused line asks the user whether to go on, and
 * answering no throws out of reading. Process lines set m_current for the node and term lines that
 * follow them, and register in m_ends so that later relation lines can find the processes they
 * link.
 */
#include "exchange/TextDataReader.h"

#include "document/ChartEvents.h"
#include "document/ChartTerms.h"
#include "document/DocProcessEngine.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/seams/DocumentSeams.h"
#include "exchange/ExchangeSupport.h"
#include "model/Calendar.h"
#include "model/ConfigPath.h"
#include "model/RecordCast.h"
#include "model/Utility.h"
#include "platform/Archive.h"
#include "platform/Exception.h"
#include "platform/NumberText.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "print/PrNewText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

namespace tembra {

using Exchange::J;

namespace {

// Highest version number the header may carry; lower versions, down to 0, are taken the same way.
constexpr int kMaxVersion = 9999;
// Rows are written from 1, so with 150 the settings row field takes "1" to "150" and stores 0 to
// 149.
constexpr int kMaxRows = 150;
constexpr int kMaxFileRow = Exchange::kLastFileRow;
constexpr int kMaxColumn = 10;
constexpr int kMaxLevels = 10;
constexpr int kMaxCharSize = 999;
constexpr int kMinNodeSize = 1;
constexpr int kMaxNodeSize = 1000;
constexpr COLORREF kMaxColor = 0xFFFFFF;
// Added to an event's date so the event sits at midday of that day rather than at its start.
constexpr std::int64_t kNoonSeconds = 12 * kHourSeconds;

// Record kinds (field 0) and sub-kinds (field 1).
enum Kind : int { kSettings = 1, kHeaderText = 2, kProcess = 3, kEvent = 4, kItems = 5 };

// The flags of the on/off fields of terms and events, and of item cells.
constexpr WORD kFlagFrame = 0x2;   // 囲み
constexpr WORD kFlagOutline = 0x1; // 白抜
constexpr WORD kFlagBold = 0x4;    // 強調
// Joined by OR with the other three flags, so e.g. frame on, outline off, bold on and vertical off
// give 0x2 | 0x4 = 0x6.
constexpr WORD kFlagVertical = 0x1000;

// The coded fields (strict integers) and what they store.
constexpr std::array<WORD, 10> kProcessStyles{2, 3, 4, 5, 6, 5, 0x180, 0x280, 0x380, 0x140};
// Style index 4 is the only one whose line uses the label row field, and style 5 the only one that
// links other processes.
constexpr int kTextGateStyle = 4;
constexpr int kTextRelationStyle = 5;
// Only style indices 6 to 9 read the fill field; for the others it is neither checked nor stored.
constexpr int kFirstFillStyle = 6;
constexpr int kLastFillStyle = 9;
constexpr int kLineTypes = 6;
// The file's width code indexes this table, so code 0 stores width 1 and code 1 stores width 0.
constexpr std::array<short, 3> kLineWidths{1, 0, 2};
constexpr std::array<WORD, 9> kFillPatterns{999, 100, 99, 3, 4, 5, 2, 0, 1};
constexpr std::array<WORD, 14> kNodeShapes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 0x109, 0x209};
constexpr std::array<WORD, 2> kNodeConnections{0, 0x80};
constexpr int kAlignments = 3;
constexpr std::array<WORD, 3> kVerticalPositions{0x100, 0, 0x200};

// A paper name as written in the settings line, matched case-sensitively, with the paper it
// selects.
struct PaperName {
    const char* name;
    int paper;
    // A value of -1 keeps the page's current orientation; any other value replaces it.
    int orientation; // -1: the chart's own
};
constexpr std::array<PaperName, 6> kPapers{{
    {"A4", kPaperA4, -1},
    {"B4", kPaperB4, -1},
    {"A3", kPaperA3, -1},
    {"A3TATE", kPaperA3Tate, 1},
    {"A2", kPaperA2, -1},
    {"A1", kPaperA1, -1},
}};

// Named colours the colour fields accept in any letter case, besides plain numbers.
struct ColorName {
    const char* name;
    COLORREF color;
};
constexpr std::array<ColorName, 6> kColors{{
    {"Black", 0x000000},
    {"Red", 0x0000FF},
    {"Green", 0x00FF00},
    {"Magenta", 0xFF00FF},
    {"Cyan", 0xFFFF00},
    {"Yellow", 0x00FFFF},
}};

// The faces of the font fields "0" and "1".
const char* const kMinchoFace = "ＭＳ 明朝";
const char* const kGothicFace = "ＭＳ ゴシック";

// The six ASCII whitespace characters; only leading ones are dropped, so blanks inside or at the
// end of a line are kept.
bool IsLeadingBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string TrimLeading(const std::string& line) {
    std::size_t i = 0;
    while (i < line.size() && IsLeadingBlank(line[i])) {
        ++i;
    }
    return line.substr(i);
}

// Expects an already trimmed line, so blank lines and lines whose first non-blank character is ';'
// are both skipped.
bool IsComment(const std::string& line) {
    return line.empty() || line[0] == ';';
}

// Whether every quote the line opens is closed again: a text without its end swallows the fields
// after it, and what it holds is not what was written.
bool QuotesClosed(std::string_view line) {
    // Steps by whole characters, so only single-byte quotes toggle; a doubled quote toggles twice
    // and leaves the state as it was.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t n = Sjis::CharLength(line, i);
        if (n == 1 && line[i] == '"') {
            quoted = !quoted;
        }
        i += n;
    }
    return !quoted;
}

// Same set as IsLeadingBlank: space plus the control characters tab through carriage return.
bool IsNumberBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A strict coded field within 0..count - 1.
std::optional<int> Code(const std::string& field, int count) {
    // ParseInt gives -1 for any text it refuses, which falls below 0 and so is refused here too.
    const int v = CTextDataReader::ParseInt(field);
    if (v < 0 || v >= count) {
        return std::nullopt;
    }
    return v;
}

// An on/off field: the flag's bit, or 0.
std::optional<WORD> Flag(const std::string& field, WORD bit) {
    const std::optional<int> v = Code(field, 2);
    if (!v) {
        return std::nullopt;
    }
    // "0" gives 0 and "1" gives the bit; anything else, "01" included, is refused.
    return static_cast<WORD>(*v != 0 ? bit : 0);
}

} // namespace

// The document is null if the archive's document is not a CTembraDoc; ReadBody then refuses to
// read, and every record reader relies on that check.
CTextDataReader::CTextDataReader(CArchive& ar)
    : m_archive(ar), m_document(dynamic_cast<CTembraDoc*>(ar.m_pDocument)) {}

// ---- Field conversions --------------------------------------------------------------------------

CTextDataReader::Fields CTextDataReader::SplitFields(std::string_view line, char separator) {
    // Starts with one empty field, so an empty line yields one empty field and N separators always
    // yield N + 1 fields.
    Fields fields(1);
    bool quoted = false;
    bool afterQuote = false;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t n = Sjis::CharLength(line, i);
        const char c = line[i];
        if (n == 1 && c == '"') {
            // A quote that closes a quoted run and is met again straight away writes one literal
            // quote: "a""b" gives a"b, and "" gives an empty field.
            if (!quoted && afterQuote) {
                fields.back() += '"';
            }
            quoted = !quoted;
            afterQuote = true;
        } else {
            afterQuote = false;
            // A separator inside quotes is kept as text; quotes need not start the field, so
            // x"a,b" is the single field xa,b.
            if (n == 1 && c == separator && !quoted) {
                fields.emplace_back();
            } else {
                fields.back().append(line.substr(i, n));
            }
        }
        i += n;
    }
    return fields;
}

// Returns -1 for anything that is not an int written exactly in canonical form, e.g. "07", "+7", "
// 7" or "7 ". Since "-1" also yields -1, callers accept only non-negative results.
int CTextDataReader::ParseInt(std::string_view field) {
    int value = 0;
    const char* begin = field.data();
    const char* end = field.data() + field.size();
    // from_chars takes no leading blanks or '+', and it fails on a value out of int range.
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end) {
        return -1;
    }
    // Exactly as "%d" prints it: no leading zero, no "+", no "-0".
    char printed[16];
    const int length = std::snprintf(printed, sizeof printed, "%d", value);
    // Round-trips through printing: "07" parses to 7 but prints as "7", so it is refused.
    return std::string_view(printed, static_cast<std::size_t>(length)) == field ? value : -1;
}

int CTextDataReader::PlainInt(std::string_view field) {
    return NumberText::AtoI(field);
}

// Unlike ParseInt, takes what NumberText::ScanInt accepts and then allows only trailing blanks, so
// "12 " gives 12 but "12x" gives nothing.
std::optional<int> CTextDataReader::WholeInt(std::string_view field) {
    std::size_t pos = 0;
    const std::optional<int> value = NumberText::ScanInt(field, pos);
    if (!value) {
        return std::nullopt;
    }
    for (; pos < field.size(); ++pos) {
        if (!IsNumberBlank(field[pos])) {
            return std::nullopt;
        }
    }
    return value;
}

bool CTextDataReader::ParseDate(std::string_view field, CTime& date) {
    // Splitting with SplitFields also removes quotes around each part; anything other than exactly
    // three parts is refused.
    const Fields parts = SplitFields(field, '/');
    if (parts.size() != 3) {
        return false;
    }
    const std::optional<int> y = WholeInt(parts[0]);
    const std::optional<int> m = WholeInt(parts[1]);
    const std::optional<int> d = WholeInt(parts[2]);
    if (!y || !m || !d) {
        return false;
    }
    const int year = *y;
    const int month = *m;
    const int day = *d;
    // The day is checked against the real month length, so day 30 of month 2 is refused in every
    // year.
    if (year < kMinDateYear || year > kMaxDateYear || month < 1 || month > 12 || day < 1 ||
        day > GetDaysInMonth(year, month)) {
        return false;
    }
    date = CTime(year, month, day);
    return true;
}

// Converts a 1-based row in the file to a 0-based row that must be below lastRow: "1" gives 0, and
// with lastRow 150, "150" gives 149 while "151" is refused.
bool CTextDataReader::ParseRow(std::string_view field, int lastRow, int& row) {
    const std::optional<int> number = WholeInt(field);
    if (!number) {
        return false;
    }
    // Widened before subtracting so that the smallest int cannot overflow.
    const long long r = static_cast<long long>(*number) - 1;
    if (r < 0 || r >= lastRow) {
        return false;
    }
    row = static_cast<int>(r);
    return true;
}

// Names are tried first; otherwise a whole number from 0 to 0xFFFFFF is taken as the COLORREF
// value itself.
bool CTextDataReader::ParseColor(std::string_view field, COLORREF& color) {
    for (const ColorName& entry : kColors) {
        if (Sjis::EqualsNoCase(field, entry.name)) {
            color = entry.color;
            return true;
        }
    }
    const std::optional<int> number = WholeInt(field);
    if (!number) {
        return false;
    }
    const int v = *number;
    if (v < 0 || static_cast<COLORREF>(v) > kMaxColor) {
        return false;
    }
    color = static_cast<COLORREF>(v);
    return true;
}

// Never fails: exact "0" and "1" pick the two built-in faces, and any other text, "00" included,
// is used as the face name.
bool CTextDataReader::ParseFontName(std::string_view field, LOGFONT& font) {
    switch (ParseInt(field)) {
    case 0:
        font.SetFaceName(J(kMinchoFace));
        break;
    case 1:
        font.SetFaceName(J(kGothicFace));
        break;
    default:
        font.SetFaceName(field);
        break;
    }
    return true;
}

// A missing or non-numeric size becomes 0 and is refused like any size outside 1 to 999.
bool CTextDataReader::ParseCharSize(std::string_view field, LOGFONT& font) {
    const int size = WholeInt(field).value_or(0);
    if (size < 1 || size > kMaxCharSize) {
        return false;
    }
    // A negative LOGFONT height asks for that character height rather than cell height, so "12"
    // stores -12.
    font.lfHeight = -size;
    return true;
}

// ---- Lines --------------------------------------------------------------------------------------

BOOL CTextDataReader::ReadHeader() {
    // Every line read, comment or not, advances m_lineNumber, so the numbers shown in line errors
    // count from the top of the file.
    std::string header;
    std::string line;
    try {
        while (m_archive.ReadString(line)) {
            ++m_lineNumber;
            const std::string trimmed = TrimLeading(line);
            if (!IsComment(trimmed)) {
                header = trimmed;
                break;
            }
        }
    } catch (const CException&) {
        // A file that cannot be read to its first line says so, as a damaged file.
        Exchange::ReportDamagedFile(m_archive.m_strFileName);
        return FALSE;
    }
    // If the file holds only blanks and comments, header stays empty, splits into one field and is
    // refused as not a text data file.
    const Fields fields = SplitFields(header, ',');
    // The first field must be exactly "0" and the marker exact in case; only then is the version
    // field looked at.
    bool valid = fields.size() >= 3 && ParseInt(fields[0]) == 0 &&
                 (fields[1] == "TEMBRA_TXT" || fields[1] == "KELVA_TXT");
    if (valid) {
        // The version is read with PlainInt rather than ParseInt and only range-checked; nothing
        // below depends on its value.
        m_version = PlainInt(fields[2]);
        valid = m_version >= 0 && m_version <= kMaxVersion;
    }
    if (!valid) {
        AfxMessageBox(IDS_TEXT_DATA_REFUSED, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

BOOL CTextDataReader::ReadBody() {
    // Nothing is read when the archive's document is not a CTembraDoc.
    if (m_document == nullptr) {
        return FALSE;
    }
    std::string line;
    // Read errors here are not caught, and neither is the user exception thrown by
    // ReportLineError, so both end reading at that line.
    while (m_archive.ReadString(line)) {
        ++m_lineNumber;
        const std::string trimmed = TrimLeading(line);
        if (IsComment(trimmed)) {
            continue;
        }
        if (!ReadRecord(trimmed)) {
            ReportLineError(trimmed);
        }
    }
    // The relation lines attached to the processes they link, once every process is there, and
    // the spans of every process from its dates.
    PropagateKankei(*m_document);
    // A chart being read has nothing to undo.
    m_document->GetState().GetUndoHistory().Forget();
    // Runs after PropagateKankei so that every process, relation lines included, gets its duration
    // once all links are set.
    for (POSITION pos = m_document->GetState().GetHeadObjPosition(); pos != nullptr;) {
        if (CKoutei* process = AsKoutei(m_document->GetState().GetNextObj(pos))) {
            process->RecalcDuration(&m_document->GetSeams().Koutei(), CTime(0), FALSE);
        }
    }
    return TRUE;
}

void CTextDataReader::ReportLineError(const std::string& line) {
    // The message shows the line number and the trimmed line text.
    const std::string text =
        FormatString(LoadString(IDS_TEXT_DATA_BAD_LINE), {std::to_string(m_lineNumber), line});
    // Answering yes skips the line and reading goes on; any other answer throws a user exception
    // that stops the whole read.
    if (Ui().MessageBox(text, MB_YESNO | MB_ICONQUESTION, IDS_TEXT_DATA_BAD_LINE) != IDYES) {
        AfxThrowUserException();
    }
}

BOOL CTextDataReader::ReadRecord(const std::string& line) {
    // A line with an unclosed quote is refused before splitting, since its last field would
    // swallow the rest of the line.
    if (!QuotesClosed(line)) {
        return FALSE;
    }
    const Fields fields = SplitFields(line, ',');
    if (fields.size() < 2) {
        return FALSE;
    }
    // Kind and sub-kind are strict integers, so " 3" or "03" matches no case and the line is
    // refused.
    const int kind = ParseInt(fields[0]);
    const int sub = ParseInt(fields[1]);
    switch (kind) {
    case kSettings:
        switch (sub) {
        case 0:
            return ReadPaper(fields);
        case 1:
            return ReadPeriod(fields);
        case 2:
            return ReadRows(fields);
        case 3:
            return ReadHolidays(fields);
        case 4:
            return ReadItemWidth(fields);
        default:
            return FALSE;
        }
    case kHeaderText:
        return ReadHeaderText(fields, sub);
    case kProcess:
        switch (sub) {
        case 0:
            return ReadProcess(fields);
        case 1:
            return ReadNodes(fields);
        case 2:
            return ReadTerm(fields);
        default:
            return FALSE;
        }
    case kEvent:
        return sub == 0 ? ReadEvent(fields) : FALSE;
    case kItems:
        switch (sub) {
        case 0:
            return ReadItemLevels(fields);
        case 1:
            return ReadItemCell(fields);
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

void CTextDataReader::RecalcDateLabels() {
    // Resets both options and recomputes the date-label thinning; called after each change to the
    // period or the item width.
    CSyokiSet& settings = m_document->GetState().GetSyokiSet();
    settings.SetOption1(0);
    settings.SetOption2(0);
    settings.CalcDateThinning();
}

// ---- Settings -----------------------------------------------------------------------------------

BOOL CTextDataReader::ReadPaper(const Fields& fields) {
    if (fields.size() < 3) {
        return FALSE;
    }
    // The paper name must match a table entry exactly, e.g. "A3TATE" but not "a3tate"; unknown
    // names refuse the line.
    const PaperName* found = nullptr;
    for (const PaperName& entry : kPapers) {
        if (fields[2] == entry.name) {
            found = &entry;
        }
    }
    if (found == nullptr) {
        return FALSE;
    }
    CSyokiSet& settings = m_document->GetState().GetSyokiSet();
    CPageSetting& page = settings.GetPageSetting();
    const std::filesystem::path layout = ConfigPathToFs(settings.GetPath().GetLayoutFilePath());
    // The page changes first and the print header is then rebuilt from the page's paper, so the
    // header follows the new size.
    page.SetPaper(found->paper, found->orientation >= 0 ? found->orientation : page.GetMuki(),
                  layout);
    m_document->GetState().GetPrHeader().InitFromSettings(m_document, page.GetPaper(), layout,
                                                          TRUE);
    return TRUE;
}

BOOL CTextDataReader::ReadPeriod(const Fields& fields) {
    CTime start;
    CTime end;
    // Fields 2 and 3 are the start and end dates, and field 4 is a 0/1 code for clearing holidays.
    if (fields.size() < 5 || !ParseDate(fields[2], start) || !ParseDate(fields[3], end)) {
        return FALSE;
    }
    const std::optional<int> clear = Code(fields[4], 2);
    if (!clear) {
        return FALSE;
    }
    // Code 1 sets every day from start up to, but not including, end to kNoHoliday.
    if (*clear == 1) {
        CCalendar& calendar = m_document->GetState().GetWorkCalendar();
        for (CTime day = start; day < end; day += kOneDay) {
            calendar.SetDayFlag(day.GetTime(), CCalendar::kNoHoliday);
        }
    }
    // The settings always get the earlier date as start, whichever order the line gave them in.
    if (start > end) {
        std::swap(start, end);
    }
    CSyokiSet& settings = m_document->GetState().GetSyokiSet();
    settings.SetStartDate(start);
    settings.SetEndDate(end);
    RecalcDateLabels();
    return TRUE;
}

BOOL CTextDataReader::ReadRows(const Fields& fields) {
    int last = 0;
    // Field 2 is the 1-based last row, from 1 to 150; the first row is always reset to the top.
    if (fields.size() < 3 || !ParseRow(fields[2], kMaxRows, last)) {
        return FALSE;
    }
    CSyokiSet& settings = m_document->GetState().GetSyokiSet();
    settings.SetFirstRow(0);
    settings.SetLastRow(static_cast<WORD>(last));
    return TRUE;
}

BOOL CTextDataReader::ReadHolidays(const Fields& fields) {
    CCalendar& calendar = m_document->GetState().GetWorkCalendar();
    // Each field from index 2 on is one holiday date; empty fields, such as one left by a trailing
    // comma, are skipped.
    for (std::size_t i = 2; i < fields.size(); ++i) {
        if (fields[i].empty()) {
            continue;
        }
        CTime date;
        if (!ParseDate(fields[i], date)) {
            return FALSE; // the days before it on the line stay marked
        }
        calendar.SetDayFlag(date.GetTime(), CCalendar::kUserToggle);
    }
    return TRUE;
}

BOOL CTextDataReader::ReadItemWidth(const Fields& fields) {
    if (fields.size() < 4) {
        return FALSE;
    }
    // Unit 0 reads field 3 as a percentage of the paper width, and unit 1 as a width in the page's
    // own units.
    const std::optional<int> unit = Code(fields[2], 2);
    if (!unit) {
        return FALSE;
    }
    CPageSetting& page = m_document->GetState().GetSyokiSet().GetPageSetting();
    // Held as long long so that width times percentage cannot overflow.
    const long long paperWidth = page.GetPaperSize().cx;
    const std::optional<int> number = WholeInt(fields[3]);
    if (!number) {
        return FALSE;
    }
    const long long value = *number;
    const long long width = *unit == 0 ? paperWidth * value / 100 : value;
    // The width must be at least 1 and at most half the paper. E.g. with paper width 1000, "0,30"
    // gives 300, while "0,60" gives 600 and is refused.
    if (width < 1 || width > paperWidth / 2) {
        return FALSE;
    }
    page.SetLeftWidth(static_cast<int>(width));
    RecalcDateLabels();
    return TRUE;
}

BOOL CTextDataReader::ReadHeaderText(const Fields& fields, int subKind) {
    if (fields.size() < 3) {
        return FALSE;
    }
    // Sub-kind 0 replaces the title text; sub-kind 1 fills the header element found by the given
    // text.
    CPrHeader& header = m_document->GetState().GetPrHeader();
    switch (subKind) {
    case 0:
        header.SetTitleText(fields[2]);
        return TRUE;
    case 1:
        // If no element carries that text, the line is still accepted and changes nothing.
        if (CPrNewText* element = header.FindElementByText(J("作業所名"))) {
            element->SetContents(fields[2]);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- Processes ----------------------------------------------------------------------------------

BOOL CTextDataReader::ReadProcess(const Fields& fields) {
    // Cleared first so that node and term lines after a refused process line are ignored instead
    // of going to an earlier process.
    m_current = nullptr;
    // Fields: 2 style, 3 and 4 start and end dates, 5 and 6 start and end rows, 7 label row, 8
    // line type, 9 width code, 10 fill code, 11 colour.
    if (fields.size() < 12) {
        return FALSE;
    }
    const std::optional<int> style = Code(fields[2], static_cast<int>(kProcessStyles.size()));
    CTime start;
    CTime end;
    int startRow = 0;
    int endRow = 0;
    if (!style || !ParseDate(fields[3], start) || !ParseDate(fields[4], end) ||
        !ParseRow(fields[5], kMaxFileRow, startRow) || !ParseRow(fields[6], kMaxFileRow, endRow)) {
        return FALSE;
    }
    int labelRow = 0;
    // The label row is read only for style 4 and otherwise may hold anything.
    if (*style == kTextGateStyle && !ParseRow(fields[7], kMaxFileRow, labelRow)) {
        return FALSE;
    }
    const std::optional<int> type = Code(fields[8], kLineTypes);
    const std::optional<int> width = Code(fields[9], static_cast<int>(kLineWidths.size()));
    if (!type || !width) {
        return FALSE;
    }
    std::optional<int> fill;
    // Only style indices 6 to 9 read field 10; for the others the fill stays unset and the hatch
    // keeps its created value.
    if (*style >= kFirstFillStyle && *style <= kLastFillStyle) {
        fill = Code(fields[10], static_cast<int>(kFillPatterns.size()));
        if (!fill) {
            return FALSE;
        }
    }
    COLORREF color = 0;
    if (!ParseColor(fields[11], color)) {
        return FALSE;
    }

    CChartPos pos;
    pos.SetStartDate(start);
    pos.SetEndDate(end);
    pos.SetStartRow(static_cast<WORD>(startRow));
    pos.SetEndRow(static_cast<WORD>(endRow));
    // All fields are checked before this point, so a refused line creates nothing.
    std::unique_ptr<CKoutei> process = m_document->GetState().CreateKoutei(&pos, AssignNumber::Yes);
    // Failing to create a process ends the whole read rather than skipping the line.
    if (process == nullptr) {
        AfxThrowUserException();
    }
    CKouteiLines* lines = process->GetLines();
    CKouteiAttr& attr = lines->GetAttr();
    attr.m_style = kProcessStyles[static_cast<std::size_t>(*style)];
    if (*style == kTextGateStyle) {
        // Stored relative to the start row: a file label row "7" with start row "4" gives 6 - 3 =
        // 3.
        lines->SetBendOffset(static_cast<short>(labelRow - startRow));
    }
    // Style 5 marks the process as a relation line, and only then are the processes it links
    // looked up.
    process->SetRelationLine(static_cast<WORD>(*style == kTextRelationStyle ? 1 : 0));
    if (*style == kTextRelationStyle) {
        // The processes it links: the last added of those that meet it, relation lines passed
        // over. Its nodes name them by their own numbers, as every relation line's nodes do.
        const CKoutei* predecessor = m_ends.EndingAt(start, startRow);
        // The lookup uses m_ends, so a relation line links only processes whose lines came earlier
        // in the file.
        const CKoutei* successor = m_ends.StartingAt(end, endRow);
        // With no process meeting its start or end, that node keeps no link and its created shape
        // and size.
        if (predecessor != nullptr) {
            const CObSeqNumber& number = predecessor->GetSeqNumber();
            process->SetStartLandNo(number.GetHigh(), number.GetLow());
            process->GetStartLand()->SetShape(predecessor->GetEndLand()->GetShape());
            process->GetStartLand()->SetSize(predecessor->GetEndLand()->GetSize());
        }
        if (successor != nullptr) {
            const CObSeqNumber& number = successor->GetSeqNumber();
            process->SetEndLandNo(number.GetHigh(), number.GetLow());
            process->GetEndLand()->SetShape(successor->GetStartLand()->GetShape());
            process->GetEndLand()->SetSize(successor->GetStartLand()->GetSize());
        }
    }
    attr.m_type = static_cast<WORD>(*type);
    attr.m_width = kLineWidths[static_cast<std::size_t>(*width)];
    if (fill) {
        attr.m_hatch = kFillPatterns[static_cast<std::size_t>(*fill)];
    }
    attr.m_color = color;
    // Remembered for the following node and term lines; the raw pointer stays valid after the
    // document takes ownership below.
    m_current = process.get();
    // Registered before being handed to the document, so later relation lines can find it.
    m_ends.Add(*process);
    m_document->GetState().AddObj(process.release(), FALSE);
    return TRUE;
}

BOOL CTextDataReader::ReadNodes(const Fields& fields) {
    // Returns TRUE so that no line error is raised when the process line before it was refused or
    // missing.
    if (m_current == nullptr) {
        return TRUE; // a node line without its process line is taken and does nothing
    }
    if (fields.size() < 10) {
        return FALSE;
    }
    // Fields 2 to 5 describe the start node and fields 6 to 9 the end node, each as shape,
    // connection, size and colour.
    for (const auto& [land, first] : {std::pair{m_current->GetStartLand(), std::size_t{2}},
                                      std::pair{m_current->GetEndLand(), std::size_t{6}}}) {
        const std::optional<int> shape = Code(fields[first], static_cast<int>(kNodeShapes.size()));
        const std::optional<int> connection =
            Code(fields[first + 1], static_cast<int>(kNodeConnections.size()));
        // The size is checked as written, before it is cut to the node's 16 bits.
        const int size = WholeInt(fields[first + 2]).value_or(0);
        COLORREF color = 0;
        if (!shape || !connection || size < kMinNodeSize || size > kMaxNodeSize ||
            !ParseColor(fields[first + 3], color)) {
            return FALSE; // a bad end node leaves the start node changed
        }
        // Copied, changed and set back, so the node's other attributes stay as they were.
        CLandAttr attr = land->GetAttr();
        attr.m_style = kNodeShapes[static_cast<std::size_t>(*shape)];
        attr.m_type = kNodeConnections[static_cast<std::size_t>(*connection)];
        attr.m_size = static_cast<WORD>(size);
        attr.m_color = color;
        land->SetAttr(attr);
    }
    return TRUE;
}

BOOL CTextDataReader::ReadTerm(const Fields& fields) {
    if (m_current == nullptr) {
        return TRUE;
    }
    if (fields.size() < 13) {
        return FALSE;
    }
    // Starts from the chart's default term font, so the font fields replace only the face and
    // height.
    LOGFONT font = m_document->GetState().GetSyokiSet().GetChart().GetYogoAttr().GetLogFont();
    const std::optional<int> wordA = Code(fields[5], 3);
    const std::optional<int> align = Code(fields[6], kAlignments);
    const std::optional<WORD> frame = Flag(fields[7], kFlagFrame);
    const std::optional<WORD> outline = Flag(fields[8], kFlagOutline);
    const std::optional<WORD> bold = Flag(fields[9], kFlagBold);
    const std::optional<WORD> vertical = Flag(fields[10], kFlagVertical);
    const std::optional<int> wordB = Code(fields[11], 2);
    COLORREF color = 0;
    // Fields: 2 font, 3 size, 4 text, 5 date kind 0 to 2, 6 alignment, 7 to 10 flags, 11 link
    // position 0 or 1, 12 colour; all are checked before the term is made.
    if (!ParseFontName(fields[2], font) || !ParseCharSize(fields[3], font) || !wordA || !align ||
        !frame || !outline || !bold || !vertical || !wordB || !ParseColor(fields[12], color)) {
        return FALSE;
    }
    // Failing to create a term ends the whole read.
    std::unique_ptr<CYogo> term = m_document->GetTerms().CreateYogo();
    if (term == nullptr) {
        AfxThrowUserException();
    }
    term->SetText(fields[4]);
    CElemAttr& attr = term->GetAttr();
    term->SetDateKind(static_cast<WORD>(*wordA));
    attr.m_linkPosition = static_cast<short>(*wordB);
    term->SetLogFont(font);
    attr.m_ownFont = 1;
    attr.m_form = static_cast<WORD>(*align);
    // The four flags use distinct bits, so OR joins them without loss.
    attr.m_attrb = static_cast<WORD>(*frame | *outline | *bold | *vertical);
    attr.m_color = color;
    // The 31st term is refused with the process's message; the line is taken all the same.
    m_current->AddYogo(term, TRUE);
    return TRUE;
}

// ---- Events and items ---------------------------------------------------------------------------

BOOL CTextDataReader::ReadEvent(const Fields& fields) {
    // Events do not depend on m_current. Fields: 2 date, 3 row, 4 font, 5 size, 6 text, 7
    // alignment, 8 to 11 flags, 12 colour.
    if (fields.size() < 13) {
        return FALSE;
    }
    CTime date;
    int row = 0;
    // Starts from the default event font, so only face and height come from the line.
    LOGFONT font = m_document->GetState().GetSyokiSet().GetEvent().GetLogFont();
    const std::optional<int> align = Code(fields[7], kAlignments);
    const std::optional<WORD> frame = Flag(fields[8], kFlagFrame);
    const std::optional<WORD> outline = Flag(fields[9], kFlagOutline);
    const std::optional<WORD> bold = Flag(fields[10], kFlagBold);
    const std::optional<WORD> vertical = Flag(fields[11], kFlagVertical);
    COLORREF color = 0;
    if (!ParseDate(fields[2], date) || !ParseRow(fields[3], kMaxFileRow, row) ||
        !ParseFontName(fields[4], font) || !ParseCharSize(fields[5], font) || !align || !frame ||
        !outline || !bold || !vertical || !ParseColor(fields[12], color)) {
        return FALSE;
    }
    std::unique_ptr<CEvent> event = m_document->GetEvents().CreateEvent();
    if (event == nullptr) {
        AfxThrowUserException();
    }
    event->SetText(fields[6]);
    event->SetStartDate(date + CTimeSpan(kNoonSeconds));
    event->SetStartRow(static_cast<WORD>(row));
    event->SetLogFont(font);
    event->SetOwnFont(true);
    event->SetForm(static_cast<WORD>(*align));
    event->SetStyle(static_cast<WORD>(*frame | *outline | *bold | *vertical));
    event->SetColor(color);
    m_document->GetState().AddObj(event.release(), FALSE);
    return TRUE;
}

BOOL CTextDataReader::ReadItemLevels(const Fields& fields) {
    if (fields.size() < 3) {
        return FALSE;
    }
    // A missing or non-numeric level count becomes 0 and is refused like counts above 10.
    const int levels = WholeInt(fields[2]).value_or(0);
    if (levels < 1 || levels > kMaxLevels) {
        return FALSE;
    }
    // The heights of all levels but the last, which takes what they leave of 100 percent. A
    // missing or empty field, a height below 1 or heights of 100 percent or more keep none.
    std::vector<int> heights;
    int sum = 0;
    bool read = true;
    // E.g. three levels with "30,50" give heights 30 and 50, and the last level takes 100 - 80 =
    // 20; with one level the loop does not run and that level takes 100.
    for (int level = 0; level + 1 < levels; ++level) {
        const std::size_t at = 3 + static_cast<std::size_t>(level);
        if (at >= fields.size() || fields[at].empty()) {
            read = false;
            break;
        }
        // A height written with a byte that is no part of a number is not a height to drop.
        const std::optional<int> number = WholeInt(fields[at]);
        if (!number) {
            return FALSE;
        }
        const int height = *number;
        // Each height must leave at least 1 for the levels after it: after 30, a height of 70 or
        // more drops all heights.
        if (height < 1 || height >= 100 - sum) {
            read = false;
            break;
        }
        sum += height;
        heights.push_back(height);
    }
    // The level count is set even when the heights are dropped; only a non-numeric height refuses
    // the whole line before this point.
    CKoumoku& table = *m_document->GetState().GetKoumoku();
    table.SetLevelCount(levels);
    if (read) {
        heights.push_back(100 - sum);
        for (std::size_t level = 0; level < heights.size(); ++level) {
            table.SetLevelHeight(static_cast<int>(level), static_cast<WORD>(heights[level]));
        }
    }
    return TRUE;
}

BOOL CTextDataReader::ReadItemCell(const Fields& fields) {
    if (fields.size() < 11) {
        return FALSE;
    }
    int row = 0;
    // Fields: 2 row, 3 column 1 to 10, 4 font, 5 size, 6 text, 7 alignment, 8 vertical position
    // code, 9 bold, 10 colour.
    const int column = WholeInt(fields[3]).value_or(0);
    LOGFONT font = m_document->GetState().GetSyokiSet().GetChart().GetKoumokuAttr().GetLogFont();
    const std::optional<int> align = Code(fields[7], kAlignments);
    const std::optional<int> vertical =
        Code(fields[8], static_cast<int>(kVerticalPositions.size()));
    const std::optional<WORD> bold = Flag(fields[9], CKoumokuData::kBold);
    COLORREF color = 0;
    if (!ParseRow(fields[2], kMaxFileRow, row) || column < 1 || column > kMaxColumn ||
        !ParseFontName(fields[4], font) || !ParseCharSize(fields[5], font) || !align || !vertical ||
        !bold || !ParseColor(fields[10], color)) {
        return FALSE;
    }
    // An existing cell is reused, so a later line for the same row and column overwrites the
    // earlier one.
    CKoumokuData* cell = m_document->GetKoumokuCells().GetKoumokuCell(row, column - 1);
    if (cell == nullptr) {
        cell = m_document->GetKoumokuCells().CreateKoumokuData(row, column - 1);
    }
    if (cell == nullptr) {
        AfxThrowUserException();
    }
    cell->SetText(fields[6]);
    cell->SetLogFont(font);
    cell->SetOwnFont(1);
    cell->SetFormat(static_cast<WORD>(*align));
    // The bold flag and the vertical position value are joined into one flags word; the vertical
    // value replaces whatever flags the cell had.
    cell->SetFlags(
        static_cast<WORD>(*bold | kVerticalPositions[static_cast<std::size_t>(*vertical)]));
    cell->SetColor(color);
    return TRUE;
}

} // namespace tembra
