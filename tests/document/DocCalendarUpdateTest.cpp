// Settings > calendar and the calendar update: what is asked, what moves over the days whose
// kind changed, the progress text, the period box, and the one undo step.
#include "ChartBytes.h"
#include "KouteiChainFixture.h"
#include "document/CalendarUpdate.h"
#include "document/ChartEvents.h"
#include "model/CalendarRequests.h"
#include "model/Event.h"
#include "platform/RegKey.h"
#include "platform/Sjis.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tembra::test {
namespace {

// The fixture is a chart in process mode whose period runs from day 0 to day 30. Its calendar's
// only holiday is day 10, and the holiday question is switched on. Tests drive OnCalendar through
// the scripted dialogs below.
class CalendarUpdateTest : public KouteiChainFixture {
protected:
    CalendarUpdateTest() {
        // A chart as the program makes one: the question reads a copy of it back from its bytes.
        doc.InitNewDocument(0);
        doc.GetState().GetOperation().SetMode(COperationState::kModeKoutei);
        CSyokiSet& settings = doc.GetState().GetSyokiSet();
        // NobeMode 0 is the mode in which the command runs. TheCommandRunsInCalendarDaysOnly shows
        // that 1 disables it.
        settings.SetNobeMode(0);
        settings.SetStartDate(ChartDay(0));
        settings.SetEndDate(ChartDay(30));
        doc.GetState().GetWorkCalendar().Clear();
        // Day 10 is a holiday of the chart.
        doc.GetState().GetWorkCalendar().SetDayFlag(ChartDay(10).GetTime(),
                                                    CCalendar::kRuleHoliday);
        // With 0 here the question is never asked, as the first case of the no-question test
        // shows.
        doc.GetState().GetOperation().SetHolidayAuto(1);
    }

    // The calendar dialog turns the days to the flag; the confirmation answers as given.
    void Script(std::vector<std::pair<int, BYTE>> days, int answer, bool limit = true) {
        // The days are captured by value because the handler runs later, inside OnCalendar, after
        // Script has returned. It edits the dialog's calendar, not the chart's.
        ui->OnDialog("CalendarSet", [days](DialogRequest& r) {
            auto& request = static_cast<CalendarSetRequest&>(r);
            for (const auto& [day, flag] : days) {
                request.calendar->SetDayFlag(ChartDay(day).GetTime(), flag);
            }
            return IDOK;
        });
        // limitToPeriod is the box under the question. The returned id is the answer: IDOK for
        // yes, IDCANCEL for no.
        ui->OnDialog("AutoAdjust", [answer, limit](DialogRequest& r) {
            static_cast<AutoAdjustRequest&>(r).limitToPeriod = limit;
            return answer;
        });
    }
    // The days of the events (an edit puts moved copies in their places).
    std::vector<int> EventDays() const {
        std::vector<int> days;
        // Only events are collected, as offsets from day 0. Sorting makes the result independent
        // of the list order the edit leaves behind.
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            if (const CEvent* event = AsEvent(doc.GetState().GetNextObj(pos))) {
                days.push_back(static_cast<int>((event->GetStartDate() - ChartDay(0)).GetDays()));
            }
        }
        std::sort(days.begin(), days.end());
        return days;
    }
    // The raw pointer is returned after AddObj has given the chart ownership. It stays valid while
    // the event is in the chart.
    CEvent* AddEvent(int day) {
        std::unique_ptr<CEvent> event = doc.GetEvents().CreateEvent();
        event->SetStartDate(ChartDay(day));
        event->SetStartRow(3);
        CEvent* raw = event.get();
        doc.GetState().AddObj(event.release(), FALSE);
        return raw;
    }
    // Counts days from ChartDay(0), so a process starting on day 12 gives 12.
    int StartDay(const std::string& name) const {
        return static_cast<int>((Get(name)->GetStartTime() - ChartDay(0)).GetDays());
    }
    int EndDay(const std::string& name) const {
        return static_cast<int>((Get(name)->GetEndTime() - ChartDay(0)).GetDays());
    }
    // True if the question dialog was shown since the records were last cleared.
    bool Asked() {
        for (const auto& call : ui->Dialogs()) {
            if (call.name == "AutoAdjust") {
                return true;
            }
        }
        return false;
    }
};

