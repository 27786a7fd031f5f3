// The relation-line check, worked out over the chart as an edit leaves it (KouteiWorld): every
// relation line is drawn again from the end of the process its start node names to the start of
// the one its end node names (a line that finds neither becomes a plain process); a line whose
// start then lies after its end is lengthened back, its end pushing the chain that hangs on it as
// a change of days pushes one (spare days giving way first), and the scan starts again.
//
// The check never deletes a process or a line: where the lengthening would lead the chain back to
// the line itself, or shrink a process it pushes to nothing, the line cannot be mended and the
// edit as a whole is refused. So is a chart that still needs lengthening after as many scans as
// the check makes.
#pragma once

#include "engine/KouteiWorldBasis.h"
#include "platform/Types.h"

namespace tembra {

class CKoutei;
class KouteiNumberIndex;
class KouteiWorld;

struct RelationCheckResult {
    // Some process of the world is a relation line: the check ran (and deselects everything).
    bool ran = false;
    // A line cannot be mended: the edit is to be taken back
    // (KouteiRefusal::kRelationContradiction).
    bool refused = false;
};

RelationCheckResult CheckRelationLines(KouteiWorld& world);

// A relation line as the check finds it in the world, and the processes its nodes name there.
struct RelationLineEnds {
    // What stands for the line; null when it is gone or no longer a relation line.
    CKoutei* line = nullptr;
    const CKoutei* from = nullptr;
    const CKoutei* to = nullptr;
};

// What KouteiWorld::Now gives for the line and KouteiWorld::FindByNumber for its nodes (numbers:
// the chart's index, which the world finds processes in), with fewer questions to the world: a
// scan reads every line it looks at, most of them unchanged. Until the check changes a process the
// world holds nothing of its own and every process stands for itself; after that only a line the
// edit adds names processes of its own (the copies added with it).
RelationLineEnds FindLineEnds(const KouteiWorld& world, const KouteiNumberIndex& numbers,
                              const RelationLineAt& entry);

} // namespace tembra
