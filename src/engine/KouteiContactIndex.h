// Where processes meet. A node of one process meets another process at one of its nodes (same date
// and row) or, when it is a relation node, anywhere on the horizontal run of its line. The chain
// operations of the engine ask, for one process, which others meet it; the index answers from
// the few processes placed where they could, so that a walk along a chain costs time in proportion
// to the chain, not to the chart.
#pragma once

#include "engine/KouteiContactKeys.h"
#include "model/DataHeader.h"
#include "model/Koutei.h"
#include "model/ObList.h"
#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tembra {

// The parts of a process that meet, as the contact operations name them.
enum : int { kContactStart = 1, kContactEnd = 2, kContactLine = 0x10 };

// The bit of a node's second attribute word that makes it a relation node: one that links the
// process to another whose line it lies on.
constexpr WORD kRelationLand = 0x0080;

// The row of a line's horizontal run: the end row of an elbow that drops first (shape 2), the
// start row of one that runs first (3), the bend row of a gate (6), the row of a line that keeps
// its row; -1 for any other line, which has no run a node could lie on.
int KouteiRunRow(const CKoutei& process);

// Node partA of a and node partB of b (kContactStart or kContactEnd) lie at the same date and row.
bool IsSameNode(const CKoutei& a, int partA, const CKoutei& b, int partB);

// The node part of owner is a relation node lying on the line of line: its date strictly between
// the line's start and end dates, its row the line's run row.
bool TouchesLine(const CKoutei& owner, int part, const CKoutei& line);

class KouteiContactIndex {
public:
    // Indexes the processes of the two lists, first those of first, in list order. The index
    // reads the dates and rows as they are now: after a move it must be built again.
    // keepReach keeps with each process what tells where it meets others, for the questions
    // by number below; an index asked only with processes does without, which keeps its
    // entries small.
    void Build(const ObList<CDataHeader>& first, const ObList<CDataHeader>& second,
               bool keepReach = false);
    // The same, each process of both lists indexed as what standIn gives for it (a copy that
    // stands for it, kept at its position in its list; null: left out). An index built so keeps
    // the reaches and may be told of its processes' moves (Update).
    void Build(const ObList<CDataHeader>& first, const ObList<CDataHeader>& second,
               const std::function<CKoutei*(CKoutei*)>& standIn);

    // ---- An index kept while the processes it indexes change ----
    // For an operation that works on copies and walks the chains between its moves: the index
    // is built once and follows what the operation does, instead of being built again over the
    // whole chart after every move. Only of an index that keeps reaches.
    //
    // A process that was not indexed comes last in index order.
    void Add(CKoutei* process);
    // The process has moved (its dates, rows or relation nodes changed): it is found where it
    // stands now.
    void Update(const CKoutei* process);
    // An excluded process is not among anyone's candidates (it stays indexed).
    void SetExcluded(const CKoutei* process, bool excluded);
    // The process goes back to the place in index order it had when it was indexed (MovedTo
    // put it last).
    void MovedBack(const CKoutei* process);

    // Every indexed process but process itself that has a node where one of its nodes is, a
    // relation node on its line's run, or its run under one of its relation nodes: all that can
    // meet it, each once, in index order.
    void Candidates(const CKoutei& process, std::vector<CKoutei*>& out) const;
    // The same by their numbers: the indexed processes are numbered from 0 in the order they
    // were indexed.
    void CandidateNumbers(const CKoutei& process, std::vector<std::uint32_t>& out) const;
    // The same for the indexed process of that number, as it was indexed: from what the index
    // took of it, without reading the process again. Only of an index that keeps reaches.
    void CandidateNumbersAt(std::size_t number, std::vector<std::uint32_t>& out) const;

