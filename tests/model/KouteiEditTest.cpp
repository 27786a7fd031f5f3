// Editing a process: selecting it whole, by stretch and by its terms, its spans and dates
// through the calendar, moving its selected parts, dates, relation lines and rows, and the hint
// it gives the views.
#include "KouteiTestSupport.h"

#include "model/ChartPos.h"
#include "model/KouteiDrag.h"
#include "support/ScriptedUi.h"

#include <vector>

namespace tembra {
namespace {

using test::Date;
using test::Days;
using test::KouteiDocument;
using test::SampleKoutei;
using test::Term;

// ---- Selection ------------------------------------------------------------------------------

struct PartSelection {
    // The four flags as the process reports them, in the order whole process, line, start node,
    // end node; comparing them as one value makes a failing case print all four.
    WORD koutei, lines, start, end;
    bool operator==(const PartSelection&) const = default;
};

// Reads each flag through its own query, so the test sees what the process reports rather than its
// fields.
PartSelection Selection(const CKoutei& k) {
    return {k.IsSelected(), k.IsLinesSelected(), k.IsStartLandSelected(), k.IsEndLandSelected()};
}

// Select sets every part; stretching keeps the whole-process and line flags and leaves only one
// node; Deselect clears all four.
TEST(KouteiSelectTest, WholeProcessAndStretch) {
    CKoutei koutei;
    koutei.Select();
    EXPECT_EQ(Selection(koutei), (PartSelection{1, 1, 1, 1}));
    // With TRUE the end node stays selected and the start node is dropped, and the part being
    // dragged reads back as 1.
    koutei.SelectForStretch(TRUE);
    EXPECT_EQ(Selection(koutei), (PartSelection{1, 1, 0, 1}));
    EXPECT_EQ(koutei.GetPartDrag(), 1);
    // FALSE is the mirror case: the start node stays and the end node is dropped.
    koutei.SelectForStretch(FALSE);
    EXPECT_EQ(Selection(koutei), (PartSelection{1, 1, 1, 0}));
    koutei.Deselect();
    EXPECT_EQ(Selection(koutei), (PartSelection{0, 0, 0, 0}));
    // Deselect also resets the dragged part to 0, so a later drag does not start from a stale
    // part.
    EXPECT_EQ(koutei.GetPartDrag(), 0);
}

TEST(KouteiSelectTest, TermsAndTheirOwners) {
    CKoutei koutei;
    // Term 0 sits on the line, term 1 on the end node and term 2 on part 7, which matches no node
    // or line.
    for (WORD part : {WORD{kYogoOnLine}, WORD{kYogoOnEnd}, WORD{7}}) {
        auto term = Term("t", part);
        koutei.AddYogo(term, TRUE);
    }
    // Only the end node is selected, so only a term whose owner is the end node reports its owner
    // as selected.
    koutei.SelectEndLand();
    struct Case {
        int index;
        WORD expected;
    };
    // A term on the end node; on the (unselected) line; on no part; past the last term.
    for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{2, 0}, Case{3, 0}, Case{-1, 0}}) {
        // Streaming the index names the failing case, because the loop runs five cases through one
        // assertion.
        EXPECT_EQ(koutei.IsYogoOwnerSelected(c.index), c.expected) << c.index;
    }

    // Selecting the owner of term 1 after a full Select leaves the end node as the only selected
    // part: the owner's selection replaces the earlier one instead of adding to it.
    koutei.Select();
    koutei.SelectYogoOwner(1);
    EXPECT_EQ(Selection(koutei), (PartSelection{0, 0, 0, 1}));

