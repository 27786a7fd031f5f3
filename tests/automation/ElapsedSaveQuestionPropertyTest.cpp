// Random charts with closures and worked holidays of their own before and after day 1, and as
// their neighbour charts with none, taken to elapsed days (mostly day 1 on a day of the period,
// holidays counted, 1 : 1; some with other values of 暦日→延日変換), some with 初期設定（延）
// opened and closed with 決定, and saved in elapsed days, the question before the save answered
// to write. What the question lists must be what the user then finds: the chart of this sitting
// taken back to calendar days, and the chart of the file opened again and taken back, each
// through the program's own dialogs as they open (延日→暦日変換 on its proposal, 初期設定（暦）
// closed with 決定 on its model). The oracle reads the dates off the two charts and off the
// question's text, in this file's own terms: every process and event by its name, every fill by
// its dates, and the work period; each one that lies elsewhere is listed with the dates it had
// and has, and none that stays is listed. So are the spare days of every process (some have them,
// some more than their span), said to be beyond what a save keeps exactly where they run past the
// span of the chart of the sitting, and what 延日→暦日変換 proposed to each chart: listed, with a
// reason, exactly when the two proposals differ.
// Each chart is saved twice, made alike from its seed: in the current version (5972), and in an
// older one, chosen in 名前を付けて保存 (5973) or the chart's own form kept by Ctrl+S (5974,
// answered with that form). The older versions that hold no fills name them as lost, and give
// none of them a date on the way back: the file the user reopens has none.
// Two dozen seeds run in the suite; TEMBRA_PROPERTY_SEEDS runs more by hand.
#include "AutomationFixture.h"

#include "document/ChartEvents.h"
#include "document/ChartTerms.h"
#include "document/DayCountingChange.h"
#include "document/LossyWrite.h"
#include "document/parts/ChartHatches.h"
#include "document/requests/DocFileRequests.h"
#include "model/Calendar.h"
#include "model/KtkmHatch.h"
#include "model/RecordCast.h"
#include "platform/RegKey.h"
#include "support/PropertySeeds.h"
#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tembra::test {
namespace {
// Beside the other tests of the binary, compiled in one file with them.
namespace elapsed_question {

namespace fs = std::filesystem;

// A day as the oracle writes it; "-" for none.
std::string DateText(const CTime& date) {
    return date.GetTime() == 0 ? std::string("-") : date.Format("%Y-%m-%d");
}

// The first and last day of an object or of the work period.
struct Span {
    std::string first;
    std::string last;

