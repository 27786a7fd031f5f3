/*
 * Tests the print title block's elements: how lines, texts and old fixed headers are stored in
 * archives of several document versions, how texts split into lines and fill item formats, and how
 * elements draw onto a recording device context. ObjectBytes and ReadElement pass every object
 * through a CArchive whose m_pDocument is a VersionDoc, so one object gives different bytes for
 * each version. The drawing tests share a fixture that sets MM_LOMETRIC, a page origin of (50,
 * -20) and the header's period and date texts, and Texts() reads back the recorded TextOut calls
 * with their font and colour.
 */
#include "platform/Profile.h"
#include "platform/RecordingDC.h"
#include "print/PrHeader.h"
#include "print/PrHeaderBase.h"
#include "print/PrNewLine.h"
#include "print/PrNewText.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include "PrTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tembra {
namespace {

using test::J;
using test::LoadBytes;
using test::ScopedPaths;
using test::StoreBytes;
using test::TestPrLayout;
using test::VersionDoc;

// Stores one object through an archive whose document carries the version, so the element's stored
// form follows that version. Close() runs inside the inner block, before the memory file's bytes
// are taken.
std::vector<BYTE> ObjectBytes(const CObject* object, int version) {
    VersionDoc doc(version);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        ar.WriteObject(object);
        ar.Close();
    }
    return file.Data();
}

// Loads one element with the version it was stored under and hands ownership to the caller;
// callers then cast the result to the type they expect and check it against null.
std::unique_ptr<CPrNewElement> ReadElement(const std::vector<BYTE>& bytes, int version) {
    VersionDoc doc(version);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    return ar.ReadOwned<CPrNewElement>();
}

// Every font built here has normal weight and the Shift JIS charset, and its face is converted
// from UTF-8 by J.
LOGFONT Font(const char* faceUtf8, LONG height, LONG width) {
    LOGFONT f;
    f.lfHeight = height;
    f.lfWidth = width;
    f.lfWeight = FW_NORMAL;
    f.lfCharSet = SHIFTJIS_CHARSET;
    f.SetFaceName(J(faceUtf8));
    return f;
}

// ---- Stored forms ---------------------------------------------------------------------------

TEST(PrElementsStore, ALineAt58000ByteForByte) {
    // A horizontal line in area 2 from (100, -200) to (900, -200), with style 1, width 3 and red
    // colour.
    const CPrNewLine line(2, CRect(100, -200, 900, -200), 1, 3, RGB(255, 0, 0));
    const std::vector<BYTE> expected = {
        0xFF, 0xFF,                                                       // a new class
        0x01, 0x00,                                                       // schema 1
        0x0A, 0x00,                                                       // name length
        'C',  'P',  'r',  'N',  'e', 'w', 'L', 'i', 'n', 'e', 0x00, 0x10, // kind 0x1000
        0x02, 0x00,             // area 2 (right strip) from 51000
        0x64, 0x00,             // left 100
        0x38, 0xFF,             // top -200
        0x84, 0x03,             // right 900
        0x38, 0xFF,             // bottom -200
        0x01, 0x00,             // style
        0x03, 0x00,             // width
        0xFF, 0x00, 0x00, 0x00, // colour
    };
    EXPECT_EQ(ObjectBytes(&line, 58000), expected);

    // Before 51000 there is no area number: it reads back as the header's.
    std::vector<BYTE> old = expected;
    // Removing the two bytes at offsets 18 and 19 takes out the area number that follows the kind,
    // and nothing else differs between the 58000 and 50000 forms.
    old.erase(old.begin() + 18, old.begin() + 20);
    EXPECT_EQ(ObjectBytes(&line, 50000), old);
    const auto read = ReadElement(old, 50000);
    const auto* back = dynamic_cast<const CPrNewLine*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetArea(), kPrAreaHeader);
    EXPECT_EQ(back->GetRect(), CRect(100, -200, 900, -200));
}

