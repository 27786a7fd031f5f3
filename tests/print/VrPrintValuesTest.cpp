// The print settings sheet's values: what it opens with, what applying writes into the chart and
// what "記憶" stores as the defaults of new charts.
#include "print/VrPrintValues.h"

#include "model/ConfigPath.h"
#include "model/LayoutFile.h"
#include "model/SyokiSet.h"
#include "platform/Profile.h"
#include "platform/Sjis.h"
#include "print/LayoutFileChange.h"
#include "print/PrHeader.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tembra {
namespace {

namespace fs = std::filesystem;
using test::ScopedPaths;

// Each test gets a fresh chart header, its initial settings and the defaults for new charts; paths
// is declared first, so it is built before them and destroyed after them.
class VrPrintValuesTest : public ::testing::Test {
protected:
    // Opened() proposes the settings' span of 2001-04-01 to 2002-03-31 as the period when no view
    // is given and the header sets none.
    VrPrintValuesTest() {
        settings.SetStartDate(CTime(2001, 4, 1));
        settings.SetEndDate(CTime(2002, 3, 31));
    }
    // Opens the sheet on the fixture's chart with 2001-05-06 as today, which is where the proposed
    // date {"2001", "5", "6"} comes from; a view period, when given, replaces the settings' span
    // in the proposed period.
    VrPrintValues Opened(const std::optional<LayoutPeriod>& view = std::nullopt) const {
        return CopyInPrintValues(&header, &settings, defaults, view, CTime(2001, 5, 6));
    }