    bool operator==(const Span&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Span& span) {
    return out << span.first << ".." << span.last;
}

// A span in days as the question writes it: "3日", "2.5日".
std::string DaysText(const CTimeSpan& span) {
    std::ostringstream text;
    if (span.GetTotalSeconds() % kOneDay.GetTotalSeconds() == 0) {
        text << span.GetTotalSeconds() / kOneDay.GetTotalSeconds();
    } else {
        text << std::fixed << std::setprecision(1)
             << static_cast<double>(span.GetTotalSeconds()) / kOneDay.GetTotalSeconds();
    }
    return text.str() + "日";
}

// What a process spans as a save counts it: its working time where it counts working days (the
// hours of its days off left out), else the whole span.
CTimeSpan SpanAsSaved(const CKoutei& process, const CCalendar& calendar) {
    const CTime start = process.GetStartTime();
    const CTime end = process.GetEndTime();
    CTimeSpan span = end - start;
    if (!process.CountsWorkingDays()) {
        return span;
    }
    for (CTime day(start.GetYear(), start.GetMonth(), start.GetDay()); day < end; day += kOneDay) {
        if (calendar.IsHoliday(day) != FALSE) {
            span -= std::min(day + kOneDay, end) - std::max(day, start);
        }
    }
    return span;
}

// The spare days of a process, and whether the chart holds more of them than its span.
struct Spare {
    std::string days;
    bool beyondSpan = false;
};

// The dates of a chart: processes and events by their names, fills in the order of their list.
struct Dates {
    std::map<std::string, Span> processes;
    std::map<std::string, Spare> spare;
    std::map<std::string, Span> events;
    std::vector<Span> fills;
    Span period;
};

Dates DatesOf(CTembraDoc& doc) {
    Dates dates;
    doc.GetState().UnselectAll(FALSE);
    const CCalendar& calendar = doc.GetState().GetWorkCalendar();
    for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
        CDataHeader* object = doc.GetState().GetNextObj(pos);
        if (const CKoutei* p = AsKoutei(object)) {
            dates.processes[p->GetYogo(0)->GetText()] = {DateText(p->GetStartTime()),
                                                         DateText(p->GetEndTime())};
            dates.spare[p->GetYogo(0)->GetText()] = {DaysText(p->GetSpareDays()),
                                                     p->GetSpareDays() > SpanAsSaved(*p, calendar)};
        } else if (const CEvent* e = AsEvent(object)) {
            dates.events[e->GetText()] = {DateText(e->GetStartDate()), DateText(e->GetStartDate())};
        }
    }
    for (POSITION pos = doc.GetState().GetHatchList()->GetHeadPosition(); pos != nullptr;) {
        const CKtkmHatch* fill = doc.GetState().GetHatchList()->GetNext(pos);
        dates.fills.push_back({DateText(fill->GetStartDate()), DateText(fill->GetEndDate())});
    }
    const CSyokiSet& settings = doc.GetState().GetSyokiSet();
    dates.period = {DateText(settings.GetWorkStartDate()), DateText(settings.GetWorkEndDate())};
    return dates;
}

// What one line of the question says of an object: its first and last day as it had them and as
// it has them; a side the line does not give ("終わり …" gives the last day only) is said to stay.
struct Said {
    std::optional<std::string> firstWas;
    std::optional<std::string> firstIs;
    std::optional<std::string> lastWas;
    std::optional<std::string> lastIs;
};

// Whether the line says what happened to the object: the days it gives are the days it had and
// has, and a day it does not give stayed.
bool Agrees(const Said& said, const Span& was, const Span& is) {
    const auto side = [](const std::optional<std::string>& saidWas,
                         const std::optional<std::string>& saidIs, const std::string& dayWas,
                         const std::string& dayIs) {
        if (!saidWas && !saidIs) {
            return dayWas == dayIs;
        }
        return saidWas == dayWas && saidIs == dayIs;
    };
    return side(said.firstWas, said.firstIs, was.first, is.first) &&
           side(said.lastWas, said.lastIs, was.last, is.last);
}

// The days of a change as the question writes it, "2031/03/15→03/13", "2031/05/04～05/08→
// 05/01～05/07": in order, a day without its year in the year of the line's first day.
std::vector<std::string> DaysOfChange(const std::string& change) {
    static const std::regex day("(([0-9]{4})/)?([0-9]{2})/([0-9]{2})");
    std::vector<std::string> days;
    std::string year;
    for (auto it = std::sregex_iterator(change.begin(), change.end(), day);
         it != std::sregex_iterator(); ++it) {
        if ((*it)[2].matched && year.empty()) {
            year = (*it)[2].str();
        }
        if ((*it)[2].matched) {
            days.push_back((*it)[2].str() + "-" + (*it)[3].str() + "-" + (*it)[4].str());
            continue;
        }
        days.push_back(year + "-" + (*it)[3].str() + "-" + (*it)[4].str());
    }
    return days;
}

// One change read: "始まり a→b", "終わり a→b", "a～b→c～d" or, of a one-day object, "a→b".
std::optional<Said> ReadChange(const std::string& change) {
    const std::vector<std::string> days = DaysOfChange(change);
    Said said;
    if (change.rfind("始まり ", 0) == 0 && days.size() == 2) {
        said.firstWas = days[0];
        said.firstIs = days[1];
    } else if (change.rfind("終わり ", 0) == 0 && days.size() == 2) {
        said.lastWas = days[0];
        said.lastIs = days[1];
    } else if (days.size() == 4) {
        said = {days[0], days[2], days[1], days[3]};
    } else if (days.size() == 2) {
        said = {days[0], days[1], days[0], days[1]};
    } else {
        return std::nullopt;
    }
    return said;
}

// What the question lists of the way back: the lines of each group by kind, the names of the
// processes and events before their changes.
struct Listed {
    std::map<std::string, std::vector<std::string>> processes;
    std::map<std::string, std::vector<std::string>> events;
    std::vector<std::string> fills;
    std::vector<std::string> period;
    // The processes' spare days: the change, and whether the question says a save keeps no more.
    std::map<std::string, std::vector<std::pair<std::string, bool>>> spare;
    // The proposal of 延日→暦日変換: what the sitting's was and the file's is, and the reason.
    std::vector<std::string> proposals;
    std::string proposalWhy;
    // How many fills the question says the file does not hold ("・塗り潰し 2件（残りません）").
    int lostFills = 0;
    // A line this file cannot read: told, as a failure of the question's form.
    std::vector<std::string> unread;
};

Listed ReadQuestion(const std::string& text) {
    Listed listed;
    std::istringstream lines(text);
    std::string line;
    std::string group;
    const std::string item = "　";
    const std::string head = "・";
    const std::string period = "・暦日に戻したときの工期：";
    const std::string spare = "暦日に戻したときの工程の余裕日数";
    const std::string beyond = "（工程の日数を超える分は、暦日で保存しても残りません）";
    static const std::regex lost("・塗り潰し ([0-9]+)件（残りません）");
    static const std::regex proposal("・延日→暦日変換の提案：(.*)→(.*)（(.*)）");
    bool spareBeyond = false;
    while (std::getline(lines, line)) {
        std::smatch count;
        if (std::regex_match(line, count, lost)) {
            listed.lostFills = std::stoi(count[1].str());
            group.clear();
        } else if (std::smatch said; std::regex_match(line, said, proposal)) {
            listed.proposals.push_back(said[1].str());
            listed.proposals.push_back(said[2].str());
            listed.proposalWhy = said[3].str();
            group.clear();
        } else if (line.rfind(head + spare, 0) == 0) {
            group = spare;
            spareBeyond = line.size() >= beyond.size() &&
                          line.compare(line.size() - beyond.size(), beyond.size(), beyond) == 0;
        } else if (line.rfind(item, 0) == 0 && group == spare) {
            // "P1 2031/05/04～05/08 3日→2日": the name, the dates, the change.
            const std::string object = line.substr(item.size());
            listed.spare[object.substr(0, object.find(' '))].emplace_back(
                object.substr(object.rfind(' ') + 1), spareBeyond);
        } else if (line.rfind(period, 0) == 0) {
            listed.period.push_back(line.substr(period.size()));
            group.clear();
        } else if (line.rfind(head, 0) == 0) {
            group = line.substr(head.size(), line.find(' ') - head.size());
        } else if (line.rfind(item, 0) == 0 && !group.empty()) {
            const std::string object = line.substr(item.size());
            const std::size_t space = object.find(' ');
            if (group == "暦日に戻したときの工程の日付" && space != std::string::npos) {
                listed.processes[object.substr(0, space)].push_back(object.substr(space + 1));
            } else if (group == "暦日に戻したときの行事の日付" && space != std::string::npos) {
                listed.events[object.substr(0, space)].push_back(object.substr(space + 1));
            } else if (group == "暦日に戻したときの塗り潰しの日付") {
                listed.fills.push_back(object);
            } else if (group.find("日付") != std::string::npos) {
                listed.unread.push_back(line);
            }
        }
    }
    return listed;
}

// The objects of one kind, named: each that lies elsewhere is listed once with what happened to
// it, none that stays is listed, nothing else is listed.
void ExpectListedAsMoved(const char* kind, const std::map<std::string, Span>& was,
                         const std::map<std::string, Span>& is,
                         const std::map<std::string, std::vector<std::string>>& listed) {
    for (const auto& [name, span] : was) {
        SCOPED_TRACE(std::string(kind) + " " + name);
        ASSERT_EQ(is.count(name), 1u);
        const Span& now = is.at(name);
        const auto it = listed.find(name);
        if (span == now) {
            EXPECT_EQ(it, listed.end()) << "stays at " << span << " but is listed";
            continue;
        }
        ASSERT_NE(it, listed.end()) << span << " -> " << now << " is not listed";
        ASSERT_EQ(it->second.size(), 1u);
        const std::optional<Said> said = ReadChange(it->second.front());
        ASSERT_TRUE(said) << it->second.front();
        EXPECT_TRUE(Agrees(*said, span, now))
            << "listed " << it->second.front() << "; goes " << span << " -> " << now;
    }
    for (const auto& [name, changes] : listed) {
        EXPECT_EQ(was.count(name), 1u) << kind << " " << name << " is listed and not in the chart";
    }
}

// The fills, known by their dates: as many listed as lie elsewhere, each line what happened to
// one of them.
void ExpectFillsListedAsMoved(const std::vector<Span>& was, const std::vector<Span>& is,
                              const std::vector<std::string>& listed) {
    ASSERT_EQ(was.size(), is.size());
    std::vector<std::string> left = listed;
    for (std::size_t i = 0; i < was.size(); ++i) {
        if (was[i] == is[i]) {
            continue;
        }
        const auto it = std::find_if(left.begin(), left.end(), [&](const std::string& change) {
            const std::optional<Said> said = ReadChange(change);
            return said && Agrees(*said, was[i], is[i]);
        });
        EXPECT_NE(it, left.end()) << "fill " << was[i] << " -> " << is[i] << " is not listed";
        if (it != left.end()) {
            left.erase(it);
        }
    }
    EXPECT_TRUE(left.empty()) << "listed fills that stay: " << ::testing::PrintToString(left);
}

// The forms a chart in elapsed days is saved in, and the question each asks.
struct SaveForm {
    const char* name;
    int version;
    // Chosen as the file type of 名前を付けて保存; else the chart's own form, which Ctrl+S keeps.
    bool chosen;
    UINT question;
    // The answer that writes this form.
    int answer;
    bool holdsFills;
};

constexpr SaveForm kCurrentForm{
    "the current version", kCurrentFileVersion, false, kElapsedSaveQuestionId, IDYES, true};
// The older versions of 名前を付けて保存, none holding fills, and the first version that holds
// them, as the form of a chart read from such a file.
constexpr SaveForm kOlderForms[] = {
    {"V4.0", 40000, true, kVersionSaveQuestionId, IDYES, false},
    {"V4.1", 41001, true, kVersionSaveQuestionId, IDYES, false},
    {"V5.0", 50000, true, kVersionSaveQuestionId, IDYES, false},
    {"V5.2, the chart's own", 52000, false, kFormChoiceQuestionId, IDNO, true},
};

class ElapsedSaveQuestionPropertyTest : public AutomationFixture {
protected:
    ElapsedSaveQuestionPropertyTest() {
        // The holidays the program ships.
        fs::copy_file(fs::path(DataDir()) / AppRegKeyDefaultPath().filename(),
                      AppRegKeyDefaultPath(), fs::copy_options::overwrite_existing);
        AcceptElapsedSettingsAsTheyOpen();
        AcceptCalendarSettingsAsTheyOpen();
        // 暦日→延日変換 with the day, the elapsed day, the holidays, the ratio and the rounding the
        // round chose.
        ui->OnDialog("CalDateToDayDlg", [this](DialogRequest& r) {
            auto& request = static_cast<CalDateToDayDlgRequest&>(r);
            DayConversionValues values;
            values.year = anchor.GetYear();
            values.month = anchor.GetMonth();
            values.day = anchor.GetDay();
            values.holidayChoice = holidayChoice;
            values.dayNumber = dayNumber;
            values.fromRatio = ratio.first;
            values.toRatio = ratio.second;
            values.round = rounding;
            const DayConversionCheck check =
                CheckDayConversion(DayConversionKind::kToElapsed, values, *request.settings);
            EXPECT_EQ(check.message, 0u);
            request.conversion = check.conversion;
            return check.message == 0 ? IDOK : IDCANCEL;
        });
        // 延日→暦日変換 closed with 決定 on what it proposes, which is noted.
        ui->OnDialog("DayToCalDateDlg", [this](DialogRequest& r) {
            auto& request = static_cast<DayToCalDateDlgRequest&>(r);
            proposed.push_back(InitialDayConversion(*request.settings, request.wayBack));
            const DayConversionCheck check = CheckDayConversion(DayConversionKind::kToCalendar,
                                                                proposed.back(), *request.settings);
            EXPECT_EQ(check.message, 0u);
            request.conversion = check.conversion;
            return check.message == 0 ? IDOK : IDCANCEL;
        });
    }

