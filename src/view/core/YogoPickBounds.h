// The box of all the terms of a process as a term pick measures it on the view's device context
// (GetYogoRect with every term, logical units), kept for each process from one pick to the next
// so that a click does not lay out the terms of every process of the chart again.
//
// An entry keeps what the box follows from: the box estimated without a device context, which
// follows the process's places, its line and the terms' places, sizes and offsets as the
// measured box does, and each term's text and attributes with its font, which the measuring
// adds. Each use compares them with the process as it is, so a process or a term changed since
// the last pick is measured anew whoever changed it. What moves or scales every term
// (PickLayoutKey, with the default term font) drops every entry when it changes.
#pragma once

#include "model/AttrBlocks.h"
#include "platform/Types.h"
#include "view/core/PickEntries.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tembra {

class CDC;
class CKoutei;
class CPageLayout;

class CYogoPickBounds {
public:
    // Starts a pick on the device context, over a chart of at most objects processes: entries
    // made for another layout state or mapping are dropped, and once the entries outnumber the
    // chart's processes twice over, those no pick has used since the last such sweep (deleted
    // processes among them) are let go.
    void BeginPick(CDC* dc, const CPageLayout& layout, std::size_t objects);
    // The box of the process's terms (not normalised, as GetYogoRect gives it), measured now
    // when its entry is missing or no longer matches the process.
    CRect Get(CDC* dc, const CPageLayout& layout, const CKoutei& process);

private:
    struct Term {
        std::string text;
        CElemAttr attr;
    };
    struct Entry {
        std::uint64_t pick = 0;
        bool filled = false;
        CRect estimate;
        std::vector<Term> terms;
        CRect box;
    };

    static bool SameTerms(const Entry& entry, const CKoutei& process);
    static bool SameAttr(const CElemAttr& a, const CElemAttr& b);

    PickEntries<CKoutei, Entry> m_entries;
};

} // namespace tembra
