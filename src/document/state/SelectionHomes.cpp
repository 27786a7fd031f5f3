#include "document/state/SelectionHomes.h"

#include "platform/StableSort.h"

#include <algorithm>
#include <new>

namespace tembra {

void SelectionHomes::Place(CDataHeader* object) noexcept {
    if (object != nullptr) {
        object->SetDrawOrder(m_next++);
    }
}

bool SelectionHomes::KnowListed() noexcept {
    if (m_listedKnown && m_listedAt == m_objects.GetNodeChangeCount()) {
        return true;
    }
    m_listedKnown = false;
    try {
        m_listed.clear();
        // The list is in the order of the places; an object without one (or out of that order,
        // which only a list filled some other way can hold) is given the next after the one
        // before it.
        std::uint64_t last = 0;
        for (POSITION at = m_objects.GetHeadPosition(); at != nullptr; at = at->next) {
            auto* object = static_cast<CDataHeader*>(at->object);
            if (object == nullptr) {
                continue;
            }
            if (object->GetDrawOrder() <= last) {
                object->SetDrawOrder(last + 1);
            }
            last = object->GetDrawOrder();
            m_listed.emplace_hint(m_listed.end(), last, at);
        }
        if (last >= m_next) {
            m_next = last + 1;
        }
    } catch (const std::bad_alloc&) {
        m_listed.clear();
        return false;
    }
    m_listedAt = m_objects.GetNodeChangeCount();
    m_listedKnown = true;
    return true;
}

POSITION SelectionHomes::PlaceAfter(std::uint64_t order) noexcept {
    if (KnowListed()) {
        const auto after = m_listed.upper_bound(order);
        return after != m_listed.end() ? after->second : nullptr;
    }
    for (POSITION at = m_objects.GetHeadPosition(); at != nullptr; at = at->next) {
        const auto* object = static_cast<const CDataHeader*>(at->object);
        if (object != nullptr && object->GetDrawOrder() > order) {
            return at;
        }
    }
    return nullptr;
}

std::optional<bool> SelectionHomes::IsListed(POSITION pos) noexcept {
    if (pos == nullptr || !KnowListed()) {
        return pos == nullptr ? std::optional<bool>(false) : std::nullopt;
    }
    const auto* object = static_cast<const CDataHeader*>(pos->object);
    const auto listed = object != nullptr ? m_listed.find(object->GetDrawOrder()) : m_listed.end();
    return listed != m_listed.end() && listed->second == pos;
}

void SelectionHomes::TakePlacesOf(
    const SelectionHomes& original, ObList<CDataHeader>& selection,
    const std::vector<const CDataHeader*>& originalSelection) noexcept {
    POSITION from = original.m_objects.GetHeadPosition();
    for (POSITION at = m_objects.GetHeadPosition(); at != nullptr && from != nullptr;
         at = at->next, from = from->next) {
        if (at->object != nullptr && from->object != nullptr) {
            static_cast<CDataHeader*>(at->object)
                ->SetDrawOrder(static_cast<const CDataHeader*>(from->object)->GetDrawOrder());
        }
    }
    std::size_t i = 0;
    for (POSITION at = selection.GetHeadPosition(); at != nullptr && i < originalSelection.size();
         at = at->next, ++i) {
        if (at->object != nullptr && originalSelection[i] != nullptr) {
            static_cast<CDataHeader*>(at->object)
                ->SetDrawOrder(originalSelection[i]->GetDrawOrder());
        }
    }
    m_next = original.m_next;
    m_listed.clear();
    m_listedKnown = false;
}

void SelectionHomes::Select(POSITION pos, ObList<CDataHeader>& selection) noexcept {
    if (pos == nullptr) {
        return;
    }
    auto* object = static_cast<CDataHeader*>(pos->object);
    // Numbering the list gives the object its place among the others if it has none yet.
    const bool known = KnowListed();
    if (known && object != nullptr) {
        const auto listed = m_listed.find(object->GetDrawOrder());
        if (listed != m_listed.end() && listed->second == pos) {
            m_listed.erase(listed);
        }
    }
    m_objects.MoveToTail(pos, selection);
    if (known) {
        m_listedAt = m_objects.GetNodeChangeCount();
    }
}

void SelectionHomes::Unselect(POSITION pos, ObList<CDataHeader>& selection) noexcept {
    if (pos == nullptr) {
        return;
    }
    auto* object = static_cast<CDataHeader*>(pos->object);
    if (object != nullptr && object->GetDrawOrder() == 0) {
        Place(object); // it came from elsewhere: at the end
    }
    const std::uint64_t order = object != nullptr ? object->GetDrawOrder() : m_next;
    const POSITION before = PlaceAfter(order);
    const bool known = m_listedKnown && m_listedAt == m_objects.GetNodeChangeCount();
    selection.MoveBefore(pos, m_objects, before);
    if (!known) {
        return;
    }
    try {
        // Two objects of one place (which only objects put into the lists some other way can
        // be) are told apart when the list is next numbered.
        m_listedKnown = m_listed.emplace(order, pos).second;
    } catch (const std::bad_alloc&) {
        m_listedKnown = false;
    }
    m_listedAt = m_objects.GetNodeChangeCount();
}

void SelectionHomes::UnselectMany(std::vector<Leaving>& entries, ObList<CDataHeader>& selection,
                                  Listener* listener) noexcept {
    // Entries of one place (which only objects put into the lists some other way can share) go
    // back as one by one from the last selected: the later selected in front. A selection in the
    // order of its places (as a select-all makes it) needs no sort.
    const auto before = [](const Leaving& a, const Leaving& b) { return a.order < b.order; };
    const bool inOrder =
        std::adjacent_find(entries.begin(), entries.end(), [](const Leaving& a, const Leaving& b) {
            return a.order >= b.order;
        }) == entries.end();
    if (!inOrder) {
        std::reverse(entries.begin(), entries.end());
        StableSort(entries.begin(), entries.end(), before);
    }
    // One walk: the object list is numbered on the way (as KnowListed numbers it), and each
    // entry goes in front of the first object with a later place.
    std::uint64_t last = 0;
    POSITION at = m_objects.GetHeadPosition();
    const auto advance = [&](std::uint64_t order) {
        for (; at != nullptr; at = at->next) {
            auto* object = static_cast<CDataHeader*>(at->object);
            if (object == nullptr) {
                continue;
            }
            if (object->GetDrawOrder() <= last) {
                object->SetDrawOrder(last + 1);
            }
            if (object->GetDrawOrder() > order) {
                return;
            }
            last = object->GetDrawOrder();
            if (listener != nullptr) {
                listener->Listed(at, nullptr);
            }
        }
    };
    for (const Leaving& entry : entries) {
        advance(entry.order);
        selection.MoveBefore(entry.pos, m_objects, at);
        last = std::max(last, entry.order);
        if (listener != nullptr) {
            listener->Listed(entry.pos, &entry);
        }
    }
    advance(~std::uint64_t(0));
    if (last >= m_next) {
        m_next = last + 1;
    }
    m_listedKnown = false;
}

} // namespace tembra