    ScopedPaths paths;
    CPrHeader header;
    CSyokiSet settings;
    CConfigPrint defaults;
};

// Each option, changed alone, reaches the chart's print settings and, stored, its
// "PrintConfig" key.
TEST_F(VrPrintValuesTest, EveryOptionReachesTheChartAndItsProfileKey) {
    // A case names the profile key, changes one field of the sheet and checks the result.
    // CPrHeader is passed to the same check as CConfigPrint, so the chart and the stored defaults
    // are read through the same getters.
    struct Case {
        const char* key;
        std::function<void(VrPrintValues&)> change;
        std::function<bool(const CConfigPrint&)> applied;
        const char* stored;
    };
    // Each value differs from what a fresh chart opens with; the loop checks this before the
    // change.
    const std::vector<Case> cases = {
        {"Kikan", [](VrPrintValues& v) { v.kikan = 0; },
         [](const CConfigPrint& c) { return c.GetKikan() == 0; }, "0"},
        {"ToDay", [](VrPrintValues& v) { v.toDay = 0; },
         [](const CConfigPrint& c) { return c.GetToDay() == 0; }, "0"},
        {"Amikake", [](VrPrintValues& v) { v.amikake = 3; },
         [](const CConfigPrint& c) { return c.GetAmikake() == 3; }, "3"},
        {"AmikakeColor", [](VrPrintValues& v) { v.amikakeColor = RGB(10, 20, 30); },
         [](const CConfigPrint& c) { return c.GetAmikakeColor() == RGB(10, 20, 30); }, "10,20,30"},
        {"HolidayLine", [](VrPrintValues& v) { v.holidayLine = 1; },
         [](const CConfigPrint& c) { return c.GetHolidayLine() == 1; }, "1"},
        {"Keisen",
         [](VrPrintValues& v) {
             // Both values are stored under one key: "515" is 0x0203, vertical in the high byte
             // and horizontal in the low. The later PackKeisen(1, 2) == 0x0102 check shows the
             // same packing.
             v.keisenVertical = 2;
             v.keisenHorizontal = 3;
         },
         [](const CConfigPrint& c) {
             return c.GetKeisenVertical() == 2 && c.GetKeisenHorizontal() == 3;
         },
         "515"},
        {"Color", [](VrPrintValues& v) { v.color = RGB(0, 128, 255); },
         [](const CConfigPrint& c) { return c.GetColor() == RGB(0, 128, 255); }, "0,128,255"},
        {"KeisenDotFlag", [](VrPrintValues& v) { v.keisenDotFlag = 1; },
         [](const CConfigPrint& c) { return c.GetKeisenDotFlag() == 1; }, "1"},
        {"KeisenDotWidth", [](VrPrintValues& v) { v.keisenDotWidth = 3; },
         [](const CConfigPrint& c) { return c.GetKeisenDotWidth() == 3; }, "3"},
        {"KeisenDotItv", [](VrPrintValues& v) { v.keisenDotItv = 4; },
         [](const CConfigPrint& c) { return c.GetKeisenDotItv() == 4; }, "4"},
        {"KeisenDotLen", [](VrPrintValues& v) { v.keisenDotLen = 17; },
         [](const CConfigPrint& c) { return c.GetKeisenDotLen() == 17; }, "17"},
        {"KeisenDot2Width", [](VrPrintValues& v) { v.keisenDot2Width = 3; },
         [](const CConfigPrint& c) { return c.GetKeisenDot2Width() == 3; }, "3"},
        {"VoldLineEx", [](VrPrintValues& v) { v.voldLineEx = 1; },
         [](const CConfigPrint& c) { return c.GetVoldLineEx() == 1; }, "1"},
        {"LineRate", [](VrPrintValues& v) { v.lineRate = "2.5"; },
         [](const CConfigPrint& c) { return c.GetLineRate() == "2.5"; }, "2.5"},
        {"ZoomPrinting", [](VrPrintValues& v) { v.zoomPrinting = 0; },
         [](const CConfigPrint& c) { return c.GetZoomPrinting() == 0; }, "0"},
        {"CrossType", [](VrPrintValues& v) { v.crossType = 2; },
         [](const CConfigPrint& c) { return c.GetCrossType() == 2; }, "2"},
        {"ArcRay", [](VrPrintValues& v) { v.arcRay = 999; },
         [](const CConfigPrint& c) { return c.GetArcRay() == 999; }, "999"},
        {"SatdayColor", [](VrPrintValues& v) { v.satdayColor = RGB(1, 2, 3); },
         [](const CConfigPrint& c) { return c.GetSatdayColor() == RGB(1, 2, 3); }, "1,2,3"},
        {"SundayColor", [](VrPrintValues& v) { v.sundayColor = RGB(4, 5, 6); },
         [](const CConfigPrint& c) { return c.GetSundayColor() == RGB(4, 5, 6); }, "4,5,6"},
        {"Hatch", [](VrPrintValues& v) { v.hatch = 0; },
         [](const CConfigPrint& c) { return c.GetHatch() == 0; }, "0"},
    };
    // Each case uses a new chart and a new stored config, so a value left by an earlier case
    // cannot make a later one pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CPrHeader chart;
        CConfigPrint stored;
        VrPrintValues v = CopyInPrintValues(&chart, &settings, defaults, std::nullopt, CTime());
        // A case whose value equals the opened value would pass without testing anything; this
        // check catches that.
        EXPECT_FALSE(c.applied(chart)) << "the case changes nothing";
        c.change(v);
        ApplyPrintValues(v, chart, settings);
        EXPECT_TRUE(c.applied(chart));
        // Storing must succeed before the key is read back from CConfigPrint::kSection; "?" comes
        // back only if the key was never written.
        ASSERT_TRUE(StorePrintDefaults(v, stored));
        EXPECT_TRUE(c.applied(stored));
        EXPECT_EQ(GetProfileString(CConfigPrint::kSection, c.key, "?"), c.stored);
    }
}

TEST_F(VrPrintValuesTest, TextsMarginsAndPagesStayWithTheChart) {
    VrPrintValues v = Opened();
    // A period is six texts: start year, month and day, then end year, month and day.
    v.period = {"2003", "1", "2", "2004", "5", "6"};
    v.date = {"2003", "7", "8"};
    v.marginLeft = 120;
    v.marginTop = 80;
    v.fromPage = 2;
    v.toPage = 3;
    // Applying copies the texts into the chart and sets their flags to 1, so later openings take
    // them from the header.
    ApplyPrintValues(v, header, settings);
    EXPECT_EQ(header.GetHeaderTexts(), v.period);
    EXPECT_EQ(header.GetPeriodSetFlag(), 1);
    EXPECT_EQ(header.GetHeaderTexts2(), v.date);
    EXPECT_EQ(header.GetDateSetFlag(), 1);
    // Kept as (left, -top), shown again as absolute values.
    EXPECT_EQ(settings.GetPageSetting().GetMarginShift(), CPoint(120, -80));
    // Reopening turns the stored (120, -80) shift back into a left of 120 and a top of 80.
    const VrPrintValues again = Opened();
    EXPECT_EQ(again.marginLeft, 120);
    EXPECT_EQ(again.marginTop, 80);

    // Texts and flags are left empty and 0 in the stored defaults, even though the sheet held set
    // texts.
    CConfigPrint stored;
    ASSERT_TRUE(StorePrintDefaults(v, stored));
    EXPECT_EQ(stored.GetHeaderTexts(), CConfigPrint::PeriodTexts{});
    EXPECT_EQ(stored.GetPeriodSetFlag(), 0);
    EXPECT_EQ(stored.GetHeaderTexts2(), CConfigPrint::DateTexts{});
    EXPECT_EQ(stored.GetDateSetFlag(), 0);
}

