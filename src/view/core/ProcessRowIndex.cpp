/*
 * Keeps the processes of the object and selection lists in buckets by their top row. Processes
 * spanning more than kShortSpan rows go instead into one tall list, and a map records each
 * object's bucket. Near first syncs by comparing a membership snapshot with the last one: if it
 * matches, only the processes the notifier touched since m_touches are refiled; otherwise the
 * index is rebuilt from both lists. It then scans the buckets from kShortSpan rows above the first
 * reached row through the last, plus the tall list. KeepListed narrows those positions to the
 * object list and sorts them by draw order.
 */
#include "view/core/ProcessRowIndex.h"

#include "document/state/ChartNotifier.h"
#include "document/state/ChartSelection.h"
#include "document/state/DocumentState.h"
#include "model/ChartPos.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "render/PageLayout.h"
#include "view/core/ProcessReach.h"

#include <algorithm>
#include <new>

namespace tembra {

namespace {

// A process whose rows span more than this many is filed apart: a pick finds the others among
// the first rows of at most this many rows above its own.
constexpr int kShortSpan = 4;
// A bucket marker outside 0..kLastChartRow, so BucketOf sends it to m_tall instead of indexing
// m_byTop.
constexpr int kTall = -1;

} // namespace

CProcessRowIndex::Membership CProcessRowIndex::MembershipNow() const {
    const auto& objects = m_state.GetObjList();
    const auto& selection = m_state.GetSelList();
    Membership now;
    // A move between the lists raises the change counts as well, so subtracting moves keeps a mere
    // selection from forcing a rebuild.
    now.changes = objects.GetChangeCount() + selection.GetChangeCount() - objects.GetMoveCount() -
                  selection.GetMoveCount();
    now.count = static_cast<std::uint64_t>(objects.GetCount()) +
                static_cast<std::uint64_t>(selection.GetCount());
    // When this count changes, every row was laid out anew, so every filed row may be stale and
    // Sync rebuilds.
    now.whole = m_layout.GetWholeChangeCount();
    return now;
}

bool CProcessRowIndex::Read(POSITION pos, Entry& entry) {
    const CKoutei* process = AsKoutei(static_cast<const CDataHeader*>(pos->object));
    if (process == nullptr) {
        return false;
    }
    // Start, end and bend rows come in any order: rows 7, 3, 5 give top 3 and bottom 7.
    const int rows[3] = {process->GetStartRow(), process->GetEndRow(), process->GetBendRow()};
    entry.pos = pos;
    entry.object = process;
    entry.start = process->GetStartTime();
    entry.end = process->GetEndTime();
    entry.top = *std::min_element(std::begin(rows), std::end(rows));
    entry.bottom = *std::max_element(std::begin(rows), std::end(rows));
    return true;
}

std::vector<CProcessRowIndex::Entry>& CProcessRowIndex::BucketOf(int where) {
    return where == kTall ? m_tall : m_byTop[static_cast<std::size_t>(where)];
}

void CProcessRowIndex::File(const Entry& entry) {
    // Top 3 and bottom 7 span 4, so the process goes to bucket 3; top 3 and bottom 8 span 5, so it
    // is tall. A top past kLastChartRow lands in the last bucket and a negative one in bucket 0.
    const int where =
        entry.bottom - entry.top > kShortSpan ? kTall : std::clamp(entry.top, 0, kLastChartRow);
    BucketOf(where).push_back(entry);
    m_where[entry.object] = where;
}

void CProcessRowIndex::Unfile(const CDataHeader* object) {
    const auto found = m_where.find(object);
    // The map lookup is not checked; the only caller, Refile, calls this only after finding the
    // object in m_where.
    std::vector<Entry>& bucket = BucketOf(found->second);
    const auto at = std::find_if(bucket.begin(), bucket.end(),
                                 [object](const Entry& entry) { return entry.object == object; });
    *at = bucket.back();
    bucket.pop_back();
    m_where.erase(found);
}

void CProcessRowIndex::Refile(const CDataHeader* object) {
    const auto found = m_where.find(object);
    if (found == m_where.end()) {
        return; // no process of the lists
    }
    const std::vector<Entry>& bucket = BucketOf(found->second);
    const auto at = std::find_if(bucket.begin(), bucket.end(),
                                 [object](const Entry& entry) { return entry.object == object; });
    Entry now;
    // Reads the same list entry as it is now, to compare with what was filed.
    Read(at->pos, now);
    if (now.start == at->start && now.end == at->end && now.top == at->top &&
        now.bottom == at->bottom) {
        return; // redrawn, not moved (a selection)
    }
    // Unfile comes first because it finds the old bucket through m_where, which File then
    // overwrites with the new one.
    Unfile(object);
    File(now);
}

void CProcessRowIndex::Rebuild() {
    // Stays false until the end, so an allocation failure partway (caught in Sync) leaves the
    // index marked unbuilt for the next Sync.
    m_built = false;
    // Clearing the buckets rather than replacing them keeps their storage for reuse.
    m_byTop.resize(static_cast<std::size_t>(kLastChartRow) + 1);
    for (std::vector<Entry>& bucket : m_byTop) {
        bucket.clear();
    }
    m_tall.clear();
    m_where.clear();
    // Both lists are walked, so an entry is filed whichever list holds it; Read skips entries that
    // hold no process.
    for (const ObList<CDataHeader>* list : {&m_state.GetObjList(), &m_state.GetSelList()}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr; pos = pos->next) {
            ObList<CDataHeader>::PrefetchAhead(pos);
            Entry entry;
            if (Read(pos, entry)) {
                File(entry);
            }
        }
    }
    m_built = true;
}

