/*
 * Looks up processes by sequence number across an unselected and a selected list, keeping each
 * entry's list position and process pointer. Build collects numbered entries and unselected
 * relation lines, then Finish stores them either in an array offset by the lowest key, when keys
 * are dense, or through the id hash m_ids. Keep records per-list change counts, and Refresh
 * compares against them. It rebuilds when Current fails, and calls EntriesReplaced when only
 * in-place replacements differ. Once m_replaced is set, Find reads the process from the node
 * instead of the stored pointer.
 */
#include "model/KouteiNumberIndex.h"

#include "model/RecordCast.h"

#include <algorithm>
#include <utility>

namespace tembra {

namespace {

// Numbers that spread over more than this many slots for each process go through the hash.
constexpr std::uint64_t kDirectSpread = 4;

} // namespace

void KouteiNumberIndex::Build(const ObList<CDataHeader>& unselected,
                              const ObList<CDataHeader>& selected) {
    // The unselected processes first: the first process of each number wins.
    Start();
    // Unselected entries go into m_numbered first, so Finish keeps an unselected process over a
    // selected one with the same key.
    AddList(unselected, true);
    AddList(selected, false);
    Finish();
}

void KouteiNumberIndex::Keep(ObList<CDataHeader>& unselected, ObList<CDataHeader>& selected) {
    for (ObList<CDataHeader>* list : {&unselected, &selected}) {
        // Lists not already keyed by EntryKey are asked to count keyed changes with it, so that
        // the kept counts can be compared later.
        if (list->GetKeyOf() != &EntryKey) {
            list->CountKeyedChanges(&EntryKey);
        }
    }
    m_kept = Kept{Counts::Of(unselected), Counts::Of(selected)};
}

void KouteiNumberIndex::Refresh(ObList<CDataHeader>& unselected, ObList<CDataHeader>& selected) {
    for (ObList<CDataHeader>* list : {&unselected, &selected}) {
        if (list->GetKeyOf() != &EntryKey) {
            list->CountKeyedChanges(&EntryKey);
        }
    }
    // If the counts are stale, the index is rebuilt and the new counts are recorded. Otherwise
    // only in-place replacements are checked.
    if (!Current(unselected, selected)) {
        Build(unselected, selected);
        Keep(unselected, selected);
        return;
    }
    const Counts now[] = {Counts::Of(unselected), Counts::Of(selected)};
    // A differing replaced count leaves the nodes in place, so the stored positions still hold,
    // but the objects at them may have changed.
    if (now[0].replaced != m_kept->unselected.replaced ||
        now[1].replaced != m_kept->selected.replaced) {
        EntriesReplaced();
    }
}

bool KouteiNumberIndex::Current(const ObList<CDataHeader>& unselected,
                                const ObList<CDataHeader>& selected) const {
    if (!m_kept.has_value()) {
        return false;
    }
    const Counts now[] = {Counts::Of(unselected), Counts::Of(selected)};
    const Counts* then[] = {&m_kept->unselected, &m_kept->selected};
    for (int i = 0; i < 2; ++i) {
        // The index is stale if the list object differs, its key function is no longer EntryKey,
        // or a keyed change happened since Keep.
        if (now[i].list != then[i]->list || now[i].list->GetKeyOf() != &EntryKey ||
            now[i].keyed != then[i]->keyed) {
            return false;
        }
        // With two processes of a number, the one found is the first by the lists' order,
        // which any move may change.
        if (m_duplicates && now[i].moves != then[i]->moves) {
            return false;
        }
    }
    return true;
}

// The replaced count is all changes minus node changes; for example, 7 changes with 5 node changes
// give 2.
KouteiNumberIndex::Counts KouteiNumberIndex::Counts::Of(const ObList<CDataHeader>& list) {
    // Every change but a replacement in place changes the nodes too.
    return {&list, list.GetKeyedChangeCount(), list.GetMoveCount(),
            list.GetChangeCount() - list.GetNodeChangeCount()};
}

void KouteiNumberIndex::Start(std::size_t entries) {
    m_kept.reset();
    m_numbered.clear();
    m_relationLines.clear();
    m_numbered.reserve(entries);
    m_relationLines.reserve(entries);
    m_found.clear();
    m_ids.Reset(0);
    m_anyRelationLine = false;
    m_duplicates = false;
    m_replaced = false;
}

// Entries that are not processes are skipped. A relation line in either list sets
// m_anyRelationLine, but only unselected ones are kept as positions.
void KouteiNumberIndex::Add(POSITION at, CDataHeader* object, bool unselected) {
    CKoutei* process = AsKoutei(object);
    if (process == nullptr) {
        return;
    }
    if (process->IsRelationLine() != 0) {
        m_anyRelationLine = true;
        if (unselected) {
            m_relationLines.push_back(at);
        }
    }
    if (!process->GetSeqNumber().IsNull()) {
        m_numbered.emplace_back(process->GetSeqNumber().Key(), Found{at, process});
    }
}

void KouteiNumberIndex::Add(POSITION at, ObListEntryKey key, bool unselected) noexcept {
    // A key as EntryKey gives it: placed for a relation line, not null for a numbered process
    // (both only processes have). The room was made by Start.
    if (key.placed) {
        m_anyRelationLine = true;
        if (unselected) {
            m_relationLines.push_back(at);
        }
    }
    if (key.key != 0) {
        auto* process = static_cast<CKoutei*>(static_cast<CDataHeader*>(at->object));
        m_numbered.emplace_back(key.key, Found{at, process});
    }
}

void KouteiNumberIndex::AddList(const ObList<CDataHeader>& list, bool unselected) {
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        // The position is saved before GetNext advances pos, so the entry's own node is what gets
        // recorded.
        const POSITION at = pos;
        ObList<CDataHeader>::PrefetchAhead(at);
        Add(at, list.GetNext(pos), unselected);
    }
}

