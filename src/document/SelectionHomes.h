// Where the selected chart objects came from in the object list, so that deselecting one puts it
// back there instead of at the end. The object list is the drawing order of the processes and
// events (the head is drawn first), and it is what a save writes: selecting everything and
// deselecting it again, or undoing an edit of the selection, must leave that order as it was.
//
// An entry keeps its list node from the object list into the selection and back (a replaced
// object takes over the node of the one it replaces), so a place is noted per node: the node that
// followed it in the object list when it was selected. When that one is selected too, the place
// is the one noted for it, and so on; when it has left the lists, the object goes to the end.
// A noted node is only compared with the nodes of the lists, never read.
#pragma once

#include "document/ObList.h"
#include "model/DataHeader.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace tembra {

class SelectionHomes {
public:
    explicit SelectionHomes(ObList<CDataHeader>& objects) : m_objects(objects) {}
    SelectionHomes(const SelectionHomes&) = delete;
    SelectionHomes& operator=(const SelectionHomes&) = delete;

    // Moves the entry at pos of the object list to the tail of the selection, noting its place.
    // Cannot fail: without room for the note the entry will come back at the end.
    void Select(POSITION pos, ObList<CDataHeader>& selection) noexcept;
    // Moves the selected entry at pos back into the object list, at its place (at the end when it
    // has none). Cannot fail.
    void Unselect(POSITION pos, ObList<CDataHeader>& selection) noexcept;
    // The selected entry at pos leaves the selection some other way (a shape, a deletion), or a
    // new entry takes a node that may once have been noted.
    void Forget(POSITION pos) noexcept { m_homes.erase(pos); }
    // The selection is empty: every note is stale.
    void Clear() noexcept { m_homes.clear(); }

private:
    // The entry of the object list the selected entry goes in front of; null for the end.
    POSITION PlaceOf(POSITION pos) noexcept;
    bool IsListed(POSITION pos) noexcept;
    // Brings the set of the object list's nodes up to date; false when there is no room for it.
    bool KnowListed() noexcept;
    // The object list changed by pos coming (or going) only.
    void NoteListed(POSITION pos, bool listed, bool wasKnown) noexcept;

    ObList<CDataHeader>& m_objects;
    // Selected node → the object-list node that followed it when it was selected (null: none).
    std::unordered_map<POSITION, POSITION> m_homes;
    // The nodes of the object list, good while its change count is m_listedAt.
    std::unordered_set<POSITION> m_listed;
    std::uint64_t m_listedAt = 0;
    bool m_listedKnown = false;
};

} // namespace tembra
