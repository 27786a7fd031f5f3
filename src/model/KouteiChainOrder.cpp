/*
 * Orders the given processes so that each comes after every process it follows, where a process
 * follows those whose end node (date and row) is its own start node. Each distinct end node gets
 * an id. Per node, the processes ending and starting there are laid out in flat arrays, indexed by
 * offset tables built from counts and prefix sums. A queue-like pass over m_order then places the
 * processes that start at no end node. Each placed process counts down its end node, and the
 * node's starters are released when the count reaches zero; processes in a loop never reach zero
 * and stay out.
 */
#include "model/KouteiChainOrder.h"

#include "model/Koutei.h"

#include <unordered_map>

namespace tembra {

namespace {

// A node: a date (32-bit seconds in the files) and a row.
std::uint64_t NodeKey(const CTime& date, WORD row) {
    // The date is cut to 32 bits and put above the 16-bit row. For example, date 100 and row 3
    // give (100 << 16) | 3 = 6553603.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(date.GetTime())) << 16) | row;
}

} // namespace

KouteiChainOrder::KouteiChainOrder(const std::vector<CKoutei*>& processes) {
    const std::size_t count = processes.size();
    // The end nodes, numbered in the order first met.
    std::unordered_map<std::uint64_t, std::uint32_t> nodes;
    nodes.reserve(count);
    std::vector<std::uint32_t>& endNode = m_endNode;
    endNode.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const CKoutei& process = *processes[i];
        // The next id, nodes.size(), is taken only by a key not seen yet, so processes ending at
        // the same date and row share one node id.
        const auto [it, added] =
            nodes.try_emplace(NodeKey(process.GetEndTime(), process.GetEndRow()),
                              static_cast<std::uint32_t>(nodes.size()));
        endNode[i] = it->second;
    }
    const std::size_t nodeCount = nodes.size();

    // The processes ending at each node, and those starting there.
    m_enderFrom.assign(nodeCount + 1, 0);
    for (const std::uint32_t node : endNode) {
        // Counting at node + 1 makes the prefix sums below give each node's first slot. For
        // example, end nodes 0, 0, 1 count [0, 2, 1], which sums to [0, 2, 3].
        ++m_enderFrom[node + 1];
    }
    m_startNode.assign(count, kNoNode);
    std::vector<std::uint32_t>& starterFrom = m_starterFrom;
    starterFrom.assign(nodeCount + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const CKoutei& process = *processes[i];
        // The lookup only finds and never inserts, so a start at which no process ends keeps
        // kNoNode and is left out of the starters.
        const auto it = nodes.find(NodeKey(process.GetStartTime(), process.GetStartRow()));
        if (it != nodes.end()) {
            m_startNode[i] = it->second;
            ++starterFrom[it->second + 1];
        }
    }
    for (std::size_t n = 0; n < nodeCount; ++n) {
        m_enderFrom[n + 1] += m_enderFrom[n];
        starterFrom[n + 1] += starterFrom[n];
    }
    m_enders.resize(count);
    std::vector<std::size_t>& starters = m_starters;
    starters.resize(starterFrom[nodeCount]);
    {
        // These are per-node write cursors, copied from the first slots of each node; the end
        // sentinel is dropped.
        std::vector<std::uint32_t> enderNext(m_enderFrom.begin(), m_enderFrom.end() - 1);
        std::vector<std::uint32_t> starterNext(starterFrom.begin(), starterFrom.end() - 1);
        for (std::size_t i = 0; i < count; ++i) {
            m_enders[enderNext[endNode[i]]++] = i;
            if (m_startNode[i] != kNoNode) {
                starters[starterNext[m_startNode[i]]++] = i;
            }
        }
    }

    // A process is ready when every process ending at its start node has its place; a node is
    // done when the last of them has.
    std::vector<std::uint32_t> waiting(nodeCount);
    for (std::size_t n = 0; n < nodeCount; ++n) {
        // A node's count starts at the number of processes ending there and falls as each of them
        // is placed.
        waiting[n] = m_enderFrom[n + 1] - m_enderFrom[n];
    }
    m_order.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Processes whose start meets no end follow nothing, so they seed the order.
        if (m_startNode[i] == kNoNode) {
            m_order.push_back(i);
        }
    }
    // m_order grows inside this loop, so it is walked by index rather than by iterator. Each node
    // reaches zero at most once, which places each process at most once.
    for (std::size_t next = 0; next < m_order.size(); ++next) {
        const std::uint32_t node = endNode[m_order[next]];
        if (--waiting[node] == 0) {
            for (std::uint32_t s = starterFrom[node]; s < starterFrom[node + 1]; ++s) {
                m_order.push_back(starters[s]);
            }
        }
    }
}

std::span<const std::size_t> KouteiChainOrder::PredecessorsOf(std::size_t i) const {
    // An index outside the processes gives an empty span, as does a process that starts at no end
    // node.
    const std::uint32_t node = i < m_startNode.size() ? m_startNode[i] : kNoNode;
    if (node == kNoNode) {
        return {};
    }
    return std::span<const std::size_t>(m_enders).subspan(m_enderFrom[node], m_enderFrom[node + 1] -
                                                                                 m_enderFrom[node]);
}

std::span<const std::size_t> KouteiChainOrder::SuccessorsOf(std::size_t i) const {
    if (i >= m_endNode.size()) {
        return {};
    }
    const std::uint32_t node = m_endNode[i];
    return std::span<const std::size_t>(m_starters)
        .subspan(m_starterFrom[node], m_starterFrom[node + 1] - m_starterFrom[node]);
}

} // namespace tembra