void KouteiNumberIndex::Finish() {
    const std::vector<std::pair<std::uint64_t, Found>>& numbered = m_numbered;
    const auto [low, high] =
        std::minmax_element(numbered.begin(), numbered.end(),
                            [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::uint64_t spread = numbered.empty() ? 0 : high->first - low->first + 1;
    // The direct array is used when the key range is at most 4 slots per number plus 64. For
    // example, 100 numbers over keys 1000..1399 give a spread of 400, which is at most 464, so the
    // array is direct; keys 1000..10000 give 9001 and go through the hash.
    m_direct = spread <= kDirectSpread * numbered.size() + 64;
    if (m_direct) {
        m_first = numbered.empty() ? 0 : low->first;
        // Slots with no number keep a null position, which Find treats as absent.
        m_found.assign(static_cast<std::size_t>(spread), Found{nullptr, nullptr});
        for (const auto& [key, at] : numbered) {
            Found& found = m_found[static_cast<std::size_t>(key - m_first)];
            // The first entry of a key keeps the slot; a later one only marks m_duplicates, which
            // makes Current also watch list moves.
            if (found.at == nullptr) {
                found = at;
            } else {
                m_duplicates = true;
            }
        }
        return;
    }
    m_ids.Reset(numbered.size());
    for (const auto& [key, at] : numbered) {
        // A new key gets the next index into m_found as its id, so ids and m_found stay in step.
        const auto [id, added] = m_ids.TryEmplace(key, static_cast<std::uint32_t>(m_found.size()));
        if (added) {
            m_found.push_back(at);
        } else {
            m_duplicates = true;
        }
    }
}

std::size_t KouteiNumberIndex::IndexOf(std::uint64_t key) const {
    if (m_direct) {
        // m_first is checked before subtracting so that an unsigned key below it cannot wrap into
        // range; m_found.size() means not found.
        return key >= m_first && key - m_first < m_found.size()
                   ? static_cast<std::size_t>(key - m_first)
                   : m_found.size();
    }
    const std::uint32_t* id = m_ids.Find(key);
    return id != nullptr ? *id : m_found.size();
}

CKoutei* KouteiNumberIndex::Find(const CObSeqNumber& number) const {
    if (number.IsNull()) {
        return nullptr;
    }
    const std::size_t at = IndexOf(number.Key());
    if (at >= m_found.size() || m_found[at].at == nullptr) {
        return nullptr;
    }
    if (!m_replaced) {
        // With no replacement since the build, the pointer taken at Add is still the process at
        // that node.
        return m_found[at].process;
    }
    // The node holds the process of that number, or one that replaced it with the same key: a
    // process too, as only a process has a number.
    return static_cast<CKoutei*>(static_cast<CDataHeader*>(m_found[at].at->object));
}

// This key matches what the key-taking Add reads: a non-process gives a default key, and a process
// gives its number's key and whether it is a relation line.
ObListEntryKey KouteiNumberIndex::EntryKey(const CDataHeader* object) {
    const CKoutei* process = AsKoutei(object);
    if (process == nullptr) {
        return {};
    }
    return {process->GetSeqNumber().Key(), process->IsRelationLine() != 0};
}

} // namespace tembra
