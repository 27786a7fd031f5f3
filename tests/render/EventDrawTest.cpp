// Drawing events through the recording device context on the round-number chart of
// ChartFixture: the event of 11 April on row 10 anchors at (1000, -525); "ABCD" in the event font
// (30 high, 15 wide) with height factor 2 is a box (999, -494, 1061, -556).
#include "render/EventDraw.h"

#include "model/ConfigBase.h"
#include "platform/RecordingDC.h"
#include "platform/Sjis.h"
#include "render/ChartFixture.h"
#include "render/EventGeometry.h"
#include "render/TestColours.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tembra {
namespace {

using test::April;
using test::kEditBold;
using test::kEditWork;
using Device = CRecordingDC::Device;

// The box of RedEvent's text at 100 %: "ABCD" is 4 x 15 = 60 long and 30 x 2 = 60 high, centred on
// the anchor's y (-525 + 30 = -495 down to -555) from x 1000, then grown by one unit on each side.
const CRect kTextRect(999, -494, 1061, -556);

// An event anchored at DayX(11) = 1000 and RowY(10) = -525, with height factor 2. Its red colour
// is what the screen cases below expect as RGB(128, 0, 0).
CEvent RedEvent(WORD form = 0, WORD style = 0, std::string text = "ABCD") {
    CEvent event;
    event.SetStartDate(April(11));
    event.SetStartRow(10);
    event.SetForm(form);
    event.SetStyle(style);
    event.GetAttr().m_fontHeigh = 2;
    event.GetAttr().m_fontWidth = 1;
    event.SetColor(RGB(255, 0, 0));
    event.SetText(text);
    return event;
}

// The application settings the colours come from, installed for one test.
class ScopedAppConfig {
public:
    // The colours are set before the config is installed, so selected and linked events find
    // kEditWork and kEditBold from the first drawing on.
    ScopedAppConfig() {
        m_config.GetColor().SetEditWork(kEditWork);
        m_config.GetColor().SetEditBold(kEditBold);
        m_previous = SetAppConfig(&m_config);
    }
    // Puts back whatever config was installed before, so the next test does not see this one's
    // settings.
    ~ScopedAppConfig() { SetAppConfig(m_previous); }
    CConfigBase& Get() { return m_config; }

private:
    CConfigBase m_config;
    CConfigBase* m_previous = nullptr;
};

// ChartFixture supplies the document and the bound layout. Each test gets its own app config and a
// recording screen in the 0.1 mm mapping used by the chart's coordinates.
class EventDrawTest : public test::ChartFixture {
protected:
    EventDrawTest() { screen.SetMapMode(MM_LOMETRIC); }

    // The records in drawing order, which the tests check by index and count.
    std::vector<CRecordingDC::Record> Drawn(CRecordingDC& dc) { return dc.Drawings(); }

