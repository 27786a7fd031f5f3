// The places of the chart's objects in the object list, so that deselecting one puts it back
// where it belongs instead of at the end. The object list is the drawing order of the processes
// and events (the head is drawn first), and it is what a save writes: any sequence of selects,
// deselects, select-alls and undone deletions must leave that order as it was.
//
// Each object carries its place as a number (CDataHeader::GetDrawOrder), given when it first
// comes into the object list (after the places given so far; an object made selected gets it
// when it is first deselected) and kept while it is selected, deleted and brought back by an
// undo; an object that replaces another takes over its place. The object
// list stays in the order of the places, and a deselected object goes in front of the first
// object listed with a later place. Objects that came into the object list some other way (a
// loaded chart) are given places in the order they stand when the list is next read.
#pragma once

#include "model/DataHeader.h"
#include "model/ObList.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace tembra {

class SelectionHomes {
public:
    explicit SelectionHomes(ObList<CDataHeader>& objects) : m_objects(objects) {}
    SelectionHomes(const SelectionHomes&) = delete;
    SelectionHomes& operator=(const SelectionHomes&) = delete;

    // A new object of the object list: its place comes after every place given so far.
    void Place(CDataHeader* object) noexcept;
    // The replacement takes over the place of the object it replaces.
    static void TakeOver(const CDataHeader* replaced, CDataHeader* replacement) noexcept {
        if (replaced != nullptr && replacement != nullptr) {
            replacement->SetDrawOrder(replaced->GetDrawOrder());
        }
    }
    // Moves the entry at pos of the object list to the tail of the selection; it keeps its
    // place. Cannot fail.
    void Select(POSITION pos, ObList<CDataHeader>& selection) noexcept;
    // Moves the selected entry at pos back into the object list, at its place (at the end when
    // it has none). Cannot fail.
    void Unselect(POSITION pos, ObList<CDataHeader>& selection) noexcept;
    // An entry of the selection about to go back, with its place (PlaceOf) and, for whoever
    // indexes the object list as it comes back (Listener), its key as it read it.
    struct Leaving {
        POSITION pos;
        std::uint64_t order;
        ObListEntryKey key{};
    };
    // Told of every entry of the object list as UnselectMany's walk passes it, in the list's new
    // order: one that came back (with its Leaving), or one that stood there (null). Must not
    // throw.
    class Listener {
    public:
        virtual void Listed(POSITION at, const Leaving* back) noexcept = 0;

    protected:
        ~Listener() = default;
    };
    // The place of a selected object about to go back: one is given to it first when it has
    // none, so that objects going back together are given theirs in the order they are asked.
    std::uint64_t PlaceOf(CDataHeader& object) noexcept {
        if (object.GetDrawOrder() == 0) {
            Place(&object);
        }
        return object.GetDrawOrder();
    }
    // The same as Unselect for many entries of the selection at once, in one walk of the object
    // list; entries is in the order of the selection, each with its place as PlaceOf gave it
    // (the walk that collects them has each object at hand; the sort reads no object). It is
    // reordered. Cannot fail. A listener is told of the whole object list as it stands after.
    void UnselectMany(std::vector<Leaving>& entries, ObList<CDataHeader>& selection,
                      Listener* listener = nullptr) noexcept;

    // Whether the entry at pos stands in the object list (its order there is that of the places);
    // nothing when the places cannot be known for want of memory.
    std::optional<bool> IsListed(POSITION pos) noexcept;

    // The places of a copy of another chart's lists, read back entry for entry in the same order
    // (the object list, and the selection's entries of the list that copy holds): each copy takes
    // the place of its original, and the next place to give is the other's, so that a deselect
    // here puts every object where the same deselect there would.
    void TakePlacesOf(const SelectionHomes& original, ObList<CDataHeader>& selection,
                      const std::vector<const CDataHeader*>& originalSelection) noexcept;

private:
    // Brings the index of the object list up to date (giving places to the objects that have
    // none or stand out of order); false when there is no room for it.
    bool KnowListed() noexcept;
    // The entry of the object list with the first place after order; null for the end.
    POSITION PlaceAfter(std::uint64_t order) noexcept;

    ObList<CDataHeader>& m_objects;
    // The next place to give.
    std::uint64_t m_next = 1;
    // The object list's entries by their places, good while the count of changes to its nodes
    // is m_listedAt (an object replaced in its node takes over the place of the one it
    // replaces).
    std::map<std::uint64_t, POSITION> m_listed;
    std::uint64_t m_listedAt = 0;
    bool m_listedKnown = false;
};

} // namespace tembra
