/*
 * Indexes processes so that the engine can ask which others may meet one of them. Each process
 * becomes a numbered entry, found by its address. The entry is filed in three places: a chain per
 * node key (date and row), a per-row date list of its relation nodes, and a per-row list of the
 * lines whose run lies on that row. Build resets the index, adds both lists in order and sorts the
 * relation rows. Update takes an entry out under its old reach and files it under the new one; old
 * relation records are not deleted but marked stale through a per-entry filing count. Collect
 * gathers from all three places, then orders the result by entry order, drops duplicates and
 * removes the asker and any excluded entries.
 */
#include "engine/KouteiContactIndex.h"

#include "model/RecordCast.h"

#include <algorithm>

namespace tembra {

namespace {

// Any part other than kContactStart, kContactEnd included, reads the end node; NodeDate and
// NodeRow below do the same.
const CLand* LandOf(const CKoutei& process, int part) {
    return part == kContactStart ? process.GetStartLand() : process.GetEndLand();
}

CTime NodeDate(const CKoutei& process, int part) {
    return part == kContactStart ? process.GetStartTime() : process.GetEndTime();
}

int NodeRow(const CKoutei& process, int part) {
    return part == kContactStart ? process.GetStartRow() : process.GetEndRow();
}

bool IsRelationLand(const CKoutei& process, int part) {
    return (LandOf(process, part)->GetSubStyle() & kRelationLand) != 0;
}

// Index i here matches index i of Reach::nodes and Reach::relation: 0 is the start, 1 the end.
constexpr std::array<int, 2> kNodeParts = {kContactStart, kContactEnd};

// Marks the end of a node chain, an emptied chain, and an entry that stands on no run.
constexpr std::uint32_t kNoMore = 0xFFFFFFFFu;

// The date and the row of a node key.
CTime KeyDate(std::uint64_t key) {
    // Undoes NodeKey: date value 1000 and row 5 give key 1000 << 16 | 5 = 65536005, which comes
    // back as date value 1000 and row 5.
    return CTime(static_cast<std::int64_t>(key >> 16));
}
int KeyRow(std::uint64_t key) {
    // Only the low 16 bits of a row survive in a key, so only rows 0 to 65535 come back unchanged.
    return static_cast<WORD>(key & 0xFFFF);
}

} // namespace

int KouteiRunRow(const CKoutei& process) {
    switch (process.GetLineShape()) {
    case kLineShapeElbowVH:
        return process.GetEndRow();
    case kLineShapeElbowHV:
        return process.GetStartRow();
    case kLineShapeGate:
        return process.GetBendRow();
    default:
        // A result of -1 makes File, Collect and TouchesLine skip the line's run.
        return process.GetStartRow() == process.GetEndRow() ? process.GetStartRow() : -1;
    }
}

bool IsSameNode(const CKoutei& a, int partA, const CKoutei& b, int partB) {
    return NodeDate(a, partA) == NodeDate(b, partB) && NodeRow(a, partA) == NodeRow(b, partB);
}

bool TouchesLine(const CKoutei& owner, int part, const CKoutei& line) {
    if (!IsRelationLand(owner, part)) {
        return false;
    }
    const int run = KouteiRunRow(line);
    const CTime date = NodeDate(owner, part);
    // The bounds are strict: a node exactly at the line's start or end date does not count as
    // lying on the run.
    return run >= 0 && NodeRow(owner, part) == run && line.GetStartTime() < date &&
           date < line.GetEndTime();
}

// ---- Index --------------------------------------------------------------------------------------

std::uint64_t KouteiContactIndex::NodeKey(const CKoutei& process, int part) {
    // The date comes from the lines' chart position, not from GetStartTime, so keys are only
    // compared with other keys.
    const CChartPos& pos = process.GetLines()->GetPos();
    const DWORD date = part == kContactStart ? pos.GetStartDateValue() : pos.GetEndDateValue();
    return (static_cast<std::uint64_t>(date) << 16) | static_cast<WORD>(NodeRow(process, part));
}

KouteiContactIndex::Reach KouteiContactIndex::ReachOf(const CKoutei& process) {
    return Reach{{NodeKey(process, kContactStart), NodeKey(process, kContactEnd)},
                 KouteiRunRow(process),
                 {IsRelationLand(process, kContactStart), IsRelationLand(process, kContactEnd)}};
}

void KouteiContactIndex::Add(CKoutei* process, POSITION pos) {
    const auto entry = static_cast<std::uint32_t>(m_entries.size());
    const std::uint64_t order = m_nextOrder++;
    // order and indexedOrder start equal; MovedTo changes only order, and MovedBack copies
    // indexedOrder back.
    m_entries.push_back({process, pos, order, order});
    const Reach added = ReachOf(*process);
    if (m_keepReach) {
        m_reaches.push_back(added);
    }
    *m_byKoutei.TryEmplace(KouteiAddressKey(process), entry).first = entry;
    File(entry, added);
}

void KouteiContactIndex::File(std::uint32_t entry, const Reach& reach) {
    // Entries added after Reset may go past the reserved count; both per-entry arrays grow with
    // them.
    if (m_filings.size() <= entry) {
        m_filings.resize(entry + 1, 0);
        m_runAt.resize(entry + 1, kNoMore);
    }
    for (std::size_t i = 0; i < kNodeParts.size(); ++i) {
        // The m_nodes value is the index in m_atNodes of the newest record at that key; records
        // link back to older ones.
        const auto [last, isNew] = m_nodes.TryEmplace(reach.nodes[i], kNoMore);
        // A process of no length has both nodes at one place: it stands there once.
        if (isNew || *last == kNoMore || m_atNodes[*last].entry != entry) {
            m_atNodes.push_back({entry, *last});
            *last = static_cast<std::uint32_t>(m_atNodes.size() - 1);
        }
        if (reach.relation[i]) {
            RelationRow& row = m_relationNodes[KeyRow(reach.nodes[i])];
            // The entry's current filing count is recorded with the node; after a later Unfile,
            // the record no longer matches and is treated as stale.
            row.nodes.push_back({KeyDate(reach.nodes[i]), entry, m_filings[entry]});
            // Any append to a row of two or more nodes marks the row unsorted, even when the
            // node's date comes last.
            row.sorted = row.nodes.size() < 2;
        }
    }
    if (reach.run >= 0) {
        std::vector<std::uint32_t>& run = m_runs[reach.run];
        // Keeping the entry's slot lets Unfile remove it without searching the run.
        m_runAt[entry] = static_cast<std::uint32_t>(run.size());
        run.push_back(entry);
    }
}

void KouteiContactIndex::Unfile(std::uint32_t entry, const Reach& reach) {
    for (std::size_t i = 0; i < kNodeParts.size(); ++i) {
        // A process of no length has equal keys and was linked only once, so it is unlinked only
        // once.
        if (i == 1 && reach.nodes[1] == reach.nodes[0]) {
            break; // filed once
        }
        if (std::uint32_t* last = m_nodes.FindMutable(reach.nodes[i])) {
            // Unlinked from the node's chain; the record itself stays unused.
            for (std::uint32_t* link = last; *link != kNoMore; link = &m_atNodes[*link].next) {
                if (m_atNodes[*link].entry == entry) {
                    *link = m_atNodes[*link].next;
                    break;
                }
            }
        }
    }
    // Its relation nodes filed so far are stale from now on.
    ++m_filings[entry];
    if (reach.run >= 0) {
        if (const auto run = m_runs.find(reach.run); run != m_runs.end()) {
            // The last of the run takes its place.
            std::vector<std::uint32_t>& entries = run->second;
            // The entry is removed by swapping in the last entry. For example, run [4,7,9] without
            // 4 becomes [9,7] with m_runAt[9] = 0. When the entry is itself the last one, setting
            // kNoMore after the fix-up leaves it marked as off the run.
            const std::uint32_t at = m_runAt[entry];
            entries[at] = entries.back();
            m_runAt[entries[at]] = at;
            entries.pop_back();
            m_runAt[entry] = kNoMore;
        }
    }
}

const std::vector<KouteiContactIndex::Dated>&
KouteiContactIndex::SortedRow(RelationRow& row) const {
    // Stale records are erased only when a row is unsorted; a sorted row can still hold stale
    // records, which Collect checks for.
    if (!row.sorted) {
        std::erase_if(row.nodes,
                      [this](const Dated& at) { return at.filing != m_filings[at.entry]; });
        // The sort is not stable, so the order among equal dates is unspecified; Collect later
        // re-sorts by entry order.
        std::sort(row.nodes.begin(), row.nodes.end(),
                  [](const Dated& a, const Dated& b) { return a.date < b.date; });
        row.sorted = true;
    }
    return row.nodes;
}

void KouteiContactIndex::Reset(std::size_t count, bool keepReach) {
    m_entries.clear();
    m_reaches.clear();
    m_atNodes.clear();
    m_keepReach = keepReach;
    m_entries.reserve(count);
    if (keepReach) {
        m_reaches.reserve(count);
    }
    m_byKoutei.Reset(count);
    m_nodes.Reset(count); // a chain shares its nodes; charts of loose processes make it grow
    // Each entry puts at most two records into the node chains.
    m_atNodes.reserve(2 * count);
    m_relationNodes.clear();
    m_filings.assign(count, 0);
    m_runs.clear();
    m_runAt.assign(count, kNoMore);
    m_nextOrder = 0;
}

void KouteiContactIndex::SortRelationNodes() {
    // Every row is sorted once after a build, rather than by the first question that reads it.
    for (auto& [number, row] : m_relationNodes) {
        SortedRow(row);
    }
}

void KouteiContactIndex::Build(const ObList<CDataHeader>& first, const ObList<CDataHeader>& second,
                               bool keepReach) {
    // Both counts include objects that are not processes, so the reservation is an upper bound.
    Reset(static_cast<std::size_t>(first.GetCount() + second.GetCount()), keepReach);
    for (const ObList<CDataHeader>* list : {&first, &second}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            // pos is saved before GetNext moves it on, so the entry keeps its own list position.
            const POSITION current = pos;
            if (CKoutei* process = AsKoutei(list->GetNext(pos))) {
                Add(process, current);
            }
        }
    }
    SortRelationNodes();
}