TEST_F(CalendarUpdateTest, TheCommandRunsInCalendarDaysOnly) {
    Script({{12, CCalendar::kUserToggle}}, IDOK);
    doc.GetState().GetSyokiSet().SetNobeMode(1);
    // The update handler disables the command. A direct OnCalendar call then opens no dialog, so
    // the toggle of day 12 is never applied.
    CCmdUI cmdUI(32778);
    doc.GetCalendarUpdate().OnUpdateCalendar(&cmdUI);
    EXPECT_FALSE(cmdUI.IsEnabled());
    doc.GetCalendarUpdate().OnCalendar();
    EXPECT_TRUE(ui->Dialogs().empty());
    EXPECT_FALSE(doc.GetState().GetWorkCalendar().IsHoliday(ChartDay(12)));
}

TEST_F(CalendarUpdateTest, AnUnchangedCalendarRecordsAndUpdatesNothing) {
    // No day is changed: the calendar dialog returns OK with the same calendar. So there is no
    // undo step, no view update and no question.
    Add({"A", 12, 15, 1, 1});
    Script({}, IDOK);
    doc.GetCalendarUpdate().OnCalendar();
    EXPECT_TRUE(doc.GetState().GetUndoHistory().GetUndoList().empty());
    EXPECT_TRUE(view.updates.empty());
    EXPECT_FALSE(Asked());
}

TEST_F(CalendarUpdateTest, WithoutTheQuestionOrWithNoTheCalendarIsTakenAndNothingMoves) {
    struct Case {
        const char* what;
        LONG holidayAuto;
        bool withObjects;
        int answer;
        bool asked;
    };
    // These are three ways the adjustment is skipped: holiday handling off, an empty chart, or No.
    // Only the third shows the question. In all three, day 11 becomes a holiday while A stays on
    // day 12.
    for (const Case& c :
         {Case{"holiday handling off", 0, true, IDOK, false},
          Case{"no objects", 1, false, IDOK, false}, Case{"no", 1, true, IDCANCEL, true}}) {
        SCOPED_TRACE(c.what);
        // Each case clears the chart, the records and the calendar, so day 10 is no longer a
        // holiday here.
        doc.GetState().FreeAllObjects();
        ui->ClearRecords();
        doc.GetState().GetWorkCalendar().Clear();
        doc.GetState().GetOperation().SetHolidayAuto(c.holidayAuto);
        if (c.withObjects) {
            Add({"A", 12, 15, 1, 1});
        }
        Script({{11, CCalendar::kUserToggle}}, c.answer);
        doc.GetCalendarUpdate().OnCalendar();
        EXPECT_EQ(Asked(), c.asked);
        EXPECT_TRUE(doc.GetState().GetWorkCalendar().IsHoliday(ChartDay(11)));
        if (c.withObjects) {
            EXPECT_EQ(StartDay("A"), 12);
        }
    }
}

TEST_F(CalendarUpdateTest, TheDaysMoveWhatFollowsThemAndTheProgressRunsFromZeroToHundred) {
    // Day 11 becomes a holiday just before A, so A, which started on day 12, is pushed a day later
    // to 13.
    Add({"A", 12, 15, 1, 1});
    Script({{11, CCalendar::kUserToggle}}, IDOK);
    doc.GetCalendarUpdate().OnCalendar();
    EXPECT_EQ(StartDay("A"), 13);
    std::vector<std::string> texts;
    for (const std::string& text : ui->StatusTexts()) {
        if (Sjis::ToUtf8(text).starts_with("カレンダー更新中")) {
            texts.push_back(Sjis::ToUtf8(text));
        }
    }
    // There is one text for each day 0..30, with the percent taken over 30 days. For example,
    // index 15 reads 50%.
    ASSERT_EQ(texts.size(), 31u); // one a day of the period 0 .. 30
    EXPECT_EQ(texts.front(), "カレンダー更新中...( 0% )");
    EXPECT_EQ(texts[15], "カレンダー更新中...( 50% )");
    EXPECT_EQ(texts.back(), "カレンダー更新中...( 100% )");
}

