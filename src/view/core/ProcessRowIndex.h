// The processes of a chart (those of the object list and of the selection alike) filed by their
// rows, so that a pick of processes in a box (the resource mode's clicks and bands) looks only at
// those on the rows near it instead of at every process of the chart.
//
// The index follows the entries of the two lists together, not which of them an entry stands in:
// a selection moves entries between the lists and leaves the index as it is. It is brought up to
// date when asked: a process redrawn since (CChartNotifier's touches, which every change of a
// process in place makes) is filed again by its dates and rows as they are now; an entry added,
// removed or given another object, a redraw of the whole chart, or more redrawn processes than
// the notifier remembers, and the index is made again from the lists.
#pragma once

#include "model/ObList.h"
#include "platform/Time.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tembra {

class CDataHeader;
class CDocumentState;
class CProcessReach;
class IPageLayoutDocument;

class CProcessRowIndex {
public:
    // The lists of the chart's state; the document's page-layout seam tells when every row was
    // laid out anew.
    CProcessRowIndex(CDocumentState& state, const IPageLayoutDocument& layout)
        : m_state(state), m_layout(layout) {}
    CProcessRowIndex(const CProcessRowIndex&) = delete;
    CProcessRowIndex& operator=(const CProcessRowIndex&) = delete;

    // The entries of both lists holding processes that are not far away from the reach's test
    // (CProcessReach::FarAway), in no order, into near. False when the index cannot tell (no
    // memory, or a layout whose rows it cannot search): then the caller walks the lists itself.
    bool Near(const CProcessReach& reach, std::vector<POSITION>& near);
    // Of entries of either list, those of the object list, put in its order. False when that
    // cannot be told for want of memory.
    bool KeepListed(std::vector<POSITION>& entries);

    const CDocumentState& GetState() const { return m_state; }

private:
    struct Entry {
        POSITION pos = nullptr;
        const CDataHeader* object = nullptr;
        CTime start;
        CTime end;
        int top = 0;
        int bottom = 0;
    };

    // What the lists' entries are: their changes less the moves between them, and their counts.
    struct Membership {
        std::uint64_t changes = 0;
        std::uint64_t count = 0;
        std::uint64_t whole = 0;
        bool operator==(const Membership&) const = default;
    };

    Membership MembershipNow() const;
    // Brings the index up to date; false when it could not be made.
    bool Sync();
    void Rebuild();
    // The process at pos as it is now; false for an entry that holds no process.
    static bool Read(POSITION pos, Entry& entry);
    void File(const Entry& entry);
    void Unfile(const CDataHeader* object);
    // The process redrawn since the index was last brought up to date, filed as it is now.
    void Refile(const CDataHeader* object);
    std::vector<Entry>& BucketOf(int where);

    CDocumentState& m_state;
    const IPageLayoutDocument& m_layout;
    bool m_built = false;
    Membership m_membership;
    std::uint64_t m_touches = 0;
    // The processes whose rows span a few rows at most, by their first row (the chart's last for
    // any from there on); the others apart, looked at by every pick.
    std::vector<std::vector<Entry>> m_byTop;
    std::vector<Entry> m_tall;
    // Where each process is filed: its bucket, kTall for the tall ones.
    std::unordered_map<const CDataHeader*, int> m_where;
};

} // namespace tembra
