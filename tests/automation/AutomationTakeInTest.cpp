// Taking in processes and events, laying them out, moving them into the chart and reading the
// chart back as text.
#include "AutomationFixture.h"
#include "support/SourceTree.h"

#include "automation/AutomationTexts.h"
#include "document/ChartTerms.h"
#include "document/KoumokuCells.h"
#include "document/state/ChartChange.h"
#include "document/state/EditTransaction.h"
#include "model/KoumokuData.h"
#include "model/Koutei.h"
#include "model/Yogo.h"
#include "platform/TypedText.h"
#include "print/PrHeader.h"
#include "print/PrNewText.h"
#include "support/Cp932Text.h"

#include <filesystem>
#include <functional>

namespace tembra::test {
namespace {

using AutomationTakeInTest = AutomationFixture;

// Each case breaks the date rule in one way: dates just outside the supported years at either end,
// an end in 2038 after a good start, a "-" separator, a day February lacks in the start or in the
// end, a word for the end, a missing start, and two empty dates.
TEST_F(AutomationTakeInTest, RefusesWhatIsNoDateOfTheSupportedYears) {
    struct Case {
        AutoArg start;
        AutoArg end;
    };
    const Case cases[] = {
        {S("1990/12/31"), S("")},
        {S("2038/01/01"), S("")},
        {S("2037/12/31"), S("2038/01/01")},
        {S("2005-04-01"), S("")},
        {S("2005/02/30"), S("")},
        {S("2005/04/01"), S("2005/02/30")},
        {S("2005/04/01"), S("soon")},
        {std::nullopt, S("2005/04/03")},
        {S(""), S("")},
    };
    for (const Case& c : cases) {
        // The streamed text names the failing case; value_or prints "(none)" for an argument
        // passed as nullopt.
        EXPECT_EQ(automation.TakeInData(c.start, c.end, S("t"), S("")), Refused())
            << c.start.value_or("(none)") << " " << c.end.value_or("(none)");
    }
    // A refused call leaves nothing behind: none of the nine cases adds a record to the taken-in
    // list.
    EXPECT_TRUE(automation.GetTakenIn().IsEmpty());
}

// The end date decides the kind of record: a start and end that differ make a CKoutei, while an
// end equal to the start, or no end at all, makes a CEvent.
TEST_F(AutomationTakeInTest, ProcessOrEventByTheEndDate) {
    // Taken-in records get their start row from the insert line, so every record here is expected
    // on row 4.
    automation.SetInsertLine(4);
    ASSERT_EQ(automation.TakeInData(S("2005/04/10"), S("2005/04/01"), S("基礎"), S("http://a")),
              Ok());
    ASSERT_EQ(automation.TakeInData(S("2005/04/05"), S("2005/04/05"), S("same"), S("")), Ok());
    ASSERT_EQ(automation.TakeInData(S("2005/04/06"), std::nullopt, S("none"), std::nullopt), Ok());
    ASSERT_EQ(automation.GetTakenIn().GetCount(), 3);

    POSITION pos = automation.GetTakenIn().GetHeadPosition();
    auto* koutei = dynamic_cast<CKoutei*>(automation.GetTakenIn().GetNext(pos));
    ASSERT_NE(koutei, nullptr);
    // Reversed dates are swapped.
    EXPECT_EQ(koutei->GetLines()->GetPos().GetStartDate(), CTime(2005, 4, 1));
    EXPECT_EQ(koutei->GetLines()->GetPos().GetEndDate(), CTime(2005, 4, 10));
    EXPECT_EQ(koutei->GetStartRow(), 4);
    // The test pins the style, hatch and end-shape values a taken-in process receives; a change to
    // what TakeInData gives a process shows up here.
    EXPECT_EQ(koutei->GetLines()->GetAttr().m_style, 384);
    EXPECT_EQ(koutei->GetLines()->GetAttr().m_hatch, 999);
    EXPECT_EQ(koutei->GetStartLand()->GetShape(), 15);
    EXPECT_EQ(koutei->GetEndLand()->GetShape(), 15);
    ASSERT_EQ(koutei->GetYogoCount(), 1);
    // The term is compared as stored bytes, not as the UTF-8 text passed in, while the link comes
    // back exactly as given.
    EXPECT_EQ(koutei->GetYogo(0)->GetText(), "\x8a\xee\x91\x62");
    EXPECT_EQ(koutei->GetYogo(0)->GetHyperlink(), "http://a");

    // The two events follow the process in the order they were taken in, each on the insert row.
    for (const char* text : {"same", "none"}) {
        auto* event = dynamic_cast<CEvent*>(automation.GetTakenIn().GetNext(pos));
        ASSERT_NE(event, nullptr) << text;
        EXPECT_EQ(event->GetText(), text);
        EXPECT_EQ(event->GetStartRow(), 4);
    }
    // Not part of the chart until regularized.
    EXPECT_EQ(doc->GetState().GetObjCount(), 0);
    // RegularizeData moves all three taken-in records into the chart at once; a second call, with
    // nothing left to move, is refused.
    EXPECT_EQ(automation.RegularizeData(), Ok());
    EXPECT_EQ(doc->GetState().GetObjCount(), 3);
    EXPECT_EQ(automation.RegularizeData(), Refused());
}

// Worked trace of the rule: writing 5 moves the insert row to 3 and writing 3 moves it to 1;
// writing 7 leaves it at 1, since it only moves up; writing 1 sets -1, after which 9 and 3 leave
// it there. GetInsertLine still reports each written value.
TEST_F(AutomationTakeInTest, InsertLineMovesTheInsertRowUpOnlyAndOneFreezesIt) {
    doc->GetState().GetSyokiSet().SetInsertRow(-1);
    const struct {
        short written;
        short insertRow;
    } steps[] = {{5, 3}, {3, 1}, {7, 1}, {1, -1}, {9, -1}, {3, -1}};
    for (const auto& s : steps) {
        automation.SetInsertLine(s.written);
        EXPECT_EQ(automation.GetInsertLine(), s.written);
        EXPECT_EQ(doc->GetState().GetSyokiSet().GetInsertRow(), s.insertRow) << s.written;
    }
    // Frozen for every chart of the program.
    auto other = NewChart();
    // The second automation shares host and settings with the first, so the freeze made by writing
    // 1 carries over: writing 6, which from -1 would otherwise move the row, leaves it at -1.
    CTembraDocAutomation second(*other, host, settings);
    other->GetState().GetSyokiSet().SetInsertRow(-1);
    second.SetInsertLine(6);
    EXPECT_EQ(other->GetState().GetSyokiSet().GetInsertRow(), -1);
}

// Records on a row the chart does not have would be counted and saved but never drawn: such a row
// is refused where it is set, and where records are taken in once the chart has lost it.
TEST_F(AutomationTakeInTest, ARowOutsideTheChartIsRefusedAndChangesNothing) {
    // The chart's first and last rows bound what SetInsertLine accepts; the last row itself is
    // accepted.
    CSyokiSet& chartSettings = doc->GetState().GetSyokiSet();
    const int first = chartSettings.GetFirstRow();
    const int last = chartSettings.GetLastRow();
    ASSERT_GT(last, 5);
    EXPECT_TRUE(automation.SetInsertLine(static_cast<short>(last)));
    EXPECT_TRUE(automation.SetInsertLine(5));
    const short insertRow = chartSettings.GetInsertRow();
    // Rows just outside each end, far below, the short maximum and a negative value each return
    // false and leave both the written line (5) and the insert row as they were.
    for (const int row : {first - 1, last + 1, 10000, 32767, -31072}) {
        EXPECT_FALSE(automation.SetInsertLine(static_cast<short>(row))) << row;
        EXPECT_EQ(automation.GetInsertLine(), 5) << row;
        EXPECT_EQ(chartSettings.GetInsertRow(), insertRow) << row;
    }

    // The layout moves a record below the last row: it stays taken in until the chart has that
    // row.
    ASSERT_TRUE(automation.SetInsertLine(static_cast<short>(last)));
    ASSERT_EQ(automation.TakeInData(S("2005/04/01"), S(""), S("first"), S("")), Ok());
    ASSERT_EQ(automation.TakeInData(S("2005/04/01"), S(""), S("second"), S("")), Ok());
    // Two events on one day at the last row: the layout pushes one down a row, and
    // AdjustTakeInData returns the largest row it used, here last + 1.
    ASSERT_EQ(automation.AdjustTakeInData(), AutoResult::I2(last + 1));
    EXPECT_EQ(automation.TakenInOutsideChart(), std::optional<int>(last + 1));
    // While any taken-in record lies outside the chart RegularizeData moves none of them; once the
    // chart gains that row, both move in.
    EXPECT_EQ(automation.RegularizeData(), Refused());
    EXPECT_EQ(doc->GetState().GetObjCount(), 0);
    EXPECT_EQ(automation.GetTakenIn().GetCount(), 2);
    chartSettings.SetLastRow(static_cast<WORD>(last + 1));
    EXPECT_EQ(automation.RegularizeData(), Ok());
    EXPECT_EQ(doc->GetState().GetObjCount(), 2);

    // With the chart cut to row 4, the insert line (still the old last row) lies outside it, so
    // TakeInData refuses an event and a process alike and takes in nothing.
    chartSettings.SetLastRow(4);
    EXPECT_EQ(automation.TakeInData(S("2005/04/01"), S(""), S("lost row"), S("")), Refused());
    EXPECT_EQ(automation.TakeInData(S("2005/04/01"), S("2005/04/03"), S("lost row"), S("")),
              Refused());
    EXPECT_TRUE(automation.GetTakenIn().IsEmpty());
}

// The window refuses a text CP932 cannot hold rather than store "?" for its characters; a member
// refuses it the same way, with the same message, and stores nothing. A header item name is
// refused too: as "?" it would name another element.
TEST_F(AutomationTakeInTest, TextsCp932CannotHoldAreRefusedWithTheWindowsMessage) {
    // The header comes from a layout file in the test data; an element whose name contains "?" is
    // added so that a name turned into "?" would hit it.
    doc->GetState().GetPrHeader().InitFromSettings(
        doc.get(), 0, std::filesystem::path(tembra::test::DataDir()) / "MASTER01.LYT", FALSE);
    doc->GetState().GetPrHeader().AddElement(std::make_unique<CPrNewText>(
        kHeaderInput, 0, CRect(0, 0, 100, -10), LOGFONT{}, 0, J("工事?"), J("控え"), 0, 0));
    // Storable text succeeds first, so the refusals below can be due only to the text.
    ASSERT_EQ(automation.HeaderItemSet(S("工事名称"), S("現場")), Ok());
    ASSERT_EQ(automation.HeaderItemGet(S("工事?")), AutoResult::Text("控え"));
    // The surrogate-pair kanji and the emoji have no CP932 code.
    const AutoArg unstorable = S("現場𠮷野😀");
    struct Case {
        const char* what;
        std::function<AutoResult()> call;
        // Each case is refused unless it gives its own answer; reading a header item by an
        // unstorable name returns empty text instead.
        AutoResult answer = Refused();
    };
    const Case cases[] = {
        {"a header field", [&] { return automation.HeaderItemSet(S("工事名称"), unstorable); }},
        {"a header item name set",
         [&] { return automation.HeaderItemSet(S("工事𠮷"), S("上書き")); }},
        {"a header item name read", [&] { return automation.HeaderItemGet(S("工事𠮷")); },
         AutoResult::Text("")},
        {"a process's term",
         [&] {
             return automation.TakeInData(S("2005/04/01"), S("2005/04/05"), unstorable, S(""));
         }},
        {"an event's text",
         [&] { return automation.TakeInData(S("2005/04/01"), S(""), unstorable, S("")); }},
        {"an event's link",
         [&] { return automation.TakeInData(S("2005/04/01"), S(""), S("x"), unstorable); }},
        {"an item cell", [&] { return automation.AddKoumokuData(S("0"), S("0"), unstorable); }},
    };
    // Each call must show exactly one message, IDS_UNSTORABLE_TEXT, counted against the messages
    // shown before it.
    for (const Case& c : cases) {
        const std::size_t shown = Messages().size();
        EXPECT_EQ(c.call(), c.answer) << c.what;
        ASSERT_EQ(Messages().size(), shown + 1) << c.what;
        EXPECT_EQ(Messages().back(), IDS_UNSTORABLE_TEXT) << c.what;
    }
    // Nothing changed: the field keeps its earlier value, the "?" element keeps its own, nothing
    // is taken in and no item cell was made.
    EXPECT_EQ(automation.HeaderItemGet(S("工事名称")), AutoResult::Text("現場"));
    EXPECT_EQ(automation.HeaderItemGet(S("工事?")), AutoResult::Text("控え"));
    EXPECT_TRUE(automation.GetTakenIn().IsEmpty());
    EXPECT_EQ(doc->GetKoumokuCells().GetKoumokuCell(0, 0), nullptr);
}

// An empty list returns 0. Two events on row 4 on one day: the second moves to row 5, and the list
// comes out reversed, so the last record taken in is at the head.
TEST_F(AutomationTakeInTest, AdjustMovesOverlapsDownAndReversesTheList) {
    EXPECT_EQ(automation.AdjustTakeInData(), AutoResult::I2(0));
    automation.SetInsertLine(4);
    ASSERT_EQ(automation.TakeInData(S("2005/04/01"), S(""), S("first"), S("")), Ok());
    ASSERT_EQ(automation.TakeInData(S("2005/04/01"), S(""), S("second"), S("")), Ok());
    EXPECT_EQ(automation.AdjustTakeInData(), AutoResult::I2(5));
    auto& list = automation.GetTakenIn();
    EXPECT_EQ(static_cast<CEvent*>(list.GetHead())->GetText(), "second");
    EXPECT_EQ(static_cast<CEvent*>(list.GetHead())->GetStartRow(), 5);
    EXPECT_EQ(static_cast<CEvent*>(list.GetTail())->GetStartRow(), 4);
}

// Trace: abc stays on row 2; p meets abc on 04/04 and goes to 3; q meets abc on row 2 and p on row
// 3, so goes to 4; r meets nothing and stays on 2. The largest row used is 4.
TEST_F(AutomationTakeInTest, AdjustStacksChainsOfOverlapsAndLeavesSeparateSpans) {
    automation.SetInsertLine(2);
    // An event covers its start day at least.
    ASSERT_EQ(automation.TakeInData(S("2005/04/04"), S(""), S("abc"), S("")), Ok());
    // Starts on the event's day: overlaps.
    ASSERT_EQ(automation.TakeInData(S("2005/04/04"), S("2005/04/08"), S("p"), S("")), Ok());
    // Overlaps the event, goes below it onto the process moved there, and below that.
    ASSERT_EQ(automation.TakeInData(S("2005/04/03"), S("2005/04/05"), S("q"), S("")), Ok());
    // Clear of all of them.
    ASSERT_EQ(automation.TakeInData(S("2005/05/01"), S("2005/05/02"), S("r"), S("")), Ok());
    EXPECT_EQ(automation.AdjustTakeInData(), AutoResult::I2(4));
    std::vector<int> rows;
    // Read from the head, which after the reversal is r, then q, p and abc.
    for (POSITION pos = automation.GetTakenIn().GetHeadPosition(); pos != nullptr;) {
        const CDataHeader* record = automation.GetTakenIn().GetNext(pos);
        const auto* koutei = dynamic_cast<const CKoutei*>(record);
        rows.push_back(koutei != nullptr ? koutei->GetStartRow()
                                         : static_cast<const CEvent*>(record)->GetStartRow());
    }
    EXPECT_EQ(rows, (std::vector<int>{2, 4, 3, 2}));
}

// Records that a layout by repeated passes would leave two of on one row sharing a day: each
// goes to the first row from the insert row on which it meets none before it.
TEST_F(AutomationTakeInTest, AdjustLeavesNoTwoRecordsMeetingOnOneRow) {
    // Trace from row 6 in taken-in order: a on 6; b on 6, clear of a; c meets b on 04/06 and goes
    // to 7; d is clear of a and b, so back on 6; e meets d on 6 and c on 7, so 8; f meets a on 6
    // but not c on 7, so 7.
    automation.SetInsertLine(6);
    ASSERT_EQ(automation.TakeInData(S("2022/04/01"), S(""), S("a"), S("")), Ok());
    ASSERT_EQ(automation.TakeInData(S("2022/04/06"), S(""), S("b"), S("")), Ok());
    ASSERT_EQ(automation.TakeInData(S("2022/04/05"), S("2022/04/06"), S("c"), S("")), Ok());
    ASSERT_EQ(automation.TakeInData(S("2022/04/04"), S("2022/04/05"), S("d"), S("")), Ok());
    ASSERT_EQ(automation.TakeInData(S("2022/04/03"), S("2022/04/05"), S("e"), S("")), Ok());
    ASSERT_EQ(automation.TakeInData(S("2022/04/01"), S("2022/04/03"), S("f"), S("")), Ok());
    EXPECT_EQ(automation.AdjustTakeInData(), AutoResult::I2(8));
    std::vector<int> rows;
    for (POSITION pos = automation.GetTakenIn().GetHeadPosition(); pos != nullptr;) {
        const CDataHeader* record = automation.GetTakenIn().GetNext(pos);
        const auto* koutei = dynamic_cast<const CKoutei*>(record);
        // A process is read by its end row, an event by its start row.
        rows.push_back(koutei != nullptr ? koutei->GetEndRow()
                                         : static_cast<const CEvent*>(record)->GetStartRow());
    }
    // f, e, d, c, b, a.
    EXPECT_EQ(rows, (std::vector<int>{7, 8, 6, 7, 6, 6}));
}

// An event covers the days its text is wide on the chart: a long text reaches a process days
// after its start, a one-letter text does not.
TEST_F(AutomationTakeInTest, AdjustMeasuresAnEventByItsText) {
    // Dates are counted from the chart's start date, so the offsets below are fixed positions on
    // the chart.
    const CTime start = doc->GetState().GetSyokiSet().GetStartDate();
    const auto day = [&start](int days) -> AutoArg {
        return (start + CTimeSpan(days, 0, 0, 0)).Format("%Y/%m/%d");
    };
    automation.SetInsertLine(3);
    // Trace: the 20-letter event on day 2 reaches the process on days 5 to 7, which goes to row 4;
    // the one-letter event on day 11 stops short of the process on day 13, which stays on row 3.
    ASSERT_EQ(automation.TakeInData(day(2), S(""), std::string(20, 'W'), S("")), Ok());
    ASSERT_EQ(automation.TakeInData(day(5), day(7), S("near"), S("")), Ok());
    ASSERT_EQ(automation.TakeInData(day(11), S(""), S("x"), S("")), Ok());
    ASSERT_EQ(automation.TakeInData(day(13), day(15), S("far"), S("")), Ok());
    EXPECT_EQ(automation.AdjustTakeInData(), AutoResult::I2(4));
    auto& list = automation.GetTakenIn();
    POSITION pos = list.GetHeadPosition();
    EXPECT_EQ(static_cast<CKoutei*>(list.GetNext(pos))->GetStartRow(), 3); // far
    EXPECT_EQ(static_cast<CEvent*>(list.GetNext(pos))->GetStartRow(), 3);  // x
    EXPECT_EQ(static_cast<CKoutei*>(list.GetNext(pos))->GetStartRow(), 4); // near
    EXPECT_EQ(static_cast<CEvent*>(list.GetNext(pos))->GetStartRow(), 3);  // the long text
}

// The process walk and the event walk run on their own, interleaved; a process reads as
// start,row,end,row,terms and an event as date,row,text.
TEST_F(AutomationTakeInTest, WalksReadProcessesAndEventsInterleaved) {
    automation.SetInsertLine(3);
    ASSERT_EQ(automation.TakeInData(S("2005/04/01"), S("2005/04/10"), S("foundation"), S("")),
              Ok());
    automation.SetInsertLine(0);
    ASSERT_EQ(automation.TakeInData(S("2005/04/01"), S("2005/04/03"), S(""), S("")), Ok());
    ASSERT_EQ(automation.TakeInData(S("2005/04/02"), S(""), S("inspection"), S("")), Ok());
    ASSERT_EQ(automation.TakeInData(S("2005/04/09"), S(""), S("handover"), S("")), Ok());
    ASSERT_EQ(automation.RegularizeData(), Ok());
    auto* first = dynamic_cast<CKoutei*>(doc->GetState().GetObjList().GetHead());
    ASSERT_NE(first, nullptr);
    // A second term added straight to the chart's process shows how several terms come out: after
    // the first, joined by "\n".
    auto concrete = doc->GetTerms().CreateYogo();
    concrete->SetText("concrete");
    first->AddYogo(concrete, TRUE);

    EXPECT_EQ(automation.GetKouteiCount(), AutoResult::I4(2));
    EXPECT_EQ(automation.GetEventCount(), AutoResult::I4(2));
    // Before GetFirstKoutei starts a walk, GetNextKoutei returns empty text.
    EXPECT_EQ(automation.GetNextKoutei(), AutoResult::Text(""));
    EXPECT_EQ(automation.GetFirstKoutei(),
              AutoResult::Text("2005/04/01 00:00:00,3,2005/04/10 00:00:00,3,foundation\nconcrete"));
    EXPECT_EQ(automation.GetFirstEvent(), AutoResult::Text("2005/04/02 00:00:00,0,inspection"));
    // The second process has no term, so its text ends at the last comma.
    EXPECT_EQ(automation.GetNextKoutei(),
              AutoResult::Text("2005/04/01 00:00:00,0,2005/04/03 00:00:00,0,"));
    EXPECT_EQ(automation.GetNextEvent(), AutoResult::Text("2005/04/09 00:00:00,0,handover"));
    EXPECT_EQ(automation.GetNextKoutei(), AutoResult::Text(""));
    EXPECT_EQ(automation.GetNextEvent(), AutoResult::Text(""));
}

// The event walk stands on "one"; once that record leaves the chart, the next call returns empty
// text rather than going on.
TEST_F(AutomationTakeInTest, WalkEndsWhenItsRecordLeftTheChart) {
    ASSERT_EQ(automation.TakeInData(S("2005/04/02"), S(""), S("one"), S("")), Ok());
    ASSERT_EQ(automation.TakeInData(S("2005/04/03"), S(""), S("two"), S("")), Ok());
    ASSERT_EQ(automation.RegularizeData(), Ok());
    ASSERT_EQ(automation.GetFirstEvent(), AutoResult::Text("2005/04/02 00:00:00,0,one"));
    {
        // The user deletes it, in an edit of his own.
        const CEditTransaction edit(doc->GetState().GetUndoHistory(), ChartChange::Objects);
        // The head object is "one", the record the walk stands on, as both events were regularized
        // in order.
        doc->GetState().DeleteObjAt(doc->GetState().GetHeadObjPosition());
    }
    EXPECT_EQ(automation.GetNextEvent(), AutoResult::Text(""));

    // A change elsewhere in the list keeps the walk going.
    ASSERT_EQ(automation.TakeInData(S("2005/04/04"), S(""), S("three"), S("")), Ok());
    ASSERT_EQ(automation.GetFirstEvent(), AutoResult::Text("2005/04/03 00:00:00,0,two"));
    ASSERT_EQ(automation.RegularizeData(), Ok());
    EXPECT_EQ(automation.GetNextEvent(), AutoResult::Text("2005/04/04 00:00:00,0,three"));
}

} // namespace
} // namespace tembra::test