TEST_F(CalendarUpdateTest, TheBoxKeepsTheAdjustmentInsideTheChartPeriod) {
    // A lies at days 40..45, past the period's end at 30. The limited case runs first, so A is
    // still on day 40 when the unlimited case moves it to 41 for the new holiday on day 35.
    Add({"A", 40, 45, 1, 1});
    for (const bool limit : {true, false}) {
        SCOPED_TRACE(limit);
        doc.GetState().GetWorkCalendar().Clear();
        Script({{35, CCalendar::kUserToggle}}, IDOK, limit);
        doc.GetCalendarUpdate().OnCalendar();
        EXPECT_EQ(StartDay("A"), limit ? 40 : 41);
    }
}

TEST_F(CalendarUpdateTest, AHolidayTurnedWorkingDayDeletesNothingAndPullsWhatFollows) {
    // Day 10 becomes a working day: what lies on it stays, what follows comes a day earlier.
    AddAll({{"on the day", 10, 11, 1, 1},
            {"before", 6, 11, 2, 2},
            {"after", 11, 14, 2, 2},
            {"over", 8, 13, 3, 3},
            {"later", 20, 22, 4, 4}});
    AddEvent(10);
    AddEvent(12);
    // Flag 0 turns the holiday on day 10 into a plain working day.
    Script({{10, 0}}, IDOK);
    doc.GetCalendarUpdate().OnCalendar();
    EXPECT_EQ(doc.GetState().GetObjCount(), 7);
    // Traced: "before" (6..11) keeps its start and ends on 10. "after" (11..14) becomes 10..13.
    // "over" (8..13) keeps 8 and ends on 12. "later" (20..22) starts on 19. The events on days 10
    // and 12 become 10 and 11, and all 7 objects remain.
    EXPECT_EQ(StartDay("on the day"), 10);
    EXPECT_EQ(EndDay("on the day"), 11);
    EXPECT_EQ(EndDay("before"), 10);
    EXPECT_EQ(StartDay("after"), 10);
    EXPECT_EQ(EndDay("after"), 13);
    EXPECT_EQ(StartDay("over"), 8);
    EXPECT_EQ(EndDay("over"), 12);
    EXPECT_EQ(StartDay("later"), 19);
    EXPECT_EQ(EventDays(), (std::vector<int>{10, 11}));
}