TEST_F(VrPrintValuesTest, TheMarginPairKeepsThePrintersOffset) {
    // Only printerOffset is set; the apply below must change the margin shift and leave the offset
    // as it is.
    CPrintArea::StoredFields fields;
    fields.printerOffset = CPoint(40, -30);
    settings.GetPageSetting().SetStoredFields(fields);
    VrPrintValues v = Opened();
    v.marginLeft = 0;
    v.marginTop = 500;
    ApplyPrintValues(v, header, settings);
    EXPECT_EQ(settings.GetPageSetting().GetMarginShift(), CPoint(0, -500));
    EXPECT_EQ(settings.GetPageSetting().GetPrinterOffset(), CPoint(40, -30));
}

TEST_F(VrPrintValuesTest, TheFactorIsCheckedOnThePageAndClampedOnApply) {
    struct Case {
        const char* text;
        bool inRange;
        const char* applied;
    };
    // The accepted range is 0.5 to 3.0, inclusive. Texts in range are applied as typed ("3.0"
    // stays "3.0"). Texts above the range clamp to "3.0", texts below it clamp to "0.5", and empty
    // or unparsable texts ("", "1.0x") also become "0.5".
    const std::vector<Case> cases = {
        {"0.5", true, "0.5"},  {"3.0", true, "3.0"},  {"1.25", true, "1.25"},
        {"3.1", false, "3.0"}, {"5.0", false, "3.0"}, {"0.4", false, "0.5"},
        {"-1", false, "0.5"},  {"", false, "0.5"},    {"1.0x", false, "0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsLineRateInRange(c.text), c.inRange);
        // A stored factor that no page checked (the page was never opened) is clamped as well.
        header.SetLineRate(c.text);
        // Opening shows the stored text unchanged; clamping happens only on apply.
        VrPrintValues v = Opened();
        EXPECT_EQ(v.lineRate, c.text);
        ApplyPrintValues(v, header, settings);
        EXPECT_EQ(header.GetLineRate(), c.applied);
    }
}

TEST_F(VrPrintValuesTest, ThePeriodAndDateComeFromTheHeaderOnlyWhenSetThere) {
    const LayoutPeriod view{CTime(2001, 4, 15), CTime(2001, 12, 24)};
    // Without a view, the period is the settings' span; with a view, it is the view's dates.
    EXPECT_EQ(Opened().period, (CConfigPrint::PeriodTexts{"2001", "4", "1", "2002", "3", "31"}));
    EXPECT_EQ(Opened(view).period,
              (CConfigPrint::PeriodTexts{"2001", "4", "15", "2001", "12", "24"}));
    // With no period set in the header, the period and the dates offered for "期間" are the same.
    EXPECT_EQ(Opened(view).layoutPeriod, Opened(view).period);
    EXPECT_EQ(Opened().date, (CConfigPrint::DateTexts{"2001", "5", "6"}));

    // Texts alone do not count: the header's period and date are used only once their flags are
    // set.
    header.SetHeaderTexts({"1999", "1", "1", "1999", "2", "2"});
    header.SetHeaderTexts2({"1998", "3", "3"});
    EXPECT_EQ(Opened(view).period,
              (CConfigPrint::PeriodTexts{"2001", "4", "15", "2001", "12", "24"}));
    header.SetPeriodSetFlag(1);
    header.SetDateSetFlag(1);
    // Once the flag is set, the header's texts replace the view's dates.
    EXPECT_EQ(Opened(view).period, header.GetHeaderTexts());
    // "期間" still offers the view's dates.
    EXPECT_EQ(Opened(view).layoutPeriod,
              (CConfigPrint::PeriodTexts{"2001", "4", "15", "2001", "12", "24"}));
    // The date flag likewise replaces today's date with the header's second texts.
    EXPECT_EQ(Opened().date, header.GetHeaderTexts2());
}

TEST_F(VrPrintValuesTest, WithoutADocumentTheDefaultsOpenAndThePagesAreOneToOne) {
    defaults.SetArcRay(44);
    defaults.SetKeisen(1, 2);
    // With no header and no settings, every value comes from the defaults, the period stays empty
    // and the page range is 1 to 1.
    const VrPrintValues v = CopyInPrintValues(nullptr, nullptr, defaults, std::nullopt, CTime());
    EXPECT_EQ(v.arcRay, 44);
    EXPECT_EQ(PackKeisen(v.keisenVertical, v.keisenHorizontal), 0x0102);
    EXPECT_EQ(v.period, CConfigPrint::PeriodTexts{});
    EXPECT_EQ(v.fromPage, 1u);
    EXPECT_EQ(v.toPage, 1u);
    // Once settings are given, their NobeMode of 1 opens the sheet with elapsed set.
    settings.SetNobeMode(1);
    EXPECT_TRUE(Opened().elapsed);
}

TEST_F(VrPrintValuesTest, ThePaperTextNamesTheChartsPaperOnly) {
    // Codes 0 to 5 name a paper; any other code, such as 6 or -1, gives an empty text.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "A4"}, {1, "B4"}, {2, "A3"}, {3, "A3縦"}, {4, "A2"}, {5, "A1"}, {6, ""}, {-1, ""}};
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(PaperText(code), text) << code;
    }
    EXPECT_EQ(ScaleText(1), "ON");
    EXPECT_EQ(ScaleText(0), "OFF");
}

