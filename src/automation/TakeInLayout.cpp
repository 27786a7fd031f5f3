#include "automation/TakeInLayout.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <iterator>
#include <map>
#include <memory_resource>
#include <utility>
#include <vector>

namespace tembra {

namespace {

// A set of rows kept as runs of consecutive rows (first row to last row), so that the first row
// from a given one that it does not hold is one lookup away.
class RowRuns {
public:
    void Add(int row) {
        auto next = m_runs.upper_bound(row);
        if (next != m_runs.begin()) {
            const auto before = std::prev(next);
            if (before->second >= row) {
                return;
            }
            if (before->second + 1 == row) {
                before->second = row;
                if (next != m_runs.end() && next->first == row + 1) {
                    before->second = next->second;
                    m_runs.erase(next);
                }
                return;
            }
        }
        if (next != m_runs.end() && next->first == row + 1) {
            auto run = m_runs.extract(next);
            run.key() = row;
            m_runs.insert(std::move(run));
            return;
        }
        m_runs.emplace_hint(next, row, row);
    }

    // The row itself when the set does not hold it, else the first row after its run.
    int Past(int row) const {
        const auto next = m_runs.upper_bound(row);
        if (next == m_runs.begin()) {
            return row;
        }
        const auto before = std::prev(next);
        return before->second >= row ? before->second + 1 : row;
    }

private:
    std::map<int, int> m_runs;
};

// For each row, the maximal ranges of moments on which nothing stands on it (its gaps); a span
// fits on a row when one gap holds all of its moments. The gaps are found by an outer segment
// tree over the first moment of a gap. Each of its nodes keeps, for every row, how far the row's
// latest gap that begins in the node's moments reaches (a row's gaps are apart, so the latest
// reaches furthest), in an inner segment tree over the rows that keeps the furthest reach below
// each of its nodes. A span asks the nodes that make up the moments up to its first one for their
// first row that reaches to its last one; so a node is only ever asked about reaches to its own
// last moment or beyond, and a reach that ends before that may be kept as none.
// Rows that hold nothing yet fit anything. The inner trees span only the rows touched so far (a
// power of two, grown by a new root above the old when a higher row is touched), so their depth
// follows how deep the records stack, not how many there are, and their nodes stay few and close.
class RowGaps {
public:
    RowGaps(std::size_t moments, int lowestRow, std::size_t rows)
        : m_moments(static_cast<std::uint32_t>(std::max<std::size_t>(moments, 1))),
          m_leaves(std::bit_ceil(std::size_t{m_moments})), m_lowestRow(lowestRow),
          m_roots(2 * m_leaves), m_nodes(1) {
        // Each row's gaps from one pool: their entries come and go by the thousand.
        m_gaps.reserve(rows);
        for (std::size_t row = 0; row < rows; ++row) {
            m_gaps.emplace_back(&m_pool);
        }
    }

    // The first row from row on with a gap that holds the moments first..last.
    int FirstFree(int row, std::uint32_t first, std::uint32_t last) const {
        const auto from = static_cast<std::uint32_t>(row - m_lowestRow);
        std::uint32_t best = static_cast<std::uint32_t>(m_touched.Past(row) - m_lowestRow);
        FirstIn(1, 0, static_cast<std::uint32_t>(m_leaves - 1), first, from, last, best);
        return m_lowestRow + static_cast<int>(best);
    }

