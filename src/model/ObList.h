// The lists of the chart document: doubly linked lists of record pointers walked by positions, as
// the document's operations and their callers walk them (a position stays valid while other
// entries are added or removed; GetNext returns the entry at a position and advances it, to null
// after the last).
//
// ObList does not own what it holds. OwnedObList deletes, when it is destroyed, the entries it
// owns that are still in it; its owner deletes them explicitly in the order its operations
// prescribe (the deletion of a document's contents), so the destructor only catches what is left.
// The selection list of a document owns every entry but the drawing shapes, which belong to the
// shape list while they pass through the selection.
#pragma once

#include "platform/Prefetch.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace tembra {

struct ObListNode;
// A place in a list; null before the first and after the last entry.
using POSITION = ObListNode*;

// What something kept over a list's entries (an index by number) is built from, for one entry:
// its key, and whether its place in the list matters to what is kept (an entry whose place
// matters has to be found again when it moves; one whose place does not is found by its node
// wherever the node goes).
struct ObListEntryKey {
    std::uint64_t key = 0;
    bool placed = false;
    bool operator==(const ObListEntryKey&) const = default;
};

struct ObListNode {
    void* object = nullptr;
    ObListNode* prev = nullptr;
    ObListNode* next = nullptr;
};

template <class T> class ObList {
public:
    ObList() = default;
    ObList(const ObList&) = delete;
    ObList& operator=(const ObList&) = delete;
    // Frees the nodes, not the objects.
    virtual ~ObList() { RemoveAll(); }

    int GetCount() const { return static_cast<int>(m_count); }
    bool IsEmpty() const { return m_count == 0; }
    // Grows with every change of the entries (added, removed, replaced, exchanged): what is
    // worked out from a list's entries stays good while it stays the same.
    std::uint64_t GetChangeCount() const { return m_changes; }
    // Grows with every change of which nodes the list holds and in what order (an entry added,
    // removed, moved or the lists exchanged), but not when an entry's object is replaced in its
    // node (SetAt): what is kept by the nodes of a list stays good while it stays the same.
    std::uint64_t GetNodeChangeCount() const { return m_nodeChanges; }
    // Of the changes, those that moved an entry out of or into the list (MoveToTail,
    // MoveBefore; a move within the list counts twice, as it changes it twice): lists whose
    // entries pass only between one another hold the same entries together while their changes
    // less their moves stay the same.
    std::uint64_t GetMoveCount() const { return m_moves; }
    // Grows with every change of the entries that something kept by keyOf (CountKeyedChanges)
    // has to see: an entry added or removed, an entry replaced by one of another key, an entry
    // whose place matters moved (out of, into or within the list), the lists exchanged. It
    // stays the same while the changes are only replacements by entries of the same key and
    // moves of entries whose place does not matter, so that what is kept by the nodes stays
    // good across them. Before CountKeyedChanges it grows with every change. Once it has grown
    // it need not grow again before it is next read: the changes after that are not looked at.
    std::uint64_t GetKeyedChangeCount() const {
        m_keyedUnread = false;
        return m_keyedChanges;
    }
    using KeyOfFn = ObListEntryKey (*)(const T*);
    // From now on GetKeyedChangeCount counts by keyOf (one for the list: the last given).
    void CountKeyedChanges(KeyOfFn keyOf) noexcept {
        m_keyOf = keyOf;
        CountKeyed();
    }
    KeyOfFn GetKeyOf() const { return m_keyOf; }

    POSITION GetHeadPosition() const { return m_head; }
    POSITION GetTailPosition() const { return m_tail; }
    T* GetHead() const { return m_head != nullptr ? Object(m_head) : nullptr; }
    T* GetTail() const { return m_tail != nullptr ? Object(m_tail) : nullptr; }

    // The entry at pos; pos moves to the next (GetNext) or previous (GetPrev) entry. Null for a
    // null position.
    T* GetNext(POSITION& pos) const {
        if (pos == nullptr) {
            return nullptr;
        }
        T* object = Object(pos);
        pos = pos->next;
        return object;
    }
    T* GetPrev(POSITION& pos) const {
        if (pos == nullptr) {
            return nullptr;
        }
        T* object = Object(pos);
        pos = pos->prev;
        return object;
    }
    T* GetAt(POSITION pos) const { return pos != nullptr ? Object(pos) : nullptr; }
    void SetAt(POSITION pos, T* object) {
        if (pos != nullptr) {
            if (!m_keyedUnread) {
                CountReplacement(Object(pos), object);
            }
            pos->object = object;
            ++m_changes;
        }
    }

    // Each returns the position of the new entry; a failed allocation throws std::bad_alloc and
    // leaves the list as it was.
    POSITION AddHead(T* object) { return InsertAfterNode(nullptr, object); }
    POSITION AddTail(T* object) { return InsertAfterNode(m_tail, object); }
    POSITION InsertBefore(POSITION pos, T* object) {
        return pos == nullptr ? AddHead(object) : InsertAfterNode(pos->prev, object);
    }
    POSITION InsertAfter(POSITION pos, T* object) {
        return pos == nullptr ? AddTail(object) : InsertAfterNode(pos, object);
    }

    // Asks memory for the head of the object two entries after pos, so that a walk over a large
    // list, whose objects lie far apart, does not wait for each of them in turn. A walk that
    // reads more of each object (a move copies whole processes: sizeof(CKoutei)) says how much,
    // and that much of the object three entries on is asked for as well: a larger read needs
    // the longer lead. Changes nothing.
    static void PrefetchAhead(POSITION pos, std::size_t bytes = kCacheLineBytes) noexcept {
        if (pos == nullptr || pos->next == nullptr || pos->next->next == nullptr) {
            return;
        }
        const ObListNode* const ahead = pos->next->next;
        PrefetchBytes(ahead->object, kCacheLineBytes);
        if (bytes > kCacheLineBytes && ahead->next != nullptr) {
            PrefetchBytes(ahead->next->object, bytes);
        }
    }

    // Takes the entry out of the list (the object is not deleted); pos is invalid afterwards.
    void RemoveAt(POSITION pos) {
        if (pos == nullptr) {
            return;
        }
        Unlink(pos);
        delete pos;
        --m_count;
        ++m_changes;
        ++m_nodeChanges;
        CountKeyed();
    }
    // Takes the entry at pos out and puts it at the tail of target, which may be this list,
    // without allocating: pos is then its position in target. A move from the middle of a large
    // list costs what a change of two neighbours costs, and cannot fail.
    void MoveToTail(POSITION pos, ObList& target) noexcept {
        if (pos == nullptr || (&target == this && pos == m_tail)) {
            return;
        }
        CountMove(pos, target);
        Unlink(pos);
        --m_count;
        ++m_changes;
        ++m_nodeChanges;
        ++m_moves;
        pos->prev = target.m_tail;
        pos->next = nullptr;
        (target.m_tail != nullptr ? target.m_tail->next : target.m_head) = pos;
        target.m_tail = pos;
        ++target.m_count;
        ++target.m_changes;
        ++target.m_nodeChanges;
        ++target.m_moves;
    }
    // Takes the entry at pos out and puts it in front of before, an entry of target (at the
    // tail of target when before is null), without allocating: pos is then its position in
    // target.
    void MoveBefore(POSITION pos, ObList& target, POSITION before) noexcept {
        if (before == nullptr) {
            MoveToTail(pos, target);
            return;
        }
        if (pos == nullptr || pos == before) {
            return;
        }
        CountMove(pos, target);
        Unlink(pos);
        --m_count;
        ++m_changes;
        ++m_nodeChanges;
        ++m_moves;
        pos->prev = before->prev;
        pos->next = before;
        (before->prev != nullptr ? before->prev->next : target.m_head) = pos;
        before->prev = pos;
        ++target.m_count;
        ++target.m_changes;
        ++target.m_nodeChanges;
        ++target.m_moves;
    }
    T* RemoveHead() {
        T* object = GetHead();
        RemoveAt(m_head);
        return object;
    }
    T* RemoveTail() {
        T* object = GetTail();
        RemoveAt(m_tail);
        return object;
    }
    // Exchanges the entries of the two lists (no allocation).
    void Swap(ObList& other) noexcept {
        std::swap(m_head, other.m_head);
        std::swap(m_tail, other.m_tail);
        std::swap(m_count, other.m_count);
        ++m_changes;
        ++m_nodeChanges;
        CountKeyed();
        ++other.m_changes;
        ++other.m_nodeChanges;
        other.CountKeyed();
    }
    // Takes every entry out (no object is deleted). Counted as that many RemoveAt; the nodes are
    // freed in one walk, none unlinked from the next first (a long list would write each node it
    // is about to free).
    void RemoveAll() {
        const std::size_t removed = m_count;
        for (POSITION pos = m_head; pos != nullptr;) {
            const POSITION next = pos->next;
            delete pos;
            pos = next;
        }
        m_head = nullptr;
        m_tail = nullptr;
        m_count = 0;
        m_changes += removed;
        m_nodeChanges += removed;
    }

    // The first position holding object, searched after startAfter (from the head when null);
    // null when it is not there.
    POSITION Find(const T* object, POSITION startAfter = nullptr) const {
        for (POSITION pos = startAfter != nullptr ? startAfter->next : m_head; pos != nullptr;
             pos = pos->next) {
            if (pos->object == object) {
                return pos;
            }
        }
        return nullptr;
    }
    // The position of the index-th entry (0 the head), null outside the list.
    POSITION FindIndex(int index) const {
        if (index < 0) {
            return nullptr;
        }
        POSITION pos = m_head;
        for (; pos != nullptr && index > 0; --index) {
            pos = pos->next;
        }
        return pos;
    }

private:
    static T* Object(POSITION pos) { return static_cast<T*>(pos->object); }

    // The keyed change a move of the entry at pos into target is to each list.
    void CountMove(POSITION pos, ObList& target) noexcept {
        if (!m_keyedUnread) {
            CountPlaced(Object(pos));
        }
        if (&target != this && !target.m_keyedUnread) {
            target.CountPlaced(Object(pos));
        }
    }
    // The counts that read the entries' keys, apart from the walks that change many entries.
    [[gnu::noinline]] void CountReplacement(const T* old, const T* now) noexcept {
        if (m_keyOf == nullptr || !(m_keyOf(old) == m_keyOf(now))) {
            CountKeyed();
        }
    }
    [[gnu::noinline]] void CountPlaced(const T* object) noexcept {
        if (m_keyOf == nullptr || m_keyOf(object).placed) {
            CountKeyed();
        }
    }
    void CountKeyed() noexcept {
        ++m_keyedChanges;
        m_keyedUnread = true;
    }

    // Joins the neighbours of pos; pos itself is left as it was.
    void Unlink(POSITION pos) noexcept {
        (pos->prev != nullptr ? pos->prev->next : m_head) = pos->next;
        (pos->next != nullptr ? pos->next->prev : m_tail) = pos->prev;
    }

    POSITION InsertAfterNode(POSITION before, T* object) {
        auto* node = new ObListNode{object, before, nullptr};
        node->next = before != nullptr ? before->next : m_head;
        (node->next != nullptr ? node->next->prev : m_tail) = node;
        (before != nullptr ? before->next : m_head) = node;
        ++m_count;
        ++m_changes;
        ++m_nodeChanges;
        CountKeyed();
        return node;
    }

    POSITION m_head = nullptr;
    POSITION m_tail = nullptr;
    std::size_t m_count = 0;
    std::uint64_t m_changes = 0;
    std::uint64_t m_nodeChanges = 0;
    std::uint64_t m_moves = 0;
    std::uint64_t m_keyedChanges = 0;
    // Whether the keyed change count has grown since it was last read.
    mutable bool m_keyedUnread = false;
    KeyOfFn m_keyOf = nullptr;
};