TEST(PrElementsStore, TextsRoundTripWithTheirFontsAndFlags) {
    const CPrNewText text(kPrKindNamedInput, kPrAreaFooter, CRect(-5, -10, 1200, -300),
                          Font("ＭＳ ゴシック", -35, 17), RGB(1, 2, 3), "010001", J("工事\\n名称"),
                          1, 0);
    // Versions on both sides of 51000: the footer area survives only from 51000 on, and every
    // other field must come back unchanged in all three.
    for (int version : {58000, 51000, 50000}) {
        SCOPED_TRACE(version);
        const auto read = ReadElement(ObjectBytes(&text, version), version);
        const auto* back = dynamic_cast<const CPrNewText*>(read.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetKind(), kPrKindNamedInput);
        EXPECT_EQ(back->GetArea(), version >= 51000 ? kPrAreaFooter : kPrAreaHeader);
        EXPECT_EQ(back->GetRect(), text.GetRect());
        EXPECT_EQ(back->GetFont(), text.GetFont());
        EXPECT_EQ(back->GetColor(), text.GetColor());
        EXPECT_EQ(back->GetText(), "010001");
        EXPECT_EQ(back->GetContents(), text.GetContents());
        EXPECT_EQ(back->GetVCenter(), 1);
        EXPECT_EQ(back->GetHCenter(), 0);
    }
}

TEST(PrElementsStore, OldFixedHeadersRoundTripAndRefuseCountsBeyondTheirArrays) {
    CPrHeaderBase old;
    old.m_titleCount = 1;
    old.m_fieldCount = 2;
    old.m_lineCount = 1;
    old.m_titles[0].m_code = 1;
    old.m_titles[0].m_value.m_text = J("工事");
    old.m_fields[1].m_code = 5;
    old.m_fields[1].m_title.m_text = J("設　計");
    old.m_fields[1].m_title.m_rect = CRect(1, -2, 3, -4);
    old.m_lines[0].m_width = 3;
    VersionDoc doc(30000);
    // The old header is stored as a version 30000 document, and the same document is used to load
    // it back.
    const std::vector<BYTE> bytes = StoreBytes(old, doc);

    CPrHeaderBase back;
    // Starts at 99 so that the check for 0 shows LoadBytes really set it.
    std::size_t left = 99;
    LoadBytes(back, bytes, doc, &left);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(back.m_titles[0].m_value.m_text, J("工事"));
    EXPECT_EQ(back.m_fields[1].m_code, 5);
    EXPECT_EQ(back.m_fields[1].m_title.m_text, J("設　計"));
    EXPECT_EQ(back.m_fields[1].m_title.m_rect, CRect(1, -2, 3, -4));
    EXPECT_EQ(back.m_lines[0].m_width, 3);

    struct Case {
        short titles;
        short fields;
        short lines;
    };
    // Each damaged header holds only its three counts, which are 4 titles, 21 fields, 21 lines or
    // -1 titles. The next test shows that 3 titles and 20 fields and lines are the most a load
    // accepts. Each load must throw CUserException after exactly one message box.
    for (const Case& c : std::vector<Case>{{4, 0, 0}, {0, 21, 0}, {0, 0, 21}, {-1, 0, 0}}) {
        // Each short is written low byte first, so -1 becomes 0xFF 0xFF.
        std::vector<BYTE> damaged = {static_cast<BYTE>(c.titles), static_cast<BYTE>(c.titles >> 8),
                                     static_cast<BYTE>(c.fields), static_cast<BYTE>(c.fields >> 8),
                                     static_cast<BYTE>(c.lines),  static_cast<BYTE>(c.lines >> 8)};
        CPrHeaderBase refused;
        test::ScopedUi ui;
        EXPECT_THROW(LoadBytes(refused, damaged, doc), CUserException);
        ASSERT_EQ(ui->MessageBoxes().size(), 1u);
        EXPECT_EQ(ui->MessageBoxes()[0].text, "ファイルが異常です");
    }
}

