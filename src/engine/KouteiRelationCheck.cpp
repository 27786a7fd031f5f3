#include "engine/KouteiRelationCheck.h"

#include "engine/KouteiChains.h"
#include "engine/KouteiChart.h"
#include "engine/KouteiEngine.h"
#include "engine/KouteiWorld.h"
#include "model/Koutei.h"
#include "model/KouteiDrag.h"
#include "model/KouteiNumberIndex.h"

#include <algorithm>
#include <vector>

namespace tembra {

namespace {

// A chart that still changes after this many scans is not mended by them.
constexpr int kMaxRelationScans = 10;

// A change of days of the line by amount at its end, over the world (CKouteiChains::
// ChangeKouteiDays with the line alone selected): in passes, each up to the smallest spare days
// along the chain that give way. False when the chain leads back to the line, or a process it
// pushes would shrink to nothing.
bool Lengthen(KouteiWorld& world, CKoutei& line, CTimeSpan amount) {
    bool mended = true;
    world.Begin(&line);
    for (CTimeSpan remaining = amount; remaining > CTimeSpan();) {
        line.Select();
        line.DeselectStartLand();
        line.SetAdjustMark(1);
        world.Walk(1, 1, 1);
        if (line.IsStartLandSelected() != 0) {
            mended = false; // the chain leads back to the line itself
            break;
        }
        const CTimeSpan smallest = world.MinSpareDays(2);
        const CTimeSpan pass = smallest == CTimeSpan() ? remaining : std::min(smallest, remaining);
        // The line's span with its end pinned: every node standing at its end moves by the
        // plain amount.
        CKouteiDrag reference = CKouteiDrag::Of(line);
        reference.startPinned = false;
        reference.endPinned = true;
        if (!world.Move(pass, reference, KouteiMoveCaller::Duration).empty()) {
            mended = false;
            break;
        }
        remaining -= pass;
        world.Deselect(true);
    }
    world.Deselect(false);
    world.Engine().Chart().DeselectParts(line);
    return mended;
}

bool Inverted(const CKoutei* line) {
    return line != nullptr && line->IsRelationLine() != 0 &&
           line->GetStartTime() > line->GetEndTime();
}

} // namespace

RelationLineEnds FindLineEnds(const KouteiWorld& world, const KouteiNumberIndex& numbers,
                              const RelationLineAt& entry) {
    auto* process = const_cast<CKoutei*>(entry.process);
    if (world.Members().empty()) {
        if (process->IsRelationLine() == 0) {
            return {};
        }
        return {process, numbers.Find(process->GetStartLandNo()),
                numbers.Find(process->GetEndLandNo())};
    }
    const KouteiWorld::Member* member = world.Find(process);
    CKoutei* line = member == nullptr ? process : member->gone ? nullptr : member->now;
    if (line == nullptr || line->IsRelationLine() == 0) {
        return {};
    }
    if (member != nullptr && member->kind == KouteiWorld::Kind::Added) {
        return {line, world.FindByNumber(line->GetStartLandNo(), process),
                world.FindByNumber(line->GetEndLandNo(), process)};
    }
    const auto now = [&world, &numbers](const CObSeqNumber& number) -> const CKoutei* {
        const CKoutei* found = numbers.Find(number);
        return found != nullptr ? world.Now(found) : nullptr;
    };
    return {line, now(line->GetStartLandNo()), now(line->GetEndLandNo())};
}

RelationCheckResult CheckRelationLines(KouteiWorld& world) {
    const std::vector<KouteiWorld::Line>& lines = world.RelationLines();
    if (lines.empty()) {
        return {};
    }
    world.DeselectEverything();
    IKouteiDocument& seam = world.Engine().Chart().GetKouteiSeam();
    // A line that stood right and whose processes the edit has not changed stays right: a scan
    // passes over it (every line is looked at without a basis that knows the chart's).
    std::vector<char> looked;
    world.LinesToLookAt(looked);
    // The check works on copies: the chart's lists, and so its index, stay as they are.
    const KouteiNumberIndex& numbers = world.Engine().GetKouteiChains().CurrentNumbers();
    for (int scan = 0; scan < kMaxRelationScans; ++scan) {
        bool changed = false;
        bool lengthened = false;
        // Lines the scan came to look at only on its way: a line it drew again is named by them.
        std::size_t marked = 0;
        // Whether a line runs from or to another line: only then can a line drawn again move
        // another one already looked at.
        bool linesOnLines = false;
        for (std::size_t rank = 0; rank < lines.size(); ++rank) {
            if (looked[rank] == 0) {
                continue;
            }
            world.PrefetchLineEnds(rank, numbers);
            const KouteiWorld::Line& entry = lines[rank];
            const RelationLineEnds ends = world.LineEnds(entry, rank, numbers);
            CKoutei* line = ends.line;
            if (line == nullptr) {
                continue;
            }
            const CKoutei* from = ends.from;
            const CKoutei* to = ends.to;
            linesOnLines = linesOnLines || (from != nullptr && from->IsRelationLine() != 0) ||
                           (to != nullptr && to->IsRelationLine() != 0);
            if (!line->RunsBetween(seam, from, to)) {
                line = world.Writable(entry.process, entry.at);
                if (line == nullptr) {
                    return {true, true}; // no copy could be made (it has said why)
                }
                if (from == nullptr || to == nullptr) {
                    line->ClearRelation();
                } else {
                    line->ResolveRelation(seam, from, to);
                }
                world.Moved(line);
                marked += world.LinesToLookAt(looked);
                changed = true;
            }
            if (!Inverted(line)) {
                continue;
            }
            // The lengthening moves the line: a copy of the world's, placed where the chart's own
            // stands, even when the line stood between its processes already (backwards).
            line = world.Writable(entry.process, entry.at);
            if (line == nullptr) {
                return {true, true}; // no copy could be made (it has said why)
            }
            if (!Lengthen(world, *line, line->GetStartTime() - line->GetEndTime())) {
                return {true, true};
            }
            world.LinesToLookAt(looked);
            lengthened = true;
            changed = true;
            break; // the lengthening moved processes: the scan starts again
        }
        if (!changed || (!lengthened && !linesOnLines && marked == 0)) {
            return {true, false};
        }
    }
    const bool mended = std::none_of(lines.begin(), lines.end(), [&world](const auto& entry) {
        return Inverted(world.Now(entry.process));
    });
    return {true, !mended};
}

} // namespace tembra