    ScopedAppConfig app;
    CRecordingDC screen{Device::Screen};
};

// ---- Colour and raster operation per state ------------------------------------------------------

TEST_F(EventDrawTest, ColourAndRasterOperationOfEachState) {
    // state is passed to Draw; drawnState is what GetDrawState must report afterwards; color and
    // rop are expected from the getters, the frame and the text alike.
    struct Case {
        const char* name;
        int state;
        COLORREF textColor;
        bool printer;
        bool blackBack;
        bool selected;
        int drawnState;
        COLORREF color;
        int rop;
    };
    // On screen a pure colour is drawn at half strength (255 becomes 128), and black turns navy,
    // or yellow on a black background; a printer keeps the colour. A selected event is drawn in
    // state 1 whatever its state, except while dragged (state 2).
    const std::vector<Case> cases = {
        {"red on screen", 0, RGB(255, 0, 0), false, false, false, 0, RGB(128, 0, 0), R2_COPYPEN},
        {"green", 0, RGB(0, 255, 0), false, false, false, 0, RGB(0, 128, 0), R2_COPYPEN},
        {"blue", 0, RGB(0, 0, 255), false, false, false, 0, RGB(0, 0, 128), R2_COPYPEN},
        {"yellow", 0, RGB(255, 255, 0), false, false, false, 0, RGB(128, 128, 0), R2_COPYPEN},
        {"magenta", 0, RGB(255, 0, 255), false, false, false, 0, RGB(128, 0, 128), R2_COPYPEN},
        {"cyan", 0, RGB(0, 255, 255), false, false, false, 0, RGB(0, 128, 128), R2_COPYPEN},
        {"black", 0, RGB(0, 0, 0), false, false, false, 0, RGB(0, 0, 128), R2_COPYPEN},
        {"black on black", 0, RGB(0, 0, 0), false, true, false, 0, RGB(255, 255, 0), R2_COPYPEN},
        {"other colour", 0, RGB(10, 20, 30), false, false, false, 0, RGB(10, 20, 30), R2_COPYPEN},
        {"red on paper", 0, RGB(255, 0, 0), true, false, false, 0, RGB(255, 0, 0), R2_COPYPEN},
        {"black on paper", 0, RGB(0, 0, 0), true, true, false, 0, RGB(0, 0, 0), R2_COPYPEN},
        {"selected state", 1, RGB(255, 0, 0), false, false, false, 1, kEditWork, R2_COPYPEN},
        {"feedback", 2, RGB(255, 0, 0), false, false, false, 2, RGB(0, 0, 0), R2_NOT},
        {"linked", 3, RGB(255, 0, 0), false, false, false, 3, kEditBold, R2_COPYPEN},
        {"inactive", 4, RGB(255, 0, 0), false, false, false, 4, RGB(192, 192, 192), R2_COPYPEN},
        {"selected event", 0, RGB(255, 0, 0), false, false, true, 1, kEditWork, R2_COPYPEN},
        {"selected inactive event", 4, RGB(255, 0, 0), false, false, true, 1, kEditWork,
         R2_COPYPEN},
        {"selected event dragged", 2, RGB(255, 0, 0), false, false, true, 2, RGB(0, 0, 0), R2_NOT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The background switch lives in the config shared by the whole loop, so every case sets
        // it, to 0 as well as 1.
        app.Get().SetSystemWord(CConfigBase::kSysBlackBack, c.blackBack ? 1 : 0);
        // A fresh device per case, so Find sees only this case's records.
        CRecordingDC dc(c.printer ? Device::Printer : Device::Screen);
        dc.SetMapMode(MM_LOMETRIC);
        // The frame flag gives a Rectangle record that carries the pen colour and raster
        // operation.
        CEvent event = RedEvent(0, kEventFrame);
        event.SetColor(c.textColor);
        event.SetSelected(c.selected ? 1 : 0);
        Draw(event, layout, &dc, c.state);
        EXPECT_EQ(event.GetDrawState(), c.drawnState);
        EXPECT_EQ(GetDrawColor(event, &dc), c.color);
        EXPECT_EQ(GetDrawRop(event), c.rop);
        // The frame shows them.
        const auto frames = dc.Find(DcOp::Rectangle);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].pen.color, c.color);
        EXPECT_EQ(frames[0].rop2, c.rop);
        // Only with the copy pen is the text checked; the R2_NOT feedback case is checked by its
        // frame alone.
        if (c.rop == R2_COPYPEN) {
            const auto texts = dc.Find(DcOp::TextOut);
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].textColor, c.color);
            EXPECT_EQ(texts[0].args.text, "ABCD");
        }
    }
}

// Balloon form, frame, white back and hyperlink would each draw something, yet with an empty text
// nothing is recorded, while the state passed in is still stored on the event.
TEST_F(EventDrawTest, EmptyTextDrawsNothingButKeepsTheState) {
    CEvent event = RedEvent(kEventFormBalloonRight, kEventFrame | kEventWhiteBack, "");
    event.SetHyperlink("http://example.com/");
    Draw(event, layout, &screen, CEvent::kDrawLinked);
    EXPECT_TRUE(Drawn(screen).empty()) << screen.Dump();
    EXPECT_EQ(event.GetDrawState(), CEvent::kDrawLinked);
}

// ---- Parts of the drawing -----------------------------------------------------------------------

