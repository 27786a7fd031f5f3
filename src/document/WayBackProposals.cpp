#include "document/WayBackProposals.h"

#include "document/DayCountingChange.h"
#include "document/TembraDoc.h"
#include "document/comparison/ChartDifferences.h"
#include "document/requests/ModeChangeRequests.h"
#include "model/Calendar.h"
#include "model/SyokiSet.h"
#include "platform/Sjis.h"
#include "platform/Time.h"

#include <optional>
#include <string>

namespace tembra {

namespace {

std::string J(const char* utf8) {
    return Sjis::FromUtf8(utf8);
}

// The day of a date, as the dialog takes it.
CTime DayOf(const CTime& date) {
    return CTime(date.GetYear(), date.GetMonth(), date.GetDay());
}

// A proposal as 延日→暦日変換 shows it: "第1日 2025/04/07", with the choices that are not those
// a file's proposal has ("休日無効", the ratio elapsed : calendar as the dialog orders it,
// "丸めない" where the ratio's parts differ).
std::string Describe(const DayConversion& way) {
    std::string text = J("第") + std::to_string(way.offset.GetDays() + 1) + J("日 ") +
                       DayOf(way.date).Format("%Y/%m/%d");
    if (way.holidayChoice != 0) {
        text += J("・休日無効");
    }
    if (way.calendarRatio != 1 || way.elapsedRatio != 1) {
        text += J("・係数 ") + std::to_string(way.elapsedRatio) + ":" +
                std::to_string(way.calendarRatio);
        if (!way.round && way.calendarRatio != way.elapsedRatio) {
            text += J("・丸めない");
        }
    }
    return text;
}

// Whether the conversion is of the one form a file's proposal takes: day 1, holidays counted, the
// ratio 1 : 1.
bool OfFileForm(const DayConversion& way) {
    return way.offset.GetDays() == 0 && way.holidayChoice == 0 &&
           way.calendarRatio == way.elapsedRatio && way.calendarRatio == 1;
}

// Why the file could not hold what the chart of the sitting proposes (UTF-8): the first of the
// causes that holds, from the kept proposal, the one of the file, the calendar each goes back to
// and the work start.
const char* WhyNotHeld(const DayConversion& kept, const DayConversion& given,
                       const CCalendar& keptCalendar, const CCalendar& givenCalendar,
                       const CTime& workStart) {
    if (!OfFileForm(kept)) {
        return "第何日・休日・係数の指定はファイルに残りません";
    }
    const CTime dayOne = DayOf(kept.date);
    for (CTime day = DayOf(workStart); day <= dayOne; day += kOneDay) {
        if ((keptCalendar.IsHoliday(day) != FALSE) != (givenCalendar.IsHoliday(day) != FALSE)) {
            return "作業開始日から第1日までの休日の変更はファイルに残りません";
        }
    }
    if (DayOf(given.date) < dayOne) {
        return "作業開始日から第1日まで稼働日がなく、ファイルでは作業開始日と区別できません";
    }
    if (givenCalendar.IsHoliday(dayOne) != FALSE) {
        return "休日の第1日は、ファイルでは次の稼働日と区別できません";
    }
    return "ファイルには、第1日が作業開始日から何稼働日目かだけが残ります";
}

} // namespace

void CompareWayBackProposals(const CTembraDoc& kept, const CTembraDoc& given,
                             ChartDifferences& into) {
    const std::optional<DayConversion> keptWay = kept.GetDayCounting().KeptWayBack();
    const std::optional<DayConversion> givenWay = given.GetDayCounting().KeptWayBack();
    if (!keptWay || !givenWay) {
        return;
    }
    const std::string was = Describe(*keptWay);
    const std::string comes = Describe(*givenWay);
    if (was == comes) {
        return;
    }
    CCalendar keptCalendar;
    kept.GetDayCounting().CopyReturnCalendar(&keptCalendar);
    CCalendar givenCalendar;
    given.GetDayCounting().CopyReturnCalendar(&givenCalendar);
    const char* why = WhyNotHeld(*keptWay, *givenWay, keptCalendar, givenCalendar,
                                 given.GetState().GetSyokiSet().GetWorkStartDate());
    // A group of one setting: said on its own line, with the reason after it.
    into.Add(DifferenceOrder::WayBack, J("延日→暦日変換の提案"), {{}, was + J("→") + comes}, {},
             J(why));
}

} // namespace tembra