    std::size_t Count() const { return m_entries.size(); }
    // The number of an indexed process; Count() for any other.
    std::size_t NumberOf(const CKoutei& process) const;
    CKoutei* KouteiAt(std::size_t number) const { return m_entries[number].process; }
    // The node part (kContactStart or kContactEnd) of an indexed process as it was indexed, as a
    // key that two nodes share when they lie at the same date and row: comparing keys spares a
    // walk over many processes reading each one it passes. Only of an index that keeps reaches.
    std::uint64_t NodeKeyAt(std::size_t number, int part) const {
        return m_reaches[number].nodes[part == kContactStart ? 0 : 1];
    }

    // The list position the process had when it was indexed or was last moved (null when it
    // is not indexed).
    POSITION PositionOf(const CKoutei* process) const;
    // The process now stands at pos at the end of a list: it comes last in index order.
    void MovedTo(const CKoutei* process, POSITION pos);
    // A copy of an indexed process, where the process is, now stands for it.
    void Replace(const CKoutei* process, CKoutei* copy);
    // Asks memory for what a question about the process (or a Replace of it) reads first of
    // the index.
    void PrefetchEntryOf(const CKoutei* process) const {
        m_byKoutei.Prefetch(KouteiAddressKey(process));
    }

private:
    // What tells where a process meets others.
    struct Reach {
        // The keys of its start and end nodes.
        std::array<std::uint64_t, 2> nodes;
        // KouteiRunRow, and whether its start and end nodes are relation nodes.
        int run;
        std::array<bool, 2> relation;
    };
    struct Entry {
        CKoutei* process;
        POSITION pos;
        std::uint64_t order;
        // The order it was indexed with.
        std::uint64_t indexedOrder;
        bool excluded = false;
    };
    // A relation node of an entry, filed with the entry's filing count then: one filed before
    // the entry last moved is left where it is and passed over.
    struct Dated {
        CTime date;
        std::uint32_t entry;
        std::uint32_t filing;
    };
    // The relation nodes of one row, sorted by date unless nodes came since the last sort.
    struct RelationRow {
        std::vector<Dated> nodes;
        bool sorted = true;
    };

    // An entry standing at a node, and the next one standing at the same node.
    struct AtNode {
        std::uint32_t entry;
        std::uint32_t next;
    };

    void Add(CKoutei* process, POSITION pos);
    // Files the entry under the keys of its reach, and takes it out from under them, each in
    // time independent of how many others are filed there.
    void File(std::uint32_t entry, const Reach& reach);
    void Unfile(std::uint32_t entry, const Reach& reach);
    // The relation nodes of the row, sorted (what moved since the last sort left out).
    const std::vector<Dated>& SortedRow(RelationRow& row) const;
    void Reset(std::size_t count, bool keepReach);
    void SortRelationNodes();
    static Reach ReachOf(const CKoutei& process);
    // What the process meets, from its reach as indexed or as it is now.
    void Collect(const CKoutei& process, const Reach& reach,
                 std::vector<std::uint32_t>& found) const;
    static std::uint64_t NodeKey(const CKoutei& process, int part);

    std::vector<Entry> m_entries;
    // Each entry's reach, when the index keeps them.
    std::vector<Reach> m_reaches;
    bool m_keepReach = false;
    KeyNumbers m_byKoutei;
    // Entries by the date and row of each of their nodes: the last to come at each node, from
    // which the others there are linked in m_atNodes (one array rather than a list per node,
    // which a chart of many processes would allocate one by one).
    KeyNumbers m_nodes;
    std::vector<AtNode> m_atNodes;
    // Relation nodes by their row, sorted by date when they are read (a question sorts what
    // the moves before it filed).
    mutable std::unordered_map<int, RelationRow> m_relationNodes;
    // For each entry, how often it was filed: its relation nodes of earlier filings are stale.
    std::vector<std::uint32_t> m_filings;
    // Lines by the row of their run, and where each entry stands in its run's list.
    std::unordered_map<int, std::vector<std::uint32_t>> m_runs;
    std::vector<std::uint32_t> m_runAt;
    std::uint64_t m_nextOrder = 0;
    // The numbers Candidates found last: a walk along a long chain asks at every process it
    // passes, and would otherwise allocate for each answer.
    mutable std::vector<std::uint32_t> m_found;
};

} // namespace tembra