TEST(PrElementsStore, OldFixedHeadersStoreOnlyCountsTheirOwnLoadAccepts) {
    // Counts set beyond the arrays (or below zero) are stored cut to what follows them, so the
    // header reads back.
    struct Case {
        short titles, fields, lines;             // as set
        short keptTitles, keptFields, keptLines; // as stored and read back
    };
    // Counts above the arrays are cut to 3, 20 and 20, and negative ones to 0. For example, {4, 2,
    // 1} is stored as 3 titles, 2 fields and 1 line.
    const std::vector<Case> cases = {
        {4, 2, 1, 3, 2, 1},
        {1, 25, 0, 1, 20, 0},
        {0, 0, 99, 0, 0, 20},
        {-1, -5, -1, 0, 0, 0},
    };
    VersionDoc doc(30000);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.titles << " " << c.fields << " " << c.lines);
        CPrHeaderBase old;
        old.m_titleCount = c.titles;
        old.m_fieldCount = c.fields;
        old.m_lineCount = c.lines;
        // Markers in the last slots come back only when the kept count reaches them, which shows
        // that the store writes exactly the kept number of entries.
        old.m_titles[2].m_value.m_text = "t";
        old.m_fields[19].m_value.m_text = "f";
        old.m_lines[19].m_width = 7;
        const std::vector<BYTE> bytes = StoreBytes(old, doc);

        CPrHeaderBase back;
        std::size_t left = 99;
        test::ScopedUi ui;
        // The cut header must load without a throw and without a message box.
        ASSERT_NO_THROW(LoadBytes(back, bytes, doc, &left));
        EXPECT_EQ(left, 0u);
        EXPECT_TRUE(ui->MessageBoxes().empty());
        EXPECT_EQ(back.m_titleCount, c.keptTitles);
        EXPECT_EQ(back.m_fieldCount, c.keptFields);
        EXPECT_EQ(back.m_lineCount, c.keptLines);
        EXPECT_EQ(back.m_titles[2].m_value.m_text, c.keptTitles == 3 ? "t" : "");
        EXPECT_EQ(back.m_fields[19].m_value.m_text, c.keptFields == 20 ? "f" : "");
        EXPECT_EQ(back.m_lines[19].m_width, c.keptLines == 20 ? 7 : 0);
    }
}

// ---- Texts ----------------------------------------------------------------------------------

TEST(PrElementsText, LinesBreakAtBackslashNAndCrLfOnlyAtCharacterStarts) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // Both the two characters backslash and n and the pair CR LF break a line, while a lone CR or
    // a backslash before any other byte does not. A trailing break adds an empty last line, so
    // "A\\n\r\nB\\n" gives A, an empty line, B and an empty line.
    const std::vector<Case> cases = {
        {"A\\nB", {"A", "B"}},
        {"A\r\nB", {"A", "B"}},
        {"A\\n\r\nB\\n", {"A", "", "B", ""}},
        {"A\\B\rn", {"A\\B\rn"}},
        // 表 is 0x95 0x5C: its trail byte followed by "n" is no line break.
        {J("表n"), {J("表n")}},
        {J("表\\n表"), {J("表"), J("表")}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        // The split's elements are copied into strings before they are compared with the expected
        // lines.
        const auto lines = SplitPrTextLines(c.text);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.lines)
            << Sjis::ToUtf8(c.text);
    }
}

TEST(PrElementsText, ItemFormatsTakeOnlyTextConversions) {
    const std::vector<std::string> texts = {"2001", "4", "1"};
    struct Case {
        std::string format;
        std::string result;
    };
    // Only %s conversions, with flags, width and precision, take the next text. %% gives a single
    // %, while %d, %n and a lone % are copied as they stand. A %s with no text left adds nothing,
    // so "%s %s %s %s" gives "2001 4 1 ".
    const std::vector<Case> cases = {
        {"%4s/%2s/%2s", "2001/ 4/ 1"},
        {"%-6s|%3s|%.1s", "2001  |  4|1"},
        {"%.2s", "20"},
        {"%s %s %s %s", "2001 4 1 "},
        {"100%% %d %n %s", "100% %d %n 2001"},
        {"%", "%"},
        {J("（%4s年 %2s月）"), J("（2001年  4月）")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatPrItemText(c.format, texts), c.result) << c.format;
    }
}

// ---- Drawing --------------------------------------------------------------------------------

class PrElementsDraw : public ::testing::Test {
protected:
    ScopedPaths paths;
    CRecordingDC dc{CRecordingDC::Device::Printer, 254};
    TestPrLayout layout;
    CPrHeader header;

    void SetUp() override {
        dc.SetMapMode(MM_LOMETRIC);
        // Every drawn position is offset by this page origin of (50, -20).
        layout.page = CRect(50, -20, 3000, -2000);
        // A period flag and a today flag of 1 let the period and creation date items draw; the
        // test on those items shows that 0 leaves them out.
        header.SetKikan(1);
        header.SetToDay(1);
        header.SetHeaderTexts({"2001", "4", "1", "2002", "3", "31"});
        header.SetHeaderTexts2({"2001", "5", "6"});
    }