    CTime DayIn(const CTime& first, int days) {
        return first + CTimeSpan(Between(random, 0, std::max(days - 1, 0)), 0, 0, 0);
    }

    // A chart over the shipped holidays, with the day it goes to elapsed days with chosen: a
    // period after 2020 with margins or none, closures and worked holidays of its own before and
    // after that day (or none), chains of processes counting working days or calendar days,
    // events and fills on any day.
    std::unique_ptr<CTembraDoc> MakeChart(bool ownDays) {
        std::unique_ptr<CTembraDoc> chart = NewChart();
        chart->GetState().GetOperation().SetHolidayAuto(1);
        CCalendar& calendar = chart->GetState().GetWorkCalendar();
        calendar.MakeHolidays(nullptr, TRUE, TRUE);
        calendar.TakeRules();
        CSyokiSet& settings = chart->GetState().GetSyokiSet();
        CTime first = DayIn(CTime(2021, 1, 4), 14 * 365);
        // A quarter of the periods start on a Sunday: a work start on a day off.
        if (OneIn(random, 4)) {
            while (first.GetDayOfWeek() != 1) {
                first += kOneDay;
            }
        }
        const int length = Between(random, 40, 300);
        settings.SetMaeYohaku(CTimeSpan(OneIn(random, 2) ? Between(random, 1, 5) : 0, 0, 0, 0));
        settings.SetAtoYohaku(CTimeSpan(Between(random, 0, 3), 0, 0, 0));
        settings.SetStartDate(first - settings.GetMaeYohaku());
        settings.SetEndDate(first + CTimeSpan(length - 1, 0, 0, 0) + settings.GetAtoYohaku());
        const int before = Between(random, 2, length / 2);
        anchor = first + CTimeSpan(before, 0, 0, 0);
        if (ownDays) {
            // A day of the chart's own toggled: a working day closed, or a holiday worked.
            for (int i = Between(random, 1, 3); i > 0; --i) {
                calendar.ToggleDayFlag(DayIn(first, before).GetTime(), CCalendar::kUserToggle);
            }
            for (int i = Between(random, 1, 3); i > 0; --i) {
                calendar.ToggleDayFlag(DayIn(anchor + kOneDay, length - before - 1).GetTime(),
                                       CCalendar::kUserToggle);
            }
        }
        const CTime last = first + CTimeSpan(length, 0, 0, 0);
        CTime chainEnd = last;
        WORD lastRow = 0;
        for (int i = Between(random, 1, 5); i > 0; --i) {
            // A third follows the one before on its row.
            const bool follows = chainEnd < last && OneIn(random, 3);
            const CTime start = follows ? chainEnd : DayIn(first, length - 1);
            CChartPos pos;
            pos.SetStartDate(start);
            pos.SetEndDate(std::min(start + CTimeSpan(Between(random, 1, 30), 0, 0, 0), last));
            const WORD row = follows ? lastRow : static_cast<WORD>(i);
            lastRow = row;
            pos.SetStartRow(row);
            pos.SetEndRow(row);
            std::unique_ptr<CKoutei> process =
                chart->GetState().CreateKoutei(&pos, AssignNumber::Yes);
            process->GetLines()->GetAttr().m_holiday = OneIn(random, 3) ? 0 : 1;
            std::unique_ptr<CYogo> term = chart->GetTerms().CreateYogo();
            term->SetText("P" + std::to_string(i));
            process->AddYogo(term, TRUE);
            chainEnd = process->GetEndTime();
            chart->GetState().AddObj(process.release(), FALSE);
        }
        for (int i = Between(random, 0, 3); i > 0; --i) {
            std::unique_ptr<CEvent> event = chart->GetEvents().CreateEvent();
            event->SetStartDate(DayIn(first, length));
            event->SetStartRow(static_cast<WORD>(20 + i));
            event->SetText("E" + std::to_string(i));
            chart->GetState().AddObj(event.release(), FALSE);
        }
        for (int i = Between(random, 0, 2); i > 0; --i) {
            const CTime start = DayIn(first, length - 1);
            chart->GetState().GetHatchList()->AddTail(
                chart->GetHatches()
                    .CreateHatch(CKtkmHatch::kDateBand, 1, 0, start,
                                 start + CTimeSpan(Between(random, 1, 10), 0, 0, 0), 0, 0, 0, 0)
                    .release());
        }
        return chart;
    }

