/*
 * Decides how a walk along a chain of processes takes in the next process, and applies it.
 * FindChainLink compares node and line selections and touching positions to pick the first
 * matching kind of link between the chain's process and a candidate. ApplyChainLink selects the
 * nodes and lines that kind implies. SeedChainParts prepares the process the walk leaves from.
 * Under rule 1, spare days end a push, so a process with them keeps its end.
 */
#include "engine/KouteiChainLinks.h"

#include "engine/KouteiAdjustPass.h"

namespace tembra {

namespace {

using adjust::HasSpareDays;

} // namespace

ChainLinkFound FindChainLink(const CKoutei& chain, const CKoutei& candidate, int direction,
                             WalkMarks marks, int rule) {
    ChainLinkFound found;
    // With whole marks, ApplyChainLink also selects the candidate's far node.
    found.whole = marks == WalkMarks::Whole;
    if (found.whole && rule == 1 && HasSpareDays(candidate)) {
        found.whole = false; // it gives way by its start; its end stays
    }
    if (rule == 1 && HasSpareDays(chain)) {
        return found; // the push ends in its spare days
    }
    // Direction 1 walks forward, with chain as the predecessor p and candidate as the successor n;
    // any other value walks back with the roles swapped.
    const bool forward = direction == 1;
    const CKoutei& p = forward ? chain : candidate;
    const CKoutei& n = forward ? candidate : chain;
    // A pivot's line carries nothing in the rules that keep the pivot apart.
    const auto unmarked = [rule](const CKoutei& process) {
        return rule == 0 || process.GetAdjustMark() == 0;
    };
    const auto link = [&found](ChainLink kind) {
        found.link = kind;
        return found;
    };
    // The checks run in this order and the first match decides, so a shared end-to-start node wins
    // over a shared start, a shared end or a touch on a line.
    if (((forward && p.IsEndLandSelected()) || (!forward && n.IsStartLandSelected())) &&
        IsSameNode(p, kContactEnd, n, kContactStart)) {
        return link(ChainLink::EndToStart);
    }
    if (forward && p.IsStartLandSelected() && IsSameNode(n, kContactStart, p, kContactStart)) {
        return link(ChainLink::SameStart);
    }
    if (!forward && n.IsEndLandSelected() && IsSameNode(p, kContactEnd, n, kContactEnd)) {
        return link(ChainLink::SameEnd);
    }
    if (((forward && p.IsLinesSelected() && unmarked(p)) ||
         (!forward && n.IsStartLandSelected())) &&
        TouchesLine(n, kContactStart, p)) {
        return link(ChainLink::StartOnLine);
    }
    if (((forward && p.IsEndLandSelected()) || (!forward && n.IsLinesSelected() && unmarked(n))) &&
        TouchesLine(p, kContactEnd, n)) {
        return link(ChainLink::EndOnLine);
    }
    return found;
}

void ApplyChainLink(const ChainLinkFound& found, CKoutei& chain, CKoutei& candidate,
                    int direction) {
    const bool forward = direction == 1;
    CKoutei& p = forward ? chain : candidate;
    CKoutei& n = forward ? candidate : chain;
    // Each kind selects, on both sides, what must move together: the touching nodes and the lines
    // of their processes.
    switch (found.link) {
    case ChainLink::None:
        return;
    case ChainLink::EndToStart:
        if (forward) {
            candidate.SelectStartLand();
        } else {
            candidate.SelectEndLand();
        }
        candidate.SelectLines();
        break;
    case ChainLink::SameStart:
        n.SelectStartLand();
        n.SelectLines();
        break;
    case ChainLink::SameEnd:
        p.SelectEndLand();
        p.SelectLines();
        break;
    case ChainLink::StartOnLine:
        p.SelectLines();
        n.SelectStartLand();
        n.SelectLines();
        break;
    case ChainLink::EndOnLine:
        p.SelectLines();
        n.SelectLines();
        p.SelectEndLand();
        break;
    }
    // The candidate's node away from the chain: its end going forward, its start going back.
    if (found.whole) {
        if (forward) {
            candidate.SelectEndLand();
        } else {
            candidate.SelectStartLand();
        }
    }
}

void SeedChainParts(CKoutei& process, int direction, WalkMarks marks, int rule) {
    const bool whole = marks == WalkMarks::Whole;
    // A process whose lines and both nodes are already selected is left as it is.
    if (whole && !(process.IsLinesSelected() && process.IsStartLandSelected() &&
                   process.IsEndLandSelected())) {
        // The walk leaves from the node on its side; the line goes with it when the other node
        // was already taken.
        if (direction == 0) {
            const bool endTaken = process.IsEndLandSelected() != 0;
            process.SelectStartLand();
            if (endTaken) {
                process.SelectLines();
            }
        } else {
            const bool startTaken = process.IsStartLandSelected() != 0;
            process.SelectEndLand();
            if (startTaken) {
                process.SelectLines();
            }
        }
    }
    // Spare days absorb the push under rule 1, so the seeded process lets go of its end even when
    // it was just selected.
    if (whole && rule == 1 && HasSpareDays(process)) {
        process.DeselectEndLand();
    }
}

} // namespace tembra