template <class T> class OwnedObList : public ObList<T> {
public:
    // Whether the list owns an entry; null: it owns all.
    using OwnsFn = bool (*)(const T*);

    explicit OwnedObList(OwnsFn owns = nullptr) : m_owns(owns) {}
    ~OwnedObList() override { DeleteAll(); }

    bool Owns(const T* object) const { return m_owns == nullptr || m_owns(object); }

    // Deletes the entries it owns from the head on and takes every entry out. The list is empty
    // from the first deletion on, so an object's destructor never meets its own entry.
    void DeleteAll() {
        ObList<T> doomed;
        doomed.Swap(*this);
        while (!doomed.IsEmpty()) {
            T* object = doomed.RemoveHead();
            if (Owns(object)) {
                delete object;
            }
        }
    }

private:
    OwnsFn m_owns;
};

// Walks the list from its head up to the entry that was last when the walk began; fn gets the
// position and the object and may take that entry out of the list or delete it. readBytes: how
// much of each object fn reads (its head unless told more), asked for from memory ahead.
template <class T, class Fn>
void ForEachUpToTail(ObList<T>& list, Fn fn, std::size_t readBytes = kCacheLineBytes) {
    const POSITION last = list.GetTailPosition();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        const bool isLast = current == last;
        ObList<T>::PrefetchAhead(current, readBytes);
        T* object = list.GetNext(pos);
        fn(current, object);
        if (isLast) {
            break;
        }
    }
}

} // namespace tembra
