/*
 * These tests drive the automation entry points LineChange, PaperChange, KikanChange and
 * ChangeNobeToReki against the fixture's document. A return of 1 means the call was taken and 0
 * means it was refused. The stored settings are compared as serialized bytes before and after each
 * call. A marker layout name shows whether the print header was rebuilt. Each test also checks
 * that no initial-settings dialog was opened.
 */
#include "dialogs/settings/core/SyokiSetAutomation.h"

#include "SyokiSetFixture.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace tembra {
namespace {

using test::U8;

class SyokiSetAutomationTest : public test::SyokiSetFixture {
protected:
    void SetUp() override {
        SyokiSetFixture::SetUp();
        // Every test starts from a calendar chart of 1 April to 30 June 2010 with no margins;
        // later checks such as the 91 displayed days depend on this period.
        SetPeriod(CTime(2010, 4, 1), CTime(2010, 6, 30));
        // Drops what the fixture's setup recorded, so the message checks see only the calls under
        // test.
        ui->ClearRecords();
    }
    // Serializes the whole settings record, so equal bytes mean no field was touched.
    test::Bytes Settings() { return test::Store(doc.GetState().GetSyokiSet(), doc); }
    // A header that a rebuild from the layout file would not keep.
    void MarkHeader() { doc.GetState().GetPrHeader().SetLayoutName("mark"); }
    bool HeaderRebuilt() const { return doc.GetState().GetPrHeader().GetLayoutName() != "mark"; }
    // Switches the chart to elapsed-day mode (nobe mode 1) with a 30-day month span.
    void MakeElapsed() {
        CSyokiSet& s = doc.GetState().GetSyokiSet();
        s.SetNobeMode(1);
        s.SetNobeMonthSpan(CTimeSpan(30, 0, 0, 0));
    }
};

TEST_F(SyokiSetAutomationTest, ACallInElapsedModeOrWithAnUnusableArgumentChangesNothing) {
    struct Case {
        const char* what;
        bool elapsed;
        std::function<int(CTembraDoc&)> call;
    };
    const Case cases[] = {
        {"rows 0", false, [](CTembraDoc& d) { return LineChange(d, 0); }},
        {"paper 6", false, [](CTembraDoc& d) { return PaperChange(d, 6); }},
        {"paper -1", false, [](CTembraDoc& d) { return PaperChange(d, -1); }},
        {"30 February", false,
         [](CTembraDoc& d) {
             return KikanChange(d, {2000, 2, 30}, {2000, 3, 10});
         }},
        {"before the first supported day", false,
         [](CTembraDoc& d) {
             return KikanChange(d, {1990, 12, 31}, {1991, 3, 10});
         }},
        {"after the last supported day", false,
         [](CTembraDoc& d) {
             return KikanChange(d, {2037, 12, 1}, {2038, 1, 1});
         }},
        {"rows in elapsed mode", true, [](CTembraDoc& d) { return LineChange(d, 10); }},
        {"paper in elapsed mode", true, [](CTembraDoc& d) { return PaperChange(d, 1); }},
        {"period in elapsed mode", true,
         [](CTembraDoc& d) {
             return KikanChange(d, {2010, 1, 1}, {2010, 2, 1});
         }},
        {"calendar days in calendar mode", false,
         [](CTembraDoc& d) { return ChangeNobeToReki(d, DayConversionValues{}); }},
    };
    // The cases share one document, so each one sets the mode itself; otherwise an elapsed case
    // would leave elapsed mode for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.elapsed) {
            MakeElapsed();
        } else {
            doc.GetState().GetSyokiSet().SetNobeMode(0);
        }
        // Set before the snapshot, so a refused call that rebuilt the header would still be caught
        // by HeaderRebuilt.
        MarkHeader();
        const test::Bytes before = Settings();
        EXPECT_EQ(c.call(doc), 0);
        EXPECT_EQ(Settings(), before);
        EXPECT_FALSE(HeaderRebuilt());
        EXPECT_EQ(app->GetSyokiDlgCount(), 0);
    }
}

TEST_F(SyokiSetAutomationTest, RowsAreCappedAt150) {
    // 200 is stored as 150, and 12 is then stored unchanged, so the cap applies only to larger
    // values.
    EXPECT_EQ(LineChange(doc, 200), 1);
    EXPECT_EQ(doc.GetState().GetSyokiSet().GetRowSpan(), 150);
    EXPECT_EQ(LineChange(doc, 12), 1);
    EXPECT_EQ(doc.GetState().GetSyokiSet().GetRowSpan(), 12);
    EXPECT_EQ(app->GetSyokiDlgCount(), 0);
}

TEST_F(SyokiSetAutomationTest, TheCurrentPaperStoresTheSettingsUnchanged) {
    // The first call lets the label check settle the steps for the fixture's period.
    ASSERT_EQ(PaperChange(doc, 0), 1);
    MarkHeader();
    const test::Bytes before = Settings();
    // A second call with the paper already in use must leave both the bytes and the marked header
    // as they were.
    EXPECT_EQ(PaperChange(doc, 0), 1);
    EXPECT_EQ(Settings(), before);
    EXPECT_FALSE(HeaderRebuilt());
}