TEST_F(CalendarUpdateTest, ADayThatKeepsItsKindUnderAnotherFlagMovesNothing) {
    // Day 10 is a rule holiday, day 11 a rule holiday worked (0x30), day 12 a working day: each
    // takes another flag of its own kind, every day of the calendar being adjusted over.
    struct Case {
        const char* what;
        int day;
        BYTE flag;
    };
    const Case cases[] = {
        {"a rule holiday marked by the user", 10, CCalendar::kUserToggle},
        {"a worked rule holiday back to a plain working day", 11, 0},
        {"a working day marked as a worked rule holiday", 12, 0x30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().FreeAllObjects();
        ui->ClearRecords();
        doc.GetState().GetWorkCalendar().Clear();
        // Each case rebuilds the calendar with day 10 a rule holiday and day 11 a worked one. It
        // then gives one day another flag of the same kind.
        doc.GetState().GetWorkCalendar().SetDayFlag(ChartDay(10).GetTime(),
                                                    CCalendar::kRuleHoliday);
        doc.GetState().GetWorkCalendar().SetDayFlag(ChartDay(11).GetTime(), 0x30);
        AddAll({{"A", 8, 14, 1, 1},
                {"B", 14, 18, 1, 1, 0, kLineShapeStraight, false, false, 0, true},
                {"C", 20, 22, 2, 2}});
        AddEvent(16);
        // The question is still asked, because a flag changed. The chart's bytes must nevertheless
        // stay as they were, and the day must keep its new flag.
        const Bytes before = ChartBytes(doc);
        // The limit is off, so the period box cannot be what keeps the objects in place.
        Script({{c.day, c.flag}}, IDOK, false);
        doc.GetCalendarUpdate().OnCalendar();
        EXPECT_TRUE(Asked());
        EXPECT_EQ(ChartBytes(doc), before);
        EXPECT_EQ(doc.GetState().GetWorkCalendar().GetDayFlag(ChartDay(c.day).GetTime()), c.flag);
    }
}

TEST_F(CalendarUpdateTest, OneUndoTakesTheWholeEditBack) {
    // The days move different objects (C alone on day 15, the event on none), so each column
    // edit appends other copies to the chart's list.
    AddAll({{"A", 4, 9, 1, 1}, {"B", 9, 12, 1, 1}, {"C", 12, 20, 2, 2}});
    AddEvent(14);
    Add({"D", 22, 25, 3, 3});
    // The calendar is copied before the edit so the undo can be checked to restore it exactly, as
    // well as the chart's bytes.
    CCalendar calendar;
    doc.GetState().GetWorkCalendar().CopyTo(&calendar);
    const Bytes before = ChartBytes(doc);
    // Three days change: day 10 becomes a working day, and days 11 and 15 become holidays. One
    // Undo call must report 1 and restore both the chart and the calendar.
    Script({{10, 0}, {11, CCalendar::kUserToggle}, {15, CCalendar::kUserToggle}}, IDOK);
    doc.GetCalendarUpdate().OnCalendar();
    ASSERT_NE(ChartBytes(doc), before);
    ASSERT_EQ(doc.GetState().GetUndoHistory().Undo(), 1);
    EXPECT_EQ(ChartBytes(doc), before);
    EXPECT_TRUE(doc.GetState().GetWorkCalendar().IsSameAs(&calendar));
}

// The house of 2027 over the shipped holidays: the site closes on 13 and 14 August. The question
// is asked before anything changes, and it names what the adjustment will move: the interior
// work by count, the completion inspection onto a Sunday and the hand-over past the period's end
// by name and date. Yes gives exactly that; No takes the calendar and changes nothing else; no
// box follows either.
TEST_F(CalendarUpdateTest, TheQuestionNamesWhatWillMoveBeforeAnythingChanges) {
    // The scoped paths give the test its own folders. The file at AppRegKeyDefaultPath is
    // overwritten with its namesake from the source tree's data folder.
    ScopedPaths paths;
    std::filesystem::copy_file(
        std::filesystem::path(SourceDir()) / "data" / AppRegKeyDefaultPath().filename(),
        AppRegKeyDefaultPath(), std::filesystem::copy_options::overwrite_existing);
    // The chart's layout, which the copy the question is worked out on reads.
    std::filesystem::copy_file(std::filesystem::path(DataDir()) / "MASTER01.LYT",
                               paths.Shipped() / "MASTER01.LYT");
    struct Event {
        const char* text;
        CTime date;
        CTime after; // its date after a yes
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
        int answer;
        std::string asked; // UTF-8, the list under the question
    };
    // This is the expected question for both house cases: one process and two events move, the
    // inspection onto a holiday and the hand-over past the period's end.
    const std::string house = "次の日付が変わります。\n"
                              "・工程 1件\n"
                              "・行事 2件\n"
                              "　　竣工検査 2027/09/17→2027/09/19（休日）\n"
                              "　　引渡し 2027/09/30→2027/10/02（工期の外）\n";
    const std::vector<Case> cases = {
        {"the house, yes",
         {{"竣工検査", CTime(2027, 9, 17), CTime(2027, 9, 19)},
          {"引渡し", CTime(2027, 9, 30), CTime(2027, 10, 2)}},
         IDOK,
         house},
        {"the house, no",
         {{"竣工検査", CTime(2027, 9, 17), CTime(2027, 9, 17)},
          {"引渡し", CTime(2027, 9, 30), CTime(2027, 9, 30)}},
         IDCANCEL,
         house},
        {"an event moved onto a working day",
         {{"中間検査", CTime(2027, 9, 15), CTime(2027, 9, 17)}},
         IDOK,
         "次の日付が変わります。\n"
         "・工程 1件\n"
         "・行事 1件\n"
         "　　中間検査 2027/09/15→2027/09/17\n"},
        {"nothing after the closed days",
         {{"地鎮祭", CTime(2027, 4, 5), CTime(2027, 4, 5)}},
         IDOK,
         "移る工程・行事はありません。\n"},
    };
    // Each case rebuilds a chart for April to September 2027, with the generated holidays taken as
    // the calendar's rules.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.GetState().FreeAllObjects();
        CSyokiSet& settings = doc.GetState().GetSyokiSet();
        settings.SetStartDate(CTime(2027, 4, 1));
        settings.SetEndDate(CTime(2027, 9, 30));
        CCalendar& calendar = doc.GetState().GetWorkCalendar();
        calendar.MakeHolidays(nullptr, TRUE, TRUE);
        calendar.TakeRules();
        KouteiPlan plan;
        plan.name = "内装";
        plan.startRow = plan.endRow = 1;
        plan.workingDays = true;
        CKoutei* process = Add(plan);
        // The process spans the closed days (2 to 27 August) when the first event is after 1
        // August, and otherwise sits in April before them. So in the last case nothing follows the
        // closed days.
        const bool later = c.events.front().date > CTime(2027, 8, 1);
        process->SetStartDate(later ? CTime(2027, 8, 2) : CTime(2027, 4, 12));
        process->SetEndDate(later ? CTime(2027, 8, 27) : CTime(2027, 4, 20));
        for (const Event& e : c.events) {
            std::unique_ptr<CEvent> event = doc.GetEvents().CreateEvent();
            event->SetStartDate(e.date);
            event->SetStartRow(3);
            event->SetText(Sjis::FromUtf8(e.text));
            doc.GetState().AddObj(event.release(), FALSE);
        }
        const Bytes before = ChartBytes(doc);
        // 13 and 14 August are toggled to holidays in the dialog's calendar.
        ui->OnDialog("CalendarSet", [](DialogRequest& r) {
            auto& request = static_cast<CalendarSetRequest&>(r);
            for (const int day : {13, 14}) {
                request.calendar->ToggleDayFlag(2027, 8, day, CCalendar::kUserToggle);
            }
            return IDOK;
        });
        std::string asked;
        bool unchangedWhenAsked = false;
        // At question time the handler reads the list from the moves callback with the box on. It
        // also records whether the chart is still unchanged and 13 August not yet a holiday there.
        ui->OnDialog("AutoAdjust", [&](DialogRequest& r) {
            auto& request = static_cast<AutoAdjustRequest&>(r);
            EXPECT_TRUE(request.limitToPeriod) << "the box starts on";
            if (request.moves) {
                asked = Sjis::ToUtf8(request.moves(true));
            }
            unchangedWhenAsked = ChartBytes(doc) == before &&
                                 !doc.GetState().GetWorkCalendar().IsHoliday(CTime(2027, 8, 13));
            return c.answer;
        });
        ui->ClearRecords();
        // Whatever the answer, the calendar is taken: 13 August is a holiday afterwards, and no
        // message follows.
        doc.GetCalendarUpdate().OnCalendar();
        EXPECT_EQ(asked, c.asked);
        EXPECT_TRUE(unchangedWhenAsked);
        EXPECT_TRUE(doc.GetState().GetWorkCalendar().IsHoliday(CTime(2027, 8, 13)));
        EXPECT_TRUE(ui->MessageTexts().empty()) << "nothing told after the act";
        // Events are gathered in chart order and compared with each case's after dates, which
        // equal the before dates on No.
        std::vector<std::pair<std::string, CTime>> dates;
        std::vector<std::pair<std::string, CTime>> expected;
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            if (const CEvent* event = AsEvent(doc.GetState().GetNextObj(pos))) {
                dates.emplace_back(Sjis::ToUtf8(event->GetText()), event->GetStartDate());
            }
        }
        for (const Event& e : c.events) {
            expected.emplace_back(e.text, e.after);
        }
        EXPECT_EQ(dates, expected);
        if (c.answer != IDOK) {
            EXPECT_EQ(ChartBytes(doc), before) << "no changes nothing but the calendar";
        }
    }
}

