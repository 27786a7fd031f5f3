/*
 * Tests CShincyoku progress lines. The tests cover per-row points that move a row off the line's
 * reference date, run-time point values, copying, the search for off-reference rows a row joins
 * to, date-label formatting, and the archive form with its version-dependent label block. A row
 * without a point reads the reference date, and the tests show a point that ends with neither an
 * own date nor a value being removed. Stores and loads use ShinDocument, whose progress-line
 * settings differ from every sample value, so a load that falls back to them shows. Damaged or
 * short input must throw and leave the loaded line as it was.
 */
#include "model/Shincyoku.h"

#include "model/DamagedFile.h"
#include "platform/Archive.h"
#include "support/ArchiveBytes.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tembra {
namespace {

using test::Bytes;
using test::ByteWriter;

// Local dates of the chart zone (UTC+9) as the seconds a file holds.
constexpr DWORD k20000401 = 954514800;
constexpr DWORD k20000403 = 954687600;
constexpr DWORD k20000410 = 955292400;

// A document whose progress-line settings differ from every value a test line holds, so that
// what a load takes from them shows.
class ShinDocument : public test::VersionDocument, public IShincyokuDocument {
public:
    // Defaults to 58000, the version at which the label block is written; older versions are
    // passed in explicitly.
    explicit ShinDocument(int version = 58000) : VersionDocument(version) {
        m_config.SetDateColor(RGB(0, 128, 0));
        m_config.SetDateValue1(11);
        m_config.SetDateValue2(-12);
        m_config.SetDateDisp(1);
        m_config.SetDateFormat("yy/mm/dd");
        LOGFONT font;
        font.lfHeight = -30;
        font.SetFaceName("SettingsFace");
        m_config.SetLogFont(font);
    }
    const CConfigShin& GetShinConfig() const override { return m_config; }

