// The process links across a change of the day counting. Calendar-day processes keep their length
// in days while the working-day processes around them are counted anew, so a successor that
// started at a process's end no longer would: before the dates move the contacts are recorded
// (KouteiChainOrder), and afterwards each process that followed others starts again where the
// latest of them now ends, keeping its own length as the new side counts it. What follows it
// follows in turn, in one walk over the chains.
//
// The successors keep their spare days: taking the difference from them would lose what the way
// back needs to find the dates again, and a chart switched to elapsed days and back must come
// back as it was.
//
// On the way back, the processes that get their kept calendar dates again stay where they were;
// those changed in elapsed days, converted by the rules, are joined to them: a node they shared
// in elapsed days is shared again, at the kept date.
#include "document/daycount/DayCountingConversion.h"

#include "document/daycount/DayCounting.h"
#include "model/Koutei.h"
#include "model/KouteiChainOrder.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tembra {

void CDayCountingConversion::RepairKouteiChains(const std::vector<CKoutei*>& processes,
                                                const KouteiChainOrder& chains,
                                                const DayCounting& counting) {
    RejoinKouteiChains(processes, chains, counting, std::vector<bool>(processes.size(), false));
}

void CDayCountingConversion::RejoinKouteiChains(const std::vector<CKoutei*>& processes,
                                                const KouteiChainOrder& chains,
                                                const DayCounting& counting,
                                                const std::vector<bool>& kept) {
    // The end of a changed process that kept processes followed: at the earliest of their starts,
    // the process's start staying (no process is turned round or left a point).
    std::vector<bool> endHeld(processes.size(), false);
    for (std::size_t i = 0; i < processes.size(); ++i) {
        if (kept[i]) {
            continue;
        }
        CKoutei& process = *processes[i];
        std::optional<CTime> held;
        for (const std::size_t s : chains.SuccessorsOf(i)) {
            if (s != i && kept[s]) {
                const CTime start = processes[s]->GetStartTime();
                held = held ? std::min(*held, start) : start;
            }
        }
        if (held && *held > process.GetStartTime()) {
            process.SetEndDate(*held);
            endHeld[i] = true;
        }
    }
    for (const std::size_t i : chains.Order()) {
        const auto predecessors = chains.PredecessorsOf(i);
        if (kept[i] || predecessors.empty()) {
            continue;
        }
        CTime start = processes[predecessors.front()]->GetEndTime();
        for (const std::size_t p : predecessors) {
            start = std::max(start, processes[p]->GetEndTime());
        }
        CKoutei& process = *processes[i];
        if (start == process.GetStartTime()) {
            continue;
        }
        if (endHeld[i] && start < process.GetEndTime()) {
            // Both nodes are shared with processes that stay: the process spans between them.
            process.SetStartDate(start);
            continue;
        }
        const bool workingDays = process.CountsWorkingDays();
        const CTimeSpan length =
            counting.LengthOf(process.GetStartTime(), process.GetEndTime(), workingDays);
        process.SetStartDate(start);
        process.SetEndDate(counting.EndOf(start, length, workingDays));
    }
}

} // namespace tembra
