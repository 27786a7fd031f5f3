// What a save of a chart counting elapsed days cannot carry of what the chart keeps in memory for
// its way back to calendar days (DayCountingReturn, and the calendar it left): the file of an
// elapsed-day chart holds no holiday and no calendar date, so a chart opened from it goes back
// over the holiday rules alone and converts every date anew. The save asks first, naming what
// goes; the file format stays as it is.
#pragma once

#include "platform/Time.h"

#include <string>
#include <vector>

namespace tembra {

struct ElapsedSaveLosses {
    // Days the chart closed that the holiday rules make working days (site closures), and days
    // off by the rules that the chart works; in date order.
    std::vector<CTime> closures;
    std::vector<CTime> workedDays;
    // Objects (processes, events, progress lines, fills) whose dates on days off only the kept
    // dates give back.
    int objectsOnDaysOff = 0;
    // The period begins or ends on a day off.
    bool periodOnDayOff = false;
    // The date rows or the holiday shading the chart showed in calendar days are its own.
    bool display = false;

    bool Empty() const {
        return closures.empty() && workedDays.empty() && objectsOnDaysOff == 0 && !periodOnDayOff &&
               !display;
    }
};

// The string of the question before such a save.
constexpr unsigned kElapsedSaveQuestionId = 5972;

// The question (CP932): what the file will not hold, the days by date (the first few and how
// many), and that converting back to calendar days before the save keeps it.
std::string ElapsedSaveQuestion(const ElapsedSaveLosses& losses);

} // namespace tembra