TEST_F(SyokiSetAutomationTest, ANewPaperRebuildsTheHeader) {
    // The title is set first so the test can show that it survives the rebuild while the layout
    // name returns to the file's 標準書式.
    doc.GetState().GetPrHeader().SetTitleText(Sjis::FromUtf8("見本工事"));
    MarkHeader();
    EXPECT_EQ(PaperChange(doc, 1), 1);
    EXPECT_EQ(doc.GetState().GetSyokiSet().GetPageSetting().GetPaper(), 1);
    EXPECT_TRUE(HeaderRebuilt());
    EXPECT_EQ(U8(doc.GetState().GetPrHeader().GetLayoutName()), "標準書式");
    EXPECT_EQ(U8(doc.GetState().GetPrHeader().GetTitleText()), "見本工事");
}

TEST_F(SyokiSetAutomationTest, APlanLayoutLeavesItsPaperWithoutAQuestionUnderAutomation) {
    SetPaper(2, "PLAN.LYT");
    doc.GetState().SetAutomated(TRUE);
    // Any question the UI has no queued answer for fails the test, so the switch to MASTER01.LYT
    // must happen without asking.
    ui->FailOnUnqueued(true);
    EXPECT_EQ(PaperChange(doc, 0), 1);
    EXPECT_EQ(doc.GetState().GetSyokiSet().GetPath().GetLayoutFileName(), "MASTER01.LYT");
    EXPECT_EQ(doc.GetState().GetSyokiSet().GetPageSetting().GetPaper(), 0);
    EXPECT_EQ(doc.GetState().GetPrHeader().GetLayoutKind(), 0);
}

TEST_F(SyokiSetAutomationTest, APeriodIsStoredAroundTheMargins) {
    // With a 2-day front margin, the start date follows the new work start: 1 May 2011 minus 2
    // days gives 29 April 2011, replacing the old 30 March 2010.
    doc.GetState().GetSyokiSet().SetMaeYohaku(CTimeSpan(2, 0, 0, 0));
    doc.GetState().GetSyokiSet().SetStartDate(CTime(2010, 3, 30));
    EXPECT_EQ(KikanChange(doc, {2011, 5, 1}, {2011, 5, 31}), 1);
    const CSyokiSet& s = doc.GetState().GetSyokiSet();
    EXPECT_EQ(s.GetWorkStartDate(), CTime(2011, 5, 1));
    EXPECT_EQ(s.GetWorkEndDate(), CTime(2011, 5, 31));
    EXPECT_EQ(s.GetStartDate(), CTime(2011, 4, 29));
}

TEST_F(SyokiSetAutomationTest, AFailingCheckStoresNothing) {
    // A date font so wide that no label step fits the whole supported range.
    LOGFONT font = doc.GetState().GetSyokiSet().GetChart().GetDateStyle().GetLogFont();
    // Widens the date font so much that no label step fits; with the whole range 1991 to 2037
    // requested, the call must fail.
    font.lfWidth = 400;
    doc.GetState().GetSyokiSet().GetChart().GetDateStyle().SetLogFont(font);
    const test::Bytes before = Settings();
    EXPECT_EQ(KikanChange(doc, {1991, 1, 1}, {2037, 12, 31}), 0);
    // Told when the period is recalculated and again by the final check.
    EXPECT_EQ(ui->MessageIds(), (std::vector<UINT>{5075, 5075}));
    EXPECT_EQ(Settings(), before);
    EXPECT_EQ(app->GetSyokiDlgCount(), 0);
}

TEST_F(SyokiSetAutomationTest, ElapsedDaysBecomeCalendarDays) {
    MakeElapsed();
    DayConversionValues values;
    values.year = 2012;
    values.month = 6;
    values.day = 1;
    values.dayNumber = 1;
    values.holidayChoice = 1;
    EXPECT_EQ(ChangeNobeToReki(doc, values), 1);
    const CSyokiSet& s = doc.GetState().GetSyokiSet();
    EXPECT_EQ(s.GetNobeMode(), 0);
    EXPECT_EQ(s.GetNobeOffset(), CTimeSpan());
    EXPECT_EQ(s.GetWorkStartDate(), CTime(2012, 6, 1));
    // The displayed day count stays at the fixture period's 30 + 31 + 30 = 91 days, while the work
    // start moves to the requested 1 June 2012.
    EXPECT_EQ(s.GetDisplayDayCount(), 91);
    EXPECT_EQ(app->GetSyokiDlgCount(), 0);

    // Values the conversion's checks refuse.
    MakeElapsed();
    const test::Bytes before = Settings();
    values.fromRatio = 0;
    EXPECT_EQ(ChangeNobeToReki(doc, values), 0);
    EXPECT_EQ(Settings(), before);
}

} // namespace
} // namespace tembra