    struct Drawn {
        CPoint at;
        std::string text;
        LOGFONT font;
        COLORREF color;
    };
    // Collects each recorded TextOut as its first point, its text, the selected font and the text
    // colour.
    std::vector<Drawn> Texts() const {
        std::vector<Drawn> out;
        for (const auto& r : dc.Find(DcOp::TextOut)) {
            out.push_back({r.args.points.at(0), r.args.text, r.font, r.textColor});
        }
        return out;
    }
};

TEST_F(PrElementsDraw, ATextIsPlacedAtItsScaledRectangleFromThePageOrigin) {
    const CPrNewText text(kPrKindFixedText, 0, CRect(100, -50, 700, -150),
                          Font("ＭＳ 明朝", -40, 20), RGB(0, 0, 255), "", "AB", 0, 0);
    // A zoom of 50 halves the rectangle and the font. Left 100 becomes 50 and top -50 becomes -25,
    // which with the page origin gives (100, -45), and the -40 by 20 font becomes -20 by 10.
    layout.zoom = 50;
    text.Draw(&dc, layout, header);
    const auto drawn = Texts();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].at, CPoint(50 + 50, -20 - 25));
    EXPECT_EQ(drawn[0].text, "AB");
    EXPECT_EQ(drawn[0].font.lfHeight, -20); // zoomed
    EXPECT_EQ(drawn[0].font.lfWidth, 10);
    EXPECT_EQ(drawn[0].font.FaceName(), J("ＭＳ 明朝"));
    EXPECT_EQ(drawn[0].color, RGB(0, 0, 255));
}

TEST_F(PrElementsDraw, CentringByLinesAndByBytes) {
    // Rectangle 1000 wide and 300 high; lines 40 high, characters 20 wide.
    const CRect rect(0, 0, 1000, -300);
    struct Case {
        std::string contents;
        int v;
        int h;
        std::vector<CPoint> at;
    };
    // For the two lines "A" and "BCD" the block is 80 high, so (-300 + 80) / 2 = -110. "A" is
    // centred at (1000 - 20) / 2 = 490, and "BCD" at (1000 - 60) / 2 = 470, one line lower at
    // -150. With three lines the block is 120 high, giving -90, and B falls 80 lower.
    const std::vector<Case> cases = {
        {"ABCD", 0, 0, {{50, -20}}},
        {"ABCD", 1, 0, {{50, -20 - 130}}}, // (-300 + 40) / 2
        {"ABCD", 0, 1, {{50 + 460, -20}}}, // (1000 - 4 * 20) / 2
        {"A\\nBCD", 1, 1, {{50 + 490, -20 - 110}, {50 + 470, -20 - 150}}},
        {J("工事"), 0, 1, {{50 + 460, -20}}},                  // two characters, four bytes
        {"A\\n\\nB", 1, 0, {{50, -20 - 90}, {50, -20 - 170}}}, // the empty line takes its place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Sjis::ToUtf8(c.contents));
        dc.Clear();
        const CPrNewText text(kPrKindFixedText, 0, rect, Font("ＭＳ 明朝", -40, 20), 0, "",
                              c.contents, c.v, c.h);
        text.Draw(&dc, layout, header);
        std::vector<CPoint> at;
        for (const Drawn& d : Texts()) {
            at.push_back(d.at);
        }
        EXPECT_EQ(at, c.at);
    }
}

TEST_F(PrElementsDraw, ThePrintFontReplacesTheFaceButNotTheElementsSize) {
    // The print font's height and width are set far from the element's, so a size taken from it
    // would show in the checks below.
    layout.printFont = Font("ＭＳ ゴシック", -99, 77);
    const CPrNewText text(kPrKindFixedText, 0, CRect(0, 0, 100, -100), Font("ＭＳ 明朝", -40, 20),
                          0, "", "A", 0, 0);
    text.Draw(&dc, layout, header);
    const auto drawn = Texts();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].font.FaceName(), J("ＭＳ ゴシック"));
    EXPECT_EQ(drawn[0].font.lfHeight, -40);
    EXPECT_EQ(drawn[0].font.lfWidth, 20);
}