    // The TRUE argument counts only selected terms, and no term is selected yet, so the end node
    // reports none even though term 1 sits on it.
    EXPECT_FALSE(koutei.HasYogoOn(kKouteiPartEnd, TRUE));
    koutei.SelectYogo(1);
    EXPECT_TRUE(koutei.HasYogoOn(kKouteiPartEnd, TRUE));
    // With FALSE any term counts: the start node has none, while term 0 sits on the line.
    EXPECT_FALSE(koutei.HasYogoOn(kKouteiPartStart, FALSE));
    EXPECT_TRUE(koutei.HasYogoOn(kKouteiPartLines, FALSE));
    EXPECT_EQ(koutei.IsYogoSelected(1), 1);
    EXPECT_EQ(koutei.IsYogoSelected(0), 0);
    // An index past the last term reports 0 rather than failing.
    EXPECT_EQ(koutei.IsYogoSelected(5), 0);

    // An index of -1 selects every term, so terms 0 and 2 are selected as well as term 1; the sum
    // of 2 checks both at once.
    koutei.SelectYogo(-1);
    EXPECT_EQ(koutei.IsYogoSelected(0) + koutei.IsYogoSelected(2), 2);
    // Deselecting with -1 clears all terms, which takes away the selected term on the end node.
    koutei.DeselectYogo(-1);
    EXPECT_FALSE(koutei.HasYogoOn(kKouteiPartEnd, TRUE));
}

// ---- Spans and dates ------------------------------------------------------------------------

TEST(KouteiSpanTest, DurationsCountWorkingTimeOnlyWhenAsked) {
    KouteiDocument doc;
    auto koutei = SampleKoutei();
    // The sample takes 10 calendar days; counting working time through the document's calendar
    // gives one day fewer.
    EXPECT_EQ(koutei->CalcSpan(&doc, TRUE), Days(9));
    EXPECT_EQ(koutei->CalcSpan(&doc, FALSE), Days(10));
    // Without a document there is no calendar, so TRUE falls back to calendar days.
    EXPECT_EQ(koutei->CalcSpan(nullptr, TRUE), Days(10));

    // CTime(0) asks for the document's base date rather than a given one.
    koutei->RecalcDuration(&doc, CTime(0), TRUE);
    EXPECT_EQ(koutei->GetStartOffset(), Days(9));
    EXPECT_EQ(koutei->GetDuration(), Days(10));

    // A given date replaces the base date; a line without the Holiday word counts calendar days
    // for its duration, while its start offset is working time.
    CKouteiAttr attr = koutei->GetLines()->GetAttr();
    // Clearing the Holiday word makes the line's duration count calendar days in the next
    // recalculation.
    attr.m_holiday = 0;
    koutei->GetLines()->SetAttr(attr);
    // Measured from 3 January instead of the base date, the start offset shrinks to 6 working
    // days, while the duration stays at 10 calendar days.
    koutei->RecalcDuration(&doc, Date(2000, 1, 3), FALSE);
    EXPECT_EQ(koutei->GetStartOffset(), Days(6));
    EXPECT_EQ(koutei->GetDuration(), Days(10));

    // The 30 spare days come back as 10 after recalculation, the same count as the duration.
    koutei->SetSpareDays(Days(30));
    koutei->RecalcDuration(&doc, CTime(0), FALSE);
    EXPECT_EQ(koutei->GetSpareDays(), Days(10));
}

