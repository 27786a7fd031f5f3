// The members of the automation interface as one table: each member's name as clients call it,
// what each of its arguments is, the kind of its answer, whether it only reads the chart, the
// call, and the check that refuses a call whose values the member would read as something else
// (CallRefusals.h). The document's Invoke runs members by this table and the bus describes and
// checks its calls by it, so a member is added or changed in one place, its check with it.
#pragma once

#include "automation/AutomationArgs.h"
#include "automation/CallRefusals.h"
#include "document/state/ChartChange.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace tembra {

class CTembraDocAutomation;

// What a member reads from an argument. Every argument is a string; a number may come as a
// number too.
enum class AutoArgKind {
    Text,        // a text, a date, a name of the member's own choice
    Path,        // a file path
    Number,      // a whole number
    CloseOption, // how a chart closes: 0 given up, 1 saved, 2 asked
};

constexpr std::size_t kMaxAutoArgs = 5;

// What a member leaves of the chart's one-step undo history: never a part of the user's last
// edit, which an undo would then take back together with the member.
enum class AutoUndo {
    // Changes nothing the history refers to: it reads, saves, takes records in apart from the
    // chart, or opens a file (which forgets the history itself).
    Untouched,
    // Its changes are recorded whole: an undo takes back the member and nothing else.
    OwnStep,
    // Changes the chart without a whole record of it: once it has done so (answered success),
    // nothing is left to undo.
    NoStep,
};

struct AutomationMethod {
    std::string_view name;
    int arguments;
    std::array<AutoArgKind, kMaxAutoArgs> kinds;
    AutoResult::Kind answer;
    // Only reads the chart: every other member may change it, and a gesture the user holds on
    // the chart ends first, as a command of the program's own ends it.
    bool readsOnly;
    AutoUndo undo;
    AutoResult (*call)(CTembraDocAutomation&, const std::vector<AutoArg>&);
    // What the bus refuses before the call runs (RefusesNothing for a member that takes every
    // call it is given).
    CallCheck refuse;
    // What a call that answered success changed of the chart, as the chart's windows are told
    // it when the member itself tells them nothing (the members that change the chart without a
    // redraw spare the windows a flicker, never the change: a window shows the chart it
    // belongs to).
    ChartChange changes = ChartChange::None;
};

// The members in the order the interface describes them.
std::span<const AutomationMethod> AutomationMethods();
// The member of that name, or null.
const AutomationMethod* FindAutomationMethod(std::string_view name);
// The choices of a close option (DocClose): what a member takes, nothing else.
bool IsCloseOption(int option);

} // namespace tembra