void KouteiContactIndex::Build(const ObList<CDataHeader>& first, const ObList<CDataHeader>& second,
                               const std::function<CKoutei*(CKoutei*)>& standIn) {
    Reset(static_cast<std::size_t>(first.GetCount() + second.GetCount()), true);
    for (const ObList<CDataHeader>* list : {&first, &second}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            const POSITION current = pos;
            if (CKoutei* process = AsKoutei(list->GetNext(pos))) {
                // When standIn gives null, the process is left out of the index.
                if (CKoutei* indexed = standIn(process)) {
                    if (indexed != process) {
                        // Both find the entry: the process of the list and what stands for it.
                        m_byKoutei.TryEmplace(KouteiAddressKey(process),
                                              static_cast<std::uint32_t>(m_entries.size()));
                    }
                    Add(indexed, current);
                }
            }
        }
    }
    SortRelationNodes();
}

void KouteiContactIndex::Add(CKoutei* process) {
    const auto entry = static_cast<std::uint32_t>(m_entries.size());
    const std::uint64_t order = m_nextOrder++;
    // A process added this way has no list position, and its order comes after every entry already
    // indexed.
    m_entries.push_back({process, nullptr, order, order});
    const Reach added = ReachOf(*process);
    m_reaches.push_back(added);
    *m_byKoutei.TryEmplace(KouteiAddressKey(process), entry).first = entry;
    File(entry, added);
}