TEST(KouteiSpanTest, RedatingFromSpansInvertsTheRecalculation) {
    struct Case {
        const char* what;
        LONG holidayAuto;
        BOOL withoutCalendar;
        double factor;
        CTimeSpan offset;
        CTimeSpan duration;
        CTime base;
        CTime start;
        CTime end;
    };
    // From 1 January, 8 working days pass the 5 January holiday and reach 10 January; 9 more pass
    // the 15th and reach 20 January. The calendar-off cases land a day earlier each time.
    const CTime base = Date(2000, 1, 1);
    const Case cases[] = {
        {"working days", 1, FALSE, 1.0, Days(8), Days(9), CTime(0), Date(2000, 1, 10),
         Date(2000, 1, 20)},
        {"calendar asked off", 1, TRUE, 1.0, Days(8), Days(9), CTime(0), Date(2000, 1, 9),
         Date(2000, 1, 18)},
        {"HolidayAuto off", 0, FALSE, 1.0, Days(8), Days(9), CTime(0), Date(2000, 1, 9),
         Date(2000, 1, 18)},
        {"scaled, rounded up", 0, FALSE, 1.5, Days(8), Days(9), base, Date(2000, 1, 13),
         Date(2000, 1, 27)},
        {"scaled, not rounded", 0, FALSE, -1.5, Days(8), Days(9), base, Date(2000, 1, 13),
         CTime(2000, 1, 26, 12)},
        {"lands on a holiday", 1, FALSE, 1.0, Days(4), Days(0), base, Date(2000, 1, 6),
         Date(2000, 1, 6)},
        {"past the last date", 0, FALSE, 1.0, Days(3), Days(30), Date(2037, 12, 20),
         Date(2037, 12, 23), Date(2037, 12, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KouteiDocument doc;
        doc.m_holidayAuto = c.holidayAuto;
        CKoutei koutei;
        koutei.SetStartOffset(c.offset);
        koutei.SetDuration(c.duration);
        // In the holiday case, 4 days from 1 January lands on the 5th and is moved to the 6th. In
        // the last case, 20 December 2037 plus 3 gives the 23rd, and the 30-day end is cut to 31
        // December 2037.
        koutei.RedateFromSpans(&doc, c.base, c.withoutCalendar, c.factor);
        EXPECT_EQ(koutei.GetStartTime(), c.start);
        EXPECT_EQ(koutei.GetEndTime(), c.end);
        // The nodes must follow the redated process, or they would be drawn at the old dates.
        EXPECT_EQ(koutei.GetStartLand()->GetPos().GetStartDate(), c.start);
        EXPECT_EQ(koutei.GetEndLand()->GetPos().GetStartDate(), c.end);
    }
}

TEST(KouteiSpanTest, RedatedDatesStayInsideTheCalendar) {
    // Holidays at both ends of the calendar: a run of two at its start, one on its last day.
    struct Case {
        const char* what;
        LONG holidayAuto;
        double factor;
        CTime base;
        CTimeSpan offset;
        CTimeSpan duration;
        CTime start;
        CTime end;
    };
    const Case cases[] = {
        {"onto the last day, a holiday", 1, 1.0, Date(2037, 12, 21), Days(10), Days(0),
         Date(2037, 12, 31), Date(2037, 12, 31)},
        {"past the last day, cut to it", 1, 1.0, Date(2037, 12, 21), Days(5), Days(20),
         Date(2037, 12, 26), Date(2037, 12, 31)},
        {"not in whole days, past the last day", 1, -1.0, Date(2037, 12, 21),
         CTimeSpan(10, 12, 0, 0), CTimeSpan(0, 6, 0, 0), Date(2037, 12, 31), Date(2037, 12, 31)},
        {"HolidayAuto off leaves the holiday", 0, 1.0, Date(2037, 12, 21), Days(10), Days(5),
         Date(2037, 12, 31), Date(2037, 12, 31)},
        {"onto the first day, a holiday", 1, 1.0, Date(1991, 1, 1), Days(0), Days(1),
         Date(1991, 1, 3), Date(1991, 1, 4)},
        {"before the first day, cut to it", 1, 1.0, Date(1991, 1, 10), Days(-20), Days(5),
         Date(1991, 1, 3), Date(1991, 1, 3)},
        {"HolidayAuto off, before the first day", 0, 1.0, Date(1991, 1, 10), Days(-20), Days(5),
         Date(1991, 1, 1), Date(1991, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KouteiDocument doc;
        doc.m_holidayAuto = c.holidayAuto;
        // Holidays at both edges test whether moving a date off a holiday can push it out of the
        // calendar's range.
        doc.m_calendar.AddDayFlag(1991, 1, 1, CCalendar::kRuleHoliday);
        doc.m_calendar.AddDayFlag(1991, 1, 2, CCalendar::kRuleHoliday);
        doc.m_calendar.AddDayFlag(2037, 12, 31, CCalendar::kRuleHoliday);
        CKoutei koutei;
        koutei.SetStartOffset(c.offset);
        koutei.SetDuration(c.duration);
        // A date on the last day stays there even when that day is a holiday. A start cut up to
        // the first day moves on past the two holidays to 3 January, and the end lands there too.
        // With HolidayAuto off, both stay on 1 January.
        koutei.RedateFromSpans(&doc, c.base, FALSE, c.factor);
        EXPECT_EQ(koutei.GetStartTime(), c.start);
        EXPECT_EQ(koutei.GetEndTime(), c.end);
        EXPECT_EQ(koutei.GetEndLand()->GetPos().GetStartDate(), c.end);
    }
}

TEST(KouteiSpanTest, RowsMoveTheNodesWithTheLine) {
    CKoutei koutei;
    koutei.SetStartRow(4);
    koutei.SetEndRow(9);
    // The bend offset is counted from the start row: 4 plus -2 gives bend row 2.
    koutei.GetLines()->SetBendOffset(-2);
    EXPECT_EQ(koutei.GetStartLand()->GetPos().GetStartRow(), 4);
    EXPECT_EQ(koutei.GetEndLand()->GetPos().GetStartRow(), 9);
    // Setting the end row also moves the end node and the line's end, so the parts stay joined.
    EXPECT_EQ(koutei.GetLines()->GetPos().GetEndRow(), 9);
    EXPECT_EQ(koutei.GetBendRow(), 2);
}

// ---- Moving -------------------------------------------------------------------------------

// Which parts take part in a move of 3 days and 2 rows without the calendar: 10 to 20 January
// 2000 on rows 3 to 5 with 2 spare days.
TEST(KouteiMoveTest, SelectedPartsAndSpareDays) {
    // The parts selected before the move. kNone together with selectedOnly FALSE moves the whole
    // process anyway.
    enum Pick { kNone, kAll, kLines, kLinesAndStart, kLinesAndEnd };
    struct Case {
        const char* name;
        Pick pick;
        BOOL selectedOnly;
        BOOL adjustSpare;
        LONG adjustMark;
        int result;
        CTime start;
        CTime end;
        int startRow;
        int endRow;
        CTimeSpan spare;
    };
    const Case cases[] = {
        {"the line not selected", kNone, TRUE, TRUE, 0, 0, Date(2000, 1, 10), Date(2000, 1, 20), 3,
         5, Days(2)},
        {"the whole process", kNone, FALSE, TRUE, 0, 1, Date(2000, 1, 13), Date(2000, 1, 23), 5, 7,
         Days(2)},
        {"both nodes", kAll, TRUE, TRUE, 0, 1, Date(2000, 1, 13), Date(2000, 1, 23), 5, 7, Days(2)},
        {"the end node: spare days gain", kLinesAndEnd, TRUE, TRUE, 0, 1, Date(2000, 1, 10),
         Date(2000, 1, 23), 3, 7, Days(5)},
        {"the end node, spare days kept", kLinesAndEnd, TRUE, FALSE, 0, 1, Date(2000, 1, 10),
         Date(2000, 1, 23), 3, 7, Days(2)},
        {"the start node: spare days lose, not below 0", kLinesAndStart, TRUE, TRUE, 0, 1,
         Date(2000, 1, 13), Date(2000, 1, 20), 5, 5, Days(0)},
        {"the end node under the adjust mark", kLinesAndEnd, TRUE, TRUE, 1, 1, Date(2000, 1, 10),
         Date(2000, 1, 23), 3, 7, Days(2)},
        // The adjust mark turns the move of a line whose nodes stay into a change of its spare
        // days: 2 less 3, not below 0.
        {"the line alone under the adjust mark", kLines, TRUE, FALSE, 1, 0, Date(2000, 1, 10),
         Date(2000, 1, 20), 3, 5, Days(0)},
        {"the line alone", kLines, TRUE, TRUE, 0, 0, Date(2000, 1, 10), Date(2000, 1, 20), 3, 5,
         Days(2)},
    };
    // One document serves every case because only its calendar is read, and WithoutCalendar
    // bypasses even that.
    KouteiDocument doc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKoutei koutei;
        koutei.SetStartDate(Date(2000, 1, 10));
        koutei.SetEndDate(Date(2000, 1, 20));
        koutei.SetStartRow(3);
        koutei.SetEndRow(5);
        koutei.SetSpareDays(Days(2));
        // A nonzero adjust mark keeps the spare days when the end node moves, and lowers them when
        // the line moves alone.
        koutei.SetAdjustMark(c.adjustMark);
        switch (c.pick) {
        case kAll:
            koutei.Select();
            break;
        case kLinesAndStart:
            koutei.SelectStartLand();
            koutei.SelectLines();
            break;
        case kLinesAndEnd:
            koutei.SelectEndLand();
            koutei.SelectLines();
            break;
        case kLines:
            koutei.SelectLines();
            break;
        case kNone:
            break;
        }
        // The result is 1 when a date or row moved and 0 when nothing did; a line moved without
        // its nodes moves nothing. Moving the end node 3 days adds 3 to the spare days (2 becomes
        // 5); moving the start node subtracts 3, stopping at 0.
        EXPECT_EQ(koutei.MoveBy(&doc, Days(3), 2, nullptr,
                                MoveFlagIf(c.selectedOnly, KouteiMoveFlags::SelectedOnly) |
                                    KouteiMoveFlags::WithoutCalendar |
                                    MoveFlagIf(c.adjustSpare, KouteiMoveFlags::AdjustSpare)),
                  c.result);
        EXPECT_EQ(koutei.GetStartTime(), c.start);
        EXPECT_EQ(koutei.GetEndTime(), c.end);
        EXPECT_EQ(koutei.GetStartLand()->GetPos().GetStartDate(), c.start);
        EXPECT_EQ(koutei.GetEndLand()->GetPos().GetStartDate(), c.end);
        EXPECT_EQ(koutei.GetStartRow(), c.startRow);
        EXPECT_EQ(koutei.GetEndRow(), c.endRow);
        EXPECT_EQ(koutei.GetSpareDays(), c.spare);
    }
}

// With "HolidayAuto" the dates move by working time (the document's holidays are 5 and 15
// January 2000) and off the holiday they land on, never past the last supported date; an end
// at the reference's date moves by the plain offset.
TEST(KouteiMoveTest, DatesThroughTheCalendar) {
    struct Case {
        const char* name;
        LONG holidayAuto;
        BOOL withoutCalendar;
        CTime start;
        CTime end;
        CTimeSpan offset;
        // The sentinel 0xFFFF lets one table cover a missing reference record as well as a present
        // one.
        WORD referenceStart; // 1 the record pins the start, 0 it does not (no record: 0xFFFF)
        CTime movedStart;
        CTime movedEnd;
    };
    const Case cases[] = {
        {"plain", 0, FALSE, Date(2000, 1, 10), Date(2000, 1, 20), Days(5), 0xFFFF,
         Date(2000, 1, 15), Date(2000, 1, 25)},
        {"working time, off the holiday", 1, FALSE, Date(2000, 1, 10), Date(2000, 1, 20), Days(5),
         0xFFFF, Date(2000, 1, 16), Date(2000, 1, 25)},
        {"backwards over a holiday", 1, FALSE, Date(2000, 1, 10), Date(2000, 1, 20), Days(-6),
         0xFFFF, Date(2000, 1, 3), Date(2000, 1, 13)},
        {"without the calendar", 1, TRUE, Date(2000, 1, 10), Date(2000, 1, 20), Days(5), 0xFFFF,
         Date(2000, 1, 15), Date(2000, 1, 25)},
        {"the start at the reference's date", 1, FALSE, Date(2000, 1, 10), Date(2000, 1, 20),
         Days(5), 1, Date(2000, 1, 15), Date(2000, 1, 25)},
        {"the reference's date not chosen", 1, FALSE, Date(2000, 1, 10), Date(2000, 1, 20), Days(5),
         0, Date(2000, 1, 16), Date(2000, 1, 25)},
        {"not past the last date", 1, FALSE, Date(2037, 12, 20), Date(2037, 12, 28), Days(10),
         0xFFFF, Date(2037, 12, 30), Date(2037, 12, 31)},
        {"not past the last date, plain", 0, FALSE, Date(2037, 12, 20), Date(2037, 12, 28),
         Days(10), 0xFFFF, Date(2037, 12, 30), Date(2037, 12, 31)},
        {"not before the first date", 0, FALSE, Date(1991, 1, 5), Date(1991, 1, 10), Days(-10),
         0xFFFF, Date(1991, 1, 1), Date(1991, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KouteiDocument doc;
        doc.m_holidayAuto = c.holidayAuto;
        CKoutei koutei;
        koutei.SetStartDate(c.start);
        koutei.SetEndDate(c.end);
        CKouteiDrag reference;
        // The reference's start and end are both set to the process's start, so only the start can
        // match it.
        reference.startDate = c.start;
        reference.endDate = c.start;
        // A pin means the start moves by the plain offset: 10 plus 5 lands on the 15 January
        // holiday and stays there. Without the pin it moves to the 16th.
        reference.startPinned = c.referenceStart != 0 && c.referenceStart != 0xFFFF;
        const CKouteiDrag* ref = c.referenceStart == 0xFFFF ? nullptr : &reference;
        // Every case reports a move. In the backwards case, 10 January less 6 passes the 5th and
        // lands on the 3rd, and 20 January less 6 passes the 15th and lands on the 13th.
        EXPECT_EQ(koutei.MoveBy(&doc, c.offset, 0, ref,
                                MoveFlagIf(c.withoutCalendar, KouteiMoveFlags::WithoutCalendar)),
                  1);
        EXPECT_EQ(koutei.GetStartTime(), c.movedStart);
        EXPECT_EQ(koutei.GetEndTime(), c.movedEnd);
    }
}

// A relation line keeps its working span as spare days, never negative; rows stay in 0..9999.
TEST(KouteiMoveTest, RelationLinesAndRows) {
    KouteiDocument doc;
    CKoutei relation;
    // A relation line whose line has the Holiday word set, so its spare days are counted in
    // working time.
    relation.SetRelationLine(1);
    relation.GetLines()->GetAttr().m_holiday = 1;
    relation.SetStartDate(Date(2000, 1, 10));
    relation.SetEndDate(Date(2000, 1, 20));
    relation.SetStartRow(1);
    relation.SetEndRow(9998);
    relation.SetSpareDays(Days(1));
    // A 3-day move takes the dates to 13 and 23 January; the -5 rows take the start row below 0.
    EXPECT_EQ(relation.MoveBy(&doc, Days(3), -5, nullptr,
                              KouteiMoveFlags::WithoutCalendar | KouteiMoveFlags::AdjustSpare),
              1);
    // 13 to 23 January less the holiday of the 15th.
    EXPECT_EQ(relation.GetSpareDays(), Days(9));
    // The start row, 1 less 5, is held at 0, while the end row, 9998 less 5, moves freely to 9993.
    EXPECT_EQ(relation.GetStartRow(), 0);
    EXPECT_EQ(relation.GetEndRow(), 9993);
    relation.MoveBy(&doc, Days(0), 10, nullptr,
                    KouteiMoveFlags::WithoutCalendar | KouteiMoveFlags::AdjustSpare);
    // 9993 plus 10 is held at 9999.
    EXPECT_EQ(relation.GetEndRow(), 9999);

    // Running backwards: no spare days.
    relation.SetStartDate(Date(2000, 1, 25));
    EXPECT_EQ(relation.MoveBy(&doc, Days(1), 0, nullptr,
                              KouteiMoveFlags::WithoutCalendar | KouteiMoveFlags::AdjustSpare),
              1);
    EXPECT_EQ(relation.GetSpareDays(), Days(0));
}

} // namespace
} // namespace tembra