// White background (no outline), then the text, then the frame in the text colour.
TEST_F(EventDrawTest, BackgroundTextAndFrameInThisOrder) {
    // Both flags give three records: the background fill, the text, then the frame.
    CEvent event = RedEvent(0, kEventWhiteBack | kEventFrame);
    Draw(event, layout, &screen, CEvent::kDrawNormal);
    const auto drawn = Drawn(screen);
    ASSERT_EQ(drawn.size(), 3u) << screen.Dump();
    EXPECT_EQ(drawn[0].op, DcOp::Rectangle);
    EXPECT_TRUE(drawn[0].pen.IsNull());
    EXPECT_EQ(drawn[0].brush.style, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(drawn[0].brush.color, RGB(255, 255, 255));
    EXPECT_EQ(drawn[1].op, DcOp::TextOut);
    // The text starts at the anchor's x and one unit inside the box's top (-494).
    EXPECT_EQ(drawn[1].args.points[0], CPoint(1000, -495));
    EXPECT_EQ(drawn[1].bkMode, TRANSPARENT);
    // Event font height 30 times height factor 2.
    EXPECT_EQ(drawn[1].font.lfHeight, -60);
    EXPECT_EQ(drawn[2].op, DcOp::Rectangle);
    EXPECT_EQ(drawn[2].pen.color, RGB(128, 0, 0));
    EXPECT_TRUE(drawn[2].brush.IsNull());
    // Both edges of the text rectangle are drawn.
    EXPECT_EQ(drawn[2].args.rect, CRect(999, -494, 1062, -557));

    // Without the flags only the text.
    screen.Clear();
    // Bold alone adds neither background nor frame, only the weight of the text's font.
    CEvent plain = RedEvent(0, kEventBold);
    Draw(plain, layout, &screen, CEvent::kDrawNormal);
    const auto text = Drawn(screen);
    ASSERT_EQ(text.size(), 1u) << screen.Dump();
    EXPECT_EQ(text[0].op, DcOp::TextOut);
    EXPECT_EQ(text[0].font.lfWeight, FW_BOLD);
}

// A balloon is filled white inside a black outline (grey when inactive); it takes no frame and
// no background of its own.
TEST_F(EventDrawTest, BalloonIsWhiteInsideItsOutline) {
    for (const auto& [state, edge] : {std::pair{CEvent::kDrawNormal, RGB(0, 0, 0)},
                                      std::pair{CEvent::kDrawInactive, RGB(192, 192, 192)}}) {
        SCOPED_TRACE(state);
        screen.Clear();
        // Frame and white back are set here so that the count of 2 shows a balloon ignores them.
        CEvent event = RedEvent(kEventFormBalloonRight, kEventFrame | kEventWhiteBack);
        // Moving the box 200 down puts it below its tip, so the outline starts at the anchor
        // (1000, -525) and has 8 points, as in the balloon outline tests.
        event.SetOffset(0, -200);
        Draw(event, layout, &screen, state);
        const auto drawn = Drawn(screen);
        ASSERT_EQ(drawn.size(), 2u) << screen.Dump();
        EXPECT_EQ(drawn[0].op, DcOp::Polygon);
        EXPECT_EQ(drawn[0].args.points.size(), 8u);
        EXPECT_EQ(drawn[0].args.points[0], CPoint(1000, -525));
        EXPECT_EQ(drawn[0].pen.color, edge);
        EXPECT_EQ(drawn[0].brush.style, static_cast<UINT>(BS_SOLID));
        EXPECT_EQ(drawn[0].brush.color, RGB(255, 255, 255));
        EXPECT_EQ(drawn[0].rop2, R2_COPYPEN);
        EXPECT_EQ(drawn[1].op, DcOp::TextOut);
    }
}

// Texts drawn simplified: no text and no background, the frame in any case.
TEST_F(EventDrawTest, SimplifiedTextShowsOnlyItsFrame) {
    // Simplified mode is set without kEventFrame, so the frame drawn here does not depend on the
    // style flag.
    layout.SetSimpleText(TRUE);
    CEvent event = RedEvent(0, kEventWhiteBack);
    Draw(event, layout, &screen, CEvent::kDrawNormal);
    const auto drawn = Drawn(screen);
    ASSERT_EQ(drawn.size(), 1u) << screen.Dump();
    EXPECT_EQ(drawn[0].op, DcOp::Rectangle);
    EXPECT_EQ(drawn[0].pen.color, RGB(128, 0, 0));
    EXPECT_TRUE(drawn[0].brush.IsNull());
}

// The hyperlink mark: a red triangle in the top-right corner on screen, scaled by the zoom; on
// paper, without a hyperlink or with marks switched off, none.
TEST_F(EventDrawTest, HyperlinkMarkOnScreenOnly) {
    struct Case {
        const char* name;
        Device device;
        bool marks;
        bool simple;
        std::string link;
        int zoomIndex;
        std::vector<CPoint> triangle;
    };
    // At 100 % the triangle's sides lie 2 and 15 units in from the box's top-right corner; y
    // decreases downward, so r.top - 15 is inside the box.
    const CRect r = kTextRect;
    const std::vector<Case> cases = {
        {"screen",
         Device::Screen,
         true,
         false,
         "http://example.com/",
         3,
         {{r.right - 2, r.top - 2}, {r.right - 15, r.top - 2}, {r.right - 2, r.top - 15}}},
        {"simplified",
         Device::Screen,
         true,
         true,
         "http://example.com/",
         3,
         {{r.right - 2, r.top - 2}, {r.right - 15, r.top - 2}, {r.right - 2, r.top - 15}}},
        {"printer", Device::Printer, true, false, "http://example.com/", 3, {}},
        {"marks off", Device::Screen, false, false, "http://example.com/", 3, {}},
        {"no hyperlink", Device::Screen, true, false, "", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layout outlives each loop pass, so both switches are set in every case, including
        // back to FALSE.
        layout.SetHyperlinkMark(c.marks ? TRUE : FALSE);
        layout.SetSimpleText(c.simple ? TRUE : FALSE);
        CRecordingDC dc(c.device);
        dc.SetMapMode(MM_LOMETRIC);
        CEvent event = RedEvent();
        event.SetHyperlink(c.link);
        Draw(event, layout, &dc, CEvent::kDrawNormal);
        const auto polygons = dc.Find(DcOp::Polygon);
        // An empty point list means no polygon is expected at all.
        if (c.triangle.empty()) {
            EXPECT_TRUE(polygons.empty()) << dc.Dump();
            continue;
        }
        ASSERT_EQ(polygons.size(), 1u) << dc.Dump();
        EXPECT_EQ(polygons[0].args.points, c.triangle);
        EXPECT_EQ(polygons[0].brush.color, RGB(255, 0, 0));
        EXPECT_EQ(polygons[0].pen.color, RGB(255, 0, 0));
    }

    // At 50 % the triangle's sides are 1 and 7 in from the corner.
    layout.SetHyperlinkMark(TRUE);
    layout.SetSimpleText(FALSE);
    // Zoom index 1 is 50 %; RecalcLayout must follow SetZoomIndex before the geometry is read.
    layout.SetZoomIndex(1);
    layout.RecalcLayout();
    CEvent event = RedEvent();
    event.SetHyperlink("http://example.com/");
    CRect rect;
    // The box at this zoom is measured rather than taken from kTextRect. A result of 1 means there
    // is a rectangle; an empty text would return 0.
    ASSERT_EQ(CalcTextRect(event, layout, &screen, nullptr, nullptr, &rect), 1);
    Draw(event, layout, &screen, CEvent::kDrawNormal);
    // screen is first drawn on here in this test, so the one polygon found belongs to this
    // drawing.
    const auto polygons = screen.Find(DcOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].args.points, (std::vector<CPoint>{{rect.right - 1, rect.top - 1},
                                                            {rect.right - 7, rect.top - 1},
                                                            {rect.right - 1, rect.top - 7}}));
}

// ---- Vertical writing ---------------------------------------------------------------------------

TEST_F(EventDrawTest, VerticalTextIsTurnedWithTheVerticalFace) {
    CEvent event = RedEvent(0, kEventVertical);
    Draw(event, layout, &screen, CEvent::kDrawNormal);
    const auto texts = screen.Find(DcOp::TextOut);
    ASSERT_EQ(texts.size(), 1u) << screen.Dump();
    EXPECT_EQ(texts[0].font.lfEscapement, 901);
    EXPECT_EQ(texts[0].font.FaceName(), "@Gothic");
    // Vertical writing swaps the factors: height factor 2 widens the turned font to 15 x 2 = 30,
    // and the height stays 30 x 1.
    EXPECT_EQ(texts[0].font.lfHeight, -30);
    EXPECT_EQ(texts[0].font.lfWidth, 30);
}

// With upright runs each run is drawn by itself down the column: single-byte runs upright and
// centred across it, the others turned.
TEST_F(EventDrawTest, UprightRunsStackDownTheColumn) {
    // The recorded texts are compared with the CP932 bytes, so the kanji is converted before it is
    // built into the text and the expectations.
    const std::string kanji = Sjis::FromUtf8("漢字");
    // Upright single-byte runs split "AB", the kanji and "CD" into three TextOut calls.
    CEvent event = RedEvent(0, kEventVertical | kEventUprightSingleByte, "AB" + kanji + "CD");
    Draw(event, layout, &screen, CEvent::kDrawNormal);
    const auto texts = screen.Find(DcOp::TextOut);
    ASSERT_EQ(texts.size(), 3u) << screen.Dump();
    // The column is 32 wide with its right edge at 1031: x 1030, from y -525 down.
    EXPECT_EQ(texts[0].args.text, "AB");
    EXPECT_EQ(texts[0].font.lfEscapement, 0);
    // The upright run starts at the column's top, y -525, and is drawn unturned.
    EXPECT_EQ(texts[0].args.points[0], CPoint(999, -525));
    EXPECT_EQ(texts[1].args.text, kanji);
    EXPECT_EQ(texts[1].font.lfEscapement, 901);
    EXPECT_EQ(texts[1].font.FaceName(), "@Gothic");
    // The upright "AB" run is 60 high (height factor 2), so the turned run starts 60 lower, at
    // -585.
    EXPECT_EQ(texts[1].args.points[0], CPoint(1029, -585));
    EXPECT_EQ(texts[2].args.text, "CD");
    EXPECT_EQ(texts[2].font.lfEscapement, 0);
    // The turned run of two double-byte characters is 2 x 2 x 30 = 120 long, so "CD" starts at
    // -585 - 120 = -705.
    EXPECT_EQ(texts[2].args.points[0], CPoint(999, -705));
}

} // namespace
} // namespace tembra
