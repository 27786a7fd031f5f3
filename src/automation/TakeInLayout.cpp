#include "automation/TakeInLayout.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <iterator>
#include <map>
#include <utility>

namespace tembra {

namespace {

// A set of rows kept as runs of consecutive rows (first row to last row), so that a stack of
// records costs one entry however deep it is.
class RowRuns {
public:
    bool Empty() const { return m_runs.empty(); }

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

// The rows of the placed records by the moments they cover: a segment tree over the moments at
// which the spans begin and end (two spans share a moment exactly when their ranges of those
// moments meet). A record's row goes into the nodes its range covers whole ("full") and into
// those nodes and all their ancestors ("part": a row that stands somewhere below the node).
class RowsByMoment {
public:
    explicit RowsByMoment(std::size_t moments)
        : m_leaves(std::bit_ceil(std::max<std::size_t>(moments, 1))), m_full(2 * m_leaves),
          m_part(2 * m_leaves) {}

    // A record covering the moments first..last stands on row.
    void Add(int row, std::uint32_t first, std::uint32_t last) {
        AddAt(1, 0, static_cast<std::uint32_t>(m_leaves - 1), first, last, row);
    }

    // The first row from row on where no record covers one of the moments first..last.
    int FirstFree(int row, std::uint32_t first, std::uint32_t last) {
        m_sets.clear();
        Collect(1, 0, static_cast<std::uint32_t>(m_leaves - 1), first, last);
        // The rows taken there are the union of the collected sets: a set that holds the row
        // sends it past its run, until every set has let it through in turn.
        std::size_t passed = 0;
        for (std::size_t i = 0; passed < m_sets.size(); i = (i + 1) % m_sets.size()) {
            const int past = m_sets[i]->Past(row);
            passed = past == row ? passed + 1 : 1;
            row = past;
        }
        return row;
    }

private:
    void AddAt(std::size_t node, std::uint32_t low, std::uint32_t high, std::uint32_t first,
               std::uint32_t last, int row) {
        m_part[node].Add(row);
        if (first <= low && high <= last) {
            m_full[node].Add(row);
            return;
        }
        const std::uint32_t middle = low + (high - low) / 2;
        if (first <= middle) {
            AddAt(2 * node, low, middle, first, last, row);
        }
        if (last > middle) {
            AddAt(2 * node + 1, middle + 1, high, first, last, row);
        }
    }

    // A record meets the range when it covers a node the range passes through, or when it stands
    // anywhere below a node the range covers whole.
    void Collect(std::size_t node, std::uint32_t low, std::uint32_t high, std::uint32_t first,
                 std::uint32_t last) {
        if (m_part[node].Empty()) {
            return; // nothing stands in the node or below it
        }
        if (first <= low && high <= last) {
            m_sets.push_back(&m_part[node]);
            return;
        }
        if (!m_full[node].Empty()) {
            m_sets.push_back(&m_full[node]);
        }
        const std::uint32_t middle = low + (high - low) / 2;
        if (first <= middle) {
            Collect(2 * node, low, middle, first, last);
        }
        if (last > middle) {
            Collect(2 * node + 1, middle + 1, high, first, last);
        }
    }

    std::size_t m_leaves;
    std::vector<RowRuns> m_full;
    std::vector<RowRuns> m_part;
    std::vector<const RowRuns*> m_sets; // the sets of one lookup
};

} // namespace

int LayOutTakeInSpans(std::vector<TakeInSpan>& spans, int lowest) {
    std::vector<std::int64_t> moments;
    moments.reserve(2 * spans.size());
    for (const TakeInSpan& span : spans) {
        moments.push_back(span.start);
        moments.push_back(span.end);
    }
    std::sort(moments.begin(), moments.end());
    moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
    const auto momentOf = [&moments](std::int64_t value) {
        return static_cast<std::uint32_t>(std::lower_bound(moments.begin(), moments.end(), value) -
                                          moments.begin());
    };

    RowsByMoment rows(moments.size());
    int highest = lowest;
    for (TakeInSpan& span : spans) {
        const std::uint32_t first = momentOf(span.start);
        const std::uint32_t last = momentOf(span.end);
        const int row = rows.FirstFree(span.row, first, last);
        if (row != span.row) {
            highest = std::max(highest, row);
            span.row = row;
        }
        rows.Add(row, first, last);
    }
    return highest;
}

} // namespace tembra