// A long list keeps the question a few lines high: the processes by count with the first few of
// those on a day off or outside the period, the events flagged first, the first few of each kind
// and how many more; what goes out of the chart last.
TEST(CalendarMovesTest, ALongListNamesTheFirstFewOfAKindAndCountsTheRest) {
    // Twelve processes each move two days. The even ones land on a day off and the last one falls
    // outside the period, so 7 are flagged. There are also nine events, of which only E7 is
    // flagged, and one removed process, R.
    CCalendarMoves moves;
    const CTime day(2027, 9, 1);
    const CTimeSpan two(2, 0, 0, 0);
    for (int i = 0; i < 12; ++i) {
        const CTime first = day + CTimeSpan(i, 0, 0, 0);
        moves.Add({CCalendarMoves::Kind::Process, "P" + std::to_string(i), first, first + two,
                   first + two, first + two + two, i % 2 == 0, i == 11});
    }
    for (int i = 0; i < 9; ++i) {
        const CTime first = day + CTimeSpan(i, 0, 0, 0);
        moves.Add({CCalendarMoves::Kind::Event, "E" + std::to_string(i), first, first, first + two,
                   first + two, i == 7, false});
    }
    // The ninth field marks R as removed. All its dates are the same day, so its line shows one
    // date.
    moves.Add({CCalendarMoves::Kind::Process, "R", day, day, day, day, false, false, true});
    // Processes list only the flagged ones: five shown and 7 - 5 = 2 counted. Events list the
    // flagged E7 first, then E0..E3 to make five, with 9 - 5 = 4 counted. Removed processes come
    // last.
    EXPECT_EQ(Sjis::ToUtf8(moves.Lines()),
              "次の日付が変わります。\n"
              "・工程 12件（うち休日または工期の外 7件）\n"
              "　　P0 2027/09/01～2027/09/03→2027/09/03～2027/09/05（休日）\n"
              "　　P2 2027/09/03～2027/09/05→2027/09/05～2027/09/07（休日）\n"
              "　　P4 2027/09/05～2027/09/07→2027/09/07～2027/09/09（休日）\n"
              "　　P6 2027/09/07～2027/09/09→2027/09/09～2027/09/11（休日）\n"
              "　　P8 2027/09/09～2027/09/11→2027/09/11～2027/09/13（休日）\n"
              "　　ほか2件\n"
              "・行事 9件\n"
              "　　E7 2027/09/08→2027/09/10（休日）\n"
              "　　E0 2027/09/01→2027/09/03\n"
              "　　E1 2027/09/02→2027/09/04\n"
              "　　E2 2027/09/03→2027/09/05\n"
              "　　E3 2027/09/04→2027/09/06\n"
              "　　ほか4件\n"
              "・消える工程 1件（長さがなくなるため）\n"
              "　　R 2027/09/01\n");
}