void KouteiContactIndex::Update(const CKoutei* process) {
    const std::uint32_t* found = m_byKoutei.Find(KouteiAddressKey(process));
    if (found == nullptr || !m_keepReach) {
        return;
    }
    const std::uint32_t entry = *found;
    // The reach is read from the entry's process, which after Replace is the copy rather than the
    // process passed in.
    const Reach now = ReachOf(*m_entries[entry].process);
    Reach& was = m_reaches[entry];
    // When nothing has changed, the entry is not refiled, so its filing count and relation records
    // stay valid.
    if (now.nodes == was.nodes && now.run == was.run && now.relation == was.relation) {
        return;
    }
    // The old reach is unfiled before the new one is filed and stored, because Unfile needs the
    // old keys to find the links.
    Unfile(entry, was);
    File(entry, now);
    was = now;
}

void KouteiContactIndex::SetExcluded(const CKoutei* process, bool excluded) {
    if (const std::uint32_t* entry = m_byKoutei.Find(KouteiAddressKey(process))) {
        m_entries[*entry].excluded = excluded;
    }
}

void KouteiContactIndex::MovedBack(const CKoutei* process) {
    if (const std::uint32_t* entry = m_byKoutei.Find(KouteiAddressKey(process))) {
        m_entries[*entry].order = m_entries[*entry].indexedOrder;
    }
}

void KouteiContactIndex::Candidates(const CKoutei& process, std::vector<CKoutei*>& out) const {
    // The member buffer is reused for every question, to avoid allocating for each answer.
    std::vector<std::uint32_t>& found = m_found;
    CandidateNumbers(process, found);
    out.clear();
    for (const std::uint32_t entry : found) {
        out.push_back(m_entries[entry].process);
    }
}