    // Every value differs from FillSample's label values, so a test can tell which source a loaded
    // field came from.
    CConfigShin m_config;
};

// A font unlike the settings font in height, weight and face.
LOGFONT OwnFont() {
    LOGFONT font;
    font.lfHeight = -12;
    font.lfWeight = FW_BOLD;
    font.SetFaceName("OwnFace");
    return font;
}

// The line of the golden bytes: reference date 2000-04-01, rows 0 and 1 on 04-03 and 04-10.
void FillSample(CShincyoku& line) {
    line.SetDate(CTime(k20000401));
    CShinLineAttr& attr = line.GetLineAttr();
    attr.m_style = 1;
    attr.m_subStyle = 2;
    attr.m_type = 3;
    attr.m_width = 2;
    attr.m_color = RGB(255, 0, 0);
    attr.m_linked = 1;
    CShinLabelAttr& label = line.GetLabelAttr();
    label.m_dateColor = RGB(0, 0, 255);
    label.m_dateValue1 = 5;
    label.m_dateValue2 = 6;
    label.m_dateDisp = 1;
    label.SetText("mm/dd");
    // Both rows leave the reference date, so each gets a point of its own.
    line.SetPointDate(0, CTime(k20000403));
    line.SetPointDate(1, CTime(k20000410));
}

ByteWriter SampleBytesBeforeLabels() {
    ByteWriter w;
    // The record header for the progress-line type and kind.
    w.Header(kTypeShincyoku, kKindShincyoku);
    // Point array: count 2, the first point as a new class with its date, the second as class
    // reference 0x8001 with its date.
    w.Word(2).NewClass(1, "CShinPoint").Dword(k20000403).Word(0x8001).Dword(k20000410);
    // The reference date follows the points.
    w.Dword(k20000401);
    // Line attributes in FillSample's order: style, sub-style, type, width, colour as a DWORD, and
    // K; RGB(255,0,0) is 0x0000FF.
    w.Word(1).Word(2).Word(3).Word(2).Dword(0x0000FF).Word(1);
    // The reserved block; versions before 58000 end the record here.
    w.Zeros(CShincyoku::kReservedSize);
    return w;
}

Bytes StoreShincyoku(CShincyoku& line, int version) {
    // The document's version decides whether the label block is written.
    ShinDocument doc(version);
    return test::Store(line, doc);
}

void Load(const Bytes& bytes, CShincyoku& line, int version = 58000) {
    ShinDocument doc(version);
    test::Load(bytes, line, doc);
}

// ---- The line and its points --------------------------------------------------------------

TEST(ShincyokuTest, ANewLineIsAnEmptyProgressRecord) {
    CShincyoku line;
    // A new line has the progress type and kind, the default header word, no points, date 0 and
    // default attributes.
    EXPECT_EQ(line.GetType(), kTypeShincyoku);
    EXPECT_EQ(line.GetKind(), kKindShincyoku);
    EXPECT_EQ(line.GetWord6(), kHeaderWord6Default);
    EXPECT_EQ(line.GetPointCount(), 0);
    EXPECT_EQ(line.GetDate().GetTime(), 0);
    EXPECT_EQ(line.GetLineAttr(), CShinLineAttr{});
    EXPECT_EQ(line.GetLabelAttr(), CShinLabelAttr{});
}

TEST(ShincyokuTest, EveryRowReadsTheReferenceDateUnlessItsPointHasADate) {
    CShincyoku line;
    line.SetDate(CTime(k20000401));
    // Row 2 gets a point through its own date.
    line.SetPointDate(2, CTime(k20000403));
    // SetPointValue creates the point, leaving it with date 0.
    line.SetPointValue(4, 3); // a point with date 0

    struct Case {
        int row;
        bool hasPoint;
        DWORD date;
    };
    const std::vector<Case> cases = {
        {-1, false, k20000401},      {0, false, k20000401}, {2, true, k20000403},
        {4, true, k20000401},        {5, false, k20000401}, {CShincyoku::kMaxRow, false, k20000401},
        {1 << 20, false, k20000401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(line.GetPoint(c.row) != nullptr, c.hasPoint);
        EXPECT_EQ(line.GetPointDate(c.row).GetTime(), c.date);
        EXPECT_EQ(line.IsOffReference(c.row), c.date != k20000401);
    }
    // The array runs to the highest row with a point: rows 0 to 4 give 5.
    EXPECT_EQ(line.GetPointCount(), 5);
}

TEST(ShincyokuTest, SettingAPointDateCreatesTheRowsPointAndTheReferenceDateDeletesIt) {
    CShincyoku line;
    line.SetDate(CTime(k20000401));
    EXPECT_EQ(line.SetPointDate(3, CTime(k20000403)), TRUE);
    EXPECT_EQ(line.SetPointDate(5, CTime(k20000410)), TRUE);
    // Points for rows 3 and 5 make the array 6 long, with empty slots in between.
    EXPECT_EQ(line.GetPointCount(), 6);
    EXPECT_EQ(line.GetPoint(0), nullptr);

    // A new date clears the run-time value.
    line.SetPointValue(3, 7);
    // Moving a row to another date resets its value to 0.
    line.SetPointDate(3, CTime(k20000410));
    EXPECT_EQ(line.GetPointValue(3), 0);
    EXPECT_EQ(line.GetPointDate(3).GetTime(), k20000410);

    // Back on the reference date the point goes, and the rows below keep theirs.
    EXPECT_EQ(line.SetPointDate(3, CTime(k20000401)), TRUE);
    EXPECT_EQ(line.GetPoint(3), nullptr);
    EXPECT_EQ(line.GetPointDate(3).GetTime(), k20000401);
    EXPECT_EQ(line.GetPointDate(5).GetTime(), k20000410);
    EXPECT_EQ(line.GetPointCount(), 6);
}

TEST(ShincyokuTest, RowsOutsideTheChartAreRefused) {
    CShincyoku line;
    line.SetDate(CTime(k20000401));
    // Rows before 0 and past kMaxRow are refused by both setters.
    for (int row : {-1, CShincyoku::kMaxRow + 1, 1 << 30}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(line.SetPointDate(row, CTime(k20000403)), FALSE);
        // SetPointValue on a refused row creates no point and stores no value.
        line.SetPointValue(row, 1);
        EXPECT_EQ(line.GetPointCount(), 0);
        EXPECT_EQ(line.GetPointValue(row), 0);
    }
    // kMaxRow itself is the last row accepted.
    EXPECT_EQ(line.SetPointDate(CShincyoku::kMaxRow, CTime(k20000403)), TRUE);
    EXPECT_EQ(line.GetPointCount(), CShincyoku::kMaxRow + 1);
}

TEST(ShincyokuTest, PointValuesCreateAndDropOnlyPointsThatCarryNothingElse) {
    struct Case {
        const char* name;
        DWORD pointDate; // 0: no point before the call
        bool hasPointBefore;
        short value;
        bool hasPointAfter;
        short valueAfter;
    };
    // A point survives only while it has an own date off the reference or a nonzero value.
    const std::vector<Case> cases = {
        {"no point, value 0: nothing", 0, false, 0, false, 0},
        {"no point, value set: a point without date", 0, false, 4, true, 4},
        {"own date, value set", k20000403, true, 4, true, 4},
        {"own date, value 0: the date stays", k20000403, true, 0, true, 0},
        {"reference date, value 0: dropped", k20000401, true, 0, false, 0},
        {"date 0, value 0: dropped", 0, true, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShincyoku line;
        line.SetDate(CTime(k20000401));
        if (c.hasPointBefore) {
            // Value 9 creates the point, and the date is then set on it directly, since a date
            // equal to the reference cannot be given through SetPointDate.
            line.SetPointValue(2, 9);
            line.GetPoint(2)->SetDate(CTime(c.pointDate));
        }
        line.SetPointValue(2, c.value);
        EXPECT_EQ(line.GetPoint(2) != nullptr, c.hasPointAfter);
        EXPECT_EQ(line.GetPointValue(2), c.valueAfter);
        // Date 0 and no point both read as the reference date.
        EXPECT_EQ(line.GetPointDate(2).GetTime(), c.pointDate == 0 ? k20000401 : c.pointDate);
    }
}

TEST(ShincyokuTest, ACopyOwnsItsOwnPointsAndKeepsTheLabelFont) {
    CShincyoku source;
    FillSample(source);
    source.SetLayer(4);
    source.SetSelected(2);
    source.GetLabelAttr().m_ownFont = 1;
    source.SetLogFont(OwnFont());
    source.SetPointValue(1, 6);

    CShincyoku copy;
    // A point of its own that CopyFrom must replace; afterwards only the source's two rows remain.
    copy.SetPointDate(7, CTime(k20000403));
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetLayer(), 4);
    EXPECT_EQ(copy.IsSelected(), 2);
    EXPECT_EQ(copy.GetDate(), source.GetDate());
    EXPECT_EQ(copy.GetLineAttr(), source.GetLineAttr());
    EXPECT_EQ(copy.GetLabelAttr(), source.GetLabelAttr());
    // The label font is copied with the rest.
    EXPECT_EQ(copy.GetLogFont(), OwnFont());
    ASSERT_EQ(copy.GetPointCount(), 2);
    // Points are new objects, not shared with the source.
    EXPECT_NE(copy.GetPoint(0), source.GetPoint(0));
    EXPECT_EQ(copy.GetPointDate(1).GetTime(), k20000410);
    // The run-time value is copied along with the point.
    EXPECT_EQ(copy.GetPointValue(1), 6);

    // Changing the copy leaves the source's point unchanged.
    copy.SetPointDate(0, CTime(k20000410));
    EXPECT_EQ(source.GetPointDate(0).GetTime(), k20000403);

    // A self-copy must keep the points rather than clear them.
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.GetPointCount(), 2);
    EXPECT_EQ(copy.GetPointDate(0).GetTime(), k20000410);
}

// Rows 2, 3 and 6 leave the reference date.
TEST(ShincyokuTest, JoinsReachTheNearestOffRowWithinKRowsAndTheDisplayedRows) {
    CShincyoku line;
    line.SetDate(CTime(k20000401));
    line.SetPointDate(2, CTime(k20000403));
    line.SetPointDate(3, CTime(k20000403));
    line.SetPointDate(6, CTime(k20000410));

    struct Case {
        WORD k;
        int row;
        int first;
        int last;
        int above;
        int below;
    };
    // Here K is the most rows a join may span. Row 3 with K 1 finds row 2 above, while row 6 is 3
    // rows away. Row 4 with K 2 finds 3 and 6. Row 6 with K 2 finds nothing, as 3 is 3 rows up.
    // first and last cut the search to the displayed rows. With K 0xFFFF, row 6 finds the nearest
    // off row above, 3 rather than 2.
    const std::vector<Case> cases = {
        {0, 3, 0, 10, -1, -1}, // K = 0: every point stands alone (a V)
        {1, 3, 0, 10, 2, -1},  {1, 2, 0, 10, -1, 3},      {2, 4, 0, 10, 3, 6},
        {3, 6, 0, 10, 3, -1},  {2, 6, 0, 10, -1, -1},     {1, 3, 3, 10, -1, -1},
        {1, 2, 0, 2, -1, -1},  {0xFFFF, 6, 0, 10, 3, -1}, {0xFFFF, 0, 0, 10, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "K " << c.k << " row " << c.row);
        // K is the line attribute m_linked, set anew for each row of the table.
        line.GetLineAttr().m_linked = c.k;
        EXPECT_EQ(line.FindJoinAbove(c.row, c.first), c.above);
        EXPECT_EQ(line.FindJoinBelow(c.row, c.last), c.below);
    }
}

TEST(ShincyokuTest, DateLabelsFormatThePointsDateWithTheLabelFormat) {
    CShincyoku line;
    FillSample(line);
    // Row 3 gets a point with a value but no date of its own.
    line.SetPointValue(3, 1); // a point without a date of its own

    struct Case {
        const char* format;
        int row;
        BOOL drawn;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"mm/dd", 0, TRUE, "04/03"}, {"yyyy/mm/dd hh:MM", 1, TRUE, "2000/04/10 00:00"},
        {"m/d", 0, TRUE, "4/3"},     {"mm/dd", 2, FALSE, ""},
        {"mm/dd", -1, FALSE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        line.GetLabelAttr().SetText(c.format);
        std::string text;
        EXPECT_EQ(line.FormatDateLabel(c.row, text), c.drawn);
        EXPECT_EQ(text, c.text);
    }
    std::string text;
    // A point without an own date is still drawn.
    EXPECT_EQ(line.FormatDateLabel(3, text), TRUE);
}

// ---- The file form ------------------------------------------------------------------------

TEST(ShincyokuFileTest, GoldenBytesAt58000) {
    CShincyoku line;
    FillSample(line);
    ByteWriter expected = SampleBytesBeforeLabels();
    // At 58000 the label block follows: own-font word 0, date colour RGB(0,0,255) as 0xFF0000, the
    // two values, the display flag and the format; with own font 0 no font is written.
    expected.Word(0).Dword(0xFF0000).Dword(5).Dword(6).Dword(1).String("mm/dd");
    EXPECT_EQ(StoreShincyoku(line, 58000), expected.Get());
}

TEST(ShincyokuFileTest, BeforeVersion58000TheLineEndsAfterItsReservedBytes) {
    CShincyoku line;
    FillSample(line);
    line.GetLabelAttr().m_ownFont = 1;
    // Every version below 58000 omits the label block, even with the own-font flag set.
    for (int version : {2000, 31000, 57000}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(StoreShincyoku(line, version), SampleBytesBeforeLabels().Get());
    }
}

TEST(ShincyokuFileTest, MissingPointsAreNullReferences) {
    CShincyoku line;
    line.SetDate(CTime(k20000401));
    line.SetPointDate(1, CTime(k20000403));
    line.SetPointDate(3, CTime(k20000410));
    // Returning row 3 to the reference date empties its slot, but the array keeps length 4.
    line.SetPointDate(3, CTime(k20000401));

    ByteWriter expected;
    expected.Header(kTypeShincyoku, kKindShincyoku);
    // Count 4: a null reference (word 0), the one point as a new class, then two more nulls.
    expected.Word(4).Word(0).NewClass(1, "CShinPoint").Dword(k20000403).Word(0).Word(0);
    // Reference date, 14 zero bytes of line attributes, then 32 reserved bytes.
    expected.Dword(k20000401).Zeros(14).Zeros(32);
    // An empty label block: no own font, zero values and an empty format.
    expected.Word(0).Dword(0).Dword(0).Dword(0).Dword(0).String("");
    const Bytes bytes = StoreShincyoku(line, 58000);
    EXPECT_EQ(bytes, expected.Get());

    CShincyoku back;
    Load(bytes, back);
    // Null slots load back as missing points at the same rows, and the trailing null keeps the
    // count at 4.
    ASSERT_EQ(back.GetPointCount(), 4);
    EXPECT_EQ(back.GetPoint(0), nullptr);
    EXPECT_EQ(back.GetPointDate(1).GetTime(), k20000403);
    EXPECT_EQ(back.GetPoint(2), nullptr);
    EXPECT_EQ(back.GetPoint(3), nullptr);
}

TEST(ShincyokuFileTest, RoundTripAt58000KeepsTheLineAndClearsPointValues) {
    struct Case {
        const char* name;
        short ownFont;
        LOGFONT fontAfter;
    };
    ShinDocument settings;
    // With own font 1 the stored font is kept; with own font 0 the load takes the document's
    // settings font.
    const std::vector<Case> cases = {
        {"own font", 1, OwnFont()},
        {"settings font", 0, settings.m_config.GetLogFont()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShincyoku line;
        FillSample(line);
        line.SetLayer(9);
        line.GetLabelAttr().m_ownFont = c.ownFont;
        line.GetLabelAttr().m_dateValue2 = -7;
        line.SetLogFont(OwnFont());
        // A run-time value that the round trip must drop.
        line.SetPointValue(0, 5);
        const Bytes bytes = StoreShincyoku(line, 58000);

        CShincyoku back;
        Load(bytes, back);
        EXPECT_EQ(back.GetLayer(), 9);
        EXPECT_EQ(back.GetDate(), line.GetDate());
        EXPECT_EQ(back.GetLineAttr(), line.GetLineAttr());
        EXPECT_EQ(back.GetLabelAttr(), line.GetLabelAttr());
        EXPECT_EQ(back.GetLogFont(), c.fontAfter);
        ASSERT_EQ(back.GetPointCount(), 2);
        EXPECT_EQ(back.GetPointDate(0).GetTime(), k20000403);
        EXPECT_EQ(back.GetPointDate(1).GetTime(), k20000410);
        // Loading clears point values; only dates come back.
        EXPECT_EQ(back.GetPointValue(0), 0);
    }
}

TEST(ShincyokuFileTest, AnOlderLineTakesItsLabelSettingsFromTheDocument) {
    CShincyoku line;
    FillSample(line);
    line.GetLabelAttr().m_ownFont = 1;
    line.SetLogFont(OwnFont());
    const Bytes bytes = StoreShincyoku(line, 57000);

    CShincyoku back;
    // An older line has no label block, so the load fills the label attributes and font from this
    // document's settings.
    ShinDocument doc(57000);
    test::Load(bytes, back, doc);
    EXPECT_EQ(back.GetLineAttr(), line.GetLineAttr());
    ASSERT_EQ(back.GetPointCount(), 2);
    const CShinLabelAttr& label = back.GetLabelAttr();
    // The own-font flag and the display flag come back 0, even though the settings' display flag
    // is 1.
    EXPECT_EQ(label.m_ownFont, 0);
    EXPECT_EQ(label.m_dateColor, RGB(0, 128, 0));
    EXPECT_EQ(label.m_dateValue1, 11);
    EXPECT_EQ(label.m_dateValue2, -12);
    EXPECT_EQ(label.m_dateDisp, 0);
    EXPECT_EQ(label.m_text, "yy/mm/dd");
    EXPECT_EQ(back.GetLogFont(), doc.m_config.GetLogFont());
}

TEST(ShincyokuFileTest, WithoutTheDocumentsSettingsAnOlderLineTakesTheBuiltInOnes) {
    CShincyoku line;
    FillSample(line);
    const Bytes bytes = StoreShincyoku(line, 57000);

    CShincyoku back;
    // Loaded against a version alone, without progress-line settings, so the label falls back to
    // built-in values.
    test::Load(bytes, back, 57000);
    // The built-in colour is red, not the blue that FillSample stored, showing the label block was
    // not read.
    EXPECT_EQ(back.GetLabelAttr().m_dateColor, RGB(255, 0, 0));
    EXPECT_EQ(back.GetLabelAttr().m_text, "mm/dd");
    EXPECT_EQ(back.GetLabelAttr().m_dateDisp, 0);
}

TEST(ShincyokuFileTest, ALoadedDateFormatIsCutToItsField) {
    struct Case {
        std::string stored;
        std::string loaded;
    };
    const std::vector<Case> cases = {
        {std::string(31, 'a'), std::string(31, 'a')},
        {std::string(32, 'a'), std::string(31, 'a')},
        // A double-byte character ("日") across the field's end goes as a whole.
        {std::string(30, 'a') + "\x93\xfa" + "bb", std::string(30, 'a')},
        {std::string("mm\0dd", 5), "mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.size());
        ByteWriter bytes;
        // A minimal line: header, empty point array, reference date, zero attributes and reserved
        // bytes.
        bytes.Header(kTypeShincyoku, kKindShincyoku).Word(0).Dword(k20000401).Zeros(14).Zeros(32);
        // A label block with display flag 1 and the format under test.
        bytes.Word(0).Dword(0).Dword(0).Dword(0).Dword(1).String(c.stored);
        CShincyoku line;
        Load(bytes.Get(), line);
        EXPECT_EQ(line.GetLabelAttr().m_text, c.loaded);
    }
}

// The bytes of a line whose point array holds count null entries.
Bytes LineWithNullPoints(DWORD count) {
    ByteWriter w;
    w.Header(kTypeShincyoku, kKindShincyoku);
    // A count below 0xFFFF is written as a single word; otherwise the word 0xFFFF is followed by
    // the full count as a DWORD.
    if (count < 0xFFFF) {
        w.Word(static_cast<WORD>(count));
    } else {
        w.Word(0xFFFF).Dword(count);
    }
    // Each null point is a zero word.
    w.Zeros(static_cast<std::size_t>(count) * 2);
    w.Dword(k20000401).Zeros(14).Zeros(32);
    w.Word(0).Dword(0).Dword(0).Dword(0).Dword(0).String("");
    return w.Get();
}

TEST(ShincyokuFileTest, APointCountBeyondTheChartsRowsFailsAsADamagedFile) {
    {
        CShincyoku line;
        // kMaxRow + 1 slots, rows 0 to kMaxRow, still load.
        Load(LineWithNullPoints(CShincyoku::kMaxRow + 1), line);
        EXPECT_EQ(line.GetPointCount(), CShincyoku::kMaxRow + 1);
    }
    test::ScopedUi ui;
    CShincyoku line;
    line.SetPointDate(0, CTime(k20000403));
    // One slot more throws CUserException after a damaged-file message box.
    EXPECT_THROW(Load(LineWithNullPoints(CShincyoku::kMaxRow + 2), line), CUserException);
    ASSERT_EQ(ui->MessageBoxes().size(), 1u);
    EXPECT_EQ(ui->MessageBoxes()[0].stringId, IDS_FILE_DAMAGED);
    // The failed load leaves the line with the single point it had.
    EXPECT_EQ(line.GetPointCount(), 1);
}

TEST(ShincyokuFileTest, PointsThatAreNotPointsOfTheirOwnAreRefused) {
    struct Case {
        const char* name;
        Bytes points;
        int cause;
    };
    const std::vector<Case> cases = {
        {"a second reference to one point",
         ByteWriter().Word(2).NewClass(1, "CShinPoint").Dword(k20000403).Word(2).Get(),
         CArchiveException::badIndex},
        {"an object of another class", ByteWriter().Word(1).NewClass(1, "CDataHeader").Get(),
         CArchiveException::badClass},
        {"a point cut short", ByteWriter().Word(1).NewClass(1, "CShinPoint").Word(1).Get(),
         CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteWriter bytes;
        bytes.Header(kTypeShincyoku, kKindShincyoku).Append(c.points);
        CShincyoku line;
        // A date that each failed load must leave untouched.
        line.SetPointDate(0, CTime(k20000410));
        try {
            Load(bytes.Get(), line);
            ADD_FAILURE() << "the load succeeded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
        EXPECT_EQ(line.GetPointDate(0).GetTime(), k20000410);
    }
}

TEST(ShincyokuFileTest, ALineCutShortAnywhereFailsAndKeepsWhatItHeld) {
    CShincyoku sample;
    FillSample(sample);
    // Own font 1 makes the stored bytes include the font, so those lengths are also cut.
    sample.GetLabelAttr().m_ownFont = 1;
    sample.SetLogFont(OwnFont());
    const Bytes bytes = StoreShincyoku(sample, 58000);
    // Every length from the bare header up to one byte short of the full record must throw.
    for (std::size_t length = CDataHeader::kFileSize; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        CShincyoku line;
        line.SetDate(CTime(k20000410));
        EXPECT_THROW(Load(Bytes(bytes.begin(), bytes.begin() + length), line), CArchiveException);
        // The date set before the load and the empty point array survive each failure.
        EXPECT_EQ(line.GetDate().GetTime(), k20000410);
        EXPECT_EQ(line.GetPointCount(), 0);
    }
}

} // namespace
} // namespace tembra