TEST_F(PrElementsDraw, PeriodAndCreationDateItemsFollowTheirOptionsAndFormats) {
    const CPrNewText period(kPrKindPeriod, 0, CRect(0, 0, 2000, -100), Font("ＭＳ 明朝", -40, 20),
                            0, J("期間"), J("無視される"), 0, 0);
    const CPrNewText date(kPrKindDate, 0, CRect(0, 0, 2000, -100), Font("ＭＳ 明朝", -40, 20), 0,
                          J("作成日"), "", 0, 0);
    struct Case {
        short kikan;
        WORD today;
        const char* kikanFormat; // nullptr: no profile value
        const char* dateFormat;
        std::vector<std::string> texts;
    };
    // A period of 0 drops the period line and a today flag of 0 drops the date line. With formats
    // from the profile, the surrounding quotes of the period format are dropped and no label is
    // added. Only the three texts are used, and the %d is copied as it stands.
    const std::vector<Case> cases = {
        {1,
         1,
         nullptr,
         nullptr,
         {"期間：2001年  4月  1日　～　2002年  3月 31日", "（2001年  5月  6日作成）"}},
        {0, 1, nullptr, nullptr, {"（2001年  5月  6日作成）"}},
        {1, 0, nullptr, nullptr, {"期間：2001年  4月  1日　～　2002年  3月 31日"}},
        {1, 1, "", "", {}},
        {1, 1, "\"%s-%s-%s\"", "%s.%s.%s %d", {"2001-4-1", "2001.5.6 %d"}},
    };
    for (const Case& c : cases) {
        dc.Clear();
        // Both profile values are rewritten for every case, so no format is carried over from the
        // case before.
        WriteProfileString("PrintForm", "Kikan", c.kikanFormat);
        WriteProfileString("PrintForm", "Date", c.dateFormat);
        header.SetKikan(c.kikan);
        header.SetToDay(c.today);
        period.Draw(&dc, layout, header);
        date.Draw(&dc, layout, header);
        std::vector<std::string> texts;
        for (const Drawn& d : Texts()) {
            texts.push_back(Sjis::ToUtf8(d.text));
        }
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(PrElementsDraw, ALineRunsBetweenItsCornersAndAnAllZeroElementIsNotDrawn) {
    // Offset by the page origin, (10, -20) to (310, -20) becomes (60, -40) to (360, -40).
    const CPrNewLine line(0, CRect(10, -20, 310, -20), 0, 3, RGB(255, 0, 0));
    line.Draw(&dc, layout, header);
    const auto lines = dc.Find(DcOp::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].args.points, (std::vector<CPoint>{{60, -40}, {360, -40}}));
    EXPECT_EQ(lines[0].pen.color, RGB(255, 0, 0));
    EXPECT_EQ(lines[0].rop2, R2_COPYPEN);

    dc.Clear();
    // An element with an all-zero rectangle draws nothing at all, neither a line nor its text "A".
    CPrNewLine(0, CRect(), 0, 3, 0).Draw(&dc, layout, header);
    CPrNewText(kPrKindFixedText, 0, CRect(), Font("ＭＳ 明朝", -40, 20), 0, "", "A", 0, 0)
        .Draw(&dc, layout, header);
    EXPECT_TRUE(dc.Drawings().empty());
}

// A text of any length draws only what the device shows of it: a line of 20,000,000 bytes hands
// the device no more than the clip box's width can show, and of a million lines only those the
// box shows are laid out, each where a drawing of the whole text puts it.
TEST_F(PrElementsDraw, OfAHugeTextOnlyWhatTheDeviceShowsIsLaidOut) {
    const std::string huge(20000000, 'x');
    const CPrNewText line(kPrKindTitle, 0, CRect(0, 0, 1000, -300), Font("ＭＳ 明朝", -40, 20), 0,
                          "", huge, 0, 1);
    line.Draw(&dc, layout, header);
    auto drawn = Texts();
    ASSERT_EQ(drawn.size(), 1u);
    // The clip box of the A4 page is 2016 units wide and 2886 high; a character at least 2 of
    // them wide.
    EXPECT_GE(drawn[0].text.size(), 2016u / 20);
    EXPECT_LE(drawn[0].text.size(), 2u * (2886 / 2 + 2));
    EXPECT_EQ(drawn[0].text, huge.substr(0, drawn[0].text.size()));

    std::string lines;
    constexpr int kLines = 1000000;
    for (int i = 0; i < kLines; ++i) {
        // Line breaks go only between lines, so the text has exactly one million lines, numbered
        // L0 to L999999.
        lines += "L" + std::to_string(i) + (i + 1 < kLines ? "\\n" : "");
    }
    dc.Clear();
    const CRect rect(0, -1000, 1000, -1300);
    const CPrNewText many(kPrKindFixedText, 0, rect, Font("ＭＳ 明朝", -40, 20), 0, "", lines, 1,
                          0);
    many.Draw(&dc, layout, header);
    drawn = Texts();
    // The page shows 2886 units of 40: 73 lines, and a few beyond its edges.
    EXPECT_GE(drawn.size(), 2886u / 40);
    EXPECT_LE(drawn.size(), 2886u / 40 + 8);
    // The vertically centred block is 40 million units high, so its first line starts far above
    // the rectangle at -1020 + (40,000,000 - 300) / 2 = 19,998,830. Line i lies 40 * i below that,
    // which the loop uses to recover each line's number from its y.
    const int top = -20 - 1000 + (-300 + 40 * kLines) / 2;
    for (const Drawn& d : drawn) {
        EXPECT_EQ(d.text, "L" + std::to_string((top - d.at.y) / 40)) << d.at.y;
        EXPECT_EQ((top - d.at.y) % 40, 0);
    }
}

// The lines a clipped device is handed are those a drawing of the whole text places within the
// clip, at the same places with the same texts: seeded texts of many and long lines, centred or
// not, drawn once on a device that shows all of them and once through a narrow clip.
TEST_F(PrElementsDraw, AClippedDrawingLaysOutTheLinesOfTheWholeDrawingThatItShows) {
    // A fixed seed makes all 60 rounds the same on every run.
    std::mt19937 random(20270401);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 60; ++round) {
        std::string text;
        const int count = pick(1, 400);
        for (int i = 0; i < count; ++i) {
            // Runs of length 0 give empty lines, which draw nothing; that is why the whole drawing
            // is counted only against the lines that are not empty.
            text += std::string(static_cast<std::size_t>(pick(0, 1500)),
                                static_cast<char>('a' + i % 26));
            if (i + 1 < count) {
                text += pick(0, 1) == 0 ? "\\n" : "\r\n";
            }
        }
        // The rectangle lies between about -9000 and -12000 in y, far below an A4 page. Both
        // recording devices are therefore given a 40000 by 40000 size so that the unclipped
        // drawing reaches every line.
        const CRect rect(pick(0, 500), -pick(9000, 11000), pick(600, 3000), -pick(11000, 12000));
        const CPrNewText element(kPrKindFixedText, 0, rect, Font("ＭＳ 明朝", -40, 20), 0, "", text,
                                 pick(0, 1), pick(0, 1));
        // Each fresh device gets the map mode first, and the clip is set before drawing so that
        // the element lays its lines out against it.
        const auto draw = [&](CRecordingDC& device, const CRect* clip) {
            device.SetMapMode(MM_LOMETRIC);
            if (clip != nullptr) {
                device.IntersectClipRect(clip);
            }
            element.Draw(&device, layout, header);
            std::vector<std::pair<CPoint, std::string>> out;
            for (const auto& r : device.Find(DcOp::TextOut)) {
                out.emplace_back(r.args.points.at(0), r.args.text);
            }
            return out;
        };
        CRecordingDC whole(CRecordingDC::Device::Printer, 254, CSize(40000, 40000));
        CRecordingDC clipped(CRecordingDC::Device::Printer, 254, CSize(40000, 40000));
        const CRect band(0, -pick(5000, 9000), 2000, -pick(9500, 16000));
        const auto all = draw(whole, nullptr);
        const auto shown = draw(clipped, &band);
        const auto lines = SplitPrTextLines(text);
        ASSERT_EQ(all.size(),
                  static_cast<std::size_t>(std::count_if(
                      lines.begin(), lines.end(), [](std::string_view l) { return !l.empty(); })))
            << "round " << round << ": the whole drawing shows every line";
        // Every line the clipped device receives must match a line of the whole drawing in both
        // its position and its text.
        for (const auto& line : shown) {
            EXPECT_NE(std::find(all.begin(), all.end(), line), all.end()) << "round " << round;
        }
        for (const auto& line : all) {
            // A line whose glyphs lie inside the band: its top and bottom.
            if (line.first.y <= band.top && line.first.y - 40 >= band.bottom) {
                EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end())
                    << "round " << round << " at " << line.first.y;
            }
        }
    }
}

} // namespace
} // namespace tembra
