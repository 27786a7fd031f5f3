// A hatching record drawn on the A4 chart: rows 0..29 of 1480 / 30 units from y = -120, item
// columns of 33, 33 and 34 % of the 500 units of the item area.
#include "render/KtkmHatchDraw.h"

#include "ChartTestDoc.h"

#include <gtest/gtest.h>

#include <optional>

namespace tembra::test {
namespace {

// Fixture that binds the chart on construction, builds hatch records with fixed dates, colour and
// pattern, and reads back the single rectangle a record draws.
class KtkmHatchDrawTest : public ChartTest {
protected:
    KtkmHatchDrawTest() { Bind(); }

    // The rectangle the record fills (as drawn: GDI's right + 1 and bottom - 1), if any.
    std::optional<CRect> Drawn(const CKtkmHatch& hatch, int clipTop = 0, int clipBottom = 0) {
        auto dc = Screen();
        Draw(hatch, dc.get(), layout, clipTop, clipBottom);
        const auto rects = dc->Find(DcOp::Rectangle);
        // A record fills one rectangle at most, so a second one would mean a band was split or
        // drawn twice.
        EXPECT_LE(rects.size(), 1u);
        if (rects.empty()) {
            // With no rectangle, the record must leave no other drawing either, so an empty result
            // means nothing at all was drawn.
            EXPECT_TRUE(dc->Drawings().empty());
            return std::nullopt;
        }
        const CRect r = rects[0].args.rect;
        // Turns the recorded rectangle back into the filled one: a recorded right of 501 reads as
        // 500, and the bottom moves up by one.
        return CRect(r.left, r.top, r.right - 1, r.bottom + 1);
    }
    // Only the kind, rows and columns vary between tests. The dates, colour and pattern stay
    // fixed, and tests below compare against these same values.
    CKtkmHatch Hatch(WORD kind, int firstRow, int lastRow, int firstColumn = 0,
                     int lastColumn = 0) {
        CKtkmHatch hatch;
        hatch.SetKind(kind);
        hatch.SetFirstRow(firstRow);
        hatch.SetLastRow(lastRow);
        hatch.SetFirstColumn(firstColumn);
        hatch.SetLastColumn(lastColumn);
        hatch.SetStartDate(Day(2000, 1, 10));
        hatch.SetEndDate(Day(2000, 1, 20));
        hatch.SetColor(RGB(0, 128, 255));
        hatch.SetPattern(203);
        return hatch;
    }
    // Edge -1 is a row's top and edge 1 its bottom. Row 0's top is the chart's top at -120, and
    // rows are 1480 / 30 units high.
    int Top(int row) const { return layout.RowToY(row, -1); }
    int Bottom(int row) const { return layout.RowToY(row, 1); }
};

// ---- The rectangles of the kinds ----------------------------------------------------------------

struct KindCase {
    const char* name;
    WORD kind;
    OutputMode outputMode;
    // Added on screen (and in the second print mode) to the right and the bottom.
    int rightGrowth;
    // Subtracted from the bottom, because y grows downward into negative values.
    int bottomGrowth;
};

class HatchKindTest : public KtkmHatchDrawTest, public testing::WithParamInterface<KindCase> {};

TEST_P(HatchKindTest, FillsTheBandOfItsKind) {
    const KindCase& c = GetParam();
    layout.SetOutputMode(c.outputMode);
    const CKtkmHatch hatch = Hatch(c.kind, 2, 4, 1, 2);
    CRect expected;
    switch (c.kind) {
    case CKtkmHatch::kRowBand:
        // A row band reaches from the item area's right edge at 500 to the page frame's right edge
        // at 2770.
        expected = CRect(500, Top(2), 2770, Bottom(4));
        break;
    case CKtkmHatch::kDateBand:
        expected =
            CRect(layout.DateToX(Day(2000, 1, 10)), -120, layout.DateToX(Day(2000, 1, 20)), -1600);
        break;
    default:
        // Cells of columns 1..2 start on column 0's right edge, 165, and end on column 2's, 500.
        expected = CRect(165, Top(2), 500, Bottom(4));
        break;
    }
    expected.right += c.rightGrowth;
    expected.bottom -= c.bottomGrowth;
    EXPECT_EQ(Drawn(hatch), expected) << c.name;

    // Draws again to check the drawing state the rectangle was filled with: no outline, a pattern
    // brush, the hatch colour as text colour, and an opaque background.
    auto dc = Screen();
    Draw(hatch, dc.get(), layout, 0, 0);
    const auto rects = dc->Find(DcOp::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    const auto& r = rects[0];
    EXPECT_TRUE(r.pen.IsNull());
    EXPECT_EQ(r.brush.style, static_cast<UINT>(BS_PATTERN));
    EXPECT_EQ(r.textColor, RGB(0, 128, 255));
    EXPECT_EQ(r.rop2, R2_COPYPEN);
    EXPECT_EQ(r.bkMode, OPAQUE);
}

// Preview grows like the screen for rows. Dates grow only to the right and cells in both
// directions. Printing adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HatchKindTest,
    testing::Values(
        KindCase{"rows on screen", CKtkmHatch::kRowBand, OutputMode::Screen, 0, 2},
        KindCase{"rows printed", CKtkmHatch::kRowBand, OutputMode::Printer, 0, 0},
        KindCase{"rows, second print mode", CKtkmHatch::kRowBand, OutputMode::Preview, 0, 2},
        KindCase{"dates on screen", CKtkmHatch::kDateBand, OutputMode::Screen, 2, 0},
        KindCase{"dates printed", CKtkmHatch::kDateBand, OutputMode::Printer, 0, 0},
        KindCase{"cells on screen", CKtkmHatch::kKoumokuCells, OutputMode::Screen, 2, 2},
        KindCase{"cells printed", CKtkmHatch::kKoumokuCells, OutputMode::Printer, 0, 0}));

TEST_F(KtkmHatchDrawTest, RowsAreCutToTheDisplayedOnes) {
    // Printer mode adds no growth, so the expected rectangles are the rows' own edges.
    layout.SetOutputMode(OutputMode::Printer);
    // Rows 25..40 end at row 29, the last one shown.
    EXPECT_EQ(Drawn(Hatch(CKtkmHatch::kRowBand, 25, 40)), CRect(500, Top(25), 2770, Bottom(29)));
    // Rows -3..1 start at row 0, and column 0 alone spans 0..165.
    EXPECT_EQ(Drawn(Hatch(CKtkmHatch::kKoumokuCells, -3, 1, 0, 0)),
              CRect(0, Top(0), 165, Bottom(1)));
    // Wholly below or above the displayed rows: nothing.
    EXPECT_EQ(Drawn(Hatch(CKtkmHatch::kRowBand, 30, 45)), std::nullopt);
    EXPECT_EQ(Drawn(Hatch(CKtkmHatch::kKoumokuCells, 40, 45, 0, 1)), std::nullopt);
    // With row 10 shown first, rows 2..9 lie wholly above the shown rows.
    layout.SetFirstRow(10);
    EXPECT_EQ(Drawn(Hatch(CKtkmHatch::kRowBand, 2, 9)), std::nullopt);
    // A date band covers every row.
    EXPECT_TRUE(Drawn(Hatch(CKtkmHatch::kDateBand, 2, 9)).has_value());
}

TEST_F(KtkmHatchDrawTest, OtherKindsDrawNothing) {
    // No kind among these draws anything: the record is dropped without a rectangle.
    for (const WORD kind : {0, 3, 11, 13}) {
        EXPECT_EQ(Drawn(Hatch(kind, 2, 4)), std::nullopt) << kind;
    }
}

// ---- The clip band of a resource chart ----------------------------------------------------------

struct ClipCase {
    const char* name;
    int firstRow;
    int lastRow;
    bool drawn;
    // Whether the band's top and bottom are cut to the clip band's.
    bool cutTop;
    bool cutBottom;
};

class HatchClipTest : public KtkmHatchDrawTest, public testing::WithParamInterface<ClipCase> {};

// A clip band from y -500 down to -800.
constexpr int kClipTop = -500;
constexpr int kClipBottom = -800;

// Rows 8..12 lie within -500..-800; row 7 starts above it and row 14 ends below it. A cut top
// lies 4 units (printed: 2) below the clip's top, a cut bottom on the clip's bottom (printed: 2
// above it).
TEST_P(HatchClipTest, BandsAreCutToTheClipBand) {
    const ClipCase& c = GetParam();
    // Each case is checked on screen and printed, because the cut offsets differ by mode.
    for (const OutputMode mode : {OutputMode::Screen, OutputMode::Printer}) {
        layout.SetOutputMode(mode);
        const auto drawn =
            Drawn(Hatch(CKtkmHatch::kRowBand, c.firstRow, c.lastRow), kClipTop, kClipBottom);
        if (!c.drawn) {
            EXPECT_EQ(drawn, std::nullopt) << c.name;
            continue;
        }
        ASSERT_TRUE(drawn.has_value()) << c.name;
        const bool screen = mode == OutputMode::Screen;
        // A cut top lies at -504 on screen and -502 printed. An uncut top is the first row's own
        // top.
        EXPECT_EQ(drawn->top, c.cutTop ? kClipTop - (screen ? 4 : 2) : Top(c.firstRow))
            << c.name << " mode " << static_cast<int>(mode);
        // An uncut bottom keeps the screen's 2-unit growth downward. A cut one lies at -800 on
        // screen and -798 printed.
        EXPECT_EQ(drawn->bottom, c.cutBottom ? kClipBottom + (screen ? 0 : 2)
                                             : Bottom(c.lastRow) - (screen ? 2 : 0))
            << c.name << " mode " << static_cast<int>(mode);
    }
}

INSTANTIATE_TEST_SUITE_P(Bands, HatchClipTest,
                         testing::Values(ClipCase{"within", 8, 12, true, false, false},
                                         ClipCase{"across the top", 7, 12, true, true, false},
                                         ClipCase{"across the bottom", 8, 14, true, false, true},
                                         ClipCase{"across both", 7, 14, true, true, true},
                                         ClipCase{"above", 0, 5, false, false, false},
                                         ClipCase{"below", 20, 25, false, false, false}));

TEST_F(KtkmHatchDrawTest, CellsOfTheFirstColumnKeepClearOfTheTablesFrameInAClipBand) {
    layout.SetOutputMode(OutputMode::Printer);
    // Inside a clip band, cells from column 0 start at x 2 instead of 0.
    EXPECT_EQ(Drawn(Hatch(CKtkmHatch::kKoumokuCells, 8, 12, 0, 1), kClipTop, kClipBottom)->left, 2);
    // Later columns keep their usual left edge.
    EXPECT_EQ(Drawn(Hatch(CKtkmHatch::kKoumokuCells, 8, 12, 1, 1), kClipTop, kClipBottom)->left,
              165);
    // Without a clip band, column 0 starts at 0.
    EXPECT_EQ(Drawn(Hatch(CKtkmHatch::kKoumokuCells, 8, 12, 0, 1))->left, 0);
    // One clip edge alone is no band.
    EXPECT_EQ(Drawn(Hatch(CKtkmHatch::kRowBand, 0, 5), kClipTop, 0),
              CRect(500, Top(0), 2770, Bottom(5)));
}

} // namespace
} // namespace tembra::test
