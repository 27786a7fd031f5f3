// A list together with a lookup of the positions of its entries, for an operation that finds many
// entries in turn (the replay of an undo step over a large chart), where one walk of the list per
// lookup would make the operation quadratic.
//
// While disabled, the index is the list's own walk. Once enabled, a lookup looks first beside the
// entry it found last, and at the last entry: a replay finds the objects of a step in the order
// the step changed them, one beside the other as often as not, and then reads nothing else of
// the list. A lookup that misses there walks the list out from the entry found last, both ways,
// as long as the entries walked in the span stay fewer than the list holds: a replay jumps only
// now and then (from one kind of record to the next), and lands near where it was. Past that, a
// lookup builds a table of the positions in one walk; the changes made through the index keep
// both in step with the list. A change made to the list directly while the index is enabled
// leaves them stale, so the index is enabled only for the span of one operation that makes every
// change through it.
//
// The table is written only when it is read: each change is noted in a log, in the order made,
// and a lookup in the table first brings it up to date with the log, asking for the slots of the
// changes a few ahead. A replay that exchanges every object in place and finds each beside the
// one before never builds the table at all (each exchange would write two slots at random
// places of a table larger than the cache).
//
// An object stands in a list once. Should it stand there twice, a lookup gives one of its entries
// (its first, when the table answers); never a position that no longer holds it.
#pragma once

#include "document/state/AddressPositions.h"
#include "model/ObList.h"

#include <cstddef>
#include <vector>

namespace tembra {

template <class T> class ObListIndex {
public:
    explicit ObListIndex(ObList<T>& list) : m_list(list) {}
    ObListIndex(const ObListIndex&) = delete;
    ObListIndex& operator=(const ObListIndex&) = delete;

    ObList<T>& GetList() const { return m_list; }

    // Starts a span of lookups; the table is built once the walks of its lookups have cost as
    // much as building it.
    void Enable() {
        m_enabled = true;
        StartAfresh();
    }
    // Ends the span. The table keeps its memory for the next span (a step undone is likely to be
    // redone), its entries forgotten when that span builds it.
    void Disable() {
        m_enabled = false;
        StartAfresh();
    }
    bool IsEnabled() const { return m_enabled; }

    // The position of the object's entry, null when it is not in the list.
    POSITION Find(const T* object) { return FindAddress(object); }
    // The same for an address that is only compared with the entries (it need not point at a
    // live object).
    POSITION FindAddress(const void* address) {
        if (!m_enabled) {
            for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr; pos = pos->next) {
                if (pos->object == address) {
                    return pos;
                }
            }
            return nullptr;
        }
        POSITION found = FindNear(address);
        if (found == nullptr && !m_built && !Walk(address, found)) {
            Build();
        }
        if (found == nullptr && m_built) {
            CatchUp();
            found = m_positions.Find(address);
        }
        if (found != nullptr) {
            m_last = found;
            // The next lookup lands beside this one as often as not, on an entry whose node lies
            // anywhere in memory: it is asked for now, while the caller works on this one.
            PrefetchBytes(found->prev, sizeof(ObListNode));
            PrefetchBytes(found->next, sizeof(ObListNode));
        }
        return found;
    }

    // The list's operations of the same names, keeping the lookup in step.
    void SetAt(POSITION pos, T* object) {
        if (pos == nullptr) {
            return;
        }
        if (m_built) {
            Note(m_list.GetAt(pos), pos, Change::Forget);
            Note(object, pos, Change::Emplace);
        }
        m_list.SetAt(pos, object);
    }
    void RemoveAt(POSITION pos) {
        if (pos == nullptr) {
            return;
        }
        if (m_built) {
            Note(m_list.GetAt(pos), pos, Change::Forget);
        }
        if (pos == m_last) {
            m_last = pos->prev != nullptr ? pos->prev : pos->next;
        }
        m_list.RemoveAt(pos);
    }
    POSITION AddTail(T* object) {
        const POSITION pos = m_list.AddTail(object);
        if (m_built) {
            Note(object, pos, Change::Emplace);
        }
        return pos;
    }
    POSITION InsertBefore(POSITION before, T* object) {
        const POSITION pos = m_list.InsertBefore(before, object);
        if (m_built) {
            Note(object, pos, Change::Emplace);
        }
        return pos;
    }

private:
    enum class Change : unsigned char { Forget, Emplace };
    // A change to the list not yet made to the table.
    struct Noted {
        const void* address;
        POSITION pos;
        Change change;
    };
    // How many changes ahead the table's slots are asked for as the log is brought in.
    static constexpr std::size_t kSlotsAhead = 8;
    // The log is brought in once it holds so many changes, so that it stays in the cache.
    static constexpr std::size_t kLoggedChanges = 1024;