// Random charts and calendar edits: the question is the adjustment worked out on a copy, and a
// yes gives the chart exactly what it named. The oracle reads every process and event of the
// chart before and after the yes, in the chart's order, and keeps those whose dates changed.
TEST_F(CalendarUpdateTest, AYesGivesTheChartExactlyWhatTheQuestionNamed) {
    const CTimeSpan oneDay(1, 0, 0, 0);
    struct Placed {
        CCalendarMoves::Kind kind;
        std::string key; // a process's number, an event's text
        CTime start;
        CTime end;
    };
    // Collects every process, keyed by its number, and every event, keyed by its text, in the
    // chart's order, after clearing the selection.
    const auto placed = [this] {
        std::vector<Placed> all;
        doc.GetState().UnselectAll(FALSE);
        for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
            CDataHeader* object = doc.GetState().GetNextObj(pos);
            if (const CKoutei* process = AsKoutei(object)) {
                all.push_back({CCalendarMoves::Kind::Process,
                               std::to_string(NumberKey(process->GetSeqNumber())),
                               process->GetStartTime(), process->GetEndTime()});
            } else if (const CEvent* event = AsEvent(object)) {
                all.push_back({CCalendarMoves::Kind::Event, event->GetText(), event->GetStartDate(),
                               event->GetStartDate()});
            }
        }
        return all;
    };
    // Eighty fixed seeds make the charts reproducible. Each seed rebuilds the chart, the calendar
    // and the records.
    for (unsigned seed = 1; seed <= 80; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        doc.GetState().FreeAllObjects();
        ui->ClearRecords();
        doc.GetState().GetWorkCalendar().Clear();
        // Zero to three rule holidays fall within days 0..40, which reaches past the period's end
        // at 30.
        for (int i = pick(0, 3); i > 0; --i) {
            doc.GetState().GetWorkCalendar().SetDayFlag(ChartDay(pick(0, 40)).GetTime(),
                                                        CCalendar::kRuleHoliday);
        }
        const int processes = pick(1, 8);
        for (int i = 0; i < processes; ++i) {
            KouteiPlan plan;
            plan.name = "P" + std::to_string(i);
            // Starts range from day -3 to 32, so some processes begin before the period or end
            // after it.
            plan.startDay = pick(-3, 32);
            plan.endDay = plan.startDay + pick(1, 8);
            plan.startRow = plan.endRow = pick(0, 9);
            plan.workingDays = pick(0, 1) == 1;
            plan.endRelation = plan.startRelation = true;
            Add(plan);
        }
        // Relation lines from the end of one process to the start of a later one.
        for (int i = processes > 1 ? pick(0, 2) : 0; i > 0; --i) {
            const std::string from = "P" + std::to_string(pick(0, processes - 1));
            const std::string to = "P" + std::to_string(pick(0, processes - 1));
            const CKoutei* f = Get(from);
            const CKoutei* t = Get(to);
            if (from == to || f->GetEndTime() > t->GetStartTime()) {
                continue;
            }
            KouteiPlan line;
            line.name = "R" + std::to_string(i);
            line.startDay = static_cast<int>((f->GetEndTime() - ChartDay(0)).GetDays());
            line.endDay = static_cast<int>((t->GetStartTime() - ChartDay(0)).GetDays());
            line.startRow = f->GetEndRow();
            line.endRow = t->GetStartRow();
            AddRelation(line, from, to);
        }
        // The event texts E1..En are distinct, since events are keyed by their text.
        for (int i = pick(0, 4); i > 0; --i) {
            CEvent* event = AddEvent(pick(-2, 33));
            event->SetText("E" + std::to_string(i));
        }
        std::vector<std::pair<int, BYTE>> days;
        for (int i = pick(1, 4); i > 0; --i) {
            const int day = pick(0, 32);
            // Each picked day is flipped: a holiday of the chart becomes kNoHoliday, any other day
            // kUserToggle. The chart's calendar is read, not the edit, so a day picked twice gets
            // the same flag.
            days.emplace_back(day,
                              doc.GetState().GetWorkCalendar().IsHoliday(ChartDay(day)) != FALSE
                                  ? CCalendar::kNoHoliday
                                  : CCalendar::kUserToggle);
        }
        const bool limit = pick(0, 1) == 1;
        // The prediction is worked out on a copy of the calendar carrying the same flags the
        // dialog will set.
        CCalendar edited;
        doc.GetState().GetWorkCalendar().CopyTo(&edited);
        for (const auto& [day, flag] : days) {
            edited.SetDayFlag(ChartDay(day).GetTime(), flag);
        }
        const std::optional<CCalendarMoves> named = doc.GetCalendarUpdate().WorkOut(edited, limit);
        // If WorkOut yields nothing, the first message text is printed to show why.
        ASSERT_TRUE(named.has_value())
            << (ui->MessageTexts().empty() ? std::string() : ui->MessageTexts().front());
        const std::vector<Placed> was = placed();
        std::string asked;
        Script(days, IDOK, limit);
        // This replaces the question handler that Script set, so the box and the list both use the
        // same limit choice.
        ui->OnDialog("AutoAdjust", [&](DialogRequest& r) {
            auto& request = static_cast<AutoAdjustRequest&>(r);
            request.limitToPeriod = limit;
            asked = request.moves ? request.moves(limit) : std::string();
            return IDOK;
        });
        doc.GetCalendarUpdate().OnCalendar();
        // The question shown must equal the prediction made beforehand.
        EXPECT_EQ(asked, named->Lines());
        const std::vector<Placed> now = placed();
        std::map<std::string, const Placed*> after;
        for (const Placed& object : now) {
            after[object.key] = &object;
        }
        // A process's end is exclusive, so one that ends after it starts has its last day one day
        // before its end; for example, days 5..8 give 7. An event, or a process with no length,
        // uses its end itself.
        const auto lastDay = [&oneDay](const Placed& object) {
            return object.kind == CCalendarMoves::Kind::Process && object.end > object.start
                       ? object.end - oneDay
                       : object.end;
        };
        std::vector<CCalendarMoves::Move> moved;
        // This is the oracle. An object missing after the yes is a removal, with its old dates for
        // both old and new. An unchanged object is skipped. Any other gets its new first and last
        // days, is offDay if its new start or end is a holiday in the edited calendar, and is
        // outside if it now reaches past either end of the period.
        for (const Placed& old : was) {
            const auto found = after.find(old.key);
            CCalendarMoves::Move move;
            move.kind = old.kind;
            // Only events carry a name. Processes get an empty one, which is why the predicted
            // moves are cleared of process names below.
            move.name = old.kind == CCalendarMoves::Kind::Event ? old.key : std::string();
            move.wasFirst = move.first = old.start;
            move.wasLast = move.last = lastDay(old);
            if (found == after.end()) {
                move.removed = true;
                moved.push_back(move);
                continue;
            }
            const Placed& next = *found->second;
            if (next.start == old.start && next.end == old.end) {
                continue;
            }
            move.first = next.start;
            move.last = lastDay(next);
            move.offDay =
                edited.IsHoliday(next.start) != FALSE || edited.IsHoliday(next.end) != FALSE;
            move.outside = move.first < doc.GetState().GetSyokiSet().GetStartDate() ||
                           move.last > doc.GetState().GetSyokiSet().GetEndDate();
            moved.push_back(move);
        }
        // Every object that disappeared must be one named as removed, so all the others stay in
        // the chart.
        EXPECT_EQ(now.size() + static_cast<std::size_t>(std::count_if(
                                   moved.begin(), moved.end(),
                                   [](const CCalendarMoves::Move& m) { return m.removed; })),
                  was.size())
            << "only what is named goes";
        // The prediction must list the same moves in the same order as the oracle, which walks the
        // chart's order.
        ASSERT_EQ(named->Moves().size(), moved.size());
        for (std::size_t i = 0; i < moved.size(); ++i) {
            CCalendarMoves::Move told = named->Moves()[i];
            if (told.kind == CCalendarMoves::Kind::Process) {
                told.name.clear(); // the oracle does not name processes
            }
            EXPECT_EQ(told, moved[i]) << i;
        }
    }
}

} // namespace
} // namespace tembra::test
