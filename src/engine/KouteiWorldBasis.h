// What each step of a drag works out anew from the chart as it stands, kept from one step to the
// next while the chart's lists stay as they are (a drag changes nothing until its drop): the
// contact index of the chart's processes, which each step's world copies instead of reading the
// whole chart again, and the chart's relation lines in the order the relation-line check looks
// at them, with the lines each process is named by and the lines that do not stand as the check
// would draw them. A step then checks only the lines its edit can have changed.
#pragma once

#include "engine/KouteiContactIndex.h"
#include "engine/KouteiContactKeys.h"
#include "model/ObList.h"
#include "model/SeqNumber.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tembra {

class CKoutei;
class CKouteiEngine;

// A relation line of the chart as the check finds it: the process, and its place in the object
// list for one that is not selected.
struct RelationLineAt {
    const CKoutei* process;
    POSITION at;
};

class KouteiWorldBasis {
public:
    // Brings what is kept up to the engine's chart's lists: dropped when they changed since.
    void Know(CKouteiEngine& engine);
    void Forget();

    // The contact index of the processes of both lists (the object list first), keeping their
    // reaches; built at the first question.
    const KouteiContactIndex& Index();
    // The index itself, for a computation that is the last to need it (it is built again when
    // asked for after that).
    KouteiContactIndex TakeIndex();

    // The relation lines of both lists, those of the object list in its order, then those of
    // the selection in its order.
    const std::vector<RelationLineAt>& Lines();
    // Whether the line at that place of Lines does not stand as the check would draw it (its
    // processes found by number), or starts after it ends.
    const std::vector<char>& Stale();
    // The place in Lines of the line, or Lines().size() when it is none of them.
    std::size_t RankOf(const CKoutei* line);
    // The places in Lines of the lines whose nodes name the number.
    template <class Visit> void ForLinesNaming(const CObSeqNumber& number, Visit&& visit) {
        KnowLines();
        if (const std::uint32_t* first = m_naming.Find(number.Key())) {
            for (std::uint32_t at = *first; at != kNone; at = m_named[at].next) {
                visit(static_cast<std::size_t>(m_named[at].rank));
            }
        }
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    struct Named {
        std::uint32_t rank;
        std::uint32_t next;
    };

    void KnowLines();
    void Name(const CObSeqNumber& number, std::uint32_t rank);

    CKouteiEngine* m_engine = nullptr;
    std::uint64_t m_objChanges = 0;
    std::uint64_t m_selChanges = 0;
    std::optional<KouteiContactIndex> m_index;
    bool m_linesKnown = false;
    std::vector<RelationLineAt> m_lines;
    std::vector<char> m_stale;
    KeyNumbers m_rank;
    // The lines naming each number: the first entry of its chain in m_named.
    KeyNumbers m_naming;
    std::vector<Named> m_named;
};

} // namespace tembra
