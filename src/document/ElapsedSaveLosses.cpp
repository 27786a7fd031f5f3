/*
 * Builds the CP932 question asked before saving an elapsed-day chart, with one bullet line per
 * kind of loss, and fills it into string-table entry kElapsedSaveQuestionId.
 */
#include "document/ElapsedSaveLosses.h"

#include "platform/Sjis.h"
#include "platform/StringTable.h"

#include <cstddef>
#include <string>

namespace tembra {

namespace {

// The days a list names before it only counts the rest.
constexpr std::size_t kDaysNamed = 5;

// Literals here are UTF-8 and are converted so that the whole question stays CP932.
std::string J(const char* utf8) {
    return Sjis::FromUtf8(utf8);
}

// "・<what> <n>日：<the first few dates>、ほか<m>日"
std::string DayLine(const char* what, const std::vector<CTime>& days) {
    std::string line = J("・") + J(what) + " " + std::to_string(days.size()) + J("日：");
    for (std::size_t i = 0; i < days.size() && i < kDaysNamed; ++i) {
        if (i > 0) {
            line += J("、");
        }
        line += days[i].Format("%Y/%m/%d");
    }
    // For example, with 7 days the first five dates are named and the line ends in ほか2日.
    if (days.size() > kDaysNamed) {
        line += J("、ほか") + std::to_string(days.size() - kDaysNamed) + J("日");
    }
    return line + "\n";
}

} // namespace

std::string ElapsedSaveQuestion(const ElapsedSaveLosses& losses) {
    std::string lines;
    if (!losses.closures.empty()) {
        lines += DayLine("カレンダーの休工日", losses.closures);
    }
    if (!losses.workedDays.empty()) {
        lines += DayLine("カレンダーで稼働日にした休日", losses.workedDays);
    }
    if (losses.objectsOnDaysOff > 0) {
        lines += J("・休日にある日付（工程・イベント・進捗線・塗り潰し ") +
                 std::to_string(losses.objectsOnDaysOff) + J("件）：稼働日に移ります\n");
    }
    if (losses.periodOnDayOff) {
        lines += J("・休日に始まる・終わる工期\n");
    }
    if (losses.display) {
        lines += J("・日付欄の行（和暦など）と休日の表示\n");
    }
    // Every line ends in a newline, so the joined lines fill the template as one argument.
    return FormatString(LoadString(kElapsedSaveQuestionId), {lines});
}

} // namespace tembra