    // A record covering the moments first..last now stands on row, where FirstFree found room.
    void Take(int row, std::uint32_t first, std::uint32_t last) {
        const auto at = static_cast<std::uint32_t>(row - m_lowestRow);
        Gaps& gaps = m_gaps[at];
        const bool known = m_touched.Past(row) != row;
        if (!known) {
            m_touched.Add(row);
            gaps.emplace(0, m_moments - 1);
            m_level = std::max(m_level, static_cast<std::uint32_t>(std::bit_width(at)));
        }
        const auto gap = std::prev(gaps.upper_bound(first));
        // Plain copies, not a structured binding: the lambdas below capture them.
        const std::uint32_t begin = gap->first;
        const std::uint32_t end = gap->second;
        const auto next = std::next(gap);
        const bool hasNext = next != gaps.end();
        const std::uint32_t nextBegin = hasNext ? next->first : 0;
        // The record splits the gap into a head before it and a tail after it, either may be empty.
        const bool head = begin < first;
        const bool tail = last < end;
        gaps.erase(gap);
        if (head) {
            gaps.emplace(begin, first - 1);
        }
        if (tail) {
            gaps.emplace(last + 1, end);
        }

        // Only the outer nodes over the gap's beginning or the tail's can see another latest gap
        // of the row; one that holds the next gap's beginning still sees that one.
        const auto holds = [](std::uint32_t low, std::uint32_t high, std::uint32_t moment) {
            return low <= moment && moment <= high;
        };
        ForPath(begin, [&](std::size_t node, std::uint32_t low, std::uint32_t high) {
            if (hasNext && holds(low, high, nextBegin)) {
                return;
            }
            if (tail && holds(low, high, last + 1)) {
                if (!known) {
                    SetReach(node, at, end);
                }
                return; // the tail reaches as far as the gap did
            }
            // Without a head, what is left of the row in the node ends before the node does.
            SetReach(node, at, head ? first - 1 : kNoReach);
        });
        if (tail) {
            ForPath(last + 1, [&](std::size_t node, std::uint32_t low, std::uint32_t high) {
                if (!holds(low, high, begin) && !(hasNext && holds(low, high, nextBegin))) {
                    SetReach(node, at, end);
                }
            });
        }
    }

private:
    using Gaps = std::pmr::map<std::uint32_t, std::uint32_t>;

    static constexpr std::uint32_t kNoNode = 0;
    static constexpr std::int64_t kNoReach = -1;

    // An inner node; past is one after the furthest moment reached below it, 0 for none.
    struct Node {
        std::uint32_t low = kNoNode;
        std::uint32_t high = kNoNode;
        std::uint32_t past = 0;
    };

    // An outer node's inner tree: its root and the rows it spans, 0 to 2^level - 1.
    struct Inner {
        std::uint32_t root = kNoNode;
        std::uint32_t level = 0;
    };

    static std::uint32_t LastRow(std::uint32_t level) {
        return static_cast<std::uint32_t>((std::uint64_t{1} << level) - 1);
    }

    // Visits the outer nodes over the moment, from the root down.
    template <typename Visit> void ForPath(std::uint32_t moment, const Visit& visit) {
        std::size_t node = 1;
        std::uint32_t low = 0;
        std::uint32_t high = static_cast<std::uint32_t>(m_leaves - 1);
        while (true) {
            visit(node, low, high);
            if (low == high) {
                return;
            }
            const std::uint32_t middle = low + (high - low) / 2;
            node *= 2;
            if (moment <= middle) {
                high = middle;
            } else {
                ++node;
                low = middle + 1;
            }
        }
    }

    // The outer node's reach for the row at becomes reach.
    void SetReach(std::size_t outer, std::uint32_t at, std::int64_t reach) {
        const auto past = static_cast<std::uint32_t>(reach + 1);
        Inner& inner = m_roots[outer];
        if (inner.root == kNoNode) {
            if (past == 0) {
                return;
            }
            inner.level = m_level;
        }
        // Rows touched since the tree was last set lie above it: the old root becomes the lower
        // half of a new one.
        while (inner.level < m_level) {
            const auto node = static_cast<std::uint32_t>(m_nodes.size());
            m_nodes.push_back({inner.root, kNoNode, m_nodes[inner.root].past});
            inner.root = node;
            ++inner.level;
        }
        inner.root = SetReach(inner.root, 0, LastRow(inner.level), at, past);
    }

    std::uint32_t SetReach(std::uint32_t node, std::uint32_t low, std::uint32_t high,
                           std::uint32_t at, std::uint32_t past) {
        if (node == kNoNode) {
            if (past == 0) {
                return kNoNode;
            }
            node = static_cast<std::uint32_t>(m_nodes.size());
            m_nodes.emplace_back();
        }
        if (low == high) {
            m_nodes[node].past = past;
            return node;
        }
        const std::uint32_t middle = low + (high - low) / 2;
        if (at <= middle) {
            const std::uint32_t child = SetReach(m_nodes[node].low, low, middle, at, past);
            m_nodes[node].low = child;
        } else {
            const std::uint32_t child = SetReach(m_nodes[node].high, middle + 1, high, at, past);
            m_nodes[node].high = child;
        }
        m_nodes[node].past =
            std::max(m_nodes[m_nodes[node].low].past, m_nodes[m_nodes[node].high].past);
        return node;
    }

