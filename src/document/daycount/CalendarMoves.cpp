// The question's list of what a calendar update's adjustment moves.
#include "document/daycount/CalendarMoves.h"

#include "platform/Sjis.h"
#include "platform/StableSort.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tembra {

namespace {

std::string Day(const CTime& day) {
    return day.Format("%Y/%m/%d");
}

// "休日", "工期の外", both, or nothing.
std::string Where(const CCalendarMoves::Move& move) {
    std::string where;
    if (move.offDay) {
        where = Sjis::FromUtf8("休日");
    }
    if (move.outside) {
        where += (where.empty() ? "" : Sjis::FromUtf8("・")) + Sjis::FromUtf8("工期の外");
    }
    return where.empty() ? where : Sjis::FromUtf8("（") + where + Sjis::FromUtf8("）");
}

std::string Span(const CTime& first, const CTime& last) {
    return first == last ? Day(first) : Day(first) + Sjis::FromUtf8("～") + Day(last);
}

// One named object, indented under its kind's line: where it stood, and where it goes unless it
// goes out.
std::string Named(const CCalendarMoves::Move& move) {
    std::string line = Sjis::FromUtf8("　　") + move.name + " " + Span(move.wasFirst, move.wasLast);
    if (!move.removed) {
        line += Sjis::FromUtf8("→") + Span(move.first, move.last) + Where(move);
    }
    return line + "\n";
}

// The first few of the list a line each, then how many more.
std::string FirstFew(const std::vector<const CCalendarMoves::Move*>& list) {
    std::string lines;
    for (std::size_t i = 0; i < list.size() && i < CCalendarMoves::kNamed; ++i) {
        lines += Named(*list[i]);
    }
    if (list.size() > CCalendarMoves::kNamed) {
        lines += Sjis::FromUtf8("　　ほか") + std::to_string(list.size() - CCalendarMoves::kNamed) +
                 Sjis::FromUtf8("件\n");
    }
    return lines;
}

} // namespace

std::string CCalendarMoves::Lines() const {
    if (m_moves.empty()) {
        return Sjis::FromUtf8("移る工程・行事はありません。\n");
    }
    std::vector<const Move*> flaggedProcesses;
    std::vector<const Move*> events;
    std::vector<const Move*> removed;
    std::size_t processes = 0;
    for (const Move& move : m_moves) {
        if (move.removed) {
            removed.push_back(&move);
        } else if (move.kind == Kind::Event) {
            events.push_back(&move);
        } else {
            ++processes;
            if (move.offDay || move.outside) {
                flaggedProcesses.push_back(&move);
            }
        }
    }
    // What lands on a day off or outside the period first: that is what the user must see.
    StableSort(events.begin(), events.end(), [](const Move* a, const Move* b) {
        return (a->offDay || a->outside) && !(b->offDay || b->outside);
    });
    std::string lines = Sjis::FromUtf8("次の日付が変わります。\n");
    if (processes != 0) {
        lines += Sjis::FromUtf8("・工程 ") + std::to_string(processes) + Sjis::FromUtf8("件");
        if (!flaggedProcesses.empty()) {
            lines += Sjis::FromUtf8("（うち休日または工期の外 ") +
                     std::to_string(flaggedProcesses.size()) + Sjis::FromUtf8("件）");
        }
        lines += "\n" + FirstFew(flaggedProcesses);
    }
    if (!events.empty()) {
        lines += Sjis::FromUtf8("・行事 ") + std::to_string(events.size()) +
                 Sjis::FromUtf8("件\n") + FirstFew(events);
    }
    if (!removed.empty()) {
        lines += Sjis::FromUtf8("・消える工程 ") + std::to_string(removed.size()) +
                 Sjis::FromUtf8("件（長さがなくなるため）\n") + FirstFew(removed);
    }
    return lines;
}

} // namespace tembra
