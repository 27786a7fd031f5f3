/*
 * Decides how the program starts from the clock, the chart period and the command line. The date
 * warning is worked out on every path; embedding, automation and a normal start are then
 * exclusive.
 */
#include "shell/core/StartupPlan.h"

#include "model/Utility.h"

namespace tembra {

// Now must lie from the minimum date up to the end of the maximum date's day. The chart period,
// less two days, must also fit before the maximum. With kikan 2 the last start is the maximum date
// itself; with kikan 10 it is eight days before it.
bool IsStartDateValid(const CTime& now, long kikan) {
    if (now < GetMinDate() || now >= GetMaxDate() + kOneDay) {
        return false;
    }
    const CTime lastStart = GetMaxDate() - CTimeSpan(kikan - 2, 0, 0, 0);
    return lastStart > now;
}

StartupPlan PlanStartup(const CTime& now, long kikan, const CCommandLineInfo& command,
                        bool startMinimised) {
    StartupPlan plan;
    plan.warnDate = !IsStartDateValid(now, kikan);
    if (command.m_bRunEmbedded) {
        // This platform embeds no chart in another program's document.
        plan.exitCode = 1;
        return plan;
    }
    if (command.m_bRunAutomated) {
        plan.automation = true;
        return plan;
    }
    plan.singleInstance = true;
    // The splash shows only when the command line names nothing and the start is not minimised.
    plan.splash = command.m_bEmpty && !startMinimised;
    plan.recovery = true;
    return plan;
}

} // namespace tembra
