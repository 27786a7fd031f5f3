/*
 * Keeps a lazily built contact index and a lazily gathered table of relation lines between calls,
 * as long as the engine is the same and its list change counts are unchanged. The line table holds
 * each line's rank, a stale flag per line, and per-number chains of the lines that name each
 * number. Know compares the object and selection lists' change counts and drops everything through
 * Forget when either count or the engine differs. Index and the line queries then rebuild on first
 * use. TakeIndex hands the index out and keeps none, so the next Index builds it again.
 */
#include "engine/KouteiWorldBasis.h"

#include "engine/KouteiChains.h"
#include "engine/ProcessChart.h"
#include "engine/ProcessEngine.h"
#include "model/Koutei.h"
#include "model/KouteiNumberIndex.h"
#include "model/RecordCast.h"

#include <functional>
#include <utility>

namespace tembra {

void KouteiWorldBasis::Know(CProcessEngine& engine) {
    const std::uint64_t objects = engine.Chart().GetObjList().GetChangeCount();
    const std::uint64_t selection = engine.Chart().GetSelList().GetChangeCount();
    // Both counts must match: a change to either list can add, remove or move a relation line or a
    // process the index covers.
    if (m_engine == &engine && m_objChanges == objects && m_selChanges == selection) {
        return;
    }
    Forget();
    m_engine = &engine;
    m_objChanges = objects;
    m_selChanges = selection;
}

void KouteiWorldBasis::Forget() {
    m_engine = nullptr;
    m_index.reset();
    m_linesKnown = false;
    m_lines.clear();
    m_stale.clear();
    m_named.clear();
}

const KouteiContactIndex& KouteiWorldBasis::Index() {
    if (!m_index) {
        m_index.emplace();
        // The index is built on the processes themselves, so each entry maps a process to itself.
        const std::function<CKoutei*(CKoutei*)> itself = [](CKoutei* process) { return process; };
        m_index->Build(m_engine->Chart().GetObjList(), m_engine->Chart().GetSelList(), itself);
    }
    return *m_index;
}

KouteiContactIndex KouteiWorldBasis::TakeIndex() {
    Index();
    KouteiContactIndex taken = std::move(*m_index);
    // Resetting leaves m_index empty rather than moved-from, which makes the next Index build it
    // anew.
    m_index.reset();
    return taken;
}

void KouteiWorldBasis::Name(const CObSeqNumber& number, std::uint32_t rank) {
    if (number.IsNull()) {
        return;
    }
    // m_naming holds, for each number key, the m_named entry added last for it. The new entry
    // links to the old head, so ForLinesNaming visits a number's lines from the highest rank down.
    // A line whose two ends carry the same number is entered, and visited, twice.
    const auto [first, added] = m_naming.TryEmplace(number.Key(), kNone);
    m_named.push_back({rank, added ? kNone : *first});
    *first = static_cast<std::uint32_t>(m_named.size() - 1);
}

void KouteiWorldBasis::KnowLines() {
    if (m_linesKnown) {
        return;
    }
    const KouteiNumberIndex& numbers = m_engine->GetKouteiChains().CurrentNumbers();
    m_lines.clear();
    for (const POSITION pos : numbers.RelationLines()) {
        m_lines.push_back({AsKoutei(m_engine->Chart().GetObjList().GetAt(pos)), pos});
    }
    for (POSITION pos = m_engine->Chart().GetSelList().GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        const CKoutei* process = AsKoutei(m_engine->Chart().GetSelList().GetNext(pos));
        if (process != nullptr && process->IsRelationLine() != 0) {
            m_lines.push_back({process, at});
        }
    }
    m_rank.Reset(m_lines.size());
    // Each line names at most two numbers, hence room for twice the lines. m_named is cleared too,
    // since its links index into it.
    m_naming.Reset(2 * m_lines.size());
    m_named.clear();
    m_stale.assign(m_lines.size(), 0);
    const IKouteiDocument& seam = m_engine->Chart().GetKouteiSeam();
    for (std::size_t rank = 0; rank < m_lines.size(); ++rank) {
        const CKoutei& line = *m_lines[rank].process;
        const auto number = static_cast<std::uint32_t>(rank);
        m_rank.TryEmplace(KouteiAddressKey(&line), number);
        Name(line.GetStartLandNo(), number);
        Name(line.GetEndLandNo(), number);
        const CKoutei* from = numbers.Find(line.GetStartLandNo());
        const CKoutei* to = numbers.Find(line.GetEndLandNo());
        // A line is stale when it does not run between the processes found by its start and end
        // numbers, or when it starts after it ends.
        m_stale[rank] =
            !line.RunsBetween(seam, from, to) || line.GetStartTime() > line.GetEndTime();
    }
    m_linesKnown = true;
}

const std::vector<RelationLineAt>& KouteiWorldBasis::Lines() {
    KnowLines();
    return m_lines;
}

const std::vector<char>& KouteiWorldBasis::Stale() {
    KnowLines();
    return m_stale;
}

std::size_t KouteiWorldBasis::RankOf(const CKoutei* line) {
    KnowLines();
    const std::uint32_t* rank = m_rank.Find(KouteiAddressKey(line));
    // A process that is not among the lines gets Lines().size(), one past the last rank.
    return rank != nullptr ? *rank : m_lines.size();
}

} // namespace tembra
