// The bounds of the chart's events as a click or a band tests them (device units of the view's
// device context, with the layout's second drawing pass flag set and without it), kept for each
// event from one pick to the next so that a click does not lay out the text of every event of
// the chart again.
//
// An entry keeps what the event's bounds follow from: its date and row, its placement,
// offsets, text size words and style, its own font and its text. Each use compares them with
// the event as it is, so an event changed since the last pick (by a command, a dialog or
// anything else, told to the views or not) is laid out anew. What moves or scales every event
// (PickLayoutKey, with the default event font) is compared once per pick, and a difference
// drops every entry. A text with date macros is laid out on every pick: what it expands to follows
// from the calendar and the day.
#pragma once

#include "platform/Types.h"
#include "view/core/PickEntries.h"

#include <cstdint>
#include <string>

namespace tembra {

class CDC;
class CEvent;
class CPageLayout;

class CEventPickBounds {
public:
    struct Bounds {
        // Normalised device units: with the second drawing pass flag set, and without it.
        CRect pass;
        CRect plain;
    };

    // Starts a pick on the device context, over a chart of at most objects events: entries
    // made for another layout state or mapping are dropped, and once the entries outnumber the
    // chart's events twice over, those no pick has used since the last such sweep (deleted
    // events among them) are let go.
    void BeginPick(CDC* dc, const CPageLayout& layout, std::size_t objects);
    // The event's bounds, laid out now when its entry is missing or no longer matches it. The
    // layout's second drawing pass flag is cleared afterwards.
    Bounds Get(CDC* dc, CPageLayout& layout, const CEvent& event);

private:
    struct Entry {
        std::uint64_t pick = 0;
        bool filled = false;
        CTime date;
        WORD row = 0;
        WORD fontHeigh = 0;
        WORD fontWidth = 0;
        WORD form = 0;
        WORD style = 0;
        LONG offsetX = 0;
        LONG offsetY = 0;
        short ownFont = 0;
        LOGFONT font{};
        std::string text;
        Bounds bounds;
    };

    static bool Matches(const Entry& entry, const CEvent& event);
    static void Fill(Entry& entry, const CEvent& event);
    static Bounds LayOut(CDC* dc, CPageLayout& layout, const CEvent& event);

    PickEntries<CEvent, Entry> m_entries;
};

} // namespace tembra