    // 延日→暦日 through the command, as the user takes it.
    static void TakeBack(CTembraDoc& chart) {
        chart.GetDayCounting().OnChangeNobeReki();
        ASSERT_EQ(chart.GetState().GetSyokiSet().GetNobeMode(), 0);
    }

    void SaveAndCheck(std::uint32_t seed, const SaveForm& form);

    std::mt19937 random;
    // Rounds whose question the chart's own days reach; rounds whose form leaves out a fill.
    int askedWithOwnDays = 0;
    int droppedFills = 0;
    // The calendar day the chart goes to elapsed days with, and the values that go with it.
    CTime anchor;
    int holidayChoice = 0;
    int dayNumber = 1;
    std::pair<int, int> ratio{1, 1};
    bool rounding = true;
    // What 延日→暦日変換 proposed, in the order it opened.
    std::vector<DayConversionValues> proposed;
    // Rounds whose question names spare days, and a proposal.
    int namedSpareDays = 0;
    int namedProposals = 0;
};

// Spare days for some processes, up to more than their span, drawn apart from the chart (the
// charts of the seeds stay as they were made). Every third seed gives its first process a day more
// than its span, so that each slice of the suite's seeds meets spare days a save cannot keep.
void GiveSpareDays(CTembraDoc& chart, std::uint32_t seed) {
    std::mt19937 apart(seed ^ 0x5eedu);
    chart.GetState().UnselectAll(FALSE);
    const CCalendar& calendar = chart.GetState().GetWorkCalendar();
    bool beyond = seed % 3 == 0;
    for (POSITION pos = chart.GetState().GetHeadObjPosition(); pos != nullptr;) {
        CKoutei* process = AsKoutei(chart.GetState().GetNextObj(pos));
        if (process == nullptr) {
            continue;
        }
        if (beyond) {
            const CTimeSpan span = SpanAsSaved(*process, calendar);
            process->SetSpareDays(CTimeSpan(span.GetDays() + 1, 0, 0, 0));
            beyond = false;
        } else if (OneIn(apart, 3)) {
            process->SetSpareDays(CTimeSpan(Between(apart, 1, 4), 0, 0, 0));
        }
    }
}

// A proposal as the question writes it: "第1日 2031/03/15", then the choices of another form.
std::string ProposalText(const DayConversionValues& values) {
    std::string text = "第" + std::to_string(values.dayNumber) + "日 " +
                       CTime(values.year, values.month, values.day).Format("%Y/%m/%d");
    if (values.holidayChoice != 0) {
        text += "・休日無効";
    }
    if (values.fromRatio != 1 || values.toRatio != 1) {
        text += "・係数 " + std::to_string(values.fromRatio) + ":" + std::to_string(values.toRatio);
        if (!values.round && values.fromRatio != values.toRatio) {
            text += "・丸めない";
        }
    }
    return text;
}

// The spare days of each process: each that the way back from the file gives otherwise is listed
// once with what it had and has, said to run past what a save keeps exactly when the chart of the
// sitting has more than the span a save counts; none that comes back is listed.
void ExpectSpareListed(const Dates& was, const Dates& is, const Listed& listed) {
    for (const auto& [name, spare] : was.spare) {
        SCOPED_TRACE("process " + name);
        const auto it = listed.spare.find(name);
        const std::string now = is.spare.at(name).days;
        if (spare.days == now) {
            EXPECT_EQ(it, listed.spare.end()) << "keeps " << spare.days << " but is listed";
            continue;
        }
        ASSERT_NE(it, listed.spare.end()) << spare.days << " -> " << now << " is not listed";
        ASSERT_EQ(it->second.size(), 1u);
        EXPECT_EQ(it->second.front().first, spare.days + "→" + now);
        EXPECT_EQ(it->second.front().second, spare.beyondSpan);
    }
    for (const auto& [name, changes] : listed.spare) {
        EXPECT_EQ(was.spare.count(name), 1u)
            << "process " << name << " is listed, not in the chart";
    }
}

// The chart of the seed, made again alike, taken to elapsed days and saved in the form; the
// question checked against what the user finds. Counts the rounds whose question the chart's own
// days reach, and those whose form leaves out a fill the chart has.
void ElapsedSaveQuestionPropertyTest::SaveAndCheck(std::uint32_t seed, const SaveForm& form) {
    SCOPED_TRACE(form.name);
    random.seed(seed);
    // One chart in four has no days of its own: the question it gets is checked alike.
    const bool ownDays = seed % 4 != 0;
    std::unique_ptr<CTembraDoc> chart = MakeChart(ownDays);
    GiveSpareDays(*chart, seed);
    // Mostly day 1 on the day, holidays counted, 1 : 1; else another day number, holidays
    // not counted, another ratio or no rounding.
    holidayChoice = OneIn(random, 4) ? 1 : 0;
    dayNumber = OneIn(random, 3) ? Between(random, -2, 5) : 1;
    ratio = OneIn(random, 4) ? std::pair<int, int>{1, 2} : std::pair<int, int>{1, 1};
    rounding = !OneIn(random, 4);
    chart->GetDayCounting().OnChangeNobeReki();
    ASSERT_GT(chart->GetState().GetSyokiSet().GetNobeMode(), 0);
    // Half the charts have their settings of elapsed days opened and closed with 決定 before
    // the save, as a user looking at them does.
    if (OneIn(random, 2)) {
        chart->GetDayCounting().OnSyokiSet();
        ASSERT_GT(chart->GetState().GetSyokiSet().GetNobeMode(), 0);
    }

    // 名前を付けて保存 in elapsed days, in the file type chosen, or the chart's own form kept;
    // the question answered with the form.
    const fs::path path = files.Path() / ("seed" + std::to_string(seed) + "-" +
                                          std::to_string(form.version) + ".tbr");
    // The answer of a round before whose question did not come answers nothing here.
    ui->ClearRecords();
    ui->DropAnswers();
    ui->QueueAnswer(form.answer);
    if (form.chosen) {
        ui->OnDialog("FileDialog",
                     [chosen = path.string(), version = form.version](DialogRequest& r) {
                         auto& request = static_cast<FileDialogRequest&>(r);
                         request.path = chosen;
                         request.saveVersion = version;
                         return IDOK;
                     });
        ASSERT_TRUE(chart->DoSave(std::string(), TRUE));
    } else {
        chart->GetState().SetSaveVersion(form.version);
        ASSERT_TRUE(chart->DoSave(path.string(), TRUE));
    }
    const std::vector<UINT> shown = Messages();
    std::string question;
    if (!shown.empty()) {
        ASSERT_EQ(shown, std::vector<UINT>{form.question});
        question = MessageTexts().front();
        askedWithOwnDays += ownDays ? 1 : 0;
    }

    // What the user finds: this sitting's chart taken back, and the file's.
    proposed.clear();
    ASSERT_NO_FATAL_FAILURE(TakeBack(*chart));
    const Dates was = DatesOf(*chart);
    chart->SetModifiedFlag(FALSE);
    chart->OnCloseDocument();
    auto opened = std::make_unique<CTembraDoc>();
    ASSERT_TRUE(opened->OnOpenDocument(path.string()));
    ASSERT_NO_FATAL_FAILURE(TakeBack(*opened));
    const Dates is = DatesOf(*opened);
    opened->SetModifiedFlag(FALSE);
    opened->OnCloseDocument();
    fs::remove(path);

    const Listed listed = ReadQuestion(question);
    EXPECT_TRUE(listed.unread.empty()) << ::testing::PrintToString(listed.unread);
    ExpectListedAsMoved("process", was.processes, is.processes, listed.processes);
    ExpectListedAsMoved("event", was.events, is.events, listed.events);
    ExpectSpareListed(was, is, listed);
    namedSpareDays += listed.spare.empty() ? 0 : 1;
    // The proposals: named, with a reason, exactly when they differ; another form of the way the
    // chart came is what the file cannot hold.
    ASSERT_EQ(proposed.size(), 2u);
    if (proposed[0] == proposed[1]) {
        EXPECT_TRUE(listed.proposals.empty()) << ::testing::PrintToString(listed.proposals);
    } else {
        ++namedProposals;
        EXPECT_EQ(listed.proposals,
                  (std::vector<std::string>{ProposalText(proposed[0]), ProposalText(proposed[1])}));
        const DayConversionValues& came = proposed[0];
        if (came.dayNumber != 1 || came.holidayChoice != 0 || came.fromRatio != 1 ||
            came.toRatio != 1) {
            EXPECT_EQ(listed.proposalWhy, "第何日・休日・係数の指定はファイルに残りません");
        } else {
            EXPECT_FALSE(listed.proposalWhy.empty());
        }
    }
    if (form.holdsFills) {
        ExpectFillsListedAsMoved(was.fills, is.fills, listed.fills);
    } else {
        // The file holds none: each is named as lost, none has a date on the way back.
        EXPECT_TRUE(is.fills.empty());
        EXPECT_EQ(listed.lostFills, static_cast<int>(was.fills.size()));
        EXPECT_TRUE(listed.fills.empty()) << ::testing::PrintToString(listed.fills);
        droppedFills += was.fills.empty() ? 0 : 1;
    }
    if (was.period == is.period) {
        EXPECT_TRUE(listed.period.empty()) << ::testing::PrintToString(listed.period);
    } else {
        ASSERT_EQ(listed.period.size(), 1u) << was.period << " -> " << is.period;
        const std::optional<Said> said = ReadChange(listed.period.front());
        ASSERT_TRUE(said) << listed.period.front();
        EXPECT_TRUE(Agrees(*said, was.period, is.period))
            << "listed " << listed.period.front() << "; goes " << was.period << " -> " << is.period;
    }
    if (HasFailure()) {
        ADD_FAILURE() << "the question:\n" << question;
    }
}

TEST_F(ElapsedSaveQuestionPropertyTest, TheQuestionListsWhatTheWayBackFromTheFileMoves) {
    const SeedRange seeds = PropertySeeds(24);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        for (const SaveForm* form : {&kCurrentForm, &kOlderForms[seed % std::size(kOlderForms)]}) {
            SaveAndCheck(seed, *form);
            if (HasFailure()) {
                return;
            }
        }
    }
    // The rounds reach a question on a chart with days of its own, an older version that leaves
    // out a fill of the chart, spare days named and a proposal named.
    EXPECT_GT(askedWithOwnDays, 0);
    EXPECT_GT(droppedFills, 0);
    EXPECT_GT(namedSpareDays, 0);
    EXPECT_GT(namedProposals, 0);
}

} // namespace elapsed_question
} // namespace
} // namespace tembra::test