std::size_t KouteiContactIndex::NumberOf(const CKoutei& process) const {
    const std::uint32_t* entry = m_byKoutei.Find(KouteiAddressKey(&process));
    return entry != nullptr ? *entry : m_entries.size();
}

void KouteiContactIndex::CandidateNumbers(const CKoutei& process,
                                          std::vector<std::uint32_t>& found) const {
    Collect(process, ReachOf(process), found);
}

void KouteiContactIndex::CandidateNumbersAt(std::size_t number,
                                            std::vector<std::uint32_t>& found) const {
    // The stored reach is used instead of reading the process's current dates, but TouchesLine
    // below still reads the processes themselves.
    Collect(*m_entries[number].process, m_reaches[number], found);
}

void KouteiContactIndex::Collect(const CKoutei& process, const Reach& probe,
                                 std::vector<std::uint32_t>& found) const {
    found.clear();
    // An entry can sit in both chains, or share both nodes with the asker; duplicates are removed
    // at the end.
    for (const std::uint64_t node : probe.nodes) {
        if (const std::uint32_t* last = m_nodes.Find(node)) {
            for (std::uint32_t at = *last; at != kNoMore; at = m_atNodes[at].next) {
                found.push_back(m_atNodes[at].entry);
            }
        }
    }
    // Relation nodes of others on this line's run.
    const int run = probe.run;
    // The lookup runs even for run -1; the run test then discards it.
    if (const auto it = m_relationNodes.find(run); run >= 0 && it != m_relationNodes.end()) {
        const std::vector<Dated>& nodes = SortedRow(it->second);
        const CTime start = KeyDate(probe.nodes[0]);
        const CTime end = KeyDate(probe.nodes[1]);
        // The range is strictly between the dates. For start 10 and end 20, nodes dated 10, 15 and
        // 20 yield only 15; when start is not before end, nothing is found.
        auto node = std::upper_bound(
            nodes.begin(), nodes.end(), start,
            [](const CTime& date, const Dated& dated) { return date < dated.date; });
        for (; node != nodes.end() && node->date < end; ++node) {
            if (node->filing == m_filings[node->entry]) {
                found.push_back(node->entry);
            }
        }
    }
    // Lines whose run this process's relation nodes lie on.
    for (std::size_t i = 0; i < kNodeParts.size(); ++i) {
        if (!probe.relation[i]) {
            continue;
        }
        if (const auto it = m_runs.find(KeyRow(probe.nodes[i])); it != m_runs.end()) {
            for (const std::uint32_t entry : it->second) {
                // TouchesLine reads the current dates and rows of both processes, not the reach.
                if (TouchesLine(process, kNodeParts[i], *m_entries[entry].process)) {
                    found.push_back(entry);
                }
            }
        }
    }

    // Order values are given out once per entry, so equal values mean the same entry, which makes
    // the duplicates adjacent for unique.
    std::sort(found.begin(), found.end(), [this](std::uint32_t a, std::uint32_t b) {
        return m_entries[a].order < m_entries[b].order;
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::erase_if(found, [&](std::uint32_t entry) {
        // The asker is matched by address, so a copy that stands for it is not removed here.
        return m_entries[entry].process == &process || m_entries[entry].excluded;
    });
}

POSITION KouteiContactIndex::PositionOf(const CKoutei* process) const {
    const std::uint32_t* entry = m_byKoutei.Find(KouteiAddressKey(process));
    return entry != nullptr ? m_entries[*entry].pos : nullptr;
}

void KouteiContactIndex::Replace(const CKoutei* process, CKoutei* copy) {
    const std::uint32_t* entry = m_byKoutei.Find(KouteiAddressKey(process));
    if (entry == nullptr) {
        return;
    }
    const std::uint32_t number = *entry;
    // The reach is not re-read; the old address still maps to the entry, and the copy's address is
    // added to it.
    m_entries[number].process = copy;
    *m_byKoutei.TryEmplace(KouteiAddressKey(copy), number).first = number;
}

void KouteiContactIndex::MovedTo(const CKoutei* process, POSITION pos) {
    if (const std::uint32_t* entry = m_byKoutei.Find(KouteiAddressKey(process))) {
        m_entries[*entry].pos = pos;
        // The new order value is taken from the counter, putting the entry after every other entry
        // in candidate order.
        m_entries[*entry].order = m_nextOrder++;
    }
}

} // namespace tembra
