// Why the session-bus service refuses a client's call before its member runs: a value the member
// would read as something else (a period swapped, a row count cut to the last, a margin taken as
// none, an unknown field answered as empty), a value longer than the field it goes into, a date
// the chart does not show, a row it does not have. The members keep their own reading for their
// other callers; a client is told, with the argument and the range it must lie in, and nothing
// changes.
//
// Arguments are as the bus hands them to the members: every one a string (UTF-8), a number as
// its decimal text. The texts of the refusals are UTF-8; they quote at most the start of a
// client's text.
#pragma once

#include "automation/AutomationArgs.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tembra {

class CTembraDoc;
class CTembraDocAutomation;

struct CallRefusal {
    // The string-table message the window would have shown for the value (its id), or 0: an
    // argument out of its range.
    unsigned message = 0;
    std::string text;
};

// One call being checked: its member, its arguments and the chart.
struct AutoCall {
    const CTembraDocAutomation& chart;
    std::string_view member;
    const std::vector<AutoArg>& args;

    // The argument's text (empty when missing).
    const std::string& Arg(std::size_t i) const;
    // A number argument (the bus hands numbers over as their decimal text).
    long long Number(std::size_t i) const;
    // "KikanChange: argument 2 (the end date '2027/03/01')".
    std::string Which(std::size_t i, std::string_view what) const;
    CTembraDoc& Doc() const;
};

// The check of one member's calls (AutomationMethod::refuse): the refusal, or none when the call
// may run.
using CallCheck = std::optional<CallRefusal> (*)(const AutoCall& call);

// The checks of the members, each beside its member in the member table (AutomationInvoke.cpp).
std::optional<CallRefusal> RefusesNothing(const AutoCall& call);
std::optional<CallRefusal> CheckFileSaveAs(const AutoCall& call);
std::optional<CallRefusal> CheckHeaderItemSet(const AutoCall& call);
std::optional<CallRefusal> CheckHeaderItemGet(const AutoCall& call);
std::optional<CallRefusal> CheckTakeInData(const AutoCall& call);
std::optional<CallRefusal> CheckRegularizeData(const AutoCall& call);
std::optional<CallRefusal> CheckAddKoumokuData(const AutoCall& call);
std::optional<CallRefusal> CheckModifyKeisenType(const AutoCall& call);
std::optional<CallRefusal> CheckClearLine(const AutoCall& call);
std::optional<CallRefusal> CheckPaperChange(const AutoCall& call);
std::optional<CallRefusal> CheckKikanChange(const AutoCall& call);
std::optional<CallRefusal> CheckLineChange(const AutoCall& call);
std::optional<CallRefusal> CheckChangeNobeToReki(const AutoCall& call);

// The refusal of member called with args on the chart, by the member's check, or none when the
// call may run (or names no member).
std::optional<CallRefusal> RefuseCall(const CTembraDocAutomation& chart, std::string_view member,
                                      const std::vector<AutoArg>& args);

// The refusal of a value written to a property of the chart (MaeYohaku, AtoYohaku,
// InsertLine), or none.
std::optional<std::string> RefuseProperty(const CTembraDocAutomation& chart, std::string_view name,
                                          long long value);

// The chart's rows, as a client counts them.
std::string ChartRowsText(const CTembraDocAutomation& chart);

} // namespace tembra
