/*
 * Moves entries between the object list and the selection, noting for each selected node the node
 * that followed it, so that Unselect puts the node back in front of the nearest such follower
 * still in the object list. A set of the object list's nodes, stamped with its change count,
 * answers membership, and Select and Unselect patch it for their one move instead of rebuilding
 * it.
 */
#include "document/SelectionHomes.h"

#include <new>

namespace tembra {

void SelectionHomes::Select(POSITION pos, ObList<CDataHeader>& selection) noexcept {
    if (pos == nullptr) {
        return;
    }
    // This is read before the move because the move changes the object list's change count, after
    // which a current set could no longer be told from a stale one.
    const bool known = m_listedKnown && m_listedAt == m_objects.GetChangeCount();
    try {
        m_homes[pos] = pos->next;
    } catch (const std::bad_alloc&) {
        m_homes.erase(pos); // no place: it comes back at the end
    }
    m_objects.MoveToTail(pos, selection);
    NoteListed(pos, false, known);
}

void SelectionHomes::Unselect(POSITION pos, ObList<CDataHeader>& selection) noexcept {
    if (pos == nullptr) {
        return;
    }
    // The place is found before pos's own note is erased, because PlaceOf starts its walk from
    // that note.
    const POSITION before = PlaceOf(pos);
    m_homes.erase(pos);
    const bool known = m_listedKnown && m_listedAt == m_objects.GetChangeCount();
    selection.MoveBefore(pos, m_objects, before);
    NoteListed(pos, true, known);
}

POSITION SelectionHomes::PlaceOf(POSITION pos) noexcept {
    auto home = m_homes.find(pos);
    if (home == m_homes.end()) {
        return nullptr;
    }
    POSITION next = home->second;
    // Each step goes to a node selected before the last one; the bound only guards against a
    // note left over from a node that was freed and made again.
    for (std::size_t steps = 0; next != nullptr && steps <= m_homes.size(); ++steps) {
        // For example, A was selected with B after it, then B was selected with C after it;
        // unselecting A while B is still selected walks from A to B (not listed) to C, so A goes
        // in front of C.
        if (next != pos && IsListed(next)) {
            return next;
        }
        home = m_homes.find(next);
        if (home == m_homes.end()) {
            return nullptr; // the follower has left the lists
        }
        next = home->second;
    }
    return nullptr;
}

bool SelectionHomes::IsListed(POSITION pos) noexcept {
    if (KnowListed()) {
        return m_listed.contains(pos);
    }
    for (POSITION at = m_objects.GetHeadPosition(); at != nullptr; at = at->next) {
        if (at == pos) {
            return true;
        }
    }
    return false;
}

bool SelectionHomes::KnowListed() noexcept {
    if (m_listedKnown && m_listedAt == m_objects.GetChangeCount()) {
        return true;
    }
    m_listedKnown = false;
    try {
        m_listed.clear();
        m_listed.reserve(static_cast<std::size_t>(m_objects.GetCount()));
        for (POSITION at = m_objects.GetHeadPosition(); at != nullptr; at = at->next) {
            m_listed.insert(at);
        }
    } catch (const std::bad_alloc&) {
        m_listed.clear();
        return false;
    }
    m_listedAt = m_objects.GetChangeCount();
    m_listedKnown = true;
    return true;
}

void SelectionHomes::NoteListed(POSITION pos, bool listed, bool wasKnown) noexcept {
    if (!wasKnown) {
        return;
    }
    try {
        if (listed) {
            m_listed.insert(pos);
        } else {
            m_listed.erase(pos);
        }
        m_listedAt = m_objects.GetChangeCount();
    } catch (const std::bad_alloc&) {
        m_listedKnown = false;
    }
}

} // namespace tembra