// The sheet says of the chart's layout file what the preview says (ChartLayoutNotice): that it
// was saved again since the chart took its block, or what the open said of it (damaged, missing),
// a damaged file never as a changed one.
TEST_F(VrPrintValuesTest, TheSheetSaysWhatThePreviewSaysOfTheChartsLayoutFile) {
    // Reads the settings' path so that GetFolder gives the layout folder the file is written into.
    settings.GetPath().Read(FALSE);
    const std::string master = test::TempDir::Read(fs::path(test::DataDir()) / "MASTER01.LYT");
    const fs::path file = ConfigPathToFs(settings.GetPath().GetFolder()) / "MY.LYT";
    settings.GetPath().SetLayoutFileName("MY.LYT");
    std::ofstream(file, std::ios::binary) << master;
    const int paper = settings.GetPageSetting().GetPaper();
    // The chart takes its block from the file as written here; the "as taken" case rewrites these
    // same bytes.
    ASSERT_TRUE(ReadLayoutIntoHeader(header, paper, file, FALSE));
    // Replacing the first space after LineData1= in the chart's paper section with " 1" inserts a
    // "1" after that space, a change to the saved data.
    std::string changed = master;
    const std::size_t line =
        changed.find("LineData1=", changed.find(LayoutPaperSectionHeader(paper)));
    changed.replace(changed.find(' ', line), 1, " 1");
    // The same line with a foreign byte in a number: a change too, were it read as one.
    std::string damaged = changed;
    // The byte goes just before the character that precedes the first comma after that line, so it
    // lands inside a number. Because it is built on the changed bytes, the expected "damaged"
    // notice shows that damage outranks the change.
    damaged.insert(damaged.find(',', line) - 1, "\x9f");
    struct Case {
        const char* what;
        std::optional<std::string> bytes; // none: no such file
        std::string said;                 // a part of the notice; empty: none
    };
    const Case cases[] = {
        {"as taken", master, ""},
        {"saved again since", changed, kLayoutFileChangedNotice},
        {"damaged", damaged, "MY.LYT は壊れています。"},
        {"missing", std::nullopt, "この図表の書式ファイル「MY.LYT」が書式フォルダ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file first leaves the "missing" case with no file and keeps an earlier
        // case's bytes from carrying over.
        fs::remove(file);
        if (c.bytes) {
            std::ofstream(file, std::ios::binary) << *c.bytes;
        }
        // The sheet's notice, converted from Shift JIS, must match the preview's for the same
        // header and settings.
        const std::string notice = Sjis::ToUtf8(Opened().layoutNotice);
        EXPECT_EQ(notice, Sjis::ToUtf8(ChartLayoutNotice(header, settings)));
        if (c.said.empty()) {
            // An empty expected part means no notice at all; otherwise the notice only has to
            // contain that part.
            EXPECT_EQ(notice, "");
        } else {
            EXPECT_NE(notice.find(c.said), std::string::npos) << notice;
        }
    }
}

} // namespace
} // namespace tembra
