// What the automatic adjustment of a calendar update moves (CalendarUpdate.h): every process and
// event whose dates it changes, where it stood and where it goes, and whether it lands on a day
// off of the new calendar or outside the chart period; and what it takes out of the chart (a
// relation line that a pulled-back day leaves no longer than a point, as any move of processes
// takes such a line out). It is worked out on a copy of the chart
// before anything changes, and the question before the adjustment is read off it (Lines): the
// processes by count, the events by name and date, with the first few of a kind named and how
// many more, so that the box stays the height of a few lines however much moves.
//
// Dates are days: a process from its first working day to its last (the day before its end
// node), an event on its day. Texts are CP932, as the message boxes take them.
#pragma once

#include "platform/Time.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tembra {

class CCalendarMoves {
public:
    // How many objects of a kind the question names before it counts the rest.
    static constexpr std::size_t kNamed = 5;

    enum class Kind { Process, Event };

    struct Move {
        Kind kind = Kind::Process;
        // An event's text, a process's first term; without one, its row ("3行目").
        std::string name;
        CTime wasFirst;
        CTime wasLast;
        CTime first;
        CTime last;
        // It lands on a day off of the new calendar (a node or the event's day).
        bool offDay = false;
        // It lands, in part, outside the chart period.
        bool outside = false;
        // It is taken out of the chart (first and last are where it stood).
        bool removed = false;

        bool operator==(const Move&) const = default;
    };

    void Add(Move move) { m_moves.push_back(std::move(move)); }
    const std::vector<Move>& Moves() const { return m_moves; }
    bool Empty() const { return m_moves.empty(); }

    // The question's lines, each ended: what moves, the processes by count with those that land
    // on a day off or outside the period named, then the events each by name, old date → new
    // date, and where it lands when that is a day off or outside the period; the first kNamed of
    // a list and "ほか<n>件"; then what is taken out, by name and date. A line saying that nothing
    // moves when nothing does.
    std::string Lines() const;

    bool operator==(const CCalendarMoves&) const = default;

private:
    std::vector<Move> m_moves;
};

} // namespace tembra
