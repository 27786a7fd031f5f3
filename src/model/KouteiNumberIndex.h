// The processes of the chart's two lists by their own numbers, found as FindKouteiByNumber finds
// them: the first unselected process of a number, else the first selected one. An operation
// that looks up many numbers (the relation-line check, two for each line) builds it once instead
// of walking the lists for every number. It keeps its arrays from one build to the next, so that
// a check at the end of every drag allocates nothing new.
//
// It holds the lists' nodes, not their objects: an entry replaced in its node by one of the same
// key (EntryKey: the same own number and relation-line flag, as a moved copy has) is what it
// finds from then on, and an entry whose place does not matter to it (not a relation line) may
// pass between the lists while its number is the only one of its kind. The lists count the
// changes it has to see by EntryKey (ObList::GetKeyedChangeCount), so that whoever keeps it
// builds it again only after one of those.
//
// The counter hands out numbers one after another, so a chart's numbers mostly lie close
// together: then they index a table directly, which the walks along the lists fill and read
// nearly in order; numbers spread wider go through a hash table.
#pragma once

#include "model/DataHeader.h"
#include "model/KeyNumbers.h"
#include "model/Koutei.h"
#include "model/ObList.h"
#include "model/SeqNumber.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tembra {

class KouteiNumberIndex {
public:
    // Indexes the processes of the unselected objects and of the selection as they are now,
    // and notes where the unselected relation lines stand: what a check of the lines walks,
    // found in the same walk.
    void Build(const ObList<CDataHeader>& unselected, const ObList<CDataHeader>& selected);
    // The same, unless what it holds from its last Refresh over these lists is still good for
    // them (Current). From the first Refresh on, the lists count their changes by EntryKey.
    void Refresh(ObList<CDataHeader>& unselected, ObList<CDataHeader>& selected);
    // Whether the last Refresh was over these lists and they have changed since only in ways
    // that leave every answer as a build now would give it: entries replaced by entries of the
    // same key, moves of entries whose place does not matter while no number has two processes.
    bool Current(const ObList<CDataHeader>& unselected, const ObList<CDataHeader>& selected) const;
    // The next Refresh builds: for a change of a process's number or relation-line flag in
    // place, which the lists cannot count.
    void Forget() { m_kept.reset(); }
    // The same build in steps, for a walk that changes the lists as it goes (one that deselects
    // everything indexes each object as it reaches the unselected list): Start, then the objects
    // in the order Build takes them, each with its position and its list (AddList for a whole
    // one), then Finish. Until Finish nothing is found. Start makes room for so many entries,
    // so that the Adds do not allocate; an Add of an entry's key as EntryKey gave it (read while
    // the entry was at hand) does not read the object.
    void Start(std::size_t entries = 0);
    void Add(POSITION at, CDataHeader* object, bool unselected);
    void Add(POSITION at, ObListEntryKey key, bool unselected) noexcept;
    void AddList(const ObList<CDataHeader>& list, bool unselected);
    void Finish();
    // What was built in steps is for these lists as they stand now: Refresh keeps it while they
    // change only as Current allows.
    void Keep(ObList<CDataHeader>& unselected, ObList<CDataHeader>& selected);
    // The positions of the unselected relation lines at the build, in list order.
    const std::vector<POSITION>& RelationLines() const { return m_relationLines; }

    // Whether some process of either list was a relation line at the build.
    bool AnyRelationLine() const { return m_anyRelationLine; }
    // Whether two processes of the lists had the same number at the build: then which one is
    // found depends on the lists' order, and any move between or within them changes it.
    bool HasDuplicates() const { return m_duplicates; }

    // The process of that number; null for the number (0, 0) and for a number no process has.
    // What the lists hold now, as long as their keyed change counts (and, with duplicates,
    // their move counts) are what they were at the build, and EntriesReplaced was told of any
    // replacement since.
    CKoutei* Find(const CObSeqNumber& number) const;
    // Some entry of the lists was replaced in its node since the build: from now until the next
    // build Find reads each process from its node instead of the one it found at the build
    // (Refresh tells it so itself).
    void EntriesReplaced() { m_replaced = true; }

    // What the index is built from, for an entry of the lists: the own number of a process, and
    // whether it is a relation line (whose place in the object list RelationLines keeps); the
    // null key for any other entry and for a process without a number that is no line.
    static ObListEntryKey EntryKey(const CDataHeader* object);

private:
    // What a list had counted at the last Refresh.
    struct Counts {
        const ObList<CDataHeader>* list = nullptr;
        std::uint64_t keyed = 0;
        std::uint64_t moves = 0;
        std::uint64_t replaced = 0;
        static Counts Of(const ObList<CDataHeader>& list);
    };
    struct Kept {
        Counts unselected;
        Counts selected;
    };

    // Where the number stands in m_found; m_found.size() when it is not indexed.
    std::size_t IndexOf(std::uint64_t key) const;

    // Numbers from m_first on index m_found directly while m_direct; else through m_ids.
    bool m_direct = true;
    std::uint64_t m_first = 0;
    KeyNumbers m_ids;
    // For each number the node of the process found for it and that process (null: none).
    struct Found {
        POSITION at;
        CKoutei* process;
    };
    std::vector<Found> m_found;
    std::vector<POSITION> m_relationLines;
    // The nodes of the numbered processes of a build, in list order.
    std::vector<std::pair<std::uint64_t, Found>> m_numbered;
    bool m_anyRelationLine = false;
    bool m_duplicates = false;
    bool m_replaced = false;
    std::optional<Kept> m_kept;
};

} // namespace tembra