bool CProcessRowIndex::Sync() {
    const Membership now = MembershipNow();
    const CChartNotifier& notifier = m_state.GetNotifier();
    try {
        // Rebuilds when the index was never built, when membership changed, or when the notifier
        // cannot list every touch since m_touches; otherwise each touched object is refiled in
        // place.
        if (!m_built || !(now == m_membership) ||
            !notifier.ForEachTouchedSince(m_touches,
                                          [this](const CDataHeader* object) { Refile(object); })) {
            Rebuild();
        }
    } catch (const std::bad_alloc&) {
        m_built = false;
        return false;
    }
    // Stored only after success, so the next comparison is against the state this index actually
    // reflects.
    m_membership = now;
    m_touches = notifier.GetTouchCount();
    return true;
}

bool CProcessRowIndex::Near(const CProcessReach& reach, std::vector<POSITION>& near) {
    near.clear();
    int first = 0;
    int last = 0;
    // RowsReached fails for a layout whose rows do not run down the page; the false answer sends
    // the caller to walk the lists itself.
    if (!reach.RowsReached(first, last) || !Sync()) {
        return false;
    }
    try {
        const auto look = [&](const std::vector<Entry>& bucket) {
            for (const Entry& entry : bucket) {
                // The rows first: they decide as FarAway's own test of them does.
                if (entry.bottom >= first && (entry.top <= last || last == kLastChartRow) &&
                    !reach.FarAway(entry.start, entry.end, entry.top, entry.bottom)) {
                    near.push_back(entry.pos);
                }
            }
        };
        // A short process has a top at most kShortSpan rows above its bottom, so first 10 means
        // scanning buckets 6 through last.
        for (int row = std::max(0, first - kShortSpan); row <= last; ++row) {
            look(m_byTop[static_cast<std::size_t>(row)]);
        }
        // A tall process may start any distance above, so every pick checks all of them.
        look(m_tall);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CProcessRowIndex::KeepListed(std::vector<POSITION>& entries) {
    CChartSelection& selection = m_state.GetSelection();
    std::size_t kept = 0;
    for (const POSITION pos : entries) {
        // An empty answer means it cannot be told, and the whole call gives up.
        const std::optional<bool> listed = selection.IsListed(pos);
        if (!listed) {
            return false;
        }
        if (*listed) {
            // Compacts in place; kept never passes the loop's position, so no entry is overwritten
            // before it is read.
            entries[kept++] = pos;
        }
    }
    entries.resize(kept);
    // The places of the object list's entries rise along it.
    std::sort(entries.begin(), entries.end(), [](POSITION a, POSITION b) {
        return static_cast<const CDataHeader*>(a->object)->GetDrawOrder() <
               static_cast<const CDataHeader*>(b->object)->GetDrawOrder();
    });
    return true;
}

} // namespace tembra