    // Starts a span afresh: no table, nothing walked, nothing found.
    void StartAfresh() {
        m_built = false;
        m_walked = 0;
        m_last = nullptr;
        m_log.clear();
    }
    void Note(const void* address, POSITION pos, Change change) {
        if (m_log.size() == kLoggedChanges) {
            CatchUp();
        }
        m_log.push_back(Noted{address, pos, change});
    }
    // Makes the logged changes to the table, in the order they were made to the list.
    void CatchUp() {
        for (std::size_t at = 0; at < m_log.size(); ++at) {
            if (at + kSlotsAhead < m_log.size()) {
                m_positions.Prefetch(m_log[at + kSlotsAhead].address);
            }
            const Noted& noted = m_log[at];
            if (noted.change == Change::Forget) {
                m_positions.Forget(noted.address, noted.pos);
            } else {
                m_positions.Emplace(noted.address, noted.pos);
            }
        }
        m_log.clear();
    }
    // Walks out from the entry found last (from both ends without one), one step each way in
    // turn. True with the answer (found null: not listed) when it came before the entries walked
    // in the span reached the list's count; false, the answer unknown, when they reached it.
    bool Walk(const void* address, POSITION& found) {
        const std::size_t budget = static_cast<std::size_t>(m_list.GetCount());
        POSITION ahead = m_last != nullptr ? m_last->next : m_list.GetHeadPosition();
        POSITION back = m_last != nullptr ? m_last->prev : m_list.GetTailPosition();
        found = nullptr;
        while (ahead != nullptr || back != nullptr) {
            for (POSITION* side : {&ahead, &back}) {
                POSITION& pos = *side;
                if (pos == nullptr) {
                    continue;
                }
                if (m_walked++ >= budget) {
                    return false;
                }
                if (pos->object == address) {
                    found = pos;
                    return true;
                }
                pos = side == &ahead ? pos->next : pos->prev;
            }
        }
        return true;
    }

    // The entry found last, the ones beside it, or the last entry, when one of them holds the
    // address.
    POSITION FindNear(const void* address) const {
        const POSITION near[] = {m_last, m_last != nullptr ? m_last->prev : nullptr,
                                 m_last != nullptr ? m_last->next : nullptr,
                                 m_list.GetTailPosition()};
        for (const POSITION pos : near) {
            if (pos != nullptr && pos->object == address) {
                return pos;
            }
        }
        return nullptr;
    }
    void Build() {
        if (m_built) {
            return;
        }
        // Room for the entries and as many again, which a step that puts a new object in the
        // place of each one adds.
        m_positions.Reset(2 * static_cast<std::size_t>(m_list.GetCount()));
        for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr; pos = pos->next) {
            m_positions.Emplace(pos->object, pos); // the first entry of an object stays
        }
        m_built = true;
        m_log.clear(); // the table holds the list as it is now
    }
    ObList<T>& m_list;
    bool m_enabled = false;
    bool m_built = false;
    POSITION m_last = nullptr;
    // Entries walked in the span without the table.
    std::size_t m_walked = 0;
    AddressPositions m_positions;
    // The changes made since the table was last brought up to date; their room stays for the
    // next span.
    std::vector<Noted> m_log;
};

} // namespace tembra
