// The objects the notice of the open edit names so far (CChartNotifier), so that each is named
// once however often the edit redraws it.
//
// An edit of the whole chart names every object of it, some twice; a table of their addresses,
// as large as the chart's cache, was read at a place of its own for each. Most objects need no
// table: a record whose stamp is older than the edit has not been named in it (naming a record
// stamps it anew), and one whose stamp was given by a naming in this edit has. The stamps given
// by namings are marked in a small array of bits, from the first stamp of the edit on. A record
// stamped otherwise within the edit whose stamp lacks the naming mark (CDataHeader::TouchNamed)
// was never named since it was made, which was within the edit when no marked record freed in
// it could have left it the address: the copies an edit of the whole chart makes. The table of
// addresses is filled only when an object fits none of these (an object that is no record, a
// record named before and stamped again within the edit, or a record made after a named one was
// freed), and then with every address named so far. The records a notifier names are made,
// stamped and freed on its own thread.
#pragma once

#include "model/DataHeader.h"
#include "model/KeyNumbers.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tembra {

class ChartNamedObjects {
public:
    // The outermost edit begins: nothing is named yet.
    void Begin() noexcept;
    // Whether the object is named for the first time in the edit; remembers that it is named.
    // record: the object as a record (null when it is none), already stamped for this naming;
    // stampBefore: its stamp before that. Throws std::bad_alloc, after which what is named is
    // no longer known.
    bool Name(const CObject& object, const CDataHeader* record, std::uint64_t stampBefore) {
        bool first = false;
        if (record == nullptr) {
            return NameByAddress(object);
        }
        if (stampBefore < m_first) {
            // Stamped before the edit began: neither it nor an object before it at its
            // address (freed within the edit, so that this one was made after) was named in it.
            // Once the edit has needed the table, it goes straight in.
            if (m_tableInUse) {
                m_table.TryEmplace(AddressKey(object), 0);
            } else {
                m_unlisted.push_back(&object);
            }
            first = true;
        } else if (IsNamingStamp(stampBefore)) {
            // Named in the edit, and not stamped since.
        } else if (!m_tableInUse && !CDataHeader::HasNamingMark(stampBefore) &&
                   CDataHeader::LastFreedMarkedStamp() < m_first) {
            // Never named since it was made, and no record named in the edit has been freed to
            // give it its address: made or copied within the edit (or stamped otherwise within
            // it), not yet named. An object that is no record, named in the edit and freed,
            // would have set the table going.
            m_unlisted.push_back(&object);
            first = true;
        } else {
            first = NameByAddress(object);
        }
        MarkNamingStamp(record->GetStamp());
        return first;
    }
    // The edit has ended: forgets what it named, keeping its room for the next one.
    void Clear() noexcept;

private:
    static constexpr std::size_t kWordBits = 64;

    // The stamps step over the naming mark's bit: one bit for each number given since the first.
    std::uint64_t StampBit(std::uint64_t stamp) const noexcept { return (stamp - m_first) >> 1U; }
    // Whether a naming of this edit gave the stamp.
    bool IsNamingStamp(std::uint64_t stamp) const noexcept {
        // A stamp before the first wraps round to a word far past the array.
        const std::uint64_t bit = StampBit(stamp);
        const std::uint64_t word = bit / kWordBits;
        return word < m_bitWordsUsed && (m_namingStamps[word] >> (bit % kWordBits) & 1U) != 0;
    }
    void MarkNamingStamp(std::uint64_t stamp) {
        const std::uint64_t bit = StampBit(stamp);
        const std::uint64_t word = bit / kWordBits;
        if (word >= m_namingStamps.size()) {
            MarkFarStamp(stamp);
            return;
        }
        m_namingStamps[word] |= std::uint64_t(1) << (bit % kWordBits);
        if (word >= m_bitWordsUsed) {
            m_bitWordsUsed = word + 1;
        }
    }
    // The same for a stamp past the array's room: grows it, or leaves the stamp unmarked (the
    // object is found by its address then).
    void MarkFarStamp(std::uint64_t stamp);
    // Whether the object is named for the first time, found by its address, with the addresses
    // named without the table put into it first.
    bool NameByAddress(const CObject& object);

    // Namings give stamps from here on.
    std::uint64_t m_first = 0;
    // Bit n: the stamp m_first + n was given by a naming; the words up to m_bitWordsUsed may
    // hold bits.
    std::vector<std::uint64_t> m_namingStamps;
    std::size_t m_bitWordsUsed = 0;
    static std::uint64_t AddressKey(const CObject& object) {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&object));
    }

    // Named, not yet in the table.
    std::vector<const CObject*> m_unlisted;
    // The edit has found an object by its address: what it names from then on is put in the
    // table at once.
    bool m_tableInUse = false;
    KeyNumbers m_table;
};

} // namespace tembra