    // The outer nodes that make up the moments up to first, each asked for a row before best.
    void FirstIn(std::size_t node, std::uint32_t low, std::uint32_t high, std::uint32_t first,
                 std::uint32_t from, std::uint32_t last, std::uint32_t& best) const {
        if (high <= first) {
            const Inner& inner = m_roots[node];
            best = std::min(best,
                            FirstReaching(inner.root, 0, LastRow(inner.level), from, last, best));
            return;
        }
        const std::uint32_t middle = low + (high - low) / 2;
        FirstIn(2 * node, low, middle, first, from, last, best);
        if (first > middle) {
            FirstIn(2 * node + 1, middle + 1, high, first, from, last, best);
        }
    }

    // The first row from from on, and before best, whose reach is last or more; else best.
    std::uint32_t FirstReaching(std::uint32_t node, std::uint32_t low, std::uint32_t high,
                                std::uint32_t from, std::uint32_t last, std::uint32_t best) const {
        if (node == kNoNode || high < from || low >= best || m_nodes[node].past <= last) {
            return best;
        }
        if (low == high) {
            return low;
        }
        const std::uint32_t middle = low + (high - low) / 2;
        const std::uint32_t found = FirstReaching(m_nodes[node].low, low, middle, from, last, best);
        if (found != best) {
            return found;
        }
        return FirstReaching(m_nodes[node].high, middle + 1, high, from, last, best);
    }

    std::uint32_t m_moments;
    std::size_t m_leaves;
    int m_lowestRow;
    // The inner trees' rows: 0 to 2^m_level - 1 hold every row touched so far.
    std::uint32_t m_level = 0;
    // The rows on which something stands.
    RowRuns m_touched;
    std::pmr::unsynchronized_pool_resource m_pool;
    // For each row from the lowest on, its gaps: first moment to last moment.
    std::vector<Gaps> m_gaps;
    // For each outer node, its inner tree in m_nodes.
    std::vector<Inner> m_roots;
    std::vector<Node> m_nodes; // m_nodes[0] stands for no node and reaches nothing
};

} // namespace

int LayOutTakeInSpans(std::vector<TakeInSpan>& spans, int lowest) {
    if (spans.empty()) {
        return lowest;
    }
    // Each span's first and last moment: the ranks of its start and its end among the distinct
    // values, from one sort (no search per span).
    std::vector<std::pair<std::int64_t, std::uint32_t>> ends;
    ends.reserve(2 * spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        ends.emplace_back(spans[i].start, static_cast<std::uint32_t>(2 * i));
        ends.emplace_back(spans[i].end, static_cast<std::uint32_t>(2 * i + 1));
    }
    std::sort(ends.begin(), ends.end());
    std::vector<std::uint32_t> momentOf(ends.size());
    std::uint32_t moment = 0;
    for (std::size_t k = 0; k < ends.size(); ++k) {
        if (k > 0 && ends[k].first != ends[k - 1].first) {
            ++moment;
        }
        momentOf[ends[k].second] = moment;
    }
    const std::size_t momentCount = std::size_t{moment} + 1;

    // A record goes at most one row down for each record before it.
    const auto [lowestStart, highestStart] =
        std::minmax_element(spans.begin(), spans.end(),
                            [](const TakeInSpan& a, const TakeInSpan& b) { return a.row < b.row; });
    const int lowestRow = lowestStart->row;
    const std::size_t rowCount =
        static_cast<std::size_t>(highestStart->row - lowestRow) + spans.size() + 1;
    RowGaps rows(momentCount, lowestRow, rowCount);
    int highest = lowest;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        TakeInSpan& span = spans[i];
        const std::uint32_t first = momentOf[2 * i];
        const std::uint32_t last = momentOf[2 * i + 1];
        const int row = rows.FirstFree(span.row, first, last);
        if (row != span.row) {
            highest = std::max(highest, row);
            span.row = row;
        }
        rows.Take(row, first, last);
    }
    return highest;
}

} // namespace tembra
